// The wiring view during a run: what each root looked like when it was last painted, and the
// areas a step changed.
#include "model/CCircuitObj.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// ---- Repainting during a run ----

CRealView::SPaintedState CRealView::PaintedStateOf(CObj* object)
{
    SPaintedState painted;
    painted.m_pObject = object;
    if (object) {
        painted.m_pWire = object->GetKind() == kKindWire ? dynamic_cast<CListManager*>(object) : nullptr;
        painted.m_pPart = painted.m_pWire ? nullptr : dynamic_cast<CTerminalObj*>(object);
        painted.m_pLabel = painted.m_pWire || painted.m_pPart ? nullptr : dynamic_cast<CObjFont*>(object);
        painted.m_nKey = PaintedKey(painted);
    }
    return painted;
}

std::uint64_t CRealView::PaintedKey(const SPaintedState& painted)
{
    CObj* object = painted.m_pObject;
    // Everything a step can change in how an object looks, folded into one number.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::int64_t v) { CCircuitObj::MixLookKey(h, v); };
    const auto mixDouble = [&mix](double d) {
        std::int64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        mix(bits);
    };
    if (CListManager* wire = painted.m_pWire) {
        // The conductor's run fields, as a part's devices fold theirs.
        CRealLine* head = wire->GetHead();
        if (const CCircuitObj* conductor = head ? head->GetConductor() : nullptr)
            mix(std::int64_t(conductor->GetRunLookKey()));
        mix(wire->GetColor());
        return h;
    }
    mix(object->GetObjRect().left);
    mix(object->GetObjRect().top);
    mix(object->GetObjRect().right);
    mix(object->GetObjRect().bottom);
    mix(object->IsInternalCircuitHidden());
    mixDouble(object->Info().GetPresentCurrent());
    mixDouble(object->Info().GetPresentVoltage());
    if (CTerminalObj* part = painted.m_pPart) {
        mix(part->GetState());
        // Each device says what of it the part's pictures read: a flag of its own class (the
        // set-reset relay's coils, the counter's reset button) counts as much as its state.
        for (ICirDevice* device : part->Devices())
            if (device)
                mix(std::int64_t(device->GetLookKey()));
    }
    if (CObjFont* label = painted.m_pLabel) {
        mix(label->IsVisible());
        mix(std::int64_t(std::hash<std::string>()(label->GetText())));
    }
    return h;
}

void CRealView::InvalidateObject(CObj* object)
{
    const CRect bounds = PaintItemOf(object).m_bounds;
    CPoint corners[2] = {CPoint(bounds.left, bounds.top), CPoint(bounds.right, bounds.bottom)};
    ViewLPtoDP(corners, 2);
    InvalidateDeviceRect(CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y));
}

void CRealView::InvalidateSimulationView()
{
    if (!m_pRealDoc || !m_pRealDoc->IsSimulating()) {
        // The end of a run puts every part back and the grid with it: everything is painted, and
        // the next run starts from a fresh record.
        m_painted.clear();
        RedrawAll();
        return;
    }
    const std::vector<CObj*>& roots = m_pRealDoc->GetTree().Roots();
    bool same = m_painted.size() == roots.size();
    for (std::size_t i = 0; same && i < roots.size(); ++i)
        same = m_painted[i].m_pObject == roots[i];
    if (!same) {
        // The first step, or objects came or went: everything once, then only what changes.
        m_painted.clear();
        m_painted.reserve(roots.size());
        for (CObj* o : roots)
            m_painted.push_back(PaintedStateOf(o));
        RedrawAll();
        return;
    }
    for (SPaintedState& painted : m_painted) {
        if (!painted.m_pObject)
            continue;
        const std::uint64_t key = PaintedKey(painted);
        if (key == painted.m_nKey)
            continue;
        painted.m_nKey = key;
        InvalidateObject(painted.m_pObject);
        // A part's labels show its readings, which the step wrote with it: they change with it.
        for (CObjFont* label : {painted.m_pObject->GetNameLabel(), painted.m_pObject->GetCurrentLabel(),
                                painted.m_pObject->GetVoltageLabel()})
            if (label)
                InvalidateObject(label);
    }
}
