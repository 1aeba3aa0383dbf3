#include "ileditor/shell/CILViewCommands.h"

#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/ILKeyboardReturn.h"
#include "ileditor/entry/CILEntryDialogs.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/entry/ILEntryControls.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/files/ILSideFiles.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <optional>
#include <vector>

namespace {

// The entry in progress is the entry buffers' statement and comment text, which the line window's
// entry requests read.
std::string& IlEntryStatementBuffer()
{
    return ILGetEntryBuffers().statementText;
}

std::string& IlEntryCommentBuffer()
{
    return ILGetEntryBuffers().commentText;
}

std::string IlComboTextCp949(const QComboBox* combo, std::size_t limit)
{
    if (!combo)
        return std::string();
    std::string text = Utf8ToCp949(combo->currentText().toStdString());
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

} // namespace

CILViewCommands::CILViewCommands(CILView& view, ILEditState& state)
    : m_view(view), m_state(state), m_host(view.GetHost()), m_window(view.GetWindowId())
{
}

const std::string& CILViewCommands::EntryStatement()
{
    return IlEntryStatementBuffer();
}

const std::string& CILViewCommands::EntryComment()
{
    return IlEntryCommentBuffer();
}

const QWidget* CILViewCommands::KeyboardFocus() const
{
    QWidget* focus = QApplication::focusWidget();
    // A menu opened from the keyboard (Alt and its letter) takes the focus into the menu bar, where
    // one opened with the mouse leaves it where it was. The window's commands must not depend on
    // how the menu was opened, so while the keyboard is in the menus the focus counts where it was
    // before: the branch of the window that holds this view still names it as its focus child.
    const auto* pBar = qobject_cast<const QMenuBar*>(focus);
    const bool inMenus = (pBar && pBar->activeAction()) || qobject_cast<const QMenu*>(focus) ||
                         qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    if (!inMenus || !focus || focus->window() != m_view.window())
        return focus;
    const QWidget* branch = &m_view;
    while (branch->parentWidget() && !branch->parentWidget()->isWindow())
        branch = branch->parentWidget();
    return branch->focusWidget();
}

bool CILViewCommands::HasFocus() const
{
    // The view's own statement and comment boxes count as the view: a click on a row or a typed
    // statement leaves the keyboard there, and the menus' shortcuts must still reach the window.
    const QWidget* focus = KeyboardFocus();
    return focus && (focus == &m_view || m_view.isAncestorOf(focus));
}

ILCommandFacts CILViewCommands::GatherFacts(int nID) const
{
    (void)nID;
    const ILEnvironmentFacts env = m_host.GetILEnvironmentFacts();
    ILCommandFacts f;
    f.focused = HasFocus();
    f.ownToolFocused = false;
    f.mode = m_state.mode;
    f.envMode = m_host.gRnMode();
    f.sfcAction = m_view.IsSfcAction();
    f.onlineEditOpen = IsOnlineEditOpen();
    f.thisFrameInEdit = IsThisFrameInOnlineEdit();
    f.undoAvailable = (m_host.GetUndoID(m_window) & 0xFF) != 0;
    f.clipHoldsLines = ILBlockEdit::GetILClipDataType(m_host, m_window) == ILBlockEdit::kClipTypeLines;
    f.findWasRun = m_view.GetFindWasRun() != 0;
    f.allowBeginDebug = env.allowBeginDebug;
    f.plcDebugRun = m_host.gRPLCDebugRun() != 0 || env.plcDebugRun;
    f.hasInOutVariables = false;
    f.simulator = env.simulator;
    f.connected = env.connected;
    f.allowStartOnlineEdit = env.allowStartOnlineEdit;
    f.samePlcType = env.samePlcType;
    f.makeAtRunTime = env.makeAtRunTime;
    f.plcType = env.plcType;
    f.connectedPlcType = env.connectedPlcType;
    f.dual = env.dual;
    f.connectedDual = env.connectedDual;
    return f;
}

int CILViewCommands::GetMode() const
{
    return m_state.mode;
}

bool CILViewCommands::IsSfcAction() const
{
    return m_view.IsSfcAction();
}

int CILViewCommands::GetInsertMode() const
{
    return m_state.insertMode;
}

int CILViewCommands::GetCommentMode() const
{
    return m_state.commentMode;
}

void CILViewCommands::SetCommentMode(int commentMode)
{
    m_state.commentMode = static_cast<std::uint16_t>(commentMode);
}

bool CILViewCommands::IsBlockSelected() const
{
    return m_state.blockSelected != 0;
}

void CILViewCommands::SetNewProgram(int newProgram)
{
    m_state.newProgram = static_cast<std::uint16_t>(newProgram);
}

void CILViewCommands::SetFindWasRun(int findWasRun)
{
    m_view.SetFindWasRun(findWasRun);
}

int CILViewCommands::GetEndLine() const
{
    return m_state.endLine;
}

int CILViewCommands::GetMenuOffset() const
{
    // The environment's menu bar keeps its submenus where they are when a child is maximized here.
    return 0;
}

CILMenus& CILViewCommands::GetMenus()
{
    return CILMenus::Module();
}

int CILViewCommands::SendToLineWindow(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    CILLineWindow* line = m_view.GetLineWindow();
    return line ? static_cast<int>(line->sendMessage(msg, wParam, lParam)) : 0;
}

int CILViewCommands::SendToSelf(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    return static_cast<int>(m_view.sendMessage(msg, wParam, lParam));
}

int CILViewCommands::SendToFrame(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    return static_cast<int>(m_view.GetFrame().sendMessage(msg, wParam, lParam));
}

void CILViewCommands::SendToCommunication(int nID)
{
    m_host.SendHostMessage(ILHost::kILCommWindow, 0x0111, nID, 0);
}

void CILViewCommands::RepaintLineWindow()
{
    if (QWidget* line = m_view.GetLineWindow())
        line->update();
}

void CILViewCommands::ShowCaretLineInInput()
{
    ShowILLineInInput(m_view.GetLineWindow());
}

std::string CILViewCommands::GetStatementText() const
{
    return IlComboTextCp949(m_view.GetStatementCombo(), 729);
}

std::string CILViewCommands::GetCommentText() const
{
    return IlComboTextCp949(m_view.GetCommentCombo(), 40);
}

bool CILViewCommands::IsCommentTyped() const
{
    const QComboBox* combo = m_view.GetCommentCombo();
    if (!combo || !combo->lineEdit())
        return false;
    const QVariant shown = combo->lineEdit()->property(kILShownCommentProperty);
    // Typed keys mark the edit modified (the caret line's own comment may be typed again on purpose);
    // a text chosen from the list differs from the one shown.
    return !shown.isValid() || combo->lineEdit()->isModified() || combo->lineEdit()->text() != shown.toString();
}

void CILViewCommands::AddStatementToList(const std::string& text)
{
    if (QComboBox* combo = m_view.GetStatementCombo())
        combo->addItem(QString::fromStdString(Cp949ToUtf8(text)));
}

void CILViewCommands::AddCommentToList(const std::string& text)
{
    if (QComboBox* combo = m_view.GetCommentCombo())
        combo->addItem(QString::fromStdString(Cp949ToUtf8(text)));
}

void CILViewCommands::SetCommentLimit(int limit)
{
    if (QComboBox* combo = m_view.GetCommentCombo(); combo && combo->lineEdit())
        combo->lineEdit()->setMaxLength(limit);
}

bool CILViewCommands::StatementEditHasFocus() const
{
    QComboBox* combo = m_view.GetStatementCombo();
    return combo && combo->lineEdit() && combo->lineEdit()->hasFocus();
}

void CILViewCommands::DeleteKeyInStatementEdit()
{
    QComboBox* combo = m_view.GetStatementCombo();
    if (!combo || !combo->lineEdit())
        return;
    combo->lineEdit()->setFocus();
    combo->lineEdit()->del();
}

void CILViewCommands::SetEntryBuffers(const std::string& statement, const std::string& comment)
{
    IlEntryStatementBuffer() = statement;
    IlEntryCommentBuffer() = comment;
}

void CILViewCommands::ClearEntryBuffers()
{
    IlEntryStatementBuffer().clear();
    IlEntryCommentBuffer().clear();
}

void CILViewCommands::EnableILTool(bool enabled)
{
    // The environment's IL tool window waits while a dialog of a toolbar command runs; the stand-in
    // environment has no such window.
    (void)enabled;
}

void CILViewCommands::ShowMessage(int stringId)
{
    m_host.ILMessageBox(stringId, ILLoadString(stringId), ILLoadString(kILStrCaption), kILMbIconStop);
}

ILWindowId CILViewCommands::SaveFlagWindow() const
{
    if (!m_view.IsSfcAction())
        return m_window;
    const ILBlockId action = GetILWindowData(m_host, m_window, kILSlotActionInfo);
    const ILWindowId owner = ILBlockU32(m_host, action, kILActionOwnerOffset);
    return owner != 0 ? owner : m_window;
}

int CILViewCommands::SaveProgram(std::intptr_t lParam, bool changeSrcTime)
{
    if (m_host.EnvironmentCall(ILHost::Call::ProgramFileHeaderWrite, m_window, lParam) == 0 && changeSrcTime)
        return 0;
    m_host.EnvironmentCall(ILHost::Call::DecPartSave, m_window, lParam);
    if (m_state.newProgram == 1) {
        ILShellWriteEmptySection(m_host, m_window, lParam);
        m_state.newProgram = 0;
    } else {
        if (ILShellSaveLines(m_host, m_window, lParam) == 0)
            return 0;
        if (lParam == 0)
            m_host.NotSaveIt(m_window);
    }
    if (changeSrcTime)
        m_host.EnvironmentCall(ILHost::Call::ChangeSRCTime, m_window, 0);
    return 1;
}

int CILViewCommands::StoreSfcAction()
{
    if (m_state.newProgram == 1) {
        ILShellWriteEmptySection(m_host, m_window, 0);
        m_state.newProgram = 0;
    } else {
        ILShellSaveLines(m_host, m_window, 0);
        m_host.NotSaveIt(m_window);
    }
    return 1;
}

bool CILViewCommands::NeedSave() const
{
    return m_host.NeedSave(m_window) != 0;
}

void CILViewCommands::MarkChanged()
{
    m_host.SaveIt(SaveFlagWindow());
}

int CILViewCommands::GetUndoId() const
{
    return m_host.GetUndoID(m_window);
}

void CILViewCommands::SuccessUndo()
{
    // The undo history keeps its own count once it is built.
}

bool CILViewCommands::OnlineEditMayBeAsked() const
{
    const ILEnvironmentFacts env = m_host.GetILEnvironmentFacts();
    return env.connected && env.plcMode == 1 && m_host.IsOnlineEditOK(m_window) == 1;
}

int CILViewCommands::ConfirmOnlineEdit()
{
    return m_host.ConfirmOnlineEdit(m_window);
}

void CILViewCommands::OpenOnlineEdit()
{
    m_host.OpenOnlineEdit(m_window);
}

bool CILViewCommands::IsOnlineEditOpen() const
{
    return m_host.gRhwndOnLineEdit() != 0;
}

bool CILViewCommands::IsThisFrameInOnlineEdit() const
{
    const ILWindowId open = m_host.gRhwndOnLineEdit();
    return open != 0 && open == SaveFlagWindow();
}

int CILViewCommands::GetEnvMode() const
{
    return m_host.gRnMode();
}

void CILViewCommands::FindILEndLine()
{
    ILShellFindEndLine(m_host, m_window, m_state);
}

void CILViewCommands::BackupProgramFiles(int restore)
{
    // The program and its side files as they were when the run-time edit began (and again once it
    // was confirmed), so that abandoning it puts them back whatever was saved meanwhile.
    const ILBlockId program = GetILWindowData(m_host, m_window, kILSlotProgramInfo);
    const std::string path = ILBlockText(m_host, program, kILProgramPathOffset, kILProgramPathWidth);
    if (path.empty()) {
        return;
    }
    if (restore == 0) {
        m_view.KeepRunTimeEditBreakPoints();
    }
    if (!ILSideFiles::BackupRunTimeEditFiles(path, m_host.GetMPSFileName(path), restore)) {
        ILLineStore::ShowPathMessage(m_host, restore ? ILLineStore::kStrCannotRead : ILLineStore::kStrCannotWrite,
                                     path);
    }
}

void CILViewCommands::SaveUndoFiles()
{
    m_host.EnvironmentCall(ILHost::Call::SaveUndoFiles, m_window, 0);
}

void CILViewCommands::DeleteUndoFiles()
{
    m_host.EnvironmentCall(ILHost::Call::DeleteUndoFiles, m_window, 0);
}

void CILViewCommands::RestoreUndoFiles()
{
    m_host.EnvironmentCall(ILHost::Call::RestoreUndoFiles, m_window, 0);
}

void CILViewCommands::ReloadRestoredILSection()
{
    // The program is back as it was at the edit's begin; the reload ends the edit's undo history.
    const ILBlockId program = GetILWindowData(m_host, m_window, kILSlotProgramInfo);
    ILLineStore::ReloadRestoredILSection(m_host, m_window, m_state,
                                         ILBlockText(m_host, program, kILProgramPathOffset, kILProgramPathWidth));
    m_view.PutBackRunTimeEditBreakPoints();
    if (CILLineWindow* pLine = m_view.GetLineWindow()) {
        pLine->Reload();
    }
}

void CILViewCommands::SetReadOnlyLayout()
{
    if (QComboBox* combo = m_view.GetStatementCombo()) {
        combo->setEnabled(false);
        combo->hide();
    }
    if (QComboBox* combo = m_view.GetCommentCombo()) {
        combo->setEnabled(false);
        combo->hide();
    }
    m_view.PlaceILLayout(true);
    m_view.update();
}

namespace {

// Function-local, so that a registration that runs before this source's own statics is still kept.
std::vector<ILViewFeatureCommand>& ViewFeatureCommands()
{
    static std::vector<ILViewFeatureCommand> commands;
    return commands;
}

} // namespace

bool RegisterILViewFeatureCommand(ILViewFeatureCommand command)
{
    ViewFeatureCommands().push_back(command);
    return true;
}

int CILViewCommands::RunLaterCommand(int nID, std::intptr_t lParam)
{
    (void)lParam;
    CILLineWindow* pLine = m_view.GetLineWindow();
    std::optional<CILDialogChain> chain;
    if (pLine) {
        chain.emplace(*pLine);
    }
    // The label and operator dialogs enter a line, and so do the function and function-block
    // dialogs once the environment's list has named what to call.
    for (const ILViewFeatureCommand command : ViewFeatureCommands()) {
        if (command(m_view, nID)) {
            return 1;
        }
    }
    if (pLine && nID == ilcmd::kToolLabel) {
        OpenILLabelEntry(*pLine, nullptr);
    } else if (pLine && nID == ilcmd::kToolOperator) {
        OpenILOperatorEntry(*pLine, &m_view);
    } else if (pLine && nID == ilcmd::kToolFunction) {
        std::uint32_t value = 0;
        if (m_host.ListFunDlg(m_window, &m_view, value) != 1) {
            ReturnILKeyboard(*pLine);
            return 1;
        }
        ILEntryFunction& entry = ILGetEntryFunction();
        entry.function = ILProjectTables(m_host).Function(static_cast<int>(value & 0xFFFFu));
        entry.block.reset();
        if (entry.function) {
            OpenILFunctionEntry(*pLine, GetILFunctionEntryClass(*entry.function), value & 0xFFFF0000u);
        }
    } else if (pLine && nID == ilcmd::kToolFunctionBlock) {
        std::uint32_t value = 0;
        if (m_host.ListFBDlg(m_window, &m_view, value, {}) != 1) {
            ReturnILKeyboard(*pLine);
            return 1;
        }
        ILEntryFunction& entry = ILGetEntryFunction();
        entry.block = ILProjectTables(m_host).FunctionBlock(static_cast<int>(value));
        if (entry.block) {
            OpenILFBCallEntry(*pLine, GetILFBEntryClass(), 0);
        }
    }
    return 1;
}
