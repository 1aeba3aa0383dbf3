// Whole arrays while monitoring: the element a line shows, chosen in the dialog or stepped with
// Ctrl+Up and Ctrl+Down, and the program's operands left as they were stored; forcing an operand.
#include "ileditor/monitor/CILArrayIndexDialog.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/monitor/ILMonitor.h"
#include "ileditor/files/ILStrings.h"
#include "tests/ileditor/monitor/IlMonitorTestWindow.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Runs a three-line program holding a whole array, a plain variable and an array element under
// monitoring, and checks which element stands for the whole array. SetUp leaves the window
// monitored with element 0 chosen. Key presses, the dialog or a command then move the choice, and
// the tests read it back from the entry names of the monitor block. The choice belongs to the
// monitoring state, so stored operands are read separately to show that they stay as typed.
class IlMonitorArray : public IlMonitorWindow {
protected:
    void SetUp() override
    {
        // The base creates the window that Load and StartMonitoring work on, so it has to run
        // first.
        IlMonitorWindow::SetUp();
        Load({{"LD", "TABLE"}, {"ST", "MOTOR"}, {"LD", "TABLE(4)"}});
        ASSERT_EQ(StartMonitoring(), 1);
    }
    void TearDown() override
    {
        // The runner is set on the class, not on a dialog, and the tests' lambdas capture their
        // own locals by reference. Left in place, it would be called by a later test after those
        // locals are gone.
        CILArrayIndexDialog::SetRunner(nullptr);
        IlMonitorWindow::TearDown();
    }
    void CtrlKey(int key)
    {
        // Sending the event straight to the line window makes the result independent of the
        // keyboard focus, and sendEvent returns after the handler has run, so the tests can check
        // at once.
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(lines, &press);
    }
};

TEST_F(IlMonitorArray, WholeArrayLineIsListedAndMonitoredByItsElementZero)
{
    const ILEditState state = State();
    // TABLE is the one listed line, by its record number 0; TABLE(4) already names its element and
    // MOTOR is no array.
    ASSERT_EQ(state.monSelCount, 1);
    EXPECT_EQ(ILBlockU32(host, state.hMonSel, 0), 0u);
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"TABLE[0]", "MOTOR", "TABLE[4]"}));
    // 99 lies outside the array, so reading 0 afterwards proves that the call wrote the element.
    std::uint32_t element = 99;
    ASSERT_TRUE(GetILMonitorElement(host, window->id, 0, element));
    EXPECT_EQ(element, 0u);
    EXPECT_FALSE(GetILMonitorElement(host, window->id, 2, element)) << "an element line is no whole array";
}

// Regression: the element used to be written into the line's operand ("TABLE(0)"), so a save made
// while monitoring stored the changed operand.
TEST_F(IlMonitorArray, MonitoringNeverWritesTheElementIntoAStoredOperand)
{
    EXPECT_EQ(StoredOperand(0), "TABLE");
    CtrlKey(Qt::Key_Up);
    EXPECT_EQ(StoredOperand(0), "TABLE");
    {
        // The inner block ends the state lock before the file is opened by a second window.
        CILStateLock lock(host, window->id);
        ASSERT_EQ(ILLineStore::SaveILSection(host, window->id, *lock.State(), 0), 1);
    }
    // The saved program, opened again, holds the operand as it was typed.
    CIlShellWindow reopened(host, path);
    // The second window has its own id, so the variables are declared again for it, and before
    // Open as in the fixture.
    host.DeclareVariables(reopened.id);
    ASSERT_NE(reopened.Open(), nullptr);
    std::vector<ILLine> saved;
    ASSERT_TRUE(ILLineStore::ReadILLines(host, reopened.id, 0, 3, saved));
    EXPECT_EQ(ILGetText(saved[0].operand), "TABLE");
    EXPECT_EQ(ILGetText(saved[2].operand), "TABLE(4)");
    // Ending empties the list of whole arrays, and there is nothing to restore in the operand
    // because it was never changed.
    host.SetMode(0);
    view->sendMessage(ilmsg::kMonitorEnd, 0, 0);
    EXPECT_EQ(StoredOperand(0), "TABLE");
    EXPECT_EQ(State().monSelCount, 0);
}

TEST_F(IlMonitorArray, CtrlUpAndDownStepTheElementWithinTheArray)
{
    SetCaret(0);
    CtrlKey(Qt::Key_Down);
    EXPECT_EQ(EntryNames().front(), "TABLE[0]") << "no element below 0";
    // Ten steps up from element 0 reach 10, the largest index of TABLE.
    for (int i = 0; i < 10; ++i) {
        CtrlKey(Qt::Key_Up);
    }
    EXPECT_EQ(EntryNames().front(), "TABLE[10]");
    // Counted at the upper limit, so that the eleventh press can be shown to send no request as
    // well as to keep the name.
    const std::size_t asked = host.SentMessages(ilmsg::kMonitorRequest).size();
    CtrlKey(Qt::Key_Up);
    EXPECT_EQ(EntryNames().front(), "TABLE[10]") << "10 is the largest index";
    EXPECT_EQ(host.SentMessages(ilmsg::kMonitorRequest).size(), asked) << "nothing changed, nothing asked";
    CtrlKey(Qt::Key_Down);
    EXPECT_EQ(EntryNames().front(), "TABLE[9]");
    SetCaret(1);
    EXPECT_EQ(StepMonitorArrayIndex(*lines, kILKeyUp), 0) << "the caret line is not listed";
}

TEST_F(IlMonitorArray, DialogRefusesAnIndexAboveTheLargestAndTakesAValidOne)
{
    SetCaret(0);
    int runs = 0;
    // The runner takes the place of a user: it types, presses the buttons and returns the result.
    // With 10 as the largest index, 11 is the first value refused and 7 is accepted.
    CILArrayIndexDialog::SetRunner([&](CILArrayIndexDialog& dialog) {
        ++runs;
        EXPECT_EQ(dialog.LargestText(), "10).");
        EXPECT_EQ(dialog.IndexEdit()->maxLength(), 4);
        EXPECT_FALSE(dialog.PressOk()) << "an empty index keeps the dialog open";
        dialog.IndexEdit()->setText("11");
        EXPECT_FALSE(dialog.PressOk());
        dialog.IndexEdit()->setText("7");
        EXPECT_TRUE(dialog.PressOk());
        return dialog.result();
    });
    EXPECT_EQ(view->sendMessage(ilmsg::kCommand, ilcmd::kArrayElement, 0), 1);
    EXPECT_EQ(runs, 1);
    // Two refusals raise one message between them.
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].stringId, 15473);
    EXPECT_EQ(EntryNames().front(), "TABLE[7]");

    // This time the dialog is reached by a message to the line window instead of a command through
    // the view, and its first-element button takes the choice from 7 back to 0.
    CILArrayIndexDialog::SetRunner([](CILArrayIndexDialog& dialog) {
        dialog.PressFirst();
        return dialog.result();
    });
    lines->sendMessage(ilcmd::kMsgArrayElement, 0, 0);
    EXPECT_EQ(EntryNames().front(), "TABLE[0]");
}

TEST_F(IlMonitorArray, DialogOpensOnlyOnWholeArraysAndListedLines)
{
    int runs = 0;
    // The runner counts and cancels. Cancelling returns 0 just as an unlisted line does, so the
    // count is what tells the two apart.
    CILArrayIndexDialog::SetRunner([&](CILArrayIndexDialog&) {
        ++runs;
        return 0;
    });
    SetCaret(1); // a plain variable: repainted, no dialog
    EXPECT_EQ(SelectMonitorArrayIndex(*lines), 1);
    SetCaret(2); // an element line that is not listed
    EXPECT_EQ(SelectMonitorArrayIndex(*lines), 0);
    EXPECT_EQ(runs, 0);
    SetCaret(0);
    EXPECT_EQ(SelectMonitorArrayIndex(*lines), 0) << "cancelled";
    EXPECT_EQ(runs, 1);
}

TEST_F(IlMonitorArray, DoubleClickWhileMonitoringForcesTheRowsOperand)
{
    // The argument is a height in pixels: one row height plus 1 falls just inside the second row,
    // which holds MOTOR.
    lines->OnDoubleClick(1 * lines->RowHeight() + 1);
    ASSERT_EQ(host.GetForcedNames().size(), 1u);
    EXPECT_EQ(host.GetForcedNames()[0], "MOTOR");
    // A whole array is forced through the element its line shows, here still element 0.
    EXPECT_EQ(ForceILOperand(*lines, 0), 1);
    EXPECT_EQ(host.GetForcedNames().back(), "TABLE[0]");
    EXPECT_EQ(ForceILOperand(*lines, 99), 0) << "beyond the program";
}

} // namespace
