#include "app/partlist/CPartListDB.h"

#include "platform/io/SafeSave.h"

#include <algorithm>
#include <cmath>

const std::vector<std::string>& CPartListDB::PartColumns()
{
    static const std::vector<std::string> columns = {
        "번호",     "이름",         "타입",         "종류",     "치수_Width", "치수_Height", "좌표_X", "좌표_Y",
        "객체종류", "최대허용전류", "최대허용전압", "소비전력", "현재전류",   "현재전압",    "기타",   "종류선택"};
    return columns;
}

const std::vector<std::string>& CPartListDB::CatalogueColumns()
{
    static const std::vector<std::string> columns = {"Count", "대분류", "Num", "중분류", "소분류"};
    return columns;
}

namespace {
// The column that tells whether the kind was chosen (1) or offered (0), after the record's numbers.
constexpr std::size_t kChosenColumn = 15;

// A number cell of the maximum current as hundredths of an ampere. Workbooks of earlier builds and
// texts hold whole amperes; a cell beyond any rating is kept at the reach of the record.
std::int64_t CurrentCellHundredths(const CWorkbookCell& cell)
{
    constexpr double kReach = 100.0 * 2147483647.0;
    if (cell.kind != CWorkbookCell::Kind::number)
        return std::int64_t{cell.ToInt()} * 100;
    if (std::isnan(cell.number))
        return 0;
    return std::llround(std::clamp(cell.number * 100.0, -kReach, kReach));
}
} // namespace

std::vector<CWorkbookCell> CPartListDB::RowFromRecord(std::int32_t nNumber, const CPartRecord& record)
{
    std::vector<CWorkbookCell> row;
    row.reserve(PartColumns().size());
    row.push_back(CWorkbookCell::Number(nNumber));
    for (const std::string& text : record.m_strTexts)
        row.push_back(CWorkbookCell::Text(text));
    for (std::size_t v = 0; v < record.m_nValues.size(); ++v) {
        // The maximum current goes as a decimal cell: 5.9 A stays 5.9.
        if (v == CPartRecord::valueMaxCurrent)
            row.push_back(CWorkbookCell::Number(static_cast<double>(record.GetMaxCurrentHundredths()) / 100.0));
        else
            row.push_back(CWorkbookCell::Number(record.m_nValues[v]));
    }
    row.push_back(CWorkbookCell::Number(record.m_bKindChosen ? 1 : 0));
    return row;
}

CWorkbookTable CPartListDB::TableFromParts(const CPartMap& parts)
{
    CWorkbookTable table;
    table.columns = PartColumns();
    std::int32_t i = 0;
    for (const auto& [name, record] : parts) {
        if (record)
            table.rows.push_back(RowFromRecord(i, *record));
        ++i;
    }
    return table;
}

bool CPartListDB::PartsFromTable(const CWorkbookTable& table, CPartMap& parts)
{
    const std::vector<std::string>& names = PartColumns();
    std::vector<int> at(names.size());
    for (std::size_t c = 0; c < names.size(); ++c)
        at[c] = table.FindColumn(names[c]);
    if (at[1] < 0)
        return false;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        auto record = std::make_unique<CPartRecord>();
        // A column the workbook lacks leaves the record's initial value.
        for (std::size_t t = 0; t < record->m_strTexts.size(); ++t)
            if (at[1 + t] >= 0)
                record->m_strTexts[t] = table.Cell(r, at[1 + t]).ToText();
        for (std::size_t v = 0; v < record->m_nValues.size(); ++v) {
            if (at[4 + v] < 0)
                continue;
            const CWorkbookCell& cell = table.Cell(r, at[4 + v]);
            if (v == CPartRecord::valueMaxCurrent)
                record->SetMaxCurrentHundredths(CurrentCellHundredths(cell));
            else
                record->m_nValues[v] = cell.ToInt();
        }
        // A workbook of an earlier build does not say whether its kinds were chosen: a kind it holds
        // is taken as chosen rather than lost; the next build keeps it only while the part stays
        // of that type.
        const CWorkbookCell& chosen = table.Cell(r, at[kChosenColumn]);
        const std::string& kind = record->m_strTexts[CPartRecord::textDisplayName];
        record->m_bKindChosen =
            chosen.kind == CWorkbookCell::Kind::empty ? !kind.empty() && kind != "NULL" : chosen.ToInt() != 0;
        const std::string name = record->m_strTexts[CPartRecord::textName];
        parts.emplace(name, std::move(record));
    }
    return true;
}

std::optional<CWorkbookTable> CPartListDB::Read(const std::string& path)
{
    return ReadWorkbook(path, kTableName);
}

bool CPartListDB::Write(const std::string& path, const CWorkbookTable& table)
{
    const std::vector<std::uint8_t> bytes = BuildWorkbook(kTableName, table);
    return !bytes.empty() && SafeSaveFileInFolder(path, bytes);
}
