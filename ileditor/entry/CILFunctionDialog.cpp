/*
 * Collects the operands of a function or operator line and has the line window write it. The kind
 * of the current function decides how many inputs are shown; the rest are created but stay hidden.
 * Input 0 only displays the current result, so the list buttons and the event filter work with the
 * inputs after it. OK fills the shared operand slots under one of two rules, all inputs required
 * or no gaps allowed, then sends the request and stays open if the answer is 0.
 */
#include "ileditor/entry/CILFunctionDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/entry/CILVarListDialog.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "platform/text/CodePage.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

CILFunctionDialog::CILFunctionDialog(CILLineWindow& lineWnd, std::uint32_t param, QWidget* parent)
    : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("NEWFUN"));
    setWindowTitle(ILDialogText(17261));
    const ILEntryFunction& entry = ILGetEntryFunction();
    const ILFunctionRecord function = entry.function.value_or(ILFunctionRecord{});
    m_kind = function.kind;
    // The two halves of param are independent: 0x00050001 means mode 1 with 5 inputs.
    m_mode = static_cast<int>(param & 0xFFFF);
    const int extensibleCount = static_cast<int>(param >> 16);
    // Kind 1 has the current result and one typed operand.
    if (m_kind == 1) {
        m_inputCount = 2;
    } else if (m_kind == 7) {
        // An extensible function takes the current result and at most seven inputs after it.
        m_inputCount = extensibleCount > 0 ? std::min(extensibleCount, 8) : 8;
    } else {
        // Other kinds carry their input count as an offset from 16: kind 19 has 3 inputs, kind 24
        // has 8.
        m_inputCount = m_kind - 16;
    }
    // Keeps the count usable as an array bound for every kind: kind 16 would give 0 and becomes 1,
    // and kinds above 48 stop at 32.
    m_inputCount = std::clamp(m_inputCount, 1, kMaxInputs);

    auto* pGrid = new QGridLayout;
    auto* pName = new QLabel(ILDialogCp949(ILGetText(function.name)), this);
    pName->setObjectName(ILControlName(200));
    pGrid->addWidget(pName, 0, 0, 1, 2);
    const ILProjectTables tables(m_lineWnd.Host());
    for (int i = 0; i < kMaxInputs; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(ILControlName(201 + i));
        m_inputs[i] = new QLineEdit(this);
        m_inputs[i]->setObjectName(ILControlName(101 + i));
        m_inputs[i]->setMaxLength(16);
        m_inputs[i]->installEventFilter(this);
        pGrid->addWidget(m_labels[i], i + 1, 0);
        pGrid->addWidget(m_inputs[i], i + 1, 1);
        const bool visible = i < m_inputCount;
        m_labels[i]->setVisible(visible);
        m_inputs[i]->setVisible(visible);
        // The names of the function's inputs; an index beyond its inputs or the table has none.
        if (visible && m_kind > 16 && entry.function) {
            if (const auto p = tables.FunctionParam(function, static_cast<std::size_t>(i))) {
                m_labels[i]->setText(ILDialogCp949(ILGetText(p->name)));
            }
        }
    }
    // The limit is raised from 16 before the text is set, because QLineEdit cuts a text to the
    // limit in force.
    m_inputs[0]->setMaxLength(19);
    m_inputs[0]->setText(ILDialogText(16627));
    m_inputs[0]->setReadOnly(true);
    auto* pNote = new QLabel(ILDialogText(17271), this);
    pNote->setObjectName(ILControlName(291));
    pNote->setVisible(IsExtensible());
    pGrid->addWidget(pNote, kMaxInputs + 1, 0, 1, 2);

    if (m_mode != 0) {
        const ILOperandSlots& operandSlots = ILGetEntryBuffers().operands;
        // Starts at 1, since box 0 keeps its fixed text whatever slot 0 holds.
        for (int i = 1; i < m_inputCount; ++i) {
            m_inputs[i]->setText(ILDialogCp949(operandSlots.text[static_cast<std::size_t>(i)]));
        }
    }

    auto* pButtons = new QHBoxLayout;
    auto addButton = [&](int id, int textId) { return AddILDialogButton(*this, *pButtons, id, textId); };
    connect(addButton(593, 17269), &QPushButton::clicked, this, [this] { OnKeywordList(); });
    connect(addButton(595, 17270), &QPushButton::clicked, this, [this] { OnVariableList(); });
    QPushButton* pOk = addButton(1, 17267);
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(addButton(2, 17268), &QPushButton::clicked, this, [this] { done(0); });
    auto* pLayout = new QGridLayout(this);
    pLayout->addLayout(pGrid, 0, 0);
    pLayout->addLayout(pButtons, 1, 0);
    // With a single input there is nothing to type into, so m_listTarget stays null and the list
    // handlers must cope with that.
    if (m_inputCount > 1) {
        m_inputs[1]->setFocus();
        m_listTarget = m_inputs[1];
    }
}

QLineEdit* CILFunctionDialog::Input(int id) const
{
    // Answers for hidden inputs as well; compare with InputCount() to know whether one is in use.
    return id >= 101 && id < 101 + kMaxInputs ? m_inputs[id - 101] : nullptr;
}

QLabel* CILFunctionDialog::InputLabel(int id) const
{
    return id >= 201 && id < 201 + kMaxInputs ? m_labels[id - 201] : nullptr;
}

bool CILFunctionDialog::IsExtensible() const
{
    // Kind 24 gets its 8 inputs from the 16 offset and kind 7 from param, but both follow the
    // no-gaps rule in OnOk and show the note.
    return m_kind == 7 || m_kind == 24;
}

bool CILFunctionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A key press also counts, so typing in an input makes it the target even without a new
    // FocusIn. The loop skips index 0, so the read-only current result never becomes the target.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress) {
        for (int i = 1; i < m_inputCount; ++i) {
            if (watched == m_inputs[i]) {
                m_listTarget = m_inputs[i];
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CILFunctionDialog::OnKeywordList()
{
    // The list's own activation moves the focus: the target is the input that had it before.
    QLineEdit* target = m_listTarget;
    // The position in m_inputs is the operand slot. With a null target nothing is found and slot
    // becomes kMaxInputs (32), one past the last input.
    const auto slot = static_cast<std::size_t>(std::find(m_inputs, m_inputs + kMaxInputs, target) - m_inputs);
    ChooseILInputKeyword(*this, m_lineWnd.Host(), target, false, slot);
}

void CILFunctionDialog::OnVariableList()
{
    CILVarListDialog list(m_lineWnd.Host(), m_lineWnd.Window(), this);
    QLineEdit* target = m_listTarget;
    // The list is modal over this dialog (which must stay enabled: it would disable its child).
    const int answer = RunILEntryDialog(list);
    // Null when the function has no input besides the current result; the choice is then dropped.
    if (target) {
        target->setFocus();
        if (answer == 1) {
            target->setText(ILDialogCp949(list.Chosen()));
        }
    }
}

bool CILFunctionDialog::RefuseEmpty(QLineEdit* input)
{
    // Disabled only while the message shows; the input can take the focus again once the dialog is
    // enabled.
    setEnabled(false);
    ShowILEntryMessage(m_lineWnd.Host(), 15375);
    setEnabled(true);
    input->setFocus();
    return false;
}

void CILFunctionDialog::OnOk()
{
    ILEntryBuffers& entry = ILGetEntryBuffers();
    const ILEntryFunction& function = ILGetEntryFunction();
    // Slots left from an earlier entry would otherwise follow the operands of a shorter one.
    entry.operands.Clear();
    entry.functionName = function.function ? ILUpperCp949(ILGetText(function.function->name)) : std::string();
    // Slot 0 gets this fixed text and not what box 0 displays.
    entry.operands.text[0] = "^CR";
    // Cuts to the limit in CP949 bytes, since the box itself limits characters. The checks for an
    // empty input below look at the text after this cut.
    auto slotText = [](const QLineEdit* input) {
        const std::string text = Utf8ToCp949(input->text().toStdString());
        return text.substr(0, ILFitCp949(text, kILOperandLimit));
    };
    if (!IsExtensible()) {
        // Each typed input is required here; the first empty one stops the entry and takes the
        // focus.
        for (int i = 1; i < m_inputCount; ++i) {
            const std::string text = slotText(m_inputs[i]);
            if (text.empty()) {
                RefuseEmpty(m_inputs[i]);
                return;
            }
            entry.operands.text[static_cast<std::size_t>(i)] = text;
        }
    } else {
        if (m_inputCount < 2 || slotText(m_inputs[1]).empty()) {
            RefuseEmpty(m_inputs[std::min(1, m_inputCount - 1)]);
            return;
        }
        entry.operands.text[1] = slotText(m_inputs[1]);
        // The inputs are filled without gaps: a filled input after an empty one points at the gap.
        int lastEmpty = -1;
        // Empty inputs at the end are fine. With input 2 empty and input 3 filled, lastEmpty is 2
        // when 3 is reached, and the focus goes to input 2. If 2 and 3 are both empty and 4 is
        // filled, it goes to 3, the nearest gap.
        for (int i = 2; i < std::min(m_inputCount, 8); ++i) {
            const std::string text = slotText(m_inputs[i]);
            if (text.empty()) {
                lastEmpty = i;
                continue;
            }
            if (lastEmpty >= 0) {
                RefuseEmpty(m_inputs[lastEmpty]);
                return;
            }
            entry.operands.text[static_cast<std::size_t>(i)] = text;
        }
    }
    setEnabled(false);
    const std::intptr_t result = SendILEntryRequest(m_lineWnd, 0x453, 0x448, m_mode == 1, 0x44D);
    setEnabled(true);
    if (result == 0) {
        // Keeps the focus on a visible input: with 3 inputs, slot 7 becomes 2.
        const int slot = std::clamp(entry.currentSlot, 0, m_inputCount - 1);
        m_inputs[slot]->setFocus();
        return;
    }
    MarkILEntryWritten(m_lineWnd);
    done(1);
}
