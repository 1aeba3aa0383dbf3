#pragma once
// What a walk needs of a junction's terminals, laid out side by side by the engine at start: the
// terminal, its owner and the owner's terminals with their junctions. A walk through a big drawing
// then learns where it goes next from a few compact arrays and can ask for the objects it will meet
// all at once, instead of going terminal → owner → terminal list → linked terminal → junction one
// miss after another.
//
// A table holds only while no bound terminal is destroyed or bound to another junction (see
// CPort::GetLayoutGeneration); a junction whose table has gone stale is walked the plain way. A
// terminal added to an owner after the table was made lies beyond the owner's count there and is
// looked up at the owner.
#include <cstdint>

class CCircuitObj;
class CNode;
class CPort;

// One terminal of an object and the junction it was bound to when the table was made.
struct CTerminalRef {
    CPort* m_pPort = nullptr;
    CNode* m_pNode = nullptr;
};

// One terminal of a junction.
struct CJunctionSlot {
    CPort* m_pPort = nullptr;
    CCircuitObj* m_pOwner = nullptr;
    // The owner's terminals in number order; null when the owner is not one of the engine's objects.
    const CTerminalRef* m_pTerminals = nullptr;
    std::uint32_t m_nTerminalCount = 0;
    std::uint32_t m_nNumber = 0; // the terminal's number at its owner
};
