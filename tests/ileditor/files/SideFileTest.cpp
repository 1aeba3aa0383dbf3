/*
 * Checks the side file functions on bytes alone: deriving a file name, parsing MPS and pci images
 * into records or a fault, and patching records back into an image. The fixtures take the claimed
 * count and the real number of records separately, which is how most of the unsound files are
 * made. Only the backup tests work on real files, in a temporary folder, where they copy a
 * program's source and pci file and restore them.
 */
#include "ileditor/files/ILSideFiles.h"

#include "tests/ileditor/files/IlStoreTestFiles.h"

#include <gtest/gtest.h>

namespace {
// A pci file: stamps at 23 and 27, the table offset at 35, the table at 40.
IlBytes SideFilePci(std::uint32_t stamp1, std::uint32_t stamp2, std::uint32_t count, std::uint32_t records)
{
    IlBytes f(40, 0x55);
    IlPut32(f, 23, stamp1);
    IlPut32(f, 27, stamp2);
    IlPut32(f, 35, 40);
    IlPut32(f, 40, count);
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::size_t at = 44 + 16 * i;
        IlPut32(f, at, i * 10);
        IlPut32(f, at + 4, i * 10 + 3);
        IlPut32(f, at + 8, 100 + i);
        IlPut32(f, at + 12, 0);
    }
    return f;
}

// An MPS image whose record i marks line i + 5, with the same code and kind throughout. The count
// is stored as given, even when fewer records follow.
IlBytes SideFileMps(std::uint32_t count, std::uint32_t records)
{
    IlBytes f;
    IlPut32(f, 0, count);
    for (std::uint32_t i = 0; i < records; ++i) {
        IlPut16(f, 4 + 6 * i, static_cast<std::uint16_t>(i + 5));
        IlPut16(f, 6 + 6 * i, 77);
        IlPut16(f, 8 + 6 * i, 1);
    }
    return f;
}
} // namespace

TEST(SideFileNames, AreMadeOnlyFromNamesLongEnough)
{
    struct Case {
        const char* path;
        const char* ext;
        const char* name; // nullptr: none
    };
    // The new extension takes the place of the last three characters, so "/p/A.SRC" becomes
    // "/p/A." plus "SRE". A path gets no name when those three characters are not there, reach
    // past the last slash, are the whole file name or already equal the extension.
    const Case cases[] = {
        {"/p/PROG.SRC", "pci", "/p/PROG.pci"},
        {"/p/PROG.MPS", "pci", "/p/PROG.pci"},
        {"PROG.SRC", "TMP", "PROG.TMP"},
        {"/p/A.SRC", "SRE", "/p/A.SRE"},
        {"", "pci", nullptr},
        {"ab", "pci", nullptr},
        {"/p/ab", "pci", nullptr},       // would reach into the folder's name
        {"/p/abc", "pci", nullptr},      // would leave no name of its own
        {"/p/PROG.pci", "pci", nullptr}, // would be the file itself
        {"/p/PROG.TMP", "TMP", nullptr},
        {"/p/", "pci", nullptr},
    };
    for (const Case& c : cases) {
        // The result is optional; value_or turns a missing name into an ordinary mismatch in the
        // output.
        const auto name = ILSideFiles::SideFileName(c.path, c.ext);
        if (c.name)
            EXPECT_EQ(name.value_or("(none)"), c.name) << c.path;
        else
            EXPECT_FALSE(name.has_value()) << c.path;
    }
}

TEST(SideFileMps, ReadsTheRecordsAfterTheCount)
{
    const IlBytes f = SideFileMps(2, 2);
    std::vector<MPSRecord> records;
    ASSERT_EQ(ILSideFiles::ParseMPS(f.data(), f.size(), records), ILSideFiles::Fault::None);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].line.get(), 6);
    EXPECT_EQ(records[1].code.get(), 77);
    EXPECT_EQ(records[1].kind.get(), 1);
}

TEST(SideFileMps, RefusesCountsThatDoNotFitOrRunPastTheFile)
{
    struct Case {
        IlBytes file;
        ILSideFiles::Fault fault;
    };
    // Two bytes cannot hold the u32 count. 65536 is one more than 16 bits hold, and with no
    // records behind it the answer is still TooMany, so the limit is tested before the file's
    // length.
    const Case cases[] = {
        {{1, 0}, ILSideFiles::Fault::Short},
        {SideFileMps(0, 0), ILSideFiles::Fault::Empty},
        {SideFileMps(3, 2), ILSideFiles::Fault::BeyondFile},
        {SideFileMps(65536, 0), ILSideFiles::Fault::TooMany},
        {SideFileMps(0xFFFFFFFF, 1), ILSideFiles::Fault::TooMany},
    };
    for (const Case& c : cases) {
        // Starts with one record, so an empty vector afterwards means that the parser cleared it.
        std::vector<MPSRecord> records(1);
        EXPECT_EQ(ILSideFiles::ParseMPS(c.file.data(), c.file.size(), records), c.fault);
        EXPECT_TRUE(records.empty());
    }
}

TEST(SideFileMps, WritesOnlyOverAsManyRecordsAsTheFileHolds)
{
    IlBytes f = SideFileMps(2, 2);
    f.push_back(0x99); // bytes after the records stay
    MPSRecord records[2] = {};
    records[0].line = 65535;
    records[1].line = 9;
    // One record against a file of two is refused; the file's own count decides, not the caller's.
    EXPECT_EQ(ILSideFiles::PatchMPS(f, records, 1), ILSideFiles::Fault::Mismatch);
    ASSERT_EQ(ILSideFiles::PatchMPS(f, records, 2), ILSideFiles::Fault::None);
    // The size is 4 + 2 * 6 + 1 = 17: patching neither cuts nor extends the file. The line of
    // record 1 is at 4 + 6 = 10, and the extra byte is still last at 16.
    EXPECT_EQ(f.size(), 17u);
    EXPECT_EQ(f[4], 0xFF);
    EXPECT_EQ(f[5], 0xFF);
    EXPECT_EQ(f[10], 9);
    EXPECT_EQ(f[16], 0x99);
}

TEST(SideFilePci, ReadsStampsAndTable)
{
    // The bytes of the stamps all differ, so a wrong byte order or swapped stamps would show.
    const IlBytes f = SideFilePci(0x11223344, 0x55667788, 2, 2);
    ILSideFiles::Stamps stamps;
    ASSERT_EQ(ILSideFiles::ParsePCIStamps(f.data(), f.size(), stamps), ILSideFiles::Fault::None);
    EXPECT_EQ(stamps.first, 0x11223344u);
    EXPECT_EQ(stamps.second, 0x55667788u);
    std::vector<PCIRecord> records;
    ASSERT_EQ(ILSideFiles::ParsePCITable(f.data(), f.size(), records), ILSideFiles::Fault::None);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].firstLine.get(), 10);
    EXPECT_EQ(records[1].lastLine.get(), 13);
    EXPECT_EQ(records[1].element.get(), 101u);
}

TEST(SideFilePci, RefusesUnsoundTables)
{
    IlBytes tablePastEnd = SideFilePci(1, 2, 1, 1);
    IlPut32(tablePastEnd, 35, 1000);
    IlBytes tableAtLastBytes = SideFilePci(1, 2, 1, 1);
    // The image is 60 bytes long, so the table is placed at 58, where only two of the count's four
    // bytes exist.
    IlPut32(tableAtLastBytes, 35, static_cast<std::uint32_t>(tableAtLastBytes.size() - 2));
    struct Case {
        const char* what;
        IlBytes file;
        ILSideFiles::Fault fault;
    };
    // The table offset occupies 35 to 38, so 38 bytes are one too few. The count 32768 is one
    // above the i16 limit and, as with the marks, is refused as TooMany before the missing records
    // are noticed.
    const Case cases[] = {
        {"too short for the table offset", IlBytes(38, 0), ILSideFiles::Fault::Short},
        {"table past the end", tablePastEnd, ILSideFiles::Fault::Short},
        {"no room for the count", tableAtLastBytes, ILSideFiles::Fault::Short},
        {"count 0", SideFilePci(1, 2, 0, 0), ILSideFiles::Fault::Empty},
        {"records past the end", SideFilePci(1, 2, 3, 2), ILSideFiles::Fault::BeyondFile},
        {"more than an i16 holds", SideFilePci(1, 2, 32768, 0), ILSideFiles::Fault::TooMany},
    };
    for (const Case& c : cases) {
        std::vector<PCIRecord> records(1);
        EXPECT_EQ(ILSideFiles::ParsePCITable(c.file.data(), c.file.size(), records), c.fault) << c.what;
        EXPECT_TRUE(records.empty()) << c.what;
    }
    ILSideFiles::Stamps stamps;
    // The second stamp occupies 27 to 30, so the smallest file that holds both stamps has 31
    // bytes.
    EXPECT_EQ(ILSideFiles::ParsePCIStamps(IlBytes(30, 0).data(), 30, stamps), ILSideFiles::Fault::Short);
}

TEST(SideFilePci, WritesTheRecordsAndKeepsStampsAndCount)
{
    IlBytes f = SideFilePci(7, 8, 2, 2);
    const IlBytes before = f;
    PCIRecord records[2] = {};
    records[0].firstLine = -1;
    records[0].lastLine = -1;
    records[0].changed = 2;
    records[1].changed = 1;
    EXPECT_EQ(ILSideFiles::PatchPCI(f, records, 3), ILSideFiles::Fault::Mismatch);
    ASSERT_EQ(ILSideFiles::PatchPCI(f, records, 2), ILSideFiles::Fault::None);
    // The first 44 bytes are the 40-byte header with the stamps and the table offset, then the
    // count; patching starts after them.
    EXPECT_TRUE(std::equal(f.begin(), f.begin() + 44, before.begin()));
    EXPECT_EQ(IlGet32(f, 44), 0xFFFFFFFFu);
    // The changed fields are 12 into their records: 44 + 12 = 56 for record 0 and 60 + 12 = 72 for
    // record 1.
    EXPECT_EQ(IlGet32(f, 56), 2u);
    EXPECT_EQ(IlGet32(f, 72), 1u);
}

TEST(SideFileSource, ReadsTheStampsNamedAtOffset39)
{
    IlBytes src(60, 0);
    IlPut32(src, 39, 50);
    IlPut32(src, 50, 0xAABBCCDD);
    IlPut32(src, 54, 0x01020304);
    ILSideFiles::Stamps stamps;
    ASSERT_EQ(ILSideFiles::ParseSourceStamps(src.data(), src.size(), stamps), ILSideFiles::Fault::None);
    EXPECT_EQ(stamps.first, 0xAABBCCDDu);
    EXPECT_EQ(stamps.second, 0x01020304u);
    // Eight bytes from 55 would end at 63, past the 60 bytes of the file; from 50 they ended at
    // 58.
    IlPut32(src, 39, 55);
    EXPECT_EQ(ILSideFiles::ParseSourceStamps(src.data(), src.size(), stamps), ILSideFiles::Fault::Short);
}

TEST(SideFileBackup, CopiesSourceAndPciAndRestoresThem)
{
    IlStoreTempFolder dir;
    const std::string src = dir.Write("PROG.SRC", {1, 2, 3});
    dir.Write("PROG.pci", {4, 5});
    // Mode 0 makes the copies PROG.SRE and PROG.PCE; mode 1 below puts them back and removes them.
    ASSERT_EQ(ILSideFiles::BackupProgramFiles(src, 0), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("PROG.SRE")), (IlBytes{1, 2, 3}));
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("PROG.PCE")), (IlBytes{4, 5}));
    // The originals get other, shorter contents, so the restore has to bring back both bytes and
    // length.
    dir.Write("PROG.SRC", {9});
    dir.Write("PROG.pci", {8});
    ASSERT_EQ(ILSideFiles::BackupProgramFiles(src, 1), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(src), (IlBytes{1, 2, 3}));
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("PROG.pci")), (IlBytes{4, 5}));
    EXPECT_FALSE(IlStoreTempFolder::Exists(dir.Path("PROG.SRE")));
    EXPECT_FALSE(IlStoreTempFolder::Exists(dir.Path("PROG.PCE")));
    // The copies are gone by now and a restore would return 0, so the 1 shows that a mode other
    // than 0 and 1 is not taken as a restore.
    EXPECT_EQ(ILSideFiles::BackupProgramFiles(src, 7), 1);
}

TEST(SideFileBackup, WithoutAPciFileCopiesTheSourceAndFails)
{
    IlStoreTempFolder dir;
    const std::string src = dir.Write("PROG.SRC", {1, 2, 3});
    // The result 0 does not mean that nothing was done: the source's copy exists although the pci
    // file was missing.
    EXPECT_EQ(ILSideFiles::BackupProgramFiles(src, 0), 0);
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("PROG.SRE")), (IlBytes{1, 2, 3}));
    EXPECT_EQ(ILSideFiles::BackupProgramFiles(dir.Path("NONE.SRC"), 0), 0);
}

TEST(SideFileBackup, RestoreWithoutCopiesChangesNothing)
{
    IlStoreTempFolder dir;
    const std::string src = dir.Write("PROG.SRC", {1, 2, 3});
    // A missing copy must not cost the user the source, so the restore fails before touching it.
    EXPECT_EQ(ILSideFiles::BackupProgramFiles(src, 1), 0);
    EXPECT_EQ(IlStoreTempFolder::Read(src), (IlBytes{1, 2, 3}));
}

TEST(SideFileBackup, ACopyIsNotWrittenThroughALinkOutOfTheFolder)
{
    IlStoreTempFolder dir;
    IlStoreTempFolder elsewhere;
    const std::string src = dir.Write("PROG.SRC", {1, 2, 3});
    const std::string victim = elsewhere.Write("victim", {42});
    // The link sits under the very name the backup would write, pointing into another folder.
    std::filesystem::create_symlink(victim, dir.Path("PROG.SRE"));
    EXPECT_EQ(ILSideFiles::BackupProgramFiles(src, 0), 0);
    // The target's unchanged byte shows that the copy did not follow the link.
    EXPECT_EQ(IlStoreTempFolder::Read(victim), (IlBytes{42}));
}
