/*
 * Runs the MPS and pci tables through the in-memory host: a fixture is written to a temporary
 * folder, read into memory blocks, sometimes altered there, and then the state, the blocks or the
 * file written back are compared. The marks are reached through the edit state, while the pci
 * table hangs off the window's PCI info block, so GivePciInfo has to come before a pci read. The
 * stamps in that block decide whether a file belongs to the program. The last test reaches both
 * tables through loading and saving a whole program.
 */
#include "ileditor/files/ILSideFileTables.h"

#include "ileditor/files/ILLineStore.h"
#include "ileditor/host/ILWindowState.h"

#include "tests/ileditor/files/IlStoreTestHost.h"

#include <gtest/gtest.h>

namespace {
// MPS file: u32 count, then {line, code, kind} u16 each.
IlBytes TablesMps(std::uint32_t count, std::initializer_list<std::uint16_t> lines)
{
    IlBytes f;
    // The count is written apart from the records, so a test can make it lie: TablesMps(3, {1, 2})
    // gives 16 bytes, where three records would need 4 + 3 * 6 = 22.
    IlPut32(f, 0, count);
    std::size_t at = 4;
    for (std::uint16_t line : lines) {
        IlPut16(f, at, line);
        IlPut16(f, at + 2, 300);
        IlPut16(f, at + 4, 2);
        at += 6;
    }
    return f;
}

// pci file: stamps at 23 and 27, table offset at 35 naming 40, count and {first, last, element, changed}.
IlBytes TablesPci(std::uint32_t stamp1, std::uint32_t stamp2, std::uint32_t count, std::uint32_t records)
{
    // The filler is not zero, so the whole-file comparisons also show a write that strays into
    // header bytes it should leave alone.
    IlBytes f(40, 0x5A);
    IlPut32(f, 23, stamp1);
    IlPut32(f, 27, stamp2);
    IlPut32(f, 35, 40);
    IlPut32(f, 40, count);
    for (std::uint32_t i = 0; i < records; ++i) {
        IlPut32(f, 44 + 16 * i, 2 * i);
        IlPut32(f, 48 + 16 * i, 2 * i + 1);
        IlPut32(f, 52 + 16 * i, 7);
        IlPut32(f, 56 + 16 * i, 0);
    }
    return f;
}

// The block holds the records without the file's leading count, so record i is at 6 * i here but
// at 4 + 6 * i in the file. The value is copied out before the block is unlocked.
std::uint16_t TablesMpsLine(IlStoreTestHost& host, const ILEditState& state, std::size_t i)
{
    const ILBlockView view = host.BlockLock(state.hMPS);
    const std::uint16_t line = ILGetU16(view.data + 6 * i);
    host.BlockUnlock(state.hMPS);
    return line;
}
} // namespace

TEST(SideFileTables, ReadsAndWritesTheMpsTable)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string mps = dir.Write("P.MPS", TablesMps(2, {4, 9}));
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    ILEditState state{};
    ASSERT_EQ(ILSideFileTables::ReadMPSFile(host, window, state, mps), 1);
    ASSERT_EQ(state.mpsCount, 2);
    EXPECT_EQ(TablesMpsLine(host, state, 1), 9);

    // The line of the second mark was deleted.
    {
        const ILBlockView view = host.BlockLock(state.hMPS);
        // Offset 6 is the line field of the second record; 65535 there stands for a line that no
        // longer exists.
        ILPutU16(view.data + 6, 65535);
        host.BlockUnlock(state.hMPS);
    }
    ASSERT_EQ(ILSideFileTables::WriteMPSFile(host, window, state, mps), 1);
    // The deleted mark keeps its place, code and kind, so the count stays 2 and only two bytes of
    // the file differ.
    EXPECT_EQ(IlStoreTempFolder::Read(mps), TablesMps(2, {4, 65535}));
}

TEST(SideFileTables, AnEmptyOrUnsoundMpsFileLeavesNoMarks)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    // A count of zero, a count of three over two records, and a count above what 16 bits hold.
    for (const IlBytes& file : {TablesMps(0, {}), TablesMps(3, {1, 2}), TablesMps(70000, {1})}) {
        // A good table is loaded first, so the checks below prove that a refused file clears marks
        // already in memory and does not merely fail to add some.
        const std::string mps = dir.Write("P.MPS", TablesMps(1, {1}));
        ILEditState state{};
        ASSERT_EQ(ILSideFileTables::ReadMPSFile(host, window, state, mps), 1);
        dir.Write("P.MPS", file);
        EXPECT_EQ(ILSideFileTables::ReadMPSFile(host, window, state, mps), 0);
        EXPECT_EQ(state.mpsCount, 0);
        EXPECT_EQ(state.hMPS, 0u);
    }
}

TEST(SideFileTables, TheMpsTableIsWrittenOnlyOverAsManyRecords)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string mps = dir.Write("P.MPS", TablesMps(2, {4, 9}));
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    ILEditState state{};
    ASSERT_EQ(ILSideFileTables::ReadMPSFile(host, window, state, mps), 1);
    // The file changes behind the loaded table of two records. Writing must then fail and leave
    // the three records as they are, since the marks in memory no longer describe that file.
    dir.Write("P.MPS", TablesMps(3, {1, 2, 3}));
    EXPECT_EQ(ILSideFileTables::WriteMPSFile(host, window, state, mps), 0);
    EXPECT_EQ(IlStoreTempFolder::Read(mps), TablesMps(3, {1, 2, 3}));
}

TEST(SideFileTables, APciFileOfTheCompiledProgramIsRead)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    const ILBlockId info = host.GivePciInfo(window, 11, 22);
    const std::string pci = dir.Write("P.pci", TablesPci(11, 22, 2, 2));
    ILEditState state{};
    ASSERT_EQ(ILSideFileTables::ReadPCIFile(host, window, state, pci), 1);
    EXPECT_EQ(state.pciCount, 2);
    // The count is in the low 16 bits of the word at 16, hence the mask; the word at 20 is the
    // handle of the table's own block.
    EXPECT_EQ(ILBlockU32(host, info, 16) & 0xFFFF, 2u);
    const ILBlockId table = ILBlockU32(host, info, 20);
    EXPECT_EQ(ILBlockU32(host, table, 16 + 4), 3u); // lastLine of the second record

    // A line inside the first range was edited.
    ILBlockPutU32(host, table, 12, 1);
    ASSERT_EQ(ILSideFileTables::WritePCIFile(host, window, state, pci), 1);
    IlBytes expected = TablesPci(11, 22, 2, 2);
    // The changed field of record 0 is at 12 in the block and at 44 + 12 = 56 in the file, after
    // the header and the count.
    IlPut32(expected, 56, 1);
    EXPECT_EQ(IlStoreTempFolder::Read(pci), expected);
}

TEST(SideFileTables, APciFileOfAnotherCompileIsDropped)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    const ILBlockId info = host.GivePciInfo(window, 11, 22);
    ILEditState state{};
    const std::string pci = dir.Write("P.pci", TablesPci(11, 22, 1, 1));
    ASSERT_EQ(ILSideFileTables::ReadPCIFile(host, window, state, pci), 1);
    // Taken while the table is loaded, so that freeing it shows as exactly one block less.
    const std::size_t blocks = host.BlockCount();
    // Only the second stamp differs, so matching the first alone is not enough.
    dir.Write("P.pci", TablesPci(11, 23, 1, 1));
    EXPECT_EQ(ILSideFileTables::ReadPCIFile(host, window, state, pci), 0);
    EXPECT_EQ(state.pciCount, 0);
    EXPECT_EQ(ILBlockU32(host, info, 16) & 0xFFFF, 0u);
    EXPECT_EQ(ILBlockU32(host, info, 20), 0u);
    EXPECT_EQ(host.BlockCount(), blocks - 1); // the table was freed, not only forgotten
}

TEST(SideFileTables, UnsoundPciTablesAreDropped)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const ILWindowId window = host.ProgramWindow(dir.Path("P.SRC"));
    host.GivePciInfo(window, 1, 2);
    // Five records claimed with two present, a count above 32767, and a file that ends at 30
    // although the second stamp runs to 31.
    for (const IlBytes& file : {TablesPci(1, 2, 5, 2), TablesPci(1, 2, 40000, 0), IlBytes(30, 0)}) {
        ILEditState state{};
        const std::string pci = dir.Write("P.pci", TablesPci(1, 2, 1, 1));
        ASSERT_EQ(ILSideFileTables::ReadPCIFile(host, window, state, pci), 1);
        dir.Write("P.pci", file);
        EXPECT_EQ(ILSideFileTables::ReadPCIFile(host, window, state, pci), 0);
        EXPECT_EQ(state.pciCount, 0);
    }
}

TEST(SideFileTables, ReloadComparesWithTheSourcesStamps)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    IlBytes source(60, 0);
    // The u32 at 39 names offset 48, where the two stamps 5 and 6 follow each other.
    IlPut32(source, 39, 48);
    IlPut32(source, 48, 5);
    IlPut32(source, 52, 6);
    const std::string src = dir.Write("P.SRC", source);
    const std::string pci = dir.Write("P.pci", TablesPci(5, 6, 1, 1));
    const ILWindowId window = host.ProgramWindow(src);
    // The window's own stamps are zero and match nothing in the pci file, so a successful reload
    // must have taken 5 and 6 from the source.
    host.GivePciInfo(window, 0, 0);
    ILEditState state{};
    host.SetSrcFileVersion(200);
    ASSERT_EQ(ILSideFileTables::ReloadPCIFile(host, window, state, pci, src), 1);
    EXPECT_EQ(state.pciCount, 1);
    // Sources of version 100 keep no stamps a pci file can match.
    host.SetSrcFileVersion(100);
    EXPECT_EQ(ILSideFileTables::ReloadPCIFile(host, window, state, pci, src), 0);
    EXPECT_EQ(state.pciCount, 0);
}

TEST(SideFileTables, LoadingAProgramReadsItsSideFiles)
{
    IlStoreTempFolder dir;
    IlStoreTestHost host;
    const std::string src = dir.Write("P.SRC", IlProgramFile(IlSection(1, 1, {IlRecord(1, "LD", "X1")})));
    // The side files share the program's name and folder; LoadILSection is given only the source
    // path and finds them from it.
    dir.Write("P.MPS", TablesMps(1, {0}));
    dir.Write("P.pci", TablesPci(3, 4, 1, 1));
    const ILWindowId window = host.ProgramWindow(src);
    // The stamps must be in place before the load, or the pci file would count as one of another
    // compile.
    host.GivePciInfo(window, 3, 4);
    ILEditState state{};
    ASSERT_EQ(ILLineStore::LoadILSection(host, window, state, src), 1);
    EXPECT_EQ(state.mpsCount, 1);
    EXPECT_EQ(state.pciCount, 1);
    // A save writes them back unchanged, the program after them.
    ASSERT_EQ(ILLineStore::SaveILSection(host, window, state, 0), 1);
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("P.MPS")), TablesMps(1, {0}));
    EXPECT_EQ(IlStoreTempFolder::Read(dir.Path("P.pci")), TablesPci(3, 4, 1, 1));
}
