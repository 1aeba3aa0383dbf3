// The run-time edit and the PLC's session as the user meets them in a program's window of the
// stand-in environment: the run-time edit items of the 온라인 menu act wherever the keyboard is in
// the program's window, and the status bar says what the session is doing when another program
// comes forward, and nothing of it once the session has ended.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

class VorbelSessionItems : public ::testing::Test, protected CVorbelActiveOnSample {
protected:
    void SetUp() override { StartActive(); }
    QWidget* Part(ILWindowId which, const char* name)
    {
        return frame->GetSubWindow(which)->widget()->findChild<QWidget*>(QString::fromLatin1(name));
    }
    QAction* OnlineItem(int nID)
    {
        for (QAction* action : frame->GetMenus().GetSubmenu(CVorbelMainFrame::kOnlineMenu)->actions())
            if (CQtMenuItems::CommandOf(action) == nID)
                return action;
        return nullptr;
    }
    std::string Message() const { return frame->statusBar()->currentMessage().toStdString(); }
};

} // namespace

// Regression: with the keyboard in the variable list above the rows, 런 중 수정 시작 was grey outside
// a run-time edit, and 런 중 수정 완료 and 런 중 수정 취소 were grey during one, so the edit could be
// neither begun nor ended until the rows were clicked. They act wherever the keyboard is in the
// program's window.
TEST_F(VorbelSessionItems, TheRunTimeEditItemsActWhereverTheKeyboardIsInTheProgramsWindow)
{
    CVorbelHost& host = vorbel.GetHost();
    CVorbelVariableView* variables = host.GetVariableView(window);
    ASSERT_NE(variables, nullptr);
    auto* statement = qobject_cast<QComboBox*>(Part(window, "ILStatementCombo"));
    ASSERT_NE(statement, nullptr);
    const struct {
        const char* name;
        QWidget* widget;
    } places[] = {
        {"the rows", Part(window, "ILLineWindow")}, {"the statement box", statement}, {"the variable list", variables}};
    const struct {
        const char* phase;
        ILWindowId edited; // the window in the run-time edit, 0 for none
        bool begin;        // 런 중 수정 시작
        bool end;          // 런 중 수정 완료 and 런 중 수정 취소
        int chosen;        // the item then chosen with the keyboard in the variable list
        ILWindowId after;  // the window in the run-time edit after it
    } phases[] = {{"outside a run-time edit", 0, true, false, ilcmd::kBeginOnlineEdit, window},
                  {"in a run-time edit", window, false, true, ilcmd::kAbandonOnlineEdit, 0},
                  {"begun again", 0, true, false, ilcmd::kBeginOnlineEdit, window},
                  {"to be finished", window, false, true, ilcmd::kFinishOnlineEdit, 0}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.phase);
        ASSERT_EQ(host.gRhwndOnLineEdit(), phase.edited);
        for (const auto& place : places) {
            ASSERT_NE(place.widget, nullptr) << place.name;
            place.widget->setFocus();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus == place.widget || place.widget->isAncestorOf(focus)) << place.name;
            frame->UpdateCommandStates();
            EXPECT_EQ(frame->GetMenus().IsItemEnabled(ilcmd::kBeginOnlineEdit), phase.begin)
                << "런 중 수정 시작, keyboard in " << place.name;
            EXPECT_EQ(frame->GetMenus().IsItemEnabled(ilcmd::kFinishOnlineEdit), phase.end)
                << "런 중 수정 완료, keyboard in " << place.name;
            EXPECT_EQ(frame->GetMenus().IsItemEnabled(ilcmd::kAbandonOnlineEdit), phase.end)
                << "런 중 수정 취소, keyboard in " << place.name;
        }
        QAction* item = OnlineItem(phase.chosen);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(host.gRhwndOnLineEdit(), phase.after) << "the item chosen from the variable list acts";
        if (host.gRhwndOnLineEdit() != phase.after)
            return;
    }
}

// Regression: in the PLC's session the status bar kept its last message, whatever it was about, as
// the session's: another program brought forward showed where the program left behind had been
// saved, or that a run-time edit had ended long before. It shows what the session is doing; once the
// session has ended nothing of it comes back.
TEST_F(VorbelSessionItems, AnotherProgramBroughtForwardShowsWhatTheSessionIsDoing)
{
    const QString second = dir.filePath(QStringLiteral("second.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), second));
    ASSERT_TRUE(frame->OpenProgram(second));
    ASSERT_NE(frame->GetActiveILWindow(), window);
    const struct {
        const char* name;
        int begin;
        std::vector<int> meanwhile; // commands given in the session before the other program comes forward
        const char* state;          // what the status bar then says
        int end;
    } sessions[] = {
        {"debugging, the program saved",
         ilcmd::kBeginDebug,
         {ilcmd::kSaveProgram},
         "디버그 중: F9로 중단점을 정하고 중단점까지 실행하십시오.",
         CVorbelMainFrame::kCmdDebugEnd},
        {"monitoring, a run-time edit finished",
         CVorbelMainFrame::kCmdMonitorStart,
         {ilcmd::kBeginOnlineEdit, ilcmd::kFinishOnlineEdit},
         "모니터 중",
         CVorbelMainFrame::kCmdMonitorEnd},
        {"a run-time edit, the forces released",
         ilcmd::kBeginOnlineEdit,
         {CVorbelMainFrame::kCmdReleaseForces},
         "런 중 수정 중 (sample.src): 완료하면 PLC에 반영되고, 취소하면 시작할 때의 프로그램으로 돌아갑니다.",
         ilcmd::kAbandonOnlineEdit},
    };
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.name);
        frame->GetSubWindow(window)->mdiArea()->setActiveSubWindow(frame->GetSubWindow(window));
        ASSERT_EQ(frame->GetActiveILWindow(), window);
        frame->RunCommand(session.begin);
        for (const int nID : session.meanwhile)
            frame->RunCommand(nID);
        BringForwardThroughTheWindowMenu(QStringLiteral("second.src"));
        ASSERT_NE(frame->GetActiveILWindow(), window);
        EXPECT_EQ(Message(), session.state);
        BringForwardThroughTheWindowMenu(QStringLiteral("sample.src"));
        ASSERT_EQ(frame->GetActiveILWindow(), window);
        EXPECT_EQ(Message(), session.state) << "and back";
        frame->RunCommand(session.end);
        ASSERT_EQ(vorbel.GetHost().gRnMode(), 0);
        ASSERT_EQ(vorbel.GetHost().gRhwndOnLineEdit(), ILWindowId{0});
        BringForwardThroughTheWindowMenu(QStringLiteral("second.src"));
        EXPECT_EQ(Message(), "준비") << "after the session";
        // A menu item passed over shows its tip, which is empty.
        OnlineItem(CVorbelMainFrame::kCmdMonitorStart)->showStatusText(frame->menuBar());
        EXPECT_EQ(Message(), "") << "after the session";
    }
}

// Regression: 디버그 시작 was grey with the keyboard in the variable list above the rows, and 디버그 종료
// was enabled when nothing was debugged. 디버그 시작 acts wherever the keyboard is in the program's
// window; 디버그 종료 is offered while the program is debugged, and only then.
TEST_F(VorbelSessionItems, TheDebugItemsFollowTheSessionWhereverTheKeyboardIsInTheProgramsWindow)
{
    CVorbelHost& host = vorbel.GetHost();
    const struct {
        const char* name;
        QWidget* widget;
    } places[] = {{"the rows", Part(window, "ILLineWindow")},
                  {"the statement box", Part(window, "ILStatementCombo")},
                  {"the variable list", host.GetVariableView(window)}};
    const struct {
        const char* phase;
        int mode;   // the environment's mode: 0 nothing, 2 debugging
        bool begin; // 디버그 시작 (디버그 중 while debugging: it begins again)
        bool end;   // 디버그 종료
        int chosen; // the item then chosen with the keyboard in the variable list
        int after;  // the mode after it
    } phases[] = {{"nothing debugged", 0, true, false, ilcmd::kBeginDebug, 2},
                  {"debugged", 2, true, true, CVorbelMainFrame::kCmdDebugEnd, 0}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.phase);
        ASSERT_EQ(host.gRnMode(), phase.mode);
        for (const auto& place : places) {
            ASSERT_NE(place.widget, nullptr) << place.name;
            place.widget->setFocus();
            frame->UpdateCommandStates();
            EXPECT_EQ(frame->GetMenus().IsItemEnabled(ilcmd::kBeginDebug), phase.begin)
                << "디버그 시작, keyboard in " << place.name;
            EXPECT_EQ(frame->GetMenus().IsItemEnabled(CVorbelMainFrame::kCmdDebugEnd), phase.end)
                << "디버그 종료, keyboard in " << place.name;
        }
        QAction* item = OnlineItem(phase.chosen);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(host.gRnMode(), phase.after) << "the item chosen from the variable list acts";
        if (host.gRnMode() != phase.after)
            return;
    }
}
