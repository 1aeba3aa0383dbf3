// The object stream of the tree: writing the roots with their node sequences, and reading them
// back whole or not at all, with the labels re-attached to their owners afterwards.
#include "wiring/objects/CTreeManager.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTreeManagerInternal.h"
#include "wiring/objects/WiringServices.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

using treemanager::AsFont;
using treemanager::AsWire;
using treemanager::IsExactlyCObj;

namespace {
// A stream's smallest root: mark, kind and the end code.
constexpr std::size_t kMinRootBytes = 12;
} // namespace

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
        std::vector<CListManager*> emptyWires;
        // Where each object of this root hangs: the object whose first child or next sibling it is
        // (none for the root), so that a dropped wire is spliced out in constant time.
        struct Link {
            CObj* owner = nullptr;
            bool child = false;
        };
        std::unordered_map<CObj*, Link> links;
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
                links[obj] = {previous, true};
            } else {
                depth = previousDepth;
                previous->SetNextSibling(obj);
                links[obj] = {previous, false};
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
        // Wires read without segments are dropped: spliced out of the links they hang on, in read
        // order, the object after each taking its place. Their objects stay in the pool, which frees
        // them, and whatever hung below a dropped wire goes with it.
        for (CListManager* w : emptyWires) {
            CObj* next = w->GetNextSibling();
            const Link at = links[w];
            if (!at.owner)
                root = next;
            else if (at.child)
                at.owner->SetFirstChild(next);
            else
                at.owner->SetNextSibling(next);
            if (next)
                links[next] = at;
            w->SetFirstChild(nullptr);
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
        default: continue;
        }
        // A label its part does not show was put away, though stored as shown (a label deleted on
        // its own was parked so): its offset, not its place, says where it comes back.
        if (!owner->ShowsLabel(label))
            label->MarkParked();
    }
}
