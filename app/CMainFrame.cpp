// The main frame's life cycle: its making and the close sequence, the commands it handles itself,
// the status-bar texts and the zoom box, files forwarded by a second start, the programs and help
// books it launches, the sound effects and the saved bar state. Its bars and menus are built in
// CMainFrameBars.cpp, its simulation clock runs in CMainFrameSimulation.cpp.
#include "app/CMainFrame.h"

#include "app/CAppEngineServices.h"

#include "app/CFileManager.h"
#include "app/CLearningAids.h"
#include "app/CSimulatorApp.h"
#include "app/FrameWidgets.h"
#include "app/chart/CChartMain.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "model/CSoundPlayer.h"
#include "platform/process/IShellLauncher.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/AppPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/IUserPrompt.h"
#include "platform/doc/MessageIds.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"
#include "platform/ui/help/CHelpBooks.h"
#include "wiring/editor/ui/CRealFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QThread>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {
// The C library's reading of a number at the start of a text: "120%" is 120, "abc" is 0.
int LeadingNumber(const QString& text)
{
    return std::atoi(text.toUtf8().constData());
}

const char* const kBarStateSection = "Control Bar State";
} // namespace

CMainFrame::CMainFrame(CWinAppBase* pApp, QWidget* parent)
    : QMainWindow(parent), m_pApp(pApp), m_pMdiArea(new QMdiArea(this)), m_pChart(std::make_unique<CChartMain>())
{
    setObjectName(QStringLiteral("MainFrame"));
    setWindowTitle(QStringLiteral("Zarvo"));
    setCentralWidget(m_pMdiArea);
    m_pMdiArea->setViewMode(QMdiArea::SubWindowView);

    CSimulatorApp* app = SimApp();
    if (app) {
        setWindowIcon(LoadFrameIcon(app->GetInstallFolder(), QStringLiteral("zarvo")));
        CSettings& settings = app->GetSettings();
        m_strFontSize = settings.GetProfileString("Settings", "m_strFontSize", "크기");
        m_strFontName = settings.GetProfileString("Settings", "m_strFontName", "@굴림");
    } else {
        m_strFontSize = "크기";
        m_strFontName = "@굴림";
    }
    for (std::uint32_t id : {ZarvoCmd::LineColor, ZarvoCmd::FillColor, ZarvoCmd::TextColor})
        m_colours[id] = kAutomaticColour;
    // Sounds are optional: without an audio device the player stays silent.
    m_pSoundPlayer = std::make_unique<CSoundPlayer>(app ? app->GetInstallFolder() : std::string());
    if (m_pSoundPlayer->Init() && m_pSoundPlayer->LoadSounds())
        m_pSoundPlayer->SetListener();
    m_pEngineServices = std::make_unique<CAppEngineServices>(*this, m_pApp);

    CreateMenuBar();
    CreateStatusBar();
    CreatePanes();
    CreateToolBars();
    CreateAccelerators();
    RegisterCommands();
    SetIdleText();

    m_pProjectHost = std::make_unique<CProjectHost>(*this, SimApp());
    CProjectWorkspace& workspace = m_pProjectHost->GetWorkspace();
    FollowActiveWindowInTree();
    OnCommand(ZarvoCmd::FileNew, [&workspace] { workspace.OnFileNew(); });
    OnCommand(ZarvoCmd::FileOpen, [&workspace] { workspace.OpenFile(CProjectWorkspace::projectFile); });
    OnCommand(ZarvoCmd::NewProject, [&workspace] { workspace.NewProject(); });
    OnCommand(ZarvoCmd::CloseProject, [&workspace] { workspace.CloseProject(); });
    OnCommand(33050, [&workspace] { workspace.CloseProject(); }); // Close Project of the schematic frame
    // A run refuses to close the project, so the menus offer it only outside a run.
    for (std::uint32_t id : {ZarvoCmd::CloseProject, std::uint32_t(33050)})
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(!IsSimulating()); });
    // The symbol palette and the element description window of a schematic view's command.
    auto* aids = new CLearningAids(*this, SimApp());
    OnCommand(CLearningAids::kDescribeCommand, [aids] { aids->DescribeSelection(); });

    // The whole screen at first; a saved position replaces it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    else
        resize(1024, 768);
}

CMainFrame::~CMainFrame()
{
    if (CSimulatorApp* app = SimApp()) {
        CSettings& settings = app->GetSettings();
        settings.WriteProfileString("Settings", "m_strFontSize", m_strFontSize);
        settings.WriteProfileString("Settings", "m_strFontName", m_strFontName);
    }
    // The tree stops following first: the drawings closed here, and those the widget base deletes
    // after the project host has gone, still report their activation.
    disconnect(m_treeFollow);
    disconnect(m_activeTitleWatch);
    // The drawings go before the groups that point at their documents.
    m_pMdiArea->closeAllSubWindows();
}

CSimulatorApp* CMainFrame::SimApp() const
{
    return dynamic_cast<CSimulatorApp*>(m_pApp);
}

void CMainFrame::RegisterCommands()
{
    OnCommand(ZarvoCmd::AppExit, [this] { close(); });
    // A command sent as a message (the frame sends itself the stop command this way).
    OnMessage(ZarvoMsg::Command, [this](std::uintptr_t wParam, std::intptr_t) {
        return std::intptr_t(ExecuteCommand(std::uint32_t(wParam & 0xFFFF)) ? 1 : 0);
    });
    OnMessage(ZarvoMsg::Timer, [this](std::uintptr_t wParam, std::intptr_t) {
        if (wParam == kSimulationTimer)
            OnTimer();
        return std::intptr_t(0);
    });
    OnMessage(ZarvoMsg::SimulationFault, [this](std::uintptr_t wParam, std::intptr_t) {
        OnSimulationMessage(std::uint32_t(wParam));
        return std::intptr_t(0);
    });
    // A colour picked in a drop-down goes on to the drawing that is active.
    OnMessage(ZarvoMsg::ApplyColor, [this](std::uintptr_t wParam, std::intptr_t lParam) {
        if (CFrameBase* child = GetActiveChild())
            child->SendMessage(ZarvoMsg::ApplyColor, wParam, lParam);
        return std::intptr_t(0);
    });

    OnCommand(ZarvoCmd::SimulationStart, [this] { OnSimulationStart(); });
    OnCommand(ZarvoCmd::SimulationPause, [this] { OnSimulationPause(); });
    OnCommand(ZarvoCmd::SimulationStop, [this] { OnSimulationStop(); });
    OnUpdateCommand(ZarvoCmd::SimulationStart, [this](CCmdUI& ui) { ui.SetRadio(m_nSimulating != 0); });
    OnUpdateCommand(ZarvoCmd::SimulationPause, [this](CCmdUI& ui) { ui.SetRadio(m_nPaused != 0); });
    OnUpdateCommand(ZarvoCmd::SimulationStop, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommand(ZarvoCmd::TimingChart, [this] { OnTimingChart(); });
    OnCommand(ZarvoCmd::SimulationSettings, [] {}); // the wiring frame's own command
    OnUpdateCommand(ZarvoCmd::SimulationSettings, [](CCmdUI& ui) { ui.Enable(false); });

    // Save all: every schematic and wiring window offers its changes, oldest first. A drawing asked
    // for a name comes forward with its dialog; the window that was in front is in front again after.
    OnCommand(ZarvoCmd::SaveAll, [this] {
        if (IsSimulating())
            return;
        const QPointer<CFrameBase> front = GetActiveChild();
        for (QMdiSubWindow* w : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
            if (auto* circuit = dynamic_cast<CCircuitFrame*>(w); circuit && circuit->GetHost())
                circuit->SaveCircuit();
            else if (auto* wiring = dynamic_cast<CRealFrame*>(w))
                wiring->SaveRealCircuit();
        }
        if (front && front != GetActiveChild())
            front->BringForward();
    });
    OnUpdateCommand(ZarvoCmd::SaveAll, [this](CCmdUI& ui) { ui.Enable(!IsSimulating()); });
    // Ctrl+S sends the standard save command, which the wiring window knows as its own save.
    OnCommand(ZarvoCmd::FileSave, [this] {
        if (auto* wiring = dynamic_cast<CRealFrame*>(GetActiveChild()))
            wiring->OnCmdMsg(CRealFrame::kCmdSave);
    });
    OnUpdateCommand(ZarvoCmd::FileSave,
                    [this](CCmdUI& ui) { ui.Enable(dynamic_cast<CRealFrame*>(GetActiveChild()) != nullptr); });

    OnCommand(ZarvoCmd::RunVorbel, [this] { StartPlcEnvironment(); });
    OnCommand(ZarvoCmd::Textbook, [this] { ShowTextbook(); });
    OnCommand(ZarvoCmd::Examples, [this] { OpenHelpBook(kExamplesBook); });
    OnCommand(ZarvoCmd::Manual, [this] {
        if (CSimulatorApp* app = SimApp()) {
            const std::string manual = app->GetInstallPath("\\Library\\Rorivav\\UseExprain.pdf");
            if (!ReportMissingLaunch(manual) && !app->GetLauncher().OpenDocument(manual))
                app->GetPrompt().ShowError(ManualNotOpenedText(manual));
        }
    });
    OnCommand(ZarvoCmd::InternetUpdate, [this] { OnUpdateProgram(); });
    OnCommand(ZarvoCmd::DescriptionClosed, [this] {
        delete m_pDescriptionWindow.data();
        m_pDescriptionWindow = nullptr;
    });

    // Showing and hiding the bars and panes, with a check mark while shown.
    for (const auto& [id, bar] : m_toolBars) {
        QToolBar* b = bar;
        OnCommand(id, [b] { b->setVisible(!b->isVisible()); });
        OnUpdateCommand(id, [b](CCmdUI& ui) { ui.SetCheck(b->isVisible() ? 1 : 0); });
    }
    OnCommand(StatusBarId, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    OnUpdateCommand(StatusBarId, [this](CCmdUI& ui) { ui.SetCheck(statusBar()->isVisible() ? 1 : 0); });
    for (const auto& [id, pane] : m_panes) {
        QDockWidget* p = pane;
        OnCommand(id, [p] { p->setVisible(!p->isVisible()); });
        OnUpdateCommand(id, [p](CCmdUI& ui) { ui.SetCheck(p->isVisible() ? 1 : 0); });
    }
}

CFrameBase* CMainFrame::GetActiveChild() const
{
    return dynamic_cast<CFrameBase*>(m_pMdiArea->currentSubWindow());
}

void CMainFrame::ShowCursorPos(int x, int y)
{
    statusBar()->showMessage(QStringLiteral("Ready\t\tX:%1 Y:%2").arg(x).arg(y));
}

void CMainFrame::SetIdleText()
{
    statusBar()->showMessage(QStringLiteral("Ready"));
}

void CMainFrame::SetZoomText(int nPercent)
{
    if (m_pZoomCombo)
        m_pZoomCombo->setEditText(QString::number(nPercent));
}

void CMainFrame::ShowActiveZoom()
{
    CFrameBase* child = GetActiveChild();
    if (auto* schematic = dynamic_cast<CCircuitFrame*>(child)) {
        if (CCircuitView* view = schematic->GetCircuitView())
            SetZoomText(view->GetZoomPercent());
        return;
    }
    ShowWiringZoom();
}

void CMainFrame::FollowActiveWindowInTree()
{
    m_treeFollow = connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        cProjectTree& tree = m_pProjectHost->GetTree();
        disconnect(m_activeTitleWatch);
        // Activation goes away when the main window loses the focus, yet the drawing stays the
        // one worked on: only another drawing window's activation moves the highlight.
        if (!w) {
            const QList<QMdiSubWindow*> windows = m_pMdiArea->subWindowList();
            if (std::none_of(windows.begin(), windows.end(), [](QMdiSubWindow* s) { return s->isVisible(); }))
                tree.ShowActiveWindow({});
            return;
        }
        tree.ShowActiveWindow(w->windowTitle().toStdString());
        // Saved under another name, the window is retitled and listed again under its new title.
        m_activeTitleWatch = connect(w, &QWidget::windowTitleChanged, this,
                                     [&tree](const QString& title) { tree.ShowActiveWindow(title.toStdString()); });
    });
}

void CMainFrame::OnZoomChosen()
{
    const int percent = LeadingNumber(m_pZoomCombo->currentText());
    CFrameBase* child = GetActiveChild();
    CViewBase* view = child ? child->GetActiveView() : nullptr;
    if (view)
        view->SendMessage(ZarvoMsg::ZoomChosen, std::uintptr_t(percent), 0);
    ShowWiringZoom();
}

void CMainFrame::OnZoomEntered()
{
    const int percent = LeadingNumber(m_pZoomCombo->currentText());
    CFrameBase* child = GetActiveChild();
    CViewBase* view = child ? child->GetActiveView() : nullptr;
    if (view && percent != 0)
        view->SendMessage(ZarvoMsg::ZoomTyped, std::uintptr_t(percent), 0);
    ShowWiringZoom();
}

void CMainFrame::ShowWiringZoom()
{
    // The box shows what a wiring view took (a typed zoom is held to the view's range), in the
    // wiring editor's percent, where its 0.75 is 100.
    auto* wiring = dynamic_cast<CRealFrame*>(GetActiveChild());
    if (CRealView* view = wiring ? wiring->GetView() : nullptr)
        SetZoomText(CRealFrame::ZoomBoxPercent(view->GetZoomScale()));
}

bool CMainFrame::IsOpenDeferred() const
{
    // The idle updates also run inside every message box, file dialog and menu, each of which runs
    // an event loop of its own (native dialogs show no modal widget, hence the loop level too), and
    // inside a command or an open that lets events through: a file opened there would run in the
    // middle of the work that asked, and that work would then carry on with the other file's
    // documents.
    return m_nRouteDepth > 0 || m_nOpenDepth > 0 || QApplication::activeModalWidget() != nullptr ||
           QThread::currentThread()->loopLevel() > 1;
}

void CMainFrame::OpenNextForwarded()
{
    if (m_forwardedPaths.empty() || m_nSimulating != 0 || !m_fileOpener || IsOpenDeferred())
        return;
    const std::string path = std::move(m_forwardedPaths.front());
    m_forwardedPaths.pop_front();
    OpenRequestedFile(path);
}

void CMainFrame::OpenRequestedFile(const std::string& path)
{
    if (IsInstalledExample(path))
        OpenExample(path);
    else
        OpenByExtension(path);
}

bool CMainFrame::IsInstalledExample(const std::string& path) const
{
    CSimulatorApp* app = SimApp();
    if (!app || path.empty())
        return false;
    // Compared as the file system resolves both, so that a link or a "..", or the launcher's
    // spelling of the folder, still names the same folder.
    std::error_code ec;
    const std::filesystem::path examples =
        std::filesystem::weakly_canonical(std::filesystem::path(app->GetInstallPath("\\Example")), ec);
    if (ec || examples.empty())
        return false;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::path(path).parent_path(), ec);
    return !ec && folder == examples;
}

const std::string& CMainFrame::GetForwardedPath() const
{
    static const std::string none;
    return m_forwardedPaths.empty() ? none : m_forwardedPaths.front();
}

bool CMainFrame::RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI)
{
    // A file forwarded by a second start is opened at the next command or update after it came,
    // unless that comes from inside a modal loop or from inside another command.
    OpenNextForwarded();
    struct RouteDepth {
        int& n;
        explicit RouteDepth(int& depth) : n(depth) { ++n; }
        ~RouteDepth() { --n; }
    } depth(m_nRouteDepth);
    if (CFrameBase* child = GetActiveChild(); child && child->RouteCmdMsg(nID, nCode, pCmdUI))
        return true;
    if (DispatchOwnCmd(nID, nCode, pCmdUI))
        return true;
    return m_pApp && m_pApp->RouteCmdMsg(nID, nCode, pCmdUI);
}

bool CMainFrame::ExecuteCommand(std::uint32_t nID)
{
    // A command that became disabled since the menu was drawn is not run.
    CCmdUI ui(nID);
    OnUpdateCmdUI(nID, ui);
    if (!ui.IsEnabled())
        return false;
    return OnCmdMsg(nID);
}

void CMainFrame::OpenByExtension(const std::string& path)
{
    if (!m_fileOpener || path.empty())
        return;
    ++m_nOpenDepth;
    m_fileOpener(path);
    --m_nOpenDepth;
}

void CMainFrame::OpenExample(const std::string& path)
{
    if (m_pProjectHost && !path.empty())
        m_pProjectHost->GetWorkspace().OpenExample(path);
}

std::string CMainFrame::ManualNotOpenedText(const std::string& path)
{
    return "사용 설명서를 열 수 없습니다.\n\n이 컴퓨터에는 PDF 문서를 여는 프로그램이 없습니다. PDF 보기 프로그램을 "
           "설치한 뒤 다시 열거나, 다음 파일을 직접 열어 주십시오.\n" +
           path;
}

bool CMainFrame::ReportMissingLaunch(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return false;
    IUserPrompt& prompt = m_pApp ? m_pApp->GetPrompt() : AfxGetPrompt();
    prompt.ShowError("'" + path + "' 파일이 없습니다.\n\n설치된 프로그램에 이 파일이 들어 있지 않아 열 수 없습니다.");
    return true;
}

bool CMainFrame::OnCopyData(const std::string& text)
{
    if (m_nSimulating)
        return false;
    std::string path = CFileManager::StripDollar(text);
    // A start without a file opens nothing; beyond the bound, more requests are not kept.
    if (!path.empty() && m_forwardedPaths.size() < kMaxForwarded)
        m_forwardedPaths.push_back(std::move(path));
    return true;
}

void CMainFrame::OpenPendingFile()
{
    CSimulatorApp* app = SimApp();
    if (!app || app->GetPendingFile().empty())
        return;
    const std::string path = CFileManager::StripDollar(app->GetPendingFile());
    app->SetPendingFile({});
    OpenRequestedFile(path);
}

void CMainFrame::SetDescriptionWindow(QWidget* pWindow)
{
    if (m_pDescriptionWindow && m_pDescriptionWindow != pWindow)
        delete m_pDescriptionWindow.data();
    m_pDescriptionWindow = pWindow;
}

bool CMainFrame::StartPlcEnvironment(bool bReportMissing)
{
    return StartProgram("\\Vorbel\\vorbel", "vorbel", bReportMissing);
}

bool CMainFrame::StartProgram(const std::string& windowsSubPath, const char* linuxName, bool bReportMissing)
{
    CSimulatorApp* app = SimApp();
    if (!app)
        return false;
    // The program as the install folder lays it out; else beside this program, as the build
    // leaves it. A program that is missing is reported and not started.
    std::string program = app->GetInstallPath(windowsSubPath);
    if (!QFileInfo(QString::fromStdString(program)).isExecutable()) {
        const std::string exeFolder = CInstallFolder::ExecutableFolder();
        for (const std::string& candidate :
             {exeFolder + "/" + linuxName, exeFolder + "/../updater/" + linuxName, exeFolder + "/../" + linuxName}) {
            if (QFileInfo(QString::fromStdString(candidate)).isExecutable()) {
                program = candidate;
                break;
            }
        }
    }
    if (bReportMissing ? ReportMissingLaunch(program) : !QFileInfo(QString::fromStdString(program)).exists())
        return false;
    app->GetLauncher().StartProgram(program, {}, CFileManager::GetDirectory(program));
    return true;
}

void CMainFrame::OpenHelpBook(const std::string& windowsSubPath)
{
    // The book opens in the program's own help window; a missing book opens nothing and says so.
    if (auto* aids = findChild<CLearningAids*>(); aids && !aids->OpenHelpBook(windowsSubPath)) {
        const std::string book = aids->GetBooks()->BookFile(windowsSubPath);
        if (!ReportMissingLaunch(book)) {
            IUserPrompt& prompt = m_pApp ? m_pApp->GetPrompt() : AfxGetPrompt();
            prompt.ShowError("'" + book + "' 도움말을 열 수 없습니다.");
        }
    }
}

void CMainFrame::ShowTextbook()
{
    OpenHelpBook("\\Library\\Rorivav\\Rorivav.chm");
}

void CMainFrame::OnUpdateProgram()
{
    if (m_nSimulating)
        return; // refused silently
    CSimulatorApp* app = SimApp();
    // The update program replaces files of this program: it starts only once the window has
    // really closed, never when a save question was cancelled.
    if (!close())
        return;
    if (app)
        StartProgram("\\Nimbrel", "nimbrel");
}

void CMainFrame::OnTimingChart()
{
    if (!m_nSimulating) {
        if (m_pApp)
            m_pApp->GetPrompt().ShowInfo("시뮬리이션을 실행해야합니다.");
        return;
    }
    if (!m_pChart->IsCreated())
        m_pChart->Create(this);
    m_pChart->RemoveSelection();
    m_pChart->MapDelete();
    if (CSimulatorApp* app = SimApp()) {
        for (const auto& [name, record] : app->GetNameMaps().GetCoilMap())
            m_pChart->AddNameTable(*record);
        for (const auto& [name, record] : app->GetNameMaps().GetSwitchMap())
            m_pChart->AddNameTable(*record);
    }
    m_pChart->Show();
}

std::uint32_t CMainFrame::PlaySound(int nEffect)
{
    return m_bSoundOn ? m_pSoundPlayer->Play(nEffect) : 0;
}

void CMainFrame::StopSound(std::uint32_t source)
{
    if (m_bSoundOn && source)
        m_pSoundPlayer->Stop(source);
}

void CMainFrame::StopAllSounds()
{
    if (m_bSoundOn)
        m_pSoundPlayer->StopAll();
}

void CMainFrame::SaveBarState()
{
    CSimulatorApp* app = SimApp();
    if (!app)
        return;
    const QByteArray state = saveState();
    const QByteArray geometry = saveGeometry();
    CSettings& settings = app->GetSettings();
    const std::string key = std::string(CSettings::kAppKey) + "\\" + kBarStateSection;
    settings.SetBinary(key, "State", std::vector<std::uint8_t>(state.begin(), state.end()));
    settings.SetBinary(key, "Window Position", std::vector<std::uint8_t>(geometry.begin(), geometry.end()));
}

bool CMainFrame::RestoreBarState()
{
    CSimulatorApp* app = SimApp();
    if (!app)
        return false;
    const CSettings& settings = app->GetSettings();
    const std::string key = std::string(CSettings::kAppKey) + "\\" + kBarStateSection;
    bool restored = false;
    if (auto geometry = settings.GetBinary(key, "Window Position"))
        restored =
            restoreGeometry(QByteArray(reinterpret_cast<const char*>(geometry->data()), qsizetype(geometry->size())));
    if (auto state = settings.GetBinary(key, "State"))
        restored = restoreState(QByteArray(reinterpret_cast<const char*>(state->data()), qsizetype(state->size()))) &&
                   restored;
    return restored;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_nSimulating) {
        if (m_pApp)
            m_pApp->GetPrompt().ShowWarning("시뮬레이션이 동작 중입니다.\n\n시뮬레이션을 정지후 닫아주시기 바랍니다.");
        event->ignore();
        return;
    }
    if (!m_bPrintPreview)
        SaveBarState();
    if (!m_bPrintPreview)
        m_pProjectHost->BeforeWindowsClose();
    // Each drawing window may ask about saving; a cancelled question keeps that window and ends the
    // quit there, without asking about the windows after it. The program ends only when all closed.
    for (QMdiSubWindow* window : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    if (!m_pMdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    if (!m_bPrintPreview)
        m_pProjectHost->SavePartListOnClose();
    m_pChart->Hide();
    if (m_pDescriptionWindow)
        m_pDescriptionWindow->close();
    QMainWindow::closeEvent(event);
}
