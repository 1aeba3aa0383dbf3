/*
 * Brings the program up, owns its shared services and takes them down again. Start settles whether
 * another running program takes the file; if not, InitInstance finds the install folder, creates
 * the services and then the main frame that uses them. ExitInstance undoes this with the frame
 * going first, since several services are known elsewhere only by plain pointers. Recent-file
 * commands come in as ranges of ids, and an id's distance from the first of its range is the index
 * into the list.
 */
#include "app/CSimulatorApp.h"

#include "app/CAppSchematicHost.h"
#include "app/CAppPictureMessages.h"
#include "app/CAppWiringHost.h"
#include "app/CFileManager.h"
#include "app/CMainFrame.h"
#include "app/CSingleInstance.h"
#include "app/FrameWidgets.h"
#include "platform/process/CDesktopLauncher.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CCommandRouter.h"
#include "platform/ui/CQtUserPrompt.h"
#include "platform/ui/ToolkitTranslation.h"
#include "platform/doc/CommandIds.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/objects/CWiringContext.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

CSimulatorApp::CSimulatorApp()
{
    OnCommand(ZarvoCmd::AppAbout, [this] { OnAppAbout(); });
    OnCommandRange(kFirstRecentProject, kLastRecentProject, [this](std::uint32_t id) { OpenRecentProject(id); });
    OnCommandRange(kFirstRecentFile, kLastRecentFile, [this](std::uint32_t id) { OpenRecentFile(id); });
    // An entry is offered only when it exists and a file can be opened at all.
    auto recentRule = [this](std::uint32_t first, CRecentFileList& list) {
        // The rule runs long after this constructor, so it captures the list by reference; that is
        // sound because both lists are members of this object.
        return [this, first, &list](CCmdUI& ui) {
            const std::size_t i = ui.m_nID - first;
            ui.Enable(i < list.GetEntries().size() && m_pMainFrame && m_pMainFrame->HasFileOpener());
        };
    };
    OnUpdateCommandRange(kFirstRecentProject, kLastRecentProject, recentRule(kFirstRecentProject, m_recentProjects));
    OnUpdateCommandRange(kFirstRecentFile, kLastRecentFile, recentRule(kFirstRecentFile, m_recentFiles));
}

CSimulatorApp::~CSimulatorApp()
{
    ExitInstance();
}

// Null when there is no current application or it is of another class; callers have to check.
CSimulatorApp* CSimulatorApp::GetApp()
{
    return dynamic_cast<CSimulatorApp*>(CWinAppBase::GetCurrent());
}

CSettings& CSimulatorApp::GetSettings()
{
    // Created on first use unless SetSettings supplied one before. SetSettings destroys the
    // previous object, so a reference obtained here must not be kept across it.
    if (!m_pSettings)
        m_pSettings = std::make_unique<CSettings>();
    return *m_pSettings;
}

void CSimulatorApp::SetSettings(std::unique_ptr<CSettings> settings)
{
    m_pSettings = std::move(settings);
}

IShellLauncher& CSimulatorApp::GetLauncher()
{
    if (!m_pLauncher)
        m_pLauncher = std::make_unique<CDesktopLauncher>();
    return *m_pLauncher;
}

void CSimulatorApp::SetLauncher(std::unique_ptr<IShellLauncher> launcher)
{
    m_pLauncher = std::move(launcher);
}

std::string CSimulatorApp::GetInstallPath(const std::string& windowsSubPath) const
{
    return CInstallFolder(m_strInstallFolder).ResolveInstallPath(windowsSubPath);
}

CSimulatorApp::StartResult CSimulatorApp::Start(const std::string& given)
{
    // The running program would read a relative path against its own working folder, not ours.
    std::string file = given;
    if (!file.empty()) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        // If the path cannot be made absolute, the name stays as given.
        if (!ec)
            file = absolute.string();
    }
    m_pInstance = std::make_unique<CSingleInstance>();
    // The "$" goes out even without a file, so the text sent is never empty. Only the role first
    // keeps m_pInstance and so gets a receiver below; alone drops it and starts up all the same.
    switch (m_pInstance->Start(file + "$")) {
    case CSingleInstance::Role::forwarded: m_pInstance.reset(); return StartResult::forwarded;
    case CSingleInstance::Role::failed:
        GetPrompt().ShowError("Zarvo가 이미 실행 중이지만 응답하지 않습니다.");
        m_pInstance.reset();
        return StartResult::failed;
    case CSingleInstance::Role::alone: m_pInstance.reset(); break;
    case CSingleInstance::Role::first: break;
    }
    if (m_pInstance)
        m_pInstance->SetReceiver([this](const std::string& text) {
            // A text can arrive while there is no main frame: before InitInstance has made it or
            // after ExitInstance has destroyed it.
            if (m_pMainFrame)
                m_pMainFrame->OnCopyData(text);
        });
    // Same form as a forwarded text, with the closing "$". It waits here because the frame that
    // opens it does not exist yet.
    if (!file.empty())
        m_strPendingFile = file + "$";
    m_bShowSplash = true;
    CStartupSplash::EnableSplash(true);
    return InitInstance() ? StartResult::run : StartResult::failed;
}

bool CSimulatorApp::LocateInstallFolder()
{
    // A folder that is already set wins over the search, but it must pass the directory test as
    // well.
    if (m_strInstallFolder.empty())
        m_strInstallFolder = CInstallFolder::Locate(&GetSettings());
    std::error_code ec;
    // The overload with an error code does not throw; an unreadable path counts as no folder and
    // leads to the message.
    if (std::filesystem::is_directory(m_strInstallFolder, ec))
        return true;
    GetPrompt().ShowError("설치 폴더를 찾을 수 없습니다.\n\n" + m_strInstallFolder +
                          "\n\n설정 파일의 \"path\" 값이나 ZARVO_INSTALL_DIR에 설치 폴더를 지정하세요.");
    return false;
}

bool CSimulatorApp::InitInstance(bool bShow)
{
    // A second call after a successful start changes nothing.
    if (m_pMainFrame)
        return true;
    if (!LocateInstallFolder())
        return false;
    // Every frame, drawing window and dialog shows the program's icon, not the toolkit's logo.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWindowIcon(LoadFrameIcon(m_strInstallFolder, QStringLiteral("zarvo")));
    // The toolkit's own texts in Korean; the texts the program gives in English stay as they are.
    InstallToolkitTranslation();
    m_recentProjects.ReadList(GetSettings());
    m_recentFiles.ReadList(GetSettings());
    // From here to the picture services, everything is in place before the main frame is
    // constructed. The hosts are handed on as plain pointers while this object keeps ownership, so
    // ExitInstance has to withdraw or outlive each of them.
    m_pUndoManager = std::make_unique<CUndoManager>();
    m_pSchematicHost = std::make_unique<CAppSchematicHost>(*this);
    SetSchematicHost(m_pSchematicHost.get());
    m_pWiringContext = std::make_unique<CWiringContext>();
    m_pWiringHost = std::make_unique<CAppWiringHost>(*this);
    m_pWiringContext->SetHost(m_pWiringHost.get());
    m_pictureServices.m_strInstallFolder = m_strInstallFolder;
    // The prompt is looked up when it is asked for, not bound now.
    m_pPictureMessages = std::make_unique<CAppPictureMessages>([this] { return &GetPrompt(); });
    m_pictureServices.m_pSink = m_pPictureMessages.get();
    CImageProcessing::SetServices(&m_pictureServices);

    m_pMainFrame = std::make_unique<CMainFrame>(this);
    // Gives message boxes the main window as parent; a prompt of another kind has no such parent
    // and is left alone.
    if (auto* qtPrompt = dynamic_cast<CQtUserPrompt*>(&GetPrompt()))
        qtPrompt->SetParentWidget(m_pMainFrame.get());
    // Commands start their route at the main frame, which passes them to the active drawing first.
    GetCommandRouter().SetRoot(m_pMainFrame.get());
    // Toolbar buttons and accelerators have no "about to show" of their own.
    GetCommandRouter().StartIdleUpdates();
    // Before show(), so the window does not appear first and rearrange its bars afterwards.
    m_pMainFrame->RestoreBarState();
    // Without bShow only the window and the splash are left out; the pending file is still opened.
    if (bShow) {
        m_pMainFrame->show();
        if (m_bShowSplash)
            CStartupSplash::ShowSplash(m_pMainFrame.get(), m_strInstallFolder);
    }
    // The file named on the command line opens once start-up is over, like a forwarded one.
    QTimer::singleShot(0, m_pMainFrame.get(), [frame = m_pMainFrame.get()] { frame->OpenPendingFile(); });
    return true;
}

// May run more than once, since the destructor calls it too: each step either tests for what it
// releases or does no harm when repeated.
int CSimulatorApp::ExitInstance(int nExitCode)
{
    // Idle updates stop and the route returns to this object before the frame is destroyed;
    // otherwise the router would keep a root that no longer exists.
    GetCommandRouter().StopIdleUpdates();
    GetCommandRouter().SetRoot(this);
    // The lists are written here only if a frame existed. After a start that failed before reading
    // them they are empty, and writing them would blank the stored entries.
    if (m_pMainFrame) {
        m_pMainFrame.reset();
        SaveRecentLists();
    }
    // After the drawings, whose documents are registered with it.
    m_pUndoManager.reset();
    if (m_pSchematicHost) {
        // The registered pointer is cleared before the host it points to is deleted.
        SetSchematicHost(nullptr);
        m_pSchematicHost.reset();
    }
    // Withdrawn only while the registered services are still this object's; a set registered by
    // someone else stays.
    if (CImageProcessing::GetServices() == &m_pictureServices)
        CImageProcessing::SetServices(nullptr);
    m_pictureServices.m_pSink = nullptr;
    m_pPictureMessages.reset();
    // The context goes before its host, because it was given a plain pointer to it.
    m_pWiringContext.reset();
    m_pWiringHost.reset();
    ClearNameMaps();
    m_pInstance.reset();
    return nExitCode;
}

void CSimulatorApp::SaveRecentLists()
{
    m_recentProjects.WriteList(GetSettings());
    m_recentFiles.WriteList(GetSettings());
}

bool CSimulatorApp::RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    return CWinAppBase::RouteCmdMsg(nID, nCode, pCmdUI);
}

void CSimulatorApp::OpenRecentProject(std::uint32_t nID)
{
    OpenRecent(m_recentProjects, nID - kFirstRecentProject, true);
}

void CSimulatorApp::OpenRecentFile(std::uint32_t nID)
{
    OpenRecent(m_recentFiles, nID - kFirstRecentFile, false);
}

// Checks the entry, makes sure the file opens, lifts a read-only mark and then hands the path to
// the main frame. An entry whose file cannot be opened gives a message and stays in the list.
void CSimulatorApp::OpenRecent(CRecentFileList& list, std::size_t nIndex, bool bProject)
{
    if (nIndex >= list.GetEntries().size())
        return;
    // A copy, so the path stays valid even if the list changes while the file is being opened.
    const std::string path = list.GetEntries()[nIndex];
    // Opened without waiting: a named pipe under a recent file's name must not hold the program
    // (the reader of the drawing then refuses whatever is no regular file).
    const int probe = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe >= 0)
        ::close(probe);
    if (probe < 0) {
        GetPrompt().ShowError(bProject ? "존재하지 않는 프로젝트입니다.\n경로를 획인하세요!"
                                       : "존재하지 않는 파일 입니다.\n경로를 획인하세요!");
        return;
    }
    struct stat st {};
    // Looks at the owner's write bit alone. A file with mode 0444 gets the notice and is set to
    // 0644; the other bits stay as they were.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0) {
        GetPrompt().ShowInfo(path + "\n\n파일은 읽기 전용 속성을 포함하고 있습니다. \n\n편집과정에서 문제가 발생할 수 "
                                    "있으므로 읽기전용 속성을 해제하겠습니다.");
        ::chmod(path.c_str(), st.st_mode | S_IWUSR);
    }
    const std::string ext = CFileManager::GetExtension(path);
    // Each list accepts its own kinds only: a CPG path among the projects ends here without a
    // message.
    const bool accepted = bProject ? ext == "EPJ" : (ext == "CPG" || ext == "RPG");
    if (accepted && m_pMainFrame)
        m_pMainFrame->OpenByExtension(path);
}

void CSimulatorApp::OnAppAbout()
{
    // Both a missing version and one stored as empty text show as 1.0: value_or covers the first,
    // the test below the second.
    const std::string version = GetSettings().GetString(CSettings::kPositionKey, "version").value_or("1.0");
    GetPrompt().ShowInfo("Zarvo " + (version.empty() ? std::string("1.0") : version), "Zarvo 정보");
}
