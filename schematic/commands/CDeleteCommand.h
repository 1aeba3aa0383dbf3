#pragma once
// Deletes objects: takes them out of the root chain, remembering each one's neighbours, and puts
// them back in the same places on undo.
//
// Ownership: while the objects are out of the document (after Execute or Redo) the command owns
// them and its destructor frees them. An object of the list that is not a root of the document
// when the command applies is left alone and never owned.
#include "schematic/commands/CEditCommand.h"

#include <vector>

class CDeleteCommand : public CEditCommand {
public:
    CDeleteCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects);
    ~CDeleteCommand() override;

    void Execute() override;
    void Undo() override;
    void Redo() override;
    virtual void Apply();

    const CElectricObjList& GetObjects() const { return m_list; }
    bool IsRemoved() const { return m_bRemoved != 0; }

private:
    CElectricObjList m_list;
    // The objects Apply took out, in order, with their neighbours at the time each was taken.
    CElectricObjList m_taken;
    CElectricObjList m_savedPrev;
    CElectricObjList m_savedNext;
    // Only set once the objects are really out: a command never executed must not free them.
    std::uint8_t m_bRemoved = 0;
};
