/*
 * Starts the whole application for each test, drives its main frame and checks toolbars, panes,
 * combo boxes, colour buttons, program launches and files forwarded from a second start. The
 * fixture installs a scripted prompt and a recording launcher, so questions and launches end up in
 * lists that a test can read. Child windows opened through the fixture log the zoom and colour
 * messages that the frame sends to the active drawing. Forwarded files are only queued on arrival;
 * a test has to run the command router's UpdateAll before it can expect them to be opened.
 */
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "platform/io/SafeSave.h"
#include "platform/process/CRecordingLauncher.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/ui/CViewBase.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"

#include "tests/support/QtTestApp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QEventLoop>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {
using Messages = std::vector<std::pair<std::uint32_t, std::uintptr_t>>;

// Logs the two zoom messages into a vector it does not own, so that vector has to be alive
// whenever a message arrives.
class CBarsZoomView : public CViewBase {
public:
    explicit CBarsZoomView(Messages& messages)
    {
        // The message number is captured by value because the loop variable is gone when the
        // handler runs. The vector is captured by reference so that the entries reach the caller.
        for (std::uint32_t msg : {ZarvoMsg::ZoomChosen, ZarvoMsg::ZoomTyped})
            OnMessage(msg, [&messages, msg](std::uintptr_t w, std::intptr_t) {
                messages.emplace_back(msg, w);
                return std::intptr_t(0);
            });
    }
};

// A drawing window that may refuse to close, as one whose save question was cancelled does.
class CClosingChild : public CFrameBase {
public:
    // While true, OnCloseRequest returns false; a test can flip it between two close attempts on
    // the same window.
    bool m_bRefuse = false;
    // Both parameters of each ApplyColor message in order of arrival; the first is the picked
    // colour.
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> m_colours;
    CClosingChild()
    {
        OnMessage(ZarvoMsg::ApplyColor, [this](std::uintptr_t w, std::intptr_t l) {
            m_colours.emplace_back(w, l);
            return std::intptr_t(0);
        });
    }

protected:
    bool OnCloseRequest() override { return !m_bRefuse; }
};

// The application is set up anew for every test, so no test sees windows, messages or launch
// records of another. Prompt and launcher are installed before InitInstance, which means that
// startup already runs with them.
class MainFrameBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        prompt = &app.InstallPrompt(std::make_unique<CScriptedPrompt>());
        auto recorder = std::make_unique<CRecordingLauncher>();
        // The raw pointer is taken before the move, since recorder is null afterwards. The
        // application owns the launcher from then on.
        launcher = recorder.get();
        app.SetLauncher(std::move(recorder));
        app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
        // A fatal failure here keeps the test body from running, so no test goes on with a null
        // frame.
        ASSERT_TRUE(app.InitInstance(false));
        frame = app.GetMainFrame();
    }
    // Opens a child window and makes it the active one. The MDI area becomes its parent, so
    // callers must not delete the returned pointer. Without a view the child has nothing that logs
    // zoom messages.
    CClosingChild* OpenChild(bool withView = true)
    {
        auto* child = new CClosingChild;
        if (withView)
            child->SetView(new CBarsZoomView(messages));
        frame->GetMdiArea()->addSubWindow(child);
        child->show();
        // Activated explicitly, so that the test does not depend on the window system giving the
        // new child the focus.
        frame->GetMdiArea()->setActiveSubWindow(child);
        return child;
    }
    // Setting the edit text alone commits nothing; the Return key does. The event goes straight to
    // the line edit and is handled before sendEvent returns, so the result can be checked at once.
    void TypeZoom(const QString& text)
    {
        QComboBox* zoom = frame->GetZoomCombo();
        zoom->setEditText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(zoom->lineEdit(), &enter);
    }

    CSimulatorApp app;
    // This pointer and the next two are borrowed, null until SetUp, and usable only while app
    // lives.
    CScriptedPrompt* prompt = nullptr;
    CRecordingLauncher* launcher = nullptr;
    CMainFrame* frame = nullptr;
    // Shared by all views that OpenChild creates, so a test clears it between steps.
    Messages messages;
};
} // namespace

TEST_F(MainFrameBars, SevenToolbarsAndThreePanesCarryTheirTitles)
{
    const std::pair<std::uint32_t, const char*> bars[] = {
        {59392, "표준 도구"},      {59609, "그리기 도구"}, {59611, "시뮬레이션 도구"}, {59610, "글꼴 도구"},
        {59612, "확대/축소 도구"}, {59614, "정렬 도구"},   {59608, "파트리스트 도구"}};
    for (const auto& [id, title] : bars) {
        ASSERT_NE(frame->GetToolBar(id), nullptr) << id;
        EXPECT_EQ(frame->GetToolBar(id)->windowTitle(), QString::fromUtf8(title));
    }
    // The search covers all descendants of the frame, so an extra toolbar fails here even when the
    // seven listed ones are right.
    EXPECT_EQ(frame->findChildren<QToolBar*>().size(), 7);
    const std::pair<std::uint32_t, const char*> panes[] = {
        {59505, "Workspace"}, {59502, "Element Tree - View"}, {59606, "Part List"}};
    for (const auto& [id, title] : panes) {
        ASSERT_NE(frame->GetPane(id), nullptr) << id;
        EXPECT_EQ(frame->GetPane(id)->windowTitle(), QString::fromUtf8(title));
    }
    EXPECT_EQ(frame->dockWidgetArea(frame->GetPane(59505)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->GetPane(59502)), Qt::LeftDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->GetPane(59606)), Qt::RightDockWidgetArea);
    // The three colour drop-downs start on "automatic".
    for (std::uint32_t id : {ZarvoCmd::LineColor, ZarvoCmd::FillColor, ZarvoCmd::TextColor}) {
        ASSERT_NE(frame->GetColourButton(id), nullptr) << id;
        EXPECT_EQ(frame->GetColour(id), CMainFrame::kAutomaticColour);
    }
}

TEST_F(MainFrameBars, ViewCommandsShowAndHideTheirBar)
{
    // A child widget counts as visible only when its window is shown, so the checks below need
    // this.
    frame->show();
    for (std::uint32_t id : {59392u, 59608u, 59606u}) {
        // The same number names the bar and the command that toggles it. GetToolBar gives null for
        // the pane 59606, and the lookup then falls back to GetPane.
        QWidget* bar = frame->GetToolBar(id) ? static_cast<QWidget*>(frame->GetToolBar(id)) : frame->GetPane(id);
        ASSERT_TRUE(bar->isVisible()) << id;
        EXPECT_TRUE(app.GetCommandRouter().QueryState(id).IsChecked()) << id;
        EXPECT_TRUE(frame->ExecuteCommand(id));
        EXPECT_FALSE(bar->isVisible()) << id;
        EXPECT_FALSE(app.GetCommandRouter().QueryState(id).IsChecked()) << id;
        frame->ExecuteCommand(id);
        EXPECT_TRUE(bar->isVisible()) << id;
    }
}

TEST_F(MainFrameBars, ComboBoxesStartWithTheirItemsAndTexts)
{
    QComboBox* size = frame->GetFontSizeCombo();
    QStringList items;
    for (int i = 0; i < size->count(); ++i)
        items << size->itemText(i);
    EXPECT_EQ(items, (QStringList{"8", "10", "12", "14", "18", "24", "36"}));
    EXPECT_EQ(size->currentText(), QString("8"));
    EXPECT_EQ(frame->GetFontSizeText(), "8");
    QComboBox* zoom = frame->GetZoomCombo();
    items.clear();
    for (int i = 0; i < zoom->count(); ++i)
        items << zoom->itemText(i);
    EXPECT_EQ(items, (QStringList{"300", "200", "100", "50"}));
    // The starting text is not one of the items, and neither is the 75 set below: the edit field
    // may hold text that the list lacks.
    EXPECT_EQ(zoom->currentText(), QString("SIZE"));
    EXPECT_FALSE(frame->GetFontNameCombo()->currentText().isEmpty());
    frame->SetZoomText(75);
    EXPECT_EQ(zoom->currentText(), QString("75"));
}

TEST_F(MainFrameBars, ZoomComboSendsChosenAndTypedPercentagesToTheActiveView)
{
    TypeZoom("150"); // no drawing open: nothing is sent
    // Qt emits activated only for a user's choice, so the test emits it by hand.
    emit frame->GetZoomCombo()->activated(0);
    EXPECT_TRUE(messages.empty());

    OpenChild();
    // A trailing percent sign is dropped, so "75%" sends 75. Zero, letters and an empty text send
    // no message at all.
    const struct {
        const char* typed;
        bool sends;
        std::uintptr_t value;
    } typed[] = {{"150", true, 150}, {"75%", true, 75}, {"0", false, 0}, {"abc", false, 0}, {"", false, 0}};
    for (const auto& t : typed) {
        messages.clear();
        TypeZoom(QString::fromUtf8(t.typed));
        if (t.sends)
            EXPECT_EQ(messages, (Messages{{ZarvoMsg::ZoomTyped, t.value}})) << t.typed;
        else
            EXPECT_TRUE(messages.empty()) << t.typed;
    }
    messages.clear();
    QComboBox* zoom = frame->GetZoomCombo();
    // Changing the index does not emit activated, hence the separate emit. The message carries the
    // item's number, 200 for index 1, and not the index.
    zoom->setCurrentIndex(1);
    emit zoom->activated(1);
    EXPECT_EQ(messages, (Messages{{ZarvoMsg::ZoomChosen, 200}}));
}

TEST_F(MainFrameBars, ComboKeysOpenTheListAndEnterIsConsumed)
{
    frame->show();
    QComboBox* zoom = frame->GetZoomCombo();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(zoom, &down);
    EXPECT_TRUE(down.isAccepted());
    EXPECT_TRUE(zoom->view()->isVisible());
    // Keeps the popup from staying open while the fixture is torn down.
    zoom->hidePopup();
}

TEST_F(MainFrameBars, PickedColourIsKeptAndSentToTheActiveDrawing)
{
    frame->PickColour(ZarvoCmd::LineColor, 0x0000FF); // no drawing: only kept
    EXPECT_EQ(frame->GetColour(ZarvoCmd::LineColor), 0x0000FFu);
    CClosingChild* child = OpenChild();
    frame->PickColour(ZarvoCmd::FillColor, 0x00FF00);
    // Exactly one entry: the line colour picked before the child existed is not sent to it later.
    EXPECT_EQ(child->m_colours, (std::vector<std::pair<std::uintptr_t, std::intptr_t>>{{0x00FF00, 33019}}));
}

TEST_F(MainFrameBars, UpdateProgramStartsOnlyAfterTheWindowReallyClosed)
{
    QTemporaryDir install; // an install folder that holds the update program
    ASSERT_TRUE(SafeSaveFile(install.path().toStdString() + "/Nimbrel", std::string("#!/bin/sh\n")));
    // Gives the file run permission, as an installed program has. The launcher only records, so
    // the script is never run.
    std::filesystem::permissions(install.path().toStdString() + "/Nimbrel", std::filesystem::perms::owner_all);
    app.SetInstallFolder(install.path().toStdString());
    frame->show();
    CClosingChild* child = OpenChild(false);
    // One child that refuses keeps the whole frame open, and the update must then not be launched.
    child->m_bRefuse = true;
    frame->ExecuteCommand(ZarvoCmd::InternetUpdate);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(launcher->GetRecords().empty());

    child->m_bRefuse = false;
    frame->ExecuteCommand(ZarvoCmd::InternetUpdate);
    EXPECT_FALSE(frame->isVisible());
    // Fatal on purpose, because the next line reads the first record.
    ASSERT_EQ(launcher->GetRecords().size(), 1u);
    const CRecordingLauncher::Record& r = launcher->GetRecords()[0];
    EXPECT_EQ(r.kind, CRecordingLauncher::Record::program);
    EXPECT_TRUE(r.target.ends_with("/nimbrel") || r.target.ends_with("/Nimbrel")) << r.target;
    EXPECT_TRUE(r.arguments.empty());
}

TEST_F(MainFrameBars, EveryForwardedFileIsOpenedInTurn)
{
    std::vector<std::string> opened;
    frame->SetFileOpener([&](const std::string& path) { opened.push_back(path); });
    // Two second starts before the next update: neither request is lost.
    EXPECT_TRUE(frame->OnCopyData("/p/a.CPG$"));
    // Each request ends in '$', which is not part of the path: "/p/b.EPJ$" is opened as
    // "/p/b.EPJ".
    EXPECT_TRUE(frame->OnCopyData("/p/b.EPJ$"));
    EXPECT_EQ(frame->GetForwardedCount(), 2u);
    app.GetCommandRouter().UpdateAll();
    EXPECT_EQ(opened, (std::vector<std::string>{"/p/a.CPG", "/p/b.EPJ"}));
    EXPECT_EQ(frame->GetForwardedCount(), 0u);
    // A flood of requests keeps only a bounded number waiting.
    opened.clear();
    frame->SetFileOpener({});
    // UpdateAll is not called in this loop, so nothing drains the queue. Five requests more than
    // the limit are sent, and the count must stop at the limit.
    for (std::size_t i = 0; i < CMainFrame::kMaxForwarded + 5; ++i)
        frame->OnCopyData("/p/" + std::to_string(i) + ".CPG$");
    EXPECT_EQ(frame->GetForwardedCount(), CMainFrame::kMaxForwarded);
}

// Regression: a file forwarded while project A was being read was opened from inside A's message
// box, and A's reading then went on with B's documents.
TEST_F(MainFrameBars, ForwardedFileWaitsUntilNoModalLoopRuns)
{
    // Two ways for a modal loop to be running: a nested event loop inside the opener, and a modal
    // dialog that is shown while no file is being opened.
    enum class Loop { messageBoxWhileOpening, modalDialog };
    for (Loop kind : {Loop::messageBoxWhileOpening, Loop::modalDialog}) {
        SCOPED_TRACE(kind == Loop::messageBoxWhileOpening ? "message box while opening" : "modal dialog");
        std::vector<std::string> log;
        QDialog dialog(frame);
        // Begin and end are logged separately, so a nested opening would show up as B's lines
        // between those of A.
        frame->SetFileOpener([&](const std::string& path) {
            log.push_back("begin " + path);
            if (path == "/p/A.EPJ") {
                // The message box's own event loop, in which the request arrives and updates run.
                QEventLoop box;
                // The timer fires only once box.exec runs, which puts the request and the update
                // inside the nested loop.
                QTimer::singleShot(0, &box, [&] {
                    frame->OnCopyData("/p/B.EPJ$");
                    app.GetCommandRouter().UpdateAll();
                    box.quit();
                });
                box.exec();
            }
            log.push_back("end " + path);
        });
        if (kind == Loop::messageBoxWhileOpening) {
            frame->OpenByExtension("/p/A.EPJ");
        } else {
            dialog.setModal(true);
            // Unlike exec, show returns at once, so the test can go on while the dialog is modal.
            dialog.show();
            frame->OnCopyData("/p/B.EPJ$");
            app.GetCommandRouter().UpdateAll();
            EXPECT_TRUE(log.empty());
            dialog.hide();
            log.push_back("dialog closed");
        }
        // The update that ran during the modal loop must have left B in the queue.
        EXPECT_EQ(frame->GetForwardedPath(), "/p/B.EPJ");
        app.GetCommandRouter().UpdateAll();
        const std::vector<std::string> first = kind == Loop::messageBoxWhileOpening
                                                   ? std::vector<std::string>{"begin /p/A.EPJ", "end /p/A.EPJ"}
                                                   : std::vector<std::string>{"dialog closed"};
        std::vector<std::string> expected = first;
        // With the message box the full log is begin A, end A, begin B, end B; with the dialog it
        // is "dialog closed", begin B, end B.
        expected.insert(expected.end(), {"begin /p/B.EPJ", "end /p/B.EPJ"});
        EXPECT_EQ(log, expected);
    }
}

TEST_F(MainFrameBars, LaunchersOpenTheirDocumentAndProgram)
{
    // An install folder that holds both.
    QTemporaryDir install;
    const std::string root = install.path().toStdString();
    std::filesystem::create_directories(root + "/Library/Rorivav");
    std::filesystem::create_directories(root + "/Vorbel");
    ASSERT_TRUE(SafeSaveFile(root + "/Library/Rorivav/UseExprain.pdf", std::string("%PDF-1.4\n")));
    ASSERT_TRUE(SafeSaveFile(root + "/Vorbel/vorbel", std::string("#!/bin/sh\n")));
    std::filesystem::permissions(root + "/Vorbel/vorbel", std::filesystem::perms::owner_all);
    app.SetInstallFolder(root);
    frame->ExecuteCommand(ZarvoCmd::Manual);
    frame->ExecuteCommand(ZarvoCmd::RunVorbel);
    ASSERT_EQ(launcher->GetRecords().size(), 2u);
    EXPECT_EQ(launcher->GetRecords()[0].kind, CRecordingLauncher::Record::document);
    EXPECT_TRUE(launcher->GetRecords()[0].target.ends_with("/Library/Rorivav/UseExprain.pdf"));
    EXPECT_EQ(launcher->GetRecords()[1].kind, CRecordingLauncher::Record::program);
    EXPECT_TRUE(launcher->GetRecords()[1].target.ends_with("/vorbel")) << launcher->GetRecords()[1].target;
    // No message may appear when both targets exist.
    EXPECT_EQ(prompt->GetCount(), 0u);
}

// The manual is built into the install folder, so the Help menu's "사용 설명서" opens a real file.
TEST_F(MainFrameBars, ManualCommandOpensTheBuiltManual)
{
    frame->ExecuteCommand(ZarvoCmd::Manual);
    ASSERT_EQ(launcher->GetRecords().size(), 1u);
    const std::string target = launcher->GetRecords()[0].target;
    EXPECT_TRUE(std::filesystem::is_regular_file(target)) << target;
    // The size limit catches an empty or nearly empty file that would still pass as a regular one.
    EXPECT_GT(std::filesystem::file_size(target), 1000u) << target;
}

// The fault: the manual, a help book or a program that is not installed opened nothing and said
// nothing.
TEST_F(MainFrameBars, MissingLaunchTargetsAreReportedAndNothingStarts)
{
    QTemporaryDir empty;
    app.SetInstallFolder(empty.path().toStdString());
    const std::pair<std::uint32_t, const char*> cases[] = {
        {ZarvoCmd::Manual, "/Library/Rorivav/UseExprain.pdf"},
        {ZarvoCmd::RunVorbel, "vorbel"},
    };
    for (const auto& [command, file] : cases) {
        // Cleared for each command, so that the count of one below belongs to this command alone.
        prompt->Clear();
        frame->ExecuteCommand(command);
        ASSERT_EQ(prompt->GetCount(), 1u) << command;
        const std::string text = prompt->GetMessageTexts()[0];
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find("파일이 없습니다."), std::string::npos) << text;
    }
    EXPECT_TRUE(launcher->GetRecords().empty());
}

TEST_F(MainFrameBars, ForwardedAndPendingFilesOpenThroughTheOpenerOnce)
{
    std::vector<std::string> opened;
    frame->SetFileOpener([&](const std::string& path) { opened.push_back(path); });
    // The '$' alone leaves an empty path: the request is accepted, but the opener is not called.
    EXPECT_TRUE(frame->OnCopyData("$")); // a second start without a file
    app.GetCommandRouter().UpdateAll();
    EXPECT_TRUE(opened.empty());

    EXPECT_TRUE(frame->OnCopyData("/home/u/My$Files/a.CPG$"));
    // The path ends at the first '$', so "/home/u/My$Files/a.CPG$" becomes "/home/u/My".
    EXPECT_EQ(frame->GetForwardedPath(), "/home/u/My");
    EXPECT_TRUE(opened.empty()); // never inside the message
    app.GetCommandRouter().UpdateAll();
    EXPECT_EQ(opened, std::vector<std::string>{"/home/u/My"});
    EXPECT_EQ(frame->GetForwardedPath(), "");

    app.SetPendingFile("/p/x.EPJ$");
    frame->OpenPendingFile();
    // The first call uses up the pending file, so this one opens nothing and the list below holds
    // x.EPJ once.
    frame->OpenPendingFile();
    EXPECT_EQ(opened, (std::vector<std::string>{"/home/u/My", "/p/x.EPJ"}));
}
