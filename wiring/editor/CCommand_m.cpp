#include "wiring/editor/CCommand_m.h"

#include "model/CSimEngine.h"

#include "platform/doc/IUserPrompt.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManager.h"

#include <QPainter>

#include <cmath>
#include <map>

IMPLEMENT_DYNAMIC(CCommand_m, CObject)

// The live processors by clipboard identifier. Views copy between each other through this number
// only, so a closed view's processor can never be reached through a stale address.
std::map<int, CCommand_m*>& CCommand_m::Registry()
{
    static std::map<int, CCommand_m*> registry;
    return registry;
}

CCommand_m::CCommand_m(IRealEditorHost* host) : m_pHost(host)
{
    static int lastId = 0;
    m_nClipboardId = ++lastId;
    Registry()[m_nClipboardId] = this;
}

CCommand_m::~CCommand_m()
{
    Registry().erase(m_nClipboardId);
    FreeObjects(m_clipboard);
    for (CRealLine* head : m_discardedChains)
        if (head)
            CListManager::DeleteLines(head);
    m_discardedChains.clear();
    FreePendingSegments();
    delete m_pDrawing;
    m_pDrawing = nullptr;
}

CCommand_m* CCommand_m::FindProcessor(int id)
{
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

void CCommand_m::Use(CRealDoc* document, IRealEditView* view)
{
    if (document)
        m_pDocument = document;
    if (view)
        m_pView = view;
}

bool CCommand_m::Refused(CRealDoc* document, bool needSelectMode) const
{
    if (!document)
        return true;
    if (document->IsSimulating())
        return true;
    return needSelectMode && document->GetToolMode() != CRealDoc::kToolSelect;
}

void CCommand_m::FreeObjects(std::vector<CObj*>& objects)
{
    for (CObj* object : objects)
        DeleteOwnedTree(object);
    objects.clear();
}

void CCommand_m::DeleteOwnedTree(CObj* object)
{
    if (!object)
        return;
    // Pre-order walk of the object, what lies below it and its following siblings; deleted from the
    // last found, so that no node is reached after its parent went.
    std::vector<CObj*> nodes;
    std::vector<CObj*> stack{object};
    while (!stack.empty()) {
        CObj* o = stack.back();
        stack.pop_back();
        nodes.push_back(o);
        if (o->GetNextSibling())
            stack.push_back(o->GetNextSibling());
        if (o->GetFirstChild())
            stack.push_back(o->GetFirstChild());
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        CObj* o = *it;
        o->SetFirstChild(nullptr);
        o->SetNextSibling(nullptr);
        // A bare segment is one link of a chain that owns its points: the chain goes as a whole.
        if (auto* segment = dynamic_cast<CRealLine*>(o))
            CListManager::DeleteLines(segment);
        else
            delete o; // a wire frees its own chain
    }
}

void CCommand_m::FreePendingSegments()
{
    // The segments under construction are not linked into a wire yet: each is its own object.
    for (CRealLine* segment : m_pendingSegments) {
        if (!segment)
            continue;
        segment->SetPrev(nullptr);
        segment->SetNext(nullptr);
        delete segment;
    }
    m_pendingSegments.clear();
}

void CCommand_m::ShowMessage(const char* text)
{
    if (m_pHost)
        m_pHost->Prompt().MessageBox(text, {}, PromptButtons::ok, PromptIcon::none);
}

int CCommand_m::Snap(int v)
{
    int snapped = v / 5 * 5;
    // The remainder carries the sign of v: only a positive remainder above 2.5 rounds up.
    if (v % 5 > 2)
        snapped += 5;
    return snapped;
}

CPoint CCommand_m::ScrollShift(CRealDoc* document, IRealEditView* view)
{
    if (!document || !view)
        return {0, 0};
    CPoint origin{0, 0};
    if (view->GetClientPageOrigin(origin))
        return {-origin.x, -origin.y};
    const float zoom = document->GetZoom();
    const CSize page = document->GetPageSize();
    const CSize client = view->GetClientSize();
    const CPoint scroll = view->GetScrollPosition();
    CPoint shift{0, 0};
    if (static_cast<float>(page.cx) * zoom >= static_cast<float>(client.cx))
        shift.x = scroll.x;
    if (static_cast<float>(page.cy) * zoom >= static_cast<float>(client.cy))
        shift.y = scroll.y;
    return shift;
}

CPoint CCommand_m::ViewToPage(CPoint client, CRealDoc* document, IRealEditView* view) const
{
    const CPoint snapped = Snap(client);
    const CPoint shift = ScrollShift(document, view);
    const float zoom = document ? document->GetZoom() : 1.0f;
    // A zoom of 0 (a stored 0 is given back as it is) would divide by zero: the page point is then
    // taken unzoomed.
    const float divisor = zoom > 0.0f ? zoom : 1.0f;
    const auto toPage = [divisor](int v) {
        const float page = std::trunc(static_cast<float>(v) / divisor);
        return static_cast<int>(page);
    };
    return {toPage(snapped.x + shift.x), toPage(snapped.y + shift.y)};
}

// ---- IWireEditor ----

std::int32_t CCommand_m::GetToolMode() const
{
    return m_pDocument ? m_pDocument->GetToolMode() : CRealDoc::kToolSelect;
}

std::int32_t CCommand_m::IsSimulating() const
{
    return m_pDocument ? m_pDocument->IsSimulating() : 0;
}

float CCommand_m::GetZoom() const
{
    return m_pDocument ? m_pDocument->GetZoom() : 1.0f;
}

CListManager* CCommand_m::FindWireOfSegment(const CRealLine* segment)
{
    return m_pDocument ? m_pDocument->GetTree().FindWireOfSegment(segment) : nullptr;
}

COLORREF CCommand_m::GetLineColor() const
{
    return m_pView ? m_pView->GetLineColor() : 0;
}

std::int32_t CCommand_m::GetLineWidth() const
{
    return m_pView ? m_pView->GetLineWidth() : 2;
}

std::int32_t CCommand_m::GetLineType() const
{
    return m_pView ? m_pView->GetLineType() : 0;
}

bool CCommand_m::IsHoverDotSuppressed() const
{
    // While the button is held the drag feedback owns the view; a hover dot would be left behind.
    return m_nButtonHeld != 0;
}

CRect CCommand_m::ScaleRectToView(const CRect& logical)
{
    CRect r = ScaleRect(logical);
    const CPoint shift = ScrollShift(m_pDocument, m_pView);
    r.OffsetRect(-shift.x, -shift.y);
    return r;
}

void CCommand_m::InvalidateLogicalRect(const CRect& logical)
{
    if (m_pView)
        m_pView->InvalidateDeviceRect(ScaleRectToView(logical).Normalized());
}

// ---- IWiringView ----

CPoint CCommand_m::ApplyScrollOffset(QPainter& dc)
{
    const CPoint shift = ScrollShift(m_pDocument, m_pView);
    dc.translate(-shift.x, -shift.y);
    m_appliedOrigin.x += shift.x;
    m_appliedOrigin.y += shift.y;
    return shift;
}

CRect CCommand_m::ScaleRect(const CRect& rect)
{
    const float zoom = GetZoom();
    const auto scale = [zoom](int v) { return static_cast<int>(std::trunc(static_cast<float>(v) * zoom)); };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}

void CCommand_m::ResetWindowOrg(QPainter& dc)
{
    // Takes back exactly the shifts applied, so that a transform the painter had before stays.
    dc.translate(m_appliedOrigin.x, m_appliedOrigin.y);
    m_appliedOrigin = {0, 0};
}

bool CCommand_m::IsDrawnOnly(const CObj* object)
{
    // Texts and labels are shapes too (CObjFont).
    return IsWireOrSegment(object) || dynamic_cast<const CRectObj*>(object);
}

void CCommand_m::LetGoBeforeRun(CRealDoc* document, IRealEditView* view)
{
    if (!document || !m_nButtonHeld || document->IsSimulating())
        return;
    OnLButtonUp(m_nCtrlAdded ? kFlagControl : 0u, m_lastClient, document, view);
}

void CCommand_m::LetGoAfterStep(CRealDoc* document, IRealEditView* view, bool beforeStep)
{
    if (!document || !m_nWaitingRelease)
        return;
    // Before a step, only once a step has run with the part held.
    if (beforeStep && document->GetSimEngine().GetStepsDone() == m_nPressStep)
        return;
    const int hit = m_nWaitingRelease;
    m_nWaitingRelease = 0;
    Use(document, view);
    HitAt(m_pressPoint, hit, document, view);
    if (view)
        view->RedrawAll();
}

void CCommand_m::EndRunPress()
{
    // The stop puts the part back itself.
    m_nWaitingRelease = 0;
    if (!m_nPressInRun)
        return;
    m_nPressInRun = 0;
    // The stop has put every part back as the run found it; a release now would be taken for a
    // new push (a motor starter pulls in), a drag would move the part over the stopped drawing.
    m_nPressReleased = 1;
    m_pressImage.clear();
    m_nButtonDown = 0;
    m_nButtonHeld = 0;
    m_nDragArmed = 0;
    m_nDragged = 0;
    m_nDragChanged = 0;
    m_nBandActive = 0;
    m_rubberBand = CRect(0, 0, 0, 0);
    m_nMultiMove = 0;
    m_nCtrlAdded = 0;
    m_nResizeHandle = 0;
    m_moveFeedback.clear();
}
