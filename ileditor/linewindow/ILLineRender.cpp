// The row pass of the line window: each row's background and debugging marks, its line number and,
// by the kind of line, its instruction, label, parameter name, operand, variable text and comments,
// each cut to its header column. Also the measures the rows are laid out by: the cut of a text to
// its column and the height of a row for a font.
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/linewindow/ILLineRenderInternal.h"

#include "ileditor/linewindow/ILLineWindowFeatures.h"

#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

// The string id of the first input's text on a function call row.
static constexpr int kILRenderCurrentResultId = 16627;
// The longest, in CP949 bytes, that the text above may be in a cell; ILFitCp949 lowers a cut that
// would split a double-byte character, so the result can be one byte shorter.
static constexpr std::size_t kILRenderCurrentResultLimit = 20;

// The horizontal offset of every text: the columns scrolled off to the left. A scroll position far
// beyond any row's width is held where the product cannot overflow.
int ILRenderScrollX(const ILRowPaint& paint)
{
    // With 3 columns scrolled off and a character width of 8 the offset is -24. The product is
    // formed in 64 bits, and the clamp to half the int range leaves room for the column position
    // that Slot adds.
    const auto columns = static_cast<long long>(std::min<std::uint32_t>(paint.state.hScrollPos, 0xFFFF));
    return static_cast<int>(std::clamp(-columns * paint.charWidth, -0x3FFFFFFFLL, 0x3FFFFFFFLL));
}

// ---- Column fit.

int FitILColumnTextTo(int charWidth, int columnWidth, bool lineNumberColumn, std::string& text)
{
    // The width is a divisor further down, so without a usable one the text is left as it is.
    if (charWidth <= 0) {
        return 0;
    }
    const std::size_t length = text.size();
    // A line number needs one free cell after it, every other text two. At 80 pixels and a
    // character width of 8, a number of 9 digits stays whole (8 * 10 = 80), while another text may
    // have 8 bytes at most.
    if (lineNumberColumn) {
        // Too narrow for anything readable: the text is emptied but the result is still 0, so a
        // caller has to test the text itself, as Cell does.
        if (columnWidth < 12) {
            text.clear();
            return 0;
        }
        if (static_cast<long long>(charWidth) * static_cast<long long>(length + 1) <= columnWidth) {
            return 0;
        }
    } else {
        if (columnWidth < 18) {
            text.clear();
            return 0;
        }
        if (static_cast<long long>(charWidth) * static_cast<long long>(length + 2) <= columnWidth) {
            return 0;
        }
    }
    // k cells fit; the text keeps its first bytes and ends in dots, k cells in all.
    const std::size_t cells = static_cast<std::size_t>(columnWidth / charWidth);
    // Ten cells and a 12-byte text without blanks at its end: 8 bytes are kept and two dots
    // follow, 10 cells in all.
    std::size_t dots = 2;
    // In the narrowest columns a single dot leaves room for one more character: line number 1234
    // in 16 pixels at a character width of 8 has 2 cells and becomes "1.".
    if (cells == 2 && lineNumberColumn) {
        dots = 1;
    } else if (cells == 3 && !lineNumberColumn) {
        dots = 1;
    }
    // A character wider than the column gives 0 cells; without this limit the unsigned subtraction
    // below would wrap around to a huge count.
    dots = std::min(dots, cells);
    std::size_t kept = std::min(cells - dots, length);
    // A text drawn with blanks after it (a comment) has them as its margin only: a cut that takes
    // nothing but those blanks shows the whole text, with no dots to say that something is missing.
    if (const std::size_t end = text.find_last_not_of(' ');
        !lineNumberColumn && end != std::string::npos && kept > end) {
        // The comment " abcdefg " has 9 bytes and would need 11 cells. With 10 cells kept is 8 and
        // the last letter stands at index 7, so just the closing blank is lost and no dots are
        // added.
        text.resize(kept);
        return 1;
    }
    // A cut inside a double-byte character leaves its lead byte alone: it becomes one more dot.
    if (ILFitCp949(text, kept) < kept) {
        // The total stays the same: 8 kept and 2 dots become 7 kept and 3 dots.
        --kept;
        ++dots;
    }
    text.resize(kept);
    text.append(dots, '.');
    return 1;
}

int FitILColumnText(const ILEditState& state, const QFontMetrics& metrics, std::string& text, int column)
{
    // The column indexes colWidth below, so one outside the array leaves the text uncut.
    if (column < 0 || column >= static_cast<int>(std::size(state.colWidth))) {
        return 0;
    }
    bool anyWidth = false;
    for (int i = 0; i <= 6; ++i) {
        anyWidth = anyWidth || state.colWidth[i] != 0;
    }
    // When columns 0 to 6 all have width 0 there is nothing to cut to, and the text stays whole. A
    // single zero column beside others that have a width still empties its text in
    // FitILColumnTextTo.
    if (!anyWidth) {
        return 0;
    }
    const int charWidth = state.charWidth ? state.charWidth : metrics.averageCharWidth();
    // The width is unsigned in the state; limited to the largest int it cannot turn negative and
    // empty the column.
    const auto width = static_cast<int>(std::min<std::uint32_t>(state.colWidth[column], 0x7FFFFFFF));
    return FitILColumnTextTo(charWidth, width, column == 0, text);
}

// ---- Row height.

ILRowMetrics ILRowMetricsOf(const QFontMetrics& metrics)
{
    // Syllables with the tallest and deepest strokes stand for all Hangul.
    const QRect hangul = metrics.tightBoundingRect(QString::fromUtf8("뷁흙똥갉"));
    // The rectangle is relative to the baseline, so ink above it has a negative top, and bottom()
    // is the last ink row itself, hence the + 1. A top of -14 and a bottom of 2 give 14 rows above
    // and 3 below.
    const int inkAbove = hangul.isEmpty() ? 0 : -hangul.top();
    const int inkBelow = hangul.isEmpty() ? 0 : hangul.bottom() + 1;
    // A free pixel above and below the ink; a font whose cell leaves them keeps its rows.
    ILRowMetrics rows;
    // Continuing with 14 above and 3 below, an ascent of 13, a descent of 3 and no leading:
    // textTop is 2 and the height max(1, 16, 2 + 13 + 4) = 19. The ink then fills rows 1 to 17 and
    // leaves rows 0 and 18 free.
    rows.textTop = std::max(0, inkAbove + 1 - metrics.ascent());
    rows.height = std::max({1, metrics.height() + metrics.leading(),
                            rows.textTop + metrics.ascent() + std::max(metrics.descent(), inkBelow + 1)});
    return rows;
}

namespace {

// The colours and geometry of one paint pass.
class ILRowPainter {
public:
    // The text colour is taken from the pen here, before Cell starts to change it. The painter and
    // the paint data are held by reference and must outlive this object.
    ILRowPainter(QPainter& painter, const ILRowPaint& paint)
        : m_painter(painter), m_paint(paint), m_host(paint.host), m_state(paint.state),
          m_palette(paint.palette ? *paint.palette : QGuiApplication::palette()), m_textColor(painter.pen().color()),
          m_ascent(QFontMetrics(painter.font()).ascent())
    {
    }

    void PaintRows(const QRect& update);

private:
    // The record drawn at y, the inverse of how PaintRows sets m_y: with topLine 100 and rows of
    // 16 pixels, y 48 is record 103. Relies on PaintRows having turned away a row height of 0.
    int RowOf(int y) const { return y / m_paint.rowHeight + static_cast<int>(m_state.topLine); }
    int Slot(int slot) const { return m_state.colX[slot] + m_dx; }
    // The colour of a text: its own, or the highlighted text colour on a highlighted row.
    QColor Color(const QColor& own) const { return m_highlighted ? m_palette.color(QPalette::HighlightedText) : own; }
    // column selects the width to cut to and slot the x position; the two differ for the comments
    // while the mode is above 0.
    void Cell(const std::string& text, int column, int slot, const QColor& own);
    void SelectFont(const QFont* font);

    void FillBackground(int left, int top, int right, int bottom, int kind);
    void PaintLine(const ILLine& row, const ILLine* owner, int index);
    void PaintPlainRow(const ILLine& row);
    void PaintLabelRow(const ILLine& row);
    void PaintBlockCallRow(const ILLine& row, const std::optional<ILFBRecord>& block, int index);
    void PaintFunctionCallRow(const ILLine& row, const std::optional<ILFunctionRecord>& function, int index);
    void PaintNumberedCallRow(const ILLine& row, int index);
    void PaintParamName(const std::optional<ILRenderParam>& param);
    void PaintOperand(const ILLine& row, const QColor& own);
    void PaintVariableText(const ILLine& row, const QColor& own);
    void PaintLineComment(const ILLine& row);
    void PaintVariableComment(const ILLine& row);
    void PaintCommentRow(const std::string& text);

    QPainter& m_painter;
    const ILRowPaint& m_paint;
    ILHost& m_host;
    const ILEditState& m_state;
    QPalette m_palette;
    QColor m_textColor;
    int m_ascent = 0;
    int m_dx = 0;
    int m_y = 0;
    // Set anew for every row by PaintRows before any cell is drawn; Color then overrides the fixed
    // colours of that row.
    bool m_highlighted = false;
};

// The ascent changes together with the font, because Cell computes the baseline from it. A null
// font keeps both.
void ILRowPainter::SelectFont(const QFont* font)
{
    if (font) {
        m_painter.setFont(*font);
        m_ascent = QFontMetrics(*font).ascent();
    }
}

// The cut is made on the CP949 bytes, where a Hangul syllable takes two bytes and two cells, and
// the conversion follows: in UTF-8 the same syllable has three bytes and the count would no longer
// match the cells.
void ILRowPainter::Cell(const std::string& text, int column, int slot, const QColor& own)
{
    std::string fitted = text;
    FitILColumnTextTo(m_state.charWidth ? m_state.charWidth : m_paint.charWidth,
                      static_cast<int>(std::min<std::uint32_t>(m_state.colWidth[column], 0x7FFFFFFF)), column == 0,
                      fitted);
    if (fitted.empty()) {
        return;
    }
    m_painter.setPen(Color(own));
    m_painter.drawText(QPoint(Slot(slot), m_y + m_paint.textTop + m_ascent),
                       QString::fromStdString(Cp949ToUtf8(fitted)));
}

// right and bottom are exclusive, while QRect built from two points includes both, hence the - 1.
// Kinds 0 and 3 fill the row and ignore scrolling; kinds 1 and 2 are two characters wide and
// scroll with the text. Kind 2 is one pixel smaller on each side (x 1 to 14 inside 0 to 15 at a
// character width of 8), so kind 1 remains visible as a frame when a row has both.
void ILRowPainter::FillBackground(int left, int top, int right, int bottom, int kind)
{
    const int cw = m_paint.charWidth;
    switch (kind) {
    case 0:
        m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                           m_palette.color(QPalette::Highlight));
        break;
    case 3:
        m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                           m_palette.color(QPalette::Disabled, QPalette::WindowText));
        break;
    case 1:
        m_painter.fillRect(QRect(QPoint(left + m_dx, top), QPoint(left + 2 * cw + m_dx - 1, bottom - 1)),
                           kILBreakMarkColor);
        break;
    case 2:
        m_painter.fillRect(QRect(QPoint(left + m_dx + 1, top + 1), QPoint(left + 2 * cw + m_dx - 2, bottom - 2)),
                           kILBreakLineColor);
        break;
    default: break;
    }
}

void ILRowPainter::PaintOperand(const ILLine& row, const QColor& own)
{
    // While monitoring, a whole array shows the element it is monitored by.
    const auto record = static_cast<std::uint32_t>(RowOf(m_y));
    std::uint32_t element = 0;
    if (m_state.mode != 0 && GetILLineWindowMonitorElement(m_host, m_paint.window, record, element)) {
        Cell(ILLineWindowMonitoredOperand(m_host, m_paint.window, record, row), 3, 3, own);
        return;
    }
    Cell(ILOperandDisplayText(row), 3, 3, own);
}

void ILRowPainter::PaintVariableText(const ILLine& row, const QColor& own)
{
    const ILRenderVariable v = ILRenderReadVariable(m_host, m_paint.window, ILGetText(row.operand));
    if (v.found && v.textFlag == 1) {
        Cell(v.text, 4, 4, own);
    }
}

void ILRowPainter::PaintPlainRow(const ILLine& row)
{
    QColor own = m_textColor;
    // A highlighted row neither takes the match colour nor records its rectangle; its texts keep
    // the highlight's colour.
    if (!m_highlighted && m_state.parenMatchLine >= 0 && RowOf(m_y) == m_state.parenMatchLine) {
        if (m_paint.parenMatchRect) {
            *m_paint.parenMatchRect = QRect(0, m_y, m_paint.clientWidth, m_paint.rowHeight);
        }
        own = kILParenMatchColor;
    }
    Cell(ILGetText(row.instruction), 1, 1, own);
    PaintOperand(row, own);
    PaintVariableText(row, own);
}

void ILRowPainter::PaintLabelRow(const ILLine& row)
{
    Cell(ILGetText(row.operand) + ":", 1, 1, kILLabelColor);
}

void ILRowPainter::PaintParamName(const std::optional<ILRenderParam>& param)
{
    if (!param) {
        Cell("?-", 2, 2, kILParamColor);
        return;
    }
    Cell(param->name, 2, 2, param->flagged && !m_highlighted ? kILParamFlaggedColor : kILParamColor);
}

void ILRowPainter::PaintBlockCallRow(const ILLine& row, const std::optional<ILFBRecord>& block, int index)
{
    if (index == 0) {
        Cell(ILGetText(row.instruction), 1, 1, m_textColor);
        const ILRenderVariable instance = ILRenderReadVariable(m_host, m_paint.window, ILGetText(row.operand));
        Cell(instance.found ? instance.fbType : std::string(), 2, 2, kILParamColor);
    } else {
        // The call's own row takes no parameter, so the first continuation (index 1) shows
        // parameter 0.
        PaintParamName(block ? ILRenderBlockParam(m_host, *block, static_cast<std::size_t>(index - 1)) : std::nullopt);
    }
    PaintOperand(row, m_textColor);
    PaintVariableText(row, m_textColor);
}

void ILRowPainter::PaintFunctionCallRow(const ILLine& row, const std::optional<ILFunctionRecord>& function, int index)
{
    std::optional<ILRenderParam> param;
    if (function) {
        // Unlike a block call, a function call has its first input on the call's own row, so the
        // index is used without subtracting 1.
        if (auto r = ILProjectTables(m_host).FunctionParam(*function, static_cast<std::size_t>(index))) {
            param = ILRenderParamOf(*r);
        }
    }
    if (index == 0) {
        Cell(ILGetText(row.instruction), 1, 1, m_textColor);
        PaintParamName(param);
        std::string current = ILLoadString(kILRenderCurrentResultId);
        current.resize(ILFitCp949(current, kILRenderCurrentResultLimit));
        Cell(current, 3, 3, m_textColor);
        // The call row ends here: the loaded string has taken the operand's place, and neither the
        // row's operand nor its variable text is drawn.
        return;
    }
    PaintParamName(param);
    PaintOperand(row, m_textColor);
    PaintVariableText(row, m_textColor);
}

void ILRowPainter::PaintNumberedCallRow(const ILLine& row, int index)
{
    if (index == 0) {
        Cell(ILGetText(row.instruction), 1, 1, m_textColor);
        Cell(ILNumberedInputName(0), 2, 2, kILParamColor);
        std::string current = ILLoadString(kILRenderCurrentResultId);
        current.resize(ILFitCp949(current, kILRenderCurrentResultLimit));
        Cell(current, 3, 3, m_textColor);
        return;
    }
    const char* input = ILNumberedInputName(index);
    // The name is null beyond the eighth input, and a std::string must not be built from a null
    // pointer.
    Cell(input ? input : "?-", 2, 2, kILParamColor);
    PaintOperand(row, m_textColor);
    PaintVariableText(row, m_textColor);
}

void ILRowPainter::PaintLine(const ILLine& row, const ILLine* owner, int index)
{
    // A row of kind None gets no cells here, but PaintRows still draws its line number and
    // comments.
    const ILRowDispatch d = DispatchILRow(m_host, m_paint.window, row, owner, index);
    switch (d.kind) {
    case ILRowKind::None: return;
    case ILRowKind::Label: PaintLabelRow(row); return;
    case ILRowKind::Plain: PaintPlainRow(row); return;
    case ILRowKind::BlockCall: PaintBlockCallRow(row, d.block, d.index); return;
    case ILRowKind::NumberedCall: PaintNumberedCallRow(row, d.index); return;
    case ILRowKind::FunctionCall: PaintFunctionCallRow(row, d.function, d.index); return;
    }
}

void ILRowPainter::PaintLineComment(const ILLine& row)
{
    // Continuation records show no line comment; their variable comment is still drawn.
    if (ILGetText(row.instruction) == "@") {
        return;
    }
    // Above mode 0 the width comes from the next header column, while the x slot stays the same.
    const int column = m_state.mode > 0 ? 6 : 5;
    Cell(" " + ILGetText(row.comment) + " ", column, 5, kILCommentColor);
}

void ILRowPainter::PaintVariableComment(const ILLine& row)
{
    const std::string operand = ILGetText(row.operand);
    std::string text = "  ";
    std::string direct;
    // A direct comment wins over the comment of the variable's record. An empty operand skips this
    // lookup, and when neither is found the two blanks remain.
    if (!operand.empty() && m_host.GetDirectComment(m_paint.window, m_host.SetMDirectFormat(operand), direct) != -1) {
        text = " " + direct + " ";
    } else if (const ILRenderVariable v = ILRenderReadVariable(m_host, m_paint.window, operand); v.found) {
        text = " " + v.comment + " ";
    }
    const int column = m_state.mode > 0 ? 7 : 6;
    Cell(text, column, 6, kILCommentColor);
}

void ILRowPainter::PaintCommentRow(const std::string& text)
{
    Cell(text, 1, 1, kILCommentColor);
}

// Works out the records under the update rectangle, copies them out of the host, then draws row by
// row: fills first, texts over them. The painter's font, pen and background mode are put back at
// the end.
void ILRowPainter::PaintRows(const QRect& update)
{
    const int rowHeight = m_paint.rowHeight;
    if (rowHeight <= 0) {
        return;
    }
    const long long top = m_state.topLine;
    // The state's count and the array's may differ; the smaller one keeps the read within both.
    const std::uint32_t count = std::min(m_state.lineCount, m_host.MemCount(ILHost::kILLineArray, m_paint.window));
    const long long first = std::max(0LL, update.top() / rowHeight + top);
    // The end is exclusive. With rows of 16 pixels, topLine 100 and an update from y 20 to 50,
    // first is 101 and end 104, so records 101 to 103 are drawn.
    const long long end = std::min<long long>(count, update.bottom() / rowHeight + top + 1);
    if (first >= end) {
        return;
    }
    // The read starts at the line that owns the first row, so a continuation row knows its call.
    auto start = static_cast<std::uint32_t>(first);
    // If record 40 is a call, 41 and 42 are "@" records and the update begins at 42, start goes
    // back to 40. The extra records are read for FindILRowOwner but not drawn. A record that
    // cannot be read ends the walk.
    while (start > 0) {
        const ILBlockId one = m_host.MemRead(ILHost::kILLineArray, m_paint.window, start, 1);
        const ILBlockView view = m_host.BlockLock(one);
        bool continuation = false;
        if (view.data && view.size >= sizeof(ILLine)) {
            continuation = ILGetText(ILLoadRecord<ILLine>(view.data).instruction) == "@";
        }
        if (one) {
            m_host.BlockUnlock(one);
        }
        if (!continuation) {
            break;
        }
        --start;
    }
    const auto total = static_cast<std::uint32_t>(end - start);
    const ILBlockId block = m_host.MemRead(ILHost::kILLineArray, m_paint.window, start, total);
    const ILBlockView view = m_host.BlockLock(block);
    if (!view.data) {
        return;
    }
    // The block may hold fewer records than asked for; the vector takes whole ones only. Copying
    // lets the block be unlocked before the drawing makes its own host calls.
    std::vector<ILLine> records(std::min<std::size_t>(total, view.size / sizeof(ILLine)));
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i] = ILLoadRecord<ILLine>(view.data + i * sizeof(ILLine));
    }
    m_host.BlockUnlock(block);

    const QFont before = m_painter.font();
    const QPen beforePen = m_painter.pen();
    const Qt::BGMode beforeMode = m_painter.backgroundMode();
    SelectFont(m_paint.font1);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_dx = ILRenderScrollX(m_paint);
    const int right = update.right() + 1;
    for (long long r = first; r < end; ++r) {
        const std::size_t at = static_cast<std::size_t>(r - start);
        // Reached when the host gave fewer records than the range needs; the remaining rows stay
        // undrawn.
        if (at >= records.size()) {
            break;
        }
        const ILLine& row = records[at];
        m_highlighted = false;
        m_y = static_cast<int>((r - top) * rowHeight);
        // The ends may come in either order: selFirst 9 and selLast 5 cover records 5 to 9.
        if (m_state.blockSelected && r >= std::min(m_state.selFirst, m_state.selLast) &&
            r <= std::max(m_state.selFirst, m_state.selLast)) {
            FillBackground(0, m_y, right, m_y + rowHeight, 3);
            m_highlighted = true;
        }
        // Filled after the selection, so the caret row's colour wins should both fall on one row.
        if (r == m_state.caretLine) {
            FillBackground(0, m_y, right, m_y + rowHeight, 0);
            m_highlighted = true;
        }
        // The marks come after the row fills, which would cover them, and before the line number,
        // which stays readable on top. They leave m_highlighted alone, so the text colour does not
        // change.
        if (m_state.mode >= 2) {
            for (const std::int32_t line : m_state.breakLines) {
                if (line == r) {
                    FillBackground(0, m_y, right, m_y + rowHeight, 1);
                }
            }
            if (m_state.breakedLine == r) {
                FillBackground(0, m_y, right, m_y + rowHeight, 2);
            }
        }
        Cell(std::to_string(r), 0, 0, m_textColor);

        const std::string instruction = ILGetText(row.instruction);
        int index = 0;
        const ILLine* owner = FindILRowOwner(records, at, index);
        // The three comment forms draw one text from the instruction column on, in the second
        // font, and skip operand and variable lookups.
        if (instruction == "^^") {
            SelectFont(m_paint.font2);
            PaintCommentRow(" " + ILGetText(row.comment) + " ");
            SelectFont(m_paint.font1);
        } else if (instruction == "^/*") {
            SelectFont(m_paint.font2);
            PaintCommentRow("/*");
            SelectFont(m_paint.font1);
        } else if (instruction == "^*/") {
            SelectFont(m_paint.font2);
            PaintCommentRow("*/");
            SelectFont(m_paint.font1);
        } else {
            PaintLine(row, owner, index);
            SelectFont(m_paint.font2);
            PaintLineComment(row);
            PaintVariableComment(row);
            // Back to the first font, so that the next row's line number and instruction are not
            // drawn in the comment font.
            SelectFont(m_paint.font1);
        }
    }
    m_painter.setBackgroundMode(beforeMode);
    m_painter.setPen(beforePen);
    m_painter.setFont(before);
}

} // namespace

void PaintILRows(QPainter& painter, const ILRowPaint& paint, const QRect& update)
{
    // A new painter object for each pass, so no offset, row position or highlight carries over
    // from the last one.
    ILRowPainter(painter, paint).PaintRows(update);
}
