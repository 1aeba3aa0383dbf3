#pragma once
// The object tests the tree's walks and its stream share: whether an object is a plain part
// object, a label or free text, or a wire. Only the sources of CTreeManager include this.
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"

namespace treemanager {
// A part's own object (the owner of labels), not one of the kinds derived from it.
inline bool IsExactlyCObj(const CObj* o)
{
    return o && o->GetRuntimeClass() == RUNTIME_CLASS(CObj);
}
inline CObjFont* AsFont(CObj* o)
{
    return o && o->GetRuntimeClass() == RUNTIME_CLASS(CObjFont) ? static_cast<CObjFont*>(o) : nullptr;
}
inline CListManager* AsWire(CObj* o)
{
    return dynamic_cast<CListManager*>(o);
}
} // namespace treemanager
