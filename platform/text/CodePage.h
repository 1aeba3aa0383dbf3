#pragma once
// Text lives in memory as UTF-8. Code page 949 (Microsoft's Unified Hangul Code) exists only at the
// boundaries: archives, project files, workbooks and shared memory.
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 to CP949. Characters CP949 cannot hold become '?'.
std::string Utf8ToCp949(std::string_view utf8);
// CP949 to UTF-8. Bytes that are not valid CP949 become U+FFFD.
std::string Cp949ToUtf8(std::string_view cp949);
// Number of bytes the text takes in CP949: the limits and label widths of the file formats count these.
std::size_t Cp949Length(std::string_view utf8);
// Compares two UTF-8 texts by their CP949 bytes (unsigned), as maps ordered by the code page are.
int CompareCp949(std::string_view a, std::string_view b);
// Case-insensitive compare of ASCII letters on the CP949 bytes; other bytes compare as they are.
int CompareCp949NoCase(std::string_view a, std::string_view b);

// False when the system has no CP949 converter: the conversions above then replace every character
// beyond ASCII (and say so once on the error output) rather than pass the bytes through.
bool IsCp949ConverterAvailable();
// The converter name threads that convert for the first time from now on ask the system for; for
// tests of a system without one.
void UseCp949ConverterNamed(const char* name);

struct Cp949Less {
    bool operator()(std::string_view a, std::string_view b) const { return CompareCp949(a, b) < 0; }
};
