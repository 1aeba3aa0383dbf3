#pragma once
// The two table layouts of the parts-list workbooks, over the workbook module: the parts list
// "Zarvo_Table" (16 columns, a row per part: the fifteen every build has written, then 종류선택,
// 1 where the learner chose the row's kind and 0 where the list offered it) and the part catalogue (Count, 대분류, Num,
// 중분류, 소분류). It turns records into rows and rows back into records, finding every column by its header name, so a
// workbook whose columns were moved or which a spreadsheet program added to is still read.
#include "platform/workbook/CWorkbookTable.h"
#include "schematic/CPartRecord.h"

#include <optional>
#include <string>
#include <vector>

class CPartListDB {
public:
    static constexpr const char* kTableName = "Zarvo_Table";
    // The catalogue's file name below the install folder.
    static constexpr const char* kCatalogueFile = "PartListDB.PLT";

    // The column names of the parts list, in table order.
    static const std::vector<std::string>& PartColumns();
    // The column names of the catalogue, in table order.
    static const std::vector<std::string>& CatalogueColumns();

    // The row of a record: its row number, the three texts, the eleven numbers (the maximum current
    // to the hundredth of an ampere, a decimal cell), whether its kind was chosen.
    static std::vector<CWorkbookCell> RowFromRecord(std::int32_t nNumber, const CPartRecord& record);
    // A table holding every record of the map in key order, numbered from 0.
    static CWorkbookTable TableFromParts(const CPartMap& parts);
    // The records of a parts-list table, each under its name; a name met again keeps its first row.
    // False when the table has no name column (it is no parts list).
    static bool PartsFromTable(const CWorkbookTable& table, CPartMap& parts);

    // Reads the table of a workbook; nullopt when it cannot be read.
    static std::optional<CWorkbookTable> Read(const std::string& path);
    // Writes the table into a workbook that lives in a project folder: a symbolic link at path that
    // leads out of that folder is refused and nothing is written.
    static bool Write(const std::string& path, const CWorkbookTable& table);
};
