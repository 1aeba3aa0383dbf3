/*
 * Checks how an editor window answers when it is asked to save, to close or to end the session,
 * and how it takes a variable name dragged onto it. Each test opens a window on a host double,
 * scripts the user's or the environment's answers before sending the message, and then reads the
 * answer, the message boxes shown and the messages sent. An answer of 1 lets the caller go on and
 * 0 stops it, so the save question decides whether a close goes through.
 */
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellMessages.h"
#include "tests/ileditor/shell/IlShellTestHost.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

struct IlSaveQuestionCase {
    const char* name;
    bool changed;
    // The 0 doubles as a flag: the test scripts an answer and expects a message box just when this
    // is not 0.
    int answer;               // the user's answer, 0 when no question is expected
    std::intptr_t saveAnswer; // the environment's answer to the save command
    int expected;             // the view's answer
    bool saveCommandSent;
};

class IlMessageSaveQuestion : public ::testing::TestWithParam<IlSaveQuestionCase> {};

TEST_P(IlMessageSaveQuestion, AnswersAsTheUserChose)
{
    const IlSaveQuestionCase& c = GetParam();
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    if (c.changed) {
        // Whatever its name suggests, SaveIt marks the window as changed; it is what makes the
        // question appear.
        host.SaveIt(window.id);
    }
    if (c.answer) {
        host.ScriptAnswers({c.answer});
    }
    host.m_saveAnswer = c.saveAnswer;

    EXPECT_EQ(window.frame->sendMessage(ilmsg::kQuerySave, 0, 0), c.expected);

    // The count is fixed before the first entry is read, and it also catches a question asked
    // about an unchanged program.
    ASSERT_EQ(host.Messages().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(host.Messages()[0].style, unsigned(kILMbYesNoCancel | kILMbIconQuestion));
        EXPECT_NE(host.Messages()[0].text.find(CIlShellWindow::kPath), std::string::npos);
    }
    const auto saves = host.SentMessages(ilmsg::kCommand);
    // The view does not save by itself here: it sends one command to the main frame, with the
    // window's id in lParam, and depends on the answer.
    ASSERT_EQ(saves.size(), c.saveCommandSent ? 1u : 0u);
    if (c.saveCommandSent) {
        EXPECT_EQ(saves[0].to, ILHost::kILMainFrame);
        EXPECT_EQ(saves[0].wParam, ilmsg::kCmdSaveProgram);
        EXPECT_EQ(saves[0].lParam, static_cast<std::intptr_t>(window.id));
    }
}

// Yes passes on the result of the save, so a failed save answers 0 and the caller stops. No
// answers 1 without a save command, and Cancel answers 0. In rows that send no command the save
// answer has no effect.
INSTANTIATE_TEST_SUITE_P(Cases, IlMessageSaveQuestion,
                         ::testing::Values(IlSaveQuestionCase{"Unchanged", false, 0, 1, 1, false},
                                           IlSaveQuestionCase{"YesAndSaved", true, kILIdYes, 1, 1, true},
                                           IlSaveQuestionCase{"YesButSaveFailed", true, kILIdYes, 0, 0, true},
                                           IlSaveQuestionCase{"No", true, kILIdNo, 1, 1, false},
                                           IlSaveQuestionCase{"Cancel", true, kILIdCancel, 1, 0, false}),
                         [](const ::testing::TestParamInfo<IlSaveQuestionCase>& info) {
                             // gtest builds the test names from this, so the names in the table
                             // must be unique and hold just letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST(IlMessageSaveQuestionText, PercentInThePathIsShownAsItStands)
{
    CIlShellTestHost host;
    // If the path were used as part of a format string, %s and %d would be read as conversions and
    // the text shown would differ from the path.
    CIlShellWindow window(host, "/prg/100%s%d.SRC");
    ASSERT_NE(window.Open(), nullptr);
    host.SaveIt(window.id);
    host.ScriptAnswers({kILIdNo});
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kQuerySave, 0, 0), 1);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].text.find("/prg/100%s%d.SRC"), std::string::npos);
}

TEST(IlShellClose, CancelInTheSaveQuestionKeepsTheWindow)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    host.SaveIt(window.id);
    host.ScriptAnswers({kILIdCancel});
    EXPECT_EQ(window.frame->OnClose(), 0);
    EXPECT_FALSE(window.frame->IsDestroyed());
    // A cancelled close must stop before the environment is told that the frame is going away.
    EXPECT_TRUE(host.SentMessages(ilmsg::kFrameDestroying).empty());
}

TEST(IlShellClose, NoInTheSaveQuestionClosesAndTellsTheEnvironment)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    host.SaveIt(window.id);
    host.ScriptAnswers({kILIdNo});
    EXPECT_EQ(window.frame->OnClose(), 1);
    EXPECT_TRUE(window.frame->IsDestroyed());
    ASSERT_EQ(host.SentMessages(ilmsg::kFrameDestroying).size(), 1u);
    // After the close the window id no longer leads to a frame, and the window's line array in the
    // host is empty.
    EXPECT_EQ(CILChildFrame::FromWindow(window.id), nullptr);
    EXPECT_EQ(host.MemCount(ILHost::kILLineArray, window.id), 0u);
}

TEST(IlShellClose, RunTimeEditWindowRefusesToCloseThroughFrameAndView)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    host.SetOnLineEditWindow(window.id);
    EXPECT_EQ(window.frame->OnClose(), 0);
    EXPECT_EQ(window.frame->GetILView()->sendMessage(ilmsg::kClose, 0, 0), 0);
    // One message for each way of closing, both with the same string. The program is unchanged, so
    // no save question is mixed in.
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0].stringId, 16835);
    EXPECT_EQ(host.Messages()[1].stringId, 16835);
    EXPECT_FALSE(window.frame->IsDestroyed());
}

TEST(IlShellClose, SessionEndNeverVetoedEvenWhenTheUserCancels)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    host.SaveIt(window.id);
    host.ScriptAnswers({kILIdCancel});
    // The question is still asked, but unlike OnClose, where Cancel gives 0, the answer to it does
    // not hold up the end of the session.
    EXPECT_EQ(window.frame->OnQueryEndSession(), 1);
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST(IlShellClose, EnvironmentsEndClosesWithoutAsking)
{
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    host.SaveIt(window.id);
    // The program is marked as changed and no answer is scripted: this message closes the window
    // directly, without the question.
    EXPECT_EQ(window.frame->sendMessage(ilmsg::kMyQueryEndSession, 0, 0), 1);
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(window.frame->IsDestroyed());
}

struct IlVarDragCase {
    const char* name;
    const char* typed;
    const char* dragged;
    const char* expected;
};

class IlMessageVarDrag : public ::testing::TestWithParam<IlVarDragCase> {};

TEST_P(IlMessageVarDrag, PutsTheDraggedNameAsTheOperand)
{
    const IlVarDragCase& c = GetParam();
    CIlShellTestHost host;
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    CILView* view = window.frame->GetILView();
    view->GetStatementCombo()->setEditText(QString::fromUtf8(c.typed));
    // The message carries no name, both parameters being 0; the view fetches it from the host, so
    // it must be set beforehand.
    host.m_dragName = c.dragged;
    EXPECT_EQ(view->sendMessage(ilmsg::kVarDrag, 0, 0), 1);
    EXPECT_EQ(view->GetStatementCombo()->currentText().toStdString(), c.expected);
}

// With an empty box the name stands alone. "LD X1" keeps LD and has X1 replaced, and "ST" alone
// gets a space before the name.
INSTANTIATE_TEST_SUITE_P(Cases, IlMessageVarDrag,
                         ::testing::Values(IlVarDragCase{"EmptyBox", "", "MOTOR1", "MOTOR1"},
                                           IlVarDragCase{"InstructionAndOperand", "LD X1", "MOTOR1", "LD MOTOR1"},
                                           IlVarDragCase{"InstructionOnly", "ST", "LAMP", "ST LAMP"}),
                         [](const ::testing::TestParamInfo<IlVarDragCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
