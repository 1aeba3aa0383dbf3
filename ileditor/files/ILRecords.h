#pragma once
// The byte records that the instruction-list editor stores in its files and exchanges with the PLC
// programming environment. Their layouts are fixed to the byte: every field follows the one before it
// without padding and every integer is little-endian, whatever the machine. Integer fields are
// ILLe<T> values (bytes that read and write as T), so a record is a plain array of bytes that can be
// copied to and from a file or a host block with memcpy, on any machine and at any alignment.
//
// Text fields are char arrays holding CP949 bytes. ILGetText reads one only up to its field width
// even when a stored record has no terminating zero; ILSetText writes at most width - 1 bytes,
// never splits a double-byte character, and zero-fills the rest.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// A little-endian integer of type T kept as sizeof(T) bytes.
template <typename T> struct ILLe {
    static_assert(std::is_integral_v<T>);
    std::uint8_t bytes[sizeof(T)];

    T get() const
    {
        std::make_unsigned_t<T> v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            v |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i));
        }
        return static_cast<T>(v);
    }
    void set(T value)
    {
        auto v = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    operator T() const { return get(); }
    ILLe& operator=(T value)
    {
        set(value);
        return *this;
    }
};

using ILLeU16 = ILLe<std::uint16_t>;
using ILLeI16 = ILLe<std::int16_t>;
using ILLeU32 = ILLe<std::uint32_t>;
using ILLeI32 = ILLe<std::int32_t>;

// Little-endian reads and writes at a byte address, for blocks laid out by offsets.
inline std::uint16_t ILGetU16(const void* p)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
inline std::int16_t ILGetI16(const void* p)
{
    return static_cast<std::int16_t>(ILGetU16(p));
}
inline std::uint32_t ILGetU32(const void* p)
{
    const auto* b = static_cast<const std::uint8_t*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
inline std::int32_t ILGetI32(const void* p)
{
    return static_cast<std::int32_t>(ILGetU32(p));
}
inline void ILPutU16(void* p, std::uint16_t v)
{
    auto* b = static_cast<std::uint8_t*>(p);
    b[0] = static_cast<std::uint8_t>(v);
    b[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void ILPutI16(void* p, std::int16_t v)
{
    ILPutU16(p, static_cast<std::uint16_t>(v));
}
inline void ILPutU32(void* p, std::uint32_t v)
{
    auto* b = static_cast<std::uint8_t*>(p);
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
inline void ILPutI32(void* p, std::int32_t v)
{
    ILPutU32(p, static_cast<std::uint32_t>(v));
}

// The text of a field: its bytes up to the first zero, or the whole field when it has none.
template <std::size_t N> std::string ILGetText(const char (&field)[N])
{
    const char* end = static_cast<const char*>(std::memchr(field, 0, N));
    return std::string(field, end ? static_cast<std::size_t>(end - field) : N);
}
// Length of the longest prefix of text, at most limit bytes, that ends on a whole CP949 character
// (a lead byte 0x81..0xFE takes the byte after it along).
inline std::size_t ILFitCp949(std::string_view text, std::size_t limit)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t w = (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) ? 2 : 1;
        if (i + w > limit) {
            break;
        }
        i += w;
    }
    return i;
}
// Writes text into the field, cut to width - 1 bytes on a character boundary, zero-filled. Returns
// false when the text had to be cut.
template <std::size_t N> bool ILSetText(char (&field)[N], std::string_view text)
{
    static_assert(N >= 1);
    const std::size_t n = ILFitCp949(text, N - 1);
    std::memset(field, 0, N);
    if (n > 0) // an empty view may have no data at all
        std::memcpy(field, text.data(), n);
    return n == text.size();
}

// Copies a record out of and into raw bytes (a file buffer or a locked block).
template <typename R> R ILLoadRecord(const void* p)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    std::memcpy(&r, p, sizeof(R));
    return r;
}
template <typename R> void ILStoreRecord(void* p, const R& r)
{
    static_assert(std::is_trivially_copyable_v<R>);
    std::memcpy(p, &r, sizeof(R));
}

#pragma pack(push, 1)

// One row of an instruction-list program. A line of n rows is n records; the records after the
// first hold "@" as instruction, and all n hold rows = n.
struct ILLine {
    ILLeI16 rows;
    char instruction[18];
    char operand[20];
    char comment[25];
};
static_assert(sizeof(ILLine) == 65);

// Maximum number of records of a window's line array, the trailing empty record included.
inline constexpr std::uint32_t kILMaxLineRecords = 32001;

// The head of the IL section of a program source file or an action file; the records follow.
struct ILSectionHeader {
    ILLeU16 count;     // stored records (the trailing empty record is not stored); read as signed
    ILLeU16 firstRows; // rows of record 0, 1 for an empty section
};
static_assert(sizeof(ILSectionHeader) == 4);

// An undo event as the environment's undo history keeps it.
struct ILUndoEvent {
    ILLeU32 data; // block id of the event's numbers: {at, inserted, saved} or {at}
    std::uint8_t code;
    char file[256]; // the undo file, "" when the event has none
};
static_assert(sizeof(ILUndoEvent) == 261);

// The head of a clip block; without variable definitions the records follow right after it.
struct ILClipBlockHeader {
    ILLeU32 headerWord; // 0 when the block holds no variable definitions
    char tag[17];       // "IL"
    ILLeU32 count;      // records
};
static_assert(sizeof(ILClipBlockHeader) == 25);

// A compile error position of the MPS side file.
struct MPSRecord {
    ILLeU16 line; // record index of the marked line; 65535 once that line is gone
    ILLeU16 code;
    ILLeU16 kind; // 1: drawn blue, otherwise red
};
static_assert(sizeof(MPSRecord) == 6);
inline constexpr std::uint16_t kMPSLineGone = 65535;

// A compiled range of lines of the "pci" side file.
struct PCIRecord {
    ILLeI32 firstLine; // -1 when none
    ILLeI32 lastLine;  // -1 when none
    ILLeU32 element;
    ILLeU32 changed; // 0 unchanged, 1 a line inside was edited, 2 the range was removed
};
static_assert(sizeof(PCIRecord) == 16);

// One entry of a window's monitor request; the environment fills the value fields.
struct ILMonitorEntry {
    char name[35];
    ILLeU32 type;
    std::uint8_t bitMask;
    std::uint8_t aux1;
    ILLeU32 address;
    ILLeU32 aux2;
    ILLeU32 valueLow;
    ILLeU32 valueHigh;
    std::uint8_t aux3;
    char auxText[20];
    std::uint8_t aux4;
};
static_assert(sizeof(ILMonitorEntry) == 79);

// A breakpoint, step break or stop position as the environment keeps them.
struct ILBreakRecord {
    std::uint8_t active; // 1: in use (for the stop record: the PLC is stopped)
    std::uint8_t resource;
    char path[256];    // the program source file (of an SFC action: its SFC program's)
    char instance[18]; // program instance name
    ILLeU32 kind;      // 2 program, 5 SFC action
    char action[18];   // SFC action name
    ILLeI32 position;  // record index of the line; a step break may hold -2
    ILLeU32 codePos;
    ILLeU32 codePos2;
    char libName[26]; // function or function block of a library source, else ""
};
static_assert(sizeof(ILBreakRecord) == 336);

// Which program a window's monitoring or debugging request is about: the head of ILBreakRecord.
struct ILMonitorInfo {
    std::uint8_t active; // 0 here
    std::uint8_t resource;
    char path[256];
    char instance[18];
    ILLeU32 kind; // 2 stand-alone program, 5 SFC action
    char action[18];
    std::uint8_t breakPart[38]; // ILBreakRecord's position, code positions and library name; 0 here
};
static_assert(sizeof(ILMonitorInfo) == 336);
static_assert(offsetof(ILMonitorInfo, breakPart) == offsetof(ILBreakRecord, position));

// The remembered state of the find and replace dialogs.
inline constexpr int kDlgStatusEntries = 10;
inline constexpr int kDlgStatusEntryWidth = 41;
struct DlgStatusBlock {
    std::uint8_t unused0[90];
    char listA[kDlgStatusEntries][kDlgStatusEntryWidth];
    char listB[kDlgStatusEntries][kDlgStatusEntryWidth];
    char listC[kDlgStatusEntries][kDlgStatusEntryWidth]; // find texts
    char listD[kDlgStatusEntries][kDlgStatusEntryWidth]; // replace texts
    ILLeI32 option[4];
    std::uint8_t unused1[56];
};
static_assert(sizeof(DlgStatusBlock) == 1802);
static_assert(offsetof(DlgStatusBlock, listC) == 910 && offsetof(DlgStatusBlock, option) == 1730);

// One result of a project-wide find, handed to the environment.
struct ILMultiFindResult {
    std::uint8_t environment[4];
    ILLeI32 index; // record index
    ILLeI32 minusOne;
    char text[100]; // the matching field's text
};
static_assert(sizeof(ILMultiFindResult) == 112);

// One result of a cross reference, handed to the environment.
struct ILCrossReferenceResult {
    char address[17]; // a direct address, or ""
    char name[40];    // a variable name, or ""
    ILLeI32 minusOne;
    ILLeI32 index; // record index
};
static_assert(sizeof(ILCrossReferenceResult) == 65);

// The environment's tables that the entry checks read. The function and function-block tables and
// their parameter tables are blocks whose ids the project block (project slot 12) holds.
inline constexpr int kILProjectFunctionTable = 16;
inline constexpr int kILProjectFBTable = 20;
inline constexpr int kILProjectFunctionParamTable = 40;
inline constexpr int kILProjectFBParamTable = 44;
inline constexpr std::size_t kILProjectBlockSize = 48;

struct ILFunctionRecord {
    char name[19];
    std::uint8_t kind;
    std::uint8_t reserved0;
    std::uint8_t firstParam; // index of the first parameter record (kinds 17 to 48)
    std::uint8_t reserved1[3];
    ILLeU32 typeMask;   // of every input, for the kinds outside 17 to 48
    ILLeU16 arrayCount; // of every input, same kinds
    std::uint8_t reserved2[15];
};
static_assert(sizeof(ILFunctionRecord) == 46);

struct ILFunctionParamRecord {
    char name[15];
    ILLeU32 typeMask;
    ILLeU16 arrayCount;
};
static_assert(sizeof(ILFunctionParamRecord) == 21);

struct ILFBRecord {
    char name[19];
    std::uint8_t inputs;
    std::uint8_t outputs;
    ILLeU32 firstParam; // index of the first parameter record; inputs first, then outputs
    std::uint8_t reserved[9];
};
static_assert(sizeof(ILFBRecord) == 34);

struct ILFBParamRecord {
    char name[11];
    ILLeU32 tokenType; // expected token class of an input
    ILLeU32 typeMask;  // of an output: its data type mask
    ILLeU16 arrayCount;
    std::uint8_t reserved[5];
};
static_assert(sizeof(ILFBParamRecord) == 26);

// A variable of a window's variable list (record array 1).
struct ILVariableRecord {
    char name[20];
    ILLeI32 kind;
    ILLeI32 typeCode; // 23 array, 27 function-block instance, ...
    std::uint8_t environment0[77];
    char fbType[32];    // type name of a function-block instance
    ILLeI32 arrayCount; // -1: not fixed
    std::uint8_t environment1[4];
    ILLeI32 elementType; // type code of an array's elements
};
static_assert(sizeof(ILVariableRecord) == 149);
static_assert(offsetof(ILVariableRecord, fbType) == 105 && offsetof(ILVariableRecord, arrayCount) == 137 &&
              offsetof(ILVariableRecord, elementType) == 145);

#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<ILLine> && std::is_standard_layout_v<ILLine>);
// The offsets that the environment and the files rely on.
static_assert(offsetof(ILLine, instruction) == 2 && offsetof(ILLine, operand) == 20 && offsetof(ILLine, comment) == 40);
static_assert(offsetof(ILUndoEvent, code) == 4 && offsetof(ILUndoEvent, file) == 5);
static_assert(offsetof(ILClipBlockHeader, tag) == 4 && offsetof(ILClipBlockHeader, count) == 21);
static_assert(offsetof(PCIRecord, element) == 8 && offsetof(PCIRecord, changed) == 12);
static_assert(offsetof(ILMonitorEntry, type) == 35 && offsetof(ILMonitorEntry, bitMask) == 39 &&
              offsetof(ILMonitorEntry, address) == 41 && offsetof(ILMonitorEntry, valueLow) == 49 &&
              offsetof(ILMonitorEntry, valueHigh) == 53 && offsetof(ILMonitorEntry, auxText) == 58 &&
              offsetof(ILMonitorEntry, aux4) == 78);
static_assert(offsetof(ILBreakRecord, path) == 2 && offsetof(ILBreakRecord, instance) == 258 &&
              offsetof(ILBreakRecord, kind) == 276 && offsetof(ILBreakRecord, action) == 280 &&
              offsetof(ILBreakRecord, position) == 298 && offsetof(ILBreakRecord, codePos) == 302 &&
              offsetof(ILBreakRecord, codePos2) == 306 && offsetof(ILBreakRecord, libName) == 310);
static_assert(offsetof(DlgStatusBlock, listA) == 90 && offsetof(DlgStatusBlock, listB) == 500 &&
              offsetof(DlgStatusBlock, listD) == 1320 && offsetof(DlgStatusBlock, unused1) == 1746);
static_assert(offsetof(ILMultiFindResult, index) == 4 && offsetof(ILMultiFindResult, text) == 12);
static_assert(offsetof(ILCrossReferenceResult, name) == 17 && offsetof(ILCrossReferenceResult, minusOne) == 57 &&
              offsetof(ILCrossReferenceResult, index) == 61);
static_assert(offsetof(ILFunctionRecord, kind) == 19 && offsetof(ILFunctionRecord, firstParam) == 21 &&
              offsetof(ILFunctionRecord, typeMask) == 25 && offsetof(ILFunctionRecord, arrayCount) == 29);
static_assert(offsetof(ILFunctionParamRecord, typeMask) == 15 && offsetof(ILFunctionParamRecord, arrayCount) == 19);
static_assert(offsetof(ILFBRecord, inputs) == 19 && offsetof(ILFBRecord, outputs) == 20 &&
              offsetof(ILFBRecord, firstParam) == 21);
static_assert(offsetof(ILFBParamRecord, tokenType) == 11 && offsetof(ILFBParamRecord, typeMask) == 15 &&
              offsetof(ILFBParamRecord, arrayCount) == 19);
static_assert(offsetof(ILVariableRecord, kind) == 20 && offsetof(ILVariableRecord, typeCode) == 24);

// A line record {rows, instruction, operand, comment}; texts cut to their fields.
inline ILLine ILMakeLine(std::int16_t rows, std::string_view instruction, std::string_view operand = {},
                         std::string_view comment = {})
{
    ILLine line{};
    line.rows = rows;
    ILSetText(line.instruction, instruction);
    ILSetText(line.operand, operand);
    ILSetText(line.comment, comment);
    return line;
}
