/*
 * Collects a drawing in memory and writes it as a DXF file through dxflib in one go. Create opens
 * the drawing, the section, table, block and entity calls check their place in the file order and
 * add to m_drawing, and Close has WriteOut produce a temporary file whose bytes then replace the
 * target. The current colour and text style are copied into each entity or text as it is added, so
 * they must be set beforehand. Names and texts stay UTF-8 in memory and become code page 949 on
 * the way out.
 */
#include "platform/dxf/CDxfFile.h"

#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// The standard CAD colour palette: 1-9 fixed colours, 10-249 in 24 hues of 15 degrees with five
// brightnesses, each at full and half saturation, 250-255 greys.
std::array<COLORREF, 256> MakePalette()
{
    std::array<COLORREF, 256> p{};
    auto rgb = [](int r, int g, int b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); };
    p[1] = rgb(255, 0, 0);
    p[2] = rgb(255, 255, 0);
    p[3] = rgb(0, 255, 0);
    p[4] = rgb(0, 255, 255);
    p[5] = rgb(0, 0, 255);
    p[6] = rgb(255, 0, 255);
    p[7] = rgb(255, 255, 255);
    p[8] = rgb(128, 128, 128);
    p[9] = rgb(192, 192, 192);
    const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    // The tens digit picks the hue and the units digit the brightness, odd units being the paler
    // half. Index 25 has hue 15, v = 127.5 and lo = 63.75; a quarter of the way through sector 0,
    // rise is about 79.7, which gives (127, 79, 63).
    for (int i = 10; i < 250; ++i) {
        const double hue = (i / 10 - 1) * 15.0;
        const double v = values[(i % 10) / 2] * 255.0;
        const double lo = (i % 2) ? v * 0.5 : 0.0;
        const int sector = static_cast<int>(hue / 60.0);
        const double f = hue / 60.0 - sector;
        const double rise = lo + (v - lo) * f;
        const double fall = v - (v - lo) * f;
        double r = 0, g = 0, b = 0;
        switch (sector) {
        case 0:
            r = v;
            g = rise;
            b = lo;
            break;
        case 1:
            r = fall;
            g = v;
            b = lo;
            break;
        case 2:
            r = lo;
            g = v;
            b = rise;
            break;
        case 3:
            r = lo;
            g = fall;
            b = v;
            break;
        case 4:
            r = rise;
            g = lo;
            b = v;
            break;
        default:
            r = v;
            g = lo;
            b = fall;
            break;
        }
        p[i] = rgb(int(r), int(g), int(b));
    }
    const int greys[6] = {0x33, 0x50, 0x69, 0x82, 0xBE, 0xFF};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = rgb(greys[i], greys[i], greys[i]);
    return p;
}

// The text is cut while it is still UTF-8 and converted afterwards, so the limit cannot split a
// two-byte Hangul character.
std::string ForFile(const std::string& utf8)
{
    return Utf8ToCp949(CDxfFile::FitText(utf8));
}

// The number of bytes one UTF-8 character takes, from its first byte.
std::size_t CharLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    // A stray continuation byte counts as one character, so that a loop over broken text still
    // moves forward.
    return 1;
}

// NaN passes tests such as "radius <= 0" as if it were in range, so callers check this first;
// infinities are refused as well.
bool Finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

double NormalAngle(double a)
{
    // fmod keeps the sign of its argument, so a negative angle needs one turn added: -90 degrees
    // becomes 270, in radians.
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a;
}

} // namespace

CDxfFile::CDxfFile() = default;

// A drawing that was never closed is dropped without being written; only Close produces the file.
CDxfFile::~CDxfFile()
{
    Discard();
}

// Keeps the first reason, as later failures usually follow from it, until Create clears it. It
// returns false so that callers can return its result directly.
bool CDxfFile::Fail(const std::string& why)
{
    if (m_strError.empty())
        m_strError = why;
    return false;
}

// Takes whole characters while their length in code page 949, not in UTF-8, stays within maxBytes.
// With a limit of 5, three Hangul syllables of two bytes each are cut to two, because the third
// would make 6.
std::string CDxfFile::FitText(const std::string& utf8, std::size_t maxBytes)
{
    std::string out;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = std::min(CharLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        std::string ch = utf8.substr(i, len);
        i += len;
        // A DXF file gives each group code and each value its own line, so a line break inside a
        // text would shift every pair after it. Control characters therefore become spaces.
        if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F))
            ch = " ";
        const std::size_t cp = Cp949Length(ch);
        if (bytes + cp > maxBytes)
            break;
        bytes += cp;
        out += ch;
    }
    return out;
}

bool CDxfFile::SameName(const std::string& a, const std::string& b)
{
    // Compared as written: characters the code page lacks become the same '?'.
    return CompareCp949NoCase(a, b) == 0;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool CDxfFile::Create(const std::string& path)
{
    if (m_bOpen)
        return Fail("a drawing is open already");
    m_strError.clear();
    if (path.empty())
        return Fail("no file name");
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return Fail("the name is a folder");
    // The drawing is written only at Close; make sure now that the folder takes a new file.
    std::string probe = path + ".XXXXXX";
    // mkstemp replaces the X's in place, so probe holds the real name for the unlink that follows.
    // An existing target file is not touched here.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return Fail(std::string("cannot write in the folder: ") + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    m_strPath = path;
    m_bOpen = true;
    m_nSection = m_nTable = m_nSectionsDone = 0;
    m_bBlockOpen = false;
    // 256 is the DXF colour number for "by layer", used until SetCurrentColor chooses another.
    m_nColor = 256;
    m_strTextStyle = "Standard";
    m_drawing = CDxfDrawing();
    return true;
}

// Leaves the error text for the caller to read. The section state also stays as it was, which does
// no harm since the adding calls check m_bOpen and Create resets it.
void CDxfFile::Discard()
{
    m_bOpen = false;
    m_drawing = CDxfDrawing();
}

// Ends the drawing whatever the outcome: after a failure it is gone and has to be built again from
// Create. The target is replaced only once the temporary file has been written and read back.
bool CDxfFile::Close()
{
    if (!m_bOpen)
        return Fail("no drawing is open");
    // No separate test for an open table is needed, because SectionEnd refuses to leave a section
    // while a table is open.
    if (m_nSection != 0 || m_bBlockOpen) {
        Discard();
        return Fail("a section or block was left open");
    }
    std::string tmp = (std::filesystem::temp_directory_path() / "zarvo-dxf-XXXXXX").string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        Discard();
        return Fail(std::string("cannot create a temporary file: ") + std::strerror(errno));
    }
    ::close(fd);
    bool ok = WriteOut(tmp);
    if (ok) {
        auto bytes = ReadWholeFile(tmp);
        // dxflib does not report write errors; a file cut short lacks its end marker.
        static const std::string kEnd = "EOF\n";
        // The length is tested first, as the comparison reads the last four bytes of the file.
        if (!bytes || bytes->size() < kEnd.size() ||
            std::memcmp(bytes->data() + bytes->size() - kEnd.size(), kEnd.data(), kEnd.size()) != 0) {
            ok = Fail("the drawing could not be written completely");
        } else {
            std::string error;
            ok = SafeSaveFile(m_strPath, *bytes, &error) || Fail(error);
        }
    }
    ::unlink(tmp.c_str());
    Discard();
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Colours, sections and tables

bool CDxfFile::SetCurrentColor(std::int32_t cadColor)
{
    if (!m_bOpen || cadColor < 0 || cadColor > 256)
        return false;
    m_nColor = cadColor;
    return true;
}

// Finds the palette entry with the smallest sum of squared channel differences. On a tie the
// lowest index wins: pure red gives 1, although entry 10 is the same red.
bool CDxfFile::GetCadColor(COLORREF color, std::int32_t& cadColor)
{
    static const std::array<COLORREF, 256> palette = MakePalette();
    color &= 0xFFFFFF;
    // CAD programs draw colour 7 in black or white, whichever shows against the background, so
    // both extremes map to it.
    if (color == 0 || color == 0xFFFFFF) {
        cadColor = 7;
        return true;
    }
    auto channel = [](COLORREF c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); };
    long best = -1;
    for (int i = 1; i < 256; ++i) {
        // White was answered above, and entry 255 is white too, so a near-white such as 0xFEFEFE
        // finds 255 and keeps a fixed colour instead of one that turns with the background.
        if (i == 7)
            continue;
        long d = 0;
        for (int k = 0; k < 3; ++k) {
            const long diff = channel(color, k) - channel(palette[i], k);
            d += diff * diff;
        }
        if (best < 0 || d < best) {
            best = d;
            cadColor = i;
        }
    }
    return true;
}

bool CDxfFile::SectionBegin(int section)
{
    if (!m_bOpen || m_nSection != 0)
        return false;
    if (section != sectionHeader && section != sectionTables && section != sectionBlocks && section != sectionEntities)
        return false;
    // Each section once, in file order.
    if (m_nSectionsDone >= section)
        return false;
    m_nSection = section;
    // The mask works with the comparison above as long as the section constants are single bits
    // rising in file order: with bits 1 and 2 done it is 3, which still admits 4 but refuses 1 and
    // 2. Sections may be left out, but not returned to.
    m_nSectionsDone |= section;
    return true;
}

bool CDxfFile::SectionEnd()
{
    // An open table or block must be ended first; Close relies on this.
    if (!m_bOpen || m_nSection == 0 || m_nTable != 0 || m_bBlockOpen)
        return false;
    m_nSection = 0;
    return true;
}

bool CDxfFile::TableTypeBegin(int table)
{
    if (!m_bOpen || m_nSection != sectionTables || m_nTable != 0 || table != tableTextStyle)
        return false;
    m_nTable = table;
    return true;
}

bool CDxfFile::TableTypeEnd()
{
    if (!m_bOpen || m_nTable == 0)
        return false;
    m_nTable = 0;
    return true;
}

// Duplicates are looked for among the fitted names, since that is the form in which they reach the
// file. A height of 0 is allowed and means in DXF that the style does not fix the height.
bool CDxfFile::AddTextStyle(const CDxfTextStyleRecord& style)
{
    if (!m_bOpen || m_nTable != tableTextStyle || FitText(style.m_strName).empty())
        return false;
    if (!Finite({style.m_dHeight, style.m_dWidthFactor}) || style.m_dHeight < 0 || style.m_dWidthFactor <= 0)
        return false;
    for (const auto& s : m_drawing.m_styles)
        if (SameName(FitText(s.m_strName), FitText(style.m_strName)))
            return false;
    m_drawing.m_styles.push_back(style);
    return true;
}

bool CDxfFile::SetCurrentTextStyle(const std::string& name)
{
    if (!m_bOpen)
        return false;
    for (const auto& s : m_drawing.m_styles)
        if (SameName(FitText(s.m_strName), FitText(name))) {
            // Takes the spelling from the style table instead of the caller's, so texts refer to
            // the style exactly as it is written there.
            m_strTextStyle = s.m_strName;
            return true;
        }
    return false;
}

// A header variable takes two calls, group code 9 with its "$" name and then its value under the
// value's own code. The pairs go out in call order after the variables that WriteOut sets itself.
bool CDxfFile::WriteParamString(int groupCode, const std::string& value)
{
    if (!m_bOpen || m_nSection != sectionHeader || groupCode < 0 || groupCode > 1071)
        return false;
    m_drawing.m_header.emplace_back(groupCode, FitText(value));
    return true;
}

bool CDxfFile::WriteParamInteger(int groupCode, std::int32_t value)
{
    if (!m_bOpen || m_nSection != sectionHeader || groupCode < 0 || groupCode > 1071)
        return false;
    m_drawing.m_header.emplace_back(groupCode, std::to_string(value));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Blocks and entities

bool CDxfFile::BlockBegin(const std::string& name, const std::string& layer, double baseX, double baseY,
                          std::int32_t flags)
{
    if (!m_bOpen || m_nSection != sectionBlocks || m_bBlockOpen || !Finite({baseX, baseY}))
        return false;
    const std::string fitted = FitText(name);
    // Names with a leading '*' are reserved in DXF; WriteOut uses two of them for model and paper
    // space.
    if (fitted.empty() || fitted[0] == '*')
        return false;
    for (const auto& b : m_drawing.m_blocks)
        if (SameName(b.m_strName, fitted))
            return false;
    CDxfBlock block;
    block.m_strName = fitted;
    block.m_strLayer = FitText(layer).empty() ? "0" : FitText(layer);
    block.m_base = {baseX, baseY, 0.0};
    block.m_nFlags = flags;
    // The block is in the list from here on, and AddEntity fills the last one while m_bBlockOpen
    // is set. BlockEnd therefore only clears the flag.
    m_drawing.m_blocks.push_back(std::move(block));
    m_bBlockOpen = true;
    return true;
}

bool CDxfFile::BlockEnd()
{
    if (!m_bOpen || !m_bBlockOpen)
        return false;
    m_bBlockOpen = false;
    return true;
}

// The single way into the drawing for every entity: it stamps the current colour, refuses points
// that are not finite, and appends to the entities section or to the open block. Outside these two
// places it returns false. Values other than points must be checked by the caller.
bool CDxfFile::AddEntity(CDxfEntity entity)
{
    if (!m_bOpen)
        return false;
    entity.m_nColor = m_nColor;
    for (const auto& p : entity.m_points)
        if (!Finite({p.x, p.y, p.z}))
            return false;
    if (m_nSection == sectionEntities)
        m_drawing.m_entities.push_back(std::move(entity));
    else if (m_nSection == sectionBlocks && m_bBlockOpen)
        m_drawing.m_blocks.back().m_entities.push_back(std::move(entity));
    else
        return false;
    return true;
}

bool CDxfFile::Line(double x1, double y1, double x2, double y2)
{
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::line;
    e.m_points = {{x1, y1, 0}, {x2, y2, 0}};
    return AddEntity(std::move(e));
}

bool CDxfFile::Circle(double cx, double cy, double radius)
{
    if (!Finite({radius}) || radius <= 0)
        return false;
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::circle;
    e.m_points = {{cx, cy, 0}};
    e.m_dRadius = radius;
    return AddEntity(std::move(e));
}

// Angles are in degrees and go out as given; DXF draws the arc counterclockwise from start to end.
// Ellipse differs in taking radians and a sweep.
bool CDxfFile::Arc(double cx, double cy, double radius, double startDegrees, double endDegrees)
{
    if (!Finite({radius, startDegrees, endDegrees}) || radius <= 0)
        return false;
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::arc;
    e.m_points = {{cx, cy, 0}};
    e.m_dRadius = radius;
    e.m_dStart = startDegrees;
    e.m_dEnd = endDegrees;
    return AddEntity(std::move(e));
}

bool CDxfFile::Ellipse(double cx, double cy, double majorX, double majorY, double ratio, double start, double sweep)
{
    if (!Finite({majorX, majorY, ratio, start, sweep}) || ratio <= 0 || (majorX == 0 && majorY == 0) || sweep == 0)
        return false;
    // DXF wants the ratio of minor to major axis to be at most 1. For major axis (1, 0) and ratio
    // 2 the new major axis is (0, 2) with ratio 0.5, and the start moves back a quarter turn so
    // that the curve begins at the same point. The sweep keeps its size and direction.
    if (ratio > 1.0) {
        // The minor axis becomes the major one; a point at t lies at t - quarter turn on the new axes.
        const double mx = -majorY * ratio, my = majorX * ratio;
        majorX = mx;
        majorY = my;
        ratio = 1.0 / ratio;
        start -= kPi / 2.0;
    }
    // DXF runs an ellipse counterclockwise only, so a backward sweep is described from its other
    // end: start 1 with sweep -0.5 becomes start 0.5 with sweep 0.5.
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::ellipse;
    e.m_points = {{cx, cy, 0}};
    e.m_majorAxis = {majorX, majorY, 0};
    e.m_dRatio = ratio;
    // A full turn needs its own case, because reducing both ends would make them equal. A partial
    // arc may end below its start: from 270 degrees over 180 it is stored as 270 to 90, in
    // radians.
    if (sweep >= kTwoPi) {
        e.m_dStart = 0.0;
        e.m_dEnd = kTwoPi;
    } else {
        e.m_dStart = NormalAngle(start);
        e.m_dEnd = NormalAngle(start + sweep);
    }
    return AddEntity(std::move(e));
}

// The corners are kept in the order given. DXF joins them 1-2-4-3, so a unit square is passed as
// (0,0), (1,0), (0,1), (1,1); going round the outline would give a bow tie.
bool CDxfFile::Solid(const CDxfPoint& p1, const CDxfPoint& p2, const CDxfPoint& p3, const CDxfPoint& p4)
{
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::solid;
    e.m_points = {p1, p2, p3, p4};
    return AddEntity(std::move(e));
}

bool CDxfFile::PolyLine(const std::vector<CDxfPoint>& vertices, bool closed)
{
    if (vertices.size() < 2)
        return false;
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::polyline;
    e.m_points = vertices;
    e.m_bClosed = closed;
    return AddEntity(std::move(e));
}

bool CDxfFile::Text(const std::string& text, double x, double y, double height, double rotation, const char*)
{
    if (!m_bOpen || !Finite({height, rotation}) || height < 0)
        return false;
    const std::string fitted = FitText(text);
    // An empty text adds nothing but succeeds wherever a text would be allowed, so callers need
    // not test for it. This path never reaches AddEntity, which is why m_bOpen is checked above.
    if (fitted.empty())
        return m_nSection == sectionEntities || (m_nSection == sectionBlocks && m_bBlockOpen);
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::text;
    e.m_points = {{x, y, 0}};
    e.m_strText = fitted;
    e.m_dHeight = height;
    e.m_dRotation = rotation;
    e.m_strStyle = m_strTextStyle;
    return AddEntity(std::move(e));
}

// Only blocks begun earlier can be inserted, and a closed block takes no more entities, so blocks
// can never contain each other in a circle. Negative scales mirror the block; zero is refused.
bool CDxfFile::InsertBlock(const std::string& name, double x, double y, double scaleX, double scaleY, double rotation)
{
    if (!m_bOpen || !Finite({scaleX, scaleY, rotation}) || scaleX == 0 || scaleY == 0)
        return false;
    const std::string fitted = FitText(name);
    bool known = false;
    for (const auto& b : m_drawing.m_blocks)
        known = known || SameName(b.m_strName, fitted);
    // A block may not insert itself.
    if (!known ||
        (m_bBlockOpen && m_nSection == sectionBlocks && SameName(m_drawing.m_blocks.back().m_strName, fitted)))
        return false;
    CDxfEntity e;
    e.m_kind = CDxfEntityKind::insert;
    e.m_points = {{x, y, 0}};
    e.m_strText = fitted;
    e.m_dScaleX = scaleX;
    e.m_dScaleY = scaleY;
    e.m_dRotation = rotation;
    return AddEntity(std::move(e));
}

// ---------------------------------------------------------------------------------------------
// Ellipse vertices

int CDxfFile::GetVertexNumberOfEllipse(int resolution, double sweep)
{
    if (resolution < 2 || !Finite({sweep}))
        return 0;
    // The resolution counts the vertices of a full turn, both ends included. With 37, a quarter
    // turn is 0.25 * 36 = 9 segments and so 10 vertices; the small subtraction keeps a rounding
    // error from making it 10 segments. Sweeps beyond one turn count as one.
    const double part = std::min(std::fabs(sweep) / kTwoPi, 1.0);
    const int segments = std::max(1, static_cast<int>(std::ceil(part * (resolution - 1) - 1e-9)));
    return segments + 1;
}

std::vector<CDxfPoint> CDxfFile::GetVertexOfEllipse(double cx, double cy, double majorX, double majorY, double ratio,
                                                    double start, double sweep, int resolution)
{
    const int n = GetVertexNumberOfEllipse(resolution, sweep);
    std::vector<CDxfPoint> points;
    if (n < 2 || !Finite({cx, cy, majorX, majorY, ratio, start}))
        return points;
    // The minor axis is the major one turned a quarter counterclockwise and scaled by the ratio.
    // Major (2, 0) with ratio 0.5 gives minor (0, 1), so t = 90 degrees lies at (0, 1) from the
    // centre.
    const double minorX = -majorY * ratio, minorY = majorX * ratio;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point exactly at the end of the sweep; n is at least 2
        // here. After a full turn the last point falls on the first again, apart from rounding.
        const double t = start + sweep * i / (n - 1);
        points.push_back(
            {cx + majorX * std::cos(t) + minorX * std::sin(t), cy + majorY * std::cos(t) + minorY * std::sin(t), 0});
    }
    return points;
}

// ---------------------------------------------------------------------------------------------
// Writing the file

namespace {

// Indexes the points without checking their number and so relies on the drawing methods, which
// fill in as many as each kind needs. The attributes leave line width and line type to the layer,
// while the colour is the entity's own.
void WriteEntity(DL_Dxf& dxf, DL_WriterA& dw, const CDxfEntity& e)
{
    const DL_Attributes attr(ForFile(e.m_strLayer.empty() ? "0" : e.m_strLayer), e.m_nColor, -1, -1, "BYLAYER");
    const auto& p = e.m_points;
    switch (e.m_kind) {
    case CDxfEntityKind::line: dxf.writeLine(dw, DL_LineData(p[0].x, p[0].y, 0, p[1].x, p[1].y, 0), attr); break;
    case CDxfEntityKind::circle: dxf.writeCircle(dw, DL_CircleData(p[0].x, p[0].y, 0, e.m_dRadius), attr); break;
    case CDxfEntityKind::arc:
        dxf.writeArc(dw, DL_ArcData(p[0].x, p[0].y, 0, e.m_dRadius, e.m_dStart, e.m_dEnd), attr);
        break;
    case CDxfEntityKind::ellipse:
        dxf.writeEllipse(
            dw,
            DL_EllipseData(p[0].x, p[0].y, 0, e.m_majorAxis.x, e.m_majorAxis.y, 0, e.m_dRatio, e.m_dStart, e.m_dEnd),
            attr);
        break;
    case CDxfEntityKind::solid:
        dxf.writeSolid(
            dw, DL_SolidData(p[0].x, p[0].y, 0, p[1].x, p[1].y, 0, p[2].x, p[2].y, 0, p[3].x, p[3].y, 0, 0.0), attr);
        break;
    case CDxfEntityKind::polyline:
        dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(p.size()), 0, 0, e.m_bClosed ? 1 : 0), attr);
        for (const auto& v : p)
            dxf.writeVertex(dw, DL_VertexData(v.x, v.y, 0, 0));
        dxf.writePolylineEnd(dw);
        break;
    case CDxfEntityKind::text:
        // The point is given as both insertion and alignment point with zero justification, so it
        // marks the left end of the baseline. dxflib takes the angle of a text in radians but that
        // of an insert in degrees, hence the conversion only here.
        dxf.writeText(dw,
                      DL_TextData(p[0].x, p[0].y, 0, p[0].x, p[0].y, 0, e.m_dHeight, 1.0, 0, 0, 0, ForFile(e.m_strText),
                                  ForFile(e.m_strStyle), e.m_dRotation * kPi / 180.0),
                      attr);
        break;
    case CDxfEntityKind::insert:
        dxf.writeInsert(dw,
                        DL_InsertData(ForFile(e.m_strText), p[0].x, p[0].y, 0, e.m_dScaleX, e.m_dScaleY, 1.0,
                                      e.m_dRotation, 1, 1, 0, 0),
                        attr);
        break;
    }
}

} // namespace

bool CDxfFile::WriteOut(const std::string& tmpPath)
{
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(tmpPath.c_str(), DL_Codes::AC1015));
    if (!dw)
        return Fail("cannot write the temporary file");

    // Every handle dxflib hands out must stay below the seed; count generously.
    std::size_t entities = m_drawing.m_entities.size();
    for (const auto& b : m_drawing.m_blocks)
        entities += b.m_entities.size();
    // The seed stands in the header, before any handle has been given out, so it must be
    // estimated: 1072 plus 4 for each block, style and entity. Two blocks, one style and ten
    // entities give 1124. The check after writing confirms that it was enough.
    const unsigned long seed = 0x30 + 0x400 + 4 * (m_drawing.m_blocks.size() + m_drawing.m_styles.size() + entities);

    // Every layer that a block or entity names needs an entry in the layer table, whose size is
    // written ahead of its entries, so the distinct names are gathered first.
    std::vector<std::string> layers = {"0"};
    auto addLayer = [&](const std::string& name) {
        for (const auto& l : layers)
            if (CDxfFile::SameName(l, name))
                return;
        layers.push_back(name);
    };
    for (const auto& b : m_drawing.m_blocks) {
        addLayer(b.m_strLayer);
        for (const auto& e : b.m_entities)
            addLayer(e.m_strLayer);
    }
    for (const auto& e : m_drawing.m_entities)
        addLayer(e.m_strLayer);

    dw->sectionHeader();
    dw->dxfString(9, "$ACADVER");
    dw->dxfString(1, "AC1015");
    // Tells the reader how the text bytes are encoded; it must agree with the conversion in
    // ForFile.
    dw->dxfString(9, "$DWGCODEPAGE");
    dw->dxfString(3, "ANSI_949");
    dw->dxfString(9, "$HANDSEED");
    dw->dxfHex(5, static_cast<int>(seed));
    for (const auto& [code, value] : m_drawing.m_header)
        dw->dxfString(code, Utf8ToCp949(value));
    dw->sectionEnd();

    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(3);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw->tableEnd();
    dw->tableLayers(static_cast<int>(layers.size()));
    for (const auto& l : layers)
        dxf.writeLayer(*dw, DL_LayerData(ForFile(l), 0), DL_Attributes("", 7, -1, -3, "CONTINUOUS"));
    dw->tableEnd();
    // Create starts with the text style "Standard", so texts may refer to it although nobody added
    // it. It is supplied when absent, and the table's count includes it.
    bool hasStandard = false;
    for (const auto& s : m_drawing.m_styles)
        hasStandard = hasStandard || SameName(s.m_strName, "Standard");
    dw->tableStyle(static_cast<int>(m_drawing.m_styles.size()) + (hasStandard ? 0 : 1));
    if (!hasStandard)
        dxf.writeStyle(*dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    for (const auto& s : m_drawing.m_styles)
        dxf.writeStyle(*dw, DL_StyleData(ForFile(s.m_strName), 0, s.m_dHeight, s.m_dWidthFactor, 0.0, 0,
                                         s.m_dHeight > 0 ? s.m_dHeight : 2.5, ForFile(s.m_strFontFile), ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
    // The block records: model and paper space with the handles dxflib gives their blocks, then
    // one per block of the drawing.
    dw->table("BLOCK_RECORD", static_cast<int>(m_drawing.m_blocks.size()) + 2, 1);
    // A handle of 0 lets the writer give the next free one. Group 330 names the owner, handle 1,
    // under which the table was opened.
    auto blockRecord = [&](const std::string& name, int handle) {
        dw->dxfString(0, "BLOCK_RECORD");
        if (handle)
            dw->dxfHex(5, handle);
        else
            dw->handle();
        dw->dxfHex(330, 1);
        dw->dxfString(100, "AcDbSymbolTableRecord");
        dw->dxfString(100, "AcDbBlockTableRecord");
        dw->dxfString(2, name);
    };
    blockRecord("*Model_Space", 0x1F);
    blockRecord("*Paper_Space", 0x1B);
    for (const auto& b : m_drawing.m_blocks)
        blockRecord(ForFile(b.m_strName), 0);
    dw->tableEnd();
    dw->sectionEnd();

    dw->sectionBlocks();
    dxf.writeBlock(*dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Model_Space");
    dxf.writeBlock(*dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(*dw, "*Paper_Space");
    for (const auto& b : m_drawing.m_blocks) {
        // Must go through the same conversion as the block's record and its inserts, since the
        // three are tied together by name.
        const std::string name = ForFile(b.m_strName);
        dxf.writeBlock(*dw, DL_BlockData(name, 0, b.m_base.x, b.m_base.y, 0.0));
        for (const auto& e : b.m_entities)
            WriteEntity(dxf, *dw, e);
        dxf.writeEndBlock(*dw, name);
    }
    dw->sectionEnd();

    dw->sectionEntities();
    for (const auto& e : m_drawing.m_entities)
        WriteEntity(dxf, *dw, e);
    dw->sectionEnd();

    // The smallest objects section CAD programs accept: the root dictionary and the group dictionary.
    dw->sectionObjects();
    // The two dictionaries refer to each other by fixed handles: the root 0xC lists 0xD under
    // group 350, and 0xD names 0xC as its owner. A change to one number has to be made in both
    // places.
    dw->dxfString(0, "DICTIONARY");
    dw->dxfHex(5, 0xC);
    dw->dxfHex(330, 0);
    dw->dxfString(100, "AcDbDictionary");
    dw->dxfInt(281, 1);
    dw->dxfString(3, "ACAD_GROUP");
    dw->dxfHex(350, 0xD);
    dw->dxfString(0, "DICTIONARY");
    dw->dxfHex(5, 0xD);
    dw->dxfHex(330, 0xC);
    dw->dxfString(100, "AcDbDictionary");
    dw->dxfInt(281, 1);
    dw->sectionEnd();
    dw->dxfEOF();
    // The next handle is one past the last given out, so equality still leaves every used handle
    // below the seed. The file is closed before a failure is reported.
    const bool handlesFit = dw->getNextHandle() <= seed;
    dw->close();
    if (!handlesFit)
        return Fail("too many handles");
    return true;
}
