/*
 * Gives wire tests an in-memory editor that answers from public fields or fixed values, plus
 * helpers that turn corner points into a chained wire and back. MakeWireThrough builds the
 * segments and hands them to BuildChain together with the editor; MakeWire also enters the result
 * in the editor's wires list, which FindWireOfSegment searches. Corners and SegmentAt walk the
 * finished chain from its head for checking. The editor keeps plain pointers, so a wire made with
 * MakeWire has to stay alive while the editor may still look it up.
 */
#pragma once
// A fake editor for the wire operations and a builder of wires from corner points.
#include "model/CPort.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CRealLine.h"

#include <memory>
#include <vector>

namespace wiretest {

class FakeWireEditor : public IWireEditor {
public:
    std::int32_t GetToolMode() const override { return toolMode; }
    std::int32_t IsSimulating() const override { return simulating; }
    float GetZoom() const override { return 0.75f; }
    CPoint GetDragStart() const override { return dragStart; }
    std::vector<CObj*>& Selection() override { return selection; }
    std::vector<CRealLine*>& ConstructionSegments() override { return construction; }
    // Compares with the head of each wire alone, so a segment further down a chain gives null. The
    // loop does not stop at a match: if two entries had the same head, the later one would be
    // returned.
    CListManager* FindWireOfSegment(const CRealLine* segment) override
    {
        CListManager* found = nullptr;
        for (CListManager* w : wires)
            if (w->GetHead() == segment)
                found = w;
        return found;
    }
    COLORREF GetLineColor() const override { return 0x123456; }
    std::int32_t GetLineWidth() const override { return 3; }
    std::int32_t GetLineType() const override { return 1; }
    CRect& HoverDot() override { return hoverDot; }
    bool IsHoverDotSuppressed() const override { return false; }
    CRect ScaleRectToView(const CRect& r) override { return r; }
    void InvalidateLogicalRect(const CRect& r) override { invalidated.push_back(r); }
    std::vector<std::unique_ptr<CRealLine>>& DragFeedbackCopies() override { return feedback; }
    int& DragFeedbackCount() override { return feedbackCount; }
    bool& DragFeedbackReset() override { return feedbackReset; }

    std::int32_t toolMode = 1;
    std::int32_t simulating = 0;
    CPoint dragStart{-1000, -1000};
    std::vector<CObj*> selection;
    std::vector<CRealLine*> construction;
    std::vector<CListManager*> wires;
    CRect hoverDot;
    std::vector<CRect> invalidated;
    std::vector<std::unique_ptr<CRealLine>> feedback;
    int feedbackCount = 0;
    bool feedbackReset = false;
};

// A wire through the corner points, one segment per pair of neighbours, each shared point one
// object, chained by the editor.
inline std::unique_ptr<CListManager> MakeWireThrough(IWireEditor& editor, const std::vector<CPoint>& corners)
{
    auto wire = std::make_unique<CListManager>();
    std::vector<CRealLine*> segments;
    // The list must hold at least one corner, because the first is read unchecked. Three corners
    // give two segments; a single corner gives BuildChain an empty list.
    std::shared_ptr<CPoint> start = std::make_shared<CPoint>(corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        auto* s = new CRealLine;
        auto end = std::make_shared<CPoint>(corners[i]);
        s->AttachPoints(start, end);
        s->GetDirection();
        segments.push_back(s);
        start = end;
    }
    wire->BuildChain(segments, editor);
    return wire;
}

// The same, and the fake editor knows the wire.
inline std::unique_ptr<CListManager> MakeWire(FakeWireEditor& editor, const std::vector<CPoint>& corners)
{
    std::unique_ptr<CListManager> wire = MakeWireThrough(editor, corners);
    editor.wires.push_back(wire.get());
    return wire;
}

// Takes the start of the head and then the end of each segment, so two segments give three points.
// A wire without a head gives an empty list.
inline std::vector<CPoint> Corners(const CListManager& wire)
{
    std::vector<CPoint> out;
    CRealLine* h = wire.GetHead();
    if (!h)
        return out;
    out.push_back(h->GetStartPoint());
    for (CRealLine* s = h; s; s = s->GetNext())
        out.push_back(s->GetEndPoint());
    return out;
}

// Index 0 is the head. An index past the end gives null, and a negative one gives the head, as the
// loop does not run.
inline CRealLine* SegmentAt(const CListManager& wire, int index)
{
    CRealLine* s = wire.GetHead();
    for (int i = 0; s && i < index; ++i)
        s = s->GetNext();
    return s;
}

} // namespace wiretest
