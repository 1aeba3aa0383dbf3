#pragma once
// The entry paths of lines that need more than the statement box gives: the function dialog
// ("NEWFUN"), the function-block call dialog ("newfb"), the label dialog ("LABEL"), the operator list
// ("Operator") and the operand choice (the environment's variable list, or the jump-label list
// "jmplist"). Each collects the operands into the entry buffers and sends the line window the write
// request; a refused write keeps the dialog open with the focus on the input at fault.
//
// The entry function (the function, and for a call the function block, of the entry in progress) is
// module-wide like the entry buffers: one entry is in progress at a time and the dialogs are modal.
//
// Every dialog runs through RunILEntryDialog, so a test can answer it by its controls instead of a
// modal loop. Controls are named "il<id>" after the ids the entry paths rely on (ILControlName).
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILRecords.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CILLineWindow;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The function record (and for a call the block record) of the entry in progress.
struct ILEntryFunction {
    std::optional<ILFunctionRecord> function;
    std::optional<ILFBRecord> block;
};
ILEntryFunction& ILGetEntryFunction();
// Selects the function of that name (the block cleared); false when the environment has none.
bool SelectILEntryFunction(ILHost& host, ILWindowId view, const std::string& name);
// Selects the block of that type name; false when the environment has none.
bool SelectILEntryBlock(ILHost& host, ILWindowId view, const std::string& blockTypeName);

// The environment's current instance name, shown by a new function-block call.
std::string& ILCurrentInstanceName();

// Entry classes: how a function kind is entered.
enum : int {
    kILEntryDirect = 0,     // kinds 0 and 17: written without a dialog
    kILEntryOperator = 1,   // kind 1: "NEWFUN" with two inputs
    kILEntryExtensible = 2, // kind 7
    kILEntryFBCallInstr = 7,
    kILEntryParams = 8, // kinds 18 to 48
    kILEntryFBCall = 11,
    kILEntryNothing = 12,
};
int GetILFunctionEntryClass(const ILFunctionRecord& function);
int GetILFBEntryClass();

// Opens the entry path of a class (param: low word the mode 0 new, 1 the caret line edited, 2 new with
// the slots filled; high word the input count of an extensible function). 1 when the path completed
// or there was nothing to open, 0 when the dialog was cancelled.
int OpenILFunctionEntry(CILLineWindow& lineWnd, int entryClass, std::uint32_t param);
int OpenILFBCallEntry(CILLineWindow& lineWnd, int entryClass, std::uint32_t param);
// The label dialog, with the line's label as preset when one is given; the dialog's result.
int OpenILLabelEntry(CILLineWindow& lineWnd, const std::string* preset);
// The operator list; 1.
int OpenILOperatorEntry(CILLineWindow& lineWnd, QWidget* owner);
// Chooses the operand of an instruction and enters the line with it.
void SelectILOperand(CILLineWindow& lineWnd, QWidget* owner, const std::string& instruction);
// The operand of an existing line chosen again (the pending operand edit set first).
void PresetILEntryFromLine(CILLineWindow& lineWnd, const ILLine& record);

// The 키워드... button of the function and call dialogs: the environment's keyword list for input slot
// of the entry in progress (a function's input; for a call, slot 0 the instance, slot i its block's
// input i - 1), offering what that input can take; the chosen word goes into target. The dialog is
// disabled while the list is open, and the keyboard goes back to target.
void ChooseILInputKeyword(QDialog& dialog, ILHost& host, QLineEdit* target, bool blockCall, std::size_t slot);

// The entry was written: the program is no longer new and is marked changed (an SFC action's
// program window for an action).
void MarkILEntryWritten(CILLineWindow& lineWnd);
// The write request for the window's insert mode: insertMessage when inserting (rewriteMessage when
// inserting and rewriting is asked for), replaceMessage when the caret line is replaced.
std::intptr_t SendILEntryRequest(CILLineWindow& lineWnd, std::uint32_t insertMessage, std::uint32_t replaceMessage,
                                 bool rewrite = false, std::uint32_t rewriteMessage = 0);

// Runs a modal entry dialog: exec(), or the runner a test installed. Its result.
using ILEntryDialogRunner = std::function<int(QDialog&)>;
void SetILEntryDialogRunner(ILEntryDialogRunner runner);
int RunILEntryDialog(QDialog& dialog);

// The object name of the control with that id.
QString ILControlName(int id);
// A text of the plug-in's string table for a dialog (empty for an unknown id).
QString ILDialogText(int id);
// A CP949 text of the records as a control shows it.
QString ILDialogCp949(const std::string& text);
// A button of the string table's text, named after its id and added to the row; it does not take
// Enter as its own (the dialogs choose their default button themselves).
QPushButton* AddILDialogButton(QWidget& dialog, QHBoxLayout& row, int id, int textId);
// The OK and Cancel buttons of a list or name dialog, in a row under the layout's other controls
// (OK the default); the dialog connects them, as its Cancel ends differently.
struct ILOkCancelButtons {
    QPushButton* pOk;
    QPushButton* pCancel;
};
ILOkCancelButtons AddILOkCancelRow(QDialog& dialog, QVBoxLayout& layout);
// A stop-icon message of the plug-in's string table (with its "%s" replaced by arg, a second by arg2).
void ShowILEntryMessage(ILHost& host, int stringId, const std::string& arg = {}, int captionId = 0,
                        const std::string& arg2 = {});

// The name of the function of the entry in progress, for the environment.
extern "C" const char* gRFUNNAME();
