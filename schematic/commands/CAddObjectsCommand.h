#pragma once
// Records a clone: the view has already added copies of the selection to the document and made
// them the selection; this command lists them so that undo can take them out again.
#include "schematic/commands/CRelinkObjectsCommand.h"

class CAddObjectsCommand : public CRelinkObjectsCommand {
public:
    CAddObjectsCommand(ISchematicView* view, std::int32_t nameId) : CRelinkObjectsCommand(view, nameId) {}

    void Execute() override;
};
