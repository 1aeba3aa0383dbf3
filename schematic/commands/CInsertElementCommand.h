#pragma once
// Adds one object (a dropped library element, a new wire, a split-off wire piece) to the document.
//
// Ownership: the command owns the object from construction on while it is not in the document:
// before Execute, and after Undo. Its destructor frees it then.
#include "schematic/commands/CEditCommand.h"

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
    bool IsInDocument() const { return m_bInDocument != 0; }

private:
    CElectricObj* m_pObject;
    std::uint8_t m_bInDocument = 0;
};
