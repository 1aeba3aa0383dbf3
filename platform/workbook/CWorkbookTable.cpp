/*
 * Builds an Excel 97 workbook from a table and holds the logic of its cells, rows and table.
 * BuildWorkbook writes all records into one RecordWriter: first the workbook-wide part from
 * WriteGlobals, then the sheet with its cells, whose position is patched back into the first part.
 * WrapInCompoundFile puts that stream into a compound file in memory, and WriteWorkbook saves the
 * result. Reading is left to CBiffReader, which fills the same sparse rows through
 * CWorkbookRow::Set.
 */
#include "platform/workbook/CWorkbookTable.h"

#include "platform/io/SafeSave.h"
#include "platform/workbook/CBiffReader.h"
#include "platform/workbook/BiffRecords.h"

#include <QString>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace {
constexpr std::uint16_t kCellXf = 15;        // the first cell format after the 15 style formats
constexpr std::size_t kMaxCellChars = 255;   // what a text cell of the file holds
constexpr std::size_t kMaxRecordData = 8224; // what one record holds

// Appends records to bytes, little-endian. Each one is opened by Begin and closed by End, and they
// cannot be nested, as only one start is remembered. The caller keeps the content within
// kMaxRecordData.
class RecordWriter {
public:
    std::vector<std::uint8_t> bytes;

    void Begin(std::uint16_t id)
    {
        m_start = bytes.size();
        U16(id);
        // A placeholder for the size, which End fills in.
        U16(0);
    }
    void End()
    {
        // The four header bytes do not count: a record with one U16 in it takes six bytes and has
        // the size 2.
        const std::size_t size = bytes.size() - m_start - 4;
        bytes[m_start + 2] = std::uint8_t(size);
        bytes[m_start + 3] = std::uint8_t(size >> 8);
    }
    void U8(unsigned v) { bytes.push_back(std::uint8_t(v)); }
    void U16(unsigned v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Double(double d)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        // Low half first, as the Double function of the reader expects it.
        U32(std::uint32_t(bits));
        U32(std::uint32_t(bits >> 32));
    }
    // The characters of a string after its length: a flag byte, then one byte per character when
    // all fit in Latin-1, else UTF-16.
    void Chars(const std::u16string& s)
    {
        // One character above 0xFF makes the whole string wide, as there is a single flag for all
        // of it. Two characters take 3 bytes with the flag when narrow and 5 when wide.
        bool wide = false;
        for (char16_t c : s)
            wide = wide || c > 0xFF;
        U8(wide ? 1 : 0);
        for (char16_t c : s)
            wide ? U16(c) : U8(c);
    }
    // Overwrites four bytes that are already written, for a value known only later. bytes does not
    // grow, so record sizes and positions stay right.
    void Patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = std::uint8_t(v >> (8 * i));
    }

private:
    std::size_t m_start = 0;
};

// maxUnits counts UTF-16 units, so a character outside the basic plane takes two. When such a pair
// straddles a limit of 31, the result has 30 units.
std::u16string ToUtf16(const std::string& utf8, std::size_t maxUnits)
{
    const QString q = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::u16string s(reinterpret_cast<const char16_t*>(q.utf16()), std::size_t(q.size()));
    if (s.size() > maxUnits) {
        s.resize(maxUnits);
        // Never leave half of a surrogate pair at the cut.
        if (!s.empty() && s.back() >= 0xD800 && s.back() <= 0xDBFF)
            s.pop_back();
    }
    return s;
}

void WriteBof(RecordWriter& w, std::uint16_t type)
{
    w.Begin(recBof);
    w.U16(0x0600); // BIFF8
    w.U16(type);
    w.U16(0x0DBB);
    w.U16(0x07CC);
    w.U32(0);
    w.U32(6);
    w.End();
}

// Writes everything before the sheet. sheetOffsetAt returns where the sheet's position must be
// patched in; lastRow and lastColumn are zero-based and inclusive. Without hasRange the defined
// name is left out, as there are no cells to name.
void WriteGlobals(RecordWriter& w, const std::u16string& sheetName, std::size_t& sheetOffsetAt, std::uint16_t lastRow,
                  std::uint16_t lastColumn, bool hasRange)
{
    WriteBof(w, 0x0005);
    w.Begin(recCodePage);
    w.U16(1200); // UTF-16
    w.End();
    w.Begin(recWindow1);
    for (unsigned v : {0u, 0u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u})
        w.U16(v);
    w.End();
    // Four fonts: a reader counts on them, and index 4 is never used.
    for (int i = 0; i < 4; ++i) {
        w.Begin(recFont);
        w.U16(200);    // height in twips
        w.U16(0);      // no attributes
        w.U16(0x7FFF); // automatic colour
        w.U16(400);    // normal weight
        w.U16(0);
        w.U8(0);
        w.U8(0);
        w.U8(0);
        w.U8(0);
        const std::u16string arial = u"Arial";
        w.U8(unsigned(arial.size()));
        w.Chars(arial);
        w.End();
    }
    // Fifteen style formats and the one cell format all cells use.
    for (int i = 0; i <= kCellXf; ++i) {
        const bool style = i < kCellXf;
        w.Begin(recXf);
        w.U16(0);                       // font
        w.U16(0);                       // number format "General"
        w.U16(style ? 0xFFF5 : 0x0001); // style format, or a cell format of style 0
        w.U8(0x20);                     // aligned at the bottom
        w.U8(0);
        w.U8(0);
        w.U8(style ? 0xF4 : 0x00);
        w.U32(0);
        w.U32(0);
        w.U16(0x20C0); // pattern colours
        w.End();
    }
    w.Begin(recStyle);
    w.U16(0x8000); // built-in style of format 0
    w.U8(0);       // "Normal"
    w.U8(0xFF);
    w.End();
    w.Begin(recBoundSheet);
    // Taken after Begin, so it points at the offset field itself and not at the record's header.
    sheetOffsetAt = w.bytes.size();
    w.U32(0); // patched with the sheet's position
    w.U8(0);  // visible
    w.U8(0);  // worksheet
    // The length is a single byte and counts UTF-16 units; BuildWorkbook has cut the name to 31.
    w.U8(unsigned(sheetName.size()));
    w.Chars(sheetName);
    w.End();
    // These three records depend on each other: the name's formula points to entry 0 of
    // EXTERNSHEET, which in turn points to the workbook in SUPBOOK. None can be dropped alone.
    if (hasRange) {
        w.Begin(recSupBook);
        w.U16(1);
        w.U16(0x0401); // this workbook
        w.End();
        w.Begin(recExternSheet);
        // One entry: book 0, from sheet 0 to sheet 0.
        w.U16(1);
        w.U16(0);
        w.U16(0);
        w.U16(0);
        w.End();
        w.Begin(recName);
        w.U16(0);
        w.U8(0);
        w.U8(unsigned(sheetName.size()));
        // One byte for the token and five words: 1 + 5 * 2 = 11. A change to the formula below
        // must change this length too.
        w.U16(11); // the formula: one 3-D area
        w.U16(0);
        w.U16(0);
        w.U8(0);
        w.U8(0);
        w.U8(0);
        w.U8(0);
        w.Chars(sheetName);
        w.U8(0x3B); // area reference into sheet ixti 0
        // The words are the sheet reference, first row, last row, first column and last column. A
        // header with three rows of four columns gives 0, 0, 3, 0, 3.
        w.U16(0);
        w.U16(0);
        w.U16(lastRow);
        w.U16(0);
        w.U16(lastColumn);
        w.End();
    }
    w.Begin(recEof);
    w.End();
}

std::mutex& GsfMutex()
{
    static std::mutex m;
    return m;
}

// Returns a compound file with the stream stored under the name "Workbook", which is the name
// CBiffReader looks for. An empty result means failure.
std::vector<std::uint8_t> WrapInCompoundFile(const std::vector<std::uint8_t>& stream, std::string* error)
{
    // Building through libgsf happens one call at a time, and the first caller initialises the
    // library under the lock.
    std::lock_guard lock(GsfMutex());
    static bool initialised = (gsf_init(), true);
    (void)initialised;
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    std::vector<std::uint8_t> result;
    bool ok = ole != nullptr;
    if (ok) {
        GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
        ok = child && gsf_output_write(child, stream.size(), stream.data());
        if (child) {
            // The close stands before the && so that it runs even after a failed write. The child
            // must be closed before the compound file around it, and the same order of operands is
            // used there.
            ok = gsf_output_close(child) && ok;
            g_object_unref(child);
        }
        ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
        g_object_unref(ole);
    }
    // Closing the compound file has closed the memory behind it.
    if (ok) {
        // The buffer belongs to memory, so it is copied before that object is released.
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        const gsf_off_t size = gsf_output_size(memory);
        if (data && size > 0)
            result.assign(data, data + size);
    }
    g_object_unref(memory);
    if (result.empty() && error)
        *error = "the compound file could not be made";
    return result;
}
} // namespace

// Numbers round half away from zero: 2.5 gives 3 and -2.5 gives -3. Values outside the range are
// clamped, so 1e12 gives 2147483647. A text such as "12a" or "1.5" gives 0, and so does an empty
// cell.
std::int32_t CWorkbookCell::ToInt() const
{
    double v = 0;
    if (kind == Kind::number) {
        v = number;
    } else if (kind == Kind::text) {
        try {
            std::size_t used = 0;
            long long n = std::stoll(text, &used);
            // stoll stops at the first character that is no digit, so the used length shows
            // whether the whole text was a number. It throws when there is none or when it is too
            // large, which also ends in 0.
            if (used != text.size())
                return 0;
            v = double(n);
        } catch (...) {
            return 0;
        }
    }
    if (std::isnan(v))
        return 0;
    v = std::round(v);
    // The clamping has to come before the cast, because converting a double outside the range of
    // an int is undefined.
    if (v < double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (v > double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(v);
}

std::string CWorkbookCell::ToText() const
{
    if (kind == Kind::text)
        return text;
    if (kind == Kind::empty)
        return {};
    // Below 1e15 a whole double is exact and fits a long long, so 12.0 becomes "12". Beyond that,
    // and for fractions, 15 significant digits are used, which hides binary rounding: 0.1 + 0.2 is
    // written as 0.3.
    if (std::isfinite(number) && number == std::round(number) && std::fabs(number) < 1e15)
        return std::to_string(static_cast<long long>(number));
    return QString::number(number, 'g', 15).toStdString();
}

int CWorkbookTable::FindColumn(const std::string& name) const
{
    // When two columns share a name, the first one is found. Upper and lower case differ.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name)
            return int(i);
    return -1;
}

CWorkbookRow::CWorkbookRow(std::initializer_list<CWorkbookCell> cells)
{
    // Each Set widens the row by one, so m_nWidth is always the next column. A number, an empty
    // cell and a text are kept as columns 0 and 2 with a width of 3.
    for (const CWorkbookCell& cell : cells)
        Set(m_nWidth, cell);
}

CWorkbookRow::CWorkbookRow(const std::vector<CWorkbookCell>& cells)
{
    for (const CWorkbookCell& cell : cells)
        Set(m_nWidth, cell);
}

// A binary search, which relies on Set keeping m_cells sorted. Missing cells share one static
// empty cell, and a reference to a kept cell is good only until the row changes.
const CWorkbookCell& CWorkbookRow::operator[](std::size_t column) const
{
    static const CWorkbookCell empty;
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), column,
                               [](const auto& entry, std::size_t c) { return entry.first < c; });
    return it != m_cells.end() && it->first == column ? it->second : empty;
}

// Keeps the rules of the row: cells sorted by column, one per column, and none of kind empty. The
// width only grows, even when a cell is erased. A text of no characters is not of kind empty and
// is kept.
void CWorkbookRow::Set(std::size_t column, CWorkbookCell cell)
{
    m_nWidth = std::max(m_nWidth, column + 1);
    // Cells mostly come in column order: the common case appends.
    auto it = m_cells.empty() || m_cells.back().first < column
                  ? m_cells.end()
                  : std::lower_bound(m_cells.begin(), m_cells.end(), column,
                                     [](const auto& entry, std::size_t c) { return entry.first < c; });
    // False when appending, as it is then the end of the list, and the insert below adds the cell
    // there.
    const bool there = it != m_cells.end() && it->first == column;
    if (cell.kind == CWorkbookCell::Kind::empty) {
        if (there)
            m_cells.erase(it);
    } else if (there) {
        it->second = std::move(cell);
    } else {
        m_cells.insert(it, {column, std::move(cell)});
    }
}

const CWorkbookCell& CWorkbookTable::Cell(std::size_t row, int column) const
{
    static const CWorkbookCell empty;
    // The column is tested while it is still signed; -1 from FindColumn would otherwise turn into
    // a huge index. A row that is too short is handled by its operator[].
    if (column < 0 || row >= rows.size())
        return empty;
    return rows[row][std::size_t(column)];
}

std::vector<std::uint8_t> BuildWorkbook(const std::string& tableName, const CWorkbookTable& table, std::string* error)
{
    // Rows may reach further than the header, and the sheet must cover them. Such cells are
    // written, although CBiffReader leaves out what lies right of the last named column.
    std::size_t width = table.columns.size();
    for (const auto& row : table.rows)
        width = std::max(width, row.size());
    // One more for the header row, so a table can have at most 65535 rows. The limits are tested
    // before numbers are narrowed to 16 bits below.
    const std::size_t height = table.rows.size() + 1;
    if (width > kWorkbookMaxColumns || height > kWorkbookMaxRows) {
        if (error)
            *error = "the table is larger than a sheet";
        return {};
    }
    const std::u16string sheetName = ToUtf16(tableName, 31);
    if (sheetName.empty()) {
        if (error)
            *error = "the table has no name";
        return {};
    }
    RecordWriter w;
    std::size_t sheetOffsetAt = 0;
    WriteGlobals(w, sheetName, sheetOffsetAt, std::uint16_t(height - 1), std::uint16_t(width ? width - 1 : 0),
                 width > 0);
    // The next byte written is the start of the sheet's BOF, which is what the position must name.
    // Nothing may be written between this line and WriteBof.
    w.Patch32(sheetOffsetAt, std::uint32_t(w.bytes.size()));

    WriteBof(w, 0x0010);
    w.Begin(recDimensions);
    // First row, one past the last row, first column and one past the last column; unlike in the
    // defined name, the ends are exclusive here.
    w.U32(0);
    w.U32(width ? std::uint32_t(height) : 0);
    w.U16(0);
    w.U16(std::uint16_t(width));
    w.U16(0);
    w.End();
    auto text = [&](std::size_t r, std::size_t c, const std::string& s) {
        const std::u16string u = ToUtf16(s, kMaxCellChars);
        w.Begin(recLabel);
        w.U16(unsigned(r));
        w.U16(unsigned(c));
        w.U16(kCellXf);
        w.U16(unsigned(u.size()));
        w.Chars(u);
        w.End();
    };
    // A column without a name gets no record. The reader gives it back as an empty name, or drops
    // it when no named column follows.
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (!table.columns[c].empty())
            text(0, c, table.columns[c]);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Table row r goes to sheet row r + 1, below the header. Columns come out ascending
        // because the row keeps them so.
        for (const auto& [c, cell] : table.rows[r].GetCells()) {
            if (cell.kind == CWorkbookCell::Kind::text) {
                // An empty text is an empty cell: readers refuse text cells of no characters.
                if (!cell.text.empty())
                    text(r + 1, c, cell.text);
            } else if (cell.kind == CWorkbookCell::Kind::number) {
                w.Begin(recNumber);
                w.U16(unsigned(r + 1));
                w.U16(unsigned(c));
                w.U16(kCellXf);
                w.Double(cell.number);
                w.End();
            }
        }
    }
    w.Begin(recWindow2);
    for (unsigned v : {0x06B6u, 0u, 0u, 0x40u, 0u, 0u, 0u, 0u, 0u})
        w.U16(v);
    w.End();
    w.Begin(recEof);
    w.End();
    // The longest text cell takes 255 * 2 + 16 = 526 bytes at most, far below the limit, so no
    // cell needs a CONTINUE record.
    static_assert(kMaxCellChars * 2 + 16 < kMaxRecordData);
    return WrapInCompoundFile(w.bytes, error);
}

bool WriteWorkbook(const std::string& path, const std::string& tableName, const CWorkbookTable& table,
                   std::string* error)
{
    std::vector<std::uint8_t> bytes = BuildWorkbook(tableName, table, error);
    // Empty bytes mean that building failed and error is already set, so an existing file at path
    // is not touched.
    if (bytes.empty())
        return false;
    return SafeSaveFile(path, bytes, error);
}

std::optional<CWorkbookTable> ReadWorkbook(const std::string& path, const std::string& tableName, std::string* error)
{
    return CBiffReader::ReadFile(path, tableName, error);
}
