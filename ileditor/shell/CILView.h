#pragma once
// The editor view of an IL window: the statement and comment combo boxes, the column header and the
// line window below them. The view builds the window's state records when it is created, loads the
// program, lays its children out for editing or monitoring, follows the header's column drags, and
// answers the environment's messages through its dispatcher (start and end of monitoring and
// debugging, breakpoints, the save question, compiling, SFC run-time edits). Every handler locks the
// window's records for its length only.
//
// Ownership: the view is a widget of its frame's splitter and owns its children; the records are
// blocks of the host, made at creation and freed at destruction.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CILChildFrame;
class CILDoc;
class CILLineWindow;
class QComboBox;
class QHeaderView;
class QStandardItemModel;
struct ILEditState;

// The instance a window monitors, as the frame hands it to the variable view.
struct ILMonitoredInstance {
    std::uint32_t resourceNo = 0;
    std::string instanceName; // CP949
};

class CILView : public QWidget {
public:
    CILView(ILHost& host, CILChildFrame& frame, QWidget* parent);
    ~CILView() override;

    // The view's creation: the records, the children and the program; 0 done, -1 failed.
    int OnCreate();
    // The view's destruction: the records and blocks freed, the environment told.
    void OnDestroy();

    ILWindowId GetWindowId() const { return m_window; }
    CILChildFrame& GetFrame() const { return m_frame; }
    CILDoc* GetDocument() const;
    ILHost& GetHost() const { return m_host; }

    QComboBox* GetStatementCombo() const { return m_pStatement; }
    QComboBox* GetCommentCombo() const { return m_pComment; }
    QHeaderView* GetHeader() const { return m_pHeader; }
    CILLineWindow* GetLineWindow() const { return m_pLineWindow; }

    int GetCharWidth() const { return m_nCharWidth; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetCharSize() const { return m_nCharSize; }
    int GetFindWasRun() const { return m_nFindWasRun; }
    void SetFindWasRun(int value) { m_nFindWasRun = value; }
    // The window's mode (0 editing, 1 or more monitoring, 2 or more debugging); 0 without records.
    int GetMode() const;
    bool IsSfcAction() const;
    ILMonitoredInstance MonitoredInstance() const;

    // The environment's and the frame's messages; the handler's answer.
    std::intptr_t sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    // Activation of the view (the frame's pane (1,0) became or stopped being the active view).
    void OnActivateView(bool activate);
    // While monitoring: the value column widened to width pixels when it is narrower (the header's
    // section and the columns after it move with it); it never narrows, so that it does not jump with
    // every scan.
    void WidenValueColumn(int width);
    // Lays the children out for editing or monitoring (the line window and the header).
    void PlaceILLayout(bool monitoring);
    // Places the header for the mode and the horizontal scroll position.
    void PlaceILHeader(bool monitoring);
    // The header's divider of item moved from oldWidth to newWidth.
    void OnHeaderTrack(int item, int oldWidth, int newWidth);
    // Keys and characters typed on the view.
    void OnKeyDown(int key);
    void OnChar(int character);

    // A modal dialog of the environment disables the view for its length.
    void BeginModalState() { setEnabled(false); }
    void EndModalState() { setEnabled(true); }
    void OnUpdate() { update(); }

    // SetILSize and SetCharSize of the view's font.
    void SetILSize();
    void SetCharSize();
    // The view's context menu at the screen point: the environment's project submenu, for the
    // active frame only, with the add-program item on top while editing a program.
    void ShowILContextMenu(const QPoint& globalPos);

    // The window's breakpoints when a run-time edit began, put back with its lines when the edit is
    // abandoned: the edit moved them with the lines it changed.
    void KeepRunTimeEditBreakPoints();
    void PutBackRunTimeEditBreakPoints();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Message handlers; each locks the records itself.
    int OnWMInsOver();
    int OnMMStart(std::intptr_t wParam, std::intptr_t lParam);
    int OnMMEnd(std::intptr_t wParam, std::intptr_t lParam);
    std::intptr_t OnMMRetData();
    int OnWMVarDrag();
    int OnWMDeleteBreak(std::intptr_t lParam);
    int OnWMDeleteAllBreak();
    int OnWMDebugStart();
    int OnWMDebugEnd();
    int OnWMBreaked();
    int OnWMDebugMenuChange();
    int OnWMQuerySave();
    int OnWMUpdateMPS();
    int OnWMDeletePCIMem();
    int OnWMUpdatePCIMem();
    int OnWMVarDeleted(std::intptr_t wParam, std::intptr_t lParam);
    int OnWMSaveSRCWhenCompile(std::intptr_t lParam);
    int OnWMSavePCIWhenCompile();
    int OnWMReloadSrc();
    int OnWMQclose(std::intptr_t wParam);
    int OnClose();
    int OnWMSFCStartOnLineEdit();
    int OnWMSFCOnLineEditDone();
    int OnWMSFCEndOnLineEdit();
    std::intptr_t ToLineWindow(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    // Facts about the window's program.
    ILBlockId ProgramBlock() const; // the program's block (an action's: its SFC program's)
    ILWindowId OwnerWindow() const; // an action's SFC program window, 0 for a program
    std::string ProgramPath() const;
    std::string ActionName() const;
    // Whether a run-time edit is open in this frame (for an action: in its SFC program).
    bool InRunTimeEdit() const;
    bool IsActiveFrame() const;
    // gRnMode when the program is a library source or in the project, else 0.
    int ProgramMode() const;
    // This window's identity for monitoring and debugging requests.
    ILMonitorInfo MakeMonitorInfo(const ILEditState& state) const;
    bool BreakEntryIsOurs(const ILBreakRecord& entry, const ILEditState& state) const;
    static bool BreakEntryIsOf(const ILBreakRecord& entry, const ILMonitorInfo& owner);
    // The entries of the environment's breakpoint list that belong to owner (this window's identity),
    // in the list's order.
    std::vector<ILBreakRecord> OurBreakPoints(const ILMonitorInfo& owner) const;
    bool StopIsOurs(const ILBreakRecord& stop, const ILEditState& state) const;
    // The line where the PLC stopped in this window, -1 when it did not.
    int FindILStopLine(const ILEditState& state) const;
    void FillMonitorInfo(ILEditState& state);
    void RestoreTitle();
    void ShowEditingChildren(bool show);
    void ShowMessage(int stringId);

    ILHost& m_host;
    CILChildFrame& m_frame;
    ILWindowId m_window;
    int m_nCharWidth = 8;
    int m_nLineHeight = 16;
    int m_nCharSize = 12;
    int m_leftMargin = 10;
    int m_topMargin = 5;
    int m_rightEdge = 0;
    int m_nFindWasRun = 0;
    QComboBox* m_pStatement = nullptr;
    QComboBox* m_pComment = nullptr;
    QHeaderView* m_pHeader = nullptr;
    QStandardItemModel* m_pHeaderModel = nullptr;
    CILLineWindow* m_pLineWindow = nullptr;
    // The value column stands in the header (monitoring start inserted it), and what it displaced.
    bool m_bValueColumn = false;
    std::array<std::uint32_t, 9> m_colWidthBeforeValue{};
    std::uint16_t m_colX7BeforeValue = 0;
    bool m_bMonitoringLayout = false;
    bool m_bTrackingHeader = false;
    bool m_bDestroyed = false;
    // The breakpoints at a run-time edit's begin, and whose they are: the monitoring the edit ends
    // forgets the instance, and the abandon must still find the ones the edit moved.
    std::vector<ILBreakRecord> m_runTimeEditBreaks;
    ILMonitorInfo m_runTimeEditOwner{};
};
