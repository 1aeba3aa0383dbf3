/*
 * Draws one standard's current symbol library as a column of 90-unit rows and turns mouse input on
 * it into edits of the active schematic. Painting and hit testing share one coordinate system:
 * OnDraw applies the screen mapping and ElementAtClient converts back with DeviceToDoc. Library
 * and selection come from the tab, and the document and its view from the tab's host. A press can
 * set m_bDragOut, the moves and the release are then forwarded to the schematic view, and the
 * release clears the flag. UpdateExtent has to be called again when the current library changes,
 * since nothing here watches for that.
 */
#include "schematic/ui/palette/CLibraryView.h"

#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "platform/doc/CDocumentBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/palette/CCircuitTab.h"
#include "schematic/ui/palette/CCircuitTree.h"
#include "schematic/ui/palette/IPaletteHost.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

CLibraryView::CLibraryView(int standard, QWidget* parent) : CZoomView(parent), m_nStandard(standard)
{
    setObjectName(standard == 0 ? QStringLiteral("KSLibraryView") : QStringLiteral("IECLibraryView"));
    // No horizontal bar is needed, because every scroll in this class goes to x = 0.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

void CLibraryView::OnInitialUpdate()
{
    SetZoomScale(1.0f);
    UpdateExtent();
}

void CLibraryView::UpdateExtent()
{
    const CElementLibrary* library = m_pTab ? m_pTab->GetTree(m_nStandard)->GetCurrentLibrary() : nullptr;
    const int rows = library ? library->GetCount() : 0;
    // 20 elements give 20 * 90 = 1800 units; 17 give only 1530, so the minimum of 1600 wins. A
    // missing tab or library counts as 0 rows.
    const int height = std::max(kMinExtent, rows * kRowHeight);
    // Read before SetupZoom changes the extent, so that the vertical place can be put back
    // afterwards.
    const CPoint keep = GetScrollPosition();
    SetupZoom(CSize(kMinExtent, height), CSize(0, 0), CSize(0, 0));
    ScrollToPosition(CPoint(0, keep.y));
}

void CLibraryView::ScrollToRow(int row)
{
    ScrollToPosition(CPoint(0, row * kRowHeight));
}

int CLibraryView::OnWheelDelta(int delta)
{
    m_nWheelRest += delta;
    // Division truncates toward zero, so small turns add up in both directions. From a rest of 0,
    // two deltas of 60 give 0 and then 1 notch; a delta of -300 gives -2 notches, leaves -60 and
    // makes the amount 180, downwards.
    const int notches = m_nWheelRest / kWheelNotch;
    m_nWheelRest -= notches * kWheelNotch;
    const int amount = -notches * kRowHeight;
    if (amount != 0) {
        ScrollToPosition(CPoint(0, GetScrollPosition().y + amount));
        viewport()->update();
    }
    return amount;
}

void CLibraryView::OnDraw(QPainter& painter)
{
    painter.fillRect(viewport()->rect(), Qt::white);
    if (!m_pTab)
        return;
    // Pairs with the restore below, so the mapping, pen and font do not leak into the caller's
    // painter.
    painter.save();
    GetScreenMapping().Apply(painter);
    if (m_nStandard == 0)
        m_pTab->DrawKSLibrary(painter, this);
    else
        m_pTab->DrawIECLibrary(painter, this);
    // The element's name in the margin left of its symbol.
    if (const CElementLibrary* library = m_pTab->GetTree(m_nStandard)->GetCurrentLibrary()) {
        painter.setWorldTransform(QTransform());
        painter.setPen(QColor(40, 40, 40));
        QFont font = painter.font();
        font.setPixelSize(11);
        painter.setFont(font);
        for (int n = 0; n < library->GetCount(); ++n)
            painter.drawText(QRect(2, n * kRowHeight, 56, kRowHeight),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                             QString::fromStdString(library->GetAt(n)->GetName()));
    }
    painter.restore();
}

void CLibraryView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    OnDraw(painter);
}

// The converted point is written even when no element is hit; ClickAt relies on this for its own
// hit test.
CElectricObj* CLibraryView::ElementAtClient(QPoint point, CPoint* logical) const
{
    CPoint p(point.x(), point.y());
    DeviceToDoc(&p, 1);
    if (logical)
        *logical = p;
    return m_pTab ? m_pTab->GetLibraryElementAt(m_nStandard, p.x, p.y) : nullptr;
}

// Not a pure query: it may write this view's standard into the drawing's entries, so call it only
// on the way to using a symbol.
bool CLibraryView::AcceptStandard()
{
    IPaletteHost* host = m_pTab ? m_pTab->GetHost() : nullptr;
    CDocumentBase* document = host ? host->GetActiveDocument() : nullptr;
    if (!document)
        return false;
    auto* schematic = dynamic_cast<CCircuitDoc*>(document);
    // A document that is not a CCircuitDoc counts as empty here; whether an entry can take the
    // symbol is settled below by its title.
    const bool empty = !schematic || !schematic->GetObjectTree().GetFirstRoot();
    const int other = 1 - m_nStandard;
    // The first symbol placed fixes the standard of a new or emptied schematic; one that holds
    // objects refuses symbols of the other standard, silently.
    auto rule = [&](CCircuitItem* item) {
        // In the KS view (0), an entry with standard 3 or an empty drawing becomes 0. In a drawing
        // with objects, 0 passes unchanged and 1 is refused.
        const std::int32_t s = item->GetStandard();
        if (s == 3 || empty) {
            item->SetStandard(m_nStandard);
            return true;
        }
        return s != other;
    };
    // Each entry found must pass the rule; with neither there is nothing to take the symbol.
    CCircuitItem* project = host->FindProjectSchematic(document->GetTitle());
    CCircuitItem* outside = host->FindOutsideSchematic(document->GetTitle());
    if (!project && !outside)
        return false;
    if (project && !rule(project))
        return false;
    if (outside && !rule(outside))
        return false;
    // Only the library of the tab on show is offered.
    return m_pTab->currentIndex() == m_nStandard;
}

// The row is handled first and needs only the tab, so a library can be browsed during a simulation
// or with no drawing open. Only arming depends on the later checks.
void CLibraryView::ClickAt(QPoint point)
{
    if (!m_pTab)
        return;
    CPoint p;
    ElementAtClient(point, &p);
    if (m_pTab->HitTestLibrary(m_nStandard, p.x, p.y) != CElementLibrary::nNoSelection)
        viewport()->update();
    IPaletteHost* host = m_pTab->GetHost();
    if (!host || host->IsSimulating() || !host->GetActiveDocument())
        return;
    if (!AcceptStandard())
        return;
    CCircuitView* view = host->GetActiveCircuitView();
    if (CElectricObj* element = m_pTab->GetLibraryElementAt(m_nStandard, p.x, p.y); element && view)
        view->SetArmedElement(element);
}

void CLibraryView::DoubleClickAt(QPoint point)
{
    IPaletteHost* host = m_pTab ? m_pTab->GetHost() : nullptr;
    if (!host || host->IsSimulating() || !host->GetActiveDocument())
        return;
    if (!AcceptStandard())
        return;
    // The document is taken from the view, so an active window that shows no schematic gives null
    // and nothing is cloned.
    CCircuitView* view = host->GetActiveCircuitView();
    CCircuitDoc* document = view ? view->GetCircuitDocument() : nullptr;
    CElectricObj* element = ElementAtClient(point);
    if (!element || !document)
        return;
    // The copy keeps the position stored in the library; the insertion is one undo step.
    CElectricObj* copy = view->InsertObject(element->Clone(document));
    CDrawTool::SetCurrentToolId(ToolId::select);
    document->SetModifiedFlag(true);
    view->InvalidateObject(copy);
}

void CLibraryView::mousePressEvent(QMouseEvent* event)
{
    // Cleared on a press of any button, so a flag left from an earlier drag cannot carry over.
    m_bDragOut = false;
    if (event->button() == Qt::LeftButton) {
        ClickAt(event->position().toPoint());
        IPaletteHost* host = m_pTab ? m_pTab->GetHost() : nullptr;
        CCircuitView* view = host ? host->GetActiveCircuitView() : nullptr;
        m_bDragOut = view && view->GetArmedElement();
    }
    CZoomView::mousePressEvent(event);
}

bool CLibraryView::PassDragOn(QMouseEvent* event, QEvent::Type type)
{
    IPaletteHost* host = m_pTab ? m_pTab->GetHost() : nullptr;
    CCircuitView* view = host ? host->GetActiveCircuitView() : nullptr;
    if (!m_bDragOut || !view)
        return false;
    QWidget* port = view->viewport();
    // The event's own position is relative to this view, so the point goes through global
    // coordinates to become local to the receiver.
    const QPointF local = port->mapFromGlobal(event->globalPosition());
    if (!port->rect().contains(local.toPoint()))
        return false;
    // Follows Qt's convention: a move names no changed button but lists the left one as held,
    // while a release names the left one and no longer lists it.
    const Qt::MouseButtons held = type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : Qt::MouseButtons();
    QMouseEvent passed(type, local, event->globalPosition(), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                       held, event->modifiers());
    // sendEvent delivers before it returns, which an event on the stack needs; postEvent would
    // take ownership of it.
    QCoreApplication::sendEvent(port, &passed);
    return true;
}

void CLibraryView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !PassDragOn(event, QEvent::MouseMove))
        CZoomView::mouseMoveEvent(event);
}

void CLibraryView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Must run before the flag is cleared, because PassDragOn refuses without it. The result
        // is ignored, as the base class gets the release in either case, just as it got the press.
        PassDragOn(event, QEvent::MouseButtonRelease);
        m_bDragOut = false;
    }
    CZoomView::mouseReleaseEvent(event);
}

void CLibraryView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        DoubleClickAt(event->position().toPoint());
    CZoomView::mouseDoubleClickEvent(event);
}

void CLibraryView::wheelEvent(QWheelEvent* event)
{
    OnWheelDelta(event->angleDelta().y());
    event->accept();
}
