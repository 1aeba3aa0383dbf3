#pragma once
// What the command handler of an IL window needs of the window: its state, its line window and
// entry boxes, the environment's save and run-time edit services. The view implements it; the
// tests fake it and log what the commands did.
#include <cstdint>
#include <string>

class CILMenus;

class ILCommandView {
public:
    virtual ~ILCommandView() = default;

    // Window state.
    virtual int GetMode() const = 0;
    virtual bool IsSfcAction() const = 0;
    virtual int GetInsertMode() const = 0;
    virtual int GetCommentMode() const = 0;
    virtual void SetCommentMode(int commentMode) = 0;
    virtual bool IsBlockSelected() const = 0;
    virtual void SetNewProgram(int newProgram) = 0;
    virtual void SetFindWasRun(int findWasRun) = 0;
    // The line number of END, 65535 when the program has none.
    virtual int GetEndLine() const = 0;
    // The position offset of the environment's main-menu submenus for this window.
    virtual int GetMenuOffset() const = 0;
    virtual CILMenus& GetMenus() = 0;

    // Messages: to the line window, to the view's own message dispatcher, to its frame.
    virtual int SendToLineWindow(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
    virtual int SendToSelf(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
    virtual int SendToFrame(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) = 0;
    // WM_COMMAND to the environment's communication window.
    virtual void SendToCommunication(int nID) = 0;
    virtual void RepaintLineWindow() = 0;
    // The caret line shown again in the entry boxes.
    virtual void ShowCaretLineInInput() = 0;

    // Entry boxes.
    virtual std::string GetStatementText() const = 0; // at most 729 bytes
    virtual std::string GetCommentText() const = 0;   // at most 40 bytes
    // Whether the comment box holds a comment typed (or chosen) since it last showed the caret line's.
    virtual bool IsCommentTyped() const { return true; }
    virtual void AddStatementToList(const std::string& text) = 0;
    virtual void AddCommentToList(const std::string& text) = 0;
    virtual void SetCommentLimit(int limit) = 0;
    virtual bool StatementEditHasFocus() const = 0;
    // The statement box's edit takes the focus and gets a Delete key press.
    virtual void DeleteKeyInStatementEdit() = 0;
    // The module's entry buffers that the line window reads.
    virtual void SetEntryBuffers(const std::string& statement, const std::string& comment) = 0;
    virtual void ClearEntryBuffers() = 0;
    virtual void EnableILTool(bool enabled) = 0;
    // A message of the plug-in's string table, with the stop icon.
    virtual void ShowMessage(int stringId) = 0;

    // Saving (the program file's header, the declaration part and the IL section); 0 on failure.
    // changeSrcTime: the source's time stamp is renewed too.
    virtual int SaveProgram(std::intptr_t lParam, bool changeSrcTime) = 0;
    // Stores an SFC action's lines and hands its compile-message positions to the owner.
    virtual int StoreSfcAction() = 0;
    virtual bool NeedSave() const = 0;
    // The program (or the SFC action's owner) is marked changed.
    virtual void MarkChanged() = 0;
    virtual int GetUndoId() const = 0;
    virtual void SuccessUndo() = 0;

    // Run-time edit.
    // True when the environment is connected, the PLC runs and the frame allows a run-time edit.
    virtual bool OnlineEditMayBeAsked() const = 0;
    virtual int ConfirmOnlineEdit() = 0; // 6 yes, 2 cancel, other
    virtual void OpenOnlineEdit() = 0;   // message 0x543 to the environment's main frame
    virtual bool IsOnlineEditOpen() const = 0;
    virtual bool IsThisFrameInOnlineEdit() const = 0;
    virtual int GetEnvMode() const = 0;
    virtual void FindILEndLine() = 0;
    virtual void BackupProgramFiles(int restore) = 0;
    virtual void SaveUndoFiles() = 0;
    virtual void DeleteUndoFiles() = 0;
    virtual void RestoreUndoFiles() = 0;
    virtual void ReloadRestoredILSection() = 0;
    // The window turns read-only (combo boxes hidden, monitoring layout) while another window is
    // edited at run time.
    virtual void SetReadOnlyLayout() = 0;

    // Commands whose work lies in later parts of the editor (printing, entry dialogs).
    virtual int RunLaterCommand(int nID, std::intptr_t lParam) = 0;
};
