#pragma once
// Drawing of the line window's rows: background and debugging marks, the line number and, by the
// kind of line, instruction, label, parameter names, operand, the operand variable's text and the
// comments, each cut to its header column and in its fixed colour; the monitored values drawn
// into the value column while the window is online; and the compile error marks over the line
// numbers. The line window decides when to paint and what is highlighted; these functions only draw.
//
// Everything read from the host is bounded: record counts against the arrays, parameter indexes
// against the block's or function's own parameter count and the table, texts against their fields
// and records. What cannot be read is drawn as missing ("?-", an empty type name, two blanks),
// never read beyond.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <QColor>
#include <QRect>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFont;
class QPainter;
class QPalette;
class QFontMetrics;
struct ILEditState;

// What one paint pass needs besides the painter: the records come from the host, the geometry and
// highlights from the window's edit state.
struct ILRowPaint {
    ILHost& host;
    ILWindowId window;
    const ILEditState& state;
    int rowHeight = 16;
    int charWidth = 8;
    // The window's client width: the matching-parenthesis row's rectangle reaches to it.
    int clientWidth = 0;
    // Where the matching-parenthesis row's rectangle is recorded when that row is drawn (the window
    // repaints it when the match moves); null: not recorded.
    QRect* parenMatchRect = nullptr;
    // The colours of highlighted rows (highlight, highlighted text, grey text); null: the
    // application's palette.
    const QPalette* palette = nullptr;
    // IL font 1 (the pass) and IL font 2 (comments); null: the painter's font is kept.
    const QFont* font1 = nullptr;
    const QFont* font2 = nullptr;
    // Set by the value pass when it showed the element of an array indexed by a variable: the
    // window then asks for the values again, so that the element follows its index.
    bool* elementValueShown = nullptr;
    // Pixels between a row's top and the top of its text's ascent (ILRowMetricsOf).
    int textTop = 0;
};

// The fixed colours of the rows.
inline const QColor kILCommentColor{255, 0, 255};
inline const QColor kILLabelColor{255, 0, 0};
inline const QColor kILParamColor{0, 255, 0};
inline const QColor kILParamFlaggedColor{0, 0, 255};
inline const QColor kILParenMatchColor{0, 255, 255};
inline const QColor kILMonitorColor{0, 100, 0};
inline const QColor kILBreakMarkColor{255, 0, 0};
inline const QColor kILBreakLineColor{0, 0, 255};
inline const QColor kILErrorMarkColor{255, 0, 0};
inline const QColor kILWarningMarkColor{0, 0, 255};

// The bit of a parameter record's field at byte 11 that draws its name blue.
inline constexpr std::uint32_t kILParamFlagBit = 0x10000000;
// Fields of the environment's variable records that the rows read (byte offsets).
inline constexpr std::size_t kILVarTextFlagOffset = 86;
inline constexpr std::size_t kILVarTextOffset = 91;
inline constexpr std::size_t kILVarFbTypeOffset = 105;
inline constexpr std::size_t kILVarCommentOffset = 153;

// The rows of a font: a row holds the ink of the font's Hangul as well as its ascent and descent
// (the Hangul of some fixed-pitch faces reaches above their ascent), with a free pixel above and
// below, so that the glyphs of adjacent rows never touch and a highlighted row's fill covers its
// glyphs whole. textTop moves the text down inside the row by what the Hangul needs above.
struct ILRowMetrics {
    int height = 1;
    int textTop = 0;
};
ILRowMetrics ILRowMetricsOf(const QFontMetrics& metrics);

// The most characters of a value the value column makes room for and clears (a STRING's 32 fit).
inline constexpr std::size_t kILMonitorValueChars = 40;

// The row pass for the rows the update rectangle touches.
void PaintILRows(QPainter& painter, const ILRowPaint& paint, const QRect& update);
// The monitored-value pass (opaque, into the value column).
void PaintILMonitorValues(QPainter& painter, const ILRowPaint& paint);
// The compile error marks: the line numbers of the visible error records drawn opaque over the
// line-number column, blue for kind 1, else red.
void PaintILErrorMarks(QPainter& painter, const ILRowPaint& paint);
// Cuts text (CP949) in place to the pixel width of header column `column` of the state; a double-byte
// character cut in half gets a "." instead. 1 when cut, 0 when unchanged or emptied.
int FitILColumnText(const ILEditState& state, const QFontMetrics& metrics, std::string& text, int column);
// The same rule on a character width and a column width in pixels (the state's fields).
int FitILColumnTextTo(int charWidth, int columnWidth, bool lineNumberColumn, std::string& text);

// Whether the owner row of a continuation is a call: 0 a function-block call ("CAL", "CALC",
// "CALN"), 1 a function call (operand "^CR"), 2 no call.
int GetILCallKind(const ILLine& owner);

// ---- What the screen and the print renderers share: the choice of a row's kind, its lookups and
// the texts that do not depend on the device.
enum class ILRowKind { None, Label, Plain, BlockCall, FunctionCall, NumberedCall };
struct ILRowDispatch {
    ILRowKind kind = ILRowKind::None;
    int index = 0;                            // continuation index within the call (0 the call's row)
    std::optional<ILFBRecord> block;          // BlockCall: the instance's block type, when found
    std::optional<ILFunctionRecord> function; // FunctionCall: the function, when found
};
// The kind of row given its owner row and continuation index (as FindILRowOwner gives them).
ILRowDispatch DispatchILRow(ILHost& host, ILWindowId window, const ILLine& row, const ILLine* owner, int index);
// The owner row of records[at] (the row itself, or for a continuation the line's first row above it;
// null when that lies before the records) and the row's continuation index.
const ILLine* FindILRowOwner(const std::vector<ILLine>& records, std::size_t at, int& index);
// The block type name of the instance the row's operand names ("" unknown).
std::string ILInstanceBlockType(ILHost& host, ILWindowId window, const ILLine& row);
// The name of a block's parameter (inputs, then outputs) or a function's input; nullopt when the
// block or the table has none (the rows show "?-").
std::optional<std::string> ILBlockParamName(ILHost& host, const ILFBRecord& block, std::size_t index);
std::optional<std::string> ILFunctionParamName(ILHost& host, const ILFunctionRecord& function, std::size_t index);
// "IN1:=" .. "IN8:=" of a numbered call's input index; nullptr beyond the eighth.
const char* ILNumberedInputName(int index);
// The operand as the rows show it: a date-and-time literal in its display form.
std::string ILOperandDisplayText(const ILLine& row);

// ---- Monitored values. The rows' values are taken from the monitor entries in request order: a
// row without a value takes none; an element with an index variable takes two and shows the
// second; a STRING takes four whose value bytes form its text; a whole array takes one and shows
// nothing.
// Whether a row asks for a monitored value, and the lexer's class of its operand (0 when none).
bool ILRowHasMonitorValue(ILHost& host, ILWindowId window, const ILLine& row, int* tokenClass = nullptr);
// The value texts of rows (nullopt: the row shows nothing), matched to entries; elementShown is set
// when a row of an element indexed by a variable took its entries.
std::vector<std::optional<std::string>> MatchILMonitorValues(ILHost& host, ILWindowId window,
                                                             const std::vector<ILLine>& rows,
                                                             const std::vector<ILMonitorEntry>& entries,
                                                             bool* elementShown = nullptr);
// The value text of entry at index of entries by its type (display option 0); STRING takes the
// next three entries along. nullopt for types whose text is the environment's.
std::optional<std::string> FormatILMonitorValue(const std::vector<ILMonitorEntry>& entries, std::size_t index);
