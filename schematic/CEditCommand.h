#pragma once
// Base of the undoable edits of a schematic view. The command belongs to the view's document's
// undo history; its changes to the document count as undoable (they do not keep the document
// marked modified once undone back to the saved state).
#include "schematic/CCircuitDoc.h"
#include "schematic/CUndoCommand.h"

class ISchematicView;

class CEditCommand : public CUndoCommand {
public:
    // The document outlives the command, since its history owns it; the view is looked up among the
    // document's views whenever it is needed.
    CEditCommand(ISchematicView* view, std::int32_t nameId);

    // Commits the view's previous command when the history still holds it, then submits this one.
    void Execute() override;
    void Undo() override;
    void Redo() override;

    ISchematicView* GetView() const { return m_pView; }

protected:
    CCircuitDoc* GetDoc() const { return m_pDoc; }
    // The command's view while it is still open on the document; otherwise another schematic view
    // of the document, or null. Undo can come long after the view that made the command closed.
    ISchematicView* View() const;
    // Hands the command to the undo manager, which owns it from then on.
    void Submit() { CUndoCommand::Execute(); }
    // Takes the objects out of the view's selection and pasted-objects list: they are leaving the
    // document, and the view must not keep pointers to objects a command may free.
    void ForgetInView(const CElectricObjList& objects);
    // Frees objects the command holds outside the document. Once the command has run they may have
    // been simulated, so the document decides when they go.
    void DeleteObjects(CElectricObjList& objects);

    ISchematicView* m_pView;
    // Kept apart from the view: a view may close while its document, and with it the history and
    // this command, lives on.
    CCircuitDoc* m_pDoc;
};
