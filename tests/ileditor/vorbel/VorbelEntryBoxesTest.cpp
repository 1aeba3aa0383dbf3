// The statement and comment boxes above a program's rows in the stand-in environment: what a new
// line takes from them, what they show when the editing layout comes back, and the statements they
// refuse.
#include "ileditor/files/ILRecords.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <string>
#include <vector>

namespace {

struct VorbelEntryBoxes : CVorbelWithSample, ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(StartOnSample(window));
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        QWidget* ilFrame = frame->GetSubWindow(window)->widget();
        statement = ilFrame->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
        comment = ilFrame->findChild<QComboBox*>(QStringLiteral("ILCommentCombo"));
        rows = ilFrame->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(statement, nullptr);
        ASSERT_NE(comment, nullptr);
        ASSERT_NE(rows, nullptr);
    }
    void Down(int times)
    {
        rows->setFocus();
        for (int i = 0; i < times; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(rows, &down);
        }
    }
    // Types into the statement box, as the user does after the box showed the caret line.
    void TypeStatement(const QString& text)
    {
        statement->lineEdit()->setFocus();
        statement->lineEdit()->clear();
        VorbelTypeKeys(statement, text);
    }
    std::string CommentOf(std::size_t line)
    {
        return Cp949ToUtf8(ILGetText(VorbelLinesOf(VorbelWindowRecords(vorbel.GetHost(), window)).at(line).comment));
    }

    ILWindowId window = 0;
    CVorbelMainFrame* frame = nullptr;
    QComboBox* statement = nullptr;
    QComboBox* comment = nullptr;
    QAbstractScrollArea* rows = nullptr;
};

TEST_F(VorbelEntryBoxes, ANewStatementGetsNoCommentOfTheCaretRowOnlyOneTypedForIt)
{
    ASSERT_EQ(comment->currentText().toStdString(), "시작 버튼") << "the box shows the caret row's comment";
    TypeStatement(QStringLiteral("LD STOP"));
    VorbelPressEnter(statement);
    ASSERT_EQ(VorbelWindowRows(vorbel.GetHost(), window).at(0), "LD STOP");
    EXPECT_EQ(CommentOf(0), "");
    EXPECT_EQ(CommentOf(1), "시작 버튼");

    // A comment typed for the new line goes with it.
    TypeStatement(QStringLiteral("LD START"));
    comment->lineEdit()->setFocus();
    comment->lineEdit()->selectAll();
    VorbelTypeKeys(comment->lineEdit(), QStringLiteral("NEW"));
    VorbelPressEnter(comment->lineEdit());
    ASSERT_EQ(VorbelWindowRows(vorbel.GetHost(), window).at(1), "LD START");
    EXPECT_EQ(CommentOf(1), "NEW");
    EXPECT_EQ(CommentOf(2), "시작 버튼");
}

TEST_F(VorbelEntryBoxes, TheBoxesShowTheCaretLineWhenDebuggingEnds)
{
    // A breakpoint on row 6, the caret back on row 0, and the PLC run to the breakpoint: the stop
    // takes the caret to row 6.
    ASSERT_EQ(frame->RunCommand(ilcmd::kBeginDebug), 1);
    Down(6);
    ASSERT_EQ(frame->RunCommand(ilcmd::kToggleBreakpoint), 1);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(rows, &home);
    frame->RunCommand(CVorbelMainFrame::kCmdRunToBreak);
    QApplication::processEvents();
    std::uint32_t stop = 0;
    ASSERT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, stop, "", 0), 1);
    ASSERT_EQ(stop, 6u);
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd), 1);
    ASSERT_EQ(vorbel.GetHost().gRnMode(), 0);
    ASSERT_TRUE(statement->isVisible());
    EXPECT_EQ(statement->currentText().toStdString(), "LDN %QX0.0");
    EXPECT_EQ(comment->currentText().toStdString(), "정지 중");
}

TEST_F(VorbelEntryBoxes, AJumpToANameWithASpaceIsRefusedAsABadName)
{
    const std::string before = VorbelWindowRecords(vorbel.GetHost(), window);
    for (const char* jump : {"JMP LOOPLD START", "JMPC 5", "JMPN A.B"}) {
        SCOPED_TRACE(jump);
        TypeStatement(QString::fromUtf8(jump));
        VorbelPressEnter(statement);
        EXPECT_EQ(VorbelRecordsText(VorbelWindowRecords(vorbel.GetHost(), window)), VorbelRecordsText(before));
    }
    // A jump to a name is taken, whether or not the label is written yet.
    TypeStatement(QStringLiteral("JMP LATER"));
    VorbelPressEnter(statement);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), window).at(0), "JMP LATER");
}

} // namespace
