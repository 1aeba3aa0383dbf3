/*
 * Drives the new-file and new-project dialogs without a user: keys, clicks and signals go straight
 * to the widgets, then the dialog's result and getters are read. Each fixture first makes sure a
 * Qt application exists and then builds a fresh dialog, so no state passes between tests. The
 * new-project fixture also hands its dialog a scripted prompt, which supplies queued folder
 * answers and records what the dialog asked or reported. Within a test, the result is often set to
 * -1 first, so that a refusal can be told from an acceptance or a cancel.
 */
#include "app/project/CNewFileDlg.h"
#include "app/project/CNewProjectDlg.h"
#include "platform/doc/CScriptedPrompt.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

namespace {
void PressKey(QWidget* w, int key)
{
    // sendEvent delivers the press before it returns, so a test can read the dialog's result on
    // the next line. No release follows.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

std::string InstallFolder()
{
    const char* install = std::getenv("ZARVO_INSTALL_DIR");
    return install ? install : ZARVO_BUILD_INSTALL_DIR;
}

// For looking at a dialog: ZARVO_SHOT names a folder to write its picture into.
void Shoot(QWidget& w, const char* name)
{
    // Without ZARVO_SHOT_DIR in the environment this does nothing, and the dialog stays hidden.
    if (const char* folder = std::getenv("ZARVO_SHOT_DIR")) {
        w.show();
        QCoreApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
    }
}

class NewFileDialog : public ::testing::Test {
protected:
    // Members are initialised in the order declared, and a QWidget needs a QApplication before it
    // is constructed. This one must therefore stay above the dialog.
    bool qtReady = (EnsureQtApplication(), true);
    CNewFileDlg dlg{InstallFolder()};
};

class NewProjectDialog : public ::testing::Test {
protected:
    bool qtReady = (EnsureQtApplication(), true);
    // Declared before the dialog, which is given its address, so the prompt is built first and
    // destroyed last.
    CScriptedPrompt prompt;
    CNewProjectDlg dlg{"/opt/zarvo", "/home/learner/Zarvo/", &prompt};
};
} // namespace

TEST_F(NewFileDialog, OffersThreeChoicesInOrder)
{
    ASSERT_EQ(dlg.GetList()->count(), 3);
    EXPECT_EQ(dlg.GetList()->item(0)->text().toStdString(), "새 프로젝트");
    EXPECT_EQ(dlg.GetList()->item(1)->text().toStdString(), "회로도");
    EXPECT_EQ(dlg.GetList()->item(2)->text().toStdString(), "실배선");
    EXPECT_EQ(dlg.windowTitle().toStdString(), "새로운 파일 생성");
    EXPECT_FALSE(dlg.GetList()->item(0)->icon().isNull());
    Shoot(dlg, "newfile.png");
}

TEST_F(NewFileDialog, OpenWithoutSelectionEndsWithChoiceZero)
{
    dlg.GetList()->clearSelection();
    dlg.GetOpenButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetChoice(), 0);
}

// Regression: the dialog opened with the first choice marked by the list's focus but not selected,
// so Enter or "열기" right away did nothing until the choice was clicked.
TEST_F(NewFileDialog, TheChoiceMarkedAtTheStartIsTakenByEnterAndOpen)
{
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QCoreApplication::processEvents();
    QListWidgetItem* marked = dlg.GetList()->currentItem();
    ASSERT_NE(marked, nullptr);
    EXPECT_TRUE(marked->isSelected());
    // Sent to the list and not to the dialog, since the list is where a learner's Enter arrives
    // when it has the focus.
    PressKey(dlg.GetList(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Choices count from 1 while rows count from 0: row 0 gives choice 1, which leaves 0 to mean
    // that nothing was selected.
    EXPECT_EQ(dlg.GetChoice(), dlg.GetList()->row(marked) + 1);

    // This dialog is never shown, so its selection must already be there after construction.
    CNewFileDlg other(InstallFolder());
    other.GetOpenButton()->click();
    EXPECT_EQ(other.GetChoice(), 1);
}

TEST_F(NewFileDialog, DoubleClickOnRealWiringChoosesThree)
{
    // The signal is emitted without any mouse event, so the list's selection has not moved to row
    // 2 beforehand.
    emit dlg.GetList()->itemDoubleClicked(dlg.GetList()->item(2));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetChoice(), 3);
}

TEST_F(NewFileDialog, EnterTakesTheSelectionAndEscapeCancels)
{
    dlg.GetList()->setCurrentRow(1);
    PressKey(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetChoice(), 2);

    CNewFileDlg other("/nonexistent");
    other.GetList()->setCurrentRow(0);
    PressKey(&other, Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

// The fault: the path started in the install folder and could not be typed into.
TEST_F(NewProjectDialog, PathStartsAtTheGivenFolderAndCanBeTyped)
{
    EXPECT_EQ(dlg.GetProjectPath(), "/home/learner/Zarvo/");
    EXPECT_EQ(dlg.GetPathEdit()->text().toStdString(), "/home/learner/Zarvo/");
    EXPECT_FALSE(dlg.GetPathEdit()->isReadOnly());
    EXPECT_EQ(dlg.windowTitle().toStdString(), "새 프로젝트");
    Shoot(dlg, "newproject.png");

    const std::string home = QDir::homePath().toStdString();
    struct Case {
        const char* typed;
        std::string taken;
    };
    const Case cases[] = {
        {"/srv/class", "/srv/class/"},
        {"  /srv/class/  ", "/srv/class/"},
        {"~/수업", home + "/수업/"},
    };
    // An empty name is refused too, so one is filled in to leave the path as the only thing under
    // test.
    dlg.GetNameEdit()->setText(QStringLiteral("P"));
    for (const Case& c : cases) {
        // -1 is neither Accepted (1) nor Rejected (0), so an acceptance left from the previous
        // case cannot pass for this one.
        dlg.setResult(-1);
        dlg.GetPathEdit()->setText(QString::fromUtf8(c.typed));
        dlg.GetConfirmButton()->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(dlg.GetProjectPath(), c.taken) << c.typed;
    }
    // No folder at all is refused.
    dlg.setResult(-1);
    // The prompt is not cleared in this test, so the single message expected below also shows that
    // the three accepted paths raised none.
    dlg.GetPathEdit()->setText(QString());
    dlg.GetConfirmButton()->click();
    EXPECT_EQ(dlg.result(), -1);
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"프로젝트 경로를 넣어 주세요."});
}

TEST_F(NewProjectDialog, ConfirmAndEnterRefuseEmptyAndUnsafeNames)
{
    for (const char* name : {"", "../up", "a/b"}) {
        for (bool enter : {false, true}) {
            // Clearing on each of the six passes keeps the count at one message per refusal.
            prompt.Clear();
            dlg.setResult(-1);
            dlg.GetNameEdit()->setText(QString::fromUtf8(name));
            if (enter)
                PressKey(&dlg, Qt::Key_Return);
            else
                dlg.GetConfirmButton()->click();
            EXPECT_EQ(dlg.result(), -1) << name << enter;
            EXPECT_EQ(prompt.GetCount(), 1u) << name << enter;
        }
    }
    prompt.Clear();
    dlg.GetNameEdit()->setText("");
    dlg.GetConfirmButton()->click();
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"프로젝트 이름을 넣어 주세요."});
}

TEST_F(NewProjectDialog, ConfirmTakesTheFields)
{
    dlg.GetNameEdit()->setText(QStringLiteral("릴레이 실습"));
    dlg.GetDescriptionEdit()->setText(QStringLiteral("자기유지"));
    PressKey(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetProjectName(), "릴레이 실습");
    EXPECT_EQ(dlg.GetDescription(), "자기유지");
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(NewProjectDialog, BrowseAppendsOneSeparatorToTheChosenFolder)
{
    struct Case {
        std::optional<std::string> chosen;
        std::string path;
        std::size_t messages;
    };
    // The rows run in order on one dialog and build on each other: "/" leaves the path as "//",
    // which the cancelled and the empty choice must then keep.
    const Case cases[] = {
        {"/home/learner", "/home/learner/", 1},
        {"/", "//", 1},          // a root that ends with a separator gets a second one
        {std::nullopt, "//", 1}, // cancel changes nothing
        {"", "//", 2},           // an empty folder is refused with the name message
    };
    for (const Case& c : cases) {
        // Queued before the click, because the folder is asked for while the click is being
        // handled.
        prompt.QueuePath(c.chosen);
        dlg.GetBrowseButton()->click();
        EXPECT_EQ(dlg.GetProjectPath(), c.path);
        EXPECT_EQ(dlg.GetPathEdit()->text().toStdString(), c.path);
        EXPECT_EQ(prompt.GetCount(), c.messages) << (&c - cases); // the folder dialog, and any message
        prompt.Clear();
    }
}
