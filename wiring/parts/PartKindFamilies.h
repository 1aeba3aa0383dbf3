#pragma once
// The creation functions of the four families of part kinds, one per family source, which the part
// factory asks in turn. Each returns null for an id that is not of its family.
//   supply and load kinds: sources 1-12, motors 61-65, lamps, buzzer and bell 66-72, PLC unit 73,
//                          terminal blocks 75-79
//   contactor and guard kinds: breakers, fuses, overload relays, contactors and relays 33-52
//   timed relay kinds: timers, counter, level and temperature relays 53-60, set-reset relay 74
//   switch kinds: switches and sensors 13-32
#include <memory>

class CTerminalObj;

std::unique_ptr<CTerminalObj> CreateSupplyAndLoadKind(int kind, int withName, int initState);
std::unique_ptr<CTerminalObj> CreateContactorAndGuardKind(int kind, int withName, int initState);
std::unique_ptr<CTerminalObj> CreateTimedRelayKind(int kind, int withName, int initState);
std::unique_ptr<CTerminalObj> CreateSwitchKind(int kind, int withName, int initState);
