#include "wiring/objects/CTreeManager.h"

#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "platform/archive/CArchive.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/WiringServices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

IMPLEMENT_SERIAL(CTreeManager, CObject, 0)

namespace {
bool IsExactlyCObj(const CObj* o)
{
    return o && o->GetRuntimeClass() == RUNTIME_CLASS(CObj);
}
CObjFont* AsFont(CObj* o)
{
    return o && o->GetRuntimeClass() == RUNTIME_CLASS(CObjFont) ? static_cast<CObjFont*>(o) : nullptr;
}
CListManager* AsWire(CObj* o)
{
    return dynamic_cast<CListManager*>(o);
}
CRealLine* AsSegment(CObj* o)
{
    return dynamic_cast<CRealLine*>(o);
}

// A stream's smallest root: mark, kind and the end code.
constexpr std::size_t kMinRootBytes = 12;
} // namespace

std::unique_ptr<CObj> CBasicObjectFactory::CreateObjectByType(int kind, int withName, int initialState)
{
    std::unique_ptr<CObj> obj;
    if (kind >= 1 && kind <= 79) {
        if (m_pParts)
            obj = m_pParts->CreatePart(kind, withName, initialState);
        return obj;
    }
    switch (kind) {
    case kKindText: {
        auto font = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, std::string());
        font->SetImageFile("Font");
        obj = std::move(font);
        break;
    }
    case kKindRectangle:
        obj = std::make_unique<CRectObj>();
        obj->SetImageFile("Rectangle");
        break;
    case kKindWireSegment:
    case kKindWire:
        obj = std::make_unique<CListManager>();
        obj->SetImageFile(kind == kKindWireSegment ? "RealLine" : "ListManager");
        obj->SetKind(kind);
        break;
    default:
        obj = std::make_unique<CObj>();
        obj->SetImageFile("Obj");
        obj->SetKind(kKindPlainObject);
        break;
    }
    return obj;
}

CTreeManager::CTreeManager() = default;
CTreeManager::~CTreeManager()
{
    RemoveAll();
}

IWiringObjectFactory& CTreeManager::Factory()
{
    static CBasicObjectFactory basic;
    return m_pFactory ? *m_pFactory : basic;
}

CObj* CTreeManager::Add(CObj* object, CObj* nextSibling, std::int32_t word0, std::int32_t word1)
{
    if (!object)
        return nullptr;
    object->SetNextSibling(nextSibling);
    object->SetLinkWord(0, word0);
    object->SetLinkWord(1, word1);
    m_roots.push_back(object);
    return object;
}

CObj* CTreeManager::Add(std::unique_ptr<CObj> object)
{
    return Add(object.release());
}

void CTreeManager::TakeRootsFrom(CTreeManager& other)
{
    if (&other == this)
        return;
    RemoveAll();
    m_roots = std::move(other.m_roots);
    other.m_roots.clear();
}

CObj* CTreeManager::GetObjectAt(int position) const
{
    const int index = position <= 1 ? 0 : position - 1;
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_roots[static_cast<std::size_t>(index)];
}

void CTreeManager::CompactRoots()
{
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), nullptr), m_roots.end());
}

bool CTreeManager::DetachRoot(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object)
        return false;
    m_roots.erase(it);
    return true;
}

std::vector<CObj*> CTreeManager::Walk(CObj* object)
{
    std::vector<CObj*> out;
    std::vector<CObj*> stack;
    if (object)
        stack.push_back(object);
    while (!stack.empty()) {
        CObj* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        // Pre-order: the children come before the following siblings.
        if (o->GetNextSibling())
            stack.push_back(o->GetNextSibling());
        if (o->GetFirstChild())
            stack.push_back(o->GetFirstChild());
    }
    return out;
}

void CTreeManager::DrawAll(QPainter& dc, CObj* object, IRealView* view, IWireEditor& editor)
{
    for (CObj* o : Walk(object)) {
        if (CListManager* w = AsWire(o))
            w->Draw(dc, editor, w->GetHead(), 1.0f);
        else if (CRealLine* s = AsSegment(o))
            CListManager::DrawChain(dc, editor, s, 1.0f, nullptr, 0, 2, 0);
        else
            o->Draw(dc, view);
    }
}

void CTreeManager::DrawRoots(QPainter& dc, IRealView* view, IWireEditor& editor)
{
    // By position: the list may grow while it is walked.
    for (std::size_t i = 0; i < m_roots.size(); ++i)
        if (CObj* root = m_roots[i])
            DrawAll(dc, root, view, editor);
}

void CTreeManager::HitTestTree(int x, int y, IRealView* view, IWireEditor& editor, CObj* object, CObj*& result,
                               int hitType, QPainter* dc)
{
    for (CObj* o : Walk(object)) {
        if (o->IsGroup() == 1)
            continue; // a group is hit only through its members
        if (CListManager* w = AsWire(o)) {
            if (CRealLine* hit = CListManager::HitTest(w->GetHead(), x, y, dc, editor, hitType))
                result = hit;
        } else if (CRealLine* s = AsSegment(o)) {
            if (CRealLine* hit = CListManager::HitTest(s, x, y, dc, editor, hitType))
                result = hit;
        } else if (o->HitTest(x, y, dc, view, hitType)) {
            result = o;
        }
    }
}

void CTreeManager::DeleteOne(CObj* object, std::vector<CObj*>* selection)
{
    if (IsExactlyCObj(object)) {
        CObjFont* labels[3] = {object->GetNameLabel(), object->GetCurrentLabel(), object->GetVoltageLabel()};
        for (int i = 0; i < 3; ++i) {
            CObjFont* label = labels[i];
            if (!label)
                continue;
            auto it = std::find(m_roots.begin(), m_roots.end(), label);
            if (it == m_roots.end())
                continue;
            if (selection)
                std::replace(selection->begin(), selection->end(), static_cast<CObj*>(label),
                             static_cast<CObj*>(nullptr));
            delete label;
            *it = nullptr; // the editor compacts the list after its deletions
            if (i == 0)
                object->SetNameLabel(nullptr);
            else if (i == 1)
                object->SetCurrentLabel(nullptr);
            else
                object->SetVoltageLabel(nullptr);
        }
        delete object;
        return;
    }
    if (CObjFont* font = AsFont(object)) {
        if (font->GetOwnerSerial() == 0.0) {
            delete font;
            return;
        }
        // The label of a part that stays: hidden and parked, not deleted.
        for (CObj* root : m_roots) {
            if (!IsExactlyCObj(root))
                continue;
            if (root->GetNameLabel() == font) {
                root->Info().SetShowName(0);
                break;
            }
            if (root->GetCurrentLabel() == font) {
                root->Info().SetShowCurrent(0);
                break;
            }
            if (root->GetVoltageLabel() == font) {
                root->Info().SetShowVoltage(0);
                break;
            }
        }
        font->MoveTo(CRect(CObj::kParked, CObj::kParked, CObj::kParked, CObj::kParked), 0);
        return;
    }
    if (CRealLine* s = AsSegment(object)) {
        CListManager::DeleteLines(s);
        return;
    }
    delete object; // wires free their chains themselves
}

void CTreeManager::DeleteSubtree(CObj* object, std::vector<CObj*>* selection)
{
    const std::vector<CObj*> nodes = Walk(object);
    // Below and after first, as the recursion of the original went.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        DeleteOne(*it, selection);
}

void CTreeManager::DeleteObject(CObj* object, std::vector<CObj*>* selection)
{
    if (!object)
        return;
    if (object->GetFirstChild())
        DeleteSubtree(object->GetFirstChild(), selection);
    if (object->GetNextSibling())
        DeleteSubtree(object->GetNextSibling(), selection);
    // The root's own labels go with it, as with the members of a group: a deleted part leaves no
    // label behind that names it.
    DeleteOne(object, selection);
}

void CTreeManager::RemoveAll()
{
    // Every root goes, labels of parts included: a tree that is deleted keeps nothing hidden.
    std::vector<CObj*> roots;
    roots.swap(m_roots);
    std::unordered_set<CObj*> done;
    for (CObj* root : roots) {
        if (!root)
            continue;
        for (CObj* o : Walk(root)) {
            if (!done.insert(o).second)
                continue;
            if (CRealLine* s = AsSegment(o))
                CListManager::DeleteLines(s);
            else
                delete o;
        }
    }
}

CObj* CTreeManager::CloneChain(CObj* source, int offset)
{
    struct Job {
        CObj* src;
        CObj* parent; // the copy whose link the result goes into
        bool asChild; // first child of parent, else its next sibling
    };
    CObj* first = nullptr;
    std::vector<Job> jobs{{source, nullptr, false}};
    while (!jobs.empty()) {
        Job job = jobs.back();
        jobs.pop_back();
        CObj* prevCopy = job.parent;
        bool asChild = job.asChild;
        for (CObj* s = job.src; s; s = s->GetNextSibling()) {
            std::unique_ptr<CObj> copy;
            if (s->GetKind() == kKindWireSegment && AsSegment(s)) {
                CRealLine* head = CListManager::GetHeadLine(s);
                for (CObj* root : m_roots)
                    if (CListManager* w = AsWire(root); w && w->GetHead() == head)
                        copy = CListManager::CopyFrom(w, offset);
            } else if (AsWire(s)) {
                copy = CListManager::CopyFrom(s, offset);
            } else if (AsFont(s) && AsFont(s)->GetOwnerSerial() != 0.0) {
                continue; // labels follow their parts through the parts' drawing
            } else {
                copy = Factory().CreateObjectByType(s->GetKind(), 0, 1);
                if (copy) {
                    copy->CopyFrom(*s);
                    CRect r = s->GetObjRect();
                    r.OffsetRect(offset, offset);
                    copy->MoveTo(r, 0);
                }
            }
            if (!copy)
                continue;
            CObj* c = copy.release();
            c->SetFirstChild(nullptr);
            c->SetNextSibling(nullptr);
            if (!prevCopy && !first)
                first = c;
            else if (prevCopy && asChild)
                prevCopy->SetFirstChild(c);
            else if (prevCopy)
                prevCopy->SetNextSibling(c);
            if (s->GetFirstChild())
                jobs.push_back({s->GetFirstChild(), c, true});
            prevCopy = c;
            asChild = false;
        }
    }
    return first;
}

int CTreeManager::SnapOffset(int d)
{
    int q = d / 5 * 5;
    if (d % 5 > 2) // a remainder above 2.5; negative remainders never round
        q += 5;
    return q;
}

void CTreeManager::MoveObjects(CObj* object, int dx, int dy, IWireEditor& editor)
{
    const int sx = SnapOffset(dx);
    const int sy = SnapOffset(dy);
    for (CObj* o : Walk(object)) {
        const CRect old = o->GetObjRect();
        CRect moved = old;
        moved.OffsetRect(sx, sy);
        o->MoveTo(moved, 0);
        o->SetPrevRect(old);
        if (CListManager* w = AsWire(o))
            CListManager::DragLine(w->GetHead(), editor, sx, sy);
        else if (CRealLine* s = AsSegment(o))
            CListManager::DragLine(s, editor, sx, sy);
    }
}

void CTreeManager::ResizeObjects(CObj* object, int dx, int dy, int handle)
{
    for (CObj* o : Walk(object)) {
        CRect r = o->GetObjRect();
        switch (handle) {
        case 1:
            r.left += dx;
            r.top += dy;
            break;
        case 2: r.left += dx; break;
        case 3:
            r.left += dx;
            r.bottom += dy;
            break;
        case 4: r.top += dy; break;
        case 5: r.bottom += dy; break;
        case 6:
            r.top += dy;
            r.right += dx;
            break;
        case 7: r.right += dx; break;
        case 8:
            r.right += dx;
            r.bottom += dy;
            break;
        default: continue;
        }
        o->MoveTo(r, 0);
    }
}

void CTreeManager::RotateObjects(CObj* object, int angle)
{
    // The objects along each sibling chain up to the first wire, and everything below them.
    std::vector<CObj*> turn;
    std::vector<CObj*> chains;
    if (object)
        chains.push_back(object);
    while (!chains.empty()) {
        CObj* o = chains.back();
        chains.pop_back();
        for (; o && !AsWire(o); o = o->GetNextSibling()) {
            turn.push_back(o);
            if (o->GetFirstChild())
                chains.push_back(o->GetFirstChild());
        }
    }
    for (CObj* o : turn) {
        if (angle > 0)
            o->GetImage().RotateRight();
        else
            o->GetImage().RotateLeft();
        o->SetAngle(o->GetAngle() + angle);
    }
}

CRect CTreeManager::GetBoundingRect(CObj* object, CRect rect) const
{
    for (CObj* o : Walk(object)) {
        CRect r;
        if (CListManager* w = AsWire(o))
            r = CListManager::GetBoundingRect(w->GetHead());
        else if (CRealLine* s = AsSegment(o))
            r = CListManager::GetBoundingRect(s);
        else
            r = o->GetObjRect();
        rect.left = std::min({rect.left, r.left, r.right});
        rect.right = std::max({rect.right, r.left, r.right});
        rect.top = std::min({rect.top, r.top, r.bottom});
        rect.bottom = std::max({rect.bottom, r.top, r.bottom});
    }
    return rect;
}

void CTreeManager::SendBackward(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object || it == m_roots.begin())
        return;
    std::iter_swap(it, it - 1);
}

void CTreeManager::BringForward(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object || it + 1 == m_roots.end())
        return;
    std::iter_swap(it, it + 1);
}

void CTreeManager::SendToBack(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object)
        return;
    m_roots.erase(it);
    m_roots.insert(m_roots.begin(), object);
}

void CTreeManager::BringToFront(CObj* object)
{
    auto it = std::find(m_roots.begin(), m_roots.end(), object);
    if (it == m_roots.end() || !object)
        return;
    m_roots.erase(it);
    m_roots.push_back(object);
}

CObj* CTreeManager::GroupObjects(const std::vector<CObj*>& members)
{
    std::vector<CObj*> flat;
    for (CObj* m : members) {
        if (!m || AsFont(m) || std::find(m_roots.begin(), m_roots.end(), m) == m_roots.end())
            continue;
        if (std::find(flat.begin(), flat.end(), m) != flat.end())
            continue;
        DetachRoot(m);
        if (m->IsGroup() == 1 && m->GetFirstChild()) {
            // A group inside a group would come back from the file in another shape: its members
            // join the new group instead, and the old container goes.
            for (CObj* c = m->GetFirstChild(); c;) {
                CObj* next = c->GetNextSibling();
                c->SetNextSibling(nullptr);
                std::vector<CObj*> stack{c};
                // Nested groups inside it are flattened the same way.
                while (!stack.empty()) {
                    CObj* x = stack.back();
                    stack.pop_back();
                    if (x->IsGroup() == 1 && x->GetFirstChild()) {
                        std::vector<CObj*> inner;
                        for (CObj* y = x->GetFirstChild(); y; y = y->GetNextSibling())
                            inner.push_back(y);
                        for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
                            (*it)->SetNextSibling(nullptr);
                            stack.push_back(*it);
                        }
                        x->SetFirstChild(nullptr);
                        delete x;
                    } else {
                        flat.push_back(x);
                    }
                }
                c = next;
            }
            m->SetFirstChild(nullptr);
            delete m;
            continue;
        }
        flat.push_back(m);
    }
    if (flat.empty())
        return nullptr;
    auto* group = new CObj;
    group->SetGroupFlag(1);
    for (std::size_t i = 0; i < flat.size(); ++i) {
        flat[i]->SetNextSibling(i + 1 < flat.size() ? flat[i + 1] : nullptr);
        flat[i]->SetFirstChild(nullptr);
    }
    group->SetFirstChild(flat.front());
    Add(group);
    return group;
}

void CTreeManager::CollectDevices()
{
    if (!m_pDevices)
        return;
    for (CObj* root : m_roots)
        if (root)
            for (CObj* o : Walk(root))
                o->CollectDevices(*m_pDevices);
}

namespace {
template <class F> void ForAll(const std::vector<CObj*>& roots, F f)
{
    for (CObj* root : roots) {
        if (!root)
            continue;
        std::vector<CObj*> stack{root};
        while (!stack.empty()) {
            CObj* o = stack.back();
            stack.pop_back();
            f(o);
            if (o->GetNextSibling())
                stack.push_back(o->GetNextSibling());
            if (o->GetFirstChild())
                stack.push_back(o->GetFirstChild());
        }
    }
}
} // namespace

void CTreeManager::SetSimulatingAll(std::int32_t flag)
{
    ForAll(m_roots, [&](CObj* o) { o->SetSimulating(flag); });
}

void CTreeManager::SetHideInternalAll(std::int32_t flag)
{
    ForAll(m_roots, [&](CObj* o) { o->SetHideInternalCircuit(flag); });
}

void CTreeManager::ShowNameLabels(std::int32_t flag)
{
    ForAll(m_roots, [&](CObj* o) {
        if (o->GetNameLabel())
            o->Info().SetShowName(flag);
    });
}

void CTreeManager::ShowCurrentLabels(std::int32_t flag)
{
    ForAll(m_roots, [&](CObj* o) {
        if (o->GetCurrentLabel())
            o->Info().SetShowCurrent(flag);
    });
}

void CTreeManager::ShowVoltageLabels(std::int32_t flag)
{
    ForAll(m_roots, [&](CObj* o) {
        if (o->GetVoltageLabel())
            o->Info().SetShowVoltage(flag);
    });
}

CListManager* CTreeManager::FindWireOfSegment(const CRealLine* segment) const
{
    CListManager* found = nullptr;
    if (!segment)
        return nullptr;
    ForAll(m_roots, [&](CObj* o) {
        if (CListManager* w = AsWire(o); w && w->GetKind() == kKindWire && w->GetHead() == segment)
            found = w;
    });
    return found;
}

void CTreeManager::SetLocked(CObj* object, std::int32_t flag)
{
    for (CObj* o : Walk(object))
        o->SetLocked(flag);
}

namespace {
// The wire a format setter acts on: the wire itself, or for a segment the root wire whose head it is.
CListManager* FormatWire(const CTreeManager& tree, CObj* o)
{
    if (CListManager* w = dynamic_cast<CListManager*>(o))
        return w;
    if (CRealLine* s = dynamic_cast<CRealLine*>(o))
        return tree.FindWireOfSegment(s);
    return nullptr;
}
CRectObj* AsShape(CObj* o)
{
    const int kind = o->GetKind();
    return (kind == kKindText || kind == kKindRectangle) ? dynamic_cast<CRectObj*>(o) : nullptr;
}
} // namespace

void CTreeManager::SetLineWidth(CObj* object, std::int32_t width)
{
    for (CObj* o : Walk(object)) {
        if (CListManager* w = FormatWire(*this, o))
            w->SetWidth(width);
        else if (CRectObj* r = AsShape(o))
            r->SetPenWidth(width);
    }
}

void CTreeManager::SetLineStyle(CObj* object, std::int32_t style)
{
    for (CObj* o : Walk(object)) {
        if (CListManager* w = FormatWire(*this, o))
            w->SetStyle(style);
        else if (CRectObj* r = AsShape(o))
            r->SetPenStyle(style);
    }
}

void CTreeManager::SetLineColor(CObj* object, COLORREF colour)
{
    for (CObj* o : Walk(object)) {
        if (CListManager* w = FormatWire(*this, o))
            w->SetColor(colour);
        else if (CRectObj* r = AsShape(o))
            r->SetPenColor(colour);
    }
}

void CTreeManager::SetFillColor(CObj* object, COLORREF colour)
{
    if (CRectObj* r = object ? AsShape(object) : nullptr)
        r->SetBrushColor(colour);
}

void CTreeManager::SetFontFace(CObj* object, const std::string& face)
{
    if (CObjFont* f = AsFont(object)) {
        CLogFont lf = f->GetLogFont();
        lf.lfFaceName = BoundFaceName(face);
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetFontSize(CObj* object, const std::string& size)
{
    if (CObjFont* f = AsFont(object)) {
        const int s = std::atoi(size.c_str());
        CLogFont lf = f->GetLogFont();
        lf.lfHeight = 2 * s;
        lf.lfWidth = s;
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetFontBold(CObj* object, std::int32_t weight)
{
    if (CObjFont* f = AsFont(object)) {
        CLogFont lf = f->GetLogFont();
        lf.lfWeight = weight;
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetFontItalic(CObj* object, std::int32_t italic)
{
    if (CObjFont* f = AsFont(object)) {
        CLogFont lf = f->GetLogFont();
        lf.lfItalic = static_cast<std::uint8_t>(italic);
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetFontUnderline(CObj* object, std::int32_t underline)
{
    if (CObjFont* f = AsFont(object)) {
        CLogFont lf = f->GetLogFont();
        lf.lfUnderline = static_cast<std::uint8_t>(underline);
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetTextColor(CObj* object, COLORREF colour)
{
    if (CObjFont* f = AsFont(object))
        f->SetTextColor(colour);
}

// ---- Wire ends ----

namespace {
// Brings the end S of a wire onto P (the device terminal), keeping the end segment orthogonal.
void PinEnd(CListManager& wire, bool startEnd, CPoint p)
{
    CRealLine* head = wire.GetHead();
    if (!head)
        return;
    CRealLine* end = startEnd ? head : CListManager::GetTailLine(head);
    const std::shared_ptr<CPoint>& sObj = startEnd ? end->StartPointObject() : end->EndPointObject();
    const std::shared_ptr<CPoint>& other = startEnd ? end->EndPointObject() : end->StartPointObject();
    if (!sObj || !other)
        return;
    CPoint& s = *sObj;
    if (p == s)
        return;
    const bool horizontal = end->GetDirection() == CRealLine::kHorizontal;
    if (p.x == s.x) {
        if (horizontal) {
            s.y = p.y;
            other->y = p.y;
        } else {
            s.y = p.y;
        }
    } else if (p.y == s.y) {
        if (horizontal) {
            s.x = p.x;
        } else {
            s.x = p.x;
            other->x = p.x;
        }
    } else {
        if (horizontal)
            s.x = p.x;
        else
            s.y = p.y;
        auto* bend = new CRealLine;
        if (startEnd) {
            bend->AttachPoints(std::make_shared<CPoint>(p), sObj);
            bend->SetHeadBend(1);
            wire.InsertHeadLine(bend);
        } else {
            bend->AttachPoints(sObj, std::make_shared<CPoint>(p));
            bend->SetBend(1);
            wire.AppendLine(bend);
        }
    }
    for (CRealLine* seg = wire.GetHead(); seg; seg = seg->GetNext())
        seg->UpdateRect();
}
} // namespace

void CTreeManager::ConnectWireEnds(CObj* first, IRealView* view, IWireEditor* editor)
{
    for (CObj* o = first; o; o = o->GetNextSibling()) {
        CListManager* wire = AsWire(o);
        if (!wire)
            break;
        CCircuitObj* conductor = wire->GetConductor();
        if (!conductor || conductor->GetTerminalCount() < 2)
            continue;
        CPort* t0 = conductor->GetTerminal(0);
        CPort* t1 = conductor->GetTerminal(1);
        const bool oneEnd = t0->GetPosition() == t1->GetPosition();
        for (CObj* root : m_roots) {
            if (!root)
                continue;
            for (int e = 0; e < (oneEnd ? 1 : 2); ++e) {
                CPort* t = e == 0 ? t0 : t1;
                const CPoint answer = root->GetTerminalPointAt(t, t->GetX(), t->GetY(), view);
                if (answer.x != 0 && answer.y != 0)
                    PinEnd(*wire, e == 0, answer);
            }
        }
        for (CRealLine* s = wire->GetHead(); s;) {
            CRealLine* kept = CListManager::MergeCollinear(s, editor);
            s = kept ? kept->GetNext() : nullptr;
        }
        if (CRealLine* head = wire->GetHead()) {
            const CPoint a = head->GetStartPoint();
            const CPoint b = CListManager::GetTailLine(head)->GetEndPoint();
            CListManager::SetConductorEnds(conductor, a.x, a.y, b.x, b.y);
        }
    }
}

int CTreeManager::MarkUnconnectedWires()
{
    int marked = 0;
    std::vector<CPoint> terminals;
    for (CObj* root : m_roots) {
        if (!IsExactlyCObj(root) || root->GetKind() == kKindRectangle || root->GetKind() == kKindText)
            continue;
        if (auto* part = dynamic_cast<CTerminalObj*>(root))
            for (ICirDevice* d : part->Devices())
                for (int i = 0; d && i < d->GetCircuitObj().GetTerminalCount(); ++i)
                    terminals.push_back(d->GetCircuitObj().GetTerminal(i)->GetPosition());
    }
    auto meets = [&](CPoint p) { return std::find(terminals.begin(), terminals.end(), p) != terminals.end(); };
    for (CObj* root : m_roots) {
        for (CObj* o = root; o; o = o->GetNextSibling()) {
            CListManager* wire = AsWire(o);
            if (!wire)
                break;
            CCircuitObj* c = wire->GetConductor();
            if (!c || c->GetTerminalCount() < 2)
                continue;
            if (!meets(c->GetTerminal(0)->GetPosition()) || !meets(c->GetTerminal(1)->GetPosition())) {
                wire->SetColor(kUnconnectedColour);
                ++marked;
            }
        }
    }
    return marked;
}

// ---- Object stream ----

void CTreeManager::SerializeNode(CArchive& ar, CObj* object, std::int32_t code)
{
    // Siblings one after another, children through the recursion (as deep as the groups go).
    for (CObj* o = object; o; o = o->GetNextSibling()) {
        ar << code << o->GetKind();
        o->Serialize(ar);
        if (o->GetFirstChild())
            SerializeNode(ar, o->GetFirstChild(), 1);
        code = 2;
    }
}

void CTreeManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        std::int32_t n = 0;
        for (CObj* root : m_roots)
            n += root ? 1 : 0;
        ar << n;
        for (CObj* root : m_roots) {
            if (!root)
                continue;
            ar << std::int32_t(0) << root->GetKind();
            SerializeNode(ar, root, 0);
            ar << std::int32_t(-1);
        }
        return;
    }
    ReadStream(ar);
}

void CTreeManager::ReadStream(CArchive& ar)
{
    // Everything read is held here until the whole stream has been read; a failure anywhere frees
    // it all and leaves the tree as it was.
    struct Pool {
        std::vector<CObj*> objects;
        ~Pool()
        {
            for (CObj* o : objects)
                delete o;
        }
    } pool;
    std::vector<CObj*> roots;

    std::int32_t n = 0;
    ar >> n;
    if (n < 0 || std::uint64_t(n) > ar.GetRemaining() / kMinRootBytes)
        CArchive::ThrowError(CArchiveException::generic, "object count beyond the data");
    // The bar goes away however the load ends.
    struct ProgressScope {
        ILoadProgress* p;
        ~ProgressScope()
        {
            if (p)
                p->End();
        }
    } progress{m_pProgress};
    if (m_pProgress)
        m_pProgress->Begin(kLoadingText, n);
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0 && m_pProgress)
            m_pProgress->Step();
        std::int32_t mark = 0;
        std::int32_t rootKind = 0;
        ar >> mark >> rootKind;
        std::int32_t code = 0;
        ar >> code;
        if (code == -1)
            continue; // an empty root
        if (code != 0)
            CArchive::ThrowError(CArchiveException::generic, "object code out of place");
        CObj* root = nullptr;
        CObj* previous = nullptr;
        int previousDepth = 0;
        std::vector<std::pair<CObj*, int>> depths; // object and its group depth, for this root
        std::vector<CListManager*> emptyWires;
        for (;;) {
            std::int32_t kind = 0;
            ar >> kind;
            if (!Factory().IsReadableKind(kind))
                CArchive::ThrowError(CArchiveException::badClass, "unknown object kind " + std::to_string(kind));
            std::unique_ptr<CObj> made = Factory().CreateObjectByType(kind, 0, 0);
            if (!made)
                CArchive::ThrowError(CArchiveException::generic, "object kind that cannot be made");
            CObj* obj = made.release();
            pool.objects.push_back(obj);
            if (kind == kKindWireSegment) { // a stored segment kind is read as a wire
                obj->SetKind(kKindWire);
                obj->SetUniqueName("ListManager");
            }
            obj->Serialize(ar);
            int depth = 0;
            if (!previous) {
                root = obj;
            } else if (code == 1) {
                depth = previousDepth + 1;
                if (depth > kMaxDepth)
                    CArchive::ThrowError(CArchiveException::generic, "groups nested too deep");
                previous->SetFirstChild(obj);
            } else {
                depth = previousDepth;
                previous->SetNextSibling(obj);
            }
            if (CListManager* w = AsWire(obj); w && w->IsEmptyWire())
                emptyWires.push_back(w);
            previous = obj;
            previousDepth = depth;
            ar >> code;
            if (code == -1)
                break;
            if (code != 1 && code != 2)
                CArchive::ThrowError(CArchiveException::generic, "object code out of place");
        }
        // Wires read without segments are dropped: spliced out of the links they hang on. Their
        // objects stay in the pool, which frees them.
        for (CListManager* w : emptyWires) {
            CObj* next = w->GetNextSibling();
            if (w == root) {
                root = next;
                continue;
            }
            for (CObj* o : pool.objects) {
                if (o->GetFirstChild() == w)
                    o->SetFirstChild(next);
                if (o->GetNextSibling() == w)
                    o->SetNextSibling(next);
            }
            if (w->GetFirstChild()) {
                // Whatever hung below the dropped wire goes with it.
                w->SetFirstChild(nullptr);
            }
        }
        if (root)
            roots.push_back(root);
    }
    if (n > 0 && m_pProgress)
        m_pProgress->Step();
    // Keep every object still reachable; free the rest with the pool.
    std::unordered_set<CObj*> reachable;
    for (CObj* root : roots)
        for (CObj* o : Walk(root))
            reachable.insert(o);
    std::vector<CObj*> unreachable;
    for (CObj* o : pool.objects)
        if (!reachable.count(o))
            unreachable.push_back(o);
    pool.objects = std::move(unreachable);
    for (CObj* o : pool.objects) {
        o->SetFirstChild(nullptr);
        o->SetNextSibling(nullptr);
    }

    RemoveAll();
    m_roots = std::move(roots);
    RelinkLabels();
}

void CTreeManager::RelinkLabels()
{
    // A part brought to the front comes after its labels, and a grouped part is a member of its
    // group rather than a root; the labels keep their owner's serial through both, so owners and
    // labels are matched by serial wherever they lie and in either order. Tree order decides ties:
    // the first object carrying a serial owns it (a well-formed drawing has no two), and of two
    // labels of one type for the same owner the later in tree order is attached.
    std::unordered_map<double, CObj*> owners;
    std::vector<CObjFont*> labels;
    for (CObj* root : m_roots) {
        for (CObj* o : Walk(root)) {
            if (CObjFont* label = AsFont(o)) {
                labels.push_back(label);
            } else if (IsExactlyCObj(o)) {
                const double serial = o->GetSerial();
                // Serial 0 is a free text's mark and NaN equals nothing; neither names an owner.
                if (serial != 0.0 && !std::isnan(serial))
                    owners.emplace(serial, o);
            }
        }
    }
    for (CObjFont* label : labels) {
        const double serial = label->GetOwnerSerial();
        if (serial == 0.0 || std::isnan(serial))
            continue;
        auto it = owners.find(serial);
        if (it == owners.end())
            continue;
        CObj* owner = it->second;
        switch (label->GetLabelType()) {
        case CObjFont::kNameLabel: owner->SetNameLabel(label); break;
        case CObjFont::kCurrentLabel: owner->SetCurrentLabel(label); break;
        case CObjFont::kVoltageLabel: owner->SetVoltageLabel(label); break;
        default: break;
        }
    }
}
