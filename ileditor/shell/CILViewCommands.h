#pragma once
// The command handler's view of an IL window (ILCommandView) over the window's view, its locked
// edit state and the host: what the commands read and send reaches the real window. Made for the
// length of one command or one state query, while the caller holds the window's records locked.
//
// Ownership: uses the view, the state and the host; owns nothing.
#include "ileditor/shell/CILCommandState.h"
#include "ileditor/shell/ILCommandView.h"
#include "ileditor/host/ILHost.h"

class QWidget;
class CILView;
struct ILEditState;

class CILViewCommands : public ILCommandView {
public:
    CILViewCommands(CILView& view, ILEditState& state);

    // The facts of the window and the environment that the command states follow.
    ILCommandFacts GatherFacts(int nID) const;

    int GetMode() const override;
    bool IsSfcAction() const override;
    int GetInsertMode() const override;
    int GetCommentMode() const override;
    void SetCommentMode(int commentMode) override;
    bool IsBlockSelected() const override;
    void SetNewProgram(int newProgram) override;
    void SetFindWasRun(int findWasRun) override;
    int GetEndLine() const override;
    int GetMenuOffset() const override;
    CILMenus& GetMenus() override;

    int SendToLineWindow(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;
    int SendToSelf(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;
    int SendToFrame(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) override;
    void SendToCommunication(int nID) override;
    void RepaintLineWindow() override;
    void ShowCaretLineInInput() override;

    std::string GetStatementText() const override;
    std::string GetCommentText() const override;
    bool IsCommentTyped() const override;
    void AddStatementToList(const std::string& text) override;
    void AddCommentToList(const std::string& text) override;
    void SetCommentLimit(int limit) override;
    bool StatementEditHasFocus() const override;
    void DeleteKeyInStatementEdit() override;
    void SetEntryBuffers(const std::string& statement, const std::string& comment) override;
    void ClearEntryBuffers() override;
    void EnableILTool(bool enabled) override;
    void ShowMessage(int stringId) override;

    int SaveProgram(std::intptr_t lParam, bool changeSrcTime) override;
    int StoreSfcAction() override;
    bool NeedSave() const override;
    void MarkChanged() override;
    int GetUndoId() const override;
    void SuccessUndo() override;

    bool OnlineEditMayBeAsked() const override;
    int ConfirmOnlineEdit() override;
    void OpenOnlineEdit() override;
    bool IsOnlineEditOpen() const override;
    bool IsThisFrameInOnlineEdit() const override;
    int GetEnvMode() const override;
    void FindILEndLine() override;
    void BackupProgramFiles(int restore) override;
    void SaveUndoFiles() override;
    void DeleteUndoFiles() override;
    void RestoreUndoFiles() override;
    void ReloadRestoredILSection() override;
    void SetReadOnlyLayout() override;
    int RunLaterCommand(int nID, std::intptr_t lParam) override;

    // The entry in progress that the line window reads (CP949).
    static const std::string& EntryStatement();
    static const std::string& EntryComment();

private:
    // The window whose save flag stands for this one: an SFC action's program window, else itself.
    ILWindowId SaveFlagWindow() const;
    // The widget that holds the keyboard for the window's commands (where it was before the menus
    // took it, while they have it).
    const QWidget* KeyboardFocus() const;
    bool HasFocus() const;

    CILView& m_view;
    ILEditState& m_state;
    ILHost& m_host;
    ILWindowId m_window;
};

// A command that a feature standing on the view carries out (printing and its preview): true when it
// took the command. The feature registers it from its own source, so the view names no feature; the
// registered commands are asked before the view's own later commands.
using ILViewFeatureCommand = bool (*)(CILView& view, int nID);
bool RegisterILViewFeatureCommand(ILViewFeatureCommand command);
