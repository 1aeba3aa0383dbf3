// Regression tests for a drawing with tens of thousands of conductors in series: the spreading,
// tracing and load walks go one junction further per conductor, which once ran off the thread's
// stack.
#include "EngineTestSupport.h"

#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

using namespace enginetest;

TEST(SeriesChain, LampBehindOneHundredThousandClosedSwitchesLights)
{
    constexpr int kSwitches = 100000;
    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    Doc doc{names, host, faults};
    doc.engine.SetVerifyMarks(false);
    doc.DcSource();
    for (int i = 0; i < kSwitches; ++i)
        doc.Switch(At(10 * i, 0), At(10 * (i + 1), 0), 1);
    kit::TestObj& lamp = doc.Lamp(At(10 * kSwitches, 0), kN);
    ASSERT_EQ(doc.Start(), 1);
    doc.engine.Step();
    EXPECT_EQ(lamp.GetPowered(), 1);
}
