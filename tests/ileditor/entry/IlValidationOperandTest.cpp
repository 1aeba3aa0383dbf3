#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/entry/ILValidation.h"
#include "ileditor/vorbel/CILEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The fixture's tables and variables, and a few more variables the operand rules need.
const char* const kIlValidationExtraVariables = R"(
variable ARR 2 23 -1 6
variable FIXED 2 23 10 6
variable K 0 7
variable TIM 0 15
variable W 0 2
)";

class IlValidationOperand : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf() << kIlValidationExtraVariables;
        auto environment = std::make_shared<CILEnvironment>();
        std::string error;
        ASSERT_TRUE(environment->Parse(text.str(), &error)) << error;
        m_host.SetEnvironment(environment);
        ASSERT_NE(m_host.InstallProjectTables(), 0u);
        m_view = m_host.AddWindow();
        ASSERT_EQ(m_host.DeclareVariables(m_view), 1);
    }

    ILOperandContext FunctionContext(const char* name)
    {
        ILOperandContext context;
        context.function = *ILProjectTables(m_host).Function(m_host.SearchFUN(m_view, name));
        return context;
    }
    ILOperandContext BlockContext(const char* type)
    {
        ILOperandContext context;
        context.blockCall = true;
        context.block = *ILProjectTables(m_host).FunctionBlock(m_host.SearchFB(m_view, type));
        context.blockTypeName = type;
        return context;
    }
    ILCheckResult Check(const ILOperandContext& context, std::size_t slot, const char* text)
    {
        m_entry.operands.Clear();
        m_entry.operands.text[slot] = text;
        return CheckILOperand(m_host, m_view, m_entry, slot, context);
    }

    FakeILHost m_host;
    ILWindowId m_view = 0;
    ILEntryBuffers m_entry;
};

struct IlOperandCase {
    const char* text;
    bool accepted;
    int messageId;
};

// Inputs of ABS: the signed integer and real types (compiling by size).
const IlOperandCase kIlAbsInputCases[] = {
    {"I", true, 0},                              // INT
    {"START", false, kILMsgTypeMismatchNamed},   // BOOL
    {"TABLE", true, 0},                          // an array is tested by its element type
    {"^CR", true, 0},                            // the current result
    {"5", true, 0},                              // a literal is the environment's to check
    {"'open", false, kILMsgNotOperandNamed},     // the lexer flags it
    {"C1.CV", true, 0},                          // an INT output of a block
    {"T1.ET", false, kILMsgTypeMismatchNamed},   // a TIME output
    {"T1.IN", false, kILMsgNotBlockOutputNamed}, // an input is no output
    {"ARR.N", true, 0},                          // the count of an array of no fixed size
    {"FIXED.N", false, kILMsgArrayCountFixedNamed},
    {"ARR.X", false, kILMsgArrayMemberNotN},
    {"I.X", false, kILMsgNotAnInstance},
    {"NOPE.X", false, 0}, // the block list that would declare NOPE is cancelled
    {"TABLE[3]", true, 0},
    {"TABLE[K]", true, 0},
    {"UNDECLARED", false, 0}, // the declaration dialog is cancelled
};

TEST_F(IlValidationOperand, FunctionInputsFollowTheirTypeMask)
{
    const ILOperandContext abs = FunctionContext("ABS");
    for (const IlOperandCase& c : kIlAbsInputCases) {
        SCOPED_TRACE(c.text);
        const ILCheckResult r = Check(abs, 0, c.text);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.messageId, c.messageId);
    }
}

const IlOperandCase kIlTonCallCases[] = {
    {"T1", true, 0},
    {"C1", false, kILMsgWrongBlockTypeNamed},
    // A variable of another type is told with the block the call needs.
    {"I", false, kILMsgNotInstanceOfBlock},
    {"T1.Q", false, kILMsgNotAnInstance},
};

TEST_F(IlValidationOperand, InstanceSlotMustBeAnInstanceOfTheBlock)
{
    const ILOperandContext ton = BlockContext("TON");
    for (const IlOperandCase& c : kIlTonCallCases) {
        SCOPED_TRACE(c.text);
        const ILCheckResult r = Check(ton, 0, c.text);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.messageId, c.messageId);
    }
}

TEST_F(IlValidationOperand, BlockInputsFollowTheirParameters)
{
    const ILOperandContext ton = BlockContext("TON");
    EXPECT_TRUE(Check(ton, 1, "START").accepted);
    EXPECT_TRUE(Check(ton, 2, "TIM").accepted);
    EXPECT_EQ(Check(ton, 2, "START").messageId, kILMsgTypeMismatchNamed);
    EXPECT_EQ(m_entry.currentSlot, 2);
}

TEST_F(IlValidationOperand, InputBeyondTheBlocksInputsIsRefusedNotReadFromItsOutputs)
{
    // TON has two inputs; the parameter record after them is its output Q (BOOL), which START fits.
    const ILCheckResult r = Check(BlockContext("TON"), 3, "START");
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.messageId, kILMsgBadName);
    EXPECT_EQ(r.messageArg, "START");
}

TEST_F(IlValidationOperand, ExtensibleInputsBeyondTheRecordsTakeTheLastOne)
{
    // SEL's inputs: G (BOOL), IN0, IN1 (any elementary type up to TIME); LIMIT's MN follows them.
    const ILOperandContext sel = FunctionContext("SEL");
    EXPECT_TRUE(Check(sel, 0, "START").accepted);
    EXPECT_TRUE(Check(sel, 5, "TIM").accepted);
}

// An index declared from the line: every whole-number type (BYTE to LWORD, SINT to ULINT), asked
// in the index's own variable mode (no array is offered for it).
constexpr std::uint32_t kIlWholeNumberTypes = 0x1FFE;

TEST_F(IlValidationOperand, UndeclaredNamesOfferTheDeclarationDialog)
{
    m_host.ClearCalls();
    EXPECT_FALSE(Check(FunctionContext("ABS"), 0, "TABLE[J]").accepted);
    EXPECT_EQ(m_host.CallsStartingWith("AddEditVariableDialog"),
              std::vector<std::string>{"AddEditVariableDialog " + std::to_string(m_view) + " J " +
                                       std::to_string(kIlWholeNumberTypes) + " 0 7"});

    m_host.ScriptDeclareAnswer(kILIdOk);
    EXPECT_TRUE(Check(FunctionContext("ABS"), 0, "NEWVAR").accepted);
    m_host.ClearCalls();
    EXPECT_TRUE(Check(BlockContext("TON"), 0, "T9").accepted);
    EXPECT_EQ(m_host.CallsStartingWith("AddEditVariableDialog"),
              std::vector<std::string>{"AddEditVariableDialog " + std::to_string(m_view) + " T9 0 0 3"});
}

TEST_F(IlValidationOperand, StrictCompileTakesOnlyTheSameType)
{
    // A WORD has the size of an INT, which ABS takes; compiled strictly it is no INT.
    EXPECT_TRUE(Check(FunctionContext("ABS"), 0, "W").accepted);
    m_host.SetStrictCompile(true);
    EXPECT_EQ(Check(FunctionContext("ABS"), 0, "W").messageId, kILMsgTypeMismatchNamed);
    EXPECT_TRUE(Check(FunctionContext("ABS"), 0, "I").accepted);
    // An index of any whole-number type is taken compiled strictly as well; a TIME is none.
    for (const char* indexed : {"TABLE[I]", "TABLE[K]", "TABLE[W]"}) {
        EXPECT_TRUE(Check(FunctionContext("ABS"), 0, indexed).accepted) << indexed;
    }
    const ILCheckResult time = Check(FunctionContext("ABS"), 0, "TABLE[TIM]");
    EXPECT_EQ(time.messageId, kILMsgIndexTypeNamed);
    EXPECT_EQ(time.messageArg, "TIM");
}

} // namespace
