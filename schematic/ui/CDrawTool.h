#pragma once
// The drawing tools of the schematic views. The view hands every left press, release, double click
// and move to the tool of the current tool id, one id shared by all schematic views. The tools are
// made once and live for the whole run; the drag state is shared by all of them, while what belongs
// to one view (the wire it draws, the element its push tool holds) lives in that view.
#include "platform/geometry/CGeometry.h"

#include <QCursor>
#include <QPoint>

#include <cstdint>
#include <vector>

class CCircuitView;
class CElectricObj;

namespace ToolId {
inline constexpr std::int32_t select = 0;
inline constexpr std::int32_t line = 1;
inline constexpr std::int32_t rectangle = 2;
inline constexpr std::int32_t roundRectangle = 3;
inline constexpr std::int32_t ellipse = 4;
inline constexpr std::int32_t plug = 5;
inline constexpr std::int32_t wire = 6;
inline constexpr std::int32_t split = 7;
inline constexpr std::int32_t push = 8;
inline constexpr std::int32_t text = 10;
inline constexpr std::int32_t arrow = 11;
} // namespace ToolId

class CDrawTool {
public:
    enum SelectMode : int { modeNone = 0, modeNetSelect = 1, modeMove = 2, modeMoveLabel = 3, modeSize = 4 };
    // One set for all tools and views.
    struct CDragState {
        unsigned m_nDownFlags = 0;
        QPoint m_ptDown;
        QPoint m_ptLast;
        CPoint m_ptLastSnapped;
        int m_nSelectMode = modeNone;
        int m_nDragHandle = 0;
        // The element a drag from a symbol-library view dropped: until the button is released its
        // moves belong to its placing, so the placing and the drag are one undo step.
        CElectricObj* m_pPlaced = nullptr;
        // The copies a Ctrl press made: the same holds for their drag, so undo takes them away and
        // redo brings them back where they were dropped.
        CElectricObjList m_cloned;
    };

    explicit CDrawTool(std::int32_t id);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    virtual void OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point);
    virtual void OnLButtonDblClk(CCircuitView* view, unsigned flags, QPoint point);
    virtual void OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point);
    virtual void OnMouseMove(CCircuitView* view, unsigned flags, QPoint point);
    virtual void OnEditProperties(CCircuitView*) {}
    virtual void OnCancel();

    std::int32_t GetId() const { return m_nId; }

    // The first tool with the id, or null.
    static CDrawTool* FindTool(std::int32_t id);
    static std::int32_t GetCurrentToolId();
    static void SetCurrentToolId(std::int32_t id);
    static CDragState& Drag();
    // c' = ((c + s / 2) / s) * s with divisions that truncate toward zero; a step below 1 leaves c.
    static int Snap(int c, int step);
    // The window point in page units, snapped to the document's step.
    static CPoint SnapPoint(CCircuitView* view, QPoint point);

private:
    std::int32_t m_nId;
};

class CSelectTool : public CDrawTool {
public:
    CSelectTool() : CDrawTool(ToolId::select) {}
    void OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnMouseMove(CCircuitView* view, unsigned flags, QPoint point) override;

protected:
    explicit CSelectTool(std::int32_t id) : CDrawTool(id) {}
};

class CShapeTool : public CSelectTool {
public:
    CShapeTool(std::int32_t id, std::int32_t shapeKind) : CSelectTool(id), m_nShapeKind(shapeKind) {}
    void OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CCircuitView*, unsigned, QPoint) override {}
    void OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnMouseMove(CCircuitView* view, unsigned flags, QPoint point) override;
    std::int32_t GetShapeKind() const { return m_nShapeKind; }

private:
    std::int32_t m_nShapeKind;
};

class CPlugTool : public CDrawTool {
public:
    CPlugTool() : CDrawTool(ToolId::plug) {}
};

class CWireTool : public CDrawTool {
public:
    CWireTool() : CDrawTool(ToolId::wire) {}
    void OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonUp(CCircuitView*, unsigned, QPoint) override {}
    void OnMouseMove(CCircuitView* view, unsigned flags, QPoint point) override;
};

class CSplitTool : public CDrawTool {
public:
    CSplitTool() : CDrawTool(ToolId::split) {}
    void OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CCircuitView*, unsigned, QPoint) override {}
    void OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnMouseMove(CCircuitView* view, unsigned flags, QPoint point) override;
};

class CPushTool : public CDrawTool {
public:
    static constexpr int BeepFrequency = 1200;
    static constexpr int BeepMilliseconds = 30;

    CPushTool() : CDrawTool(ToolId::push) {}
    void OnLButtonDown(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonDblClk(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnLButtonUp(CCircuitView* view, unsigned flags, QPoint point) override;
    void OnMouseMove(CCircuitView* view, unsigned flags, QPoint point) override;
    // Lets go of the element the view holds down: a push button back at rest, the sound of the
    // release. The release of a click that no step has seen yet comes here after the next step.
    static void Release(CCircuitView* view);
};

// The cursors of the tools: the push and wire pictures from the install folder, the standard
// shapes otherwise.
namespace ToolCursors {
QCursor Push();
QCursor Wire();
} // namespace ToolCursors
