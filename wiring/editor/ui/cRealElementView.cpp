/*
 * Shows one part, scaled to fit the pane, and serves as the source for dragging it into a wiring
 * view. LayoutPart is the centre: painting, hit testing, the drag and the getters call it first,
 * so part, scale and rectangle match the present kind and pane size without a resize handler.
 * Positions are kept in page units, and m_fDrawZoom converts them to and from client pixels. A
 * press on the part arms the drag, enough movement starts it, and ReleaseAt ends it in either
 * case.
 */
#include "wiring/editor/ui/cRealElementView.h"

#include "wiring/editor/CRealPartDragData.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/objects/CObj.h"
#include "wiring/parts/CPartFactory.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// The least scale a part is drawn at in a pane too small for it: a tenth still shows its shape.
constexpr float kRealPreviewMinDrawZoom = 0.1f;
} // namespace

cRealElementView::cRealElementView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cRealElementView"));
    // Qt then does not clear the background, so Render must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 120);
}

cRealElementView::~cRealElementView() = default;

void cRealElementView::SetSelectedKind(int kind)
{
    // Only the number changes here; the part is made by the next LayoutPart.
    m_nSelectedKind = kind;
    update();
}

CRect cRealElementView::ScaleRect(const CRect& rect)
{
    // Uses the scale really drawn at, not the chosen zoom, so device rectangles match the picture
    // in a pane too small for the part.
    const float z = m_fDrawZoom;
    return {int(rect.left * z), int(rect.top * z), int(rect.right * z), int(rect.bottom * z)};
}

CPoint cRealElementView::ClientToPage(QPoint client) const
{
    return {int(client.x() / m_fDrawZoom), int(client.y() / m_fDrawZoom)};
}

// Safe to repeat: the part is remade only when the kind changes, while scale and position are
// worked out afresh each time.
void cRealElementView::LayoutPart()
{
    m_fDrawZoom = m_fZoom;
    if (m_nSelectedKind == 0) {
        m_pPart.reset();
        m_nPartKind = 0;
        m_partRect = CRect();
        return;
    }
    if (!m_pPart || m_nPartKind != m_nSelectedKind) {
        // Made as a drop makes it, but without a name: the preview is no drawing's part.
        CPartFactory factory;
        m_pPart = factory.CreateObjectByType(m_nSelectedKind, 0, 1);
        m_nPartKind = m_nSelectedKind;
    }
    m_pPart->SetHideInternalCircuit(m_nHideInternal);
    const CRect placed = m_pPart->GetObjRect().Normalized();
    const int pw = placed.Width();
    const int ph = placed.Height();
    // A few pixels of white round the part, so that its edge is seen to be its edge.
    constexpr int kMargin = 4;
    if (pw > 0 && ph > 0) {
        // A part 384 wide in a pane 200 wide gives (200 - 8) / 384 = 0.5, so a chosen zoom of 0.75
        // is drawn at 0.5. The outer minimum keeps a small part from being enlarged beyond the
        // chosen zoom.
        const float fit = std::min(float(width() - 2 * kMargin) / float(pw), float(height() - 2 * kMargin) / float(ph));
        m_fDrawZoom = std::min(m_fZoom, std::max(fit, kRealPreviewMinDrawZoom));
    }
    // The pane's middle in page units: a width of 300 at scale 0.75 gives 200.
    const int cx = int(width() / m_fDrawZoom * 0.5f);
    const int cy = int(height() / m_fDrawZoom * 0.5f);
    // The second half is taken as the remainder so that an odd size survives: a width of 5 is
    // split into 2 and 3, not 2 and 2.
    m_partRect = CRect(cx - pw / 2, cy - ph / 2, cx + pw - pw / 2, cy + ph - ph / 2);
    m_pPart->MoveTo(m_partRect, 1);
}

CObj* cRealElementView::GetPart()
{
    // The pointer returned stays owned here and dies when a later layout sees another kind.
    LayoutPart();
    return m_pPart.get();
}

CRect cRealElementView::GetPartRect()
{
    LayoutPart();
    return m_partRect;
}

void cRealElementView::Render(QPainter& painter)
{
    painter.fillRect(rect(), Qt::white);
    LayoutPart();
    if (!m_pPart)
        return;
    painter.save();
    painter.scale(m_fDrawZoom, m_fDrawZoom);
    m_pPart->Draw(painter, this);
    painter.restore();
}

void cRealElementView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter);
}

void cRealElementView::PressAt(QPoint client)
{
    if (m_returnToSelectMode)
        m_returnToSelectMode();
    LayoutPart();
    // The part's rectangle is in page units, so the click is converted before the test; a press
    // beside the part arms nothing.
    const CPoint p = ClientToPage(client);
    if (!m_pPart || !m_partRect.Normalized().PtInRect(p))
        return;
    m_strKindText = std::to_string(m_pPart->GetKind());
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "true " + m_strKindText);
    m_bDragArmed = true;
    m_pressPoint = client;
}

void cRealElementView::ReleaseAt()
{
    m_bDragArmed = false;
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
}

QMimeData* cRealElementView::CreateDragMimeData()
{
    LayoutPart();
    return m_pPart ? CRealPartDragData::CreateMimeData(m_pPart->GetKind()) : nullptr;
}

void cRealElementView::StartDrag()
{
    QMimeData* data = CreateDragMimeData();
    if (!data)
        return;
    // The drag takes over the MIME record, so it is not deleted here.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // The picture under the cursor is the part as the preview shows it.
    const CRect shown = ScaleRect(m_partRect.Normalized());
    if (shown.Width() > 0 && shown.Height() > 0) {
        // The pixmap has the widget's size, so Render lays the part out exactly as on screen and
        // the cut-out below fits it.
        QPixmap page(size());
        QPainter painter(&page);
        Render(painter);
        painter.end();
        drag->setPixmap(page.copy(shown.left, shown.top, shown.Width(), shown.Height()));
        // Keeps the grabbed spot under the cursor: a press at (60, 50) on a part shown from (40,
        // 30) gives (20, 20).
        drag->setHotSpot(m_pressPoint - QPoint(shown.left, shown.top));
    }
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
    // The drag took the release: the request must not outlive it.
    ReleaseAt();
}

void cRealElementView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        PressAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void cRealElementView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDragArmed && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Disarmed first, because the drag runs its own event loop and a further move must not
        // start a second one.
        m_bDragArmed = false;
        StartDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void cRealElementView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ReleaseAt();
}

void cRealElementView::OnMenuCommand(int id)
{
    switch (id) {
    // The previous zoom is not swapped with the current one, so choosing this twice in a row
    // changes nothing more.
    case kPreviousZoomId: m_fZoom = m_fPreviousZoom; break;
    case kZoom100Id:
        m_fPreviousZoom = m_fZoom;
        m_fZoom = kInitialZoom;
        break;
    case kZoomInId:
        m_fPreviousZoom = m_fZoom;
        m_fZoom += kZoomStep;
        break;
    case kZoomOutId:
        m_fPreviousZoom = m_fZoom;
        m_fZoom -= kZoomStep;
        // Stepping down from 0.25 would reach 0, by which the layout divides; the zoom stays at
        // 0.25 instead.
        if (m_fZoom <= 0.0f)
            m_fZoom = kZoomStep;
        break;
    case kInternalCircuitId: m_nHideInternal = m_nHideInternal ? 0 : 1; break;
    case kDescriptionId:
        if (m_describe)
            m_describe(GetPart());
        // Leaves without a repaint, since the description changes nothing in the picture.
        return;
    default: return;
    }
    update();
}

void cRealElementView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const auto add = [&](int id, const QString& text) {
        QAction* action = menu.addAction(text);
        action->setData(id);
    };
    add(kPreviousZoomId, QStringLiteral("Previous Zoom"));
    add(kZoom100Id, QStringLiteral("Zoom 100%"));
    add(kZoomInId, QStringLiteral("Zoom +"));
    add(kZoomOutId, QStringLiteral("Zoom -"));
    menu.addSeparator();
    add(kInternalCircuitId, QStringLiteral("요소내부보기"));
    add(kDescriptionId, QStringLiteral("요소설명"));
    // A menu closed without a choice returns null.
    if (QAction* chosen = menu.exec(event->globalPos()))
        OnMenuCommand(chosen->data().toInt());
}
