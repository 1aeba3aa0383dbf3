#pragma once
// Base of the undoable edits of a schematic view. The command belongs to the view's document's
// undo history; its changes to the document count as undoable (they do not keep the document
// marked modified once undone back to the saved state).
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoCommand.h"

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

class ISchematicView;

class CEditCommand : public CUndoCommand {
public:
    // The document outlives the command, since its history owns it; the view is looked up among the
    // document's views whenever it is needed.
    CEditCommand(ISchematicView* view, std::int32_t nameId);

    // Carries out the document's commands that still wait for their Execute, then submits this one.
    void Execute() override;
    void Undo() override;
    void Redo() override;

    ISchematicView* GetView() const { return m_pView; }
    // Objects that leave the document while the command still waits for its Execute must not be
    // touched by it later (null: every object leaves). Commands that list objects override it.
    virtual void DropObjects(const std::unordered_set<const CElectricObj*>* leaving) { (void)leaving; }

protected:
    CCircuitDoc* GetDoc() const { return m_pDoc; }
    // The command's view while it is still open on the document; otherwise another schematic view
    // of the document, or null. Undo can come long after the view that made the command closed.
    ISchematicView* View() const;
    // Hands the command to the undo manager, which owns it from then on. A command made before this
    // one and never executed (a drag cut short by a key) is carried out first: left pending, its
    // open change would make later edits look undoable, and nobody would own it.
    void Submit();
    // Tells every view of the document that the objects are leaving it, so no view keeps pointers
    // to objects a command may free.
    void ForgetInView(const CElectricObjList& objects);
    // Frees objects the command holds outside the document. Once the command has run they may have
    // been simulated, so the document decides when they go.
    void DeleteObjects(CElectricObjList& objects);
    // Whether the object is among those leaving (null: every object leaves).
    static bool IsLeaving(const std::unordered_set<const CElectricObj*>* leaving, const CElectricObj* object)
    {
        return !leaving || leaving->count(object) != 0;
    }
    // What DropObjects does for a command that lists objects: the leaving ones go from the list,
    // and with each the values the command noted for it (lists that run alongside, same order).
    template <class... Noted>
    static void DropLeaving(const std::unordered_set<const CElectricObj*>* leaving, CElectricObjList& objects,
                            std::vector<Noted>&... noted)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (IsLeaving(leaving, objects[i]))
                continue;
            if (kept != i) {
                objects[kept] = objects[i];
                ((noted[kept] = std::move(noted[i])), ...);
            }
            ++kept;
        }
        objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(kept), objects.end());
        (noted.erase(noted.begin() + static_cast<std::ptrdiff_t>(kept), noted.end()), ...);
    }

    ISchematicView* m_pView;
    // True inside Submit: the pending commands carried out from there must not carry this one out.
    bool m_bSubmitting = false;
    // Kept apart from the view: a view may close while its document, and with it the history and
    // this command, lives on.
    CCircuitDoc* m_pDoc;
};
