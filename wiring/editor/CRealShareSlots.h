#pragma once
// The two process-wide text slots the wiring editor's views and the part palette talk through:
// "share" carries the palette's drop request ("true " and the kind id in decimal, or the empty text)
// and "shareCopy" the clipboard identifier of the command processor whose copy buffer was copied or
// taken over last (decimal, or the empty text). They live inside this process only: another running
// copy of the program has its own, so a drag in one program never drops a part into another.
//
// A slot holds at most 1023 bytes of text without NUL bytes: a longer text is cut to that length,
// and a text with a NUL byte is cut before it. Reading a slot nothing was written to gives the empty
// text. Only the two names are slots; any other name reads empty and ignores writes.
#include <cstddef>
#include <string>
#include <string_view>

class CRealShareSlots {
public:
    static constexpr std::size_t kMaxTextBytes = 1023;
    static constexpr const char* kDropSlot = "share";
    static constexpr const char* kClipboardSlot = "shareCopy";

    static std::string Get(std::string_view name);
    static void Set(std::string_view name, std::string_view text);
};
