/*
 * Checks the functions that change the program: inserting, rewriting and deleting lines, and
 * entering typed statements. Each test starts from a fresh fixture whose program holds a single
 * NOP record with the caret on it. A test fills m_entry, calls an ILEntryWriter function, then
 * reads the records back from the host and compares them. The writer moves the caret and the line
 * count in m_state, so later calls in a test depend on earlier ones.
 */
#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/entry/ILEntryWriter.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CILEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The fixture's tables with the operators and pseudo-functions a program line needs.
const char* const kIlWriterExtraEntries = R"(
function LD 1 0x000FFFFF 0
function ADD 7 0x00007FFE 0
function NOP 0 0 0
function END 0 0 0
function # 0 0 0
function CAL 2 0 0
variable TIM 0 15
)";

// One expected record. The number of rows is given for each record because a program holds several
// statements of different lengths.
struct IlWriterRow {
    const char* instruction;
    const char* operand;
    int rows;
};

// Builds a window with declared variables and an initialised line array. Later steps use the
// results of earlier ones: the tables come from the environment, and the lines belong to the
// window.
class IlValidationWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", std::ios::binary);
        std::stringstream text;
        // Both texts are joined before parsing, so the added operators and the TIM variable end up
        // in the same environment as the fixture's own entries.
        text << in.rdbuf() << kIlWriterExtraEntries;
        auto environment = std::make_shared<CILEnvironment>();
        std::string error;
        ASSERT_TRUE(environment->Parse(text.str(), &error)) << error;
        m_host.SetEnvironment(environment);
        ASSERT_NE(m_host.InstallProjectTables(), 0u);
        m_window = m_host.AddWindow();
        ASSERT_EQ(m_host.DeclareVariables(m_window), 1);
        ASSERT_EQ(ILLineStore::CreateILLineArray(m_host, m_window), 1);
        ASSERT_EQ(ILLineStore::InitILLines(m_host, m_window, m_state), 1);
    }

    void Slots(std::initializer_list<const char*> texts)
    {
        // Without this, a short list would leave the tail of a longer one behind it, and the extra
        // operands would count as part of the new entry.
        m_entry.operands.Clear();
        std::size_t i = 0;
        for (const char* t : texts) {
            m_entry.operands.text[i++] = t;
        }
    }
    // Sets the function name and the slots only. Whatever else a test put into m_entry, such as
    // the comment text, goes into the call unchanged.
    ILWriteResult InsertFunction(const char* name, std::initializer_list<const char*> texts)
    {
        m_entry.functionName = name;
        Slots(texts);
        return ILEntryWriter::InsertILFunctionLine(m_host, m_window, m_state, m_entry);
    }
    void ExpectRecords(const std::vector<IlWriterRow>& rows)
    {
        std::vector<ILLine> records;
        // Reads as many records as m_state.lineCount says, so a count that does not match the
        // expected rows fails here too.
        ASSERT_TRUE(ILLineStore::ReadILLines(m_host, m_window, 0, m_state.lineCount, records));
        ASSERT_EQ(records.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ILGetText(records[i].instruction), rows[i].instruction);
            EXPECT_EQ(ILGetText(records[i].operand), rows[i].operand);
            EXPECT_EQ(records[i].rows.get(), rows[i].rows);
        }
    }

    FakeILHost m_host;
    ILWindowId m_window = 0;
    ILEditState m_state{};
    ILEntryBuffers m_entry;
};

TEST_F(IlValidationWriter, InsertsAFunctionLineBeforeTheCaretLine)
{
    m_entry.commentText = "start";
    // The leading space is trimmed and the name put in capitals, which is why the record holds
    // "START".
    EXPECT_EQ(InsertFunction("LD", {" start"}).done, 1);
    ExpectRecords({{"LD", "START", 1}, {"NOP", "", 1}});
    // The caret moves past the new line and is back on the NOP, so the next insertion follows this
    // one.
    EXPECT_EQ(m_state.caretLine, 1u);
    // The comment is used up by the write; left in place, it would also be there for the next
    // line.
    EXPECT_EQ(m_entry.commentText, "");
    // SEL takes three records, so the count goes from 2 to 5 and the NOP ends up at record 4.
    EXPECT_EQ(InsertFunction("SEL", {"^CR", "I", "I"}).done, 1);
    ExpectRecords({{"LD", "START", 1}, {"SEL", "^CR", 3}, {"@", "I", 3}, {"@", "I", 3}, {"NOP", "", 1}});
    EXPECT_EQ(m_state.lineCount, 5u);
}

// An entry that must not be written. An id of 0 does not mean success here: the undeclared name is
// turned down without a message in the result.
struct IlWriterRefusal {
    const char* function;
    const char* operand;
    int messageId;
};
const IlWriterRefusal kIlWriterRefusals[] = {
    {"NOSUCH", "A", kILMsgBadName},
    {"LD", "'open", kILMsgNotOperandNamed},
    {"ABS", "START", kILMsgTypeMismatchNamed},
    {"LD", "UNDECLARED", 0},
};

TEST_F(IlValidationWriter, RefusedEntryLeavesTheLinesAsTheyWere)
{
    for (const IlWriterRefusal& c : kIlWriterRefusals) {
        SCOPED_TRACE(c.operand);
        const ILWriteResult r = InsertFunction(c.function, {c.operand});
        EXPECT_EQ(r.done, 0);
        EXPECT_EQ(r.refusal.messageId, c.messageId);
        // The refusals run one after another on the same program, so a record left behind by one
        // of them would show at once.
        ExpectRecords({{"NOP", "", 1}});
        EXPECT_EQ(m_state.caretLine, 0u);
    }
}

TEST_F(IlValidationWriter, FullProgramRefusesAnInsertion)
{
    // The array is enlarged along with the count, so the count does not claim records that the
    // memory lacks.
    ASSERT_EQ(m_host.MemResize(ILHost::kILLineArray, m_window, kILMaxLineRecords), 1);
    m_state.lineCount = kILMaxLineRecords;
    // "LD START" is accepted in other tests, so the full program is the only reason for the
    // refusal.
    EXPECT_EQ(InsertFunction("LD", {"START"}).refusal.messageId, kILMsgCapacity);
    EXPECT_EQ(m_state.lineCount, kILMaxLineRecords);
}

TEST_F(IlValidationWriter, BlockCallLineHasTheInstanceAndOneInputPerRecord)
{
    m_entry.callInstruction = "CAL";
    m_entry.blockTypeName = "TON";
    // The instance comes first, then the inputs. TON has two of them, so the line takes three
    // records; its outputs get none.
    Slots({"T1", "START", "TIM"});
    EXPECT_EQ(ILEntryWriter::InsertILFBCallLine(m_host, m_window, m_state, m_entry).done, 1);
    ExpectRecords({{"CAL", "T1", 3}, {"@", "START", 3}, {"@", "TIM", 3}, {"NOP", "", 1}});
    // The block type is still TON, but C1 is declared as something else.
    Slots({"C1", "START", "TIM"});
    EXPECT_EQ(ILEntryWriter::InsertILFBCallLine(m_host, m_window, m_state, m_entry).refusal.messageId,
              kILMsgWrongBlockTypeNamed);
}

TEST_F(IlValidationWriter, AnUndeclaredInstanceIsOfferedAsAnInstanceOfTheCalledBlock)
{
    // The environment's declaration dialog learns from its entry state which block the new instance
    // is of: the block type is there before the instance is checked.
    m_host.ScriptDeclareAnswer(kILIdOk);
    m_entry.callInstruction = "CAL";
    m_entry.blockTypeName = "CTU";
    Slots({"CNT1", "START", "STOP", "3"});
    // Drops the calls made during set-up, so that the list below holds only those of this
    // insertion.
    m_host.ClearCalls();
    EXPECT_EQ(ILEntryWriter::InsertILFBCallLine(m_host, m_window, m_state, m_entry).done, 1);
    std::vector<std::string> asked;
    for (const std::string& call : m_host.Calls())
        if (call.rfind("SetFBKind", 0) == 0 || call.rfind("AddEditVariableDialog", 0) == 0)
            asked.push_back(call);
    // The comparison is exact: each of the two calls happens once, and SetFBKind comes first.
    // Other host calls are filtered out, so they may come in between.
    EXPECT_EQ(asked, (std::vector<std::string>{"SetFBKind CTU",
                                               "AddEditVariableDialog " + std::to_string(m_window) + " CNT1 0 0 3"}));
}

// A label text and its result. The accepted rows add to the same program, so their order here is
// the order of the records checked at the end.
struct IlLabelWriteCase {
    const char* text;
    int done;
    int messageId;
};
const IlLabelWriteCase kIlLabelWriteCases[] = {
    {"loop", 1, 0},
    {"LD", 0, kILMsgLabelIsKeyword},                   // a keyword, said to be one
    {"T1.Q", 0, kILMsgNotALabel},                      // no plain name
    {"ABCDEFGHIJKLMNOPQRS", 1, 0},                     // 19 characters fit the operand field
    {"ABCDEFGHIJKLMNOPQRST", 0, kILMsgOperandTooLong}, // 20 would be cut to another name
};

TEST_F(IlValidationWriter, LabelLinesArePlainNamesThatFitTheOperand)
{
    for (const IlLabelWriteCase& c : kIlLabelWriteCases) {
        SCOPED_TRACE(c.text);
        const ILWriteResult r = ILEntryWriter::InsertILLabelLine(m_host, m_window, m_state, m_entry, c.text);
        EXPECT_EQ(r.done, c.done);
        EXPECT_EQ(r.refusal.messageId, c.messageId);
    }
    // Only the two accepted labels are there, in capitals and under "#", each inserted in front of
    // the NOP.
    ExpectRecords({{"#", "LOOP", 1}, {"#", "ABCDEFGHIJKLMNOPQRS", 1}, {"NOP", "", 1}});
}

TEST_F(IlValidationWriter, RewritingAnExtensibleLineChangesItsLength)
{
    ASSERT_EQ(InsertFunction("ADD", {"I", "I", "I", "I"}).done, 1);
    // The insertion left the caret at record 4, behind the new line. A rewrite works on the line
    // at the caret, so it has to go back to the start.
    m_state.caretLine = 0;
    m_entry.functionName = "ADD";
    Slots({"I", "TABLE", "I"});
    EXPECT_EQ(ILEntryWriter::RewriteILFunctionLine(m_host, m_window, m_state, m_entry).done, 1);
    // From four records to three: one is removed, and the NOP moves up with nothing left over in
    // between.
    ExpectRecords({{"ADD", "I", 3}, {"@", "TABLE", 3}, {"@", "I", 3}, {"NOP", "", 1}});
    // The caret is not set again, because a rewrite leaves it at the start of its line. Going from
    // three records to five, this one has to make room before it fills them.
    Slots({"I", "I", "I", "I", "TABLE"});
    EXPECT_EQ(ILEntryWriter::RewriteILFunctionLine(m_host, m_window, m_state, m_entry).done, 1);
    ExpectRecords({{"ADD", "I", 5}, {"@", "I", 5}, {"@", "I", 5}, {"@", "I", 5}, {"@", "TABLE", 5}, {"NOP", "", 1}});
    // The caret's row count has to follow the new length, or it would still describe the old line.
    EXPECT_EQ(m_state.caretRows, 5u);
}

TEST_F(IlValidationWriter, RewriteWithAnotherOperandCountKeepsTheNextLineWhole)
{
    ASSERT_EQ(InsertFunction("SEL", {"^CR", "I", "I"}).done, 1);
    ASSERT_EQ(InsertFunction("LD", {"STOP"}).done, 1);
    m_state.caretLine = 0;
    m_entry.functionName = "SEL";
    // One operand fewer than SEL had. The number of slots in use sets the length of the line, so
    // LD moves from record 3 to record 2.
    Slots({"^CR", "I"});
    EXPECT_EQ(ILEntryWriter::RewriteILFunctionLine(m_host, m_window, m_state, m_entry).done, 1);
    ExpectRecords({{"SEL", "^CR", 2}, {"@", "I", 2}, {"LD", "STOP", 1}, {"NOP", "", 1}});
    m_entry.functionName = "LD";
    Slots({"START", "MOTOR"});
    // LD starts at record 2 now that SEL is shorter.
    m_state.caretLine = 2;
    EXPECT_EQ(ILEntryWriter::RewriteILFunctionLine(m_host, m_window, m_state, m_entry).done, 1);
    ExpectRecords({{"SEL", "^CR", 2}, {"@", "I", 2}, {"LD", "START", 2}, {"@", "MOTOR", 2}, {"NOP", "", 1}});
}

TEST_F(IlValidationWriter, DeletingTakesTheWholeCaretLineButNeverTheLastRecord)
{
    // The program holds only its NOP here. Deleting that would leave no record for the caret, so
    // nothing is done.
    EXPECT_EQ(ILEntryWriter::DeleteILStatement(m_host, m_window, m_state), 0);
    ASSERT_EQ(InsertFunction("SEL", {"^CR", "I", "I"}).done, 1);
    // The caret goes on the first of SEL's three records; one call removes them all.
    m_state.caretLine = 0;
    EXPECT_EQ(ILEntryWriter::DeleteILStatement(m_host, m_window, m_state), 1);
    ExpectRecords({{"NOP", "", 1}});
    EXPECT_EQ(m_state.caretLine, 0u);
    EXPECT_EQ(m_state.caretRows, 1u);
}

// One typed text and what becomes of it. Where done and messageId are both 0, nothing was written
// and nothing refused; followUp can then name the dialog that should continue the entry.
struct IlEnterCase {
    const char* text;
    int done;
    int messageId;
    ILWriteResult::FollowUp followUp;
};
const IlEnterCase kIlEnterCases[] = {
    {"ld start", 1, 0, ILWriteResult::FollowUp::None},
    {"loop:", 1, 0, ILWriteResult::FollowUp::None},
    {"nop x", 0, kILMsgNoOperand, ILWriteResult::FollowUp::None},
    {"nosuch a", 0, kILMsgUnknownInstruction, ILWriteResult::FollowUp::None},
    {"cal t1", 0, 0, ILWriteResult::FollowUp::BlockCallDialog},
    {"cal nobody", 0, 0, ILWriteResult::FollowUp::BlockSelection},
    {"sel a,b", 0, 0, ILWriteResult::FollowUp::None},
    {"ABCDEFGHIJKLMNOPQR", 0, kILMsgInstructionTooLong, ILWriteResult::FollowUp::None},
};

TEST_F(IlValidationWriter, TypedStatementsAreWrittenOrHandedOn)
{
    for (const IlEnterCase& c : kIlEnterCases) {
        SCOPED_TRACE(c.text);
        // An unknown name is reported as kILMsgUnknownInstruction here, although
        // DecideILTypedStatement by itself answers kILMsgBadName.
        const ILWriteResult r = ILEntryWriter::EnterILStatementText(m_host, m_window, m_state, m_entry, c.text);
        EXPECT_EQ(r.done, c.done);
        EXPECT_EQ(r.refusal.messageId, c.messageId);
        EXPECT_EQ(r.followUp, c.followUp);
    }
    ExpectRecords({{"LD", "START", 1}, {"#", "LOOP", 1}, {"NOP", "", 1}});
    // This comes from "cal t1", T1 being a TON instance. The rows after it leave it in place.
    EXPECT_EQ(m_entry.blockTypeName, "TON");
    EXPECT_EQ(m_entry.functionName, "SEL");
    // From "sel a,b": slot 0 is kept free, so the first typed operand lands in slot 1.
    EXPECT_EQ(m_entry.operands.text[1], "A");
}

TEST_F(IlValidationWriter, SlotPreparationTrimsAndCountsTheSlots)
{
    Slots({"  a", "'b'", "dt#2024-1-5-12:30:45"});
    // Besides counting, the call rewrites the slots: names go to capitals, quoted text keeps its
    // case, and a date literal gets its stored form.
    EXPECT_EQ(ILEntryWriter::PrepareILOperandSlots(m_host, m_entry, false), 3);
    EXPECT_EQ(m_entry.operands.text[0], "A");
    EXPECT_EQ(m_entry.operands.text[1], "'b'");
    EXPECT_EQ(m_entry.operands.text[2], "DT#20240105123045");
    Slots({" ", " "});
    // Two blank slots are an error, but a single one counts as no operands. With the last argument
    // true, as in the final check, a single blank is an error as well.
    EXPECT_EQ(ILEntryWriter::PrepareILOperandSlots(m_host, m_entry, false), -1);
    Slots({" "});
    EXPECT_EQ(ILEntryWriter::PrepareILOperandSlots(m_host, m_entry, false), 0);
    Slots({" "});
    EXPECT_EQ(ILEntryWriter::PrepareILOperandSlots(m_host, m_entry, true), -1);
}

} // namespace
