// Every element of the libraries with a coil (contactor and relay coils, the three timers, the
// counter, the set-reset relay and the EOCR's unit), in both standards,
// drawn in a run beside a contactor coil MC fed by the same switch: at rest, while supplied before
// its output acts, and once its supply is cut while its output still holds, its coil is drawn as MC's
// coil is, in picture (the pink fill of the energised body) and colour (every stroke red, none
// black), exactly while it is supplied.
#include "CoilInk.h"
#include "LibraryCircuit.h"

#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <string>

using namespace circuit;
using namespace libtest;

namespace {

struct CCoilRow {
    const char* library;
    const char* element;
    // The terminals its coil is supplied between, in the element's cell.
    CPoint supply;
    CPoint ret;
    // Its output has not acted three steps after the supply came (the on-delay and flicker timers'
    // first second, the counter at no count).
    bool outputWaits;
    // Its output still holds two steps after the supply went (the off-delay timer's delay).
    bool outputHolds;
};

// Cells of the libraries: coils, timers, the counter and the EOCR take their supply from the top
// terminal (45, 0) to the bottom one (45, 90); the set-reset relay takes it at its supply input
// (25, 0) and returns it at its common (0, 45). The level and temperature relays FLS and TR are not
// here: their box stands for the unit's output relay, whose coil is supplied, draws and is drawn
// once the unit has operated (its reading says so, and exercise 08 teaches it so).
const CCoilRow kCoilRows[] = {
    {"OUTPUTCOIL", "MC", {45, 0}, {45, 90}, false, false},   {"OUTPUTCOIL", "R", {45, 0}, {45, 90}, false, false},
    {"OUTPUTCOIL", "X", {45, 0}, {45, 90}, false, false},    {"OUTPUTCOIL", "T-ON", {45, 0}, {45, 90}, true, false},
    {"OUTPUTCOIL", "T-OFF", {45, 0}, {45, 90}, false, true}, {"OUTPUTCOIL", "FLK", {45, 0}, {45, 90}, true, false},
    {"OUTPUTCOIL", "CNT", {45, 0}, {45, 90}, true, false},   {"OUTPUTCOIL", "EOCR", {45, 0}, {45, 90}, false, false},
    {"SWITCHCONTROL", "SR", {25, 0}, {0, 45}, false, false},
};

} // namespace

class CoilPicture : public ::testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(BothStandards, CoilPicture, ::testing::Values("KS", "IEC"));

TEST_P(CoilPicture, EveryCoilIsDrawnAsASuppliedContactorsCoilExactlyWhileItIsSupplied)
{
    EnsureQtApplication();
    for (const CCoilRow& row : kCoilRows) {
        SCOPED_TRACE(row.element);
        // The source, the switch S1 below it feeding the reference coil MC straight beneath and,
        // through a wire along the row, the element's supply terminal; both return to one rail.
        LibraryCircuit c(GetParam());
        c.Place("POWER", "AC220V", 0, 0);
        CElectricObj& sw = c.Place("SWITCH", "TS-a", 100, 0, "S1");
        CElectricObj& contactor = c.Place("OUTPUTCOIL", "MC", 100, 90, "KM");
        CElectricObj& coil = c.Place(row.library, row.element, 200, 90, "K1");
        const CPoint supply(200 + row.supply.x, 90 + row.supply.y);
        const CPoint ret(200 + row.ret.x, 90 + row.ret.y);
        c.Wire({45, 0}, {145, 0});
        c.Wire({145, 90}, supply);
        c.Wire({45, 90}, {45, 400});
        c.Wire({45, 400}, {145, 400});
        c.Wire({145, 180}, {145, 400});
        c.Wire({145, 400}, {ret.x, 400});
        c.Wire(ret, {ret.x, 400});
        ASSERT_EQ(c.Start(), 1);

        c.Step(2);
        const CCoilInk reference0 = CoilInk(contactor);
        const CCoilInk rest = CoilInk(coil);
        ASSERT_TRUE(reference0.DrawnAtRest()) << reference0;
        EXPECT_TRUE(rest.DrawnAtRest()) << "unsupplied: " << rest;

        LibraryCircuit::Operate(sw, 1);
        c.Step(3);
        ASSERT_EQ(contactor.GetPowered(), 1);
        ASSERT_GT(coil.ReadingCurrent(), 0.0) << "its coil draws";
        if (row.outputWaits) {
            ASSERT_EQ(coil.GetPowered(), 0) << "its output has not acted";
        }
        const CCoilInk reference1 = CoilInk(contactor);
        const CCoilInk supplied = CoilInk(coil);
        ASSERT_TRUE(reference1.DrawnSupplied()) << reference1;
        EXPECT_TRUE(supplied.DrawnSupplied()) << "supplied: " << supplied;

        LibraryCircuit::Operate(sw, 0);
        c.Step(2);
        EXPECT_EQ(coil.ReadingCurrent(), 0.0) << "its coil draws nothing";
        if (row.outputHolds) {
            ASSERT_EQ(coil.GetPowered(), 1) << "its output holds";
        }
        const CCoilInk reference2 = CoilInk(contactor);
        const CCoilInk cut = CoilInk(coil);
        ASSERT_TRUE(reference2.DrawnAtRest()) << reference2;
        EXPECT_TRUE(cut.DrawnAtRest()) << "its supply cut: " << cut;
        EXPECT_EQ(c.faults.CountPosted(kFaultShortCircuit), 0);
    }
}

namespace {

// Where a text the painter wrote lies on the device: from its baseline start, in its font.
QRectF CoilPictureTextBox(const CRecordedPrimitive& text)
{
    const QFontMetricsF metrics(text.font, nullptr);
    const QPointF at = text.points.isEmpty() ? QPointF() : text.points.front();
    return {at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text.text), metrics.height()};
}

} // namespace

// The fault: in a KS schematic the counter's count was written over its own name, so neither could
// be read while the lesson ran. The count stands clear of the name in both standards, at rest and
// with a count of two digits.
TEST_P(CoilPicture, TheCountersCountStandsClearOfItsName)
{
    EnsureQtApplication();
    for (const int count : {0, 7, 42}) {
        SCOPED_TRACE(count);
        LibraryCircuit c(GetParam());
        CElectricObj& counter = c.Place("OUTPUTCOIL", "CNT", 200, 90);
        // Named through its dialog, which puts the name where a new element's goes.
        StoreNameAndLabel(counter, "CNT1");
        counter.SetAccumulator(count);
        CRecordingPaintDevice device(1000, 1000);
        {
            QPainter p(&device);
            counter.DrawSimulation(p, nullptr);
        }
        const CRecordedPrimitive* name = nullptr;
        const CRecordedPrimitive* shown = nullptr;
        for (const CRecordedPrimitive& item : device.Items()) {
            if (item.kind != CRecordedPrimitive::Kind::text)
                continue;
            if (item.text == QStringLiteral("CNT1"))
                name = &item;
            else if (item.text == QString::number(count))
                shown = &item;
        }
        ASSERT_NE(name, nullptr) << device.Dump();
        ASSERT_NE(shown, nullptr) << device.Dump();
        const QRectF nameBox = CoilPictureTextBox(*name);
        const QRectF countBox = CoilPictureTextBox(*shown);
        EXPECT_FALSE(nameBox.intersects(countBox))
            << "name at " << nameBox.x() << "," << nameBox.y() << " " << nameBox.width() << "x" << nameBox.height()
            << ", count at " << countBox.x() << "," << countBox.y() << " " << countBox.width() << "x"
            << countBox.height();
    }
}

// The fault: the box a timer, flicker relay or counter writes its count in was 10 units high
// whatever the text's size, so the count's digit ran through the box's bottom edge. The count
// stands wholly inside its box, at rest and with two digits.
TEST_P(CoilPicture, ATimersOrCountersCountStandsInsideItsBox)
{
    EnsureQtApplication();
    for (const char* element : {"T-ON", "T-OFF", "FLK", "CNT"}) {
        for (const int count : {0, 42}) {
            SCOPED_TRACE(std::string(element) + " " + std::to_string(count));
            LibraryCircuit c(GetParam());
            CElectricObj& timer = c.Place("OUTPUTCOIL", element, 200, 90);
            timer.SetAccumulator(count);
            CRecordingPaintDevice device(1000, 1000);
            {
                QPainter p(&device);
                timer.DrawSimulation(p, nullptr);
            }
            const CRecordedPrimitive* shown = nullptr;
            for (const CRecordedPrimitive& item : device.Items())
                if (item.kind == CRecordedPrimitive::Kind::text && item.text == QString::number(count))
                    shown = &item;
            ASSERT_NE(shown, nullptr) << device.Dump();
            const QRectF countBox = CoilPictureTextBox(*shown);
            bool inside = false;
            for (const CRecordedPrimitive& item : device.Items())
                inside = inside || (item.kind == CRecordedPrimitive::Kind::rect &&
                                    item.rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(countBox));
            EXPECT_TRUE(inside) << "count at " << countBox.x() << "," << countBox.y() << " " << countBox.width() << "x"
                                << countBox.height() << "\n"
                                << device.Dump();
        }
    }
}

namespace {

// A text's box in device units: from its baseline start, in its font as the zoom sizes it (a
// scaled painter writes with the font at the scaled size, whose letters round to whole pixels).
QRectF CoilPictureDeviceTextBox(const CRecordedPrimitive& text)
{
    const double scale = std::sqrt(std::abs(text.transform.determinant()));
    QFont font = text.font;
    font.setPointSizeF(font.pointSizeF() * scale);
    const QFontMetricsF metrics(font, nullptr);
    const QPointF at = text.points.isEmpty() ? QPointF() : text.points.front();
    return {at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text.text), metrics.height()};
}

} // namespace

// The fault: at 75 % a timer's or flicker relay's count box covered the first letter of its name,
// and a counter's name sat over its "R" input caption. At every zoom the name, as the dialog
// places it, meets neither the count box nor any caption of the picture.
TEST_P(CoilPicture, ATimersOrCountersNameStandsClearOfItsCountBoxAndCaptionsAtEveryZoom)
{
    EnsureQtApplication();
    struct SNamed {
        const char* element;
        const char* name;
    };
    for (const SNamed named :
         {SNamed{"T-ON", "T1"}, SNamed{"T-OFF", "T2"}, SNamed{"FLK", "FR1"}, SNamed{"CNT", "C1"}}) {
        for (const int zoom : {75, 100, 200}) {
            SCOPED_TRACE(std::string(named.element) + " at " + std::to_string(zoom) + " %");
            LibraryCircuit c(GetParam());
            CElectricObj& timer = c.Place("OUTPUTCOIL", named.element, 200, 90);
            StoreNameAndLabel(timer, named.name);
            timer.SetAccumulator(0);
            CRecordingPaintDevice device(1000, 1000);
            {
                QPainter p(&device);
                // The view's zoom: its window in page units onto a viewport of the zoomed size.
                p.setWindow(0, 0, 1000, 1000);
                p.setViewport(0, 0, 10 * zoom, 10 * zoom);
                timer.DrawSimulation(p, nullptr);
            }
            const CRecordedPrimitive* name = nullptr;
            for (const CRecordedPrimitive& item : device.Items())
                if (item.kind == CRecordedPrimitive::Kind::text && item.text == QString::fromUtf8(named.name))
                    name = &item;
            ASSERT_NE(name, nullptr) << device.Dump();
            const QRectF nameBox = CoilPictureDeviceTextBox(*name);
            for (const CRecordedPrimitive& item : device.Items()) {
                QRectF other;
                if (item.kind == CRecordedPrimitive::Kind::text && &item != name)
                    other = CoilPictureDeviceTextBox(item); // the count or a caption
                else if (item.kind == CRecordedPrimitive::Kind::rect && item.pen.color() == name->pen.color())
                    other = item.rect; // the count's box, in the name's blue
                else
                    continue;
                EXPECT_FALSE(nameBox.intersects(other))
                    << "name " << named.name << " at " << nameBox.x() << "," << nameBox.y() << " " << nameBox.width()
                    << "x" << nameBox.height() << " meets "
                    << (item.text.isEmpty() ? "the count box" : item.text.toStdString()) << " at " << other.x() << ","
                    << other.y() << " " << other.width() << "x" << other.height();
            }
        }
    }
}
