/*
 * Builds three switches that differ in their devices and position tables but send each mouse event
 * to MomentaryMouse under one shared rule. A table has a row per state, and a row has a value per
 * device in the order given to Construct, so tables and those lists must change together. The foot
 * switch's row {1} for state 2 thus moves its single contact to the pressed side.
 */
#include "wiring/parts/PushSwitches.h"

#include "wiring/parts/PartKindTable.h"

namespace {

// Break contact, make contact (and the lamp): closed, open at rest; pressed the reverse.
const std::vector<std::int32_t> kPushSwitchPositions[] = {{1, 0, 0}, {1, 0, 0}, {0, 1, 1}};
// The common terminal reaches terminal 1 at rest, terminal 2 pressed.
const std::vector<std::int32_t> kFootSwitchPositions[] = {{0}, {0}, {1}};

} // namespace

const CSwitchPartKind::SMomentaryRule CPushSwitch::kPushRule{true, kEffectButton, 1, 4, 4};

CPushSwitch::CPushSwitch(int withName, int initState) : CSwitchPartKind(22, kPushSwitchPositions)
{
    m_contactB.SetLinkLength(45);
    // The two contacts take the first two values of a row; the third is for the lamp of kind 23.
    Construct({&m_contactB, &m_contactA}, withName, initState);
}

int CPushSwitch::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, kPushRule);
}

CPushSwitchRampType::CPushSwitchRampType(int withName, int initState) : CSwitchPartKind(23, kPushSwitchPositions)
{
    m_contactB.SetLinkLength(48);
    m_lamp.SetColor(PartKindLampColour(23));
    Construct({&m_contactB, &m_contactA, &m_lamp}, withName, initState);
}

int CPushSwitchRampType::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, CPushSwitch::kPushRule);
}

CFootSwitch::CFootSwitch(int withName, int initState) : CSwitchPartKind(24, kFootSwitchPositions)
{
    m_foot.SetLinkLength(23);
    Construct({&m_foot}, withName, initState);
}

int CFootSwitch::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    return MomentaryMouse(hit, x, y, mode, CPushSwitch::kPushRule);
}
