// The stand-in environment's status bar: the caret line's text, handed over as one text, shows its
// line number and its insert or modify mode in panes of their own, the mode's key at the pane's right.
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace {

struct VorbelStatusCase {
    const char* text; // as the plug-in hands it over (UTF-8 here, CP949 to the host)
    const char* line;
    const char* mode;
    const char* key;
};

QString VorbelStatusPane(CVorbelMainFrame& frame, const char* name)
{
    const auto* pPane = frame.statusBar()->findChild<QLabel*>(QString::fromLatin1(name));
    return pPane ? pPane->text() : QStringLiteral("<no pane>");
}

} // namespace

// Regression: the line number and the mode ran together as "행 6삽입F8" in one message.
TEST(VorbelStatusBar, LineNumberAndModeRunTogetherInOneMessage)
{
    EnsureQtApplication();
    const VorbelStatusCase cases[] = {
        {"행 6삽입\tF8", "행 6", "삽입", "F8"},
        {"행 120수정\tF8", "행 120", "수정", "F8"},
        {"", "", "", ""},
    };
    CVorbelHost host;
    CVorbelMainFrame frame(host, nullptr);
    for (const VorbelStatusCase& c : cases) {
        SCOPED_TRACE(c.text);
        host.SetLineNumText(Utf8ToCp949(c.text));
        EXPECT_EQ(VorbelStatusPane(frame, "linePane"), QString::fromUtf8(c.line));
        EXPECT_EQ(VorbelStatusPane(frame, "modePane"), QString::fromUtf8(c.mode));
        EXPECT_EQ(VorbelStatusPane(frame, "modeKeyPane"), QString::fromUtf8(c.key));
    }
}

// A passing message leaves the panes as they are.
TEST(VorbelStatusBar, PassingMessageKeepsTheLinePane)
{
    EnsureQtApplication();
    CVorbelHost host;
    CVorbelMainFrame frame(host, nullptr);
    host.SetLineNumText(Utf8ToCp949("행 3삽입\tF8"));
    frame.statusBar()->showMessage(QString::fromUtf8("모니터 중"));
    EXPECT_EQ(VorbelStatusPane(frame, "linePane"), QString::fromUtf8("행 3"));
    EXPECT_EQ(frame.statusBar()->currentMessage(), QString::fromUtf8("모니터 중"));
}

namespace {

struct VorbelStatusPanes : ::testing::Test, CVorbelWithSample {
    // The statement of the record at index, as the statement box shows a row.
    QString Statement(ILWindowId window, std::uint32_t index)
    {
        CVorbelHost& host = vorbel.GetHost();
        if (index >= host.MemCount(ILHost::kILLineArray, window))
            return QStringLiteral("<no record>");
        const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, index, 1);
        const ILBlockView bytes = host.BlockLock(block);
        const auto line = ILLoadRecord<ILLine>(bytes.data);
        host.BlockUnlock(block);
        return QString::fromStdString(ILGetText(line.instruction) + " " + ILGetText(line.operand));
    }
};

} // namespace

// Regression: the last line number stayed in the status bar with no window left to have it.
TEST_F(VorbelStatusPanes, LastWindowClosedEmptiesTheLineAndModePanes)
{
    ILWindowId window = 0;
    ASSERT_TRUE(StartOnSample(window));
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    ASSERT_EQ(VorbelStatusPane(frame, "linePane"), QString::fromUtf8("행 0"));
    ASSERT_TRUE(frame.CloseILWindow(window));
    EXPECT_EQ(VorbelStatusPane(frame, "linePane"), QString());
    EXPECT_EQ(VorbelStatusPane(frame, "modePane"), QString());
    EXPECT_EQ(VorbelStatusPane(frame, "modeKeyPane"), QString());
}

// Regression: after a run-time edit was abandoned the bar said "행 3" while row 0 was marked.
TEST_F(VorbelStatusPanes, AbandonedRunTimeEditShowsTheLineTheCaretIsOn)
{
    ILWindowId window = 0;
    ASSERT_TRUE(StartOnSample(window));
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    ASSERT_EQ(frame.RunCommand(ilcmd::kBeginOnlineEdit), 1);
    QWidget* lines = frame.findChild<QWidget*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(lines, nullptr);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(lines, &down);
    }
    ASSERT_EQ(VorbelStatusPane(frame, "linePane"), QString::fromUtf8("행 3"));
    ASSERT_EQ(frame.RunCommand(ilcmd::kAbandonOnlineEdit), 1);
    // The row marked is the one whose statement the box shows.
    const QString pane = VorbelStatusPane(frame, "linePane");
    ASSERT_TRUE(pane.startsWith(QString::fromUtf8("행 "))) << pane.toStdString();
    const auto* box = frame.findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Statement(window, pane.mid(2).toUInt()).toStdString(), box->currentText().toStdString())
        << pane.toStdString();
}

// Regression: Ctrl+S saved without a word, where 다른 이름으로 저장 says where it saved.
TEST_F(VorbelStatusPanes, CtrlSSaysInTheStatusBarWhereTheProgramWasSaved)
{
    ILWindowId window = 0;
    ASSERT_TRUE(StartOnSample(window));
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QWidget* lines = frame.findChild<QWidget*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(lines, nullptr);
    lines->setFocus();
    frame.statusBar()->clearMessage();
    QTest::keyClick(lines, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(frame.statusBar()->currentMessage().toStdString(),
              QString::fromUtf8("저장했습니다: %1").arg(QString::fromStdString(path)).toStdString());
}
