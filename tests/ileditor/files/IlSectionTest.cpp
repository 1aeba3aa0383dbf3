/*
 * Follows programs between their files and the line array of an editor window: opening, loading,
 * saving, reloading and the temporary saves. In the window the array ends with a NOP record that
 * is not stored, so the line count in ILEditState is one more than the count in the file. A
 * program file names its section's place in its header, which has to exist before a save, while an
 * action file starts with the section. The tests compare whole file images, and where a step fails
 * also the message shown and the state left behind.
 */
#include "ileditor/files/ILLineStore.h"

#include "ileditor/host/ILWindowState.h"

#include "tests/ileditor/files/IlStoreTestHost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {
// The bytes expected behind the section after a normal save. They are fixed, so complete file
// images can be compared.
const IlBytes kIlSectionStamp = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};

std::vector<IlBytes> IlSectionRecords()
{
    // A call line of three rows between two plain lines.
    return {IlRecord(1, "LD", "X1", "start"), IlRecord(3, "CAL", "T1", "timer"), IlRecord(3, "@", "IN:=X2"),
            IlRecord(3, "@", "PT:=T#5s"), IlRecord(1, "ST", "Y1")};
}

IlBytes IlSectionOfRecords()
{
    return IlSection(5, 1, IlSectionRecords());
}

// Takes the image by value, so the caller's copy stays unstamped, and nesting two calls gives a
// file with two stamps.
IlBytes WithStamp(IlBytes file)
{
    file.insert(file.end(), kIlSectionStamp.begin(), kIlSectionStamp.end());
    return file;
}

// Recognises the record that closes the array in a window. It has to be a plain one-row line with
// empty texts, so a NOP that carries a comment does not pass.
bool IsNop(const ILLine& line)
{
    return line.rows.get() == 1 && ILGetText(line.instruction) == "NOP" && ILGetText(line.operand).empty() &&
           ILGetText(line.comment).empty();
}
} // namespace

TEST(IlSection, ANewProgramIsOneNopRecordAndSavesAnEmptySection)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Path("NEW.SRC");
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    // No file exists yet, and that is not an error here: the window starts with the NOP alone and
    // newProgram is set.
    ASSERT_EQ(ILLineStore::OpenILProgramFile(host, window, state, path), 1);
    EXPECT_EQ(state.lineCount, 1u);
    EXPECT_EQ(state.caretRows, 1u);
    EXPECT_EQ(state.newProgram, 1);
    ASSERT_EQ(host.Lines(window).size(), 1u);
    EXPECT_TRUE(IsNop(host.Lines(window)[0]));

    // The environment writes the file's header before the plug-in writes the section.
    dir.Write("NEW.SRC", IlProgramFile({}, 60));
    ASSERT_EQ(ILLineStore::WriteEmptyILSection(host, window, 0), 1);
    // The file is now 60 bytes of header, 4 of section and 6 of stamp. Count 0 and first row count
    // 1 are what an empty program stores.
    EXPECT_EQ(IlStoreTempFolder::Read(path), WithStamp(IlProgramFile(IlSection(0, 1, {}), 60)));

    ILEditState reopened{};
    ASSERT_EQ(ILLineStore::OpenILProgramFile(host, window, reopened, path), 1);
    EXPECT_EQ(reopened.lineCount, 1u);
    EXPECT_EQ(reopened.caretRows, 1u);
    // With a file present the program no longer counts as new, although its array looks the same
    // as before.
    EXPECT_EQ(reopened.newProgram, 0);
}

TEST(IlSection, LoadsTheStoredRecordsAndTheTrailingNop)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Write(
        "P.SRC", IlProgramFile(IlSection(
                     3, 3, {IlRecord(3, "CAL", "T1"), IlRecord(3, "@", "IN:=X1"), IlRecord(3, "@", "PT:=T#1s")})));
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    // A caret left over from earlier content could lie past the new lines, so loading has to put
    // it back to 0.
    state.caretLine = 9;
    ASSERT_EQ(ILLineStore::LoadILSection(host, window, state, path), 1);
    EXPECT_EQ(state.lineCount, 4u);
    EXPECT_EQ(state.caretLine, 0u);
    // The caret now stands on the call line, so its row count is that of the record at 0, which is
    // 3.
    EXPECT_EQ(state.caretRows, 3u);
    const auto lines = host.Lines(window);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(ILGetText(lines[2].operand), "PT:=T#1s");
    EXPECT_TRUE(IsNop(lines[3]));
    EXPECT_TRUE(host.messages.empty());
}

TEST(IlSection, AMultiRecordLineSurvivesSaveAndLoad)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Write("P.SRC", IlProgramFile(IlSection(0, 1, {})));
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    // Fills the window's array and brings the state's counts in line with it; the save below
    // relies on both.
    host.SetLines(window, state,
                  {ILMakeLine(1, "LD", "X1", "start"), ILMakeLine(3, "CAL", "T1", "timer"),
                   ILMakeLine(3, "@", "IN:=X2"), ILMakeLine(3, "@", "PT:=T#5s"), ILMakeLine(1, "ST", "Y1"),
                   ILMakeLine(1, "NOP")});
    ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
    // Five of the six records are stored, as the closing NOP stays out of the file.
    EXPECT_EQ(IlStoreTempFolder::Read(path), WithStamp(IlProgramFile(IlSectionOfRecords())));

    // A second window with a fresh state makes sure that the lines come from the file and not from
    // the array just saved.
    const ILWindowId again = host.ProgramWindow(path);
    ILEditState loaded{};
    ASSERT_EQ(ILLineStore::LoadILSection(host, again, loaded, path), 1);
    EXPECT_EQ(loaded.lineCount, 6u);
    const auto lines = host.Lines(again);
    const auto records = IlSectionRecords();
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(IlLineBytes(lines[i]), records[i]) << i;
    EXPECT_TRUE(IsNop(lines[5]));
}

TEST(IlSection, Version100FilesAreReadAt86AndSavedAt31)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    host.SetSrcFileVersion(100);
    // The section lies at 120, behind the offset field that ends at byte 90.
    IlBytes file = IlProgramFile(IlSectionOfRecords(), 120, 86);
    IlPut32(file, 31, 0xFFFFFF); // offset 31 of the old layout is no section offset
    const std::string path = dir.Write("OLD.SRC", file);
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    ASSERT_EQ(ILLineStore::LoadILSection(host, window, state, path), 1);
    EXPECT_EQ(state.lineCount, 6u);

    // The environment rewrites the header in its current layout before the save.
    IlPut32(file, 31, 120);
    dir.Write("OLD.SRC", file);
    ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(path), WithStamp(file));
}

TEST(IlSection, UnsoundSectionsAreRefusedWithTheReadMessageAndTheLinesKept)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    // The file has 100 + 4 + 5 * 65 = 429 bytes, so an offset of 5000 points far past its end.
    IlBytes offsetPastEnd = IlProgramFile(IlSectionOfRecords());
    IlPut32(offsetPastEnd, 31, 5000);
    const IlBytes cases[] = {
        IlProgramFile(IlSection(0x8000, 1, IlSectionRecords())), // negative
        IlProgramFile(IlSection(0xFFFF, 1, IlSectionRecords())), // -1
        IlProgramFile(IlSection(32001, 1, IlSectionRecords())),  // over the line array's limit
        IlProgramFile(IlSection(6, 1, IlSectionRecords())),      // one record past the end of the file
        IlProgramFile({0x01, 0x00}),                             // no whole header
        offsetPastEnd,
        IlBytes(20, 0), // too short for the section offset
    };
    const std::string path = dir.Path("BAD.SRC");
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    // These lines stand for work already in the window. A refused load must leave them, so the
    // section has to be checked before the array is touched.
    host.SetLines(window, state, {ILMakeLine(1, "LD", "KEEP"), ILMakeLine(1, "NOP")});
    for (const IlBytes& bytes : cases) {
        dir.Write("BAD.SRC", bytes);
        // Cleared for each case, so the comparison below also proves that one message is shown and
        // not several.
        host.messages.clear();
        EXPECT_EQ(ILLineStore::LoadILSection(host, window, state, path), 0);
        EXPECT_EQ(host.messages, std::vector<int>{ILLineStore::kStrCannotRead});
        EXPECT_EQ(state.lineCount, 2u);
        ASSERT_EQ(host.Lines(window).size(), 2u);
        EXPECT_EQ(ILGetText(host.Lines(window)[0].operand), "KEEP");
    }
}

TEST(IlSection, AMissingFileCannotBeOpened)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Path("GONE.SRC");
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    EXPECT_EQ(ILLineStore::LoadILSection(host, window, state, path), 0);
    EXPECT_EQ(host.messages, std::vector<int>{ILLineStore::kStrCannotOpen});
    host.messages.clear();
    // A reload reports a missing file with the read message, where a first load says that it
    // cannot be opened.
    EXPECT_EQ(ILLineStore::ReloadILSection(host, window, state, path), 0);
    EXPECT_EQ(host.messages, std::vector<int>{ILLineStore::kStrCannotRead});
}

// Each save used to append its time stamp after the previous one, so a file grew on every save.
TEST(IlSection, RegressionSaveGrowsFileByItsTimeStamp)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    // The file starts out with two stamps, so the first save has to shorten it as well as write to
    // it.
    const std::string path = dir.Write("P.SRC", WithStamp(WithStamp(IlProgramFile(IlSectionOfRecords()))));
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    ASSERT_EQ(ILLineStore::LoadILSection(host, window, state, path), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
        // The length stays at 100 + 4 + 325 + 6 = 435 bytes from the first save on.
        EXPECT_EQ(IlStoreTempFolder::Read(path), WithStamp(IlProgramFile(IlSectionOfRecords())));
    }
    // Leaving the NOP out of the file must not take it out of the array, or each further save
    // would drop a real line.
    EXPECT_EQ(state.lineCount, 6u);
    EXPECT_EQ(host.MemCount(ILHost::kILLineArray, window), 6u);
    EXPECT_TRUE(IsNop(host.Lines(window)[5]));
}

TEST(IlSection, AShorterProgramEndsTheFileAfterItsSection)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Write("P.SRC", WithStamp(IlProgramFile(IlSectionOfRecords())));
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1", "start"), ILMakeLine(1, "NOP")});
    ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
    // The file shrinks from 435 to 100 + 4 + 65 + 6 = 175 bytes, so nothing of the four dropped
    // records is left behind the section.
    EXPECT_EQ(IlStoreTempFolder::Read(path),
              WithStamp(IlProgramFile(IlSection(1, 1, {IlRecord(1, "LD", "X1", "start")}))));
}

TEST(IlSection, ASaveThatCannotWriteShowsTheCreateMessageAndChangesNothing)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    IlBytes headerOverlap = IlProgramFile(IlSectionOfRecords());
    // One record at 20 would reach to byte 89 and so cover the offset at 31 to 34.
    IlPut32(headerOverlap, 31, 20); // a section there would overwrite the offset itself
    struct Case {
        const char* what;
        bool write;
        IlBytes file;
    };
    const Case cases[] = {{"no program file", false, {}}, {"offset inside the header", true, headerOverlap}};
    for (const Case& c : cases) {
        const std::string path = dir.Path("W.SRC");
        // Both cases use the same name, so the file of an earlier case must be gone before the
        // next one sets up its own.
        std::filesystem::remove(path);
        if (c.write)
            dir.Write("W.SRC", c.file);
        const ILWindowId window = host.ProgramWindow(path);
        ILEditState state{};
        host.SetLines(window, state, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "NOP")});
        host.messages.clear();
        EXPECT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 0) << c.what;
        EXPECT_EQ(host.messages, std::vector<int>{ILLineStore::kStrCannotWrite}) << c.what;
        // A save without a program file does not create one, since the header with the section
        // offset would be missing.
        EXPECT_EQ(IlStoreTempFolder::Exists(path), c.write) << c.what;
        if (c.write)
            EXPECT_EQ(IlStoreTempFolder::Read(path), c.file) << c.what;
    }
}

TEST(IlSection, ActionFilesHoldTheSectionAtTheirStart)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const ILWindowId program = host.ProgramWindow(dir.Path("P.SRC"));
    const std::string path = dir.Path("ACT1.ACT");
    // The action has its own path, and its section needs no header in front: the save below works
    // without one being written first.
    const ILWindowId window = host.ActionWindow(program, path, 0);
    ILEditState state{};
    ASSERT_EQ(ILLineStore::OpenILActionProgram(host, window, state, path), 1);
    EXPECT_EQ(state.newProgram, 1);
    EXPECT_EQ(state.lineCount, 1u);
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "NOP")});
    ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
    // The section begins at byte 0, followed by the stamp. The program's file, which the action
    // belongs to, is not created by this.
    EXPECT_EQ(IlStoreTempFolder::Read(path), WithStamp(IlSection(1, 1, {IlRecord(1, "LD", "X1")})));
    EXPECT_FALSE(IlStoreTempFolder::Exists(dir.Path("P.SRC")));

    // 75 is the length of the file just saved: 4 bytes of header, 65 of one record and 6 of stamp.
    const ILWindowId again = host.ActionWindow(program, path, 75);
    ILEditState loaded{};
    ASSERT_EQ(ILLineStore::OpenILActionProgram(host, again, loaded, path), 1);
    EXPECT_EQ(loaded.lineCount, 2u);
    EXPECT_EQ(loaded.newProgram, 0);
    EXPECT_EQ(ILGetText(host.Lines(again)[0].operand), "X1");
}

TEST(IlSection, ReloadMarksTheProgramSavedAndRestartsItsHistory)
{
    // Also the reload after an abandoned run-time edit: an undo must not replay the abandoned edit.
    using Reload = int (*)(ILHost&, ILWindowId, ILEditState&, const std::string&);
    // Both reload functions share one signature and have to pass the same checks.
    for (const Reload reload : {&ILLineStore::ReloadILSection, &ILLineStore::ReloadRestoredILSection}) {
        IlStoreTempFolder dir;
        // A new host for each round starts with an empty call list, so the calls compared below
        // are those of one reload.
        IlStoreTestHost host;
        const std::string path = dir.Write("P.SRC", IlProgramFile(IlSectionOfRecords()));
        const ILWindowId window = host.ProgramWindow(path);
        ILEditState state{};
        // Sets the mark that the program needs saving; without it the check for 0 below would
        // prove nothing.
        host.SaveIt(window);
        ASSERT_EQ(reload(host, window, state, path), 1);
        EXPECT_EQ(state.lineCount, 6u);
        EXPECT_EQ(host.NeedSave(window), 0);
        // The order counts: the old history has to go before the new one is made.
        EXPECT_EQ(host.calls, (std::vector<ILHost::Call>{ILHost::Call::DestoryHistory, ILHost::Call::CreateHistory}));
    }
}

TEST(IlSection, FindsTheEndLine)
{
    IlStoreTestHost host;
    // The search looks at the window's array, so the path does not need to exist.
    const ILWindowId window = host.ProgramWindow("/nowhere/P.SRC");
    ILEditState state{};
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "END"), ILMakeLine(1, "NOP")});
    EXPECT_EQ(ILLineStore::FindILEndLine(host, window, state), 1);
    EXPECT_EQ(state.endLine, 1);
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "NOP")});
    EXPECT_EQ(ILLineStore::FindILEndLine(host, window, state), 0);
    // 0 is a valid line index and can't stand for a missing END, while 65535 lies beyond the 32000
    // lines an array may hold.
    EXPECT_EQ(state.endLine, 65535);
}

TEST(IlSection, TempSavesWriteIntoTheOpenFileAndEndItAfterTheSection)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Write("P.SRC", WithStamp(IlProgramFile(IlSectionOfRecords())));
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1", "note"), ILMakeLine(1, "NOP")});
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ILLineStore::TempILSave(host, window, state, fd), 1);
    // No stamp follows a temporary save. The old stamp and the four surplus records are cut off,
    // which leaves 100 + 4 + 65 = 169 bytes.
    EXPECT_EQ(IlStoreTempFolder::Read(path), IlProgramFile(IlSection(1, 1, {IlRecord(1, "LD", "X1", "note")})));
    // The same descriptor is used again with no seek in between: the section has to land at its
    // offset and not behind the first save.
    EXPECT_EQ(ILLineStore::TempILSaveNoComt(host, window, state, fd), 1);
    ::close(fd);
    EXPECT_EQ(IlStoreTempFolder::Read(path), IlProgramFile(IlSection(1, 1, {IlRecord(1, "LD", "X1")})));
    // Clearing the comments also changes the window's own lines, so a caller that still needs them
    // has to keep a copy.
    EXPECT_EQ(ILGetText(host.Lines(window)[0].comment), "");
    EXPECT_TRUE(IsNop(host.Lines(window)[1]));
}

TEST(IlSection, WindowIlCompNamesTheArraysFileAndTheStoredCount)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    // The folder is set before the lines are, and the path returned below belongs to the array's
    // file, not to P.SRC.
    host.SetTempFolder(dir.Path(""));
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    ILEditState state{};
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "ST", "Y1"), ILMakeLine(1, "NOP")});
    std::string path;
    std::uint32_t count = 0;
    ASSERT_EQ(ILLineStore::Window_IL_Comp(host, window, state, path, count), 1);
    // The closing NOP is left out of the count, as it is in a saved section.
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(path.empty());
}

TEST(IlSection, TheArrayNeverPassesItsLimit)
{
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow("/nowhere/P.SRC");
    // 32000 is the same limit that a stored section has, so an array of that size can still be
    // loaded. The last call shows that a huge final argument is refused even when the count before
    // it is small.
    EXPECT_EQ(ILLineStore::ResizeILLineArray(host, window, 32000, 1), 1);
    EXPECT_EQ(ILLineStore::ResizeILLineArray(host, window, 32001, 1), 0);
    EXPECT_EQ(ILLineStore::ResizeILLineArray(host, window, 1, 0xFFFFFFFF), 0);
}

TEST(IlSection, AProgramSavedAfterTheStandInsHeaderOpensAgain)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string path = dir.Path("NEW.SRC");
    const ILWindowId window = host.ProgramWindow(path);
    ILEditState state{};
    ASSERT_EQ(ILLineStore::OpenILProgramFile(host, window, state, path), 1);
    host.SetLines(window, state, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "NOP")});
    // The header has to be on disk first, because the save reads the section offset from it.
    ASSERT_EQ(CMemoryHost::WriteProgramFileHeader(path), 1);
    ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
    // The next save's header keeps the section in place.
    ASSERT_EQ(CMemoryHost::WriteProgramFileHeader(path), 1);
    const IlBytes file = IlStoreTempFolder::Read(path);
    // Writing the header a second time leaves the offset at 64 and the saved section behind it, as
    // the reopened program shows.
    EXPECT_EQ(IlGet32(file, 31), 64u);
    const ILWindowId again = host.ProgramWindow(path);
    ILEditState loaded{};
    ASSERT_EQ(ILLineStore::OpenILProgramFile(host, again, loaded, path), 1);
    EXPECT_EQ(loaded.lineCount, 2u);
    EXPECT_EQ(ILGetText(host.Lines(again)[0].operand), "X1");
}
