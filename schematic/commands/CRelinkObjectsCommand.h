#pragma once
// What the paste and clone commands share: a list of objects they put into the document as roots,
// take out again on undo and put back on redo.
//
// Ownership: while the objects are out of the document (after Undo) the command owns them and its
// destructor frees them.
#include "schematic/commands/CEditCommand.h"

class CRelinkObjectsCommand : public CEditCommand {
public:
    ~CRelinkObjectsCommand() override;

    void Undo() override;
    void Redo() override;

    const CElectricObjList& GetObjects() const { return m_list; }
    bool IsInDocument() const { return m_bInDocument != 0; }

protected:
    CRelinkObjectsCommand(ISchematicView* view, std::int32_t nameId) : CEditCommand(view, nameId) {}

    CElectricObjList m_list;
    std::uint8_t m_bInDocument = 0;
};
