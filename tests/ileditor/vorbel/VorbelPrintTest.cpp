// The stand-in environment prints through the real plug-in library: the print command writes the
// program to the PDF file of its printer, and the project printout the program and the program as
// an SFC action; pdfinfo reads the page counts back.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelModalAnswers.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <filesystem>

namespace {

int VorbelPdfPages(const QString& path)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished())
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(VorbelPrint, PrintCommandAndProjectPrintoutWriteTheirPagesToThePrintersPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    EnsureQtApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string program = dir.filePath("sample.src").toStdString();
    std::filesystem::copy_file(ZARVO_TEST_DATA_DIR "/ileditor/vorbel_sample.src", program);
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    qputenv("VORBEL_PRINT_FILE", pdf.toUtf8());

    CVorbelApp vorbel;
    VorbelOptions options;
    options.tarquilPath = ZARVO_TARQUIL_PATH;
    options.realMessageBoxes = false;
    ASSERT_TRUE(vorbel.Start(options, std::string())) << vorbel.GetError().toStdString();
    qunsetenv("VORBEL_PRINT_FILE");
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(program)));
    // The print dialog confirms the settings as they are: the whole program, no variable list.
    host.SetPrintDialog([](ILWindowId) { return 1; });

    frame->RunCommand(ilcmd::kPrint);
    // The cover and the nine rows on one page.
    EXPECT_EQ(VorbelPdfPages(pdf), 2);

    QFile::remove(pdf);
    EXPECT_EQ(frame->PrintProject(), 1);
    // The program's page, and the page of the SFC chart with the action below it.
    EXPECT_EQ(VorbelPdfPages(pdf), 2);
}

// A printout without 변수 목록 인쇄 has no empty page where the list would have been; with it, the
// list takes the second page.
TEST(VorbelPrint, APrintoutWithoutTheVariableListHasNoBlankPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    CVorbelWithSample sample;
    const QString pdf = sample.dir.filePath(QStringLiteral("print.pdf"));
    qputenv("VORBEL_PRINT_FILE", pdf.toUtf8());
    ASSERT_TRUE(sample.Start());
    qunsetenv("VORBEL_PRINT_FILE");
    CVorbelMainFrame* frame = sample.vorbel.GetMainFrame();
    CVorbelHost& host = sample.vorbel.GetHost();
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(sample.path)));
    for (const bool variables : {false, true}) {
        SCOPED_TRACE(variables ? "with the variable list" : "without it");
        host.SetPrintDialog([&host, variables](ILWindowId) {
            host.SetPrintSettings(variables, false, 0, 0);
            return 1;
        });
        QFile::remove(pdf);
        frame->RunCommand(ilcmd::kPrint);
        EXPECT_EQ(VorbelPdfPages(pdf), variables ? 3 : 2);
    }
}

namespace {

struct VorbelPrintItems : ::testing::Test, CVorbelWithSample {};

} // namespace

TEST_F(VorbelPrintItems, PrintAndPreviewAreGreyWhileNoProgramIsOpen)
{
    ASSERT_TRUE(Start());
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto items = [&frame] {
        frame.UpdateCommandStates();
        return std::make_pair(frame.GetMenus().IsItemEnabled(ilcmd::kPrint),
                              frame.GetMenus().IsItemEnabled(ilcmd::kPrintPreview));
    };
    EXPECT_EQ(items(), std::make_pair(false, false)) << "before the first program";
    ASSERT_TRUE(frame.OpenProgram(QString::fromStdString(path)));
    frame.findChild<QWidget*>(QStringLiteral("ILLineWindow"))->setFocus();
    EXPECT_EQ(items(), std::make_pair(true, true)) << "with the program open";
    ASSERT_TRUE(frame.CloseILWindow(frame.GetActiveILWindow()));
    EXPECT_EQ(items(), std::make_pair(false, false)) << "after the last window closed";
}

// Regression: after 다른 이름으로 저장 the print preview still named the program's old file. It names
// the file as the printed sheets do, without its folders.
TEST_F(VorbelPrintItems, ThePreviewNamesTheFileTheProgramWasLastSavedAs)
{
    ILWindowId window = 0;
    ASSERT_TRUE(StartOnSample(window));
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    const QString copy = dir.filePath(QStringLiteral("copy.src"));
    frame.SetFileNameAsker([&copy](const QString&, const QString&) { return copy; });
    ASSERT_EQ(frame.RunCommand(ilcmd::kSaveProgramAs), 1);
    ASSERT_EQ(frame.GetProgramPath(window), copy);
    // The preview's page is drawn once more where its texts can be read: the caption comes first.
    QString caption;
    CVorbelModalAnswers answers;
    answers.Add([&caption](QWidget& preview) {
        CRecordingPaintDevice device(preview.width(), preview.height());
        preview.render(&device);
        const auto texts = device.OfKind(CRecordedPrimitive::Kind::text);
        caption = texts.empty() ? QStringLiteral("<nothing drawn>") : texts.front().text;
        QTest::keyClick(&preview, Qt::Key_Escape);
    });
    frame.RunCommand(ilcmd::kPrintPreview);
    ASSERT_TRUE(answers.AllAnswered()) << "the preview opened";
    EXPECT_EQ(caption.toStdString(), "copy.src");
}

// Two programs open, maximised or cascaded, the first in front: after 인쇄 it is still in front with
// the keyboard on its rows, so the next statement typed goes into the program just printed.
TEST_F(VorbelPrintItems, ThePrintedProgramKeepsTheFrontAndTheKeyboardOnItsRows)
{
    ILWindowId window = 0;
    ASSERT_TRUE(StartOnSample(window));
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    const QString second = dir.filePath(QStringLiteral("second.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), second));
    ASSERT_TRUE(frame.OpenProgram(second));
    const ILWindowId other = frame.GetActiveILWindow();
    ASSERT_NE(other, window);
    qputenv("VORBEL_PRINT_FILE", dir.filePath(QStringLiteral("print.pdf")).toUtf8());
    vorbel.GetHost().SetPrintDialog([](ILWindowId) { return 1; });
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "cascaded");
        QMdiSubWindow* sub = frame.GetSubWindow(window);
        if (maximised) {
            sub->showMaximized();
        } else {
            sub->showNormal();
            sub->mdiArea()->cascadeSubWindows();
        }
        sub->mdiArea()->setActiveSubWindow(sub);
        QWidget* rows = sub->widget()->findChild<QWidget*>(QStringLiteral("ILLineWindow"));
        rows->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), rows);
        frame.RunCommand(ilcmd::kPrint);
        QApplication::processEvents();
        // The job's abort dialog had the keyboard for a moment; the window system gives it back.
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        EXPECT_EQ(frame.GetActiveILWindow(), window);
        EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
        EXPECT_EQ(QApplication::focusWidget(), rows);
    }
    qunsetenv("VORBEL_PRINT_FILE");
}

// Regression: two programs open and maximised, a new program saved, 프로젝트 인쇄 and Enter in its
// dialog brought another program to the front, and the next statement typed went into it (파일 >
// 인쇄 kept them, the other commands did not). Every print and preview command, with the programs
// cascaded or maximised and a new or an opened program in front, leaves the front program and the
// keyboard on its rows where they were.
TEST_F(VorbelPrintItems, EveryPrintAndPreviewLeavesTheFrontProgramAndTheKeyboardWhereTheyWere)
{
    qputenv("VORBEL_PRINT_FILE", dir.filePath(QStringLiteral("print.pdf")).toUtf8());
    ILWindowId opened = 0;
    ASSERT_TRUE(StartOnSample(opened));
    qunsetenv("VORBEL_PRINT_FILE");
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    frame.resize(1000, 700);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    const QString second = dir.filePath(QStringLiteral("second.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), second));
    ASSERT_TRUE(frame.OpenProgram(second));
    ASSERT_TRUE(frame.NewProgram(dir.filePath(QStringLiteral("new.src"))));
    const ILWindowId made = frame.GetActiveILWindow();
    ASSERT_NE(made, opened);
    ASSERT_EQ(frame.RunCommand(ilcmd::kSaveProgram), 1);
    // The program's window brought to the front, maximised or cascaded, with the keyboard on its rows.
    const auto bringToFront = [](QMdiSubWindow* sub, bool maximised) {
        sub->mdiArea()->setActiveSubWindow(sub);
        if (maximised) {
            sub->showMaximized();
        } else {
            sub->showNormal();
            sub->mdiArea()->cascadeSubWindows();
        }
        sub->mdiArea()->setActiveSubWindow(sub);
        QWidget* rows = sub->widget()->findChild<QWidget*>(QStringLiteral("ILLineWindow"));
        rows->setFocus();
        QApplication::processEvents();
        return rows;
    };
    // Another window of the desktop, which has the keyboard for a moment.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    // The print dialog is the stand-in's own, answered with Enter; the preview is closed with Escape.
    // Each is chosen by keys from its menu, as the teacher does: the menu's Alt key, then the item's.
    const struct {
        const char* name;
        int submenu;
        Qt::Key menuKey;
        Qt::Key itemKey;
        Qt::Key answer;
    } commands[] = {{"인쇄", CVorbelMainFrame::kFileMenu, Qt::Key_F, Qt::Key_P, Qt::Key_Return},
                    {"인쇄 미리 보기", CVorbelMainFrame::kFileMenu, Qt::Key_F, Qt::Key_V, Qt::Key_Escape},
                    {"프로젝트 인쇄", CVorbelMainFrame::kProjectMenu, Qt::Key_P, Qt::Key_P, Qt::Key_Return}};
    for (const ILWindowId front : {made, opened}) {
        for (const bool maximised : {true, false}) {
            for (const auto& command : commands) {
                SCOPED_TRACE(std::string(command.name) + (maximised ? ", maximised" : ", cascaded") +
                             (front == made ? ", new program" : ", opened program"));
                QMdiSubWindow* sub = frame.GetSubWindow(front);
                QWidget* rows = bringToFront(sub, maximised);
                ASSERT_EQ(QApplication::focusWidget(), rows);
                CVorbelModalAnswers answers;
                const Qt::Key key = command.answer;
                answers.Add([key](QWidget& dialog) { QTest::keyClick(&dialog, key); });
                QTest::keyClick(&frame, command.menuKey, Qt::AltModifier);
                QApplication::processEvents();
                QMenu* menu = frame.GetMenus().GetSubmenu(command.submenu);
                ASSERT_TRUE(menu->isVisible());
                QTest::keyClick(menu, command.itemKey);
                QApplication::processEvents();
                EXPECT_TRUE(answers.AllAnswered());
                // A dialog or the job's abort dialog had the keyboard for a moment; the window system
                // gives it back to the main window.
                frame.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
                QApplication::processEvents();
                EXPECT_EQ(frame.GetActiveILWindow(), front);
                EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
                EXPECT_EQ(QApplication::focusWidget(), rows);
            }
        }
    }
    // The printouts again with the main window not active while the job runs, as after the print
    // dialog closed the window system gives the main window back only later: the keyboard a job
    // moves is the one the main window takes back then.
    vorbel.GetHost().SetPrintDialog([&elsewhere](ILWindowId) {
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        return 1;
    });
    for (const ILWindowId front : {made, opened}) {
        for (const bool maximised : {true, false}) {
            for (const int nID : {ilcmd::kPrint, CVorbelMainFrame::kCmdProjectPrint}) {
                SCOPED_TRACE(std::string(nID == ilcmd::kPrint ? "인쇄" : "프로젝트 인쇄") +
                             (maximised ? ", maximised" : ", cascaded") +
                             (front == made ? ", new program" : ", opened program") + ", main window inactive");
                QMdiSubWindow* sub = frame.GetSubWindow(front);
                QWidget* rows = bringToFront(sub, maximised);
                ASSERT_EQ(QApplication::focusWidget(), rows);
                frame.RunCommand(nID);
                elsewhere.hide();
                frame.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
                QApplication::processEvents();
                EXPECT_EQ(frame.GetActiveILWindow(), front);
                EXPECT_EQ(sub->mdiArea()->activeSubWindow(), sub);
                EXPECT_EQ(QApplication::focusWidget(), rows);
            }
        }
    }
}

namespace {

// What the stand-in's print dialog shows: the range chosen and its first and last line.
struct VorbelPrintDialogRange {
    bool range = false;
    int first = -1;
    int last = -1;
    bool operator==(const VorbelPrintDialogRange&) const = default;
};

std::ostream& operator<<(std::ostream& out, const VorbelPrintDialogRange& r)
{
    return out << (r.range ? "줄 범위 " : "프로그램 전체 ") << r.first << ".." << r.last;
}

// The print dialog opened by 파일 > 인쇄 for the program in front; its range is set to first..last
// and printed when given, else it is read and cancelled.
VorbelPrintDialogRange VorbelPrintDialogShows(CVorbelMainFrame& frame, int first = -1, int last = -1)
{
    VorbelPrintDialogRange shown;
    CVorbelModalAnswers answers;
    answers.Add([&shown, first, last](QWidget& dialog) {
        const QList<QSpinBox*> boxes = dialog.findChildren<QSpinBox*>();
        for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
            if (button->text() == QString::fromUtf8("줄 범위")) {
                shown.range = button->isChecked();
                if (first >= 0)
                    button->setChecked(true);
            }
        if (boxes.size() == 2) {
            shown.first = boxes[0]->value();
            shown.last = boxes[1]->value();
            if (first >= 0) {
                boxes[0]->setValue(first);
                boxes[1]->setValue(last);
            }
        }
        QTest::keyClick(&dialog, first >= 0 ? Qt::Key_Return : Qt::Key_Escape);
    });
    frame.RunCommand(ilcmd::kPrint);
    EXPECT_TRUE(answers.AllAnswered());
    return shown;
}

} // namespace

// Regression: the print dialog kept the previous program's line range, so the next lesson printed
// from row 5. A range belongs to the program it was set for.
TEST_F(VorbelPrintItems, ALineRangeBelongsToTheProgramItWasSetFor)
{
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    qputenv("VORBEL_PRINT_FILE", pdf.toUtf8());
    ASSERT_TRUE(Start());
    qunsetenv("VORBEL_PRINT_FILE");
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    const QString other = dir.filePath(QStringLiteral("other.src"));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(path), other));
    ASSERT_TRUE(frame.OpenProgram(QString::fromStdString(path)));
    const ILWindowId lesson = frame.GetActiveILWindow();
    ASSERT_TRUE(frame.OpenProgram(other));
    const ILWindowId next = frame.GetActiveILWindow();
    auto bringForward = [&frame](ILWindowId window) {
        QMdiSubWindow* sub = frame.GetSubWindow(window);
        sub->mdiArea()->setActiveSubWindow(sub);
        ASSERT_EQ(frame.GetActiveILWindow(), window);
    };

    bringForward(lesson);
    EXPECT_EQ(VorbelPrintDialogShows(frame, 5, 7), (VorbelPrintDialogRange{false, 0, 8}));
    EXPECT_EQ(VorbelPrintDialogShows(frame), (VorbelPrintDialogRange{true, 5, 7}));
    bringForward(next);
    EXPECT_EQ(VorbelPrintDialogShows(frame), (VorbelPrintDialogRange{false, 0, 8})) << "the next lesson";
    bringForward(lesson);
    EXPECT_EQ(VorbelPrintDialogShows(frame), (VorbelPrintDialogRange{true, 5, 7})) << "its own range again";
}
