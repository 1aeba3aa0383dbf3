/*
 * Exercises CMemoryHost through its public calls: records go in and out of per-window arrays by
 * way of blocks, which are locked for a view of their bytes, unlocked again and handed over by id.
 * The fixture gives its tests the same small array, and the file fixture adds a temporary file to
 * it. Refusals come back as 0, so the tests check both the result and that the array kept its
 * contents. The last tests paste and load variable declarations; they need the shipped environment
 * set and the window's variables declared first, since names are judged against both.
 */
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CMemoryHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The environment vorbel ships with, whose declarations every program window starts from.
void GiveTheShippedEnvironment(CMemoryHost& host)
{
    // A failed ASSERT_ returns from this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop their own test too.
    auto environment = std::make_shared<CILEnvironment>();
    std::string error;
    ASSERT_TRUE(environment->Load(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", &error)) << error;
    host.SetEnvironment(environment);
}

// A window with array 0 of four 4-byte records holding 10, 11, 12, 13.
struct MemoryHostFixture : ::testing::Test {
    CMemoryHost host;
    ILWindowId window = 0;

    void SetUp() override
    {
        window = host.AddWindow();
        // The arguments run array, window, record count, record size; the 16-byte block below is 4
        // records of 4 bytes.
        ASSERT_EQ(host.MemCreate(0, window, 4, 4), 1);
        const ILBlockId b = host.BlockAlloc(16);
        ILBlockView v = host.BlockLock(b);
        for (std::uint32_t i = 0; i < 4; ++i) {
            ILPutU32(v.data + 4 * i, 10 + i);
        }
        // The unlock has to come before BlockFree, which refuses a locked block. Freeing it after
        // the write is fine because the array keeps its own copy of the bytes.
        host.BlockUnlock(b);
        ASSERT_EQ(host.MemWrite(0, window, 0, 4, b), 1);
        host.BlockFree(b);
    }

    // Copies array 0 out through a fresh read block. An empty array returns early because a read
    // of 0 records is refused and gives no block to lock. The block is not freed here: it belongs
    // to the array, and BlockFree would refuse it.
    std::vector<std::uint32_t> Records()
    {
        std::vector<std::uint32_t> out;
        const std::uint32_t n = host.MemCount(0, window);
        if (n == 0) {
            return out;
        }
        const ILBlockId b = host.MemRead(0, window, 0, n);
        ILBlockView v = host.BlockLock(b);
        for (std::uint32_t i = 0; i < n; ++i) {
            out.push_back(ILGetU32(v.data + 4 * i));
        }
        host.BlockUnlock(b);
        return out;
    }

    // Packs the values behind lead filler bytes, so that a test can use a source offset other than
    // 0. With lead 3 and three values the block has 15 bytes and the values start at 3, 7 and 11.
    // The returned block is unlocked and belongs to the caller.
    ILBlockId BlockOf(std::initializer_list<std::uint32_t> values, std::size_t lead = 0)
    {
        const ILBlockId b = host.BlockAlloc(lead + 4 * values.size());
        ILBlockView v = host.BlockLock(b);
        std::size_t at = lead;
        for (std::uint32_t x : values) {
            ILPutU32(v.data + at, x);
            at += 4;
        }
        host.BlockUnlock(b);
        return b;
    }
};

using MemoryHostRecords = std::vector<std::uint32_t>;

TEST_F(MemoryHostFixture, InsertTakesRecordsFromTheBlockOffsetBeforeTheIndex)
{
    const ILBlockId b = BlockOf({90, 91, 92}, 3);
    // Offset 7 is the 3 lead bytes plus one 4-byte record, so 90 is skipped. The array grows from
    // 4 to 6 records.
    EXPECT_EQ(host.MemInsert(0, window, 1, 2, b, 7), 1); // records 91 and 92
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 91, 92, 11, 12, 13}));
    // An index equal to the count, here 6, is still allowed and appends; offset 3 picks 90.
    EXPECT_EQ(host.MemInsert(0, window, 6, 1, b, 3), 1); // at the end
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 91, 92, 11, 12, 13, 90}));
}

TEST_F(MemoryHostFixture, InsertFromOneOfTheArraysOwnReadBlocks)
{
    // The source block belongs to the very array being changed. It holds 12 and 13, and must still
    // deliver them while the insert at index 0 moves those records along.
    const ILBlockId b = host.MemRead(0, window, 2, 2);
    EXPECT_EQ(host.MemInsert(0, window, 0, 2, b, 0), 1);
    EXPECT_EQ(Records(), (MemoryHostRecords{12, 13, 10, 11, 12, 13}));
}

TEST_F(MemoryHostFixture, DeleteRemovesTheRangeAndKeepsTheRest)
{
    EXPECT_EQ(host.MemDelete(0, window, 1, 2), 1);
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 13}));
    EXPECT_EQ(host.MemDelete(0, window, 0, 2), 1);
    EXPECT_EQ(host.MemCount(0, window), 0u);
}

TEST_F(MemoryHostFixture, ResizeZeroFillsGrowthAndCutsTheEnd)
{
    EXPECT_EQ(host.MemResize(0, window, 6), 1);
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 11, 12, 13, 0, 0}));
    EXPECT_EQ(host.MemResize(0, window, 2), 1);
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 11}));
}

TEST_F(MemoryHostFixture, WriteCopiesTheBlockBackAtTheIndex)
{
    const ILBlockId b = BlockOf({77, 78});
    EXPECT_EQ(host.MemWrite(0, window, 2, 2, b), 1);
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 11, 77, 78}));
}

TEST_F(MemoryHostFixture, RangesOutsideTheArrayAreRefusedAndChangeNothing)
{
    // The two sizes let a case fail for one reason alone: two has enough bytes for 2 records, so
    // the write at index 3 fails on the array's range (3 + 2 > 4), while small has 4 of the 8
    // bytes needed, so the write at index 0 fails on the block.
    const ILBlockId small = BlockOf({1});
    const ILBlockId two = BlockOf({1, 2});
    struct Case {
        const char* what;
        int result;
    };
    // The calls all run while this table is built, so the Records() check at the end covers them
    // together. Block ids from reads are reduced to 0 or 1 to share one expected result. Several
    // numbers would pass a check done in 32 bits: 1 + 0xFFFFFFFF wraps to 0, as do 0x40000000
    // records of 4 bytes and 0x10000000 records of 64. An insert of 0 records is still refused
    // when its offset lies past the block.
    const Case cases[] = {
        {"read past the end", host.MemRead(0, window, 3, 2) != 0},
        {"read of nothing", host.MemRead(0, window, 0, 0) != 0},
        {"read with a huge count", host.MemRead(0, window, 1, 0xFFFFFFFFu) != 0},
        {"read of another array", host.MemRead(1, window, 0, 1) != 0},
        {"read of an unknown window", host.MemRead(0, window + 100, 0, 1) != 0},
        {"write past the end", host.MemWrite(0, window, 3, 2, two)},
        {"write from a block too small", host.MemWrite(0, window, 0, 2, small)},
        {"write from an unknown block", host.MemWrite(0, window, 0, 1, 999999)},
        {"insert beyond the end", host.MemInsert(0, window, 5, 1, small, 0)},
        {"insert from beyond the block", host.MemInsert(0, window, 0, 1, small, 1)},
        {"insert with an offset past the block", host.MemInsert(0, window, 0, 0, small, 0xFFFFFFF0u)},
        {"insert of a huge count", host.MemInsert(0, window, 0, 0x40000000u, small, 0)},
        {"delete past the end", host.MemDelete(0, window, 2, 3)},
        {"delete with a wrapping count", host.MemDelete(0, window, 1, 0xFFFFFFFFu)},
        {"resize beyond the limit", host.MemResize(0, window, 0xFFFFFFFFu)},
        {"create with records of size 0", host.MemCreate(2, window, 4, 0)},
        {"create beyond the limit", host.MemCreate(2, window, 0x10000000u, 64)},
        {"create for an unknown window", host.MemCreate(0, window + 100, 1, 4)},
        {"end of an unknown array", host.MemEnd(7, window)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, 0) << c.what;
    }
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 11, 12, 13}));
}

TEST_F(MemoryHostFixture, ReadBlocksBelongToTheArrayAndEndWithIt)
{
    const ILBlockId b = host.MemRead(0, window, 0, 2);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(host.IsArrayBlock(b));
    // The caller may not free a read block; it goes when its array ends, after which its id
    // answers like an unknown one.
    EXPECT_EQ(host.BlockFree(b), 0);
    EXPECT_EQ(host.BlockSize(b), 8u);
    EXPECT_EQ(host.MemEnd(0, window), 1);
    EXPECT_EQ(host.BlockSize(b), 0u);
    EXPECT_EQ(host.BlockLock(b).data, nullptr);
    // Nothing else is left to count, because SetUp freed the block it filled the array from.
    EXPECT_EQ(host.BlockCount(), 0u);
}

TEST_F(MemoryHostFixture, ALockedReadBlockOutlivesItsArrayUntilItsLastUnlock)
{
    const ILBlockId b = host.MemRead(0, window, 1, 2);
    // The lock is what keeps the bytes alive: removing the window ends the array, but the memory v
    // points to must last until the matching unlock.
    ILBlockView v = host.BlockLock(b);
    ASSERT_NE(v.data, nullptr);
    EXPECT_EQ(host.RemoveWindow(window), 1);
    // The bytes the caller holds stay readable; the block is refused for anything but its unlock.
    EXPECT_EQ(ILGetU32(v.data + 4), 12u);
    EXPECT_EQ(host.BlockSize(b), 0u);
    EXPECT_EQ(host.BlockLock(b).data, nullptr);
    EXPECT_EQ(host.BlockUnlock(b), 1);
    // The first unlock released the block for good, so a second one finds nothing to unlock.
    EXPECT_EQ(host.BlockUnlock(b), 0);
    EXPECT_EQ(host.BlockCount(), 0u);
}

TEST_F(MemoryHostFixture, ReadsInALoopRetireTheOldestUnlockedBlock)
{
    // This block is the oldest of all, so it would be the first to go if retiring ignored locks.
    const ILBlockId held = host.MemRead(0, window, 0, 1);
    ASSERT_NE(host.BlockLock(held).data, nullptr);
    const ILBlockId first = host.MemRead(0, window, 1, 1);
    // Nobody frees these blocks, so the host has to retire old ones itself. The test relies on
    // kILReadBlockLimit being below the 102 blocks read in all; otherwise the block in first would
    // survive.
    for (int i = 0; i < 100; ++i) {
        ASSERT_NE(host.MemRead(0, window, 2, 1), 0u);
    }
    EXPECT_LE(host.BlockCount(), CMemoryHost::kILReadBlockLimit);
    // The locked block stays; the oldest unlocked one was retired and its id is refused, not reused.
    EXPECT_EQ(host.BlockSize(held), 4u);
    EXPECT_EQ(host.BlockSize(first), 0u);
    EXPECT_EQ(host.MemWrite(0, window, 0, 1, first), 0);
    host.BlockUnlock(held);
}

TEST_F(MemoryHostFixture, LockedBlocksStayPut)
{
    const ILBlockId b = host.BlockAlloc(8);
    ILBlockView v = host.BlockLock(b);
    ASSERT_NE(v.data, nullptr);
    EXPECT_EQ(v.size, 8u);
    // While locked, a block can neither be resized nor freed, since either could leave v pointing
    // at memory that is gone.
    EXPECT_EQ(host.BlockReAlloc(b, 4096), 0);
    EXPECT_EQ(host.BlockFree(b), 0);
    EXPECT_EQ(host.BlockUnlock(b), 1);
    EXPECT_EQ(host.BlockUnlock(b), 0); // one lock, one unlock
    EXPECT_EQ(host.BlockReAlloc(b, 12), 1);
    // The view is taken anew because a resize may move the bytes. Index 11 is the last of the 4
    // bytes added to the original 8.
    v = host.BlockLock(b);
    EXPECT_EQ(v.size, 12u);
    EXPECT_EQ(v.data[11], 0); // growth is zero-filled
    host.BlockUnlock(b);
    EXPECT_EQ(host.BlockFree(b), 1);
    EXPECT_EQ(host.BlockFree(b), 0);
}

TEST(MemoryHost, BlocksAreZeroFilledAndIdsAreNeverReused)
{
    CMemoryHost host;
    const ILBlockId a = host.BlockAlloc(32);
    ILBlockView v = host.BlockLock(a);
    EXPECT_EQ(std::count(v.data, v.data + v.size, 0), 32);
    host.BlockUnlock(a);
    host.BlockFree(a);
    // The same size is asked for again right after the free, when storage is most likely to be
    // reused. The id must differ all the same, or a stale id would reach someone else's block.
    const ILBlockId b = host.BlockAlloc(32);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, a);
    EXPECT_EQ(host.BlockAlloc(CMemoryHost::kILMaxBlockBytes + 1), 0u);
}

TEST(MemoryHost, WindowSlotsAreKeptPerWindowAndBadSlotsAreRefused)
{
    CMemoryHost host;
    const ILWindowId w1 = host.AddWindow();
    const ILWindowId w2 = host.AddWindow();
    EXPECT_EQ(host.MySetWindowLong(w1, 32, 0xDEADBEEF), 1);
    EXPECT_EQ(host.MySetWindowLong(w2, 32, 7), 1);
    EXPECT_EQ(host.MyGetWindowLong(w1, 32), 0xDEADBEEFu);
    EXPECT_EQ(host.MyGetWindowLong(w2, 32), 7u);
    EXPECT_EQ(host.MyGetWindowLong(w1, 36), 0u);
    // Slots are multiples of 4 from 0 up to, but not including, kILSlotLimit: 2 and 33 are
    // misaligned, -4 is negative, and 1 << 30 is aligned but far too large. A read of a bad slot
    // gives 0, the same as a slot never set, so only the setter's result tells them apart.
    for (int slot : {-4, 2, 33, ILHost::kILSlotLimit, 1 << 30}) {
        EXPECT_EQ(host.MySetWindowLong(w1, slot, 1), 0) << slot;
        EXPECT_EQ(host.MyGetWindowLong(w1, slot), 0u) << slot;
    }
    // Window 0 and an id not handed out yet are refused like a removed window, whose slot values
    // are gone as well.
    EXPECT_EQ(host.MySetWindowLong(0, 0, 1), 0);
    EXPECT_EQ(host.MySetWindowLong(w2 + 1, 0, 1), 0);
    EXPECT_EQ(host.RemoveWindow(w1), 1);
    EXPECT_EQ(host.MyGetWindowLong(w1, 32), 0u);
    EXPECT_EQ(host.MySetWindowLong(w1, 32, 1), 0);
    // Project slots are addressed without a window, so they are untouched by the removal above.
    EXPECT_EQ(host.SetProjectLong(12, 5), 1);
    EXPECT_EQ(host.MyGetWindowLongPrj(12), 5u);
    EXPECT_EQ(host.MyGetWindowLongPrj(13), 0u);
}

TEST(MemoryHost, SaveFlagsFollowSaveItAndNotSaveIt)
{
    CMemoryHost host;
    const ILWindowId w = host.AddWindow();
    EXPECT_EQ(host.NeedSave(w), 0);
    host.SaveIt(w);
    EXPECT_EQ(host.NeedSave(w), 1);
    host.NotSaveIt(w);
    EXPECT_EQ(host.NeedSave(w), 0);
    host.SaveIt(w + 1); // unknown: ignored
    EXPECT_EQ(host.NeedSave(w + 1), 0);
}

struct MemoryHostFileFixture : MemoryHostFixture {
    std::string path;
    int fd = -1;
    void SetUp() override
    {
        // The base SetUp is not called by itself once overridden; without it there would be no
        // window or array to save.
        MemoryHostFixture::SetUp();
        char name[] = "/tmp/memoryhost-XXXXXX";
        // mkstemp writes the final name over the X's, so it needs a writable array, and path can
        // be taken only afterwards.
        fd = ::mkstemp(name);
        ASSERT_GE(fd, 0);
        path = name;
    }
    void TearDown() override
    {
        ::close(fd);
        ::unlink(path.c_str());
    }
};

TEST_F(MemoryHostFileFixture, SaveAndLoadRecordsAtAFileOffset)
{
    // Three records of 4 bytes after 5 leading bytes end the file at 17, the size of the buffer
    // below. The records start at 5, 9 and 13.
    EXPECT_EQ(host.MemFileSave(0, window, fd, 5, 3), 1);
    std::uint8_t bytes[17] = {};
    ASSERT_EQ(::pread(fd, bytes, sizeof bytes, 0), 17);
    EXPECT_EQ(ILGetU32(bytes + 5), 10u);
    EXPECT_EQ(ILGetU32(bytes + 13), 12u);
    // Offset 9 is the second saved record, 11. A load replaces the whole array rather than writing
    // into it, so four records become two.
    EXPECT_EQ(host.MemFileLoad(0, window, fd, 9, 2), 1);
    EXPECT_EQ(Records(), (MemoryHostRecords{11, 12}));
}

TEST_F(MemoryHostFileFixture, LoadOfAShortFileIsRefusedAndKeepsTheArray)
{
    // The file now holds 8 bytes, so a load of 3 records, or 12 bytes, is one record short.
    EXPECT_EQ(host.MemFileSave(0, window, fd, 0, 2), 1);
    EXPECT_EQ(host.MemFileLoad(0, window, fd, 0, 3), 0);
    EXPECT_EQ(host.MemFileLoad(0, window, fd, 0, 0x7FFFFFFFu), 0);
    EXPECT_EQ(host.MemFileLoad(0, window, -1, 0, 1), 0);
    EXPECT_EQ(host.MemFileSave(0, window, fd, 0, 5), 0); // more than the array holds
    EXPECT_EQ(Records(), (MemoryHostRecords{10, 11, 12, 13}));
}

TEST_F(MemoryHostFixture, TempFileNameNamesAFileHoldingTheRecords)
{
    // The file is written out in full before the name comes back, and the caller has to remove it.
    // An unknown array gives an empty name.
    const std::string name = host.RetTempFileName(0, window);
    ASSERT_FALSE(name.empty());
    std::ifstream in(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(ILGetU32(bytes.data() + 12), 13u);
    std::remove(name.c_str());
    EXPECT_EQ(host.RetTempFileName(3, window), "");
}

// A clip's variable records come from the clip file, which holds whatever was put there: a paste
// declares only a definition a program could hold (a known kind and type, a block the environment
// has, an array count and element type a declarations file would take, a plain name ended within
// its field, which the declarations file can read back), and a name the program declares keeps its
// own; a keyword of the language is never declared. Anything else is not declared, so the pasted
// line's check asks for it as typing would.
TEST(MemoryHostClip, APastedDefinitionIsDeclaredOnlyWhenSoundAndNeverOverAProgramsOwn)
{
    CMemoryHost host;
    ASSERT_NO_FATAL_FAILURE(GiveTheShippedEnvironment(host));
    const ILWindowId window = host.AddWindow();
    ASSERT_EQ(host.DeclareVariables(window), 1); // the environment's, I an INT among them
    struct Definition {
        const char* name;
        std::int32_t kind;
        std::int32_t type;
        const char* block;
        std::int32_t count;
        std::int32_t element;
    };
    const Definition definitions[] = {
        {"A_INT", 0, 6, "", 0, 0},
        {"B_TYPE", 0, 99, "", 0, 0},
        {"C_KIND", 7, 0, "", 0, 0},
        {"D_FB", 0, 27, "NOSUCH", 0, 0},
        {"E_FB", 0, 27, "TOF", 0, 0},
        {"F_ARR", 0, 23, "", 0, 6},
        {"G_ARR", 0, 23, "", 5, 27},
        {"H_ARR", 0, 23, "", -1, 6},
        {"I", 0, 0, "", 0, 0},
        {"J_NONE", 0, -1, "", 0, 0},
        {"K_NAME_OF_20_BYTES_X", 0, 0, "", 0, 0},
        {"L SPACED", 0, 6, "", 0, 0},
        {"9_DIGIT_FIRST", 0, 6, "", 0, 0},
        // Keywords a program declared by mistake before they were refused: never declared again.
        {"TRUE", 0, 0, "", 0, 0},
        {"ADD", 0, 6, "", 0, 0},
        {"END", 0, 27, "TON", 0, 0},
    };
    const std::size_t n = std::size(definitions);
    // The clip is a 25-byte head that starts with the record count, then the variable records,
    // then room for one line. Record i lies at 25 + i * sizeof(ILVariableRecord), an odd address
    // for the first, so records are stored bytewise through ILStoreRecord and not through a struct
    // pointer.
    const ILBlockId clip = host.BlockAlloc(25 + n * sizeof(ILVariableRecord) + sizeof(ILLine));
    ILBlockView view = host.BlockLock(clip);
    ILPutU32(view.data, static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
        ILVariableRecord record{};
        // A short name takes its terminator along: A_INT copies 6 bytes. The 20-character name
        // would need 21, so the limit cuts the terminator off and leaves a field without an end.
        std::memcpy(record.name, definitions[i].name, std::min<std::size_t>(20, std::strlen(definitions[i].name) + 1));
        record.kind = definitions[i].kind;
        record.typeCode = definitions[i].type;
        std::strcpy(record.fbType, definitions[i].block);
        record.arrayCount = definitions[i].count;
        record.elementType = definitions[i].element;
        ILStoreRecord(view.data + 25 + i * sizeof record, record);
    }
    host.BlockUnlock(clip);
    // The paste as a whole succeeds although most definitions are dropped; an unsound record is
    // skipped without stopping those after it.
    ASSERT_EQ(host.PasteSymbolTable(window, clip, 0, 0, 0), 1);
    std::vector<std::string> declared;
    for (const VorbelDeclaration& d : host.OwnDeclarations(window))
        declared.push_back(d.name + " " + std::to_string(d.typeCode) + (d.fbType.empty() ? "" : " " + d.fbType));
    EXPECT_EQ(declared, (std::vector<std::string>{"A_INT 6", "E_FB 27 TOF", "H_ARR 23"}));
    EXPECT_EQ(host.SearchTable(window, "I"), 6) << "the environment's I stands";

    // A head that counts more records than the block holds declares nothing.
    host.EndPasteSymbolTable(window, 0);
    EXPECT_TRUE(host.OwnDeclarations(window).empty()) << "the refused paste's declarations are taken back";
    // Only the count changes, from 16 to 1000. The records behind it are the same, so the sound
    // ones would show up as declared if the size were not checked first.
    view = host.BlockLock(clip);
    ILPutU32(view.data, 1000);
    host.BlockUnlock(clip);
    EXPECT_EQ(host.PasteSymbolTable(window, clip, 0, 0, 0), 0);
    EXPECT_TRUE(host.OwnDeclarations(window).empty());
    host.BlockFree(clip);
}

// Regression: "LD TRUE" with Enter in the declaration dialog saved "variable TRUE 0 0" into the
// program's declarations file, and the name travelled with it. A file written so is read without the
// keywords (the next save leaves them out); its other names are declared as before.
TEST(MemoryHost, ADeclarationsFileIsReadWithoutTheKeywordsItDeclares)
{
    CMemoryHost host;
    ASSERT_NO_FATAL_FAILURE(GiveTheShippedEnvironment(host));
    const ILWindowId window = host.AddWindow();
    ASSERT_EQ(host.DeclareVariables(window), 1);
    char folder[] = "/tmp/zarvo-keyword-decl-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string program = std::string(folder) + "/lesson.src";
    {
        // The inner scope closes the stream, so the text is on disk before it is loaded.
        // LoadDeclarations gets the program's path and finds the declarations beside it under the
        // added ".var"; the program file itself need not exist.
        std::ofstream out(program + ".var", std::ios::binary);
        out << "vorbel-declarations 1\nvariable TRUE 0 0\nvariable PB 0 0\nvariable ADD 0 6\n";
    }
    std::string error;
    ASSERT_TRUE(host.LoadDeclarations(window, program, error)) << error;
    std::vector<std::string> declared;
    for (const VorbelDeclaration& d : host.OwnDeclarations(window))
        declared.push_back(d.name);
    EXPECT_EQ(declared, std::vector<std::string>{"PB"});
    EXPECT_FALSE(host.DeclareVariable(window, "FALSE", 0, 0)) << "a keyword is never declared";
    // The file goes first because rmdir removes only an empty folder.
    std::remove((program + ".var").c_str());
    rmdir(folder);
}

} // namespace
