/*
 * Runs the row area of an IL window: it sizes and scrolls the rows, moves the caret, answers
 * messages and paints. Sizing and caret movement are plain arithmetic on an ILEditState, and the
 * widget methods fetch that state through a CILStateLock, apply the results and bring the scroll
 * bars, header, line input and status text into step. After the records change, RefreshAfterEdit
 * or Reload first renews the line count and caret, because OnSize derives the scroll limits from
 * the count and scrolling to the caret relies on the visible rows and top line that OnSize stores.
 * Painting only reads what these steps left in the state.
 */
#include "ileditor/linewindow/CILLineWindow.h"

#include "ileditor/linewindow/CILLineWindowInternal.h"
#include "ileditor/shell/CILFonts.h"
#include "ileditor/shell/CILMenus.h"
#include "ileditor/shell/CILPopupMenu.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/entry/ILEntryMessages.h"
#include "ileditor/linewindow/ILLineWindowFeatures.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

// ---- The window's arithmetic, without a window.

ILLineWindowSize ILSizeLineWindow(const ILEditState& state, int width, int height, int rowHeight, int charWidth)
{
    // Starts from the state's own values, so a size or metric of zero or less leaves everything as
    // it was and no division by zero can follow.
    ILLineWindowSize size{state.visibleRows, state.hScrollMax, state.hScrollPos, state.vScrollMax, state.topLine};
    if (width <= 0 || height <= 0 || rowHeight <= 0 || charWidth <= 0) {
        return size;
    }
    // Only whole rows count: a height of exactly k rows shows k rows, and counting a (k + 1)th row
    // there would let the caret move onto a row below the window without scrolling.
    const int wholeRows = height / rowHeight;
    // A window lower than one row still counts as showing one, so paging and caret checks have a
    // row to work with.
    size.visibleRows = static_cast<std::uint32_t>(std::max(1, wholeRows));
    // Scrolling is counted in character widths and goes 10 columns past the end of the text: a
    // text 20 columns wider than the window gives 30. A much wider window makes the sum negative,
    // hence the floor of 0 below.
    const int hMax = (kILTextColumns * charWidth - width) / charWidth + 10;
    size.hScrollMax = static_cast<std::uint32_t>(std::max(0, hMax));
    size.hScrollPos = std::min(state.hScrollPos, size.hScrollMax);
    // The last scroll position puts the last record on the bottom row. With 50 lines, a height of
    // 205 and rows of 20, 10 whole rows fit, vScrollMax is 40 and a topLine of 45 is pulled back
    // to 40. The signed 64-bit difference keeps a short text from wrapping round.
    const long long vMax = static_cast<long long>(state.lineCount) - wholeRows;
    size.vScrollMax = static_cast<std::uint32_t>(std::max<long long>(0, vMax));
    size.topLine = std::min(state.topLine, size.vScrollMax);
    return size;
}

// Moves the caret for one key and returns the rows to scroll, negative towards the start. Only
// caretLine and caretRows are changed; topLine stays, so the caller must apply the returned
// scroll. A line may cover several records, and the caret is meant to land on the first of them.
// An unknown key, an empty text or a step past either end returns 0 and leaves the state alone.
int MoveILCaret(ILEditState& state, const ILRecordShapes& shapes, int key)
{
    // The state's count and the shapes read from the host may differ for a moment; the smaller one
    // keeps every index inside shapes.
    const long long n = static_cast<long long>(std::min<std::size_t>(state.lineCount, shapes.size()));
    if (n <= 0) {
        return 0;
    }
    // Signed values are needed from here on: row turns negative when the caret has been scrolled
    // above the window.
    const long long c = std::min<long long>(state.caretLine, n - 1);
    const long long V = state.visibleRows;
    const long long top = state.topLine;
    const long long row = c - top;
    auto rowsAt = [&](long long i) { return static_cast<long long>(ILRowsAt(shapes, static_cast<std::uint32_t>(i))); };
    auto startOf = [&](long long i) {
        return static_cast<long long>(ILLineStartOf(shapes, static_cast<std::uint32_t>(std::max<long long>(0, i))));
    };
    long long caret = c;
    long long scroll = 0;
    switch (key) {
    case kILKeyPgUp: {
        const long long t = c - V;
        if (t < 0) {
            caret = 0;
            scroll = -c;
        } else {
            // A target inside a line of several rows goes back to the line's start, and the scroll
            // grows by the same k rows, so the caret keeps its place in the window. With c 30, V
            // 10 and record 20 belonging to a line that starts at 18, the caret becomes 18, k is 2
            // and the scroll is -12.
            caret = startOf(t);
            const long long k = t - caret;
            scroll = std::min<long long>(-(V + k), -1);
        }
        break;
    }
    case kILKeyPgDn: {
        long long t = c + V;
        if (t < n) {
            long long k = 0;
            // Going down, a target inside a line is passed over to the next line's start instead,
            // or to the last record if there is none. Going back to the start could leave the
            // caret where it was when the line is taller than the window.
            while (t < n - 1 && shapes[static_cast<std::size_t>(t)].continuation) {
                ++t;
                ++k;
            }
            caret = t;
            scroll = V + k;
        } else {
            caret = n - 1;
            scroll = n - c;
        }
        // Even with visibleRows at 0 a page moves by at least one row; page up has the same guard.
        scroll = std::max<long long>(scroll, 1);
        break;
    }
    case kILKeyEnd:
        caret = n - 1;
        scroll = static_cast<long long>(state.vScrollMax) - top;
        break;
    case kILKeyHome:
        caret = 0;
        scroll = -top;
        break;
    case kILKeyUp: {
        if (c == 0) {
            return 0;
        }
        caret = startOf(c - 1);
        // The record just above the caret tells whether the line above has several rows; if so,
        // all of them must come into view, not just the nearest.
        const bool run = shapes[static_cast<std::size_t>(c - 1)].continuation;
        const long long rows = rowsAt(caret);
        if (row == 0) {
            scroll = run ? -rows : -1;
        } else if (row > 0 && run && row < rows) {
            // Scrolls only by the rows that are hidden. With the caret on row 2 and a line of 5
            // rows above it, the scroll is -3, which puts that line's first row at the top of the
            // window.
            scroll = row - rows;
        }
        break;
    }
    case kILKeyDown: {
        if (c >= n - 1) {
            return 0;
        }
        const long long old = rowsAt(c);
        caret = std::min(c + old, n - 1);
        // t is the row just below the new line, counted from the top of the window. With V 10, the
        // caret on row 8, an old line of 1 row and a new one of 3, t is 12 and the window scrolls
        // 2 rows, or 3 when the new caret is the last record.
        const long long t = rowsAt(caret) + old + row;
        if (t > V) {
            scroll = t - V + (caret == n - 1 ? 1 : 0);
        }
        break;
    }
    default: return 0;
    }
    state.caretLine = static_cast<std::uint32_t>(caret);
    state.caretRows = ILRowsAt(shapes, state.caretLine);
    return static_cast<int>(scroll);
}

std::string FormatILLineStatus(const ILEditState& state)
{
    char text[64];
    // String 16600 serves as the printf format, so it must take exactly one int. The caret is
    // passed as stored, counted from 0, and text beyond 63 bytes is cut off.
    std::snprintf(text, sizeof text, ILLoadString(16600).c_str(), static_cast<int>(state.caretLine));
    return std::string(text) + ILLoadString(state.insertMode ? 16611 : 16621);
}

// Returns 1 in every case. A window without an edit state clears the text just as hiding does.
int ShowILLineStatus(ILHost& host, ILWindowId window, bool show)
{
    if (!show) {
        host.SetLineNumText("");
        return 1;
    }
    CILStateLock lock(host, window);
    host.SetLineNumText(lock.State() ? FormatILLineStatus(*lock.State()) : std::string());
    return 1;
}

std::uint32_t FindILLineStart(ILHost& host, ILWindowId window, std::uint32_t index)
{
    return ILLineStartOf(ReadILRecordShapes(host, window), index);
}

// Compares line starts, so first must itself be the first record of a line. For a line of records
// 4 to 6, index 6 is inside with first 4, but with first 5 even index 5 counts as outside.
int IsOutsideILLine(ILHost& host, ILWindowId window, std::uint32_t first, std::uint32_t index)
{
    return FindILLineStart(host, window, index) != first ? 1 : 0;
}

// Follows a record's operand to the variable table and names the variable's kind and type as
// "kind,type". Each step that finds nothing returns an empty string, which means there is no tip.
std::string ILLineToolTipText(ILHost& host, ILWindowId window, const ILEditState& state, std::uint32_t record)
{
    // The zero test must come first, since lineCount - 1 is unsigned and would wrap. The last
    // record is excluded too: with a count of 20, records 0 to 18 can have a tip.
    if (state.lineCount == 0 || record >= state.lineCount - 1 ||
        record >= host.MemCount(ILHost::kILLineArray, window) ||
        host.MemRecordSize(ILHost::kILLineArray, window) != sizeof(ILLine)) {
        return {};
    }
    std::string operand;
    {
        const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, record, 1);
        const ILBlockView view = host.BlockLock(block);
        if (!view.data) {
            return {};
        }
        if (view.size >= sizeof(ILLine)) {
            // The operand is copied into a string of its own, so it stays valid after the block is
            // unlocked.
            operand = ILGetText(ILLoadRecord<ILLine>(view.data).operand);
        }
        host.BlockUnlock(block);
    }
    if (operand.empty()) {
        return {};
    }
    const int index = host.SearchTable(window, operand);
    if (index < 0 || static_cast<std::uint32_t>(index) >= host.MemCount(ILHost::kVariableArray, window) ||
        host.MemRecordSize(ILHost::kVariableArray, window) < 28) {
        return {};
    }
    std::uint32_t kind = 0;
    std::uint32_t type = 0;
    {
        const ILBlockId block = host.MemRead(ILHost::kVariableArray, window, static_cast<std::uint32_t>(index), 1);
        const ILBlockView view = host.BlockLock(block);
        if (!view.data) {
            return {};
        }
        // The two numbers occupy bytes 20 to 23 and 24 to 27, hence at least 28 bytes. The block
        // is unlocked before the early return so that a short record does not leave it locked.
        const bool whole = view.size >= 28;
        if (whole) {
            kind = ILGetU32(view.data + 20);
            type = ILGetU32(view.data + 24);
        }
        host.BlockUnlock(block);
        if (!whole) {
            return {};
        }
    }
    // The record's numbers come from the environment's files: an index outside the name tables
    // names nothing rather than reading past them.
    const std::vector<std::string> kinds = host.gRVarKindString();
    const std::vector<std::string> types = host.gRVarTypeString();
    if (kind >= kinds.size() || type >= types.size()) {
        return {};
    }
    return kinds[kind] + "," + types[type];
}

// ---- The window.

CILLineWindow::CILLineWindow(ILHost& host, ILWindowId window, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_window(window)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Without tracking, Qt reports mouse moves only while a button is held.
    viewport()->setMouseTracking(true);
    // The rows take the metrics of the font the view gives its children (IL font 1), so that the
    // header's columns, measured in the same character widths, stand over them.
    const QFontMetrics metrics(font());
    const ILRowMetrics rows = ILRowMetricsOf(metrics);
    m_rowHeight = rows.height;
    m_textTop = rows.textTop;
    // The width is a divisor in the sizing, and ILSizeLineWindow refuses 0, so at least 1 is kept.
    m_charWidth = std::max(1, metrics.averageCharWidth());
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setPageStep(8);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    // Letting go of the thumb moves nothing more, but while monitoring the rows now in view ask for
    // their operands again.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { RequestILLineWindowMonitorValues(*this); });
}

CILLineWindow::~CILLineWindow()
{
    // The drag state and the input filler are reached without naming a window, so they are shared
    // by the line windows and outlive this one. The reset keeps a drag from going on after its
    // window is gone.
    Impl::Drag() = ILDragState{};
    ForgetILLineWindowMonitorElements(m_host, m_window);
}

// Null unless the direct parent is a CILView, so callers must check.
CILView* CILLineWindow::View() const
{
    return dynamic_cast<CILView*>(parentWidget());
}

void CILLineWindow::SetLineInputFiller(LineInputFiller filler)
{
    Impl::Filler() = std::move(filler);
}

void CILLineWindow::ShowLineInInput()
{
    if (Impl::Filler()) {
        Impl::Filler()(*this);
    }
}

void CILLineWindow::ShowLineStatus()
{
    ShowILLineStatus(m_host, m_window, true);
}

void CILLineWindow::RepaintAll()
{
    viewport()->update();
}

// Copies the scroll values of the state to the bars. Changing a bar makes Qt report a scroll at
// once, and m_bSyncingBars marks those reports as coming from here and not from the user. Each
// range is set before its value, because a bar clamps its value to the range it has at that
// moment.
void CILLineWindow::SyncBars(const ILEditState& state)
{
    m_bSyncingBars = true;
    verticalScrollBar()->setRange(0, static_cast<int>(state.vScrollMax));
    verticalScrollBar()->setPageStep(std::max(1, m_clientHeight / m_rowHeight));
    verticalScrollBar()->setValue(static_cast<int>(state.topLine));
    horizontalScrollBar()->setRange(0, static_cast<int>(state.hScrollMax));
    horizontalScrollBar()->setValue(static_cast<int>(state.hScrollPos));
    m_bSyncingBars = false;
}

void CILLineWindow::OnSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    // The size is kept even when there is no edit state yet, so that a later RefreshSize can use
    // it.
    m_clientWidth = width;
    m_clientHeight = height;
    CILStateLock lock(m_host, m_window);
    ILEditState* state = lock.State();
    if (!state) {
        return;
    }
    const ILLineWindowSize size = ILSizeLineWindow(*state, width, height, m_rowHeight, m_charWidth);
    // Has to be worked out before the new values are stored; afterwards the comparison would find
    // no difference, and the rows newly in view would not ask for their monitor values.
    const bool otherRows = size.visibleRows != state->visibleRows || size.topLine != state->topLine;
    state->visibleRows = size.visibleRows;
    state->hScrollMax = size.hScrollMax;
    state->hScrollPos = size.hScrollPos;
    state->vScrollMax = size.vScrollMax;
    state->topLine = size.topLine;
    // The bars appear only as needed, so a new range can show or hide one. That changes the
    // viewport's size and leads back here through resizeEvent.
    SyncBars(*state);
    Impl::MoveHeader(*this, *state);
    if (otherRows) {
        RequestILLineWindowMonitorValues(*this);
    }
}

// Repeats the sizing for an unchanged window, for use when the line count or caret has changed.
// Before the first usable size is known, it takes the viewport's.
void CILLineWindow::RefreshSize()
{
    if (m_clientWidth > 0 && m_clientHeight > 0) {
        OnSize(m_clientWidth, m_clientHeight);
    } else {
        OnSize(viewport()->width(), viewport()->height());
    }
}

// Brings the window into step after records were edited; the old values describe the text before
// the edit. A negative mode leaves out the block-edit follow-up.
int CILLineWindow::RefreshAfterEdit(std::uint32_t oldCaret, int mode, std::uint32_t oldRows, std::uint32_t oldCount)
{
    m_bErrorMarks = false;
    {
        CILStateLock lock(m_host, m_window);
        if (ILEditState* state = lock.State()) {
            // The count is kept at 1 or more even for an empty array, so that lineCount - 1 cannot
            // wrap.
            state->lineCount = std::max<std::uint32_t>(1, m_host.MemCount(ILHost::kILLineArray, m_window));
            state->caretLine = std::min(state->caretLine, state->lineCount - 1);
            state->caretRows = ILRowsAt(ReadILRecordShapes(m_host, m_window), state->caretLine);
        }
    }
    RefreshSize();
    ScrollCaretIntoView();
    if (mode >= 0) {
        CILStateLock lock(m_host, m_window);
        if (ILEditState* state = lock.State()) {
            // Both counts are made signed first, so removed lines give a negative delta: 20 lines
            // before and 23 now give 3, while 17 now give -3.
            const std::int32_t delta =
                static_cast<std::int32_t>(state->lineCount) - static_cast<std::int32_t>(oldCount);
            ILBlockEdit::FollowILEdit(m_host, m_window, *state, oldCaret, oldRows, delta, mode);
        }
    }
    ShowLineInInput();
    ShowLineStatus();
    return 1;
}

void CILLineWindow::Reload()
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        if (state) {
            state->lineCount = std::max<std::uint32_t>(1, m_host.MemCount(ILHost::kILLineArray, m_window));
            const ILRecordShapes shapes = ReadILRecordShapes(m_host, m_window);
            // The stored caret may point past the new records or into the middle of a line, so it
            // is clamped first and then moved back to the line's start.
            state->caretLine = ILLineStartOf(shapes, std::min(state->caretLine, state->lineCount - 1));
            state->caretRows = ILRowsAt(shapes, state->caretLine);
            // No parenthesis match is known for records just loaded (the edit state starts at line 0,
            // which would draw the first row as a match); filling the boxes finds it again.
            state->parenMatchLine = -1;
            // Nor is a block selection: one made on the records before (a run-time edit abandoned
            // brings back those of its begin) would name other lines, or lines past the end.
            if (state->blockSelected) {
                Impl::DropSelection(*this, *state);
            }
        }
    }
    // Hooked only once, and tried at each reload until the view has its statement combo.
    if (!m_bComboEditsHooked) {
        if (CILView* view = View()) {
            if (view->GetStatementCombo()) {
                InstallILComboEditProc(*view);
                m_bComboEditsHooked = true;
            }
        }
    }
    RefreshSize();
    ShowLineInInput();
    // The caret may have moved with the records (a run-time edit abandoned puts it on the first
    // row): the status bar follows it when this is the window it speaks for.
    if (m_host.ActiveILWindow() == m_window) {
        ShowLineStatus();
    }
    viewport()->update();
}

// Gives -1 for a record above the window or a missing state. There is no upper limit: with topLine
// 10, record 12 is row 2, and a record below the window gives a row of visibleRows or more.
int CILLineWindow::RowOfRecord(std::uint32_t index) const
{
    CILStateLock lock(m_host, m_window);
    if (!lock.State() || index < lock.State()->topLine) {
        return -1;
    }
    return static_cast<int>(index - lock.State()->topLine);
}

void CILLineWindow::ScrollCaretIntoView()
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        if (state) {
            const long long c = state->caretLine;
            const long long top = state->topLine;
            const long long V = state->visibleRows;
            if (c < top || c > top + V - 1) {
                // Asks for the scroll that puts the caret on the bottom row, also when it lies
                // above the window. With top 0, V 10 and c 25 the amount is 16, so rows 16 to 25
                // show. A caret already in view causes no scroll.
                Impl::ScrollRows(*this, *state, static_cast<int>(c - V - top + 1));
            }
        }
    }
    viewport()->update();
}

// Moves the caret to a record and updates all that depends on it. The size is refreshed before
// scrolling so that the visible rows and limits are current. Without an edit state nothing
// happens.
void CILLineWindow::SetCaretLine(std::uint32_t index)
{
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        if (!state) {
            return;
        }
        PlaceILCaret(m_host, m_window, *state, index);
    }
    RefreshSize();
    ScrollCaretIntoView();
    ShowLineInInput();
    ShowLineStatus();
}

// ---- Messages.

std::intptr_t CILLineWindow::sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // Every message is noted, whether or not it is handled. The handlers are then asked in a fixed
    // order, and the first that returns true supplies the answer; the switch sees only what all of
    // them declined, and unknown messages return 0.
    m_received.push_back(msg);
    std::intptr_t entryResult = 0;
    if (HandleILEntryMessage(*this, msg, wParam, lParam, entryResult)) {
        return entryResult;
    }
    // Block editing, then the features standing on the window (find, monitoring, debugging), each take
    // their own requests.
    if (HandleILBlockEditMessage(*this, msg, wParam, lParam, entryResult) ||
        HandleILFeatureMessage(*this, msg, wParam, lParam, entryResult)) {
        return entryResult;
    }
    switch (msg) {
    case ilmsg::kDrawErrElements:
        // The compile's marks stay over the line numbers until the lines are edited.
        m_bErrorMarks = true;
        RepaintAll();
        return 1;
    case ilmsg::kLineRepaint:
    case ilmsg::kVarDeleted: RepaintAll(); return 1;
    case ilmsg::kMoveToErr: return MoveToErrorLine(wParam);
    case ilmsg::kMoveToFind: return MoveToFoundLine(wParam);
    case ilmsg::kClose: return 1;
    default: return 0;
    }
}

std::intptr_t CILLineWindow::MoveToErrorLine(std::intptr_t index)
{
    // kMPSLineGone also stands for "not read", so a block that cannot be locked or is too short
    // ends in the same refusal as an entry whose line is gone.
    std::uint32_t line = kMPSLineGone;
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        if (!state || index < 0 || index >= state->mpsCount || !state->hMPS) {
            return 0;
        }
        const ILBlockView view = m_host.BlockLock(state->hMPS);
        const std::size_t at = static_cast<std::size_t>(index) * sizeof(MPSRecord);
        if (view.data && at + sizeof(MPSRecord) <= view.size) {
            line = ILLoadRecord<MPSRecord>(view.data + at).line;
        }
        if (view.data) {
            m_host.BlockUnlock(state->hMPS);
        }
        if (line == kMPSLineGone || state->lineCount == 0 || line >= state->lineCount - 1) {
            return 0;
        }
    }
    // The lock above has ended by now; SetCaretLine takes its own.
    SetCaretLine(line);
    return 1;
}

std::intptr_t CILLineWindow::MoveToFoundLine(std::intptr_t block)
{
    // The environment's find result: the record index is the 32-bit value at byte 44.
    const auto id = static_cast<ILBlockId>(block);
    if (block <= 0 || m_host.BlockSize(id) < 48) {
        return 0;
    }
    const std::int32_t line = static_cast<std::int32_t>(ILBlockU32(m_host, id, 44));
    {
        CILStateLock lock(m_host, m_window);
        ILEditState* state = lock.State();
        // The index is read as signed so that a negative one is refused rather than becoming a
        // huge line number.
        if (!state || line < 0 || state->lineCount == 0 || static_cast<std::uint32_t>(line) >= state->lineCount - 1) {
            return 0;
        }
    }
    SetCaretLine(static_cast<std::uint32_t>(line));
    return 1;
}

// ---- Painting and size.

void CILLineWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    CILStateLock lock(m_host, m_window);
    ILEditState* state = lock.State();
    // Without a state only the white background shows, which Qt has already filled in.
    if (!state) {
        return;
    }
    const CILFonts& fonts = CILFonts::Module();
    const QFont font1 = font();
    const QFont font2 = fonts.IsCreated() ? fonts.GetFont2() : font();
    const QPalette colours = palette();
    // The paint record holds a reference to the locked state and pointers to the local fonts and
    // palette, so the lock and these locals must last until the final painting call.
    ILRowPaint paint{m_host, m_window, *state, m_rowHeight, m_charWidth};
    paint.textTop = m_textTop;
    paint.clientWidth = viewport()->width();
    paint.parenMatchRect = &m_parenMatchRect;
    paint.palette = &colours;
    paint.font1 = &font1;
    paint.font2 = &font2;
    painter.setFont(font1);
    // The order matters, as later drawing covers earlier: rows, then monitor values, then error
    // marks, then the drag frame.
    PaintILRows(painter, paint, event->rect());
    if (state->mode != 0) {
        PaintILMonitorValues(painter, paint);
    }
    if (m_bErrorMarks) {
        PaintILErrorMarks(painter, paint);
    }
    const ILDragState& drag = Impl::Drag();
    // The drag is shared between windows, while m_frameRow belongs to this one and decides whether
    // the frame shows here.
    if (drag.dragging && m_frameRow >= 0) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the given width and height, hence the -1.
        // With rows of 20, row 3 is framed from y 60 to 79.
        painter.drawRect(0, m_frameRow * m_rowHeight, viewport()->width() - 1, m_rowHeight - 1);
    }
}

void CILLineWindow::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Uses the viewport's size, not the widget's, so the space taken by scroll bars is not counted
    // as room for rows.
    OnSize(viewport()->width(), viewport()->height());
}
