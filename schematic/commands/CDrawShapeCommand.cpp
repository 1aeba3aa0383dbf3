/*
 * Lists one shape that is already in the document, so Execute adds nothing and only records it.
 */
#include "schematic/commands/CDrawShapeCommand.h"

CDrawShapeCommand::CDrawShapeCommand(ISchematicView* view, std::int32_t nameId, CElectricObj* shape)
    : CRelinkObjectsCommand(view, nameId)
{
    m_list.push_back(shape);
}

void CDrawShapeCommand::Execute()
{
    Submit();
    m_bInDocument = 1;
    Commit();
}
