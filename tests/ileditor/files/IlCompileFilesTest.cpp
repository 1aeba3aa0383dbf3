/*
 * Covers three operations on stored IL programs: copying a program's records into a TMP file
 * beside it, telling whether the record after a given one continues the same line, and clearing
 * the comments of a section in an open file. The first two take a path and find the section
 * through the offset in the file's header, whose place depends on the source version the host
 * reports. The last takes a descriptor and the section's offset directly. Refused input must leave
 * cleared outputs and untouched files.
 */
#include "ileditor/files/ILCompileFiles.h"

#include "ileditor/vorbel/CMemoryHost.h"

#include "tests/ileditor/files/IlStoreTestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Records 1 and 2 form one line of two rows: both carry the row count 2, and the "@" instruction
// marks the second as a continuation.
std::vector<IlBytes> CompileFilesRecords()
{
    return {IlRecord(1, "LD", "X1", "start"), IlRecord(2, "CAL", "T1"), IlRecord(2, "@", "PT:=T#5s"),
            IlRecord(1, "ST", "Y1")};
}

IlBytes CompileFilesSection()
{
    return IlSection(4, 1, CompileFilesRecords());
}
} // namespace

TEST(FileIlComp, CopiesTheStoredRecordsIntoTheTmpFile)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    const std::string src = dir.Write("PROG.SRC", IlProgramFile(CompileFilesSection()));
    std::string tmp;
    std::uint32_t count = 0;
    ASSERT_EQ(ILCompileFiles::File_IL_Comp(host, src, tmp, count), 1);
    // The name comes from the source's, with the extension exchanged and the folder kept.
    EXPECT_EQ(tmp, dir.Path("PROG.TMP"));
    EXPECT_EQ(count, 4u);
    // The TMP file holds the bare records, without the section's 4-byte header.
    IlBytes expected;
    for (const auto& r : CompileFilesRecords())
        expected.insert(expected.end(), r.begin(), r.end());
    EXPECT_EQ(IlStoreTempFolder::Read(tmp), expected);
}

TEST(FileIlComp, ReadsVersion100FilesAtOffset86)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    // The version is set on the host and not read from the file, so it has to be in place before
    // the call.
    host.SetSrcFileVersion(100);
    const std::string src = dir.Write("PROG.SRC", IlProgramFile(CompileFilesSection(), 120, 86));
    std::string tmp;
    std::uint32_t count = 0;
    ASSERT_EQ(ILCompileFiles::File_IL_Comp(host, src, tmp, count), 1);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(IlStoreTempFolder::Read(tmp).size(), 4u * 65);
}

TEST(FileIlComp, RefusesUnsoundSourcesAndMakesNoFile)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    // A section of 2 bytes cannot hold the 4-byte header.
    const std::string shortSection = dir.Write("SHORT.SRC", IlProgramFile({1, 0}));
    // 0xFFF0 is -16 as a signed 16-bit count.
    const std::string negative = dir.Write("NEG.SRC", IlProgramFile(IlSection(0xFFF0, 1, {})));
    // Nine records are claimed but four are stored: 4 + 9 * 65 = 589 bytes against 264.
    const std::string beyond = dir.Write("BEYOND.SRC", IlProgramFile(IlSection(9, 1, CompileFilesRecords())));
    // The TMP name derived from this source is the source itself, so going on would overwrite the
    // program being read.
    const std::string itself = dir.Write("SELF.TMP", IlProgramFile(CompileFilesSection()));
    for (const std::string& src : {shortSection, negative, beyond, itself, dir.Path("MISSING.SRC")}) {
        // Both outputs start with leftover values to show that a refusal clears them.
        std::string tmp = "x";
        std::uint32_t count = 9;
        EXPECT_EQ(ILCompileFiles::File_IL_Comp(host, src, tmp, count), 0) << src;
        EXPECT_EQ(count, 0u);
        EXPECT_TRUE(tmp.empty());
    }
    EXPECT_FALSE(IlStoreTempFolder::Exists(dir.Path("SHORT.TMP")));
    EXPECT_FALSE(IlStoreTempFolder::Exists(dir.Path("NEG.TMP")));
    EXPECT_FALSE(IlStoreTempFolder::Exists(dir.Path("BEYOND.TMP")));
    EXPECT_EQ(IlStoreTempFolder::Read(itself), IlProgramFile(CompileFilesSection()));
}

TEST(LineCheck, TellsWhetherTheNextRecordContinuesALine)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    const std::string src = dir.Write("PROG.SRC", IlProgramFile(CompileFilesSection()));
    struct Case {
        std::uint32_t line;
        int result;
    };
    // Record 2 is the "@" record of the call line at 1; the last stored record has none after it.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {0xFFFFFFFF, 0}};
    // The count is that of the whole section, so it is 4 even for a line number past the last
    // record. For 0xFFFFFFFF, adding one in 32 bits would wrap to 0.
    for (const Case& c : cases) {
        std::uint16_t count = 0;
        EXPECT_EQ(ILCompileFiles::LineCheck(host, c.line, src, count), c.result) << c.line;
        EXPECT_EQ(count, 4);
    }
}

TEST(LineCheck, ReadsTheSourceOnlyAndMakesNoFile)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    const std::string src = dir.Write("PROG.SRC", IlProgramFile(CompileFilesSection()));
    // Without write permission the call has to manage with a read-only open.
    ASSERT_EQ(::chmod(src.c_str(), 0444), 0);
    const std::string here = std::filesystem::current_path().string();
    // The current folder moves into the test's folder so that a file created under a relative name
    // would show up in the listing below.
    std::filesystem::current_path(dir.Path(""));
    std::uint16_t count = 0;
    const int result = ILCompileFiles::LineCheck(host, 1, src, count);
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked.
    std::filesystem::current_path(here);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"PROG.SRC"});
}

TEST(LineCheck, AnUnsoundSectionGivesNoCount)
{
    IlStoreTempFolder dir;
    CMemoryHost host;
    const std::string src = dir.Write("PROG.SRC", IlProgramFile(IlSection(20, 1, CompileFilesRecords())));
    // The leftover 7 must give way to 0, not to the 20 that the unsound header claims.
    std::uint16_t count = 7;
    EXPECT_EQ(ILCompileFiles::LineCheck(host, 0, src, count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ILCompileFiles::LineCheck(host, 0, dir.Path("NONE.SRC"), count), 0);
    // A named pipe in the source's place is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.Path("PIPE.SRC").c_str(), 0600), 0);
    EXPECT_EQ(ILCompileFiles::LineCheck(host, 0, dir.Path("PIPE.SRC"), count), 0);
    EXPECT_EQ(count, 0);
}

TEST(TempActionIlSaveNoComt, ClearsEveryCommentInPlace)
{
    IlStoreTempFolder dir;
    IlBytes file(8, 0x33); // the section at offset 8
    const IlBytes section = IlSection(2, 1, {IlRecord(1, "LD", "X1", "first"), IlRecord(1, "ST", "Y1", "second")});
    file.insert(file.end(), section.begin(), section.end());
    file.push_back(0x44);
    const std::string path = dir.Write("ACT", file);
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ILCompileFiles::TempActionILSaveNoComt(fd, 8), 1);
    // The file has 8 + 4 + 2 * 65 + 1 = 143 bytes, so no section can start at 200.
    EXPECT_EQ(ILCompileFiles::TempActionILSaveNoComt(fd, 200), 0);
    ::close(fd);
    // The bytes before and after the section serve as guards: they must survive, and the file must
    // keep its length.
    IlBytes expected(8, 0x33);
    const IlBytes cleared = IlSection(2, 1, {IlRecord(1, "LD", "X1"), IlRecord(1, "ST", "Y1")});
    expected.insert(expected.end(), cleared.begin(), cleared.end());
    expected.push_back(0x44);
    EXPECT_EQ(IlStoreTempFolder::Read(path), expected);
}

TEST(TempActionIlSaveNoComt, RefusesACountPastTheFile)
{
    IlStoreTempFolder dir;
    const IlBytes file = IlSection(3, 1, {IlRecord(1, "LD", "X1", "kept")});
    const std::string path = dir.Write("ACT", file);
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Three records would need 199 bytes and the file has 69. The count is refused as a whole, so
    // even the one record that is present keeps its comment.
    EXPECT_EQ(ILCompileFiles::TempActionILSaveNoComt(fd, 0), 0);
    ::close(fd);
    EXPECT_EQ(IlStoreTempFolder::Read(path), file);
}
