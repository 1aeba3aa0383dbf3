/*
 * Keeps a wire as a doubly linked chain of segments in which neighbours share one point object at
 * their corner, so moving a segment's end moves the start of the next. The chain's head carries
 * the conductor, and PlaceEnds keeps the conductor's terminals 0 and 1 on the drawn start and end
 * after an edit. A drag enters at DragLine, which moves points, then straightens and merges legs
 * or rebuilds an inner one. Links, points and rectangles are separate, so code that moves points
 * must call UpdateRect afterwards. The wire owns its segments.
 */
#include "wiring/objects/CListManager.h"

#include "model/CPort.h"
#include "platform/archive/CArchive.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/WireConductor.h"
#include "wiring/objects/WiringGeometry.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_SERIAL(CListManager, CObject, 0)

namespace {
// The chain's segments from the head; a chain longer than this is corrupt.
constexpr int kMaxChainWalk = 1 << 20;

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

template <class T> void EraseAll(std::vector<T*>& list, const void* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Lines the segment's moving point (its end, or its start) up with the other along its stored
// direction. False, which ends a straightening run, for a segment without points or direction.
bool AlignSegment(CRealLine& s, bool moveEnd)
{
    if (!s.StartPointObject() || !s.EndPointObject())
        return false;
    CPoint& st = *s.StartPointObject();
    CPoint& en = *s.EndPointObject();
    CPoint& moved = moveEnd ? en : st;
    const CPoint& fixed = moveEnd ? st : en;
    if (s.GetStoredDirection() == CRealLine::kHorizontal)
        moved.y = fixed.y;
    else if (s.GetStoredDirection() == CRealLine::kVertical)
        moved.x = fixed.x;
    else
        return false;
    s.UpdateRect();
    return true;
}
} // namespace

CListManager::CListManager()
{
    SetKind(kKindWire);
    SetUniqueName("ListManager");
}

CListManager::~CListManager()
{
    FreeSegments();
}

void CListManager::SetHead(CRealLine* head)
{
    // Setting the present head again must not free it. A different head frees the whole old chain,
    // so the new chain must not contain a segment of the old one.
    if (m_pHead && m_pHead != head)
        DeleteLines(m_pHead);
    m_pHead = head;
}

CCircuitObj* CListManager::GetConductor() const
{
    return m_pHead ? m_pHead->GetConductor() : nullptr;
}

CRealLine* CListManager::GetHeadLine(CObj* object)
{
    auto* seg = dynamic_cast<CRealLine*>(object);
    // The cast turns null or an object that is no segment into a null result. The step limit ends
    // the walk on a chain whose links run in a circle, which would otherwise never stop.
    for (int n = 0; seg && seg->GetPrev() && n < kMaxChainWalk; ++n)
        seg = seg->GetPrev();
    return seg;
}

CRealLine* CListManager::GetTailLine(CObj* object)
{
    auto* seg = dynamic_cast<CRealLine*>(object);
    for (int n = 0; seg && seg->GetNext() && n < kMaxChainWalk; ++n)
        seg = seg->GetNext();
    return seg;
}

CRealLine* CListManager::GetLastLine() const
{
    return GetTailLine(m_pHead);
}

int CListManager::GetLineCount(CObj* object)
{
    int n = 0;
    for (CRealLine* s = GetHeadLine(object); s; s = s->GetNext())
        ++n;
    return n;
}

CRect CListManager::GetBoundingRect(CObj* object)
{
    CRect r;
    for (CRealLine* s = GetHeadLine(object); s; s = s->GetNext())
        r.UnionRect(r, s->GetRect().Normalized());
    return r;
}

CRect CListManager::OwnRect() const
{
    return GetBoundingRect(m_pHead);
}

void CListManager::SetConductorEnds(CCircuitObj* conductor, int x0, int y0, int x1, int y1)
{
    if (!conductor || conductor->GetTerminalCount() < 2)
        return;
    conductor->GetTerminal(0)->SetPosition(x0, y0);
    conductor->GetTerminal(1)->SetPosition(x1, y1);
}

namespace {
// Ties the circuit to the drawing: terminal 0 goes to the head's start and terminal 1 to the
// tail's end. The argument must be the head itself, because the conductor is read from it without
// a walk back.
void PlaceEnds(CRealLine* head)
{
    if (!head)
        return;
    CRealLine* tail = CListManager::GetTailLine(head);
    const CPoint s = head->GetStartPoint();
    const CPoint e = tail->GetEndPoint();
    CListManager::SetConductorEnds(head->GetConductor(), s.x, s.y, e.x, e.y);
}
} // namespace

CRealLine* CListManager::BuildChain(const std::vector<CRealLine*>& segments, IWireEditor& editor)
{
    if (segments.empty())
        return nullptr;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        segments[i]->SetPrev(i > 0 ? segments[i - 1] : nullptr);
        segments[i]->SetNext(i + 1 < segments.size() ? segments[i + 1] : nullptr);
        segments[i]->UpdateRect();
    }
    SetHead(segments.front());
    // The conductor must sit on the head before PlaceEnds runs, which takes it from there and does
    // nothing without one.
    m_pHead->SetConductor(GetWireConductorFactory().CreateConductor());
    PlaceEnds(m_pHead);
    SetImageFile("RealLine");
    SetKind(kKindWire);
    m_crColor = editor.GetLineColor();
    m_nWidth = editor.GetLineWidth();
    m_nStyle = editor.GetLineType();
    return m_pHead;
}

void CListManager::InsertHeadLine(CRealLine* segment)
{
    if (!segment)
        return;
    CRealLine* old = m_pHead;
    segment->SetPrev(nullptr);
    segment->SetNext(old);
    if (old) {
        // GetConductor looks only at the head, so the conductor moves over to the new head; left
        // on the old one, the wire would seem to have none.
        segment->SetConductor(old->TakeConductor());
        old->SetPrev(segment);
        // Directions alternate along the chain: a horizontal old head gets a vertical segment
        // before it, and any other direction gets a horizontal one.
        segment->SetDirection(old->GetDirection() == CRealLine::kHorizontal ? CRealLine::kVertical
                                                                            : CRealLine::kHorizontal);
        old->UpdateRect();
    }
    // Assigned directly, because SetHead would free the old chain, which now hangs behind the new
    // head.
    m_pHead = segment;
    segment->UpdateRect();
}

void CListManager::AppendLine(CRealLine* segment)
{
    if (!segment)
        return;
    CRealLine* tail = GetLastLine();
    if (!tail) {
        InsertHeadLine(segment);
        return;
    }
    tail->SetNext(segment);
    segment->SetPrev(tail);
    segment->SetNext(nullptr);
    segment->SetDirection(tail->GetDirection() == CRealLine::kHorizontal ? CRealLine::kVertical
                                                                         : CRealLine::kHorizontal);
    tail->UpdateRect();
    segment->UpdateRect();
}

void CListManager::UpdateConductorEnds(CRealLine* segment, IWireEditor& editor)
{
    if (!segment)
        return;
    // Any segment of the chain: dragging a middle one moves the wire's ends through the corners it
    // shares with the legs beside it, and the circuit must end where the wire is drawn.
    if (CListManager* wire = editor.FindWireOfSegment(GetHeadLine(segment)))
        PlaceEnds(wire->GetHead());
}

CPort* CListManager::FindEndTerminal(int x, int y, CCircuitObj* conductor, int* index)
{
    if (!conductor)
        return nullptr;
    // Terminal 0 is tried first and wins where the boxes of both ends overlap; index is left
    // untouched when neither is hit.
    for (int i = 0; i < std::min(2, conductor->GetTerminalCount()); ++i) {
        CPort* t = conductor->GetTerminal(i);
        const CRect box(t->GetX() - 5, t->GetY() - 5, t->GetX() + 5, t->GetY() + 5);
        if (box.PtInRect(CPoint(x, y))) {
            if (index)
                *index = i;
            return t;
        }
    }
    return nullptr;
}

CPort* CListManager::TrackEndTerminal(int x, int y, QPainter* dc, IWireEditor& editor, int hitType,
                                      CCircuitObj* conductor)
{
    if (editor.GetToolMode() == 0)
        return nullptr;
    CPort* t = FindEndTerminal(x, y, conductor);
    CRect& dot = editor.HoverDot();
    if (!t) {
        if (dc && !dot.IsRectNull()) {
            editor.InvalidateLogicalRect(dot);
            dot.SetRectEmpty();
        }
        return nullptr;
    }
    if (dc && hitType == 2 && !editor.IsHoverDotSuppressed()) {
        const CRect box(t->GetX() - 5, t->GetY() - 5, t->GetX() + 5, t->GetY() + 5);
        const CRect v = editor.ScaleRectToView(box);
        dc->save();
        dc->setPen(Qt::NoPen);
        dc->setBrush(ToQColor(0x069606));
        dc->drawEllipse(QRect(v.left, v.top, v.Width(), v.Height()));
        dc->restore();
        // Kept in logical units, not the scaled ones just drawn, because InvalidateLogicalRect is
        // given this rectangle when the pointer leaves.
        dot = box;
    }
    return t;
}

CRealLine* CListManager::HitTest(CRealLine* segment, int x, int y, QPainter* dc, IWireEditor& editor, int hitType)
{
    CRealLine* head = GetHeadLine(segment);
    if (!head)
        return nullptr;
    if (TrackEndTerminal(x, y, dc, editor, hitType, head->GetConductor()))
        return nullptr;
    // The qualified call uses CObj's own test even where the segment class overrides it. The
    // search runs from the head, so at a shared corner the earlier segment is returned.
    for (CRealLine* s = head; s; s = s->GetNext())
        if (s->CObj::HitTest(x, y, dc, nullptr, hitType))
            return s;
    return nullptr;
}

void CListManager::TranslateChain(CRealLine* head, int dx, int dy)
{
    if (!head)
        return;
    // Only the head's start and the ends are shifted. An inner start is the previous segment's
    // end, so shifting it too would move the corner by twice the distance.
    const CPoint s = head->GetStartPoint();
    head->SetStartXY(s.x + dx, s.y + dy);
    for (CRealLine* seg = head; seg; seg = seg->GetNext()) {
        const CPoint e = seg->GetEndPoint();
        seg->SetEndXY(e.x + dx, e.y + dy);
    }
    for (CRealLine* seg = head; seg; seg = seg->GetNext())
        seg->UpdateRect();
}

void CListManager::Straighten(CRealLine* segment, int fromTail)
{
    if (!fromTail) {
        // A corrected end is the start from which the next segment is aligned. Horizontal (0, 0)
        // to (50, 3) followed by vertical (50, 3) to (52, 40) becomes (0, 0) to (50, 0) and (50,
        // 0) to (50, 40).
        CRealLine* line = GetHeadLine(segment);
        while (line && AlignSegment(*line, true))
            line = line->GetNext();
        return;
    }
    // From the tail the starts move instead, so the tail's end stays where it was put and the
    // changes run towards the head.
    CRealLine* line = GetTailLine(segment);
    while (line && AlignSegment(*line, false))
        line = line->GetPrev();
    // The neighbours before each changed start share it; their rectangles follow.
    for (CRealLine* s = GetHeadLine(segment); s; s = s->GetNext())
        s->UpdateRect();
}

void CListManager::RemoveFromEditorLists(CRealLine* segment, IWireEditor* editor)
{
    if (!editor)
        return;
    // Both lists hold bare pointers, so a segment has to leave them before it is deleted.
    EraseAll(editor->ConstructionSegments(), segment);
    EraseAll(editor->Selection(), segment);
}

// Returns the segment that survives, which need not be the one passed in. Neighbours on both sides
// are absorbed into this segment, except that the head absorbs it instead. The loops look again at
// the new neighbour, so a run of several collinear legs collapses into one.
CRealLine* CListManager::MergeCollinear(CRealLine* segment, IWireEditor* editor)
{
    CRealLine* s = segment;
    if (!s)
        return nullptr;
    // Forward: the following segments that continue this one, or have no length.
    while (CRealLine* n = s->GetNext()) {
        if (!(n->GetDirection() == s->GetDirection() || n->IsZeroLength()))
            break;
        // Taking the neighbour's end object drops the corner between them: (0, 0) to (30, 0) and
        // (30, 0) to (80, 0) become (0, 0) to (80, 0). The object itself is taken over, so the
        // segment after it still shares its start.
        s->AttachPoints(s->StartPointObject(), n->EndPointObject());
        s->SetNext(n->GetNext());
        if (n->GetNext())
            n->GetNext()->SetPrev(s);
        RemoveFromEditorLists(n, editor);
        n->SetNext(nullptr);
        n->SetPrev(nullptr);
        delete n;
        s->UpdateRect();
    }
    // Backward: the segments before it, until one turns the corner.
    while (CRealLine* p = s->GetPrev()) {
        if (!(p->GetDirection() == s->GetDirection() || p->IsZeroLength()))
            break;
        if (p->GetPrev()) {
            s->AttachPoints(p->StartPointObject(), s->EndPointObject());
            s->SetPrev(p->GetPrev());
            p->GetPrev()->SetNext(s);
            RemoveFromEditorLists(p, editor);
            p->SetNext(nullptr);
            p->SetPrev(nullptr);
            delete p;
            s->UpdateRect();
            continue;
        }
        // The head keeps its conductor and its place: it absorbs this segment instead. A head
        // without length takes the absorbed segment's direction with its extent.
        if (p->IsZeroLength())
            p->SetDirection(s->GetDirection());
        p->AttachPoints(p->StartPointObject(), s->EndPointObject());
        // The head takes over the links as well as the extent; the segment passed in is then
        // deleted, so a caller must go on with the returned pointer.
        p->SetNext(s->GetNext());
        if (s->GetNext())
            s->GetNext()->SetPrev(p);
        RemoveFromEditorLists(s, editor);
        s->SetNext(nullptr);
        s->SetPrev(nullptr);
        delete s;
        p->UpdateRect();
        return p;
    }
    return s;
}

// An end terminal under the mouse moves that end alone; otherwise the first or last segment moves
// the whole wire. An inner segment is rebuilt from its present rectangle, and dx and dy count for
// it only beside a bend, where the chain is shifted first.
void CListManager::DragLine(CRealLine* g, IWireEditor& editor, int dx, int dy)
{
    if (!g || editor.GetToolMode() == 0)
        return;
    CRealLine* h = GetHeadLine(g);
    CRealLine* t = GetTailLine(g);
    // 1a: an end terminal under the mouse moves only that end. Returns true when the drag ends here.
    auto dragEnd = [&]() -> bool {
        CCircuitObj* conductor = h->GetConductor();
        if (!conductor)
            return false;
        const CPoint mouse = editor.GetDragStart();
        CPort* term = FindEndTerminal(mouse.x, mouse.y, conductor);
        if (!term)
            return false;
        // Copied before the terminal moves, because it is both compared with the chain's ends and
        // used as the base of the new position. An end at (100, 40) dragged by (10, 5) lands at
        // (110, 45), terminal and wire alike.
        const CPoint at = term->GetPosition();
        if (at == h->GetStartPoint()) {
            term->SetPosition(at.x + dx, at.y + dy);
            h->SetStartXY(at.x + dx, at.y + dy);
            h->UpdateRect();
            // Straightening starts at the grabbed end, so that end stays under the mouse and the
            // rest of the chain follows.
            Straighten(h, 0);
            MergeCollinear(h, &editor);
        } else if (at == t->GetEndPoint()) {
            term->SetPosition(at.x + dx, at.y + dy);
            t->SetEndXY(at.x + dx, at.y + dy);
            t->UpdateRect();
            Straighten(t, 1);
            // Merging works from the head, which survives it, while the tail may be deleted; t
            // must not be used after this.
            MergeCollinear(h, &editor);
        }
        // Straightening from the grabbed end moves the other end when a leg is all there is, and
        // the circuit ends where the wire is drawn. The head keeps its place through a merge.
        PlaceEnds(h);
        return true;
    };
    if (g == h || g == t) {
        if (dragEnd())
            return;
        TranslateChain(h, dx, dy);
        UpdateConductorEnds(g, editor);
        return;
    }
    const bool besideBend = (g == h->GetNext() && h->GetHeadBend() == 1) || (g == t->GetPrev() && t->GetBend() == 1);
    if (besideBend) {
        if (dragEnd())
            return;
        TranslateChain(h, dx, dy);
    }
    CRealLine* prev = g->GetPrev();
    CRealLine* next = g->GetNext();
    const CRect r = g->GetRect();
    if (prev && next && g->StartPointObject() && g->EndPointObject()) {
        CPoint& st = *g->StartPointObject(); // prev's end
        CPoint& en = *g->EndPointObject();   // next's start
        // Taken as a copy before st is written, since st is the same point and the nearer side is
        // judged by its old place.
        const CPoint prevEnd = prev->GetEndPoint();
        if (g->GetStoredDirection() == CRealLine::kHorizontal) {
            // The integer divisions put the line on a multiple of 5: top 40 and bottom 53 give 46,
            // then 9, then 45. The vertical case below takes the plain middle.
            const int y = (r.top + r.bottom) / 2 / 5 * 5;
            // Keeps the direction of travel: with sides at 20 and 80 and the previous end at 78,
            // the right side is nearer, so the segment starts at 80 and runs back to 20.
            const bool leftNearer = std::abs(r.left - prevEnd.x) <= std::abs(r.right - prevEnd.x);
            st = CPoint(leftNearer ? r.left : r.right, y);
            en = CPoint(leftNearer ? r.right : r.left, y);
            // Moving the corner would tilt a vertical neighbour, so its far point takes the same
            // x.
            if (prev->GetStoredDirection() == CRealLine::kVertical && prev->StartPointObject())
                prev->StartPointObject()->x = prev->GetEndPoint().x;
            if (next->GetStoredDirection() == CRealLine::kVertical && next->EndPointObject())
                next->EndPointObject()->x = next->StartPointObject()->x;
        } else if (g->GetStoredDirection() == CRealLine::kVertical) {
            const int x = (r.left + r.right) / 2;
            const bool topNearer = std::abs(r.top - prevEnd.y) <= std::abs(r.bottom - prevEnd.y);
            st = CPoint(x, topNearer ? r.top : r.bottom);
            en = CPoint(x, topNearer ? r.bottom : r.top);
            if (prev->GetStoredDirection() == CRealLine::kHorizontal && prev->StartPointObject())
                prev->StartPointObject()->y = prev->GetEndPoint().y;
            if (next->GetStoredDirection() == CRealLine::kHorizontal && next->EndPointObject())
                next->EndPointObject()->y = next->StartPointObject()->y;
        }
        // The far points moved above are shared with the segments beyond the neighbours, so two
        // rectangles on either side are refreshed.
        for (CRealLine* n : {prev, prev->GetPrev(), next, next->GetNext()})
            if (n)
                n->UpdateRect();
    }
    UpdateConductorEnds(g, editor);
}

std::unique_ptr<CListManager> CListManager::CopyFrom(CObj* source, int d)
{
    auto* src = dynamic_cast<CListManager*>(source);
    if (!src)
        return nullptr;
    auto wire = std::make_unique<CListManager>();
    CRealLine* head = DuplicateLines(src->m_pHead, d);
    wire->m_pHead = head;
    if (head) {
        // The copy gets a conductor of its own and takes over only the colour, so the two wires
        // stay separate in the circuit.
        head->SetConductor(GetWireConductorFactory().CreateConductor());
        if (CCircuitObj* from = src->GetConductor())
            GetWireConductorFactory().SetConductorColor(*head->GetConductor(),
                                                        GetWireConductorFactory().GetConductorColor(*from));
        PlaceEnds(head);
    }
    wire->m_crColor = src->m_crColor;
    wire->m_nPair = src->m_nPair;
    wire->m_nWidth = src->m_nWidth;
    wire->m_nStyle = src->m_nStyle;
    wire->SetKind(src->GetKind());
    return wire;
}

CRealLine* CListManager::DuplicateLines(CObj* segment, int d)
{
    CRealLine* srcHead = GetHeadLine(segment);
    CRealLine* head = nullptr;
    CRealLine* prev = nullptr;
    for (CRealLine* s = srcHead; s; s = s->GetNext()) {
        auto* copy = new CRealLine;
        copy->CopyFrom(*s);
        const CPoint e = copy->GetEndPoint();
        if (!prev) {
            const CPoint st = *copy->StartPointObject();
            *copy->StartPointObject() = CPoint(st.x + d, st.y + d);
            head = copy;
        } else {
            // The start becomes the previous copy's end object, which already carries the offset,
            // so it is not shifted again. With d 10 a corner at (100, 40) ends at (110, 50), not
            // (120, 60).
            copy->AttachPoints(prev->EndPointObject(), copy->EndPointObject());
            prev->SetNext(copy);
            copy->SetPrev(prev);
        }
        *copy->EndPointObject() = CPoint(e.x + d, e.y + d);
        prev = copy;
    }
    for (CRealLine* s = head; s; s = s->GetNext())
        s->UpdateRect();
    return head;
}

void CListManager::DeleteLines(CRealLine* segment)
{
    CRealLine* s = GetHeadLine(segment);
    while (s) {
        CRealLine* next = s->GetNext();
        delete s; // its points go with the last segment that holds them, the conductor with the head
        s = next;
    }
}

void CListManager::FreeSegments()
{
    DeleteLines(m_pHead);
    m_pHead = nullptr;
}

void CListManager::ResetSegmentLinks(CRealLine* segment)
{
    for (CRealLine* s = GetHeadLine(segment); s; s = s->GetNext()) {
        s->SetFirstChild(nullptr);
        s->SetNextSibling(nullptr);
        s->SetLinkWord(0, 0);
        s->SetLinkWord(1, 0);
    }
}

void CListManager::CollectDevices(std::vector<CCircuitObj*>& list)
{
    if (CCircuitObj* c = GetConductor())
        list.push_back(c);
}

void CListManager::Draw(QPainter& dc, IWireEditor& editor, CRealLine* segment, float scale)
{
    DrawChain(dc, editor, segment, scale, this, m_crColor, m_nWidth, m_nStyle);
}

void CListManager::DrawChain(QPainter& dc, IWireEditor& editor, CRealLine* segment, float scale,
                             const CListManager* wire, COLORREF colour, std::int32_t width, std::int32_t style)
{
    CRealLine* head = GetHeadLine(segment);
    if (!head)
        return;
    // While simulating, a powered conductor's colour replaces the wire's and selection is not
    // shown; while editing, the selection colour does.
    if (editor.IsSimulating()) {
        CCircuitObj* c = head->GetConductor();
        if (c && c->GetPowered())
            colour = GetWireConductorFactory().GetConductorColor(*c);
    } else {
        for (CObj* o : editor.Selection()) {
            if (o && ((wire && o == wire) || GetHeadLine(o) == head)) {
                colour = kSelectedColour;
                break;
            }
        }
    }
    // Qt draws a pen of width 0 as a one-pixel line, so a wire of no width needs the null pen to
    // stay unseen.
    if (width == 0)
        style = 5; // the null pen
    dc.save();
    QPen pen(ToQColor(colour));
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap); // the dashes end where the pattern says, their gaps stay open
    if (style == 5)
        pen.setStyle(Qt::NoPen);
    dc.setPen(pen);
    for (CRealLine* s = head; s; s = s->GetNext())
        s->Draw(dc, scale, width, style);
    auto endCircle = [&](CPoint p) {
        // A point may lie near the end of the range: kept where the circle's box still fits in it.
        const auto at = [scale](int v) {
            return std::clamp(ClampToInt(double(float(v) * scale)), INT_MIN + 6, INT_MAX - 12);
        };
        const int x = at(p.x);
        const int y = at(p.y);
        dc.drawEllipse(QRect(x - 6, y - 6, 12, 12));
    };
    endCircle(head->GetStartPoint());
    endCircle(GetTailLine(head)->GetEndPoint());
    dc.restore();
}

void CListManager::DrawDragFeedback(QPainter& dc, IWireEditor& editor, CRealLine* segment)
{
    CRealLine* head = GetHeadLine(segment);
    auto& copies = editor.DragFeedbackCopies();
    int& count = editor.DragFeedbackCount();
    if (editor.DragFeedbackReset()) {
        copies.clear();
        count = 0;
        editor.DragFeedbackReset() = false;
    }
    const int style = m_nWidth == 0 ? 5 : m_nStyle;
    dc.save();
    QPen pen(ToQColor(m_crColor));
    pen.setWidth(m_nWidth);
    if (style == 5)
        pen.setStyle(Qt::NoPen);
    dc.setPen(pen);
    // This mode undoes itself: the same stroke drawn twice gives back the pixels beneath, so no
    // background has to be saved.
    dc.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const float zoom = editor.GetZoom();
    if (count++ > 0) {
        for (auto it = copies.rbegin(); it != copies.rend(); ++it)
            (*it)->Draw(dc, zoom, 3, style);
        copies.clear();
    }
    for (CRealLine* s = head; s; s = s->GetNext()) {
        s->Draw(dc, zoom, m_nWidth, style);
        auto copy = std::make_unique<CRealLine>();
        copy->CopyFrom(*s);
        copies.push_back(std::move(copy));
    }
    dc.restore();
}

void CListManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObj::Serialize(ar);
        ar << m_crColor << m_nWidth << m_nPair[0] << m_nPair[1] << m_nStyle;
        if (CCircuitObj* c = GetConductor()) {
            c->Serialize(ar);
        } else {
            // A wire without segments still writes a conductor record, as a reader expects one.
            GetWireConductorFactory().CreateConductor()->Serialize(ar);
        }
        ar << std::int32_t(GetLineCount(m_pHead));
        for (CRealLine* s = m_pHead; s; s = s->GetNext())
            s->Serialize(ar);
        for (std::int32_t v : m_nReserved)
            ar << v;
        return;
    }
    CObj::Serialize(ar);
    ar >> m_crColor >> m_nWidth >> m_nPair[0] >> m_nPair[1] >> m_nStyle;
    std::unique_ptr<CCircuitObj> conductor = GetWireConductorFactory().CreateConductor();
    conductor->Serialize(ar);
    std::int32_t n = 0;
    ar >> n;
    // Checked before a segment is made, so a damaged count cannot start a huge loop. Dividing the
    // remaining bytes avoids an overflow, and testing n > 0 first keeps a negative count from
    // turning into a huge unsigned one.
    if (n > 0 && std::uint64_t(n) > ar.GetRemaining() / kMinSegmentRecordBytes)
        CArchive::ThrowError(CArchiveException::endOfFile, "wire segment count beyond the data");
    // The segments are read into a chain this function owns until the wire takes it whole.
    struct ChainHolder {
        CRealLine* head = nullptr;
        ~ChainHolder() { CListManager::DeleteLines(head); }
    } chain;
    CRealLine* prev = nullptr;
    for (std::int32_t k = 0; k < n; ++k) {
        auto* s = new CRealLine;
        if (!prev) {
            // The holder gets the head before anything is read into it, so an archive exception
            // frees the part of the chain built so far.
            chain.head = s;
            s->AttachPoints(std::make_shared<CPoint>(), std::make_shared<CPoint>());
        } else {
            prev->SetNext(s);
            s->SetPrev(prev);
            s->AttachPoints(prev->EndPointObject(), std::make_shared<CPoint>());
        }
        s->Serialize(ar);
        prev = s;
    }
    for (std::int32_t& v : m_nReserved)
        ar >> v;
    // The old chain goes only after the last read has succeeded, so an exception earlier leaves it
    // in place.
    FreeSegments();
    // A wire of no segments has nothing to draw or conduct: its conductor goes, and the tree
    // drops the wire.
    if (n <= 0)
        return;
    m_pHead = chain.head;
    // The wire owns the chain from here; the holder must forget it or its destructor would free
    // the segments in use.
    chain.head = nullptr;
    m_pHead->SetConductor(std::move(conductor));
    SetImageFile("RealLine");
    // The terminals are placed from the segments just read, whatever positions the conductor's
    // record held.
    PlaceEnds(m_pHead);
}
