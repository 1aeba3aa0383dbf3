// A run-time edit begun while debugging, seen as the user sees it in the stand-in environment: the
// debugging items of the menus are grey wherever the keyboard is (the edited program has left the
// PLC's session, so none of them would act), the session's message stays in the status bar when
// another program comes forward, and a line taken in an edit that was then abandoned pastes back
// with its name declared.
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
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

class VorbelEditWhileDebugging : public ::testing::Test, protected CVorbelActiveOnSample {
protected:
    void SetUp() override { StartActive(); }
    QAbstractScrollArea* RowsOf(ILWindowId which)
    {
        return frame->GetSubWindow(which)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    }
    void TypeInto(ILWindowId which, const QString& text)
    {
        auto* box = frame->GetSubWindow(which)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
        ASSERT_NE(box, nullptr);
        box->lineEdit()->setFocus();
        VorbelTypeKeys(box, text);
        VorbelPressEnter(box);
    }
    void Key(ILWindowId which, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(RowsOf(which), &press);
    }
};

struct VorbelDebugItem {
    int nID;
    const char* name;
};

const VorbelDebugItem kVorbelDebugItems[] = {
    {ilcmd::kToggleBreakpoint, "중단점 설정/해제"},
    {CVorbelMainFrame::kCmdRunToBreak, "중단점까지 실행"},
    {ilcmd::kDebug4140, "계속 실행"},
    {ilcmd::kDebugStep, "한 단계 실행"},
    {ilcmd::kDebugContinue, "함수 안으로 실행"},
    {ilcmd::kDebug4147, "커서까지 실행"},
};

} // namespace

// Regression: in a run-time edit begun while debugging, 중단점까지 실행, 계속 실행 and 한 단계 실행 were
// enabled and did nothing, and F9 was offered (and did nothing) while the keyboard was in the
// variable list. The edited program has left the PLC's session: every debugging item is grey, with
// the keyboard on the rows, in the variable list or nowhere; once the edit ends they act again.
TEST_F(VorbelEditWhileDebugging, TheDebuggingItemsAreGreyWhereverTheKeyboardIsAndActAgainAfterTheEdit)
{
    frame->RunCommand(ilcmd::kBeginDebug);
    ASSERT_GE(vorbel.GetHost().gRnMode(), 2);
    frame->RunCommand(ilcmd::kBeginOnlineEdit);
    ASSERT_EQ(vorbel.GetHost().gRhwndOnLineEdit(), window);
    CVorbelVariableView* variables = vorbel.GetHost().GetVariableView(window);
    ASSERT_NE(variables, nullptr);
    struct Place {
        const char* name;
        QWidget* widget; // nullptr: the keyboard is nowhere
    };
    const Place places[] = {{"the rows", RowsOf(window)}, {"the variable list", variables}, {"nowhere", nullptr}};
    for (const Place& place : places) {
        if (place.widget) {
            place.widget->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), place.widget) << place.name;
        } else if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        frame->UpdateCommandStates();
        for (const VorbelDebugItem& item : kVorbelDebugItems)
            EXPECT_FALSE(frame->GetMenus().IsItemEnabled(item.nID)) << item.name << ", keyboard in " << place.name;
    }
    frame->RunCommand(ilcmd::kFinishOnlineEdit);
    RowsOf(window)->setFocus();
    frame->UpdateCommandStates();
    for (const VorbelDebugItem& item : kVorbelDebugItems)
        EXPECT_TRUE(frame->GetMenus().IsItemEnabled(item.nID)) << item.name << " after the edit";
    frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd);
}

// Regression: while debugging or in a run-time edit, another program brought forward through the
// 창 menu left the status bar blank (the menu's item passed over cleared the session's message).
TEST_F(VorbelEditWhileDebugging, AnotherProgramBroughtForwardKeepsTheSessionsMessage)
{
    const QString second = dir.filePath(QStringLiteral("second.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), second));
    ASSERT_TRUE(frame->OpenProgram(second));
    const ILWindowId other = frame->GetActiveILWindow();
    ASSERT_NE(other, window);
    const struct {
        const char* name;
        int begin;
        int end;
    } sessions[] = {{"debugging", ilcmd::kBeginDebug, CVorbelMainFrame::kCmdDebugEnd},
                    {"run-time edit", ilcmd::kBeginOnlineEdit, ilcmd::kAbandonOnlineEdit}};
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.name);
        frame->GetSubWindow(window)->mdiArea()->setActiveSubWindow(frame->GetSubWindow(window));
        frame->RunCommand(session.begin);
        const QString message = frame->statusBar()->currentMessage();
        ASSERT_FALSE(message.isEmpty());
        BringForwardThroughTheWindowMenu(QStringLiteral("second.src"));
        ASSERT_EQ(frame->GetActiveILWindow(), other);
        EXPECT_EQ(frame->statusBar()->currentMessage().toStdString(), message.toStdString());
        frame->GetSubWindow(window)->mdiArea()->setActiveSubWindow(frame->GetSubWindow(window));
        frame->RunCommand(session.end);
    }
}

// Regression: a line typed in a run-time edit, its name declared in the edit's dialog, cut and then
// pasted back after the edit was abandoned (which rightly took the declaration back) named a
// variable nothing declared, and the program opened again with it undeclared. The clip carries the
// definitions of the program as it was copied, the edit's declaration included: the paste declares
// the name as the edit did, without asking again.
TEST_F(VorbelEditWhileDebugging, ALineTakenInAnAbandonedRunTimeEditPastesBackWithItsNameDeclared)
{
    CVorbelHost& host = vorbel.GetHost();
    std::vector<std::string> asked;
    host.SetDeclarationChooser([&asked](const QString& name, const std::vector<CVorbelHost::Declaration>&) {
        asked.push_back(name.toStdString());
        return 0;
    });
    // Each round a name of its own: the one before stays declared with its pasted line.
    const struct {
        int take;
        const char* name;
    } rounds[] = {{ilcmd::kCut, "LAMP1"}, {ilcmd::kCopy, "LAMP2"}};
    for (const auto& [take, name] : rounds) {
        SCOPED_TRACE(take == ilcmd::kCut ? "cut" : "copy");
        const std::string line = std::string("LD ") + name;
        asked.clear();
        frame->RunCommand(ilcmd::kBeginOnlineEdit);
        ASSERT_EQ(host.gRhwndOnLineEdit(), window);
        Key(window, Qt::Key_Home, Qt::ControlModifier);
        TypeInto(window, QString::fromStdString(line));
        ASSERT_GE(host.SearchTable(window, name), 0) << "declared in the edit";
        const std::vector<VorbelDeclaration> inTheEdit = host.OwnDeclarations(window);
        Key(window, Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(VorbelWindowRows(host, window).front(), line);
        RowsOf(window)->setFocus();
        ASSERT_EQ(frame->RunCommand(take), 1);
        frame->RunCommand(ilcmd::kAbandonOnlineEdit);
        ASSERT_LT(host.SearchTable(window, name), 0) << "the abandon takes the declaration back";
        asked.clear();
        Key(window, Qt::Key_Home, Qt::ControlModifier);
        RowsOf(window)->setFocus();
        frame->RunCommand(ilcmd::kPaste);
        ASSERT_EQ(VorbelWindowRows(host, window).front(), line) << "pasted";
        EXPECT_EQ(asked, std::vector<std::string>{}) << "the clip brings the declaration";
        EXPECT_EQ(host.OwnDeclarations(window), inTheEdit) << "declared as the edit declared it";
        ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
        ASSERT_TRUE(frame->CloseILWindow(window));
        ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
        window = frame->GetActiveILWindow();
        EXPECT_EQ(host.UndeclaredNames(window), std::vector<std::string>());
        // The next round starts from the program without the line.
        Key(window, Qt::Key_Home, Qt::ControlModifier);
        RowsOf(window)->setFocus();
        frame->RunCommand(ilcmd::kDeleteLine);
        ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    }
    host.SetDeclarationChooser(nullptr);
}
