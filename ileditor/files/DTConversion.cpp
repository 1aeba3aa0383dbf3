/*
 * Converts DT# literals between a separated form, such as DT#1990-01-02-15:30:45, and a compact
 * run of digits, DT#19900102153045. Each direction parses through views into the caller's string
 * and assigns the result only at the end, so a refused text returns 0 unchanged. The char-buffer
 * overloads wrap the string ones through one bounded helper.
 */
#include "ileditor/files/DTConversion.h"

#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILStrings.h"

#include <cstring>
#include <string_view>

enum : int { kILStrDTHundredths = 16643 };

static bool DTIsDigits(std::string_view s, std::size_t minLength, std::size_t maxLength)
{
    if (s.size() < minLength || s.size() > maxLength) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

static bool DTHasPrefix(std::string_view s)
{
    return s.size() >= 3 && (s[0] == 'D' || s[0] == 'd') && (s[1] == 'T' || s[1] == 't') && s[2] == '#';
}

// The field up to the separator, which must be there; the rest after it.
static bool DTTakeField(std::string_view& rest, char separator, std::string_view* field)
{
    // Splits at the first separator; when there is none, neither rest nor field is changed.
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) {
        return false;
    }
    *field = rest.substr(0, at);
    rest.remove_prefix(at + 1);
    return true;
}

// Expects a field already checked to hold one or two digits: "3" becomes "03", which keeps the
// compact form's columns fixed.
static void DTAppendPadded(std::string& out, std::string_view field)
{
    if (field.size() == 1) {
        out += '0';
    }
    out += field;
}

int DTOutConversion(std::string& text)
{
    const std::string_view s = text;
    // Prefix, year, month, day, hour, minute, then one to five digits: the second (one or two
    // digits) or the second and the hundredths.
    constexpr std::size_t kHead = 3 + 4 + 8;
    // Total length must be 16 to 20, so at most 17 digits follow the prefix and the limit of 64 is
    // never reached.
    if (!DTHasPrefix(s) || s.size() < kHead + 1 || s.size() > kHead + 5 || !DTIsDigits(s.substr(3), 1, 64)) {
        return 0;
    }
    std::string out;
    // Room for the six characters that can be added: three dashes, two colons and a point.
    out.reserve(s.size() + 6);
    out.append(s.substr(0, 7));
    out += '-';
    out.append(s.substr(7, 2));
    out += '-';
    out.append(s.substr(9, 2));
    out += '-';
    out.append(s.substr(11, 2));
    out += ':';
    out.append(s.substr(13, 2));
    out += ':';
    std::string_view rest = s.substr(kHead);
    // More than two digits means a fraction follows the second: "45123" gives "45.12", while "45"
    // or "5" is copied as it is.
    if (rest.size() > 2) {
        out.append(rest.substr(0, 2));
        out += '.';
        rest.remove_prefix(2);
    }
    // The hundredths (or the second); a third fraction digit is not shown.
    out.append(rest.substr(0, 2));
    text = std::move(out);
    return 1;
}

int DTInConversion(std::string& text, ILHost* host)
{
    std::string_view rest = text;
    if (!DTHasPrefix(rest)) {
        return 0;
    }
    std::string_view year, month, day, hour, minute, second, last;
    rest.remove_prefix(3);
    if (!DTTakeField(rest, '-', &year) || !DTTakeField(rest, '-', &month) || !DTTakeField(rest, '-', &day) ||
        !DTTakeField(rest, ':', &hour) || !DTTakeField(rest, ':', &minute)) {
        return 0;
    }
    // The presence of a point decides whether last holds the fraction or the second. A further
    // point stays in last and fails the digit check.
    const bool fraction = rest.find('.') != std::string_view::npos;
    if (fraction) {
        DTTakeField(rest, '.', &second);
        last = rest;
    } else {
        last = rest;
    }
    if (!DTIsDigits(year, 4, 4) || !DTIsDigits(month, 1, 2) || !DTIsDigits(day, 1, 2) || !DTIsDigits(hour, 1, 2) ||
        !DTIsDigits(minute, 1, 2) || (fraction && !DTIsDigits(second, 1, 2)) ||
        !DTIsDigits(last, 1, fraction ? 3 : 2)) {
        return 0;
    }
    std::string out(std::string_view(text).substr(0, 3));
    out += year;
    DTAppendPadded(out, month);
    DTAppendPadded(out, day);
    DTAppendPadded(out, hour);
    DTAppendPadded(out, minute);
    if (fraction) {
        // The second is padded only before a fraction, because the reverse conversion splits after
        // two digits: "5.7" must become "057", not "57".
        DTAppendPadded(out, second);
    }
    out += last;
    // The third digit is still stored and the conversion succeeds; without a host the notice is
    // skipped.
    if (fraction && last.size() == 3 && host) {
        host->ILMessageBox(kILStrDTHundredths, ILLoadString(kILStrDTHundredths), ILLoadString(kILStrCaption),
                           kILMbOk | kILMbIconStop);
    }
    text = std::move(out);
    return 1;
}

// Runs a conversion on a bounded field: the text is read only within capacity and written back only
// when it fits with its terminator.
template <typename Convert> static int DTConvertField(char* text, std::size_t capacity, Convert convert)
{
    if (!text || capacity == 0) {
        return 0;
    }
    const void* end = std::memchr(text, 0, capacity);
    std::string s(text, end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : capacity);
    // A longer result needs room too: DT#1990-01-02-15:30:45 has 22 characters and needs a
    // capacity of 23. Otherwise the buffer keeps its old text.
    if (!convert(s) || s.size() + 1 > capacity) {
        return 0;
    }
    std::memcpy(text, s.c_str(), s.size() + 1);
    return 1;
}

int DTOutConversion(char* text, std::size_t capacity)
{
    return DTConvertField(text, capacity, [](std::string& s) { return DTOutConversion(s); });
}

int DTInConversion(char* text, std::size_t capacity, ILHost* host)
{
    return DTConvertField(text, capacity, [host](std::string& s) { return DTInConversion(s, host); });
}
