#pragma once
// The schematic view as the document and the undoable commands see it. The schematic view
// implements it; tests implement it with a small stand-in.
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
};
