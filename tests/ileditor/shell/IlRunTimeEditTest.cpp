// A run-time edit of a stand-alone program through its view: the program file and its side files
// are backed up when the edit begins, and abandoning the edit puts them back exactly as they were,
// whatever was saved meanwhile, with the lines reloaded from them.
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/host/ILWindowState.h"
#include "tests/ileditor/shell/IlShellTestHost.h"
#include "tests/ileditor/files/IlStoreTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> IlRtLines(CIlShellTestHost& host, ILWindowId window)
{
    std::vector<ILLine> lines;
    std::vector<std::string> out;
    if (ILLineStore::ReadILLines(host, window, 0, host.MemCount(ILHost::kILLineArray, window), lines)) {
        for (const ILLine& line : lines) {
            out.push_back(ILGetText(line.instruction) + " " + ILGetText(line.operand));
        }
    }
    return out;
}

struct IlRtCase {
    const char* name;
    bool sideFilesAtStart; // the "pci" and MPS files exist when the edit begins
};

class IlRunTimeEdit : public ::testing::TestWithParam<IlRtCase> {};

TEST_P(IlRunTimeEdit, AbandoningPutsTheProgramAndItsSideFilesBackAsTheyWereWhenItBegan)
{
    const IlRtCase& c = GetParam();
    IlStoreTempFolder dir;
    const IlBytes source =
        IlProgramFile(IlSection(3, 1, {IlRecord(1, "LD", "START"), IlRecord(1, "ST", "MOTOR"), IlRecord(1, "END")}));
    const std::string path = dir.Write("MAIN.SRC", source);
    // An error mark on record 1 (it moves when a line above it goes), and the environment's pci file.
    IlBytes mps(4, 0);
    IlPut32(mps, 0, 1);
    mps.insert(mps.end(), {1, 0, 7, 0, 0, 0});
    IlBytes pci(60, 0x5A);
    if (c.sideFilesAtStart) {
        dir.Write("MAIN.MPS", mps);
        dir.Write("MAIN.pci", pci);
    }

    CIlShellTestHost host;
    CIlShellWindow window(host, path);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    CILLineWindow* line = view->GetLineWindow();
    const std::vector<std::string> lines = IlRtLines(host, window.id);
    ASSERT_EQ(lines, (std::vector<std::string>{"LD START", "ST MOTOR", "END ", "NOP "}));

    host.SetOnLineEditWindow(window.id);
    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilmsg::kCmdRunTimeEditBegin, 0), 1);
    // The edit: the first line deleted, the program saved (with its side files) and saved for the
    // edit's compile, which made a new pci file.
    ASSERT_EQ(line->sendMessage(0x44B, 0, 0), 1);
    ASSERT_EQ(view->sendMessage(ilmsg::kCommand, ilcmd::kSaveProgram, 0), 1);
    ASSERT_EQ(window.frame->sendMessage(ilmsg::kSaveSRCWhenCompile, 0, 0), 1);
    dir.Write("MAIN.pci", IlBytes(60, 0x33));
    ASSERT_NE(IlStoreTempFolder::Read(path), source);
    if (c.sideFilesAtStart) {
        ASSERT_NE(IlStoreTempFolder::Read(dir.Path("MAIN.MPS")), mps);
    }

    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilmsg::kCmdRunTimeEditAbandon, 0), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(path), source);
    if (c.sideFilesAtStart) {
        EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("MAIN.MPS")), mps);
        EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("MAIN.pci")), pci);
    } else {
        EXPECT_FALSE(std::filesystem::exists(dir.Path("MAIN.MPS")));
        EXPECT_FALSE(std::filesystem::exists(dir.Path("MAIN.pci")));
    }
    // The copies are gone with the edit, and the window shows the lines of the file again.
    for (const char* copy : {"MAIN.SRE", "MAIN.PCE", "MAIN.MPE"}) {
        EXPECT_FALSE(std::filesystem::exists(dir.Path(copy))) << copy;
    }
    EXPECT_EQ(IlRtLines(host, window.id), lines);
    CILStateLock lock(host, window.id);
    EXPECT_EQ(lock.State()->lineCount, 4u);
    EXPECT_EQ(lock.State()->endLine, 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, IlRunTimeEdit,
                         ::testing::Values(IlRtCase{"WithSideFiles", true}, IlRtCase{"WithoutSideFiles", false}),
                         [](const ::testing::TestParamInfo<IlRtCase>& info) { return std::string(info.param.name); });

// A breakpoint on ST MOTOR (record 1) moves to record 0 when the line before it is deleted during the
// edit, and one is set on the END line then: abandoning the edit brings the lines back, and with
// them the breakpoints as they were, in the environment's list and in the window's copy.
TEST(IlRunTimeEditBreakpoints, AbandoningPutsTheBreakpointsBackWithTheLines)
{
    IlStoreTempFolder dir;
    const std::string path = dir.Write(
        "MAIN.SRC",
        IlProgramFile(IlSection(3, 1, {IlRecord(1, "LD", "START"), IlRecord(1, "ST", "MOTOR"), IlRecord(1, "END")})));
    CIlShellTestHost host;
    CIlShellWindow window(host, path);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    auto entry = [&](std::int32_t position) {
        CILStateLock lock(host, window.id);
        const ILBlockView info = host.BlockLock(lock.State()->hMonitorInfo);
        const ILMonitorInfo ours = ILLoadRecord<ILMonitorInfo>(info.data);
        host.BlockUnlock(lock.State()->hMonitorInfo);
        return IlBreakRecordOf(ours, position);
    };
    auto envLines = [&] {
        std::vector<std::int32_t> lines;
        const ILBlockView env = host.BlockLock(host.m_breakMem);
        for (std::size_t at = 0; at + sizeof(ILBreakRecord) <= env.size; at += sizeof(ILBreakRecord)) {
            const auto r = ILLoadRecord<ILBreakRecord>(env.data + at);
            if (r.active) {
                lines.push_back(r.position);
            }
        }
        host.BlockUnlock(host.m_breakMem);
        return lines;
    };
    host.m_breakMem = host.BlockAlloc(kILBreakEntries * sizeof(ILBreakRecord));
    ILBreakRecord set = entry(1);
    ASSERT_EQ(host.RegisterBreakPoint(window.id, set), 1);
    {
        CILStateLock lock(host, window.id);
        lock.State()->hBreakMem = host.BlockAlloc(kILBreakEntries * sizeof(ILBreakRecord));
        const ILBlockView local = host.BlockLock(lock.State()->hBreakMem);
        ILStoreRecord(local.data, set);
        host.BlockUnlock(lock.State()->hBreakMem);
        lock.State()->breakLines[0] = 1;
        lock.State()->breakCount = 1;
    }

    host.SetOnLineEditWindow(window.id);
    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilmsg::kCmdRunTimeEditBegin, 0), 1);
    ASSERT_EQ(view->GetLineWindow()->sendMessage(0x44B, 0, 0), 1);
    ASSERT_EQ(envLines(), std::vector<std::int32_t>{0});
    ILBreakRecord onEnd = entry(1);
    ASSERT_EQ(host.RegisterBreakPoint(window.id, onEnd), 1);

    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilmsg::kCmdRunTimeEditAbandon, 0), 1);
    EXPECT_EQ(envLines(), std::vector<std::int32_t>{1});
    CILStateLock lock(host, window.id);
    EXPECT_EQ(lock.State()->breakLines[0], 1);
    EXPECT_EQ(lock.State()->breakLines[1], -1);
    EXPECT_EQ(lock.State()->breakCount, 1u);
}

// Finishing keeps the edited program: the copies then hold what was confirmed.
TEST(IlRunTimeEditFinish, KeepsTheEditedProgramAndBacksItUpAgain)
{
    IlStoreTempFolder dir;
    const std::string path =
        dir.Write("MAIN.SRC", IlProgramFile(IlSection(2, 1, {IlRecord(1, "LD", "START"), IlRecord(1, "ST", "MOTOR")})));
    CIlShellTestHost host;
    CIlShellWindow window(host, path);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    host.SetOnLineEditWindow(window.id);
    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilmsg::kCmdRunTimeEditBegin, 0), 1);
    ASSERT_EQ(view->GetLineWindow()->sendMessage(0x44B, 0, 0), 1);
    ASSERT_EQ(window.frame->sendMessage(ilmsg::kSaveSRCWhenCompile, 0, 0), 1);
    const IlBytes edited = IlStoreTempFolder::Read(path);
    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilmsg::kCmdRunTimeEditDone, 0), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(path), edited);
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("MAIN.SRE")), edited);
    EXPECT_EQ(IlRtLines(host, window.id), (std::vector<std::string>{"ST MOTOR", "NOP "}));
}

} // namespace
