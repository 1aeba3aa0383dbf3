// The line window's entry requests: typed statements, dialog entries and deletions written through
// the entry writer, refusals shown as stop-icon message boxes, the entry boxes filled afterwards.
#include "platform/text/CodePage.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using IlEntryMessages = IlEntryWindowTest;
using R = IlEntryRecord;

// Sends the line window the requests that the statement box, dialogs and edit commands make, and
// checks what becomes of the program. Input travels through the shared entry buffers: a test fills
// them, or lets Type do so, and then sends a message that reads them. An accepted entry returns 1
// and changes the records; a refused one returns 0, leaves them alone and, in most cases, adds a
// message box. Mode and caret are set before sending, because they decide which line is touched.
TEST_F(IlEntryMessages, TypedStatementIsWrittenBeforeTheCaretLineAndTheBoxesFollow)
{
    EXPECT_EQ(Type("ld %ix0.0"), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "%IX0.0", 1}, kIlEntryNop}));
    EXPECT_EQ(State().lineCount, 2u);
    EXPECT_EQ(State().caretLine, 1u);
    // The caret stays on the trailing line, whose statement box is empty.
    EXPECT_TRUE(window->frame->GetILView()->GetStatementCombo()->currentText().isEmpty());
    EXPECT_TRUE(host.Messages().empty());
}

// A typed statement with its outcome: either a message id of 0 and the new records, or the id of
// the refusal with the trailing NOP alone.
struct IlTypedCase {
    const char* typed;
    int messageId; // 0: written
    std::vector<R> records;
};

TEST_F(IlEntryMessages, TypedStatementsGiveRecordsOrTheirMessage)
{
    const std::vector<IlTypedCase> cases = {
        {"ST MOTOR", 0, {{"ST", "MOTOR", 1}, kIlEntryNop}},
        {"AND START", 0, {{"AND", "START", 1}, kIlEntryNop}},
        {"LOOP:", 0, {{"#", "LOOP", 1}, kIlEntryNop}},
        {"/*", 0, {{"^/*", "", 1}, kIlEntryNop}},
        {"RET", 0, {{"RET", "", 1}, kIlEntryNop}},
        {"FOO X", kILMsgUnknownInstruction, {kIlEntryNop}},
        {"RET X", 16624, {kIlEntryNop}},
        {"LD ABCDEFGHIJKLMNOPQRSTU", kILMsgOperandTooLongNamed, {kIlEntryNop}},
        {"ABCDEFGHIJKLMNOPQR A", 15495, {kIlEntryNop}},
        {"S I", kILMsgTypeMismatchNamed, {kIlEntryNop}},
        {"LD 1X", kILMsgNotOperandNamed, {kIlEntryNop}},
    };
    for (const IlTypedCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Empties the program down to its trailing line, so the records of one case don't carry
        // over to the next.
        SetProgram({});
        // Messages pile up over the cases, so each is judged by the growth of the list: none for a
        // written statement, exactly one for a refusal.
        const std::size_t before = host.Messages().size();
        EXPECT_EQ(Type(c.typed), c.messageId == 0 ? 1 : 0);
        EXPECT_EQ(Records(), c.records);
        if (c.messageId == 0) {
            EXPECT_EQ(host.Messages().size(), before);
        } else {
            ASSERT_EQ(host.Messages().size(), before + 1);
            EXPECT_EQ(host.Messages().back().stringId, c.messageId);
            EXPECT_EQ(host.Messages().back().style, kILMbOk | kILMbIconStop);
        }
    }
}

// The name is shown as 'FOO' though "foo" was typed, so it is raised to capitals before the
// message is made. The host keeps the text in code page 949, hence the conversion for the
// comparison.
TEST_F(IlEntryMessages, RefusalNamesTheUnknownInstructionInTheBoxText)
{
    EXPECT_EQ(Type("foo x"), 0);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(
        Cp949ToUtf8(host.Messages()[0].text),
        "'FOO' 은(는) 명령어나 함수가 아닙니다. LD, ST, JMPC, JMPCN, RETCN, MOVE 처럼 명령어나 함수 이름을 쓰거나, "
        "F5로 명령어를, F2로 함수를 고르십시오.");
    EXPECT_EQ(host.Messages()[0].caption, ILLoadString(kILStrCaption));
}

TEST_F(IlEntryMessages, ModifyModeReplacesTheCaretLine)
{
    SetProgram({{"LD", "START", 1}, {"ST", "MOTOR", 1}, {"R", "STOP", 1}});
    // Must come before Type, which picks its request from the mode: 0x447 when inserting, 0x463
    // when modifying.
    SetInsertMode(false);
    SetCaret(1);
    EXPECT_EQ(Type("STN MOTOR"), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"STN", "MOTOR", 1}, {"R", "STOP", 1}, kIlEntryNop}));
    // The caret goes on to the next line, which the boxes show.
    EXPECT_EQ(State().caretLine, 2u);
    EXPECT_EQ(window->frame->GetILView()->GetStatementCombo()->currentText(), QStringLiteral("R STOP"));
    // A refused replacement leaves the line.
    EXPECT_EQ(Type("S I"), 0);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"STN", "MOTOR", 1}, {"R", "STOP", 1}, kIlEntryNop}));
}

// An empty program has the caret on the trailing NOP. That record must stay last, so modify mode
// returns 0 without replacing it and without a message.
TEST_F(IlEntryMessages, ModifyModeOnTheTrailingLineWritesNothing)
{
    SetInsertMode(false);
    EXPECT_EQ(Type("LD START"), 0);
    EXPECT_EQ(Records(), (std::vector<R>{kIlEntryNop}));
    EXPECT_TRUE(host.Messages().empty());
}

// SetProgram leaves endLine unset, so the refusal here can't depend on that field having been
// filled in.
TEST_F(IlEntryMessages, EndLineIsNotReplacedDuringARunTimeEdit)
{
    SetProgram({{"LD", "START", 1}, {"END", "", 1}});
    SetInsertMode(false);
    SetCaret(1);
    host.SetOnLineEditWindow(Id());
    EXPECT_EQ(Type("RET"), 0);
    EXPECT_EQ(MessageIds(), std::vector<int>{16836});
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1}, {"END", "", 1}, kIlEntryNop}));
}

TEST_F(IlEntryMessages, ReplacedEndLineIsForgotten)
{
    SetProgram({{"LD", "START", 1}, {"END", "", 1}});
    {
        CILStateLock lock(host, Id());
        lock.State()->endLine = 1;
    }
    SetInsertMode(false);
    SetCaret(1);
    EXPECT_EQ(Type("RET"), 1);
    EXPECT_EQ(State().endLine, ILLineStore::kNoEndLine);
}

// Two requests use the same comment text: 0x456 stores it on the caret line, keeping LD START,
// while 0x445 inserts a separate "^^" row before that line.
TEST_F(IlEntryMessages, CommentAloneIsStoredOrInsertedAsACommentRow)
{
    SetProgram({{"LD", "START", 1}});
    ILGetEntryBuffers().commentText = Utf8ToCp949("기동");
    EXPECT_EQ(line->sendMessage(0x456, 0, 0), 1);
    // Records() carries no comments, so the line itself is read from the store.
    std::vector<ILLine> first;
    ASSERT_TRUE(ILLineStore::ReadILLines(host, Id(), 0, 1, first));
    EXPECT_EQ(Cp949ToUtf8(ILGetText(first[0].comment)), "기동");
    EXPECT_EQ(window->frame->GetILView()->GetCommentCombo()->currentText(), QStringLiteral("기동"));

    ILGetEntryBuffers().commentText = "note";
    EXPECT_EQ(line->sendMessage(0x445, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"^^", "", 1}, {"LD", "START", 1}, kIlEntryNop}));
    // Not on the trailing line.
    SetCaret(2);
    EXPECT_EQ(line->sendMessage(0x456, 0, 0), 0);
}

TEST_F(IlEntryMessages, DeleteRemovesTheCaretLineButNeverTheTrailingOne)
{
    SetProgram({{"LD", "START", 1}, {"ST", "MOTOR", 1}});
    EXPECT_EQ(line->sendMessage(0x44B, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"ST", "MOTOR", 1}, kIlEntryNop}));
    SetCaret(1);
    EXPECT_EQ(line->sendMessage(0x44B, 0, 0), 0);
    EXPECT_EQ(Records(), (std::vector<R>{{"ST", "MOTOR", 1}, kIlEntryNop}));
}

// Each request reads its own fields of the shared buffers: 0x453 the function name and operands,
// 0x454 the call instruction, block type and operands, 0x44A and 0x455 the statement text as a
// label name.
TEST_F(IlEntryMessages, DialogRequestsWriteTheEntryBuffers)
{
    ILEntryBuffers& entry = ILGetEntryBuffers();
    entry.functionName = "LD";
    entry.operands.Clear();
    entry.operands.text[0] = "START";
    EXPECT_EQ(line->sendMessage(0x453, 0, 0), 1);
    entry.callInstruction = "CAL";
    entry.blockTypeName = "TON";
    // Operands are cleared before each new set, or those of a longer earlier line would remain
    // behind the new ones.
    entry.operands.Clear();
    entry.operands.text[0] = "T1";
    entry.operands.text[1] = "START";
    entry.operands.text[2] = "T#5S";
    EXPECT_EQ(line->sendMessage(0x454, 0, 0), 1);
    entry.statementText = "again";
    EXPECT_EQ(line->sendMessage(0x44A, 0, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "START", 1},
                                         {"CAL", "T1", 3},
                                         {"@", "START", 3},
                                         {"@", "T#5S", 3},
                                         {"#", "AGAIN", 1},
                                         kIlEntryNop}));
    // The label rewritten in place.
    SetCaret(4);
    entry.statementText = "loop";
    EXPECT_EQ(line->sendMessage(0x455, 0, 0), 1);
    EXPECT_EQ(Records()[4], (R{"#", "LOOP", 1}));
    // A call with an instance of another block type is refused with its message.
    SetCaret(1);
    entry.blockTypeName = "CTU";
    entry.operands.Clear();
    // The remaining operands are ones a CTU call accepts, so the instance T1, a TON, is the only
    // reason left for the refusal.
    entry.operands.text[0] = "T1";
    entry.operands.text[1] = "START";
    entry.operands.text[2] = "STOP";
    entry.operands.text[3] = "I";
    EXPECT_EQ(line->sendMessage(0x44E, 0, 0), 0);
    EXPECT_EQ(MessageIds(), std::vector<int>{kILMsgWrongBlockTypeNamed});
}

} // namespace
