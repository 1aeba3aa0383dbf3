#pragma once
// Constants as an operand of an IL line writes them: numbers (5, -3, 1_000, 1.5E2), based numbers
// (16#FF, 2#1010, 8#17), typed ones (INT#5, REAL#1.5, BOOL#1, INT#16#7F), TRUE and FALSE, durations
// (T#1S500MS, TIME#1S), dates and clocks (D#, TOD#, DT#) and strings ('text'). One reader for the
// whole editor and its environment: the entry takes a constant only where it fits a type the line
// takes, the monitor shows it as that type and value, and the force dialog reads what is typed into
// it the same way, so a constant can never be taken, shown or forced as another number.
//
// An untyped whole number takes the first type the line takes that holds it, in the order INT,
// DINT, LINT, ULINT, SINT, USINT, UINT, UDINT, BYTE, WORD, DWORD, LWORD, REAL, LREAL, BOOL (INT
// first, as a number typed alone is an INT; BOOL last, so that 1 is a BOOL only where nothing else
// is taken); an untyped real takes REAL, else LREAL. A typed constant is of its type and must lie
// in its range.
//
// The reader is plain C++ without Qt, linked by the plug-in and by the stand-in environment alike.
#include <cstdint>
#include <string>
#include <string_view>

// Type codes, as the environment's variable records and monitor entries give them.
enum : int {
    kILConstBool = 0,
    kILConstByte = 1,
    kILConstLword = 4,
    kILConstSint = 5,
    kILConstInt = 6,
    kILConstDint = 7,
    kILConstLint = 8,
    kILConstUsint = 9,
    kILConstUlint = 12,
    kILConstReal = 13,
    kILConstLreal = 14,
    kILConstTime = 15,
    kILConstDate = 16,
    kILConstTimeOfDay = 17,
    kILConstDateAndTime = 18,
    kILConstString = 19,
};

// Every type a constant can have (bit n for type code n).
inline constexpr std::uint32_t kILConstAnyType = 0xFFFFFu;

struct ILConstantReading {
    enum class Form {
        notConstant, // a name, a reference or a direct address: none of this reader's business
        taken,       // a constant of `type` with `value`
        refused,     // written as a constant but malformed or out of range: `refusal` says why
    };
    Form form = Form::notConstant;
    int type = -1;
    // The 64-bit value field as the monitor entries carry it: BOOL 0xFF or 0, whole numbers as
    // two's complement (negative ones sign-extended), REAL its 32 bits, LREAL its 64, TIME and
    // TIME_OF_DAY milliseconds, DATE seconds since 1970, DATE_AND_TIME those seconds above 16 bits.
    std::uint64_t value = 0;
    std::string text;    // a STRING's characters
    std::string refusal; // why a constant is refused, in Korean (UTF-8)

    bool IsConstant() const { return form != Form::notConstant; }
    bool IsTaken() const { return form == Form::taken; }
};

// Reads text as a constant for a place that takes the types of acceptedTypes (bit n for type code
// n): whether it is one, its type and value, or why it is refused (malformed, out of its type's
// range, or of a type the place does not take).
ILConstantReading ReadILConstant(std::string_view text, std::uint32_t acceptedTypes = kILConstAnyType);

// The value field of a REAL (its 32 bits) or an LREAL (its 64) holding value.
std::uint64_t ILConstantRealBits(double value, int type);

// The name of a type code that a constant can have ("INT"), "" for any other.
const char* ILConstantTypeName(int type);
// The range of a whole-number type (BYTE to ULINT) as text, "-32768..32767"; "" for any other.
std::string ILConstantRangeText(int type);
