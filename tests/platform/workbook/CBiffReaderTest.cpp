#include "platform/workbook/CBiffReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
#define ZARVO_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVO_TEST_UNDER_ASAN 1
#endif
#endif
#ifndef ZARVO_TEST_UNDER_ASAN
#define ZARVO_TEST_UNDER_ASAN 0
#endif
#if ZARVO_TEST_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace {
// A workbook stream written record by record, for damaged and unusual layouts.
class Stream {
public:
    Stream& Rec(std::uint16_t id, std::vector<std::uint8_t> data)
    {
        Put16(id);
        Put16(std::uint16_t(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    std::size_t Size() const { return bytes.size(); }
    std::vector<std::uint8_t> bytes;

private:
    void Put16(std::uint16_t v)
    {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    }
};

std::vector<std::uint8_t> Bof(std::uint16_t type)
{
    return {0x00, 0x06, std::uint8_t(type), std::uint8_t(type >> 8), 0, 0, 0, 0};
}
std::vector<std::uint8_t> Label(std::uint8_t row, std::uint8_t col, std::initializer_list<std::uint8_t> string)
{
    std::vector<std::uint8_t> d{row, 0, col, 0, 15, 0};
    d.insert(d.end(), string);
    return d;
}
std::vector<std::uint8_t> LabelSst(std::uint8_t row, std::uint8_t col, std::uint8_t index)
{
    return {row, 0, col, 0, 15, 0, index, 0, 0, 0};
}

// Globals with one sheet "T" whose BOF follows right after, the SST given, then the sheet's cells.
std::vector<std::uint8_t> Workbook(const std::vector<std::vector<std::uint8_t>>& sst,
                                   const std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>>& cells,
                                   std::int32_t offsetDelta = 0)
{
    Stream s;
    s.Rec(0x0809, Bof(0x0005));
    std::size_t sheetAt = 0;
    // BOUNDSHEET: offset patched below, visible worksheet, name "T" (compressed).
    s.Rec(0x0085, {0, 0, 0, 0, 0, 0, 1, 0, 'T'});
    const std::size_t offsetPos = s.Size() - 9;
    for (std::size_t i = 0; i < sst.size(); ++i)
        s.Rec(i == 0 ? 0x00FC : 0x003C, sst[i]);
    s.Rec(0x000A, {});
    sheetAt = s.Size();
    const std::uint32_t offset = std::uint32_t(std::int64_t(sheetAt) + offsetDelta);
    for (int i = 0; i < 4; ++i)
        s.bytes[offsetPos + i] = std::uint8_t(offset >> (8 * i));
    s.Rec(0x0809, Bof(0x0010));
    for (const auto& [id, data] : cells)
        s.Rec(id, data);
    s.Rec(0x000A, {});
    return s.bytes;
}
} // namespace

TEST(BiffReader, SharedStringsContinueAcrossRecordsWithTheirOwnWidth)
{
    // One string of three characters: "가" as UTF-16 in the SST record, then "bc" in a CONTINUE
    // record that begins with a flag byte saying the rest is one byte per character.
    const std::vector<std::vector<std::uint8_t>> sst = {{1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 1, 0x00, 0xAC}, {0, 'b', 'c'}};
    auto table = CBiffReader::ReadStream(
        Workbook(sst, {{0x00FD, LabelSst(0, 0, 0)}, {0x0204, Label(1, 0, {1, 0, 0, 'x'})}}), "T", nullptr);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, std::vector<std::string>{"가bc"});
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->Cell(0, 0).ToText(), "x");
}

TEST(BiffReader, NumbersFromRkAndMulRk)
{
    // RK 0x0000000A: integer 2 flagged; RK 0x00000013: integer 4, divided by 100 -> 0.04. MULRK
    // row 1 columns 1..2: -1 (0xFFFFFFFE) and 3 (0x0000000E).
    const std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> cells = {
        {0x0204, Label(0, 0, {1, 0, 0, 'a'})},
        {0x0204, Label(0, 1, {1, 0, 0, 'b'})},
        {0x0204, Label(0, 2, {1, 0, 0, 'c'})},
        {0x027E, {1, 0, 0, 0, 15, 0, 0x0A, 0, 0, 0}},
        {0x00BD, {1, 0, 1, 0, 15, 0, 0xFE, 0xFF, 0xFF, 0xFF, 15, 0, 0x0E, 0, 0, 0, 2, 0}},
        {0x027E, {2, 0, 0, 0, 15, 0, 0x13, 0, 0, 0}},
    };
    auto table = CBiffReader::ReadStream(Workbook({}, cells), "T", nullptr);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->Cell(0, 0).number, 2);
    EXPECT_EQ(table->Cell(0, 1).number, -1);
    EXPECT_EQ(table->Cell(0, 2).number, 3);
    EXPECT_DOUBLE_EQ(table->Cell(1, 0).number, 0.04);
}

TEST(BiffReader, DamagedStreamsAreRefused)
{
    const std::vector<std::uint8_t> header = Label(0, 0, {1, 0, 0, 'a'});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> stream;
    };
    std::vector<Case> cases = {
        {"label longer than its record", Workbook({}, {{0x0204, Label(0, 0, {200, 0, 1, 'a', 0})}})},
        {"shared string index beyond the table", Workbook({}, {{0x0204, header}, {0x00FD, LabelSst(1, 0, 0)}})},
        {"shared string beyond its records", Workbook({{1, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 'a'}}, {{0x0204, header}})},
        {"sheet offset between records", Workbook({}, {{0x0204, header}}, 2)},
        {"sheet offset past the end", Workbook({}, {{0x0204, header}}, 100000)},
        {"short MULRK", Workbook({}, {{0x0204, header}, {0x00BD, {1, 0, 0, 0, 15, 0, 1}}})},
        {"no globals", {0x09, 0x08, 0x02, 0x00, 0x00, 0x05}},
    };
    // A record whose length runs past the end of the stream: the last label loses its last byte
    // (and the end record behind it).
    std::vector<std::uint8_t> cut = Workbook({}, {{0x0204, header}});
    cut.resize(cut.size() - 5);
    cases.push_back({"record cut short", cut});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CBiffReader::ReadStream(c.stream, "T", &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(BiffReader, EveryTruncationIsReadOrRefusedWithoutReadingPastTheEnd)
{
    const std::vector<std::vector<std::uint8_t>> sst = {{1, 0, 0, 0, 1, 0, 0, 0, 3, 0, 1, 0x00, 0xAC}, {0, 'b', 'c'}};
    const std::vector<std::uint8_t> full =
        Workbook(sst, {{0x00FD, LabelSst(0, 0, 0)}, {0x0203, {1, 0, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}}});
    for (std::size_t n = 0; n < full.size(); ++n) {
        std::vector<std::uint8_t> part(full.begin(), full.begin() + std::ptrdiff_t(n));
        (void)CBiffReader::ReadStream(part, "T", nullptr);
    }
    auto table = CBiffReader::ReadStream(full, "T", nullptr);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Cell(0, 0).number, 1.0);
}

namespace {
// Bytes the allocator hands out at this moment, from whichever allocator the test runs under.
std::size_t BiffTestAllocatedBytes()
{
#if ZARVO_TEST_UNDER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

std::vector<std::uint8_t> Number(std::uint16_t row, std::uint8_t col, double value)
{
    std::vector<std::uint8_t> d{std::uint8_t(row), std::uint8_t(row >> 8), col, 0, 15, 0};
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        d.push_back(std::uint8_t(bits >> (8 * i)));
    return d;
}
} // namespace

TEST(BiffReader, NamedLastColumnWithACellOnEveryRowCostsOnlyThoseCells)
{
    // The header names only the sheet's last column, and every further row has one number in it:
    // about a megabyte of records. Kept as a grid, each row would be 256 cells wide (some 800 MB).
    std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> cells = {{0x0204, Label(0, 255, {1, 0, 0, 'z'})}};
    for (std::uint32_t row = 1; row < kWorkbookMaxRows; ++row)
        cells.push_back({0x0203, Number(std::uint16_t(row), 255, row)});
    const std::vector<std::uint8_t> stream = Workbook({}, cells);
    cells.clear();
    cells.shrink_to_fit();

    const std::size_t before = BiffTestAllocatedBytes();
    auto table = CBiffReader::ReadStream(stream, "T", nullptr);
    const std::size_t held = BiffTestAllocatedBytes() - before;
    ASSERT_TRUE(table);
    ASSERT_EQ(table->columns.size(), 256u);
    EXPECT_EQ(table->columns[255], "z");
    ASSERT_EQ(table->rows.size(), kWorkbookMaxRows - 1);
    EXPECT_EQ(table->Cell(0, 255).number, 1);
    EXPECT_EQ(table->Cell(kWorkbookMaxRows - 2, 255).number, kWorkbookMaxRows - 1);
    EXPECT_EQ(table->Cell(7, 0).kind, CWorkbookCell::Kind::empty);
    // 65,535 cells of about 64 bytes and their rows: a few megabytes, nowhere near a grid.
    EXPECT_LT(held, std::size_t(32) << 20);
}

TEST(BiffReader, SharedStringStandingForTooManyBytesIsRefused)
{
    // One shared string of 8,000 characters, named by 17,000 cells of 10 bytes each: 170 KB of
    // records that would be 136 MB of texts, past what a table is read with.
    std::vector<std::uint8_t> sst{1, 0, 0, 0, 1, 0, 0, 0, 0x40, 0x1F, 0};
    sst.insert(sst.end(), 8000, 'a');
    std::vector<std::pair<std::uint16_t, std::vector<std::uint8_t>>> cells;
    for (std::uint8_t c = 0; c < 4; ++c)
        cells.push_back({0x0204, Label(0, c, {1, 0, 0, std::uint8_t('a' + c)})});
    for (std::uint32_t n = 0; n < 17000; ++n) {
        const std::uint32_t row = 1 + n / 4;
        cells.push_back(
            {0x00FD, {std::uint8_t(row), std::uint8_t(row >> 8), std::uint8_t(n % 4), 0, 15, 0, 0, 0, 0, 0}});
    }
    std::string error;
    EXPECT_FALSE(CBiffReader::ReadStream(Workbook({sst}, cells), "T", &error));
    EXPECT_FALSE(error.empty());

    // The same string named by a few cells is read.
    cells.resize(8);
    auto table = CBiffReader::ReadStream(Workbook({sst}, cells), "T", &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->Cell(0, 3).ToText(), std::string(8000, 'a'));
}
