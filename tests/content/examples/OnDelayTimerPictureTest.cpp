// An on-delay timer's coil, as the schematic draws it in a run: supplied, it is drawn energised
// while it counts, as a contactor's coil beside it is drawn from its supply, and its contacts still
// switch only when the time is over.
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

#include <string>
#include <vector>

namespace {

using namespace examplestest;

// The strokes of an element's symbol as the run paints it: how many pixels are drawn in the
// highlight colour and how many in black (the name and the value box are blue, neither of the two).
struct CTimerCoilInk {
    int highlighted = 0;
    int black = 0;
};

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
    CTimerCoilInk ink;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            ink.highlighted += line[x] == highlight ? 1 : 0;
            ink.black += line[x] == black ? 1 : 0;
        }
    }
    return ink;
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
    CExampleSource source;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadExampleSource((SchematicExampleFolder() / "07_on_delay_lamp.ex").string(), source, errors));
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
