/*
 * Builds the part object for a kind number from 33 to 52 and hands it back through the common base
 * pointer. One switch picks the concrete class, and both remaining arguments go unchanged to its
 * constructor, which does the rest of the set-up. Nothing is kept between calls, so each call
 * yields a separate object owned by the caller.
 */
#include "wiring/parts/Breakers.h"
#include "wiring/parts/Contactors.h"
#include "wiring/parts/Fuses.h"
#include "wiring/parts/OvercurrentRelays.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/PowerRelays.h"
#include "wiring/parts/Relays.h"
#include "wiring/parts/ThermalRelays.h"

std::unique_ptr<CTerminalObj> CreateContactorAndGuardKind(int kind, int withName, int initState)
{
    switch (kind) {
    case 33: return std::make_unique<CMCCB1Phase>(withName, initState);
    case 34: return std::make_unique<CMCCB3Phase>(withName, initState);
    case 35: return std::make_unique<CELCB2Phase>(withName, initState);
    case 36: return std::make_unique<CELCB3Phase>(withName, initState);
    // The number must agree with the one the class gives its own base: CFuseSingle passes 38 to
    // CFuseKind, so changing only one side would build a part that carries another kind.
    case 37: return std::make_unique<CFuseSingleMakingGlass>(withName, initState);
    case 38: return std::make_unique<CFuseSingle>(withName, initState);
    case 39: return std::make_unique<CFuseDouble>(withName, initState);
    case 40: return std::make_unique<CFuseThriple>(withName, initState);
    case 41: return std::make_unique<CEOCR12Pin>(withName, initState);
    case 42: return std::make_unique<CEOCR14Pin>(withName, initState);
    case 43: return std::make_unique<CMC4A1bType>(withName, initState);
    case 44: return std::make_unique<CMC5a2bType>(withName, initState);
    case 45: return std::make_unique<CThermalRelay>(withName, initState);
    case 46: return std::make_unique<CMC4a1bIntergratingThermalRelay>(withName, initState);
    case 47: return std::make_unique<CMC5a2bIntergratingThermalRelay>(withName, initState);
    case 48: return std::make_unique<CPowerRelay4a1bType>(withName, initState);
    case 49: return std::make_unique<CPowerRelay5a2bType>(withName, initState);
    case 50: return std::make_unique<CRelay8Pin>(withName, initState);
    case 51: return std::make_unique<CRelay11Pin>(withName, initState);
    case 52: return std::make_unique<CRelay14Pin>(withName, initState);
    // A number outside 33 to 52 yields null, so test the result before using it.
    default: return nullptr;
    }
}
