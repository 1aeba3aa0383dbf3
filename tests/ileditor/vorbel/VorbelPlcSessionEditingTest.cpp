// Editing and the PLC's sessions in the stand-in environment: while a window shows the program as
// the PLC runs it (monitoring, debugging) its lines are not edited, also not through the statement
// box; once the session has ended (the windows learn of the end after the environment has left the
// PLC's mode) the program is editable again.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct VorbelPlcSessionCase {
    const char* name;
    int begin;
    int end;
    friend void PrintTo(const VorbelPlcSessionCase& c, std::ostream* os) { *os << c.name; }
};

class VorbelEditAfterPlcSession : public ::testing::TestWithParam<VorbelPlcSessionCase>, protected CVorbelWithSample {
protected:
    void SetUp() override { ASSERT_TRUE(StartOnSample(window)); }
    ILWindowId window = 0;
};

class VorbelDebugEditing : public ::testing::Test, protected CVorbelWithSample {
protected:
    void SetUp() override { ASSERT_TRUE(StartOnSample(window)); }
    // The lines of the environment's breakpoints.
    std::vector<std::int32_t> Breakpoints()
    {
        CVorbelHost& host = vorbel.GetHost();
        std::vector<std::int32_t> lines;
        const ILBlockId block = host.gRhBreakMem();
        if (const ILBlockView view = host.BlockLock(block); view.data) {
            for (std::size_t i = 0; i < view.size / sizeof(ILBreakRecord); ++i) {
                const auto record = ILLoadRecord<ILBreakRecord>(view.data + i * sizeof(ILBreakRecord));
                if (record.active)
                    lines.push_back(record.position);
            }
            host.BlockUnlock(block);
        }
        return lines;
    }
    void Type(const QString& text)
    {
        auto* box = vorbel.GetMainFrame()->GetSubWindow(window)->widget()->findChild<QComboBox*>(
            QStringLiteral("ILStatementCombo"));
        ASSERT_NE(box, nullptr);
        box->lineEdit()->setFocus();
        VorbelTypeKeys(box, text);
        VorbelPressEnter(box);
    }
    ILWindowId window = 0;
};

} // namespace

TEST_P(VorbelEditAfterPlcSession, DeleteLineWorksAgainOnceTheSessionHasEnded)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    const std::string opened = VorbelWindowRecords(host, window);
    frame.RunCommand(GetParam().begin);
    ASSERT_NE(host.gRnMode(), 0);
    frame.RunCommand(ilcmd::kDeleteLine);
    EXPECT_TRUE(VorbelWindowRecords(host, window) == opened) << "the window shows the PLC: no edit";
    frame.RunCommand(GetParam().end);
    ASSERT_EQ(host.gRnMode(), 0);

    frame.RunCommand(ilcmd::kDeleteLine);
    const std::string edited = VorbelWindowRecords(host, window);
    EXPECT_TRUE(edited == opened.substr(sizeof(ILLine))) << "still read-only: " << VorbelRecordsText(edited);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, VorbelEditAfterPlcSession,
    ::testing::Values(VorbelPlcSessionCase{"Monitoring", CVorbelMainFrame::kCmdMonitorStart,
                                           CVorbelMainFrame::kCmdMonitorEnd},
                      VorbelPlcSessionCase{"Debugging", ilcmd::kBeginDebug, CVorbelMainFrame::kCmdDebugEnd}),
    [](const ::testing::TestParamInfo<VorbelPlcSessionCase>& info) { return std::string(info.param.name); });

TEST_F(VorbelDebugEditing, AStatementTypedWhileDebuggingIsNotEnteredAboveTheBreakpointLine)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    const std::string opened = VorbelWindowRecords(host, window);
    frame.RunCommand(ilcmd::kBeginDebug);
    ASSERT_EQ(host.gRnMode(), 2);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on the first line
    Type(QStringLiteral("LD START"));
    const std::string shown = VorbelWindowRecords(host, window);
    EXPECT_TRUE(shown == opened) << VorbelRecordsText(shown);
    EXPECT_EQ(Breakpoints(), std::vector<std::int32_t>{0});
}

TEST_F(VorbelDebugEditing, ABreakpointFollowsItsLineWhenALineIsTypedAboveItInARunTimeEdit)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    frame.RunCommand(ilcmd::kBeginDebug);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on the first line, "LD %IX0.0"
    ASSERT_EQ(Breakpoints(), std::vector<std::int32_t>{0});
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    ASSERT_EQ(host.gRhwndOnLineEdit(), window);
    Type(QStringLiteral("LD START"));
    const std::vector<ILLine> lines = VorbelLinesOf(VorbelWindowRecords(host, window));
    ASSERT_EQ(ILGetText(lines.at(0).operand), "START") << "the line was not typed in";
    EXPECT_EQ(Breakpoints(), std::vector<std::int32_t>{1}) << "the breakpoint stayed on the typed line";
}

TEST_F(VorbelDebugEditing, AnAbandonedRunTimeEditLeavesNoSecondBreakpointOnTheLineBelow)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.RunCommand(ilcmd::kBeginDebug);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on the first line
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    Type(QStringLiteral("LD START"));
    ASSERT_EQ(Breakpoints(), std::vector<std::int32_t>{1});
    frame.RunCommand(ilcmd::kAbandonOnlineEdit);
    // The program of the begin, and its one breakpoint on its first line again.
    EXPECT_EQ(Breakpoints(), std::vector<std::int32_t>{0});
}

TEST_F(VorbelDebugEditing, ASecondRunTimeEditAbandonedAfterAnUndoLeavesTheBreakpointOnItsLineAlone)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.RunCommand(ilcmd::kBeginDebug);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on "LD %IX0.0"
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    Type(QStringLiteral("LD START"));
    frame.RunCommand(ilcmd::kFinishOnlineEdit);
    ASSERT_EQ(Breakpoints(), std::vector<std::int32_t>{1});
    // The second edit ends no monitoring of its own: the breakpoints it keeps are still this
    // instance's.
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    frame.RunCommand(ilcmd::kUndo);
    ASSERT_EQ(Breakpoints(), std::vector<std::int32_t>{0});
    frame.RunCommand(ilcmd::kAbandonOnlineEdit);
    EXPECT_EQ(Breakpoints(), std::vector<std::int32_t>{1});
}

// Two breakpoints set, the first taken away again, then a run-time edit begun and abandoned without
// a change: the breakpoint on the second line is still there (in another slot of the environment's
// list than before, which the random sequences' first rule took for a breakpoint gone).
TEST_F(VorbelDebugEditing, ARunTimeEditAbandonedWithoutAChangeKeepsTheBreakpointsAsTheyWere)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    auto* rows = frame.GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(rows, nullptr);
    auto key = [rows](int which) {
        rows->setFocus();
        QKeyEvent press(QEvent::KeyPress, which, Qt::NoModifier);
        QApplication::sendEvent(rows, &press);
    };
    frame.RunCommand(ilcmd::kBeginDebug);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on the first line
    key(Qt::Key_Down);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on the second
    key(Qt::Key_Home);
    ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // the first taken away
    ASSERT_EQ(Breakpoints(), std::vector<std::int32_t>{1});
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    frame.RunCommand(ilcmd::kAbandonOnlineEdit);
    EXPECT_EQ(Breakpoints(), std::vector<std::int32_t>{1});
}

// The 온라인 menu says 디버그 중 after the edit: the window debugs again, so that 중단점까지 실행 stops
// at its breakpoint, and its rows show the PLC (no statement box).
TEST_F(VorbelDebugEditing, ARunTimeEditBegunWhileDebuggingLeavesTheWindowDebuggingWhenItEnds)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    auto* box = frame.GetSubWindow(window)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    ASSERT_NE(box, nullptr);
    for (const int end : {ilcmd::kFinishOnlineEdit, ilcmd::kAbandonOnlineEdit}) {
        SCOPED_TRACE(end);
        frame.RunCommand(ilcmd::kBeginDebug);
        if (Breakpoints().empty())
            ASSERT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1); // on the first line
        frame.RunCommand(ilcmd::kBeginOnlineEdit);
        ASSERT_EQ(host.gRhwndOnLineEdit(), window);
        frame.RunCommand(end);
        ASSERT_EQ(host.gRnMode(), 2) << "the environment still debugs";
        EXPECT_TRUE(box->isHidden()) << "the window shows the PLC again";
        frame.RunCommand(CVorbelMainFrame::kCmdRunToBreak);
        QApplication::processEvents();
        std::uint32_t line = 99;
        EXPECT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0), 1) << "the PLC stopped";
        EXPECT_EQ(line, 0u);
        frame.RunCommand(CVorbelMainFrame::kCmdDebugEnd);
    }
}

// In a run-time edit begun while debugging the window has left the PLC's session for the edit: F9 is
// grey and sets nothing, also after a refused statement; the menu and the window agree.
TEST_F(VorbelDebugEditing, F9IsGreyInARunTimeEditWhileDebuggingAlsoAfterARefusedStatement)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.RunCommand(ilcmd::kBeginDebug);
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    auto* rows = frame.GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    auto f9 = [&frame, rows] {
        // As the user's click on the rows does, after a dialog had the keyboard.
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        rows->setFocus();
        frame.UpdateCommandStates();
        return frame.GetMenus().IsItemEnabled(ilcmd::kToggleBreakpoint);
    };
    EXPECT_FALSE(f9());
    const std::string begin = VorbelWindowRecords(vorbel.GetHost(), window);
    // The inputs' dialog that the statement opens: Enter without the missing inputs, then Escape.
    CVorbelModalAnswers answers;
    answers.Add([](QWidget& dialog) {
        VorbelPressEnter(dialog.focusWidget() ? dialog.focusWidget() : &dialog);
        if (auto* d = qobject_cast<QDialog*>(&dialog); d && d->isVisible())
            d->reject();
    });
    Type(QStringLiteral("SEL STOP"));
    ASSERT_TRUE(answers.AllAnswered());
    ASSERT_EQ(VorbelWindowRecords(vorbel.GetHost(), window), begin) << "refused";
    EXPECT_FALSE(f9());
    // After the edit the window debugs again, and F9 sets the caret line's breakpoint.
    frame.RunCommand(ilcmd::kFinishOnlineEdit);
    EXPECT_TRUE(f9());
    EXPECT_EQ(frame.RunCommand(ilcmd::kToggleBreakpoint), 1);
    EXPECT_EQ(Breakpoints(), std::vector<std::int32_t>{0});
}

// A variable declared while a run-time edit is typed is the edit's: abandoned, the program declares
// and lists what it did at the edit's begin.
TEST_F(VorbelDebugEditing, AVariableDeclaredInAnAbandonedRunTimeEditIsNeitherDeclaredNorListed)
{
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    host.SetDeclarationChooser([](const QString&, const std::vector<CVorbelHost::Declaration>&) { return 0; });
    const std::vector<std::string> listed = host.GetVariableView(window)->GetNames();
    frame.RunCommand(ilcmd::kBeginOnlineEdit);
    Type(QStringLiteral("LD NEWLAMP"));
    ASSERT_GE(host.SearchTable(window, "NEWLAMP"), 0) << "declared in the edit";
    frame.RunCommand(ilcmd::kAbandonOnlineEdit);
    EXPECT_LT(host.SearchTable(window, "NEWLAMP"), 0);
    EXPECT_EQ(host.GetVariableView(window)->GetNames(), listed);
    host.SetDeclarationChooser(nullptr);
}
