#pragma once
// The drawing operations every device symbol is made of, on a painter already turned by the
// device's painting frame: 2.0 wide strokes in the symbol's pen colour, 6 x 6 terminal dots, white
// or coloured fills, "Arial" texts and the dashed linkage line that is always black. It also
// carries the symbol standard the painters choose their drawing by, so a painter never reads a
// global. Angles of arcs are degrees clockwise from three o'clock, as the symbols are written.
//
// Ownership: uses the painter; the caller keeps it alive for the graphics' lifetime.
#include <cstdint>
#include <initializer_list>
#include <string>

#include <QPoint>

class QPainter;

class CDeviceGraphics {
public:
    static constexpr std::uint32_t kRed = 0xFFFF0000u;
    static constexpr std::uint32_t kBlack = 0xFF000000u;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    static constexpr std::uint32_t kBlue = 0xFF0000FFu;

    // standard: 1 KS, 0 IEC.
    CDeviceGraphics(QPainter& painter, std::int32_t standard);

    QPainter& Painter() { return m_painter; }
    bool IsIEC() const { return m_nStandard == 0; }
    bool IsKS() const { return m_nStandard == 1; }
    std::int32_t GetStandard() const { return m_nStandard; }

    // Red while both are non-zero, else black; width 2.0.
    void SetPen(int simulating, int energized) { SetPenArgb(simulating && energized ? kRed : kBlack); }
    void SetPenArgb(std::uint32_t argb, double width = 2.0);
    std::uint32_t GetPenArgb() const { return m_nPen; }

    void Line(int x1, int y1, int x2, int y2);
    void Lines(std::initializer_list<QPoint> points);
    void Dot(int x, int y) { Ellipse(x, y, 6, 6); }
    void Ellipse(int x, int y, int w, int h);
    void FillEllipse(int x, int y, int w, int h, std::uint32_t argb);
    void Rect(int x, int y, int w, int h);
    void FillRect(int x, int y, int w, int h, std::uint32_t argb);
    void FillPolygon(std::initializer_list<QPoint> points, std::uint32_t argb);
    void Arc(int x, int y, int w, int h, double startDegrees, double sweepDegrees);
    void Bezier(QPoint p1, QPoint c1, QPoint c2, QPoint p2);
    // Black text in "Arial"; left-aligned unless centred.
    void Text(int x, int y, int w, int h, const std::string& text, bool centred, float size = 8.0f, bool bold = true);
    // Black, 2.0, dash 2 gap 1, whatever the symbol's pen.
    void DashedLine(int x1, int y1, int x2, int y2);
    // A 2.0 stroke of its own colour and dash (in pen widths; empty for solid), the symbol's pen kept.
    void LineWith(std::uint32_t argb, double width, std::initializer_list<double> dashes, int x1, int y1, int x2,
                  int y2);

private:
    void ApplyPen();

    QPainter& m_painter;
    std::int32_t m_nStandard;
    std::uint32_t m_nPen = kBlack;
    double m_dWidth = 2.0;
};

// Width in drawing units of a label: 12 per byte of the text as the files store it.
int LabelWidth(const std::string& text);
