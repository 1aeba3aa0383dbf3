#pragma once
// The line window of an IL view: the program drawn as rows, one row per record of the line array,
// scrolled vertically by rows and horizontally by character widths. It owns the caret and the block
// selection (both kept in the view's edit state), moves them by keys and mouse, shows the type of the
// operand under the mouse as a tooltip, writes the caret line into the status bar, and is the single
// receiver of the view's editing requests (private messages): the entry requests go to the entry
// module first, the rest it carries out itself. Painting a row belongs to the row renderer; the window
// decides when to paint and what is highlighted.
//
// The caret movement is a pure function over the records (MoveILCaret) so that its table can be
// checked without a window.
//
// Ownership: a child widget of the view (control 8006); the records and the edit state stay the host's.
#include "ileditor/linewindow/ILBlockSelection.h"
#include "ileditor/host/ILHost.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CILView;
struct ILEditState;

// The geometry that the window's size gives (the resize arithmetic, without a window).
struct ILLineWindowSize {
    std::uint32_t visibleRows = 0;
    std::uint32_t hScrollMax = 0;
    std::uint32_t hScrollPos = 0;
    std::uint32_t vScrollMax = 0;
    std::uint32_t topLine = 0;
};
// The line window's full text width: 143 character widths.
inline constexpr int kILTextColumns = 143;
// Sizes the ranges for a client of width x height pixels; the state gives lineCount and the positions
// to cap. Width or height 0 changes nothing (the state's values come back).
ILLineWindowSize ILSizeLineWindow(const ILEditState& state, int width, int height, int rowHeight, int charWidth);

// The keys of the caret movement table (Windows virtual-key codes, as the design names them).
enum ILCaretKey : int {
    kILKeyPgUp = 0x21,
    kILKeyPgDn = 0x22,
    kILKeyEnd = 0x23,
    kILKeyHome = 0x24,
    kILKeyUp = 0x26,
    kILKeyDown = 0x28,
};
// Moves state.caretLine for one paging or arrow key and returns the signed number of rows the view
// must scroll (the caller clamps it); state.caretRows follows the caret.
int MoveILCaret(ILEditState& state, const ILRecordShapes& shapes, int key);

// The status-bar text of the caret line: "행 %d" and the insert or modify mode (CP949).
std::string FormatILLineStatus(const ILEditState& state);
// The tooltip of record: "kind,type" of the operand's variable by the environment's name tables (CP949);
// "" when the record is the trailing one or beyond, its operand no variable, or an index outside a
// table.
std::string ILLineToolTipText(ILHost& host, ILWindowId window, const ILEditState& state, std::uint32_t record);
// Writes the status-bar text of the view's caret (show) or an empty text; 1.
int ShowILLineStatus(ILHost& host, ILWindowId window, bool show);
// The first record of the line that holds record index of the window's line array.
std::uint32_t FindILLineStart(ILHost& host, ILWindowId window, std::uint32_t index);
// Nonzero when the line that holds record index does not start at first.
int IsOutsideILLine(ILHost& host, ILWindowId window, std::uint32_t first, std::uint32_t index);
// Gives the two entry boxes' edits of a view the line window's keys (Tab between them, Enter as the
// view's enter command, paging and arrow keys to the view, Insert toggles insert/modify).
void InstallILComboEditProc(CILView& view);

class CILLineWindow : public QAbstractScrollArea {
public:
    CILLineWindow(ILHost& host, ILWindowId window, QWidget* parent);
    ~CILLineWindow() override;

    // The private messages and the window messages the view sends; the handler's answer.
    std::intptr_t sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    // What the entry requests and the row renderer use of the window.
    ILHost& Host() const { return m_host; }
    ILWindowId Window() const { return m_window; }
    // The view that holds the window (its parent), nullptr outside a view.
    CILView* View() const;
    // Repaints every row.
    void RepaintAll();
    // Scrolls so that the caret record is visible, then repaints the whole window.
    void ScrollCaretIntoView();
    // Fills the entry boxes from the caret line (the entry controls' filler, when one is installed).
    void ShowLineInInput();
    // The filler of the entry boxes that ShowLineInInput calls; installed once by the entry controls.
    using LineInputFiller = std::function<void(CILLineWindow&)>;
    static void SetLineInputFiller(LineInputFiller filler);
    // Writes the caret line and the mode into the status bar.
    void ShowLineStatus();
    // The ranges follow lineCount again after the records changed (the resize with the last size).
    void RefreshSize();
    // The follow-up of an edit message: ranges, caret into view, the entry boxes and the status text.
    // oldCaret is the caret line before the edit; with a mode of change (ILSideTableUpkeep's, -1
    // none) the breakpoints and side tables follow it too, told the caret line's rows and lineCount
    // before the edit. Returns 1 (the edit message's result).
    int RefreshAfterEdit(std::uint32_t oldCaret, int mode = -1, std::uint32_t oldRows = 1, std::uint32_t oldCount = 0);
    // The records were replaced (a program loaded): ranges and rows again.
    void Reload();

    // Geometry of the rows: pixels per row and per character.
    int RowHeight() const { return m_rowHeight; }
    // Pixels between a row's top and its text's ascent line.
    int TextTop() const { return m_textTop; }
    int CharWidth() const { return m_charWidth; }
    // The row of record index in the viewport (-1 above the top).
    int RowOfRecord(std::uint32_t index) const;
    // Moves the caret to the line that holds record index (PlaceILCaret: a block selection goes),
    // scrolls it into view and fills the boxes.
    void SetCaretLine(std::uint32_t index);

    // Scrolls by rows or character widths (clamped to the ranges); the amount scrolled.
    int ScrollByLines(int lines);
    int ScrollByColumns(int columns);

    // The mouse as the window takes it (y in viewport pixels): a press moves the caret and starts a
    // drag, moves with the button held extend the drag, the release makes the block selection.
    int OnLeftButtonDown(int y);
    void OnMouseMove(int y, bool leftHeld);
    int OnLeftButtonUp();
    // A double click (or Enter) on row y: handed to the handler installed for it (the entry dialogs
    // while editing, forcing a value while monitoring) unless a run-time edit of another window is open
    // or the program is empty. record is the row's record; while editing the caret line is the one
    // meant (Enter passes row 0).
    void OnDoubleClick(int y);
    using DoubleClickHandler = std::function<void(CILLineWindow&, int mode, std::uint32_t record)>;
    static void SetDoubleClickHandler(DoubleClickHandler handler);

    // The messages this window received, oldest first.
    const std::vector<std::uint32_t>& ReceivedMessages() const { return m_received; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    // Tab is the window's own key (to the statement box), not the focus chain's.
    bool focusNextPrevChild(bool) override { return false; }

private:
    struct Impl;
    friend struct Impl;
    static int VirtualKeyOf(int qtKey);
    static DoubleClickHandler& DoubleClickHandlerSlot();
    // WM_SIZE: the ranges for a client of width x height.
    void OnSize(int width, int height);
    // The scroll bars show the state's ranges and positions.
    void SyncBars(const ILEditState& state);
    std::intptr_t MoveToErrorLine(std::intptr_t index);
    std::intptr_t MoveToFoundLine(std::intptr_t block);

    ILHost& m_host;
    ILWindowId m_window;
    int m_rowHeight = 16;
    int m_textTop = 0;
    int m_charWidth = 8;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_frameRow = -1;        // the row framed by a drag, -1 none
    int m_toolRow = -1;         // the row the tooltip was for
    QRect m_parenMatchRect;     // where the matching-parenthesis row was drawn
    bool m_bErrorMarks = false; // the compile's error marks are shown
    bool m_bSyncingBars = false;
    bool m_bComboEditsHooked = false;
    std::vector<std::uint32_t> m_received;
};
