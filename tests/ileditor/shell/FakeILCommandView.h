/*
 * Stands in for the window that CILCommands::OnCommand works on. A test sets the public fields,
 * runs a command, then compares the answer, the log and the fields the command wrote. Getters hand
 * the scripted fields back, while the actions mostly just add a text to the log, so a state that
 * should follow from an action has to be set by the test itself. A few setters write a field and
 * leave no log entry. The menus are real CILMenuList and CILMenus objects, so menu effects are
 * checked on the lists and not in the log.
 */
#pragma once
// A window for the command handler's tests: scripted state and answers, and a log of every call
// the commands made, one short text per call ("line 0x44f", "changed", "frame 0x466 99").
#include "ileditor/shell/CILMenuList.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/ILCommandView.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Nothing here empties the log, so a test that runs several commands on one view sees the calls of
// all of them in sequence.
class FakeILCommandView : public ILCommandView {
public:
    FakeILCommandView() : m_mainMenu(6), m_menus(&m_mainMenu, &m_popupMenu) {}

    // Scripted state.
    int mode = 0;
    bool sfcAction = false;
    // With 1 the entered statement goes out as message 0x447, with 0 as 0x463.
    int insertMode = 1;
    int commentMode = 0;
    bool blockSelected = false;
    int endLine = 65535;
    std::string statement;
    std::string comment;
    bool statementFocus = false;
    // Matters to kSaveAll when lParam is 2; with lParam 0 the command saves although this is
    // false.
    bool needSave = false;
    int undoId = 0;
    int saveAnswer = 1;
    bool askOnlineEdit = false;
    int onlineEditAnswer = 7;
    bool onlineEditOpen = false;
    bool thisFrameInEdit = false;
    int envMode = 0;
    // Answers of the line window by message; 1 when not named.
    std::map<std::uint32_t, int> lineAnswers;

    // What the commands left.
    std::vector<std::string> log;
    // Starts at 1 so that the 0 written by a successful entry can be told from no write at all.
    int newProgram = 1;
    int findWasRun = -1;
    int commentLimit = 0;

    // Both lists stand before m_menus because members are built in declaration order and m_menus
    // receives their addresses.
    CILMenuList m_mainMenu;
    CILMenuList m_popupMenu;
    CILMenus m_menus;

    int GetMode() const override { return mode; }
    bool IsSfcAction() const override { return sfcAction; }
    int GetInsertMode() const override { return insertMode; }
    int GetCommentMode() const override { return commentMode; }
    // Writes the field that GetCommentMode reads, so a second switch on the same view starts from
    // the mode the first one left.
    void SetCommentMode(int value) override { commentMode = value; }
    bool IsBlockSelected() const override { return blockSelected; }
    void SetNewProgram(int value) override { newProgram = value; }
    void SetFindWasRun(int value) override { findWasRun = value; }
    int GetEndLine() const override { return endLine; }
    int GetMenuOffset() const override { return 0; }
    CILMenus& GetMenus() override { return m_menus; }

    int SendToLineWindow(std::uint32_t msg, std::intptr_t, std::intptr_t) override
    {
        // Logged before the answer is looked up, so a refused message still appears in the log.
        Log("line", msg);
        auto it = lineAnswers.find(msg);
        // Uses find because operator[] would insert a 0, and 0 is how the line window refuses.
        return it == lineAnswers.end() ? 1 : it->second;
    }
    int SendToSelf(std::uint32_t msg, std::intptr_t, std::intptr_t) override
    {
        // The message is only recorded, so F8 logs "self 0x462" and insertMode stays as it was.
        Log("self", msg);
        return 1;
    }
    int SendToFrame(std::uint32_t msg, std::intptr_t, std::intptr_t lParam) override
    {
        Log("frame", msg, " " + std::to_string(lParam));
        return 1;
    }
    void SendToCommunication(int nID) override { log.push_back("communication " + std::to_string(nID)); }
    void RepaintLineWindow() override { log.push_back("repaint"); }
    void ShowCaretLineInInput() override { log.push_back("caret line shown"); }

    std::string GetStatementText() const override { return statement; }
    std::string GetCommentText() const override { return comment; }
    void AddStatementToList(const std::string& text) override { log.push_back("statement list " + text); }
    void AddCommentToList(const std::string& text) override { log.push_back("comment list " + text); }
    void SetCommentLimit(int limit) override { commentLimit = limit; }
    bool StatementEditHasFocus() const override { return statementFocus; }
    void DeleteKeyInStatementEdit() override { log.push_back("delete key"); }
    void SetEntryBuffers(const std::string& s, const std::string& c) override
    {
        log.push_back("buffers " + s + "|" + c);
    }
    void ClearEntryBuffers() override { log.push_back("buffers cleared"); }
    void EnableILTool(bool enabled) override { log.push_back(enabled ? "tool on" : "tool off"); }
    void ShowMessage(int stringId) override { log.push_back("message " + std::to_string(stringId)); }

    int SaveProgram(std::intptr_t lParam, bool changeSrcTime) override
    {
        log.push_back("save " + std::to_string(lParam) + (changeSrcTime ? " time" : ""));
        return saveAnswer;
    }
    int StoreSfcAction() override
    {
        log.push_back("store action");
        return 1;
    }
    bool NeedSave() const override { return needSave; }
    void MarkChanged() override { log.push_back("changed"); }
    int GetUndoId() const override { return undoId; }
    void SuccessUndo() override { log.push_back("undo done"); }

    bool OnlineEditMayBeAsked() const override { return askOnlineEdit; }
    int ConfirmOnlineEdit() override
    {
        log.push_back("confirm");
        return onlineEditAnswer;
    }
    // Leaves onlineEditOpen and thisFrameInEdit alone.
    void OpenOnlineEdit() override { log.push_back("open online edit"); }
    bool IsOnlineEditOpen() const override { return onlineEditOpen; }
    bool IsThisFrameInOnlineEdit() const override { return thisFrameInEdit; }
    int GetEnvMode() const override { return envMode; }
    void FindILEndLine() override { log.push_back("find end"); }
    void BackupProgramFiles(int restore) override { log.push_back("backup " + std::to_string(restore)); }
    void SaveUndoFiles() override { log.push_back("save undo"); }
    void DeleteUndoFiles() override { log.push_back("delete undo"); }
    void RestoreUndoFiles() override { log.push_back("restore undo"); }
    void ReloadRestoredILSection() override { log.push_back("reload"); }
    void SetReadOnlyLayout() override { log.push_back("read only"); }
    int RunLaterCommand(int nID, std::intptr_t) override
    {
        log.push_back("later " + std::to_string(nID));
        return 1;
    }

private:
    void Log(const char* to, std::uint32_t msg, const std::string& rest = std::string())
    {
        // The longest text, "frame 0x" with eight hex digits, takes 17 bytes with its terminator.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s 0x%x", to, static_cast<unsigned>(msg));
        log.push_back(buffer + rest);
    }
};
