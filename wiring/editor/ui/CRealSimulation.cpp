#include "wiring/editor/ui/CRealSimulation.h"

#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartKind.h"

#include <algorithm>
#include <optional>

void CRealSimulation::PrepareDeviceList(ISimView*, CRealDoc& document)
{
    CSimEngine& engine = document.GetSimEngine();
    engine.GetObjectList().clear();
    CTreeManager& tree = document.GetTree();
    tree.SetDeviceList(&engine.GetObjectList());
    tree.CollectDevices();
}

int CRealSimulation::StartEngine(ISimView* view, CRealDoc& document)
{
    PrepareDeviceList(view, document);
    CSimEngine& engine = document.GetSimEngine();
    const int started = engine.Start(view);
    if (started)
        for (CCircuitObj* obj : engine.GetObjectList())
            if (auto* device = dynamic_cast<CCirDevice*>(obj))
                device->KeepStartPosition();
    return started;
}

void CRealSimulation::StopEngine(ISimView* view, CRealDoc& document)
{
    document.GetSimEngine().Stop();
    if (view)
        view->InvalidateSimulationView();
}

void CRealSimulation::StepEngine(ISimView*, CRealDoc& document)
{
    document.GetSimEngine().Step();
}

std::vector<std::string> CRealSimulation::GetOperatedSwitchNames(CRealDoc& document) const
{
    // A switch's kind, not its circuit state, tells whether it stands operated: a change-over
    // contact conducts in both of its positions, and a toggle's two positions are both "closed".
    // Nor does the start of the run: a switch saved switched on is on from the first step. A sensor
    // of a relay unit, which the hand does not operate, is drawn on while it stands otherwise than
    // at the start.
    std::vector<std::string> names;
    for (CCircuitObj* obj : document.GetSimEngine().GetObjectList()) {
        const std::int32_t category = obj->GetCategory();
        if ((category != circuit::kCatSwitch && category != circuit::kCatSchematicSwitch) || obj->GetName().empty())
            continue;
        const auto* device = dynamic_cast<const CCirDevice*>(obj);
        if (!device)
            continue;
        const auto* part = dynamic_cast<const CPartKind*>(device->GetOwner());
        const std::optional<bool> byHand = part ? part->IsOperatedByHand() : std::nullopt;
        const bool operated = byHand ? *byHand : device->IsAwayFromStartPosition();
        if (operated && std::find(names.begin(), names.end(), obj->GetName()) == names.end())
            names.push_back(obj->GetName());
    }
    return names;
}
