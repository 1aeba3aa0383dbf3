// Block editing of the line window: the clip block that copy writes, cut, paste and delete with the
// END line's guards, the side tables that follow records moving, and the environment's breakpoints.
#include "ileditor/linewindow/ILBlockEdit.h"
#include "ileditor/files/ILSideFileTables.h"
#include "ileditor/files/ILSideTableUpkeep.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <algorithm>
#include <cstring>

namespace {

using R = IlEntryRecord;

// Drives the block commands by the messages the line window handles: 0x450 copies, 0x44F cuts,
// 0x451 pastes and 0x452 deletes. Selection and caret are written straight into the window's
// state, without mouse or keyboard, and the outcome is read back through Records(), State() and
// the host's clip data and messages.
class IlBlockEdit : public IlEntryWindowTest {
protected:
    // A paste is checked as typing its lines is: a name the program does not declare (LAMP, X1) is
    // declared when the paste asks for it, as the user would.
    void SetUp() override
    {
        IlEntryWindowTest::SetUp();
        host.ScriptDeclareAnswer(kILIdOk);
    }
    // Marks the records first to last as a block, both ends included. The ends may come in either
    // order, as after selecting upwards: Select(2, 1) still counts abs(1 - 2) + 1 = 2 records. The
    // caret goes to the record after the lower end, here 3, so a test must not expect it inside
    // the block.
    void Select(std::int32_t first, std::int32_t last)
    {
        CILStateLock lock(host, Id());
        ILEditState& s = *lock.State();
        s.selFirst = first;
        s.selLast = last;
        s.selCount = static_cast<std::uint32_t>(std::abs(last - first) + 1);
        s.selState = 1;
        s.blockSelected = 1;
        s.caretLine = static_cast<std::uint32_t>(std::max(first, last) + 1);
    }
    // Puts the caret on a record without marking a block. The rows value has to match the records
    // the line takes up: 1 for a plain line, 3 for a CAL with two operand rows. A copy or a
    // modify-mode paste takes that many records from the caret on.
    void Caret(std::uint32_t caret, std::uint32_t rows = 1)
    {
        CILStateLock lock(host, Id());
        lock.State()->caretLine = caret;
        lock.State()->caretRows = rows;
    }
};

// Pins the byte layout of the clip block, which paste reads back. The number of variables is at 0,
// the tag "IL" at 4, zeros fill 6 to 20, the number of records is at 21 and the records start at
// 25. Two records of 65 bytes make 25 + 130 = 155 bytes. The operands here are direct addresses,
// so no variables travel and the first number is 0.
TEST_F(IlBlockEdit, ClipBlockWithoutVariablesIsTheHeadAndTheRecords)
{
    SetProgram({{"LD", "%IX0.0", 1}, {"ST", "%QX0.1", 1}, {"R", "%QX0.2", 1}});
    Select(0, 1);
    ASSERT_EQ(line->sendMessage(0x450, 0, 0), 1);
    ASSERT_EQ(host.ClipType(), 3);
    const std::vector<std::uint8_t>& clip = host.ClipData();
    ASSERT_EQ(clip.size(), 25u + 2 * 65);
    EXPECT_EQ(ILGetU32(clip.data()), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clip.data() + 4)), "IL");
    EXPECT_TRUE(std::all_of(clip.begin() + 6, clip.begin() + 21, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(ILGetU32(clip.data() + 21), 2u);
    const ILLine expected[2] = {ILMakeLine(1, "LD", "%IX0.0"), ILMakeLine(1, "ST", "%QX0.1")};
    EXPECT_EQ(std::memcmp(clip.data() + 25, expected, sizeof expected), 0);
    // Copying leaves the selection as it was.
    EXPECT_EQ(State().blockSelected, 1u);
}

// With no block marked, copy takes the whole line under the caret. The CAL starts at record 1 and
// has 3 rows, so records 1 to 3 go into the clip. The state then names that range in selFirst,
// selLast and selCount, yet blockSelected stays 0, so nothing counts as selected by the user.
TEST_F(IlBlockEdit, CopyOfACaretCalLineTakesItsThreeRecordsWithoutMarkingABlock)
{
    SetProgram({{"LD", "START", 1}, {"CAL", "T1", 3}, {"@", "START", 3}, {"@", "T#5S", 3}});
    Caret(1, 3);
    ASSERT_EQ(line->sendMessage(0x450, 0, 0), 1);
    ASSERT_GE(host.ClipData().size(), 25u);
    EXPECT_EQ(ILGetU32(host.ClipData().data() + 21), 3u);
    const ILEditState s = State();
    EXPECT_EQ(s.selFirst, 1);
    EXPECT_EQ(s.selLast, 3);
    EXPECT_EQ(s.selCount, 3u);
    EXPECT_EQ(s.blockSelected, 0u);
}

// One line loaded at record 0 leaves the empty trailing record at 1. It is no line of the program,
// so copy returns 0 and the clip type stays 0.
TEST_F(IlBlockEdit, CopyOnTheTrailingRecordWithoutABlockCopiesNothing)
{
    SetProgram({{"LD", "START", 1}});
    Caret(1);
    EXPECT_EQ(line->sendMessage(0x450, 0, 0), 0);
    EXPECT_EQ(host.ClipType(), 0);
}

// One cut and what it must leave behind: the message's result, the string ids of the boxes shown,
// the records and the index of the END line. ILLineStore::kNoEndLine stands for a program without
// END.
struct IlCutEndCase {
    const char* name;
    bool runTimeEdit;
    std::intptr_t result;
    std::vector<int> messages;
    std::vector<R> records;
    std::uint16_t endLine;
};

TEST_F(IlBlockEdit, CutOfABlockHoldingEndIsRefusedOnlyDuringARunTimeEdit)
{
    const std::vector<R> program = {{"LD", "START", 1}, {"ST", "MOTOR", 1}, {"END", "", 1}};
    const std::vector<IlCutEndCase> cases = {
        {"run-time edit", true, 0, {16836}, {{"LD", "START", 1}, {"ST", "MOTOR", 1}, {"END", "", 1}, kIlEntryNop}, 2},
        {"editing", false, 1, {}, {{"LD", "START", 1}, kIlEntryNop}, ILLineStore::kNoEndLine},
    };
    for (const IlCutEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgram(program);
        {
            // The inner braces release the state lock before the cut is sent. The index 2 is that
            // of the END record in the program above, and it must fit the records for the END
            // check to mean anything.
            CILStateLock lock(host, Id());
            lock.State()->endLine = 2;
        }
        host.SetOnLineEditWindow(c.runTimeEdit ? Id() : 0);
        // The host keeps its messages from one case to the next, so just those added after this
        // point belong to the current cut.
        const std::size_t before = host.Messages().size();
        Select(1, 2);
        EXPECT_EQ(line->sendMessage(0x44F, 0, 0), c.result);
        std::vector<int> shown;
        for (std::size_t i = before; i < host.Messages().size(); ++i) {
            shown.push_back(host.Messages()[i].stringId);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(Records(), c.records);
        EXPECT_EQ(State().endLine, c.endLine);
    }
    // The cut records are in the clip file.
    EXPECT_EQ(ILGetU32(host.ClipData().data() + 21), 2u);
}

// The block is marked from its lower end upwards, so this also covers a selection whose first end
// is greater than its last. Records 1 and 2 go and the caret falls from 3 to 1, where the block
// began. The selection fields must be cleared too: left over, they would name records that no
// longer exist.
TEST_F(IlBlockEdit, DeleteOfABlockDropsTheSelectionAndPutsTheCaretWhereItWas)
{
    SetProgram({{"LD", "START", 1}, {"AND", "STOP", 1}, {"ST", "MOTOR", 1}});
    Select(2, 1);
    EXPECT_EQ(line->sendMessage(0x452, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, kIlEntryNop}));
    const ILEditState s = State();
    EXPECT_EQ(s.caretLine, 1u);
    EXPECT_EQ(s.blockSelected, 0u);
    EXPECT_EQ(s.selFirst, -1);
    EXPECT_EQ(s.hSelCopy, 0u);
}

// The trailing record has no line to replace, so a modify-mode paste there returns 0 and leaves
// the program alone. In insert mode the same clip goes in before the trailing record, and the
// caret ends behind the pasted line: 1 + 1 = 2.
TEST_F(IlBlockEdit, PasteOnTheTrailingRecordInsertsOnlyInInsertMode)
{
    SetProgram({{"LD", "START", 1}});
    SetClip(ClipBytes(1, {ILMakeLine(1, "ST", "MOTOR")}));
    Caret(1);
    SetInsertMode(false);
    EXPECT_EQ(line->sendMessage(0x451, 0, 0), 0);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, kIlEntryNop}));
    SetInsertMode(true);
    EXPECT_EQ(line->sendMessage(0x451, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
    EXPECT_EQ(State().caretLine, 2u);
}

// The unit replaced is the whole line and not a single record. The CAL's three records, 1 to 3,
// make room for two pasted ones, so ST MOTOR moves from record 4 to 3. Taking out just the record
// under the caret would leave its "@" rows without a line.
TEST_F(IlBlockEdit, PasteInModifyModeReplacesTheCaretLine)
{
    SetProgram({{"LD", "START", 1}, {"CAL", "T1", 3}, {"@", "START", 3}, {"@", "T#5S", 3}, {"ST", "MOTOR", 1}});
    SetClip(ClipBytes(2, {ILMakeLine(1, "AND", "STOP"), ILMakeLine(1, "OR", "LAMP")}));
    Caret(1, 3);
    SetInsertMode(false);
    EXPECT_EQ(line->sendMessage(0x451, 0, 0), 1);
    EXPECT_EQ(
        Records(),
        (std::vector<R>{{"LD", "START", 1}, {"AND", "STOP", 1}, {"OR", "LAMP", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
}

// The record count in the clip head is checked against the bytes that follow it. Believing the 40
// would read 39 records past the end of the data. The paste returns 0, shows message 15368 and
// leaves the records as they were.
TEST_F(IlBlockEdit, PasteOfAClipWhoseCountExceedsItsDataIsRefused)
{
    SetProgram({{"LD", "START", 1}});
    // The block names 40 records but holds one.
    SetClip(ClipBytes(40, {ILMakeLine(1, "ST", "MOTOR")}));
    Caret(1);
    EXPECT_EQ(line->sendMessage(0x451, 0, 0), 0);
    EXPECT_EQ(MessageIds(), std::vector<int>{15368});
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, kIlEntryNop}));
}

// Clip records that are not whole lines, as a damaged or foreign clip file holds them: pasted, they
// would leave a continuation row without its line, and the saved program would not open again.
TEST_F(IlBlockEdit, PasteOfClipRecordsThatAreNotWholeLinesIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<ILLine> records;
    };
    // Each case breaks one rule of a whole line: it starts with a record that is no "@" row, it
    // has as many records as its rows value says, that value is at least 1, and its "@" rows
    // repeat it. A CAL with rows 3 thus needs two "@" records after it, and the second case
    // supplies one.
    const std::vector<Case> cases = {
        {"a continuation row first", {ILMakeLine(3, "@", "T#5S"), ILMakeLine(1, "ST", "MOTOR")}},
        {"a line cut short", {ILMakeLine(1, "LD", "START"), ILMakeLine(3, "CAL", "T1"), ILMakeLine(3, "@", "START")}},
        {"rows of 0", {ILMakeLine(0, "LD", "START")}},
        {"continuation rows that disagree", {ILMakeLine(2, "CAL", "T1"), ILMakeLine(3, "@", "START")}},
    };
    for (const Case& c : cases) {
        // Both modes are tried because modify mode also takes out the caret line. The clip has to
        // be refused before that happens, or LD START would be lost although nothing was pasted.
        for (bool insert : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (insert ? ", insert mode" : ", modify mode"));
            SetProgram({{"LD", "START", 1}, {"ST", "MOTOR", 1}});
            SetClip(ClipBytes(static_cast<std::uint32_t>(c.records.size()), c.records));
            Caret(0);
            SetInsertMode(insert);
            const std::size_t before = host.Messages().size();
            // A refused paste must leave no undo step either; otherwise the user's next undo would
            // be spent on a change that never took place.
            const std::size_t undo = host.UndoDepth(Id());
            EXPECT_EQ(line->sendMessage(0x451, 0, 0), 0);
            ASSERT_EQ(host.Messages().size(), before + 1);
            EXPECT_EQ(host.Messages().back().stringId, 15368);
            EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
            EXPECT_EQ(host.UndoDepth(Id()), undo);
        }
    }
}

// The same clip is pasted twice, and the run-time edit alone decides: refused with message 16836
// while this window is being edited online, accepted once that is switched off. No caret is set,
// and the accepted END lands on record 0, which the state's endLine has to follow.
TEST_F(IlBlockEdit, PasteOfEndDuringARunTimeEditIsRefused)
{
    SetProgram({{"LD", "START", 1}});
    SetClip(ClipBytes(1, {ILMakeLine(1, "END")}));
    host.SetOnLineEditWindow(Id());
    EXPECT_EQ(line->sendMessage(0x451, 0, 0), 0);
    EXPECT_EQ(MessageIds(), std::vector<int>{16836});
    host.SetOnLineEditWindow(0);
    EXPECT_EQ(line->sendMessage(0x451, 0, 0), 1);
    // The pasted END line is the program's end now.
    EXPECT_EQ(State().endLine, 0u);
}

// The clip itself is harmless here; what matters is the line that would go. A paste removes the
// selected block, or in modify mode the caret line, and in both cases that is END at record 1. The
// check for END therefore has to look at the records replaced as well as at those pasted.
TEST_F(IlBlockEdit, APasteThatWouldReplaceTheEndLineDuringARunTimeEditIsRefused)
{
    const std::vector<R> program = {{"LD", "START", 1}, {"END", "", 1}};
    struct Case {
        const char* name;
        bool block; // the END line selected; else the caret on it in modify mode
    };
    for (const Case c : {Case{"block", true}, Case{"caret line", false}}) {
        SCOPED_TRACE(c.name);
        SetProgram(program);
        SetClip(ClipBytes(1, {ILMakeLine(1, "ST", "MOTOR")}));
        if (c.block) {
            Select(1, 1);
        } else {
            Caret(1);
            SetInsertMode(false);
        }
        host.SetOnLineEditWindow(Id());
        const std::size_t before = host.Messages().size();
        EXPECT_EQ(line->sendMessage(0x451, 0, 0), 0);
        ASSERT_EQ(host.Messages().size(), before + 1);
        EXPECT_EQ(host.Messages().back().stringId, 16836);
        EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"END", "", 1}, kIlEntryNop}));
        // Ends the run-time edit and returns to insert mode, so that the next case loads its
        // program and starts from the same settings.
        host.SetOnLineEditWindow(0);
        SetInsertMode(true);
    }
}

// A clip carries the variables its lines use, so a program that lacks them can take the lines.
// START is copied from one window and pasted into a second one, whose table does not know it at
// first: SearchTable gives -1 before the paste and an index of 0 or more after it.
TEST_F(IlBlockEdit, PastedOperandsAreDeclaredInTheProgramThatTakesThem)
{
    SetProgram({{"LD", "START", 1}});
    Select(0, 0);
    ASSERT_EQ(line->sendMessage(0x450, 0, 0), 1);
    // The names travel in the clip block's head, between its tag and its records.
    EXPECT_EQ(ILGetU32(host.ClipData().data()), 1u);
    CIlShellWindow other(host, "/prg/OTHER.SRC");
    ASSERT_NE(other.Open(), nullptr);
    ASSERT_EQ(host.SearchTable(other.id, "START"), -1);
    CILLineWindow* otherLine = other.frame->GetILView()->GetLineWindow();
    EXPECT_EQ(otherLine->sendMessage(0x451, 0, 0), 1);
    EXPECT_GE(host.SearchTable(other.id, "START"), 0);
}

// Three records are deleted from record 10 on, so marks on 10 to 12 go and later ones move up by
// 3: 13 becomes 10 and 20 becomes 17. A mark that goes keeps its place in the table and has its
// line set to kMPSLineGone. A mark already gone must stay so; shifting it by -3 would turn it into
// a line number.
TEST(IlBlockSideTables, ErrorMarksOfDeletedRecordsGoAndLaterOnesMoveUp)
{
    CMemoryHost host;
    ILEditState state{};
    const std::vector<std::uint16_t> lines = {9, 10, 12, 13, 20, kMPSLineGone};
    state.hMPS = host.BlockAlloc(lines.size() * sizeof(MPSRecord));
    state.mpsCount = static_cast<std::uint16_t>(lines.size());
    ILBlockView view = host.BlockLock(state.hMPS);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ILPutU16(view.data + i * sizeof(MPSRecord), lines[i]);
    }
    host.BlockUnlock(state.hMPS);
    ILSideTableUpkeep::AdjustMPSRecords(host, state, 10, 3, -3, ILSideTableUpkeep::kDeleted);
    view = host.BlockLock(state.hMPS);
    std::vector<std::uint16_t> after;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        after.push_back(ILGetU16(view.data + i * sizeof(MPSRecord)));
    }
    host.BlockUnlock(state.hMPS);
    EXPECT_EQ(after, (std::vector<std::uint16_t>{9, kMPSLineGone, kMPSLineGone, 10, 17, kMPSLineGone}));
}

// A plain copy of one range of program lines, both ends included, for comparing tables. In the
// tables below, changed is 0 for an untouched range, 1 for one whose lines were altered and 2 for
// one deleted as a whole, whose ends are then -1.
struct IlPciRange {
    std::int32_t first;
    std::int32_t last;
    std::uint32_t changed;
    bool operator==(const IlPciRange& o) const { return first == o.first && last == o.last && changed == o.changed; }
};
// Lets GoogleTest print a range as {first,last,changed} when a comparison fails, in place of its
// raw bytes.
std::ostream& operator<<(std::ostream& out, const IlPciRange& r)
{
    return out << "{" << r.first << "," << r.last << "," << r.changed << "}";
}

// Builds the range table the way AdjustPCIRecords reaches it: the window's slot kILSlotPciInfo
// names an info block, the info block names the table, and the number of ranges is in the edit
// state. All of these have to agree, so SetTable writes them together.
class IlBlockPciTable : public ::testing::Test {
protected:
    void SetTable(const std::vector<IlPciRange>& ranges)
    {
        // A new window and new blocks are made on each call, so a table altered by one case does
        // not reach the next.
        window = host.AddWindow();
        table = host.BlockAlloc(ranges.size() * sizeof(PCIRecord));
        ILBlockView view = host.BlockLock(table);
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            PCIRecord r{};
            r.firstLine = ranges[i].first;
            r.lastLine = ranges[i].last;
            r.changed = ranges[i].changed;
            ILStoreRecord(view.data + i * sizeof(PCIRecord), r);
        }
        host.BlockUnlock(table);
        const ILBlockId info = host.BlockAlloc(ILSideFileTables::kPciInfoSize);
        ILBlockPutU32(host, info, ILSideFileTables::kPciTableAt, table);
        host.MySetWindowLong(window, kILSlotPciInfo, info);
        state.pciCount = static_cast<std::uint16_t>(ranges.size());
    }
    // Reads as many records as the state counts. A deleted range stays in the table as {-1, -1, 2}
    // and is returned too, so positions in the result match those in the table set up before.
    std::vector<IlPciRange> Table()
    {
        std::vector<IlPciRange> out;
        const ILBlockView view = host.BlockLock(table);
        for (std::size_t i = 0; i < state.pciCount; ++i) {
            const auto r = ILLoadRecord<PCIRecord>(view.data + i * sizeof(PCIRecord));
            out.push_back({r.firstLine, r.lastLine, r.changed});
        }
        host.BlockUnlock(table);
        return out;
    }
    CMemoryHost host;
    ILWindowId window = 0;
    ILBlockId table = 0;
    ILEditState state{};
};

// One change as AdjustPCIRecords is told of it: the first record concerned, the number of records
// concerned, how far later records move, and the mode. In the cases below the modes are 0 for
// insert, 1 for replace, 2 for undo, 3 for delete and 4 for rewrite.
struct IlPciCase {
    const char* name;
    std::int32_t at, rows, delta;
    int mode;
    std::vector<IlPciRange> after;
};

TEST_F(IlBlockPciTable, RangesFollowEachKindOfChange)
{
    // The ranges adjoin without gaps, and should still do so after each change. Replacing record 6
    // with delta 2 stretches 5..9 to 5..11 and pushes 10..14 to 12..16. An insert at 5 lengthens
    // the range before it, but an insert at 0 has none before it and lengthens the first range
    // itself.
    const std::vector<IlPciRange> before = {{0, 4, 0}, {5, 9, 0}, {10, 14, 0}};
    const std::vector<IlPciCase> cases = {
        // A line inserted at the first record of a later range belongs to the range before it.
        {"insert at a range's start", 5, 1, 2, 0, {{0, 6, 1}, {7, 11, 0}, {12, 16, 0}}},
        {"insert inside", 7, 1, 1, 0, {{0, 4, 0}, {5, 10, 1}, {11, 15, 0}}},
        {"insert at the first range", 0, 1, 1, 0, {{0, 5, 1}, {6, 10, 0}, {11, 15, 0}}},
        {"replace", 6, 1, 2, 1, {{0, 4, 0}, {5, 11, 1}, {12, 16, 0}}},
        {"delete a whole range", 5, 5, -5, 3, {{0, 4, 0}, {-1, -1, 2}, {5, 9, 0}}},
        {"delete inside", 6, 2, -2, 3, {{0, 4, 0}, {5, 7, 1}, {8, 12, 0}}},
        {"undo of a deletion", 6, 1, -2, 2, {{0, 4, 0}, {5, 7, 1}, {8, 12, 0}}},
        {"rewrite", 7, 1, 2, 4, {{0, 4, 0}, {5, 11, 1}, {12, 16, 0}}},
    };
    for (const IlPciCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetTable(before);
        EXPECT_EQ(ILSideTableUpkeep::AdjustPCIRecords(host, window, state, c.at, c.rows, c.delta, c.mode), 1);
        EXPECT_EQ(Table(), c.after);
    }
}

// The same kind of insert that would stretch the range to 0..5 must leave it at 0..4 when the
// window's slot kILSlotActionKind is 1. The result 0 tells the caller that this table was not
// adjusted.
TEST_F(IlBlockPciTable, AnSfcActionTellsItsProgramInstead)
{
    SetTable({{0, 4, 0}});
    host.MySetWindowLong(window, kILSlotActionKind, 1);
    EXPECT_EQ(ILSideTableUpkeep::AdjustPCIRecords(host, window, state, 0, 1, 1, 0), 0);
    EXPECT_EQ(Table(), (std::vector<IlPciRange>{{0, 4, 0}}));
}

// Message 0x53A carries a variable's name in its last argument. Range 0 covers records 0 and 1,
// range 1 covers records 2 and 3. STOP is used on record 2 alone, so just the second range may be
// marked as changed; marking both would hide a search that ignores the name.
TEST_F(IlBlockEdit, AChangedVariableMarksTheRangesOfTheLinesUsingIt)
{
    SetProgram({{"LD", "START", 1}, {"ST", "MOTOR", 1}, {"LD", "STOP", 1}, {"ST", "LAMP", 1}});
    const ILBlockId table = host.BlockAlloc(2 * sizeof(PCIRecord));
    ILBlockView view = host.BlockLock(table);
    for (int i = 0; i < 2; ++i) {
        PCIRecord r{};
        r.firstLine = 2 * i;
        r.lastLine = 2 * i + 1;
        ILStoreRecord(view.data + i * sizeof(PCIRecord), r);
    }
    host.BlockUnlock(table);
    const ILBlockId info = host.BlockAlloc(ILSideFileTables::kPciInfoSize);
    ILBlockPutU32(host, info, ILSideFileTables::kPciTableAt, table);
    host.MySetWindowLong(Id(), kILSlotPciInfo, info);
    {
        CILStateLock lock(host, Id());
        lock.State()->pciCount = 2;
    }
    EXPECT_EQ(line->sendMessage(0x53A, 0, reinterpret_cast<std::intptr_t>("STOP")), 1);
    view = host.BlockLock(table);
    EXPECT_EQ(ILLoadRecord<PCIRecord>(view.data).changed.get(), 0u);
    EXPECT_EQ(ILLoadRecord<PCIRecord>(view.data + sizeof(PCIRecord)).changed.get(), 1u);
    host.BlockUnlock(table);
}

// Breakpoints on lines 1 (in the block that goes), 3 (the untouched caret line) and 4 of
// LD START / AND STOP / OR LAMP / ST MOTOR / ST BELL, in the environment's list and in the window's
// own copy, as a debugging session left them.
class IlBlockEditBreakpoints : public IlBlockEdit {
protected:
    const std::vector<R> kProgram = {
        {"LD", "START", 1}, {"AND", "STOP", 1}, {"OR", "LAMP", 1}, {"ST", "MOTOR", 1}, {"ST", "BELL", 1}};

    // Writes each breakpoint to three places that have to agree: the environment's list, the
    // window's own block and the window's breakLines. Entry i means the same breakpoint in all
    // three. The records are built from the window's monitor info, which ties them to its program,
    // so that info must exist first; the assertion stops the helper if it does not.
    void SetBreakpoints(const std::vector<std::int32_t>& lines)
    {
        CILStateLock lock(host, Id());
        ILEditState& s = *lock.State();
        ILBlockView view = host.BlockLock(s.hMonitorInfo);
        ASSERT_NE(view.data, nullptr);
        const ILMonitorInfo ours = ILLoadRecord<ILMonitorInfo>(view.data);
        host.BlockUnlock(s.hMonitorInfo);
        host.m_breakMem = host.BlockAlloc(kILBreakEntries * sizeof(ILBreakRecord));
        s.hBreakMem = host.BlockAlloc(kILBreakEntries * sizeof(ILBreakRecord));
        // Unused places hold -1, because 0 is a real line, the first of the program.
        std::fill(std::begin(s.breakLines), std::end(s.breakLines), -1);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ILBreakRecord r = IlBreakRecordOf(ours, lines[i]);
            for (ILBlockId block : {host.m_breakMem, s.hBreakMem}) {
                view = host.BlockLock(block);
                ILStoreRecord(view.data + i * sizeof(ILBreakRecord), r);
                host.BlockUnlock(block);
            }
            s.breakLines[i] = lines[i];
        }
        s.breakCount = static_cast<std::uint32_t>(lines.size());
    }
    // The lines of the active breakpoints of a break block, in its order (-1 for a dropped one).
    std::vector<std::int32_t> Lines(ILBlockId block, std::size_t n)
    {
        std::vector<std::int32_t> out;
        const ILBlockView view = host.BlockLock(block);
        for (std::size_t i = 0; i < n; ++i) {
            const auto r = ILLoadRecord<ILBreakRecord>(view.data + i * sizeof(ILBreakRecord));
            // A dropped breakpoint is told by its active flag and not by its position, which may
            // still hold the old line. Giving -1 for it keeps the others at their index.
            out.push_back(r.active ? r.position.get() : -1);
        }
        host.BlockUnlock(block);
        return out;
    }
    // Two lines pasted with the caret on ST MOTOR (line 3), in insert mode or modify mode.
    void PasteTwoLinesOnStMotor(bool insertMode)
    {
        SetProgram(kProgram);
        SetClip(ClipBytes(2, {ILMakeLine(1, "LD", "X1"), ILMakeLine(1, "ST", "X2")}));
        SetBreakpoints({1, 3, 4});
        Caret(3);
        SetInsertMode(insertMode);
        ASSERT_EQ(line->sendMessage(0x451, 0, 0), 1);
    }
    // Checks that the environment's list and the window's two copies still agree after an edit.
    // Dropped entries stay in place as -1 but are left out of breakCount: for {-1, 2, 3} the count
    // must be 2.
    void ExpectBreakpoints(const std::vector<std::int32_t>& expected)
    {
        EXPECT_EQ(Lines(host.m_breakMem, expected.size()), expected) << "the environment's list";
        const ILEditState s = State();
        EXPECT_EQ(Lines(s.hBreakMem, expected.size()), expected) << "the window's records";
        EXPECT_EQ(std::vector<std::int32_t>(s.breakLines, s.breakLines + expected.size()), expected)
            << "the window's lines";
        EXPECT_EQ(s.breakCount, static_cast<std::uint32_t>(
                                    std::count_if(expected.begin(), expected.end(), [](int l) { return l >= 0; })));
    }
};

// Records 1 and 2 are replaced by one, so what follows moves up by 1, and the undo moves it down
// by 1 again. The first entry stays dropped throughout, since the undo restores records and not
// breakpoints.
TEST_F(IlBlockEditBreakpoints, PastingOverABlockTakesItsBreakpointsAndMovesTheLaterOnes)
{
    SetProgram(kProgram);
    SetClip(ClipBytes(1, {ILMakeLine(1, "LD", "X1")}));
    SetBreakpoints({1, 3, 4});
    Select(1, 2); // the caret on ST MOTOR
    ASSERT_EQ(line->sendMessage(0x451, 0, 0), 1);
    ASSERT_EQ(Records(), (std::vector<R>{
                             {"LD", "START", 1}, {"LD", "X1", 1}, {"ST", "MOTOR", 1}, {"ST", "BELL", 1}, kIlEntryNop}));
    // AND STOP went with its breakpoint; ST MOTOR and ST BELL keep theirs, now on 2 and 3.
    ExpectBreakpoints({-1, 2, 3});
    // The undo brings the block back without breakpoints, and the others go back with their lines.
    ASSERT_EQ(line->sendMessage(0x1066, 0, 0), 1);
    ASSERT_EQ(Records(), (std::vector<R>{{"LD", "START", 1},
                                         {"AND", "STOP", 1},
                                         {"OR", "LAMP", 1},
                                         {"ST", "MOTOR", 1},
                                         {"ST", "BELL", 1},
                                         kIlEntryNop}));
    ExpectBreakpoints({-1, 3, 4});
}

TEST_F(IlBlockEditBreakpoints, PastingOverTheCaretLineTakesItsBreakpoint)
{
    // An ASSERT inside the helper leaves just the helper. Without this wrapper the test would go
    // on after a failed paste and compare breakpoints that were never moved.
    ASSERT_NO_FATAL_FAILURE(PasteTwoLinesOnStMotor(false));
    // ST MOTOR is replaced, so its breakpoint goes. One record out and two in moves ST BELL by 1,
    // from 4 to 5, while the breakpoint on 1 lies before the change and stays.
    ExpectBreakpoints({1, -1, 5});
}

TEST_F(IlBlockEditBreakpoints, PastingBeforeTheCaretLineMovesItsBreakpointAlong)
{
    ASSERT_NO_FATAL_FAILURE(PasteTwoLinesOnStMotor(true));
    // Nothing is removed in insert mode. The two new lines push ST MOTOR from 3 to 5 and ST BELL
    // from 4 to 6, and their breakpoints with them.
    ExpectBreakpoints({1, 5, 6});
}

TEST_F(IlBlockEditBreakpoints, CuttingABlockTakesItsBreakpoints)
{
    SetProgram(kProgram);
    SetBreakpoints({1, 3, 4});
    Select(1, 2);
    ASSERT_EQ(line->sendMessage(0x44F, 0, 0), 1);
    // The cut takes records 1 and 2, so the later breakpoints move by -2: 3 becomes 1 and 4
    // becomes 2.
    ExpectBreakpoints({-1, 1, 2});
}

// The last argument of message 0x452 says who looks after the breakpoints. With 0 the window moves
// them by -2 itself. With 1 it deletes the records but leaves the breakpoints at 1, 3 and 4 for
// the sender to move; doing both would shift them twice.
TEST_F(IlBlockEditBreakpoints, DeletingABlockTakesItsBreakpointsUnlessItsSenderMovesThem)
{
    struct Case {
        const char* name;
        std::intptr_t senderFollows;
        std::vector<std::int32_t> breakpoints;
    };
    const std::vector<Case> cases = {
        {"the window moves them", 0, {-1, 1, 2}},
        {"the sender moves them", 1, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgram(kProgram);
        SetBreakpoints({1, 3, 4});
        Select(1, 2);
        ASSERT_EQ(line->sendMessage(0x452, 0, c.senderFollows), 1);
        ASSERT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"ST", "MOTOR", 1}, {"ST", "BELL", 1}, kIlEntryNop}));
        ExpectBreakpoints(c.breakpoints);
    }
}

TEST(IlBlockBreakpoints, TheEditedProgramsBreakpointsFollowItsLines)
{
    CIlShellTestHost host;
    const ILWindowId window = host.AddWindow();
    auto entry = [](const char* path, std::int32_t position) {
        ILBreakRecord r{};
        r.active = 1;
        r.resource = 1;
        ILSetText(r.path, path);
        ILSetText(r.instance, "INST");
        r.kind = 2u;
        r.position = position;
        return r;
    };
    const std::vector<ILBreakRecord> entries = {entry("/prg/MAIN.SRC", 3), entry("/prg/MAIN.SRC", 5),
                                                entry("/prg/MAIN.SRC", 9), entry("/prg/OTHER.SRC", 9)};
    host.m_breakMem = host.BlockAlloc(32 * sizeof(ILBreakRecord));
    ILBlockView view = host.BlockLock(host.m_breakMem);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ILStoreRecord(view.data + i * sizeof(ILBreakRecord), entries[i]);
    }
    host.BlockUnlock(host.m_breakMem);
    const ILBlockId info = host.BlockAlloc(sizeof(ILMonitorInfo));
    view = host.BlockLock(info);
    // These fields repeat what the entries above hold for MAIN.SRC: resource, path, instance and
    // kind. With the path as the one difference, the last entry shows that the path is compared.
    ILMonitorInfo mi{};
    mi.resource = 1;
    ILSetText(mi.path, "/prg/MAIN.SRC");
    ILSetText(mi.instance, "INST");
    mi.kind = 2u;
    ILStoreRecord(view.data, mi);
    host.BlockUnlock(info);

    // Two records deleted at 4: the breakpoint on 5 goes, the one on 9 moves to 7.
    EXPECT_EQ(host.EditBreakPoint(window, info, 4, -2), 1);
    view = host.BlockLock(host.m_breakMem);
    std::vector<std::pair<int, int>> after;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto r = ILLoadRecord<ILBreakRecord>(view.data + i * sizeof(ILBreakRecord));
        after.emplace_back(r.active, r.position.get());
    }
    host.BlockUnlock(host.m_breakMem);
    // The entry on 3 lies before the deletion and stays. The dropped one is merely made inactive
    // and keeps its position 5, so the entries behind it do not change places.
    EXPECT_EQ(after, (std::vector<std::pair<int, int>>{{1, 3}, {0, 5}, {1, 7}, {1, 9}}));
}

} // namespace
