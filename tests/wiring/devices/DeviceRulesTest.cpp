// Device rules beyond the links: trips of their own, notifications of their own, energising forms.
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/devices/TimerDevices.h"

#include <gtest/gtest.h>

using namespace circuit;

// A trip here shows only in the device's own fields: position falls from 1 to 0 and accumulator
// rises to 1. The limit itself still holds, so 3 A allows 300 hundredths and 301 trips, while an
// unpowered device keeps its position even at 1000.
TEST(EocrPath, TripsAboveItsRatingWithoutTellingThePart)
{
    struct Case {
        std::int32_t powered, presentCurrent;
        bool trips;
    };
    // Maximum 3 A: present current in hundredths.
    for (const Case c : {Case{1, 300, false}, Case{1, 301, true}, Case{0, 1000, false}}) {
        CFakeOwner owner(41);
        CCirEOCR eocr;
        eocr.Setup(&owner, kCatThermalRelay, kTypeEocr, 0, 0, 0, 0, 0, 50, 88, std::vector<CPoint>(6));
        eocr.SetPosition(1);
        eocr.SetMaxCurrent(3);
        eocr.SetPresentCurrent(c.presentCurrent);
        eocr.SetPowered(c.powered);
        // The return value is 0 whether or not it trips, so the outcome has to be read from
        // position and accumulator.
        EXPECT_EQ(eocr.CheckOverload(0, 0), 0);
        EXPECT_EQ(eocr.GetPosition(), c.trips ? 0 : 1) << c.presentCurrent;
        EXPECT_EQ(eocr.GetAccumulator(), c.trips ? 1 : 0) << c.presentCurrent;
        EXPECT_TRUE(owner.states.empty());
        EXPECT_TRUE(owner.updates.empty());
    }
}

// 250 hundredths exceed the 2 A rating (200), so the heater trips in both passes. Being in a path
// changes only the accumulator, which ends equal to the path flag: 0 outside, 1 inside.
TEST(ThermalHeater, TripInAPathMarksItsAccumulatorAndLeavesTheDecisionToThePart)
{
    for (std::int32_t inPath : {0, 1}) {
        CFakeOwner owner(45);
        CCirThermalHeater heater(0);
        heater.Setup(&owner, kCatThermalRelay, kTypeThermalRelay, 0, 0, 0, 0, 0, 50, 88, std::vector<CPoint>(6));
        heater.SetPosition(1);
        heater.SetMaxCurrent(2);
        heater.SetPresentCurrent(250);
        heater.SetPowered(1);
        heater.SetInPath(inPath);
        heater.CheckOverload(0, 0);
        EXPECT_EQ(heater.IsTripped(), 1);
        EXPECT_EQ(heater.GetAccumulator(), inPath);
        EXPECT_EQ(heater.IsDisabled(), 0);
        // The owner is asked exactly once per check. With no onUpdate set it answers 0, and the
        // device stays enabled.
        EXPECT_EQ(owner.updates.size(), 1u);
    }
}

// A report needs a change in either value since the last one: repeating {0, 0} leaves the total at
// 1, then power alone makes it 2 and the latch alone 3.
TEST(SRRelayInput, TellsItsPartWhenPoweredOrLatchChanges)
{
    CFakeOwner owner(57);
    CCirSRRelayInput input;
    input.Setup(&owner, kCatSpecialRelay, kTypeSrRelay, 0, 0, 0, 0, 0, 40, 60, std::vector<CPoint>(6));
    struct StepCase {
        std::int32_t powered, conducting;
        std::size_t calls; // total after the step
    };
    // The first step always reports: both remembered values start at -1.
    const StepCase steps[] = {{0, 0, 1}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {1, 1, 3}, {0, 1, 4}};
    // One input serves all steps, because each expected total depends on the values remembered
    // from the step before.
    for (const StepCase& s : steps) {
        input.SetPowered(s.powered);
        input.SetState(s.conducting);
        input.NotifyOwner();
        EXPECT_EQ(owner.energized.size(), s.calls);
    }
}

TEST(DeviceEnergized, ContactsOfChangeOverFormReportTheirPathNotThePower)
{
    // The base form answers the powered flag while in a path; the change-over, timed, foot and
    // three-step toggle devices answer the path alone.
    CCirContact plain;
    CCirChangeoverContact changeover;
    CCirOnTimerContact timed;
    CCirFootSwitch foot;
    CCirToggleSwitch3Step toggle;
    CCirToggleSwitch2Step toggle2;
    struct Case {
        CCirDevice* device;
        bool pathOnly;
    };
    for (const Case c : {Case{&plain, false}, Case{&changeover, true}, Case{&timed, true}, Case{&foot, true},
                         Case{&toggle, true}, Case{&toggle2, false}}) {
        c.device->SetInPath(1);
        // In a path without power, the two forms differ: path-only devices answer 1, the others 0.
        // The base answer stays 0 for both.
        c.device->SetPowered(0);
        EXPECT_EQ(c.device->IsEnergized(), c.pathOnly ? 1 : 0);
        EXPECT_EQ(c.device->IsBaseEnergized(), 0);
        c.device->SetInPath(0);
        // Power without a path energises neither form.
        c.device->SetPowered(1);
        EXPECT_EQ(c.device->IsEnergized(), 0);
    }
}
