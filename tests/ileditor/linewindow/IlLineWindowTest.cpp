// The line window in an IL window on the test host (offscreen): keys, caret and scrolling, the keys it
// hands to the statement box, the status text, selection by keys and by drag, the wheel, the
// messages that move the caret, double clicks and the tooltip text.
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILShellMessages.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Drives the line window of an opened IL window with key, mouse and wheel events and with its own
// messages, then checks the edit state that the host keeps for that window. SetUp opens the
// window; a test then loads its records with IlLoadLines, unless an empty program is its case. Key
// and Mouse deliver their events synchronously, so a State call right after them reads the result.
// Host and window share that state through CILStateLock, and the scroll bars, the header and the
// status text are checked along with it.
class CIlLineWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use window.frame
        // and lines without a null check.
        ASSERT_NE(window.Open(), nullptr);
        lines = window.frame->GetILView()->GetLineWindow();
        ASSERT_NE(lines, nullptr);
    }
    // The handler is set for the class, not for one window, and the double click test gives it a
    // lambda that captures a local vector by reference. Clearing it keeps a later test from
    // calling into a vector that is gone.
    void TearDown() override { CILLineWindow::SetDoubleClickHandler(nullptr); }

    // The press goes straight to the line window, whether or not it has the focus, and no release
    // follows. The text is the character a keyboard would deliver; keys such as the arrows leave
    // it empty.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(lines, &press);
    }
    // y counts in viewport pixels, so row n of the view begins at n * RowHeight(). button is the
    // one that caused the event, buttons are those still held after it: left and left for a press,
    // none and left for a drag move, left and none for a release.
    void Mouse(QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF at(20, y);
        QMouseEvent event(type, at, lines->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(lines->viewport(), &event);
    }
    // Returns a copy made under a lock that ends with the call. A result kept in a variable is the
    // state of that moment, so a test calls again after the next event.
    ILEditState State()
    {
        CILStateLock lock(host, window.id);
        return *lock.State();
    }
    QLineEdit* StatementEdit() const { return window.frame->GetILView()->GetStatementCombo()->lineEdit(); }

    // window is built with a reference to host, so host has to be declared first: members are
    // constructed in this order and destroyed in reverse.
    CIlShellTestHost host;
    CIlShellWindow window{host};
    CILLineWindow* lines = nullptr;
};

// Records: 0 one row, 1..3 three rows, 4 one row, 5..6 two rows, then 40 lines of one row, then the
// trailing record (48 records in all).
std::vector<int> IlWindowLines()
{
    // These four lines take 1 + 3 + 1 + 2 = 7 records, 0 to 6. The 40 that follow take 7 to 46,
    // which leaves 47 for the trailing record.
    std::vector<int> rows = {1, 3, 1, 2};
    rows.insert(rows.end(), 40, 1);
    return rows;
}

// Whole rows count as visible: a viewport 170 pixels high with rows of 16 shows 170 / 16 = 10 of
// them, and the scroll range is 48 - 10 = 38.
TEST_F(CIlLineWindowTest, RowsTakeTheViewsFontMetricsAndTheClientsRanges)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    const ILEditState s = State();
    EXPECT_EQ(s.lineCount, 48u);
    const int height = lines->viewport()->height();
    // A viewport lower than one row still counts one visible row, where the division below would
    // give 0.
    ASSERT_GT(height, lines->RowHeight());
    EXPECT_EQ(s.visibleRows, static_cast<std::uint32_t>(height / lines->RowHeight()));
    EXPECT_EQ(s.vScrollMax, 48u - static_cast<std::uint32_t>(height / lines->RowHeight()));
    EXPECT_EQ(lines->verticalScrollBar()->maximum(), static_cast<int>(s.vScrollMax));
    EXPECT_EQ(lines->RowHeight(), window.frame->GetILView()->GetLineHeight());
    EXPECT_EQ(lines->CharWidth(), window.frame->GetILView()->GetCharWidth());
}

// Down and Up step by lines, not by records: from 0 to 1, then over the records 1 to 3 to 4, and
// back to 1.
TEST_F(CIlLineWindowTest, ArrowAndPagingKeysMoveTheCaretAndScrollIt)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(State().caretLine, 4u); // over the three-row line
    EXPECT_EQ(State().caretRows, 1u);
    Key(Qt::Key_Up);
    EXPECT_EQ(State().caretLine, 1u);
    EXPECT_EQ(State().caretRows, 3u);
    Key(Qt::Key_End);
    EXPECT_EQ(State().caretLine, 47u);
    EXPECT_EQ(State().topLine, State().vScrollMax);
    EXPECT_EQ(lines->verticalScrollBar()->value(), static_cast<int>(State().topLine));
    // A page is visibleRows records: with 10 rows the caret goes from 47 to 37. As long as the
    // window shows no more than 40 rows, the target is a one-row line at 7 or later, so no step
    // back to the first record of a longer line changes the sum.
    Key(Qt::Key_PageUp);
    const ILEditState s = State();
    EXPECT_EQ(s.caretLine, 47u - s.visibleRows);
    EXPECT_GE(s.caretLine, s.topLine);
    EXPECT_LT(s.caretLine, s.topLine + s.visibleRows);
    Key(Qt::Key_Home);
    EXPECT_EQ(State().caretLine, 0u);
    EXPECT_EQ(State().topLine, 0u);
}

// The number shown is the caret's record number counted from 0, so the second Down takes it from 1
// to 4. The host holds the text in code page 949, so it is converted before it is compared with
// the UTF-8 literals.
TEST_F(CIlLineWindowTest, TheStatusBarTellsTheCaretLineAndTheMode)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    Key(Qt::Key_Down);
    EXPECT_EQ(Cp949ToUtf8(host.GetLineNumText()), "행 1삽입\tF8");
    {
        // The inner block ends the lock before the next key is sent, whose handling needs the same
        // state.
        CILStateLock lock(host, window.id);
        lock.State()->insertMode = 0;
    }
    Key(Qt::Key_Down);
    EXPECT_EQ(Cp949ToUtf8(host.GetLineNumText()), "행 4수정\tF8");
    // Called with false, the function empties the text and still returns 1.
    EXPECT_EQ(ShowILLineStatus(host, window.id, false), 1);
    EXPECT_EQ(host.GetLineNumText(), "");
}

TEST(IlLineStatusText, IsTheLineNumberAndTheInsertOrModifyItem)
{
    ILEditState state;
    ILInitEditState(state, 8, 16);
    state.caretLine = 12;
    state.insertMode = 1;
    EXPECT_EQ(Cp949ToUtf8(FormatILLineStatus(state)), "행 12삽입\tF8");
    state.caretLine = 0;
    state.insertMode = 0;
    EXPECT_EQ(Cp949ToUtf8(FormatILLineStatus(state)), "행 0수정\tF8");
}

// Keys that edit text go to the statement box's edit as they are.
TEST_F(CIlLineWindowTest, LeftRightAndBackspaceGoToTheStatementEdit)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    QLineEdit* edit = StatementEdit();
    edit->setText("LD X12");
    // The cursor starts behind the sixth and last character. Backspace leaves five with the cursor
    // at 5, Left takes it to 4 and Right back to 5.
    edit->setCursorPosition(6);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "LD X1");
    Key(Qt::Key_Left);
    EXPECT_EQ(edit->cursorPosition(), 4);
    Key(Qt::Key_Right);
    EXPECT_EQ(edit->cursorPosition(), 5);
    EXPECT_EQ(State().caretLine, 0u); // the caret stayed
}

TEST_F(CIlLineWindowTest, InsertGoesToTheStatementEditAndTogglesInsertAndModify)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    // The starting mode is pinned first, so the two presses are known to go from 1 to 0 and back.
    ASSERT_EQ(State().insertMode, 1);
    Key(Qt::Key_Insert);
    EXPECT_EQ(State().insertMode, 0);
    Key(Qt::Key_Insert);
    EXPECT_EQ(State().insertMode, 1);
}

TEST_F(CIlLineWindowTest, ACharacterTypedOnTheRowsStartsTheStatement)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    // Emptied first, so the text at the end consists of the two typed characters. The second has
    // to be added behind the first, not start the statement anew.
    StatementEdit()->clear();
    Key(Qt::Key_L, Qt::NoModifier, "L");
    Key(Qt::Key_D, Qt::NoModifier, "D");
    EXPECT_EQ(StatementEdit()->text(), "LD");
}

TEST_F(CIlLineWindowTest, EnterInTheStatementEditIsTheViewsEnterCommand)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    StatementEdit()->setText("LD X1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(StatementEdit(), &enter);
    // Insert mode: the typed statement comes to the line window as the insert request.
    const std::vector<std::uint32_t>& received = lines->ReceivedMessages();
    // The request may stand among other messages, so it is searched for rather than expected at a
    // fixed place.
    EXPECT_NE(std::find(received.begin(), received.end(), ilcmd::kMsgInsertStatement), received.end());
}

TEST_F(CIlLineWindowTest, ArrowKeysInTheStatementEditMoveTheCaret)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The event goes to the edit, yet it is the caret of the rows that moves, from record 0 to 1.
    QApplication::sendEvent(StatementEdit(), &down);
    EXPECT_EQ(State().caretLine, 1u);
}

// Shift+Down on record 1 selects the whole line, records 1 to 3, and puts the caret behind it on
// 4, so the caret line is not part of the selection. The plain Down drops the selection and still
// moves, from 4 to 5.
TEST_F(CIlLineWindowTest, ShiftDownSelectsAndAPlainKeyDropsTheSelection)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down, Qt::ShiftModifier); // the three-row line
    ILEditState s = State();
    EXPECT_EQ(s.blockSelected, 1u);
    EXPECT_EQ(s.selFirst, 1);
    EXPECT_EQ(s.selLast, 3);
    EXPECT_EQ(s.caretLine, 4u);
    EXPECT_NE(s.hSelCopy, 0u);
    Key(Qt::Key_Down);
    s = State();
    EXPECT_EQ(s.blockSelected, 0u);
    // A state without a selection has -1 in selFirst and 255 in selState, not zeros, since 0 would
    // name the first record.
    EXPECT_EQ(s.selFirst, -1);
    EXPECT_EQ(s.selState, 255);
    EXPECT_EQ(s.hSelCopy, 0u);
    EXPECT_EQ(s.caretLine, 5u);
}

TEST_F(CIlLineWindowTest, EscapeDropsTheSelectionAndKeepsItsCopy)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(State().blockSelected, 1u);
    // A plain key drops the selection with its copy first; with Shift still held the selection stays.
    Key(Qt::Key_Escape, Qt::ShiftModifier);
    const ILEditState s = State();
    EXPECT_EQ(s.blockSelected, 0u);
    EXPECT_EQ(s.selFirst, -1);
    EXPECT_NE(s.hSelCopy, 0u);
}

// Record 2 is the second row of the line at 1 to 3, and the click puts the caret on that line's
// first record. With topLine 0 the row number is the record number, and the extra pixel keeps the
// point inside the row.
TEST_F(CIlLineWindowTest, AClickMovesTheCaretToTheLineOfTheRow)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    const int rh = lines->RowHeight();
    Mouse(QEvent::MouseButtonPress, 2 * rh + 1, Qt::LeftButton, Qt::LeftButton); // record 2, an "@" record
    Mouse(QEvent::MouseButtonRelease, 2 * rh + 1, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(State().caretLine, 1u);
    EXPECT_EQ(State().caretRows, 3u);
    EXPECT_EQ(State().blockSelected, 0u);
}

// The selection ends at the record before the caret's, as with Shift+Down: pressed on 1 and
// dragged to 5, it takes 1 to 4. The first move stops on record 3, still inside the pressed line.
TEST_F(CIlLineWindowTest, ADragDownSelectsFromTheCaretLine)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    const int rh = lines->RowHeight();
    Mouse(QEvent::MouseButtonPress, 1 * rh + 1, Qt::LeftButton, Qt::LeftButton); // caret on record 1
    Mouse(QEvent::MouseMove, 3 * rh + 1, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 5 * rh + 1, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 5 * rh + 1, Qt::LeftButton, Qt::NoButton);
    const ILEditState s = State();
    EXPECT_EQ(s.blockSelected, 1u);
    EXPECT_EQ(s.selFirst, 1);
    EXPECT_EQ(s.selLast, 4);
    EXPECT_EQ(s.caretLine, 5u);
    EXPECT_NE(s.hSelCopy, 0u);
}

TEST_F(CIlLineWindowTest, ADragBackToTheCaretRowSelectsNothing)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    const int rh = lines->RowHeight();
    Mouse(QEvent::MouseButtonPress, 4 * rh + 1, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 6 * rh + 1, Qt::NoButton, Qt::LeftButton);
    // Back in the pressed row, but one pixel lower than the press: the row decides that nothing is
    // selected, not the exact point.
    Mouse(QEvent::MouseMove, 4 * rh + 2, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 4 * rh + 2, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(State().blockSelected, 0u);
    EXPECT_EQ(State().caretLine, 4u);
}

TEST_F(CIlLineWindowTest, DraggingBelowTheWindowScrollsOneRowAMove)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    // Five pixels under the viewport, below its last row. Each move event there scrolls one row
    // even at an unchanged position, so two equal moves give topLine 1 and then 2.
    const int below = lines->viewport()->height() + 5;
    Mouse(QEvent::MouseButtonPress, 1, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(State().topLine, 1u);
    Mouse(QEvent::MouseMove, below, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(State().topLine, 2u);
    Mouse(QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(State().blockSelected, 1u);
}

// One wheel notch is 120 in Qt's angle units, and a negative one scrolls down. Two down and one up
// leave topLine at 2 - 1 = 1, while the caret stays on record 0, now above the first row shown.
TEST_F(CIlLineWindowTest, TheWheelScrollsOneRow)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(10, 10), lines->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lines->viewport(), &event);
    };
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(State().topLine, 2u);
    wheel(120);
    EXPECT_EQ(State().topLine, 1u);
    EXPECT_EQ(State().caretLine, 0u);
}

// No records are loaded here, so there is no line to move to, to select or to click on.
TEST_F(CIlLineWindowTest, AnEmptyProgramIgnoresKeysAndClicks)
{
    Key(Qt::Key_Down);
    Key(Qt::Key_End, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonPress, 40, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 40, Qt::LeftButton, Qt::NoButton);
    const ILEditState s = State();
    EXPECT_EQ(s.caretLine, 0u);
    EXPECT_EQ(s.blockSelected, 0u);
}

// The message takes the index of an MPS record and moves to the line which that record names.
// Record 6 is the second row of the line at 5, so the caret goes to 5, and the refused calls leave
// it there.
TEST_F(CIlLineWindowTest, GoToAnErrorMovesTheCaretToItsLine)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    {
        CILStateLock lock(host, window.id);
        ILEditState& s = *lock.State();
        s.hMPS = host.BlockAlloc(3 * sizeof(MPSRecord));
        s.mpsCount = 3;
        const ILBlockView v = host.BlockLock(s.hMPS);
        MPSRecord records[3]{};
        records[0].line = 6;
        records[1].line = kMPSLineGone;
        records[2].line = 47;
        std::memcpy(v.data, records, sizeof records);
        host.BlockUnlock(s.hMPS);
    }
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToErr, 0, 0), 1);
    EXPECT_EQ(State().caretLine, 5u);                          // the "@" record's line
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToErr, 1, 0), 0); // the line is gone
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToErr, 2, 0), 0); // the trailing record
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToErr, 3, 0), 0); // beyond the records
    EXPECT_EQ(State().caretLine, 5u);
}

// The first argument is the id of a block that holds the target record as a 32-bit number at
// offset 44, the last four of its 48 bytes.
TEST_F(CIlLineWindowTest, PositionALineMovesTheCaretThere)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    const ILBlockId found = host.BlockAlloc(48);
    ILBlockPutU32(host, found, 44, 40);
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToFind, static_cast<std::intptr_t>(found), 0), 1);
    const ILEditState s = State();
    EXPECT_EQ(s.caretLine, 40u);
    EXPECT_GE(s.caretLine, s.topLine);
    EXPECT_LT(s.caretLine, s.topLine + s.visibleRows);
    ILBlockPutU32(host, found, 44, 47); // the trailing record
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToFind, static_cast<std::intptr_t>(found), 0), 0);
    // 20 bytes end before offset 44, so there is no number to read and the message answers 0.
    const ILBlockId shortBlock = host.BlockAlloc(20);
    EXPECT_EQ(lines->sendMessage(ilmsg::kMoveToFind, static_cast<std::intptr_t>(shortBlock), 0), 0);
    // The blocks stay with the sender of the message, who can use one twice, as here, and has to
    // free it.
    host.BlockFree(found);
    host.BlockFree(shortBlock);
}

TEST_F(CIlLineWindowTest, ADoubleClickGoesToItsHandlerUnlessAnotherWindowIsEditedAtRunTime)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    std::vector<std::pair<int, std::uint32_t>> calls;
    CILLineWindow::SetDoubleClickHandler(
        [&](CILLineWindow&, int mode, std::uint32_t record) { calls.emplace_back(mode, record); });
    const int rh = lines->RowHeight();
    Mouse(QEvent::MouseButtonDblClick, 3 * rh + 1, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1u);
    // The handler gets the record of the row under the mouse, 3, not the first record of its line,
    // 1.
    EXPECT_EQ(calls[0], std::make_pair(0, 3u));
    // An id other than this window's means that another window is in run-time edit, which holds
    // the handler back; 0 means that none is.
    host.SetOnLineEditWindow(window.id + 100);
    Mouse(QEvent::MouseButtonDblClick, 3 * rh + 1, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(calls.size(), 1u);
    host.SetOnLineEditWindow(0);
    Key(Qt::Key_Return); // Enter is the double click of the caret line
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CIlLineWindowTest, RepaintAndMonitoringMessagesAreAnswered)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    EXPECT_EQ(lines->sendMessage(ilmsg::kLineRepaint, 0, 0), 1);
    EXPECT_EQ(lines->sendMessage(ilmsg::kDrawErrElements, 0, 0), 1);
    EXPECT_EQ(lines->sendMessage(ilmsg::kMonitorData, 0, 0), 1);
    // grab renders the widget into a pixmap at once, so the paint code runs without an event loop.
    lines->grab(); // paints every row without a fault
}

} // namespace

namespace {

TEST_F(CIlLineWindowTest, LoadedRecordsShowNoParenthesisMatch)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    EXPECT_EQ(State().parenMatchLine, -1);
}

// ScrollByColumns returns the columns really moved, with their sign: 3, then -3 for a request of
// -10, as the position stops at 0. The header shifts against the scroll, so 3 columns of 8 pixels
// move it 24 to the left.
TEST_F(CIlLineWindowTest, ScrollingSidewaysMovesTheHeaderWithTheRows)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    QWidget* header = window.frame->GetILView()->GetHeader();
    const int x = header->x();
    // With a smaller range the scroll by 3 could be cut short at the right end.
    ASSERT_GT(State().hScrollMax, 3u);
    EXPECT_EQ(lines->ScrollByColumns(3), 3);
    EXPECT_EQ(State().hScrollPos, 3u);
    EXPECT_EQ(header->x(), x - 3 * lines->CharWidth());
    EXPECT_EQ(lines->horizontalScrollBar()->value(), 3);
    EXPECT_EQ(lines->ScrollByColumns(-10), -3); // clamped at the left end
    EXPECT_EQ(header->x(), x);
}

// A position set outright and a single step are different requests to the scroll bar, and both
// have to reach topLine: 5, then 5 - 1 = 4.
TEST_F(CIlLineWindowTest, TheScrollBarMovesTheRows)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    lines->verticalScrollBar()->setValue(5);
    EXPECT_EQ(State().topLine, 5u);
    lines->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(State().topLine, 4u);
}

} // namespace

namespace {

// The status bar of an activated window tells the mode along with the line, as the keys do.
TEST_F(CIlLineWindowTest, ActivationShowsTheWholeStatusText)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    window.frame->GetILView()->OnActivateView(true);
    EXPECT_EQ(Cp949ToUtf8(host.GetLineNumText()), "행 0삽입\tF8");
    window.frame->GetILView()->OnActivateView(false);
    EXPECT_EQ(host.GetLineNumText(), "");
}

} // namespace

namespace {

TEST_F(CIlLineWindowTest, TabGoesToTheStatementBox)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    // A widget has the focus only in the active window, so without this hasFocus would stay false
    // whatever Tab did.
    QApplication::setActiveWindow(window.frame.get());
    lines->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(StatementEdit()->hasFocus());
    // Tab in the statement box goes on to the comment box.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to whichever widget has the focus now, as a real key would be.
    QApplication::sendEvent(QApplication::focusWidget(), &tab);
    EXPECT_TRUE(window.frame->GetILView()->GetCommentCombo()->lineEdit()->hasFocus());
}

// The box takes the typed keys for its edit: Enter and the arrow keys typed there are the window's.
TEST_F(CIlLineWindowTest, KeysTypedInTheStatementBoxReachTheView)
{
    IlLoadLines(host, window, IlLineRecords(IlWindowLines()));
    QComboBox* box = window.frame->GetILView()->GetStatementCombo();
    box->addItem("LD X9"); // a remembered entry that Down would otherwise pick
    StatementEdit()->setText("LD X1");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Here the box itself gets the event, not its edit, so the view has to take the key before the
    // box uses it to pick an entry.
    QApplication::sendEvent(box, &down);
    EXPECT_EQ(State().caretLine, 1u);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    const std::vector<std::uint32_t>& received = lines->ReceivedMessages();
    EXPECT_NE(std::find(received.begin(), received.end(), ilcmd::kMsgInsertStatement), received.end());
}

} // namespace
