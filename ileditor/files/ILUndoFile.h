#pragma once
// The records of an undo file, read from its bytes. An undo file holds the records a line edit
// removed, as consecutive 65-byte ILLine records and nothing else. How many of them an undo puts
// back comes from the event: for a line's event (codes 12, 13 and 31) the `rows` of the file's first
// record, for a block's event (codes 22, 23 and 24) the low 16 bits of the event's `saved`.
//
// The file lives in the temporary folder until the history ends, where anything may change it: the
// count is checked against the file's size and the line array's limit, and the records must form
// whole lines (a line's event exactly one), so an undo never leaves a continuation row without its
// line. Texts come back ended within their fields, on a whole CP949 character.
#include "ileditor/files/ILRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ILUndoFile {
public:
    enum class Fault {
        None,
        Empty,      // the event names no records
        Short,      // the file holds fewer records than the event names
        TooMany,    // more records than a line array holds
        BrokenLine, // the records do not form whole lines (or, for a line's event, not one line)
    };

    // Whether the event of code saved one line (its records counted by the file's first record).
    static bool IsLineEvent(int code);
    // Reads the records an undo of the event puts back. On a fault out is empty.
    static Fault Parse(const std::uint8_t* data, std::size_t size, int code, std::uint32_t saved,
                       std::vector<ILLine>& out);
};
