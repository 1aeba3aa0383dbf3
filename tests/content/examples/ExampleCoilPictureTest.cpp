// The coils of the timer and counter examples, as the schematic draws them in a run: a coil is
// drawn as a supplied contactor's coil is (its body filled pink, every stroke red) exactly while it
// is supplied, whatever its output does; its contacts switch when its output does.
#include "model/CElectricObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"

#include "ExampleTestSupport.h"
#include "SchematicExampleRun.h"
#include "tests/model/CoilInk.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace examplestest;

// The shipped example's source, read once per test.
CExampleSource ExampleSourceOf(const std::string& name)
{
    CExampleSource source;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadExampleSource((SchematicExampleFolder() / (name + ".ex")).string(), source, errors))
        << (errors.empty() ? name : errors.front());
    return source;
}

// The example opened and started in each standard, the run handed to `body` with the example's
// elements by alias.
void RunExampleInBothStandards(
    const std::string& name,
    const std::function<void(CSchematicExampleRun&, const std::map<std::string, CElectricObj*>&)>& body)
{
    EnsureQtApplication();
    const CExampleSource source = ExampleSourceOf(name);
    for (const std::string standard : {"KS", "IEC"}) {
        SCOPED_TRACE(standard);
        CSchematicExampleDrawing drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Open(name, standard, source));
        ASSERT_TRUE(drawing.Start());
        CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
        body(run, drawing.objects);
        drawing.doc.GetSimEngine().Stop();
    }
}

// Switches the alias on or off and runs `steps` steps.
void SwitchAndStep(CSchematicExampleRun& run, const char* alias, bool on, int steps)
{
    std::string error;
    ASSERT_TRUE(run.Operate(alias, on, 1, error)) << error;
    for (int step = 0; step < steps; ++step)
        run.Step();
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
        const CCoilInk unsupplied = CoilInk(*timer);
        EXPECT_EQ(unsupplied.red, 0) << "unsupplied, the coil is drawn at rest";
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
                const CCoilInk counting = CoilInk(*timer);
                EXPECT_GT(counting.red, 0) << "counting, the coil is drawn energised";
                EXPECT_EQ(counting.black, 0) << "counting, no stroke of the coil is drawn at rest";
            }
        }
        EXPECT_EQ(outputStep, 32);
        EXPECT_EQ(contactStep, 33);
        const CCoilInk timedOut = CoilInk(*timer);
        EXPECT_GT(timedOut.red, 0);
        EXPECT_EQ(timedOut.black, 0);
        drawing.doc.GetSimEngine().Stop();
    }
}

// Example 07, KS and IEC: while the timer counts, its coil is supplied (it reads 0.02 A) and is drawn
// as a supplied contactor's coil, filled; it was drawn red but unfilled until the time-out.
TEST(OnDelayTimerCoil, IsFilledAsASuppliedContactorsCoilWhileItCounts)
{
    RunExampleInBothStandards("07_on_delay_lamp", [](CSchematicExampleRun& run, const auto& objects) {
        CElectricObj* timer = objects.at("timer");
        ASSERT_NO_FATAL_FAILURE(SwitchAndStep(run, "sw", true, 20));
        ASSERT_EQ(timer->GetPowered(), 0) << "the timer counts";
        ASSERT_GT(timer->ReadingCurrent(), 0.0) << "its coil is supplied";
        EXPECT_TRUE(CoilInk(*timer).DrawnSupplied()) << CoilInk(*timer);
    });
}

// Example 08, KS and IEC: the switch turned off, the timer's delay runs on and the lamp stays lit,
// but the coil has no supply (it reads 0.00 A) and is drawn at rest; it was drawn energised for the
// whole delay.
TEST(OffDelayTimerCoil, IsDrawnAtRestWhileItsDelayKeepsTheLampLitAfterTheSwitchIsTurnedOff)
{
    RunExampleInBothStandards("08_off_delay_lamp", [](CSchematicExampleRun& run, const auto& objects) {
        CElectricObj* timer = objects.at("timer");
        ASSERT_NO_FATAL_FAILURE(SwitchAndStep(run, "sw", true, 3));
        EXPECT_TRUE(CoilInk(*timer).DrawnSupplied()) << "switched on: " << CoilInk(*timer);
        ASSERT_NO_FATAL_FAILURE(SwitchAndStep(run, "sw", false, 10));
        ASSERT_EQ(objects.at("lamp")->GetPowered(), 1) << "the delay runs";
        ASSERT_EQ(timer->ReadingCurrent(), 0.0) << "its coil has no supply";
        EXPECT_TRUE(CoilInk(*timer).DrawnAtRest()) << "switched off: " << CoilInk(*timer);
    });
}

// The counter example, KS and IEC: supplied from the start (it reads 0.02 A), the counter's coil is
// drawn as a supplied contactor's coil through counts 0, 1 and 2 and at the preset alike; it stayed
// white until the preset.
TEST(CounterCoil, IsDrawnAsASuppliedContactorsCoilThroughEveryCountBeforeThePreset)
{
    RunExampleInBothStandards("10_counter", [](CSchematicExampleRun& run, const auto& objects) {
        CElectricObj* counter = objects.at("counter");
        for (int count = 0; count <= 3; ++count) {
            SCOPED_TRACE("count " + std::to_string(count));
            if (count > 0) {
                ASSERT_NO_FATAL_FAILURE(SwitchAndStep(run, "count", true, 2));
            }
            ASSERT_NO_FATAL_FAILURE(SwitchAndStep(run, "count", false, 2));
            ASSERT_EQ(counter->GetAccumulator(), count);
            ASSERT_EQ(objects.at("lamp")->GetPowered(), count == 3 ? 1 : 0);
            ASSERT_GT(counter->ReadingCurrent(), 0.0) << "its coil is supplied";
            EXPECT_TRUE(CoilInk(*counter).DrawnSupplied()) << CoilInk(*counter);
        }
    });
}
