#pragma once
// The project-wide services the environment runs over IL programs: the find over a stored IL file
// (MultiFindIL), the cross reference of its named operands (CrossReferenceIL), renaming a variable in
// the operands of an open window (ReplaceVarIL), and the one-occurrence text replacement of the
// replace command (strreplace).
//
// A stored IL file is read as an SFC action's IL file is laid out: the u16 record count and the u16
// rows at offset 0, then the 65-byte line records. Every read is bounded: a file cut short ends the
// scan at the last whole record.
#include "ileditor/host/ILHost.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Longest text strreplace takes, and longest text it gives back.
inline constexpr std::size_t kILStrReplaceTextLimit = 40;
inline constexpr std::size_t kILStrReplaceResultLimit = 18;
// Replaces the first occurrence of find in target (a text ending with a zero byte) by replace when
// the result has at most 18 characters: 1 and target changed. 0 and target unchanged when find does
// not occur, the result would be longer, or a text is longer than 40 characters or empty find.
int strreplace(char* target, const char* find, const char* replace);

// The result records given to the environment.
inline constexpr std::size_t kILMultiFindResultSize = 112;
inline constexpr std::size_t kILCrossReferenceResultSize = 65;
// Searches the stored IL file open at fd (its section at offset 0) for the environment's project
// find; each matching field of a record is one result. 1, or 0 when the file is shorter than 4 bytes.
int MultiFindIL(ILHost& host, int fd);
// Reports every named operand (not beginning with a digit) of the stored IL file open at fd; 1, or
// 0 when the file is shorter than 4 bytes.
int CrossReferenceIL(ILHost& host, int fd);
// Renames the variable oldName to newName in the operands of records first to first + count - 1 of
// the window (the range bounded by its records): a whole operand, or the index of an array element.
// A new operand that would not fit the operand field leaves that record as it was.
void ReplaceVarIL(ILHost& host, ILWindowId view, std::string_view oldName, std::string_view newName,
                  std::uint32_t first, std::uint32_t count);
