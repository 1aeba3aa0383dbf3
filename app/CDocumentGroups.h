#pragma once
// The three groups through which the open drawings are found by the title of their window: the
// project's schematics, the real-wiring drawings and the other schematics. The simulation clock
// picks its documents from them; the file utility stores and loads documents through them (this
// class is its archive hooks). The project workspace holds one and hands it out.
#include "app/CCircuitGroup.h"
#include "app/CDocumentRegistry.h"
#include "app/CRealCircuitGroup.h"
#include "app/IArchiveHooks.h"

class CDocumentGroups : public IArchiveHooks {
public:
    CCircuitGroup m_circuits;
    CRealCircuitGroup m_reals;
    CDocumentRegistry m_registry;

    // Kinds 1 and 3 take schematic documents, kind 2 wiring documents.
    bool SerializeDocument(int nKind, CArchive& ar, const std::string& name, CDocumentBase* pDocument) override;
    bool TransferPartList(const std::string& path, int nMode) override;
    bool CreatePartListFile(const std::string& path) override;

    void SetWorkbook(IPartListWorkbook* pWorkbook)
    {
        m_pWorkbook = pWorkbook;
        m_circuits.SetWorkbook(pWorkbook);
    }

private:
    IPartListWorkbook* m_pWorkbook = nullptr;
};
