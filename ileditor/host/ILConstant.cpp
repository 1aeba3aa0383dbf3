/*
 * Reads the text of an IL constant into a type code and a 64-bit value, or into a refusal whose
 * reason is shown in Korean. The entry point sorts the text by its first character and its prefix
 * before '#', and hands the rest to a reader for whole numbers, reals, durations, dates or clock
 * times. The readers check form and range first; a value that passes goes through one gate that
 * compares its type with the caller's mask of accepted types. Tables indexed by type code give the
 * names and limits, so their order must follow the codes. Nothing is kept between calls.
 */
#include "ileditor/host/ILConstant.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

// Gives the bit pattern of the value, copied with memcpy so that no pointer of the wrong type is
// read. 1.5 becomes 0x3FF8000000000000 as LREAL and 0x3FC00000 as REAL, where the upper 32 bits
// are zero. A type other than LREAL is treated as REAL, and the value must then be within float
// range, because the narrowing is undefined outside it; callers compare with FLT_MAX first.
std::uint64_t ILConstantRealBits(double value, int type)
{
    if (type == kILConstLreal) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    const auto f = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

namespace {

struct ILConstTypeRow {
    // Equals the row's place in the table, since lookups index the table by type code instead of
    // searching for this field.
    int type;
    const char* name;
    bool whole;            // a whole-number type (BYTE to ULINT)
    bool isSigned;         // SINT to LINT
    // Zero for REAL and LREAL, whose fit is decided without it. For a signed type the lowest value
    // is derived from it as -(highest + 1).
    std::uint64_t highest; // the largest value (whole types and BOOL)
};
// By type code, BOOL to LREAL.
constexpr ILConstTypeRow kILConstTypes[] = {
    {0, "BOOL", false, false, 1},
    {1, "BYTE", true, false, 0xFFu},
    {2, "WORD", true, false, 0xFFFFu},
    {3, "DWORD", true, false, 0xFFFFFFFFu},
    {4, "LWORD", true, false, ~std::uint64_t{0}},
    {5, "SINT", true, true, 0x7Fu},
    {6, "INT", true, true, 0x7FFFu},
    {7, "DINT", true, true, 0x7FFFFFFFu},
    {8, "LINT", true, true, 0x7FFFFFFFFFFFFFFFu},
    {9, "USINT", true, false, 0xFFu},
    {10, "UINT", true, false, 0xFFFFu},
    {11, "UDINT", true, false, 0xFFFFFFFFu},
    {12, "ULINT", true, false, ~std::uint64_t{0}},
    {13, "REAL", false, true, 0},
    {14, "LREAL", false, true, 0},
};
// Indexed by type code minus kILConstTime, so the names must stay in the order of the codes from
// there to kILConstString.
const char* const kILConstOtherNames[] = {"TIME", "DATE", "TIME_OF_DAY", "DATE_AND_TIME", "STRING"};

// The order in which an untyped whole number looks for its type.
constexpr int kILConstUntypedOrder[] = {6, 7, 8, 12, 5, 9, 10, 11, 1, 2, 3, 4, 13, 14, 0};

// Bit n of the mask stands for type code n: 0x40 accepts INT (6) alone. The range test comes first
// because shifting a 32-bit value by 32 or more, or by a negative count, is undefined.
bool ILConstAccepts(std::uint32_t accepted, int type)
{
    return type >= 0 && type < 32 && ((accepted >> type) & 1u) != 0;
}

// Converts byte by byte, so the length stays the same and an offset found in the result is valid
// in the original text. The cast is needed because toupper is undefined for negative char values.
std::string ILConstUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

ILConstantReading ILConstRefused(std::string reason)
{
    ILConstantReading r;
    r.form = ILConstantReading::Form::refused;
    r.refusal = std::move(reason);
    return r;
}

// The one place where a taken reading is made, so the accepted mask holds for each kind of
// constant. It runs after the checks of form and range: a malformed constant is refused for its
// form even where its type would not be accepted either.
ILConstantReading ILConstTaken(int type, std::uint64_t value, std::uint32_t accepted)
{
    if (!ILConstAccepts(accepted, type))
        return ILConstRefused(std::string("이 행은 ") + ILConstantTypeName(type) + " 상수를 받지 않습니다.");
    ILConstantReading r;
    r.form = ILConstantReading::Form::taken;
    r.type = type;
    r.value = value;
    return r;
}

// A whole number read: its sign and its magnitude.
struct ILConstWhole {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

const char* ILConstDigitRule(int base)
{
    switch (base) {
    case 2: return "2진수에는 0과 1만 쓸 수 있습니다.";
    case 8: return "8진수에는 0부터 7까지만 쓸 수 있습니다.";
    case 16: return "16진수에는 0부터 9까지와 A부터 F까지만 쓸 수 있습니다.";
    default: return "10진수에는 0부터 9까지만 쓸 수 있습니다.";
    }
}

// Digits of base with single underscores between them; the refusal when they are not.
std::optional<std::string> ILConstReadDigits(std::string_view digits, int base, std::uint64_t& magnitude)
{
    // An empty text must be caught here, because front() and back() on an empty view are
    // undefined.
    if (digits.empty())
        return std::string("숫자가 없습니다.");
    if (digits.front() == '_' || digits.back() == '_' || digits.find("__") != std::string_view::npos)
        return std::string("밑줄(_)은 숫자와 숫자 사이에 하나씩만 쓸 수 있습니다.");
    magnitude = 0;
    bool tooLarge = false;
    for (char c : digits) {
        if (c == '_')
            continue;
        const int u = std::toupper(static_cast<unsigned char>(c));
        int d = -1;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'A' && u <= 'F')
            d = 10 + u - 'A';
        if (d < 0 || d >= base)
            return std::string(ILConstDigitRule(base));
        const auto b = static_cast<std::uint64_t>(base);
        // Tests before multiplying whether magnitude * b + d would pass 64 bits. The excess is
        // only noted and the loop goes on, so a wrong digit further along is reported in
        // preference to the size.
        if (magnitude > (~std::uint64_t{0} - static_cast<std::uint64_t>(d)) / b)
            tooLarge = true;
        magnitude = magnitude * b + static_cast<std::uint64_t>(d);
    }
    if (tooLarge)
        return std::string("64비트에 들지 않는 큰 수입니다 (ULINT 0..18446744073709551615).");
    return std::nullopt;
}

// A whole number, decimal with an optional sign or based ("16#FF"); nullopt with the refusal set
// when it is malformed.
std::optional<ILConstWhole> ILConstReadWhole(std::string_view text, std::string& refusal)
{
    ILConstWhole whole;
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) {
        const std::string_view base = text.substr(0, hash);
        // The base is compared as text, so a sign before it, as in "-16#FF", is refused here, and
        // so is 10#.
        if (base != "2" && base != "8" && base != "16") {
            refusal = "진법은 2#, 8#, 16# 중 하나여야 합니다.";
            return std::nullopt;
        }
        if (auto bad =
                ILConstReadDigits(text.substr(hash + 1), std::atoi(std::string(base).c_str()), whole.magnitude)) {
            refusal = *bad;
            return std::nullopt;
        }
        return whole;
    }
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        whole.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (auto bad = ILConstReadDigits(text, 10, whole.magnitude)) {
        refusal = *bad;
        return std::nullopt;
    }
    // Minus zero is made plain zero. Otherwise unsigned types would refuse "-0", and the magnitude
    // - 1 of the fit test would wrap to the largest 64-bit number.
    if (whole.magnitude == 0)
        whole.negative = false;
    return whole;
}

// Whether text is written as a real: digits, then a fraction or an exponent (or both).
bool ILConstLooksReal(std::string_view text)
{
    // A text with '#' is ruled out because E is also a hexadecimal digit: 16#1E is a whole number,
    // 1E3 a real.
    return text.find('#') == std::string_view::npos && text.find_first_of(".eE") != std::string_view::npos;
}

// A real: [sign] digits [. digits] [E [sign] digits], with underscores between digits.
std::optional<double> ILConstReadReal(std::string_view text, std::string& refusal)
{
    // Collects the number without its underscores, which strtod would stop at: "1_000.5" is
    // converted from "1000.5".
    std::string plain;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        plain += text[at++];
    // Reads one run of digits from the current position and appends it to plain. The same step
    // serves the whole part, the fraction and the exponent; each must have at least one digit when
    // present, so "1." and "1E" are refused, each with its own reason.
    auto digits = [&](const char* missing) {
        const std::size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            ++at;
        const std::string_view part = text.substr(start, at - start);
        if (part.empty()) {
            refusal = missing;
            return false;
        }
        if (part.front() == '_' || part.back() == '_' || part.find("__") != std::string_view::npos) {
            refusal = "밑줄(_)은 숫자와 숫자 사이에 하나씩만 쓸 수 있습니다.";
            return false;
        }
        for (char c : part)
            if (c != '_')
                plain += c;
        return true;
    };
    if (!digits("소수점 앞에 숫자가 없습니다."))
        return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        plain += text[at++];
        if (!digits("소수점 뒤에 숫자가 없습니다."))
            return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        plain += 'E';
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            plain += text[at++];
        if (!digits("지수(E) 뒤에 숫자가 없습니다."))
            return std::nullopt;
    }
    if (at != text.size()) {
        refusal = "실수는 1.5 나 1.5E2 처럼 씁니다.";
        return std::nullopt;
    }
    const double value = std::strtod(plain.c_str(), nullptr);
    // strtod returns an infinity when the number is too large, as for 1E400. One too close to zero
    // comes back as zero or a tiny value and is accepted.
    if (!std::isfinite(value)) {
        refusal = "LREAL 의 범위를 벗어납니다.";
        return std::nullopt;
    }
    return value;
}

// REAL and LREAL take any whole number, even when it has to be rounded. Other types index the
// table, so type must be a valid code up to LREAL.
bool ILConstWholeFits(const ILConstWhole& w, int type)
{
    if (type == kILConstReal || type == kILConstLreal)
        return true;
    const ILConstTypeRow& row = kILConstTypes[type];
    // For SINT, -128 gives 128 - 1 = 127, which is within highest, and -129 gives 128, which is
    // not. Subtracting one avoids highest + 1 on the other side; the magnitude cannot be zero
    // here, since the reader drops the sign of a zero.
    if (w.negative)
        return row.isSigned && w.magnitude - 1 <= row.highest; // the lowest is -(highest + 1)
    return w.magnitude <= row.highest;
}

// Expects a number that already passed the fit test. A true BOOL is stored as 0xFF, not 1. A
// negative number is its two's complement over the full 64 bits whatever the type, so -5 as INT
// gives 0xFFFFFFFFFFFFFFFB.
std::uint64_t ILConstWholeValue(const ILConstWhole& w, int type)
{
    if (type == kILConstReal || type == kILConstLreal) {
        const double v = static_cast<double>(w.magnitude);
        return ILConstantRealBits(w.negative ? -v : v, type);
    }
    if (type == kILConstBool)
        return w.magnitude != 0 ? 0xFFu : 0u;
    return w.negative ? ~w.magnitude + 1 : w.magnitude;
}

std::string ILConstRangeRefusal(int type)
{
    return std::string(ILConstantTypeName(type)) + " 상수는 " + ILConstantRangeText(type) + " 범위여야 합니다.";
}

ILConstantReading ILConstReal(double value, int type, std::uint32_t accepted)
{
    // The limit is tested before the bits are taken, as the conversion to float needs a value in
    // range.
    if (type == kILConstReal && std::fabs(value) > FLT_MAX)
        return ILConstRefused("REAL 상수는 -3.4028235E38..3.4028235E38 범위여야 합니다.");
    return ILConstTaken(type, ILConstantRealBits(value, type), accepted);
}

// A constant of a named number type: INT#5, INT#16#7F, REAL#1.5, BOOL#TRUE.
ILConstantReading ILConstTyped(int type, std::string_view rest, std::uint32_t accepted)
{
    const std::string upper = ILConstUpper(rest);
    if (type == kILConstBool && (upper == "TRUE" || upper == "FALSE"))
        return ILConstTaken(type, upper == "TRUE" ? 0xFFu : 0u, accepted);
    std::string refusal;
    if (ILConstLooksReal(rest) && upper.find('#') == std::string::npos) {
        if (type != kILConstReal && type != kILConstLreal)
            return ILConstRefused(std::string(ILConstantTypeName(type)) +
                                  " 상수에는 소수점이나 지수를 쓸 수 없습니다.");
        const auto real = ILConstReadReal(rest, refusal);
        return real ? ILConstReal(*real, type, accepted) : ILConstRefused(refusal);
    }
    const auto whole = ILConstReadWhole(rest, refusal);
    if (!whole)
        return ILConstRefused(refusal);
    // BOOL is handled before the general range test so that its refusal lists the allowed
    // spellings instead of a range.
    if (type == kILConstBool)
        return whole->magnitude <= 1 && !whole->negative
                   ? ILConstTaken(type, ILConstWholeValue(*whole, type), accepted)
                   : ILConstRefused("BOOL 상수는 TRUE, FALSE, 0, 1 중 하나입니다.");
    if (type == kILConstReal || type == kILConstLreal) {
        const double v = static_cast<double>(whole->magnitude);
        return ILConstReal(whole->negative ? -v : v, type, accepted);
    }
    if (!ILConstWholeFits(*whole, type))
        return ILConstRefused(ILConstRangeRefusal(type));
    return ILConstTaken(type, ILConstWholeValue(*whole, type), accepted);
}

// An untyped number: the first type the place takes that holds it.
ILConstantReading ILConstUntyped(std::string_view text, std::uint32_t accepted)
{
    std::string refusal;
    if (ILConstLooksReal(text)) {
        const auto real = ILConstReadReal(text, refusal);
        if (!real)
            return ILConstRefused(refusal);
        if (ILConstAccepts(accepted, kILConstReal) && std::fabs(*real) <= FLT_MAX)
            return ILConstTaken(kILConstReal, ILConstantRealBits(*real, kILConstReal), accepted);
        if (ILConstAccepts(accepted, kILConstLreal))
            return ILConstTaken(kILConstLreal, ILConstantRealBits(*real, kILConstLreal), accepted);
        // Reached only when the number cannot be taken, and used to choose the reason: beyond
        // FLT_MAX, as with 1E39, it is the range of REAL; otherwise the gate says that REAL is not
        // accepted.
        return ILConstReal(*real, kILConstReal, accepted);
    }
    const auto whole = ILConstReadWhole(text, refusal);
    if (!whole)
        return ILConstRefused(refusal);
    int widest = -1;
    // The first accepted type in the list that holds the number wins, not the narrowest: where INT
    // and DINT are accepted, 5 becomes INT and 40000 becomes DINT. BOOL comes last, so 1 is a BOOL
    // only where no number type is accepted.
    for (int type : kILConstUntypedOrder) {
        if (!ILConstAccepts(accepted, type))
            continue;
        if (ILConstWholeFits(*whole, type))
            return ILConstTaken(type, ILConstWholeValue(*whole, type), accepted);
        // The taken type that comes nearest: the widest, a signed one first for a negative number.
        auto rank = [&](int t) {
            // Pairs compare by their first member, then by the second. For -200 with SINT and BYTE
            // accepted, SINT ranks higher although BYTE has the larger highest value, so the
            // refusal names SINT and -128..127.
            return std::pair{whole->negative && kILConstTypes[t].isSigned, kILConstTypes[t].highest};
        };
        if (type != kILConstReal && type != kILConstLreal && (widest < 0 || rank(type) > rank(widest)))
            widest = type;
    }
    if (widest < 0)
        return ILConstRefused("이 행은 수 상수를 받지 않습니다.");
    return ILConstRefused(std::string("이 행이 받는 타입 중 가장 넓은 ") + ILConstantTypeName(widest) + " 의 범위 " +
                          ILConstantRangeText(widest) + " 를 벗어납니다.");
}

// A duration: parts of a number and a unit (D, H, M, S, MS), the last may have a fraction;
// milliseconds.
ILConstantReading ILConstDuration(std::string_view rest, std::uint32_t accepted)
{
    const std::string body = ILConstUpper(rest);
    std::size_t at = 0;
    bool negative = false;
    if (at < body.size() && (body[at] == '-' || body[at] == '+'))
        negative = body[at++] == '-';
    if (at == body.size())
        return ILConstRefused("T# 뒤에 시간이 없습니다. T#1S500MS 처럼 씁니다.");
    const char* const unitRule = "시간의 각 부분에는 단위(D, H, M, S, MS)를 붙여야 합니다. T#1S500MS 처럼 씁니다.";
    double total = 0;
    while (at < body.size()) {
        // One underscore may stand before a part, as in T#1H_30M. A trailing one leaves an empty
        // number behind it and is refused.
        if (body[at] == '_' && at > 0)
            ++at;
        const std::size_t start = at;
        while (at < body.size() && (std::isdigit(static_cast<unsigned char>(body[at])) || body[at] == '.'))
            ++at;
        const std::string number = body.substr(start, at - start);
        char* end = nullptr;
        const double amount = number.empty() ? 0 : std::strtod(number.c_str(), &end);
        // strtod must use up the whole run of digits and points; for "1.2.3" it stops after "1.2",
        // and the part is refused.
        if (number.empty() || end != number.c_str() + number.size())
            return ILConstRefused(unitRule);
        double unit = 0;
        // MS has to be tried before the single letters, or the M of "500MS" would be taken as
        // minutes.
        if (body.compare(at, 2, "MS") == 0) {
            unit = 1;
            at += 2;
        } else if (at < body.size() && std::strchr("DHMS", body[at]) != nullptr) {
            unit = body[at] == 'D' ? 86400000 : body[at] == 'H' ? 3600000 : body[at] == 'M' ? 60000 : 1000;
            ++at;
        } else {
            return ILConstRefused(unitRule);
        }
        // Parts are simply added up: T#1S500MS is 1000 + 500 = 1500, and a part may exceed the
        // next unit, so T#90M is 5400000.
        total += amount * unit;
    }
    const double ms = std::round(negative ? -total : total);
    // Checked before the cast, since converting a double outside the 32-bit range is undefined.
    // Going through uint32_t then leaves the upper half zero: -1000 ms is stored as 0xFFFFFC18.
    if (ms > 2147483647.0 || ms < -2147483648.0)
        return ILConstRefused("TIME 상수는 T#-24D20H31M23S648MS..T#24D20H31M23S647MS 범위여야 합니다.");
    return ILConstTaken(kILConstTime, static_cast<std::uint32_t>(static_cast<std::int32_t>(ms)), accepted);
}

// Days since 1970-01-01 of a civil date (the proleptic Gregorian calendar).
std::int64_t ILConstDaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the end, so January and February
    // belong to the year before. For 1970-01-01 that makes y 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::optional<std::int64_t> ILConstDateSeconds(const std::string& text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    int used = 0;
    // %n stores how many characters were read, and comparing it with the length refuses anything
    // after the day. The years up to 2105 keep the seconds within an unsigned 32-bit value, which
    // runs out in February 2106.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used) != 3 || used != static_cast<int>(text.size()) ||
        y < 1970 || y > 2105 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    return ILConstDaysFromCivil(y, m, d) * 86400;
}

std::optional<std::int64_t> ILConstClockMs(const std::string& text)
{
    unsigned h = 0, m = 0;
    double s = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%2u:%2u:%lf%n", &h, &m, &s, &used) != 3 || used != static_cast<int>(text.size()) ||
        h > 23 || m > 59 || s < 0 || s >= 60)
        return std::nullopt;
    // Milliseconds since midnight, with the seconds' fraction rounded: 08:30:00 gives 28800000 +
    // 1800000 = 30600000.
    return static_cast<std::int64_t>(h) * 3600000 + m * 60000 + std::llround(s * 1000);
}

// The date and the clock of a DT constant: display form (2024-1-5-12:30:45) or the line's stored
// form (20240105123045).
bool ILConstDateAndTimeParts(const std::string& rest, std::string& date, std::string& clock)
{
    std::size_t dash = std::string::npos;
    int dashes = 0;
    // The third dash separates date and clock, the first two being part of the date:
    // "2024-03-01-08:30:00" splits into "2024-03-01" and "08:30:00".
    for (std::size_t i = 0; i < rest.size() && dashes < 3; ++i)
        if (rest[i] == '-' && ++dashes == 3)
            dash = i;
    if (dash != std::string::npos) {
        date = rest.substr(0, dash);
        clock = rest.substr(dash + 1);
        return true;
    }
    const bool digits = !rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos;
    // Eight digits of date and four of hour and minute leave one to five for the seconds. The
    // first two are whole seconds and the others a fraction: "20240105123045250" gives the clock
    // "12:30:45.250". The parts are only cut here; their ranges are checked by the date and clock
    // readers.
    if (!digits || rest.size() < 13 || rest.size() > 17)
        return false;
    date = rest.substr(0, 4) + "-" + rest.substr(4, 2) + "-" + rest.substr(6, 2);
    const std::string seconds = rest.substr(12);
    clock = rest.substr(8, 2) + ":" + rest.substr(10, 2) + ":" + seconds.substr(0, 2);
    if (seconds.size() > 2)
        clock.append(".").append(seconds, 2, std::string::npos);
    return true;
}

} // namespace

const char* ILConstantTypeName(int type)
{
    if (type >= 0 && type <= kILConstLreal)
        return kILConstTypes[type].name;
    if (type >= kILConstTime && type <= kILConstString)
        return kILConstOtherNames[type - kILConstTime];
    return "";
}

// Empty for REAL, LREAL and codes outside the table. SINT gives "-128..127"; for LINT, highest + 1
// is computed unsigned, so 9223372036854775808 does not overflow.
std::string ILConstantRangeText(int type)
{
    if (type < 0 || type > kILConstUlint)
        return {};
    const ILConstTypeRow& row = kILConstTypes[type];
    // Appended rather than added to a literal, which GCC 12 warns about wrongly (-Wrestrict).
    std::string range = row.isSigned ? std::string("-").append(std::to_string(row.highest + 1)) : std::string("0");
    return range.append("..").append(std::to_string(row.highest));
}

ILConstantReading ReadILConstant(std::string_view text, std::uint32_t accepted)
{
    if (text.empty())
        return {};
    // Quoted text is taken first, so that 'T#1S' or 'TRUE' stays a string. The quotes are removed,
    // and the size test keeps a single apostrophe from serving as both of them.
    if (text.front() == '\'') {
        if (text.size() < 2 || text.back() != '\'')
            return ILConstRefused("문자열 상수는 작은따옴표(')로 닫아야 합니다.");
        ILConstantReading r = ILConstTaken(kILConstString, 0, accepted);
        r.text = std::string(text.substr(1, text.size() - 2));
        return r;
    }
    const std::string upper = ILConstUpper(text);
    if (upper == "TRUE" || upper == "FALSE")
        return ILConstTaken(kILConstBool, upper == "TRUE" ? 0xFFu : 0u, accepted);
    const std::size_t hash = upper.find('#');
    if (hash != std::string::npos) {
        const std::string prefix = upper.substr(0, hash);
        // Cut from the original text, as the prefix alone needs upper case here; readers that need
        // it convert the rest themselves.
        const std::string_view rest = text.substr(hash + 1);
        if (prefix == "T" || prefix == "TIME")
            return ILConstDuration(rest, accepted);
        if (prefix == "D" || prefix == "DATE") {
            const auto seconds = ILConstDateSeconds(std::string(rest));
            return seconds ? ILConstTaken(kILConstDate, static_cast<std::uint32_t>(*seconds), accepted)
                           : ILConstRefused("DATE 상수는 D#2024-03-01 처럼 1970년부터 2105년까지의 날짜로 씁니다.");
        }
        if (prefix == "TOD" || prefix == "TIME_OF_DAY") {
            const auto ms = ILConstClockMs(std::string(rest));
            return ms ? ILConstTaken(kILConstTimeOfDay, static_cast<std::uint32_t>(*ms), accepted)
                      : ILConstRefused("TIME_OF_DAY 상수는 TOD#08:30:00 처럼 씁니다.");
        }
        if (prefix == "DT" || prefix == "DATE_AND_TIME") {
            std::string date, clock;
            const bool parts = ILConstDateAndTimeParts(std::string(rest), date, clock);
            const auto seconds = parts ? ILConstDateSeconds(date) : std::nullopt;
            const auto ms = parts ? ILConstClockMs(clock) : std::nullopt;
            if (!seconds || !ms)
                return ILConstRefused("DATE_AND_TIME 상수는 DT#2024-03-01-08:30:00 처럼 씁니다.");
            // The seconds since 1970 are shifted above the low 16 bits, which stay zero, and a
            // fraction of a second is dropped: 1970-01-02-00:00:01 is stored as 86401 << 16.
            const auto at = static_cast<std::uint64_t>(*seconds + *ms / 1000);
            return ILConstTaken(kILConstDateAndTime, at << 16, accepted);
        }
        for (const ILConstTypeRow& row : kILConstTypes)
            if (prefix == row.name)
                return ILConstTyped(row.type, rest, accepted);
        // A prefix of digits is a number base, so the whole text is passed on and 16#FF is typed
        // like any untyped number.
        if (!prefix.empty() && prefix.find_first_not_of("0123456789") == std::string::npos)
            return ILConstUntyped(text, accepted);
        if (!prefix.empty() && (std::isalpha(static_cast<unsigned char>(prefix[0])) || prefix[0] == '_'))
            return ILConstRefused("'" + prefix + "#' 은(는) 상수의 타입이 아닙니다.");
        return {};
    }
    // Only a digit, directly or after one sign, starts a plain number. Other text, such as a name,
    // gets a default reading without a reason, so the caller can tell it from a malformed
    // constant.
    const std::size_t at = (text.front() == '-' || text.front() == '+') ? 1 : 0;
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        return ILConstUntyped(text, accepted);
    return {};
}
