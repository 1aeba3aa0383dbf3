// The passes drawn opaque over the rows once the row pass is done: the monitored values in the value
// column while the window is online, and the compile error marks over the line numbers. Beside them
// which rows ask for a value and how the monitor's entries fall to them, which the monitor's
// requests go by too.
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/linewindow/ILLineRenderInternal.h"

#include "ileditor/linewindow/ILLineWindowFeatures.h"

#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>

// ---- Monitored values.

bool ILRowHasMonitorValue(ILHost& host, ILWindowId window, const ILLine& row, int* tokenClass)
{
    // Cleared before the first test, so a row refused early leaves the caller class 0 rather than
    // an old value. Past that point the real class is stored even when the answer is false.
    if (tokenClass) {
        *tokenClass = 0;
    }
    static constexpr std::array<std::string_view, 10> kILRenderNoValue = {"JMP",  "JMPC", "JMPN", "#",     "CAL",
                                                                          "CALC", "CALN", "SCAL", "SCALC", "SCALN"};
    const std::string instruction = ILGetText(row.instruction);
    if (std::find(kILRenderNoValue.begin(), kILRenderNoValue.end(), instruction) != kILRenderNoValue.end()) {
        return false;
    }
    std::string operand = ILGetText(row.operand);
    if (operand.empty() || operand == "^CR") {
        return false;
    }
    // A(3) is read as A[3].
    if (const std::size_t open = operand.find('('); open != std::string::npos) {
        // Only the first '(' and the first ')' after it are changed, and only in this copy, so the
        // row keeps its own text: "A(1)(2)" is looked up as "A[1](2)".
        operand[open] = '[';
        if (const std::size_t close = operand.find(')', open); close != std::string::npos) {
            operand[close] = ']';
        }
    }
    const int cls = host.lex1(window, 1, operand).tokenClass;
    if (tokenClass) {
        *tokenClass = cls;
    }
    // Both ranges include their ends: 107 and 114 ask for a value, 108 to 113 do not.
    return (cls >= 104 && cls <= 107) || (cls >= 114 && cls <= 128);
}

// Formats with no host and option 0, so it needs no window. The formatter is told how many entries
// remain from index on: index 3 of 5 gives 2. An index past the end, or a formatter that refuses,
// gives no text.
std::optional<std::string> FormatILMonitorValue(const std::vector<ILMonitorEntry>& entries, std::size_t index)
{
    if (index >= entries.size()) {
        return std::nullopt;
    }
    std::string text;
    if (!ILLineWindowFormatMonitorValue(nullptr, 0, &entries[index], entries.size() - index, text)) {
        return std::nullopt;
    }
    return text;
}

// The value text of the entry at index as the environment's option and conversions give it.
static std::optional<std::string> ILRenderValueText(ILHost& host, const std::vector<ILMonitorEntry>& entries,
                                                    std::size_t index)
{
    std::string text;
    // The index is tested before the entry's address is taken, because the caller may ask for the
    // entry after its last one.
    if (index >= entries.size() ||
        !ILLineWindowFormatShownMonitorValue(host, &entries[index], entries.size() - index, text)) {
        return std::nullopt;
    }
    return text;
}

// Walks rows and entries side by side, with e as the next unused entry. A row that asks for no
// value takes no entry, and how far e moves depends on the row's class and the entry's type; one
// wrong step would shift the value of each later row. Rows left when the entries run out stay
// without a value. elementShown is only ever set to true, so the caller must clear it first.
std::vector<std::optional<std::string>> MatchILMonitorValues(ILHost& host, ILWindowId window,
                                                             const std::vector<ILLine>& rows,
                                                             const std::vector<ILMonitorEntry>& entries,
                                                             bool* elementShown)
{
    std::vector<std::optional<std::string>> values(rows.size());
    std::size_t e = 0;
    for (std::size_t i = 0; i < rows.size() && e < entries.size(); ++i) {
        int cls = 0;
        if (!ILRowHasMonitorValue(host, window, rows[i], &cls)) {
            continue;
        }
        // A class 106 row takes two entries and shows the second: with e at 4 it shows entry 5 and
        // the next row starts at 6. With just five entries, entry 5 is missing, so the row stays
        // empty and the flag is not set.
        if (cls == 106) {
            values[i] = ILRenderValueText(host, entries, e + 1);
            if (elementShown && e + 1 < entries.size()) {
                *elementShown = true;
            }
            e += 2;
        } else if (entries[e].type == 19) {
            // An entry of type 19 uses up four places, so from e = 2 the next row continues at 6.
            values[i] = ILRenderValueText(host, entries, e);
            e += 4;
        } else if (cls == 104 && entries[e].type == 23) {
            // The entry is passed over without a text, but it still has to be counted so that the
            // rows below keep their own entries.
            e += 1;
        } else {
            values[i] = ILRenderValueText(host, entries, e);
            e += 1;
        }
    }
    return values;
}

// Copies the visible rows and the monitor's entries out of their blocks, pairs them through
// MatchILMonitorValues and only then draws, so no block is locked while painting.
void PaintILMonitorValues(QPainter& painter, const ILRowPaint& paint)
{
    ILHost& host = paint.host;
    const ILEditState& state = paint.state;
    const std::uint32_t stored = host.MemCount(ILHost::kILLineArray, paint.window);
    // Requiring topLine below the stored count keeps the unsigned subtraction that follows from
    // wrapping round.
    if (state.visibleRows == 0 || state.topLine >= stored || paint.rowHeight <= 0) {
        return;
    }
    // With 30 visible rows, a lineCount of 25, 40 stored records and topLine 20, the smallest of
    // 30, 25 and 20 is taken: 20 rows.
    const std::uint32_t count = std::min({state.visibleRows, state.lineCount, stored - state.topLine});
    if (count == 0) {
        return;
    }
    std::vector<ILLine> rows;
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, paint.window, state.topLine, count);
    if (const ILBlockView view = host.BlockLock(block); view.data) {
        // The view's size limits the rows too, so a block shorter than asked for is not read past
        // its end.
        rows.resize(std::min<std::size_t>(count, view.size / sizeof(ILLine)));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = ILLoadRecord<ILLine>(view.data + i * sizeof(ILLine));
            const auto record = state.topLine + static_cast<std::uint32_t>(i);
            // The operand is exchanged only in the local copy, before matching, so that the class
            // is looked up for the operand being monitored. The record number counts from the
            // start of the program, not from the top of the screen.
            ILSetText(rows[i].operand, ILLineWindowMonitoredOperand(host, paint.window, record, rows[i]));
        }
        host.BlockUnlock(block);
    }
    const ILBlockId monitor = GetILWindowData(host, paint.window, kILSlotMonitorBlock);
    std::vector<ILMonitorEntry> entries;
    if (const ILBlockView view = host.BlockLock(monitor); view.data) {
        entries.resize(std::min<std::size_t>(state.monitorCount, view.size / sizeof(ILMonitorEntry)));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = ILLoadRecord<ILMonitorEntry>(view.data + i * sizeof(ILMonitorEntry));
        }
        host.BlockUnlock(monitor);
    } else {
        return;
    }
    const std::vector<std::optional<std::string>> values =
        MatchILMonitorValues(host, paint.window, rows, entries, paint.elementValueShown);

    const QPalette palette = paint.palette ? *paint.palette : QGuiApplication::palette();
    // The painter belongs to the caller, so its font, pen, background and mode are kept here and
    // put back at the end.
    const QFont beforeFont = painter.font();
    const QPen beforePen = painter.pen();
    const QBrush beforeBackground = painter.background();
    const Qt::BGMode beforeMode = painter.backgroundMode();
    if (paint.font1) {
        painter.setFont(*paint.font1);
    }
    // Measured after the font is set, since the baseline depends on the font in use.
    const int ascent = QFontMetrics(painter.font()).ascent();
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int charWidth = state.charWidth ? state.charWidth : paint.charWidth;
    const int x = state.colX[7] + ILRenderScrollX(paint);
    // A value column 80 wide with characters 8 wide takes 10 blanks, or kILMonitorValueChars if
    // that is less. A character width of 0 gives none and avoids the division.
    const std::size_t blanks =
        charWidth > 0 ? std::min<std::size_t>(kILMonitorValueChars, state.colWidth[5] / charWidth) : 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i]) {
            continue;
        }
        const bool caret = state.topLine + i == state.caretLine;
        painter.setPen(caret ? palette.color(QPalette::HighlightedText) : kILMonitorColor);
        painter.setBackground(caret ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
        // drawText takes the baseline, hence the ascent: row 3 with height 16, textTop 2 and
        // ascent 11 lies at 48 + 2 + 11 = 61.
        const int y = static_cast<int>(i) * paint.rowHeight + paint.textTop + ascent;
        // In opaque mode the blanks paint the background, which wipes out an earlier, longer value
        // before the new one is drawn.
        painter.drawText(QPoint(x, y), QString(static_cast<qsizetype>(blanks), QLatin1Char(' ')));
        std::string text = *values[i];
        // The width is capped so that it stays positive as an int. The text is fitted while still
        // in CP949 and converted to UTF-8 afterwards.
        FitILColumnTextTo(charWidth, static_cast<int>(std::min<std::uint32_t>(state.colWidth[5], 0x7FFFFFFF)), false,
                          text);
        if (!text.empty()) {
            painter.drawText(QPoint(x, y), QString::fromStdString(Cp949ToUtf8(text)));
        }
    }
    painter.setBackgroundMode(beforeMode);
    painter.setBackground(beforeBackground);
    painter.setPen(beforePen);
    painter.setFont(beforeFont);
}

// ---- Error marks.

void PaintILErrorMarks(QPainter& painter, const ILRowPaint& paint)
{
    ILHost& host = paint.host;
    const ILEditState& state = paint.state;
    if (state.hMPS == 0 || state.mpsCount == 0 || paint.rowHeight <= 0) {
        return;
    }
    std::vector<MPSRecord> marks;
    if (const ILBlockView view = host.BlockLock(state.hMPS); view.data) {
        // Trusts neither number alone: the count comes from the state, but only whole records
        // inside the block are read.
        marks.resize(std::min<std::size_t>(state.mpsCount, view.size / sizeof(MPSRecord)));
        for (std::size_t i = 0; i < marks.size(); ++i) {
            marks[i] = ILLoadRecord<MPSRecord>(view.data + i * sizeof(MPSRecord));
        }
        host.BlockUnlock(state.hMPS);
    }
    const QPalette palette = paint.palette ? *paint.palette : QGuiApplication::palette();
    const QPen beforePen = painter.pen();
    const QBrush beforeBackground = painter.background();
    const Qt::BGMode beforeMode = painter.backgroundMode();
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(palette.color(QPalette::Base));
    const int ascent = QFontMetrics(painter.font()).ascent();
    const int charWidth = state.charWidth ? state.charWidth : paint.charWidth;
    const int x = state.colX[0] + ILRenderScrollX(paint);
    for (const MPSRecord& mark : marks) {
        const std::uint32_t line = mark.line;
        if (line == kMPSLineGone || line < state.topLine || line > state.topLine + state.visibleRows) {
            continue;
        }
        std::string text = std::to_string(line);
        FitILColumnTextTo(charWidth, static_cast<int>(std::min<std::uint32_t>(state.colWidth[0], 0x7FFFFFFF)), true,
                          text);
        if (text.empty()) {
            continue;
        }
        // Only kind 1 gets the warning colour; any other kind is drawn as an error.
        painter.setPen(mark.kind == 1 ? kILWarningMarkColor : kILErrorMarkColor);
        painter.drawText(QPoint(x, static_cast<int>(line - state.topLine) * paint.rowHeight + paint.textTop + ascent),
                         QString::fromStdString(text));
    }
    painter.setBackgroundMode(beforeMode);
    painter.setBackground(beforeBackground);
    painter.setPen(beforePen);
}
