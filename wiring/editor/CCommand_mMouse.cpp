// The mouse and key handlers of the command processor: selecting and dragging, area selection,
// resizing shapes, the shape and text tools, handing presses and releases to the parts while
// simulating, the palette drop and taking over another view's copy buffer. The wire being drawn in
// connect mode is in CCommand_mWire.cpp; the drags' feedback, kept as state here, is painted by
// CCommand_mFeedback.cpp.
#include "model/CSimEngine.h"
#include "platform/archive/CArchive.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CCommand_mInternal.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/parts/CPartFactory.h"

#include <QCursor>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <limits>

namespace {
bool MouseToolIsShapeTool(std::int32_t mode)
{
    return mode == CRealDoc::kToolLine || mode == CRealDoc::kToolRectangle || mode == CRealDoc::kToolRoundRectangle ||
           mode == CRealDoc::kToolCircle || mode == CRealDoc::kToolArrow;
}

void MouseToolSetCursor(Qt::CursorShape shape)
{
    CWiringContext::Current().Host().SetCursor(QCursor(shape));
}

// The state and the device records of every part of the drawing, groups included: what operating
// a part with the mouse can change, without the pictures a whole file image would carry.
std::vector<std::uint8_t> MouseToolOperatingImage(CRealDoc* document)
{
    CArchive ar;
    for (CObj* o : document->GetTree().AllObjects())
        if (auto* part = dynamic_cast<CTerminalObj*>(o)) {
            ar << part->GetState();
            for (ICirDevice* d : part->Devices())
                d->SerializeDevice(ar);
        }
    return ar.TakeBuffer();
}
} // namespace

// ---- Hit testing ----

CObj* CCommand_m::HitAt(CPoint page, int hitType, CRealDoc* document, IRealEditView* view)
{
    if (!document)
        return nullptr;
    CTreeManager& tree = document->GetTree();
    // A part hit may act on the drawing (a switch operated while simulating): walk a copy.
    const std::vector<CObj*> roots = tree.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        CObj* root = *it;
        // The window's marker texts lie on top of everything, but they are notices, not the drawing:
        // a button under "On Simulation" is pressed through it.
        if (!root || (view && view->IsNotice(root)))
            continue;
        // A running drawing is operated: a wire, shape or text over a button takes no click meant for it.
        if (document->IsSimulating() && IsDrawnOnly(root))
            continue;
        CObj* hit = nullptr;
        // An object being placed from the palette is always tested as held under the mouse.
        const int type = root->IsPlacing() ? kHitHeld : hitType;
        tree.HitTestTree(page.x, page.y, view, *this, root, hit, type, nullptr);
        if (!hit)
            continue;
        if (dynamic_cast<CListManager*>(root) && dynamic_cast<CRealLine*>(hit))
            return hit;
        return root;
    }
    return nullptr;
}

int CCommand_m::HitResizeHandle(CPoint point, CObj* shape)
{
    if (!shape)
        return 0;
    const CRect r = shape->GetObjRect();
    const int cx = int((std::int64_t(r.left) + r.right) / 2);
    const int cy = int((std::int64_t(r.top) + r.bottom) / 2);
    struct Handle {
        CPoint centre;
        Qt::CursorShape cursor;
    };
    const Handle handles[8] = {
        {{r.left, r.top}, Qt::SizeFDiagCursor},    {{r.left, cy}, Qt::SizeHorCursor},
        {{r.left, r.bottom}, Qt::SizeBDiagCursor}, {{cx, r.top}, Qt::SizeVerCursor},
        {{cx, r.bottom}, Qt::SizeVerCursor},       {{r.right, r.top}, Qt::SizeBDiagCursor},
        {{r.right, cy}, Qt::SizeHorCursor},        {{r.right, r.bottom}, Qt::SizeFDiagCursor},
    };
    for (int i = 0; i < 8; ++i) {
        // 20 x 20 around the handle, in 64 bits so that a shape at the edge of the range cannot wrap.
        const std::int64_t dx = std::int64_t(point.x) - handles[i].centre.x;
        const std::int64_t dy = std::int64_t(point.y) - handles[i].centre.y;
        if (dx >= -10 && dx < 10 && dy >= -10 && dy < 10) {
            MouseToolSetCursor(handles[i].cursor);
            return i + 1;
        }
    }
    return 0;
}

// ---- Left button ----

void CCommand_m::OnLButtonDown(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view)
{
    if (!document)
        return;
    // The click before, quicker than a step, ends before this one begins.
    LetGoAfterStep(document, view);
    Use(document, view);
    m_nCtrlAdded = 0;
    m_nFeedbackCount = 0;
    m_nMoveCount = 0;
    m_nButtonDown = 1;
    m_nButtonHeld = 1;
    m_lastClient = point;
    point = Snap(point);
    const std::int32_t mode = document->GetToolMode();
    const bool ctrl = (flags & kFlagControl) != 0;

    if (mode == CRealDoc::kToolSelect || mode == CRealDoc::kToolSimulation) {
        // While simulating the press still reaches the parts: that is how switches are operated.
        const CPoint p = ViewToPage(point, document, view);
        m_nDragArmed = 1;
        m_bFeedbackReset = true;
        m_pressPoint = p;
        m_nPressReleased = 0;
        m_nPressInRun = document->IsSimulating() ? 1 : 0;
        m_nPressStep = document->GetSimEngine().GetStepsDone();
        // On a stopped drawing a press may operate a part (a breaker switched on): what it can
        // change is noted first, so that the release can tell an operation from a click.
        m_pressImage.clear();
        if (!document->IsSimulating())
            m_pressImage = MouseToolOperatingImage(document);
        CObj* o = HitAt(p, kHitLeftDown, document, view);
        if (o && !m_selection.empty()) {
            m_dragStart = p;
            auto it = std::find(m_selection.begin(), m_selection.end(), o);
            if (it != m_selection.end()) {
                if (ctrl) {
                    m_selection.erase(it);
                    m_nCtrlAdded = 1;
                } else if (o->GetKind() == kKindRectangle) {
                    m_nResizeHandle = HitResizeHandle(p, o);
                }
            } else if (ctrl) {
                m_selection.push_back(o);
                m_nCtrlAdded = 1;
            } else {
                m_selection.assign(1, o);
            }
        } else if (o) {
            m_selection.assign(1, o);
            m_dragStart = p;
            if (o->GetKind() == kKindRectangle)
                m_nResizeHandle = HitResizeHandle(p, o);
        } else {
            m_selection.clear();
            m_dragStart = p;
            m_nBandActive = 1;
            m_rubberBand = CRect(p.x, p.y, p.x, p.y);
        }
        m_moveFeedback.clear();
        if (view)
            view->RedrawAll();
        return;
    }

    // Everything below edits the drawing.
    if (document->IsSimulating())
        return;

    if (mode == CRealDoc::kToolConnect) {
        m_selection.clear();
        const CPoint p = Snap(ViewToPage(point, document, view));
        CRealLine* segment = nullptr;
        if (m_nWireClicks == 0 || m_pendingSegments.empty()) {
            FreePendingSegments();
            segment = new CRealLine(std::make_shared<CPoint>(p));
            segment->SetEndPoint(std::make_shared<CPoint>(p));
        } else {
            CRealLine* previous = m_pendingSegments.back();
            const int index = int(m_pendingSegments.size()) - 1;
            segment = new CRealLine(previous->EndPointObject());
            segment->SetEndPoint(std::make_shared<CPoint>(p));
            segment->SetDirection(ComputeSegmentDirection(previous, index));
            previous->SetNext(segment);
            segment->SetPrev(previous);
        }
        segment->UpdateRect();
        m_pendingSegments.push_back(segment);
        ++m_nWireClicks;
        m_lastWirePoint = p;
        if (view)
            view->RedrawAll();
        return;
    }

    if (MouseToolIsShapeTool(mode)) {
        m_selection.clear();
        const CPoint p = ViewToPage(point, document, view);
        delete m_pDrawing;
        auto* shape = new CRectObj;
        shape->SetShape(mode);
        shape->MoveTo(CRect(p.x, p.y, p.x, p.y), 0);
        m_pDrawing = shape;
        m_toolStart = p;
        return;
    }

    if (mode == CRealDoc::kToolText) {
        m_selection.clear();
        const CPoint p = ViewToPage(point, document, view);
        auto text = std::make_unique<CObjFont>(CObjFont::kFreeText, 1, std::string());
        text->SetImageFile("Font"); // as the factory names every text it makes
        text->MoveTo(CRect(p.x, p.y, p.x, p.y), 0);
        CObj* added = document->AddRootObject(std::move(text));
        m_selection.push_back(added);
        document->SetToolMode(CRealDoc::kToolSelect);
        document->SetModifiedFlag(true);
        // A new text is an edit like any other: undo takes it away again.
        PushAfterEdit(document);
        if (view)
            view->RedrawAll();
    }
}

void CCommand_m::OnMouseMove(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view)
{
    (void)flags;
    if (!document)
        return;
    Use(document, view);
    if (m_nPressInRun && !document->IsSimulating())
        EndRunPress(); // whoever stopped the run
    m_lastClient = point;
    point = Snap(point);
    ++m_nMoveCount;
    DropFromCatalogue(point.x, point.y, document, view);

    const CPoint p = ViewToPage(point, document, view);

    CObj* under = HitAt(p, m_nButtonHeld ? kHitHeld : kHitMove, document, view);
    if (under && under->GetKind() == kKindRectangle && HitResizeHandle(p, under) == 0)
        MouseToolSetCursor(Qt::ArrowCursor);

    const std::int32_t mode = document->GetToolMode();
    const bool simulating = document->IsSimulating() != 0;
    if (mode == CRealDoc::kToolSelect) {
        if (!m_nDragArmed || simulating)
            return;
        if (!m_selection.empty()) {
            DragSelection(p, document);
        } else {
            m_nDragged = 1;
            m_rubberBand = CRect(m_dragStart.x, m_dragStart.y, p.x, p.y);
        }
        if (view)
            view->RedrawAll();
        return;
    }
    if (mode == CRealDoc::kToolSimulation) {
        if (m_nDragArmed && m_selection.empty())
            m_nDragged = 1;
        return;
    }
    if (simulating)
        return;
    if (mode == CRealDoc::kToolConnect) {
        if (!m_pendingSegments.empty()) {
            FollowWire(p);
            if (view)
                view->RedrawAll();
        }
        return;
    }
    if (MouseToolIsShapeTool(mode) && m_pDrawing) {
        m_pDrawing->MoveTo(CRect(m_toolStart.x, m_toolStart.y, p.x, p.y), 0);
        if (view)
            view->RedrawAll();
    }
}

void CCommand_m::DragSelection(CPoint page, CRealDoc* document)
{
    CPoint d(Snap(page.x - m_dragStart.x), Snap(page.y - m_dragStart.y));
    // A move below half a grid step changes nothing: no drag yet, so a plain click on an object
    // neither marks the drawing modified nor leaves an undo step.
    if (d.x == 0 && d.y == 0)
        return;
    CTreeManager& tree = document->GetTree();
    std::vector<CObj*> moving;
    if (m_selection.size() == 1) {
        if (m_selection.front() && !m_selection.front()->IsLocked())
            moving.push_back(m_selection.front());
    } else {
        for (CObj* o : m_selection)
            if (o && !o->IsLocked() && !IsLabelOfSelectedPart(o))
                moving.push_back(o);
    }
    // At the drawing area's edge the selection goes no further: what lies there stops, and a drag
    // that can move nothing changes nothing (no undo step, no label taken out of the layout).
    if (m_nResizeHandle == 0 && !moving.empty()) {
        const CPoint reachable = ReachableOffset(tree, moving, d);
        if (reachable.x == 0 && reachable.y == 0)
            return;
        d = reachable;
    }
    if (m_selection.size() != 1)
        m_nMultiMove = 1;
    ReleasePressBeforeDrag(document);
    m_moveFeedback.clear();
    if (m_nResizeHandle != 0) {
        for (CObj* o : moving) {
            if (!commandm::MouseToolContains(m_selection, o))
                continue;
            tree.ResizeObjects(o, d.x, d.y, m_nResizeHandle);
            MarkMovedByUser(o);
        }
    } else {
        d = MoveInsideArea(tree, moving, d);
    }
    for (CObj* o : moving) {
        // An entry the move took out of the selection may be gone: it is not looked at.
        if (!commandm::MouseToolContains(m_selection, o))
            continue;
        if (!dynamic_cast<CListManager*>(o) && !dynamic_cast<CRealLine*>(o))
            m_moveFeedback.push_back(o->GetObjRect());
    }
    m_dragStart.Offset(d.x, d.y);
    m_nDragged = 1;
    if (!moving.empty())
        m_nDragChanged = 1;
}

CPoint CCommand_m::ReachableOffset(const CTreeManager& tree, const std::vector<CObj*>& moving, CPoint d)
{
    // A placement stays inside the drawing area (CImageProcessing's bounds): the offset is cut to
    // what every moving object can travel, in whole grid steps, towards the edge it would cross.
    const auto stepsOf = [](int v) { return v / 5 * 5; };
    for (CObj* o : moving) {
        // An object is measured with what lies below it, not with the objects linked after it.
        CObj* next = o->GetNextSibling();
        o->SetNextSibling(nullptr);
        const CRect r =
            tree.GetBoundingRect(o, CRect(std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                                          std::numeric_limits<int>::min(), std::numeric_limits<int>::min()));
        o->SetNextSibling(next);
        if (r.left > r.right || r.top > r.bottom)
            continue;
        if (d.x > 0)
            d.x = std::min(d.x, stepsOf(std::max(0, CImageProcessing::kMaxX - r.right)));
        else if (d.x < 0)
            d.x = std::max(d.x, -stepsOf(std::max(0, r.left - CImageProcessing::kMinX)));
        if (d.y > 0)
            d.y = std::min(d.y, stepsOf(std::max(0, CImageProcessing::kMaxY - r.bottom)));
        else if (d.y < 0)
            d.y = std::max(d.y, -stepsOf(std::max(0, r.top - CImageProcessing::kMinY)));
    }
    return d;
}

CPoint CCommand_m::MoveInsideArea(CTreeManager& tree, const std::vector<CObj*>& moving, CPoint d)
{
    // The objects move as one: the offset is what every one of them can travel, so that one at the
    // edge stops them all and none moves into another.
    d = ReachableOffset(tree, moving, d);
    if (d.x == 0 && d.y == 0)
        return d;
    for (CObj* o : moving) {
        // Dragging a wire's end joins legs that then continue each other: the legs absorbed are
        // deleted and leave the selection, so an entry no longer selected may be gone.
        if (!commandm::MouseToolContains(m_selection, o))
            continue;
        // One object moves with what lies below it, not with the objects linked after it.
        CObj* next = o->GetNextSibling();
        o->SetNextSibling(nullptr);
        tree.MoveObjects(o, d.x, d.y, *this);
        MarkMovedByUser(o);
        if (commandm::MouseToolContains(m_selection, o))
            o->SetNextSibling(next);
    }
    return d;
}

void CCommand_m::ReleasePressBeforeDrag(CRealDoc* document)
{
    if (m_nPressReleased)
        return;
    m_nPressReleased = 1;
    // A drag moves a part, it does not hold its button in: a contactor gripped by its test button
    // would otherwise travel pulled in, and be dropped so wherever the release misses the button.
    HitAt(m_pressPoint, m_nCtrlAdded ? kHitLeftUpCtrl : kHitLeftUp, document, m_pView);
}

bool CCommand_m::IsOperatedSincePress(CRealDoc* document) const
{
    return !m_pressImage.empty() && !document->IsSimulating() && MouseToolOperatingImage(document) != m_pressImage;
}

bool CCommand_m::IsLabelOfSelectedPart(const CObj* object) const
{
    const auto* label = dynamic_cast<const CObjFont*>(object);
    if (!label || label->GetOwnerSerial() == 0.0)
        return false;
    for (const CObj* o : m_selection) {
        if (!o || o == object)
            continue;
        if (o->GetNameLabel() == label || o->GetCurrentLabel() == label || o->GetVoltageLabel() == label)
            return true;
    }
    return false;
}

void CCommand_m::OnLButtonUp(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view)
{
    (void)flags;
    if (!document)
        return;
    Use(document, view);
    if (m_nPressInRun && !document->IsSimulating())
        EndRunPress();
    // A press the run has not stepped over yet would come and go unseen: its release waits.
    const bool unseen = m_nPressInRun && !m_nPressReleased && document->GetSimEngine().IsRunning() &&
                        document->GetSimEngine().GetStepsDone() == m_nPressStep;
    m_nPressInRun = 0;
    std::int32_t mode = document->GetToolMode();
    m_nButtonDown = 0;
    m_nButtonHeld = 0;
    point = Snap(point);
    const CPoint p = ViewToPage(point, document, view);
    // The release reaches the parts before the snapshot: a button let go springs back first, and
    // the drawing the snapshot keeps is the one the learner sees.
    // The release belongs to what was pressed, running or stopped: a button let go off its spot
    // (after a band dragged from it, or over another part) springs back all the same, and nothing
    // under the mouse gets a release it was never pressed for, which a motor starter would take for
    // a push of its plunger.
    const int releaseHit = m_nCtrlAdded ? kHitLeftUpCtrl : kHitLeftUp;
    if (unseen)
        m_nWaitingRelease = releaseHit;
    else if (!m_nPressReleased)
        HitAt(m_pressPoint, releaseHit, document, view);
    m_nPressReleased = 1;
    // A part dropped from the palette is placed once the button is let go; the flag belongs to the
    // gesture, never to a snapshot or a file.
    for (CObj* o : m_selection)
        if (o)
            o->SetPlacing(0);
    const bool moved = m_nDragged && m_nDragChanged && !document->IsSimulating();
    // Operating a part of a stopped drawing (a breaker switched on, a selector turned) changes what
    // the file keeps and the next run starts from: an edit like a move.
    const bool operated = IsOperatedSincePress(document);
    m_pressImage.clear();
    if (moved || operated) {
        if (mode == CRealDoc::kToolSelect)
            PushAfterEdit(document);
        document->SetModifiedFlag(true);
    }
    m_nDragChanged = 0;

    if (mode == CRealDoc::kToolConnect) {
        ConnectSelectedWires(p, document, view);
    } else if (mode == CRealDoc::kToolSelect || mode == CRealDoc::kToolSimulation) {
        if (m_nDragged && m_nBandActive) {
            SelectInBand(p, document);
            m_rubberBand = CRect(0, 0, 0, 0);
            m_nBandActive = 0;
            m_nDragged = 0;
        } else if (m_nDragged) {
            m_nDragged = 0;
        }
        m_nBandActive = 0;
        m_nDragArmed = 0;
        m_nMultiMove = 0;
        m_moveFeedback.clear();
        if (view)
            view->RedrawAll();
    } else if (mode == CRealDoc::kToolText) {
        m_nDragArmed = 0;
        document->SetToolMode(CRealDoc::kToolSelect);
        if (m_pDrawing) {
            CObj* added = document->AddRootObject(std::unique_ptr<CObj>(m_pDrawing));
            m_pDrawing = nullptr;
            m_selection.push_back(added);
        }
    } else if (MouseToolIsShapeTool(mode)) {
        if (m_pDrawing && !document->IsSimulating())
            CompleteShape(document);
        m_nDragArmed = 0;
        document->SetToolMode(CRealDoc::kToolSelect);
        if (view)
            view->RedrawAll();
    }

    m_nCtrlAdded = 0;
    m_nResizeHandle = 0;
}

void CCommand_m::SelectInBand(CPoint page, CRealDoc* document)
{
    CRect band(m_dragStart.x, m_dragStart.y, page.x, page.y);
    band.NormalizeRect();
    for (CObj* root : document->GetTree().Roots()) {
        if (!root || commandm::MouseToolContains(m_selection, root) || (m_pView && m_pView->IsNotice(root)))
            continue;
        const CRect r = root->GetObjRect().Normalized();
        // The band is a region: its right and bottom edges lie outside it.
        if (band.PtInRect(CPoint(r.left, r.top)) && band.PtInRect(CPoint(r.right, r.bottom)))
            m_selection.push_back(root);
    }
}

void CCommand_m::CompleteShape(CRealDoc* document)
{
    CRect r = m_pDrawing->GetObjRect();
    const std::int64_t width = std::llabs(std::int64_t(r.right) - r.left);
    const std::int64_t height = std::llabs(std::int64_t(r.bottom) - r.top);
    // A shape drawn flat or by a click alone still gets an extent that can be seen and hit.
    if (width > 4 && height < 5) {
        if (r.top < r.bottom) {
            r.top -= 2;
            r.bottom += 2;
        } else {
            r.top += 2;
            r.bottom -= 2;
        }
    } else if (width <= 4) {
        if (r.left < r.right) {
            r.left -= 2;
            r.right += 2;
        } else {
            r.left += 2;
            r.right -= 2;
        }
    }
    m_pDrawing->MoveTo(r, 0);
    CObj* added = document->AddRootObject(std::unique_ptr<CObj>(m_pDrawing));
    m_pDrawing = nullptr;
    m_selection.push_back(added);
    document->SetModifiedFlag(true);
    // A new shape is an edit like any other: undo takes it away again.
    PushAfterEdit(document);
}

// ---- Right button, double click, keys ----

void CCommand_m::OnRButtonDown(unsigned flags, CPoint point, CRealDoc* document, IRealEditView* view)
{
    (void)flags;
    if (!document)
        return;
    Use(document, view);
    m_nFeedbackCount = 0;
    m_nMoveCount = 0;
    const std::int32_t mode = document->GetToolMode();
    if (mode == CRealDoc::kToolSelect || mode == CRealDoc::kToolSimulation) {
        HitAt(ViewToPage(Snap(point), document, view), kHitRightDown, document, view);
        PushAfterEdit(document);
    } else if (mode != CRealDoc::kToolConnect) {
        return;
    }
    ShowContextMenu(point, view);
}

void CCommand_m::OnLButtonDblClk(unsigned, CPoint, CRealDoc* document, IRealEditView* view)
{
    if (!document || document->IsSimulating())
        return;
    Use(document, view);
    const std::int32_t mode = document->GetToolMode();
    if (mode == CRealDoc::kToolConnect) {
        // The wire is pinned onto its terminals inside FinishWire, before its undo snapshot.
        FinishWire(document, view);
        m_selection.clear();
        return;
    }
    if (mode == CRealDoc::kToolSelect) {
        ShowProperties(document, view);
        if (view)
            view->RedrawAll();
    }
}

void CCommand_m::OnKey(int keyCode, CRealDoc* document, IRealEditView* view)
{
    if (keyCode == kKeyEscape)
        CancelWire(document, view);
}

// ---- Palette drop and the copy buffer of other views ----

int CCommand_m::ReadDecimalAt(const std::string& text, std::size_t position)
{
    std::size_t i = position;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return int(negative ? -value : value);
}

void CCommand_m::DropFromCatalogue(int x, int y, CRealDoc* document, IRealEditView* view)
{
    if (!document || !view || !view->IsActiveView())
        return;
    if (document->IsSimulating()) {
        // Nothing is placed into a running drawing, and the request does not wait for the run's end.
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
        m_dragStart = CPoint(x, y);
        m_nDragArmed = 0;
        m_nBandActive = 0;
        m_nDragged = 0;
        return;
    }
    if (document->GetToolMode() != CRealDoc::kToolSelect)
        return;
    const std::string request = CRealShareSlots::Get(CRealShareSlots::kDropSlot);
    if (request.find("true") == std::string::npos || !view->IsCursorInClient())
        return;
    const int kind = ReadDecimalAt(request, 5);

    CObjInfo info;
    document->GetDefaultInfo(info);
    std::unique_ptr<CObj> part;
    if (auto* parts = dynamic_cast<CPartFactory*>(&document->GetFactory()))
        part = parts->CreateObjectByType(kind, 1, 1, &info);
    else
        part = document->GetFactory().CreateObjectByType(kind, 1, 1);
    // The request is used up either way: a kind this program does not make places nothing.
    CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
    if (!part)
        return;
    part->SetPlacing(1);
    const CRect r = part->GetObjRect().Normalized();
    const int w = r.Width();
    const int h = r.Height();
    // Centred on the client point taken as a page point: the drag that follows brings it under the
    // cursor at the next move.
    const int left = Snap(x - w / 2);
    const int top = Snap(y - h / 2);
    part->MoveTo(CRect(left, top, left + w, top + h), 0);
    CObj* placed = document->AddRootObject(std::move(part));
    m_selection.assign(1, placed);

    m_dragStart = CPoint(x, y);
    m_nDragArmed = 1;
    m_nBandActive = 0;
    m_nDragged = 1;
    m_nDragChanged = 1;
    // The drag of a drop began with no press in this view: there is no press to let go of before it
    // moves, and nothing was operated.
    m_nPressReleased = 1;
    m_pressImage.clear();
    document->SetModifiedFlag(true);
}

void CCommand_m::PublishClipboard(const CCommand_m* processor)
{
    CRealShareSlots::Set(CRealShareSlots::kClipboardSlot,
                         processor ? std::to_string(processor->GetClipboardId()) : std::string());
}

void CCommand_m::ImportClipboard()
{
    const std::string text = CRealShareSlots::Get(CRealShareSlots::kClipboardSlot);
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const long long id = std::stoll(text);
    if (id <= 0 || id > INT_MAX || id == m_nClipboardId)
        return;
    CCommand_m* other = FindProcessor(int(id));
    if (!other || other == this || other->m_clipboard.empty())
        return;
    CRealDoc* source = m_pDocument ? m_pDocument : other->m_pDocument;
    if (!source)
        return;
    CTreeManager& tree = source->GetTree();
    FreeObjects(m_clipboard);
    PublishClipboard(nullptr);
    for (CObj* entry : other->m_clipboard)
        if (CObj* copy = entry ? tree.CloneChain(entry, 0) : nullptr)
            m_clipboard.push_back(copy);
    PublishClipboard(this);
}
