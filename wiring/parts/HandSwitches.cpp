#include "wiring/parts/HandSwitches.h"

namespace {

// Normally closed contact, normally open contact. A damaged selector, key or emergency switch
// keeps its closed contact closed; a damaged stay-put switch opens both.
const std::vector<std::int32_t> kTwoPositionHandPositions[] = {{1, 0}, {1, 0}, {0, 1}};
const std::vector<std::int32_t> kRemainingSwitchPositions[] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}};

} // namespace

CTwoPositionHandSwitch::CTwoPositionHandSwitch(int kind, int linkLength, int cursorAtRest, int withName, int initState)
    : CSwitchPartKind(kind, kTwoPositionHandPositions), m_nCursorAtRest(cursorAtRest)
{
    m_contactNC.SetLinkLength(linkLength);
    Construct({&m_contactNC, &m_contactNO}, withName, initState);
}

int CTwoPositionHandSwitch::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    if (!HitHotspot(hit, x, y))
        return 0;
    if (mode == kMousePress)
        EnterState(GetState() == 1 ? 2 : 1, kEffectButton);
    else if (mode == kMouseMove)
        SetHotspotCursor(GetState() == 1 ? m_nCursorAtRest : 3);
    return 1;
}

CSelectorSwitch::CSelectorSwitch(int withName, int initState) : CTwoPositionHandSwitch(18, 45, 1, withName, initState)
{
}

CKeySwitch::CKeySwitch(int withName, int initState) : CTwoPositionHandSwitch(19, 55, 1, withName, initState) {}

CEmergencySwitch::CEmergencySwitch(int withName, int initState) : CTwoPositionHandSwitch(20, 45, 4, withName, initState)
{
}

CRemainingSwitch::CRemainingSwitch(int withName, int initState) : CSwitchPartKind(28, kRemainingSwitchPositions)
{
    m_contactNC.SetLinkLength(45);
    Construct({&m_contactNC, &m_contactNO}, withName, initState);
}

int CRemainingSwitch::OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode)
{
    if (!HitHotspot(hit, x, y))
        return 0;
    std::int32_t state = GetState();
    switch (mode) {
    case kMousePress:
        // A push in the middle of a push (a release missed outside the button) keeps its state.
        state = state == 1 ? 3 : state == 2 ? 4 : state;
        EnterState(state, kEffectButton);
        break;
    case kMouseRelease:
        state = state == 3 ? 2 : state == 4 ? 1 : state;
        EnterState(state, kEffectButton);
        break;
    case kMouseMove: SetHotspotCursor(4); break;
    default: break;
    }
    return 1;
}
