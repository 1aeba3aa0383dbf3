#pragma once
// The editing engine of one wiring view: the selection, the copy buffer, twenty undo snapshots of
// the whole drawing, the wire being drawn, and the mouse and key handling of the view (selecting,
// dragging, area selection, resizing shapes, the drawing tools, wire drawing in connect mode,
// operating parts while simulating, dropping a part from the palette and taking over the copy
// buffer of another view). Every view holds one; the frame's editing commands call it with the
// view's document and the view.
//
// Nothing edits the drawing while its document simulates: the guarded operations return at once.
//
// Undo: a snapshot (the object stream of the whole drawing, as the file holds it: parts, wires,
// texts and the parts' labels where the learner put them) is taken at open and at new (the baseline,
// also of an empty drawing) and after every edit is complete (a rotation, an arrow-key move, a lock,
// a property or format change and a parts list included); an action that changed nothing takes no
// snapshot and does not mark the drawing modified. Undo brings back the drawing as it was before
// the last edit, redo brings back exactly what the undo took, a new edit drops the redo tail, and at
// most 20 snapshots are kept, the oldest dropped first. No snapshot is taken while simulating, so
// a run's lit lamps and blown fuses never come back as the drawing.
//
// Ownership: the clipboard, the snapshots, the pending wire segments and the
// discarded chains are owned here; the selection points into the document's tree and owns nothing.
// The document and view given to the handlers are used, not owned; the processor remembers the last
// ones for the object model's calls back (IWireEditor, IWiringView).
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"
#include "model/DrawServices.h"
#include "wiring/objects/CListManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CObj;
class CRealDoc;
class CRealLine;
class CTreeManager;
class IRealEditView;
class IRealEditorHost;
class QPainter;

class CCommand_m : public CObject, public IWireEditor, public IWiringView {
    DECLARE_DYNAMIC(CCommand_m)
public:
    static constexpr int kSnapshotSlots = 20;
    static constexpr int kPasteOffset = 15;
    static constexpr int kArrowStep = 5;
    // Mouse flags the view passes with the handlers.
    static constexpr unsigned kFlagLButton = 0x0001;
    static constexpr unsigned kFlagControl = 0x0008;
    // Hit types passed to the objects.
    static constexpr int kHitLeftDown = 0;
    static constexpr int kHitRightDown = 1;
    static constexpr int kHitMove = 2;
    static constexpr int kHitLeftUp = 3;
    static constexpr int kHitLeftUpCtrl = 4;
    static constexpr int kHitHeld = 6;
    static constexpr int kKeyEscape = 27;

    // Messages of the processor.
    static constexpr const char* kStackIndexZeroText = "스택의 인덱스가 0입니다.";
    static constexpr const char* kNothingToRestoreText = "복원할 데이타가 없습니다.";
    static constexpr const char* kNoMoreUndoText = "더이상 실행취소를 할 수 없습니다.";
    static constexpr const char* kNoMoreRedoText = "더이상 다시실행을 할 수 없습니다.";
    static constexpr const char* kNothingSelectedText = "선택된 요소가 없습니다.";
    static constexpr const char* kGroupNeedsTwoText = "선택된 요소가 하나이상이어야 합니다.";
    // After 파트리스트 열기: rows whose name a part of the drawing already carries.
    static constexpr const char* kKeptPartsText =
        "도면에 이미 있는 이름의 부품은 다시 배치하지 않았습니다. 도면에 있는 그 부품은 그대로 두었습니다.";

    // The host may be null (no dialogs, menus or progress then: tests of the editing logic).
    explicit CCommand_m(IRealEditorHost* host = nullptr);
    ~CCommand_m() override;
    CCommand_m(const CCommand_m&) = delete;
    CCommand_m& operator=(const CCommand_m&) = delete;

    void SetHost(IRealEditorHost* host) { m_pHost = host; }
    // The document and view the processor serves before any handler ran (a view paints before its
    // first mouse event), or null for a document that went away.
    void Attach(CRealDoc* document, IRealEditView* view)
    {
        m_pDocument = document;
        m_pView = view;
    }

    // snap(v): v / 5 * 5 truncated toward zero, plus 5 when the remainder (sign of v) is above 2.5.
    static int Snap(int v);
    static CPoint Snap(CPoint p) { return {Snap(p.x), Snap(p.y)}; }
    // A snapped client point to page units: the scroll position is added on each axis where the
    // zoomed page is at least the client extent; the sum divided by the zoom, truncated.
    CPoint ViewToPage(CPoint client, CRealDoc* document, IRealEditView* view) const;

    // ---- Commands of the frame (each with the document and the view) ----
    void OnCopy(CRealDoc* document, IRealEditView* view);
    void OnCut(CRealDoc* document, IRealEditView* view);
    void OnPaste(CRealDoc* document, IRealEditView* view);
    void OnDelete(CRealDoc* document, IRealEditView* view);
    void OnSelectAll(CRealDoc* document, IRealEditView* view);
    void OnUndo(CRealDoc* document, IRealEditView* view);
    void OnRedo(CRealDoc* document, IRealEditView* view);
    void OnGroup(CRealDoc* document, IRealEditView* view);
    void OnUngroup(CRealDoc* document, IRealEditView* view);
    void BringToFrontSelection(CRealDoc* document, IRealEditView* view);
    void SendToBackSelection(CRealDoc* document, IRealEditView* view);
    void BringForwardSelection(CRealDoc* document, IRealEditView* view);
    void SendBackwardSelection(CRealDoc* document, IRealEditView* view);
    // +90 clockwise, -90 counter-clockwise.
    void RotateSelection(int angle, CRealDoc* document, IRealEditView* view);
    void MoveSelection(int dx, int dy, CRealDoc* document, IRealEditView* view);
    void SetLock(std::int32_t flag, CRealDoc* document, IRealEditView* view);
    void ShowProperties(CRealDoc* document, IRealEditView* view);
    void ShowDescription(CRealDoc* document, IRealEditView* view);
    void OpenPageSetup(CRealDoc* document, IRealEditView* view);
    // Places a part for every row of the main window's parts list, no picture on another; a row
    // whose name a part of the drawing carries leaves that part as it is, a row whose kind names no
    // part is left out, and the rows of both are named in one message.
    void OpenPartList(CRealDoc* document, IRealEditView* view);
    void SetSelLineWidth(std::int32_t width, IRealEditView* view);
    void SetSelLineStyle(std::int32_t style, IRealEditView* view);
    void SetSelLineColor(COLORREF colour, IRealEditView* view);
    void SetSelFillColor(COLORREF colour, IRealEditView* view);
    void SetSelFontFace(const std::string& face, IRealEditView* view);
    void SetSelFontSize(const std::string& size, IRealEditView* view);
    void SetSelTextColor(COLORREF colour, IRealEditView* view);
    void SetSelBold(std::int32_t weight, IRealEditView* view);
    void SetSelItalic(std::int32_t italic, IRealEditView* view);
    void SetSelUnderline(std::int32_t underline, IRealEditView* view);

    // ---- Editing operations ----
    void CopySelection(CRealDoc* document);
    void PasteClipboard(CRealDoc* document);
    void CutSelection(CRealDoc* document);
    void DeleteSelection(CRealDoc* document);
    void SelectAll(CRealDoc* document);
    // The new group, or null (fewer than two selected objects).
    CObj* GroupSelection(CRealDoc* document);
    void UngroupSelection(CRealDoc* document);

    // ---- Snapshot undo ----
    // The baseline snapshot of a drawing just opened or made new (also of an empty one); forgets
    // every earlier snapshot.
    void ResetUndo(CRealDoc* document);
    // 1 when a snapshot was taken.
    int PushUndoSnapshot(CRealDoc* document);
    void PushAfterEdit(CRealDoc* document);
    void RestoreSnapshot(int slot, CRealDoc* document);
    // 1 when a snapshot was restored.
    int Undo(CRealDoc* document);
    int Redo(CRealDoc* document);
    // The drawing on the sheet changed with no edit (the window's connect-mode marker came or
    // went, the wire check coloured loose wires): the snapshot of the sheet is stored again, so that
    // an action after it that changes nothing still finds it equal and takes no step. Nothing while
    // simulating.
    void RenewSheetSnapshot(CRealDoc* document);
    // A change of what the labels or the internal circuits show (the View menu's choices) is no
    // edit to undo: it is made on every drawing the snapshots hold as well, each laid out anew, so
    // that undo and redo bring back drawings that show what the menu says.
    void ApplyToSnapshots(CRealDoc* document, const std::function<void(CTreeManager&)>& change);
    // An object brought into the drawing with a record of its own (a pasted copy, with what lies
    // below it) shows its labels and internal circuit as the View menu says, that is as the
    // document's default record, the menu's state, says.
    static void ShowAsTheViewSays(CObj* object, CRealDoc* document);
    int GetSnapshotIndex() const { return m_nSnapshotIndex; }
    int GetRedoCount() const { return m_nRedoCount; }

    // ---- Mouse and keys (the view's handlers; points are client points) ----
    void OnLButtonDown(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view);
    void OnMouseMove(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view);
    void OnLButtonUp(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view);
    void OnRButtonDown(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view);
    void OnLButtonDblClk(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view);
    void OnKey(int keyCode, CRealDoc* document, IRealEditView* view);
    // The run stopped (a fault, the stop command or its key) while the left button may be held: a
    // press made during the run ended with it. Its part is back in its state at the start, the next
    // move drags nothing and the release reaches no part.
    void EndRunPress();
    // The run starts while the left button may be held on the stopped drawing: the press ends
    // first, as if the button were let go where the mouse is (a push button springs back, an
    // operated part is an edit), so the run starts from a drawing the learner has finished; the
    // release that follows reaches nothing.
    void LetGoBeforeRun(CRealDoc* document, IRealEditView* view);
    // A release that came before any step saw its press (a click quicker than a step) waits: the
    // part stays operated, and is shown so, for the next step. Called before every step, it lets go
    // once a step has run with the part held; called before a new press (beforeStep false), at
    // once. So every click the learner sees operates its part for at least one step.
    void LetGoAfterStep(CRealDoc* document, IRealEditView* view, bool beforeStep = false);
    void FinishWire(CRealDoc* document, IRealEditView* view);
    void CancelWire(CRealDoc* document, IRealEditView* view);
    void ConnectWireAt(CObj* object, CPoint point, CRealDoc* document, IRealEditView* view);
    // The palette's drop request ("share") at a snapped client point, on every mouse move.
    void DropFromCatalogue(int x, int y, CRealDoc* document, IRealEditView* view);
    // Writes this processor's clipboard identifier ("shareCopy"), or the empty text for none.
    void PublishClipboard(const CCommand_m* processor);
    // The view got the focus: takes over the copy buffer another processor published.
    void ImportClipboard();
    // 0 when none holds the point, else 1 to 8 (and the sizing cursor is set).
    int HitResizeHandle(CPoint point, CObj* shape);
    static int ComputeSegmentDirection(const CRealLine* segment, int flag);
    // The object under a page point (the segment for a wire), last drawn first; null when none.
    CObj* HitAt(CPoint page, int hitType, CRealDoc* document, IRealEditView* view);

    // ---- Painting (the view calls these in its paint) ----
    // Selection marks: red outlines, eight round handles on shapes, nothing on wires.
    void DrawSelection(QPainter& dc, IRealEditView* view, CRealDoc* document);
    // The drag feedback kept by the mouse handlers: moved outlines, rubber band, the dragged wires, the
    // wire being drawn and the shape being drawn.
    void DrawFeedback(QPainter& dc, IRealEditView* view, CRealDoc* document);
    void ShowContextMenu(CPoint client, IRealEditView* view);

    // ---- State ----
    std::vector<CObj*>& GetSelection() { return m_selection; }
    const std::vector<CObj*>& GetClipboard() const { return m_clipboard; }
    const std::vector<CRealLine*>& GetPendingSegments() const { return m_pendingSegments; }
    int GetClipboardId() const { return m_nClipboardId; }
    // The live processor registered under a clipboard identifier, or null (its view closed).
    static CCommand_m* FindProcessor(int id);
    int GetResizeHandle() const { return m_nResizeHandle; }
    bool IsBandActive() const { return m_nBandActive != 0; }
    CRect GetRubberBand() const { return m_rubberBand; }
    CObj* GetObjectBeingDrawn() const { return m_pDrawing; }
    int GetWireClickCount() const { return m_nWireClicks; }
    // Set while several selected objects are dragged: the view leaves them out of the drawing and
    // the drag feedback shows them.
    std::int32_t GetMultiMove() const { return m_nMultiMove; }

    // ---- IWireEditor ----
    std::int32_t GetToolMode() const override;
    std::int32_t IsSimulating() const override;
    float GetZoom() const override;
    CPoint GetDragStart() const override { return m_dragStart; }
    std::vector<CObj*>& Selection() override { return m_selection; }
    std::vector<CRealLine*>& ConstructionSegments() override { return m_pendingSegments; }
    CListManager* FindWireOfSegment(const CRealLine* segment) override;
    COLORREF GetLineColor() const override;
    std::int32_t GetLineWidth() const override;
    std::int32_t GetLineType() const override;
    CRect& HoverDot() override { return m_hoverDot; }
    bool IsHoverDotSuppressed() const override;
    CRect ScaleRectToView(const CRect& logical) override;
    void InvalidateLogicalRect(const CRect& logical) override;
    std::vector<std::unique_ptr<CRealLine>>& DragFeedbackCopies() override { return m_feedbackCopies; }
    int& DragFeedbackCount() override { return m_nFeedbackCount; }
    bool& DragFeedbackReset() override { return m_bFeedbackReset; }

    // ---- IWiringView ----
    CPoint ApplyScrollOffset(QPainter& dc) override;
    CRect ScaleRect(const CRect& rect) override;
    void ResetWindowOrg(QPainter& dc) override;

private:
    // The document and view of the last handler call.
    void Use(CRealDoc* document, IRealEditView* view);
    // Guards: true when the operation must do nothing.
    bool Refused(CRealDoc* document, bool needSelectMode) const;
    // Deletes owned object copies and empties the list.
    static void FreeObjects(std::vector<CObj*>& objects);
    void ShowMessage(const char* text);

    IRealEditorHost* m_pHost;
    CRealDoc* m_pDocument = nullptr;
    IRealEditView* m_pView = nullptr;

    // In the order of the processor's record of state.
    std::int32_t m_nResizeHandle = 0;
    std::int32_t m_nMultiMove = 0;
    CRect m_rubberBand{0, 0, 0, 0}; // start x, start y, end x, end y
    std::int32_t m_nBandActive = 0;
    std::int32_t m_nDragged = 0;
    std::int32_t m_nRedoCount = 0;
    std::int32_t m_nSnapshotIndex = 0;
    std::int32_t m_nFeedbackCount = 0;
    std::int32_t m_nWireClicks = 0;
    std::int32_t m_nMoveCount = 0;
    std::vector<CObj*> m_clipboard;                                    // owned copies
    std::vector<CObj*> m_selection;                                    // not owned
    std::array<std::vector<std::uint8_t>, kSnapshotSlots> m_snapshots; // object streams, empty when unused
    std::vector<CRealLine*> m_pendingSegments;                         // owned until the wire is finished
    std::vector<CRealLine*> m_discardedChains;                         // heads of chains, owned
    std::int32_t m_nButtonDown = 0;
    std::int32_t m_nCtrlAdded = 0;
    CObj* m_pDrawing = nullptr; // owned until added to the drawing
    std::int32_t m_nButtonHeld = 0;
    std::int32_t m_nDragArmed = 0;
    CPoint m_dragStart{0, 0};
    CPoint m_lastWirePoint{0, 0};
    std::int32_t m_nClipboardId = 0;

    // Object-model feedback state (IWireEditor).
    CRect m_hoverDot{0, 0, 0, 0};
    std::vector<std::unique_ptr<CRealLine>> m_feedbackCopies;
    bool m_bFeedbackReset = true;
    // Outlines of moved objects drawn as drag feedback, page units.
    std::vector<CRect> m_moveFeedback;

    // Helpers of the editing commands (CCommand_mEdit.cpp) go below this line.
    static bool IsPartLabel(const CObj* object);
    // A part's label the user moves keeps the place the user gives it from now on: the layout
    // places it no more.
    static void MarkMovedByUser(CObj* object);
    static bool IsWireOrSegment(const CObj* object);
    // A wire, a shape or a text (a part's label too): drawn on the sheet, operated by nothing.
    static bool IsDrawnOnly(const CObj* object);
    // The root an entry of the selection stands for: the wire of a segment (null when the wire is
    // no longer a root), else the entry itself.
    static CObj* RootOf(CObj* entry, CRealDoc* document);
    // Empty entries and locked ones (a segment through its wire too) are left alone.
    static bool IsSkipped(CObj* entry, CRealDoc* document);
    static bool IsRoot(const CObj* object, CRealDoc* document);
    // A deep copy of the object with what lies below it, without the objects linked after it.
    static CObj* CloneAlone(CTreeManager& tree, CObj* object, int offset);
    static void FlattenGroupInto(CObj* group, std::vector<CObj*>& members);
    static void Redraw(IRealEditView* view);
    static void MarkModified(CRealDoc* document);
    static int ClampToCoordinate(double v);
    // The message naming the parts-list rows left out ("name: kind" each).
    static std::string RefusedPartsText(const std::vector<std::string>& refused);
    // A heading and the rows it names, the first ten of them, with the count of the rest.
    static std::string NamedRowsText(const std::string& heading, const std::vector<std::string>& rows);
    // Moves the pictures a list places down until none meets another or one already on the page.
    static void SpreadClearOfOthers(std::vector<CRect>& pictures, const std::vector<CRect>& occupied);
    // How far the parts a list places (their pictures where the list puts them) move together to
    // lie clear of the page's frame line and of the corner where the frame writes its markers.
    static CPoint ClearOfPageCorner(const std::vector<CRect>& pictures, int gridStep);
    void AfterUndoOrRedo(IRealEditView* view);
    void ReorderSelection(CRealDoc* document, IRealEditView* view, void (CTreeManager::*step)(CObj*));
    // Applies a format to the selected objects of kinds 500 to lastKind (wires and segments only
    // when throughWire is set).
    void FormatSelection(IRealEditView* view, int lastKind, bool throughWire,
                         const std::function<void(CTreeManager&, CObj*)>& apply);
    // The object stream of the document's tree.
    std::vector<std::uint8_t> StoreDrawing(CRealDoc* document);
    // Stores the drawing's object stream into the slot; the snapshot index becomes slot + 1.
    void FillSlot(int slot, std::vector<std::uint8_t> drawing);
    // Whether the object stream is the one the newest snapshot holds (nothing was changed since).
    bool IsNewestSnapshot(const std::vector<std::uint8_t>& drawing) const;
    void TrimSnapshots();
    // The registry of live processors by clipboard identifier.
    static std::map<int, CCommand_m*>& Registry();
    // Deletes an owned copy with everything below it and its following siblings.
    static void DeleteOwnedTree(CObj* object);
    void FreePendingSegments();
    // The scroll position on each axis where the zoomed page is at least the client extent.
    static CPoint ScrollShift(CRealDoc* document, IRealEditView* view);
    // The shift ApplyScrollOffset put on the painter, taken back by ResetWindowOrg.
    CPoint m_appliedOrigin{0, 0};

    // Helpers of the mouse handlers and the drop (CCommand_mMouse.cpp) go below this line.
    // Makes the pending segments a wire among the document's roots; null when they make none.
    CListManager* BuildWire(CRealDoc* document);
    // Snaps the ends of every selected wire or wire segment to the terminals under them.
    void ConnectSelectedWires(CPoint page, CRealDoc* document, IRealEditView* view);
    // Deletes the chains given up (their heads) and empties the list.
    void FreeDiscardedChains();
    // Connect mode: the end of the wire being drawn follows the page point, every leg horizontal or
    // vertical.
    void FollowWire(CPoint page);
    // Select mode: the selected objects move (or the held handle resizes them) by the snapped
    // distance from the drag anchor to the page point.
    void DragSelection(CPoint page, CRealDoc* document);
    // The part of the offset d every moving object can travel inside the drawing area.
    static CPoint ReachableOffset(const CTreeManager& tree, const std::vector<CObj*>& moving, CPoint d);
    // Moves the objects (each with what lies below it) together by the part of d they can all
    // travel inside the drawing area; the offset moved. The arrow keys and the drag both move so.
    CPoint MoveInsideArea(CTreeManager& tree, const std::vector<CObj*>& moving, CPoint d);
    // Appends every root lying wholly inside the band from the drag anchor to the page point.
    void SelectInBand(CPoint page, CRealDoc* document);
    // The shape being drawn gets its minimum extent and joins the drawing.
    void CompleteShape(CRealDoc* document);
    // A value label whose part is selected too: it moves with its part, not on its own.
    bool IsLabelOfSelectedPart(const CObj* object) const;
    // The decimal number from the position on, as a C reader of numbers takes it: leading blanks
    // skipped, a sign, digits up to the first other character; 0 when none, limited to int.
    static int ReadDecimalAt(const std::string& text, std::size_t position);

    // The page point where the shape being drawn was started.
    CPoint m_toolStart{0, 0};
    // The drag has moved, resized or placed objects: its release takes a snapshot.
    std::int32_t m_nDragChanged = 0;
    // What the parts of a stopped drawing can be operated into (each part's state and device
    // records), taken at a press that hit an object: when the release leaves it otherwise, the
    // press and release operated a part, which is an edit of the drawing.
    std::vector<std::uint8_t> m_pressImage;
    // The page point of the press that went to the parts, where its release goes: a part hears of
    // the release of its own press wherever the button is let go, and no part hears of a release
    // whose press it never got (in connect mode, with a shape tool, after a double click).
    CPoint m_pressPoint{0, 0};
    // No press waits for its release: none went to the parts since the last release, or it had its
    // release already (at the start of a drag).
    std::int32_t m_nPressReleased = 1;
    // The press that started the gesture was made while the drawing ran.
    std::int32_t m_nPressInRun = 0;
    // The engine's steps done at that press, and the hit its release waits to give after the next
    // step (0: none waits).
    std::uint64_t m_nPressStep = 0;
    int m_nWaitingRelease = 0;
    // The client point of the last press or move, where the mouse is.
    CPoint m_lastClient{0, 0};
    // The press and release changed the operating image taken at the press.
    bool IsOperatedSincePress(CRealDoc* document) const;
    // Before a drag moves anything, the part under the press gets its release where it was pressed.
    void ReleasePressBeforeDrag(CRealDoc* document);
};
