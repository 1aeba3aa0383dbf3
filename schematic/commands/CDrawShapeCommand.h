#pragma once
// Records a free shape or text box the shape tools drew. The tool adds the shape at the press and
// sizes it while the button is held (a text box takes its caption when typing ends); the command,
// executed once the shape is finished, lists it so that undo takes it out and redo puts it back.
//
// Ownership: while the shape is out of the document (after Undo) the command owns it.
#include "schematic/commands/CRelinkObjectsCommand.h"

class CDrawShapeCommand : public CRelinkObjectsCommand {
public:
    CDrawShapeCommand(ISchematicView* view, std::int32_t nameId, CElectricObj* shape);

    void Execute() override;
};
