/*
 * Turns edit texts into checked values and numbers back into texts, keeping no state between
 * calls. An exchange function looks up a text by control id, parses or measures it, and then
 * either assigns the caller's value or returns an error naming the control, with the value left
 * untouched. Mind the two meanings of nullopt: from a parser it is a refusal, from an exchange
 * function it is success.
 */
#include "model/ui/dialogs/DialogDataExchange.h"

#include "platform/text/CodePage.h"

#include <limits>

std::string MakeIntRangeMessage(std::int32_t minValue, std::int32_t maxValue)
{
    return std::to_string(minValue) + "에서 " + std::to_string(maxValue) + " 사이의 정수를 입력하십시오.";
}

std::string MakeMaxBytesMessage(std::size_t maxBytes)
{
    return std::to_string(maxBytes) + "자 이하로 입력하십시오.";
}

namespace {

bool IsDialogBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Leading blanks and a sign, as both number fields take them; `i` is left on the first digit.
bool SkipDialogBlanksAndSign(std::string_view text, std::size_t& i)
{
    i = 0;
    while (i < text.size() && IsDialogBlank(text[i]))
        ++i;
    bool negative = false;
    // One sign at most is taken and blanks after it are not skipped, so "+-5" and "- 5" leave `i`
    // on a non-digit and the callers refuse them.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return negative;
}

} // namespace

std::optional<std::int32_t> ParseDialogInt(std::string_view text)
{
    const auto isBlank = IsDialogBlank;
    std::size_t i = 0;
    const bool negative = SkipDialogBlanksAndSign(text, i);
    const std::size_t firstDigit = i;
    // Accumulated in 64 bits and refused as soon as it leaves the 32-bit range, so a long run of
    // digits cannot wrap into an accepted value.
    std::int64_t magnitude = 0;
    // The negative side reaches one further: "-2147483648" is accepted, while "2147483648" is
    // refused.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit)
            return std::nullopt;
        ++i;
    }
    // Catches empty text, blanks alone and a sign without digits.
    if (i == firstDigit)
        return std::nullopt;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // Anything left after the trailing blanks refuses the whole text, as in "12a" or "1 2".
    if (i != text.size())
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string FormatDialogInt(std::int32_t value)
{
    return std::to_string(value);
}

std::optional<std::int64_t> ParseDialogHundredths(std::string_view text)
{
    const auto isBlank = IsDialogBlank;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    const bool negative = SkipDialogBlanksAndSign(text, i);
    // The whole amperes are refused as soon as they leave the 32-bit range.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t whole = 0;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        whole = whole * 10 + (text[i] - '0');
        if (whole > limit)
            return std::nullopt;
        ++i;
        ++digits;
    }
    std::int64_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        int place = 0;
        while (i < text.size() && isDigit(text[i])) {
            const int d = text[i] - '0';
            // The first two decimals build the hundredths and the third only rounds them. "2.996"
            // gives 99, then 100, and the carry into the whole part comes from the sum below: 2 *
            // 100 + 100 = 300.
            if (place < 2)
                fraction = fraction * 10 + d;
            else if (place == 2 && d >= 5)
                fraction += 1;
            ++place;
            ++i;
            ++digits;
        }
        // Pads short fractions to two places: ".5" goes from 5 to 50, and "5." stays at 0.
        for (; place < 2; ++place)
            fraction *= 10;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass but a lone "."
    // does not.
    if (digits == 0)
        return std::nullopt;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    const std::int64_t magnitude = whole * 100 + fraction;
    // The sign is applied after rounding, which makes halves go away from zero: "-1.005" becomes
    // -101.
    return negative ? -magnitude : magnitude;
}

std::string FormatDialogHundredths(std::int64_t hundredths)
{
    const bool negative = hundredths < 0;
    // Unsigned, so the most negative value has a magnitude too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths) : hundredths;
    // The sign is written separately because the whole part may be 0: -50 has to give "-0.5", and
    // 50 / 100 alone would lose the minus.
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += '.';
        // The tenths digit is written even when it is 0, so 305 gives "3.05"; a zero hundredths
        // digit is dropped, so 590 gives "5.9".
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

namespace {
// The view points into `texts` and is valid only while that map entry lives unchanged.
std::string_view TextOf(const CDialogTexts& texts, int id)
{
    const auto it = texts.find(id);
    return it == texts.end() ? std::string_view{} : std::string_view{it->second};
}
} // namespace

std::optional<CDataExchangeError> ExchangeInt(const CDialogTexts& texts, int id, std::int32_t& value)
{
    const auto parsed = ParseDialogInt(TextOf(texts, id));
    if (!parsed)
        return CDataExchangeError{id, kMsgEnterInteger};
    value = *parsed;
    return std::nullopt;
}

std::optional<CDataExchangeError> ExchangeHundredths(const CDialogTexts& texts, int id, std::int64_t& hundredths)
{
    const auto parsed = ParseDialogHundredths(TextOf(texts, id));
    if (!parsed)
        return CDataExchangeError{id, kMsgEnterNumber};
    hundredths = *parsed;
    return std::nullopt;
}

std::optional<CDataExchangeError> ExchangeIntRange(const CDialogTexts& texts, int id, std::int32_t& value,
                                                   std::int32_t minValue, std::int32_t maxValue)
{
    // Parsed into a local first, so a number outside the range does not overwrite the caller's
    // value.
    std::int32_t parsed = 0;
    if (auto error = ExchangeInt(texts, id, parsed))
        return error;
    if (parsed < minValue || parsed > maxValue)
        return CDataExchangeError{id, MakeIntRangeMessage(minValue, maxValue)};
    value = parsed;
    return std::nullopt;
}

std::optional<CDataExchangeError> ExchangeText(const CDialogTexts& texts, int id, std::string& value,
                                               std::size_t maxBytes)
{
    const std::string_view text = TextOf(texts, id);
    // The limit counts code page 949 bytes although the text is UTF-8: a Hangul syllable takes
    // three bytes here but counts as two, so 25 of them fill a limit of 50.
    if (Cp949Length(text) > maxBytes)
        return CDataExchangeError{id, MakeMaxBytesMessage(maxBytes)};
    value = std::string(text);
    return std::nullopt;
}
