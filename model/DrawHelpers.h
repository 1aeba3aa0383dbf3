#pragma once
// Free helpers every painter uses: turning points and rectangles, the world transform of a symbol
// turned by a multiple of 90 degrees, labels, points on a circle and the mapping of a rectangle into
// a zoomed and scrolled wiring view. Angles are degrees and turn clockwise on the screen (y grows
// downward).
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <string>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStaticText>

class QPainter;
class IWiringView;

// The point (x, y) turned by the angle about (cx, cy), rounded to whole units.
CPoint RotatePointGdip(int x, int y, int angle, int cx, int cy);
// Both corners turned about (cx, cy), kept in their order: the result may be unnormalised.
CRect RotateRectGdip(int left, int top, int right, int bottom, int angle, int cx, int cy);
inline CRect RotateRectGdip(const CRect& r, int angle, int cx, int cy)
{
    return RotateRectGdip(r.left, r.top, r.right, r.bottom, angle, cx, cy);
}

// Turns the painter's transform so that what is drawn into (left, top, right, bottom) is shown
// turned by angle + extraAngle while its top-left corner stays at (left, top). The turn is added to
// the transform in force, which holds the wiring view's zoom and scroll: the caller saves and
// restores the painter around it.
void SetRotation(QPainter& g, int left, int top, int right, int bottom, int angle, int extraAngle);

// Writes the text into the layout rectangle in "Arial" (sans-serif when that face is missing), the
// size in points, word-wrapped from the top, horizontally centred when asked.
void DrawTextGdip(QPainter& g, float x, float y, float width, float height, const std::string& text, bool centred,
                  std::uint32_t argb, float size, bool bold);
// Centred, opaque black, bold.
void DrawTextGdipRect(QPainter& g, const QRectF& layout, const std::string& text, float size);

// The point at the distance from (cx, cy) in the direction of the angle: 0 degrees up, clockwise.
CPoint PolarPoint(int cx, int cy, int angle, int distance);

// For the terminal marks of wiring parts: scrolls the painter's origin as the view's command
// processor does and returns the rectangle scaled by the document's zoom factor. Call
// ResetViewWindowOrg after drawing the marks.
CRect ScaleRectToView(IWiringView& view, QPainter& dc, int left, int top, int right, int bottom);
void ResetViewWindowOrg(IWiringView& view, QPainter& dc);

// A negative width moves x by the width and becomes positive; the same for height and y.
void NormalizeRectSize(int& x, int& y, int& width, int& height);
void NormalizeRectSize(float& x, float& y, float& width, float& height);

// An ARGB value (0xAARRGGBB) as a colour.
QColor ArgbColor(std::uint32_t argb);
// A COLORREF (0x00BBGGRR) made opaque.
QColor OpaqueColor(COLORREF colour);

// Style bits of MakeDrawFont, combined as the saved text boxes combine them (bold 1, italic 2,
// underline 4).
enum DrawFontStyle : int { fontRegular = 0, fontBold = 1, fontItalic = 2, fontUnderline = 4 };
// Every font of the primitives and helpers is made here, so the face mapping lives in one place:
// a face that is not installed falls back to a sans-serif face. The size is in points.
QFont MakeDrawFont(const std::string& faceName, double pointSize, int style);

// The outline of the rectangle (x, y, w, h) in user units as a flat-capped, mitred pen one unit
// wide would stroke it, filled as four bands. Done only where that covers the very pixels the
// stroke covers and costs far less: an aliased raster painter whose transform keeps axes upright
// and makes one unit wider than a pixel (narrower pens already take Qt's fast thin-line path).
// False when nothing was drawn and the caller strokes as usual.
bool FillOneUnitFrame(QPainter& g, double x, double y, double w, double h, const QColor& colour);

// Rounds a coordinate to the snap step: step × ((v + step / 2) / step), integer division; a step
// below 1 is no grid and leaves v. The drawing's reader bounds the step, and coordinates are bounded
// by the readable range, so the sum cannot overflow.
int SnapToStep(int v, int step);

// One-pixel dots in the colour at every (x0 + i * stepX, y0 + j * stepY) below (x1, y1): the very
// pixels drawPoints paints with a cosmetic pen of width 0. On an aliased raster painter whose
// transform keeps axes upright, a dot lands on the pixel its mapped point rounds to, so the dots
// of one row are laid into a strip once and the strip is copied to every row (a window of grid is
// ten thousand dots, each a full trip through the painter when drawn as a point).
void DrawDotLattice(QPainter& g, int x0, int x1, int stepX, int y0, int y1, int stepY, const QColor& colour);

// One line of text in the painter's font and pen whose layout box starts at (x, y), as names and
// values are placed. On a raster painter the laid-out text is kept for the next paint of the same
// text in the same font (a drawing paints its thousands of names again with every repaint).
void DrawTextTopLeft(QPainter& g, double x, double y, const QString& text);

// The layout of one text kept by whoever writes it again with every repaint (an element's name),
// for DrawKeptTextTopLeft: laid out afresh when the text or the font's size changes.
struct CKeptText {
    std::string m_strSource;
    double m_dPoints = -1;
    QStaticText m_laidOut;
};

// DrawTextTopLeft with the layout kept by the caller instead of looked up among all texts: the
// same pixels, without a search through thousands of names for every one written.
void DrawKeptTextTopLeft(QPainter& g, double x, double y, const std::string& text, CKeptText& kept);
