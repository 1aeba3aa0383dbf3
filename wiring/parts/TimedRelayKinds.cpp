/*
 * Turns a kind number into a new part object of the matching class, owned by the caller, with the
 * name flag and initial state passed on unchanged. The case labels are the classes' own kKind
 * constants, so two classes with the same number would not compile.
 */
#include "wiring/parts/LevelTemperatureRelays.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/SetResetRelay.h"
#include "wiring/parts/Timers.h"

std::unique_ptr<CTerminalObj> CreateTimedRelayKind(int kind, int withName, int initState)
{
    switch (kind) {
    case COnTimer8Pin::kKind: return std::make_unique<COnTimer8Pin>(withName, initState);
    case COffTimer8Pin::kKind: return std::make_unique<COffTimer8Pin>(withName, initState);
    case CFricker8Pin::kKind: return std::make_unique<CFricker8Pin>(withName, initState);
    case CCounter8Pin::kKind: return std::make_unique<CCounter8Pin>(withName, initState);
    case CFloatlessRelay8Pin::kKind: return std::make_unique<CFloatlessRelay8Pin>(withName, initState);
    case CFloatlessSensor::kKind: return std::make_unique<CFloatlessSensor>(withName, initState);
    case CTemperatureRelay8Pin::kKind: return std::make_unique<CTemperatureRelay8Pin>(withName, initState);
    case CTemperatureSensor::kKind: return std::make_unique<CTemperatureSensor>(withName, initState);
    case CSRRelay12Pin::kKind: return std::make_unique<CSRRelay12Pin>(withName, initState);
    // A kind outside this family gives a null pointer, so callers must test the result before
    // using it.
    default: return nullptr;
    }
}
