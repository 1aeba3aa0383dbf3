#pragma once
// Random drawings for the engine comparisons: objects of every kind between random points of a small
// grid, so that junctions are shared at random. The same seed gives the same drawing on every
// machine, so two documents built from one seed can be stepped side by side.
#include "EngineTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

// A small generator of our own: the standard distributions may differ between libraries, and both
// drawings of a comparison must be the same.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    int Below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(n));
    }

private:
    std::uint32_t m_state;
};

// Appends the drawing of `seed` (`count` objects on a grid of `grid` by `grid` points, shifted
// `left` to the right) to the document.
void BuildRandomDrawing(Doc& doc, std::uint32_t seed, int count, int grid = 6, int left = 0);

// What a comparison reads of an object: the fields of ComparedField in that order, then mark and
// phase entry of each of the four windings.
enum ComparedField : int {
    kFieldCurrent,
    kFieldSource,
    kFieldPowered,
    kFieldLastPowered,
    kFieldLatch,
    kFieldState,
    kFieldTripped,
    kFieldAccumulator,
    kFieldVoltage,
    kFieldInPath,
    kFieldMeasurePhase1,
    kFieldMeasurePhase2,
    kFieldTickCount,
    kFieldAcDcFault,
    kFieldOperated,
    kFieldStepState,
};
std::vector<std::int32_t> ComparedFields(const kit::TestObj& o);

// Every junction's value, claim and last phase, then the faults posted and those sent, leaving out
// the sent fault `ignoredSent` (none when it is -1).
std::string JunctionsAndFaults(const Doc& doc, const kit::FaultRecorder& faults, std::int32_t ignoredSent = -1);

// Between two steps of documents built from one seed: the object at a random place of the drawing
// (the place drawn from `rng` by the size of `a`) is operated in both when it is a switch.
void ToggleRandomSwitch(Lcg& rng, Doc& a, Doc& b);

// Everything a comparison reads after a step: every object's compared fields, then the junctions
// and faults.
std::string StepSnapshot(const Doc& doc, const kit::FaultRecorder& faults);

} // namespace enginetest
