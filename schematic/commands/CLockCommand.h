#pragma once
// Locks or unlocks objects (a locked object is neither moved nor turned). The command notes each
// object's flag before it sets them; undo puts those flags back, redo sets them again.
//
// Ownership: the objects belong to the document; the command only lists them.
#include "schematic/commands/CEditCommand.h"

#include <vector>

class CLockCommand : public CEditCommand {
public:
    CLockCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects, bool lock);

    void Execute() override;
    void Undo() override;
    void Redo() override;
    void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) override;

    const CElectricObjList& GetObjects() const { return m_list; }

private:
    void SetFlags(bool restore);

    CElectricObjList m_list;
    std::vector<std::int32_t> m_before;
    std::int32_t m_nLock;
};
