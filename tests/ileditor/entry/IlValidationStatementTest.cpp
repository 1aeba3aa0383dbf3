/*
 * Checks how a typed statement is understood before anything is written. ParseILStatementText
 * splits the text into an instruction and operands or reports a message, and
 * DecideILTypedStatement combines that result with the function's kind to choose an action. The
 * tests pass the kind in by hand, so no host or project table is needed. Two smaller helpers,
 * which split an operand reference and trim leading blanks, are tested at the end.
 */
#include "ileditor/entry/ILValidation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One typed text and its expected parse. A messageId of 0 means the text is accepted; in a refused
// row the instruction and operand columns are not compared.
struct ILParseCase {
    const char* text;
    const char* instruction;
    std::vector<std::string> operands;
    int messageId;
};

// The instruction field holds 17 characters and the operand field 19 (each keeps its zero byte).
const ILParseCase kILParseCases[] = {
    {"ld start", "LD", {"START"}, 0},
    {"  ADD  a , b,,c ", "ADD", {"A", "B", "C"}, 0},
    {"LD 'abc'", "LD", {"'abc'"}, 0},
    {"NOP", "NOP", {}, 0},
    {"loop:", "LOOP:", {}, 0},
    {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", {}, 0},
    {"ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNOPQR", {}, kILMsgInstructionTooLong},
    {"LD ABCDEFGHIJKLMNOPQRS", "LD", {"ABCDEFGHIJKLMNOPQRS"}, 0},
    {"LD ABCDEFGHIJKLMNOPQRST", "LD", {}, kILMsgOperandTooLongNamed},
    {"LD COUNTS[ 2 ]", "LD", {"COUNTS[2]"}, 0},
    {"LD DT#2024-1-5-12:30:45", "LD", {"DT#20240105123045"}, 0},
    {"LD dt#2024-01-05-12:30:45", "LD", {"DT#20240105123045"}, 0},
};

TEST(IlValidationParse, SplitsAndLimitsTypedStatements)
{
    for (const ILParseCase& c : kILParseCases) {
        SCOPED_TRACE(c.text);
        const ILStatementParse parse = ParseILStatementText(c.text);
        EXPECT_EQ(parse.messageId, c.messageId);
        // After a refusal only the message counts, so the tables may leave the other columns at
        // any value.
        if (c.messageId == 0) {
            EXPECT_EQ(parse.instruction, c.instruction);
            EXPECT_EQ(parse.operands, c.operands);
        }
    }
}

TEST(IlValidationParse, TakesAtMost32Operands)
{
    std::string text = "MAX";
    for (int i = 0; i < 40; ++i) {
        // Gives "MAX V0,V1," and so on up to V39. The first name follows a space because that is
        // what ends the instruction.
        text += (i == 0 ? " V" : ",V") + std::to_string(i);
    }
    const ILStatementParse parse = ParseILStatementText(text);
    ASSERT_EQ(parse.operands.size(), 32u);
    // The operands kept are the first 32, V0 to V31; the eight after them are dropped.
    EXPECT_EQ(parse.operands.back(), "V31");
}

// One statement with the kind its instruction is taken to have; the rows use -1 where there is
// none. Where a function dialog is to open with typed operands, slot 0 stays empty and the
// operands start at slot 1: "MAX X" gives "" and "X". A line written directly starts at slot 0, as
// does a block call.
struct ILTypedCase {
    const char* text;
    int kind;
    ILTypedAction action;
    std::vector<std::string> operandSlots;
    int messageId;
    // Stays 0 in the rows that open no function dialog.
    int dialogInputs;
};

const ILTypedCase kILTypedCases[] = {
    {"NOP", 0, ILTypedAction::WriteLine, {}, 0, 0},
    {"NOP X", 0, ILTypedAction::Refuse, {}, kILMsgNoOperand, 0},
    {"LD A", 1, ILTypedAction::WriteLine, {"A"}, 0, 0},
    {"LD", 1, ILTypedAction::OperandSelection, {}, 0, 0},
    // A second operand is refused, not dropped; a constant takes no value.
    {"LD START, STOP", 1, ILTypedAction::Refuse, {}, kILMsgOneOperand, 0},
    {"ST 5", 1, ILTypedAction::Refuse, {}, kILMsgStoreIntoConstantNamed, 0},
    {"S TRUE", 1, ILTypedAction::Refuse, {}, kILMsgStoreIntoConstantNamed, 0},
    {"ST T#5S", 1, ILTypedAction::Refuse, {}, kILMsgStoreIntoConstantNamed, 0},
    {"STN 'A'", 1, ILTypedAction::Refuse, {}, kILMsgStoreIntoConstantNamed, 0},
    {"ST %QX0.1", 1, ILTypedAction::WriteLine, {"%QX0.1"}, 0, 0},
    {"LD 5", 1, ILTypedAction::WriteLine, {"5"}, 0, 0},
    {"SUB", 1, ILTypedAction::FunctionDialog, {}, 0, 1},
    {"DIV", 1, ILTypedAction::FunctionDialog, {}, 0, 1},
    {"MOD X", 1, ILTypedAction::FunctionDialog, {"", "X"}, 0, 1},
    {"ADD X", 7, ILTypedAction::WriteLine, {"X"}, 0, 0},
    {"MAX X", 7, ILTypedAction::FunctionDialog, {"", "X"}, 0, 2},
    {"ADD X,Y", 7, ILTypedAction::FunctionDialog, {"", "X", "Y"}, 0, 2},
    {"TRUNC A", 17, ILTypedAction::WriteLine, {"^CR"}, 0, 0},
    {"SEL A,B", 19, ILTypedAction::FunctionDialog, {"", "A", "B"}, 0, 8},
    {"CAL T1", 2, ILTypedAction::FBCall, {"T1"}, 0, 0},
    {"CAL", 2, ILTypedAction::FBCall, {}, 0, 0},
    {"NOSUCH A", -1, ILTypedAction::Refuse, {}, kILMsgBadName, 0},
    {"/*", -1, ILTypedAction::CommentOpen, {}, 0, 0},
    {"*/", -1, ILTypedAction::CommentClose, {}, 0, 0},
};

TEST(IlValidationTypedStatement, DecidesByFunctionKind)
{
    for (const ILTypedCase& c : kILTypedCases) {
        SCOPED_TRACE(c.text);
        // The real parser feeds the decision, so a row also fails when the text is split
        // differently from what the decision expects.
        const ILTypedDecision d = DecideILTypedStatement(ParseILStatementText(c.text), c.kind);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.messageId, c.messageId);
        EXPECT_EQ(d.slotTexts, c.operandSlots);
        EXPECT_EQ(d.dialogInputs, c.dialogInputs);
    }
}

TEST(IlValidationTypedStatement, NameWithColonIsALabelWithoutTheKind)
{
    const ILStatementParse parse = ParseILStatementText("loop:");
    // The colon alone settles it, so a caller can skip the lookup. The -1 passed below would
    // otherwise lead to a refusal, as it does for NOSUCH.
    EXPECT_FALSE(ILTypedStatementNeedsKind(parse));
    const ILTypedDecision d = DecideILTypedStatement(parse, -1);
    EXPECT_EQ(d.action, ILTypedAction::Label);
    // The parse keeps the colon in "LOOP:"; the decision takes it off.
    EXPECT_EQ(d.labelText, "LOOP");
}

TEST(IlValidationTypedStatement, UnknownNameAndCallNameTheirText)
{
    EXPECT_EQ(DecideILTypedStatement(ParseILStatementText("nosuch"), -1).messageArg, "NOSUCH");
    const ILTypedDecision call = DecideILTypedStatement(ParseILStatementText("calc t1, a"), 3);
    // The instruction is handed on as typed, in capitals, since CAL is not the only one that makes
    // a block call.
    EXPECT_EQ(call.callInstruction, "CALC");
    EXPECT_EQ(call.slotTexts, (std::vector<std::string>{"T1", "A"}));
}

TEST(IlValidationTypedStatement, RefusedParseKeepsItsMessage)
{
    // Kind 1 would accept an LD with one operand, so the refusal can only come from the parse: the
    // operand has 20 characters where 19 fit. The message names the whole text, not a shortened
    // one.
    const ILTypedDecision d = DecideILTypedStatement(ParseILStatementText("LD ABCDEFGHIJKLMNOPQRST"), 1);
    EXPECT_EQ(d.messageId, kILMsgOperandTooLongNamed);
    EXPECT_EQ(d.messageArg, "ABCDEFGHIJKLMNOPQRST");
}

// A part that the text lacks is expected as an empty string. A name without a dot is the member,
// not the instance, and an index is taken even when its closing bracket is missing.
struct ILSplitCase {
    const char* text;
    const char* instance;
    const char* member;
    const char* index;
};
const ILSplitCase kILSplitCases[] = {
    {"A[I]", "", "A", "I"}, {"A.B", "A", "B", ""}, {"A.B[I]", "A", "B", "I"},
    {"A", "", "A", ""},     {"A[3", "", "A", "3"}, {"T1.Q[0]", "T1", "Q", "0"},
};

TEST(IlValidationOperandRef, SplitsInstanceMemberAndIndex)
{
    for (const ILSplitCase& c : kILSplitCases) {
        SCOPED_TRACE(c.text);
        const ILOperandRef ref = SplitILOperandRef(c.text);
        EXPECT_EQ(ref.instance, c.instance);
        EXPECT_EQ(ref.member, c.member);
        EXPECT_EQ(ref.index, c.index);
    }
}

TEST(IlValidationOperandRef, TrimsOnlyLeadingSpaces)
{
    std::string text = "   A B  ";
    TrimLeadingBlanks(text);
    EXPECT_EQ(text, "A B  ");
    // Nothing but blanks: trimming has to stop at the end of the text and leave it empty.
    std::string blanks = "   ";
    TrimLeadingBlanks(blanks);
    EXPECT_EQ(blanks, "");
}

} // namespace
