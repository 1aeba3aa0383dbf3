// The element's painting: its symbol in the rest or the operated state, its name and the values
// a meter or a timer shows, the selection tracker, and its cell in the symbol palette.
#include "model/CElectricObj.h"

#include "model/CircuitCodes.h"
#include "model/CElectricObjInternal.h"
#include "model/DrawHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QString>

using namespace circuit;
using electricobj::kCellCentre;

namespace {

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
    case kCatCoil:
    case kCatTimer:
    case kCatCounter:
    case kCatSpecialRelay:
    case kCatEocr: {
        // A coil (a contactor's or relay's, a timer's, the counter's, a relay unit's, the EOCR's
        // unit) is drawn energised exactly while it draws, as a contactor's coil is, whatever its
        // kind: what a timer or counter has decided shows in its contacts and its published state,
        // not in its coil. A level or temperature relay's coil is its unit's output relay, which
        // draws while the unit has operated.
        const bool supplied = IsDrawing();
        list = normallyOpen == supplied ? listState1 : listState0;
        highlight = supplied ? 1 : 0;
        break;
    }
    case kCatSource:
    case kCatFuse:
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
        list = normallyOpen ? (powered == 1 ? listState1 : listState0) : (powered == 1 ? listState0 : listState1);
        break;
    case kCatSwitch:
    case kCatSchematicSwitch:
        list = normallyOpen ? (state != 0 ? listState1 : listState0) : (state == 1 ? listState0 : listState1);
        break;
    case kCatContact:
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
    const double width = 8.0 * QString::fromStdString(text).size();
    constexpr double kBoxHeight = 10.0;
    const QFontMetricsF textMetrics(ElectricTextFont(8), dc.device());
    // The value is written from the box's top-left and reaches below the box. Its place is left of
    // the symbol's centre, just above the middle, which is where a new element's name stands: when
    // the name lies there, the box goes just above the name, or else just below it.
    QRectF name;
    if (!GetName().empty()) {
        const QFontMetricsF nameMetrics(NameFont(), dc.device());
        name = QRectF(m_rcLabel.left, m_rcLabel.top, nameMetrics.horizontalAdvance(QString::fromStdString(GetName())),
                      nameMetrics.height());
    }
    const auto inkAt = [&](double top) {
        return QRectF(c.x - 30, top, std::max(width, textMetrics.horizontalAdvance(QString::fromStdString(text))),
                      std::max(kBoxHeight, textMetrics.height()));
    };
    double top = c.y - kBoxHeight;
    if (!name.isEmpty() && inkAt(top).intersects(name)) {
        const double above = name.top() - inkAt(0).height() - 1.0;
        top = !inkAt(above).intersects(name) ? above : name.bottom() + 1.0;
    }
    // The box stays upright on a turned symbol. It wraps the value as written: 10 units high, the
    // box cut through the value's digits.
    dc.save();
    dc.setWorldTransform(QTransform());
    DrawTextAt(dc, c.x - 30, top, text, 8, kArgbBlue);
    dc.setPen(QPen(ArgbColor(kArgbBlue), 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(inkAt(top));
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
    // A paint only reads: whether the motor is powered is the step's to say (the drawing, its file
    // and the timing chart read the flag), so two paints between steps draw the same.
    const std::int32_t direction = GetScriptVariable(3);
    if (direction == -1)
        return;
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
