/*
 * Keeps two tables that name records by index in step with edits of the line array: error marks
 * and compiled ranges. Each pass locks its block, rewrites fields in place and unlocks it, going
 * no further than both the count in ILEditState and the size of the block allow. Both adjusters
 * take the same at, rows, delta and mode, and first turn an undo into an insertion or a deletion.
 * The marking methods move nothing: MarkILVariableLines finds the lines that use a name and hands
 * each index to MarkPCIRecordsChanged.
 */
#include "ileditor/files/ILSideTableUpkeep.h"

#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSideFileTables.h"
#include "ileditor/files/ILOperandRef.h"
#include "ileditor/host/ILWindowState.h"

#include <algorithm>
#include <vector>

// Gives each mark the index its record has after the change, or kMPSLineGone. A mark already gone
// is skipped, since adding delta to that value would turn it into a line number again.
void ILSideTableUpkeep::AdjustMPSRecords(ILHost& host, ILEditState& state, std::int32_t at, std::int32_t rows,
                                         std::int32_t delta, int mode)
{
    if (state.hMPS == 0 || state.mpsCount == 0)
        return;
    if (mode == kUndone)
        mode = delta >= 0 ? kInserted : kDeleted;
    const ILBlockView view = host.BlockLock(state.hMPS);
    if (!view.data)
        return;
    const std::size_t n = std::min<std::size_t>(state.mpsCount, view.size / sizeof(MPSRecord));
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* p = view.data + i * sizeof(MPSRecord) + offsetof(MPSRecord, line);
        if (ILGetU16(p) == kMPSLineGone)
            continue;
        // Marks are record indexes kept in 16 bits and compared as signed numbers.
        const std::int32_t line = ILGetI16(p);
        std::int32_t next = line;
        switch (mode) {
        case kInserted:
            if (line >= at)
                next = line + delta;
            break;
        case kReplaced:
        case kRewritten:
            // With at 5, rows 2 and delta 1, marks on 5 and 6 are dropped and one on 7 moves to 8.
            if (line >= at && line <= at + rows - 1)
                next = kMPSLineGone;
            else if (line > at + rows - 1)
                next = line + delta;
            break;
        case kDeleted:
            // delta is negative here, so at - delta is the first record past the deleted ones: at
            // 5 with delta -3 drops marks on 5 to 7 and moves one on 8 to 5.
            if (line >= at && line < at - delta)
                next = kMPSLineGone;
            else if (line >= at - delta)
                next = line + delta;
            break;
        default: break;
        }
        ILPutU16(p, static_cast<std::uint16_t>(next));
    }
    host.BlockUnlock(state.hMPS);
}

// Goes from the window's slot to an info block, and from there to the id of the table's own block.
// A result with data leaves that block locked, and the caller must unlock table.block; on an empty
// result callers return without unlocking.
ILSideTableUpkeep::PciTable ILSideTableUpkeep::LockPCITable(ILHost& host, ILWindowId window, const ILEditState& state)
{
    PciTable table;
    const ILBlockId info = host.MyGetWindowLong(window, kILSlotPciInfo);
    table.block = ILBlockU32(host, info, ILSideFileTables::kPciTableAt);
    if (table.block == 0 || state.pciCount == 0)
        return {};
    const ILBlockView view = host.BlockLock(table.block);
    if (!view.data)
        return {};
    table.data = view.data;
    table.count = static_cast<std::uint32_t>(std::min<std::size_t>(state.pciCount, view.size / sizeof(PCIRecord)));
    return table;
}

namespace {

// A view on one record inside the locked block. The setters write straight into the table, so it
// must not be used after BlockUnlock. An end of -1 names no record; changed is 0 for untouched, 1
// for edited and 2 once the first line is lost.
struct IlPciFields {
    std::uint8_t* p;
    std::int32_t First() const { return ILGetI32(p + offsetof(PCIRecord, firstLine)); }
    std::int32_t Last() const { return ILGetI32(p + offsetof(PCIRecord, lastLine)); }
    std::uint32_t Changed() const { return ILGetU32(p + offsetof(PCIRecord, changed)); }
    void SetFirst(std::int32_t v) { ILPutI32(p + offsetof(PCIRecord, firstLine), v); }
    void SetLast(std::int32_t v) { ILPutI32(p + offsetof(PCIRecord, lastLine), v); }
    void SetChanged(std::uint32_t v) { ILPutU32(p + offsetof(PCIRecord, changed), v); }
};

} // namespace

// Insertion has its own branch, because a new record may widen a range; the other modes pass both
// ends of a range through follow. Records are taken in table order, and an insertion may reach
// back to the one before.
int ILSideTableUpkeep::AdjustPCIRecords(ILHost& host, ILWindowId window, ILEditState& state, std::int32_t at,
                                        std::int32_t rows, std::int32_t delta, int mode)
{
    if (ILLineStore::IsActionWindow(host, window)) {
        host.UpdateSFCEditBlock(window);
        return 0;
    }
    const PciTable table = LockPCITable(host, window, state);
    if (!table.data)
        return 0;
    if (mode == kUndone)
        mode = delta >= 0 ? kInserted : kDeleted;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        IlPciFields r{table.data + std::size_t(i) * sizeof(PCIRecord)};
        const bool covering = r.First() != -1 && r.First() <= at && at <= r.Last();
        if (mode == kInserted) {
            if (r.First() == -1) {
                // handled by the common step below
            } else if (r.First() < at && at <= r.Last()) {
                r.SetChanged(1);
            } else if (r.First() > at) {
                r.SetFirst(r.First() + delta);
            } else if (r.First() == at) {
                if (i > 0) {
                    // The new line lies between this range and the one before: that one takes it in.
                    IlPciFields before{table.data + std::size_t(i - 1) * sizeof(PCIRecord)};
                    if (before.Changed() == 0)
                        before.SetChanged(1);
                    // The earlier pass left this end alone, as it lay before at. Ranges 0 to 4 and
                    // 5 to 9 with one record inserted at 5 become 0 to 5 and 6 to 10, and only the
                    // first is marked.
                    if (before.Last() != -1)
                        before.SetLast(before.Last() + delta);
                    r.SetFirst(r.First() + delta);
                } else {
                    // With no range before it, the first one keeps its start and takes the new
                    // record in through the shift of its end below.
                    r.SetChanged(1);
                }
            }
            if (r.Last() != -1 && r.Last() >= at)
                r.SetLast(r.Last() + delta);
            continue;
        }
        if (covering)
            r.SetChanged(1);
        // The last record still there after the change, the edge above which records move.
        std::int32_t edge = at;
        // Replacing 2 rows at 5 gives edge 6; deleting with delta -3 at 5 gives edge 7. Indexes
        // from at to edge become -1.
        if (mode == kReplaced)
            edge = at + rows - 1;
        else if (mode == kDeleted)
            edge = at - delta - 1;
        // Maps one end of a range. After a deletion at 5 with delta -3, 4 stays 4, 6 becomes -1
        // and 9 becomes 6. A rewrite drops nothing: at itself stays and later indexes move by
        // delta.
        auto follow = [&](std::int32_t v) -> std::int32_t {
            if (v == -1)
                return v;
            if (mode == kRewritten)
                return v > at ? v + delta : v;
            if (v < at)
                return v;
            return v > edge ? v + delta : -1;
        };
        r.SetFirst(follow(r.First()));
        r.SetLast(follow(r.Last()));
        if (r.First() == -1)
            r.SetChanged(2);
    }
    host.BlockUnlock(table.block);
    return 1;
}

void ILSideTableUpkeep::MarkPCIRecordsChanged(ILHost& host, ILWindowId window, const ILEditState& state,
                                              std::int32_t line)
{
    const PciTable table = LockPCITable(host, window, state);
    if (!table.data)
        return;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        IlPciFields r{table.data + std::size_t(i) * sizeof(PCIRecord)};
        if (r.First() != -1 && r.First() <= line && line <= r.Last() && r.Changed() == 0)
            r.SetChanged(1);
    }
    host.BlockUnlock(table.block);
}

// Reads from record 0, so the position in lines is also the record index to mark. The last record
// is left out of the search, and with fewer than two records there is nothing to read.
void ILSideTableUpkeep::MarkILVariableLines(ILHost& host, ILWindowId window, const ILEditState& state,
                                            std::string_view name)
{
    if (state.lineCount < 2)
        return;
    std::vector<ILLine> lines;
    if (!ILLineStore::ReadILLines(host, window, 0, state.lineCount - 1, lines))
        return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string operand = ILGetText(lines[i].operand);
        const int kind = host.lex1(window, 1, operand).tokenClass;
        bool uses = false;
        // The token class decides which part of the operand is compared with name; for any other
        // class the whole operand must equal it.
        if (kind >= 105 && kind <= 107) {
            const ILOperandRef ref = SplitILOperandRef(operand);
            if (kind == 107)
                uses = ref.member == name;
            else if (kind == 106)
                uses = ref.member == name || ref.index == name;
            else
                uses = ref.instance == name;
        } else {
            uses = operand == name;
        }
        if (uses)
            MarkPCIRecordsChanged(host, window, state, static_cast<std::int32_t>(i));
    }
}
