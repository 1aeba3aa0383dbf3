#pragma once
// Adds one object (a dropped library element, a new wire, a split-off wire piece) to the document.
// A new wire that splits the wires its ends land on carries that split too (AttachSplits), so the
// wire and the split are one undo step: undo takes the split back first, then the wire.
//
// Ownership: the command owns the object from construction on while it is not in the document:
// before Execute, and after Undo. Its destructor frees it then, and the split's pieces with it.
#include "schematic/commands/CEditCommand.h"
#include "schematic/commands/CWireSplitRecord.h"

#include <memory>

class CElectricObj;

class CInsertElementCommand : public CEditCommand {
public:
    CInsertElementCommand(ISchematicView* view, std::int32_t nameId, std::unique_ptr<CElectricObj> object);
    ~CInsertElementCommand() override;

    void Execute() override;
    void Undo() override;
    void Redo() override;
    virtual void Apply();

    CElectricObj* GetObject() const { return m_pObject; }
    // The split the object (a wire just finished) made, while the command is the newest done step.
    void AttachSplits(std::unique_ptr<CWireSplitRecord> splits) { m_pSplits = std::move(splits); }
    bool IsInDocument() const { return m_bInDocument != 0; }

private:
    CElectricObj* m_pObject;
    std::uint8_t m_bInDocument = 0;
    std::unique_ptr<CWireSplitRecord> m_pSplits;
};
