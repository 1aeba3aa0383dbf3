#pragma once
// The main window: an MDI area for the drawing windows, the menu bar used while no drawing is
// open, seven toolbars with their combo boxes and colour drop-downs, the docking panes "Workspace",
// "Element Tree - View" and "Part List", and the status bar. It runs the simulation clock that
// steps every drawing of a run, turns the engines' fault reports into a stop and a message, owns
// the sound player and the timing chart, launches the PLC environment, the help books and the
// update program, and runs the program's close sequence. Commands start their route here and go to
// the active drawing window first, then to this frame, then to the application.
//
// Ownership: owns its bars, panes, the chart, the sound player and the document groups (the maps
// of the open drawings by title). The drawings that take part in a run are used, not owned.
#include "app/CDocumentGroups.h"
#include "platform/doc/CCmdTarget.h"
#include "platform/doc/CMsgTarget.h"

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

class CAppEngineServices;
class CChartMain;
class CFrameBase;
class CProjectHost;
class CSimulatorApp;
class CSoundPlayer;
class CViewBase;
class CWinAppBase;
class ISimulatedFrame;
class ISimulatedView;
class QComboBox;
class QDockWidget;
class QFontComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

class CMainFrame : public QMainWindow, public CCmdTarget, public CMsgTarget {
    Q_OBJECT
public:
    // Ids of the bars and panes, also the commands that show and hide them.
    enum BarId : std::uint32_t {
        StandardBar = 59392,
        StatusBarId = 59393,
        DrawingBar = 59609,
        ArrangeBar = 59614,
        FontBar = 59610,
        SimulationBar = 59611,
        PartListBar = 59608,
        ZoomBar = 59612,
        WorkspacePane = 59505,
        ElementPane = 59502,
        PartListPane = 59606,
    };
    // Simulation modes: which documents a run steps.
    enum Mode : std::int32_t { modeNone = 0, modeProject = 1, modeWiring = 2, modeOther = 3, modeInvalid = -1 };
    // The colour drop-downs' value for "automatic".
    static constexpr std::uint32_t kAutomaticColour = 0xFF000000u;
    static constexpr std::uintptr_t kSimulationTimer = 1;
    static constexpr int kTickMs = 100;

    // pApp is not owned and may be null (then commands end at this frame and the bars are not
    // bound to a router). The settings, launcher, name maps and tick counter come from pApp when
    // it is a CSimulatorApp.
    explicit CMainFrame(CWinAppBase* pApp = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The drawing window that commands go to: the current MDI child, also while another
    // application has the focus; null when no drawing is open.
    CFrameBase* GetActiveChild() const;
    CDocumentGroups& GetDocumentGroups() { return m_groups; }
    // The project workspace with its Workspace and Part List panes.
    CProjectHost& GetProjectHost() { return *m_pProjectHost; }

    // Status-bar pane 0.
    void ShowCursorPos(int x, int y);
    void SetIdleText();
    void SetZoomText(int nPercent);
    // The zoom box shows the zoom of the drawing window in front (schematic or wiring), in the
    // percent its editor speaks; nothing changes while no drawing window is in front.
    void ShowActiveZoom();

    bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI) override;
    // Runs a command as a menu choice does: ignored when its update rule disables it.
    bool ExecuteCommand(std::uint32_t nID);

    // Bars and panes.
    QToolBar* GetToolBar(std::uint32_t nBarId) const;
    // The screen rectangle of a command's button on the drawing, font or standard bar (empty when
    // none of them shows it): a frame opens its drop-downs under the button.
    QRect GetToolbarButtonRect(std::uint32_t command) const;
    QDockWidget* GetPane(std::uint32_t nPaneId) const;
    QComboBox* GetZoomCombo() const { return m_pZoomCombo; }
    QFontComboBox* GetFontNameCombo() const { return m_pFontNameCombo; }
    QComboBox* GetFontSizeCombo() const { return m_pFontSizeCombo; }
    QToolButton* GetColourButton(std::uint32_t nID) const;
    // The current colour of a drop-down (line 32955, fill 33019, text 33096).
    std::uint32_t GetColour(std::uint32_t nID) const;
    // A colour picked in a drop-down: kept as the current colour and sent to the active drawing.
    void PickColour(std::uint32_t nID, std::uint32_t colour);
    const std::string& GetFontSizeText() const { return m_strFontSize; }
    const std::string& GetFontNameText() const { return m_strFontName; }

    // Simulation clock.
    bool IsSimulating() const { return m_nSimulating != 0; }
    bool IsPaused() const { return m_nPaused != 0; }
    std::int32_t GetStoredMode() const { return m_nSimulationMode; }
    std::int32_t GetSimulationMode() const;
    bool StartDocumentsSimulation(std::int32_t nMode);
    void StepDocumentsSimulation(std::int32_t nMode);
    void StopDocumentsSimulation(std::int32_t nMode);
    void OnSimulationStart();
    void OnSimulationPause();
    void OnSimulationStop();
    // One tick of timer 1.
    void OnTimer();
    // A fault report of an engine (message 0x1F58).
    void OnSimulationMessage(std::uint32_t nCode);
    CChartMain& GetChart() { return *m_pChart; }

    // Sound effects.
    std::uint32_t PlaySound(int nEffect);
    void StopSound(std::uint32_t source);
    void StopAllSounds();
    void SetSoundOn(bool bOn) { m_bSoundOn = bOn; }
    bool IsSoundOn() const { return m_bSoundOn; }

    // Set while a drawing shows its print preview; the close sequence then saves nothing.
    void SetPrintPreview(bool bOn) { m_bPrintPreview = bOn; }

    // Opening files: the project workspace gives the frame its opener, which opens a path by its
    // extension. Until then forwarded and pending files are kept but nothing is opened.
    void SetFileOpener(std::function<void(const std::string&)> opener) { m_fileOpener = std::move(opener); }
    bool HasFileOpener() const { return bool(m_fileOpener); }
    void OpenByExtension(const std::string& path);
    // A practice example named by a help page: opened as an untitled copy (see CProjectWorkspace).
    void OpenExample(const std::string& path);
    // A file named on the command line or by a second start: an installed practice example (as
    // the example launcher names it) opens as an untitled copy, any other file by its extension.
    void OpenRequestedFile(const std::string& path);
    // What "사용 설명서" says where the desktop has nothing to open the manual with.
    static std::string ManualNotOpenedText(const std::string& path);
    bool IsInstalledExample(const std::string& path) const;
    // A document or program to be launched that is not there: the user is told (true). False when
    // it is there.
    bool ReportMissingLaunch(const std::string& path);
    // A request of a second start: its text, "$"-terminated. Dropped while simulating (false).
    // Requests wait in order and are opened at a later command or update, one at a time and
    // only when no modal loop runs (IsOpenDeferred).
    bool OnCopyData(const std::string& text);
    // The oldest waiting forwarded path; empty when none waits.
    const std::string& GetForwardedPath() const;
    std::size_t GetForwardedCount() const { return m_forwardedPaths.size(); }
    static constexpr std::size_t kMaxForwarded = 16;
    // Opens the file named on the command line, once.
    void OpenPendingFile();

    // The element description window of the schematic view; deleted by command 2029.
    void SetDescriptionWindow(QWidget* pWindow);

    // Writes the bar state and window position to the settings, and restores them.
    void SaveBarState();
    bool RestoreBarState();

    void ShowTextbook();
    // The examples index, as the install folder lays it out; the wiring windows open it as well.
    static constexpr const char* kExamplesBook = "\\Library\\Example_chm\\zv_example.chm";
    // Starts the PLC programming environment from the install folder; false when it is not
    // there (told to the user only when bReportMissing).
    bool StartPlcEnvironment(bool bReportMissing = true);

    // The menu of the bars and panes: shows and hides each, as the View menu of a drawing does.
    QMenu* createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenuBar();
    void CreateAccelerators();
    void CreateStatusBar();
    void CreatePanes();
    void CreateToolBars();
    void CreateCombos();
    void RegisterCommands();
    void FillRecentMenu(QMenu* menu, bool bProjects);
    void OnZoomChosen();
    void OnZoomEntered();
    // The zoom box shows the active wiring view's zoom; nothing for other windows.
    void ShowWiringZoom();
    // The Workspace tree highlights the active drawing window's item, under its title as it changes.
    void FollowActiveWindowInTree();
    void OnUpdateProgram();
    void OnTimingChart();
    void OpenHelpBook(const std::string& windowsSubPath);
    // False when the program is not there (told to the user only when bReportMissing).
    bool StartProgram(const std::string& windowsSubPath, const char* linuxName, bool bReportMissing = true);
    CSimulatorApp* SimApp() const;
    ISimulatedView* ViewOf(class CCircuitItem* pItem) const;
    // The view of the item's schematic, its engine given the program's services first; null without one.
    ISimulatedView* PrepareView(class CCircuitItem* pItem);

    CWinAppBase* m_pApp;
    QMdiArea* m_pMdiArea; // child widget
    CDocumentGroups m_groups;
    std::unique_ptr<CProjectHost> m_pProjectHost; // after the groups: it goes before them
    std::unique_ptr<CChartMain> m_pChart;
    std::unique_ptr<CSoundPlayer> m_pSoundPlayer;
    std::unique_ptr<CAppEngineServices> m_pEngineServices; // handed to every schematic engine of a run

    std::map<std::uint32_t, QToolBar*> m_toolBars; // children
    std::map<std::uint32_t, QDockWidget*> m_panes; // children
    std::map<std::uint32_t, QToolButton*> m_colourButtons;
    std::map<std::uint32_t, std::uint32_t> m_colours;
    QFontComboBox* m_pFontNameCombo = nullptr;
    QMetaObject::Connection m_activeTitleWatch; // the active drawing window's title changes
    QMetaObject::Connection m_treeFollow;       // the drawing area's activation, for the tree
    QComboBox* m_pFontSizeCombo = nullptr;
    QComboBox* m_pZoomCombo = nullptr;
    QPointer<QWidget> m_pDescriptionWindow;

    std::string m_strFontSize;
    std::string m_strFontName;
    // Requests of second starts, oldest first (at most kMaxForwarded).
    std::deque<std::string> m_forwardedPaths;
    std::function<void(const std::string&)> m_fileOpener;
    // Nesting of command routes and file opens now running: a forwarded file waits for both to end.
    int m_nRouteDepth = 0;
    int m_nOpenDepth = 0;

    // Simulation clock state.
    std::int32_t m_nSimulating = 0;
    std::int32_t m_nPaused = 0;
    std::int32_t m_nSimulationMode = modeNone;
    std::int32_t m_nFaultShown = 0;
    QPointer<CViewBase> m_pStartedViewWidget; // the view started in mode 3
    ISimulatedView* m_pStartedView = nullptr;
    QPointer<QObject> m_pStartedFrameObject; // the wiring frame started in mode 2
    ISimulatedFrame* m_pStartedFrame = nullptr;
    bool m_bInStep = false;
    std::uint32_t m_nDeferredFault = 0;

    bool m_bPrintPreview = false;
    bool m_bSoundOn = true;

    // Whether a forwarded file must wait: a command or an open is under way, or a modal loop runs.
    bool IsOpenDeferred() const;
    void OpenNextForwarded();
};
