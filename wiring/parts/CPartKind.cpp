/*
 * Builds a part from its table row and keeps picture, place and device positions in step with its
 * state. Construct fills the device and hotspot lists, then may enter the initial state through
 * SetState, which ends by calling PushDevicePositions. Mouse events come in through HitTest, which
 * passes them to the kind's OnMouse if the part has hotspots and is not damaged in the run.
 * Loading and copying do not go through SetState, so Serialize checks the state itself and
 * CopyFrom pushes the positions itself.
 */
#include "wiring/parts/CPartKind.h"

#include "model/CSymbolStandard.h"
#include "platform/archive/CArchive.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/devices/CCirLinePole.h"
#include "wiring/parts/CPartPictureCache.h"
#include "wiring/parts/PartKindTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const SPartKindRow& PartKindRowOrAbort(int kind)
{
    const SPartKindRow* row = FindPartKindRow(kind);
    if (!row) {
        // Only a kind class written without its row gets here: no file or user input can.
        std::fprintf(stderr, "part kind %d has no row\n", kind);
        // The result initialises a reference member, which cannot be null, so there is no way to
        // go on without a row.
        std::abort();
    }
    return *row;
}

} // namespace

CPartKind::CPartKind(int kind) : m_row(PartKindRowOrAbort(kind)) {}

CPartKind::~CPartKind() = default;

void CPartKind::Construct(const std::vector<CCirDevice*>& devices, int withName, int initialState)
{
    const SPartKindRow& row = m_row;
    // Devices and rows are paired by index below, so a differing count would read past the end of
    // the rows or leave some unused.
    if (devices.size() != row.devices.size()) {
        std::fprintf(stderr, "part kind %d: %zu devices for %zu rows\n", row.kind, devices.size(), row.devices.size());
        std::abort();
    }
    CircuitArea().SetInsets(row.insets[0], row.insets[1], row.insets[2], row.insets[3]);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        CCirDevice& device = *devices[i];
        const SPartDeviceRow& d = row.devices[i];
        std::vector<CPoint> offsets;
        offsets.reserve(d.terminals.size());
        for (const SPartPoint& p : d.terminals)
            offsets.emplace_back(p.x, p.y);
        // A negative first phase marks a device without phases of its own, and none are set.
        if (d.phases[0] >= 0)
            device.SetTerminalPhases(d.phases[0], d.phases[1], d.phases[2], d.phases[3]);
        device.Setup(this, d.category, d.type, d.extraRotation, d.margins[0], d.margins[1], d.margins[2], d.margins[3],
                     d.boxWidth, d.boxHeight, offsets);
        // Both lists are filled in the same order. Position tables index m_cirDevices by it, and
        // the list must be full before SetState below, or the initial positions would reach no
        // device.
        Devices().push_back(&device);
        m_cirDevices.push_back(&device);
    }
    for (const SPartHotspotRow& h : row.hotspots) {
        CHotspot hotspot;
        hotspot.Set(h.id, h.type, CRect(), h.insets[0], h.insets[1], h.insets[2], h.insets[3]);
        Hotspots().push_back(hotspot);
    }
    // Without hotspots the variant stays quiet and OnMouse is not called from HitTest. A kind that
    // wants another variant has to set it after Construct.
    if (!row.hotspots.empty())
        m_eHitTest = EHitTest::withMouse;
    if (withName)
        SetUniqueName(row.displayName);
    // initialState is only a flag here; the state itself comes from the row.
    if (initialState)
        SetState(row.initialState);
    SetImageFile(row.defaultPicture);
    SetKind(row.kind);
}

const SPartStateRow* CPartKind::FindStateRow(std::int32_t state) const
{
    for (const SPartStateRow& s : m_row.states)
        if (s.state == state)
            return &s;
    return nullptr;
}

void CPartKind::LoadStatePicture(int picture)
{
    CImageProcessing& image = GetImage();
    const std::string name = PartPictureName(m_row.stem, picture);
    if (CPartPictureCache::Load(image, name))
        return;
    // The loader has told about the file. The part keeps its size so that it can still be placed,
    // wired and operated, and it shows no picture rather than the one of its previous state.
    image.Free();
    // The name is set even though nothing was loaded, so the image still refers to the picture
    // this state wants.
    image.SetFileName(name);
    image.SetPlacementDirect(CRect(0, 0, m_row.width, m_row.height));
}

int CPartKind::SetState(std::int32_t state)
{
    // Place and angle are read before the picture changes, because loading can place the image
    // anew, as the fallback does at the origin with the row's size.
    const CRect rect = GetObjRect();
    const int angle = GetAngle();
    StoreState(state);
    const SPartStateRow* row = FindStateRow(state);
    if (!row)
        return 0;
    // A negative picture number keeps the picture already shown.
    if (row->picture >= 0) {
        LoadStatePicture(row->picture);
        RotatePictureTo(angle);
    }
    // An effect of 0 or more is played, -2 stops the one that is running, and any other negative
    // value leaves sound alone.
    if (row->effect >= 0)
        PlayEffect(row->effect);
    else if (row->effect == -2)
        StopEffect(GetEffectHandle());
    if (!rect.IsRectEmpty())
        MoveTo(rect, 1);
    else
        UpdateGeometry(); // a new part: terminals and hotspots on its fresh picture
    PushDevicePositions(state, *row);
    return 1;
}

void CPartKind::PushDevicePositions(std::int32_t, const SPartStateRow& row)
{
    if (row.position < 0)
        return;
    for (CCirDevice* d : m_cirDevices)
        d->SetPosition(row.position);
}

void CPartKind::PushTablePositions(std::int32_t state, const PositionTable& table)
{
    if (state < 0 || static_cast<std::size_t>(state) >= table.size())
        return;
    const std::vector<std::int32_t>& positions = table[static_cast<std::size_t>(state)];
    // The shorter of row and device list sets the end: a row {1, 1} on three devices leaves the
    // third as it was.
    for (std::size_t i = 0; i < positions.size() && i < m_cirDevices.size(); ++i)
        m_cirDevices[i]->SetPosition(positions[i]);
}

int CPartKind::HitTest(int x, int y, QPainter* dc, IRealView* view, int hitType)
{
    const int hit = CObj::HitTest(x, y, dc, view, hitType);
    if (!hit)
        return hit;
    DrawTerminalMark(hit, x, y, view, dc, hitType);
    // Only the mouse handlers see the selecting release 4 as 3; the base test and the terminal
    // mark above get the original type.
    const int mode = hitType == kMouseSelectRelease ? kMouseRelease : hitType;
    // The qualified call goes straight to the element base and bypasses a kind's own OnMouse.
    if (m_eHitTest == EHitTest::quiet)
        CTerminalObj::OnMouse(hit, x, y, view, dc, mode);
    else if (m_eHitTest == EHitTest::withMouse && !IsDamagedInRun())
        OnMouse(hit, x, y, view, dc, mode);
    return hit;
}

void CPartKind::Serialize(CArchive& ar)
{
    CTerminalObj::Serialize(ar);
    // The check follows the base call because the state is known only once it has been read.
    // Storing is not checked.
    if (ar.IsStoring() || FindStateRow(GetState()))
        return;
    CArchive::ThrowError(CArchiveException::generic, "part kind " + std::to_string(m_row.kind) + " in state " +
                                                         std::to_string(GetState()) + ", which the kind does not have");
}

void CPartKind::CopyFrom(CObj& source)
{
    CTerminalObj::CopyFrom(source);
    // The push goes through the virtual hook, so kinds with a position table get their own row.
    // SetState is not used, so no effect is played.
    if (const SPartStateRow* row = FindStateRow(GetState()))
        PushDevicePositions(GetState(), *row);
}

bool CPartKind::IsDamagedInRun() const
{
    // The disabled flags outlive the stop; a part stored damaged is only damaged in a run again.
    if (GetState() != 0 || !IsSimulating())
        return false;
    for (const CCirDevice* d : m_cirDevices)
        if (d->IsDisabled())
            return true;
    return false;
}

const CHotspot* CPartKind::HotspotAt(int x, int y)
{
    // PtInRect finds nothing in a rectangle whose edges are swapped, hence Normalized. Where
    // hotspots overlap, the earlier one in the list wins.
    for (const CHotspot& h : Hotspots())
        if (h.m_rect.Normalized().PtInRect(CPoint(x, y)))
            return &h;
    return nullptr;
}

int CPartKind::PressHotspot(int hit, int x, int y, int mode, int effect, bool releaseAnywhere)
{
    // This comes before the hotspot test because the cursor may have left the button while it was
    // held down. This path returns before the effect is played.
    if (releaseAnywhere && mode == 3 && GetState() == 2) {
        SetState(1);
        return 1;
    }
    const CHotspot* hotspot = HitHotspot(hit, x, y);
    if (!hotspot)
        return 0;
    switch (mode) {
    case 0: SetState(2); break;
    case 3: SetState(1); break;
    // Only state 1 toggles to 2; states 0 and 2 both go to 1.
    case 5: SetState(GetState() == 1 ? 2 : 1); break;
    case 2: SetHotspotCursor(hotspot->m_nType); return 1;
    default: return 1;
    }
    PlayEffect(effect);
    return 1;
}

void CPartKind::OnDeviceEnergized(std::int32_t powered, ICirDevice* device)
{
    CTerminalObj::OnDeviceEnergized(powered, device);
}

int CPartKind::UpdateFromDevices(ICirDevice* device)
{
    return CTerminalObj::UpdateFromDevices(device);
}

int CPartKind::GetPoleLink(std::int32_t, CPort*, std::int32_t)
{
    return -1;
}

void CPartKind::SetPresentValues(float current, float voltage)
{
    Info().SetPresentCurrent(current);
    Info().SetPresentVoltage(voltage);
}

bool CPartKind::ShowsReadingOf(const CCircuitObj& device) const
{
    const CCircuitObj* shown = nullptr;
    // Metering devices take precedence over everything below. The comparison is strict, so with
    // currents of 2, 5 and 5 the second device is shown, not the third.
    for (const CCirDevice* d : m_cirDevices)
        if (d->IsMetered() && (!shown || d->GetPresentCurrent() > shown->GetPresentCurrent()))
            shown = d;
    if (shown)
        return shown == &device;
    // A part of poles (a breaker, a switch, a terminal block) reads the highest voltage one of them
    // passes: its last pole alone read nothing on a supply of fewer lines, or with a switch's other
    // contact open. A part with a load besides (the lamp of an illuminated push button) reads the
    // load's.
    bool polesAlone = true;
    // Starting below zero lets a pole at 0 V be chosen, so a part without voltage still has one
    // pole to read. With 0, 220 and 220 the second pole is shown.
    double most = -1.0;
    for (CCirDevice* d : m_cirDevices) {
        auto* pole = dynamic_cast<CCirLinePole*>(d);
        if (!pole) {
            // Devices of the contact category do not count as a load; a single non-pole device of
            // another category clears the flag for good.
            polesAlone = polesAlone && d->GetCategory() == circuit::kCatContact;
        } else if (pole->GetShownVoltage() > most) {
            most = pole->GetShownVoltage();
            shown = pole;
        }
    }
    // With a load present every device that is not a pole is shown, and the poles are not.
    if (!polesAlone)
        return dynamic_cast<const CCirLinePole*>(&device) == nullptr;
    // Nothing was chosen if the part has neither metering devices nor poles; then each device's
    // reading is shown.
    return !shown || shown == &device;
}

std::int32_t CPartKind::GetSymbolStandard() const
{
    // Asked of the program on each call and not kept here, so a change of standard takes effect at
    // the next query.
    return ProgramSymbolStandard().GetSymbolStandard();
}
