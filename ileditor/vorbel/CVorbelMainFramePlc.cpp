// The stand-in environment's PLC sessions with the fake PLC: monitoring and its scans, the run-time
// edit of a program, debugging with its breakpoints and steps, and the library functions the PLC
// runs into.
#include "ileditor/vorbel/CVorbelMainFrame.h"

#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/CQtMenuItems.h"
#include "ileditor/vorbel/CVorbelHost.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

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
    if (m_host.NeedSave(m_activeWindow) && !SaveProgramOf(m_activeWindow))
        return;
    m_plc.Connect(true);
    m_plc.Run();
    m_host.SetAllProgramsInProject(true);
    m_host.SetOnLineEditWindow(m_activeWindow);
    m_onlineEditVariables = m_host.SaveVariableList(m_activeWindow);
    if (m_pPlugin->ILCommand(m_activeWindow, ilcmd::kBeginOnlineEdit, 0) != 1) {
        m_host.SetOnLineEditWindow(0);
        statusBar()->showMessage(QString::fromUtf8("이 창에서는 런 중 수정을 시작할 수 없습니다."));
    } else {
        statusBar()->showMessage(SessionState());
    }
    UpdateCommandStates();
}

void CVorbelMainFrame::EndOnlineEdit(bool abandon)
{
    const ILWindowId edited = m_host.gRhwndOnLineEdit();
    if (edited == 0 || !m_pPlugin)
        return;
    // Committing takes the edited program to the PLC: saved as it stands.
    if (!abandon && !SaveProgramOf(edited))
        return;
    const int command = abandon ? ilcmd::kAbandonOnlineEdit : ilcmd::kFinishOnlineEdit;
    m_pPlugin->ILCommand(edited, command, 0);
    m_host.SetOnLineEditWindow(0);
    // An abandoned edit declares nothing: the variables it declared go with its lines.
    if (abandon) {
        m_host.RestoreVariableList(edited, m_onlineEditVariables);
        m_host.RelistVariables(edited);
    }
    m_onlineEditVariables = {};
    for (const auto& [window, open] : m_windows)
        if (window != edited)
            m_pPlugin->ILCommand(window, command, 0);
    // The edit took the window out of the PLC's session; while the environment still debugs it
    // debugs again, as the 온라인 menu says (the window restarts plain monitoring itself).
    if (m_host.gRnMode() >= 2 && m_windows.count(edited) != 0) {
        m_pPlugin->SendILMessage(edited, ilcmd::kMsgMonitorStart, 1,
                                 reinterpret_cast<std::intptr_t>(m_instanceName.constData()));
        m_pPlugin->SendILMessage(edited, 0x4C0, 0, 0);
        AnswerMonitorRequests();
    }
    statusBar()->showMessage(abandon ? QString::fromUtf8("런 중 수정을 취소했습니다.")
                                     : QString::fromUtf8("런 중 수정을 완료했습니다."));
    UpdateCommandStates();
}

bool CVorbelMainFrame::InDebugSession(ILWindowId window) const
{
    if (window == 0 || m_host.gRnMode() < 2 || m_windows.count(m_debugProgram) == 0 || window == m_debugProgram)
        return true;
    return !m_host.LibraryNameOfSource(m_host.ProgramPathOf(window)).empty();
}

QString CVorbelMainFrame::ProgramNameOf(ILWindowId window) const
{
    return QFileInfo(GetProgramPath(window)).fileName();
}

void CVorbelMainFrame::BeginDebugging()
{
    if (m_activeWindow == 0 || !m_pPlugin)
        return;
    // Begun again where it runs: nothing to begin, and the breakpoints stay.
    if (m_host.gRnMode() >= 2 && InDebugSession(m_activeWindow)) {
        SayDebugState(QString::fromUtf8("%1을(를) 디버그 중입니다.").arg(ProgramNameOf(m_debugProgram)));
        UpdateCommandStates();
        return;
    }
    const bool moved = m_host.gRnMode() >= 2;
    // Debugging monitors as well: the values stay in view while the PLC stands.
    m_host.SetAllProgramsInProject(true);
    if (m_host.gRnMode() == 0)
        StartMonitoring();
    if (m_host.gRnMode() == 0)
        return;
    m_host.ClearDebugging();
    m_plc.ForgetStop();
    m_debugProgram = m_activeWindow;
    m_host.SetDebugProgram(m_host.ProgramPathOf(m_debugProgram));
    // Monitoring began in the program in front then; the program the session moves to is monitored
    // from now on, with the instance its stops are reported for.
    if (moved)
        m_pPlugin->SendILMessage(m_debugProgram, ilcmd::kMsgMonitorStart, 1,
                                 reinterpret_cast<std::intptr_t>(m_instanceName.constData()));
    m_host.SetMode(2);
    Broadcast(0x4C0, 0, 0);
    if (moved)
        AnswerMonitorRequests();
    if (moved)
        SayDebugState(
            QString::fromUtf8("디버그할 프로그램을 %1(으)로 옮겼습니다: F9로 이 프로그램에 중단점을 정하십시오.")
                .arg(ProgramNameOf(m_debugProgram)));
    else
        SayDebugState(QString::fromUtf8("디버그 중: F9로 중단점을 정하고 중단점까지 실행하십시오."));
    UpdateCommandStates();
}

void CVorbelMainFrame::EndDebugging()
{
    Broadcast(0x4C1, 0, 0);
    m_host.ClearDebugging();
    m_plc.ForgetStop();
    m_plc.ClearBreakpoints();
    m_debugProgram = 0;
    m_host.SetDebugProgram({});
    m_debugState.clear();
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
        SayDebugState(QString::fromUtf8("실행 중: 멈출 중단점이 없습니다."));
        if (auto* timer = findChild<QTimer*>("scanTimer"))
            timer->start(500);
        return;
    }
    if (auto* timer = findChild<QTimer*>("scanTimer"))
        timer->stop();
    const CFakePlc::Place stop = m_plc.GetCallStack().back();
    if (stop.unit == main) {
        m_host.SetStop(program, stop.position, 1, m_instanceName.toStdString());
        SayDebugState(QString::fromUtf8("%1의 %2행에서 정지했습니다.").arg(ProgramNameOf(program)).arg(stop.position));
    } else {
        const ILWindowId library = OpenLibraryWindow(stop.unit);
        if (library == 0) {
            SayDebugState(QString::fromUtf8("함수 %1의 소스를 열 수 없습니다.").arg(QString::fromStdString(stop.unit)));
            return;
        }
        m_host.SetLibraryStop(library, stop.unit, stop.position);
        SayDebugState(QString::fromUtf8("함수 %1의 %2행에서 정지했습니다.")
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
