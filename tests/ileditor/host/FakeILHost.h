#pragma once
// FakeILHost stands in for the PLC programming environment in the plug-in's unit tests: the in-memory
// host (record arrays, blocks, slots and the environment tables of the fixture file) with scripted
// answers for message boxes and lookups, and a log of every call the plug-in makes, one line each
// ("MemRead 0 1 5 2", "ILMessageBox 15491 16"), so a test can check what was asked in what order.
#include "ileditor/vorbel/CMemoryHost.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class FakeILHost : public CMemoryHost {
public:
    struct ShownMessage {
        int stringId = 0;
        std::string text; // CP949
        std::string caption;
        unsigned style = 0;
    };

    // Loads the fixture file's tables (content/ileditor/environment.txt); false when that fails.
    bool LoadFixtureEnvironment();

    // Answers for the next message boxes, in order; the default answer when they run out.
    void ScriptAnswers(std::initializer_list<int> answers) { m_answers.insert(m_answers.end(), answers); }
    // Scripted lookups override the environment's answer for that name.
    void ScriptSearchTable(const std::string& name, int index) { m_searchTable[name] = index; }
    void ScriptSearchFUN(const std::string& name, int index) { m_searchFun[name] = index; }
    void ScriptSearchFB(const std::string& name, int index) { m_searchFb[name] = index; }
    void ScriptLex(const std::string& text, ILLexResult result) { m_lex[text] = result; }

    // The answer of the declaration dialog (Cancel unless scripted).
    void ScriptDeclareAnswer(int answer) { m_declareAnswer = answer; }
    // The answers of the environment's variable and keyword lists (cancelled unless scripted).
    void ScriptVariableChoice(int answer, const std::string& name)
    {
        m_variableAnswer = answer;
        m_variableName = name;
    }
    void ScriptKeywordChoice(int answer, const std::string& keyword)
    {
        m_keywordAnswer = answer;
        m_keyword = keyword;
    }

    const std::vector<std::string>& Calls() const { return m_calls; }
    // Calls whose log line begins with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void ClearCalls() { m_calls.clear(); }
    const std::vector<ShownMessage>& Messages() const { return m_messages; }

    int MemCreate(int array, ILWindowId window, std::uint32_t count, std::uint32_t size) override;
    ILBlockId MemRead(int array, ILWindowId window, std::uint32_t index, std::uint32_t count) override;
    int MemWrite(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block) override;
    int MemInsert(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block,
                  std::uint32_t byteOffset) override;
    int MemDelete(int array, ILWindowId window, std::uint32_t index, std::uint32_t count) override;
    int MemResize(int array, ILWindowId window, std::uint32_t count) override;
    int MemFileLoad(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count) override;
    int MemFileSave(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count) override;
    std::string RetTempFileName(int array, ILWindowId window) override;
    int MemEnd(int array, ILWindowId window) override;

    ILBlockId BlockAlloc(std::size_t size) override;
    int BlockReAlloc(ILBlockId block, std::size_t size) override;
    int BlockFree(ILBlockId block) override;

    std::uint32_t MyGetWindowLong(ILWindowId window, int slot) override;
    int MySetWindowLong(ILWindowId window, int slot, std::uint32_t value) override;
    std::uint32_t MyGetWindowLongPrj(int slot) override;

    void SaveIt(ILWindowId window) override;
    void NotSaveIt(ILWindowId window) override;

    int SearchTable(ILWindowId view, std::string_view name) override;
    ILLexResult lex1(ILWindowId view, int mode, std::string_view text) override;
    int SearchFUN(ILWindowId view, std::string_view name) override;
    int SearchFB(ILWindowId view, std::string_view name) override;

    int ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style) override;
    int AddEditVariableDialog(ILWindowId view, std::string_view name, std::uint32_t typeMask, std::uint16_t arrayCount,
                              int varMode) override;
    void SetFBKind(std::string_view blockType) override;
    int SelectVariableDialog(ILWindowId view, std::uint32_t typeMask, std::uint16_t arrayCount,
                             std::string& name) override;
    int SelectKeywordDialog(std::uint32_t typeMask, std::string& keyword) override;
    int PasteSymbolTable(ILWindowId view, ILBlockId clip, int reserved, std::uint32_t position, int flags) override;

private:
    void Log(std::string line) { m_calls.push_back(std::move(line)); }

    std::vector<std::string> m_calls;
    std::vector<ShownMessage> m_messages;
    std::deque<int> m_answers;
    std::map<std::string, int, std::less<>> m_searchTable;
    std::map<std::string, int, std::less<>> m_searchFun;
    std::map<std::string, int, std::less<>> m_searchFb;
    std::map<std::string, ILLexResult, std::less<>> m_lex;
    int m_declareAnswer = kILIdCancel;
    int m_variableAnswer = 0;
    std::string m_variableName;
    int m_keywordAnswer = 0;
    std::string m_keyword;
};
