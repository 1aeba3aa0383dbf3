#pragma once
// What the symbol palette asks of the main frame: the active drawing window's document and
// schematic view, the entries of the open project's schematics and of the schematics opened
// outside a project (through which it reads and sets a drawing's symbol standard), and the
// simulating flag. The main frame provides one; tests provide their own.
#include <string>

class CCircuitItem;
class CCircuitView;
class CDocumentBase;

class IPaletteHost {
public:
    virtual ~IPaletteHost() = default;
    // The document of the active drawing window (of any kind); null when no window is open.
    virtual CDocumentBase* GetActiveDocument() const = 0;
    // The schematic view of the active drawing window; null when it shows no schematic.
    virtual CCircuitView* GetActiveCircuitView() const = 0;
    // The entry of a schematic of the open project by its title, and of one opened outside a
    // project; null when there is none.
    virtual CCircuitItem* FindProjectSchematic(const std::string& title) const = 0;
    virtual CCircuitItem* FindOutsideSchematic(const std::string& title) const = 0;
    virtual bool IsSimulating() const = 0;
};
