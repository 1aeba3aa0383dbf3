#include "wiring/objects/CTerminalObj.h"

#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "model/CircuitCodes.h"
#include "model/DrawHelpers.h"
#include "platform/archive/CArchive.h"
#include "platform/draw/GdiConvert.h"
#include "wiring/objects/CDeviceCurrent.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringGeometry.h"
#include "wiring/objects/WiringServices.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The maximum current the record shows (a float of amperes, 5.9 as the teacher typed it) as the
// devices keep it, in hundredths of an ampere: rounded, since 5.9 is a hair below in a float.
std::int64_t TripPointHundredths(double amperes)
{
    constexpr std::int64_t kMost = 1'000'000'000'000'000;
    if (std::isnan(amperes))
        return 0;
    if (std::fabs(amperes) * 100.0 >= static_cast<double>(kMost))
        return amperes > 0 ? kMost : -kMost;
    return std::llround(amperes * 100.0);
}

} // namespace

CTerminalObj::CTerminalObj() = default;

CTerminalObj::~CTerminalObj()
{
    // The devices die with the part kind that holds them.
    m_devices.clear();
}

// ---- Geometry ----

void CTerminalObj::UpdateGeometry()
{
    const CRect part = GetObjRect();
    const int angle = GetAngle();
    m_circuitArea.Update(part, angle);
    for (CHotspot& h : m_hotspots)
        h.Recompute(part, angle);
    for (ICirDevice* d : m_devices)
        d->PlaceTerminals(angle, part, m_circuitArea.GetRect());
}

void CTerminalObj::MoveTo(const CRect& rect, int keepOffsets)
{
    CObj::MoveTo(rect, keepOffsets);
    UpdateGeometry();
}

void CTerminalObj::SetAngle(int angle)
{
    CObj::SetAngle(angle);
    UpdateGeometry();
}

void CTerminalObj::RotatePictureTo(int angle)
{
    const int turns = angle == 90 ? 1 : angle == 180 ? 2 : angle == 270 ? 3 : 0;
    for (int i = 0; i < turns; ++i)
        GetImage().RotateRight();
}

// ---- Names and values ----

void CTerminalObj::SetUniqueName(const std::string& base)
{
    CObj::SetUniqueName(base);
    SetDisplayName(Info().GetName());
}

void CTerminalObj::SetDisplayName(const std::string& name)
{
    Info().SetName(name);
    for (ICirDevice* d : m_devices)
        d->GetCircuitObj().SetName(name);
}

std::string CTerminalObj::GetDisplayName() const
{
    return Info().GetName();
}

void CTerminalObj::PushInfoToDevices()
{
    const CObjInfo& info = Info();
    for (ICirDevice* d : m_devices) {
        CCircuitObj& c = d->GetCircuitObj();
        c.SetName(info.GetName());
        c.SetMaxCurrentHundredths(TripPointHundredths(info.GetMaxCurrent()));
        c.SetMaxVoltage(ClampToInt(info.GetMaxVoltage()));
        c.SetPresentCurrent(CDeviceCurrent::FromAmperes(c, info.GetPresentCurrent()));
        c.SetPresentVoltage(ClampToInt(info.GetPresentVoltage()));
        c.SetPower(ClampToInt(info.GetPower()));
        c.SetSetValue(ClampToInt(info.GetSetValue()));
    }
}

void CTerminalObj::SetInfo(const CObjInfo& info)
{
    const CObjInfo copy(info); // info may be this object's own record
    CObj::SetInfo(copy);
    SetDisplayName(copy.GetName());
    PushInfoToDevices();
}

void CTerminalObj::GetInfo(CObjInfo& info) const
{
    CObj::GetInfo(info);
}

void CTerminalObj::CollectDevices(std::vector<CCircuitObj*>& list)
{
    PushInfoToDevices();
    for (ICirDevice* d : m_devices)
        list.push_back(&d->GetCircuitObj());
}

// ---- Simulation ----

void CTerminalObj::SetSimulating(std::int32_t flag)
{
    CObj::SetSimulating(flag);
    if (IsSimulating()) {
        m_nSavedState = m_nState;
        m_dSavedCurrent = Info().GetPresentCurrent();
        m_dSavedVoltage = Info().GetPresentVoltage();
        for (ICirDevice* d : m_devices) {
            d->GetCircuitObj().SetInPath(0);
            d->SetDisabled(0);
        }
    } else {
        // What the run left sounding ends with it. Setting the saved state back is not the circuit
        // or the learner operating the part, so it starts no sound: a motor saved running would
        // start its looping sound, which nothing would stop.
        StopEffect(GetEffectHandle());
        const CSilencedEffects silenced(*this);
        // A device the run's overload check disabled conducts again, as the start will have it:
        // the stopped drawing conducts as its file, read again, does.
        for (ICirDevice* d : m_devices)
            d->SetDisabled(0);
        SetState(m_nSavedState);
        Info().SetPresentCurrent(m_dSavedCurrent);
        Info().SetPresentVoltage(m_dSavedVoltage);
    }
}

int CTerminalObj::SetState(std::int32_t)
{
    return 1;
}

void CTerminalObj::OnDeviceEnergized(std::int32_t, ICirDevice*) {}

int CTerminalObj::OnMouse(int, int, int, IRealView*, QPainter*, int)
{
    return 0;
}

int CTerminalObj::ReservedQuery(std::int32_t, std::int32_t, std::int32_t)
{
    return -1;
}

int CTerminalObj::UpdateFromDevices(ICirDevice*)
{
    return 0;
}

// ---- Drawing ----

std::string CTerminalObj::CurrentLabelText() const
{
    using namespace circuit;
    bool carries = false;
    for (ICirDevice* d : m_devices) {
        const std::int32_t c = d->GetCircuitObj().GetCategory();
        carries = carries || c == kCatTimer || c == kCatCounter || c == kCatCoil || c == kCatLamp || c == kCatMotor ||
                  c == kCatBell || c == kCatBuzzer || c == kCatSpecialRelay || c == kCatEocr || c == kCatFuse ||
                  c == kCatThermalRelay || c == kCatAmmeter;
    }
    if (!carries)
        return {};
    const double amperes = Info().GetPresentCurrent();
    char text[64];
    std::snprintf(text, sizeof text, amperes < 100.0 ? "%.2fA" : "%.0fA", amperes);
    return text;
}

void CTerminalObj::Draw(QPainter& dc, IRealView* view)
{
    DrawNormal(dc, view);
    if (!IsInternalCircuitHidden())
        DrawSimulation(IsSimulating(), dc, view);
}

void CTerminalObj::DrawNormal(QPainter& dc, IRealView* view)
{
    CObj::Draw(dc, view);
}

void CTerminalObj::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    const CRect area = m_circuitArea.GetRect().Normalized();
    dc.fillRect(QRectF(area.left, area.top, area.Width(), area.Height()), Qt::white);
    for (ICirDevice* d : m_devices)
        d->DrawDevice(simulating, dc, GetAngle());
}

// ---- Device terminals ----

CPort* CTerminalObj::HitDeviceTerminal(int x, int y, CRect* box, ICirDevice** device)
{
    for (ICirDevice* d : m_devices) {
        CRect hitBox;
        if (CPort* port = d->HitTerminal(CPoint(x, y), &hitBox)) {
            if (box)
                *box = hitBox;
            if (device)
                *device = d;
            return port;
        }
    }
    return nullptr;
}

CPoint CTerminalObj::GetTerminalPointAt(CPort* terminal, int x, int y, IRealView*)
{
    if (!terminal)
        return {};
    CPort* port = HitDeviceTerminal(x, y);
    if (!port)
        return {};
    terminal->SetPosition(port->GetX(), port->GetY());
    return port->GetPosition();
}

int CTerminalObj::DrawTerminalMark(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType)
{
    if (hitType == kHitPlacing)
        return 1;
    CRect box;
    if (inside == 1 && HitDeviceTerminal(x, y, &box)) {
        if (box != m_markRect && view && dc) {
            if (!m_markRect.IsRectNull())
                InvalidateLogicalRect(*dc, *view, view->ScaleRect(m_markRect));
            dc->save();
            const CRect r = ScaleRectToView(*view, *dc, box.left, box.top, box.right, box.bottom);
            dc->setPen(Qt::NoPen);
            dc->setBrush(ColorrefToQColor(kMarkColour));
            dc->drawEllipse(QRectF(r.left, r.top, r.Width(), r.Height()));
            ResetViewWindowOrg(*view, *dc);
            dc->restore();
            m_markRect = box;
        }
        return 1;
    }
    if (m_markRect.IsRectNull())
        return 0;
    if (view && dc)
        InvalidateLogicalRect(*dc, *view, view->ScaleRect(m_markRect));
    m_markRect.SetRectEmpty();
    return 0;
}

int CTerminalObj::SetHotspotCursor(int type)
{
    const int id = HotspotCursorFor(type, GetAngle());
    if (id == 0)
        return 0;
    CWiringContext& ctx = CWiringContext::Current();
    if (const QCursor* cursor = ctx.Cursors().Get(id))
        ctx.Host().SetCursor(*cursor);
    return id;
}

// ---- Copying and the record ----

void CTerminalObj::CopyFrom(CObj& source)
{
    CObj::CopyFrom(source);
    auto* src = dynamic_cast<CTerminalObj*>(&source);
    if (!src)
        return;
    m_nState = src->m_nState;
    m_nSavedState = src->m_nSavedState;
    m_dSavedCurrent = src->m_dSavedCurrent;
    m_dSavedVoltage = src->m_dSavedVoltage;
    m_circuitArea.Copy(src->m_circuitArea);
    m_markRect = src->m_markRect;
    // Source and copy are of one part kind, so the arrays match; should they not, copying stops at
    // the shorter rather than running off its end.
    const std::size_t devices = std::min(m_devices.size(), src->m_devices.size());
    for (std::size_t i = 0; i < devices; ++i)
        m_devices[i]->CopyDeviceFrom(*src->m_devices[i]);
    const std::size_t hotspots = std::min(m_hotspots.size(), src->m_hotspots.size());
    for (std::size_t i = 0; i < hotspots; ++i)
        m_hotspots[i].CopyFrom(src->m_hotspots[i]);
    m_reserved = src->m_reserved;
}

void CTerminalObj::Serialize(CArchive& ar)
{
    CObj::Serialize(ar);
    CMarginRect& a = m_circuitArea;
    if (ar.IsStoring()) {
        ar << m_nState << std::int32_t(a.m_nLeft) << std::int32_t(a.m_nTop) << std::int32_t(a.m_nRight)
           << std::int32_t(a.m_nBottom) << std::int32_t(a.m_nInsetLeft) << std::int32_t(a.m_nInsetTop)
           << std::int32_t(a.m_nInsetRight) << std::int32_t(a.m_nInsetBottom);
        for (ICirDevice* d : m_devices)
            d->SerializeDevice(ar);
        for (std::int32_t v : m_reserved)
            ar << v;
        return;
    }
    ar >> m_nState >> a.m_nLeft >> a.m_nTop >> a.m_nRight >> a.m_nBottom >> a.m_nInsetLeft >> a.m_nInsetTop >>
        a.m_nInsetRight >> a.m_nInsetBottom;
    for (ICirDevice* d : m_devices)
        d->SerializeDevice(ar);
    // The state's picture, the hotspots and the device terminals follow from the loaded rectangle
    // and angle. Opening a drawing shows each part as it was saved without operating it, so the
    // state's sound (a contactor's click, a burnt part's short) does not play.
    MoveTo(GetObjRect(), 0);
    SetAngle(GetAngle());
    {
        const CSilencedEffects silenced(*this);
        SetState(m_nState);
    }
    for (std::int32_t& v : m_reserved)
        ar >> v;
}
