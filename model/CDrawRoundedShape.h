#pragma once
// The handle rules the box-like primitives share: a line kind shows two handles, the second standing
// for the box's handle 5 (the far end); a rounded rectangle shows a ninth that sets the roundness.
// Not a record of its own: each subclass keeps its own serial record and runtime class.
#include "model/CDrawObj.h"

class CDrawRoundedShape : public CDrawObj {
public:
    int GetHandleCount() override;
    CPoint GetHandle(int nHandle) override;
    Qt::CursorShape GetHandleCursor(int nHandle) override;
    void MoveHandleTo(int nHandle, CPoint point, IDrawView* view) override;

    CPoint m_roundness{16, 16}; // corner ellipse size of kind 3

protected:
    CDrawRoundedShape() = default;
    explicit CDrawRoundedShape(const CRect& position) : CDrawObj(position) {}

    // The record of the plain rectangle and the terminal: the base record, the kind in 16 bits,
    // then the roundness.
    void SerializeKindAndRoundness(CArchive& ar);

    // Whether the current kind is drawn as a line from (left, top) to (right, bottom).
    virtual bool IsLineShape() const { return m_nShape == shapeLine; }
};
