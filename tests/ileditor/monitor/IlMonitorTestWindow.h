/*
 * Gives the monitoring tests a real editor window on a host whose answers they can bend. The
 * host's overrides look first at the sets, maps and flags a test has filled and otherwise mostly
 * pass the call to the base host. SetUp writes and opens an empty program, Load fills it, and
 * StartMonitoring makes the window build its request, so overrides must be set before that last
 * step. The reading helpers return copies taken under short locks, so their results do not follow
 * later changes.
 */
#pragma once
// An IL window monitored on the test host with the fixture environment's lexer and variables
// (START, STOP, MOTOR, T1, C1, the array TABLE of largest index 10, I), a program loaded into it,
// and the entries of its monitor block.
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/host/ILWindowState.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The shell's test host whose environment fails chosen addresses and types chosen names.
class CIlMonitorTestHost : public CIlShellTestHost {
public:
    // Compared with the name inside the entry, so an array element is written with square
    // brackets, as TABLE[0].
    std::set<std::string> m_failAddress;
    // Maps the whole operand text to a type number, for example 15 for TIME and 19 for STRING.
    std::map<std::string, int> m_types;
    // When set, RegisterBreakPoint answers 0 without calling the base host, which therefore never
    // sees the record.
    bool m_refuseRegistration = false;
    bool m_taskDisabled = false;
    std::set<std::string> m_userBlocks; // user function blocks with a current source file
    int IsUserFB(std::string_view name) override { return m_userBlocks.count(std::string(name)) ? 1 : 0; }
    // The same answer for every name, so m_userBlocks alone decides which blocks count as user
    // blocks with a source.
    int CompareFFBSrcTime(std::string_view) override { return 1; }
    int GetFFBSrcFile(std::string_view) override { return 1; }
    int IsRelatedTaskEnabled(std::string_view, std::string_view) override { return m_taskDisabled ? 0 : 1; }
    std::map<int, std::uint32_t> m_codeOf; // code positions that differ from the stand-in's
    int RegisterBreakPoint(ILWindowId view, ILBreakRecord& record) override
    {
        return m_refuseRegistration ? 0 : CIlShellTestHost::RegisterBreakPoint(view, record);
    }
    int GetOCOSFromIC(ILBreakRecord& record) override
    {
        // The base runs first because it fills the record; only then can the code position be
        // replaced. Its result is returned unchanged.
        const int done = CIlShellTestHost::GetOCOSFromIC(record);
        if (const auto it = m_codeOf.find(record.position); it != m_codeOf.end()) {
            record.codePos = it->second;
        }
        return done;
    }
    int RetVarTypeForMon(ILWindowId view, std::string_view text) override
    {
        // A type chosen by the test wins even over a variable the fixture environment already
        // declares.
        const auto it = m_types.find(std::string(text));
        return it != m_types.end() ? it->second : CIlShellTestHost::RetVarTypeForMon(view, text);
    }
    int VarAddress(ILWindowId view, int kind, std::uint8_t resource, ILMonitorEntry& entry,
                   std::string_view source) override
    {
        if (m_failAddress.count(ILGetText(entry.name))) {
            return 0;
        }
        return CIlShellTestHost::VarAddress(view, kind, resource, entry, source);
    }
};

class IlMonitorWindow : public ::testing::Test {
protected:
    // Declared before the window, which is built on a reference to it, so that it is destroyed
    // after the window.
    CIlMonitorTestHost host;
    std::unique_ptr<CIlShellWindow> window;
    // Borrowed, like lines below: both belong to the window's frame and are invalid once TearDown
    // resets the window.
    CILView* view = nullptr;
    CILLineWindow* lines = nullptr;

    QTemporaryDir dir;
    std::string path;

    void SetUp() override
    {
        ASSERT_TRUE(host.LoadFixtureEnvironment());
        path = dir.filePath("MAIN.SRC").toStdString();
        // The file has to be there with its header before the window opens the path.
        ASSERT_EQ(CMemoryHost::WriteProgramFileHeader(path), 1);
        window = std::make_unique<CIlShellWindow>(host, path);
        host.DeclareVariables(window->id);
        ASSERT_NE(window->Open(), nullptr);
        view = window->frame->GetILView();
        lines = view->GetLineWindow();
    }
    void TearDown() override { window.reset(); }

    // The program's lines (instruction, operand), then the trailing record.
    void Load(const std::vector<std::pair<const char*, const char*>>& program)
    {
        std::vector<ILLine> records;
        for (const auto& [instruction, operand] : program) {
            records.push_back(ILMakeLine(1, instruction, operand));
        }
        records.push_back(ILMakeLine(1, "NOP"));
        IlLoadLines(host, *window, records);
    }
    int StartMonitoring()
    {
        // The mode is set before the message, so the window finds the host already monitoring. The
        // instance name is a literal, so the pointer passed as an integer stays valid.
        host.SetMode(1);
        return static_cast<int>(view->sendMessage(ilmsg::kMonitorStart, 3, reinterpret_cast<std::intptr_t>("INST7")));
    }
    std::vector<ILMonitorEntry> Entries()
    {
        std::vector<ILMonitorEntry> out;
        const ILBlockId block = host.MyGetWindowLong(window->id, kILSlotMonitorBlock);
        std::uint32_t count = 0;
        {
            // The count is copied in its own scope, so the state lock is released before the
            // monitor block is locked.
            CILStateLock lock(host, window->id);
            count = lock.State() ? lock.State()->monitorCount : 0;
        }
        const ILBlockView bytes = host.BlockLock(block);
        // Stops at the count or at the last entry that fits whole in the block, whichever comes
        // first. A block that cannot be locked gives an empty list.
        for (std::uint32_t i = 0; bytes.data && i < count && (i + 1) * sizeof(ILMonitorEntry) <= bytes.size; ++i) {
            out.push_back(ILLoadRecord<ILMonitorEntry>(bytes.data + i * sizeof(ILMonitorEntry)));
        }
        if (bytes.data) {
            host.BlockUnlock(block);
        }
        return out;
    }
    std::vector<std::string> EntryNames()
    {
        std::vector<std::string> names;
        for (const ILMonitorEntry& e : Entries()) {
            names.push_back(ILGetText(e.name));
        }
        return names;
    }
    std::string StoredOperand(std::uint32_t record)
    {
        std::vector<ILLine> out;
        const ILBlockId block = host.MemRead(ILHost::kILLineArray, window->id, record, 1);
        const ILBlockView bytes = host.BlockLock(block);
        // A failed read gives a question mark, which no test uses as an operand, so it shows up as
        // a mismatch and not as an empty operand.
        const std::string operand = bytes.data ? ILGetText(ILLoadRecord<ILLine>(bytes.data).operand) : "?";
        if (bytes.data) {
            host.BlockUnlock(block);
        }
        return operand;
    }
    ILEditState State()
    {
        // A snapshot: call it again after each action. Block ids inside it, such as hMonSel, still
        // refer to the live blocks.
        CILStateLock lock(host, window->id);
        return *lock.State();
    }
    void SetCaret(std::uint32_t line)
    {
        CILStateLock lock(host, window->id);
        // Writes the state directly, one row high, without the messages or key handling of a real
        // caret move.
        lock.State()->caretLine = line;
        lock.State()->caretRows = 1;
    }
};
