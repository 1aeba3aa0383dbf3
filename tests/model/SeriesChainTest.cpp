// Regression tests for a drawing with tens of thousands of conductors in series: the spreading,
// tracing and load walks go one junction further per conductor, which once ran off the thread's
// stack.
#include "EngineTestSupport.h"

#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {
// Checking the whole node map after every reset of a search's marks would make a chain this long
// take quadratic time.
class SeriesChain : public EngineFixture {
protected:
    SeriesChain() { doc.engine.SetVerifyMarks(false); }
};
} // namespace

TEST_F(SeriesChain, LampBehindOneHundredThousandClosedSwitchesLights)
{
    constexpr int kSwitches = 100000;
    doc.DcSource();
    for (int i = 0; i < kSwitches; ++i)
        doc.Switch(At(10 * i, 0), At(10 * (i + 1), 0), 1);
    kit::TestObj& lamp = doc.Lamp(At(10 * kSwitches, 0), kN);
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}

TEST_F(SeriesChain, FuseCarriesTheCurrentOfAMotorBehindOneHundredThousandClosedSwitches)
{
    // The motor's load search walks the chain back to the fuse, and the fuse's current is measured
    // by a walk down the whole chain to the motor. 484 W at 220 V is 100 ohms: 2.2 A, 220 hundredths.
    constexpr int kSwitches = 100000;
    doc.AcSource(220);
    kit::TestObj& fuse = doc.Add(kit::MakeFuse(kL, At(10, 0), 3));
    for (int i = 1; i <= kSwitches; ++i)
        doc.Switch(At(10 * i, 0), At(10 * (i + 1), 0), 1);
    doc.Add(kit::MakeMotor(circuit::kTypeAcMotor26, {At(10 * (kSwitches + 1), 0), kN}, 484));
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(fuse.GetPresentCurrent(), 220);
    EXPECT_EQ(fuse.IsTripped(), 0);
}
