/*
 * Collects a find text, a replacement and the search settings, and puts them where the replace
 * commands look for them. The constructor loads the REPLACE block from the profile into the shared
 * find options and presets the controls from those. OnReplace checks both texts before it changes
 * anything, then stores the settings in the shared options, the run's mode in the window's state
 * and the block in the profile. It does no replacing itself: the caller acts on the result 1 and
 * the stored mode.
 */
#include "ileditor/find/CILReplaceDialog.h"

#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/find/CILFindDialog.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kIlReplaceDlgHelpContext = 2040;

enum : int {
    kIlReplaceDlgEmptyText = 15494,
    kIlReplaceDlgField = 301,
    kIlReplaceDlgScope = 303,
    kIlReplaceDlgDirection = 305,
    kIlReplaceDlgMatch = 307,
    kIlReplaceDlgFindCombo = 901,
    kIlReplaceDlgReplaceCombo = 902,
    kIlReplaceDlgAll = 1711
};

// The block stores the id of the checked radio button, not its index. For the scope pair 304 gives
// 1; 303, or any other value such as a zero from an unset block, gives 0.
int IlReplaceDlgOptionIndex(std::uint32_t value, int first)
{
    return value == static_cast<std::uint32_t>(first + 1) ? 1 : 0;
}

void IlReplaceDlgFillHistory(QComboBox& combo, const ILDlgStatusBlock& block, int list)
{
    // Entry 0 is the slot for a newly entered text and can still hold one that is also in the
    // list, so the history starts at 1.
    for (std::size_t i = 1; i < kILDlgHistoryEntries; ++i) {
        const std::string entry = ILDlgHistoryEntry(block, list, i);
        if (!entry.empty()) {
            combo.addItem(QString::fromStdString(Cp949ToUtf8(entry)));
        }
    }
}

} // namespace

CILReplaceDialog::CILReplaceDialog(CILLineWindow& lineWnd, QWidget* parent) : QDialog(parent), m_lineWnd(lineWnd)
{
    setObjectName(QStringLiteral("replace"));
    setWindowTitle(QStringLiteral("바꾸기"));
    ILHost& host = lineWnd.Host();
    ILFindOptions& options = ILGetFindOptions();
    // The options are the shared object, so the settings loaded here hold for later searches even
    // when the dialog is cancelled.
    const bool read = DlgStatusRead(host, "REPLACE", m_block) == 1;
    if (read) {
        options.scope = IlReplaceDlgOptionIndex(ILDlgOption(m_block, 1), kIlReplaceDlgScope);
        options.direction = IlReplaceDlgOptionIndex(ILDlgOption(m_block, 2), kIlReplaceDlgDirection);
        options.match = IlReplaceDlgOptionIndex(ILDlgOption(m_block, 3), kIlReplaceDlgMatch);
        options.replaceText = ILDlgHistoryEntry(m_block, kILDlgListReplace, kILDlgHistoryEntries - 1);
    } else {
        // OnReplace writes the whole block back, so without a stored one it has to start from
        // zeros, which read as empty entries.
        m_block.fill(0);
        options.scope = options.direction = options.match = 0;
    }
    std::string findText = options.findText;
    {
        // The lock lasts for reading the caret line and is gone before the controls are built.
        CILStateLock lock(host, lineWnd.Window());
        std::vector<ILLine> caret;
        if (lock.State() && ILLineStore::ReadILLines(host, lineWnd.Window(), lock.State()->caretLine, 1, caret)) {
            const std::string operand = ILGetText(caret[0].operand);
            // An operand of ^CR is not offered; the find text of the last search stays instead.
            if (operand != "^CR") {
                findText = operand;
            }
        }
    }

    auto* pLayout = new QVBoxLayout(this);
    m_pFind = CILFindDialog::AddILFindCombo(*this, *pLayout, QStringLiteral("찾을 문자열:"), kIlReplaceDlgFindCombo);
    m_pReplace =
        CILFindDialog::AddILFindCombo(*this, *pLayout, QStringLiteral("바꿀 문자열:"), kIlReplaceDlgReplaceCombo);
    if (read) {
        IlReplaceDlgFillHistory(*m_pFind, m_block, kILDlgListFind);
        IlReplaceDlgFillHistory(*m_pReplace, m_block, kILDlgListReplace);
    }
    // The texts are set after the lists are filled: Qt makes the first item added to an empty
    // combo box current, which would replace the text in its edit field.
    CILFindDialog::SetILComboText(*m_pFind, findText);
    CILFindDialog::SetILComboText(*m_pReplace, options.replaceText);
    // Replacing works on operands only: the field is shown, fixed.
    CILFindDialog::AddILRadioPair(*this, *pLayout, QStringLiteral("찾을 곳"), kIlReplaceDlgField,
                                  QStringLiteral("명령어"), QStringLiteral("오퍼랜드"), 1);
    // The cast gives both list elements the type int; a braced list of an enumerator and an int
    // would not compile here.
    for (int id : {static_cast<int>(kIlReplaceDlgField), kIlReplaceDlgField + 1}) {
        findChild<QRadioButton*>(ILControlName(id))->setEnabled(false);
    }
    CILFindDialog::AddILRadioPair(*this, *pLayout, QStringLiteral("범위"), kIlReplaceDlgScope,
                                  QStringLiteral("커서 위치부터"), QStringLiteral("프로그램 전체"), options.scope);
    CILFindDialog::AddILRadioPair(*this, *pLayout, QStringLiteral("방향"), kIlReplaceDlgDirection,
                                  QStringLiteral("아래로"), QStringLiteral("위로"), options.direction);
    CILFindDialog::AddILRadioPair(*this, *pLayout, QStringLiteral("일치"), kIlReplaceDlgMatch,
                                  QStringLiteral("전체 일치"), QStringLiteral("부분 일치"), options.match);
    auto* pButtons = new QHBoxLayout;
    auto* pOk = new QPushButton(QStringLiteral("바꾸기"), this);
    pOk->setObjectName(ILControlName(1));
    // Enter runs the single Replace; the other two buttons are kept from taking over as default
    // when they get the focus.
    pOk->setDefault(true);
    auto* pAll = new QPushButton(QStringLiteral("모두 바꾸기"), this);
    pAll->setObjectName(ILControlName(kIlReplaceDlgAll));
    pAll->setAutoDefault(false);
    auto* pCancel = new QPushButton(ILDialogText(17268), this);
    pCancel->setObjectName(ILControlName(2));
    pCancel->setAutoDefault(false);
    pButtons->addWidget(pOk);
    pButtons->addWidget(pAll);
    pButtons->addWidget(pCancel);
    pLayout->addLayout(pButtons);
    connect(pOk, &QPushButton::clicked, this, [this] { OnReplace(1); });
    connect(pAll, &QPushButton::clicked, this, [this] { OnReplace(2); });
    connect(pCancel, &QPushButton::clicked, this, [this] { done(0); });
    CILFindDialog::AddILHelpButton(*this, *pLayout, m_lineWnd.Host(), kIlReplaceDlgHelpContext);
    m_pFind->setFocus();
}

// Both texts and the length are checked first and each refusal returns early, so a refused entry
// leaves the options, the mode and the profile as they were.
void CILReplaceDialog::OnReplace(int mode)
{
    ILHost& host = m_lineWnd.Host();
    ILFindOptions& options = ILGetFindOptions();
    const int scope = CILFindDialog::CheckedILRadio(*this, kIlReplaceDlgScope);
    const int direction = CILFindDialog::CheckedILRadio(*this, kIlReplaceDlgDirection);
    const int match = CILFindDialog::CheckedILRadio(*this, kIlReplaceDlgMatch);
    std::string texts[2] = {CILFindDialog::ILComboText(*m_pFind), CILFindDialog::ILComboText(*m_pReplace)};
    // Same order as texts, so that the focus goes to the box whose text was refused.
    QComboBox* combos[2] = {m_pFind, m_pReplace};
    for (int i = 0; i < 2; ++i) {
        // Trimming comes before the test, so the test sees the text that would be searched for.
        TrimLeadingBlanks(texts[i]);
        if (texts[i].empty()) {
            setEnabled(false);
            ShowILEntryMessage(host, kIlReplaceDlgEmptyText);
            setEnabled(true);
            combos[i]->setFocus();
            return;
        }
        // Texts without a quote are put in upper case: abc is searched for as ABC, while 'abc' in
        // quotes keeps its case.
        texts[i] = ILFindTextCase(texts[i]);
    }
    // A whole operand replaced by a text longer than the operand field could only be cut to another
    // name: it is told here, once, rather than refused at every match.
    if (match == 0 && texts[1].size() > kILOperandLimit) {
        setEnabled(false);
        ShowILEntryMessage(host, kILMsgOperandTooLong);
        setEnabled(true);
        m_pReplace->setFocus();
        return;
    }
    options.field = 1;
    options.scope = scope;
    options.direction = direction;
    options.match = match;
    options.findText = texts[0];
    options.replaceText = texts[1];
    {
        CILStateLock lock(host, m_lineWnd.Window());
        // ReplaceILText reads this mode back once the dialog has ended, to choose between a single
        // find and a run over all matches.
        if (lock.State()) {
            lock.State()->replaceMode = static_cast<std::uint16_t>(mode);
        }
    }
    // Saved as control ids, the form IlReplaceDlgOptionIndex expects: scope 1 is stored as 304 and
    // comes back as 1.
    ILSetDlgOption(m_block, 1, static_cast<std::uint32_t>(kIlReplaceDlgScope + scope));
    ILSetDlgOption(m_block, 2, static_cast<std::uint32_t>(kIlReplaceDlgDirection + direction));
    ILSetDlgOption(m_block, 3, static_cast<std::uint32_t>(kIlReplaceDlgMatch + match));
    // Both texts go to slot 0; DlgStatusWrite moves them on into the history, or leaves them out
    // of it when they are already there.
    ILSetDlgHistoryEntry(m_block, kILDlgListFind, 0, texts[0]);
    ILSetDlgHistoryEntry(m_block, kILDlgListReplace, 0, texts[1]);
    // The result is not looked at: a profile that cannot be written does not hold up the
    // replacement.
    DlgStatusWrite(host, "REPLACE", m_block);
    done(1);
}
