#pragma once
// A schematic element's symbol as a run paints it, counted by colour: the pink fill of an energised
// coil's body, red strokes and black strokes (the name and a value box are blue, none of these). A
// coil is drawn as a supplied contactor's coil is when its body is filled and every stroke is red,
// as a released one when nothing is filled and every stroke is black.
#include "model/CElectricObj.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <ostream>

struct CCoilInk {
    int pink = 0;
    int red = 0;
    int black = 0;

    bool DrawnSupplied() const { return pink > 0 && red > 0 && black == 0; }
    bool DrawnAtRest() const { return pink == 0 && red == 0 && black > 0; }
};

inline std::ostream& operator<<(std::ostream& out, const CCoilInk& ink)
{
    return out << "pink " << ink.pink << ", red " << ink.red << ", black " << ink.black;
}

inline CCoilInk CoilInk(CElectricObj& element)
{
    const CRect r = element.GetSymbolRect().Normalized();
    QImage picture(r.right + 40, r.bottom + 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        element.DrawSimulation(painter, nullptr);
    }
    const QRgb pink = QColor(0xFF, 0xC8, 0xC8).rgb();
    const QRgb red = QColor(255, 0, 0).rgb(); // COLORREF 255
    const QRgb black = QColor(Qt::black).rgb();
    CCoilInk ink;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            ink.pink += line[x] == pink ? 1 : 0;
            ink.red += line[x] == red ? 1 : 0;
            ink.black += line[x] == black ? 1 : 0;
        }
    }
    return ink;
}
