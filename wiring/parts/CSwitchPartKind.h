#pragma once
// The common ground of the switch and sensor kinds (ids 13 to 32), which the learner operates with
// the mouse. The devices of one such kind often take different positions in one state (a break and
// a make contact, the poles of a knife switch with one fuse blown), so each kind gives a table of
// positions per state, one per device, that is pushed on entering the state. It also holds the
// momentary mouse routine that push switches, micro switches and sensors share: pressed while the
// left button is held over the hotspot, released by the next release the part sees.
#include "wiring/parts/CPartKind.h"

#include <cstdint>
#include <span>
#include <vector>

class CSwitchPartKind : public CPartKind {
public:

    // One row per state from 0 up, one position per device; an empty row pushes nothing.
    using PositionTable = std::span<const std::vector<std::int32_t>>;

    // How a momentary kind reacts to the mouse.
    struct SMomentaryRule {
        // A release anywhere on the picture while pressed (state 2) springs back silently.
        bool releaseAnywhere = true;
        int effect = kEffectButton;
        // Mode 5: 0 ignores it; 1 releases a pressed switch and presses any other; 2 presses a
        // switch at rest and releases any other.
        int toggle = 0;
        // The hotspot cursor types at rest (state 1) and in any other state.
        int cursorAtRest = 4;
        int cursorOtherwise = 4;
    };

    // Operated while its devices stand otherwise than at rest (state 1); a damaged part is not.
    // So a toggle's flipped position, a stay-put switch latched or being pushed from off, a cam
    // lever at "ON" or turning there, a knife switch closed (a fuse blown or not) count; a stay-put
    // switch being pushed from on, or a cam lever turning back to "OFF", already stand at rest.
    std::optional<bool> IsOperatedByHand() const override;

protected:
    CSwitchPartKind(int kind, PositionTable positions);

    void PushDevicePositions(std::int32_t state, const SPartStateRow& row) override;
    // The state through the virtual slot, then the sound.
    void EnterState(std::int32_t state, int effect);
    int MomentaryMouse(int hit, int x, int y, int mode, const SMomentaryRule& rule);

private:
    PositionTable m_positions;
};
