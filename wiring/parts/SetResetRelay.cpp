#include "wiring/parts/SetResetRelay.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CHotspot.h"

CSRRelay12Pin::CSRRelay12Pin(int withName, int initialState) : CTimedRelayKind(kKind, 150, 55)
{
    // 24 V and released before the first state is shown.
    m_input.SetSetValue(1);
    m_input.SetState(0);
    Construct({&m_contactA, &m_contactB, &m_input}, withName, initialState);
    m_input.SetSetValue(1);
    m_input.SetState(0);
    m_bConstructed = true;
}

int CSRRelay12Pin::SetState(std::int32_t state)
{
    const std::int32_t previous = GetState();
    const int known = CTimedRelayKind::SetState(state);
    if (known && m_bConstructed && state != 0 && state != previous)
        PlayEffect(8);
    return known;
}

void CSRRelay12Pin::PushDevicePositions(std::int32_t state, const SPartStateRow&)
{
    if (state < 0 || state > 6)
        return;
    const std::int32_t contacts = state >= 5 ? 3 : 2;
    m_contactA.SetPosition(contacts);
    m_contactB.SetPosition(contacts);
    // The position would overwrite the latch the engine keeps in the same flag.
    const std::int32_t latch = m_input.GetState();
    m_input.SetPosition(1);
    m_input.SetState(latch);
}

std::int32_t CSRRelay12Pin::StateForSelection(bool live) const
{
    if (!live)
        return Is24VSelected() ? 1 : 2;
    if (IsLatched())
        return Is24VSelected() ? 5 : 6;
    return Is24VSelected() ? 3 : 4;
}

void CSRRelay12Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    if (device != &m_input || IsDamagedInRun())
        return;
    // Unfed and released, the relay is idle: its reset picture would tell of a supply that is not
    // there. A latched relay keeps its contacts set without supply, as the latch holds them.
    SetState(StateForSelection(m_input.IsEnergized() != 0 || IsLatched()));
}

int CSRRelay12Pin::OnMouse(int inside, int x, int y, IRealView*, QPainter*, int hitType)
{
    const CHotspot* selector = ButtonUnder(inside, x, y, hitType);
    if (!selector)
        return 0;
    if (hitType == 2)
        return 1;
    if (hitType != 0 || GetState() == 0)
        return 1;
    m_input.SetSetValue(Is24VSelected() ? 0 : 1);
    SetState(StateForSelection(IsSimulating() && m_input.IsEnergized()));
    return 1;
}

void CSRRelay12Pin::CollectDevices(std::vector<CCircuitObj*>& list)
{
    const std::int32_t selection = m_input.GetSetValue();
    CTimedRelayKind::CollectDevices(list);
    m_input.SetSetValue(selection);
}

void CSRRelay12Pin::SetInfo(const CObjInfo& info)
{
    const std::int32_t selection = m_input.GetSetValue();
    CTimedRelayKind::SetInfo(info);
    m_input.SetSetValue(selection);
}

void CSRRelay12Pin::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    DrawSetResetRelayCircuit(dc, CircuitFrame(simulating), m_contactA, m_contactB, m_input);
}

void CSRRelay12Pin::SetSimulating(std::int32_t flag)
{
    if (flag && !IsSimulating()) {
        m_nSelectionAtStart = m_input.GetSetValue();
        m_input.ForgetNotified();
    } else if (!flag && IsSimulating())
        m_input.SetSetValue(m_nSelectionAtStart);
    CTimedRelayKind::SetSimulating(flag);
}

void CSRRelay12Pin::Serialize(CArchive& ar)
{
    CTimedRelayKind::Serialize(ar);
    if (ar.IsStoring())
        return;
    // States 1, 3 and 5 show 24 V, 2, 4 and 6 show 12 V; the damaged one shows neither.
    const std::int32_t state = GetState();
    if (state != 0)
        m_input.SetSetValue(state % 2 == 1 ? 1 : 0);
    else if (m_input.GetSetValue() != 0)
        m_input.SetSetValue(1);
}

void CSRRelay12Pin::CopyFrom(CObj& source)
{
    CTimedRelayKind::CopyFrom(source);
    if (const auto* relay = dynamic_cast<const CSRRelay12Pin*>(&source))
        m_nSelectionAtStart = relay->m_nSelectionAtStart;
}
