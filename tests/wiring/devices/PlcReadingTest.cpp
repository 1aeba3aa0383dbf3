// The PLC unit's part reads what a step puts across its unit, as every other device's part reads
// what a step puts across and through it. A run of a drawing with a PLC needs the outside
// simulator's link, so the unit's device is taken through the end of a step on its own: the engine
// has left the supply's voltage in it and ends the step for every device but a contact.
#include "DeviceScenario.h"

#include "model/CircuitCodes.h"
#include "wiring/devices/PlcDevices.h"

#include <gtest/gtest.h>

#include <vector>

using namespace circuit;

TEST(PlcReading, APlcOnItsSupplyHandsItsPartTheSuppliesVoltageAtTheEndOfEveryStep)
{
    for (const std::int32_t volts : {220, 24, 0}) {
        SCOPED_TRACE(volts);
        CFakeOwner part(73);
        CCirPLC plc;
        plc.Setup(&part, kCatPlc, kTypePlc, 0, 0, 0, 0, 0, 0, 0, std::vector<CPoint>(CCirPLC::kTerminalCount));
        plc.SetPresentVoltage(volts);
        plc.SyncPoweredHistory();
        ASSERT_FALSE(part.presentValues.empty()) << "the part was never handed a reading";
        EXPECT_FLOAT_EQ(part.presentValues.back().first, 0.0f) << "a PLC draws no current the engine works out";
        EXPECT_FLOAT_EQ(part.presentValues.back().second, float(volts));
    }
}
