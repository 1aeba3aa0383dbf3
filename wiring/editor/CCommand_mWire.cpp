// The wire being drawn in connect mode: its legs following the mouse with a corner, the wire made
// of them on the double click or dropped on Esc, and wire ends joined onto the terminals under them.
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CCommand_mInternal.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"

#include <algorithm>
#include <memory>

// ---- The legs following the mouse ----

int CCommand_m::ComputeSegmentDirection(const CRealLine* segment, int flag)
{
    if (!segment)
        return CRealLine::kHorizontal;
    const std::int32_t known = segment->GetStoredDirection();
    if (known != CRealLine::kUnknown && flag != 0) {
        if (known == CRealLine::kHorizontal)
            return CRealLine::kVertical;
        if (known == CRealLine::kVertical)
            return CRealLine::kHorizontal;
        return 2;
    }
    const CPoint s = segment->StartPointObject() ? *segment->StartPointObject() : CPoint();
    const CPoint e = segment->EndPointObject() ? *segment->EndPointObject() : CPoint();
    if (s.x == e.x)
        return CRealLine::kVertical;
    const double slope = (double(e.y) - s.y) / (double(e.x) - s.x);
    return slope > 1.0 || slope < -1.0 ? CRealLine::kVertical : CRealLine::kHorizontal;
}

void CCommand_m::FollowWire(CPoint page)
{
    if (m_pendingSegments.empty())
        return;
    const CPoint q = Snap(page);
    if (q == m_lastWirePoint)
        return;
    CRealLine* last = m_pendingSegments.back();
    last->SetEndXY(q.x, q.y);
    if (m_pendingSegments.size() == 1) {
        // The first leg turns a corner towards the cursor: along its own direction first.
        const CPoint start = last->GetStartPoint();
        const std::int32_t direction = ComputeSegmentDirection(last, 0);
        last->SetDirection(direction);
        const CPoint corner = direction == CRealLine::kVertical ? CPoint(start.x, q.y) : CPoint(q.x, start.y);
        auto cornerPoint = std::make_shared<CPoint>(corner);
        last->SetEndPoint(cornerPoint);
        auto* next = new CRealLine(cornerPoint);
        next->SetEndPoint(std::make_shared<CPoint>(q));
        next->SetDirection(direction == CRealLine::kVertical ? CRealLine::kHorizontal : CRealLine::kVertical);
        last->SetNext(next);
        next->SetPrev(last);
        last->UpdateRect();
        m_pendingSegments.push_back(next);
        last = next;
    }
    // The corner shared with the leg before moves along with the cursor, so both legs stay straight.
    const CPoint start = last->GetStartPoint();
    if (last->GetStoredDirection() == CRealLine::kVertical)
        last->SetStartXY(q.x, start.y);
    else if (last->GetStoredDirection() == CRealLine::kHorizontal)
        last->SetStartXY(start.x, q.y);
    for (CRealLine* s : m_pendingSegments)
        s->UpdateRect();
    CListManager::MergeCollinear(m_pendingSegments.back(), this);
    if (!m_pendingSegments.empty())
        m_lastWirePoint = m_pendingSegments.back()->GetEndPoint();
}

// ---- The wire made, dropped or joined ----

void CCommand_m::FreeDiscardedChains()
{
    std::vector<CRealLine*> heads;
    heads.swap(m_discardedChains);
    for (CRealLine* head : heads)
        CListManager::DeleteLines(head);
}

CListManager* CCommand_m::BuildWire(CRealDoc* document)
{
    CListManager* made = nullptr;
    // A wire that never left its first point (a click and a double click on the same spot) is no
    // wire: it would be an invisible dot that connects nothing.
    const bool hasLength = std::any_of(m_pendingSegments.begin(), m_pendingSegments.end(),
                                       [](const CRealLine* s) { return !s->IsZeroLength(); });
    if (!m_pendingSegments.empty() && hasLength) {
        auto wire = std::make_unique<CListManager>();
        wire->BuildChain(m_pendingSegments, *this);
        m_pendingSegments.clear(); // the wire owns them now
        made = static_cast<CListManager*>(document->AddRootObject(std::move(wire)));
    } else {
        FreePendingSegments();
    }
    m_nWireClicks = 0;
    FreeDiscardedChains();
    return made;
}

void CCommand_m::FinishWire(CRealDoc* document, IRealEditView* view)
{
    if (!document)
        return;
    Use(document, view);
    CListManager* wire = BuildWire(document);
    m_selection.clear();
    if (wire) {
        m_selection.push_back(wire);
        // The ends go onto the terminals under them first: the snapshot must hold the wire as it
        // stays, or an undo back to it would bring it back beside its terminal, carrying nothing.
        ConnectWireAt(wire, CPoint(0, 0), document, view);
    }
    if (view)
        view->RedrawAll();
    if (wire) {
        document->SetModifiedFlag(true);
        PushAfterEdit(document);
    }
}

void CCommand_m::CancelWire(CRealDoc* document, IRealEditView* view)
{
    if (!document || document->IsSimulating() || document->GetToolMode() != CRealDoc::kToolConnect)
        return;
    Use(document, view);
    FreePendingSegments();
    m_nWireClicks = 0;
    // The release the view would get when the button was let go, which ends any drag state.
    OnLButtonUp(0, CPoint(0, 0), document, view);
    FreeDiscardedChains();
    m_selection.clear();
    if (view)
        view->RedrawAll();
}

void CCommand_m::ConnectSelectedWires(CPoint page, CRealDoc* document, IRealEditView* view)
{
    const std::vector<CObj*> selected = m_selection;
    for (CObj* o : selected) {
        // Joining the legs of one wire deletes the legs it absorbs and takes them out of the
        // selection: an entry no longer selected may be gone.
        if (!o || !commandm::MouseToolContains(m_selection, o))
            continue;
        if (dynamic_cast<CListManager*>(o) || dynamic_cast<CRealLine*>(o))
            ConnectWireAt(o, page, document, view);
    }
}

void CCommand_m::ConnectWireAt(CObj* object, CPoint point, CRealDoc* document, IRealEditView* view)
{
    (void)point; // the ends are matched against the terminals under them, wherever the mouse is
    if (!object || !document || document->IsSimulating())
        return;
    CListManager* wire = dynamic_cast<CListManager*>(object);
    if (!wire) {
        auto* segment = dynamic_cast<CRealLine*>(object);
        if (!segment)
            return;
        CRealLine* head = CListManager::GetHeadLine(segment);
        const auto& roots = document->GetTree().Roots();
        for (CObj* root : roots) {
            auto* w = dynamic_cast<CListManager*>(root);
            if (w && w->GetHead() == head) {
                wire = w;
                break;
            }
        }
        if (!wire)
            return;
    }
    document->GetTree().ConnectWireEnds(wire, view, this);
}
