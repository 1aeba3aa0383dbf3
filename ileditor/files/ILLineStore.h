#pragma once
// The line array of an IL window and the program files it is loaded from and saved to.
//
// The environment keeps the lines as record array 0 of the window: 65-byte ILLine records, the last
// one always the trailing empty line {1, "NOP", "", ""} that is never stored, at most 32001 records.
// The array holds exactly lineCount records (the trailing one included), so the array's own count
// and the edit state agree. A line of n rows is n records, the n - 1 after the first holding "@".
//
// Loading reads the IL section of a program source file (or of an SFC action's file) and refuses a
// section whose counts or lines are not sound with the message "can't read", leaving the array as it
// was. Saving writes the section as the last part of the file and ends the file after it and the
// environment's time stamp, in one step: the old file stays whole until the new one replaces it, and
// a file keeps its size from one save to the next. A program's side files (error positions and
// compiled ranges) are read with it and written back before it (ILSideFileTables).
//
// The callers (the view and the environment's messages) end monitoring before a reload and repaint
// after it, and close a window whose program cannot be loaded.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct ILEditState;

class ILLineStore {
public:
    static constexpr std::uint16_t kNoEndLine = 65535;
    // Message ids: the file cannot be opened, read, or written.
    static constexpr int kStrCannotOpen = 15361;
    static constexpr int kStrCannotRead = 15362;
    static constexpr int kStrCannotWrite = 15363;

    // Makes array 0 of the window with its one trailing empty record.
    static int CreateILLineArray(ILHost& host, ILWindowId window);
    // Resizes array 0 to count + extra records (before an insertion); refused past the array's limit.
    static int ResizeILLineArray(ILHost& host, ILWindowId window, std::uint32_t count, std::uint32_t extra);
    // Makes the program empty: the trailing record alone, the caret on it.
    static int InitILLines(ILHost& host, ILWindowId window, ILEditState& state);
    // endLine := the first record whose instruction is "END" (1), or kNoEndLine (0).
    static int FindILEndLine(ILHost& host, ILWindowId window, ILEditState& state);

    // A stand-alone program: an empty new program when no file is at path, else the file's section.
    // 0 when the file cannot be loaded (the caller closes the window).
    static int OpenILProgramFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);
    // The IL of an SFC action: empty while the action block gives its file no length.
    static int OpenILActionProgram(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);
    static int LoadILSection(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);
    // Saves the lines to the window's file; SaveILSection also writes a program's side files back
    // first (not for a time-stamped save). 0 when the file cannot be written (message shown).
    static int SaveILSection(ILHost& host, ILWindowId window, ILEditState& state, int timeStamped);
    static int SaveILSectionForCompile(ILHost& host, ILWindowId window, ILEditState& state, int timeStamped);
    // Writes an empty section {0, 1} (a new program saved untouched).
    static int WriteEmptyILSection(ILHost& host, ILWindowId window, int timeStamped);
    // Reloads after the environment changed the file: the save flag cleared and the undo history
    // started again. A failed read leaves the lines as they were.
    static int ReloadILSection(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);
    // Reloads after a cancelled run-time edit put the backed-up files back: the save flag cleared and
    // the edit's undo history ended, as ReloadILSection does.
    static int ReloadRestoredILSection(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path);

    // The file behind the window's line array and the number of stored lines, for the compiler.
    static int Window_IL_Comp(ILHost& host, ILWindowId window, const ILEditState& state, std::string& path,
                              std::uint32_t& count);
    // Writes the lines into the IL section of a program file the environment has open (section
    // offset at 31), ending the file after the section. TempILSaveNoComt first clears every line's
    // comment, in the window too.
    static int TempILSave(ILHost& host, ILWindowId window, ILEditState& state, int fd);
    static int TempILSaveNoComt(ILHost& host, ILWindowId window, ILEditState& state, int fd);

    // Copies of records of array 0; false when the range lies outside it.
    static bool ReadILLines(ILHost& host, ILWindowId window, std::uint32_t index, std::uint32_t count,
                            std::vector<ILLine>& out);
    static bool WriteILLines(ILHost& host, ILWindowId window, std::uint32_t index, const ILLine* lines,
                             std::uint32_t count);
    // Whether the window edits an SFC action's IL, and the file its lines are stored in.
    static bool IsActionWindow(ILHost& host, ILWindowId window);
    static std::string ILFilePath(ILHost& host, ILWindowId window);
    // A stop-icon message whose text names the path.
    static void ShowPathMessage(ILHost& host, int stringId, const std::string& path);

private:
    static int SaveLines(ILHost& host, ILWindowId window, ILEditState& state, int timeStamped, bool sideFiles);
    // openFailure: the message of a file that cannot be opened.
    static int LoadFromFile(ILHost& host, ILWindowId window, ILEditState& state, const std::string& path,
                            int openFailure);
    // After a reload: the save flag cleared and the undo history started anew.
    static void StartOverAfterReload(ILHost& host, ILWindowId window);
    // Writes the section built from the window's lines into path; the section's offset comes from
    // the file (program) or is 0 (action).
    static int WriteSectionFile(ILHost& host, const std::string& path, bool action,
                                const std::vector<std::uint8_t>& section);
    static int WriteSectionToFd(int fd, const std::vector<std::uint8_t>& section);
    // The array cut back to lineCount records with the trailing record rewritten.
    static void RestoreTrailingLine(ILHost& host, ILWindowId window, const ILEditState& state);
    static bool StoredLines(ILHost& host, ILWindowId window, const ILEditState& state, std::vector<ILLine>& out);
};
