#pragma once
// The undo events of an IL window's line edits. Each change of lines is recorded in the
// environment's undo history as an ILUndoEvent: its code says what was done, a data block holds the
// record index where it happened (and for block changes the records inserted and saved), and an
// undo file holds the records that the change removed, as consecutive 65-byte ILLine records. Undoing
// takes the last event out, removes what the change inserted and puts the saved records back.
//
// The history owns the events' data blocks and undo files once they are recorded; this module never
// frees nor deletes them, except the undo file of an event that could not be recorded.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ILEditState;
struct ILLine;
struct ILUndoEvent;

class ILUndo {
public:
    // Event codes: the change that was made.
    enum Code : int {
        kLineInserted = 11,      // a line inserted before the caret line
        kLineDeleted = 12,       // the caret line deleted
        kLineReplaced = 13,      // the caret line replaced by a newly inserted line
        kClipPasted = 21,        // the clip block pasted before the caret line
        kSelectionReplaced = 22, // the block selection replaced by the clip block
        kCaretLineReplaced = 23, // the caret line replaced by the clip block
        kSelectionDeleted = 24,  // the block selection deleted
        kLineRewritten = 31,     // the caret line rewritten in place
        // A declaration the environment made, changed or removed through its own dialogs: no line
        // changes, the environment puts its declarations back (ILHost::UndoDeclarations).
        kDeclarationChanged = 41,
    };
    // Sizes of an event's data block: {at, inserted, saved} for codes 21 to 24, {at} for the others.
    static constexpr std::size_t kBlockEventData = 12;
    static constexpr std::size_t kLineEventData = 4;
    static constexpr int kStrUndoFileUnsound = 15362;

    // Makes an undo file and writes the records the event of code will need: the caret line for
    // 12, 13, 23 and 31, the block selection for 22 and 24. file receives its name. 0 when no file
    // could be made or written (none is left behind).
    static int SaveILUndoLines(ILHost& host, ILWindowId window, const ILEditState& state, int code, std::string& file);
    // Records an event of codes 21 to 24, and of 11, 12, 13 and 31. 0 when the history refused it.
    static int AddILUndoEvent(ILHost& host, ILWindowId window, std::uint32_t at, std::uint32_t inserted,
                              std::uint32_t saved, std::string_view file, int code);
    static int AddILLineUndoEvent(ILHost& host, ILWindowId window, std::uint32_t at, std::string_view file, int code);
    // Re-inserts the event's saved records at its `at`; 0 when its file or numbers are not sound.
    static int RestoreILUndoLines(ILHost& host, ILWindowId window, ILEditState& state, const ILUndoEvent& event);
    // Removes n inserted records at at (never the trailing empty record); 0 when they are not there.
    static int RemoveILUndoLines(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t at,
                                 std::uint32_t n);
    // What an undo did to the records, for the breakpoints to follow: at `at` it removed `removed`
    // records and put `inserted` in their place; lineRewritten when that was one line given back its
    // old form (codes 13 and 31), which stays the same line.
    struct Change {
        std::uint32_t at = 0;
        std::uint32_t removed = 0;
        std::uint32_t inserted = 0;
        bool lineRewritten = false;
    };
    // Undoes the last event of the window's history (nothing when it is empty): 1, or 0 when a
    // run-time edit is open and the undo would remove or bring back the END line (told with 16836;
    // the event stays in the history). change, when given, receives what was done.
    static int UndoILEvent(ILHost& host, ILWindowId window, ILEditState& state, Change* change = nullptr);

private:
    // The numbers of an event's data block; false when the block does not hold them.
    struct EventData {
        std::uint32_t at = 0;
        std::uint32_t inserted = 0;
        std::uint32_t saved = 0;
    };
    static bool ReadEventData(ILHost& host, const ILUndoEvent& event, EventData& data);
    // The bytes of the event's undo file (at most a full line array's worth); false when it does not open.
    static bool ReadUndoFile(const ILUndoEvent& event, std::vector<std::uint8_t>& bytes);
    // The records the event's undo file puts back, checked (ILUndoFile) against the event's numbers;
    // false when they are not sound.
    static bool ReadUndoLines(const ILUndoEvent& event, const EventData& data, std::vector<ILLine>& lines);
    static bool WriteUndoFile(const std::string& name, const void* bytes, std::size_t size);
    // Whether undoing the event leaves the END line where it is: it removes no END record and its
    // file brings none back.
    static bool KeepsEndLine(ILHost& host, ILWindowId window, const ILEditState& state, const ILUndoEvent& event,
                             const EventData& data);
    // Puts a refused event back as the last of the history; 0 when it could not be.
    static int ReturnEvent(ILHost& host, ILWindowId window, const ILUndoEvent& event, const EventData& data);
    static int RecordEvent(ILHost& host, ILWindowId window, const std::uint32_t* numbers, std::size_t count,
                           std::string_view file, int code);
};
