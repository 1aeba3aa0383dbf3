// The reader of constants that the entry, the monitor and the force dialog share: every IEC form,
// each type's bounds and one past them, and malformed texts, with the type and value each is taken
// as or the reason it is refused. Expected values are worked out by hand from the types' ranges.
#include "ileditor/host/ILConstant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr std::uint64_t IlConstNegative(std::int64_t v)
{
    return static_cast<std::uint64_t>(v);
}

std::uint64_t IlConstRealBits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

struct IlConstantCase {
    const char* text;
    int type;               // -1: refused
    std::uint64_t value;    // when taken
    const char* refusal;    // a part of the reason, when refused
    std::uint32_t accepted; // the types the place takes
};

constexpr std::uint32_t kAll = kILConstAnyType;
// ADD's types: SINT to LREAL.
constexpr std::uint32_t kArithmetic = 0x7FE0;
// AND's types: BOOL and the bit strings.
constexpr std::uint32_t kBits = 0x1F;

TEST(IlConstant, EachFormIsTakenAsItsTypeAndValueOrRefusedSayingWhy)
{
    const IlConstantCase cases[] = {
        // Every IEC form.
        {"16#FF", kILConstInt, 255, nullptr, kAll},
        {"2#1010", kILConstInt, 10, nullptr, kAll},
        {"8#17", kILConstInt, 15, nullptr, kAll},
        {"1_000", kILConstInt, 1000, nullptr, kAll},
        {"-3", kILConstInt, IlConstNegative(-3), nullptr, kAll},
        {"INT#5", kILConstInt, 5, nullptr, kAll},
        {"INT#16#7F", kILConstInt, 127, nullptr, kAll},
        {"BOOL#1", kILConstBool, 0xFF, nullptr, kAll},
        {"TRUE", kILConstBool, 0xFF, nullptr, kAll},
        {"T#1S500MS", kILConstTime, 1500, nullptr, kAll},
        {"TIME#1S", kILConstTime, 1000, nullptr, kAll},
        {"t#1h30m", kILConstTime, 5400000, nullptr, kAll},
        {"T#1s_500ms", kILConstTime, 1500, nullptr, kAll},
        {"T#-200MS", kILConstTime, IlConstNegative(-200) & 0xFFFFFFFFu, nullptr, kAll},
        {"D#2024-01-01", kILConstDate, 1704067200, nullptr, kAll},
        {"TOD#08:30:00", kILConstTimeOfDay, 30600000, nullptr, kAll},
        {"DT#2024-1-1-0:0:10", kILConstDateAndTime, std::uint64_t{1704067210} << 16, nullptr, kAll},
        {"DT#20240101000010", kILConstDateAndTime, std::uint64_t{1704067210} << 16, nullptr, kAll},
        // Reals: REAL where the place takes it.
        {"1.5E2", kILConstReal, IlConstRealBits(150.0f), nullptr, kAll},
        {"1.5E-3", kILConstReal, IlConstRealBits(0.0015f), nullptr, kAll},
        {"REAL#1.5", kILConstReal, IlConstRealBits(1.5f), nullptr, kAll},
        {"2.0", kILConstReal, IlConstRealBits(2.0f), nullptr, kAll},
        // Whole numbers at each type's bounds, and the type the number is given past INT's.
        {"32767", kILConstInt, 32767, nullptr, kAll},
        {"-32768", kILConstInt, IlConstNegative(-32768), nullptr, kAll},
        {"32768", kILConstDint, 32768, nullptr, kAll},
        {"99999", kILConstDint, 99999, nullptr, kAll},
        {"16#FF_FF", kILConstDint, 65535, nullptr, kAll},
        {"16#FFFFF", kILConstDint, 1048575, nullptr, kAll},
        {"2147483648", kILConstLint, 2147483648u, nullptr, kAll},
        {"9223372036854775808", 12, 9223372036854775808u, nullptr, kAll},
        {"SINT#-128", kILConstSint, IlConstNegative(-128), nullptr, kAll},
        {"SINT#127", kILConstSint, 127, nullptr, kAll},
        {"USINT#255", kILConstUsint, 255, nullptr, kAll},
        {"INT#-32768", kILConstInt, IlConstNegative(-32768), nullptr, kAll},
        {"UINT#65535", 10, 65535, nullptr, kAll},
        {"DINT#2147483647", kILConstDint, 2147483647, nullptr, kAll},
        {"BYTE#16#FF", kILConstByte, 255, nullptr, kAll},
        {"LWORD#16#FFFFFFFFFFFFFFFF", kILConstLword, ~std::uint64_t{0}, nullptr, kAll},
        // One past them.
        {"SINT#-129", -1, 0, "SINT 상수는 -128..127", kAll},
        {"SINT#128", -1, 0, "SINT 상수는 -128..127", kAll},
        {"USINT#256", -1, 0, "USINT 상수는 0..255", kAll},
        {"INT#32768", -1, 0, "INT 상수는 -32768..32767", kAll},
        {"INT#-32769", -1, 0, "INT 상수는 -32768..32767", kAll},
        {"UINT#-1", -1, 0, "UINT 상수는 0..65535", kAll},
        {"DINT#2147483648", -1, 0, "DINT 상수는 -2147483648..2147483647", kAll},
        {"BYTE#256", -1, 0, "BYTE 상수는 0..255", kAll},
        {"BOOL#2", -1, 0, "BOOL", kAll},
        {"16#1_0000_0000_0000_0000", -1, 0, "64비트", kAll},
        {"T#24D20H31M23S648MS", -1, 0, "TIME 상수는", kAll},
        {"REAL#1E39", -1, 0, "REAL 상수는", kAll},
        // Malformed.
        {"2#102", -1, 0, "2진수에는 0과 1만", kAll},
        {"8#18", -1, 0, "8진수", kAll},
        {"16#FG", -1, 0, "16진수", kAll},
        {"3#12", -1, 0, "진법은 2#, 8#, 16#", kAll},
        {"1__000", -1, 0, "밑줄", kAll},
        {"1_", -1, 0, "밑줄", kAll},
        {"T#1S500", -1, 0, "단위", kAll},
        {"T#5X", -1, 0, "단위", kAll},
        {"T#", -1, 0, "시간이 없습니다", kAll},
        {"1.5E", -1, 0, "지수", kAll},
        {"INT#1.5", -1, 0, "소수점", kAll},
        {"D#2024-13-01", -1, 0, "DATE 상수는", kAll},
        {"'open", -1, 0, "작은따옴표", kAll},
        {"ABC#1", -1, 0, "상수의 타입이 아닙니다", kAll},
        // The place's types: an untyped number takes the first that holds it.
        {"2", kILConstByte, 2, nullptr, kBits},
        {"99999", 3, 99999, nullptr, kBits},
        {"-1", -1, 0, "LWORD 의 범위 0..18446744073709551615", kBits},
        {"5", kILConstInt, 5, nullptr, kArithmetic},
        {"5", kILConstReal, IlConstRealBits(5.0f), nullptr, 1u << kILConstReal},
        {"T#5S", -1, 0, "TIME 상수를 받지 않습니다", kArithmetic},
        {"INT#5", -1, 0, "INT 상수를 받지 않습니다", 1u << kILConstBool},
        {"1.5", kILConstLreal, 0x3FF8000000000000u, nullptr, 1u << kILConstLreal},
    };
    for (const IlConstantCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ILConstantReading r = ReadILConstant(c.text, c.accepted);
        ASSERT_TRUE(r.IsConstant());
        if (c.type < 0) {
            EXPECT_FALSE(r.IsTaken());
            EXPECT_NE(r.refusal.find(c.refusal), std::string::npos) << r.refusal;
            continue;
        }
        ASSERT_TRUE(r.IsTaken()) << r.refusal;
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.value, c.value);
    }
}

TEST(IlConstant, NamesAndAddressesAreNoConstants)
{
    for (const char* text : {"START", "%IX0.0", "T1.Q", "TABLE[3]", "", "_X"})
        EXPECT_FALSE(ReadILConstant(text).IsConstant()) << text;
    const ILConstantReading text = ReadILConstant("'abc'");
    ASSERT_TRUE(text.IsTaken());
    EXPECT_EQ(text.type, kILConstString);
    EXPECT_EQ(text.text, "abc");
}

} // namespace
