#pragma once
// The records of a clip block, read from its bytes: the 25-byte head (ILClipBlockHeader: the header
// word, the tag "IL" and the record count), the environment's variable definitions, then count
// 65-byte ILLine records from the offset the environment's clip_data_size2 gives.
//
// A clip block comes from the environment's clip file, which another program or a damaged file may
// have written: the tag, the head's size, the count against the block's size and the records'
// shapes are all checked here, once, before a paste takes anything. Records that do not form whole
// lines are refused, so a paste never leaves a continuation row without its line. Texts come back
// ended within their fields, on a whole CP949 character.
#include "ileditor/files/ILRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ILClipRecords {
public:
    enum class Fault {
        None,
        NoHeader,   // shorter than the 25-byte head
        NotIL,      // the tag is not "IL"
        BadHead,    // the records' offset lies inside the head or past the block
        BeyondData, // the count names more records than the block holds
        BrokenLine, // the records do not form whole lines
    };

    // Reads the count records at recordsAt (clip_data_size2 of the block). On a fault out is empty.
    static Fault Parse(const std::uint8_t* data, std::size_t size, std::size_t recordsAt, std::vector<ILLine>& out);
};
