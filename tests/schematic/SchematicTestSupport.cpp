/*
 * Registers the tree test element for archives and lets the test view insert objects through an
 * undoable command.
 */
#include "SchematicTestSupport.h"

#include "schematic/commands/CInsertElementCommand.h"

IMPLEMENT_SERIAL(CTreeTestObj, CElectricObj, 0)

namespace schematic_test {

CElectricObj* CTestView::InsertObject(std::unique_ptr<CElectricObj> object)
{
    // Taken first, because the move below empties object.
    CElectricObj* raw = object.get();
    Run(std::make_unique<CInsertElementCommand>(this, 10001, std::move(object)));
    return raw;
}

} // namespace schematic_test
