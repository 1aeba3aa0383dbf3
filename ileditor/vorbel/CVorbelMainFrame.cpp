#include "ileditor/vorbel/CVorbelMainFrame.h"

#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CVorbelForceDialog.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelProjectSearch.h"
#include "ileditor/vorbel/CVorbelSearchResults.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/vorbel/CVorbelSubWindow.h"
#include "platform/text/CodePage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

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
    // Closing the program in front brings forward the one used before it (the 창 menu still lists
    // them in the order they were opened).
    m_pMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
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
        else if (type == 13 || type == 14)
            m_plc.ForceValue(name, type, dialog.GetValueField()); // a real as typed, not as a counter shows it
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
    // The plug-in brings forward the window the PLC stopped in.
    m_host.SetWindowActivator([this](ILWindowId window) {
        QMdiSubWindow* sub = GetSubWindow(window);
        if (!sub)
            return 0;
        if (m_pMdiArea->activeSubWindow() != sub)
            m_pMdiArea->setActiveSubWindow(sub);
        return 1;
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
    // The close question's 예 asks the environment to save the window's program, as 프로그램 저장 does.
    m_host.SetSaveHandler([this](ILWindowId window) { return SaveProgramSaying(window); });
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
    m_host.SetWindowActivator(nullptr);
    InstallPrinting(false);
    m_host.SetForceHandler(nullptr);
    m_host.SetValueTextMaker(nullptr);
    m_host.SetRunHandler(nullptr);
    m_host.SetSaveHandler(nullptr);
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
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { ListWindowsInMenu(windowMenu); });
    ListWindowsInMenu(windowMenu);
    for (QMenu* menu : submenus) {
        connect(menu, &QMenu::triggered, this, [this](QAction* action) {
            if (const int nID = CQtMenuItems::CommandOf(action))
                RunCommand(nID);
        });
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
    }
}

void CVorbelMainFrame::ListWindowsInMenu(QMenu* menu)
{
    menu->clear();
    menu->addAction(QString::fromUtf8("계단식 배열(&C)"), this, [this] { CascadeWindows(); });
    menu->addAction(QString::fromUtf8("바둑판식 배열(&T)"), m_pMdiArea, &QMdiArea::tileSubWindows);
    const QList<QMdiSubWindow*> subWindows = m_pMdiArea->subWindowList();
    if (!subWindows.isEmpty())
        menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow* sub : subWindows) {
        const ILWindowId window = WindowOf(sub);
        const QString name = window != 0 ? QFileInfo(GetProgramPath(window)).fileName() : sub->windowTitle();
        ++number;
        QAction* item = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(name) : name);
        item->setCheckable(true);
        item->setChecked(sub == m_pMdiArea->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub)
                m_pMdiArea->setActiveSubWindow(sub);
        });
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

void CVorbelMainFrame::EmbedILWindow(ILWindowId window, QWidget* frame, const QString& path)
{
    auto* subWindow = new CVorbelSubWindow([this, window] { OnILWindowClosed(window); });
    subWindow->setWidget(frame);
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->setWindowTitle(path);
    m_windows[window] = {subWindow, path};
    m_pMdiArea->addSubWindow(subWindow);
    PlaceInCascade(subWindow, static_cast<int>(m_windows.size() - 1));
    subWindow->show();
    m_pMdiArea->setActiveSubWindow(subWindow);
    OnSubWindowActivated(subWindow);
}

void CVorbelMainFrame::PlaceInCascade(QMdiSubWindow* subWindow, int index)
{
    // Inside the area, whatever its size: the window at its usual size, each a step further down and
    // right, back to the corner once the next step would cross the area's edge.
    // (An area not shown yet has no size of its own: the window takes its usual one.)
    const QSize usual(900, 560);
    const QSize area = m_pMdiArea->isVisible() ? m_pMdiArea->viewport()->size() : usual;
    const QSize size(std::max(320, std::min(usual.width(), area.width())),
                     std::max(240, std::min(usual.height(), area.height())));
    subWindow->resize(size);
    constexpr int kCascadeStep = 28;
    const int step = index * kCascadeStep;
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    const int offset = room > 0 ? step % (room + 1) : 0;
    subWindow->move(offset, offset);
}

void CVorbelMainFrame::CascadeWindows()
{
    // Qt's own cascade keeps each window's size (the tiled one, a few hundred pixels, after 바둑판식
    // 배열): cascaded, the windows take their usual size again, in the order they were opened, the
    // one in front staying in front.
    QMdiSubWindow* front = m_pMdiArea->activeSubWindow();
    int index = 0;
    for (QMdiSubWindow* subWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (subWindow->isMinimized() || subWindow->isMaximized())
            subWindow->showNormal();
        PlaceInCascade(subWindow, index++);
        subWindow->raise();
    }
    if (front)
        m_pMdiArea->setActiveSubWindow(front);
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
    // A message about the program left behind (where it was saved, what it lacks) is not the next
    // one's: the next shows what the PLC's session or a run-time edit is doing, which speaks for every
    // program, or else that the environment is ready.
    if (window != 0 && InSession())
        statusBar()->showMessage(SessionState());
    else if (m_activeWindow != 0 && window != 0)
        statusBar()->showMessage(QString::fromUtf8("준비"));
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
            // The environment's own items keep their state, but for its debugging items; every other
            // one is an IL window's.
            if (nID == kCmdRunToBreak) {
                action->setEnabled(SessionCommandActs(nID));
                continue;
            }
            // Debugging ends where it runs.
            if (nID == kCmdDebugEnd) {
                action->setEnabled(m_host.gRnMode() >= 2);
                continue;
            }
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
            case ILItemState::route:
                // The fake PLC may always be debugged, but not while a program is edited at run time.
                if (nID == ilcmd::kBeginDebug)
                    action->setEnabled(m_host.gRhwndOnLineEdit() == 0);
                // Variables are declared while nothing is monitored, as the window's own rule has it.
                else if (nID == ilcmd::kVariables)
                    action->setEnabled(m_host.gRnMode() == 0);
                else
                    action->setEnabled(!IsSessionCommand(nID) || SessionCommandActs(nID));
                break;
            }
            if (state.textId != 0)
                action->setText(VorbelMainFrameString(state.textId));
        }
    }
}

bool CVorbelMainFrame::InSession() const
{
    return m_host.gRnMode() != 0 || m_host.gRhwndOnLineEdit() != 0;
}

QString CVorbelMainFrame::SessionState() const
{
    if (const ILWindowId edited = m_host.gRhwndOnLineEdit(); edited != 0)
        return QString::fromUtf8(
                   "런 중 수정 중 (%1): 완료하면 PLC에 반영되고, 취소하면 시작할 때의 프로그램으로 돌아갑니다.")
            .arg(QFileInfo(GetProgramPath(edited)).fileName());
    if (m_host.gRnMode() >= 2)
        return m_debugState.isEmpty() ? QString::fromUtf8("디버그 중") : m_debugState;
    if (m_host.gRnMode() != 0)
        return QString::fromUtf8("모니터 중");
    return QString();
}

void CVorbelMainFrame::SayDebugState(const QString& text)
{
    m_debugState = text;
    statusBar()->showMessage(text);
}

bool CVorbelMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip && InSession() && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        statusBar()->showMessage(SessionState());
        return true;
    }
    return QMainWindow::event(event);
}

bool CVorbelMainFrame::IsSessionCommand(int nID)
{
    using namespace ilcmd;
    return nID == kCmdRunToBreak || nID == kDebug4140 || nID == kDebugStep || nID == kDebugContinue ||
           nID == kToggleBreakpoint || nID == kDebug4147 || nID == kBeginOnlineEdit || nID == kFinishOnlineEdit ||
           nID == kAbandonOnlineEdit;
}

bool CVorbelMainFrame::SessionCommandActs(int nID) const
{
    using namespace ilcmd;
    const ILWindowId edited = m_host.gRhwndOnLineEdit();
    if (m_activeWindow == 0)
        return false;
    switch (nID) {
    case kBeginOnlineEdit: {
        const ILEnvironmentFacts facts = m_host.GetILEnvironmentFacts();
        return edited == 0 && facts.connected && facts.allowStartOnlineEdit && !facts.simulator;
    }
    case kFinishOnlineEdit:
    case kAbandonOnlineEdit: return edited == m_activeWindow;
    default: return m_host.gRnMode() >= 2 && edited != m_activeWindow;
    }
}

bool CVorbelMainFrame::IsOwnCommand(int nID)
{
    return nID == kCmdNew || nID == kCmdOpen || nID == kCmdExit || (nID >= kCmdMonitorStart && nID <= kCmdOpenSample);
}

int CVorbelMainFrame::RunCommand(int nID)
{
    using namespace ilcmd;
    // A breakpoint or a step in a program the PLC does not run while debugging would never stop it.
    if ((nID == kToggleBreakpoint || nID == kDebugStep || nID == kDebug4147 || nID == kDebugContinue) &&
        !InDebugSession(m_activeWindow)) {
        SayDebugState(QString::fromUtf8("%1은(는) 디버그 중인 프로그램이 아닙니다: 중단점과 스텝은 %2에서 정하십시오. "
                                        "이 프로그램을 디버그하려면 디버그 시작을 고르십시오.")
                          .arg(ProgramNameOf(m_activeWindow), ProgramNameOf(m_debugProgram)));
        return 0;
    }
    switch (nID) {
    case kCmdNew: NewByDialog(); return 1;
    case kCmdOpen: OpenByDialog(); return 1;
    case kCmdOpenSample: OpenSample(); return 1;
    case kSaveProgramAs: SaveAsByDialog(); return 1;
    case kSaveProgram:
        // An SFC action is stored with its SFC program, not by itself.
        if (m_activeWindow != 0 && m_actionOwners.count(m_activeWindow) == 0)
            return SaveProgramSaying(m_activeWindow) ? 1 : 0;
        break;
    case kCmdReleaseForces:
        m_plc.ReleaseAll();
        if (m_host.gRnMode() != 0)
            AnswerMonitorRequests();
        statusBar()->showMessage(QString::fromUtf8("강제 설정을 모두 해제했습니다."));
        return 1;
    case kCmdOpenAction: OpenActionByDialog(); return 1;
    // The environment declares the program's variables: a name and its type, an array among them.
    case kVariables:
        if (m_activeWindow == 0 || m_host.gRnMode() != 0 || !m_host.DeclareByDialog(m_activeWindow))
            return 0;
        UpdateCommandStates();
        return 1;
    // The view's context menu offers adding a program to the project: the stand-in opens one.
    case kAddProgram: OpenByDialog(); return 1;
    case kCmdExit: close(); return 1;
    case kCmdMonitorStart: StartMonitoring(); return 1;
    case kCmdMonitorEnd: EndMonitoring(); return 1;
    case kCmdMonitorScan: MonitorScan(); return 1;
    case kCmdMonitorOption: NextMonitorOption(); return 1;
    case kCmdDebugEnd: EndDebugging(); return 1;
    case kCompile: return CompileActiveProgram() ? 1 : 0;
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

bool CVorbelMainFrame::CompileActiveProgram()
{
    if (m_activeWindow == 0)
        return false;
    const std::vector<std::string> problems = m_host.CompileProblems(m_activeWindow);
    const QString program = ProgramNameOf(m_activeWindow);
    if (problems.empty()) {
        statusBar()->showMessage(QString::fromUtf8("%1을(를) 컴파일했습니다: 오류가 없습니다.").arg(program));
        return true;
    }
    std::string text = QString::fromUtf8("%1 컴파일 오류 %2개:").arg(program).arg(problems.size()).toStdString();
    for (const std::string& problem : problems)
        text += "\n" + problem;
    statusBar()->showMessage(QString::fromUtf8("%1 컴파일 오류 %2개: %3")
                                 .arg(program)
                                 .arg(problems.size())
                                 .arg(QString::fromStdString(problems.front())));
    m_host.ILMessageBox(0, Utf8ToCp949(text), "Vorbel", kILMbIconStop);
    return false;
}

void CVorbelMainFrame::Warn(const QString& text)
{
    statusBar()->showMessage(text);
    if (m_host.HasMessageOwner())
        QMessageBox::warning(this, QStringLiteral("Vorbel"), text);
}

void CVorbelMainFrame::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QSize size(std::min(1280, free.width() * 9 / 10), std::min(800, free.height() * 9 / 10));
    resize(size);
    move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / 2);
}

void CVorbelMainFrame::Broadcast(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (!m_pPlugin)
        return;
    for (const auto& [window, open] : m_windows)
        m_pPlugin->SendILMessage(window, msg, wParam, lParam);
}

void CVorbelMainFrame::closeEvent(QCloseEvent* event)
{
    // Every IL window closes as its own close would (it may ask to save); one that stays keeps the
    // environment open. The program in a run-time edit refuses to close: it is asked first, so that
    // no other program has closed when the environment stays.
    std::vector<std::pair<ILWindowId, OpenWindow>> order(m_windows.begin(), m_windows.end());
    std::stable_partition(order.begin(), order.end(),
                          [this](const auto& entry) { return entry.first == m_host.gRhwndOnLineEdit(); });
    for (const auto& [window, open] : order) {
        if (open.subWindow && !open.subWindow->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void CVorbelMainFrame::ProjectSearch(bool crossReference)
{
    if (!m_pPlugin)
        return;
    std::vector<CVorbelProjectSearch::Program> programs;
    for (const auto& [window, open] : m_windows)
        programs.push_back({window, open.path});
    std::vector<CVorbelProjectSearch::Result> results;
    QString title;
    if (crossReference) {
        title = QString::fromUtf8("상호 참조");
        results = CVorbelProjectSearch::CrossReference(m_host, *m_pPlugin, programs);
    } else {
        QString text;
        if (!CVorbelProjectSearch::AskFindText(this, text))
            return;
        title = QString::fromUtf8("프로젝트에서 찾기: %1").arg(text);
        results = CVorbelProjectSearch::Find(m_host, *m_pPlugin, programs, Utf8ToCp949(text.toStdString()), false);
    }
    if (!m_pSearchResults) {
        m_pSearchResults =
            new CVorbelSearchResults(this, [this](const QString& path, std::int32_t record, const std::string& found) {
                ShowProgramLine(path, record, found);
            });
        addDockWidget(Qt::BottomDockWidgetArea, m_pSearchResults);
        // A strip below the programs, not half the window: the programs stay in sight.
        resizeDocks({m_pSearchResults}, {std::max(120, height() / 5)}, Qt::Vertical);
    }
    m_pSearchResults->ShowResults(title, results, programs.size());
}

bool CVorbelMainFrame::ShowProgramLine(const QString& path, std::int32_t record, const std::string& found)
{
    if (!m_pPlugin)
        return false;
    // A program closed since the search opens again.
    if (const ILWindowId open = WindowOfFile(path); open != 0)
        m_pMdiArea->setActiveSubWindow(m_windows[open].subWindow);
    else if (!OpenProgram(path))
        return false;
    const ILWindowId window = WindowOfFile(path);
    QMdiSubWindow* subWindow = GetSubWindow(window);
    if (window == 0 || !subWindow)
        return false;
    // The program's window inside what the area shows (the results pane took its lower part), so
    // that the row is in sight once the window has scrolled it into its own view.
    const QRect area = m_pMdiArea->viewport()->rect();
    if (!subWindow->isMaximized() && !area.contains(subWindow->geometry())) {
        QRect placed(subWindow->geometry().topLeft(), subWindow->size().boundedTo(area.size()));
        placed.moveTo(std::clamp(placed.left(), 0, area.width() - placed.width()),
                      std::clamp(placed.top(), 0, area.height() - placed.height()));
        subWindow->setGeometry(placed);
        // The window's rows take their new height before they are scrolled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    // The search read the saved file; the window holds what is being edited. The record that holds
    // what was found is the one nearest to where the saved file had it.
    QString moved;
    if (!found.empty()) {
        const std::uint32_t count = m_host.MemCount(ILHost::kILLineArray, window);
        std::vector<ILLine> lines(count);
        if (count > 0 && m_host.MemRecordSize(ILHost::kILLineArray, window) == sizeof(ILLine)) {
            const ILBlockId held = m_host.MemRead(ILHost::kILLineArray, window, 0, count);
            if (const ILBlockView bytes = m_host.BlockLock(held); bytes.data) {
                std::memcpy(lines.data(), bytes.data, std::size_t(count) * sizeof(ILLine));
                m_host.BlockUnlock(held);
            }
        }
        auto holds = [&](std::int64_t at) {
            return at >= 0 && at + 1 < static_cast<std::int64_t>(lines.size()) &&
                   ILGetText(lines[static_cast<std::size_t>(at)].operand).find(found) != std::string::npos;
        };
        if (!holds(record)) {
            std::int64_t nearest = -1;
            for (std::int64_t d = 1; nearest < 0 && d < static_cast<std::int64_t>(lines.size()) + record; ++d)
                nearest = holds(record - d) ? record - d : holds(record + d) ? record + d : -1;
            const QString name = QFileInfo(path).fileName();
            const QString what = QString::fromStdString(Cp949ToUtf8(found));
            if (nearest < 0) {
                Warn(QString::fromUtf8("'%1' 은(는) 이제 %2에 없습니다 (검색은 저장된 프로그램을 읽었고, 그 뒤에 "
                                       "프로그램이 바뀌었습니다).")
                         .arg(what, name));
                return false;
            }
            moved = QString::fromUtf8("'%1' 은(는) 저장하지 않은 편집으로 행 %2에서 행 %3(으)로 옮겨졌습니다.")
                        .arg(what)
                        .arg(record)
                        .arg(nearest);
            record = static_cast<std::int32_t>(nearest);
        }
    }
    // The environment's find result as the window reads it: the record index at byte 44.
    constexpr std::size_t kFoundLineBlockBytes = 48;
    constexpr std::size_t kFoundLineRecordAt = 44;
    const ILBlockId block = m_host.BlockAlloc(kFoundLineBlockBytes);
    bool written = false;
    if (const ILBlockView bytes = m_host.BlockLock(block); bytes.data) {
        ILPutI32(bytes.data + kFoundLineRecordAt, record);
        m_host.BlockUnlock(block);
        written = true;
    }
    const bool shown =
        written && m_pPlugin->SendILMessage(window, ilmsg::kMoveToFind, static_cast<std::intptr_t>(block), 0) != 0;
    m_host.BlockFree(block);
    // The keyboard goes back to the program, where it was in it (its rows, as a rule).
    QWidget* frame = subWindow->widget();
    if (QWidget* last = frame ? frame->focusWidget() : nullptr)
        last->setFocus(Qt::OtherFocusReason);
    else if (frame)
        frame->setFocus(Qt::OtherFocusReason);
    if (!shown)
        statusBar()->showMessage(QString::fromUtf8("%1에 행 %2이(가) 없습니다 (검색 뒤에 프로그램이 바뀌었습니다).")
                                     .arg(QFileInfo(path).fileName())
                                     .arg(record));
    else if (!moved.isEmpty())
        statusBar()->showMessage(moved);
    return shown;
}
