#include "wiring/editor/ui/CRealSimulation.h"

#include "model/CSimEngine.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CTreeManager.h"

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
    return document.GetSimEngine().Start(view);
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
