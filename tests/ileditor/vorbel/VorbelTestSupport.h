#pragma once
// The stand-in environment for the end-to-end tests: vorbel started on the real plug-in library
// (no real message boxes) with the fixture program copied into a folder of the test's own.
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <string>

// Keys typed into a widget as the window system delivers them.
inline void VorbelTypeKeys(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

inline void VorbelPressEnter(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &release);
}

// Types one statement into the statement box of the frame's active IL window and enters it; the box
// is cleared first, since a refused statement stays in it.
inline void VorbelEnterStatement(CVorbelMainFrame& frame, const QString& text)
{
    QWidget* ilFrame = frame.GetSubWindow(frame.GetActiveILWindow())->widget();
    auto* box = ilFrame->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    ASSERT_NE(box, nullptr);
    box->lineEdit()->setFocus();
    box->lineEdit()->clear();
    VorbelTypeKeys(box, text);
    VorbelPressEnter(box);
}

// The application comes first: vorbel's windows are widgets.
struct CVorbelTestQtFirst {
    CVorbelTestQtFirst() { EnsureQtApplication(); }
};

struct CVorbelWithSample : CVorbelTestQtFirst {
    CVorbelWithSample() : CVorbelWithSample(QDir::tempPath() + QStringLiteral("/vorbel-XXXXXX")) {}
    // folderTemplate: where the test's folder is made, as QTemporaryDir takes it (ending in XXXXXX).
    explicit CVorbelWithSample(const QString& folderTemplate)
        : dir(folderTemplate), path(dir.filePath("sample.src").toStdString())
    {
        std::filesystem::copy_file(ZARVO_TEST_DATA_DIR "/ileditor/vorbel_sample.src", path);
    }
    // Starts vorbel; the failure carries vorbel's reason.
    ::testing::AssertionResult Start()
    {
        VorbelOptions options;
        options.tarquilPath = ZARVO_TARQUIL_PATH;
        options.realMessageBoxes = false;
        if (vorbel.Start(options, std::string()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << vorbel.GetError().toStdString();
    }
    // Starts vorbel with the fixture program open; window receives its window, the active one.
    ::testing::AssertionResult StartOnSample(ILWindowId& window)
    {
        if (::testing::AssertionResult started = Start(); !started)
            return started;
        if (!vorbel.GetMainFrame()->OpenProgram(QString::fromStdString(path)))
            return ::testing::AssertionFailure() << "the fixture program did not open";
        window = vorbel.GetMainFrame()->GetActiveILWindow();
        if (window == 0)
            return ::testing::AssertionFailure() << "no window is active";
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir dir;
    std::string path; // the copied fixture program
    CVorbelApp vorbel;
};

// vorbel on the fixture program, its main window shown at 1000 x 700 and active.
struct CVorbelActiveOnSample : CVorbelWithSample {
    void StartActive()
    {
        ASSERT_TRUE(StartOnSample(window));
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    // The program's item of the 창 menu (the one whose text ends with file) passed over, its empty tip
    // shown as the menu bar's menu does on hover, and chosen, as the keys do it.
    void BringForwardThroughTheWindowMenu(const QString& file)
    {
        QMenu* windows = nullptr;
        for (QAction* title : frame->menuBar()->actions())
            if (title->text().startsWith(QString::fromUtf8("창")))
                windows = title->menu();
        ASSERT_NE(windows, nullptr);
        emit windows->aboutToShow();
        QAction* item = nullptr;
        for (QAction* action : windows->actions())
            if (action->text().endsWith(file))
                item = action;
        ASSERT_NE(item, nullptr) << file.toStdString();
        item->showStatusText(frame->menuBar());
        item->trigger();
    }

    CVorbelMainFrame* frame = nullptr;
    ILWindowId window = 0; // the fixture program's
};

// vorbel started with its main window shown at 1000 x 700, every file name it asks for answered with
// `answer`.
struct CVorbelShownFrame : CVorbelWithSample {
    void StartShown()
    {
        ASSERT_TRUE(Start());
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        frame->SetFileNameAsker([this](const QString&, const QString&) { return answer; });
    }

    CVorbelMainFrame* frame = nullptr;
    QString answer;
};
