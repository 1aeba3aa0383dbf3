#pragma once
// The upkeep of a program window's side tables when its records move: the error marks of the last
// compile (MPSRecord, each naming a record index) and the compiled ranges (PCIRecord, first and last
// record of each range) are shifted past a change, dropped when their lines are gone, and the
// ranges that hold an edited line are marked changed, so that the next compile knows what to redo.
//
// A change is told as: at the record where it happened, rows the rows of the line (or the records)
// it affected, delta the change of lineCount, and the mode of change below.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <string_view>

struct ILEditState;

class ILSideTableUpkeep {
public:
    enum Mode : int {
        kInserted = 0,  // inserted before at
        kReplaced = 1,  // the line at at replaced
        kUndone = 2,    // an undo: inserted when delta >= 0, deleted when it is negative
        kDeleted = 3,   // -delta records deleted at at
        kRewritten = 4, // the line at at rewritten in place
    };

    // The error marks (nothing without an MPS table).
    static void AdjustMPSRecords(ILHost& host, ILEditState& state, std::int32_t at, std::int32_t rows,
                                 std::int32_t delta, int mode);
    // The compiled ranges; 0 in an SFC action window (whose SFC program is told instead) or without
    // a PCI table, else 1.
    static int AdjustPCIRecords(ILHost& host, ILWindowId window, ILEditState& state, std::int32_t at, std::int32_t rows,
                                std::int32_t delta, int mode);
    // Every unchanged range that holds line is marked edited.
    static void MarkPCIRecordsChanged(ILHost& host, ILWindowId window, const ILEditState& state, std::int32_t line);
    // Marks the ranges of every line whose operand uses the variable name.
    static void MarkILVariableLines(ILHost& host, ILWindowId window, const ILEditState& state, std::string_view name);

private:
    // The window's PCI table locked for one pass; count 0 when there is none.
    struct PciTable {
        ILBlockId block = 0;
        std::uint8_t* data = nullptr;
        std::uint32_t count = 0;
    };
    static PciTable LockPCITable(ILHost& host, ILWindowId window, const ILEditState& state);
};
