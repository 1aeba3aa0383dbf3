#pragma once
// The guards that keep the END line out of a run-time edit. While the environment has a run-time
// edit open, a change of lines first asks whether its target holds the END line (the caret line,
// a selected block, or a clip about to be pasted) and is refused with message 16836 when it does.
// A change that replaces or removes the END line, in a run-time edit or not, forgets the line
// (endLine := 65535) and deletes the program's "pci" file, whose compiled ranges no longer hold.
//
// The line window shares its IL window's id, so every guard takes the window.
#include "ileditor/host/ILHost.h"

#include <cstdint>

struct ILEditState;

class ILEndGuards {
public:
    static constexpr int kStrEndInRunTimeEdit = 16836;

    // 0 when the record is the END line, else 1 (also for a record outside the array).
    static int IsNotILEndLine(ILHost& host, ILWindowId window, std::uint32_t index);
    // 0 when one of count records from first is "END", else 1 (1 also for count below 1).
    static int HasNoILEndLine(ILHost& host, ILWindowId window, std::int32_t first, std::int32_t count);
    // 0 when one of the clip's records is "END" or the clip block is not sound, else 1.
    static int ClipHasNoILEnd(ILHost& host, ILWindowId window, ILBlockId clip);
    // When the record is "END": endLine := 65535 and the program's pci file is deleted; 1 then.
    static int ForgetILEndLine(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t index);
    static int ForgetILEndLines(ILHost& host, ILWindowId window, ILEditState& state, std::uint32_t first,
                                std::uint32_t count);

private:
    static bool IsEndRecord(const void* record);
    static void DeleteProgramPciFile(ILHost& host, ILWindowId window);
};
