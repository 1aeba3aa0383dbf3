#pragma once
// A workbook of one table, as the parts lists and the part catalogue keep it: a sheet whose first
// row names the columns and whose further rows hold numbers and texts. This stands in for the
// spreadsheet driver the program once needed: it writes and reads Excel 97 (BIFF8) ".xls" files
// itself, the compound file through libgsf and the sheet's records here (CBiffReader), so files
// from spreadsheet programs and older tools are read as well as our own. The records are read by
// our own checked reader rather than FreeXL, whose string conversion reads past its buffer on a
// damaged file.
//
// Texts are UTF-8 here and UTF-16 in the file. A written workbook has one sheet named after the
// table and a defined name of the same text over the used range, as a spreadsheet program's data
// import expects to find it.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct CWorkbookCell {
    enum class Kind { empty, number, text };
    Kind kind = Kind::empty;
    double number = 0;
    std::string text;

    static CWorkbookCell Number(double value) { return {Kind::number, value, {}}; }
    static CWorkbookCell Text(std::string value) { return {Kind::text, 0, std::move(value)}; }
    // The cell as a 32-bit integer: numbers rounded and clamped, texts parsed when they are a whole
    // number, 0 otherwise.
    std::int32_t ToInt() const;
    // The cell as a text: numbers without a fraction written without one.
    std::string ToText() const;
};

// One row below the header. Only the cells that hold something are kept, each with its column, so a
// row whose one cell lies far to the right costs one cell and not a run of empty ones: the memory a
// read workbook takes follows the cells the file holds, not the sheet's width.
class CWorkbookRow {
public:
    CWorkbookRow() = default;
    // From the cells in column order; empty cells keep no memory but count towards the width.
    CWorkbookRow(std::initializer_list<CWorkbookCell> cells);
    CWorkbookRow(const std::vector<CWorkbookCell>& cells);

    // One past the last column the row reaches.
    std::size_t size() const { return m_nWidth; }
    bool empty() const { return m_nWidth == 0; }
    // The cell in a column; an empty cell where the row holds none.
    const CWorkbookCell& operator[](std::size_t column) const;
    // Puts a cell into a column, replacing what was there; an empty cell only widens the row.
    void Set(std::size_t column, CWorkbookCell cell);
    // The cells that hold something, by ascending column.
    const std::vector<std::pair<std::size_t, CWorkbookCell>>& GetCells() const { return m_cells; }

private:
    std::vector<std::pair<std::size_t, CWorkbookCell>> m_cells;
    std::size_t m_nWidth = 0;
};

struct CWorkbookTable {
    std::vector<std::string> columns; // the header row
    std::vector<CWorkbookRow> rows;   // below it; a row may be shorter than the header

    // Index of the column whose header is exactly name; -1 when there is none.
    int FindColumn(const std::string& name) const;
    // The cell of a row in a column, an empty cell when the row is shorter or the column is -1.
    const CWorkbookCell& Cell(std::size_t row, int column) const;
};

// The largest sheet a BIFF8 workbook holds.
inline constexpr std::uint32_t kWorkbookMaxRows = 65536;
inline constexpr std::uint32_t kWorkbookMaxColumns = 256;

// The BIFF8 workbook as bytes of a compound file: one sheet named tableName holding the table, the
// header row as texts. Empty on failure (error says why). Texts longer than a cell holds (255
// characters) are cut; rows and columns beyond the sheet's size are refused.
std::vector<std::uint8_t> BuildWorkbook(const std::string& tableName, const CWorkbookTable& table,
                                        std::string* error = nullptr);
// Writes the workbook through a temporary file renamed over path, so a failure keeps an older file.
bool WriteWorkbook(const std::string& path, const std::string& tableName, const CWorkbookTable& table,
                   std::string* error = nullptr);
// Reads the sheet named tableName, or the first worksheet when none has that name. nullopt when the
// file cannot be opened, is no workbook or is damaged (error says why). An empty sheet gives a
// table without columns.
std::optional<CWorkbookTable> ReadWorkbook(const std::string& path, const std::string& tableName,
                                           std::string* error = nullptr);
