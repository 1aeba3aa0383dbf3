/*
 * Switches a two-pole or three-pole breaker between off and on, either by a press on its lever or
 * by a report from its poles. Each concrete constructor passes its kind id, position table and
 * leakage box width to the base, then calls BuildPoles from its own body, because the poles are
 * members that do not exist yet while the base is constructed. Both ways of switching end in
 * SetState, which pushes the table's row for the new state into the poles.
 */
#include "wiring/parts/Breakers.h"

namespace {

// Per state 0 (damaged), 1 (off), 2 (on): every pole open, open, closed.
const CGuardPartKind::PositionTable kBreaker2PolePositions = {{0, 0}, {0, 0}, {1, 1}};
const CGuardPartKind::PositionTable kBreaker3PolePositions = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};

// The dashed linkage of the first pole reaches across the others.
constexpr int kBreaker2PoleLink = 43;
constexpr int kBreaker3PoleLink = 83;

} // namespace

CBreakerKind::CBreakerKind(int kind, const PositionTable& positions, int leakageBoxWidth)
    : CGuardPartKind(kind, positions), m_nLeakageBoxWidth(leakageBoxWidth)
{
}

// Needs at least one pole, since the first one carries the linkage. Three poles take the length 83
// and any other number takes 43.
void CBreakerKind::BuildPoles(const std::vector<CCirBreaker*>& poles, int withName, int initState)
{
    m_breakerPoles = poles;
    poles.front()->SetLinkLength(poles.size() == 3 ? kBreaker3PoleLink : kBreaker2PoleLink);
    Construct(std::vector<CCirDevice*>(poles.begin(), poles.end()), withName, initState);
}

int CBreakerKind::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    // The cursor follows the present state: the off cursor in state 1, the on cursor in states 0
    // and 2.
    return ToggleByHand(hit, x, y, mode, kEffectButton, GetState() == 1 ? kCursorOff : kCursorOn);
}

int CBreakerKind::UpdateFromDevices(ICirDevice*)
{
    std::int32_t next = 2;
    // One tripped pole is enough: with three poles of which only the second has tripped, the whole
    // breaker goes to state 1.
    for (const CCirBreaker* pole : m_breakerPoles)
        if (pole->IsTripped() == 1)
            next = 1;
    // SetState reloads the picture and may play an effect, so it is skipped when the state would
    // not change.
    if (next != GetState())
        SetState(next);
    return 1;
}

void CBreakerKind::Draw(QPainter& dc, IRealView* view)
{
    if (m_nLeakageBoxWidth != 0) {
        // The standard is read at each draw, so a change of it shows at the next repaint. Under KS
        // kind 36 gives its poles box widths 100, 0 and 0; otherwise marks and boxes are cleared.
        const bool ks = GetSymbolStandard() == 1;
        for (std::size_t i = 0; i < m_breakerPoles.size(); ++i)
            m_breakerPoles[i]->SetLeakageMark(ks ? 1 : 0, ks && i == 0 ? m_nLeakageBoxWidth : 0);
    }
    CGuardPartKind::Draw(dc, view);
}

CMCCB1Phase::CMCCB1Phase(int withName, int initState) : CBreakerKind(33, kBreaker2PolePositions, 0)
{
    BuildPoles({&m_poles[0], &m_poles[1]}, withName, initState);
}

CMCCB1Phase::~CMCCB1Phase() = default;

CMCCB3Phase::CMCCB3Phase(int withName, int initState) : CBreakerKind(34, kBreaker3PolePositions, 0)
{
    BuildPoles({&m_poles[0], &m_poles[1], &m_poles[2]}, withName, initState);
}

CMCCB3Phase::~CMCCB3Phase() = default;

CELCB2Phase::CELCB2Phase(int withName, int initState) : CBreakerKind(35, kBreaker2PolePositions, 60)
{
    BuildPoles({&m_poles[0], &m_poles[1]}, withName, initState);
}

CELCB2Phase::~CELCB2Phase() = default;

CELCB3Phase::CELCB3Phase(int withName, int initState) : CBreakerKind(36, kBreaker3PolePositions, 100)
{
    BuildPoles({&m_poles[0], &m_poles[1], &m_poles[2]}, withName, initState);
}

CELCB3Phase::~CELCB3Phase() = default;
