// The star-delta motor of the schematic (IM-YD): windings U, V, W from the terminals 0, 1, 2 (U1, V1,
// W1) to 3, 4, 5 (U2, V2, W2). Each winding is a load between its two ends; whether the motor runs is
// read from the lines that reached the ends once every supply has spread in the step.
#include "model/CElectricObj.h"

#include "model/CPort.h"
#include "model/CircuitCodes.h"

using namespace circuit;

namespace {

constexpr std::int8_t kNoLine = -1;
constexpr std::int8_t kSeveralLines = -2;

bool IsLine(std::int8_t p)
{
    return p >= 0 && p <= 2;
}

// Three lines, each a different one of 0 to 2.
bool AreThreeLines(std::int8_t a, std::int8_t b, std::int8_t c)
{
    return IsLine(a) && IsLine(b) && IsLine(c) && a != b && b != c && a != c;
}

} // namespace

bool CElectricObj::IsStarDeltaMotor() const
{
    return GetCategory() == kCatMotor && GetType() == kTypeStarDeltaMotor;
}

void CElectricObj::ForgetWindingEnds()
{
    m_windingEnds.fill(kNoLine);
    m_starPointJoined.fill(false);
}

bool CElectricObj::KeepsBaseRules() const
{
    return !IsStarDeltaMotor();
}

bool CElectricObj::SettlesWindingsInStep() const
{
    return IsStarDeltaMotor();
}

int CElectricObj::OnTerminalSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    if (IsStarDeltaMotor() && terminal) {
        const int n = terminal->GetNumber();
        if (n >= 0 && n < 6) {
            // The marker a far end sends reaches another far end only through a star point.
            if (phase == kStarDeltaEndMarker && n >= 3)
                m_starPointJoined[static_cast<std::size_t>(n - 3)] = true;
            std::int8_t& end = m_windingEnds[static_cast<std::size_t>(n)];
            if (phase >= 0 && phase <= 2)
                end = end == kNoLine || end == phase ? static_cast<std::int8_t>(phase) : kSeveralLines;
        }
    }
    return CCircuitObj::OnTerminalSignal(terminal, value, sourceIndex, phase);
}

void CElectricObj::SettleStarDeltaWindings()
{
    if (!IsStarDeltaMotor())
        return;
    const auto& e = m_windingEnds;
    const bool lines = AreThreeLines(e[0], e[1], e[2]);
    // Star: the far ends joined to one another and to nothing else.
    const bool star = lines && e[3] == kNoLine && e[4] == kNoLine && e[5] == kNoLine && m_starPointJoined[0] &&
                      m_starPointJoined[1] && m_starPointJoined[2];
    // Delta: every far end on another line than its own near end, the three far ends on three lines.
    const bool delta = lines && AreThreeLines(e[3], e[4], e[5]) && e[3] != e[0] && e[4] != e[1] && e[5] != e[2];
    SetStarConnected(star);
    if (!star && !delta) {
        SetPowered(0);
        SetInPath(0);
        SetAccumulator(0);
        return;
    }
    PowerOn();
    SetAccumulator(1);
    SetLatch(1);
    // The picture turns forward when U1, V1, W1 carry the lines in their order 0, 1, 2.
    SetScriptVariable(3, e[1] == (e[0] + 1) % 3 ? 0 : 1);
}

int CElectricObj::CheckMotorPhases()
{
    // The windings were settled in the step (SettleStarDeltaWindings).
    if (IsStarDeltaMotor())
        return 0;
    return CCircuitObj::CheckMotorPhases();
}
