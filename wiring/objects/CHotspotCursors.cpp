/*
 * Chooses a cursor number from a hotspot type and a quarter-turn angle, and paints the matching
 * cursor with Qt. DrawCursorImage builds one outline, the hand or a right-pointing arrow turned to
 * its direction, and returns the picture with its hot spot. LoadHotspotCursors runs it for the
 * numbers in kLoadOrder and keeps the results in a map, which Get fills on first use. The pointers
 * Get returns point into that map, so they last only as long as the object.
 */
#include "wiring/objects/CHotspotCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>

const int CHotspotCursors::kLoadOrder[11] = {178, 181, 188, 185, 179, 184, 182, 183, 187, 186, 189};

int HotspotCursorFor(int type, int angle)
{
    // Rows: hotspot type; columns: 0, 90, 180, 270 degrees. Each row turns clockwise with the part.
    static const int table[11][4] = {
        {178, 178, 178, 178}, {181, 188, 185, 179}, {188, 185, 179, 181}, {185, 179, 181, 188},
        {179, 181, 188, 185}, {184, 187, 186, 182}, {182, 184, 187, 186}, {183, 189, 183, 189},
        {187, 186, 182, 184}, {186, 182, 184, 187}, {189, 183, 189, 183},
    };
    // The type is checked before it indexes the table. Type 1 shows left at 0 degrees, then up,
    // right and down as the part turns.
    if (type < 0 || type > 10)
        return 0;
    switch (angle) {
    case 0: return table[type][0];
    case 90: return table[type][1];
    case 180: return table[type][2];
    case 270: return table[type][3];
    default: return 0;
    }
}

namespace {
constexpr int kSize = 32;

// Direction of an arrow cursor in screen degrees, 0 pointing right, clockwise; -1 for none.
double ArrowDegrees(int id)
{
    switch (id) {
    case kCursorRight: return 0;
    case kCursorDownRight: return 45;
    case kCursorDown: return 90;
    case kCursorDownLeft: return 135;
    case kCursorLeft: return 180;
    case kCursorUpLeft: return 225;
    case kCursorUp: return 270;
    case kCursorUpRight: return 315;
    case kCursorLeftRight: return 0;
    case kCursorUpDown: return 90;
    default: return -1;
    }
}

// An arrow along the x axis from -13 to 13 (tip at +13), with a second head at -13 when asked.
QPainterPath ArrowPath(bool doubled)
{
    QPolygonF poly;
    poly << QPointF(13, 0) << QPointF(5, -7) << QPointF(5, -3);
    // Points run round the outline, upper edge to the left and lower edge back to the right, so
    // the left part must come between the two halves.
    if (doubled)
        poly << QPointF(-5, -3) << QPointF(-5, -7) << QPointF(-13, 0) << QPointF(-5, 7) << QPointF(-5, 3);
    else
        poly << QPointF(-12, -3) << QPointF(-12, 3);
    poly << QPointF(5, 3) << QPointF(5, 7);
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath HandPath()
{
    // A hand pointing up with the index finger; its tip is at (12, 1).
    QPainterPath path;
    path.moveTo(10, 3);
    path.quadTo(12, -1, 14, 3);
    path.lineTo(14, 12);
    path.lineTo(17, 11);
    path.lineTo(20, 12);
    path.lineTo(23, 13);
    path.quadTo(26, 14, 26, 18);
    path.lineTo(25, 25);
    path.lineTo(22, 30);
    path.lineTo(12, 30);
    path.lineTo(6, 21);
    path.quadTo(5, 17, 8, 18);
    path.lineTo(10, 20);
    path.closeSubpath();
    return path;
}
} // namespace

QImage CHotspotCursors::DrawCursorImage(int id, QPoint* hotSpot)
{
    QPainterPath path;
    QPoint hot;
    if (id == kCursorHand) {
        path = HandPath();
        hot = QPoint(12, 1);
    } else {
        const double degrees = ArrowDegrees(id);
        // An unknown number leaves here with a null image and an untouched hotSpot.
        if (degrees < 0)
            return {};
        const bool doubled = id == kCursorLeftRight || id == kCursorUpDown;
        QTransform turn;
        // Qt applies the later call first: the arrow turns about the origin, where it was built,
        // and then moves to the centre of the picture.
        turn.translate(kSize / 2, kSize / 2);
        turn.rotate(degrees);
        path = turn.map(ArrowPath(doubled));
        const double rad = degrees * M_PI / 180.0;
        // The tip lies 13 from the centre: pointing right gives (29, 16), and 45 degrees gives
        // (25, 25).
        hot = doubled ? QPoint(kSize / 2, kSize / 2)
                      : QPoint(int(std::lround(kSize / 2 + 13 * std::cos(rad))),
                               int(std::lround(kSize / 2 + 13 * std::sin(rad))));
        hot.setX(std::min(hot.x(), kSize - 1));
        hot.setY(std::min(hot.y(), kSize - 1));
    }
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(path);
    if (id == kCursorHand) {
        // Knuckle lines of the folded fingers.
        p.drawLine(QPointF(17, 11), QPointF(17, 16));
        p.drawLine(QPointF(20, 12), QPointF(20, 17));
    }
    // Ends painting before the image is handed out, so that no painter is still active on it.
    p.end();
    if (hotSpot)
        *hotSpot = hot;
    return image;
}

int CHotspotCursors::LoadHotspotCursors()
{
    if (!IsLoaded()) {
        for (int id : kLoadOrder) {
            QPoint hot;
            const QImage image = DrawCursorImage(id, &hot);
            m_cursors.emplace(id, QCursor(QPixmap::fromImage(image), hot.x(), hot.y()));
        }
    }
    return 1;
}

const QCursor* CHotspotCursors::Get(int id)
{
    LoadHotspotCursors();
    // find adds no entry for an unknown number, as indexing the map would.
    auto it = m_cursors.find(id);
    return it == m_cursors.end() ? nullptr : &it->second;
}
