#pragma once
// Makes every object of a real-wiring drawing from its kind id: the part kinds 1 to 79 (asked of the
// four family creation functions), the text object (500), the shape (501), the two wire forms (502,
// 503) and, for any other id, a plain object of kind 504. The object stream, the object tree's copy,
// the palette drop and the palette preview all make objects through it, so the ids are part of the
// file format.
//
// Ownership: the new object belongs to the caller.
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/WiringServices.h"

#include <memory>

class CObj;
class CObjInfo;

class CPartFactory : public IPartKindFactory, public IWiringObjectFactory {
public:
    // Null for an id that is no part kind (or a kind not made by this program).
    std::unique_ptr<CObj> CreatePart(int kind, int withName, int initialState) override;
    // withName: the part names itself from its display name; initialState: it takes its initial state
    // and so its first picture. Ids 500 and above ignore both.
    std::unique_ptr<CObj> CreateObjectByType(int kind, int withName, int initialState) override;
    // With a document's default information record (null: none), for a part placed new in a drawing:
    // the new object takes a copy of it that keeps the object's own name, and a part kind the
    // voltages its row gives (a supply its nominal voltage, a load a rating for the lessons'
    // supplies). A part read from a file or copied keeps the values it carries.
    std::unique_ptr<CObj> CreateObjectByType(int kind, int withName, int initialState, const CObjInfo* documentDefault);

    // Whether an id read from a file names an object this program makes (a built part kind, 500 to
    // 504). A reader refuses any other id instead of guessing a plain object for it.
    static bool IsKnownObjectKind(int kind);
    // The known ids and 0, the kind of a group made by the grouping command, which it is stored
    // with and which reads back as a plain object.
    bool IsReadableKind(int kind) const override;
};
