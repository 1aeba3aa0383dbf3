// The coils of the timer and counter examples, as the schematic draws them in a run: a coil is
// drawn as a supplied contactor's coil is (its body filled pink, every stroke red) exactly while it
// is supplied, whatever its output does; its contacts switch when its output does.
#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"

#include "ExampleTestSupport.h"
#include "SchematicExampleRun.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace examplestest;

// The strokes of an element's symbol as the run paints it: how many pixels are drawn in the
// highlight colour, in black and in the pink fill of an energised coil's body (the name and the
// value box are blue, none of these).
struct CTimerCoilInk {
    int highlighted = 0;
    int black = 0;
    int pink = 0;

    // As a supplied contactor's coil: filled, every stroke red.
    bool Supplied() const { return pink > 0 && highlighted > 0 && black == 0; }
    // As a released contactor's coil: nothing filled, every stroke black.
    bool AtRest() const { return pink == 0 && highlighted == 0 && black > 0; }
};

std::ostream& operator<<(std::ostream& out, const CTimerCoilInk& ink)
{
    return out << "red " << ink.highlighted << ", black " << ink.black << ", pink " << ink.pink;
}

CTimerCoilInk TimerCoilInk(CElectricObj& element)
{
    const CRect r = element.GetSymbolRect().Normalized();
    QImage picture(r.right + 40, r.bottom + 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        element.DrawSimulation(painter, nullptr);
    }
    const QRgb highlight = QColor(255, 0, 0).rgb(); // COLORREF 255
    const QRgb black = QColor(Qt::black).rgb();
    const QRgb pink = QColor(0xFF, 0xC8, 0xC8).rgb();
    CTimerCoilInk ink;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            ink.highlighted += line[x] == highlight ? 1 : 0;
            ink.black += line[x] == black ? 1 : 0;
            ink.pink += line[x] == pink ? 1 : 0;
        }
    }
    return ink;
}

// The shipped example's source, read once per test.
CExampleSource ExampleSourceOf(const std::string& name)
{
    CExampleSource source;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadExampleSource((SchematicExampleFolder() / (name + ".ex")).string(), source, errors))
        << (errors.empty() ? name : errors.front());
    return source;
}

// The timed a contact of the timer in the on-delay example (the one element of category contact).
CElectricObj* TimedContactOf(CCircuitDoc& doc, const std::string& name)
{
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
        if (o->GetCategory() == circuit::kCatContact && o->GetName() == name)
            return o;
    return nullptr;
}

} // namespace

TEST(OnDelayTimerCoil, IsDrawnEnergisedWhileItCountsAndItsContactWaitsForTheTime)
{
    EnsureQtApplication();
    const CExampleSource source = ExampleSourceOf("07_on_delay_lamp");
    for (const std::string standard : {"KS", "IEC"}) {
        SCOPED_TRACE(standard);
        CSchematicExampleDrawing drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Open("07_on_delay_lamp", standard, source));
        CElectricObj* timer = drawing.objects.at("timer");
        ASSERT_EQ(timer->GetType(), circuit::kTypeOnDelayTimer);
        ASSERT_EQ(timer->GetSetValue(), 3);
        CElectricObj* contact = TimedContactOf(drawing.doc, timer->GetName());
        ASSERT_NE(contact, nullptr);
        ASSERT_TRUE(drawing.Start());
        CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
        run.Step();
        const CTimerCoilInk unsupplied = TimerCoilInk(*timer);
        EXPECT_EQ(unsupplied.highlighted, 0) << "unsupplied, the coil is drawn at rest";
        EXPECT_GT(unsupplied.black, 0);

        std::string error;
        ASSERT_TRUE(run.Operate("sw", true, 1, error)) << error;
        // Set to 3 s, the timer's output comes on in the 10 x 3 + 2 = 32nd step its coil is supplied
        // and its contacts follow in the step after; until then it counts.
        int outputStep = 0, contactStep = 0;
        for (int step = 1; step <= 40; ++step) {
            run.Step();
            if (!outputStep && timer->GetPowered() != 0)
                outputStep = step;
            if (!contactStep && contact->GetState() != 0)
                contactStep = step;
            if (step == 20) {
                ASSERT_EQ(timer->GetPowered(), 0) << "the timer counts";
                EXPECT_GT(timer->ReadingCurrent(), 0.0) << "its coil is supplied";
                const CTimerCoilInk counting = TimerCoilInk(*timer);
                EXPECT_GT(counting.highlighted, 0) << "counting, the coil is drawn energised";
                EXPECT_EQ(counting.black, 0) << "counting, no stroke of the coil is drawn at rest";
            }
        }
        EXPECT_EQ(outputStep, 32);
        EXPECT_EQ(contactStep, 33);
        const CTimerCoilInk timedOut = TimerCoilInk(*timer);
        EXPECT_GT(timedOut.highlighted, 0);
        EXPECT_EQ(timedOut.black, 0);
        drawing.doc.GetSimEngine().Stop();
    }
}

// Example 07, KS and IEC: while the timer counts, its coil is supplied (it reads 0.02 A) and is drawn
// as a supplied contactor's coil, filled; it was drawn red but unfilled until the time-out.
TEST(OnDelayTimerCoil, IsFilledAsASuppliedContactorsCoilWhileItCounts)
{
    EnsureQtApplication();
    const CExampleSource source = ExampleSourceOf("07_on_delay_lamp");
    for (const std::string standard : {"KS", "IEC"}) {
        SCOPED_TRACE(standard);
        CSchematicExampleDrawing drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Open("07_on_delay_lamp", standard, source));
        CElectricObj* timer = drawing.objects.at("timer");
        ASSERT_TRUE(drawing.Start());
        CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
        std::string error;
        ASSERT_TRUE(run.Operate("sw", true, 1, error)) << error;
        for (int step = 0; step < 20; ++step)
            run.Step();
        ASSERT_EQ(timer->GetPowered(), 0) << "the timer counts";
        ASSERT_GT(timer->ReadingCurrent(), 0.0) << "its coil is supplied";
        EXPECT_TRUE(TimerCoilInk(*timer).Supplied()) << TimerCoilInk(*timer);
        drawing.doc.GetSimEngine().Stop();
    }
}

// Example 08, KS and IEC: the switch turned off, the timer's delay runs on and the lamp stays lit,
// but the coil has no supply (it reads 0.00 A) and is drawn at rest; it was drawn energised for the
// whole delay.
TEST(OffDelayTimerCoil, IsDrawnAtRestWhileItsDelayKeepsTheLampLitAfterTheSwitchIsTurnedOff)
{
    EnsureQtApplication();
    const CExampleSource source = ExampleSourceOf("08_off_delay_lamp");
    for (const std::string standard : {"KS", "IEC"}) {
        SCOPED_TRACE(standard);
        CSchematicExampleDrawing drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Open("08_off_delay_lamp", standard, source));
        CElectricObj* timer = drawing.objects.at("timer");
        CElectricObj* lamp = drawing.objects.at("lamp");
        ASSERT_TRUE(drawing.Start());
        CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
        std::string error;
        ASSERT_TRUE(run.Operate("sw", true, 1, error)) << error;
        for (int step = 0; step < 3; ++step)
            run.Step();
        EXPECT_TRUE(TimerCoilInk(*timer).Supplied()) << "switched on: " << TimerCoilInk(*timer);
        ASSERT_TRUE(run.Operate("sw", false, 1, error)) << error;
        for (int step = 0; step < 10; ++step)
            run.Step();
        ASSERT_EQ(lamp->GetPowered(), 1) << "the delay runs";
        ASSERT_EQ(timer->ReadingCurrent(), 0.0) << "its coil has no supply";
        EXPECT_TRUE(TimerCoilInk(*timer).AtRest()) << "switched off: " << TimerCoilInk(*timer);
        drawing.doc.GetSimEngine().Stop();
    }
}

// The counter example, KS and IEC: supplied from the start (it reads 0.02 A), the counter's coil is
// drawn as a supplied contactor's coil through counts 0, 1 and 2 and at the preset alike; it stayed
// white until the preset.
TEST(CounterCoil, IsDrawnAsASuppliedContactorsCoilThroughEveryCountBeforeThePreset)
{
    EnsureQtApplication();
    const CExampleSource source = ExampleSourceOf("10_counter");
    for (const std::string standard : {"KS", "IEC"}) {
        SCOPED_TRACE(standard);
        CSchematicExampleDrawing drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Open("10_counter", standard, source));
        CElectricObj* counter = drawing.objects.at("counter");
        CElectricObj* lamp = drawing.objects.at("lamp");
        ASSERT_TRUE(drawing.Start());
        CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
        std::string error;
        for (int count = 0; count <= 3; ++count) {
            SCOPED_TRACE("count " + std::to_string(count));
            if (count > 0) {
                ASSERT_TRUE(run.Operate("count", true, 1, error)) << error;
                run.Step();
                run.Step();
                ASSERT_TRUE(run.Operate("count", false, 1, error)) << error;
            }
            run.Step();
            run.Step();
            ASSERT_EQ(counter->GetAccumulator(), count);
            ASSERT_EQ(lamp->GetPowered(), count == 3 ? 1 : 0);
            ASSERT_GT(counter->ReadingCurrent(), 0.0) << "its coil is supplied";
            EXPECT_TRUE(TimerCoilInk(*counter).Supplied()) << TimerCoilInk(*counter);
        }
        drawing.doc.GetSimEngine().Stop();
    }
}
