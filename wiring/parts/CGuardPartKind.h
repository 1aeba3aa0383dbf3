#pragma once
// The base of the contactor, relay and protection kinds (breakers, fuses, overcurrent and thermal
// relays, contactors, power relays and plug-in relays). Their devices take different positions in
// each state, so each kind gives a table, one row per state in state order and one position per
// device in device-array order; entering a state pushes its row. A state beyond the table pushes
// nothing, as a state the kind does not know changes no position.
//
// Ownership: the table is a static of the kind's source; the base only points at it.
#include "wiring/parts/CPartKind.h"

#include <cstdint>
#include <vector>

class ICirDevice;

class CGuardPartKind : public CPartKind {
public:
    // The positions a state gives, empty for a state the table does not hold.
    const std::vector<std::int32_t>& PositionsOf(std::int32_t state) const;

protected:
    CGuardPartKind(int kind, const PositionTable& positions) : CPartKind(kind), m_positions(positions) {}

    void PushDevicePositions(std::int32_t state, const SPartStateRow& row) override;

    // The hand switch of the breakers and the thermal relay: a press (mode 0) on a hotspot turns
    // state 1 to 2 and any other state to 1, keeps it as the stored state and plays the effect;
    // mode 2 shows the cursor given. 1 when over a hotspot.
    int ToggleByHand(int hit, int x, int y, int mode, int effect, int cursor);

    // Whether a report came from one of this part's own devices.
    static bool IsDevice(const ICirDevice* reported, const CCirDevice& own);

private:
    const PositionTable& m_positions;
};
