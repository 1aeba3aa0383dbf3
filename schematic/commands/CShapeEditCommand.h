#pragma once
// Changes free shapes: their look (line width and type, arrow heads, colours, font, alignment),
// their caption or their size (a handle dragged). Made before the caller changes them, it records
// each shape's primitive and rectangles; undo and redo swap those with the current ones. The
// caller's changes between construction and Execute count as the command's own, so a handle drag
// extends it until the button is released.
//
// Objects without a decorated primitive only have their rectangles recorded.
//
// Ownership: the objects belong to the document; the command only lists them and keeps copies of
// their primitives.
#include "model/CDrawDecoRect.h"
#include "platform/geometry/CGeometry.h"
#include "schematic/commands/CEditCommand.h"

#include <optional>
#include <vector>

class CShapeEditCommand : public CEditCommand {
public:
    CShapeEditCommand(ISchematicView* view, std::int32_t nameId, const CElectricObjList& objects);

    void Execute() override;
    void Undo() override;
    void Redo() override;
    void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) override;

    // True while every shape still has the rectangles, caption and position it had when the command
    // was made (a text typed again as it was): such a command is dropped rather than executed.
    bool ChangesNothing() const;
    const CElectricObjList& GetObjects() const { return m_list; }

private:
    struct CShapeState {
        CRect m_rcSymbol;
        CRect m_rcLabel;
        std::optional<CDrawDecoRect> m_primitive;
    };
    static CShapeState Capture(const CElectricObj* object);
    void SwapStates();

    CElectricObjList m_list;
    std::vector<CShapeState> m_states;
    std::optional<CCircuitDoc::CUndoableChange> m_pending;
};
