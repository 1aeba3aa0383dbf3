#pragma once
// The entry boxes above the line window kept in step with the caret line: the statement box shows the
// caret line as one text (instruction, a blank, the operands separated by commas), the comment box
// the line's comment or, in the variable comment mode, the comment of the operand's variable or
// direct address. Also the small services the line window and the entry dialogs share: the matching
// parenthesis line, the rows of a record, the operand slots of a line, storing a typed comment, the
// dialog a double-click on a line opens, and the pending operand edit (the operand of an existing
// line chosen again).
//
// The texts are built by pure functions over the line's records so that their rules can be checked
// without a window; the functions that take a line window read and write through its host.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CILLineWindow;
class QLineEdit;
class QString;
struct ILEditState;

// The statement box's text of a line (its records in order, CP949); "" for the trailing NOP line.
std::string BuildILStatementText(const std::vector<ILLine>& records);

// The record that closes (direction 0, from a row containing "(") or opens (direction 1, from a ")"
// row) the parenthesis of record start; -1 when there is none. lineCount bounds the forward search
// (the trailing record is never a match).
int FindILParenMatchIn(const std::vector<ILLine>& records, std::uint32_t lineCount, int direction, std::uint32_t start);

// Fills both entry boxes from the caret line; 1, or 0 without a window.
int ShowILLineInInput(CILLineWindow* lineWnd);
// The comment box's property that holds the comment it last showed for the caret line: a text that
// differs from it was typed (or chosen) for the entry.
inline constexpr char kILShownCommentProperty[] = "ilShownComment";
// A character typed where the statement box does not have the keyboard (on the rows, on the view)
// starts the statement entry: the box takes the keyboard and the text replaces the caret line's
// text the box shows, as long as nothing was typed into it since; else it goes in at the cursor.
void TypeIntoILStatementBox(QLineEdit& edit, const QString& text);
// The matching parenthesis line into parenMatchLine (see FindILParenMatchIn).
void FindILParenMatch(CILLineWindow& lineWnd, ILEditState& state, int direction, std::uint32_t start);
// The rows of the record at index (1 when it cannot be read).
int GetILLineRows(CILLineWindow& lineWnd, std::uint32_t index);
// The operand of each of the line's rows records into operand slots 0 .. rows - 1 (the others cleared).
void LoadILOperandSlots(const std::vector<ILLine>& records);
// Stores a comment for the caret line (the line's own, or its operand's variable or direct address
// in the variable comment mode); 0 on the trailing NOP line, else 1.
int StoreILLineComment(CILLineWindow& lineWnd, const std::string& text);

// What a double-click on the caret line opens.
enum : int {
    kILCallKindNone = 0,
    kILCallKindFBCall = 21, // the function-block call dialog with class 11
};
// 0 (nothing, or the label dialog or the operand choice was opened here), an entry class below 9
// (the function dialog with that class) or kILCallKindFBCall.
int GetILLineCallKind(CILLineWindow& lineWnd);

// The operand of an existing line being chosen again: set when its operand dialog opens, cleared once
// an entry succeeds or the dialog is cancelled.
struct ILPendingOperandEdit {
    bool pending = false;
    std::string operand; // CP949, at most 19 bytes
};
ILPendingOperandEdit& ILGetPendingOperandEdit();
