// The element's placement and geometry: its primitive lists, the ports built from its plugs and
// kept on them as it moves and turns, its bounding box and hit tests, and the handles of a free
// shape.
#include "model/CElectricObj.h"

#include "model/CDrawDecoRect.h"
#include "model/CElectricObjInternal.h"
#include "model/CircuitCodes.h"
#include "model/DrawHelpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

using namespace circuit;
using electricobj::kCellCentre;

namespace {

// The sums are taken in 64 bits: a plug read from a file may lie anywhere in the int range, and the
// midpoint of two ints always fits one.
CPoint PlugCentre(const CDrawObj& plug)
{
    const CRect& r = plug.m_position;
    return {static_cast<int>((std::int64_t(r.left) + r.right) / 2),
            static_cast<int>((std::int64_t(r.top) + r.bottom) / 2)};
}

// A terminal's place on the page: an offset from a symbol corner that a file may put anywhere, kept
// at the end of the int range rather than wrapping round.
int PortCoordinate(int origin, int offset)
{
    const std::int64_t sum = std::int64_t(origin) + offset;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Overlap of two rectangles; a bounding box with no width or height (a straight line shape) still
// overlaps what it touches.
bool Overlaps(CRect box, const CRect& rect)
{
    box.NormalizeRect();
    if (box.left == box.right)
        box.right += 1;
    if (box.top == box.bottom)
        box.bottom += 1;
    CRect unused;
    return unused.IntersectRect(box, rect.Normalized());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Primitives and placement

CPrimitiveList* CElectricObj::GetPrimitiveList(int i)
{
    return i >= 0 && i < listCount ? &m_lists[i] : nullptr;
}

const CPrimitiveList* CElectricObj::GetPrimitiveList(int i) const
{
    return i >= 0 && i < listCount ? &m_lists[i] : nullptr;
}

void CElectricObj::AddPrimitive(int list, std::unique_ptr<CDrawObj> primitive)
{
    if (!primitive || list < 0 || list >= listCount)
        return;
    primitive->SetDocument(m_pDocument);
    m_lists[list].push_back(std::move(primitive));
    NotifyAreaChanged();
}

std::array<CPrimitiveList, CElectricObj::listCount> CElectricObj::DetachPrimitives()
{
    std::array<CPrimitiveList, listCount> lists = std::move(m_lists);
    for (CPrimitiveList& list : m_lists)
        list.clear();
    NotifyAreaChanged();
    return lists;
}

void CElectricObj::SetDocument(IElementDocument* document)
{
    m_pDocument = document;
    for (CPrimitiveList& list : m_lists)
        for (auto& primitive : list)
            primitive->SetDocument(document);
}

void CElectricObj::SetAngle(std::int32_t angle)
{
    m_nAngle = angle;
    RotatePorts();
}

CPoint CElectricObj::RotationCentre() const
{
    if (GetCategory() == kCatShape) {
        if (const CDrawObj* shape = GetShape())
            return shape->m_position.CenterPoint();
    }
    return {kCellCentre, kCellCentre};
}

bool CElectricObj::HitTestLabel(int x, int y) const
{
    CRect unused;
    return unused.IntersectRect(CRect(x, y, x + 2, y + 2), m_rcLabel.Normalized());
}

void CElectricObj::BuildPorts()
{
    // A second run must not leave two ports per plug: terminal i has to stay the i-th port.
    if (GetTerminalCount() > 0)
        RemoveAllTerminals();
    const CPrimitiveList& plugs = m_lists[listTerminals];
    for (std::size_t i = 0; i < plugs.size(); ++i) {
        const CPoint c = PlugCentre(*plugs[i]);
        AddTerminal(
            std::make_unique<CPort>(c.x, c.y, m_rcSymbol.left, m_rcSymbol.top, this, static_cast<std::uint16_t>(i)));
    }
    RotatePorts();
}

void CElectricObj::MovePorts(int x, int y)
{
    const CPrimitiveList& plugs = m_lists[listTerminals];
    const int n = std::min<int>(GetTerminalCount(), static_cast<int>(plugs.size()));
    for (int i = 0; i < n; ++i) {
        const CPoint c = PlugCentre(*plugs[i]);
        CPort* port = GetTerminal(i);
        port->SetPosition(PortCoordinate(x, c.x), PortCoordinate(y, c.y));
        port->SetOrigin(x, y);
    }
    NotifyAreaChanged();
}

void CElectricObj::RotatePorts()
{
    const CPrimitiveList& plugs = m_lists[listTerminals];
    const int n = std::min<int>(GetTerminalCount(), static_cast<int>(plugs.size()));
    for (int i = 0; i < n; ++i) {
        const CPoint c = PlugCentre(*plugs[i]);
        const CPoint r = RotatePointGdip(c.x, c.y, m_nAngle, kCellCentre, kCellCentre);
        CPort* port = GetTerminal(i);
        port->SetPosition(PortCoordinate(m_rcSymbol.left, r.x), PortCoordinate(m_rcSymbol.top, r.y));
        port->SetOrigin(m_rcSymbol.left, m_rcSymbol.top);
    }
    NotifyAreaChanged();
}

void CElectricObj::MoveTo(const CRect& rect, IElementView* view)
{
    if (rect == m_rcSymbol)
        return;
    if (view)
        view->InvalidateObject(this);
    m_rcSymbol = rect;
    MovePorts(rect.left, rect.top);
    RotatePorts();
    if (view)
        view->InvalidateObject(this);
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
}

void CElectricObj::MoveLabelTo(const CRect& rect, IElementView* view)
{
    if (rect == m_rcLabel)
        return;
    if (view)
        view->InvalidateObject(this);
    m_rcLabel = rect;
    NotifyAreaChanged();
    if (view)
        view->InvalidateObject(this);
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
}

void CElectricObj::Offset(int dx, int dy)
{
    m_rcSymbol.OffsetRect(dx, dy);
    MovePorts(m_rcSymbol.left, m_rcSymbol.top);
    RotatePorts();
}

void CElectricObj::Invalidate()
{
    if (m_pDocument)
        m_pDocument->UpdateAllViews(1, this);
}

void CElectricObj::Rotate(int direction)
{
    if (GetCategory() == kCatPlc)
        return;
    // The remainder keeps the sign of the dividend, so -90, -180 and -270 occur.
    SetAngle(((direction != 0) ? m_nAngle - 90 : m_nAngle + 90) % 360);
    m_rcCachedBounding = GetBoundingRect();
}

int CElectricObj::SelectGrip(int, int)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Geometry tests

CRect CElectricObj::GetBoundingRect()
{
    if (GetCategory() == kCatShape) {
        const CDrawObj* shape = GetShape();
        if (!shape)
            return {INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
        const CPoint c = shape->m_position.CenterPoint();
        return RotateRectGdip(shape->m_position, m_nAngle, c.x, c.y);
    }
    CRect box(INT_MAX, INT_MAX, -INT_MAX, -INT_MAX);
    for (int list : {int(listState0), int(listTerminals)}) {
        for (const auto& primitive : m_lists[list]) {
            const CRect r = RotateRectGdip(primitive->m_position, m_nAngle, kCellCentre, kCellCentre).Normalized();
            box.left = std::min(box.left, r.left);
            box.top = std::min(box.top, r.top);
            box.right = std::max(box.right, r.right);
            box.bottom = std::max(box.bottom, r.bottom);
        }
    }
    return box;
}

bool CElectricObj::HitTest(int x, int y)
{
    const CRect symbol = m_rcSymbol.Normalized();
    const CRect probe(x - symbol.left, y - symbol.top, x - symbol.left + 1, y - symbol.top + 1);
    const int stateList = GetState() != 0 ? listState1 : listState0;
    for (int list : {stateList, int(listTerminals)})
        for (const auto& primitive : m_lists[list])
            if (primitive->Intersects(probe, m_nAngle))
                return true;
    return false;
}

bool CElectricObj::HitTestPushArea(int x, int y)
{
    if (HitTest(x, y))
        return true;
    CRect push = m_rcPushArea.Normalized();
    push.OffsetRect(m_rcSymbol.left, m_rcSymbol.top);
    return push.PtInRect({x, y});
}

bool CElectricObj::Intersects(const CRect& rect)
{
    CRect box = GetBoundingRect();
    // Without primitives the box is the degenerate start value: never hit (and never moved, which
    // would overflow).
    if (box.left > box.right && box.top > box.bottom && box.left == INT_MAX)
        return false;
    const CRect symbol = m_rcSymbol.Normalized();
    box.OffsetRect(symbol.left, symbol.top);
    return Overlaps(box, rect);
}

bool CElectricObj::HitTestLibraryCell(int row, int x, int y)
{
    CRect cell = m_rcSymbol.Normalized();
    // A free line's rectangle has no height (or no width), and nobody could ever hit it: a flat
    // rectangle is widened to a band around the line, as a line is picked on the page.
    constexpr int kPickBand = 5;
    if (cell.Height() == 0)
        cell.InflateRect(0, kPickBand);
    if (cell.Width() == 0)
        cell.InflateRect(kPickBand, 0);
    cell.OffsetRect(60, row * 90);
    return cell.PtInRect({x, y});
}

// ---------------------------------------------------------------------------------------------
// Free shapes

void CElectricObj::AddShape(std::int32_t kind, int x, int y)
{
    auto shape = std::make_unique<CDrawDecoRect>(CRect());
    shape->SetShape(kind);
    shape->SetDocument(m_pDocument);
    m_lists[listState0].push_back(std::move(shape));
    m_rcSymbol = CRect(x, y, x, y);
    m_lists[listState1].clear();
    m_lists[listTerminals].clear();
    NotifyAreaChanged();
}

CDrawObj* CElectricObj::GetShape() const
{
    if (GetCategory() != kCatShape || m_lists[listState0].empty())
        return nullptr;
    return m_lists[listState0].front().get();
}

int CElectricObj::HitTestShape(int x, int y, IElementView* view, bool selected)
{
    CDrawObj* shape = GetShape();
    if (!shape)
        return 0;
    const CRect symbol = m_rcSymbol.Normalized();
    return shape->HitTest(CPoint(x - symbol.left, y - symbol.top), view, selected);
}

std::optional<Qt::CursorShape> CElectricObj::GetShapeHandleCursor(int handle) const
{
    CDrawObj* shape = GetShape();
    if (!shape)
        return std::nullopt;
    return shape->GetHandleCursor(handle);
}

void CElectricObj::MoveShapeHandle(int handle, int x, int y, IElementView* view)
{
    CDrawObj* shape = GetShape();
    if (!shape)
        return;
    const std::int32_t kind = shape->GetShape();
    if ((kind == shapeLine || kind == shapeArrowLine) && handle == 2)
        handle = 5;
    CRect& r = m_rcSymbol;
    switch (handle) {
    case 1:
        r.left = x;
        r.top = y;
        break;
    case 2: r.top = y; break;
    case 3:
        r.right = x;
        r.top = y;
        break;
    case 4: r.right = x; break;
    case 5:
        r.right = x;
        r.bottom = y;
        break;
    case 6: r.bottom = y; break;
    case 7:
        r.left = x;
        r.bottom = y;
        break;
    case 8: r.left = x; break;
    default: {
        const CRect symbol = m_rcSymbol.Normalized();
        const CPoint c = shape->m_position.CenterPoint();
        const CPoint p = RotatePointGdip(x - symbol.left, y - symbol.top, -m_nAngle, c.x, c.y);
        shape->MoveHandleTo(handle, p, view);
        break;
    }
    }
    if (kind == shapeText)
        m_rcSymbol.NormalizeRect();
    const CRect symbol = m_rcSymbol.Normalized();
    CRect position = m_rcSymbol;
    position.OffsetRect(-symbol.left, -symbol.top);
    shape->m_position = position;
    NotifyAreaChanged();
    if (view)
        view->InvalidateView(false);
}
