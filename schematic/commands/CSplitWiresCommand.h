#pragma once
// A split of wires as an undo step of its own: the split tool's, or a new wire's when another edit
// came between the wire's start and its end. The split has already been made when the command
// executes; undo gives the wires back whole and takes the pieces out, redo cuts them again.
//
// Ownership: the record, and through it the pieces while they are out of the document.
#include "schematic/commands/CEditCommand.h"
#include "schematic/commands/CWireSplitRecord.h"

#include <memory>

class CSplitWiresCommand : public CEditCommand {
public:
    CSplitWiresCommand(ISchematicView* view, std::int32_t nameId, std::unique_ptr<CWireSplitRecord> splits);
    ~CSplitWiresCommand() override;

    void Execute() override;
    void Undo() override;
    void Redo() override;

private:
    std::unique_ptr<CWireSplitRecord> m_pSplits;
};
