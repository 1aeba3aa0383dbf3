/*
 * Turns drawing calls into DXF entities in two stages. While the blocks section is open,
 * BeginBlock writes a block and records its insertion, and texts that arrive between blocks are
 * queued; WriteEntities then replays both lists into the entities section. The calls go Create,
 * WriteHeader, BeginBlocksSection, the objects' blocks, EndSection, WriteEntities, WriteFrame,
 * EndSection, Close. Two flags, for the section and for the open block, decide whether a text is
 * written at once or queued. Shape methods map y through the caller's transform, set the file's
 * current colour and then emit entities, so colour and text style are state that carries over
 * between calls.
 */
#include "schematic/export/CDxfWriter.h"

#include "platform/text/CodePage.h"

#include <cmath>
#include <cstring>

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Characters CAD programs refuse in block names, replaced by "_".
constexpr const char* kNameBreakers = " !@#%^&()+\".~,[]<>/\\':;?*|=`";

// Characters CAD programs refuse in names, and characters code page 949 cannot hold (they would all
// be written as the same '?'), become "_".
std::string ReplaceNameBreakers(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the UTF-8 character, so a multi-byte character is
        // tested and replaced as a whole: a refused three-byte character becomes one "_", not
        // three. A byte that cannot start a character counts as one byte, which keeps the loop
        // moving.
        const std::size_t len = lead < 0x80             ? 1
                                : (lead & 0xE0) == 0xC0 ? 2
                                : (lead & 0xF0) == 0xE0 ? 3
                                : (lead & 0xF8) == 0xF0 ? 4
                                                        : 1;
        const std::string ch = utf8.substr(i, len);
        i += len;
        const bool breaker =
            ch.size() == 1 ? ch[0] == '\0' || std::strchr(kNameBreakers, ch[0]) != nullptr : Utf8ToCp949(ch) == "?";
        if (breaker)
            out += '_';
        else
            out += ch;
    }
    return out;
}

// Flips y over the transform's height and keeps fractions, where MapYRect cuts the result to a
// whole number towards zero: with a height of 100.5 and y of 20 this gives 80.5 and MapYRect gives
// 80.
double MapY(CDrawingTransform* t, double y)
{
    return t->GetHeight() - y;
}
int MapYRect(CDrawingTransform* t, int y)
{
    return static_cast<int>(t->GetHeight() - y);
}

} // namespace

CDxfWriter::CDxfWriter(double pageWidth, double pageHeight) : m_dPageWidth(pageWidth), m_dPageHeight(pageHeight) {}

CDxfWriter::~CDxfWriter() = default;

// ---------------------------------------------------------------------------------------------
// File level

std::int32_t CDxfWriter::Create(const std::string& path)
{
    return m_file.Create(path) ? 1 : 0;
}

std::int32_t CDxfWriter::Close()
{
    return m_file.Close() ? 1 : 0;
}

std::int32_t CDxfWriter::WriteHeader()
{
    // Using &= rather than && lets the later steps run after a failure, so the result tells only
    // whether all of them succeeded.
    bool ok = m_file.SectionBegin(CDxfFile::sectionHeader);
    ok &= m_file.WriteParamString(9, "$CECOLOR");
    ok &= m_file.WriteParamInteger(62, 256);
    ok &= m_file.SectionEnd();
    ok &= m_file.SectionBegin(CDxfFile::sectionTables);
    ok &= m_file.TableTypeBegin(CDxfFile::tableTextStyle);
    ok &= m_file.AddTextStyle({"DrawText", "Arial", 1.0, 6.0});
    ok &= m_file.AddTextStyle({"ObjectName", "Arial", 1.0, 8.0});
    ok &= m_file.TableTypeEnd();
    ok &= m_file.SectionEnd();
    return ok ? 1 : 0;
}

std::int32_t CDxfWriter::BeginBlocksSection()
{
    if (!m_file.SectionBegin(CDxfFile::sectionBlocks))
        return 0;
    // Set only once the section is open, because Text relies on it to hold back texts that fall
    // between blocks.
    m_bInBlocks = true;
    return 1;
}

// Closes the blocks section and the entities section alike. Clearing the flag lets texts that
// follow be written directly.
std::int32_t CDxfWriter::EndSection()
{
    if (!m_file.SectionEnd())
        return 0;
    m_bInBlocks = false;
    return 1;
}

std::int32_t CDxfWriter::WriteEntities()
{
    bool ok = m_file.SectionBegin(CDxfFile::sectionEntities);
    // Insertions refer to blocks by name, so the blocks section has to be complete before this
    // runs.
    for (const CDxfBlockRecord& b : m_blocks)
        ok &= m_file.InsertBlock(b.m_strName, b.m_dX, b.m_dY, b.m_dScaleX, b.m_dScaleY, b.m_dRotation);
    for (const CDxfTextRecord& t : m_texts) {
        // Colour and style are the file's current state, so they are set again for each text;
        // otherwise a text would take over those of the one before.
        ok &= m_file.SetCurrentColor(t.m_nColor);
        ok &= m_file.SetCurrentTextStyle(t.m_strStyle);
        ok &= m_file.Text(t.m_strText, t.m_dX, t.m_dY, t.m_nHeight, 0.0);
    }
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Blocks

std::string CDxfWriter::MakeUniqueBlockName(const std::string& name)
{
    // For example, "R 1" becomes "R_1"; if that is taken and the counter stands at 0, the next try
    // is "R_1_1", and if that clashes too, "R_1_1_2", since each suffix is added to the last try
    // and not to the first name.
    std::string result = CDxfFile::FitText(name);
    if (result.empty() || result == " ")
        result = "BLOCK";
    result = ReplaceNameBreakers(result);
    // Each rename takes a new counter value, so the loop ends once no record carries the suffix.
    for (;;) {
        bool clash = false;
        for (const CDxfBlockRecord& b : m_blocks)
            if (CDxfFile::SameName(b.m_strName, result)) {
                clash = true;
                break;
            }
        if (!clash)
            return result;
        const std::string suffix = "_" + std::to_string(++m_nRenames);
        // The name is shortened by the length of the suffix first, so a name already at the limit
        // cannot lose the counter that makes it unique.
        result = CDxfFile::FitText(result, CDxfFile::kMaxTextBytes - suffix.size()) + suffix;
    }
}

std::int32_t CDxfWriter::BeginBlock(const std::string& name, const CDxfShapeStyle* style, const CRect& rect, int angle,
                                    std::int32_t flags, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    // The block's base point is the object's half size, and the insertion puts that point at the
    // object's centre. With a transform height of 600 and a rectangle from (100, 200) to (141,
    // 260), hw is 20 and hh is 30, the bottom maps to 340 and the insertion goes to (120, 370).
    const int hw = (rect.right - rect.left) / 2;
    const int hh = (rect.bottom - rect.top) / 2;
    const int mappedBottom = MapYRect(transform, rect.bottom);
    CDxfBlockRecord record;
    record.m_strName = MakeUniqueBlockName(name);
    record.m_dX = rect.left + hw;
    record.m_dY = mappedBottom + hh;
    // Flipping y reverses the sense of rotation, so the angle changes sign to turn the block the
    // same way on the drawing.
    record.m_dRotation = -angle;
    if (!m_file.BlockBegin(record.m_strName, style->m_strLayer, hw, hh, flags))
        return 0;
    // Recorded only after the file accepted the block, so that WriteEntities inserts no block that
    // failed to begin. From here on the name also counts as taken.
    m_blocks.push_back(record);
    m_bBlockOpen = true;
    return 1;
}

std::int32_t CDxfWriter::EndBlock()
{
    // Cleared even when the file refuses the end, so texts that follow are queued for the page.
    m_bBlockOpen = false;
    return m_file.BlockEnd() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Shapes

bool CDxfWriter::SetColour(COLORREF colour)
{
    std::int32_t index = 7;
    return CDxfFile::GetCadColor(colour, index) && m_file.SetCurrentColor(index);
}

bool CDxfWriter::Triangle(const CDxfPoint& a, const CDxfPoint& b, const CDxfPoint& c)
{
    // Repeating the third corner makes the four-cornered DXF solid a triangle.
    return m_file.Solid(a, b, c, c);
}

bool CDxfWriter::Fan(double cx, double cy, double majorX, double majorY, double ratio, double start, double sweep)
{
    const std::vector<CDxfPoint> v =
        CDxfFile::GetVertexOfEllipse(cx, cy, majorX, majorY, ratio, start, sweep, CDxfFile::kEllipseResolution);
    if (v.size() < 2)
        return false;
    // Each pair of neighbouring points forms a triangle with the centre, so n points give n - 1
    // triangles. No closing triangle is added: a full turn relies on the last point meeting the
    // first.
    bool ok = true;
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        ok &= Triangle(v[i], v[i + 1], {cx, cy, 0});
    return ok;
}

std::int32_t CDxfWriter::Line(const CDxfShapeStyle* style, int x1, int y1, int x2, int y2, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    bool ok = SetColour(style->m_crColor);
    ok &= m_file.Line(x1, MapY(transform, y1), x2, MapY(transform, y2));
    return ok ? 1 : 0;
}

std::int32_t CDxfWriter::Rectangle(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    const CRect r = rect.Normalized();
    const double l = r.left, rt = r.right;
    const double t = MapYRect(transform, r.top), b = MapYRect(transform, r.bottom);
    bool ok = SetColour(style->m_crColor);
    // A DXF solid takes its corners in zigzag order, upper pair and then lower pair, both left to
    // right; going round the edge would give a bow tie. The polyline does go round the edge and is
    // closed by its flag.
    if (style->m_bFilled)
        ok &= m_file.Solid({l, t, 0}, {rt, t, 0}, {l, b, 0}, {rt, b, 0});
    else
        ok &= m_file.PolyLine({{l, t, 0}, {rt, t, 0}, {rt, b, 0}, {l, b, 0}}, true);
    return ok ? 1 : 0;
}

std::int32_t CDxfWriter::RoundRectangle(const CDxfShapeStyle* style, const CRect& rect, int cornerWidth,
                                        int cornerHeight, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    const CRect r = rect.Normalized();
    const int w = r.Width(), h = r.Height();
    // Corner sizes are full ellipse widths and heights, so the radius is half of them. A size that
    // reaches the rectangle's own is cut to half of it: a corner width of 50 on a width of 40
    // becomes 20, a radius of 10. On a width of 1 it becomes 0, which leads to the plain rectangle
    // below.
    const int rxi = cornerWidth >= w ? w / 2 : cornerWidth;
    const int ryi = cornerHeight >= h ? h / 2 : cornerHeight;
    // Without a corner the shape is a plain rectangle; the corner ellipses would divide by zero.
    if (rxi <= 0 || ryi <= 0)
        return Rectangle(style, rect, transform);
    const double rx = rxi, ry = ryi;
    const double L = r.left, R = r.right;
    const double T = MapYRect(transform, r.top), B = MapYRect(transform, r.bottom);
    bool ok = SetColour(style->m_crColor);
    // Corner boxes by their lower-left points, in the order top left, top right, bottom right,
    // bottom left, with the start parameter of each quarter (all sweep a quarter clockwise).
    const double boxX[4] = {L, R - rx, R - rx, L};
    const double boxY[4] = {T - ry, T - ry, B, B};
    const double starts[4] = {kPi, kPi / 2.0, 0.0, -kPi / 2.0};
    if (style->m_bFilled) {
        for (int i = 0; i < 4; ++i)
            ok &= Fan(boxX[i] + rx / 2.0, boxY[i] + ry / 2.0, rx / 2.0, 0.0, ry / rx, starts[i], -kPi / 2.0);
        // Three solids fill what the corner fans leave: a strip between the upper corners, the
        // full-width middle and a strip between the lower corners. For a 100 by 60 shape with
        // corners of 20 by 10, the upper strip is 80 by 5 and the middle 100 by 50.
        const double hx = rx / 2.0, hy = ry / 2.0;
        ok &= m_file.Solid({L + hx, T, 0}, {R - hx, T, 0}, {L + hx, T - hy, 0}, {R - hx, T - hy, 0});
        ok &= m_file.Solid({L, T - hy, 0}, {R, T - hy, 0}, {L, B + hy, 0}, {R, B + hy, 0});
        ok &= m_file.Solid({L + hx, B + hy, 0}, {R - hx, B + hy, 0}, {L + hx, B, 0}, {R - hx, B, 0});
    } else if (rxi == ryi) {
        // Equal corner sizes allow true arcs. Their angles are in degrees and run
        // counter-clockwise, while the outline is walked clockwise; each line starts and ends
        // where the neighbouring arcs touch the sides.
        const double c = rx / 2.0;
        ok &= m_file.Arc(L + c, T - c, c, 90.0, 180.0);
        ok &= m_file.Line(L + c, T, R - c, T);
        ok &= m_file.Arc(R - c, T - c, c, 0.0, 90.0);
        ok &= m_file.Line(R, T - c, R, B + c);
        ok &= m_file.Arc(R - c, B + c, c, -90.0, 0.0);
        ok &= m_file.Line(R - c, B, L + c, B);
        ok &= m_file.Arc(L + c, B + c, c, -180.0, -90.0);
        ok &= m_file.Line(L, B + c, L, T - c);
    } else {
        // The quarters follow one another clockwise, so joining their points in this order draws
        // the straight sides as well, and closing the polyline adds the left one. Another order
        // would make the sides cross.
        std::vector<CDxfPoint> outline;
        for (int i = 0; i < 4; ++i) {
            const auto quarter =
                CDxfFile::GetVertexOfEllipse(boxX[i] + rx / 2.0, boxY[i] + ry / 2.0, rx / 2.0, 0.0, ry / rx, starts[i],
                                             -kPi / 2.0, CDxfFile::kEllipseResolution);
            outline.insert(outline.end(), quarter.begin(), quarter.end());
        }
        ok &= m_file.PolyLine(outline, true);
    }
    return ok ? 1 : 0;
}

std::int32_t CDxfWriter::HalfEllipse(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    // A rectangle given right to left shows the right half.
    const double startDegrees = rect.right < rect.left ? 270.0 : 90.0;
    // Normalising has to wait until the start angle is chosen, because it removes the
    // right-to-left order that selects the half.
    const CRect r = rect.Normalized();
    // The half unit taken from the size and added to the centre keeps the right and bottom edges
    // in place and moves the left and top ones in by 0.5: from 10 to 50, a is 19.75 and cx is
    // 30.25, so the full ellipse would span 10.5 to 50.
    const double a = (r.right - r.left - 0.5) / 2.0;
    const double ratio = ((r.bottom - r.top - 0.5) / 2.0) / a;
    // Both tests are needed. With width and height both zero, a and the half height are each -0.25
    // and the ratio is 1, so only the test on a stops it; with only the height zero, the ratio is
    // negative.
    if (!(a > 0.0) || !(ratio > 0.0))
        return 0;
    const double cx = (r.left + r.right + 0.5) / 2.0;
    const double cy = MapY(transform, (r.top + r.bottom + 0.5) / 2.0);
    const double start = startDegrees * kPi / 180.0;
    bool ok = SetColour(style->m_crColor);
    // The fan fills the half up to its diameter; the unfilled forms draw the curve alone, without
    // a line across. Arc takes an end angle in degrees, whereas Ellipse takes a sweep in radians.
    if (style->m_bFilled)
        ok &= Fan(cx, cy, a, 0.0, ratio, start, kPi);
    else if (ratio == 1.0)
        ok &= m_file.Arc(cx, cy, a, startDegrees, startDegrees + 180.0);
    else
        ok &= m_file.Ellipse(cx, cy, a, 0.0, ratio, start, kPi);
    return ok ? 1 : 0;
}

std::int32_t CDxfWriter::Ellipse(const CDxfShapeStyle* style, const CRect& rect, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    const CRect r = rect.Normalized();
    const double a = (r.right - r.left) * 0.5;
    // Whole-number division makes a height of 1 count as flat. A 40 by 20 rectangle gives a of 20,
    // a half height of 10 and a ratio of 0.5.
    const int halfHeight = (r.bottom - r.top) / 2;
    // A flat ellipse (no width or no height) has nothing to draw.
    if (a == 0.0 || halfHeight == 0)
        return 0;
    const double ratio = halfHeight / a;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (MapYRect(transform, r.top) + MapYRect(transform, r.bottom)) / 2.0;
    bool ok = SetColour(style->m_crColor);
    if (style->m_bFilled)
        ok &= Fan(cx, cy, a, 0.0, ratio, 0.0, 2.0 * kPi);
    else if (ratio == 1.0)
        ok &= m_file.Circle(cx, cy, a);
    else
        ok &= m_file.Ellipse(cx, cy, a, 0.0, ratio, 0.0, 2.0 * kPi);
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Texts

std::int32_t CDxfWriter::Text(const std::string& text, const CDxfTextStyle* style, const CRect& rect,
                              const COLORREF* colour, CDrawingTransform* transform)
{
    if (!style || !colour || !transform)
        return 0;
    // Between two blocks no entity may stand; a text written there (a wire writes its name before
    // its block) goes to the page like the names of the elements.
    if (m_bInBlocks && !m_bBlockOpen)
        return DeferredText(text, style, rect, colour, transform->GetByRole(CDrawingTransform::rolePage));
    const CRect r = rect.Normalized();
    const double x = r.left + 1;
    // The text starts 2 units above the rectangle's bottom, and a lone "~" 6 units lower: with a
    // height of 600 and a bottom of 80, y is 522, or 516 for "~".
    const double y = MapYRect(transform, r.bottom) + 2 - (text == "~" ? 6 : 0);
    bool ok = SetColour(*colour);
    ok &= m_file.SetCurrentTextStyle(style->m_strName);
    ok &= m_file.Text(text, x, y, static_cast<int>(style->m_dHeight), 0.0);
    return ok ? 1 : 0;
}

std::int32_t CDxfWriter::DeferredText(const std::string& text, const CDxfTextStyle* style, const CRect& rect,
                                      const COLORREF* colour, CDrawingTransform* transform)
{
    if (!style || !colour || !transform)
        return 0;
    const CRect r = rect.Normalized();
    // Position, colour index and style name are worked out now and copied, because the caller's
    // style, colour and transform are only there to be read during the call, while the text is
    // written later by WriteEntities.
    CDxfTextRecord record;
    record.m_strText = CDxfFile::FitText(text);
    record.m_dX = r.left + 1;
    record.m_dY = MapYRect(transform, r.bottom) + 2 - (text == "~" ? 6 : 0);
    record.m_nHeight = static_cast<std::int32_t>(style->m_dHeight);
    record.m_strStyle = CDxfFile::FitText(style->m_strName);
    const bool ok = CDxfFile::GetCadColor(*colour, record.m_nColor);
    // The text is queued even when its colour has no index; only the result tells of it.
    m_texts.push_back(record);
    return ok ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Decorated lines

double CDxfWriter::Direction(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0)
        return 0.0;
    double a = std::atan2(dy, dx);
    if (a < 0.0)
        a += 2.0 * kPi;
    // Rounding can leave a nearly horizontal vector just under a full turn: (1, -0.0001) would
    // give about 2 pi - 0.0001 and becomes 0, while (1, -0.01) stays at about 6.273.
    if (2.0 * kPi - a < 0.001)
        a = 0.0;
    return a;
}

std::int32_t CDxfWriter::LineWithEnds(const CDxfShapeStyle* style, int x1, int y1, int x2, int y2,
                                      std::int32_t firstEnd, std::int32_t secondEnd, CDrawingTransform* transform)
{
    if (!style || !transform)
        return 0;
    const double fy1 = MapY(transform, y1), fy2 = MapY(transform, y2);
    bool ok = SetColour(style->m_crColor);
    ok &= m_file.Line(x1, fy1, x2, fy2);
    // Both ends are placed from the midpoint. The vector runs from the second point to the first,
    // so alpha points at the first end and alpha + pi at the second. For a line from x = 0 to x =
    // 100 at one height, the midpoint is 50, half is 50 and alpha is pi, which puts the first
    // end's shape around x = 5 with its tip at 0.
    const double mx = (x1 + x2) / 2.0, my = (fy1 + fy2) / 2.0;
    const double half = std::hypot(double(x1 - x2), fy1 - fy2) / 2.0;
    const double alpha = Direction(x1 - x2, fy1 - fy2);
    ok &= EndShape(firstEnd, mx, my, half, alpha);
    ok &= EndShape(secondEnd, mx, my, half, alpha + kPi);
    return ok ? 1 : 0;
}

bool CDxfWriter::EndShape(std::int32_t code, double mx, double my, double half, double angle)
{
    const double d = kEndLength, e = kEndWidth;
    const double cs = std::cos(angle), sn = std::sin(angle);
    // Local x points outward along the line; local (d / 2, 0) is the line's end.
    const double ox = mx + (half - d / 2.0) * cs, oy = my + (half - d / 2.0) * sn;
    // Rotates a local point by the line's angle and moves it to the shape's centre, so the shapes
    // below are described as if the line ran along the x axis.
    auto at = [&](double x, double y) { return CDxfPoint{ox + x * cs - y * sn, oy + x * sn + y * cs, 0.0}; };
    switch (code) {
    case endNone: return true;
    case endSquare: return m_file.Solid(at(d / 2, e / 2), at(d / 2, -e / 2), at(-d / 2, e / 2), at(-d / 2, -e / 2));
    // The major axis is given as a vector along the line and the ratio sets the size across it, so
    // unequal end length and width would give an ellipse turned with the line.
    case endCircle: return Fan(ox, oy, d / 2 * cs, d / 2 * sn, e / d, 0.0, 2.0 * kPi);
    case endDiamond: return m_file.Solid(at(d / 2, 0), at(0, -e / 2), at(0, e / 2), at(-d / 2, 0));
    case endArrow: return Triangle(at(d / 2, 0), at(-d / 2, e / 2), at(-d / 2, -e / 2));
    case endOpenArrow: {
        // Two strokes 2 units wide along the barbs, built with the tip at (d, 0) and then moved back
        // by d / 2.
        const double theta = Direction(d, e / 2);
        // The inner edge of the barb crosses the axis at q and reaches height m at the back. With
        // length and width both 10, theta is about 0.464, q about 5.53 and m about 2.76. The sign
        // mirrors the stroke to the other side of the axis.
        const double q = d - 2.0 / std::sin(theta);
        const double m = q * std::tan(theta);
        bool ok = true;
        for (double sign : {1.0, -1.0})
            ok &= m_file.Solid(at(d - d / 2, 0), at(q - d / 2, 0),
                               at(2 * std::sin(theta) - d / 2, sign * (m + 2 * std::cos(theta))),
                               at(0 - d / 2, sign * m));
        return ok;
    }
    // The two triangles share the stretch from the tip to the shape's centre, which leaves a notch
    // between the back corners. The second is not written if the first fails.
    case endNotchedArrow:
        return Triangle(at(d / 2, 0), at(-d / 2, e / 2), at(0, 0)) &&
               Triangle(at(d / 2, 0), at(-d / 2, -e / 2), at(0, 0));
    // An unknown code makes LineWithEnds report 0, although the line itself has been written.
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing frame

bool CDxfWriter::FrameRect(double x1, double y1, double x2, double y2)
{
    bool ok = m_file.Line(x1, y1, x1, y2);
    ok &= m_file.Line(x1, y2, x2, y2);
    ok &= m_file.Line(x2, y2, x2, y1);
    ok &= m_file.Line(x2, y1, x1, y1);
    return ok;
}

std::int32_t CDxfWriter::WriteFrame(const CDxfTitleBlock& title)
{
    const double W = title.m_dWidth, H = title.m_dHeight;
    // A page without size (a damaged file) gets no frame; its zone steps would be zero.
    if (!(W > 0.0) || !(H > 0.0) || !std::isfinite(W) || !std::isfinite(H))
        return 1;
    const auto& m = title.m_dMargins;
    const double m1 = m[0], m2 = m[1], m3 = m[2], m4 = m[3], m5 = m[4], m6 = m[5], m7 = m[6], m8 = m[7];
    // Four nested borders from the page edge inwards. On a 1000 by 600 page with all margins at 10
    // their lower-left corners are (0, 0), (10, 10), (20, 20) and (30, 30). The band between the
    // last two, m8 wide, holds the zone marks.
    bool ok = FrameRect(0, 0, W, H);
    ok &= FrameRect(m4, m7, W - m5, H - m6);
    ok &= FrameRect(m1 + m4, m3 + m7, W - m5 - m2, H - m6 - m3);
    ok &= FrameRect(m1 + m4 + m8, m3 + m7 + m8, W - m5 - m2 - m8, H - m6 - m3 - m8);

    const char* font = title.m_strFontName.c_str();
    // The shift is half the text height, so moving a letter or digit left and down by it puts it
    // roughly in the middle of its zone.
    const double zoneText = 7.0, shift = 3.5;
    // Zone letters down the left and right bands.
    const double stepY = H / 6.0;
    // Steps are a sixth of the full page height but start at the third border, so the last zone is
    // shorter. In the 1000 by 600 example, the marks stand at 580, 480 and so on to 80, lettered A
    // to F.
    for (double x : {m1 + m4, W - m5 - m2 - m8}) {
        char letter = 'A';
        for (double y = H - m6 - m3; y > m3 + m7 && letter <= 'Z'; y -= stepY, ++letter) {
            ok &= m_file.Line(x, y, x + m8, y);
            ok &= m_file.Text(std::string(1, letter), x + m8 / 2 - shift, y - stepY / 2 - shift, zoneText, 0.0, font);
        }
    }
    // Zone digits along the upper and lower bands.
    const double stepX = W / 6.0;
    // Here y is the upper edge of each band, 580 and 30 in the same example, and the marks run
    // down from it by m8. Digits count up from the left, 1 to 6 on that page.
    for (double y : {H - m6 - m3, m3 + m7 + m8}) {
        int digit = 1;
        for (double x = m1 + m4; x < W - m5 - m2; x += stepX, ++digit) {
            ok &= m_file.Line(x, y, x, y - m8);
            ok &= m_file.Text(std::to_string(digit), x + stepX / 2 - shift, y - m8 / 2 - shift, zoneText, 0.0, font);
        }
    }

    // The title table in the lower right corner inside the frame: one row over the whole width, two
    // rows of two cells above it.
    const double tx = W - m5 - m2 - m8 - title.m_dTableWidth, ty = m3 + m7 + m8;
    // With the default table of 380 by 60 and inset of 5, a row is 20 high, a half cell 190 wide
    // and the text 10 high.
    const double rowH = title.m_dTableHeight / 3.0, half = title.m_dTableWidth / 2.0;
    const int inset = static_cast<int>(title.m_dInset);
    const double textH = rowH - 2 * inset;
    struct Cell {
        double x, y, w;
        const char* label;
        int text;
    };
    // Rows are listed from the bottom up because y grows upwards. Each cell names its text by the
    // enum, so the layout here need not follow the order of the stored texts.
    const Cell cells[5] = {
        {tx, ty, title.m_dTableWidth, "도명", CDxfTitleBlock::drawingName},
        {tx, ty + rowH, half, "성명", CDxfTitleBlock::personName},
        {tx + half, ty + rowH, half, "도번", CDxfTitleBlock::drawingNumber},
        {tx, ty + 2 * rowH, half, "소속", CDxfTitleBlock::affiliation},
        {tx + half, ty + 2 * rowH, half, "날짜", CDxfTitleBlock::date},
    };
    for (const Cell& c : cells) {
        // Each cell draws its whole border, so edges shared by neighbours are written twice. The
        // line at the label width separates the fixed label from the document's text.
        ok &= FrameRect(c.x, c.y, c.x + c.w, c.y + rowH);
        ok &= m_file.Text(c.label, c.x + inset, c.y + inset, textH, 0.0, font);
        ok &= m_file.Line(c.x + title.m_dLabelWidth, c.y, c.x + title.m_dLabelWidth, c.y + rowH);
        ok &= m_file.Text(title.m_strTexts[c.text], c.x + title.m_dLabelWidth + inset, c.y + inset, textH, 0.0, font);
    }
    return ok ? 1 : 0;
}
