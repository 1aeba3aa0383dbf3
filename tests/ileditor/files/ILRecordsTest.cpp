/*
 * Checks how the packed records map to bytes: text fields of fixed width lie back to back,
 * integers are stored low byte first, and text is bounded by its field as well as by a terminator.
 * The first tests write records out with ILStoreRecord, the later ones load or fill text fields
 * and read them back through ILGetText.
 */
#include "ileditor/files/ILRecords.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ILRecords, LineRecordIsLaidOutFieldAfterField)
{
    const ILLine line = ILMakeLine(0x0102, "LD", "%IX0.0", "start");
    std::uint8_t bytes[65];
    ILStoreRecord(bytes, line);
    EXPECT_EQ(bytes[0], 0x02);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(std::memcmp(bytes + 2, "LD\0", 3), 0);
    EXPECT_EQ(std::memcmp(bytes + 20, "%IX0.0\0", 7), 0);
    EXPECT_EQ(std::memcmp(bytes + 40, "start\0", 6), 0);
    EXPECT_EQ(bytes[64], 0);
}

TEST(ILRecords, IntegersAreLittleEndianWhateverTheirAlignment)
{
    PCIRecord r{};
    r.firstLine = -1;
    r.lastLine = 0x01020304;
    std::uint8_t bytes[16];
    ILStoreRecord(bytes, r);
    EXPECT_EQ(ILGetI32(bytes), -1);
    EXPECT_EQ(bytes[4], 0x04);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(ILGetI32(bytes + 4), 0x01020304);
}

TEST(ILRecords, TextWithoutTerminatorIsReadOnlyToItsFieldWidth)
{
    std::uint8_t bytes[65];
    // With no zero byte in the record, just the widths 18, 20 and 25 can end the reads.
    std::memset(bytes, 'A', sizeof bytes);
    const ILLine line = ILLoadRecord<ILLine>(bytes);
    EXPECT_EQ(ILGetText(line.instruction), std::string(18, 'A'));
    EXPECT_EQ(ILGetText(line.operand), std::string(20, 'A'));
    EXPECT_EQ(ILGetText(line.comment), std::string(25, 'A'));
}

TEST(ILRecords, SetTextCutsOnACharacterBoundary)
{
    // Three bytes of text fit beside the terminator.
    char field[4];
    // Two double-byte characters do not fit in 3 bytes: the second is left out whole.
    EXPECT_FALSE(ILSetText(field, "\xB0\xA1\xB0\xA1"));
    EXPECT_EQ(ILGetText(field), "\xB0\xA1");
    EXPECT_EQ(field[2], 0);
    EXPECT_TRUE(ILSetText(field, "abc"));
    EXPECT_EQ(ILGetText(field), "abc");
}
