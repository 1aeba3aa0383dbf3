// The whole-drawing settings and the format setters of the object tree: handing devices to the
// simulation engine, the flags and label switches every object takes, locking, and the line, fill
// and font formats of wires, shapes and texts.
#include "wiring/objects/CTreeManager.h"

#include "model/CCircuitObj.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManagerInternal.h"
#include "wiring/objects/WiringServices.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using treemanager::AsFont;
using treemanager::AsWire;

// Applies one setting or format value to many objects of the tree by walking it and calling the
// matching setter on each object that qualifies. The whole-drawing switches start from m_roots and
// reach everything linked below, while locking and the line formats walk from one given object,
// and the fill and font setters touch that object alone. Line formats first resolve an object to a
// wire and fall back to a text or rectangle shape. Objects that fit neither are passed over
// silently.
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
// Visits every object linked from the roots, parents before children, with an explicit stack
// instead of recursion, so deep groups or long sibling chains cannot exhaust the call stack. The
// links are read after f returns, so f must neither delete the object nor change its links.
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
            // Pushed after the sibling and so popped first: a whole group is finished before the
            // walk moves on to what follows it.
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
        // An object without this label keeps its stored show flag untouched; the current and
        // voltage switches follow the same rule.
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
    // Without this test a null segment would match any wire whose head is null.
    if (!segment)
        return nullptr;
    ForAll(m_roots, [&](CObj* o) {
        // The walk does not stop at a match, so if several wires had this head the last one
        // visited would be returned. A segment that is not a head finds nothing.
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
    // This searches the whole tree again for each segment met, nested wires included.
    if (CRealLine* s = dynamic_cast<CRealLine*>(o))
        return tree.FindWireOfSegment(s);
    return nullptr;
}
CRectObj* AsShape(CObj* o)
{
    // The kind is read before any null test, so callers must pass a real object. A CRectObj of
    // another kind yields null and takes no shape format.
    const int kind = o->GetKind();
    return (kind == kKindText || kind == kKindRectangle) ? dynamic_cast<CRectObj*>(o) : nullptr;
}
} // namespace

void CTreeManager::SetLineWidth(CObj* object, std::int32_t width)
{
    for (CObj* o : Walk(object)) {
        // The width is set on the wire as a whole, even when the walk met only its head segment.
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
    // No walk here: filling a group leaves its members as they were.
    if (CRectObj* r = object ? AsShape(object) : nullptr)
        r->SetBrushColor(colour);
}

void CTreeManager::SetFontFace(CObj* object, const std::string& face)
{
    if (CObjFont* f = AsFont(object)) {
        // The font is copied, changed in one field and written back, so the other attributes
        // survive.
        CLogFont lf = f->GetLogFont();
        lf.lfFaceName = BoundFaceName(face);
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetFontSize(CObj* object, const std::string& size)
{
    if (CObjFont* f = AsFont(object)) {
        // Text that does not start with a number gives 0. A size of "12" gives height 24 and width
        // 12.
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
        // Stored as a numeric weight, not as an on/off flag.
        lf.lfWeight = weight;
        f->SetLogFont(lf);
    }
}

void CTreeManager::SetFontItalic(CObj* object, std::int32_t italic)
{
    if (CObjFont* f = AsFont(object)) {
        CLogFont lf = f->GetLogFont();
        // Only the low byte is kept, so a flag of 1 stays 1.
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
    // The colour is set directly on the text object, so no font copy is needed.
    if (CObjFont* f = AsFont(object))
        f->SetTextColor(colour);
}
