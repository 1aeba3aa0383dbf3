#include "ileditor/vorbel/VorbelLiterals.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

struct VorbelTypeName {
    const char* name;
    std::uint32_t type;
};
constexpr VorbelTypeName kVorbelNumberTypes[] = {
    {"BOOL", 0}, {"BYTE", 1},  {"WORD", 2},  {"DWORD", 3},  {"LWORD", 4},  {"SINT", 5},  {"INT", 6},    {"DINT", 7},
    {"LINT", 8}, {"USINT", 9}, {"UINT", 10}, {"UDINT", 11}, {"ULINT", 12}, {"REAL", 13}, {"LREAL", 14},
};
constexpr std::uint32_t kVorbelBool = 0;
constexpr std::uint32_t kVorbelInt = 6;
constexpr std::uint32_t kVorbelReal = 13;
constexpr std::uint32_t kVorbelLreal = 14;
constexpr std::uint32_t kVorbelTime = 15;
constexpr std::uint32_t kVorbelDate = 16;
constexpr std::uint32_t kVorbelTimeOfDay = 17;
constexpr std::uint32_t kVorbelDateAndTime = 18;
constexpr std::uint32_t kVorbelString = 19;

std::string VorbelUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Digits with the underscores a literal may carry between them taken out.
std::string VorbelDigits(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (c != '_')
            digits += c;
    return digits;
}

bool VorbelWhole(const std::string& text, int base, long long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, base);
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    value = v;
    return true;
}

bool VorbelReal(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// A number, with an optional base ("16#FF") or as a real ("1.5", "2E3").
std::optional<VorbelLiteral> VorbelNumber(std::string_view text, std::optional<std::uint32_t> type)
{
    const std::string digits = VorbelDigits(text);
    const std::size_t hash = digits.find('#');
    long long whole = 0;
    if (hash != std::string::npos) {
        long long base = 0;
        if (!VorbelWhole(digits.substr(0, hash), 10, base) || (base != 2 && base != 8 && base != 16))
            return std::nullopt;
        if (!VorbelWhole(digits.substr(hash + 1), static_cast<int>(base), whole))
            return std::nullopt;
    } else if (!VorbelWhole(digits, 10, whole)) {
        double real = 0;
        if (!VorbelReal(digits, real))
            return std::nullopt;
        const std::uint32_t t = type.value_or(kVorbelReal);
        if (t != kVorbelReal && t != kVorbelLreal)
            return std::nullopt;
        return VorbelLiteral{t, VorbelRealBits(real, t), {}};
    }
    const std::uint32_t t = type.value_or(kVorbelInt);
    if (t == kVorbelReal || t == kVorbelLreal)
        return VorbelLiteral{t, VorbelRealBits(static_cast<double>(whole), t), {}};
    if (t == kVorbelBool)
        return whole == 0 || whole == 1 ? std::optional(VorbelLiteral{t, whole ? 0xFFu : 0u, {}}) : std::nullopt;
    return VorbelLiteral{t, static_cast<std::uint64_t>(whole), {}};
}

// A duration: "5s", "1h30m", "1.5s", "-200ms"; milliseconds.
std::optional<std::int64_t> VorbelDuration(std::string_view text)
{
    std::string body = VorbelUpper(VorbelDigits(text));
    bool negative = false;
    if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
        negative = body[0] == '-';
        body.erase(0, 1);
    }
    if (body.empty())
        return std::nullopt;
    double total = 0;
    std::size_t at = 0;
    while (at < body.size()) {
        std::size_t end = at;
        while (end < body.size() && (std::isdigit(static_cast<unsigned char>(body[end])) || body[end] == '.'))
            ++end;
        double amount = 0;
        if (end == at || !VorbelReal(body.substr(at, end - at), amount))
            return std::nullopt;
        double unit = 0;
        if (body.compare(end, 2, "MS") == 0) {
            unit = 1, end += 2;
        } else if (end < body.size()) {
            switch (body[end]) {
            case 'D': unit = 86400000; break;
            case 'H': unit = 3600000; break;
            case 'M': unit = 60000; break;
            case 'S': unit = 1000; break;
            default: return std::nullopt;
            }
            ++end;
        } else {
            return std::nullopt;
        }
        total += amount * unit;
        at = end;
    }
    if (total > 2147483647.0)
        return std::nullopt;
    const auto ms = static_cast<std::int64_t>(std::llround(total));
    return negative ? -ms : ms;
}

// Days since 1970-01-01 of a civil date (the proleptic Gregorian calendar).
std::int64_t VorbelDaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::optional<std::int64_t> VorbelDateSeconds(std::string_view text)
{
    int y = 0;
    unsigned m = 0, d = 0;
    int used = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &used) != 3 || used != static_cast<int>(s.size()) ||
        y < 1970 || y > 2105 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    return VorbelDaysFromCivil(y, m, d) * 86400;
}

std::optional<std::int64_t> VorbelClockMs(std::string_view text)
{
    unsigned h = 0, m = 0;
    double s = 0;
    int used = 0;
    const std::string t(text);
    if (std::sscanf(t.c_str(), "%2u:%2u:%lf%n", &h, &m, &s, &used) != 3 || used != static_cast<int>(t.size()) ||
        h > 23 || m > 59 || s < 0 || s >= 60)
        return std::nullopt;
    return static_cast<std::int64_t>(h) * 3600000 + m * 60000 + std::llround(s * 1000);
}

} // namespace

std::optional<VorbelLiteral> ParseVorbelLiteral(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
        return VorbelLiteral{kVorbelString, 0, std::string(text.substr(1, text.size() - 2))};
    const std::string upper = VorbelUpper(text);
    if (upper == "TRUE" || upper == "FALSE")
        return VorbelLiteral{kVorbelBool, upper == "TRUE" ? 0xFFu : 0u, {}};
    const std::size_t hash = upper.find('#');
    const std::string prefix = hash == std::string::npos ? std::string() : upper.substr(0, hash);
    const std::string_view rest = hash == std::string::npos ? std::string_view() : text.substr(hash + 1);
    if (prefix == "T" || prefix == "TIME") {
        const auto ms = VorbelDuration(rest);
        return ms ? std::optional(VorbelLiteral{kVorbelTime, static_cast<std::uint32_t>(*ms), {}}) : std::nullopt;
    }
    if (prefix == "D" || prefix == "DATE") {
        const auto seconds = VorbelDateSeconds(rest);
        return seconds ? std::optional(VorbelLiteral{kVorbelDate, static_cast<std::uint32_t>(*seconds), {}})
                       : std::nullopt;
    }
    if (prefix == "TOD" || prefix == "TIME_OF_DAY") {
        const auto ms = VorbelClockMs(rest);
        return ms ? std::optional(VorbelLiteral{kVorbelTimeOfDay, static_cast<std::uint32_t>(*ms), {}}) : std::nullopt;
    }
    if (prefix == "DT" || prefix == "DATE_AND_TIME") {
        // The date, a dash, then the clock: the date has two dashes of its own.
        const std::size_t dash = rest.size() > 10 ? 10 : std::string_view::npos;
        if (dash == std::string_view::npos || rest[dash] != '-')
            return std::nullopt;
        const auto date = VorbelDateSeconds(rest.substr(0, dash));
        const auto clock = VorbelClockMs(rest.substr(dash + 1));
        if (!date || !clock)
            return std::nullopt;
        const auto seconds = static_cast<std::uint64_t>(*date + *clock / 1000);
        return VorbelLiteral{kVorbelDateAndTime, seconds << 16, {}};
    }
    for (const auto& [name, type] : kVorbelNumberTypes) {
        if (prefix == name) {
            if (type == kVorbelBool) {
                const std::string value = VorbelUpper(rest);
                if (value == "TRUE" || value == "FALSE")
                    return VorbelLiteral{type, value == "TRUE" ? 0xFFu : 0u, {}};
            }
            return VorbelNumber(rest, type);
        }
    }
    const std::size_t at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        return VorbelNumber(text, std::nullopt);
    return std::nullopt;
}

std::uint64_t VorbelStringPart(const std::string& text, int part)
{
    std::uint64_t v = 0;
    for (int b = 0; b < 8; ++b) {
        const std::size_t at = static_cast<std::size_t>(part) * 8 + static_cast<std::size_t>(b);
        const auto byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
        v |= static_cast<std::uint64_t>(byte) << (8 * b);
    }
    return v;
}

std::uint64_t VorbelRealBits(double value, std::uint32_t type)
{
    if (type == kVorbelLreal) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    const auto f = static_cast<float>(value);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
