#include "wiring/devices/CCirDevice.h"

#include "model/CNode.h"
#include "model/CPort.h"
#include "model/CircuitCodes.h"
#include "model/CSymbolStandard.h"
#include "model/DrawHelpers.h"
#include "platform/archive/CArchive.h"
#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/IDeviceOwner.h"
#include "wiring/objects/CDeviceCurrent.h"

#include <QPainter>

#include <bit>
#include <memory>

IMPLEMENT_DYNAMIC(CCirDevice, CCircuitObj)

namespace {

// Kinds that decide their own tripped picture from their devices: breakers, fuses, overcurrent
// relays, thermal relays and contactors with a thermal relay.
bool DecidesOwnTrip(std::int32_t kind)
{
    return (kind >= 33 && kind <= 42) || (kind >= 45 && kind <= 47);
}

// Terminal points lie on the editor's 5-unit grid: cut toward zero, not floored.
int CutToGrid(int v)
{
    return (v / 5) * 5;
}

} // namespace

CCirDevice::CCirDevice(int terminalCount)
{
    for (int i = 0; i < terminalCount; ++i)
        AddTerminal(std::make_unique<CPort>(0, 0, 0, 0, this, static_cast<std::uint16_t>(i)));
}

CCirDevice::~CCirDevice() = default;

void CCirDevice::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CCircuitObj::Serialize(ar);
        for (std::int32_t v : m_nReserved)
            ar << v;
        return;
    }
    // Read into a scratch object first: a record cut short leaves this device as it was.
    CCircuitObj record;
    record.Serialize(ar);
    std::array<std::int32_t, kReservedCount> reserved{};
    for (std::int32_t& v : reserved)
        ar >> v;
    // A device set up by its part has the category and type of the part's kind. A record saying
    // otherwise would make a lamp count as the drawing's PLC unit or a coil a source.
    const std::int32_t category = GetCategory();
    const std::int32_t type = GetType();
    record.CopyTo(*this);
    m_nReserved = reserved;
    if (m_pOwner) {
        SetCategory(category);
        SetType(type);
    }
}

int CCirDevice::CheckOverload(std::int32_t, std::int32_t)
{
    if (!m_pOwner || m_nDisabled)
        return -1;
    CCircuitObj::CheckOverload();
    if (DecidesOwnTrip(m_pOwner->GetKind())) {
        m_pOwner->UpdateFromDevices(this);
    } else if (IsTripped() == 1) {
        m_nDisabled = 1;
        if (m_pOwner->GetState() != 0)
            m_pOwner->SetState(0);
    }
    ReportReading();
    return 0;
}

void CCirDevice::ReportReading()
{
    if (!m_pOwner || !m_pOwner->ShowsReadingOf(*this))
        return;
    if (m_nDisabled) {
        m_pOwner->SetPresentValues(0.0f, static_cast<float>(GetVoltageAcross()));
        return;
    }
    // The part shows amperes; the engine's field holds hundredths or a source index.
    m_pOwner->SetPresentValues(static_cast<float>(CDeviceCurrent::ToAmperes(*this)),
                               static_cast<float>(GetShownVoltage()));
}

void CCirDevice::SyncPoweredHistory()
{
    NotifyOwner();
    // The overload check returns at once for a disabled device: its part went on showing the
    // current it drew in the step it burnt, for the rest of the run.
    if (m_nDisabled)
        ReportReading();
}

double CCirDevice::GetVoltageAcross() const
{
    // The phases at its terminals: a junction keeps the phase a load took there, and a motor notes
    // each phase that reached one of its line ends (a motor hands its phase on instead of taking
    // it). The star-delta markers are no phases.
    unsigned phases = 0;
    for (int i = 0; i < GetTerminalCount(); ++i) {
        const CNode* node = GetTerminal(i) ? GetTerminal(i)->GetNode() : nullptr;
        if (node && node->GetValue() >= 0 && node->GetValue() <= 3)
            phases |= 1u << node->GetValue();
    }
    if (GetCategory() == circuit::kCatMotor)
        for (int p = 0; p <= 3; ++p)
            if (GetPhaseEntry(p) == 1)
                phases |= 1u << p;
    return std::popcount(phases) >= 2 ? GetPresentVoltage() : 0.0;
}

int CCirDevice::GetLinkedTerminal(CPort*, std::int32_t)
{
    return kNoLink;
}

void CCirDevice::NotifyOwner()
{
    const std::int32_t powered = GetPowered();
    // A burnt coil or lamp loses its power in the step after the overload; told so, its part would
    // show the released or unlit picture of an intact one for the rest of the run.
    const bool told = m_pOwner && !m_pOwner->IsDamagedInRun();
    if (GetCategory() == circuit::kCatTimer) {
        if (told)
            m_pOwner->OnDeviceEnergized(powered, this);
        return;
    }
    if (powered != GetLastPowered()) {
        if (told)
            m_pOwner->OnDeviceEnergized(powered, this);
        SetLastPowered(powered);
    }
}

void CCirDevice::Setup(IDeviceOwner* owner, std::int32_t category, std::int32_t type, std::int32_t extraRotation,
                       int marginLeft, int marginTop, int marginRight, int marginBottom, int boxWidth, int boxHeight,
                       const std::vector<CPoint>& offsets)
{
    if (static_cast<int>(offsets.size()) != GetTerminalCount())
        return;
    SetType(type);
    SetCategory(category);
    m_pOwner = owner;
    m_nExtraRotation = extraRotation;
    m_nMargins = {marginLeft, marginTop, marginRight, marginBottom};
    m_nBoxWidth = boxWidth;
    m_nBoxHeight = boxHeight;
    for (int i = 0; i < GetTerminalCount(); ++i)
        GetTerminal(i)->SetOrigin(offsets[i].x, offsets[i].y);
}

CPoint CCirDevice::RotateOffset(const CRect& r, int dx, int dy, int angle)
{
    switch (angle) {
    case 0: return {r.left + dx, r.top + dy};
    case 90: return {r.right - dy, r.top + dx};
    case 180: return {r.right - dx, r.bottom - dy};
    case 270: return {r.left + dy, r.bottom - dx};
    default: return {0, 0};
    }
}

CRect CCirDevice::DeflateByAngle(const CRect& r, int left, int top, int right, int bottom, int angle)
{
    switch (angle) {
    case 0: return {r.left + left, r.top + top, r.right - right, r.bottom - bottom};
    case 90: return {r.left + bottom, r.top + left, r.right - top, r.bottom - right};
    case 180: return {r.left + right, r.top + bottom, r.right - left, r.bottom - top};
    case 270: return {r.left + top, r.top + right, r.right - bottom, r.bottom - left};
    default: return {0, 0, 0, 0};
    }
}

void CCirDevice::PlaceTerminals(int angle, const CRect& partRect)
{
    m_rcArea = DeflateByAngle(partRect, m_nMargins[0], m_nMargins[1], m_nMargins[2], m_nMargins[3], angle);
    for (int i = 0; i < GetTerminalCount(); ++i) {
        CPort* port = GetTerminal(i);
        const CPoint p = RotateOffset(partRect, port->GetOriginX(), port->GetOriginY(), angle);
        port->SetPosition(CutToGrid(p.x), CutToGrid(p.y));
    }
}

CPort* CCirDevice::HitTerminal(int x, int y, CRect* outBox) const
{
    for (int i = 0; i < GetTerminalCount(); ++i) {
        CPort* port = GetTerminal(i);
        const CRect box(port->GetX() - 7, port->GetY() - 7, port->GetX() + 7, port->GetY() + 7);
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
            if (outBox)
                *outBox = box;
            return port;
        }
    }
    return nullptr;
}

void CCirDevice::SetPosition(std::int32_t position)
{
    m_nPosition = position;
    SetState(position > 0 ? 1 : 0);
}

std::int32_t CCirDevice::IsEnergized() const
{
    return GetInPath() ? GetPowered() : 0;
}

void CCirDevice::CopyFrom(const CCirDevice& source)
{
    source.CopyTo(*this);
    m_rcArea = source.m_rcArea;
    m_nMargins = source.m_nMargins;
    m_nReserved = source.m_nReserved;
}

void CCirDevice::CopyDeviceFrom(ICirDevice& source)
{
    if (auto* device = dynamic_cast<CCirDevice*>(&source.GetCircuitObj()))
        CopyFrom(*device);
}

std::uint64_t CCirDevice::GetLookKey()
{
    std::uint64_t key = GetRunLookKey();
    for (const std::int64_t v : {GetPosition(), m_nSymbolVariant, m_nDisabled})
        MixLookKey(key, v);
    return key;
}

CRect CCirDevice::GetSymbolBox() const
{
    return {m_rcArea.left, m_rcArea.top, m_rcArea.left + m_nBoxWidth, m_rcArea.top + m_nBoxHeight};
}

std::int32_t CCirDevice::GetSymbolStandard() const
{
    return m_pOwner ? m_pOwner->GetSymbolStandard() : ProgramSymbolStandard().GetSymbolStandard();
}

void CCirDevice::Draw(int simulating, QPainter& dc, int partAngle)
{
    const CRect box = GetSymbolBox();
    dc.save();
    SetRotation(dc, box.left, box.top, box.right, box.bottom, partAngle, m_nExtraRotation);
    CDeviceGraphics g(dc, GetSymbolStandard());
    g.SetPen(simulating, IsEnergized());
    DrawSymbol(g, simulating, box);
    dc.restore();
}

void CCirDevice::DrawSymbol(CDeviceGraphics&, int, const CRect&) {}

int CCirDevice::IndexOf(const CPort* terminal) const
{
    if (!terminal)
        return -1;
    const int n = terminal->GetNumber();
    return GetTerminal(n) == terminal ? n : -1;
}

int CCirDevice::StraightLink(const CPort* terminal) const
{
    if (m_nDisabled)
        return kNoLink;
    switch (IndexOf(terminal)) {
    case 0: return 1;
    case 1: return 0;
    default: return kNoLink;
    }
}

int CCirDevice::SwitchedLink(const CPort* terminal) const
{
    return m_nPosition != 0 ? StraightLink(terminal) : kNoLink;
}

int CCirDevice::PairLink(const CPort* terminal, std::initializer_list<std::pair<int, int>> pairs) const
{
    const int n = IndexOf(terminal);
    if (n < 0)
        return kNoLink;
    for (const auto& [a, b] : pairs) {
        if (n == a)
            return b;
        if (n == b)
            return a;
    }
    return kNoLink;
}
