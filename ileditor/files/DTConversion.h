#pragma once
// Date-and-time literals ("DT#...") are kept in the line records in a compact stored form without
// separators and are shown, typed and checked in a display form with them:
//   display  DT#yyyy-M-d-h:m:s[.cc]      e.g. DT#2024-1-5-12:30:45.25
//   stored   DT#yyyyMMddhhmm{s|ss cc}    e.g. DT#202401051230 45 25 (without the blank)
// Month, day, hour and minute (and the second when hundredths follow) are two digits in the stored
// form; the last field (the hundredths, or the second without them) is kept as typed. The fraction
// counts hundredths of a second; three fraction digits are kept but draw a notice, and the display
// form shows the first two of them.
//
// Both conversions accept only well-formed literals: the prefix "DT#" in either case, a four-digit
// year, fields of digits of the stated lengths. Anything else is left as it is and the result is 0,
// so a garbled or overlong text never makes them read or write out of bounds.
#include <cstddef>
#include <string>

class ILHost;

// Stored form to display form. Result 1 converted, 0 not a stored literal (text unchanged).
int DTOutConversion(std::string& text);
// Display form to stored form. host shows the notice on three fraction digits (may be null).
// Result 1 converted, 0 not a display literal (text unchanged).
int DTInConversion(std::string& text, ILHost* host);
// The same on a text field of capacity bytes (zero-terminated within it, or filling it). A result
// that does not fit with its terminator leaves the field unchanged and gives 0.
int DTOutConversion(char* text, std::size_t capacity);
int DTInConversion(char* text, std::size_t capacity, ILHost* host);
