#pragma once
// Turns a row of a parts list back into a part: the row's display name (its third text) names the
// part kind, which is made with the two flags its constructor takes. A name that is no part kind's
// gives a plain object (kind 0, no picture, no devices); the parts-list import asks for no such name
// (it leaves the row out and names it to the user), since that object could be neither seen nor
// wired.
//
// Ownership: the part kinds are made by the factory handed in (used, not owned); the new object
// belongs to the caller.
#include <memory>
#include <string>

class CObj;
class IPartKindFactory;

class CElementFactory {
public:
    explicit CElementFactory(IPartKindFactory& kinds) : m_kinds(kinds) {}
    virtual ~CElementFactory() = default;

    // withName nonzero: the part names itself from its display name; initialState nonzero: it loads
    // the picture of state 1. The display name becomes the picture's name field. Null only when a
    // known kind could not be made.
    std::unique_ptr<CObj> CreateElementByName(const std::string& displayName, int withName, int initialState);

private:
    IPartKindFactory& m_kinds;
};
