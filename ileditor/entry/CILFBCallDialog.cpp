/*
 * Collects the instance, the inputs and the call instruction of a function-block call and hands
 * them to the line window to be written. The constructor builds the controls for the largest
 * block, hides those the current block has no use for, and fills the rest from the shared entry
 * buffers or the current instance name. While the dialog is open, the event filter remembers which
 * input last had the focus, and the list buttons act on that one. OK copies the inputs into the
 * shared operand slots, sends the request and closes only when the answer is not 0.
 */
#include "ileditor/entry/CILFBCallDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/entry/CILVarListDialog.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "platform/text/CodePage.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace {
// The order matters: an index here is also the combo row, the offset from string 15466 and the
// index OnOk reads back.
constexpr std::array<const char*, 3> kIlCallKinds = {"CAL", "CALC", "CALN"};

// The names of the type codes, by the index of the lowest bit of a type mask.
constexpr std::array<const char*, 32> kIlFBCallTypeNames = {"BOOL",          "BYTE",           "WORD",
                                                            "DWORD",         "LWORD",          "SINT",
                                                            "INT",           "DINT",           "LINT",
                                                            "USINT",         "UINT",           "UDINT",
                                                            "ULINT",         "REAL",           "LREAL",
                                                            "TIME",          "DATE",           "TIME_OF_DAY",
                                                            "DATE_AND_TIME", "STRING",         "DIRECT_TYPE",
                                                            "ENUM_TYPE",     "ENUM_MEMBER",    "ARRAY_TYPE",
                                                            "ARRAY_MEMBER",  "STRUCTURE_TYPE", "STRUCTURE_MEMBER",
                                                            "FB_NAME",       "LABEL_TYPE",     "VAR_ARRAY_MEM",
                                                            "FB_OUTPUT",     "NOTYPE"};

// The lowest set bit wins, so a mask of 0x6 (bits 1 and 2) gives "BYTE". A mask of 0 matches no
// bit and falls through to the last name, "NOTYPE".
std::string IlFBCallTypeName(std::uint32_t mask)
{
    for (std::size_t bit = 0; bit < kIlFBCallTypeNames.size(); ++bit) {
        if (mask & (1u << bit)) {
            return kIlFBCallTypeNames[bit];
        }
    }
    return kIlFBCallTypeNames.back();
}
} // namespace

void FillILCallKindCombo(QComboBox& combo, const std::string& current)
{
    // Cleared first, so that filling the same combo again does not double its rows.
    combo.clear();
    int selected = -1;
    for (int k = 0; k < static_cast<int>(kIlCallKinds.size()); ++k) {
        combo.addItem(QString::fromStdString(Cp949ToUtf8(ILLoadString(15466 + k))),
                      QString::fromLatin1(kIlCallKinds[static_cast<std::size_t>(k)]));
        if (current == kIlCallKinds[static_cast<std::size_t>(k)]) {
            selected = k;
        }
    }
    // Qt makes the first row added to an empty combo current, so the index is set even when it is
    // -1; otherwise an unknown instruction would show as CAL.
    combo.setCurrentIndex(selected);
}

CILFBCallDialog::CILFBCallDialog(CILLineWindow& lineWnd, std::uint32_t param, QWidget* parent)
    : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("newfb"));
    setWindowTitle(ILDialogText(17262));
    m_mode = static_cast<int>(param);
    const ILEntryFunction& entry = ILGetEntryFunction();
    // Without a current block an empty record stands in, so the code below can read its fields;
    // the project tables are still asked only when entry.block holds one.
    const ILFBRecord block = entry.block.value_or(ILFBRecord{});
    m_blockName = ILGetText(block.name);
    // The counts of the record bound the controls (a damaged record cannot reach past them).
    m_inputCount = std::min<int>(block.inputs, kMaxInputs);
    m_outputCount = std::min<int>(block.outputs, kMaxOutputs);

    auto* pGrid = new QGridLayout;
    auto* pType = new QLabel(ILDialogCp949(m_blockName), this);
    pType->setObjectName(ILControlName(201));
    pGrid->addWidget(pType, 0, 0);
    m_pCallKind = new QComboBox(this);
    m_pCallKind->setObjectName(ILControlName(901));
    FillILCallKindCombo(*m_pCallKind, ILGetEntryBuffers().callInstruction);
    pGrid->addWidget(m_pCallKind, 0, 1);
    // Runs to kMaxInputs inclusive, because index 0 is the instance and the block's inputs are 1
    // to 32. A block with 3 inputs shows indexes 0 to 3.
    for (int i = 0; i <= kMaxInputs; ++i) {
        m_inputs[i] = new QLineEdit(this);
        m_inputs[i]->setObjectName(ILControlName(101 + i));
        // This limit counts characters, not CP949 bytes, which is why OnOk measures the text
        // again.
        m_inputs[i]->setMaxLength(i == 0 ? 8 : 16);
        m_inputs[i]->installEventFilter(this);
        m_inputs[i]->setVisible(i <= m_inputCount);
        pGrid->addWidget(m_inputs[i], i + 1, 1);
    }
    const ILProjectTables tables(m_lineWnd.Host());
    for (int i = 0; i < kMaxInputs + kMaxOutputs; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(ILControlName(202 + i));
        // One array holds both kinds of label: indexes 0 to 31 are inputs, 32 to 63 outputs. Index
        // 32 is thus output 0, with id 234.
        const bool output = i >= kMaxInputs;
        const int k = output ? i - kMaxInputs : i;
        m_labels[i]->setVisible(output ? k < m_outputCount : k < m_inputCount);
        if (output) {
            pGrid->addWidget(m_labels[i], k + 1, 2);
        } else {
            // Input label k belongs to m_inputs[k + 1], which sits on row k + 2. Label 202 (k = 0)
            // therefore stands on row 2 beside input 102.
            pGrid->addWidget(m_labels[i], k + 2, 0);
        }
        if (!entry.block) {
            continue;
        }
        if (!output && k < m_inputCount) {
            if (const auto p = tables.BlockInput(block, static_cast<std::size_t>(k))) {
                m_labels[i]->setText(ILDialogCp949(ILGetText(p->name)));
            }
        } else if (output && k < m_outputCount) {
            if (const auto p = tables.BlockOutput(block, static_cast<std::size_t>(k))) {
                // Name and type apart, as a declaration writes them: run together they read as one
                // name ("QBOOL").
                m_labels[i]->setText(ILDialogCp949(ILGetText(p->name) + " : " + IlFBCallTypeName(p->typeMask.get())));
            }
        }
    }
    const ILOperandSlots& operandSlots = ILGetEntryBuffers().operands;
    // Mode 0 puts the instance name into slot 0 as well as into the box and leaves the block's
    // inputs blank; the other modes show what the slots already hold.
    if (m_mode == 0) {
        ILGetEntryBuffers().operands.text[0] = ILCurrentInstanceName();
        m_inputs[0]->setText(ILDialogCp949(ILCurrentInstanceName()));
    } else {
        for (int i = 0; i <= m_inputCount; ++i) {
            m_inputs[i]->setText(ILDialogCp949(operandSlots.text[static_cast<std::size_t>(i)]));
        }
    }

    auto* pButtons = new QHBoxLayout;
    auto addButton = [&](int id, int textId) { return AddILDialogButton(*this, *pButtons, id, textId); };
    m_pKeywords = addButton(593, 17269);
    connect(m_pKeywords, &QPushButton::clicked, this, [this] {
        // The list's own activation moves the focus: the target is the input that had it before.
        QLineEdit* target = m_listTarget;
        // The position in m_inputs is the operand slot, so input 102 gives slot 1.
        const auto slot = static_cast<std::size_t>(std::find(m_inputs, m_inputs + kMaxInputs + 1, target) - m_inputs);
        ChooseILInputKeyword(*this, m_lineWnd.Host(), target, true, slot);
    });
    connect(addButton(595, 17270), &QPushButton::clicked, this, [this] {
        CILVarListDialog list(m_lineWnd.Host(), m_lineWnd.Window(), this);
        QLineEdit* target = m_listTarget;
        // The list is modal over this dialog (which must stay enabled: it would disable its child).
        const int answer = RunILEntryDialog(list);
        // The focus goes back to the input even when the list was cancelled, but its text is
        // replaced only on answer 1.
        if (target) {
            target->setFocus();
            if (answer == 1) {
                target->setText(ILDialogCp949(list.Chosen()));
            }
        }
    });
    QPushButton* pOk = addButton(1, 17267);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(addButton(2, 17268), &QPushButton::clicked, this, [this] { done(0); });
    auto* pLayout = new QGridLayout(this);
    pLayout->addLayout(pGrid, 0, 0);
    pLayout->addLayout(pButtons, 1, 0);
    m_inputs[0]->setFocus();
    // Set by hand to match the focus on the instance, so that the target and the button state are
    // right before the first FocusIn arrives.
    m_listTarget = m_inputs[0];
    m_pKeywords->setEnabled(false);
}

QLineEdit* CILFBCallDialog::Input(int id) const
{
    // Inputs hidden for the current block are returned too; only the id range is checked.
    return id >= 101 && id <= 101 + kMaxInputs ? m_inputs[id - 101] : nullptr;
}

QLabel* CILFBCallDialog::Label(int id) const
{
    // Ids 202 to 233 reach the input labels and 234 to 265 the output labels, hidden ones
    // included.
    return id >= 202 && id < 202 + kMaxInputs + kMaxOutputs ? m_labels[id - 202] : nullptr;
}

bool CILFBCallDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the inputs alone, so a button taking the focus leaves
    // m_listTarget where it was. The event is only observed and still goes on to the base class.
    if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i <= m_inputCount; ++i) {
            if (watched == m_inputs[i]) {
                m_listTarget = m_inputs[i];
                // The instance is no keyword.
                m_pKeywords->setEnabled(i != 0);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CILFBCallDialog::OnOk()
{
    ILEntryBuffers& entry = ILGetEntryBuffers();
    // Emptied first, so that a block with few inputs does not keep operands of an earlier, longer
    // entry. After a refusal the next OK fills the slots again from the start.
    entry.operands.Clear();
    const int kind = m_pCallKind->currentIndex();
    // No call instruction chosen: a plain call.
    entry.callInstruction = kind >= 0 && kind < static_cast<int>(kIlCallKinds.size())
                                ? kIlCallKinds[static_cast<std::size_t>(kind)]
                                : kIlCallKinds[0];
    entry.blockTypeName = ILUpperCp949(m_blockName);
    for (int i = 0; i <= m_inputCount; ++i) {
        std::string text = Utf8ToCp949(m_inputs[i]->text().toStdString());
        // The slot limit is measured in CP949 bytes, where a Hangul syllable takes two: 16 typed
        // characters can be 32 bytes.
        text.resize(ILFitCp949(text, kILOperandLimit));
        if (text.empty()) {
            // The dialog is disabled while the message is up, so OK cannot be pressed again, and
            // enabled before setFocus, since a disabled input cannot take the focus.
            setEnabled(false);
            ShowILEntryMessage(m_lineWnd.Host(), 15375);
            setEnabled(true);
            m_inputs[i]->setFocus();
            return;
        }
        entry.operands.text[static_cast<std::size_t>(i)] = text;
    }
    setEnabled(false);
    // Only mode 1 is passed on as an edit of the existing line; modes 0 and 2 both count as new.
    const std::intptr_t result = SendILEntryRequest(m_lineWnd, 0x454, 0x449, m_mode == 1, 0x44E);
    setEnabled(true);
    if (result == 0) {
        // Clamped to the inputs in use: with 3 inputs, slot 5 becomes 3 and -1 becomes 0, so the
        // focus never goes to a hidden input.
        m_inputs[std::clamp(entry.currentSlot, 0, m_inputCount)]->setFocus();
        return;
    }
    MarkILEntryWritten(m_lineWnd);
    done(1);
}
