#pragma once
// Moves objects: made before the caller moves them, it records where they were; undo and redo swap
// those positions with the current ones. A drag extends the command until the next one arrives.
// The caller's moves between construction and Execute count as the command's own change.
//
// A wire is given back its vertices, not moved to its old rectangle: a wire moves by the grip it was
// last taken at (an end, a segment, the whole), and that grip may have changed since the move.
//
// Ownership: the objects belong to the document; the command only lists them.
#include "platform/geometry/CGeometry.h"
#include "schematic/commands/CEditCommand.h"

#include <optional>
#include <vector>

class CMoveCommand : public CEditCommand {
public:
    CMoveCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects);

    void Execute() override;
    void Undo() override;
    void Redo() override;
    virtual void SwapPositions();
    void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) override;

    const CElectricObjList& GetObjects() const { return m_list; }

private:
    CElectricObjList m_list;
    std::vector<CRect> m_rcSymbols;
    std::vector<CRect> m_rcLabels;
    std::vector<std::vector<CPoint>> m_wirePoints; // empty for an object that is no wire
    std::optional<CCircuitDoc::CUndoableChange> m_pending;
};
