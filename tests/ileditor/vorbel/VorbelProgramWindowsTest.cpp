// Several programs open in the stand-in environment: the 창 menu lists them, the status bar's
// message is the program's in front, and 끝내기 refused by one program closes none.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace {

struct VorbelProgramWindows : CVorbelWithSample, ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(StartOnSample(first));
        frame = vorbel.GetMainFrame();
        frame->show();
        secondPath = dir.filePath(QStringLiteral("second.src"));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(path), secondPath));
        ASSERT_TRUE(frame->OpenProgram(secondPath));
        second = frame->GetActiveILWindow();
        ASSERT_NE(first, second);
    }
    QMenu* WindowMenu()
    {
        const QList<QAction*> menus = frame->menuBar()->actions();
        return menus.isEmpty() ? nullptr : menus.back()->menu();
    }

    CVorbelMainFrame* frame = nullptr;
    ILWindowId first = 0;
    ILWindowId second = 0;
    QString secondPath;
};

TEST_F(VorbelProgramWindows, TheWindowMenuListsTheOpenProgramsAndBringsOneToTheFront)
{
    QMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->title(), QString::fromUtf8("창(&W)"));
    emit menu->aboutToShow();
    QAction* firstItem = nullptr;
    int listed = 0;
    for (QAction* action : menu->actions()) {
        if (action->text().contains(QStringLiteral("sample.src"))) {
            firstItem = action;
            ++listed;
        }
        if (action->text().contains(QStringLiteral("second.src"))) {
            EXPECT_TRUE(action->isChecked()) << "the program in front is checked";
            ++listed;
        }
    }
    ASSERT_EQ(listed, 2);
    ASSERT_NE(firstItem, nullptr);
    EXPECT_FALSE(firstItem->isChecked());
    firstItem->trigger();
    EXPECT_EQ(frame->GetActiveILWindow(), first);
    // Listed anew each time: a closed program is gone from it.
    ASSERT_TRUE(frame->CloseILWindow(second));
    emit menu->aboutToShow();
    for (QAction* action : menu->actions())
        EXPECT_FALSE(action->text().contains(QStringLiteral("second.src"))) << action->text().toStdString();
}

TEST_F(VorbelProgramWindows, TheStatusBarDropsAnotherProgramsMessage)
{
    ASSERT_EQ(frame->RunCommand(ilcmd::kSaveProgram), 1);
    ASSERT_TRUE(frame->statusBar()->currentMessage().contains(QStringLiteral("second.src")));
    QMdiSubWindow* sub = frame->GetSubWindow(first);
    sub->mdiArea()->setActiveSubWindow(sub);
    ASSERT_EQ(frame->GetActiveILWindow(), first);
    EXPECT_FALSE(frame->statusBar()->currentMessage().contains(QStringLiteral("second.src")))
        << frame->statusBar()->currentMessage().toStdString();
}

// Regression: closing the program in front brought forward the first program of the 창 list, not the
// one the user had worked in before it. As in any program of several documents, the one used last
// before it comes forward.
TEST_F(VorbelProgramWindows, ClosingTheFrontProgramBringsForwardTheOneUsedBeforeIt)
{
    const QString thirdPath = dir.filePath(QStringLiteral("third.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), thirdPath));
    const auto open = [this](const QString& file) {
        ASSERT_TRUE(frame->OpenProgram(file));
        ASSERT_EQ(frame->GetProgramPath(frame->GetActiveILWindow()), file);
    };
    const QString firstPath = QString::fromStdString(path);
    enum Step { openIt, bringForward, closeFront };
    // Opened so far: sample, second; used last: second.
    const struct {
        Step step;
        const QString* program; // brought forward or opened again; nullptr to close the one in front
        const QString* front;   // the program in front after the step
    } steps[] = {
        {openIt, &thirdPath, &thirdPath},       // used: third, second, sample
        {closeFront, nullptr, &secondPath},     // used: second, sample
        {openIt, &thirdPath, &thirdPath},       // used: third, second, sample
        {bringForward, &firstPath, &firstPath}, // used: sample, third, second
        {closeFront, nullptr, &thirdPath},      // used: third, second
        {closeFront, nullptr, &secondPath},
    };
    for (const auto& s : steps) {
        const ILWindowId front = frame->GetActiveILWindow();
        switch (s.step) {
        case openIt: open(*s.program); break;
        case closeFront: ASSERT_TRUE(frame->CloseILWindow(front)); break;
        case bringForward: {
            emit WindowMenu()->aboutToShow();
            for (QAction* action : WindowMenu()->actions())
                if (action->text().endsWith(QFileInfo(*s.program).fileName()))
                    action->trigger();
            break;
        }
        }
        EXPECT_EQ(frame->GetProgramPath(frame->GetActiveILWindow()).toStdString(), s.front->toStdString())
            << "after step " << (&s - steps);
    }
}

TEST_F(VorbelProgramWindows, ExitRefusedDuringARunTimeEditClosesNoProgram)
{
    ASSERT_EQ(frame->RunCommand(ilcmd::kBeginOnlineEdit), 1);
    ASSERT_EQ(vorbel.GetHost().gRhwndOnLineEdit(), second);
    frame->RunCommand(CVorbelMainFrame::kCmdExit);
    EXPECT_NE(frame->GetSubWindow(second), nullptr);
    EXPECT_NE(frame->GetSubWindow(first), nullptr) << "the other program is still open";
}

} // namespace

// Regression: 계단식 배열 after 바둑판식 배열 kept the tiled size, about 290 pixels wide; cascaded
// windows take again the size a program's window opens with, each a step further down and right.
TEST_F(VorbelProgramWindows, CascadeAfterTileGivesTheWindowsTheirOpeningSizeAgain)
{
    frame->resize(1000, 700);
    QApplication::processEvents();
    const QString thirdPath = dir.filePath(QStringLiteral("third.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), thirdPath));
    ASSERT_TRUE(frame->OpenProgram(thirdPath));
    const QSize opened = frame->GetSubWindow(frame->GetActiveILWindow())->size();
    QMenu* menu = WindowMenu();
    ASSERT_NE(menu, nullptr);
    auto choose = [menu](const char* text) {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(text)) {
                action->trigger();
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << text;
    };
    choose("바둑판식 배열(&T)");
    const QList<QMdiSubWindow*> windows = frame->GetSubWindow(first)->mdiArea()->subWindowList();
    ASSERT_EQ(windows.size(), 3);
    EXPECT_LT(windows[0]->width(), opened.width()) << "tiled";
    choose("계단식 배열(&C)");
    QPoint before(-1, -1);
    for (QMdiSubWindow* window : windows) {
        EXPECT_EQ(window->size(), opened);
        EXPECT_GT(window->pos().x(), before.x());
        EXPECT_GT(window->pos().y(), before.y());
        before = window->pos();
    }
}
