/*
 * Draws part pictures by running a Lua script whose drawing methods paint through QPainter onto a
 * QImage. Load runs the script once and keeps the function it returns; Draw, which needs a loaded
 * function, calls it with a method table, a picture number and the part's row as Lua tables. The
 * methods share one canvas record that lives as long as a single Draw call. When the function
 * returns, Draw adds the terminal screws, ends the painter, then clears the surroundings of the
 * marked texts and keeps those texts for the caller. Load and Draw each restart the instruction
 * count that the Lua hook checks.
 */
#include "content/parts/gen/CPartPictureScript.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// A block-face text as it was written: its cells, and the plate it was written on.
struct SPartPicturePlate {
    SPartPictureText text;
    std::vector<char> ink; // per pixel of the text's box: one of its cells
    QRgb ground = 0;
};

// Belongs to one Draw call: painter and image point at that call's locals, and the script's
// methods change noScrews and plates for Draw to read afterwards.
struct SPartPictureCanvas {
    QPainter* painter = nullptr;
    QImage* image = nullptr;
    bool noScrews = false;
    std::vector<SPartPicturePlate> plates;
};

// The distance between two colours, as the eye roughly takes it for "looks like".
int PicturePlateDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    // The square is enough, since distances are just compared with each other; the largest, black
    // to white, is 3 * 255 * 255 = 195075 and fits an int.
    return r * r + g * g + bl * bl;
}

// The wiring view shows a part at 75 % by dropping one pixel row and column in four, so a gap of
// one or two pixels between a name and a dark edge, a screw or a frame can close at some positions
// on the page and not at others ("MC" reads "MD", "A1" reads "R1"). After everything else is drawn
// (the screws too), each name gets back its cells, and whatever looks like its ink within two
// pixels of its box, inside it too, turns into its plate's colour: a gap of two pixels keeps one.
void PicturePlatesKeepClear(QImage& image, const std::vector<SPartPicturePlate>& plates)
{
    constexpr int kClear = 2;
    // All clearing first, then all cells: a name near another keeps its cells.
    for (const SPartPicturePlate& plate : plates) {
        const SPartPictureText& t = plate.text;
        const QRgb ink = t.colour | 0xFF000000u;
        // The box grows by kClear on each side: x = 10 and w = 20 give columns 8 to 31.
        for (int y = t.y - kClear; y < t.y + t.h + kClear; ++y)
            for (int x = t.x - kClear; x < t.x + t.w + kClear; ++x) {
                // A box may reach over the picture's edge; what lies outside is skipped here and
                // in the second pass.
                if (!image.rect().contains(x, y))
                    continue;
                const QRgb c = image.pixel(x, y) | 0xFF000000u;
                // With black ink on a white plate, a dark grey 0x404040 is 12288 from the ink and
                // 109443 from the plate, so it becomes white; a light grey 0xC8C8C8 is nearer to
                // white and stays. The text's own cells are wiped as well, which is why the second
                // pass has to follow.
                if (PicturePlateDistance(c, ink) < PicturePlateDistance(c, plate.ground))
                    image.setPixel(x, y, plate.ground);
            }
    }
    for (const SPartPicturePlate& plate : plates) {
        const SPartPictureText& t = plate.text;
        for (int y = t.y; y < t.y + t.h; ++y)
            for (int x = t.x; x < t.x + t.w; ++x)
                if (image.rect().contains(x, y) && plate.ink[std::size_t((y - t.y) * t.w + (x - t.x))])
                    image.setPixel(x, y, t.colour | 0xFF000000u);
    }
}

// The canvas address is the first upvalue that Draw binds to the methods, so this works just
// inside functions registered there.
SPartPictureCanvas& PictureCanvasOf(lua_State* L)
{
    return *static_cast<SPartPictureCanvas*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// "#rrggbb", or nothing for nil or an absent argument.
std::optional<QColor> PictureColourArg(lua_State* L, int arg)
{
    if (lua_isnoneornil(L, arg))
        return std::nullopt;
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, arg, &length);
    const QColor colour(QString::fromLatin1(text, int(length)));
    // QColor also takes short forms and colour names, so its own check is not enough: "#f00" fails
    // on length, and "magenta", seven letters long, fails on the missing "#". luaL_argerror does
    // not return.
    if (length != 7 || text[0] != '#' || !colour.isValid())
        luaL_argerror(L, arg, "colour must be \"#rrggbb\" or nil");
    return colour;
}

double PictureWidthArg(lua_State* L, int arg)
{
    const double width = luaL_optnumber(L, arg, 1.0);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(width >= 0.0 && width <= 1000.0))
        luaL_argerror(L, arg, "line width must be 0 to 1000");
    return width;
}

QPen PictureLinePen(const QColor& colour, double width)
{
    // A flat cap stops at the end points, while a square cap goes half the width past them; thin
    // lines use the square one so that their end points are covered.
    QPen pen(colour, width, Qt::SolidLine, width <= 1.0 ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// Fills the shape that shapeAt(inset) gives: the outline (stroke, width thick) inside its edge,
// the fill inside the outline.
template <typename ShapeAt> void PictureFillOutlined(lua_State* L, const ShapeAt& shapeAt, int fillArg)
{
    QPainter& p = *PictureCanvasOf(L).painter;
    // The three style arguments stand in a row: fill, stroke, width. They are read before anything
    // is painted, so a bad one raises its error with the picture untouched.
    const auto fill = PictureColourArg(L, fillArg);
    const auto stroke = PictureColourArg(L, fillArg + 1);
    const double width = PictureWidthArg(L, fillArg + 2);
    const QPainterPath outer = shapeAt(0.0);
    if (stroke && width > 0.0) {
        const QPainterPath inner = shapeAt(width);
        QPainterPath ring = outer;
        ring.addPath(inner);
        // Outer and inner shape lie in one path, and the odd-even rule leaves the inner one as a
        // hole. With a nil fill, what was drawn there earlier therefore stays visible.
        ring.setFillRule(Qt::OddEvenFill);
        p.fillPath(ring, *stroke);
        if (fill)
            p.fillPath(inner, *fill);
    } else if (fill) {
        // Without a visible outline the fill takes the whole shape, up to its outer edge.
        p.fillPath(outer, *fill);
    }
}

int PictureRect(lua_State* L)
{
    // Arguments count from 2 because the method table itself is argument 1, as in d:rect(...).
    const double x = luaL_checknumber(L, 2), y = luaL_checknumber(L, 3);
    const double w = luaL_checknumber(L, 4), h = luaL_checknumber(L, 5);
    PictureFillOutlined(
        L,
        [&](double d) {
            QPainterPath path;
            // An inset d moves each side inwards: 10 by 10 with a width of 2 leaves an inner 6 by
            // 6. The size stops at 0, so an outline thicker than half the shape fills it
            // completely instead of turning the inner rectangle inside out.
            path.addRect(QRectF(x + d, y + d, std::max(0.0, w - 2 * d), std::max(0.0, h - 2 * d)));
            return path;
        },
        6);
    return 0;
}

int PictureRoundRect(lua_State* L)
{
    const double x = luaL_checknumber(L, 2), y = luaL_checknumber(L, 3);
    const double w = luaL_checknumber(L, 4), h = luaL_checknumber(L, 5);
    const double r = luaL_checknumber(L, 6);
    PictureFillOutlined(
        L,
        [&](double d) {
            QPainterPath path;
            // The corner radius shrinks with the inset, which keeps the outline equally thick
            // round the corner: radius 8 and width 3 give an inner radius of 5. At 0 the inner
            // corners are square.
            const double radius = std::max(0.0, r - d);
            path.addRoundedRect(QRectF(x + d, y + d, std::max(0.0, w - 2 * d), std::max(0.0, h - 2 * d)), radius,
                                radius);
            return path;
        },
        7);
    return 0;
}

int PictureEllipse(lua_State* L)
{
    const double cx = luaL_checknumber(L, 2), cy = luaL_checknumber(L, 3);
    const double rx = luaL_checknumber(L, 4), ry = luaL_checknumber(L, 5);
    PictureFillOutlined(
        L,
        [&](double d) {
            QPainterPath path;
            // The centre stays and both radii shrink by the inset, stopping at 0.
            path.addEllipse(QPointF(cx, cy), std::max(0.0, rx - d), std::max(0.0, ry - d));
            return path;
        },
        6);
    return 0;
}

int PictureLine(lua_State* L)
{
    const QPointF a(luaL_checknumber(L, 2), luaL_checknumber(L, 3));
    const QPointF b(luaL_checknumber(L, 4), luaL_checknumber(L, 5));
    const auto colour = PictureColourArg(L, 6);
    const double width = PictureWidthArg(L, 7);
    // A nil colour or a width of 0 draws nothing, but the arguments have been checked by then.
    if (colour && width > 0.0) {
        QPainter& p = *PictureCanvasOf(L).painter;
        p.setPen(PictureLinePen(*colour, width));
        p.drawLine(a, b);
    }
    return 0;
}

// Reads a flat Lua array {x1, y1, x2, y2, ...}, so four numbers make two points. An odd count
// would leave an x without its y and is refused.
QPolygonF PicturePointsArg(lua_State* L, int arg)
{
    luaL_checktype(L, arg, LUA_TTABLE);
    const lua_Integer n = luaL_len(L, arg);
    if (n % 2 != 0 || n < 4 || n > 20000)
        luaL_argerror(L, arg, "points must be 2 to 10000 pairs x, y");
    QPolygonF points;
    for (lua_Integer i = 1; i <= n; i += 2) {
        lua_geti(L, arg, i);
        lua_geti(L, arg, i + 1);
        // A gap in the array arrives as nil and is caught here; a string that Lua can convert to a
        // number passes.
        if (!lua_isnumber(L, -2) || !lua_isnumber(L, -1))
            luaL_argerror(L, arg, "points must be numbers");
        points << QPointF(lua_tonumber(L, -2), lua_tonumber(L, -1));
        // Both values go off the stack in each round, as a long array would otherwise overrun the
        // few slots a C function may use.
        lua_pop(L, 2);
    }
    return points;
}

// Unlike the shapes drawn by PictureFillOutlined, the outline here is centred on the polygon's
// edge, so half its width lies outside the points. It is drawn after the fill and covers the
// fill's border.
int PicturePoly(lua_State* L)
{
    const QPolygonF points = PicturePointsArg(L, 2);
    const auto fill = PictureColourArg(L, 3);
    const auto stroke = PictureColourArg(L, 4);
    const double width = PictureWidthArg(L, 5);
    QPainter& p = *PictureCanvasOf(L).painter;
    if (fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(*fill);
        p.drawPolygon(points);
        // No brush is the state the painter keeps between calls: a brush left set would fill the
        // next polygon that asks for an outline alone.
        p.setBrush(Qt::NoBrush);
    }
    if (stroke && width > 0.0) {
        p.setPen(PictureLinePen(*stroke, width));
        p.drawPolygon(points);
    }
    return 0;
}

// Joins the points in order and, unlike PicturePoly, does not close the line back to the first.
int PicturePolyline(lua_State* L)
{
    const QPolygonF points = PicturePointsArg(L, 2);
    const auto colour = PictureColourArg(L, 3);
    const double width = PictureWidthArg(L, 4);
    if (colour && width > 0.0) {
        QPainter& p = *PictureCanvasOf(L).painter;
        p.setPen(PictureLinePen(*colour, width));
        p.drawPolyline(points);
    }
    return 0;
}

int PictureArc(lua_State* L)
{
    const double cx = luaL_checknumber(L, 2), cy = luaL_checknumber(L, 3);
    const double rx = luaL_checknumber(L, 4), ry = luaL_checknumber(L, 5);
    const double start = luaL_checknumber(L, 6), span = luaL_checknumber(L, 7);
    // The bound keeps the conversion to int below in range, and the negated form refuses NaN.
    if (!(std::abs(start) <= 3600.0 && std::abs(span) <= 3600.0))
        luaL_argerror(L, 6, "angles must be -3600 to 3600 degrees");
    const auto colour = PictureColourArg(L, 8);
    const double width = PictureWidthArg(L, 9);
    if (colour && width > 0.0) {
        QPainter& p = *PictureCanvasOf(L).painter;
        p.setPen(PictureLinePen(*colour, width));
        // Qt counts angles in sixteenths of a degree, from three o'clock and counterclockwise when
        // positive: 90 degrees become 1440. The cast drops any finer fraction.
        p.drawArc(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), int(start * 16), int(span * 16));
    }
    return 0;
}

int PictureText(lua_State* L)
{
    const QRectF box(luaL_checknumber(L, 2), luaL_checknumber(L, 3), luaL_checknumber(L, 4), luaL_checknumber(L, 5));
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 6, &length);
    const double size = luaL_checknumber(L, 7);
    if (!(size >= 1.0 && size <= 500.0))
        luaL_argerror(L, 7, "text size must be 1 to 500 pixels");
    const auto colour = PictureColourArg(L, 8);
    const char* align = luaL_optstring(L, 9, "c");
    const bool bold = lua_toboolean(L, 10);
    // A text without colour ends here, before its alignment is looked at.
    if (!colour)
        return 0;
    int flags = Qt::AlignVCenter | Qt::TextDontClip;
    // Just the first letter decides, so "left" works like "l".
    if (align[0] == 'l')
        flags |= Qt::AlignLeft;
    else if (align[0] == 'r')
        flags |= Qt::AlignRight;
    else if (align[0] == 'c')
        flags |= Qt::AlignHCenter;
    else
        luaL_argerror(L, 9, "align must be \"l\", \"c\" or \"r\"");
    QFont font(QStringLiteral("DejaVu Sans"));
    // Rounds to whole pixels: 11.5 becomes 12.
    font.setPixelSize(int(size + 0.5));
    font.setBold(bold);
    // Without smoothing, the letters' pixels have exactly the text's colour; PictureMarkText finds
    // them by that equality.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QPainter& p = *PictureCanvasOf(L).painter;
    p.setFont(font);
    p.setPen(*colour);
    p.drawText(box, flags, QString::fromUtf8(text, int(length)));
    return 0;
}

// Records a text already on the picture, so the script must call it after drawing the text and
// before anything covers it. The box and colour drive the later clearing; the string and inkPixels
// are passed on to m_texts unchanged.
int PictureMarkText(lua_State* L)
{
    SPartPictureText text;
    text.x = int(luaL_checkinteger(L, 2));
    text.y = int(luaL_checkinteger(L, 3));
    text.w = int(luaL_checkinteger(L, 4));
    text.h = int(luaL_checkinteger(L, 5));
    text.text = luaL_checkstring(L, 6);
    const auto colour = PictureColourArg(L, 7);
    // Without a colour the ink counts as black, because the alpha bits are added to 0 below.
    text.colour = colour ? colour->rgb() : 0;
    text.inkPixels = int(luaL_checkinteger(L, 8));
    if (text.w <= 0 || text.h <= 0 || text.w > 4000 || text.h > 4000)
        luaL_argerror(L, 4, "a text's box must be 1 to 4000 pixels wide and high");
    SPartPictureCanvas& canvas = PictureCanvasOf(L);
    if (!canvas.image)
        return 0;
    // The cells are what has the text's colour in its box now; the plate, the commonest other
    // colour there.
    SPartPicturePlate plate;
    // One entry per pixel, row by row: in a box 30 wide, the pixel 2 to the right and 1 down is
    // entry 1 * 30 + 2 = 32.
    plate.ink.assign(std::size_t(text.w) * std::size_t(text.h), 0);
    std::map<QRgb, int> others;
    const QRgb ink = text.colour | 0xFF000000u;
    for (int y = text.y; y < text.y + text.h; ++y)
        for (int x = text.x; x < text.x + text.w; ++x) {
            if (!canvas.image->rect().contains(x, y))
                continue;
            const QRgb c = canvas.image->pixel(x, y) | 0xFF000000u;
            if (c == ink)
                plate.ink[std::size_t((y - text.y) * text.w + (x - text.x))] = 1;
            else
                ++others[c];
        }
    // White remains if the box holds nothing but ink or lies outside the picture.
    plate.ground = qRgb(255, 255, 255);
    int most = 0;
    for (const auto& [c, n] : others)
        if (n > most) {
            // The map runs in rising colour value and a tie does not replace the leader, so equal
            // counts give the same plate each time.
            most = n;
            plate.ground = c;
        }
    plate.text = std::move(text);
    canvas.plates.push_back(std::move(plate));
    return 0;
}

// Sets a flag that Draw reads after the script's function has returned, so the place of the call
// within the script does not matter.
int PictureNoScrews(lua_State* L)
{
    PictureCanvasOf(L).noScrews = true;
    return 0;
}

// A script that loops for ever would hang the build: every run may spend this many million
// instructions (drawing the largest picture takes a small fraction of one).
constexpr int kPictureMillionInstructions = 50;

// Runs once per million instructions, as set in the constructor. The 50th call still passes and
// the 51st raises the error, which ends the running lua_pcall.
void PictureCountHook(lua_State* L, lua_Debug*)
{
    // The state's extra space holds the address of m_nMillions, so the hook finds the counter
    // without a global. Lua copies that space into new coroutines, which thus count on the same
    // budget.
    int& millions = **static_cast<int**>(lua_getextraspace(L));
    if (++millions > kPictureMillionInstructions)
        luaL_error(L, "the script ran too long (a loop that never ends?)");
}

// Message handler for lua_pcall: it runs before the stack unwinds, while the failing calls can
// still be listed. Level 1 leaves the handler itself out.
int PictureTraceback(lua_State* L)
{
    luaL_traceback(L, L, lua_tostring(L, 1), 1);
    return 1;
}

// Leaves one new table on the stack, a list of points. Each point can be read by position or by
// name: p[1] and p.x are the same number.
void PicturePushPairs(lua_State* L, const std::vector<std::pair<int, int>>& points)
{
    lua_createtable(L, int(points.size()), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        lua_createtable(L, 2, 2);
        lua_pushinteger(L, points[i].first);
        lua_rawseti(L, -2, 1);
        lua_pushinteger(L, points[i].second);
        lua_rawseti(L, -2, 2);
        lua_pushinteger(L, points[i].first);
        lua_setfield(L, -2, "x");
        lua_pushinteger(L, points[i].second);
        lua_setfield(L, -2, "y");
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
}

// Leaves one table on the stack, the script's view of the row. It is a copy, so changes a script
// makes to it do not reach the SPartPictureRow.
void PicturePushRow(lua_State* L, const SPartPictureRow& row)
{
    lua_newtable(L);
    lua_pushinteger(L, row.width);
    lua_setfield(L, -2, "W");
    lua_pushinteger(L, row.height);
    lua_setfield(L, -2, "H");
    lua_pushinteger(L, row.kind);
    lua_setfield(L, -2, "kind");
    lua_pushstring(L, row.stem.c_str());
    lua_setfield(L, -2, "stem");
    lua_createtable(L, int(row.pictures.size()), 0);
    for (std::size_t i = 0; i < row.pictures.size(); ++i) {
        lua_pushinteger(L, row.pictures[i]);
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    lua_setfield(L, -2, "pictures");
    PicturePushPairs(L, row.terminals);
    lua_setfield(L, -2, "terminals");
    lua_createtable(L, int(row.hotspots.size()), 0);
    for (std::size_t i = 0; i < row.hotspots.size(); ++i) {
        const auto& h = row.hotspots[i];
        lua_createtable(L, 6, 6);
        // The order of values and names must match, since the same index k serves both: h[3] and
        // h.x are the same number.
        const int values[6] = {h.id, h.type, h.x, h.y, h.w, h.h};
        const char* names[6] = {"id", "type", "x", "y", "w", "h"};
        for (int k = 0; k < 6; ++k) {
            lua_pushinteger(L, values[k]);
            lua_rawseti(L, -2, k + 1);
            lua_pushinteger(L, values[k]);
            lua_setfield(L, -2, names[k]);
        }
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    lua_setfield(L, -2, "hotspots");
    // Devices have named fields and no numbered ones; their terminals take the same form as the
    // row's own.
    lua_createtable(L, int(row.devices.size()), 0);
    for (std::size_t i = 0; i < row.devices.size(); ++i) {
        lua_createtable(L, 0, 3);
        lua_pushinteger(L, row.devices[i].category);
        lua_setfield(L, -2, "category");
        lua_pushinteger(L, row.devices[i].type);
        lua_setfield(L, -2, "type");
        PicturePushPairs(L, row.devices[i].terminals);
        lua_setfield(L, -2, "terminals");
        lua_rawseti(L, -2, lua_Integer(i + 1));
    }
    lua_setfield(L, -2, "devices");
}

} // namespace

// luaL_newstate gives null when memory runs out; Load and Draw test for that, as a constructor has
// no error text to return.
CPartPictureScript::CPartPictureScript() : m_pLua(luaL_newstate())
{
    if (m_pLua) {
        luaL_openlibs(m_pLua);
        *static_cast<int**>(lua_getextraspace(m_pLua)) = &m_nMillions;
        // The hook follows the address of m_nMillions stored in the state, so this object must
        // stay at its place in memory for as long as the state is open.
        lua_sethook(m_pLua, PictureCountHook, LUA_MASKCOUNT, 1000000);
    }
}

CPartPictureScript::~CPartPictureScript()
{
    if (m_pLua)
        lua_close(m_pLua);
}

// Returns false with a message in error if the script cannot be read, fails while running or does
// not return a function. Each way out leaves the Lua stack as it was on entry.
bool CPartPictureScript::Load(const std::string& scriptPath, const std::string& libraryFolder, std::string& error)
{
    lua_State* L = m_pLua;
    if (!L) {
        error = "no memory for the Lua interpreter";
        return false;
    }
    m_strScript = scriptPath;
    lua_getglobal(L, "package");
    // Replaces the search path rather than adding to it, so require "x" looks for the Lua file
    // x.lua in the library folder and not in the system's Lua folders.
    lua_pushstring(L, (libraryFolder + "/?.lua").c_str());
    lua_setfield(L, -2, "path");
    lua_pop(L, 1);
    m_nMillions = 0;
    lua_pushcfunction(L, PictureTraceback);
    // The mode "t" accepts source text and refuses precompiled chunks. At the call the handler
    // lies just below the chunk, hence index -2. A syntax error comes from luaL_loadfilex and so
    // carries no traceback.
    if (luaL_loadfilex(L, scriptPath.c_str(), "t") != LUA_OK || lua_pcall(L, 0, 1, -2) != LUA_OK) {
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "the script failed";
        lua_pop(L, 2);
        return false;
    }
    if (!lua_isfunction(L, -1)) {
        error = scriptPath + ": the script must return function(d, pic, row)";
        lua_pop(L, 2);
        return false;
    }
    // The registry reference keeps the function from being collected and takes it off the stack;
    // the pop after it removes the handler.
    m_nFunction = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    return true;
}

// Gives a null image and a message in error on failure, in which case m_texts is empty unless the
// call was refused before the drawing began.
QImage CPartPictureScript::Draw(const SPartPictureRow& row, int picture, std::string& error)
{
    lua_State* L = m_pLua;
    if (!L || m_nFunction < 0) {
        error = "no script is loaded";
        return {};
    }
    if (row.width <= 0 || row.height <= 0 || row.width > 4000 || row.height > 4000) {
        error = "picture size " + std::to_string(row.width) + " x " + std::to_string(row.height) + " is not 1 to 4000";
        return {};
    }
    // The size check comes first because QImage gives a null image for a size of 0, on which no
    // painter can work.
    QImage image(row.width, row.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    SPartPictureCanvas canvas;
    QPainter painter(&image);
    // Hard edges keep each pixel at a colour the script named, which the comparison of ink and
    // plate relies on.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    canvas.painter = &painter;
    canvas.image = &image;
    m_texts.clear();

    // Each picture gets the full instruction budget, whatever earlier ones used.
    m_nMillions = 0;
    lua_pushcfunction(L, PictureTraceback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_nFunction);
    lua_newtable(L);
    static const luaL_Reg methods[] = {{"rect", PictureRect},
                                       {"roundrect", PictureRoundRect},
                                       {"ellipse", PictureEllipse},
                                       {"line", PictureLine},
                                       {"poly", PicturePoly},
                                       {"polyline", PicturePolyline},
                                       {"arc", PictureArc},
                                       {"text", PictureText},
                                       {"noscrews", PictureNoScrews},
                                       {"marktext", PictureMarkText},
                                       {nullptr, nullptr}};
    lua_pushlightuserdata(L, &canvas);
    // Binds the one pushed value, the canvas address, to each method and takes it off the stack.
    // As the canvas is new in each call, the table is built anew as well.
    luaL_setfuncs(L, methods, 1);
    lua_pushinteger(L, picture);
    PicturePushRow(L, row);
    // From the top lie the row, the picture number, the method table, the function and, at -5, the
    // handler. An error leaves its message and the handler, so two values are popped; success
    // leaves the handler alone.
    if (lua_pcall(L, 3, 0, -5) != LUA_OK) {
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "the script failed";
        lua_pop(L, 2);
        return {};
    }
    lua_pop(L, 1);
    painter.setBrush(Qt::NoBrush);
    if (!canvas.noScrews)
        for (const auto& [x, y] : row.terminals)
            DrawTerminalScrew(painter, x, y);
    // The painter must let go of the image before its pixels are changed directly and before it is
    // returned.
    painter.end();
    // The damaged picture is crossed out and scorched over everything on purpose.
    if (picture != 0)
        PicturePlatesKeepClear(image, canvas.plates);
    // Keeps the order in which the script marked the texts, for picture 0 as well.
    for (SPartPicturePlate& plate : canvas.plates)
        m_texts.push_back(std::move(plate.text));
    return image;
}

// Paints from large to small around (x, y): the 11 pixel rim reaches from x - 5 to x + 5 and the 9
// pixel head leaves one pixel of it showing. The odd sizes put the terminal's point exactly in the
// middle.
void CPartPictureScript::DrawTerminalScrew(QPainter& p, int x, int y)
{
    // A pan-head screw in a brass-lined terminal: dark rim, light head, cross slot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawEllipse(QRect(x - 5, y - 5, 11, 11));
    p.setBrush(QColor(0xc8, 0xc8, 0xc4));
    p.drawEllipse(QRect(x - 4, y - 4, 9, 9));
    p.setBrush(QColor(0xe6, 0xe6, 0xe2));
    // The highlight sits up and to the left of the centre, covering x - 3 to x + 1 and y - 4 to y.
    p.drawEllipse(QRect(x - 3, y - 4, 5, 5));
    p.setBrush(Qt::NoBrush);
    // Both slots are 7 long and 1 thick and cross at (x, y), drawn last so that the highlight does
    // not cover them.
    p.fillRect(QRect(x - 3, y, 7, 1), QColor(0x38, 0x38, 0x38));
    p.fillRect(QRect(x, y - 3, 1, 7), QColor(0x38, 0x38, 0x38));
}
