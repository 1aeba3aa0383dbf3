/*
 * Keeps a fuse part's state in step with the trip flags of its fuses. Each concrete class
 * registers its fuses once through BuildFuses; when a device reports, UpdateFromDevices gathers
 * the flags and StateForTrips looks up the table row that shows the same pattern. Fuse order, flag
 * order and table columns must therefore stay the same.
 */
#include "wiring/parts/Fuses.h"

namespace {

// Per state, in fuse order: 1 intact, 0 blown (and the damaged state 0 opens every fuse).
const CGuardPartKind::PositionTable kFuseSinglePositions = {{0}, {1}, {0}};
const CGuardPartKind::PositionTable kFuseDoublePositions = {{0, 0}, {1, 1}, {0, 1}, {1, 0}, {0, 0}};
// Rows 2 to 4 open one fuse, 5 to 7 two and 8 all three; flags {1, 0, 1} match row 7, {0, 1, 0}.
const CGuardPartKind::PositionTable kFuseThriplePositions = {{0, 0, 0}, {1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0},
                                                             {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};

} // namespace

void CFuseKind::BuildFuses(const std::vector<CCirFuse*>& fuses, int withName, int initState)
{
    m_fuseDevices = fuses;
    Construct(std::vector<CCirDevice*>(fuses.begin(), fuses.end()), withName, initState);
}

std::int32_t CFuseKind::StateForTrips(const std::vector<std::int32_t>& trips) const
{
    // The states are the rows of the position table: the one whose open fuses are the tripped ones.
    for (std::int32_t state = 1;; ++state) {
        // The search starts at 1 because row 0 has the same positions as the last row: with two
        // fuses, flags {1, 1} must give state 4, not 0.
        const std::vector<std::int32_t>& positions = PositionsOf(state);
        // This is the loop's only exit without a match: an empty row, or one of another length
        // than the flags, falls back to state 1.
        if (positions.empty() || positions.size() != trips.size())
            return 1;
        bool match = true;
        for (std::size_t i = 0; i < trips.size(); ++i)
            if (trips[i] != (positions[i] == 0 ? 1 : 0))
                match = false;
        if (match)
            return state;
    }
}

int CFuseKind::UpdateFromDevices(ICirDevice* device)
{
    // A lone fuse ignores reports from other devices; with several fuses any report makes the part
    // read all the flags again.
    if (m_fuseDevices.size() == 1 && !IsDevice(device, *m_fuseDevices.front()))
        return 0;
    std::vector<std::int32_t> trips;
    for (const CCirFuse* fuse : m_fuseDevices)
        trips.push_back(fuse->IsTripped());
    const std::int32_t next = StateForTrips(trips);
    // An unchanged pattern leaves the state alone, so repeated reports do not set it again.
    if (next != GetState())
        SetState(next);
    return 1;
}

CFuseSingleMakingGlass::CFuseSingleMakingGlass(int withName, int initState) : CFuseKind(37, kFuseSinglePositions)
{
    BuildFuses({&m_fuse}, withName, initState);
}

CFuseSingleMakingGlass::~CFuseSingleMakingGlass() = default;

CFuseSingle::CFuseSingle(int withName, int initState) : CFuseKind(38, kFuseSinglePositions)
{
    BuildFuses({&m_fuse}, withName, initState);
}

CFuseSingle::~CFuseSingle() = default;

CFuseDouble::CFuseDouble(int withName, int initState) : CFuseKind(39, kFuseDoublePositions)
{
    BuildFuses({&m_fuses[0], &m_fuses[1]}, withName, initState);
}

CFuseDouble::~CFuseDouble() = default;

CFuseThriple::CFuseThriple(int withName, int initState) : CFuseKind(40, kFuseThriplePositions)
{
    BuildFuses({&m_fuses[0], &m_fuses[1], &m_fuses[2]}, withName, initState);
}

CFuseThriple::~CFuseThriple() = default;
