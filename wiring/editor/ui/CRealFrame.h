#pragma once
// The window of one wiring drawing inside the main frame's window area. The wiring menu, toolbar,
// accelerators and context-menu choices arrive here as numbered commands (OnCmdMsg, with an update
// rule each) and become operations of the document, of the view's command processor, of the view
// and of the application (through IRealFrameHost). The frame saves the drawing (never losing work:
// a cancelled file dialog, a refusal of the project tree or a failed write keep the drawing
// modified and the window open), exports it as an enhanced metafile, switches the symbol standard,
// keeps the marker texts "On DrawingLine" and "On Simulation" in the drawing while wires are drawn
// or the simulation runs, and offers the application's simulation clock the start, step and stop
// of its document's simulation (starting hides the grid, stopping restores it as it was).
//
// It is also the editor host of its view's command processor: prompts, the property sheet, the
// text dialog, the context menu and the progress bar come from the application through the host,
// the description window and the page setup dialog are opened here.
//
// Ownership: the frame owns its view (as a child widget). The two markers are root objects of the
// drawing, owned by its tree like any other; the frame only points at them and takes them out
// again. The document and the host are used, not owned; both outlive the frame.
#include "platform/doc/ISimulatedDocument.h"
#include "platform/ui/CFrameBase.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/WiringServices.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CRealDoc;
class CRealElementHelpDlg;
class CTreeManager;
class IRealFrameHost;
class ISimView;

class CRealFrame : public CFrameBase, public IRealViewOwner, public IRealEditorHost, public ISimulatedFrame {
    Q_OBJECT
public:
    // Command ids of the wiring menu, toolbar and context menu the frame handles.
    enum : std::uint32_t {
        kCmdNew = 57600,
        kCmdOpen = 57601,
        kCmdRotateRight = 33012,
        kCmdRotateLeft = 33013,
        kCmdZoom50 = 32875,
        kCmdZoom100 = 32873,
        kCmdZoom200 = 32871,
        kCmdZoom300 = 32870,
        kCmdZoomIn = 32985,
        kCmdZoomOut = 32987,
        kCmdBringForward = 32902,
        kCmdSendBackward = 32903,
        kCmdBringToFront = 32900,
        kCmdSendToBack = 32901,
        kCmdCopy = 33002,
        kCmdCut = 33001,
        kCmdPaste = 33003,
        kCmdDelete = 32855,
        kCmdSelectAll = 32856,
        kCmdRedo = 32854,
        kCmdUndo = 33000,
        kCmdGroup = 32893,
        kCmdUngroup = 32894,
        kCmdSaveAs = 33081,
        kCmdSave = 33052,
        kCmdConnect = 32934,
        kCmdSelect = 33020,
        kCmdInternalCircuit = 33022,
        kCmdRectangle = 33016,
        kCmdRoundRectangle = 33017,
        kCmdCircle = 33024,
        kCmdLine = 33014,
        kCmdArrow = 33030,
        kCmdText = 32889,
        kCmdGrid = 33025,
        kCmdProperties = 32863,
        kCmdNameLabels = 33027,
        kCmdCurrentLabels = 33028,
        kCmdVoltageLabels = 33029,
        kCmdPartsList = 33055,
        kCmdDescription = 33063,
        kCmdClose = 33051,
        kCmdTextbook = 32915,
        kCmdPageSetup = 33086,
        kCmdWireCheck = 33087,
        kCmdLineWidth = 32956,
        kCmdLineType = 33088,
        kCmdLineColour = 32955,
        kCmdFillColour = 33019,
        kCmdTextColour = 33096,
        kCmdFontFace = 32988,
        kCmdFontSize = 32989,
        kCmdBold = 33093,
        kCmdUnderline = 33095,
        kCmdItalic = 33094,
        kCmdSound = 33009,
        kCmdUnlock = 33089,
        kCmdLock = 32965,
        kCmdExamples = 32914,
        kCmdPlcEnvironment = 32843,
        kCmdGridSetting = 32816,
        kCmdArrowDown = 33100,
        kCmdArrowUp = 33101,
        kCmdArrowLeft = 33102,
        kCmdArrowRight = 33103,
        kCmdMetafile = 32852,
        kCmdStandardKS = 33109,
        kCmdStandardIEC = 33110,
    };
    // Messages of the main frame's boxes: a style popup's choice, the zoom box's two notifications.
    static constexpr unsigned kMsgStyleChosen = 0x7FB;
    static constexpr unsigned kMsgZoomBox = 0x7FC;
    static constexpr unsigned kMsgZoomBoxOther = 0x7F8;
    static constexpr unsigned kMsgApplyColor = 0x89C7;

    // Zoom In and Zoom Out step by a quarter; Zoom Out never goes to 0.25 or below (it stops at
    // 0.26), Zoom In never beyond the largest zoom the view takes typed into the zoom box.
    static constexpr float kZoomStep = 0.25f;
    static constexpr float kMinZoomOut = 0.26f;
    static constexpr float kMaxZoom = CRealView::kMaxZoom;
    // What the zoom box shows for a zoom: 0.75 is 100 %.
    static int ZoomBoxPercent(float zoom);

    static constexpr const char* kDrawingLineText = "On DrawingLine";
    static constexpr const char* kSimulationText = "On Simulation";
    static constexpr COLORREF kMarkerColour = 0x0000FF; // red
    static constexpr const char* kSimulatingText = "시뮬레이션중입니다.";
    static constexpr const char* kStopSimulationText = "시뮬레이션을 종료하세요!";
    static constexpr const char* kSoundWhileSimulatingText = "시뮬레이션 시작전에 효과음을 선택해 주세요";
    static constexpr const char* kCopyWhileSimulatingText =
        "시뮬레이션이 동작 중에는 복사할 수 없습니다.\n\n시뮬레이션을 정지한 후 복사해 주시기 바랍니다.";
    static constexpr const char* kCannotSaveText = "파일을 저장할 수 없습니다.";
    // The question a close asks about a modified drawing: save, discard, or cancel (which keeps the
    // window).
    static std::string SaveQuestion(const std::string& title);
    static constexpr const char* kMetafileErrorText = "윈도우 메타파일로 저장하는 과정에서 오류가 발생하였습니다.";
    static constexpr const char* kMetafileDescription = "Zarvo RealCircuit";
    // What "라인연결 검사" tells: every wire connected, or how many are not and their colour.
    static constexpr const char* kAllWiresConnectedText = "모든 배선의 양 끝이 단자에 연결되어 있습니다.";
    static std::string LooseWiresText(int count);
    static constexpr const char* kPlcMissingText = "Vorbel이 설치되어 있지 않습니다.";
    static constexpr const char* kExamplesMissingText = "실습 예제가 설치되어 있지 않습니다.";

    // Makes the frame's view on the document. The frame is titled with the document's title.
    CRealFrame(IRealFrameHost& host, CRealDoc* document, QWidget* parent = nullptr);
    ~CRealFrame() override;

    CRealView* GetView() const;
    CRealDoc* GetDocument() const;
    IRealFrameHost& GetHost() const { return m_host; }
    // The title the registry knows the drawing by: the window's title.
    std::string GetFrameTitle() const;

    // ---- Simulation (ISimulatedFrame) ----
    bool StartSimulation() override;
    void StepSimulation() override;
    void StopSimulation() override;
    std::vector<std::string> GetOperatedSwitchNames() override;

    // ---- The view's owner (IRealViewOwner) ----
    void ReturnToSelectMode() override;
    void RemoveDrawingLineMarker() override;
    void SetCurrentTool(int id) override;
    bool IsNotice(const CObj* object) const override;
    void RemoveSimulationMarker();

    // ---- Styles ----
    // The colour picker of a style button (32955 line, 33019 fill, 33096 text) reported a colour.
    int ApplyColor(COLORREF colour, std::uint32_t button);
    // The line-width or line-type popup's choice; 0 while simulating, else 1.
    int OnStyleChosen(int value);
    void OnFontFaceChosen();
    void OnFontSizeChosen();

    // ---- Saving, closing, export ----
    // Saves a modified drawing as the save command does, without asking (a wire being drawn is
    // finished and the connect-mode marker goes first): into its file, or a new drawing under a
    // path the user chooses. True when nothing is left to lose (saved, not modified); false when the
    // drawing stays modified (file dialog cancelled, project tree refused, write failed, no view,
    // simulating). The main frame's "모두 저장" saves every window through this.
    bool SaveRealCircuit();
    // The drawing into a file the user names, which the window goes on with: its title, the open
    // drawings, the project tree, the recent list and every later save name the new file, and the
    // file it came from stays as it was, listed to be opened again. False when nothing was written
    // (cancelled, refused by the project tree, failed and said so).
    bool SaveRealCircuitAs();
    // Closing asked by the close box or 33051: a modified drawing is asked about (save, discard,
    // cancel; Esc and the box's own close button cancel). False keeps the window open.
    bool CloseRealCircuit();
    // The view's picture as an enhanced metafile into a file the user names; false when nothing
    // was written (cancelled, or failed and said so).
    bool ExportMetafile();

    // ---- State shown by the frame (tests) ----
    CObjFont* GetDrawingLineMarker() const { return m_pDrawingLineMarker; }
    CObjFont* GetSimulationMarker() const { return m_pSimulationMarker; }
    int GetPendingPicker() const { return m_nPendingPicker; }
    int GetSavedGrid() const { return m_nSavedGrid; }
    int GetCurrentTool() const { return m_nCurrentTool; }
    const std::string& GetPartsListPath() const { return m_strPartsListPath; }
    const CLogFont& GetFontFaceRecord() const { return m_fontFace; }

    // ---- IRealEditorHost ----
    IUserPrompt& Prompt() override;
    bool EditProperties(int kind, CObjInfo& info) override;
    bool AskText(std::string& text) override;
    void ShowContextMenu(IRealEditView* view, CPoint screen) override;
    void ShowDescription(CObj* object) override;
    void OpenPageSetup(CRealDoc* document, IRealEditView* view) override;
    std::vector<SRealPartListEntry> GetPartList() override;
    void BeginProgress(const std::string& text, int maximum) override;
    void StepProgress() override;
    void EndProgress() override;

protected:
    bool OnCloseRequest() override;

private:
    void RegisterCommands();
    void RegisterEditCommands();
    void RegisterViewCommands();
    void RegisterStyleCommands();
    void RegisterFileCommands();
    bool Simulating() const;
    CRealDoc* Doc() const { return GetDocument(); }
    void MarkModified();
    void Invalidate(bool update = true);

    void SetZoomCommand(float zoom);
    void ZoomStep(bool in);
    void StartConnectMode();
    void ChooseDrawingTool(std::int32_t tool);
    void ToggleInternalCircuits();
    void ToggleGrid();
    void ToggleLabels(std::uint32_t command);
    // A change of what the drawing shows (labels, internal circuits), made on the drawing and on
    // every drawing undo and redo can bring back; the labels are laid out anew.
    void ApplyView(const std::function<void(CTreeManager&)>& change);
    void OpenPartsList();
    void OpenGridSetting();
    void SetStandard(std::int32_t standard);
    void OpenLinePicker(std::uint32_t command);
    void ToggleFontStyle(std::uint32_t command);
    // What a save came to: saved, nothing to save, the close's question answered "No", or the
    // drawing kept modified (cancelled, refused, failed, or no view to save from).
    enum class SaveResult { saved, unchanged, declined, kept };
    // Only a close asks first; a save command saves.
    SaveResult SaveDrawing(bool closing);
    // The file the drawing lives in (its path, or a title that is one); empty for a new drawing.
    std::string KnownFilePath() const;
    // Into the drawing's own file, which exists.
    SaveResult SaveIntoKnownFile(const std::string& path);
    // Into a new file at the path, which the window then names.
    SaveResult SaveIntoNewFile(const std::string& path);
    void SaveCommand(bool as);
    std::optional<std::string> AskRealPath();
    // The open project's folder, else the folder of the drawing's file.
    std::string SaveDialogFolder() const override;
    // Makes the marker of the kind (replacing an old one at its place among the roots).
    void MakeMarker(CObjFont*& marker, const char* text);
    // Takes the marker out of the selection and the drawing and deletes it; also a copy of it an
    // undo step may have brought back. True when anything left the drawing.
    bool RemoveMarker(CObjFont*& marker, const char* text);
    // Copies of markers that are not shown (brought back by undo and redo) leave the drawing.
    void RemoveStrayMarkers();
    // A marker came or went outside a run: the view's undo history is told, so that its newest
    // step is the drawing as shown (a marker is no edit).
    void KeepSheetSnapshot();
    // The view as the engine's repaint target.
    ISimView* SimView();

    IRealFrameHost& m_host;
    QPointer<CRealView> m_pView;
    // In the order of the frame's record.
    CObjFont* m_pDrawingLineMarker = nullptr;
    CObjFont* m_pSimulationMarker = nullptr;
    int m_nPendingPicker = -1;
    int m_nSavedGrid = 1;
    CLogFont m_fontFace;
    int m_nCurrentTool = 0;
    std::string m_strPartsListPath;
    std::unique_ptr<CRealElementHelpDlg> m_pDescription;
    // The repaint target of the engine when the view is not one itself.
    std::unique_ptr<ISimView> m_pSimViewAdapter;
};
