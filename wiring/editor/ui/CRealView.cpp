// The wiring view with its document: joining and leaving it, the zoom box, what the editing engine
// and the objects ask of the view, and printing. Painting is in CRealViewPaint.cpp, the mouse, keys
// and palette drops in CRealViewMouse.cpp, repainting during a run in CRealViewRun.cpp.
#include "wiring/editor/ui/CRealView.h"

#include "model/CCircuitObj.h"
#include "platform/doc/MessageIds.h"
#include "platform/ui/CPrinterDefaults.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/IRealFrameHost.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/WiringServices.h"

#include <QCursor>
#include <QPainter>
#include <QPrinter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

CRealView::CRealView(QWidget* parent) : CRealZoomView(parent), m_command(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Painting covers the whole client area: nothing is erased first, so nothing flickers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    m_command.Attach(nullptr, this);
    RegisterMessages();
}

CRealView::~CRealView()
{
    if (m_pRealDoc)
        m_command.Attach(nullptr, nullptr);
}

void CRealView::RegisterMessages()
{
    OnMessage(ZarvoMsg::ZoomChosen, [this](std::uintptr_t w, std::intptr_t) {
        OnZoomSelected(int(std::intptr_t(w)));
        return std::intptr_t(0);
    });
    OnMessage(ZarvoMsg::ZoomTyped, [this](std::uintptr_t w, std::intptr_t) {
        OnZoomEntered(int(std::intptr_t(w)));
        return std::intptr_t(0);
    });
    OnCommand(kPrintCommand, [this] { PrintWithDialog(); });
    OnCommand(kPrintDirectCommand, [this] { PrintWithDialog(); });
    OnCommand(kPrintPreviewCommand, [this] { PrintPreview(); });
}

// ---- Document ----

void CRealView::SetDocument(CRealDoc* document)
{
    if (document == m_pRealDoc)
        return;
    m_painted.clear();
    m_command.GetSelection().clear();
    CViewBase::SetDocument(document);
    m_pRealDoc = document;
    m_command.Attach(document, this);
    if (!document) {
        RedrawAll();
        return;
    }
    const std::int32_t step = document->GetGridStep();
    SetGridSpacing(step, step);
    // The view's undo history starts at the drawing as it is now: a drawing just opened or made new
    // cannot be undone into nothing.
    m_command.ResetUndo(document);
    OnInitialUpdate();
}

void CRealView::SetEditorHost(IRealEditorHost* host)
{
    m_command.SetHost(host);
}

void CRealView::OnDocumentGone()
{
    // The selection and the processor's document point into the drawing that is going.
    m_command.GetSelection().clear();
    m_command.Attach(nullptr, this);
    m_painted.clear();
    m_pRealDoc = nullptr;
    CViewBase::OnDocumentGone();
}

void CRealView::OnInitialUpdate()
{
    if (!m_pRealDoc)
        return;
    const CSize page = m_pRealDoc->GetPageSize();
    const CSize total(page.cx + 30, page.cy + 30);
    SetZoomSizes(total, CSize(0, 0), CSize(0, 0));
    const CPoint origin(0, 0);
    SetZoomAt(&origin, m_pRealDoc->GetZoom());
    m_painted.clear();
    RedrawAll();
    // A drawing read into the window brings its own zoom: the main toolbar's box follows it.
    if (auto* frame = dynamic_cast<CRealFrame*>(GetParentFrame()))
        frame->GetHost().ShowActiveZoom();
}

void CRealView::OnUpdate(IDocumentView*, std::intptr_t, void*)
{
    RedrawAll();
}

void CRealView::OnActivateView(bool active)
{
    m_bActive = active;
}

// ---- Zoom box ----

float CRealView::ZoomOfPercent(int percent)
{
    // In double, then stored as the float the document keeps: 100 gives exactly 0.75.
    const float zoom = static_cast<float>(double(percent) * 0.0075);
    // A percentage of 0 or below is left to the document, which takes 0.75 for it.
    if (zoom > 0.0f && zoom < kMinZoom)
        return kMinZoom;
    return zoom;
}

void CRealView::ZoomTo(float zoom)
{
    if (!m_pRealDoc)
        return;
    // One change of the document's zoom, so that its previous zoom is the one before the choice.
    m_pRealDoc->SetZoom(zoom);
    const CPoint origin(0, 0);
    SetZoomAt(&origin, m_pRealDoc->GetZoom());
}

void CRealView::OnZoomSelected(int percent)
{
    ZoomTo(ZoomOfPercent(percent));
}

void CRealView::OnZoomEntered(int percent)
{
    // A typed number has no list to keep it in range: the upper limit is the schematic view's.
    ZoomTo(std::min(ZoomOfPercent(percent), kMaxZoom));
}

int CRealView::GetZoomPercent() const
{
    return int(std::lround(double(GetZoomScale()) / 0.0075));
}

// ---- IRealEditView ----

void CRealView::SetGridSpacing(int x, int y)
{
    m_lattice.SetSpacing(x, y);
}

bool CRealView::GetClientPageOrigin(CPoint& origin) const
{
    origin = GetPageOrigin();
    return true;
}

void CRealView::RedrawAll()
{
    m_dirty = QRegion(viewport()->rect());
    viewport()->update();
}

bool CRealView::IsActiveView() const
{
    return m_bActive;
}

bool CRealView::IsCursorInClient() const
{
    if (m_bDragInside)
        return true;
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    const QSize s = viewport()->size();
    return p.x() > 0 && p.y() > 0 && p.x() < s.width() - 1 && p.y() < s.height() - 1;
}

CPoint CRealView::ClientToScreen(CPoint client) const
{
    const QPoint p = viewport()->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

bool CRealView::IsNotice(const CObj* object) const
{
    return m_pOwner && m_pOwner->IsNotice(object);
}

IWiringDocument* CRealView::GetWiringDocument()
{
    return m_pRealDoc;
}

void CRealView::InvalidateDeviceRect(const CRect& rect)
{
    const CRect r = rect.Normalized();
    // One pixel round it: pens and ellipses reach the last row and column of their box.
    const QRect area = QRect(r.left - 1, r.top - 1, r.Width() + 3, r.Height() + 3).intersected(viewport()->rect());
    if (area.isEmpty())
        return;
    m_dirty += area;
    viewport()->update(area);
}

// ---- IWiringView: client pixels, the page's origin and the zoom ----

CPoint CRealView::ApplyScrollOffset(QPainter& dc)
{
    const CPoint origin = GetPageOrigin();
    dc.translate(origin.x, origin.y);
    m_appliedOrigin.x += origin.x;
    m_appliedOrigin.y += origin.y;
    return {-origin.x, -origin.y};
}

CRect CRealView::ScaleRect(const CRect& rect)
{
    const float zoom = GetZoomScale();
    const auto scale = [zoom](int v) { return static_cast<int>(std::trunc(static_cast<float>(v) * zoom)); };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}

void CRealView::ResetWindowOrg(QPainter& dc)
{
    dc.translate(-m_appliedOrigin.x, -m_appliedOrigin.y);
    m_appliedOrigin = {0, 0};
}

// ---- Printing ----

void CRealView::PrintPage(QPainter& painter, CSize printable)
{
    if (!m_pRealDoc)
        return;
    CTreeManager& tree = m_pRealDoc->GetTree();
    // Paper never shows the internal circuits; each object's own choice is back afterwards, so
    // printing changes nothing in the drawing.
    std::vector<std::pair<CObj*, std::int32_t>> saved;
    // The same objects the tree's set-for-all reaches: every root with what lies below it and the
    // objects linked after it.
    std::vector<CObj*> stack;
    for (CObj* root : tree.Roots()) {
        if (root)
            stack.push_back(root);
        while (!stack.empty()) {
            CObj* o = stack.back();
            stack.pop_back();
            saved.emplace_back(o, o->IsInternalCircuitHidden());
            if (o->GetNextSibling())
                stack.push_back(o->GetNextSibling());
            if (o->GetFirstChild())
                stack.push_back(o->GetFirstChild());
        }
    }
    tree.SetHideInternalAll(1);
    m_bPrinting = true;
    painter.save();
    painter.setTransform(GetPrintTransform(printable));
    DrawContents(painter, true);
    painter.restore();
    m_bPrinting = false;
    for (const auto& [object, flag] : saved)
        object->SetHideInternalCircuit(flag);
}

bool CRealView::PrintTo(QPrinter& printer)
{
    if (!m_pRealDoc)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    PrintPage(painter, CSize(page.width(), page.height()));
    painter.end();
    return true;
}

bool CRealView::PrintWithDialog()
{
    if (!m_pRealDoc)
        return false;
    return CPrinterDefaults::Program().PrintWithDialog(this, [this](QPrinter& printer) { PrintTo(printer); });
}

void CRealView::PrintPreview()
{
    if (!m_pRealDoc)
        return;
    CPrinterDefaults::Program().PrintPreview(this, [this](QPrinter& printer) { PrintTo(printer); });
}
