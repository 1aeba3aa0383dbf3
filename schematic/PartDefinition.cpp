#include "schematic/PartDefinition.h"

#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"

namespace {
// The device 2, a contact that tells its family 1, a plain relay contact 0.
int PartDefinitionRank(const CElectricObj& element)
{
    if (!element.IsContactOfNamedDevice())
        return 2;
    return element.GetType() == circuit::kTypeRelay ? 0 : 1;
}
} // namespace

bool DefinesPartBetter(const CElectricObj& element, const CElectricObj& other)
{
    const int rank = PartDefinitionRank(element), otherRank = PartDefinitionRank(other);
    if (rank != otherRank)
        return rank > otherRank;
    return element.GetTerminalCount() > other.GetTerminalCount();
}
