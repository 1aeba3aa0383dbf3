#pragma once
// The mouse cursors over the hotspots of parts: a pointing hand, four arrows, four diagonal arrows
// and two double arrows, known by the numbers the part kinds and the cursor table use (178 to 189,
// no 180). They are drawn here rather than loaded, each with its hot spot on the arrow's tip (the
// hand's on its finger tip, a double arrow's in its middle).
#include <QCursor>
#include <QImage>
#include <QPoint>

#include <map>

enum HotspotCursorId : int {
    kCursorHand = 178,
    kCursorDown = 179,
    kCursorLeft = 181,
    kCursorDownLeft = 182,
    kCursorLeftRight = 183,
    kCursorUpLeft = 184,
    kCursorRight = 185,
    kCursorDownRight = 186,
    kCursorUpRight = 187,
    kCursorUp = 188,
    kCursorUpDown = 189,
};

// The cursor for a hotspot type (0 to 10) on a part turned by 0, 90, 180 or 270 degrees; 0 for any
// other type or angle (the cursor then stays as it is).
int HotspotCursorFor(int type, int angle);

class CHotspotCursors {
public:
    // Makes the eleven cursors once; always 1. Needs the Qt application.
    int LoadHotspotCursors();
    bool IsLoaded() const { return !m_cursors.empty(); }
    // The cursor of that number, loading them first; null for a number that is none of the eleven.
    const QCursor* Get(int id);

    // The picture of a cursor, 32 x 32, and its hot spot; a null image for an unknown number.
    static QImage DrawCursorImage(int id, QPoint* hotSpot);
    // The numbers in the order they are loaded.
    static const int kLoadOrder[11];

private:
    std::map<int, QCursor> m_cursors;
};
