// A sheet of every device symbol in both standards, at rest and operated while simulating, for a
// person to look at: written to the build folder.
#include "DeviceScenario.h"

#include "tests/support/QtTestApp.h"
#include "model/CircuitCodes.h"
#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/devices/LoadDevices.h"
#include "wiring/devices/MotorDevices.h"
#include "wiring/devices/PlcDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/devices/SourceDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/devices/TimerDevices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>

using namespace circuit;

namespace {

using Painter = std::function<void(CDeviceGraphics& g, int simulating, int energized, int position, const CRect& box)>;

// One row of the sheet. Either make or paint is filled in: the drawing loop tests make and
// otherwise calls paint, so an entry with neither would call an empty std::function and throw.
// Both positions are stated because operating is not always 0 to 1: contact B goes from 1 to 0 and
// the change-over contacts from 2 to 3.
struct SheetEntry {
    std::string name;
    int w, h;
    int restPosition, activePosition;
    std::function<std::unique_ptr<CCirDevice>()> make; // a device, or
    Painter paint;                                     // a free painter
    std::int32_t category = kCatContact;
};

// T is named by the caller; the constructor arguments are deduced and copied into the closure, so
// the factory can run after Entries has returned. The sheet calls it once per column and gets a
// new device each time.
template <class T, class... A> std::function<std::unique_ptr<CCirDevice>()> Dev(A... args)
{
    return [=] { return std::unique_ptr<CCirDevice>(std::make_unique<T>(args...)); };
}

// A device set up after it is made, as its part would set it up.
template <class T, class Configure, class... A>
std::function<std::unique_ptr<CCirDevice>()> DevWith(Configure configure, A... args)
{
    // Configure is deduced from the first argument, so constructor arguments come after the
    // configuring lambda, like the heater entry's trailing 0. The closure is not mutable, so
    // configure must be callable as a const object.
    return [=] {
        auto d = std::make_unique<T>(args...);
        configure(*d);
        return std::unique_ptr<CCirDevice>(std::move(d));
    };
}

// The order of this list fixes the layout: the first half fills the left block downwards, the rest
// the right block. Inserting an entry moves those after it and can change which symbols share a
// row height.
std::vector<SheetEntry> Entries()
{
    std::vector<SheetEntry> e;
    // Leaving paint empty marks the entry as a device. The category comes last so that plain
    // contacts can omit it.
    auto dev = [&](std::string name, int w, int h, int rest, int active, auto make, std::int32_t cat = kCatContact) {
        e.push_back({std::move(name), w, h, rest, active, make, nullptr, cat});
    };
    auto paint = [&](std::string name, int w, int h, int rest, int active, Painter p) {
        e.push_back({std::move(name), w, h, rest, active, nullptr, std::move(p)});
    };
    dev("DC power", 37, 54, 0, 0, Dev<CCirDCPower>(), kCatSource);
    dev("AC power 2", 42, 18, 0, 0, Dev<CCirACPower>(2), kCatSource);
    dev("AC power 4", 92, 18, 0, 0, Dev<CCirACPower>(4), kCatSource);
    dev("DC motor", 58, 57, 0, 3, Dev<CCirDCMotor>(), kCatMotor);
    dev("motor 5-line", 105, 57, 0, 3, Dev<CCirACMotor1Phase5Line>(), kCatMotor);
    dev("motor 3-phase", 83, 57, 0, 3, Dev<CCirACMotor3Phase4Line>(), kCatMotor);
    dev("star-delta", 154, 45, 0, 3, Dev<CCirACMotor3Phase8Line>(), kCatMotor);
    dev("terminal pole", 16, 40, 0, 1, Dev<CCirTerminalBlockPole>(), kCatTerminalBlock);
    dev("coil", 30, 60, 0, 1, DevWith<CCirCoil>([](CCirCoil& c) {
            c.SetLabels("A1", "A2");
            c.SetCaption("MC");
        }),
        kCatCoil);
    dev("contact", 30, 60, 0, 1, DevWith<CCirContact>([](CCirContact& c) {
            c.SetLabels("13", "14");
            c.SetLinkLength(-12);
        }));
    // Rests at 1 and operates to 0, the reverse of the contact above.
    dev("contact B", 30, 60, 1, 0, DevWith<CCirContactB>([](CCirContactB& c) { c.SetLabels("21", "22"); }));
    dev("power contact", 30, 60, 0, 1, Dev<CCirPowerRelayContact>());
    dev("main contact 3P", 13, 60, 0, 1, Dev<CCirMainContact3P>(0));
    dev("breaker", 25, 100, 0, 1, DevWith<CCirBreaker>([](CCirBreaker& c) { c.SetLinkLength(10); }), kCatSwitch);
    dev("leakage breaker", 25, 100, 0, 1, DevWith<CCirBreaker>([](CCirBreaker& c) { c.SetLeakageMark(1, 22); }),
        kCatSwitch);
    dev("fuse", 22, 68, 0, 1, Dev<CCirFuse>(), kCatFuse);
    dev("EOCR path", 50, 88, 0, 1, DevWith<CCirEOCR>([](CCirEOCR& c) {
            c.SetLabels({"R", "S", "T", "U", "V", "W"});
        }),
        kCatThermalRelay);
    dev("EOCR contact", 60, 90, 2, 3, DevWith<CCirEOCRContact>([](CCirEOCRContact& c) {
            c.SetLabels({"95", "96", "97", "98"});
        }));
    dev("EOCR supply", 40, 70, 0, 1, DevWith<CCirEOCRPower>([](CCirEOCRPower& c) { c.SetLabels("A1", "A2"); }),
        kCatEocr);
    dev("heater", 50, 88, 0, 1, DevWith<CCirThermalHeater>([](CCirThermalHeater& c) { c.SetLinkLength(12); }, 0),
        kCatThermalRelay);
    dev("lamp", 71, 77, 0, 1, DevWith<CCirLamp>([](CCirLamp& c) { c.SetColor(0xFF00FF00u); }), kCatLamp);
    dev("bell", 50, 60, 0, 1, Dev<CCirBell>(), kCatBell);
    dev("buzzer", 83, 76, 0, 1, Dev<CCirBuzzer>(), kCatBuzzer);
    dev("push A", 60, 30, 0, 1, Dev<CCirPushContactA>(), kCatSwitch);
    dev("push B", 60, 30, 1, 0, DevWith<CCirPushContactB>([](CCirPushContactB& c) { c.SetLinkLength(14); }),
        kCatSwitch);
    dev("limit A", 60, 30, 0, 1, Dev<CCirLimitContactA>(), kCatSwitch);
    dev("limit B", 60, 30, 1, 0, DevWith<CCirLimitContactB>([](CCirLimitContactB& c) { c.SetLinkLength(14); }),
        kCatSwitch);
    dev("micro switch", 40, 60, 0, 1, DevWith<CCirMicroSwitchLong>([](CCirMicroSwitchLong& c) { c.SetLinkLength(12); }),
        kCatSwitch);
    dev("foot switch", 90, 36, 0, 1, Dev<CCirFootSwitch>(), kCatSwitch);
    dev("toggle 2-step", 60, 40, 2, 3, Dev<CCirToggleSwitch2Step>(), kCatSwitch);
    dev("toggle 3-step", 60, 40, 0, 3, Dev<CCirToggleSwitch3Step>(), kCatSwitch);
    dev("forward/reverse", 80, 80, 0, 2, Dev<CCirForwardReverseSwitch>(), kCatSwitch);
    dev("switch contact 1", 80, 30, 0, 1,
        DevWith<CCirSwitchContact1>([](CCirSwitchContact1& c) { c.SetLinkLength(16); }), kCatSwitch);
    dev("switch contact 2", 80, 30, 0, 1, Dev<CCirSwitchContact2>(), kCatSwitch);
    dev("thermal contact 1", 30, 70, 1, 0, DevWith<CCirSwitchContact1>([](CCirSwitchContact1& c) {
            c.SetSymbolVariant(0);
            c.SetLabels("95", "96");
            c.SetStandardFlag(1);
        }),
        kCatSwitch);
    dev("thermal contact 2", 30, 70, 0, 1, DevWith<CCirSwitchContact2>([](CCirSwitchContact2& c) {
            c.SetSymbolVariant(0);
            c.SetLabels("97", "98");
        }),
        kCatSwitch);
    dev("cam lever", 90, 70, 0, 1, Dev<CCirCamSwitchLever>(), kCatSwitch);
    dev("cam CM", 120, 115, 0, 3, Dev<CCirCamSwitchCM>(), kCatSwitch);
    dev("cam VM", 120, 105, 0, 2, Dev<CCirCamSwitchVM>(), kCatSwitch);
    dev("knife pole", 30, 100, 0, 1,
        DevWith<CCirCoverKnifeSwitch>([](CCirCoverKnifeSwitch& c) { c.SetLinkLength(10); }), kCatSwitch);
    dev("photo sensor", 60, 60, 0, 1, Dev<CCirPhotoSensor>(), kCatSwitch);

    paint("coil symbol", 80, 30, 0, 1, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawCoilSymbol(g, s, en, p, b.left, b.top, b.right, b.bottom, "A1", "A2", "T");
    });
    paint("coil symbol alt", 30, 70, 0, 1, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawCoilSymbolAlt(g, s, en, p, b.left, b.top, b.right, b.bottom, "A1", "A2", "SR");
    });
    paint("change-over", 40, 40, 2, 3, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawChangeoverContactSymbol(g, s, en, p, b.left, b.top, b.right, b.bottom);
    });
    paint("change-over flipped", 40, 40, 2, 3, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawChangeoverContactSymbolFlipped(g, s, en, p, b.left, b.top, b.right, b.bottom);
    });
    paint("on-delay contact", 40, 40, 2, 3, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawOnTimerContactSymbol(g, s, en, p, b.left, b.top, b.right, b.bottom);
    });
    paint("off-delay contact", 40, 40, 2, 3, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawOffTimerContactSymbol(g, s, en, p, b.left, b.top, b.right, b.bottom);
    });
    paint("flicker contact", 40, 40, 2, 3, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawFlickerContactSymbol(g, s, en, p, b.left, b.top, b.right, b.bottom);
    });
    paint("counter inputs", 40, 40, 0, 1, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        // Two painters share the 40 wide box, 20 units each. The ink check covers the whole box,
        // so a stroke from either one is enough to pass.
        DrawCounterCountInput(g, s, en, p, b.left, b.top, b.left + 20, b.bottom);
        DrawCounterResetInput(g, s, en, p, b.left + 20, b.top, b.right, b.bottom);
    });
    paint("supply symbol", 30, 60, 0, 1, [](CDeviceGraphics& g, int s, int en, int p, const CRect& b) {
        DrawPowerSupplySymbol(g, s, en, p, b.left, b.top, b.right, b.bottom, "A1", "A2", "pw", 1);
    });
    // Takes no energized flag; the state comes from a device object made for this call, with
    // accumulator and set value both 1. The symbol gets only the right half of the box.
    paint("SR input", 40, 60, 0, 1, [](CDeviceGraphics& g, int s, int, int p, const CRect& b) {
        CCirSRRelayInput sr;
        sr.SetAccumulator(1);
        sr.SetSetValue(1);
        DrawSRRelayInputSymbol(g, sr, s, p, b.left + 20, b.top, b.right, b.bottom, 1);
    });
    return e;
}

// Whether the painted area holds a stroke of the symbol: a pixel darker than the light grey frame
// drawn around every cell (anti-aliasing only ever lightens that grey).
bool HasInk(const QImage& image, const QRect& area)
{
    // Clipping keeps pixelColor inside the image. If nothing is left, the loops do not run and the
    // answer is false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The darkest channel decides, so coloured strokes count too: pure red (255, 0, 0) has
            // a minimum of 0, while the frame's 225 stays above the limit.
            if (std::min({c.red(), c.green(), c.blue()}) < 200)
                return true;
        }
    return false;
}

} // namespace

// Draws everything, then reads the finished image back to test each cell, and saves it last. The
// test only proves that a cell holds some ink; whether the symbol looks right is left to the
// viewer.
TEST(DeviceSymbolSheet, WritesEverySymbolInBothStandards)
{
    // Drawing text with QPainter needs the Qt application object, so this comes before any
    // painting.
    EnsureQtApplication();
    const std::vector<SheetEntry> entries = Entries();
    constexpr int kCellW = 180, kColumns = 4; // IEC rest, IEC operated, KS rest, KS operated
    constexpr int kLabelW = 110, kBlocks = 2; // two blocks of rows side by side
    // Rounds up so that an odd count still fits: 51 entries give (51 + 2 - 1) / 2 = 26 rows.
    const int rowsPerBlock = (static_cast<int>(entries.size()) + kBlocks - 1) / kBlocks;
    const int blockW = kLabelW + kColumns * kCellW;
    // Each row is as high as the tallest symbol in it.
    std::vector<int> rowTop(static_cast<std::size_t>(rowsPerBlock) + 1, 30);
    // The first top, 30, leaves room for the headings. Each next one adds the taller height plus
    // 30, which is 10 above the cells and 20 below: DC power (54) sits beside limit B (30), so
    // rowTop[1] is 30 + 54 + 30 = 114.
    for (int row = 0; row < rowsPerBlock; ++row) {
        int h = 0;
        for (int block = 0; block < kBlocks; ++block) {
            const std::size_t i = static_cast<std::size_t>(block * rowsPerBlock + row);
            // The last slot of the right block can be empty: block 1, row 25 would be index 51,
            // one past the end.
            if (i < entries.size())
                h = std::max(h, entries[i].h);
        }
        rowTop[static_cast<std::size_t>(row) + 1] = rowTop[static_cast<std::size_t>(row)] + h + 30;
    }
    // The symbols set their own world transform, so the enlargement lives in the window and
    // viewport, as a view's zoom does.
    constexpr int kScale = 3;
    // The extra last element of rowTop is the bottom of the last row and so the page height. The
    // width is 2 * (110 + 4 * 180) = 1660 units, or 4980 pixels.
    const int pageW = kBlocks * blockW, pageH = rowTop.back();
    const char* heads[kColumns] = {"IEC", "IEC operated", "KS", "KS operated"};
    QImage image(pageW * kScale, pageH * kScale, QImage::Format_ARGB32);
    // A new QImage has undefined contents, and leftover dark pixels would pass for ink.
    image.fill(Qt::white);
    {
        // Has its own scope so that painting has ended before the pixels are read and the image is
        // saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setWindow(0, 0, pageW, pageH);
        p.setViewport(0, 0, pageW * kScale, pageH * kScale);
        for (int block = 0; block < kBlocks; ++block)
            for (int c = 0; c < kColumns; ++c)
                p.drawText(QPointF(block * blockW + kLabelW + c * kCellW + 10, 18), heads[c]);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const SheetEntry& e = entries[i];
            // Index 30 gives block 30 / 26 = 1 and row 30 % 26 = 4. The ink check below repeats
            // this arithmetic and the cell offsets, so both places must change together.
            const int block = static_cast<int>(i) / rowsPerBlock, row = static_cast<int>(i) % rowsPerBlock;
            const int x0 = block * blockW, y0 = rowTop[static_cast<std::size_t>(row)];
            // The cells of the previous entry leave a light grey pen and possibly a symbol's
            // transform, so both are set again before the name is written.
            p.setWorldTransform(QTransform());
            p.setPen(Qt::black);
            p.drawText(QPointF(x0 + 5, y0 + 20), QString::fromStdString(e.name));
            for (int c = 0; c < kColumns; ++c) {
                // Columns 0 and 1 are IEC, 2 and 3 are KS, and the odd ones are operated. The
                // order must match heads.
                const std::int32_t standard = c < 2 ? 0 : 1;
                const bool active = c % 2 == 1;
                // In page units: block 1, column 2 starts at 830 + 110 + 360 + 10 = 1310. The
                // widest symbol, star-delta at 154, ends 164 units into its 180 wide column.
                const CRect cell(x0 + kLabelW + c * kCellW + 10, y0 + 10, x0 + kLabelW + c * kCellW + 10 + e.w,
                                 y0 + 10 + e.h);
                p.setWorldTransform(QTransform());
                // This grey must stay lighter than the limit in HasInk. Width 0 makes a cosmetic
                // pen, one pixel wide whatever the scale.
                p.setPen(QPen(QColor(225, 225, 225), 0));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(cell.left, cell.top, e.w, e.h));
                const int position = active ? e.activePosition : e.restPosition;
                if (e.make) {
                    // A new owner and device for each cell, so no state carries over between
                    // columns. The owner is declared first and so outlives the device that was
                    // given its address.
                    CFakeOwner owner;
                    owner.SetStandard(standard);
                    std::unique_ptr<CCirDevice> d = e.make();
                    d->Setup(&owner, e.category, 0, 0, 0, 0, 0, 0, e.w, e.h,
                             std::vector<CPoint>(d->GetTerminalCount()));
                    // The part's rectangle shares the cell's top left corner but reaches 50 units
                    // further right and down, so it is larger than the size given to Setup.
                    d->PlaceTerminals(0, {cell.left, cell.top, cell.right + 50, cell.bottom + 50});
                    // Position, power and path must all be set before Draw, which paints the
                    // device as it stands at that moment.
                    d->SetPosition(position);
                    d->SetPowered(active ? 1 : 0);
                    d->SetInPath(active ? 1 : 0);
                    d->Draw(active ? 1 : 0, p, 0);
                } else {
                    // A free painter has no owner, so the standard goes in through the graphics
                    // object. Save and restore keep its pens and transforms out of the next cell.
                    p.save();
                    CDeviceGraphics g(p, standard);
                    e.paint(g, active ? 1 : 0, active ? 1 : 0, position, cell);
                    p.restore();
                }
            }
        }
    }
    // Every symbol, in both standards, at rest and operated, leaves strokes inside its own cell.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SheetEntry& e = entries[i];
        const int block = static_cast<int>(i) / rowsPerBlock, row = static_cast<int>(i) % rowsPerBlock;
        for (int c = 0; c < kColumns; ++c) {
            const int left = block * blockW + kLabelW + c * kCellW + 10,
                      top = rowTop[static_cast<std::size_t>(row)] + 10;
            // Counted in image pixels, hence kScale. One unit is cut from each side to leave out
            // the frame: the 30 by 60 coil is searched over 84 by 174 pixels.
            const QRect inside((left + 1) * kScale, (top + 1) * kScale, (e.w - 2) * kScale, (e.h - 2) * kScale);
            // A failed EXPECT does not stop the loop, so each empty cell is named and the picture
            // is still written for inspection.
            EXPECT_TRUE(HasInk(image, inside)) << e.name << " in column " << heads[c];
        }
    }
    const QString dir = QStringLiteral(ZARVO_BINARY_DIR "/artefacts");
    // QImage::save does not create folders. mkpath makes missing parents and accepts a folder that
    // already exists.
    QDir().mkpath(dir);
    const QString path = dir + "/device-symbols.png";
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

// The only automatic check here is that the picture is saved; whether a turned symbol meets its
// marks is judged by eye.
TEST(DeviceSymbolSheet, WritesSymbolsTurnedWithTheirPart)
{
    EnsureQtApplication();
    // Each device in a part of 120 x 120 with margins, at 0, 90, 180 and 270 degrees; the grey
    // square is the part, the blue one the device's area, the crosses its terminal points.
    struct Row {
        std::string name;
        std::function<std::unique_ptr<CCirDevice>()> make;
        int w, h;
        // Terminal points given unturned; PlaceTerminals applies the angle later.
        std::vector<CPoint> offsets;
    };
    const std::vector<Row> rows = {
        {"coil", Dev<CCirCoil>(), 30, 60, {{25, 10}, {25, 70}}},
        {"contact", Dev<CCirContact>(), 30, 60, {{25, 10}, {25, 70}}},
        {"DC motor", Dev<CCirDCMotor>(), 58, 57, {{10, 10}, {35, 10}, {60, 10}}},
        {"lamp", Dev<CCirLamp>(), 71, 77, {{15, 80}, {75, 80}}},
    };
    constexpr int kCell = 170, kScale = 3;
    // With 100 units free on the left and 20 at the top, four rows give 780 by 700. Each 170 cell
    // holds the 120 part and its caption.
    const int pageW = 100 + 4 * kCell, pageH = static_cast<int>(rows.size()) * kCell + 20;
    QImage image(pageW * kScale, pageH * kScale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setWindow(0, 0, pageW, pageH);
        p.setViewport(0, 0, pageW * kScale, pageH * kScale);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int a = 0; a < 4; ++a) {
                const int angle = 90 * a;
                const CRect part(100 + a * kCell, 20 + static_cast<int>(r) * kCell, 100 + a * kCell + 120,
                                 20 + static_cast<int>(r) * kCell + 120);
                CFakeOwner owner;
                // The standard alternates with the angle: 0 and 180 degrees are drawn in IEC, 90
                // and 270 in KS.
                owner.SetStandard(a % 2);
                std::unique_ptr<CCirDevice> d = rows[r].make();
                d->Setup(&owner, kCatContact, 0, 0, 10, 5, 0, 0, rows[r].w, rows[r].h, rows[r].offsets);
                // Must come before the area and terminal positions are read, since the marks are
                // to show the turned places.
                d->PlaceTerminals(angle, part);
                d->SetPosition(1);
                p.setWorldTransform(QTransform());
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(200, 200, 200), 0));
                p.drawRect(QRectF(part.left, part.top, part.Width(), part.Height()));
                p.setPen(QPen(QColor(150, 150, 255), 0));
                const CRect area = d->GetArea();
                p.drawRect(QRectF(area.left, area.top, area.Width(), area.Height()));
                p.setPen(QPen(QColor(0, 0, 255), 0));
                for (int t = 0; t < d->GetTerminalCount(); ++t) {
                    const CPoint pt = d->GetTerminal(t)->GetPosition();
                    p.drawLine(QPointF(pt.x - 4, pt.y), QPointF(pt.x + 4, pt.y));
                    p.drawLine(QPointF(pt.x, pt.y - 4), QPointF(pt.x, pt.y + 4));
                }
                // Drawn over the marks with the angle PlaceTerminals got; a different one would
                // turn the symbol away from its crosses.
                d->Draw(0, p, angle);
                // Without the reset, a transform left by Draw would turn and shift the caption
                // too.
                p.setWorldTransform(QTransform());
                p.setPen(Qt::black);
                p.drawText(
                    QPointF(part.left, part.bottom + 14),
                    QString("%1 %2 %3").arg(QString::fromStdString(rows[r].name)).arg(angle).arg(a % 2 ? "KS" : "IEC"));
            }
        }
    }
    const QString dir = QStringLiteral(ZARVO_BINARY_DIR "/artefacts");
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/device-symbols-turned.png"));
}
