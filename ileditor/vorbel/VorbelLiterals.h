#pragma once
// Literal operands as the stand-in PLC knows them: a literal typed as an operand (5, 16#FF, 1.5,
// TRUE, T#5s, D#2024-03-01, TOD#08:30:00, DT#2024-03-01-08:30:00, 'text', INT#7) is monitored as
// its own value, never as a variable of the PLC that counts on with every scan.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct VorbelLiteral {
    std::uint32_t type = 0; // the environment's type code (0 BOOL, 6 INT, 13 REAL, 15 TIME, ...)
    // The 64-bit value field as the monitor entries carry it: BOOL 0xFF or 0, integers as they are,
    // REAL and LREAL their bits, TIME and TIME_OF_DAY milliseconds, DATE seconds since 1970, and
    // DATE_AND_TIME those seconds above 16 bits below the second.
    std::uint64_t value = 0;
    std::string text; // a STRING's characters
};

// The literal's type and value (an untyped number the first type that holds it: 5 an INT, 99999 a
// DINT), read as the editor's entry reads it; nothing when the text is not a literal (a name, a
// direct address, or a literal that does not read as its kind or lies outside its type's range).
std::optional<VorbelLiteral> ParseVorbelLiteral(std::string_view text);

// The 8 bytes of a STRING's text that the monitor entry `part` (0 to 3) carries.
std::uint64_t VorbelStringPart(const std::string& text, int part);
// The value field of a real: an LREAL's 64 bits, else a REAL's 32 bits (the value as a float).
std::uint64_t VorbelRealBits(double value, std::uint32_t type);
