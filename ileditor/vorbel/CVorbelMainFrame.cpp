#include "ileditor/vorbel/CVorbelMainFrame.h"

#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CVorbelForceDialog.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelProjectSearch.h"
#include "ileditor/vorbel/CVorbelSubWindow.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The stand-in's program-file blocks.
constexpr std::size_t kILProgramBlockBytes = 512;

// The environment's texts of the begin-debugging item, by the string ids the plug-in names.
QString VorbelMainFrameString(int id)
{
    switch (id) {
    case 1331: return QString::fromUtf8("디버그 시작(&D)");
    case 1332: return QString::fromUtf8("디버그 중(&D)");
    default: return QString::fromUtf8("리소스 ID를 못 찾음");
    }
}

} // namespace

CVorbelMainFrame::CVorbelMainFrame(CVorbelHost& host, ILPlugin* plugin, QWidget* parent)
    : QMainWindow(parent), m_host(host), m_pPlugin(plugin), m_pMdiArea(new QMdiArea(this))
{
    setWindowTitle(QString::fromUtf8("Vorbel - PLC 프로그래밍 환경"));
    m_pMdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_pMdiArea);
    m_host.SetPlc(&m_plc);
    InstallPrinting(true);
    // Forcing a monitored operand asks for its new value in the form of its type; the PLC holds a
    // forced value until it is released.
    m_host.SetForceHandler([this](const std::string& name, std::uint32_t type) {
        CVorbelForceDialog dialog(QString::fromStdString(Cp949ToUtf8(name)), type, m_plc.ValueOf(name),
                                  m_plc.IsForced(name), this);
        if (dialog.exec() != QDialog::Accepted || dialog.GetChoice() == CVorbelForceDialog::Choice::cancel)
            return 0;
        if (dialog.GetChoice() == CVorbelForceDialog::Choice::release)
            m_plc.Release(name);
        else
            m_plc.Force(name, dialog.GetCounter());
        AnswerMonitorRequests();
        return 1;
    });
    // The variable views show each value as the IL rows do: the plug-in's value text of the entries.
    m_host.SetValueTextMaker([this](const ILMonitorEntry* entries, std::size_t count) {
        std::string text;
        if (!m_pPlugin || !m_pPlugin->StrTypeDef(entries, count, text))
            text.clear();
        return text;
    });
    // The fake PLC is always there to be debugged.
    ILEnvironmentFacts facts = m_host.GetILEnvironmentFacts();
    facts.allowBeginDebug = true;
    // It is connected as well, so that a program can be edited at run time on it.
    facts.connected = true;
    facts.samePlcType = true;
    facts.allowStartOnlineEdit = true;
    m_host.SetILEnvironmentFacts(facts);
    // A monitor request is answered once the window's message has returned; the requests that the
    // new values bring about (an element following its index) wait for the next scan.
    m_host.SetMonitorRequestHandler([this](ILWindowId) {
        if (m_bAnsweringRequests || m_bAnswerPending)
            return;
        m_bAnswerPending = true;
        QTimer::singleShot(0, this, [this] {
            m_bAnswerPending = false;
            AnswerMonitorRequests();
        });
    });
    // A step over or a run to the caret sets the PLC running once the command has returned.
    m_host.SetRunHandler([this](int) { QTimer::singleShot(0, this, [this] { RunPlcToStop(); }); });
    // The user's function library lives beside the user's programs.
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        m_host.SetLibraryFolder(
            ((documents.isEmpty() ? QDir::homePath() : documents) + QStringLiteral("/Vorbel/library")).toStdString());
    }
    BuildMenus();
    statusBar()->showMessage(QString::fromUtf8("준비"));
    // The line and the mode keep panes of their own, as the environment's indicators do: passing
    // messages and menu tips must neither hide them nor run into them.
    m_pLinePane = new QLabel(statusBar());
    m_pLinePane->setObjectName(QStringLiteral("linePane"));
    auto* pModePane = new QWidget(statusBar());
    auto* pModeLayout = new QHBoxLayout(pModePane);
    pModeLayout->setContentsMargins(0, 0, 0, 0);
    m_pModePane = new QLabel(pModePane);
    m_pModePane->setObjectName(QStringLiteral("modePane"));
    m_pModeKeyPane = new QLabel(pModePane);
    m_pModeKeyPane->setObjectName(QStringLiteral("modeKeyPane"));
    m_pModeKeyPane->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pModeLayout->addWidget(m_pModePane);
    pModeLayout->addStretch(1);
    pModeLayout->addWidget(m_pModeKeyPane);
    // Fixed widths, as the environment's indicator panes have: the stretch between mode and key
    // would otherwise make the pane take the whole bar.
    pModePane->setFixedWidth(pModePane->fontMetrics().horizontalAdvance(QString::fromUtf8("삽입     F8")) + 8);
    m_pLinePane->setMinimumWidth(m_pLinePane->fontMetrics().horizontalAdvance(QString::fromUtf8("행 32000")) + 8);
    statusBar()->addPermanentWidget(m_pLinePane);
    statusBar()->addPermanentWidget(pModePane);
    m_host.SetStatusSink([this](const CVorbelHost::LineStatus& status) {
        m_pLinePane->setText(status.line);
        m_pModePane->setText(status.mode);
        m_pModeKeyPane->setText(status.key);
    });
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) { OnSubWindowActivated(w); });
    // The IL windows' items follow the keyboard focus (F2 to F5 act only from the view or its line
    // window): their keys must find them in the state of the moment, not of the last menu shown.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandStates(); });
    auto* scanTimer = new QTimer(this);
    scanTimer->setObjectName("scanTimer");
    connect(scanTimer, &QTimer::timeout, this, [this] { MonitorScan(); });
    if (m_pPlugin)
        m_pPlugin->CreateILRMenu();
}

CVorbelMainFrame::~CVorbelMainFrame()
{
    // The base's destructor still hides the subwindows, which activates another one: by then this
    // frame is gone, so its handlers must not hear it.
    disconnect(m_pMdiArea, nullptr, this, nullptr);
    m_host.SetPlc(nullptr);
    InstallPrinting(false);
    m_host.SetForceHandler(nullptr);
    m_host.SetValueTextMaker(nullptr);
    m_host.SetRunHandler(nullptr);
    m_host.SetMonitorRequestHandler(nullptr);
    m_host.SetStatusSink(nullptr);
    m_host.SetActiveILWindow(0);
    // The plug-in's windows are ended through the plug-in, never by the subwindows that hold them.
    for (auto& [window, open] : m_windows) {
        if (m_pPlugin)
            m_pPlugin->DestroyILWindow(window);
        m_host.RemoveWindow(window);
    }
    m_windows.clear();
    if (m_pPlugin)
        m_pPlugin->DeleteILRMenu();
}

void CVorbelMainFrame::BuildMenus()
{
    using namespace ilcmd;
    std::vector<QMenu*> submenus;
    for (const char* title : {"파일(&F)", "편집(&E)", "프로젝트(&P)", "IL 편집(&I)", "온라인(&O)", "창(&W)"})
        submenus.push_back(menuBar()->addMenu(QString::fromUtf8(title)));
    m_menus.SetSubmenus(submenus);
    auto add = [this](int submenu, int nID, const char* text) { m_menus.AppendItem(submenu, nID, text, true); };
    add(kFileMenu, kCmdNew, "새 프로그램(&N)...\tCtrl+N");
    add(kFileMenu, kCmdOpen, "열기(&O)...\tCtrl+O");
    add(kFileMenu, kCmdOpenSample, "예제 프로그램 열기(&E)");
    add(kFileMenu, kSaveProgram, "프로그램 저장(&S)\tCtrl+S");
    add(kFileMenu, kSaveProgramAs, "다른 이름으로 저장(&A)...");
    add(kFileMenu, kSaveAll, "모두 저장(&L)");
    add(kFileMenu, kCloseProgram, "프로그램 닫기(&C)");
    m_menus.AppendSeparator(kFileMenu);
    add(kFileMenu, kPrint, "인쇄(&P)...");
    add(kFileMenu, kPrintPreview, "인쇄 미리 보기(&V)");
    m_menus.AppendSeparator(kFileMenu);
    add(kFileMenu, kCmdExit, "끝내기(&X)");
    add(kEditMenu, kUndo, "실행 취소(&U)\tCtrl+Z");
    m_menus.AppendSeparator(kEditMenu);
    add(kEditMenu, kCut, "잘라내기(&T)\tCtrl+X");
    add(kEditMenu, kCopy, "복사(&C)\tCtrl+C");
    add(kEditMenu, kPaste, "붙여넣기(&P)\tCtrl+V");
    add(kEditMenu, kDelete, "삭제(&D)");
    m_menus.AppendSeparator(kEditMenu);
    add(kEditMenu, kFind, "찾기(&F)...\tCtrl+F");
    // F3 is the IL windows' function-block key; finding again takes a key no IL command uses.
    add(kEditMenu, kFindNext, "다음 찾기(&N)\tCtrl+F3");
    add(kEditMenu, kReplace, "바꾸기(&R)...\tCtrl+H");
    add(kEditMenu, kGoToLine, "줄 이동(&G)...\tCtrl+G");
    // Adding a program is the IL windows' context menu's item (it puts it on top of this submenu).
    add(kProjectMenu, kCmdOpenAction, "SFC 액션 열기(&S)...");
    add(kProjectMenu, kVariables, "변수(&V)...");
    add(kProjectMenu, kInOutVariables, "입출력 변수(&I)...");
    add(kProjectMenu, kProperties, "속성(&R)...");
    add(kProjectMenu, kCompile, "컴파일(&C)");
    add(kProjectMenu, kCmdProjectFind, "프로젝트에서 찾기(&F)...");
    add(kProjectMenu, kCmdCrossReference, "상호 참조(&X)");
    add(kProjectMenu, kCmdProjectPrint, "프로젝트 인쇄(&P)...");
    add(kILMenu, kFunction, "함수(&U)...\tF2");
    add(kILMenu, kFunctionBlock, "펑션 블록(&B)...\tF3");
    add(kILMenu, kLabel, "레이블(&L)...\tF4");
    add(kILMenu, kOperator, "연산자(&O)...\tF5");
    add(kILMenu, kDeleteLine, "행 삭제(&D)\tF6");
    add(kILMenu, kCommentMode, "변수 설명문\tF7");
    add(kILMenu, kInsertModify, "수정\tF8");
    add(kOnlineMenu, kCmdMonitorStart, "모니터 시작(&M)");
    add(kOnlineMenu, kCmdMonitorEnd, "모니터 종료(&E)");
    add(kOnlineMenu, kCmdMonitorScan, "한 스캔 진행(&S)");
    add(kOnlineMenu, kCmdMonitorOption, "값 표시: 형식대로(&V)");
    add(kOnlineMenu, kCmdReleaseForces, "강제 모두 해제(&F)");
    m_menus.AppendSeparator(kOnlineMenu);
    add(kOnlineMenu, kBeginDebug, "디버그 시작(&D)");
    add(kOnlineMenu, kToggleBreakpoint, "중단점 설정/해제(&B)\tF9");
    add(kOnlineMenu, kCmdRunToBreak, "중단점까지 실행(&R)");
    add(kOnlineMenu, kDebug4140, "계속 실행(&C)");
    add(kOnlineMenu, kDebugStep, "한 단계 실행(&T)");
    add(kOnlineMenu, kDebugContinue, "함수 안으로 실행(&I)");
    add(kOnlineMenu, kDebug4147, "커서까지 실행(&U)");
    add(kOnlineMenu, kCmdDebugEnd, "디버그 종료(&N)");
    m_menus.AppendSeparator(kOnlineMenu);
    add(kOnlineMenu, kBeginOnlineEdit, "런 중 수정 시작(&O)");
    add(kOnlineMenu, kFinishOnlineEdit, "런 중 수정 완료(&W)");
    add(kOnlineMenu, kAbandonOnlineEdit, "런 중 수정 취소(&A)");
    QMenu* windowMenu = submenus.back();
    windowMenu->addAction(QString::fromUtf8("계단식 배열(&C)"), m_pMdiArea, &QMdiArea::cascadeSubWindows);
    windowMenu->addAction(QString::fromUtf8("바둑판식 배열(&T)"), m_pMdiArea, &QMdiArea::tileSubWindows);
    for (QMenu* menu : submenus) {
        connect(menu, &QMenu::triggered, this, [this](QAction* action) {
            if (const int nID = CQtMenuItems::CommandOf(action))
                RunCommand(nID);
        });
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    }
}

ILWindowId CVorbelMainFrame::WindowOf(QMdiSubWindow* subWindow) const
{
    for (const auto& [window, open] : m_windows)
        if (open.subWindow == subWindow)
            return window;
    return 0;
}

ILWindowId CVorbelMainFrame::WindowOfFile(const QString& path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const auto& [window, open] : m_windows)
        if (QFileInfo(open.path).absoluteFilePath() == absolute)
            return window;
    return 0;
}

bool CVorbelMainFrame::OpenProgram(const QString& path)
{
    if (!m_pPlugin)
        return false;
    // A program has one window: opening it again brings that window forward.
    if (const ILWindowId open = WindowOfFile(path); open != 0) {
        m_pMdiArea->setActiveSubWindow(m_windows[open].subWindow);
        statusBar()->showMessage(QString::fromUtf8("이미 열려 있는 프로그램입니다: %1").arg(path));
        return true;
    }
    const ILWindowId window = m_host.AddWindow();
    m_host.DeclareVariables(window);
    // The program's own declarations come with it; a damaged file keeps the program closed, so that
    // no save can write over what it held.
    if (std::string error; !m_host.LoadDeclarations(window, path.toStdString(), error)) {
        m_host.RemoveWindow(window);
        Warn(QString::fromUtf8("변수 선언 파일이 손상되어 프로그램을 열 수 없습니다.\n%1")
                 .arg(QString::fromStdString(error)));
        return false;
    }
    QWidget* frame = m_pPlugin->CreateILWindow(window, path.toStdString(), ILPlugin::kProgramKind);
    if (!frame) {
        m_host.RemoveWindow(window);
        return false;
    }
    EmbedILWindow(window, frame, path);
    return true;
}

bool CVorbelMainFrame::OpenAction(const QString& path)
{
    if (!m_pPlugin)
        return false;
    const QFileInfo file(path);
    // The SFC program that owns the action: a stand-in window with the program-file block only.
    const ILWindowId owner = m_host.AddWindow();
    const std::string ownerPath = (file.absolutePath() + "/" + file.completeBaseName() + ".sfc").toStdString();
    const ILBlockId program = m_host.BlockAlloc(kILProgramBlockBytes);
    if (const ILBlockView bytes = m_host.BlockLock(program); bytes.data) {
        std::memcpy(bytes.data + kILProgramPathOffset, ownerPath.data(),
                    std::min(ownerPath.size(), kILProgramPathWidth - 1));
        m_host.BlockUnlock(program);
    }
    m_host.MySetWindowLong(owner, kILSlotProgramInfo, program);
    const ILWindowId window = m_host.AddWindow();
    m_host.DeclareVariables(window);
    CVorbelHost::PendingAction action;
    action.owner = owner;
    action.name = Utf8ToCp949(file.completeBaseName().toUpper().toStdString());
    action.name.resize(ILFitCp949(action.name, kILActionNameWidth - 1));
    action.file = path.toStdString();
    m_host.SetPendingAction(action);
    QWidget* frame = m_pPlugin->CreateILWindow(window, action.file, ILPlugin::kActionKind);
    m_host.SetPendingAction(std::nullopt);
    if (!frame) {
        m_host.BlockFree(m_host.ActionBlockOf(window));
        m_host.RemoveWindow(window);
        m_host.BlockFree(program);
        m_host.RemoveWindow(owner);
        return false;
    }
    m_actionOwners[window] = owner;
    EmbedILWindow(window, frame, path);
    return true;
}

void CVorbelMainFrame::EmbedILWindow(ILWindowId window, QWidget* frame, const QString& path)
{
    auto* subWindow = new CVorbelSubWindow([this, window] { OnILWindowClosed(window); });
    subWindow->setWidget(frame);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowTitle(path);
    m_windows[window] = {subWindow, path};
    m_pMdiArea->addSubWindow(subWindow);
    // Inside the area, whatever its size: each new window a step further down and right, back to the
    // corner once the next step would cross the area's edge.
    // (An area not shown yet has no size of its own: the window takes its usual one.)
    const QSize usual(900, 560);
    const QSize area = m_pMdiArea->isVisible() ? m_pMdiArea->viewport()->size() : usual;
    const QSize size(std::max(320, std::min(usual.width(), area.width())),
                     std::max(240, std::min(usual.height(), area.height())));
    subWindow->resize(size);
    constexpr int kCascadeStep = 28;
    const auto step = static_cast<int>(m_windows.size() - 1) * kCascadeStep;
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    const int offset = room > 0 ? step % (room + 1) : 0;
    subWindow->move(offset, offset);
    subWindow->show();
    m_pMdiArea->setActiveSubWindow(subWindow);
    OnSubWindowActivated(subWindow);
}

ILWindowId CVorbelMainFrame::GetActiveILWindow() const
{
    return m_activeWindow;
}

QMdiSubWindow* CVorbelMainFrame::GetSubWindow(ILWindowId window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.subWindow;
}

QString CVorbelMainFrame::GetProgramPath(ILWindowId window) const
{
    auto it = m_windows.find(window);
    return it == m_windows.end() ? QString() : it->second.path;
}

bool CVorbelMainFrame::CloseILWindow(ILWindowId window)
{
    QMdiSubWindow* subWindow = GetSubWindow(window);
    return subWindow && subWindow->close();
}

void CVorbelMainFrame::OnILWindowClosed(ILWindowId window)
{
    // The IL window ran its own closing sequence; what is left is to end it in the plug-in and the host.
    if (m_activeWindow == window) {
        if (m_pPlugin)
            m_pPlugin->ActivateILWindow(window, false);
        m_activeWindow = 0;
        m_host.SetActiveILWindow(0);
    }
    if (m_pPlugin)
        m_pPlugin->DestroyILWindow(window);
    m_host.BlockFree(m_host.ActionBlockOf(window));
    m_host.RemoveWindow(window);
    m_windows.erase(window);
    if (auto it = m_actionOwners.find(window); it != m_actionOwners.end()) {
        m_host.BlockFree(m_host.MyGetWindowLong(it->second, kILSlotProgramInfo));
        m_host.RemoveWindow(it->second);
        m_actionOwners.erase(it);
    }
    // The caret line and mode were the closed window's (its end may still have shown them); the
    // next window to be activated shows its own.
    if (m_activeWindow == 0)
        m_host.SetLineNumText("");
}

void CVorbelMainFrame::OnSubWindowActivated(QMdiSubWindow* subWindow)
{
    const ILWindowId window = WindowOf(subWindow);
    if (window == m_activeWindow)
        return;
    if (m_activeWindow != 0 && m_pPlugin)
        m_pPlugin->ActivateILWindow(m_activeWindow, false);
    m_activeWindow = window;
    m_host.SetActiveILWindow(window);
    if (m_activeWindow != 0 && m_pPlugin)
        m_pPlugin->ActivateILWindow(m_activeWindow, true);
    UpdateCommandStates();
}

void CVorbelMainFrame::UpdateCommandStates()
{
    for (int submenu = 0; QMenu* menu = m_menus.GetSubmenu(submenu); ++submenu) {
        for (QAction* action : menu->actions()) {
            const int nID = CQtMenuItems::CommandOf(action);
            // The environment's own items keep their state; every other one is an IL window's.
            if (nID == 0 || IsOwnCommand(nID))
                continue;
            if (m_activeWindow == 0 || !m_pPlugin) {
                action->setEnabled(nID == kCmdOpen || nID == kCmdExit);
                continue;
            }
            const ILCommandState state = m_pPlugin->QueryILCommandState(m_activeWindow, nID);
            switch (state.state) {
            case ILItemState::enable: action->setEnabled(true); break;
            case ILItemState::disable: action->setEnabled(false); break;
            case ILItemState::unchanged: break;
            case ILItemState::route: action->setEnabled(true); break;
            }
            if (state.textId != 0)
                action->setText(VorbelMainFrameString(state.textId));
        }
    }
}

bool CVorbelMainFrame::IsOwnCommand(int nID)
{
    return nID == kCmdNew || nID == kCmdOpen || nID == kCmdExit || (nID >= kCmdMonitorStart && nID <= kCmdOpenSample);
}

int CVorbelMainFrame::RunCommand(int nID)
{
    using namespace ilcmd;
    switch (nID) {
    case kCmdNew: NewByDialog(); return 1;
    case kCmdOpen: OpenByDialog(); return 1;
    case kCmdOpenSample: OpenSample(); return 1;
    case kSaveProgramAs: SaveAsByDialog(); return 1;
    case kCmdReleaseForces:
        m_plc.ReleaseAll();
        if (m_host.gRnMode() != 0)
            AnswerMonitorRequests();
        statusBar()->showMessage(QString::fromUtf8("강제 설정을 모두 해제했습니다."));
        return 1;
    case kCmdOpenAction: OpenActionByDialog(); return 1;
    // The view's context menu offers adding a program to the project: the stand-in opens one.
    case kAddProgram: OpenByDialog(); return 1;
    case kCmdExit: close(); return 1;
    case kCmdMonitorStart: StartMonitoring(); return 1;
    case kCmdMonitorEnd: EndMonitoring(); return 1;
    case kCmdMonitorScan: MonitorScan(); return 1;
    case kCmdMonitorOption: NextMonitorOption(); return 1;
    case kCmdDebugEnd: EndDebugging(); return 1;
    case kCmdRunToBreak: RunToBreak(); return 1;
    case kCmdProjectFind: ProjectSearch(false); return 1;
    case kCmdCrossReference: ProjectSearch(true); return 1;
    case kCmdProjectPrint: return PrintProject();
    case kBeginDebug: BeginDebugging(); return 1;
    case kBeginOnlineEdit: BeginOnlineEdit(); return 1;
    case kFinishOnlineEdit: EndOnlineEdit(false); return 1;
    case kAbandonOnlineEdit: EndOnlineEdit(true); return 1;
    case kDebug4140:
        // Continue: the window clears its step breaks; the PLC runs unless the stop only moved on.
        if (m_activeWindow != 0 && m_pPlugin && m_pPlugin->ILCommand(m_activeWindow, nID, 0) == 1)
            QTimer::singleShot(0, this, [this] { RunPlcToStop(); });
        UpdateCommandStates();
        return 1;
    case kDebugContinue: {
        // Step into: a call of a user function of the library goes into its source.
        const int answer = m_activeWindow != 0 && m_pPlugin ? m_pPlugin->ILCommand(m_activeWindow, nID, 0) : 0;
        if (answer == 2)
            statusBar()->showMessage(QString::fromUtf8("사용자가 만든 함수나 펑션 블록의 호출이 아닙니다."));
        // The window set the step break at the called function's first line: the PLC runs into it.
        if (answer == 1)
            QTimer::singleShot(0, this, [this] { RunPlcToStop(); });
        UpdateCommandStates();
        return answer;
    }
    case kCloseProgram: return m_activeWindow != 0 && CloseILWindow(m_activeWindow) ? 1 : 0;
    default: break;
    }
    if (m_activeWindow == 0 || !m_pPlugin)
        return 0;
    const int answer = m_pPlugin->ILCommand(m_activeWindow, nID, 0);
    UpdateCommandStates();
    return answer;
}

void CVorbelMainFrame::OpenByDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("프로그램 열기"), ProgramFolder(),
                                                      QString::fromUtf8("IL 프로그램 (*.src *.SRC);;모든 파일 (*)"));
    if (!path.isEmpty())
        OpenProgram(path);
}

QString CVorbelMainFrame::ProgramFolder()
{
    // The user's programs live in the documents folder, in a folder of the environment's own.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = (documents.isEmpty() ? QDir::homePath() : documents) + QStringLiteral("/Vorbel");
    QDir().mkpath(folder);
    return folder;
}

QString CVorbelMainFrame::WithProgramExtension(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QStringLiteral(".src");
}

QString CVorbelMainFrame::AskFileName(const QString& title, const QString& suggested)
{
    if (m_askFileName)
        return WithProgramExtension(m_askFileName(title, suggested));
    QFileDialog dialog(this, title, suggested, QString::fromUtf8("IL 프로그램 (*.src *.SRC);;모든 파일 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("src"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return WithProgramExtension(dialog.selectedFiles().constFirst());
}

void CVorbelMainFrame::Warn(const QString& text)
{
    statusBar()->showMessage(text);
    if (m_host.HasMessageOwner())
        QMessageBox::warning(this, QStringLiteral("Vorbel"), text);
}

bool CVorbelMainFrame::NewProgram(const QString& path)
{
    if (WindowOfFile(path) != 0) {
        Warn(QString::fromUtf8("열려 있는 프로그램은 새 프로그램으로 바꿀 수 없습니다: %1").arg(path));
        return false;
    }
    // A new program declares nothing of its own yet: a declarations file left by an earlier program
    // of that name must not come back with it.
    std::string error;
    if (CMemoryHost::WriteProgramFileHeader(path.toStdString(), false) == 0 ||
        !CMemoryHost::SaveNoDeclarations(path.toStdString(), error)) {
        Warn(QString::fromUtf8("프로그램 파일을 만들 수 없습니다: %1").arg(path));
        return false;
    }
    return OpenProgram(path);
}

void CVorbelMainFrame::NewByDialog()
{
    const QString path =
        AskFileName(QString::fromUtf8("새 프로그램"), ProgramFolder() + QString::fromUtf8("/새 프로그램.src"));
    if (!path.isEmpty())
        NewProgram(path);
}

bool CVorbelMainFrame::SaveProgramAs(const QString& path)
{
    const ILWindowId window = m_activeWindow;
    if (window == 0 || !m_pPlugin || path.isEmpty())
        return false;
    const QString oldPath = GetProgramPath(window);
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(oldPath).absoluteFilePath())
        return m_pPlugin->ILCommand(window, ilcmd::kSaveProgram, 0) != 0;
    if (const ILWindowId other = WindowOfFile(path); other != 0 && other != window) {
        Warn(QString::fromUtf8("다른 창에 열려 있는 프로그램에는 저장할 수 없습니다: %1").arg(path));
        return false;
    }
    const bool existed = QFileInfo::exists(path);
    const QString declarations = QString::fromStdString(VorbelDeclarationsPath(path.toStdString()));
    const bool declarationsExisted = QFileInfo::exists(declarations);
    // The program's file is made there as the environment makes one (a file that was there and the
    // user chose to replace keeps its place until the save has written it), then the window is
    // pointed at it and saves as usual; a failed save leaves the window on its old file.
    if (!m_host.SetProgramPathOf(window, path.toStdString())) {
        Warn(QString::fromUtf8("프로그램 파일의 경로가 너무 깁니다: %1").arg(path));
        return false;
    }
    if (CMemoryHost::WriteProgramFileHeader(path.toStdString(), false) == 0 ||
        m_pPlugin->ILCommand(window, ilcmd::kSaveProgram, 0) == 0) {
        m_host.SetProgramPathOf(window, oldPath.toStdString());
        if (!existed)
            QFile::remove(path);
        if (!declarationsExisted)
            QFile::remove(declarations);
        Warn(QString::fromUtf8("프로그램을 저장할 수 없습니다: %1").arg(path));
        return false;
    }
    m_windows[window].path = path;
    if (QMdiSubWindow* subWindow = GetSubWindow(window))
        subWindow->setWindowTitle(path);
    statusBar()->showMessage(QString::fromUtf8("저장했습니다: %1").arg(path));
    UpdateCommandStates();
    return true;
}

void CVorbelMainFrame::SaveAsByDialog()
{
    if (m_activeWindow == 0)
        return;
    const QString current = GetProgramPath(m_activeWindow);
    const QString path = AskFileName(QString::fromUtf8("다른 이름으로 저장"), current);
    if (!path.isEmpty())
        SaveProgramAs(path);
}

void CVorbelMainFrame::OpenSample()
{
    // The installed sample stays as it is: the user edits a copy of it in the documents folder, and
    // a copy made before is opened again rather than replaced.
    if (m_sampleProgram.isEmpty() || !QFileInfo(m_sampleProgram).isFile()) {
        Warn(QString::fromUtf8("예제 프로그램이 설치되어 있지 않습니다: %1").arg(m_sampleProgram));
        return;
    }
    const QString copy = ProgramFolder() + QLatin1Char('/') + QFileInfo(m_sampleProgram).fileName();
    if (!QFileInfo::exists(copy)) {
        if (!QFile::copy(m_sampleProgram, copy)) {
            Warn(QString::fromUtf8("예제 프로그램을 복사할 수 없습니다: %1").arg(copy));
            return;
        }
        // Its declarations come along (or none, when it has none of its own).
        const auto installed =
            ReadWholeFile(VorbelDeclarationsPath(m_sampleProgram.toStdString()), kVorbelMaxDeclarationsBytes);
        std::string error;
        const std::string copied = VorbelDeclarationsPath(copy.toStdString());
        if (installed ? !SafeSaveFile(copied, *installed, &error)
                      : !CMemoryHost::SaveNoDeclarations(copy.toStdString(), error)) {
            QFile::remove(copy);
            Warn(QString::fromUtf8("예제 프로그램을 복사할 수 없습니다: %1").arg(QString::fromStdString(error)));
            return;
        }
    }
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    // The sample calls a user function of the library: its source goes with it.
    const QDir library(QFileInfo(m_sampleProgram).absolutePath() + QStringLiteral("/library"));
    const QString libraryCopy = ProgramFolder() + QStringLiteral("/library");
    for (const QString& name : library.entryList({QStringLiteral("*.src")}, QDir::Files)) {
        QDir().mkpath(libraryCopy);
        const QString target = libraryCopy + QLatin1Char('/') + name;
        if (!QFileInfo::exists(target) && QFile::copy(library.filePath(name), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    m_host.SetLibraryFolder(libraryCopy.toStdString());
    OpenProgram(copy);
}

void CVorbelMainFrame::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSize size(std::min(1280, free.width() * 9 / 10), std::min(800, free.height() * 9 / 10));
    resize(size);
    move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / 2);
}

void CVorbelMainFrame::OpenActionByDialog()
{
    const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("SFC 액션 열기"), ProgramFolder(),
                                                      QString::fromUtf8("SFC 액션 (*.act *.ACT);;모든 파일 (*)"));
    if (!path.isEmpty())
        OpenAction(path);
}

void CVorbelMainFrame::Broadcast(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (!m_pPlugin)
        return;
    for (const auto& [window, open] : m_windows)
        m_pPlugin->SendILMessage(window, msg, wParam, lParam);
}

void CVorbelMainFrame::StartMonitoring()
{
    if (m_activeWindow == 0 || !m_pPlugin)
        return;
    m_plc.Connect(true);
    m_plc.Run();
    m_host.SetMode(1);

    if (m_pPlugin->SendILMessage(m_activeWindow, ilcmd::kMsgMonitorStart, 1,
                                 reinterpret_cast<std::intptr_t>(m_instanceName.constData())) == 0) {
        m_host.SetMode(0);
        statusBar()->showMessage(QString::fromUtf8("모니터할 변수가 보이는 행에 없습니다."));
        UpdateCommandStates();
        return;
    }
    AnswerMonitorRequests();
    if (auto* timer = findChild<QTimer*>("scanTimer"))
        timer->start(500);
    statusBar()->showMessage(QString::fromUtf8("모니터 중"));
    UpdateCommandStates();
}

void CVorbelMainFrame::EndMonitoring()
{
    if (auto* timer = findChild<QTimer*>("scanTimer"))
        timer->stop();
    // The windows take their mode from the environment's when they hear of the end: it is left
    // first, or they would stay in the PLC's mode and refuse every edit.
    m_plc.Stop();
    m_host.SetMode(0);
    Broadcast(ilcmd::kMsgMonitorEnd, 0, 0);
    statusBar()->showMessage(QString::fromUtf8("준비"));
    UpdateCommandStates();
}

void CVorbelMainFrame::MonitorScan()
{
    m_plc.Scan();
    AnswerMonitorRequests();
}

void CVorbelMainFrame::NextMonitorOption()
{
    static const char* const kTexts[] = {"값 표시: 형식대로(&V)", "값 표시: 10진수(&V)", "값 표시: 16진수(&V)"};
    const int option = (m_host.gRnMonitorOption() + 1) % 3;
    m_host.SetMonitorOption(option);
    for (QAction* action : m_menus.GetSubmenu(kOnlineMenu)->actions())
        if (CQtMenuItems::CommandOf(action) == kCmdMonitorOption)
            action->setText(QString::fromUtf8(kTexts[option]));
    if (m_host.gRnMode() != 0)
        AnswerMonitorRequests();
}

void CVorbelMainFrame::AnswerMonitorRequests()
{
    // The environment fills each window's request from the PLC, then tells the windows (the IL
    // windows draw the values; the variable view lists them).
    for (const auto& [window, open] : m_windows)
        m_host.FillMonitorValues(window, m_plc);
    m_bAnsweringRequests = true;
    Broadcast(0x468, 0, 0);
    m_bAnsweringRequests = false;
}

void CVorbelMainFrame::BeginOnlineEdit()
{
    if (m_activeWindow == 0 || !m_pPlugin || m_host.gRhwndOnLineEdit() != 0)
        return;
    // The PLC runs the program as saved: unsaved lines are saved first, or the edit does not begin.
    if (m_host.NeedSave(m_activeWindow) && m_pPlugin->SaveILProgram(m_activeWindow) == 0)
        return;
    m_plc.Connect(true);
    m_plc.Run();
    m_host.SetAllProgramsInProject(true);
    m_host.SetOnLineEditWindow(m_activeWindow);
    if (m_pPlugin->ILCommand(m_activeWindow, ilcmd::kBeginOnlineEdit, 0) != 1) {
        m_host.SetOnLineEditWindow(0);
        statusBar()->showMessage(QString::fromUtf8("이 창에서는 런 중 수정을 시작할 수 없습니다."));
    } else {
        statusBar()->showMessage(
            QString::fromUtf8("런 중 수정 중: 완료하면 PLC에 반영되고, 취소하면 시작할 때의 프로그램으로 돌아갑니다."));
    }
    UpdateCommandStates();
}

void CVorbelMainFrame::EndOnlineEdit(bool abandon)
{
    const ILWindowId edited = m_host.gRhwndOnLineEdit();
    if (edited == 0 || !m_pPlugin)
        return;
    // Committing takes the edited program to the PLC: saved as it stands.
    if (!abandon && m_pPlugin->SaveILProgram(edited) == 0)
        return;
    const int command = abandon ? ilcmd::kAbandonOnlineEdit : ilcmd::kFinishOnlineEdit;
    m_pPlugin->ILCommand(edited, command, 0);
    m_host.SetOnLineEditWindow(0);
    for (const auto& [window, open] : m_windows)
        if (window != edited)
            m_pPlugin->ILCommand(window, command, 0);
    statusBar()->showMessage(abandon ? QString::fromUtf8("런 중 수정을 취소했습니다.")
                                     : QString::fromUtf8("런 중 수정을 완료했습니다."));
    UpdateCommandStates();
}

void CVorbelMainFrame::BeginDebugging()
{
    if (m_activeWindow == 0 || !m_pPlugin)
        return;
    // Debugging monitors as well: the values stay in view while the PLC stands.
    m_host.SetAllProgramsInProject(true);
    if (m_host.gRnMode() == 0)
        StartMonitoring();
    if (m_host.gRnMode() == 0)
        return;
    m_host.ClearDebugging();
    m_plc.ForgetStop();
    m_debugProgram = m_activeWindow;
    m_host.SetMode(2);
    Broadcast(0x4C0, 0, 0);
    statusBar()->showMessage(QString::fromUtf8("디버그 중: F9로 중단점을 정하고 중단점까지 실행하십시오."));
    UpdateCommandStates();
}

void CVorbelMainFrame::EndDebugging()
{
    Broadcast(0x4C1, 0, 0);
    m_host.ClearDebugging();
    m_plc.ForgetStop();
    m_plc.ClearBreakpoints();
    m_debugProgram = 0;
    m_host.SetAllProgramsInProject(false);
    EndMonitoring();
}

void CVorbelMainFrame::RunToBreak()
{
    // The environment's own run: as continue, from where the PLC stands.
    RunCommand(ilcmd::kDebug4140);
}

void CVorbelMainFrame::RunPlcToStop()
{
    // The PLC runs the program being debugged; a window of a library source runs only as it is called.
    const ILWindowId program = m_windows.count(m_debugProgram) != 0 ? m_debugProgram : m_activeWindow;
    if (program == 0 || m_host.gRnMode() < 2)
        return;
    const std::string main = m_host.ProgramPathOf(program);
    m_host.ClearStop();
    const bool stopped = m_plc.RunUnits(m_host.PlcUnits(program), main, m_host.PlcStops(program));
    AnswerMonitorRequests();
    if (!stopped || m_plc.GetCallStack().empty()) {
        statusBar()->showMessage(QString::fromUtf8("실행 중: 멈출 중단점이 없습니다."));
        if (auto* timer = findChild<QTimer*>("scanTimer"))
            timer->start(500);
        return;
    }
    if (auto* timer = findChild<QTimer*>("scanTimer"))
        timer->stop();
    const CFakePlc::Place stop = m_plc.GetCallStack().back();
    if (stop.unit == main) {
        m_host.SetStop(program, stop.position, 1, m_instanceName.toStdString());
        statusBar()->showMessage(QString::fromUtf8("%1행에서 정지했습니다.").arg(stop.position));
    } else {
        const ILWindowId library = OpenLibraryWindow(stop.unit);
        if (library == 0) {
            statusBar()->showMessage(
                QString::fromUtf8("함수 %1의 소스를 열 수 없습니다.").arg(QString::fromStdString(stop.unit)));
            return;
        }
        m_host.SetLibraryStop(library, stop.unit, stop.position);
        statusBar()->showMessage(QString::fromUtf8("함수 %1의 %2행에서 정지했습니다.")
                                     .arg(QString::fromStdString(stop.unit))
                                     .arg(stop.position));
    }
    Broadcast(0x4C2, 0, 0);
}

ILWindowId CVorbelMainFrame::OpenLibraryWindow(const std::string& name)
{
    const QString source = QString::fromStdString(m_host.LibrarySourceOf(name));
    if (source.isEmpty())
        return 0;
    if (const ILWindowId open = WindowOfFile(source); open != 0)
        return open;
    if (!OpenProgram(source))
        return 0;
    const ILWindowId window = WindowOfFile(source);
    if (window != 0 && m_pPlugin && m_host.gRnMode() != 0) {
        m_pPlugin->SendILMessage(window, ilcmd::kMsgMonitorStart, 1,
                                 reinterpret_cast<std::intptr_t>(m_instanceName.constData()));
        if (m_host.gRnMode() >= 2)
            m_pPlugin->SendILMessage(window, 0x4C0, 0, 0);
    }
    return window;
}

void CVorbelMainFrame::closeEvent(QCloseEvent* event)
{
    // Every IL window closes as its own close would (it may ask to save); one that stays keeps the
    // environment open.
    for (const auto& [window, open] : std::map<ILWindowId, OpenWindow>(m_windows)) {
        if (open.subWindow && !open.subWindow->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void CVorbelMainFrame::ProjectSearch(bool crossReference)
{
    std::vector<CVorbelProjectSearch::Program> programs;
    for (const auto& [window, open] : m_windows)
        programs.push_back({window, open.path});
    if (m_pPlugin)
        CVorbelProjectSearch::Run(this, m_host, *m_pPlugin, programs, crossReference);
}
