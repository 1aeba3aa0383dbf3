/*
 * Moves part data between workbook files and the program's maps, leaving the file access and the
 * table conversion to CPartListDB. Reading goes from file to table to map, and writing goes the
 * other way. Most operations first ask whether a simulation runs and then return without touching
 * a file or showing a message. Failures of the file or its columns are reported through the
 * prompt, except in LoadPartListView.
 */
#include "app/partlist/CFileList.h"

#include "app/partlist/CPartListDB.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/IUserPrompt.h"

#include <algorithm>

IUserPrompt& CFileList::Prompt() const
{
    return m_pPrompt ? *m_pPrompt : AfxGetPrompt();
}

bool CFileList::CreatePartListFile(const std::string& path)
{
    // Columns without rows make a list that is empty but has its headings.
    CWorkbookTable table;
    table.columns = CPartListDB::PartColumns();
    if (!CPartListDB::Write(path, table)) {
        Prompt().ShowError(kCannotCreate);
        return false;
    }
    return true;
}

bool CFileList::ExportPartList(const std::string& path, const CPartMap& parts)
{
    if (IsSimulating())
        return false;
    if (!CPartListDB::Write(path, CPartListDB::TableFromParts(parts))) {
        Prompt().ShowError(kCannotCreate);
        return false;
    }
    return true;
}

bool CFileList::ImportPartList(const std::string& path, CPartMap& parts)
{
    if (IsSimulating())
        return false;
    std::optional<CWorkbookTable> table = CPartListDB::Read(path);
    // An unreadable file and a table that cannot be turned into parts end in the same message. The
    // map is not emptied here, unlike in LoadPartListView.
    if (!table || !CPartListDB::PartsFromTable(*table, parts)) {
        Prompt().ShowError(kCannotCreate);
        return false;
    }
    return true;
}

const std::vector<std::string>& CFileList::ReadPartListColumns(const std::string& cataloguePath,
                                                               const std::string& type)
{
    // Cleared before the simulation check, so a refused or failed call returns an empty list. The
    // result refers to this member, and the next call overwrites it.
    m_choices.clear();
    if (IsSimulating())
        return m_choices;
    std::optional<CWorkbookTable> table = CPartListDB::Read(cataloguePath);
    // -1 also stands for a file that could not be read, so the one test below covers both cases
    // and the table can be used after it.
    const int typeColumn = table ? table->FindColumn("중분류") : -1;
    const int kindColumn = table ? table->FindColumn("소분류") : -1;
    if (typeColumn < 0 || kindColumn < 0) {
        Prompt().ShowError(kCannotCreate);
        return m_choices;
    }
    for (std::size_t r = 0; r < table->rows.size(); ++r) {
        if (table->Cell(r, typeColumn).ToText() != type)
            continue;
        // A kind filed under two codes of one type (the three-phase motor under IM-3P's and
        // IM-3P-R's) is offered once.
        std::string kind = table->Cell(r, kindColumn).ToText();
        if (std::find(m_choices.begin(), m_choices.end(), kind) == m_choices.end())
            m_choices.push_back(std::move(kind));
    }
    return m_choices;
}

bool CFileList::LoadPartCatalogue(CPartCatalogue& catalogue)
{
    if (IsSimulating())
        return false;
    // Cleared after the simulation check: a refused call keeps the old entries, while a failed
    // read leaves the map empty.
    catalogue.clear();
    std::optional<CWorkbookTable> table = CPartListDB::Read(m_strCataloguePath);
    const int numColumn = table ? table->FindColumn("Num") : -1;
    const int typeColumn = table ? table->FindColumn("중분류") : -1;
    if (numColumn < 0 || typeColumn < 0) {
        Prompt().ShowError(kCannotCreate);
        return false;
    }
    for (std::size_t r = 0; r < table->rows.size(); ++r)
        catalogue.emplace(table->Cell(r, numColumn).ToInt(), table->Cell(r, typeColumn).ToText());
    return true;
}

bool CFileList::LoadPartListView(const std::string& path, CPartMap& parts)
{
    parts.clear();
    // The caller names the file it could not read: a message here would be a second one.
    std::optional<CWorkbookTable> table = CPartListDB::Read(path);
    return table && CPartListDB::PartsFromTable(*table, parts);
}
