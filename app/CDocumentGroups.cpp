/*
 * Routes each archive request by its kind to the group that keeps such documents, after checking
 * the document's class. Parts-list transfers go to the project's schematics, and a new parts-list
 * file is made by the workbook directly.
 */
#include "app/CDocumentGroups.h"

#include "app/IPartListWorkbook.h"
#include "schematic/CCircuitDoc.h"
#include "wiring/editor/CRealDoc.h"

bool CDocumentGroups::SerializeDocument(int nKind, CArchive& ar, const std::string& name, CDocumentBase* pDocument)
{
    if (nKind == ArchiveKind::realWiring) {
        auto* pReal = dynamic_cast<CRealDoc*>(pDocument);
        // A null cast from a non-null document means the wrong class and is refused. A null
        // document passes on to the group.
        if (pDocument && !pReal)
            return false;
        m_reals.SerializeDocument(ar, name, pReal);
        return true;
    }
    auto* pCircuit = dynamic_cast<CCircuitDoc*>(pDocument);
    if (pDocument && !pCircuit)
        return false; // a document of another kind never enters these maps
    switch (nKind) {
    case ArchiveKind::projectSchematic: m_circuits.SerializeDocument(ar, name, pCircuit); return true;
    case ArchiveKind::otherSchematic: m_registry.SerializeDocument(ar, name, pCircuit); return true;
    default: return false;
    }
}

bool CDocumentGroups::TransferPartList(const std::string& path, int nMode)
{
    return m_circuits.TransferPartList(path, nMode);
}

bool CDocumentGroups::CreatePartListFile(const std::string& path)
{
    return m_pWorkbook && m_pWorkbook->CreatePartListFile(path);
}
