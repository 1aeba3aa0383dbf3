#pragma once
// A paint device that draws nothing and records every primitive a QPainter hands it, with its
// geometry mapped through the painter's transform (device coordinates), the pen and brush in force
// and the transform itself, so painting code can be checked against numbers rather than pixels.
// The device reports 96 dots per inch, the screen resolution the drawings were made for.
#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <string>
#include <vector>

struct CRecordedPrimitive {
    enum class Kind { line, rect, ellipse, polygon, polyline, path, point, text, pixmap, image };
    Kind kind;
    // Device coordinates: a line's two ends; a rectangle's or ellipse's corners (top-left,
    // top-right, bottom-right, bottom-left of the untransformed rectangle); a polygon's points; a
    // point; a pixmap's target corners; a text's baseline start.
    QPolygonF points;
    // Device bounding rectangle of the points (exact for rectangles without rotation).
    QRectF rect;
    // The geometry as the painter was given it, before the transform.
    QRectF localRect;
    QPolygonF localPoints;
    // Paths only, in device coordinates.
    QPainterPath path;
    // Texts only.
    QString text;
    QFont font;
    // Pixmaps and images only: their size in pixels and the part drawn.
    QSize pixmapSize;
    QRectF sourceRect;
    QPen pen;
    QBrush brush;
    QTransform transform;
    bool clipEnabled = false;
    QRegion clipRegion; // device coordinates when clipping by region or rectangle

    // The pen width in device units (a cosmetic pen is 1; width 0 is a cosmetic hairline).
    double DevicePenWidth() const;
};

const char* KindName(CRecordedPrimitive::Kind kind);

class CRecordingPaintEngine;

class CRecordingPaintDevice : public QPaintDevice {
public:
    explicit CRecordingPaintDevice(int width = 1000, int height = 1000, int dpi = 96);
    ~CRecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    const std::vector<CRecordedPrimitive>& Items() const;
    std::vector<CRecordedPrimitive> OfKind(CRecordedPrimitive::Kind kind) const;
    std::size_t Count(CRecordedPrimitive::Kind kind) const;
    // All recorded text in drawing order (a string drawn in pieces comes out whole).
    QString AllText() const;
    void Clear();
    // One line per primitive, for failure messages.
    std::string Dump() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_nWidth;
    int m_nHeight;
    int m_nDpi;
    std::unique_ptr<CRecordingPaintEngine> m_pEngine;
};
