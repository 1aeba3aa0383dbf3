/*
 * Creates the switch or sensor object for a kind number from 13 to 32, passing the caller's two
 * arguments straight to the constructor. Each number must stay paired with the class that its row
 * in SwitchKindRows.cpp names, since the two lists are kept by hand and nothing here compares
 * them.
 */
#include "wiring/parts/PartKindFamilies.h"

#include "wiring/parts/CamSwitches.h"
#include "wiring/parts/HandSwitches.h"
#include "wiring/parts/KnifeSwitches.h"
#include "wiring/parts/LimitSwitches.h"
#include "wiring/parts/PushSwitches.h"
#include "wiring/parts/Sensors.h"
#include "wiring/parts/ToggleSwitches.h"

// The caller owns the returned object. Kind 28, for example, gives a CRemainingSwitch, the class
// named in row 28 of the table.
std::unique_ptr<CTerminalObj> CreateSwitchKind(int kind, int withName, int initState)
{
    switch (kind) {
    case 13: return std::make_unique<CToggleSwitch2Step>(withName, initState);
    case 14: return std::make_unique<CToggleSwitch3Step>(withName, initState);
    case 15: return std::make_unique<CCamSwitchLever>(withName, initState);
    case 16: return std::make_unique<CCamSwitchCM>(withName, initState);
    case 17: return std::make_unique<CCamSwitchVM>(withName, initState);
    case 18: return std::make_unique<CSelectorSwitch>(withName, initState);
    case 19: return std::make_unique<CKeySwitch>(withName, initState);
    case 20: return std::make_unique<CEmergencySwitch>(withName, initState);
    case 21: return std::make_unique<CForwardReverseSwitch3Step>(withName, initState);
    case 22: return std::make_unique<CPushSwitch>(withName, initState);
    case 23: return std::make_unique<CPushSwitchRampType>(withName, initState);
    case 24: return std::make_unique<CFootSwitch>(withName, initState);
    case 25: return std::make_unique<CLimitSwitchLeverType>(withName, initState);
    case 26: return std::make_unique<CMicroSwitchLongtHead>(withName, initState);
    case 27: return std::make_unique<CMicroSwitchShortHead>(withName, initState);
    case 28: return std::make_unique<CRemainingSwitch>(withName, initState);
    case 29: return std::make_unique<CCoverKnifeSwitch2Fuse>(withName, initState);
    case 30: return std::make_unique<CCoverKnifeSwitch3Fuse>(withName, initState);
    case 31: return std::make_unique<CProximitySensor>(withName, initState);
    case 32: return std::make_unique<CPhotoSensor>(withName, initState);
    // Numbers of other families, such as 12 or 45, end here. A failed allocation throws from
    // make_unique instead, so null means just that the number is not a switch kind.
    default: return nullptr;
    }
}
