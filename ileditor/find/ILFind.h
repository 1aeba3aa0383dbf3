#pragma once
// Find, replace and go to line in an IL window, the find and replace settings with their histories
// in the environment's profile, and the project-wide searches over stored IL files.
//
// The settings (ILFindOptions) are one set for all IL windows, kept while the plug-in is loaded; each
// window keeps where its last match was (findLine) and whether a later Find Next asks to replace
// (replaceMode) in its edit state. Searches compare record by record (a line's "@" records are
// records of their own), on the stored texts, case-sensitively.
//
// The dialogs' state block (1802 bytes) is kept in the environment's profile file as the hexadecimal
// text of its bytes followed by their checksum, the form the environment's own dialogs read.
#include "ileditor/host/ILHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CILLineWindow;
struct ILEditState;

// ---- Settings.
struct ILFindOptions {
    int field = 0;           // 0 the instruction, 1 the operand of each record
    int scope = 0;           // 0 from the caret line, 1 the whole program
    int direction = 0;       // 0 forward, 1 backward
    int match = 0;           // 0 the whole field equals the text, 1 the field contains it
    std::string findText;    // CP949, at most kILFindTextLimit bytes
    std::string replaceText; // CP949, at most kILFindTextLimit bytes
};
// The module-wide settings.
ILFindOptions& ILGetFindOptions();
// Longest text a find or replace text keeps (its 41-byte buffer), and what the combo boxes take.
inline constexpr std::size_t kILFindTextLimit = 40;
inline constexpr int kILFindComboLimit = 21;
// The dialogs' texts: upper case unless the text holds an apostrophe, so quoted literals keep theirs.
std::string ILFindTextCase(const std::string& text);

// ---- The dialogs' state block.
inline constexpr std::size_t kILDlgStatusSize = 1802;
using ILDlgStatusBlock = std::array<std::uint8_t, kILDlgStatusSize>;
inline constexpr std::size_t kILDlgHistoryEntries = 10;
inline constexpr std::size_t kILDlgHistoryWidth = 41;
// The history lists A to D and the four options.
enum : int { kILDlgListA = 0, kILDlgListB = 1, kILDlgListFind = 2, kILDlgListReplace = 3 };
inline constexpr std::size_t kILDlgListOffset[4] = {90, 500, 910, 1320};
inline constexpr std::size_t kILDlgOptionOffset = 1730;
// Entry index of a list (0 the pending text, 1 to 9 remembered, newest first); "" for a bad index.
std::string ILDlgHistoryEntry(const ILDlgStatusBlock& block, int list, std::size_t index);
void ILSetDlgHistoryEntry(ILDlgStatusBlock& block, int list, std::size_t index, std::string_view text);
// Option 1 to 4 (the control id of the checked radio button).
std::uint32_t ILDlgOption(const ILDlgStatusBlock& block, int option);
void ILSetDlgOption(ILDlgStatusBlock& block, int option, std::uint32_t value);
// The history step of a write: a new pending text is remembered as the newest one.
void PushDlgStatusHistory(ILDlgStatusBlock& block);
// The profile's text of a block of bytes (two hexadecimal digits a byte, then the checksum's two),
// and the bytes back; false when the text is not that of exactly size bytes or its checksum fails.
std::string EncodeILProfileStruct(const std::uint8_t* bytes, std::size_t size);
bool DecodeILProfileStruct(std::string_view text, std::uint8_t* bytes, std::size_t size);
// Reads the block stored under key ("FIND", "REPLACE") of the profile; 1 when read, 0 when there is
// none or it is damaged (the block is then left as it was).
int DlgStatusRead(ILHost& host, std::string_view key, ILDlgStatusBlock& block);
// PushDlgStatusHistory, then the block stored under key; nonzero when written.
int DlgStatusWrite(ILHost& host, std::string_view key, ILDlgStatusBlock& block);

// ---- Searching a window's records (the settings of ILGetFindOptions).
// Whether a field's text matches the find text by the match setting.
bool ILFieldMatches(std::string_view field, std::string_view text, int match);
// The first search: from the caret line, or from the program's end for the whole program. 1 and the
// caret on the match's line when found; findLine is the match, or the start when nothing was found.
int FindILTextFirst(ILHost& host, ILWindowId window);
// The next search from beside findLine in the direction, without wrapping around; 1 when found.
int FindILTextNext(ILHost& host, ILWindowId window);
// The operand of the matched record (findLine) replaced and its line written again through the line
// window's rewrite requests; 1 when the line was accepted.
int ReplaceILOperandText(CILLineWindow& window);

// ---- The dialogs and the commands of the line window.
int FindILText(CILLineWindow& window);
int ReplaceILText(CILLineWindow& window);
// 0 stop, 1 replaced or skipped, 3 replaced and replace all the rest.
int AskAndReplaceILText(CILLineWindow& window);
int GotoILLine(CILLineWindow& window);
// The message of a text that was not found (15493).
void ShowILNotFound(ILHost& host);

// True when the message is one of these requests of the line window; its result is then in `result`.
bool HandleILFindMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result);
