/*
 * Keeps schematics from outside the project by title, leaving adding and archiving to the helpers
 * shared with the project's group.
 */
#include "app/CDocumentRegistry.h"

#include "app/DocumentGroupHook.h"
#include "schematic/CCircuitDoc.h"

void CDocumentRegistry::Register(const std::string& title, CCircuitDoc* pDocument)
{
    AddGroupDocument(m_items, title, pDocument);
}

void CDocumentRegistry::SerializeDocument(CArchive& ar, const std::string& title, CCircuitDoc* pDocument)
{
    SerializeGroupDocument(m_items, ar, title, pDocument);
}
