/*
 * Turns the bytes of an Excel 97 workbook into a CWorkbookTable. ReadFile loads the file, takes
 * its Workbook stream out through libgsf and hands a copy to ReadStream, which does the parsing.
 * There the stream is first cut into records that point into it, then the workbook-wide records
 * give the sheet list and the shared strings, and last the chosen sheet's records become cells,
 * with row 0 as the column names. The helpers report bad input by throwing Damaged or TooLarge,
 * and ReadStream turns both into an error text and nullopt.
 */
#include "platform/workbook/CBiffReader.h"
#include "platform/workbook/BiffRecords.h"

#include "platform/io/SafeSave.h"

#include <QString>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// A view of one record's content, without its four header bytes. data points into the stream that
// Records was given, so that vector must stay alive and unchanged while a Record is in use.
struct Record {
    std::uint16_t id;
    const std::uint8_t* data;
    std::size_t size;
};

// Thrown where a length, an index or an offset does not fit the bytes at hand.
struct Damaged {};
// Thrown when the cells of the sheet pass kMaxTableBytes, even though each record is well formed.
struct TooLarge {};

// Put together byte by byte, so the machine's own byte order does not matter: the bytes 09 08 give
// 0x0809. There is no bounds check here; callers test the size first.
std::uint16_t U16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
double Double(const std::uint8_t* p)
{
    // The low half comes first in the file. The memcpy below moves the bits into a double without
    // breaking the aliasing rules, as a pointer cast would.
    std::uint64_t bits = std::uint64_t(U32(p)) | (std::uint64_t(U32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
// An RK number packs a value into 32 bits, the lowest two of which say how to read the rest. Bit 1
// marks a signed 30-bit integer, bit 0 a value stored times 100. So 0x134B (4939) has both bits
// set: 4939 >> 2 is 1234, and dividing by 100 gives 12.34.
double RkValue(std::uint32_t rk)
{
    double v;
    if (rk & 2) {
        v = double(std::int32_t(rk) >> 2);
    } else {
        // Otherwise the upper 30 bits are the top of a double whose other bits are zero:
        // 0x3FF00000 becomes 0x3FF0000000000000, which is 1.0. The two flag bits are masked off so
        // that they do not leak into the value.
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100 : v;
}

std::string Utf8(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size())).toStdString();
}

// Reads over a record and the CONTINUE records after it, as the shared string table spreads its
// strings: a string's characters may go on in the next piece behind a new flag byte.
class PieceReader {
public:
    explicit PieceReader(std::vector<Record> pieces) : m_pieces(std::move(pieces)) {}

    bool AtEnd() const { return m_piece >= m_pieces.size(); }
    std::uint8_t Byte()
    {
        Advance();
        // Advance has made sure that the current piece has a byte left, so the index is in range.
        return Here()[m_at++];
    }
    std::uint16_t Word()
    {
        const unsigned lo = Byte();
        // Both halves go through Byte, so a number split between two pieces is still read
        // correctly. The low byte is fetched in its own statement because the order of two calls
        // in one expression is not fixed.
        return std::uint16_t(lo | (Byte() << 8));
    }
    std::uint32_t Long()
    {
        const std::uint32_t lo = Word();
        return lo | (std::uint32_t(Word()) << 16);
    }
    void Skip(std::size_t n)
    {
        // Takes at most what the current piece has left and goes on in the next. No flag byte is
        // consumed at the boundary, unlike in Chars: only characters get a new one.
        while (n > 0) {
            Advance();
            const std::size_t take = std::min(n, m_pieces[m_piece].size - m_at);
            m_at += take;
            n -= take;
        }
    }
    // A string of cch characters after its flag byte; continues across pieces.
    std::u16string Chars(std::size_t cch, bool wide)
    {
        std::u16string s;
        // The reservation is capped, so a large count costs little before its characters are
        // found.
        s.reserve(std::min<std::size_t>(cch, 0x10000));
        while (s.size() < cch) {
            if (m_at >= m_pieces[m_piece].size) {
                // The next piece begins with the flag byte of the characters that follow.
                NextPiece();
                // The width can change in mid-string: one that starts with one byte per character
                // may go on with two after the boundary. The loop then restarts, as the new piece
                // may hold nothing after its flag.
                wide = (Byte() & 1) != 0;
                continue;
            }
            if (wide) {
                // A two-byte character must lie whole within one piece; a single byte left over
                // counts as damage.
                if (m_at + 1 >= m_pieces[m_piece].size)
                    throw Damaged{};
                s.push_back(char16_t(U16(Here() + m_at)));
                m_at += 2;
            } else {
                s.push_back(char16_t(Here()[m_at++]));
            }
        }
        return s;
    }

private:
    const std::uint8_t* Here() const { return m_pieces[m_piece].data; }
    void NextPiece()
    {
        ++m_piece;
        m_at = 0;
        if (m_piece >= m_pieces.size())
            throw Damaged{};
    }
    // Moves on to the next piece that has unread bytes, passing over empty ones, and throws
    // Damaged when there is none. Every read outside Chars relies on it for its bounds.
    void Advance()
    {
        while (m_piece < m_pieces.size() && m_at >= m_pieces[m_piece].size)
            NextPiece();
        if (m_piece >= m_pieces.size())
            throw Damaged{};
    }

    std::vector<Record> m_pieces;
    std::size_t m_piece = 0;
    std::size_t m_at = 0;
};

// A unicode string of a cell or sheet record: lengthBytes (1 or 2) of count, a flag byte, optional
// run and extension counts, the characters; all inside the record.
std::u16string RecordString(const Record& r, std::size_t at, int lengthBytes)
{
    // Room for the count and the flag byte must exist before either is read.
    if (at + std::size_t(lengthBytes) + 1 > r.size)
        throw Damaged{};
    const std::size_t cch = lengthBytes == 1 ? r.data[at] : U16(r.data + at);
    at += std::size_t(lengthBytes);
    const std::uint8_t flags = r.data[at++];
    // Only the counts of formatting runs (2 bytes) and of extension data (4 bytes) are stepped
    // over here. The data they count stands behind the characters and is not needed.
    if (flags & 0x08)
        at += 2;
    if (flags & 0x04)
        at += 4;
    const bool wide = flags & 1;
    // The first test has to come first: the steps above may have moved at past the end, and r.size
    // - at would then wrap round to a huge number.
    if (at > r.size || cch * (wide ? 2 : 1) > r.size - at)
        throw Damaged{};
    std::u16string s;
    s.reserve(cch);
    for (std::size_t i = 0; i < cch; ++i)
        s.push_back(wide ? char16_t(U16(r.data + at + 2 * i)) : char16_t(r.data[at + i]));
    return s;
}

// The shared strings, kept end to end in one text: a table of many short strings then costs about
// what its records do, not a string object for every four bytes of the file.
struct BiffSharedStrings {
    std::string text;
    // Offsets and not pointers, because text moves in memory as it grows.
    std::vector<std::pair<std::size_t, std::size_t>> spans; // offset and length in text

    std::size_t Size() const { return spans.size(); }
    std::string At(std::size_t i) const { return text.substr(spans[i].first, spans[i].second); }
};

// Reads the shared string table from its SST record and the CONTINUE records behind it. The order
// of the spans is the index that LABELSST cells use, so each string gets one, even an empty one.
BiffSharedStrings ReadSst(const std::vector<Record>& pieces)
{
    PieceReader in(pieces);
    in.Skip(4); // total count
    // The count comes from the file and nothing is reserved by it. Each string takes at least
    // three bytes, so a count that is too high runs out of pieces and ends in Damaged.
    const std::uint32_t unique = in.Long();
    BiffSharedStrings strings;
    for (std::uint32_t i = 0; i < unique && !in.AtEnd(); ++i) {
        const std::size_t cch = in.Word();
        const std::uint8_t flags = in.Byte();
        const std::size_t runs = (flags & 0x08) ? in.Word() : 0;
        const std::size_t ext = (flags & 0x04) ? in.Long() : 0;
        const std::string s = Utf8(in.Chars(cch, flags & 1));
        // The span is noted before the text is appended, so that its offset is where this string
        // begins. Lengths are in UTF-8 bytes, not characters.
        strings.spans.emplace_back(strings.text.size(), s.size());
        strings.text += s;
        // Formatting runs take four bytes each, and the extension data follows them. Both must be
        // passed in this order to reach the next string.
        in.Skip(runs * 4);
        in.Skip(ext);
    }
    return strings;
}

// Cuts the whole stream into records: two bytes of number, two bytes of size, then the content. A
// record that claims more than is left is damage, while one to three bytes after the last record
// are ignored.
std::vector<Record> Records(const std::vector<std::uint8_t>& stream)
{
    std::vector<Record> records;
    std::size_t at = 0;
    while (at + 4 <= stream.size()) {
        const std::uint16_t id = U16(&stream[at]);
        const std::size_t size = U16(&stream[at + 2]);
        if (at + 4 + size > stream.size())
            throw Damaged{};
        records.push_back({id, stream.data() + at + 4, size});
        at += 4 + size;
    }
    return records;
}

// One BOUNDSHEET entry. offset is the stream position of the sheet's BOF record, header included.
struct Sheet {
    std::string name;
    std::size_t offset;
    bool worksheet;
};

// Index of the record that begins at a stream offset.
std::size_t RecordAt(const std::vector<Record>& records, const std::uint8_t* base, std::size_t offset)
{
    // A record's data starts four bytes after its header, hence the + 4. An offset that points
    // into the middle of a record matches nothing and counts as damage.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (std::size_t(records[i].data - base) == offset + 4)
            return i;
    throw Damaged{};
}
} // namespace

std::optional<CWorkbookTable> CBiffReader::ReadStream(const std::vector<std::uint8_t>& stream,
                                                      const std::string& sheetName, std::string* error)
{
    try {
        const std::vector<Record> records = Records(stream);
        // A BIFF8 stream starts with a BOF record whose first word is the version 0x0600. Other
        // versions lay out their records differently and are turned away here.
        if (records.empty() || records[0].id != recBof || records[0].size < 4 || U16(records[0].data) != 0x0600) {
            if (error)
                *error = "not an Excel 97 workbook";
            return std::nullopt;
        }
        std::vector<Sheet> sheets;
        BiffSharedStrings shared;
        std::size_t i = 1;
        // The workbook-wide records run up to the first EOF. The shared strings are complete after
        // this loop, before a cell refers to them.
        for (; i < records.size() && records[i].id != recEof; ++i) {
            const Record& r = records[i];
            if (r.id == recBoundSheet) {
                if (r.size < 8)
                    throw Damaged{};
                // The layout is four bytes of offset, a visibility byte, a type byte (0 for a
                // worksheet) and the name with a one-byte length at 6.
                sheets.push_back({Utf8(RecordString(r, 6, 1)), U32(r.data), r.data[5] == 0});
            } else if (r.id == recSst) {
                std::vector<Record> pieces{r};
                for (std::size_t j = i + 1; j < records.size() && records[j].id == recContinue; ++j)
                    pieces.push_back(records[j]);
                shared = ReadSst(pieces);
            }
        }
        // The name is compared exactly, and the last match wins. The second loop acts only when no
        // name matched and then takes the first worksheet.
        const Sheet* chosen = nullptr;
        for (const Sheet& s : sheets)
            if (s.worksheet && s.name == sheetName)
                chosen = &s;
        for (const Sheet& s : sheets)
            if (!chosen && s.worksheet)
                chosen = &s;
        if (!chosen) {
            if (error)
                *error = "the workbook has no sheet";
            return std::nullopt;
        }
        std::size_t at = RecordAt(records, stream.data(), chosen->offset);
        if (records[at].id != recBof)
            throw Damaged{};

        // The cells go straight into sparse rows, and each one is charged against the table's
        // budget: a few bytes of the file (a shared string's index, one MULRK entry) can stand for a
        // cell of many bytes, so the budget and not the file's size bounds what a read costs.
        CWorkbookRow header;
        std::vector<CWorkbookRow> rows; // sheet row n at n - 1
        std::size_t charged = 0;
        // The one way a cell gets into the result. Positions beyond the sheet limits are dropped
        // without an error.
        auto put = [&](std::uint32_t row, std::uint32_t col, CWorkbookCell cell) {
            if (row >= kWorkbookMaxRows || col >= kWorkbookMaxColumns)
                return;
            // Charged before the cell is stored, so the limit stops the read and not the memory
            // running out. A cell written twice is charged twice.
            charged += sizeof(std::pair<std::size_t, CWorkbookCell>) + cell.text.size();
            if (charged > kMaxTableBytes)
                throw TooLarge{};
            // Row 0 holds the column names and is kept apart; sheet row 1 becomes rows[0].
            if (row == 0) {
                header.Set(col, std::move(cell));
                return;
            }
            // Rows may be missing from the file or come in any order. Growing up to the row's
            // number leaves empty rows in the gaps, so the numbering holds.
            if (rows.size() < row)
                rows.resize(row);
            rows[row - 1].Set(col, std::move(cell));
        };
        std::optional<std::pair<std::uint32_t, std::uint32_t>> pendingString; // a formula's text result
        for (++at; at < records.size() && records[at].id != recEof; ++at) {
            const Record& r = records[at];
            if (r.id != recString)
                pendingString.reset();
            switch (r.id) {
            case recLabel:
                if (r.size < 6)
                    throw Damaged{};
                // Cell records start with row, column and cell format, two bytes each, so the
                // value begins at 6.
                put(U16(r.data), U16(r.data + 2), CWorkbookCell::Text(Utf8(RecordString(r, 6, 2))));
                break;
            case recLabelSst: {
                if (r.size < 10)
                    throw Damaged{};
                const std::uint32_t index = U32(r.data + 6);
                // The index comes from the file, and At does not check it.
                if (index >= shared.Size())
                    throw Damaged{};
                put(U16(r.data), U16(r.data + 2), CWorkbookCell::Text(shared.At(index)));
                break;
            }
            case recNumber:
                if (r.size < 14)
                    throw Damaged{};
                put(U16(r.data), U16(r.data + 2), CWorkbookCell::Number(Double(r.data + 6)));
                break;
            case recRk:
                if (r.size < 10)
                    throw Damaged{};
                put(U16(r.data), U16(r.data + 2), CWorkbookCell::Number(RkValue(U32(r.data + 6))));
                break;
            case recMulRk: {
                // The content is row, first column, then six bytes per cell (format and RK
                // number), and the last column at the end. A size of 18 gives (18 - 6) / 6 = 2
                // cells, with their RK numbers at 6 and 12.
                if (r.size < 6 || (r.size - 6) % 6 != 0)
                    throw Damaged{};
                const std::uint16_t row = U16(r.data);
                const std::uint16_t first = U16(r.data + 2);
                for (std::size_t k = 0; k < (r.size - 6) / 6; ++k)
                    put(row, first + k, CWorkbookCell::Number(RkValue(U32(r.data + 4 + 6 * k + 2))));
                break;
            }
            case recBoolErr:
                if (r.size < 8)
                    throw Damaged{};
                // The value byte is used for both kinds, so TRUE reads as 1 and an error as its
                // code.
                put(U16(r.data), U16(r.data + 2), CWorkbookCell::Number(r.data[6]));
                break;
            case recFormula: {
                if (r.size < 20)
                    throw Damaged{};
                const std::uint16_t row = U16(r.data);
                const std::uint16_t col = U16(r.data + 2);
                // Eight bytes of cached result. They are a double unless the last two are FFFF;
                // then the first byte gives the kind: 0 for a text that follows in a STRING
                // record, 1 for a boolean and 2 for an error, whose value is in the third byte.
                // Other kinds leave the cell empty.
                const std::uint8_t* result = r.data + 6;
                if (U16(result + 6) != 0xFFFF)
                    put(row, col, CWorkbookCell::Number(Double(result)));
                else if (result[0] == 0)
                    pendingString = std::pair<std::uint32_t, std::uint32_t>(row, col);
                else if (result[0] == 1 || result[0] == 2)
                    put(row, col, CWorkbookCell::Number(result[2]));
                break;
            }
            case recString:
                // A STRING record has no position of its own, so the cell comes from the formula
                // before it. Without one the text is ignored.
                if (pendingString)
                    put(pendingString->first, pendingString->second, CWorkbookCell::Text(Utf8(RecordString(r, 0, 2))));
                pendingString.reset();
                break;
            default: break;
            }
        }

        CWorkbookTable table;
        // The header is sparse, so columns between named ones get an empty name and later indexes
        // stay right. A number as a name becomes text: 2020 gives "2020".
        table.columns.resize(header.size());
        for (const auto& [column, cell] : header.GetCells())
            table.columns[column] = cell.ToText();
        // Trailing unnamed columns are no part of the table.
        while (!table.columns.empty() && table.columns.back().empty())
            table.columns.pop_back();
        // Without a named column the rows are dropped too, and the table comes back empty but
        // valid.
        if (!table.columns.empty()) {
            // Each row only as long as its last cell under a named column.
            const std::size_t width = table.columns.size();
            for (CWorkbookRow& row : rows) {
                if (row.size() <= width)
                    continue;
                // Built anew because Set never makes a row narrower. With three named columns, a
                // row with cells in columns 1 and 7 keeps only the first and gets size 2.
                CWorkbookRow kept;
                for (const auto& [column, cell] : row.GetCells())
                    if (column < width)
                        kept.Set(column, cell);
                row = std::move(kept);
            }
            table.rows = std::move(rows);
        }
        return table;
    } catch (const Damaged&) {
        if (error)
            *error = "the workbook is damaged";
        return std::nullopt;
    } catch (const TooLarge&) {
        if (error)
            *error = "the workbook holds more cells than a table is read with";
        return std::nullopt;
    }
}

std::optional<CWorkbookTable> CBiffReader::ReadFile(const std::string& path, const std::string& sheetName,
                                                    std::string* error)
{
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kMaxFileSize);
    if (!bytes) {
        if (error)
            *error = "the file cannot be read";
        return std::nullopt;
    }
    std::vector<std::uint8_t> stream;
    {
        // Calls into libgsf from here run one at a time, and the first of them initialises the
        // library. The block ends before parsing, so the lock is not held during ReadStream.
        static std::mutex gsfMutex;
        std::lock_guard lock(gsfMutex);
        static bool initialised = (gsf_init(), true);
        (void)initialised;
        // FALSE means that libgsf does not own the buffer, so bytes must outlive input.
        GsfInput* input = gsf_input_memory_new(bytes->data(), gsf_off_t(bytes->size()), FALSE);
        GError* gerror = nullptr;
        // Each step runs only if the one before it gave an object; a failure leaves stream empty
        // and is reported below.
        GsfInfile* ole = input ? gsf_infile_msole_new(input, &gerror) : nullptr;
        if (gerror)
            g_error_free(gerror);
        GsfInput* child = ole ? gsf_infile_child_by_name(ole, "Workbook") : nullptr;
        if (child) {
            const gsf_off_t size = gsf_input_size(child);
            // The size is stated by the compound file, so it is checked before memory is taken for
            // it.
            if (size > 0 && std::size_t(size) <= kMaxFileSize) {
                stream.resize(std::size_t(size));
                // A failed read must not leave a half-filled stream to be parsed.
                if (!gsf_input_read(child, std::size_t(size), stream.data()))
                    stream.clear();
            }
            g_object_unref(child);
        }
        if (ole)
            g_object_unref(ole);
        if (input)
            g_object_unref(input);
    }
    bytes.reset(); // the stream is a copy: the file's bytes are no longer needed
    if (stream.empty()) {
        if (error)
            *error = "not an Excel 97 workbook";
        return std::nullopt;
    }
    return ReadStream(stream, sheetName, error);
}
