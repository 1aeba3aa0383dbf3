/*
 * Drops the pointers to departing objects from the selection and the pasted objects, comparing
 * addresses without touching the objects.
 */
#include "schematic/ISchematicView.h"

#include <unordered_set>

void ISchematicView::OnObjectsLeaving(const CElectricObjList& leaving, bool everything)
{
    if (everything) {
        GetSelection().clear();
        GetPastedObjects().clear();
        return;
    }
    if (leaving.empty())
        return;
    // Hashed once, so that neither list needs a scan of leaving per object.
    const std::unordered_set<const CElectricObj*> gone(leaving.begin(), leaving.end());
    auto isLeaving = [&gone](const CElectricObj* object) { return gone.count(object) != 0; };
    std::erase_if(GetSelection(), isLeaving);
    std::erase_if(GetPastedObjects(), isLeaving);
}
