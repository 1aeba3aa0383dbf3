/*
 * Writes a text line for a host call first and then answers it, so the log shows calls in the
 * order they arrived, even those that fail. Array, block and slot calls go on to CMemoryHost
 * unchanged. Name lookups try the answers a test has scripted and fall back to the base class,
 * while message boxes and selection dialogs use queued or stored answers. Tests pick lines by
 * their beginning, so the call names and the order of the numbers must stay stable.
 */
#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/vorbel/CILEnvironment.h"

#include <memory>

// Puts a space before each number, so the result can be joined directly to a call name: {0, 1, 5,
// 2} gives " 0 1 5 2". The long long type holds signed and 32-bit unsigned arguments alike, so a
// large unsigned value is not logged as negative.
static std::string FakeHostArgs(std::initializer_list<long long> values)
{
    std::string s;
    for (long long v : values) {
        s += ' ';
        s += std::to_string(v);
    }
    return s;
}

bool FakeILHost::LoadFixtureEnvironment()
{
    auto environment = std::make_shared<CILEnvironment>();
    std::string error;
    // The macro must expand to a string literal, because it is joined to the path at compile time.
    if (!environment->Load(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", &error)) {
        return false;
    }
    // Reached only after a successful load, so a failure leaves the host's present environment in
    // place.
    SetEnvironment(environment);
    return true;
}

std::vector<std::string> FakeILHost::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const std::string& c : m_calls) {
        // A plain comparison from the start of the line, so "MyGetWindowLong" also selects the
        // MyGetWindowLongPrj lines. End the prefix with a space to get one call alone. The lines
        // are copied and stay valid after ClearCalls.
        if (c.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

int FakeILHost::MemCreate(int array, ILWindowId window, std::uint32_t count, std::uint32_t size)
{
    Log("MemCreate" + FakeHostArgs({array, window, count, size}));
    return CMemoryHost::MemCreate(array, window, count, size);
}

ILBlockId FakeILHost::MemRead(int array, ILWindowId window, std::uint32_t index, std::uint32_t count)
{
    // Only the request is logged; the block id that comes back is not in the line.
    Log("MemRead" + FakeHostArgs({array, window, index, count}));
    return CMemoryHost::MemRead(array, window, index, count);
}

int FakeILHost::MemWrite(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block)
{
    // The block id is left out, so a test can expect an exact line without knowing which id was
    // handed out.
    Log("MemWrite" + FakeHostArgs({array, window, index, count}));
    return CMemoryHost::MemWrite(array, window, index, count, block);
}

int FakeILHost::MemInsert(int array, ILWindowId window, std::uint32_t index, std::uint32_t count, ILBlockId block,
                          std::uint32_t byteOffset)
{
    // Leaves out the block id as MemWrite does, but logs the byte offset as the last number.
    Log("MemInsert" + FakeHostArgs({array, window, index, count, byteOffset}));
    return CMemoryHost::MemInsert(array, window, index, count, block, byteOffset);
}

int FakeILHost::MemDelete(int array, ILWindowId window, std::uint32_t index, std::uint32_t count)
{
    Log("MemDelete" + FakeHostArgs({array, window, index, count}));
    return CMemoryHost::MemDelete(array, window, index, count);
}

int FakeILHost::MemResize(int array, ILWindowId window, std::uint32_t count)
{
    Log("MemResize" + FakeHostArgs({array, window, count}));
    return CMemoryHost::MemResize(array, window, count);
}

int FakeILHost::MemFileLoad(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count)
{
    // The descriptor is left out because its number depends on what the process has open. The file
    // offset and count stay.
    Log("MemFileLoad" + FakeHostArgs({array, window, fileOffset, count}));
    return CMemoryHost::MemFileLoad(array, window, fd, fileOffset, count);
}

int FakeILHost::MemFileSave(int array, ILWindowId window, int fd, std::int64_t fileOffset, std::uint32_t count)
{
    Log("MemFileSave" + FakeHostArgs({array, window, fileOffset, count}));
    return CMemoryHost::MemFileSave(array, window, fd, fileOffset, count);
}

std::string FakeILHost::RetTempFileName(int array, ILWindowId window)
{
    Log("RetTempFileName" + FakeHostArgs({array, window}));
    return CMemoryHost::RetTempFileName(array, window);
}

int FakeILHost::MemEnd(int array, ILWindowId window)
{
    Log("MemEnd" + FakeHostArgs({array, window}));
    return CMemoryHost::MemEnd(array, window);
}

ILBlockId FakeILHost::BlockAlloc(std::size_t size)
{
    // The cast is needed because a braced list refuses a narrowing conversion from size_t to long
    // long.
    Log("BlockAlloc" + FakeHostArgs({static_cast<long long>(size)}));
    return CMemoryHost::BlockAlloc(size);
}

int FakeILHost::BlockReAlloc(ILBlockId block, std::size_t size)
{
    Log("BlockReAlloc" + FakeHostArgs({block, static_cast<long long>(size)}));
    return CMemoryHost::BlockReAlloc(block, size);
}

int FakeILHost::BlockFree(ILBlockId block)
{
    Log("BlockFree" + FakeHostArgs({block}));
    return CMemoryHost::BlockFree(block);
}

std::uint32_t FakeILHost::MyGetWindowLong(ILWindowId window, int slot)
{
    // Slot reads are logged as well as writes, so a test interested in one step should call
    // ClearCalls just before it.
    Log("MyGetWindowLong" + FakeHostArgs({window, slot}));
    return CMemoryHost::MyGetWindowLong(window, slot);
}

int FakeILHost::MySetWindowLong(ILWindowId window, int slot, std::uint32_t value)
{
    Log("MySetWindowLong" + FakeHostArgs({window, slot, value}));
    return CMemoryHost::MySetWindowLong(window, slot, value);
}

std::uint32_t FakeILHost::MyGetWindowLongPrj(int slot)
{
    Log("MyGetWindowLongPrj" + FakeHostArgs({slot}));
    return CMemoryHost::MyGetWindowLongPrj(slot);
}

void FakeILHost::SaveIt(ILWindowId window)
{
    Log("SaveIt" + FakeHostArgs({window}));
    CMemoryHost::SaveIt(window);
}

void FakeILHost::NotSaveIt(ILWindowId window)
{
    Log("NotSaveIt" + FakeHostArgs({window}));
    CMemoryHost::NotSaveIt(window);
}

int FakeILHost::SearchTable(ILWindowId view, std::string_view name)
{
    Log("SearchTable " + std::to_string(view) + " " + std::string(name));
    auto it = m_searchTable.find(name);
    // The presence of the name decides, not its value, so a scripted 0 or negative index still
    // overrides the environment. The map's std::less<> comparison lets a string_view be looked up
    // without building a string.
    return it != m_searchTable.end() ? it->second : CMemoryHost::SearchTable(view, name);
}

ILLexResult FakeILHost::lex1(ILWindowId view, int mode, std::string_view text)
{
    Log("lex1 " + std::to_string(view) + " " + std::to_string(mode) + " " + std::string(text));
    // Scripted results are keyed by the text alone, so the same answer is given for any view and
    // mode.
    auto it = m_lex.find(text);
    return it != m_lex.end() ? it->second : CMemoryHost::lex1(view, mode, text);
}

int FakeILHost::SearchFUN(ILWindowId view, std::string_view name)
{
    Log("SearchFUN " + std::to_string(view) + " " + std::string(name));
    // Functions and function blocks have separate maps, so one name can be scripted as found here
    // and unknown in SearchFB.
    auto it = m_searchFun.find(name);
    return it != m_searchFun.end() ? it->second : CMemoryHost::SearchFUN(view, name);
}

int FakeILHost::SearchFB(ILWindowId view, std::string_view name)
{
    Log("SearchFB " + std::to_string(view) + " " + std::string(name));
    auto it = m_searchFb.find(name);
    return it != m_searchFb.end() ? it->second : CMemoryHost::SearchFB(view, name);
}

int FakeILHost::ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style)
{
    Log("ILMessageBox" + FakeHostArgs({stringId, style}));
    // The texts are copied because the views need not outlive the call. They are kept here rather
    // than in the log line, which holds just the string id and style.
    m_messages.push_back({stringId, std::string(text), std::string(caption), style});
    // Each box uses up one answer: after ScriptAnswers({1, 2}) the first box gets 1, the second 2
    // and a third the base class's default.
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return CMemoryHost::ILMessageBox(stringId, text, caption, style);
}

int FakeILHost::AddEditVariableDialog(ILWindowId view, std::string_view name, std::uint32_t typeMask,
                                      std::uint16_t arrayCount, int varMode)
{
    Log("AddEditVariableDialog " + std::to_string(view) + " " + std::string(name) +
        FakeHostArgs({typeMask, arrayCount, varMode}));
    // Nothing is declared here, whatever the answer, and the base class is not called.
    return m_declareAnswer;
}

int FakeILHost::PasteSymbolTable(ILWindowId view, ILBlockId clip, int reserved, std::uint32_t position, int flags)
{
    // The log names only the view and position, though all arguments are passed on.
    Log("PasteSymbolTable " + std::to_string(view) + FakeHostArgs({position}));
    return CMemoryHost::PasteSymbolTable(view, clip, reserved, position, flags);
}

void FakeILHost::SetFBKind(std::string_view blockType)
{
    Log("SetFBKind " + std::string(blockType));
    CMemoryHost::SetFBKind(blockType);
}

int FakeILHost::SelectVariableDialog(ILWindowId view, std::uint32_t typeMask, std::uint16_t arrayCount,
                                     std::string& name)
{
    // Logged before the name may be overwritten, so the line shows the name the caller came with.
    Log("SelectVariableDialog " + std::to_string(view) + " " + std::to_string(typeMask) + " " +
        std::to_string(arrayCount) + " " + name);
    // The caller's name is replaced only for the answer 1; with any other answer it stays as it
    // was.
    if (m_variableAnswer == 1) {
        name = m_variableName;
    }
    return m_variableAnswer;
}

int FakeILHost::SelectKeywordDialog(std::uint32_t typeMask, std::string& keyword)
{
    // Unlike the variable list, the keyword passed in is not logged, just the type mask.
    Log("SelectKeywordDialog " + std::to_string(typeMask));
    if (m_keywordAnswer == 1) {
        keyword = m_keyword;
    }
    return m_keywordAnswer;
}
