/*
 * Builds the find dialog and, on OK, leaves the search settings in the shared find options and in
 * the "FIND" status block. The constructor fills the options from that block, proposes a text from
 * the caret record and creates the controls; OnOk reads the controls back by object name. The
 * search isn't run here: result 1 tells the caller that the options are ready, 0 that the dialog
 * was cancelled. The static helpers work on any QDialog passed to them.
 */
#include "ileditor/find/CILFindDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Field, scope, direction and match each give the id of the first button of a pair; the second is
// one higher, so these values must stay at least two apart.
enum : int {
    kIlFindDlgEmptyText = 15494,
    kIlFindDlgField = 301,
    kIlFindDlgScope = 303,
    kIlFindDlgDirection = 305,
    kIlFindDlgMatch = 307,
    kIlFindDlgCombo = 901
};

// The dialog's own texts.
const char* const kIlFindDlgTitle = "찾기";
const char* const kIlFindDlgTextLabel = "찾을 문자열:";

// The index (0 or 1) of a stored option whose value is the checked button's id; 0 for any other value.
int IlFindDlgOptionIndex(std::uint32_t value, int first)
{
    // For the pair at 301, a stored 302 gives 1, while 301 and an unset 0 both give 0.
    return value == static_cast<std::uint32_t>(first + 1) ? 1 : 0;
}

} // namespace

// Each pair gets its own group box as parent, because Qt makes radio buttons exclusive among
// siblings; under one common parent, checking a direction would clear the scope.
void CILFindDialog::AddILRadioPair(QDialog& dialog, QBoxLayout& layout, const QString& title, int first,
                                   const QString& a, const QString& b, int checked)
{
    auto* pGroup = new QGroupBox(title, &dialog);
    auto* pRow = new QHBoxLayout(pGroup);
    auto* pA = new QRadioButton(a, pGroup);
    pA->setObjectName(ILControlName(first));
    auto* pB = new QRadioButton(b, pGroup);
    pB->setObjectName(ILControlName(first + 1));
    (checked == 1 ? pB : pA)->setChecked(true);
    pRow->addWidget(pA);
    pRow->addWidget(pB);
    layout.addWidget(pGroup);
}

// Looks only at the second button, as one of the pair is always checked; if it can't be found the
// answer is 0.
int CILFindDialog::CheckedILRadio(QDialog& dialog, int first)
{
    const auto* pB = dialog.findChild<QRadioButton*>(ILControlName(first + 1));
    return pB && pB->isChecked() ? 1 : 0;
}

QComboBox* CILFindDialog::AddILFindCombo(QDialog& dialog, QBoxLayout& layout, const QString& label, int id)
{
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(new QLabel(label, &dialog));
    auto* pCombo = new QComboBox(&dialog);
    pCombo->setObjectName(ILControlName(id));
    pCombo->setEditable(true);
    // Keeps Enter from adding the typed text to the list, which is filled from the stored history
    // alone.
    pCombo->setInsertPolicy(QComboBox::NoInsert);
    pCombo->lineEdit()->setMaxLength(kILFindComboLimit);
    pCombo->setMinimumContentsLength(kILFindComboLimit);
    pRow->addWidget(pCombo, 1);
    layout.addLayout(pRow);
    return pCombo;
}

// The line edit limits characters, but this limit applies to CP949 bytes, where a Hangul syllable
// takes two. The text is therefore converted first and cut afterwards.
std::string CILFindDialog::ILComboText(const QComboBox& combo)
{
    const std::string text = Utf8ToCp949(combo.currentText().toStdString());
    return text.substr(0, ILFitCp949(text, kILFindTextLimit));
}

void CILFindDialog::SetILComboText(QComboBox& combo, const std::string& text)
{
    combo.setEditText(QString::fromStdString(Cp949ToUtf8(text)));
}

// Joins the last row of the layout if that is a box layout, else goes on a line of its own. Call
// it after the OK and Cancel row is added. The click handler keeps a reference to host, which must
// outlive the dialog.
QPushButton* CILFindDialog::AddILHelpButton(QDialog& dialog, QBoxLayout& layout, ILHost& host, int context)
{
    auto* pHelp = new QPushButton(QStringLiteral("도움말"), &dialog);
    pHelp->setObjectName(ILControlName(9));
    pHelp->setAutoDefault(false);
    QLayoutItem* last = layout.count() > 0 ? layout.itemAt(layout.count() - 1) : nullptr;
    if (auto* pRow = last ? qobject_cast<QBoxLayout*>(last->layout()) : nullptr) {
        pRow->addWidget(pHelp);
    } else {
        layout.addWidget(pHelp);
    }
    QObject::connect(pHelp, &QPushButton::clicked, &dialog,
                     [&host, &dialog, context] { host.ShowILHelp(context, &dialog); });
    return pHelp;
}

namespace {
constexpr int kIlFindDlgHelpContext = 2039;
} // namespace

CILFindDialog::CILFindDialog(CILLineWindow& lineWnd, QWidget* parent) : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("find"));
    setWindowTitle(QString::fromUtf8(kIlFindDlgTitle));
    ILHost& host = lineWnd.Host();
    ILFindOptions& options = ILGetFindOptions();
    const bool read = DlgStatusRead(host, "FIND", m_block) == 1;
    if (read) {
        options.field = IlFindDlgOptionIndex(ILDlgOption(m_block, 1), kIlFindDlgField);
        options.scope = IlFindDlgOptionIndex(ILDlgOption(m_block, 2), kIlFindDlgScope);
        options.direction = IlFindDlgOptionIndex(ILDlgOption(m_block, 3), kIlFindDlgDirection);
        options.match = IlFindDlgOptionIndex(ILDlgOption(m_block, 4), kIlFindDlgMatch);
    } else {
        // Without a stored block the choices start at the first button of each pair, and OnOk
        // later fills in a zeroed block. The last find text is kept.
        m_block.fill(0);
        options.field = options.scope = options.direction = options.match = 0;
    }
    // The caret record's field is the likely text, unless it is a mark rather than a text.
    std::string text = options.findText;
    {
        // The inner scope releases the state lock before the controls are built.
        CILStateLock lock(host, lineWnd.Window());
        std::vector<ILLine> caret;
        if (lock.State() && ILLineStore::ReadILLines(host, lineWnd.Window(), lock.State()->caretLine, 1, caret)) {
            const std::string instruction = ILGetText(caret[0].instruction);
            const std::string operand = ILGetText(caret[0].operand);
            // Only the field being searched is proposed. If it holds a mark, or the record can't
            // be read, the previous find text stays.
            if (options.field == 0 && instruction != "#" && instruction != "^^") {
                text = instruction;
            } else if (options.field == 1 && operand != "^CR") {
                text = operand;
            }
        }
    }

    auto* pLayout = new QVBoxLayout(this);
    m_pText = AddILFindCombo(*this, *pLayout, QString::fromUtf8(kIlFindDlgTextLabel), kIlFindDlgCombo);
    if (read) {
        for (std::size_t i = 1; i < kILDlgHistoryEntries; ++i) {
            const std::string entry = ILDlgHistoryEntry(m_block, kILDlgListFind, i);
            if (!entry.empty()) {
                m_pText->addItem(QString::fromStdString(Cp949ToUtf8(entry)));
            }
        }
    }
    // Set after the history is added, since the first item put into an empty combo box becomes
    // current and would overwrite the text.
    SetILComboText(*m_pText, text);
    AddILRadioPair(*this, *pLayout, QStringLiteral("찾을 곳"), kIlFindDlgField, QStringLiteral("명령어"),
                   QStringLiteral("오퍼랜드"), options.field);
    AddILRadioPair(*this, *pLayout, QStringLiteral("범위"), kIlFindDlgScope, QStringLiteral("커서 위치부터"),
                   QStringLiteral("프로그램 전체"), options.scope);
    AddILRadioPair(*this, *pLayout, QStringLiteral("방향"), kIlFindDlgDirection, QStringLiteral("아래로"),
                   QStringLiteral("위로"), options.direction);
    AddILRadioPair(*this, *pLayout, QStringLiteral("일치"), kIlFindDlgMatch, QStringLiteral("전체 일치"),
                   QStringLiteral("부분 일치"), options.match);
    const ILOkCancelButtons buttons = AddILOkCancelRow(*this, *pLayout);
    buttons.pCancel->setAutoDefault(false);
    connect(buttons.pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(buttons.pCancel, &QPushButton::clicked, this, [this] { done(0); });
    AddILHelpButton(*this, *pLayout, host, kIlFindDlgHelpContext);
    m_pText->setFocus();
}

// Takes over the choices before it checks the text, so they remain in the shared options even when
// an empty text keeps the dialog open. findText and the status block change only once there is a
// text.
void CILFindDialog::OnOk()
{
    ILHost& host = m_lineWnd.Host();
    {
        CILStateLock lock(host, m_lineWnd.Window());
        if (lock.State()) {
            // Clears the mode a replace may have left in the window's state. The lock ends with
            // this scope, before any message is shown.
            lock.State()->replaceMode = 0;
        }
    }
    ILFindOptions& options = ILGetFindOptions();
    options.field = CheckedILRadio(*this, kIlFindDlgField);
    options.scope = CheckedILRadio(*this, kIlFindDlgScope);
    options.direction = CheckedILRadio(*this, kIlFindDlgDirection);
    options.match = CheckedILRadio(*this, kIlFindDlgMatch);
    const std::string text = ILComboText(*m_pText);
    if (text.empty()) {
        // Disabled while the message is up, so OK can't be pressed again behind it. Disabling
        // takes the focus away, hence the setFocus after it.
        setEnabled(false);
        ShowILEntryMessage(host, kIlFindDlgEmptyText);
        setEnabled(true);
        m_pText->setFocus();
        return;
    }
    options.findText = ILFindTextCase(text);
    // Stores the checked button's id, not its index: field 1 is written as 302, which the
    // constructor turns back into 1.
    ILSetDlgOption(m_block, 1, static_cast<std::uint32_t>(kIlFindDlgField + options.field));
    ILSetDlgOption(m_block, 2, static_cast<std::uint32_t>(kIlFindDlgScope + options.scope));
    ILSetDlgOption(m_block, 3, static_cast<std::uint32_t>(kIlFindDlgDirection + options.direction));
    ILSetDlgOption(m_block, 4, static_cast<std::uint32_t>(kIlFindDlgMatch + options.match));
    ILSetDlgHistoryEntry(m_block, kILDlgListFind, 0, options.findText);
    DlgStatusWrite(host, "FIND", m_block);
    done(1);
}
