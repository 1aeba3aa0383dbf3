#include "wiring/parts/OvercurrentRelays.h"

namespace {

// Per state: current path, output contact, supply input; both: 0 damaged, 1 no supply, 2 supplied
// and running, 3 supplied and tripped. The output stays normal (95-96 closed) until a trip.
const CGuardPartKind::PositionTable kEOCR12PinPositions = {{0, 2, 0}, {0, 2, 0}, {1, 2, 1}, {0, 3, 1}};
const CGuardPartKind::PositionTable kEOCR14PinPositions = {{0, 2, 0}, {0, 2, 0}, {1, 2, 1}, {0, 3, 1}};

} // namespace

void CEOCRKind::BuildDevices(int withName, int initState)
{
    Construct({&m_path, &m_contact, &m_power}, withName, initState);
}

void CEOCRKind::Draw(QPainter& dc, IRealView* view)
{
    m_power.SetCaption(GetSymbolStandard() == 0 ? "pw" : "EOCR");
    CGuardPartKind::Draw(dc, view);
}

CEOCR12Pin::CEOCR12Pin(int withName, int initState) : CEOCRKind(41, kEOCR12PinPositions)
{
    BuildDevices(withName, initState);
}

CEOCR12Pin::~CEOCR12Pin() = default;

void CEOCR12Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    if (!IsDevice(device, m_path) && !IsDevice(device, m_power))
        return;
    std::int32_t next = 1;
    if (m_power.GetInPath() == 1 && m_power.GetPowered() == 1)
        next = m_path.GetAccumulator() != 0 ? 3 : 2;
    // Entered again even when unchanged, so the positions are pushed afresh at every report.
    SetState(next);
    PlayEffect(kEffectContact);
}

CEOCR14Pin::CEOCR14Pin(int withName, int initState) : CEOCRKind(42, kEOCR14PinPositions)
{
    m_path.SetLabels({"R", "S", "T", "U", "V", "W"});
    m_contact.SetLabels({"95", "96", "97", "98"});
    m_power.SetLabels("L1", "L2");
    BuildDevices(withName, initState);
}

CEOCR14Pin::~CEOCR14Pin() = default;

void CEOCR14Pin::OnDeviceEnergized(std::int32_t, ICirDevice* device)
{
    const bool fromPower = IsDevice(device, m_power);
    if (!fromPower && !IsDevice(device, m_path))
        return;
    const std::int32_t inPath = m_power.GetInPath(), powered = m_power.GetPowered();
    std::int32_t next;
    if (inPath == 1 && powered == 1)
        next = m_path.GetAccumulator() != 0 ? 3 : 2;
    else if (inPath == 0 && powered == 0)
        next = 1;
    else
        return;
    // The current path reports when its trip cuts its current; that report changes the output
    // over. Its other reports leave the state and are silent.
    if (!fromPower && next == GetState())
        return;
    SetState(next);
    PlayEffect(kEffectContact);
}
