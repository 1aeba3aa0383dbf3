#pragma once
// Moving values between a dialog's edit controls and its members, as the class library's dialog
// data exchange did: texts keyed by control id go out to the controls, and come back parsed and
// checked, stopping at the first control that does not hold an acceptable value. Kept free of
// widgets so the rules can be tested without showing a dialog.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Texts of a dialog's edit controls by control id (UTF-8).
using CDialogTexts = std::map<int, std::string>;

// Why a dialog cannot be confirmed: the control to give the focus to and the message to show.
struct CDataExchangeError {
    int nControlId = 0;
    std::string strMessage;
    bool operator==(const CDataExchangeError&) const = default;
};

// Names of elements are limited in code page 949 bytes, the unit the edit controls counted in.
inline constexpr std::size_t nMaxNameBytes = 50;

// The standard messages of the data exchange (the dialogs' own message is the duplicate name).
inline constexpr const char* kMsgEnterInteger = "정수를 입력하십시오.";
inline constexpr const char* kMsgEnterNumber = "숫자를 입력하십시오.";
std::string MakeIntRangeMessage(std::int32_t minValue, std::int32_t maxValue);
std::string MakeMaxBytesMessage(std::size_t maxBytes);

// An integer as typed: optional blanks, an optional sign, decimal digits, optional blanks. Empty
// text, other characters and values outside the 32-bit range are refused (nullopt).
std::optional<std::int32_t> ParseDialogInt(std::string_view text);
// "%d".
std::string FormatDialogInt(std::int32_t value);

// A number of amperes as typed, in hundredths: optional blanks, an optional sign, decimal digits with
// an optional decimal point, optional blanks ("5.9" is 590, "3.75" 375, ".5" 50). A third decimal
// rounds half away from zero and later ones are dropped. The whole amperes must lie in the 32-bit
// range; anything else is refused (nullopt).
std::optional<std::int64_t> ParseDialogHundredths(std::string_view text);
// The shortest form of the amperes: "5", "5.9", "3.75", "-0.5".
std::string FormatDialogHundredths(std::int64_t hundredths);

// Each reads one control's text into `value`; a control missing from `texts` counts as empty.
std::optional<CDataExchangeError> ExchangeInt(const CDialogTexts& texts, int id, std::int32_t& value);
std::optional<CDataExchangeError> ExchangeIntRange(const CDialogTexts& texts, int id, std::int32_t& value,
                                                   std::int32_t minValue, std::int32_t maxValue);
// Amperes to the hundredth (ParseDialogHundredths).
std::optional<CDataExchangeError> ExchangeHundredths(const CDialogTexts& texts, int id, std::int64_t& hundredths);
// A text of at most maxBytes bytes in code page 949.
std::optional<CDataExchangeError> ExchangeText(const CDialogTexts& texts, int id, std::string& value,
                                               std::size_t maxBytes);
