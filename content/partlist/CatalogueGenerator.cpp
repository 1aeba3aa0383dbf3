// Writes the part catalogue workbook from its text table: a header line of column names, then one
// line per row, tab-separated; the columns Count and Num are numbers. Lines beginning with "#" and
// empty lines are skipped.
#include "platform/workbook/CWorkbookTable.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: zarvo_cataloguegen <table.tsv> <PartListDB.PLT>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    CWorkbookTable table;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, '\t');)
            fields.push_back(f);
        if (table.columns.empty()) {
            table.columns = fields;
            continue;
        }
        if (fields.size() != table.columns.size()) {
            std::cerr << argv[1] << ":" << lineNumber << ": " << fields.size() << " fields, expected "
                      << table.columns.size() << "\n";
            return 1;
        }
        std::vector<CWorkbookCell> row;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const bool number = table.columns[c] == "Count" || table.columns[c] == "Num";
            row.push_back(number ? CWorkbookCell::Number(std::stod(fields[c])) : CWorkbookCell::Text(fields[c]));
        }
        table.rows.push_back(std::move(row));
    }
    std::string error;
    if (!WriteWorkbook(argv[2], "Zarvo_Table", table, &error)) {
        std::cerr << "cannot write " << argv[2] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
