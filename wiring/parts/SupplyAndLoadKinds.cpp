/*
 * Turns a kind number from the supply and load family into a newly built part. A table pairs each
 * number with a function pointer, and the lookup walks it until a number matches, then calls the
 * pointer with the caller's two arguments unchanged. Numbers outside the table give null.
 */
#include "wiring/parts/PartKindFamilies.h"

#include "wiring/parts/MotorKinds.h"
#include "wiring/parts/PlcAndTerminalBlockKinds.h"
#include "wiring/parts/PowerSourceKinds.h"
#include "wiring/parts/SignalKinds.h"

namespace {

// Stamping out one function per class gives them all the same signature, so that their addresses
// fit one table column. TKind must convert to CTerminalObj by pointer, or the return does not
// compile.
template <class TKind> std::unique_ptr<CTerminalObj> MakeSupplyAndLoadKind(int withName, int initState)
{
    return std::make_unique<TKind>(withName, initState);
}

} // namespace

// The caller owns the result. Kind 10 yields a CACPowerRST; kind 74 lies in the gap between 73 and
// 75, matches no entry and yields null.
std::unique_ptr<CTerminalObj> CreateSupplyAndLoadKind(int kind, int withName, int initState)
{
    using Maker = std::unique_ptr<CTerminalObj> (*)(int, int);
    static constexpr struct {
        int kind;
        Maker make;
    } makers[] = {
        {1, &MakeSupplyAndLoadKind<CDCPower>},
        {2, &MakeSupplyAndLoadKind<CACPowerRS>},
        {3, &MakeSupplyAndLoadKind<CACPowerRT>},
        {4, &MakeSupplyAndLoadKind<CACPowerST>},
        {5, &MakeSupplyAndLoadKind<CACPowerRES>},
        {6, &MakeSupplyAndLoadKind<CACPowerRET>},
        {7, &MakeSupplyAndLoadKind<CACPowerRSE>},
        {8, &MakeSupplyAndLoadKind<CACPowerSET>},
        {9, &MakeSupplyAndLoadKind<CACPowerSTE>},
        {10, &MakeSupplyAndLoadKind<CACPowerRST>},
        {11, &MakeSupplyAndLoadKind<CACPowerERST>},
        {12, &MakeSupplyAndLoadKind<CACPowerRSTE>},
        {61, &MakeSupplyAndLoadKind<CDCMotor>},
        {62, &MakeSupplyAndLoadKind<CACMotor1Phase3Line>},
        {63, &MakeSupplyAndLoadKind<CACMotor1Phase5Line>},
        {64, &MakeSupplyAndLoadKind<CACMotor3Phase4Line>},
        {65, &MakeSupplyAndLoadKind<CACMotor3Phase8Line>},
        {66, &MakeSupplyAndLoadKind<CWhiteLamp>},
        {67, &MakeSupplyAndLoadKind<CRedLamp>},
        {68, &MakeSupplyAndLoadKind<CGreenLamp>},
        {69, &MakeSupplyAndLoadKind<COrangeLamp>},
        {70, &MakeSupplyAndLoadKind<CYellowLamp>},
        {71, &MakeSupplyAndLoadKind<CBuzzer>},
        {72, &MakeSupplyAndLoadKind<CBell>},
        {73, &MakeSupplyAndLoadKind<CPLCUnit>},
        {75, &MakeSupplyAndLoadKind<CTerminalBlock3P>},
        {76, &MakeSupplyAndLoadKind<CTerminalBlock5P>},
        {77, &MakeSupplyAndLoadKind<CTerminalBlock10P>},
        {78, &MakeSupplyAndLoadKind<CTerminalBlock15P>},
        {79, &MakeSupplyAndLoadKind<CTerminalBlock20P>},
    };
    // The first match wins, so a number entered twice would reach just its earlier entry. The
    // order of entries has no other effect.
    for (const auto& m : makers)
        if (m.kind == kind)
            return m.make(withName, initState);
    return nullptr;
}
