#pragma once
// The schematic view as the document and the undoable commands see it. The schematic view
// implements it; tests implement it with a small stand-in.
//
// Objects leaving the document: whenever objects leave (a load or New replaces them all; a delete,
// or the undo of an insert, a paste or a clone takes some out), the document calls
// OnObjectsLeaving on every open schematic view before any of them can be freed (the commands that
// still wait for their Execute, such as a drag's move, are told by the document itself). A view
// must then forget every pointer it keeps to them. The default forgets them in the selection and
// in the pasted objects; a view that keeps more (an armed element, a drag under way, a hovered
// object) overrides it for that state and calls the default too.
#include "model/ElementServices.h"
#include "schematic/CCircuitObjectTree.h"

#include <cstdint>

class CCircuitDoc;
class CUndoCommand;

class ISchematicView : public IElementView {
public:
    // Update hints of OnUpdate. With hintObject, the hint's pointer is the CElectricObj; with
    // hintList and hintListUnlessSelection it is a CElectricObjList (null: the view's selection).
    static constexpr std::intptr_t hintObject = 1;
    static constexpr std::intptr_t hintList = 2;
    static constexpr std::intptr_t hintListUnlessSelection = 3;

    virtual CCircuitDoc* GetCircuitDocument() = 0;
    // The view's own update with no sender.
    virtual void UpdateView(std::intptr_t hint, void* pHint) = 0;
    virtual CElectricObjList& GetSelection() = 0;
    // The objects of the last paste, which the paste command then shifts.
    virtual CElectricObjList& GetPastedObjects() = 0;
    // The command the view made last; it may have been freed since (the undo manager can say).
    virtual CUndoCommand* GetLastCommand() const = 0;
    virtual void SetFocusToView() = 0;
    // The page size the document hands its views; the caller runs the initial update after it.
    virtual void SetPageSize(CSize size) = 0;
    virtual void RunInitialUpdate() = 0;
    // True while the view paints the simulation state instead of the editing picture.
    virtual bool IsSimulatingPainter() const = 0;
    // The objects of `leaving` leave the document; with `everything`, every object does (the list
    // may then be empty) and nothing that the view holds stays valid.
    virtual void OnObjectsLeaving(const CElectricObjList& leaving, bool everything);
};
