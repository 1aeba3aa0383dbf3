/*
 * Draws, stores, hit-tests, copies and exports the free shapes a user places, from lines with
 * heads to text boxes. The kind in m_nShape selects the branch in Draw, Intersects and WriteDxf,
 * and a kind without a branch there draws nothing, is not hit or exports 0. Head codes travel from
 * the shape's fields through ApplyLineCaps into a caps record, which DrawLineWithCaps turns into
 * heads and a line adjusted to meet them. Boxed shapes are placed by m_position relative to the
 * element's rectangle, while lines are drawn along the element's rectangle itself. The index
 * conversions translate between stored head codes and the numbers a chooser uses.
 */
#include "model/CDrawDecoRect.h"

#include "model/CDrawingOutput.h"
#include "model/DrawHelpers.h"
#include "model/DrawShapeGeometry.h"
#include "model/ReadableCoordinates.h"
#include "platform/archive/CArchive.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

IMPLEMENT_SERIAL(CDrawDecoRect, CDrawObj, 0)

namespace {
bool IsLineKind(std::int32_t kind)
{
    return kind == shapeLine || kind == shapeArrowLine;
}

// Codes outside the enum are not caught here. They get an empty path from CapPath and an inset of
// 0, so they too show no head.
bool IsNoCap(std::int32_t code)
{
    return code == capNone || code == capNoneAlt;
}

// Dashes in multiples of the line width, as the pen styles of the drawings define them.
void ApplyDashStyle(QPen& pen, std::uint32_t style)
{
    // The patterns count on the flat cap Draw gives the pen: a square or round cap would lengthen
    // each dash into its gap. With a 4-unit pen, dashDash gives 12 units drawn and 4 left open.
    switch (style) {
    case dashDash: pen.setDashPattern({3, 1}); break;
    case dashDot: pen.setDashPattern({1, 1}); break;
    case dashDashDot: pen.setDashPattern({3, 1, 1, 1}); break;
    case dashDashDotDot: pen.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    default: pen.setStyle(Qt::SolidLine); break; // solid, a custom style without dashes, unknown values
    }
}

// The head of a line end in its own units: x points out of the line, y across it. This is the head
// path turned by 90 degrees as the cap builder turns it, so the tip points away from the line.
QPainterPath CapPath(std::int32_t code)
{
    QPainterPath path;
    switch (code) {
    case capSquare: path.addRect(QRectF(-1, -1, 2, 2)); break;
    case capCircle: path.addEllipse(QRectF(-1, -1, 2, 2)); break;
    case capDiamond:
        path.addPolygon(QPolygonF({{-2, 0}, {0, -1}, {2, 0}, {0, 1}}));
        path.closeSubpath();
        break;
    case capArrow:
        path.addPolygon(QPolygonF({{-1, -1}, {1, 0}, {-1, 1}}));
        path.closeSubpath();
        break;
    case capOpenArrow:
        // The outline visits the tip (2, 0) twice, so closing it runs back along the first stroke.
        // That leaves an open V instead of a line across the back.
        path.addPolygon(QPolygonF({{-2, -2}, {2, 0}, {-2, 2}, {2, 0}}));
        path.closeSubpath();
        break;
    case capNotchedArrow:
        path.addPolygon(QPolygonF({{-1, 0}, {-2, 2}, {2, 0}, {-2, -2}}));
        path.closeSubpath();
        break;
    default: break;
    }
    return path;
}

// How far the line stops short of its end, in head units: the open arrow's strokes meet beyond the
// line, the notched arrow's notch covers it.
double CapInset(std::int32_t code)
{
    if (code == capOpenArrow)
        return -1.0;
    if (code == capNotchedArrow)
        return 1.0;
    return 0.0;
}

// Bounds the head unit in both directions. A negative scale stays negative and turns the head to
// point back into the line.
constexpr double kMaxHeadSize = 10000.0;

// Draws one head at the end point and returns where the line should stop.
QPointF DrawCap(QPainter& g, const QPen& pen, QPointF end, QPointF outward, std::int32_t code, int scale)
{
    if (IsNoCap(code))
        return end;
    // A zero-width pen still draws a visible line, so its heads take the size of a 1-unit pen. A
    // scale read from a damaged file must not make a head larger than any page.
    const double s = std::clamp(std::max(pen.widthF(), 1.0) * scale, -kMaxHeadSize, kMaxHeadSize);
    // The outward unit vector turned by 90 degrees. Together they map a head point (x, y) to end +
    // s * (x * outward + y * across), so with pen width 3 and scale 2 an arrow's tip lands 6 units
    // beyond the end.
    const QPointF across(-outward.y(), outward.x());
    const QTransform place(s * outward.x(), s * outward.y(), s * across.x(), s * across.y(), end.x(), end.y());
    const QPainterPath head = place.map(CapPath(code));
    // The path is already scaled, so the stroke keeps the pen's own width instead of growing with
    // the head. The style is set to solid because a dashed line would otherwise break up its arrow
    // strokes.
    if (code == capOpenArrow) {
        QPen stroke = pen;
        stroke.setStyle(Qt::SolidLine);
        g.strokePath(head, stroke);
    } else {
        g.fillPath(head, pen.color());
    }
    // A negative inset moves the stop outward: with s = 6 the open arrow's line runs 6 units past
    // the end, and the notched arrow's stops 6 units before it.
    return end - outward * (CapInset(code) * s);
}

// The caption's alignment as text flags.
int AlignmentFlags(std::int32_t align)
{
    switch (align) {
    case alignCenter: return Qt::AlignHCenter;
    case alignFar: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}
} // namespace

void DrawLineWithCaps(QPainter& g, const QPen& pen, QPointF p1, QPointF p2, const CDecoLineCaps& caps)
{
    const QPointF d = p2 - p1;
    const double length = std::hypot(d.x(), d.y());
    QPointF a = p1, b = p2;
    // Without a length there is no direction to point the heads in, and the division would fail,
    // so a line whose ends coincide gets none. From (0, 0) to (30, 40) the length is 50 and u is
    // (0.6, 0.8); the start head faces the other way, along -u.
    if (length > 0) {
        const QPointF u = d / length; // from the start toward the end
        a = DrawCap(g, pen, p1, -u, caps.m_nStartCap, caps.m_nStartScale);
        b = DrawCap(g, pen, p2, u, caps.m_nEndCap, caps.m_nEndScale);
    }
    g.save();
    g.setPen(pen);
    g.drawLine(a, b);
    g.restore();
}

CDrawDecoRect::CDrawDecoRect()
{
    m_nShape = shapeRectangle;
}

CDrawDecoRect::CDrawDecoRect(const CRect& position) : CDrawRoundedShape(position)
{
    m_nShape = shapeRectangle;
}

void CDrawDecoRect::Serialize(CArchive& ar)
{
    // Goes straight to CDrawObj, past the direct base CDrawRoundedShape, and the roundness is
    // written below. The loading branch must read the same fields in the same order and widths as
    // the storing one.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_nShape) << static_cast<std::uint16_t>(m_nStartCap)
           << static_cast<std::uint16_t>(m_nEndCap);
        ar << m_roundness << m_nStartCapScale << m_nEndCapScale;
        ar << m_strCaption << m_strFontName;
        ar << m_nFontSize << m_bItalic << m_bUnderline << m_bBold;
    } else {
        // Kind and head codes take 16 bits in the record, so they are read into variables of that
        // width and then widened without a sign.
        std::uint16_t kind = 0, startCap = 0, endCap = 0;
        ar >> kind >> startCap >> endCap;
        m_nShape = kind;
        m_nStartCap = startCap;
        m_nEndCap = endCap;
        ar >> m_roundness >> m_nStartCapScale >> m_nEndCapScale;
        RequireReadablePoint(m_roundness, "a primitive's roundness");
        ar >> m_strCaption >> m_strFontName;
        ar >> m_nFontSize >> m_bItalic >> m_bUnderline >> m_bBold;
        // Text colour and alignment are not in the record.
        m_crText = 0;
        m_nTextAlign = alignNear;
    }
}

bool CDrawDecoRect::IsLineShape() const
{
    return IsLineKind(m_nShape);
}

void CDrawDecoRect::SetRoundness(int x, int y)
{
    m_roundness = CPoint(x, y);
}

void CDrawDecoRect::ApplyLineCaps(CDecoLineCaps& caps, int which)
{
    const bool start = which == 0 || which == 1;
    const bool end = which == 0 || which == 2;
    // Both codes for no head become capNone in the record, while the shape's own fields stay as
    // they are. With which = 1 and arrows at both ends, the record holds 20 and 16.
    caps.m_nStartCap = start && !IsNoCap(m_nStartCap) ? m_nStartCap : capNone;
    caps.m_nStartScale = m_nStartCapScale;
    caps.m_nEndCap = end && !IsNoCap(m_nEndCap) ? m_nEndCap : capNone;
    caps.m_nEndScale = m_nEndCapScale;
}

std::int32_t CDrawDecoRect::CapCodeOfArrowIndex(int index)
{
    static constexpr std::int32_t codes[] = {capNone,  capSquare,    capCircle,      capDiamond,
                                             capArrow, capOpenArrow, capNotchedArrow};
    // The upper bound keeps the access inside the seven entries; index 0 takes the fallback, which
    // equals its entry. Index 5 gives 241, and ArrowIndexOfCapCode turns that back into 5.
    return index >= 1 && index <= 6 ? codes[index] : capNone;
}

int CDrawDecoRect::ArrowIndexOfCapCode(std::int32_t code)
{
    switch (code) {
    case capSquare: return 1;
    case capCircle: return 2;
    case capDiamond: return 3;
    case capArrow: return 4;
    case capOpenArrow: return 5;
    case capNotchedArrow: return 6;
    // Unknown codes and both codes for no head share index 0, so reading the index of a 255 and
    // setting it again stores 16.
    default: return 0;
    }
}

int CDrawDecoRect::GetArrowStyle(int which) const
{
    return ArrowIndexOfCapCode(which == 0 ? m_nStartCap : m_nEndCap);
}

// Changes the code only; the head's scale stays as it was. The result is 1 even when an invalid
// index has cleared the head.
int CDrawDecoRect::SetArrowStyle(int which, int index)
{
    (which == 0 ? m_nStartCap : m_nEndCap) = CapCodeOfArrowIndex(index);
    return 1;
}

void CDrawDecoRect::Draw(QPainter& g, const CRect& rcElement, IDrawView*, COLORREF)
{
    // The offset is the element's top left corner even when its rectangle runs backwards. For an
    // element from (100, 50) to (40, 90) the boxed shapes start from (40, 50), while a line still
    // runs from (100, 50).
    const CRect origin = rcElement.Normalized();
    CRect moved = m_position;
    moved.OffsetRect(origin.left, origin.top);
    const CRect p = moved.Normalized();
    float x = p.left, y = p.top, w = std::abs(p.Width()), h = std::abs(p.Height());
    NormalizeRectSize(x, y, w, h);

    QPen pen(OpaqueColor(m_logpen.lopnColor), float(m_logpen.lopnWidth.y));
    // Flat ends let the line stop exactly where DrawCap says, without sticking out by half the pen
    // width.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    ApplyDashStyle(pen, m_logpen.lopnStyle);
    const QBrush fill(OpaqueColor(m_logbrush.lbColor));
    const bool filled = m_bBrush != 0;
    // Keeps a collapsed shape at least one unit wide and high.
    w = std::max(w, 1.0f);
    h = std::max(h, 1.0f);
    const QRectF box(x, y, w, h);

    // Each case leaves by break to reach the matching restore; a return from inside the switch
    // would leave the pen, brush and font changed for the caller.
    g.save();
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    switch (m_nShape) {
    case shapeLine:
        // Lines keep their direction: the element's rectangle runs from start to end.
        g.drawLine(QPointF(rcElement.left, rcElement.top), QPointF(rcElement.right, rcElement.bottom));
        break;
    case shapeRectangle:
        if (filled)
            g.fillRect(box, fill);
        g.drawRect(box);
        break;
    case shapeRoundRect: {
        // The roundness holds full corner widths, hence the halving. A roundness of 40 on a box 30
        // wide gives 20, which is too much for two corners, so it drops to 15; the minimum of 1
        // below covers tiny boxes.
        int rx = m_roundness.x / 2;
        int ry = m_roundness.y / 2;
        if (2 * rx >= w)
            rx = int(w) / 2;
        if (2 * ry >= h)
            ry = int(h) / 2;
        const QPainterPath path = RoundRectPath(x, y, w, h, std::max(rx, 1), std::max(ry, 1));
        if (filled)
            g.fillPath(path, fill);
        g.drawPath(path);
        break;
    }
    case shapeEllipse:
        if (filled) {
            QPainterPath path;
            path.addEllipse(box);
            g.fillPath(path, fill);
        }
        g.drawEllipse(box);
        break;
    // The mirror flag needs the rectangle before normalising, since p no longer tells which way it
    // was drawn. The fill flag has no effect on this kind.
    case shapeHalfEllipse: g.drawPath(HalfEllipsePath(int(x), int(y), int(w), int(h), moved.right < moved.left)); break;
    case shapeText: {
        CRect p2 = m_position;
        p2.OffsetRect(rcElement.left, rcElement.top);
        p2.NormalizeRect();
        if (filled)
            g.fillRect(box, fill);
        g.drawRect(box);
        // A box of 15 units or less in either direction shows only its frame and fill.
        if (p2.Width() > 15 && p2.Height() > 15) {
            // The caption and face name are kept whole; the layout rectangle clips what does not fit.
            int style = fontRegular;
            if (m_bBold)
                style |= fontBold;
            if (m_bItalic)
                style |= fontItalic;
            if (m_bUnderline)
                style |= fontUnderline;
            g.setFont(MakeDrawFont(m_strFontName, m_nFontSize, style));
            g.setPen(QPen(OpaqueColor(m_crText)));
            g.drawText(QRectF(p2.left, p2.top, p2.Width(), p2.Height()),
                       Qt::TextWordWrap | Qt::AlignTop | AlignmentFlags(m_nTextAlign),
                       QString::fromStdString(m_strCaption));
        }
        break;
    }
    case shapeArrowLine: {
        CDecoLineCaps caps;
        ApplyLineCaps(caps, 0);
        DrawLineWithCaps(g, pen, QPointF(rcElement.left, rcElement.top), QPointF(rcElement.right, rcElement.bottom),
                         caps);
        break;
    }
    default: break;
    }
    g.restore();
}

void CDrawDecoRect::DrawGdi(QPainter&, int, int) {}

void CDrawDecoRect::DrawTracker(QPainter& dc, int state, IDrawView* view, const CRect& rect, int angle)
{
    if (state != trackerSelected && state != trackerActive)
        return;
    // Marks shrink as the view zooms in and vanish when they would hide the shape.
    const int zoom = view ? view->GetZoomPercent() : 100;
    int s = 0;
    if (zoom > 50 && zoom <= 100)
        s = 4;
    else if (zoom > 100 && zoom <= 200)
        s = 3;
    else if (zoom > 200 && zoom <= 300)
        s = 2;
    else if (zoom > 300 && zoom <= 500)
        s = 1;
    // Reached with 0 at a zoom of 50 or less and above 500. Without a view the zoom counts as 100,
    // which gives s = 4.
    if (s == 0)
        return;
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const int count = GetHandleCount();
    for (int n = 1; n <= count; ++n) {
        CPoint p;
        // Handle 9 of a rounded rectangle sits where the roundness puts it. A line's second handle
        // is point 5 of the box, not point 2. The points are found on the unturned rectangle and
        // rotated afterwards.
        if (m_nShape == shapeRoundRect && n == 9)
            p = RoundnessHandle(rect, m_roundness);
        else
            p = BoxHandle(rect, IsLineKind(m_nShape) && n == 2 ? 5 : n);
        p = RotatePointGdip(p.x, p.y, angle, cx, cy);
        dc.drawRect(QRect(p.x - s, p.y - s, 2 * s - 1, 2 * s - 1));
    }
}

bool CDrawDecoRect::Intersects(const CRect& rect, int angle)
{
    const int cx = (m_position.left + m_position.right) / 2;
    const int cy = (m_position.top + m_position.bottom) / 2;
    // The widening has to precede the overlap test: a level or upright line has a box without
    // area, and such a rectangle overlaps nothing.
    const CRect turned = WidenFlatRect(RotateRectGdip(m_position, angle, cx, cy));
    CRect common;
    if (!common.IntersectRect(rect.Normalized(), turned.Normalized()))
        return false;
    switch (m_nShape) {
    case shapeRectangle:
    case shapeText: return true;
    case shapeLine:
    case shapeArrowLine:
    case shapeRoundRect:
    case shapeEllipse:
    case shapePlug:
    case shapeHalfEllipse:
        // The corners go in without normalising, so the test can tell which diagonal a line
        // follows. Rectangles and text boxes have already been settled by the box overlap, filled
        // or not.
        return ShapeRegionTouches(m_nShape, turned.TopLeft(), turned.BottomRight(), m_roundness, m_logpen.lopnWidth,
                                  rect);
    default: return false;
    }
}

// The constructor makes a rectangle, so the real kind and the other base settings depend on
// CopyStyleTo. A field added to this class needs a line here, and one in both branches of
// Serialize if it is to be stored.
std::unique_ptr<CDrawObj> CDrawDecoRect::Clone() const
{
    auto copy = std::make_unique<CDrawDecoRect>(m_position);
    CopyStyleTo(*copy);
    copy->m_nStartCap = m_nStartCap;
    copy->m_nEndCap = m_nEndCap;
    copy->m_roundness = m_roundness;
    copy->m_nStartCapScale = m_nStartCapScale;
    copy->m_nEndCapScale = m_nEndCapScale;
    copy->m_strCaption = m_strCaption;
    copy->m_strFontName = m_strFontName;
    copy->m_nFontSize = m_nFontSize;
    copy->m_bItalic = m_bItalic;
    copy->m_bUnderline = m_bUnderline;
    copy->m_bBold = m_bBold;
    return copy; // text colour black and alignment left, as after loading
}

std::int32_t CDrawDecoRect::WriteDxf(CDrawingOutput& writer, const CRect&, CDrawingTransform* transform,
                                     COLORREF colour)
{
    CDxfShapeStyle style;
    style.m_crColor = colour;
    style.m_bFilled = m_bBrush ? 1 : 0;
    // The caller's colour applies only while the pen flag is off; otherwise the shape's own colour
    // and width replace the defaults.
    if (m_bPen) {
        style.m_crColor = m_logpen.lopnColor;
        style.m_dLineWidth = m_logpen.lopnWidth.y;
    }
    // Coordinates stay relative to the element, and the transform is handed on with them. They are
    // not normalised, so lines keep their direction.
    const CRect& r = m_position;
    switch (m_nShape) {
    case shapeLine: return writer.Line(&style, r.left, r.top, r.right, r.bottom, transform);
    case shapeRectangle: return writer.Rectangle(&style, r, transform);
    case shapeRoundRect: return writer.RoundRectangle(&style, r, m_roundness.x, m_roundness.y, transform);
    case shapeEllipse: return writer.Ellipse(&style, r, transform);
    case shapeArrowLine:
        // Passes the stored codes as they are, 255 included, and leaves out the head scales.
        return writer.LineWithEnds(&style, r.left, r.top, r.right, r.bottom, m_nStartCap, m_nEndCap, transform);
    // Half ellipses and text boxes end here and write nothing.
    default: return 0;
    }
}
