#pragma once
// What a split of wires changed: the pieces it cut off (new wires, appended as roots) and the
// vertices of every wire it shortened, before and after. A wire drawn onto another wire splits it
// at the touching end, and the split tool splits the wires under its point; both record the split
// here so that one undo gives every touched wire back whole and takes its pieces out, and redo
// cuts them again.
//
// Made before the split (it notes every wire's vertices then); Finish, after the split, keeps only
// the wires the split changed.
//
// Ownership: the pieces belong to the document while the split is in force and to the record's
// holder (a command, which frees them through TakePiecesOutOfDocument's list) while it is undone.
// The wires it lists belong to the document.
#include "platform/geometry/CGeometry.h"

#include <vector>

class CCircuitDoc;
class CElectricObj;
class CWireObj;
class ISchematicView;
using CElectricObjList = std::vector<CElectricObj*>;

class CWireSplitRecord {
public:
    explicit CWireSplitRecord(CCircuitDoc* document);

    // pieces: the wires the split added to the document, in the order it added them.
    void Finish(const CElectricObjList& pieces);
    bool IsEmpty() const { return m_pieces.empty() && m_wires.empty(); }

    // Each wire gets its vertices of before the split, and the pieces leave the document (the caller
    // owns them then). Called inside the caller's undoable change.
    void Undo(ISchematicView* view);
    // The pieces come back as the last roots and the wires get their vertices of after the split.
    void Redo(ISchematicView* view);

    bool ArePiecesInDocument() const { return m_bInDocument; }
    // The pieces, for the holder to free while they are out of the document.
    CElectricObjList& GetPieces() { return m_pieces; }

private:
    struct CWireChange {
        CWireObj* m_pWire;
        std::vector<CPoint> m_before;
        std::vector<CPoint> m_after;
    };
    static void SetVertices(CWireObj* wire, const std::vector<CPoint>& points);

    CCircuitDoc* m_pDoc;
    CElectricObjList m_pieces;
    std::vector<CWireChange> m_wires;
    bool m_bInDocument = true;
};
