#pragma once
// The palette's host in the schematic tests: the active window it drops into, the schematics of the
// project and outside it by their title, and whether a simulation runs.
#include "schematic/CCircuitItem.h"
#include "schematic/ui/palette/IPaletteHost.h"

#include <string>

class CFakePaletteHost : public IPaletteHost {
public:
    CDocumentBase* GetActiveDocument() const override { return m_pDocument; }
    CCircuitView* GetActiveCircuitView() const override { return m_pView; }
    CCircuitItem* FindProjectSchematic(const std::string& title) const override
    {
        return m_pProject && title == m_strTitle ? m_pProject : nullptr;
    }
    CCircuitItem* FindOutsideSchematic(const std::string& title) const override
    {
        return m_pOutside && title == m_strTitle ? m_pOutside : nullptr;
    }
    bool IsSimulating() const override { return m_bSimulating; }

    CDocumentBase* m_pDocument = nullptr;
    CCircuitView* m_pView = nullptr;
    CCircuitItem* m_pProject = nullptr;
    CCircuitItem* m_pOutside = nullptr;
    std::string m_strTitle = "회로1";
    bool m_bSimulating = false;
};
