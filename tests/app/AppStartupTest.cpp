/*
 * Starts the application object on a throwaway install folder and settings file and checks what a
 * start, a command or an exit leaves behind. Each test gets its application from MakeApp, whose
 * scripted prompt records messages, then calls InitInstance and works through the main frame or
 * the global schematic, wiring and picture services. Those services are there between InitInstance
 * and ExitInstance, so the tests that look at them call both. Tests of what is kept between runs
 * make a further application on the same settings file.
 */
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "platform/settings/CSettings.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/ui/CFrameBase.h"
#include "schematic/ui/CSchematicHost.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The paths outlive each application made in a test, which lets a second MakeApp start from what
// the first one saved. The settings file lies inside the folder, so TearDown removes both.
class AppStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        // Process id and test name together keep parallel test processes and successive tests out
        // of each other's files.
        folder = fs::temp_directory_path() / ("zarvo-start-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "install/Library");
        // The symbol libraries the build installs, so the palette loads; no help books.
        for (const auto& e : fs::directory_iterator(fs::path(ZARVO_BUILD_INSTALL_DIR) / "Library")) {
            // Upper-cased so that .lib and .LIB are both taken; the cast is needed because toupper
            // is undefined for negative char values.
            std::string ext = e.path().extension().string();
            for (char& c : ext)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            // Links instead of copies: remove_all deletes the links and leaves the installed
            // libraries alone.
            if (e.is_regular_file() && ext == ".LIB")
                fs::create_symlink(e.path(), folder / "install/Library" / e.path().filename());
        }
        // Only the path is set; no file exists yet, so the first start in a test finds no saved
        // settings.
        settingsPath = (folder / "Zarvo.ini").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // An application on this test's own settings file and install folder.
    std::unique_ptr<CSimulatorApp> MakeApp(CScriptedPrompt** prompt)
    {
        // The application takes over the prompt, and *prompt is only a borrowed pointer that must
        // not be used once that application is gone. Everything is in place before the caller runs
        // InitInstance; a test that needs another folder sets it in between.
        auto app = std::make_unique<CSimulatorApp>();
        *prompt = &app->InstallPrompt(std::make_unique<CScriptedPrompt>());
        app->SetSettings(std::make_unique<CSettings>(settingsPath));
        app->SetInstallFolder((folder / "install").string());
        return app;
    }

    fs::path folder;
    std::string settingsPath;
};
} // namespace

TEST_F(AppStartup, BarStateIsKeptBetweenRunsButNotAfterAPrintPreview)
{
    CScriptedPrompt* prompt = nullptr;
    {
        // The scope destroys this application before the next one is made, so the bar state can
        // pass only through the settings file.
        auto app = MakeApp(&prompt);
        ASSERT_TRUE(app->InitInstance());
        app->GetMainFrame()->GetToolBar(CMainFrame::ArrangeBar)->hide();
        EXPECT_TRUE(app->GetMainFrame()->close());
    }
    {
        auto app = MakeApp(&prompt);
        ASSERT_TRUE(app->InitInstance());
        CMainFrame* frame = app->GetMainFrame();
        EXPECT_FALSE(frame->GetToolBar(CMainFrame::ArrangeBar)->isVisible());
        EXPECT_TRUE(frame->GetToolBar(CMainFrame::StandardBar)->isVisible());
        // Closing during a print preview saves no bar state.
        frame->GetToolBar(CMainFrame::ArrangeBar)->show();
        frame->SetPrintPreview(true);
        EXPECT_TRUE(frame->close());
    }
    auto app = MakeApp(&prompt);
    ASSERT_TRUE(app->InitInstance());
    // Hidden is what the first run left. Had the second close saved its state, the bar shown there
    // would be visible now.
    EXPECT_FALSE(app->GetMainFrame()->GetToolBar(CMainFrame::ArrangeBar)->isVisible());
}

TEST_F(AppStartup, MissingInstallFolderIsToldAtStart)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    // Replaces the folder set by MakeApp and has to come before InitInstance, which checks it.
    app->SetInstallFolder((folder / "nowhere").string());
    EXPECT_FALSE(app->InitInstance());
    EXPECT_EQ(app->GetMainFrame(), nullptr);
    ASSERT_EQ(prompt->GetCount(), 1u);
    // Only the path is looked for, so the wording of the message may change.
    EXPECT_NE(prompt->GetMessageTexts()[0].find((folder / "nowhere").string()), std::string::npos);
}

TEST_F(AppStartup, RecentEntriesOpenByTheirExtensionAfterTheirChecks)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    ASSERT_TRUE(app->InitInstance(false));
    std::vector<std::string> opened;
    // The opener only records, so the list shows which paths got through the checks and in what
    // order. Nothing is loaded, which is why a file holding "x" will do.
    app->GetMainFrame()->SetFileOpener([&](const std::string& p) { opened.push_back(p); });
    const std::string project = (folder / "P.EPJ").string();
    const std::string lower = (folder / "q.epj").string();
    const std::string drawing = (folder / "d.RPG").string();
    for (const std::string& p : {project, lower, drawing})
        std::ofstream(p) << "x";
    ::chmod(drawing.c_str(), 0444);

    app->AddRecentProject(project);
    app->AddRecentProject(lower);
    app->AddRecentProject((folder / "gone.EPJ").string());
    app->AddRecentFile(drawing);
    // Projects, newest first: gone.EPJ, q.epj, P.EPJ.
    app->OpenRecentProject(CSimulatorApp::kFirstRecentProject);
    // This is q.epj: it exists, yet it is neither opened nor told about, because only the
    // upper-case extension is taken as a project.
    app->OpenRecentProject(CSimulatorApp::kFirstRecentProject + 1);
    app->OpenRecentProject(CSimulatorApp::kFirstRecentProject + 2);
    app->OpenRecentFile(CSimulatorApp::kFirstRecentFile);
    EXPECT_EQ(opened, (std::vector<std::string>{project, drawing}));
    // One message is for gone.EPJ and one for the read-only drawing, in the order the entries were
    // opened.
    ASSERT_EQ(prompt->GetCount(), 2u);
    EXPECT_EQ(prompt->GetMessageTexts()[0], "존재하지 않는 프로젝트입니다.\n경로를 획인하세요!");
    // rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(prompt->GetMessageTexts()[1].rfind(drawing + "\n\n파일은 읽기 전용 속성을", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(drawing.c_str(), &st), 0);
    // The file was made with mode 0444, so the owner's write bit can be back only because opening
    // the entry restored it.
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(app->GetRecentProjects().GetEntries().size(), 3u); // a missing entry stays

    // The lists come back at the next start.
    app->ExitInstance();
    // From here prompt points to the second application's prompt. The first application stays
    // alive, so its lists in memory can be compared with those read back.
    auto next = MakeApp(&prompt);
    ASSERT_TRUE(next->InitInstance(false));
    EXPECT_EQ(next->GetRecentProjects().GetEntries(), app->GetRecentProjects().GetEntries());
    EXPECT_EQ(next->GetRecentFiles().GetEntries(), std::vector<std::string>{drawing});
}

// The fault: a help book that is not installed opened nothing and said nothing.
TEST_F(AppStartup, MissingHelpBooksOpenNothingAndSaySo)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    ASSERT_TRUE(app->InitInstance(false));
    // True says that the command was handled, not that a book opened; the messages below tell of
    // the missing files.
    for (std::uint32_t id : {ZarvoCmd::Textbook, ZarvoCmd::Examples})
        EXPECT_TRUE(app->GetMainFrame()->ExecuteCommand(id));
    // findChildren goes through all levels, so a help window parented anywhere under the frame
    // would be caught. The frame itself is not among its children.
    for (QWidget* w : app->GetMainFrame()->findChildren<QWidget*>())
        EXPECT_FALSE(w->isWindow() && w->isVisible()) << w->metaObject()->className();
    const std::vector<std::string> texts = prompt->GetMessageTexts();
    ASSERT_EQ(texts.size(), 2u);
    // The texts follow the order of the commands, Textbook and then Examples. Only the end of the
    // path is matched, since its front depends on the test's folder.
    EXPECT_NE(texts[0].find("/Library/Rorivav/Rorivav.qch' 파일이 없습니다."), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("/Library/Example_chm/zv_example.qch' 파일이 없습니다."), std::string::npos) << texts[1];
}

TEST_F(AppStartup, DescriptionWindowGoesWithItsCommand)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    ASSERT_TRUE(app->InitInstance(false));
    // QPointer turns null when the widget is deleted, so the check after the command does not
    // touch freed memory.
    QPointer<QWidget> description = new QWidget;
    app->GetMainFrame()->SetDescriptionWindow(description);
    EXPECT_TRUE(app->GetMainFrame()->ExecuteCommand(ZarvoCmd::DescriptionClosed));
    EXPECT_TRUE(description.isNull());
    EXPECT_TRUE(app->GetMainFrame()->ExecuteCommand(ZarvoCmd::DescriptionClosed)); // none: nothing
}

TEST_F(AppStartup, SchematicViewsReachTheApplicationThroughItsHost)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    // Before InitInstance a default host answers, so a caller gets a reply even without an
    // application.
    EXPECT_FALSE(GetSchematicHost().IsSimulating());
    ASSERT_TRUE(app->InitInstance(false));
    ISchematicHost& host = GetSchematicHost();
    app->SetSimulating(true);
    app->SetSimulationFlag(7);
    EXPECT_TRUE(host.IsSimulating());
    EXPECT_EQ(host.GetSimulationTick(), 7);
    EXPECT_EQ(host.GetPrompt(), prompt);
    host.ShowCursorPos(CPoint(12, 34));
    EXPECT_EQ(app->GetMainFrame()->statusBar()->currentMessage(), QString("Ready\t\tX:12 Y:34"));
    app->SetSimulating(false);
    app->ExitInstance();
    // Only addresses are compared, because the application's host may be gone after ExitInstance;
    // call nothing through the old reference here.
    EXPECT_NE(&GetSchematicHost(), &host); // the quiet host again
}

TEST_F(AppStartup, WiringObjectsReachTheApplicationThroughItsHost)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    EXPECT_FALSE(CWiringContext::Current().Host().HasMainWindow());
    ASSERT_TRUE(app->InitInstance(false));
    IWiringHost& host = CWiringContext::Current().Host();
    EXPECT_TRUE(host.HasMainWindow());
    EXPECT_EQ(host.GetActiveRealView(), nullptr);
    app->GetMainFrame()->SetSoundOn(false);
    EXPECT_EQ(host.PlaySound(2), 0);
    host.ShowMessage("확인");
    host.ReportMessage("나중에"); // not inside the paint that reports it
    // Has to be checked before processEvents: ShowMessage reaches the prompt at once, while
    // ReportMessage waits for the event loop.
    EXPECT_EQ(prompt->GetMessageTexts(), std::vector<std::string>{"확인"});
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt->GetMessageTexts(), (std::vector<std::string>{"확인", "나중에"}));
    app->ExitInstance();
    // The host is asked for anew, since the reference taken above belongs to the time before
    // ExitInstance.
    EXPECT_FALSE(CWiringContext::Current().Host().HasMainWindow());
}

// Regression: every drawing window and dialog showed the toolkit's logo, and the standard buttons
// and dialogs spoke English in a Korean program.
TEST_F(AppStartup, WindowsShowTheProgramsIconAndTheToolkitSpeaksKorean)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    // The fixture's install folder has no icons, so the file has to be copied before InitInstance
    // looks for it.
    fs::create_directories(folder / "install/icons");
    fs::copy_file(fs::path(ZARVO_BUILD_INSTALL_DIR) / "icons/zarvo.svg", folder / "install/icons/zarvo.svg");
    ASSERT_TRUE(app->InitInstance(false));
    const QIcon own(QString::fromStdString((folder / "install/icons/zarvo.svg").string()));
    ASSERT_FALSE(QApplication::windowIcon().isNull());
    // QIcon has no equality operator, so icons are compared by the images they give at 32 by 32.
    auto samePicture = [&own](const QIcon& icon) {
        return icon.pixmap(32, 32).toImage() == own.pixmap(32, 32).toImage();
    };
    // Neither window is given an icon here, so what they show comes from the program.
    CFrameBase drawingWindow;
    QDialog dialog;
    EXPECT_TRUE(samePicture(drawingWindow.windowIcon()));
    EXPECT_TRUE(samePicture(dialog.windowIcon()));

    // The Korean button texts come from Qt's own translation file. The skip leaves the test at
    // this point, after the icon checks have run, and the unique_ptr then destroys the
    // application.
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ko.qm"))
        GTEST_SKIP() << "the toolkit's translations are not installed";
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), QString::fromUtf8("예(&Y)"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), QString::fromUtf8("아니요(&N)"));
    app->ExitInstance();
}

// Regression: the recent-file popups were filled when the menus were made and, empty then, stayed
// disabled, so a file opened or saved in this session was offered only at the next start.
TEST_F(AppStartup, RecentFileMenuOffersAFileOfThisSessionAtOnce)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    ASSERT_TRUE(app->InitInstance(false));
    QMenu* fileMenu = nullptr;
    // The menu is found by its shown title, where the & of the shortcut letter is part of the
    // text.
    for (QAction* title : app->GetMainFrame()->menuBar()->actions())
        if (title->isVisible() && title->menu() && title->text() == QString::fromUtf8("파일(&F)"))
            fileMenu = title->menu();
    ASSERT_NE(fileMenu, nullptr);
    QMenu* recent = nullptr;
    // The two spaces in the title are part of the match.
    for (QAction* item : fileMenu->actions())
        if (item->menu() && item->text() == QString::fromUtf8("최근  파일"))
            recent = item->menu();
    ASSERT_NE(recent, nullptr);
    // The new settings file holds no recent files, so the popup starts out disabled; this is the
    // state the added file must change.
    EXPECT_FALSE(recent->isEnabled());

    const std::string drawing = (folder / "회로.CPG").string();
    app->AddRecentFile(drawing);
    // popup returns at once, where exec would block the test. Opening the menu is what gives the
    // program the chance to refill the list.
    fileMenu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 1);
    // Only the file name is required; whatever else the entry shows is left open.
    EXPECT_TRUE(recent->actions().front()->text().contains(QString::fromUtf8("회로.CPG")));
    fileMenu->close();
    app->ExitInstance();
}

// The fault: no picture of a wiring part was ever found, since nothing told the pictures where the
// install folder is.
TEST_F(AppStartup, WiringPicturesAreReadFromTheInstallFolderWhileTheMainFrameLives)
{
    CScriptedPrompt* prompt = nullptr;
    auto app = MakeApp(&prompt);
    ASSERT_TRUE(app->InitInstance(false));
    const CPictureServices* services = CImageProcessing::GetServices();
    ASSERT_NE(services, nullptr);
    // The same path that MakeApp gave the application, so the pictures and the program agree on
    // one folder.
    EXPECT_EQ(services->m_strInstallFolder, (folder / "install").string());
    app->ExitInstance();
    // The services pointer taken above must not be used past the exit; pictures find null here
    // instead of a finished application's data.
    EXPECT_EQ(CImageProcessing::GetServices(), nullptr);
}
