/*
 * Files project schematics under their window title through the shared group helpers, and moves
 * the parts map to or from the workbook.
 */
#include "app/CCircuitGroup.h"

#include "app/DocumentGroupHook.h"
#include "app/IPartListWorkbook.h"
#include "platform/ui/CWinAppBase.h"
#include "schematic/CCircuitDoc.h"

void CCircuitGroup::Add(const std::string& title, CCircuitDoc* pDocument)
{
    AddGroupDocument(m_items, title, pDocument);
}

void CCircuitGroup::SerializeDocument(CArchive& ar, const std::string& title, CCircuitDoc* pDocument)
{
    SerializeGroupDocument(m_items, ar, title, pDocument);
}

bool CCircuitGroup::TransferPartList(const std::string& path, int nMode)
{
    IUserPrompt& prompt = m_pPrompt ? *m_pPrompt : AfxGetPrompt();
    // Only the export talks to the user. An import, which is any mode but 2, returns its result
    // silently, and false without a workbook.
    if (nMode == 2) {
        if (!m_pWorkbook || !m_pWorkbook->ExportPartList(path, m_parts)) {
            prompt.ShowError("파트리스트를 저장할 수 없습니다.\n\n" + path);
            return false;
        }
        prompt.ShowInfo("파트리스트 저장을 완료 했습니다.");
        return true;
    }
    return m_pWorkbook && m_pWorkbook->ImportPartList(path, m_parts);
}
