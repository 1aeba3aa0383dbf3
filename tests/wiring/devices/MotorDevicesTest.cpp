// Motors record the phase offered at each terminal and decide their direction from the pattern.
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/MotorDevices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace circuit;

namespace {

constexpr int kNone = -1; // not offered
constexpr std::int32_t F = CCirMotor::kForward;
constexpr std::int32_t R = CCirMotor::kReverse;

// Phase numbers follow the case names: 0 is R, 1 is S, 2 is T and 3 is N. The list may be shorter
// than the motor's terminals but not empty, since its first entry is compared with the record.
struct MotorCase {
    const char* motor;
    std::function<std::unique_ptr<CCirMotor>()> make;
    std::vector<int> phases; // offered per terminal in order; kNone skips
    std::int32_t state;      // the part's state afterwards (1: left stopped)
};

template <class T> std::function<std::unique_ptr<CCirMotor>()> Make()
{
    return [] { return std::unique_ptr<CCirMotor>(std::make_unique<T>()); };
}

} // namespace

// The motor decides while an offer is handled, so no overload step is run. In the capacitor rows
// terminals 0 and 1 are the main winding, 2 and 3 the auxiliary: 0,1 with 0,1 runs forward, 0,1
// with 1,0 in reverse. For three phases the cyclic order counts: 1,2,0 is a rotation of 0,1,2 and
// runs forward, 0,2,1 is not and reverses.
TEST(MotorDevices, DecideTheirDirectionFromTheRecordedPhases)
{
    const MotorCase cases[] = {
        {"DC + on 0", Make<CCirDCMotor>(), {0, 2}, F},
        {"DC swapped", Make<CCirDCMotor>(), {2, 0}, R},
        {"DC same pole", Make<CCirDCMotor>(), {0, 0}, 1},
        {"1-phase S and T", Make<CCirACMotor1Phase3Line>(), {1, 2}, F},
        {"1-phase T and S", Make<CCirACMotor1Phase3Line>(), {2, 1}, F},
        {"1-phase R and N", Make<CCirACMotor1Phase3Line>(), {0, 3}, 1},
        {"capacitor main only", Make<CCirACMotor1Phase5Line>(), {0, 1}, F},
        {"capacitor same order", Make<CCirACMotor1Phase5Line>(), {0, 1, 0, 1}, F},
        {"capacitor opposite", Make<CCirACMotor1Phase5Line>(), {0, 1, 1, 0}, R},
        // A winding whose two ends carry one phase has no voltage across it: an unsupplied main
        // winding decides nothing, an unsupplied auxiliary winding leaves the main winding alone.
        {"capacitor main on one phase", Make<CCirACMotor1Phase5Line>(), {0, 0}, 1},
        {"capacitor main on one phase, auxiliary supplied", Make<CCirACMotor1Phase5Line>(), {0, 0, 1, 0}, 1},
        {"capacitor all on one phase", Make<CCirACMotor1Phase5Line>(), {1, 1, 1, 1}, 1},
        {"capacitor auxiliary on one phase", Make<CCirACMotor1Phase5Line>(), {0, 1, 1, 1}, F},
        {"3-phase R S T", Make<CCirACMotor3Phase4Line>(), {0, 1, 2}, F},
        {"3-phase S T R", Make<CCirACMotor3Phase4Line>(), {1, 2, 0}, F},
        {"3-phase R T S", Make<CCirACMotor3Phase4Line>(), {0, 2, 1}, R},
        {"3-phase two phases", Make<CCirACMotor3Phase4Line>(), {0, 1, 1}, 1},
    };
    for (const MotorCase& c : cases) {
        CFakeOwner owner(61);
        std::unique_ptr<CCirMotor> m = c.make();
        m->Setup(&owner, kCatMotor, 25, 0, 0, 0, 0, 0, 10, 10, std::vector<CPoint>(m->GetTerminalCount()));
        int last = -1;
        for (std::size_t t = 0; t < c.phases.size(); ++t)
            if (c.phases[t] != kNone)
                last = m->GetLinkedTerminal(m->GetTerminal(static_cast<int>(t)), c.phases[t]);
        EXPECT_EQ(owner.GetState(), c.state) << c.motor;
        // A decision shows in the owner's state, in 255 from the last offer and in the powered
        // flag. State 1 means none was taken, which goes with -1 and 0.
        EXPECT_EQ(last, c.state == 1 ? -1 : 255) << c.motor;
        EXPECT_EQ(m->GetPowered(), c.state == 1 ? 0 : 1) << c.motor;
        // The record is kept without a decision too: the DC same pole case still holds phase 0.
        EXPECT_EQ(m->GetRecorded(0), c.phases[0]) << c.motor;
    }
}

// A query with kNoPhase must leave no trace. The orphan never went through Setup, so even a real
// phase, 0, is answered with -1 and not recorded.
TEST(MotorDevices, IgnoreTheStaticQueryAndRecordNothingWithoutOwner)
{
    CFakeOwner owner(61);
    CCirDCMotor m;
    m.Setup(&owner, kCatMotor, 25, 0, 0, 0, 0, 0, 10, 10, std::vector<CPoint>(3));
    EXPECT_EQ(m.GetLinkedTerminal(m.GetTerminal(0), kNoPhase), -1);
    EXPECT_EQ(m.GetRecorded(0), CCirMotor::kNone);
    CCirDCMotor orphan;
    EXPECT_EQ(orphan.GetLinkedTerminal(orphan.GetTerminal(0), 0), -1);
    EXPECT_EQ(orphan.GetRecorded(0), CCirMotor::kNone);
}

TEST(MotorDevices, StopWhenNothingReachedThemButABurntMotorKeepsItsState)
{
    struct Case {
        std::int32_t before;
        std::int32_t powered;
        std::int32_t after;
        bool recordCleared;
    };
    // State 0 is the burnt motor, whose state and record both stay. In the other rows the record
    // is cleared, and state 3 falls back to 1 only when the powered flag is 0.
    for (const Case c : {Case{3, 0, 1, true}, Case{3, 1, 3, true}, Case{1, 0, 1, true}, Case{0, 0, 0, false}}) {
        CFakeOwner owner(61, c.before);
        CCirDCMotor m;
        m.Setup(&owner, kCatMotor, 25, 0, 0, 0, 0, 0, 10, 10, std::vector<CPoint>(3));
        m.GetLinkedTerminal(m.GetTerminal(2), 1); // records without deciding
        // Set after the offer, so that the overload step starts from exactly this row's state.
        owner.ForceState(c.before);
        m.SetPowered(c.powered);
        m.CheckOverload(0, 0);
        EXPECT_EQ(owner.GetState(), c.after) << c.before << "/" << c.powered;
        EXPECT_EQ(m.GetRecorded(2) == CCirMotor::kNone, c.recordCleared) << c.before;
    }
}

TEST(MotorDevices, StarDeltaDecidesInItsOverloadStepOnceTheWindingsAreReady)
{
    struct Case {
        std::vector<int> p; // terminals 0..5
        std::int32_t ready;
        std::int32_t before;
        std::int32_t state;
    };
    // With 100 on terminals 3 to 5, the order of the first three decides. Otherwise the shift
    // between the two triples does: 0,1,2 with 1,2,0 is one step left and forward, 0,1,2 with
    // 2,0,1 one step right and reverse. That is why 0,2,1 with 2,1,0 is forward as well.
    const Case cases[] = {
        {{0, 1, 2, 100, 100, 100}, 1, 1, F}, {{0, 2, 1, 100, 100, 100}, 1, 1, R},
        {{0, 1, 2, 100, 100, 100}, 0, 3, 1}, // not ready and unpowered: stopped
        {{0, 1, 2, 1, 2, 0}, 1, 1, F},       {{0, 2, 1, 2, 1, 0}, 1, 1, F},
        {{0, 1, 2, 2, 0, 1}, 1, 1, R},       {{0, 2, 1, 1, 0, 2}, 1, 1, R},
        {{2, 1, 0, 0, 2, 1}, 1, 1, R},       {{0, 1, 2, 0, 1, 2}, 1, 2, 2}, // no decision: the part keeps its state
    };
    for (const Case& c : cases) {
        CFakeOwner owner(65, 3);
        CCirACMotor3Phase8Line m;
        m.Setup(&owner, kCatMotor, 29, 0, 0, 0, 0, 0, 10, 10, std::vector<CPoint>(7));
        // Offers only record here: each returns -1, and the decision waits for CheckOverload.
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(m.GetLinkedTerminal(m.GetTerminal(t), c.p[t]), -1);
        m.SetAccumulator(c.ready);
        owner.ForceState(c.before);
        m.CheckOverload(0, 0);
        EXPECT_EQ(owner.GetState(), c.state)
            << c.p[0] << c.p[1] << c.p[2] << c.p[3] << c.p[4] << c.p[5] << " ready " << c.ready;
        // Cleared in each row, decided or not, so the next decision needs new offers.
        EXPECT_EQ(m.GetRecorded(0), CCirMotor::kNone);
    }
}
