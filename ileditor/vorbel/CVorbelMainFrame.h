#pragma once
// The stand-in PLC programming environment's main window: a multiple-document area whose windows
// are the plug-in's IL windows (each with the environment's variable view above), the environment's
// menus (with the items the plug-in adds and greys) and a fake PLC for monitoring and debugging.
//
// Ownership: the host and the plug-in are the caller's and outlive the window; the IL windows are
// the plug-in's, embedded here and ended through it.
#include "ileditor/host/ILHost.h"
#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "ileditor/shell/CQtMenuItems.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>

class CVorbelHost;
class CVorbelSearchResults;
class ILPlugin;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class CVorbelMainFrame : public QMainWindow {
public:
    // The environment's own commands (beside the shared ones of the IL windows).
    static constexpr int kCmdNew = 57600;
    static constexpr int kCmdOpen = 57601;
    static constexpr int kCmdExit = 57665;
    static constexpr int kCmdMonitorStart = 9101;
    static constexpr int kCmdMonitorEnd = 9102;
    static constexpr int kCmdMonitorScan = 9103;
    static constexpr int kCmdDebugEnd = 9104;
    static constexpr int kCmdRunToBreak = 9105;
    static constexpr int kCmdProjectFind = 9120;
    static constexpr int kCmdCrossReference = 9121;
    static constexpr int kCmdProjectPrint = 9110;
    static constexpr int kCmdOpenAction = 9122;
    static constexpr int kCmdMonitorOption = 9106; // the next display option of the value texts
    static constexpr int kCmdReleaseForces = 9107;
    static constexpr int kCmdOpenSample = 9123;
    // Submenu positions of the menu bar.
    static constexpr int kFileMenu = 0;
    static constexpr int kEditMenu = 1;
    static constexpr int kProjectMenu = 2;
    static constexpr int kILMenu = 3;
    static constexpr int kOnlineMenu = 4;

    CVorbelMainFrame(CVorbelHost& host, ILPlugin* plugin, QWidget* parent = nullptr);
    ~CVorbelMainFrame() override;

    // Opens the program file in a new IL window; false when the plug-in could not open it. A program
    // that is open already is brought forward instead.
    bool OpenProgram(const QString& path);
    // Makes a new, empty program file at path (as the environment makes one: its header and an empty
    // IL section) and opens it; false when the file could not be made or opened.
    bool NewProgram(const QString& path);
    // Saves the active program under path and keeps editing it there; false (nothing changed) when
    // it could not be saved.
    bool SaveProgramAs(const QString& path);
    // Saves the window's program as the environment's save does (its file's header, its own
    // declarations, its lines); false when any part failed, which has said why: the program then
    // still needs its save.
    bool SaveProgramOf(ILWindowId window);
    // The file name the user chooses for a new program or a save under another name ("" cancels).
    // The default asks with a file dialog; the tests answer it themselves.
    void SetFileNameAsker(std::function<QString(const QString& title, const QString& suggested)> asker)
    {
        m_askFileName = std::move(asker);
    }
    // The installed sample program that 파일 > 예제 프로그램 열기 copies into the user's documents.
    void SetSampleProgram(const QString& path) { m_sampleProgram = path; }
    // Sizes and places the main window inside the screen's free area.
    void PlaceOnScreen();
    // Opens an SFC action's IL file (its section at offset 0; an empty file is a new action) in an
    // IL window of the action, owned by a stand-in SFC program window named after the file; false
    // when the plug-in could not open it.
    bool OpenAction(const QString& path);
    // Brings the program of path forward (opening it when it is not open) with the caret on the line
    // that holds record, as a result of the project-wide find or cross reference is chosen; false
    // when the program could not be opened or has no such record (the status bar says so). The
    // search read the program as saved: where found is given and the open window's record no longer
    // holds it (an edit not saved yet), the caret goes to the nearest record that does, and the
    // status bar says so; a message says where none does.
    bool ShowProgramLine(const QString& path, std::int32_t record, const std::string& found = {});
    // The active IL window, 0 when none.
    ILWindowId GetActiveILWindow() const;
    QMdiSubWindow* GetSubWindow(ILWindowId window) const;
    QString GetProgramPath(ILWindowId window) const;
    // Closes the window when the plug-in agrees; true when it closed.
    bool CloseILWindow(ILWindowId window);
    // Runs a command as the menus would: the environment's own, or the active IL window's.
    int RunCommand(int nID);
    // Prints every open program into one PDF as a project printout, then the active one as the action
    // of a stand-in SFC chart (CVorbelMainFramePrint.cpp); 1 when all of it printed.
    int PrintProject();
    CQtMenuItems& GetMenus() { return m_menus; }
    CFakePlc& GetPlc() { return m_plc; }
    // Refreshes the menu items' states from the active IL window.
    void UpdateCommandStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A menu item passed over (the 창 menu's program bringing another program forward) clears the
    // status bar's message with its empty tip: while the PLC's session or a run-time edit speaks for
    // every program, its message stays.
    bool event(QEvent* event) override;

private:
    void BuildMenus();
    // True for the environment's own commands, which no IL window greys.
    static bool IsOwnCommand(int nID);
    // The items of the PLC's session that the environment rules itself (its own, and the IL windows'
    // where a window has no say, as one without the keyboard, which may be in the variable list above
    // its rows): the debugging items act only while it debugs, and not on a program that a run-time
    // edit has taken out of it until the edit ends; a run-time edit begins on the program in front
    // when none is open, and ends from the program in it.
    static bool IsSessionCommand(int nID);
    bool SessionCommandActs(int nID) const;
    void InstallPrinting(bool install);
    void OnSubWindowActivated(QMdiSubWindow* subWindow);
    void OnILWindowClosed(ILWindowId window);
    void OpenByDialog();
    void NewByDialog();
    void SaveAsByDialog();
    // SaveProgramOf for 프로그램 저장 (Ctrl+S) and the close question's 예: the status bar tells how it went.
    bool SaveProgramSaying(ILWindowId window);
    void OpenSample();
    // A program just opened whose rows use names that nothing declares (a copy made without its
    // declarations file, say) is shown as it is, and the user is told which names and which file.
    void SayUndeclaredNames(ILWindowId window, const QString& path);
    // A program just opened whose declarations file was damaged (and moved aside to keptAs): what
    // was wrong, where the file went, and the names its rows use that nothing declares.
    void SayDamagedDeclarations(ILWindowId window, const QString& error, const QString& keptAs);
    // The names the window's rows use that nothing declares, joined with ", "; "" when none.
    QString UndeclaredNamesText(ILWindowId window);
    // The file name with the program extension added when it has none (in either case).
    static QString WithProgramExtension(const QString& path);
    // The folder the file dialogs start in: the user's documents, in a folder of vorbel's own.
    static QString ProgramFolder();
    QString AskFileName(const QString& title, const QString& suggested);
    void Warn(const QString& text);
    void OpenActionByDialog();
    // Puts the plug-in's window frame into a subwindow of the area and activates it.
    void EmbedILWindow(ILWindowId window, QWidget* frame, const QString& path);
    void StartMonitoring();
    void EndMonitoring();
    void MonitorScan();
    // Fills every window's monitor request from the PLC and sends the new values.
    void AnswerMonitorRequests();
    // Switches the value texts to the next display option (as typed, decimal, hexadecimal).
    void NextMonitorOption();
    // A run-time edit of the active program on the fake PLC: the environment opens it for the window
    // (which backs its files up), and ends it by committing the edited program or abandoning it
    // (the window puts the backed-up files back and reloads them).
    void BeginOnlineEdit();
    void EndOnlineEdit(bool abandon);
    // The edited program's variable list at the run-time edit's begin, which an abandon puts back.
    CMemoryHost::VariableList m_onlineEditVariables;
    // The 창 menu lists the open programs each time it opens, the one in front checked.
    void ListWindowsInMenu(QMenu* menu);
    // 계단식 배열: every window at its usual size, stepped down and right from the corner.
    void CascadeWindows();
    // The window at its usual size (fitted to the area) and the index-th step of the cascade.
    void PlaceInCascade(QMdiSubWindow* subWindow, int index);
    // Debugging begins in the active program; begun again in another program, the session moves
    // there and says so (the breakpoints of the program it leaves go with it).
    void BeginDebugging();
    void EndDebugging();
    // Whether the window belongs to the debugging session: the program being debugged or a library
    // source it calls. Breakpoints and steps count only there; elsewhere they are refused, saying so.
    bool InDebugSession(ILWindowId window) const;
    // 컴파일: the environment's check of the program in front, which says what it refuses (a box
    // and the status bar) or that it compiles; false when it refuses something.
    bool CompileActiveProgram();
    // The file name of the window's program, as the status bar names it.
    QString ProgramNameOf(ILWindowId window) const;
    // Runs the PLC from where it stands to the next breakpoint or step break of the window it
    // stands in (or the active one) and reports the stop; without one it keeps scanning.
    void RunPlcToStop();
    // The window of a library function's source, opened (and, while debugging, monitored and
    // debugged as the others) when it is not open; 0 when it cannot be.
    ILWindowId OpenLibraryWindow(const std::string& name);
    void RunToBreak();
    void ProjectSearch(bool crossReference);
    void Broadcast(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);
    ILWindowId WindowOf(QMdiSubWindow* subWindow) const;
    // The window open on the file at path (the same absolute path); 0 when there is none.
    ILWindowId WindowOfFile(const QString& path) const;

    CVorbelHost& m_host;
    ILPlugin* m_pPlugin;
    QMdiArea* m_pMdiArea;
    // The status bar's panes of the caret line's number and of the insert or modify mode.
    QLabel* m_pLinePane = nullptr;
    QLabel* m_pModePane = nullptr;
    QLabel* m_pModeKeyPane = nullptr;
    CQtMenuItems m_menus;
    CFakePlc m_plc;
    struct OpenWindow {
        QMdiSubWindow* subWindow = nullptr;
        QString path;
    };
    std::map<ILWindowId, OpenWindow> m_windows;
    // The stand-in SFC program window of each open action window.
    std::map<ILWindowId, ILWindowId> m_actionOwners;
    ILWindowId m_activeWindow = 0;
    // The program the PLC runs while debugging (its library functions run as it calls them).
    ILWindowId m_debugProgram = 0;
    QByteArray m_instanceName = "Instance1";
    QString m_printFile;
    bool InSession() const;
    // What the PLC's session or the run-time edit is doing, which speaks for every program: the
    // program in the run-time edit, what debugging last reported (begun, running, stopped where),
    // or monitoring; "" outside them.
    QString SessionState() const;
    // Shows what debugging reports of the PLC and keeps it as the session's state until the next.
    void SayDebugState(const QString& text);
    QString m_debugState;
    QString m_sampleProgram;
    // The results pane of the project-wide find and cross reference, made at the first search.
    CVorbelSearchResults* m_pSearchResults = nullptr;
    std::function<QString(const QString&, const QString&)> m_askFileName;
    bool m_bAnsweringRequests = false;
    bool m_bAnswerPending = false;
};
