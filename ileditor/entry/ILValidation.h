#pragma once
// ILValidation turns what the user typed into the records of an instruction-list line, or into the
// id of the message that refuses it. It holds no window: the line window calls these functions with
// the text of the statement box and the host, and writes the records they give. Everything that can
// be decided from the text alone (splitting, length limits, the choice between writing a line,
// opening an entry dialog or calling a block) is a pure function; what needs the environment's
// tables goes through ILHost and reads the project's records with every index bounded by its table
// and by the parameter count of the record that owns it.
//
// The entry buffers are module-wide: one entry is in progress at a time, and the entry dialogs read
// the slots and the current slot index that a refused check leaves behind.
#include "ileditor/host/ILHost.h"
#include "ileditor/files/ILOperandRef.h"
#include "ileditor/files/ILRecords.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Longest texts that fit a line record (one byte of each field is its terminating zero).
inline constexpr std::size_t kILInstructionLimit = sizeof(ILLine::instruction) - 1; // 17
inline constexpr std::size_t kILOperandLimit = sizeof(ILLine::operand) - 1;         // 19
inline constexpr std::size_t kILOperandSlotCount = 33;
inline constexpr std::size_t kILMaxTypedOperands = 32;
// Longest name a message takes into its text, and longest second text (a list of type names).
inline constexpr std::size_t kILMessageArgLimit = 40;
inline constexpr std::size_t kILMessageArg2Limit = 120;

// Ids of the messages that refuse an entry.
enum : int {
    kILMsgBadName = 15368,
    kILMsgAllOperands = 15375,
    kILMsgNotOperand = 15384,
    kILMsgCapacity = 15491,
    kILMsgInstructionTooLong = 15495,
    kILMsgOperandTooLong = 15498,
    kILStrLabel = 16618,
    kILMsgBadConstant = 17280,        // %s the constant, then %s why it is refused
    kILMsgUnknownInstruction = 17281, // %s the typed word that is no instruction or function
    kILMsgLabelIsKeyword = 17282,     // %s the label, a word of the language
    kILMsgNotALabel = 17283,          // %s the text that is no label name
    kILMsgNoOperand = 16624,
    kILMsgOneOperand = 16759,
    kILMsgNotAnArray = 16761,    // an element reference whose array part is no array (%s: that name)
    kILMsgNotAnInstance = 16762, // a call whose instance is no block instance (%s: that name)
    // The refusals of an operand, each naming what it refuses (%s: the operand or the part of it
    // that is wrong).
    kILMsgNotOperandNamed = 16780,
    kILMsgTypeMismatchNamed = 16781,
    kILMsgWrongBlockTypeNamed = 16782,
    kILMsgNotBlockOutputNamed = 16783,
    kILMsgArrayCountFixedNamed = 16784,
    kILMsgArrayMemberNotN = 16785,
    kILMsgArrayNotPassed = 16786,
    kILMsgIndexOutOfBounds = 16787, // %s the array, then %s its bounds ("0..3")
    kILMsgStoreIntoConstantNamed = 16788,
    kILMsgOperandTooLongNamed = 16789,  // an operand longer than its field (%s: the operand)
    kILMsgIndexTypeNamed = 16790,       // %s the index, then %s the types an index may have
    kILMsgArrayHasNoMembers = 16791,    // %s the array, twice
    kILMsgStoreIntoOutputNamed = 16792, // %s the block's output
    kILMsgNotInstanceOfBlock = 16810,   // %s the call's instance, then %s the block the call is of
};

// The operands of the line being entered, slot 0 first; the first empty slot ends the list.
struct ILOperandSlots {
    std::array<std::string, kILOperandSlotCount> text;

    std::size_t Filled() const;
    void Clear();
};

struct ILEntryBuffers {
    ILOperandSlots operands;
    std::string functionName;    // function or operator to write
    std::string callInstruction; // "CAL", "CALC" or "CALN"
    std::string blockTypeName;   // type of the block being called
    std::string labelText;
    std::string commentText; // stored into a newly inserted line, then cleared
    std::string statementText;
    int currentSlot = 0; // slot under test; the dialogs focus it after a refusal
    int entryRows = 0;   // records of the line being written
    // The names the declaration dialog declared while the line's operands were checked: a line
    // refused after them takes them back (ILTakeBackDeclarations).
    std::vector<std::string> declaredNames;
};

// The module-wide buffers of the entry in progress.
ILEntryBuffers& ILGetEntryBuffers();

// A typed statement split into its instruction and operand tokens.
struct ILStatementParse {
    int messageId = 0; // nonzero: refused with this message
    std::string messageArg;
    std::string instruction;
    std::vector<std::string> operands;
};
// host shows the notice of a date-and-time literal with three fraction digits (may be null).
ILStatementParse ParseILStatementText(std::string_view text, ILHost* host = nullptr);

// What a typed statement leads to.
enum class ILTypedAction {
    Refuse,           // messageId with messageArg
    WriteLine,        // write the function line of functionName with the slots
    FunctionDialog,   // open the function dialog with dialogInputs and the slots
    OperandSelection, // let the user pick the operand of functionName
    FBCall,           // call a block: callInstruction with the slots (slot 0 the instance)
    Label,            // insert the label line of labelText
    CommentOpen,
    CommentClose,
};
struct ILTypedDecision {
    ILTypedAction action = ILTypedAction::Refuse;
    int messageId = 0;
    std::string messageArg;
    std::string functionName;
    std::string callInstruction;
    std::string labelText;
    std::vector<std::string> slotTexts; // slot i at index i ("" for a slot left empty)
    int dialogInputs = 0;
};
// The typed-statement table. functionKind is the kind byte of the instruction's function record,
// or -1 when the environment has no function of that name.
ILTypedDecision DecideILTypedStatement(const ILStatementParse& parse, int functionKind);
// Whether an instruction writes its operand (ST, STN, S, R): a constant or a block's output cannot
// take a value.
bool ILInstructionStores(std::string_view instruction);
// Whether the decision needs the instruction's function kind (labels and comment marks do not).
bool ILTypedStatementNeedsKind(const ILStatementParse& parse);

// The records of a line of rows records (rows >= 1): the entry function's name, then "@" rows, each
// with its slot; kind 0 writes no operand except the label text of the label pseudo-function "#".
std::vector<ILLine> BuildILEntryRecords(std::string_view functionName, int functionKind,
                                        const ILOperandSlots& operandSlots, std::string_view labelText, int rows);
// The same fields set on records already there (their comments stay).
void FillILEntryRecords(ILLine* records, int rows, std::string_view functionName, int functionKind,
                        const ILOperandSlots& operandSlots, std::string_view labelText);

// Leading blanks (0x20 only) removed in place.
void TrimLeadingBlanks(std::string& text);
// The blanks between an element's brackets removed in place ("A[ 2 ]" is "A[2]"), so that an index
// is stored, monitored and compared as one form however it was typed.
void ILTrimIndexBlanks(std::string& text);
// Upper case of the ASCII letters of a CP949 text; the bytes of double-byte characters are kept (a
// trail byte may look like a letter).
std::string ILUpperCp949(const std::string& text);

// A message text: the string of id with its first "%s" replaced by arg and its second by arg2 (cut
// to kILMessageArgLimit and kILMessageArg2Limit bytes on a character boundary). The args are never read as a format, so
// any bytes in a name are shown as they are.
std::string FormatILMessage(int id, std::string_view arg = {}, std::string_view arg2 = {});

// ---- The window's variable list, read through the host.
// Record index of the list, copied out; none when the list does not hold it whole.
std::optional<ILVariableRecord> ILReadVariableRecord(ILHost& host, ILWindowId window, std::uint32_t index);
// The record of the variable called name; none when the window has no such variable.
std::optional<ILVariableRecord> ILFindVariableRecord(ILHost& host, ILWindowId window, std::string_view name);

// ---- The project's function and function-block tables (project slot 12), read through the host.
class ILProjectTables {
public:
    explicit ILProjectTables(ILHost& host) : m_host(host) {}

    std::optional<ILFunctionRecord> Function(int index) const;
    std::optional<ILFBRecord> FunctionBlock(int index) const;
    // The parameter record of input slot of a function of kind 17..48; none beyond the function's
    // kind - 16 inputs or beyond the parameter table.
    std::optional<ILFunctionParamRecord> FunctionParam(const ILFunctionRecord& function, std::size_t slot) const;
    // Input i of a block; none beyond its input count or the parameter table.
    std::optional<ILFBParamRecord> BlockInput(const ILFBRecord& block, std::size_t input) const;
    // Output i of a block; none beyond its output count or the parameter table.
    std::optional<ILFBParamRecord> BlockOutput(const ILFBRecord& block, std::size_t output) const;

private:
    // Record index of table at project offset tableOffset, copied out when the table holds it.
    bool ReadRecord(int tableOffset, std::size_t index, std::size_t size, void* out) const;

    ILHost& m_host;
};

// ---- The check of one operand slot of a line being written.

// The type mask an array's index takes: every whole-number type the environment has (the bit
// strings BYTE to LWORD and the integers SINT to ULINT), and the names of those types ("INT, DINT").
std::uint32_t ILIndexTypeMask(ILHost& host);
std::string ILIndexTypeNames(ILHost& host);
// The names ILEntryBuffers::declaredNames holds, taken back by the environment (the line that
// asked for them was refused), and the list emptied.
void ILTakeBackDeclarations(ILHost& host, ILWindowId view, ILEntryBuffers& entry);

// What a slot is checked against: an input of a function line, or the instance (slot 0) or an
// input of a function-block call.
struct ILOperandContext {
    bool blockCall = false;
    bool stores = false;                  // a function line that writes its operand (ST, STN, S, R)
    ILFunctionRecord function{};          // function lines
    bool insertKindZeroUnchecked = false; // an inserted line of kind 0 takes any slot
    ILFBRecord block{};                   // block calls
    std::string blockTypeName;            // block calls: the type the instance must have
};

// The outcome of a check: accepted, or refused with a message (0: refused without one, the user has
// been told already or has cancelled).
struct ILCheckResult {
    bool accepted = false;
    int messageId = 0;
    std::string messageArg;
    std::string messageArg2; // a message's second "%s"
};

// The bounds of an array variable's index, when its size is fixed. The variable record holds the
// element count only, so the first element is 0.
struct ILArrayBounds {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
};
std::optional<ILArrayBounds> ILGetArrayBounds(std::int32_t elementCount);
// A constant index (digits, signed or not) outside bounds: the refusal that names the array and its
// bounds; none inside, or for an index that is no constant.
std::optional<ILCheckResult> ILCheckConstantIndex(std::string_view arrayName, std::string_view index,
                                                  const ILArrayBounds& bounds);

// An instance named before anything declares it (its member written before its call): the
// environment's block list asks which block it is of, then its declaration dialog declares it as an
// instance of that block, as the call's entry does. Whether the user went through both.
bool ILOfferInstanceDeclaration(ILHost& host, ILWindowId view, std::string_view instance);

// A plain name the language or the environment already gives a meaning: a keyword, an instruction
// or function, a function block or a data type. No operand is named so, nor declared so.
bool ILIsReservedName(ILHost& host, ILWindowId view, std::string_view name);

// Checks slot of entry.operands through the host (the view's variables, the environment's lexer,
// token check, type masks and declaration dialog). entry.currentSlot becomes slot.
ILCheckResult CheckILOperand(ILHost& host, ILWindowId view, ILEntryBuffers& entry, std::size_t slot,
                             const ILOperandContext& context);
