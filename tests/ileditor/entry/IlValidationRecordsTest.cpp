/*
 * Checks three parts of entry handling: turning an instruction with its operands into line
 * records, filling names into messages, and looking up functions, blocks and their parameters in
 * the project tables. The record tests compare built or refilled records with a short list of
 * expected rows. The message tests work on plain strings. The table tests need a fixture that
 * loads the environment and installs the tables first, because the lookups go through the host.
 */
#include "tests/ileditor/host/FakeILHost.h"

#include "ileditor/files/ILStrings.h"
#include "ileditor/entry/ILValidation.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The row count is not a column here: ExpectILRows takes it from the length of the list, so one
// list must describe exactly one statement.
struct ILRow {
    const char* instruction;
    const char* operand;
};

// Texts fill the slots from index 0 upwards. The index is not checked, so a list must not be
// longer than the slot array.
ILOperandSlots IlValidationSlots(std::initializer_list<const char*> texts)
{
    ILOperandSlots operandSlots;
    std::size_t i = 0;
    for (const char* t : texts) {
        operandSlots.text[i++] = t;
    }
    return operandSlots;
}

void ExpectILRows(const std::vector<ILLine>& records, const std::vector<ILRow>& rows)
{
    // A fatal check, because the loop indexes records by the length of rows. It leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(records.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The length of the statement is repeated in each of its records: the three records of the
        // SEL line all hold 3.
        EXPECT_EQ(records[i].rows.get(), static_cast<std::int16_t>(rows.size()));
        EXPECT_EQ(ILGetText(records[i].instruction), rows[i].instruction);
        EXPECT_EQ(ILGetText(records[i].operand), rows[i].operand);
    }
}

TEST(IlValidationRecords, FunctionLineHasOneRecordPerInput)
{
    ExpectILRows(BuildILEntryRecords("SEL", 19, IlValidationSlots({"^CR", "A", "B"}), "", 3),
                 {{"SEL", "^CR"}, {"@", "A"}, {"@", "B"}});
}

TEST(IlValidationRecords, BlockCallLineHasTheInstanceFirst)
{
    ExpectILRows(BuildILEntryRecords("CAL", 2, IlValidationSlots({"T1", "START", "T#5S"}), "", 3),
                 {{"CAL", "T1"}, {"@", "START"}, {"@", "T#5S"}});
}

TEST(IlValidationRecords, KindZeroWritesNoOperandButTheLabel)
{
    // Kind 0 ignores the slots, so a text left over from an earlier entry does not reach the line.
    // The label is used for "#" only; NOP drops it as well.
    ExpectILRows(BuildILEntryRecords("NOP", 0, IlValidationSlots({"STALE"}), "LOOP", 1), {{"NOP", ""}});
    ExpectILRows(BuildILEntryRecords("#", 0, IlValidationSlots({"STALE"}), "LOOP", 1), {{"#", "LOOP"}});
}

TEST(IlValidationRecords, FillingKeepsTheComments)
{
    std::vector<ILLine> records = {ILMakeLine(2, "OLD", "X", "first"), ILMakeLine(2, "@", "Y", "second")};
    // Instruction and operand are overwritten in place, while the comment fields have to survive,
    // since they are not among the arguments.
    FillILEntryRecords(records.data(), 2, "MAX", 7, IlValidationSlots({"A", "B"}), "");
    ExpectILRows(records, {{"MAX", "A"}, {"@", "B"}});
    EXPECT_EQ(ILGetText(records[0].comment), "first");
    EXPECT_EQ(ILGetText(records[1].comment), "second");
}

TEST(IlValidationMessages, NameIsInsertedLiterally)
{
    EXPECT_EQ(FormatILMessage(kILMsgBadName, "ABS"), Utf8ToCp949("'ABS' 이 잘못되었습니다."));
    // Used as a printf format, this name would fetch arguments that do not exist. It has to come
    // out character by character.
    EXPECT_EQ(FormatILMessage(kILMsgBadName, "%s%n%d"), Utf8ToCp949("'%s%n%d' 이 잘못되었습니다."));
    // This text has no place for a name, so the argument has no effect on it.
    EXPECT_EQ(FormatILMessage(kILMsgNotOperand, "X"), ILLoadString(kILMsgNotOperand));
    // A second name fills the second place, never a "%s" the first one brought.
    EXPECT_EQ(FormatILMessage(kILMsgIndexOutOfBounds, "COUNTS", "0..3"),
              Utf8ToCp949("'COUNTS' 배열의 첨자는 0..3 범위여야 합니다."));
    EXPECT_EQ(FormatILMessage(kILMsgIndexOutOfBounds, "%s", "0..3"),
              Utf8ToCp949("'%s' 배열의 첨자는 0..3 범위여야 합니다."));
}

TEST(IlValidationMessages, LongNameIsCutOnACharacterBoundary)
{
    const std::string hangul = Utf8ToCp949("가"); // two bytes
    // The single byte puts the two-byte characters out of step with the limit: the 20th takes
    // bytes 40 and 41. Without it, a plain cut at 40 would also end on a whole character.
    std::string name = "A";
    for (int i = 0; i < 100; ++i) {
        name += hangul;
    }
    const std::string text = FormatILMessage(kILMsgBadName, name);
    // 40 bytes at most: "A" and 19 whole characters; the 20th would end at byte 41.
    const std::string expected = "'" + name.substr(0, 39) + Utf8ToCp949("' 이 잘못되었습니다.");
    EXPECT_EQ(text, expected);
}

class IlValidationTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test searches tables
        // that were not installed.
        ASSERT_TRUE(m_host.LoadFixtureEnvironment());
        ASSERT_NE(m_host.InstallProjectTables(), 0u);
    }
    FakeILHost m_host;
};

TEST_F(IlValidationTables, FunctionParametersStopAtTheFunctionsInputCount)
{
    ILProjectTables tables(m_host);
    const auto sel = tables.Function(m_host.SearchFUN(0, "SEL"));
    ASSERT_TRUE(sel.has_value());
    ASSERT_EQ(sel->kind, 19);
    // Parameters count from 0, so 2 is the third and last input of SEL.
    const auto in1 = tables.FunctionParam(*sel, 2);
    ASSERT_TRUE(in1.has_value());
    EXPECT_EQ(ILGetText(in1->name), "IN1");
    // The record after SEL's last input is LIMIT's first: not SEL's fourth.
    EXPECT_FALSE(tables.FunctionParam(*sel, 3).has_value());
    const auto limit = tables.Function(m_host.SearchFUN(0, "LIMIT"));
    ASSERT_TRUE(limit.has_value());
    EXPECT_FALSE(tables.FunctionParam(*limit, 3).has_value());
    // A function outside kinds 17 to 48 has no parameter records.
    EXPECT_FALSE(tables.FunctionParam(*tables.Function(m_host.SearchFUN(0, "ABS")), 0).has_value());
}

TEST_F(IlValidationTables, BlockParametersStopAtTheBlocksCounts)
{
    ILProjectTables tables(m_host);
    const auto ton = tables.FunctionBlock(m_host.SearchFB(0, "TON"));
    ASSERT_TRUE(ton.has_value());
    EXPECT_EQ(ILGetText(tables.BlockInput(*ton, 1)->name), "PT");
    // Input 2 of TON would be its output Q.
    EXPECT_FALSE(tables.BlockInput(*ton, 2).has_value());
    // Outputs have their own count from 0. With two inputs and Q as output 0, ET is output 1.
    EXPECT_EQ(ILGetText(tables.BlockOutput(*ton, 1)->name), "ET");
    EXPECT_FALSE(tables.BlockOutput(*ton, 2).has_value());
    const auto ctu = tables.FunctionBlock(m_host.SearchFB(0, "CTU"));
    ASSERT_TRUE(ctu.has_value());
    EXPECT_FALSE(tables.BlockOutput(*ctu, 2).has_value());
    // Numbers outside the table, above or below, give an empty result.
    EXPECT_FALSE(tables.FunctionBlock(99).has_value());
    EXPECT_FALSE(tables.Function(-1).has_value());
}

TEST_F(IlValidationTables, DamagedParameterIndexIsRefusedNotRead)
{
    ILProjectTables tables(m_host);
    // A copy is damaged, so the installed tables stay intact for the lookups that follow.
    ILFBRecord damaged = *tables.FunctionBlock(0);
    // Input 0 is within the block's own count, so only a check of the start index against the
    // table can refuse it. A start this close to the 32-bit limit could also wrap when an offset
    // is added.
    damaged.firstParam = 0xFFFFFFF0u;
    EXPECT_FALSE(tables.BlockInput(damaged, 0).has_value());
    ILFunctionRecord fn = *tables.Function(m_host.SearchFUN(0, "SEL"));
    // The same rule for a start of ordinary size: the function still has an input 0, but not at
    // this place.
    fn.firstParam = 250;
    EXPECT_FALSE(tables.FunctionParam(fn, 0).has_value());
}

} // namespace
