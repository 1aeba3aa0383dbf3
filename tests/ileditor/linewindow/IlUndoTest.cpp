// Undo of line edits: every change records its event in the window's undo history, and undoing it
// gives back the records as they were before the change.
#include "ileditor/entry/ILEntryWriter.h"
#include "ileditor/linewindow/ILUndo.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using R = IlEntryRecord;

// Changes small IL programs by typed statements and window messages, undoes the changes with
// message 0x1066 and compares the records before and after. A test sets its program first, then
// the caret or a selection through the state lock, and then makes the change; the host tells the
// code and depth of the undo history, the need to save and the messages shown. The members are
// public because the case tables call them through an IlUndoEvents reference from inside a derived
// test class. Some tests add an event or write its file by hand, to choose what the undo finds.
class IlUndoEvents : public IlEntryWindowTest {
public:
    const std::vector<R> kProgram = {{"LD", "START", 1}, {"#", "L1", 1}, {"ST", "MOTOR", 1}};

    std::intptr_t Send(std::uint32_t msg) { return line->sendMessage(msg, 0, 0); }
    std::intptr_t TypeText(const std::string& text) { return Type(text); }
    void Insert(bool insert) { SetInsertMode(insert); }
    // caretRows is set to 1 whatever the record holds, so the caret has to be put on a line of one
    // row.
    void Caret(std::uint32_t caret)
    {
        CILStateLock lock(host, Id());
        lock.State()->caretLine = caret;
        lock.State()->caretRows = 1;
    }
    // Both ends are included, so 1 and 2 give a count of 2. The caret goes to the record after the
    // block, where a selection made downwards leaves it.
    void Select(std::int32_t first, std::int32_t last)
    {
        CILStateLock lock(host, Id());
        ILEditState& s = *lock.State();
        s.selFirst = first;
        s.selLast = last;
        s.selCount = static_cast<std::uint32_t>(last - first + 1);
        s.selState = 1;
        s.blockSelected = 1;
        s.caretLine = static_cast<std::uint32_t>(last + 1);
    }
    // The first line copied into the clip file, without a selection left behind.
    void CopyFirstLine()
    {
        Caret(0);
        ASSERT_EQ(Send(0x450), 1);
        CILStateLock lock(host, Id());
        // A selection left here would turn the next paste at the caret into one that replaces the
        // selection.
        ClearILSelection(*lock.State());
    }
};

// change makes one edit and returns its result, 1 when it was done; code is the event code that
// the history must then hold.
struct IlUndoCase {
    const char* name;
    int code;
    std::function<std::intptr_t(IlUndoEvents&)> change;
};

TEST_F(IlUndoEvents, EachEventCodeIsUndoneToTheRecordsBefore)
{
    // The paste message 0x451 appears with three codes: 22 when there is a selection to replace,
    // 23 when insert mode is off and the caret line is replaced, 21 when the clip is inserted.
    // Deleting and cutting a selection share code 24.
    const std::vector<IlUndoCase> cases = {
        {"typed line inserted", 11,
         [](IlUndoEvents& t) {
             t.Caret(1);
             return t.TypeText("AND STOP");
         }},
        {"caret line deleted", 12,
         [](IlUndoEvents& t) {
             t.Caret(1);
             return t.Send(0x44B);
         }},
        {"caret line replaced", 13,
         [](IlUndoEvents& t) {
             t.Caret(1);
             // With insert mode off the typed statement replaces the caret line, which gives event
             // 13 instead of 11.
             t.Insert(false);
             return t.TypeText("ANDN STOP");
         }},
        {"clip pasted", 21,
         [](IlUndoEvents& t) {
             t.CopyFirstLine();
             t.Caret(2);
             return t.Send(0x451);
         }},
        {"selection replaced", 22,
         [](IlUndoEvents& t) {
             t.CopyFirstLine();
             t.Select(1, 2);
             return t.Send(0x451);
         }},
        {"caret line replaced by the clip", 23,
         [](IlUndoEvents& t) {
             t.CopyFirstLine();
             t.Caret(2);
             t.Insert(false);
             return t.Send(0x451);
         }},
        {"selection deleted", 24,
         [](IlUndoEvents& t) {
             t.Select(0, 1);
             return t.Send(0x452);
         }},
        {"selection cut", 24,
         [](IlUndoEvents& t) {
             t.Select(1, 2);
             return t.Send(0x44F);
         }},
        {"label rewritten", 31,
         [](IlUndoEvents& t) {
             t.Caret(1);
             // The message carries no text in its arguments: the new label comes from the entry
             // buffers, which have to be filled before it is sent.
             ILGetEntryBuffers().statementText = "L2";
             return t.Send(0x455);
         }},
    };
    for (const IlUndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has to start with an empty history, or the depth of 1 expected below would
        // not hold. The mode is set again because some cases switch it off.
        SetProgram(kProgram);
        SetInsertMode(true);
        const std::vector<R> before = Records();
        ASSERT_EQ(c.change(*this), 1);
        // Shows that the edit changed something; without that, equal records after the undo would
        // prove nothing.
        ASSERT_NE(Records(), before);
        EXPECT_EQ(host.LastUndoCode(Id()), c.code);
        EXPECT_EQ(host.UndoDepth(Id()), 1u);
        // Takes back the need to save that came with the edit, so the 1 expected at the end comes
        // from the undo.
        host.NotSaveIt(Id());
        EXPECT_EQ(line->sendMessage(0x1066, 0, 0), 1);
        EXPECT_EQ(Records(), before);
        EXPECT_EQ(State().lineCount, before.size());
        EXPECT_EQ(host.UndoDepth(Id()), 0u);
        EXPECT_EQ(host.NeedSave(Id()), 1);
    }
}

// Edits made before a run-time edit began, whose undo would take the END line away or bring one
// back: during the run-time edit the undo is refused with 16836 like every other change of the END
// line, and the event stays; once the run-time edit is over it is undone as usual.
TEST_F(IlUndoEvents, UndoThatMovesTheEndLineIsRefusedDuringARunTimeEdit)
{
    // Each case brings its own program, because END has to stand where the change or its undo
    // touches it.
    struct Case {
        const char* name;
        std::vector<R> program;
        std::function<std::intptr_t(IlUndoEvents&)> change;
    };
    const std::vector<Case> cases = {
        {"END deleted: the undo brings it back",
         {{"LD", "START", 1}, {"END", "", 1}},
         [](IlUndoEvents& t) {
             t.Select(1, 1);
             return t.Send(0x452);
         }},
        {"END pasted: the undo removes it",
         {{"END", "", 1}, {"LD", "START", 1}},
         [](IlUndoEvents& t) {
             t.CopyFirstLine();
             // Record 2 is the trailing record, so the copied END is pasted behind the last line
             // and the program has two.
             t.Caret(2);
             return t.Send(0x451);
         }},
        {"END replaced by a paste: the undo brings it back",
         {{"LD", "START", 1}, {"END", "", 1}},
         [](IlUndoEvents& t) {
             t.CopyFirstLine();
             t.Caret(1);
             t.Insert(false);
             return t.Send(0x451);
         }},
        {"END retyped: the undo replaces it",
         {{"LD", "START", 1}, {"ST", "MOTOR", 1}},
         [](IlUndoEvents& t) {
             t.Caret(1);
             t.Insert(false);
             return t.TypeText("END");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProgram(c.program);
        SetInsertMode(true);
        std::vector<R> before = Records();
        ASSERT_EQ(c.change(*this), 1);
        const std::vector<R> changed = Records();
        ASSERT_NE(changed, before);
        const std::size_t depth = host.UndoDepth(Id());
        // The run-time edit begins after the change, so it is the undo that gets refused, not the
        // edit.
        host.SetOnLineEditWindow(Id());
        // Counting from here leaves out whatever messages were shown before.
        const std::size_t shown = host.Messages().size();
        EXPECT_EQ(Send(0x1066), 0);
        ASSERT_EQ(host.Messages().size(), shown + 1);
        EXPECT_EQ(host.Messages().back().stringId, 16836);
        EXPECT_EQ(Records(), changed);
        EXPECT_EQ(host.UndoDepth(Id()), depth);
        host.SetOnLineEditWindow(0);
        // The same event is undone now, which works because the refusal left it in the history.
        EXPECT_EQ(Send(0x1066), 1);
        EXPECT_EQ(Records(), before);
    }
}

// An undo that leaves the END line alone goes on during a run-time edit.
TEST_F(IlUndoEvents, UndoThatKeepsTheEndLineGoesOnDuringARunTimeEdit)
{
    // The statement typed at record 1 pushes END to 2, and the undo brings it back to 1. END only
    // changes its place and is neither removed nor added, so nothing is refused.
    SetProgram({{"LD", "START", 1}, {"END", "", 1}});
    Caret(1);
    ASSERT_EQ(TypeText("AND STOP"), 1);
    host.SetOnLineEditWindow(Id());
    EXPECT_EQ(Send(0x1066), 1);
    host.SetOnLineEditWindow(0);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"END", "", 1}, kIlEntryNop}));
    EXPECT_TRUE(MessageIds().empty());
}

// The paste puts one record in place of two, so the undo takes one out and puts two back. The
// caret goes to 1, the first record of the block, not to 3, where Select had put it.
TEST_F(IlUndoEvents, UndoOfAPasteOverABlockPutsTheBlockBackWithTheCaretOnIt)
{
    SetProgram(kProgram);
    CopyFirstLine();
    Select(1, 2);
    ASSERT_EQ(line->sendMessage(0x451, 0, 0), 1);
    ASSERT_EQ(line->sendMessage(0x1066, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"#", "L1", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
    EXPECT_EQ(State().caretLine, 1u);
}

TEST_F(IlUndoEvents, UndoOfAOneRowLineReplacedByThreeRowsTakesTheThreeAway)
{
    // A call line of three rows was inserted before the label line, which is deleted as replaced.
    SetProgram({{"LD", "START", 1},
                {"CAL", "T1", 3},
                {"@", "START", 3},
                {"@", "T#5S", 3},
                {"#", "L1", 1},
                {"ST", "MOTOR", 1}});
    Caret(4);
    {
        // Calling the writer directly with the code of a replaced line gives event 13 without
        // typing a statement. The lock covers the call, which works on the state itself, and ends
        // before the undo message.
        CILStateLock lock(host, Id());
        ASSERT_EQ(ILEntryWriter::DeleteILStatement(host, Id(), *lock.State(), ILUndo::kLineReplaced), 1);
    }
    ASSERT_EQ(host.LastUndoCode(Id()), 13);
    // The undo has to go by the three rows of the line standing there now, not by the one row it
    // saved: from record 4 it goes back 3 to record 1, removes 1 to 3 and puts the label there.
    EXPECT_EQ(Send(0x1066), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"#", "L1", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
    EXPECT_EQ(State().caretLine, 1u);
}

TEST_F(IlUndoEvents, UndoDropsABlockSelectionWhoseRecordsMoved)
{
    SetProgram(kProgram);
    Caret(0);
    ASSERT_EQ(TypeText("AND STOP"), 1);
    // Rows 2 and 3 hold "# L1" and "ST MOTOR" now; after the undo they would be other lines.
    Select(2, 3);
    // The undo takes one record away above the selection, so its lines move to 1 and 2, while the
    // old numbers 2 and 3 would name "ST MOTOR" and the trailing record.
    ASSERT_EQ(Send(0x1066), 1);
    const ILEditState s = State();
    EXPECT_EQ(s.blockSelected, 0u);
    EXPECT_EQ(s.selFirst, -1);
    EXPECT_EQ(s.hSelCopy, 0u);
    // A delete afterwards removes nothing that was not selected.
    EXPECT_EQ(Send(0x452), 0);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"#", "L1", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
}

TEST_F(IlUndoEvents, AnEmptyHistoryUndoesNothing)
{
    SetProgram(kProgram);
    host.NotSaveIt(Id());
    // The result is 1 as after a real undo, so the unchanged records and the need to save, still
    // 0, tell that nothing was done.
    EXPECT_EQ(line->sendMessage(0x1066, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"#", "L1", 1}, {"ST", "MOTOR", 1}, kIlEntryNop}));
    EXPECT_EQ(host.NeedSave(Id()), 0);
}

TEST_F(IlUndoEvents, TheUndoFileHoldsTheSavedRecordsAndNothingElse)
{
    SetProgram(kProgram);
    Select(1, 2);
    std::string file;
    ASSERT_EQ(ILUndo::SaveILUndoLines(host, Id(), State(), ILUndo::kSelectionDeleted, file), 1);
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ILLine expected[2] = {ILMakeLine(1, "#", "L1"), ILMakeLine(1, "ST", "MOTOR")};
    // The size leaves no room for a header or the trailing record: the file is the two selected
    // records as they lie in memory, compared byte by byte.
    ASSERT_EQ(bytes.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof expected), 0);
    EXPECT_EQ(file.substr(file.find_last_of('/') + 1, 3), "UND");
    std::remove(file.c_str());
}

TEST_F(IlUndoEvents, AShortUndoFileIsToldAndTheLinesStay)
{
    SetProgram(kProgram);
    // A deletion whose undo file lost its records: its first two bytes still name one row.
    std::string file;
    ASSERT_EQ(host.GetQuorinTempFileName("UND", file), 1);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // The length is given because the literal holds a zero byte. Its second escape ends before
        // the L, which is no hex digit, so four bytes are written, less than one record.
        out.write("\x01\x00LD", 4);
    }
    ASSERT_EQ(ILUndo::AddILLineUndoEvent(host, Id(), 1, file, ILUndo::kLineDeleted), 1);
    const std::vector<R> before = Records();
    // The undo answers 1 although it could not bring the line back; the message 15362 is what
    // tells of the failure.
    EXPECT_EQ(Send(0x1066), 1);
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(MessageIds(), std::vector<int>{15362});
}

TEST_F(IlUndoEvents, AnUndoFileReplacedByANamedPipeIsToldAtOnceAndTheLinesStay)
{
    SetProgram(kProgram);
    std::string file;
    ASSERT_EQ(host.GetQuorinTempFileName("UND", file), 1);
    // mkfifo fails on a path that exists, so a file under that name has to go first.
    std::remove(file.c_str());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    ASSERT_EQ(ILUndo::AddILLineUndoEvent(host, Id(), 1, file, ILUndo::kLineDeleted), 1);
    const std::vector<R> before = Records();
    // Opening a pipe for reading normally waits for a writer, and there is none here, so an undo
    // that opened it that way would hang the test.
    EXPECT_EQ(Send(0x1066), 1);
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(MessageIds(), std::vector<int>{15362});
    std::remove(file.c_str());
}

} // namespace

TEST(IlUndoHistory, TheStandInEndsAHistoryWithItsUndoFiles)
{
    CVorbelHost host;
    const ILWindowId window = host.AddWindow();
    std::string file;
    ASSERT_EQ(host.GetQuorinTempFileName("UND", file), 1);
    ASSERT_EQ(ILUndo::AddILLineUndoEvent(host, window, 0, file, ILUndo::kLineDeleted), 1);
    ASSERT_NE(host.GetUndoID(window), 0);
    // Counted while the history exists, as it holds one block: ending it has to free that block,
    // set the undo id back to 0 and delete the file its event names.
    const std::size_t blocks = host.BlockCount();
    host.EnvironmentCall(ILHost::Call::DestoryHistory, window, 0);
    EXPECT_EQ(host.GetUndoID(window), 0);
    EXPECT_EQ(host.BlockCount(), blocks - 1);
    EXPECT_FALSE(std::ifstream(file).good());
}
