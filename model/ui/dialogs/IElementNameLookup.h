#pragma once
// The one question the setting dialogs ask of the schematic that holds the element: whether a name
// is still free. The schematic view answers it from its document's object tree; tests answer it from
// a small list. Kept apart from the view so the dialogs need nothing else of the editor.
#include <string>

class CElectricObj;

class IElementNameLookup {
public:
    virtual ~IElementNameLookup() = default;
    // True when no object other than `element` (which never counts against itself) bears `name`.
    virtual bool IsObjectNameUnique(const CElectricObj* element, const std::string& name) = 0;
};
