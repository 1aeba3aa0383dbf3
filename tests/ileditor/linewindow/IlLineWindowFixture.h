#pragma once
// Programs for the line window's tests: record shapes built from the rows of each line (a line of
// three rows is its first record and two "@" records), always ending with the trailing empty record,
// and the same program written into an open window's line array.
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Shapes of the lines with the given rows, then the trailing record.
inline ILRecordShapes IlLineShapes(const std::vector<int>& lineRows)
{
    ILRecordShapes shapes;
    for (int rows : lineRows) {
        for (int i = 0; i < rows; ++i) {
            shapes.push_back({static_cast<std::uint16_t>(rows), i > 0});
        }
    }
    shapes.push_back({1, false});
    return shapes;
}

// An edit state over shapes with the caret, the top line and the visible rows given.
inline ILEditState IlLineState(const ILRecordShapes& shapes, std::uint32_t caret, std::uint32_t top,
                               std::uint32_t visibleRows)
{
    ILEditState state;
    ILInitEditState(state, 8, 16);
    state.lineCount = static_cast<std::uint32_t>(shapes.size());
    state.caretLine = caret;
    state.caretRows = ILRowsAt(shapes, caret);
    state.topLine = top;
    state.visibleRows = visibleRows;
    state.vScrollMax = state.lineCount > visibleRows ? state.lineCount - visibleRows : 0;
    return state;
}

// Records of lines with the given rows: line i is "LD" with operand "X<i>" (a line of several rows
// is an "ADD" with one operand a record), then the trailing "NOP".
inline std::vector<ILLine> IlLineRecords(const std::vector<int>& lineRows)
{
    std::vector<ILLine> records;
    int lineNo = 0;
    for (int rows : lineRows) {
        for (int i = 0; i < rows; ++i) {
            ILLine line{};
            line.rows = static_cast<std::int16_t>(rows);
            ILSetText(line.instruction, i > 0 ? "@" : (rows > 1 ? "ADD" : "LD"));
            ILSetText(line.operand, "X" + std::to_string(lineNo) + (rows > 1 ? "_" + std::to_string(i) : ""));
            records.push_back(line);
        }
        ++lineNo;
    }
    ILLine nop{};
    nop.rows = 1;
    ILSetText(nop.instruction, "NOP");
    records.push_back(nop);
    return records;
}

// Replaces the window's line array by the records and lets the line window take them.
inline void IlLoadLines(CIlShellTestHost& host, CIlShellWindow& window, const std::vector<ILLine>& records)
{
    const auto count = static_cast<std::uint32_t>(records.size());
    host.MemCreate(ILHost::kILLineArray, window.id, count, sizeof(ILLine));
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window.id, 0, count);
    const ILBlockView view = host.BlockLock(block);
    std::memcpy(view.data, records.data(), records.size() * sizeof(ILLine));
    host.BlockUnlock(block);
    host.MemWrite(ILHost::kILLineArray, window.id, 0, count, block);
    window.frame->GetILView()->GetLineWindow()->Reload();
}
