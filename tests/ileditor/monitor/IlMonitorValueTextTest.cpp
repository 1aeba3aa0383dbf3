// Value texts of monitored operands: by data type and display option, the environment's texts of
// reals, times and dates, and STRINGs assembled from their four entries.
#include "ileditor/monitor/ILMonitor.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CMemoryHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Builds monitor entries by hand and checks the text made from them, with no window and no running
// monitor. Bits, integers and STRINGs are formatted without a host, while reals, times and dates
// need the environment's texts and go through StrTypeDef. A formatter that has nothing to write
// returns false and leaves the caller's text alone, so the tests fill the text with a known word
// first. The last test covers the bracket helpers used on array operands.
ILMonitorEntry IlValueEntry(std::uint32_t type, std::uint32_t low, std::uint32_t high = 0, std::uint8_t mask = 0)
{
    ILMonitorEntry e{};
    e.type = type;
    e.valueLow = low;
    e.valueHigh = high;
    e.bitMask = mask;
    return e;
}

// One row of a case table. The first table passes the option to the formatter; the second sets it
// on the host, where StrTypeDef finds it.
struct IlValueTextCase {
    ILMonitorEntry entry;
    int option;
    const char* expected; // nullptr: nothing written
};

TEST(IlMonitorValueText, TypesAndDisplayOptionsGiveTheirTexts)
{
    // Bits beyond the type's width are dropped: 0x12345 as type 2 gives 2345. Signed types extend
    // the sign for decimal but keep the raw bits for hexadecimal, so 0xFF as type 5 is -1 or
    // 16#ff. Type 0 tests the low word against the mask: 0x04 with mask 0x02 gives 0. The 64-bit
    // types join both words, so low 0 and high 1 make 4294967296. Option 0 means hexadecimal for
    // types 1 to 3 but decimal for the integers from type 5 on.
    const IlValueTextCase cases[] = {
        {IlValueEntry(0, 0x04, 0, 0x04), 0, "1"},
        {IlValueEntry(0, 0x04, 0, 0x02), 1, "0"},
        {IlValueEntry(0, 0x04, 0, 0x04), 2, "16#01"},
        {IlValueEntry(0, 0x04, 0, 0x04), 3, nullptr},
        {IlValueEntry(1, 10), 0, "16#0a"},
        {IlValueEntry(1, 10), 1, "10"},
        {IlValueEntry(1, 10), 2, "16#0a"},
        {IlValueEntry(1, 10), 3, nullptr},
        {IlValueEntry(2, 0x12345), 0, "16#2345"},
        {IlValueEntry(2, 0x1234), 1, "4660"},
        {IlValueEntry(3, 0xABCDEF), 0, "16#00abcdef"},
        {IlValueEntry(3, 0xFFFFFFFF), 1, "4294967295"},
        {IlValueEntry(4, 0x89ABCDEF, 0x01234567), 1, "16#0123456789abcdef"},
        {IlValueEntry(4, 1, 0), 7, "16#0000000000000001"},
        {IlValueEntry(5, 0xFF), 0, "-1"},
        {IlValueEntry(5, 0xFF), 1, "-1"},
        {IlValueEntry(5, 0xFF), 2, "16#ff"},
        {IlValueEntry(5, 0xFF), 5, "16#ff"},
        {IlValueEntry(5, 0x7F), 0, "127"},
        {IlValueEntry(6, 0xFFFF), 0, "-1"},
        {IlValueEntry(6, 0xFFFF), 2, "16#ffff"},
        {IlValueEntry(6, 0xFFFF), 3, nullptr},
        {IlValueEntry(7, 0xFFFFFFFE), 1, "-2"},
        {IlValueEntry(7, 0xFFFFFFFE), 2, "16#fffffffe"},
        {IlValueEntry(8, 0xFFFFFFFF, 0xFFFFFFFF), 0, "-1"},
        {IlValueEntry(8, 0xFFFFFFFF, 0xFFFFFFFF), 2, "16#ffffffffffffffff"},
        {IlValueEntry(8, 0x10, 0), 4, "16#10"},
        {IlValueEntry(9, 0x1FF), 0, "255"},
        {IlValueEntry(9, 0x1FF), 2, "16#ff"},
        {IlValueEntry(10, 65535), 1, "65535"},
        {IlValueEntry(10, 0x12345), 2, "16#2345"},
        {IlValueEntry(11, 0xFFFFFFFF), 0, "4294967295"},
        {IlValueEntry(11, 0xFF), 2, "16#000000ff"},
        {IlValueEntry(12, 0, 1), 0, "4294967296"},
        {IlValueEntry(12, 0, 1), 3, "16#100000000"},
        {IlValueEntry(20, 1), 0, nullptr},
        {IlValueEntry(23, 1), 1, nullptr},
    };
    for (const IlValueTextCase& c : cases) {
        // The text starts non-empty, so a case without output can prove that it was left untouched
        // and not cleared.
        std::string text = "old";
        const bool written = ILFormatMonitorValue(nullptr, c.option, &c.entry, 1, text);
        if (c.expected) {
            EXPECT_TRUE(written) << c.expected;
            EXPECT_EQ(text, c.expected) << "type " << c.entry.type.get() << " option " << c.option;
        } else {
            EXPECT_FALSE(written) << text;
            EXPECT_EQ(text, "old") << "nothing leaves the text as it was";
        }
    }
}

TEST(IlMonitorValueText, RealsTimesAndDatesAreTheEnvironmentsTexts)
{
    CMemoryHost host;
    // 2024-01-05 12:30:45 is 1704457845 (0x6597F675) seconds after 1970: its low half lies in the
    // high 16 bits of the low word, its high half in the low 16 bits of the high word.
    const IlValueTextCase cases[] = {
        {IlValueEntry(13, 0x3FC00000), 0, "1.5"},
        {IlValueEntry(14, 0x0, 0xC0020000), 1, "-2.25"},
        {IlValueEntry(15, 3723004), 2, "T#1h2m3s4ms"},
        {IlValueEntry(15, 0), 0, "T#0ms"},
        {IlValueEntry(16, 1704412800), 0, "D#2024-01-05"},
        {IlValueEntry(17, 45045250), 0, "TOD#12:30:45.250"},
        {IlValueEntry(18, 0xF6750000, 0x6597), 0, "DT#2024-01-05-12:30:45"},
    };
    // TIME counts milliseconds: 3723004 is 3600000 + 120000 + 3000 + 4, hence 1h2m3s4ms. Time of
    // day does too: 45045250 is 12 hours, 30 minutes, 45 seconds and 250 ms. The date counts
    // seconds, and 1704412800 is midnight of that day. TIME keeps its own form under option 2.
    for (const IlValueTextCase& c : cases) {
        host.SetMonitorOption(c.option);
        std::string text;
        EXPECT_TRUE(StrTypeDef(host, &c.entry, 1, text));
        EXPECT_EQ(text, c.expected);
    }
    // Without an environment there is no text of its own for them.
    std::string text = "old";
    // The same bits as the first case above, which gave 1.5 with a host.
    const ILMonitorEntry real = IlValueEntry(13, 0x3FC00000);
    EXPECT_FALSE(ILFormatMonitorValue(nullptr, 0, &real, 1, text));
    EXPECT_EQ(text, "old");
}

TEST(IlMonitorValueText, StringTakesFourEntriesAndIsCutAt32Characters)
{
    // Lays the text into 32 zeroed bytes and cuts them into four entries of 8, the first four
    // bytes in the low word and the next four in the high word. HELLO becomes HELL in the low word
    // and O in the high word of the first entry, with zeros after it.
    auto entries = [](const std::string& s) {
        std::uint8_t bytes[32] = {};
        std::memcpy(bytes, s.data(), std::min<std::size_t>(s.size(), 32));
        std::vector<ILMonitorEntry> out;
        for (int k = 0; k < 4; ++k) {
            out.push_back(IlValueEntry(19, ILGetU32(bytes + 8 * k), ILGetU32(bytes + 8 * k + 4)));
        }
        return out;
    };
    std::string text;
    auto hello = entries("HELLO");
    ASSERT_TRUE(ILFormatMonitorValue(nullptr, 2, hello.data(), hello.size(), text));
    EXPECT_EQ(text, "HELLO");
    // The copy keeps 32 of the 40 characters and leaves no zero byte behind them, so the formatter
    // has to stop at the end of the fourth entry by itself.
    auto full = entries(std::string(40, 'x'));
    ASSERT_TRUE(ILFormatMonitorValue(nullptr, 0, full.data(), full.size(), text));
    EXPECT_EQ(text, std::string(32, 'x'));
    text = "old";
    // The data holds four entries but the count says three, and it is the count that decides.
    EXPECT_FALSE(ILFormatMonitorValue(nullptr, 0, hello.data(), 3, text)) << "a STRING needs its four entries";
    EXPECT_EQ(text, "old");
}

TEST(IlMonitorValueText, ArrayIndexTextLiesBetweenTheFirstBrackets)
{
    // The text runs from the first opening bracket to the next closing one, or to the end if none
    // follows. No bracket and empty brackets both give an empty result, so a caller cannot tell
    // them apart by it.
    EXPECT_EQ(ExtractArrayVar("TABLE[I]"), "I");
    EXPECT_EQ(ExtractArrayVar("A.B[IDX].C[2]"), "IDX");
    EXPECT_EQ(ExtractArrayVar("TABLE[]"), "");
    EXPECT_EQ(ExtractArrayVar("TABLE"), "");
    EXPECT_EQ(ExtractArrayVar("TABLE[I"), "I");
    // Only the first pair of parentheses is turned into brackets, so F(A)(B) keeps (B).
    EXPECT_EQ(ILBracketOperand("TABLE(3)"), "TABLE[3]");
    EXPECT_EQ(ILBracketOperand("F(A)(B)"), "F[A](B)");
}

} // namespace
