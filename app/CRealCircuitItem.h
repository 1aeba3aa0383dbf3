#pragma once
// Holder of a real-wiring drawing's document in the main window's map of drawings, which keys it
// by the drawing's title. Whoever makes a holder stores the document right after constructing it.
//
// Ownership: the document is used, not owned; deleting a holder frees the holder alone. The map
// owns its holders.
class CRealDoc;

class CRealCircuitItem {
public:
    CRealCircuitItem() = default;
    virtual ~CRealCircuitItem() = default;

    CRealDoc* m_pDocument = nullptr;
};
