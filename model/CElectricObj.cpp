#include "model/CElectricObj.h"

#include "model/CDrawDecoRect.h"
#include "model/CDrawText.h"
#include "model/CDrawingOutput.h"
#include "model/CircuitCodes.h"
#include "model/DrawHelpers.h"
#include "model/ReadableCoordinates.h"
#include "platform/archive/CArchive.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>
#include <vector>

#include <QPainter>
#include <QPolygonF>
#include <QString>

IMPLEMENT_SERIAL(CElectricObj, CCircuitObj, 0)

using namespace circuit;

namespace {

constexpr int kCellCentre = 45;
constexpr std::uint32_t kArgbBlue = 0xFF0000FFu;
constexpr std::uint32_t kArgbBlack = 0xFF000000u;
constexpr std::uint32_t kArgbRed = 0xFFFF0000u;

// The font names and values are written in, by size. Names and values come in one or two sizes, and
// a drawing paints thousands of them: the face is looked up once per size.
const QFont& ElectricTextFont(double points)
{
    thread_local std::vector<std::pair<double, QFont>> fonts;
    auto found = std::find_if(fonts.begin(), fonts.end(), [points](const auto& f) { return f.first == points; });
    if (found == fonts.end()) {
        fonts.emplace_back(points, MakeDrawFont("Arial", points, fontRegular));
        found = fonts.end() - 1;
    }
    return found->second;
}

// One pen object per text colour: a painter handed the pen it already has does nothing, and no pen
// is made for each of thousands of texts.
const QPen& ElectricTextPen(std::uint32_t argb)
{
    thread_local std::vector<std::pair<std::uint32_t, QPen>> pens;
    auto found = std::find_if(pens.begin(), pens.end(), [argb](const auto& p) { return p.first == argb; });
    if (found == pens.end()) {
        pens.emplace_back(argb, QPen(ArgbColor(argb)));
        found = pens.end() - 1;
    }
    return found->second;
}

// Text whose layout box starts at (x, y), as the drawings place names and values.
void DrawTextAt(QPainter& g, double x, double y, const std::string& text, double points, std::uint32_t argb,
                CKeptText* kept = nullptr)
{
    g.setFont(ElectricTextFont(points));
    g.setPen(ElectricTextPen(argb));
    g.setBrush(Qt::NoBrush);
    if (kept)
        DrawKeptTextTopLeft(g, x, y, text, *kept);
    else
        DrawTextTopLeft(g, x, y, QString::fromStdString(text));
}

// Each primitive of a list must be a new object of its own: a null entry or a reference to a
// primitive read before would leave a list with a hole or two owners of one primitive.
void ReadPrimitiveList(CArchive& ar, CPrimitiveList& list, IElementDocument* document)
{
    // An object record takes at least its 2-byte tag.
    const std::uint32_t count = ar.ReadCount(2);
    list.clear();
    list.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CDrawObj> primitive(static_cast<CDrawObj*>(ar.ReadNewObject(RUNTIME_CLASS(CDrawObj))));
        primitive->SetDocument(document);
        list.push_back(std::move(primitive));
    }
}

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

CElectricObj::CElectricObj()
{
    SetCategory(kCatUnclassified);
    SetTripped(0);
    m_nScriptVars.fill(-1);
}

CElectricObj::~CElectricObj() = default;

// ---------------------------------------------------------------------------------------------
// Record

void CElectricObj::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        m_pDocument = GetArchiveElementDocument(ar);
        m_pPrevSibling = m_pNextSibling = m_pFirstChild = nullptr;
    }
    CCircuitObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_rcSymbol << m_rcPushArea << m_nAngle << m_strScript << m_rcLabel << GetSecondText();
        for (const CPrimitiveList& list : m_lists) {
            ar.WriteCount(static_cast<std::uint32_t>(list.size()));
            for (const auto& primitive : list)
                ar.WriteObject(primitive.get());
        }
        return;
    }
    std::string secondText;
    ar >> m_rcSymbol >> m_rcPushArea >> m_nAngle >> m_strScript >> m_rcLabel >> secondText;
    RequireReadableRect(m_rcSymbol, "an element's place");
    RequireReadableRect(m_rcPushArea, "an element's push area");
    RequireReadableRect(m_rcLabel, "an element's label");
    SetSecondText(std::move(secondText));
    std::array<CPrimitiveList, listCount> lists;
    for (CPrimitiveList& list : lists)
        ReadPrimitiveList(ar, list, m_pDocument);
    m_lists = std::move(lists);
    BuildPorts();
    SelectSound();
}

// ---------------------------------------------------------------------------------------------
// Circuit object operations

int CElectricObj::CheckOverload(std::int32_t, std::int32_t)
{
    CCircuitObj::CheckOverload();
    return 0;
}

int CElectricObj::GetLinkedTerminal(CPort* terminal, std::int32_t phase)
{
    return RunScript(terminal, phase);
}

void CElectricObj::SyncPoweredHistory()
{
    ResetMotorScript();
}

void CElectricObj::ResetMeasureTerminals()
{
    ResetScriptState();
}

int CElectricObj::RunScript(CPort* port, std::int32_t phase)
{
    if (!port)
        return kNoLink;
    ScriptBlock block{};
    block[ScriptSlot::nState] = GetStepState();
    block[ScriptSlot::nTerminal] = static_cast<std::uint16_t>(port->GetNumber());
    block[ScriptSlot::nResult] = -1;
    block[ScriptSlot::nPower] = GetPower();
    block[ScriptSlot::nMaxCurrent] = GetMaxCurrent();
    block[ScriptSlot::nMaxVoltage] = GetMaxVoltage();
    block[ScriptSlot::nVoltageIn] = GetPresentVoltage();
    block[ScriptSlot::nCurrentIn] = GetPresentCurrent();
    block[ScriptSlot::nVoltage] = GetPresentVoltage();
    block[ScriptSlot::nCurrent] = GetPresentCurrent();
    block[ScriptSlot::nPhase] = phase;
    for (int i = 0; i < nScriptVariableCount; ++i)
        block[ScriptSlot::nFirstVariable + i] = m_nScriptVars[i];

    m_scriptProcess.SetParameter(block);
    if (m_strScript.empty())
        return kNoLink;
    m_scriptProcess.Progress(m_strScript);
    block = m_scriptProcess.GetParameter();

    // The callers index the terminal list with the answer, so only a terminal of this element,
    // "none" and (outside the static wiring query) "ends here" may come out.
    std::int32_t result = block[ScriptSlot::nResult];
    const bool isTerminal = result >= 0 && result < GetTerminalCount();
    if (!(isTerminal || result == kNoLink || (result == kEndsInObject && phase != kNoPhase)))
        result = kNoLink;

    m_nScriptResult = result;
    SetStepState(block[ScriptSlot::nState]);
    SetPresentVoltage(block[ScriptSlot::nVoltage]);
    SetPresentCurrent(block[ScriptSlot::nCurrent]);
    for (int i = 0; i < nScriptVariableCount; ++i)
        m_nScriptVars[i] = block[ScriptSlot::nFirstVariable + i];
    return result;
}

void CElectricObj::ResetScriptState()
{
    m_nScriptVars.fill(-1);
    m_nScriptResult = -1;
    CCircuitObj::ResetMeasureTerminals();
}

void CElectricObj::ResetMotorScript()
{
    if (GetCategory() == kCatMotor && GetType() == kTypeStarDeltaMotor && GetAccumulator() == 0)
        m_nScriptVars.fill(-1);
}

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

namespace {

// The drawn box of an object at its symbol's place; false for an object with nothing drawn, whose
// bounding box is an empty sentinel turned inside out (an element's at INT_MAX, a wire's one short
// of it): normalising it would give the whole plane, and moving or growing that overflows. A box
// made of real points is never inside out.
bool ElectricObjPlacedBox(const CRect& bounds, const CRect& symbol, CRect& box)
{
    if (bounds.left > bounds.right && bounds.top > bounds.bottom)
        return false;
    box = bounds.Normalized();
    box.OffsetRect(symbol.left, symbol.top);
    return true;
}

} // namespace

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
// Copies

void CElectricObj::CopyCloneFields(CElectricObj& copy)
{
    copy.m_pDocument = m_pDocument;
    for (int i = 0; i < kStoredValueCount; ++i)
        copy.SetStoredValue(i, GetStoredValue(i));
    copy.m_rcSymbol = m_rcSymbol;
    copy.m_rcPushArea = m_rcPushArea;
    copy.m_nAngle = m_nAngle;
    copy.m_strScript = m_strScript;
    copy.SetInitialState(GetInitialState());
    copy.m_scriptProcess = m_scriptProcess;
    for (int list = 0; list < listCount; ++list)
        for (const auto& primitive : m_lists[list])
            copy.m_lists[list].push_back(primitive->Clone());
    copy.m_rcLabel = CRect(0, 0, 0, 0);
    copy.m_rcCachedBounding = GetBoundingRect();
}

std::unique_ptr<CElectricObj> CElectricObj::Clone(IElementDocument* document)
{
    auto copy = std::make_unique<CElectricObj>();
    CopyCloneFields(*copy);
    copy->SetDocument(document);
    copy->BuildPorts();
    copy->MovePorts(0, 0);
    return copy;
}

std::unique_ptr<CElectricObj> CElectricObj::CloneTree(IElementDocument* document)
{
    auto copy = Clone(document);
    // Pre-order, as the objects were copied before: each object, then its children, then its next
    // sibling. An entry is an object to copy with the copy it hangs under (as first child when no
    // previous copy is given, else after that one).
    struct Pending {
        CElectricObj* source;
        CElectricObj* parentCopy;
        CElectricObj* previousCopy;
    };
    std::vector<Pending> stack;
    if (m_pFirstChild)
        stack.push_back({m_pFirstChild, copy.get(), nullptr});
    while (!stack.empty()) {
        const Pending entry = stack.back();
        stack.pop_back();
        CElectricObj* node = entry.source->Clone(document).release();
        if (entry.previousCopy) {
            entry.previousCopy->SetNextSibling(node);
            node->SetPrevSibling(entry.previousCopy);
        } else {
            entry.parentCopy->SetFirstChild(node);
        }
        if (CElectricObj* next = entry.source->GetNextSibling())
            stack.push_back({next, entry.parentCopy, node});
        if (CElectricObj* child = entry.source->GetFirstChild())
            stack.push_back({child, node, nullptr});
    }
    return copy;
}

std::vector<CElectricObj*> CElectricObj::CollectSubtree(CElectricObj* root)
{
    std::vector<CElectricObj*> all;
    if (!root)
        return all;
    all.push_back(root);
    std::vector<CElectricObj*> stack;
    if (root->GetFirstChild())
        stack.push_back(root->GetFirstChild());
    while (!stack.empty()) {
        CElectricObj* node = stack.back();
        stack.pop_back();
        all.push_back(node);
        if (node->GetNextSibling())
            stack.push_back(node->GetNextSibling());
        if (node->GetFirstChild())
            stack.push_back(node->GetFirstChild());
    }
    return all;
}

void CElectricObj::DeleteSubtree(CElectricObj* root)
{
    const std::vector<CElectricObj*> all = CollectSubtree(root);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        delete *it;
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

// ---------------------------------------------------------------------------------------------
// Sound

void CElectricObj::SelectSound()
{
    const std::int32_t category = GetCategory();
    if (category == kCatSwitch || category == kCatSchematicSwitch) {
        m_strSoundFile = "\\DXSOUND\\button_Down.wav";
        m_nSoundRepeats = 0;
    } else if (category == kCatMotor) {
        m_strSoundFile = "\\DXSOUND\\Motor.wav";
        m_nSoundRepeats = 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Export

std::int32_t CElectricObj::WriteDxf(CDrawingOutput& writer, const CRect& origin, CDrawingTransform* transform)
{
    if (!transform)
        return 0;
    CRect rect = m_rcSymbol.Normalized();
    transform->OffsetRect(origin, rect);
    const CDxfTextStyle nameStyle{"ObjectName", 8.0};
    const COLORREF nameColour = crDxfName;
    writer.DeferredText(GetName(), &nameStyle, m_rcLabel, &nameColour, transform);
    CDrawingTransform* block = transform->GetByRole(CDrawingTransform::roleBlock);
    if (block)
        block->SetSize(rect.Width(), rect.Height());
    CDxfShapeStyle style;
    style.m_crColor = static_cast<COLORREF>(GetColor());
    std::int32_t ok = writer.BeginBlock(GetName(), &style, rect, m_nAngle, 0, transform) ? 1 : 0;
    for (int list : {int(listState0), int(listTerminals)})
        for (const auto& primitive : m_lists[list])
            if (!primitive->WriteDxf(writer, rect, block, static_cast<COLORREF>(GetColor())))
                ok = 0;
    if (!writer.EndBlock())
        ok = 0;
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CElectricObj::ApplySymbolRotation(QPainter& g, const CRect& rect) const
{
    g.setWorldTransform(QTransform());
    QPointF c(rect.left + kCellCentre, rect.top + kCellCentre);
    if (GetCategory() == kCatShape)
        c = QPointF((rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    g.translate(c);
    g.rotate(m_nAngle);
    g.translate(-c);
}

void CElectricObj::DrawPrimitiveList(int list, QPainter& dc, const CRect& rect, IElementView* view)
{
    if (list < 0 || list >= listCount || m_lists[list].empty())
        return;
    // Every primitive puts back the pen, brush and font it changes: only the turn is undone here,
    // which costs far less than a saved painter state for each of thousands of symbols.
    const COLORREF colour = GetCategory() == kCatTerminalBlock ? crTerminalBlock : 0;
    const QTransform world = dc.worldTransform();
    if (m_nAngle == 0 && world.isIdentity()) {
        // Unturned on an unturned painter, the most common case by far: the turn would come to
        // the same transform, so the painter is left as it is.
        for (const auto& primitive : m_lists[list])
            primitive->Draw(dc, rect, view, colour);
        return;
    }
    const bool worldEnabled = dc.worldMatrixEnabled();
    ApplySymbolRotation(dc, rect);
    for (const auto& primitive : m_lists[list])
        primitive->Draw(dc, rect, view, colour);
    dc.setWorldTransform(world);
    dc.setWorldMatrixEnabled(worldEnabled);
}

void CElectricObj::Draw(QPainter& dc, IElementView* view)
{
    const bool printing = view && view->IsPrinting();
    DrawPrimitiveList(listState0, dc, m_rcSymbol, view);
    if (!printing)
        DrawPrimitiveList(listTerminals, dc, m_rcSymbol, view);
    DrawName(dc);
    if (view && view->IsActiveView() && !printing && view->IsSelected(this))
        DrawTracker(dc, trackerSelected, view);
}

const QFont& CElectricObj::NameFont()
{
    return ElectricTextFont(kNamePoints);
}

void CElectricObj::DrawName(QPainter& dc)
{
    if (GetName().empty())
        return;
    // What the text changes is put back by hand, cheaper than a saved painter state per name, and
    // only what it changes: a view that writes many names sets their font once beforehand (setting
    // a font makes a new one every time), and the name's pen and the empty brush are set only
    // where they are not there already.
    const QTransform world = dc.worldTransform();
    const bool worldEnabled = dc.worldMatrixEnabled();
    const QFont& nameFont = NameFont();
    const QPen& namePen = ElectricTextPen(kArgbBlue);
    const bool setFont = !(dc.font() == nameFont);
    const bool setPen = !(dc.pen() == namePen);
    const bool setBrush = dc.brush().style() != Qt::NoBrush;
    QFont font;
    QPen pen;
    QBrush brush;
    if (setFont) {
        font = dc.font();
        dc.setFont(nameFont);
    }
    if (setPen) {
        pen = dc.pen();
        dc.setPen(namePen);
    }
    if (setBrush) {
        brush = dc.brush();
        dc.setBrush(Qt::NoBrush);
    }
    // Names are written unturned; on an unturned painter nothing needs changing.
    const bool turned = !world.isIdentity();
    if (turned)
        dc.setWorldTransform(QTransform());
    DrawKeptTextTopLeft(dc, m_rcLabel.left, m_rcLabel.top, GetName(), m_nameText);
    if (setFont)
        dc.setFont(font);
    if (setBrush)
        dc.setBrush(brush);
    if (setPen)
        dc.setPen(pen);
    if (turned) {
        dc.setWorldTransform(world);
        dc.setWorldMatrixEnabled(worldEnabled);
    }
}

void CElectricObj::DrawSimulation(QPainter& dc, IElementView* view)
{
    const std::int32_t category = GetCategory();
    const std::int32_t powered = GetPowered();
    const std::int32_t state = GetState();
    const bool normallyOpen = GetInitialState() == 0;
    int list = -1;
    std::int32_t highlight = powered;
    switch (category) {
    case kCatSource:
    case kCatCounter:
    case kCatFuse:
    case kCatCoil:
    case kCatLamp:
    case kCatMotor:
    case kCatBell:
    case kCatBuzzer:
    case kCatPlc:
    case kCatPassOnly13:
    case kCatPassOnly14:
    case kCatThermalRelay:
    case kCatAmmeter:
    case kCatVoltmeter:
    case kCatSpecialRelay:
    case kCatEocr:
        list = normallyOpen ? (powered == 1 ? listState1 : listState0) : (powered == 1 ? listState0 : listState1);
        break;
    case kCatSwitch:
    case kCatSchematicSwitch:
        list = normallyOpen ? (state != 0 ? listState1 : listState0) : (state == 1 ? listState0 : listState1);
        break;
    case kCatContact:
    case kCatTimer:
        if (normallyOpen) {
            list = state == 0 ? listState0 : listState1;
            highlight = state == 0 ? 0 : state;
        } else {
            list = state == 1 ? listState0 : listState1;
            highlight = state == 1 ? (powered != 0 ? 1 : 0) : state;
        }
        break;
    case kCatTerminalBlock:
    case kCatShape: list = listState0; break;
    default: break;
    }
    if (list >= 0)
        DrawStateSymbol(list, dc, m_rcSymbol, view, highlight);
    DrawName(dc);
}

void CElectricObj::DrawStateSymbol(int list, QPainter& dc, const CRect& rect, IElementView* view,
                                   std::int32_t highlight)
{
    if (list < 0 || list >= listCount)
        return;
    const bool tripped = IsTripped() != 0;
    if (tripped)
        DrawTripCross(dc);
    const std::int32_t category = GetCategory();
    const std::int32_t type = GetType();
    for (const auto& primitive : m_lists[list]) {
        dc.save();
        ApplySymbolRotation(dc, rect);
        if (!tripped) {
            if ((category == kCatTimer || category == kCatCounter || category == kCatSpecialRelay) &&
                type != kTypeFloatlessRelay && type != kTypeSrRelay) {
                DrawBoxedText(dc, std::to_string(GetAccumulator()));
            } else if (category == kCatLamp || category == kCatMotor) {
                DrawMotorMark(dc, *primitive, view);
            } else if (category == kCatAmmeter || category == kCatVoltmeter) {
                DrawValue(dc, *primitive);
            }
        }
        primitive->Draw(dc, rect, view, highlight != 0 ? crHighlight : 0);
        dc.restore();
    }
}

void CElectricObj::DrawTripCross(QPainter& dc)
{
    CRect box;
    if (!ElectricObjPlacedBox(GetBoundingRect(), m_rcSymbol, box))
        return; // nothing to cross out
    dc.save();
    dc.setWorldTransform(QTransform());
    dc.setPen(QPen(ArgbColor(kArgbRed), 3));
    dc.setBrush(Qt::NoBrush);
    dc.drawLine(QPointF(box.left, box.top), QPointF(box.right, box.bottom));
    dc.drawLine(QPointF(box.right, box.top), QPointF(box.left, box.bottom));
    dc.restore();
}

void CElectricObj::DrawBoxedText(QPainter& dc, const std::string& text)
{
    const CPoint c = m_rcSymbol.Normalized().CenterPoint();
    const int left = c.x - 30;
    const int top = c.y - 10;
    const int right = left + 8 * static_cast<int>(QString::fromStdString(text).size());
    const int bottom = c.y;
    // The box stays upright on a turned symbol.
    dc.save();
    dc.setWorldTransform(QTransform());
    DrawTextAt(dc, left, top, text, 8, kArgbBlue);
    dc.setPen(QPen(ArgbColor(kArgbBlue), 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(QRectF(left, top, right - left, bottom - top));
    dc.restore();
}

std::string CElectricObj::FormatAmmeterValue(std::int32_t hundredths)
{
    const double amperes = hundredths * 0.01;
    char text[32];
    if (amperes < 100)
        std::snprintf(text, sizeof text, "%3.2f", amperes);
    else if (amperes < 10000)
        std::snprintf(text, sizeof text, "%4.0f", amperes);
    else
        return "OVER";
    return text;
}

void CElectricObj::DrawValue(QPainter& g, const CDrawObj& primitive)
{
    if (primitive.GetShape() != shapeRectangle)
        return;
    const CRect symbol = m_rcSymbol.Normalized();
    CRect r = primitive.m_position.Normalized();
    r.OffsetRect(symbol.left, symbol.top);
    const std::string text =
        GetCategory() == kCatAmmeter ? FormatAmmeterValue(GetPresentCurrent()) : std::to_string(GetPresentVoltage());
    DrawTextAt(g, r.left, r.top, text, 6, kArgbBlack);
}

void CElectricObj::DrawMotorMark(QPainter& g, const CDrawObj& primitive, IElementView* view)
{
    if (primitive.GetShape() != shapeEllipse)
        return;
    const std::int32_t direction = GetScriptVariable(3);
    if (direction == -1) {
        SetPowered(0);
        return;
    }
    const CRect symbol = m_rcSymbol.Normalized();
    CRect r = primitive.m_position.Normalized();
    r.OffsetRect(symbol.left, symbol.top);
    r.DeflateRect(3, 3);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const int w = r.Width();

    // The crossing edges make a bow tie that turns a quarter every tick.
    const std::int32_t tick = view ? view->GetSimulationFlag() : 0;
    QPolygonF mark;
    if (tick % 2 == 0)
        mark << QPointF(cx - 10, cy - 5) << QPointF(cx + 10, cy + 5) << QPointF(cx + 10, cy - 5)
             << QPointF(cx - 10, cy + 5);
    else
        mark << QPointF(cx - 5, cy - 10) << QPointF(cx + 5, cy - 10) << QPointF(cx - 5, cy + 10)
             << QPointF(cx + 5, cy + 10);
    g.setPen(QPen(ArgbColor(kArgbRed), 1));
    g.setBrush(ArgbColor(MakeArgb(51, kArgbRed)));
    g.drawPolygon(mark);
    g.setBrush(Qt::NoBrush);

    // Arcs are given as on screen: clockwise from 3 o'clock; Qt counts the other way in 1/16 degree.
    const int e = cy + w / 2;
    const QRectF arcBox(r.left, r.top, r.Width(), r.Height());
    if (direction != 0 && direction != 2) {
        g.drawLine(QPointF(cx, e), QPointF(cx - 3, e + 3));
        g.drawLine(QPointF(cx, e), QPointF(cx - 3, e - 3));
        g.drawArc(arcBox, -90 * 16, -180 * 16);
    } else {
        g.drawLine(QPointF(cx, e), QPointF(cx + 3, e + 3));
        g.drawLine(QPointF(cx, e), QPointF(cx + 3, e - 3));
        g.drawArc(arcBox, -270 * 16, -180 * 16);
    }
    SetPowered(1);
}

void CElectricObj::DrawTracker(QPainter& dc, int trackerState, IElementView* view)
{
    if (trackerState != trackerSelected && trackerState != trackerActive)
        return;
    const int zoom = view && view->GetZoomPercent() > 0 ? view->GetZoomPercent() : 100;
    dc.save();
    dc.setWorldTransform(QTransform());
    dc.setPen(QPen(OpaqueColor(crTracker), 100.0 / zoom));
    dc.setBrush(Qt::NoBrush);
    if (GetCategory() == kCatShape) {
        if (CDrawObj* shape = GetShape())
            shape->DrawTracker(dc, trackerState, view, m_rcSymbol, m_nAngle);
        dc.restore();
        return;
    }
    auto corners = [&dc](const CRect& r) {
        for (const CPoint p : {r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom)})
            dc.drawEllipse(QRectF(p.x - 2, p.y - 2, 4, 4));
    };
    CRect box;
    if (ElectricObjPlacedBox(GetBoundingRect(), m_rcSymbol, box)) {
        box.InflateRect(3, 3);
        corners(box);
    }
    if (m_rcLabel.Width() >= 8) {
        CRect label = m_rcLabel;
        label.InflateRect(3, 3);
        corners(label);
    }
    dc.restore();
}

CRect CElectricObj::TrackerArea(int zoomPercent)
{
    if (GetCategory() == kCatShape)
        return {};
    // Circles of radius 2 about corners 3 units outside each box, stroked with a pen 100 / zoom
    // units wide; one unit more for the pixel the stroke's edge is rounded into.
    const int zoom = zoomPercent > 0 ? zoomPercent : 100;
    const int reach = 3 + 2 + (50 + zoom - 1) / zoom + 1;
    CRect area;
    bool any = false;
    auto add = [&](CRect r) {
        r = r.Normalized();
        r.InflateRect(reach, reach);
        if (any)
            area.UnionRect(area, r);
        else
            area = r;
        any = true;
    };
    if (CRect box; ElectricObjPlacedBox(GetBoundingRect(), m_rcSymbol, box))
        add(box);
    if (m_rcLabel.Width() >= 8)
        add(m_rcLabel);
    return area;
}

void CElectricObj::DrawInLibrary(QPainter& dc, int row, IElementView* view)
{
    if (GetPowered())
        return;
    CRect cell = m_rcSymbol;
    cell.OffsetRect(60, row * 90);
    DrawPrimitiveList(listState0, dc, cell, view);
    DrawPrimitiveList(listTerminals, dc, cell, view);
}

void CElectricObj::DrawLibrarySelection(int row, QPainter& dc)
{
    CRect cell = m_rcSymbol;
    cell.OffsetRect(63, row * 90);
    dc.save();
    dc.setWorldTransform(QTransform());
    dc.setPen(QPen(OpaqueColor(crLibrarySelection), 1, Qt::DotLine));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(QRectF(cell.left, cell.top, cell.Width(), cell.Height()));
    dc.restore();
}

// ---------------------------------------------------------------------------------------------
// Editing entry points

void CElectricObj::EditProperties(IElementView* view)
{
    if (!view)
        return;
    ElementDialog dialog = ElementDialog::property;
    switch (GetCategory()) {
    case kCatTimer: dialog = ElementDialog::timer; break;
    case kCatCounter: dialog = ElementDialog::counter; break;
    case kCatSpecialRelay: dialog = ElementDialog::general; break;
    case kCatWireConductor: return;
    case kCatShape: {
        CDrawObj* shape = GetShape();
        if (!shape || shape->GetShape() != shapeText)
            return;
        std::string text;
        if (auto* deco = dynamic_cast<CDrawDecoRect*>(shape))
            text = deco->m_strCaption;
        else if (auto* plain = dynamic_cast<CDrawText*>(shape))
            text = plain->m_strText;
        view->BeginTextEdit(m_rcSymbol.Normalized().TopLeft(), text, this);
        return;
    }
    default: break;
    }
    if (view->RunElementDialog(dialog, *this)) {
        if (m_pDocument)
            m_pDocument->SetModifiedFlag();
        view->InvalidateView(false);
    }
}

void CElectricObj::EditInputSetting(IElementView* view)
{
    if (!view)
        return;
    const std::int32_t category = GetCategory();
    const std::int32_t type = GetType();
    if (category == kCatSwitch && type == kTypeLevelSensor)
        view->RunElementDialog(ElementDialog::floatlessLevel, *this);
    else if (category == kCatSwitch && type == kTypeTemperatureSensor)
        view->RunElementDialog(ElementDialog::temperature, *this);
    else if (category == kCatCoil && (type == kTypeProximitySwitch || type == kTypePhotoSwitch))
        view->RunElementDialog(ElementDialog::sensorInput, *this);
}
