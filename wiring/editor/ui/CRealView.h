#pragma once
// The view of a wiring document inside its frame. It owns this window's editing engine (a
// CCommand_m) and the page's dot grid, hands every mouse and key event to the engine, paints the
// page (background, page fill, border, grid, parts, selection marks, wires, then the drag feedback)
// through one off-screen image of the client size, prints one page with the title block instead of
// the grid, keeps the styles new shapes and texts receive, follows the main frame's zoom box and
// takes parts dropped from the palette.
//
// Painting: parts, wires and the grid draw in page units under the zoom view's screen transform;
// the selection marks and the drag feedback draw in client pixels (they scale by the zoom
// themselves). During a run the objects ask for the areas they changed through
// InvalidateDeviceRect, and only those are repainted.
//
// Ownership: the view owns its engine and grid; the document, the owner and the editor host are
// used, not owned.
#include "model/CLattice.h"
#include "model/DrawServices.h"
#include "model/SimEngineServices.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/editor/ui/CRealZoomView.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <string>
#include <vector>

class CListManager;
class CObj;
class CObjFont;
class CRealDoc;
class CTerminalObj;
class QPainter;
class QPrinter;

// What the wiring view needs of its frame: Esc in the view ends the tool in use.
class IRealViewOwner {
public:
    virtual ~IRealViewOwner() = default;
    virtual void ReturnToSelectMode() = 0;
    virtual void RemoveDrawingLineMarker() = 0;
    virtual void SetCurrentTool(int id) = 0;
    // The object is one of the frame's marker texts.
    virtual bool IsNotice(const CObj* object) const
    {
        (void)object;
        return false;
    }
};

class CRealView : public CRealZoomView, public IRealEditView, public IDrawView, public ISimView {
    Q_OBJECT
public:
    // The tool the frame shows after Esc (the select tool's button).
    static constexpr int kSelectToolId = 33020;
    // 100 % in the zoom box is this scale.
    static constexpr float kPercentScale = 0.0075f;
    static constexpr float kMinZoom = 0.25f;
    // The typed zoom's upper limit: the schematic view's largest percentage (500 %) in this view's
    // percent terms.
    static constexpr float kMaxZoom = 500 * kPercentScale;
    // A drawing file is read with only the zooms this view reaches itself.
    static_assert(kMinZoom == CRealDoc::kMinStoredZoom && kMaxZoom == CRealDoc::kMaxStoredZoom);
    // The largest paper's page: its drawing reaches beyond the client area.
    static constexpr int kLargestPageWidth = 2262;
    static constexpr int kLargestPageHeight = 1697;
    static constexpr int kLargestPageExtraX = 2300;
    static constexpr int kLargestPageExtraY = 1300;
    // Print commands.
    static constexpr std::uint32_t kPrintCommand = 57607;
    static constexpr std::uint32_t kPrintDirectCommand = 57608;
    static constexpr std::uint32_t kPrintPreviewCommand = 57609;

    explicit CRealView(QWidget* parent = nullptr);
    ~CRealView() override;

    // Joins the document (null leaves it). A document just opened or made new gets its undo
    // baseline; the scroll sizes and zoom follow it.
    void SetDocument(CRealDoc* document);
    void SetOwner(IRealViewOwner* owner) { m_pOwner = owner; }
    IRealViewOwner* GetOwner() const { return m_pOwner; }
    // Handed to the engine (dialogs, menus, progress).
    void SetEditorHost(IRealEditorHost* host);
    CCommand_m& GetCommand() { return m_command; }
    CLattice& GetLattice() { return m_lattice; }

    // ---- Styles of new shapes and texts (not stored in the file) ----
    std::int32_t GetLineWidth() const override { return m_nLineWidth; }
    void SetLineWidth(std::int32_t width) { m_nLineWidth = width; }
    std::int32_t GetLineType() const override { return m_nLineType; }
    void SetLineType(std::int32_t type) { m_nLineType = type; }
    COLORREF GetLineColor() const override { return m_crLine; }
    void SetLineColor(COLORREF colour) { m_crLine = colour; }
    COLORREF GetFillColor() const override { return m_crFill; }
    void SetFillColor(COLORREF colour) { m_crFill = colour; }
    COLORREF GetTextColor() const override { return m_crText; }
    void SetTextColor(COLORREF colour) { m_crText = colour; }
    std::int32_t GetBold() const override { return m_nWeight; }
    void SetBold(std::int32_t weight) { m_nWeight = weight; }
    std::int32_t GetUnderline() const override { return m_nUnderline; }
    void SetUnderline(std::int32_t underline) { m_nUnderline = underline; }
    std::int32_t GetItalic() const override { return m_nItalic; }
    void SetItalic(std::int32_t italic) { m_nItalic = italic; }
    std::string GetFontSize() const override { return m_strFontSize; }
    void SetFontSize(const std::string& size) { m_strFontSize = size; }
    std::string GetFontName() const override { return m_strFontName; }
    void SetFontName(const std::string& name) { m_strFontName = name; }

    // ---- Painting ----
    void OnDraw(QPainter& painter) override;
    // The whole drawing onto the painter: on screen (printing false) in client pixels with the grid
    // and the drag feedback; on paper (or in a metafile) the painter is set up for the page already
    // and the title block replaces the grid. The labels are laid out first.
    void DrawContents(QPainter& dc, bool printing);
    // Paints the client pixels of the region onto a painter of the client area: the objects wholly
    // outside it are left out. The labels are laid out first.
    void PaintRegion(QPainter& painter, const QRegion& region);
    // The areas asked to be repainted since the last call (RedrawAll: the whole client area).
    QRegion TakeDirtyRegion();
    // The client rectangle as painting fills it (enlarged for the largest paper).
    CRect GetPaintRect() const;
    // The page fill, page units: the page at a zoom of 1.0 and above, else as far as 1600 x 1200
    // client pixels reach.
    static CRect PageFillRect(float zoom);
    // After a simulation step (the engine calls it at the end of each): repaints the objects whose
    // look the step changed; the whole view at the first step, whenever objects came or went, and
    // once the document no longer simulates.
    void InvalidateSimulationView() override;

    // ---- Zoom box ----
    // The scale of a zoom box percentage: percent x 0.0075, at least 0.25 (0 and below are left to
    // the document, which takes 0.75).
    static float ZoomOfPercent(int percent);
    void OnZoomSelected(int percent);
    void OnZoomEntered(int percent);

    // ---- Printing ----
    // One page: the page fitted to the printable area, the title block instead of the grid, the
    // internal circuits hidden; every object's own hide flag is back afterwards. False when nothing
    // could be painted.
    bool PrintTo(QPrinter& printer);
    // The page onto a painter of a printable area of that many pixels (PrintTo's drawing).
    void PrintPage(QPainter& painter, CSize printable);
    // The print command and the preview, on the program's printer as the last print left it
    // (landscape at first).
    bool PrintWithDialog();
    void PrintPreview();
    bool IsPrinting() const { return m_bPrinting; }

    // ---- Palette drop ----
    // Places a part of the kind under the client point as the palette's drop does: one part, one
    // undo step. False when nothing was placed (a run, a drawing tool, a kind not made here).
    bool DropPart(int kind, CPoint client);

    // ---- CViewBase ----
    void OnInitialUpdate() override;
    void OnUpdate(IDocumentView* sender, std::intptr_t hint, void* pHint) override;
    void OnActivateView(bool active) override;

    // ---- IRealEditView ----
    CRealDoc* GetRealDoc() override { return m_pRealDoc; }
    void SetGridSpacing(int x, int y) override;
    CPoint GetScrollPosition() const override { return GetDeviceScrollPosition(); }
    CSize GetClientSize() const override { return GetClientExtent(); }
    bool GetClientPageOrigin(CPoint& origin) const override;
    void RedrawAll() override;
    bool IsActiveView() const override;
    bool IsCursorInClient() const override;
    CPoint ClientToScreen(CPoint client) const override;
    bool IsNotice(const CObj* object) const override;

    // ---- IRealView ----
    IWiringDocument* GetWiringDocument() override;
    void InvalidateDeviceRect(const CRect& rect) override;

    // ---- IWiringView ----
    CPoint ApplyScrollOffset(QPainter& dc) override;
    CRect ScaleRect(const CRect& rect) override;
    void ResetWindowOrg(QPainter& dc) override;

    // ---- IDrawView ----
    int GetZoomPercent() const override;

    // ---- IDocumentView ----
    void OnDocumentGone() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    // A root as one repaint sees it: a wire or not, and where it paints (page units).
    struct SPaintItem {
        CObj* m_pObject = nullptr;
        bool m_bWire = false;
        CRect m_bounds;
    };
    static SPaintItem PaintItemOf(CObj* object);
    // Sets the document's zoom and scales the view about the page's origin.
    void ZoomTo(float zoom);
    // A root as the last step left it: the key of its look, and what it is, found once.
    struct SPaintedState {
        CObj* m_pObject = nullptr;
        CListManager* m_pWire = nullptr;
        CTerminalObj* m_pPart = nullptr;
        CObjFont* m_pLabel = nullptr;
        std::uint64_t m_nKey = 0;
    };

    void RegisterMessages();
    unsigned MouseFlags(const QMouseEvent* event) const;
    void UpdateCursor();
    // The drawing; a clip (page units) leaves out the objects wholly outside it.
    void DrawContentsIn(QPainter& dc, bool printing, const CRect* clipPage);
    // The page area in the client area, page units.
    CRect VisiblePageRect() const;
    // Selected objects while several are dragged: the drag feedback shows them instead.
    bool IsLeftOutWhileMoving(CObj* object);
    static SPaintedState PaintedStateOf(CObj* object);
    static std::uint64_t PaintedKey(const SPaintedState& painted);
    void InvalidateObject(CObj* object);

    CCommand_m m_command;
    CLattice m_lattice;
    CRealDoc* m_pRealDoc = nullptr;
    IRealViewOwner* m_pOwner = nullptr;
    COLORREF m_crText = 0x000000;
    std::int32_t m_nWeight = 400;
    std::int32_t m_nUnderline = 0;
    std::int32_t m_nItalic = 0;
    std::int32_t m_nLineWidth = 3;
    std::int32_t m_nLineType = 0;
    COLORREF m_crLine = 0x000000;
    COLORREF m_crFill = 0xFFFFFF;
    std::string m_strFontSize = "8";
    std::string m_strFontName = "굴림체";

    bool m_bPrinting = false;
    bool m_bActive = true;
    // A palette drag is over the view: the cursor is inside, wherever the system puts it.
    bool m_bDragInside = false;
    QImage m_backBuffer;
    QRegion m_dirty;
    std::vector<SPaintedState> m_painted;
    // Filled while a repaint draws several areas; empty otherwise.
    std::vector<SPaintItem> m_paintItems;
    // While a repaint draws one of several areas: the indices of the roots that meet it, in order.
    const std::vector<std::size_t>* m_pAreaRoots = nullptr;
    // The shift ApplyScrollOffset put on a painter, taken back by ResetWindowOrg.
    CPoint m_appliedOrigin{0, 0};
};
