// vorbel driven by the keyboard alone: menus opened with their Alt keys offer the IL window's
// commands as the same menus opened with the mouse do, and the shortcuts of the 편집 menu work
// whatever the last click or arrow key on the rows was.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class VorbelKeyboard : public ::testing::Test, protected CVorbelWithSample {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartOnSample(window));
        frame = vorbel.GetMainFrame();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        lines = frame->GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(lines, nullptr);
        statement = frame->GetSubWindow(window)
                        ->widget()
                        ->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"))
                        ->lineEdit();
        ASSERT_NE(statement, nullptr);
    }
    // A click on the row at index row of the window's rows.
    void ClickRow(int row)
    {
        const int rowHeight = lines->fontMetrics().height();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(40, row * rowHeight + rowHeight / 2));
        QApplication::processEvents();
    }
    // The states of a submenu's items, by command.
    std::map<int, bool> StatesOf(int submenu) const
    {
        std::map<int, bool> states;
        for (QAction* item : frame->GetMenus().GetSubmenu(submenu)->actions())
            if (const int nID = CQtMenuItems::CommandOf(item))
                states[nID] = item->isEnabled();
        return states;
    }

    ILWindowId window = 0;
    CVorbelMainFrame* frame = nullptr;
    QAbstractScrollArea* lines = nullptr;
    QLineEdit* statement = nullptr;
};

struct VorbelKeyboardMenuCase {
    int submenu;
    Qt::Key mnemonic;
    std::vector<int> enabled; // items the window offers in this state, whichever way the menu opened
};

} // namespace

TEST_F(VorbelKeyboard, MenusOpenedWithTheirAltKeysGreyTheWindowsCommands)
{
    using namespace ilcmd;
    const VorbelKeyboardMenuCase cases[] = {
        {CVorbelMainFrame::kFileMenu, Qt::Key_F, {kSaveProgramAs, kCloseProgram, kPrint, kPrintPreview}},
        {CVorbelMainFrame::kEditMenu, Qt::Key_E, {kCut, kCopy, kReplace, kGoToLine}},
        {CVorbelMainFrame::kProjectMenu, Qt::Key_P, {kVariables, kCompile}},
        {CVorbelMainFrame::kILMenu, Qt::Key_I, {kFunction, kFunctionBlock, kLabel, kOperator}},
        {CVorbelMainFrame::kOnlineMenu, Qt::Key_O, {kBeginDebug, kBeginOnlineEdit}},
    };
    // A block to cut and copy.
    ClickRow(1);
    QTest::keyClick(lines, Qt::Key_Down, Qt::ShiftModifier);
    for (const VorbelKeyboardMenuCase& c : cases) {
        SCOPED_TRACE(c.submenu);
        QMenu* menu = frame->GetMenus().GetSubmenu(c.submenu);
        lines->setFocus();
        // Opened with the mouse: the focus stays on the rows.
        emit menu->aboutToShow();
        const std::map<int, bool> byMouse = StatesOf(c.submenu);
        for (const int nID : c.enabled)
            EXPECT_TRUE(byMouse.at(nID)) << nID;
        // Opened with its Alt key: the menu bar takes the keyboard.
        QTest::keyClick(frame, c.mnemonic, Qt::AltModifier);
        QApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(StatesOf(c.submenu), byMouse);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
    }
}

namespace {

struct VorbelShortcutCase {
    const char* how;      // how the caret came to its row
    QKeyCombination keys; // the shortcut pressed next
    const char* dialog;   // the dialog it opens
};

} // namespace

TEST_F(VorbelKeyboard, GoToLineAndReplaceShortcutsWorkAfterARowClickAnArrowKeyOrATypedStatement)
{
    const VorbelShortcutCase cases[] = {
        {"click", Qt::CTRL | Qt::Key_G, "gotoline"},  {"click", Qt::CTRL | Qt::Key_H, "replace"},
        {"arrow", Qt::CTRL | Qt::Key_G, "gotoline"},  {"arrow", Qt::CTRL | Qt::Key_H, "replace"},
        {"typing", Qt::CTRL | Qt::Key_G, "gotoline"}, {"typing", Qt::CTRL | Qt::Key_H, "replace"},
    };
    for (const VorbelShortcutCase& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " " + c.dialog);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        // The teacher was typing a statement, then moves to another row.
        statement->setFocus();
        QTest::keyClicks(statement, QStringLiteral("LD"));
        if (std::string(c.how) == "click") {
            ClickRow(2);
        } else if (std::string(c.how) == "arrow") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QString opened;
        CVorbelModalAnswers answers;
        answers.Add([&opened](QWidget& dialog) {
            opened = dialog.objectName();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::keyClick(QApplication::focusWidget(), c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog));
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
    }
}

// Regression: a program just opened left the keyboard on the variable list above its rows, so the
// first statement typed went into the list.
TEST_F(VorbelKeyboard, AProgramJustOpenedTakesTheKeyboardOnItsLines)
{
    const QString other = dir.filePath("other.src");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), other));
    ASSERT_TRUE(frame->OpenProgram(other));
    QApplication::processEvents();
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QWidget* view = frame->GetSubWindow(frame->GetActiveILWindow())
                        ->widget()
                        ->findChild<QWidget*>(QStringLiteral("ILLineWindow"))
                        ->parentWidget();
    EXPECT_TRUE(view->isAncestorOf(focus)) << focus->metaObject()->className();
}

namespace {

// A statement and its comment as typed into the two boxes.
struct VorbelTypedEntry {
    const char* statement;
    const char* comment;
};

struct VorbelPrefixEntryCase {
    VorbelTypedEntry earlier; // entered first: it joins the boxes' lists
    VorbelTypedEntry typed;   // then typed, the beginning of the earlier one, and entered with Enter
};

} // namespace

// Regression: the boxes completed what was typed from their lists, so a statement (or comment) that
// begins an earlier one was entered as the earlier one.
TEST_F(VorbelKeyboard, EnterEntersWhatWasTypedEvenWhenItBeginsAnEarlierEntry)
{
    const VorbelPrefixEntryCase cases[] = {
        {{"LD %IX0.10", ""}, {"LD %IX0.1", ""}},
        {{"ST %QX0.12", ""}, {"ST %QX0.1", ""}},
        {{"LD %IX0.2", "시작 버튼 누름"}, {"LD %IX0.3", "시작 버튼"}},
    };
    QLineEdit* comment =
        frame->GetSubWindow(window)->widget()->findChild<QComboBox*>(QStringLiteral("ILCommentCombo"))->lineEdit();
    ASSERT_NE(comment, nullptr);
    CVorbelModalAnswers answers; // none is expected
    for (const VorbelPrefixEntryCase& c : cases) {
        SCOPED_TRACE(c.typed.statement);
        for (const VorbelTypedEntry& entry : {c.earlier, c.typed}) {
            // The boxes show the caret line: each is emptied before its text is typed.
            statement->setFocus();
            statement->clear();
            VorbelTypeKeys(statement, QString::fromUtf8(entry.statement));
            comment->setFocus();
            comment->clear();
            VorbelTypeKeys(comment, QString::fromUtf8(entry.comment));
            EXPECT_EQ(statement->text().toStdString(), entry.statement);
            EXPECT_EQ(comment->text().toStdString(), entry.comment);
            VorbelPressEnter(*entry.comment ? comment : statement);
        }
        const std::vector<ILLine> lines = VorbelLinesOf(VorbelWindowRecords(vorbel.GetHost(), window));
        const auto rowIs = [&lines](const VorbelTypedEntry& entry) {
            return std::count_if(lines.begin(), lines.end(), [&entry](const ILLine& line) {
                return ILGetText(line.instruction) + " " + ILGetText(line.operand) == entry.statement &&
                       Cp949ToUtf8(ILGetText(line.comment)) == entry.comment;
            });
        };
        EXPECT_EQ(rowIs(c.earlier), 1);
        EXPECT_EQ(rowIs(c.typed), 1);
        // What was entered stays in the list to be picked again.
        QComboBox* box =
            frame->GetSubWindow(window)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
        EXPECT_GE(box->findText(QString::fromUtf8(c.earlier.statement)), 0);
    }
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
}

// Regression: the first keys typed after a program was opened with Ctrl+O went after the caret
// line's text in the statement box ("LD %IX0.0ST %QX0.3"), where after a click on a row they
// replace it. The main window's activation (after the open dialog, or on coming back from another
// program) took the selection the box shows the caret line with.
TEST_F(VorbelKeyboard, TheFirstKeysAfterOpeningAProgramReplaceTheStatementBoxsText)
{
    const QString other = dir.filePath("other.src");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), other));
    // The window manager makes the main window active again once another window has gone.
    const auto reactivate = [this] {
        if (QApplication::activeWindow() != frame) {
            frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        }
        QApplication::processEvents();
    };
    struct Case {
        const char* how;
        std::function<void()> bringKeyboard; // to the rows of a window whose caret line is LD %IX0.0
    };
    const Case cases[] = {
        {"opened with Ctrl+O",
         [&] {
             // The programs folder the open dialog starts in is the test's own.
             const QByteArray home = qgetenv("HOME");
             qputenv("HOME", dir.path().toUtf8());
             CVorbelModalAnswers answers;
             answers.Add([&other](QWidget& dialog) {
                 dialog.activateWindow();
                 (void)QTest::qWaitForWindowActive(&dialog);
                 auto* name = qobject_cast<QLineEdit*>(dialog.focusWidget());
                 ASSERT_NE(name, nullptr) << "the file name box has the keyboard";
                 name->setText(other);
                 QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
             });
             QWidget* focus = QApplication::focusWidget();
             QTest::keyClick(focus ? focus : frame, Qt::Key_O, Qt::ControlModifier);
             qputenv("HOME", home);
             EXPECT_TRUE(answers.AllAnswered());
             EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join('|').toStdString();
             reactivate();
         }},
        {"back from another program after a row click",
         [&] {
             ClickRow(0);
             QWidget elsewhere;
             elsewhere.show();
             elsewhere.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
             elsewhere.hide();
             reactivate();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.bringKeyboard();
        const ILWindowId at = frame->GetActiveILWindow();
        QLineEdit* box =
            frame->GetSubWindow(at)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"))->lineEdit();
        ASSERT_EQ(box->text().toStdString(), "LD %IX0.0") << "the caret line";
        for (const QChar ch : QStringLiteral("ST %QX0.3")) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, ch.toLatin1());
        }
        EXPECT_EQ(box->text().toStdString(), "ST %QX0.3");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(VorbelWindowRows(vorbel.GetHost(), at)[0], "ST %QX0.3");
    }
}
