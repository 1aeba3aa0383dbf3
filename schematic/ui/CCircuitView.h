#pragma once
// The editing view of a schematic: paints the page, its dot grid and the document's objects, keeps
// the selection, hands every mouse event to the current drawing tool, handles the few keys of its
// own and the two context menus, prints with the page border and the title table, and gives the
// main frame's simulation timer its start, step and stop hooks.
//
// Ownership: the view owns nothing of the document. The selection and the pasted list hold pointers
// into the document's tree; the document tells the view (OnObjectsLeaving) before any of them can be
// freed, and the view then forgets them together with the wire it draws and the element it pushes
// (unless a run simulates that element: a run keeps its elements until it stops, held ones too).
// A move command that a drag or a nudge has made but not yet executed belongs to the view until it
// is executed; the undo history owns every executed command.
#include "model/SimEngineServices.h"
#include "platform/doc/ISimulatedDocument.h"
#include "schematic/ISchematicView.h"
#include "schematic/ui/CZoomView.h"

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class CCircuitDoc;
class CMediaSoundPlayer;
class CTextInPlaceEdit;
class CWireObj;
class QDialog;
class QMenu;
class QPainter;
class QPrinter;

class CCircuitView : public CZoomView, public ISchematicView, public ISimView, public ISimulatedView {
    Q_OBJECT
public:
    // The mouse flags the tools read (the values of the window system's key state bits).
    static constexpr unsigned MK_LBUTTON = 0x0001;
    static constexpr unsigned MK_RBUTTON = 0x0002;
    static constexpr unsigned MK_SHIFT = 0x0004;
    static constexpr unsigned MK_CONTROL = 0x0008;
    // Menus of the right click.
    static constexpr int ObjectMenuId = 205;
    static constexpr int PageMenuId = 206;

    explicit CCircuitView(QWidget* parent = nullptr);
    ~CCircuitView() override;

    // Joins the document and runs the initial update.
    void AttachDocument(CCircuitDoc* document);

    // ---- CViewBase ----
    void OnInitialUpdate() override;
    void OnUpdate(IDocumentView* sender, std::intptr_t hint, void* pHint) override;
    void OnDraw(QPainter& painter) override;

    // ---- ISchematicView ----
    CCircuitDoc* GetCircuitDocument() override { return Doc(); }
    void UpdateView(std::intptr_t hint, void* pHint) override { OnUpdate(nullptr, hint, pHint); }
    CElectricObjList& GetSelection() override { return m_selection; }
    CElectricObjList& GetPastedObjects() override { return m_pasted; }
    CUndoCommand* GetLastCommand() const override { return m_pLastCommand; }
    void SetFocusToView() override { setFocus(); }
    void SetPageSize(CSize size) override;
    void RunInitialUpdate() override { OnInitialUpdate(); }
    bool IsSimulatingPainter() const override { return m_bSimulating; }
    void OnObjectsLeaving(const CElectricObjList& leaving, bool everything) override;

    // ---- IElementView ----
    int GetZoomPercent() const override { return m_nZoomPercent; }
    bool IsActiveView() const override { return m_bActive; }
    bool IsPrinting() const override { return m_bPrinting; }
    bool IsSelected(const CObject* object) const override;
    IElementDocument* GetElementDocument() override;
    std::int32_t GetSimulationFlag() const override;
    void InvalidateObject(CElectricObj* object) override;
    void InvalidateView(bool erase) override;
    void InvalidatePageRect(const CRect& rect, bool erase) override;
    void ShowRubberBand(const std::vector<CPoint>& polyline, int penWidth) override;
    void ClearSelection() override { m_selection.clear(); }
    CPoint ClientToDoc(CPoint point) override;
    CElectricObj* InsertObject(std::unique_ptr<CElectricObj> object) override;
    void BeginTextEdit(CPoint topLeft, const std::string& text, CElectricObj* shape) override;
    bool RunElementDialog(ElementDialog dialog, CElectricObj& element) override;

    // ---- ISimView: repaints what the step changed ----
    void InvalidateSimulationView() override;

    // ---- Coordinates ----
    CRect ClientToDocRect(const CRect& rect);
    CPoint DocToClient(CPoint point);
    CRect DocToClientRect(const CRect& rect);

    // ---- Selection ----
    void Select(CElectricObj* object, bool add);
    void Deselect(CElectricObj* object);
    void SelectWithinRect(const CRect& clientRect, bool add);
    void CloneSelection();
    bool IsObjectNameUnique(const CElectricObj* object, const std::string& name) const;

    // ---- Commands the keys use ----
    // Moves the selection by one snap step: 33100 down, 33101 up, 33102 left, 33103 right.
    void Nudge(std::uint32_t command);
    void DeleteSelection();
    void SelectAll();

    // ---- The tools' state ----
    // Makes the command the view's last one and executes it, which hands it to the history. Returns
    // it for what the caller reads of it right after; later the history may have freed it (ask
    // IsLastCommandLive).
    template <class Command> Command* RunCommand(std::unique_ptr<Command> command)
    {
        Command* raw = command.get();
        SetLastCommand(raw);
        command.release()->Execute();
        return raw;
    }
    // Keeps a command the view made but has not executed yet (a drag's move).
    void KeepUnexecuted(std::unique_ptr<CUndoCommand> command);
    // Whether the last command is there and not yet committed.
    bool IsLastCommandOpen() const;
    bool IsLastCommandLive() const;
    // Executes the drag's move command, when one waits, so the drag becomes one undo step.
    void FinishLastCommand();
    // The element armed in a symbol-library view; the select tool places it. Not owned.
    void SetArmedElement(CElectricObj* element) { m_pArmed = element; }
    CElectricObj* GetArmedElement() const { return m_pArmed; }
    // The wire the wire tool is drawing, and the element the push tool holds down. Both end when the
    // object leaves the document or the view closes.
    CWireObj* GetDrawnWire() const { return m_toolState.m_pWire; }
    void SetDrawnWire(CWireObj* wire) { m_toolState.m_pWire = wire; }
    CElectricObj* GetPressedElement() const { return m_toolState.m_pPressed; }
    // Holds the element down (null: none), noting how many steps the run had made at the press.
    void SetPressedElement(CElectricObj* element);
    // Whether the run has made no step since the press: a release now would go unseen.
    bool IsPressUnseenByRun() const;
    // The held element's release waits until a step has run with it held: the step after that lets
    // go of it before it runs.
    bool IsReleaseWaiting() const { return m_toolState.m_bReleaseWaits; }
    void SetReleaseWaiting() { m_toolState.m_bReleaseWaits = true; }
    void ResetToolState();
    // The free shape a shape tool is drawing: added at the press, in the document but not yet in the
    // history. Finishing it makes it one undo step; dropping it (a click without a drag, a text
    // abandoned) takes it out again and leaves the modified flag as it was before the press.
    CElectricObj* BeginDrawnShape(std::unique_ptr<CElectricObj> shape);
    CElectricObj* GetDrawnShape() const { return m_pDrawnShape; }
    void FinishDrawnShape();
    void DropDrawnShape();
    // Runs a split of wires (a finished wire's ends landing on wires, the split tool's press) as one
    // part of the history: the pieces it inserts take no undo steps of their own. The split joins
    // the insertion of drawnWire when that is the newest undo step, so the wire and the split it
    // made are undone together; otherwise it is a step of its own.
    void RunWireSplit(const std::function<void()>& split, CElectricObj* drawnWire);
    // Ends what a tool has under way in this view before another tool takes over: a wire being
    // drawn is finished as its double click would, and the capture and the rubber band go.
    void EndToolDrag();
    bool IsTextEditing() const { return m_bTextEditing; }
    // Ends the in-place text editor. Kept, the text becomes the caption (one undo step: the new
    // text box, or the change of an existing one). Not kept, a new text box goes again and an
    // existing one stays as it was. Either way the press that began the edit is over.
    void EndTextEdit(bool keep);

    // The rubber band of the select tool, in viewport pixels; an empty rectangle hides it.
    void ShowFocusRect(const QRect& rect);
    QRect GetFocusRect() const { return m_rcFocus; }
    const std::vector<CPoint>& GetRubberBand() const { return m_rubberBand; }
    // Capture stands in for the window system's mouse capture: set between a tool's press and
    // release.
    void SetCapture(bool capture) { m_bCapture = capture; }
    bool HasCapture() const { return m_bCapture; }
    void SetToolCursor(const QCursor& cursor);

    // The frame's activation: only the active view marks its selection.
    void OnActivateView(bool active) override;

    // ---- Simulation hooks of the main frame (ISimulatedView) ----
    // The main frame's clock finds the view as its document's first view and runs it through these.
    bool StartSimulation() override;
    void StepSimulation() override;
    void StopSimulation() override;
    // An element's sound player has news (the media event message): every element that repeats its
    // sound and owns that player lets it handle them.
    void OnMediaEvent(const CMediaSoundPlayer* player);
    // Whether the push tool may operate the element: no run goes on, or the run took the element at
    // its start. An element that an edit brings in while the run goes on (an undo, a redo, a copy
    // dragged with Ctrl) is no part of the run: the run leaves it at rest, and the next run takes it.
    bool TakesPartInRun(const CElectricObj* element) const;
    // The push tool is about to open the element's input dialog (a sensor, the water level, the
    // temperature): what the dialog sets is an input of the run, as a push is, and the stop gives it
    // back. The state and the count the engine gives back itself; the level is the set value.
    void NoteRunInput(CElectricObj* element);

    // ---- Painting ----
    // The page, the grid and the objects within the page rectangle, with the painter mapping page
    // units.
    void PaintPage(QPainter& painter, const CRect& clipPage);
    void PaintPage(QPainter& painter, const std::vector<CRect>& clipPages);
    // Paints the viewport area of the region (viewport pixels) onto any painter.
    void PaintRegion(QPainter& painter, const QRegion& region);
    // On: the roots to paint are found by walking every root of the drawing, as before the
    // document kept an index of where they lie; the tests compare the two pictures.
    void SetScanEveryRoot(bool on) { m_bScanEveryRoot = on; }
    // What the view has asked to repaint since the last paint, in viewport pixels; emptied.
    QRegion TakeDirtyRegion();
    QRegion GetDirtyRegion() const { return m_dirty; }
    void DrawGrid(QPainter& painter, const CRect& visiblePage);
    // The border and the title table of the printed sheet, in tenths of a millimetre with y upward;
    // width and height are the sheet's in the same units.
    void DrawPageBorder(QPainter& painter, int width, int height);
    void DrawTitleTable(QPainter& painter, int width, int height);

    // ---- Printing ----
    // One page on the printer (or into its preview), in the printer's orientation.
    void PrintTo(QPrinter& printer, bool preview = false);
    // The same onto any painter of a device with the resolution and printable size given.
    void PrintSheet(QPainter& painter, int dpiX, int dpiY, QSize sheetPixels, bool preview);
    void PrintPreview();
    // The print command: the printer dialog on the program's printer as the last print left it
    // (landscape at first), then one page.
    bool PrintWithDialog();
    // The sheet size in tenths of a millimetre for a device of the given size and resolution.
    static CSize SheetSizeTenthMm(int widthPx, int heightPx, int dpiX, int dpiY);
    CMapping GetPrintMapping(int dpiX, int dpiY, bool preview) const override;
    // The print mapping with the page placed on the sheet by the document's print options
    // (PlacePageOnSheet, with the page's natural size from the print mapping).
    CMapping GetSheetMapping(int dpiX, int dpiY, QSize sheetPixels, bool preview) const;

    // ---- Menus ----
    // The context menu for a right click at the viewport point (null with the wire tool); the view
    // shows it. Each action's data is its command number.
    std::unique_ptr<QMenu> MakeContextMenu(QPoint clientPoint);
    int GetLastMenuId() const { return m_nLastMenuId; }

    // ---- Commands of the schematic window (CCircuitViewCommands.cpp) ----
    // The zoom box and the zoom commands stay within these percentages.
    static constexpr int MinZoomPercent = 25;
    static constexpr int MaxZoomPercent = 500;
    // The end every zoom command shares: the percentage, the scale it gives, the view scrolled home.
    void SetZoomPercent(int percent);
    // The same without the repaint, for the first showing.
    void ApplyZoomPercent(int percent);
    void OnZoomFixed(std::uint32_t command);
    void OnZoomIn();
    void OnZoomOut();
    // The zoom box of the main toolbar: percentages outside 25..500 are refused (false).
    bool OnZoomBox(int percent);
    // The select tool; the main frame calls it after a simulation ends, a library view after placing.
    void OnSelectTool() override;
    // The push tool, at the start of a simulation.
    void SetPushTool() override;
    void SetTool(std::int32_t toolId);
    void RotateSelection(bool clockwise);
    // Lock (1) or unlock (0) the selected objects: one undo step.
    void LockSelection(bool lock);
    void ToggleGrid();
    void OnUndo();
    void OnRedo();
    // Puts the selection on the clipboard; refused while simulating.
    bool CopySelection();
    void CutSelection();
    // Pastes the clipboard shifted by (10, 10); a damaged payload is reported and adds nothing.
    bool PasteClipboard();
    void ShowProperties();
    void OnPageSetup();
    void OnDrawingInfo();
    void OnGridSetting();
    void OnFind(std::uint32_t command);
    // Replaces the selection by the top-level objects of that name (ignoring case); their count.
    int FindByName(const std::string& name);
    void OnExportMetafile();
    void OnExportDxf();
    // Runs a modal dialog of these commands; tests answer them. Unset: exec.
    using DialogRunner = std::function<int(QDialog&)>;
    static void SetDialogRunner(DialogRunner runner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The command the view made last; may name a command the history has freed (ask IsLive).
    void SetLastCommand(CUndoCommand* command);
    struct CToolState {
        CWireObj* m_pWire = nullptr;
        CElectricObj* m_pPressed = nullptr;
        std::uint64_t m_nPressStep = 0; // the engine's steps done at the press
        bool m_bReleaseWaits = false;
    };
    // What the simulation painter of an object shows; compared after every step.
    struct CPaintedState {
        CElectricObj* m_pObject = nullptr;
        std::uint64_t m_nKey = 0;
    };

    CCircuitDoc* Doc() const { return GetDocument() ? m_pAttachedDoc : nullptr; }
    static unsigned MouseFlags(const QMouseEvent* event);
    CRect ObjectPaintRect(CElectricObj* object) const;
    static CRect NameExtent(const CElectricObj* object);
    static std::uint64_t PaintedKey(const CElectricObj* object);
    void SnapshotPaintedStates();
    void InvalidateClientRect(const CRect& deviceRect);
    void InvalidateAll();
    void SettleUnexecuted() const;
    // Elements that joined the running drawing rest where they came in: their rest position, which
    // the simulation painter draws them by, is their state, and they carry no trip mark.
    void SettleJoinedElements();
    void InvalidateSymbol(CElectricObj* object);
    void RunContextCommand(std::uint32_t command);
    // The selection as a set while a large one is painted, so each object's question stays cheap.
    inline static thread_local const std::unordered_set<const CObject*>* t_pPaintSelection = nullptr;

    // The document the view was attached to; valid only while the view is still in its view list
    // (Doc), since the document may go first.
    CCircuitDoc* m_pAttachedDoc = nullptr;
    CElectricObjList m_selection;
    CElectricObjList m_pasted;
    COLORREF m_crGrid = 0x969696;
    bool m_bActive = false;
    bool m_bSimulating = false;
    bool m_bPrinting = false;
    bool m_bScanEveryRoot = false;
    bool m_bPreview = false;
    bool m_bCapture = false;
    bool m_bTextEditing = false;
    CElectricObj* m_pArmed = nullptr;
    // Set while RunWireSplit runs: InsertObject adds to the document directly and lists here.
    CElectricObjList* m_pSplitPieces = nullptr;
    CUndoCommand* m_pLastCommand = nullptr;
    // Mutable: finding that the history has taken it over is no change of the view.
    mutable std::unique_ptr<CUndoCommand> m_pUnexecuted;
    CToolState m_toolState;
    std::unique_ptr<CTextInPlaceEdit> m_pTextEdit;
    CElectricObj* m_pTextShape = nullptr;
    CElectricObj* m_pDrawnShape = nullptr;
    bool m_bModifiedBeforeShape = false;
    CPoint m_ptTextEdit;
    QRect m_rcFocus;
    std::vector<CPoint> m_rubberBand;
    int m_nRubberBandWidth = 1;
    std::vector<CPaintedState> m_painted;
    // The set values the run's input dialogs changed, as they were before the first of them.
    std::vector<std::pair<CElectricObj*, std::int32_t>> m_runInputs;
    int m_nLastMenuId = 0;
    QRegion m_dirty;

    // The commands of the schematic window register here, last, after every member they use exists.
    void RegisterWindowCommands();
    bool m_bWindowCommands = (RegisterWindowCommands(), true);
};
