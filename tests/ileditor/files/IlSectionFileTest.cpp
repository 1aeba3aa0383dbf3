/*
 * Exercises the in-memory handling of an IL section, a 4-byte header followed by 65-byte line
 * records, with no file opened by the tests themselves. ProgramSectionOffset finds where the
 * section starts, Parse turns the bytes there into checked lines, Build makes the bytes from lines
 * again, and Splice puts them into a file image. Parse reports its refusals as a Fault and leaves
 * no lines behind, so a caller can't go on with part of a section.
 */
#include "ileditor/files/ILSectionFile.h"

#include "tests/ileditor/files/IlStoreTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
IlBytes ThreeRecordSection()
{
    // A call line of two rows and a plain line.
    return IlSection(3, 2, {IlRecord(2, "CAL", "T1", "timer"), IlRecord(2, "@", "IN:=X1"), IlRecord(1, "ST", "Y1")});
}
} // namespace

TEST(IlSectionFile, ReadsTheSectionNamedAtOffset31)
{
    const IlBytes file = IlProgramFile(ThreeRecordSection());
    const auto offset = ILSectionFile::ProgramSectionOffset(file.data(), file.size(), 0);
    ASSERT_TRUE(offset.has_value());
    EXPECT_EQ(*offset, 100u);
    ILSectionFile::Section section;
    ASSERT_EQ(ILSectionFile::Parse(file.data(), file.size(), *offset, section), ILSectionFile::Fault::None);
    ASSERT_EQ(section.lines.size(), 3u);
    // The header repeats the row count of the first record, here the two-row call line.
    EXPECT_EQ(section.firstRows, 2);
    EXPECT_EQ(ILGetText(section.lines[0].instruction), "CAL");
    EXPECT_EQ(ILGetText(section.lines[0].comment), "timer");
    EXPECT_EQ(ILGetText(section.lines[1].operand), "IN:=X1");
    EXPECT_EQ(section.lines[1].rows.get(), 2);
    EXPECT_EQ(ILGetText(section.lines[2].instruction), "ST");
}

TEST(IlSectionFile, Version100FilesNameTheSectionAtOffset86)
{
    IlBytes file = IlProgramFile(ThreeRecordSection(), 100, 86);
    IlPut32(file, 31, 7); // what offset 31 holds in that layout is not the section
    EXPECT_EQ(ILSectionFile::ProgramSectionOffset(file.data(), file.size(), 100).value_or(0), 100u);
    // The lookup hands back 7 although that points into the header: the version alone decides
    // which field is read.
    EXPECT_EQ(ILSectionFile::ProgramSectionOffset(file.data(), file.size(), 0).value_or(0), 7u);
}

TEST(IlSectionFile, RefusesAnOffsetPastTheFileOrAShortFile)
{
    IlBytes file = IlProgramFile(ThreeRecordSection());
    // One past the end is the nearest offset that lies outside the file.
    IlPut32(file, 31, static_cast<std::uint32_t>(file.size() + 1));
    EXPECT_FALSE(ILSectionFile::ProgramSectionOffset(file.data(), file.size(), 0));
    // The 4-byte offset at 31 needs 35 bytes and the one at 86 needs 90, so 34 and 89 are each one
    // byte short.
    EXPECT_FALSE(ILSectionFile::ProgramSectionOffset(file.data(), 34, 0));
    EXPECT_FALSE(ILSectionFile::ProgramSectionOffset(file.data(), 89, 100));
}

TEST(IlSectionFile, RefusesUnsoundCounts)
{
    struct Case {
        const char* what;
        IlBytes section;
        ILSectionFile::Fault fault;
    };
    // The counts come first: 0x8001 and 0xFFFF are negative as signed 16-bit numbers, 32001 is one
    // above the limit, and three claimed records need 199 bytes where two give 134. The BrokenLine
    // cases have a sound count and fail on how records form lines: a line of n rows needs n
    // records that carry the same n, the first of them without "@".
    const Case cases[] = {
        {"no header", {0x01, 0x00, 0x01}, ILSectionFile::Fault::NoHeader},
        {"negative count", IlSection(0x8001, 1, {}), ILSectionFile::Fault::BadCount},
        {"count -1", IlSection(0xFFFF, 1, {}), ILSectionFile::Fault::BadCount},
        {"more than a line array holds", IlSection(32001, 1, {}), ILSectionFile::Fault::BadCount},
        {"records past the end", IlSection(3, 1, {IlRecord(1, "LD", "X1"), IlRecord(1, "ST", "Y1")}),
         ILSectionFile::Fault::BeyondFile},
        {"rows 0", IlSection(1, 0, {IlRecord(0, "LD", "X1")}), ILSectionFile::Fault::BrokenLine},
        {"rows past the last record", IlSection(2, 3, {IlRecord(3, "CAL", "T1"), IlRecord(3, "@", "IN:=X1")}),
         ILSectionFile::Fault::BrokenLine},
        {"continuation without a first record", IlSection(1, 1, {IlRecord(1, "@", "X1")}),
         ILSectionFile::Fault::BrokenLine},
        {"a line's rows not all alike", IlSection(2, 2, {IlRecord(2, "CAL", "T1"), IlRecord(1, "@", "IN:=X1")}),
         ILSectionFile::Fault::BrokenLine},
    };
    for (const Case& c : cases) {
        ILSectionFile::Section section;
        // One line is put in beforehand to show that a refusal empties the result.
        section.lines.resize(1);
        EXPECT_EQ(ILSectionFile::Parse(c.section.data(), c.section.size(), 0, section), c.fault) << c.what;
        EXPECT_TRUE(section.lines.empty()) << c.what;
    }
}

TEST(IlSectionFile, AcceptsTheLargestLineArray)
{
    // 32000 is the last count accepted; the 32001 above is refused as BadCount before its missing
    // records matter.
    IlBytes section = IlSection(32000, 1, {});
    const IlBytes nop = IlRecord(1, "NOP");
    for (int i = 0; i < 32000; ++i)
        section.insert(section.end(), nop.begin(), nop.end());
    ILSectionFile::Section parsed;
    EXPECT_EQ(ILSectionFile::Parse(section.data(), section.size(), 0, parsed), ILSectionFile::Fault::None);
    EXPECT_EQ(parsed.lines.size(), 32000u);
}

TEST(IlSectionFile, TextsAreEndedWithinTheirFields)
{
    IlBytes record(65, 'A');
    // The row count must be 1 here, since two 'A' bytes would read as 0x4141 rows and the line
    // would be refused as broken.
    IlPut16(record, 0, 1);
    const IlBytes section = IlSection(1, 1, {record});
    ILSectionFile::Section parsed;
    ASSERT_EQ(ILSectionFile::Parse(section.data(), section.size(), 0, parsed), ILSectionFile::Fault::None);
    // One byte less than each width, as Parse keeps the last byte for a terminator. ILGetText on a
    // record that was merely loaded gives the full 18, 20 and 25.
    EXPECT_EQ(std::strlen(parsed.lines[0].instruction), 17u);
    EXPECT_EQ(std::strlen(parsed.lines[0].operand), 19u);
    EXPECT_EQ(std::strlen(parsed.lines[0].comment), 24u);
}

// Korean texts filling their fields without a terminator: each ends at its last whole character.
// Zeroing only the field's last byte would leave the first byte of a character behind, for the
// instruction and the operand the first half of "가", for the comment after its "A" the same.
TEST(IlSectionFile, AnUnendedKoreanTextEndsAtItsLastWholeCharacter)
{
    IlBytes record(65, 0);
    IlPut16(record, 0, 1);
    // Fills a field to its last byte with two-byte characters. The leading 'A' is for the odd
    // width 25, where 1 + 12 * 2 comes out even with the field.
    auto fill = [&](std::size_t at, std::size_t width, bool ascii) {
        std::size_t i = 0;
        if (ascii) {
            record[at + i++] = 'A';
        }
        for (; i < width; i += 2) {
            record[at + i] = 0xB0; // "가" in CP949
            // Keeps the second byte of a character from spilling into the next field.
            if (i + 1 < width) {
                record[at + i + 1] = 0xA1;
            }
        }
    };
    fill(2, 18, false);
    fill(20, 20, false);
    fill(40, 25, true);
    const IlBytes section = IlSection(1, 1, {record});
    ILSectionFile::Section parsed;
    ASSERT_EQ(ILSectionFile::Parse(section.data(), section.size(), 0, parsed), ILSectionFile::Fault::None);
    // Of 18 bytes 17 may hold text, which is eight whole characters or 16 bytes. The operand keeps
    // nine in 19 bytes, and the comment its 'A' and eleven in 24.
    EXPECT_EQ(std::strlen(parsed.lines[0].instruction), 16u);
    EXPECT_EQ(std::strlen(parsed.lines[0].operand), 18u);
    EXPECT_EQ(std::strlen(parsed.lines[0].comment), 23u);
    std::string comment = "A";
    for (int k = 0; k < 11; ++k) {
        comment += "\xB0\xA1";
    }
    EXPECT_EQ(ILGetText(parsed.lines[0].comment), comment);
}

TEST(IlSectionFile, BuildsTheHeaderFromTheRecords)
{
    const ILLine lines[] = {ILMakeLine(2, "CAL", "T1", "timer"), ILMakeLine(2, "@", "IN:=X1"),
                            ILMakeLine(1, "ST", "Y1")};
    EXPECT_EQ(ILSectionFile::Build(lines, 3), ThreeRecordSection());
    // An empty section still states one row for its first line, and no line pointer is needed for
    // a count of 0.
    EXPECT_EQ(ILSectionFile::Build(nullptr, 0), (IlBytes{0, 0, 1, 0}));
}

TEST(IlSectionFile, SpliceEndsTheFileAfterTheSection)
{
    IlBytes image = IlProgramFile(ThreeRecordSection());
    image.insert(image.end(), {1, 2, 3, 4, 5, 6, 7, 8}); // an old time stamp
    const IlBytes section = IlSection(0, 1, {});
    const auto out = ILSectionFile::Splice(image, 100, section);
    ASSERT_TRUE(out);
    // The 100 bytes before the section and its 4-byte header remain; the old records and the stamp
    // behind them are dropped.
    ASSERT_EQ(out->size(), 104u);
    EXPECT_TRUE(std::equal(out->begin(), out->begin() + 100, image.begin()));
    EXPECT_FALSE(ILSectionFile::Splice(image, image.size() + 1, section));
}
