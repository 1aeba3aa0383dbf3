// What is typed on the rows is what is entered: a key typed on the rows begins a new statement in the
// statement box, whatever an earlier entry left there.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <string>

namespace {

class VorbelTypedOnRows : public ::testing::Test, protected CVorbelWithSample {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartOnSample(window));
        frame = vorbel.GetMainFrame();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        QWidget* child = frame->GetSubWindow(window)->widget();
        rows = child->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(rows, nullptr);
        statement = child->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"))->lineEdit();
        ASSERT_NE(statement, nullptr);
    }
    // Keys typed where the keyboard is.
    void Keys(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target ? target : frame, c.toLatin1());
        }
    }
    void Key(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : frame, key);
    }

    ILWindowId window = 0;
    CVorbelMainFrame* frame = nullptr;
    QAbstractScrollArea* rows = nullptr;
    QLineEdit* statement = nullptr;
};

} // namespace

// Regression: a statement refused, or left to a cancelled operand choice, stayed in the statement box
// as being typed; once the keyboard was back on the rows, the next statement typed there was added to
// its end ("LD" then "LOOP:" on the rows entered the label LDLOOP).
TEST_F(VorbelTypedOnRows, AStatementTypedOnTheRowsAfterAnEntryLeftInTheBoxIsEnteredAsTyped)
{
    // Typed into the statement box and entered, each stays there: the operand choice "LD" opens is
    // closed unchosen (vorbel offers no variable list), "XYZ START" is refused.
    for (const char* earlier : {"LD", "XYZ START"}) {
        SCOPED_TRACE(earlier);
        const std::vector<std::string> before = VorbelWindowRows(vorbel.GetHost(), window);
        statement->setFocus();
        {
            CVorbelModalAnswers answers; // none expected
            Keys(QString::fromUtf8(earlier));
            Key(Qt::Key_Return);
            EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
        }
        ASSERT_EQ(VorbelWindowRows(vorbel.GetHost(), window), before) << "nothing was entered";
        ASSERT_EQ(statement->text().toStdString(), earlier) << "it stays in the box";
        rows->setFocus(); // the keyboard back on the rows
        QApplication::processEvents();
        Keys(QStringLiteral("LOOP:"));
        EXPECT_EQ(statement->text().toStdString(), "LOOP:");
        Key(Qt::Key_Return);
        EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), window)[0], "# LOOP");
        // The next case starts from the program as it was.
        rows->setFocus();
        QTest::keyClick(rows, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(VorbelWindowRows(vorbel.GetHost(), window), before);
    }
}

// Regression: keys typed on the rows while debugging went into the hidden statement box; after the
// debugging the next statement typed on the rows was added to them ("LOOP:" typed while debugging,
// then "LD START" entered the label LOOP).
TEST_F(VorbelTypedOnRows, KeysTypedOnTheRowsWhileDebuggingAreNotAddedToTheNextStatement)
{
    ASSERT_EQ(frame->RunCommand(ilcmd::kBeginDebug), 1);
    rows->setFocus();
    Keys(QStringLiteral("LOOP:"));
    ASSERT_EQ(VorbelWindowRows(vorbel.GetHost(), window)[0], "LD %IX0.0");
    ASSERT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd), 1);
    rows->setFocus();
    Keys(QStringLiteral("LD START"));
    EXPECT_EQ(statement->text().toStdString(), "LD START");
    Key(Qt::Key_Return);
    EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), window)[0], "LD START");
}
