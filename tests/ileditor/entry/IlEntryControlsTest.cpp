// The entry boxes kept in step with the caret line, the parenthesis match, comments stored from the
// comment box and the dialog a double-click on a line opens.
#include "platform/text/CodePage.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using R = IlEntryRecord;

// Builds the lines in memory, without a window. A statement with parameters is one head and its
// "@" records, and all of them carry the same row count, 3 for a head with two parameters.
std::vector<ILLine> IlControlLines(const std::vector<R>& records)
{
    std::vector<ILLine> lines;
    for (const R& r : records) {
        lines.push_back(ILMakeLine(static_cast<std::int16_t>(r.rows), r.instruction, r.operand, "own"));
    }
    return lines;
}

struct IlStatementCase {
    std::vector<R> line;
    const char* shown;
};

TEST(IlEntryStatementText, EachLineKindIsShownAsTyped)
{
    // The stored marks are turned back into typed text: a label gains its colon, the comment
    // brackets lose their ^, and an empty row or NOP shows nothing. The operand ^CR is left out,
    // so SEL shows X,Y where an operand A would give A,X,Y. RET keeps the blank before its absent
    // operand.
    const std::vector<IlStatementCase> cases = {
        {{{"#", "LOOP", 1}}, "LOOP:"},
        {{{"^/*", "", 1}}, "/*"},
        {{{"^*/", "", 1}}, "*/"},
        {{{"^^", "", 1}}, ""},
        {{{"NOP", "", 1}}, ""},
        {{{"LD", "START", 1}}, "LD START"},
        {{{"RET", "", 1}}, "RET "},
        {{{"SEL", "^CR", 3}, {"@", "X", 3}, {"@", "Y", 3}}, "SEL X,Y"},
        {{{"SEL", "A", 3}, {"@", "X", 3}, {"@", "Y", 3}}, "SEL A,X,Y"},
        {{{"CAL", "T1", 3}, {"@", "START", 3}, {"@", "T#5S", 3}}, "CAL T1,START,T#5S"},
    };
    for (const IlStatementCase& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(BuildILStatementText(IlControlLines(c.line)), c.shown);
    }
}

TEST(IlEntryParenMatch, NestedParenthesesFindTheirPartner)
{
    const auto lines = IlControlLines({{"LD", "A", 1},
                                       {"AND(", "B", 1},
                                       {"OR(", "C", 1},
                                       {")", "", 1},
                                       {")", "", 1},
                                       {"ST", "D", 1},
                                       {"NOP", "", 1}});
    EXPECT_EQ(FindILParenMatchIn(lines, 7, 0, 1), 4);
    EXPECT_EQ(FindILParenMatchIn(lines, 7, 0, 2), 3);
    EXPECT_EQ(FindILParenMatchIn(lines, 7, 1, 4), 1);
    EXPECT_EQ(FindILParenMatchIn(lines, 7, 1, 3), 2);
    // Nothing closes the parenthesis, so the search ends with -1.
    const auto open = IlControlLines({{"AND(", "B", 1}, {"LD", "C", 1}, {"NOP", "", 1}});
    EXPECT_EQ(FindILParenMatchIn(open, 3, 0, 0), -1);
    // The trailing record is never searched, whatever it holds.
    const auto trailing = IlControlLines({{"AND(", "B", 1}, {")", "", 1}});
    EXPECT_EQ(FindILParenMatchIn(trailing, 2, 0, 0), -1);
}

using IlEntryControls = IlEntryWindowTest;

TEST_F(IlEntryControls, BoxesShowTheCaretLineAndTheParenthesisMatch)
{
    SetProgram({{"AND(", "START", 1}, {"OR", "STOP", 1}, {")", "", 1}});
    ASSERT_EQ(ShowILLineInInput(line), 1);
    EXPECT_EQ(window->frame->GetILView()->GetStatementCombo()->currentText(), QStringLiteral("AND( START"));
    EXPECT_EQ(State().parenMatchLine, 2);
    SetCaret(1);
    ShowILLineInInput(line);
    EXPECT_EQ(State().parenMatchLine, -1);
    EXPECT_EQ(ShowILLineInInput(nullptr), 0);
}

TEST_F(IlEntryControls, VariableCommentModeShowsAndStoresTheDirectAddressComment)
{
    SetProgram({{"LD", "%IX0.0", 1}, {"^^", "", 1}});
    {
        // The inner block releases the state lock before the box functions are called.
        CILStateLock lock(host, Id());
        lock.State()->commentMode = 1;
    }
    ShowILLineInInput(line);
    EXPECT_EQ(window->frame->GetILView()->GetCommentCombo()->currentText(), QStringLiteral("기동 버튼"));
    // In this mode the text goes to the address %IX0.0 and not to the line. Comments are stored in
    // code page 949, hence the conversion on the way in and out.
    EXPECT_EQ(StoreILLineComment(*line, Utf8ToCp949("시작")), 1);
    std::string comment;
    // Asking in lower case finds the comment stored through the upper-case operand, so the case of
    // an address makes no difference.
    EXPECT_EQ(host.GetDirectComment(Id(), "%ix0.0", comment), 1);
    EXPECT_EQ(Cp949ToUtf8(comment), "시작");
    // A comment row shows its own comment even in the variable comment mode.
    std::vector<ILLine> row{ILMakeLine(1, "^^", "", "row")};
    ASSERT_TRUE(ILLineStore::WriteILLines(host, Id(), 1, row.data(), 1));
    SetCaret(1);
    ShowILLineInInput(line);
    EXPECT_EQ(window->frame->GetILView()->GetCommentCombo()->currentText(), QStringLiteral("row"));
}

TEST_F(IlEntryControls, DoubleClickKindFollowsTheCaretLine)
{
    SetProgram({{"CAL", "T1", 3},
                {"@", "START", 3},
                {"@", "T#5S", 3},
                {"SEL", "^CR", 3},
                {"@", "START", 3},
                {"@", "I", 3},
                {"LD", "START", 1},
                {"FOO", "", 1}});
    EXPECT_EQ(GetILLineCallKind(*line), kILCallKindFBCall);
    // The call also leaves its findings in shared entry state: the block type TON behind the
    // instance T1, and the operands.
    ASSERT_TRUE(ILGetEntryFunction().block.has_value());
    EXPECT_EQ(ILGetText(ILGetEntryFunction().block->name), "TON");
    EXPECT_EQ(ILGetEntryBuffers().operands.text[1], "START");
    SetCaret(3);
    EXPECT_EQ(GetILLineCallKind(*line), kILEntryParams);
    // A one-operand line chooses its operand again (the environment's variable list, cancelled here).
    SetCaret(6);
    EXPECT_EQ(GetILLineCallKind(*line), kILCallKindNone);
    EXPECT_EQ(host.CallsStartingWith("SelectVariableDialog").size(), 1u);
    EXPECT_FALSE(ILGetPendingOperandEdit().pending);
    SetCaret(7);
    EXPECT_EQ(GetILLineCallKind(*line), kILCallKindNone);
    // FOO is no known instruction: it is reported with 15368 and opens nothing.
    EXPECT_EQ(MessageIds(), std::vector<int>{15368});
    // The trailing line opens nothing.
    SetCaret(8);
    EXPECT_EQ(GetILLineCallKind(*line), kILCallKindNone);
}

TEST_F(IlEntryControls, DoubleClickOnALabelEditsItInPlace)
{
    SetProgram({{"#", "LOOP", 1}, {"LD", "START", 1}});
    // The script is queued first because the dialog opens and is answered inside the call below.
    CIlDialogScripts scripts;
    scripts.Add([](QDialog& dialog) {
        QLineEdit* name = IlDialogControl<QLineEdit>(dialog, 102);
        EXPECT_EQ(name->text(), QStringLiteral("LOOP"));
        name->setText(QStringLiteral("again"));
        IlDialogControl<QPushButton>(dialog, 1)->click();
        return dialog.result();
    });
    EXPECT_EQ(GetILLineCallKind(*line), kILCallKindNone);
    EXPECT_EQ(scripts.Opened(), std::vector<std::string>{"LABEL"});
    // The typed "again" is stored in upper case.
    EXPECT_EQ(Records()[0], (R{"#", "AGAIN", 1}));
    // Two lines and the trailing record: the label was replaced, not inserted a second time.
    EXPECT_EQ(Records().size(), 3u);
}

TEST_F(IlEntryControls, ChosenOperandReplacesTheOperandOfTheLine)
{
    SetProgram({{"LD", "START", 1}});
    // Has to come before the call, which opens the list and takes the answer at once. Without a
    // scripted choice the list counts as cancelled, as in the double-click test above.
    host.ScriptVariableChoice(1, "STOP");
    EXPECT_EQ(GetILLineCallKind(*line), kILCallKindNone);
    // The variable list was asked for a BOOL-or-more operand with the old operand as preset.
    ASSERT_EQ(host.CallsStartingWith("SelectVariableDialog").size(), 1u);
    EXPECT_NE(host.CallsStartingWith("SelectVariableDialog")[0].find(" START"), std::string::npos);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "STOP", 1}, {"NOP", "", 1}}));
    // The pending edit must be finished once the choice is stored, and the program marked as
    // needing a save.
    EXPECT_FALSE(ILGetPendingOperandEdit().pending);
    EXPECT_EQ(host.NeedSave(Id()), 1);
}

} // namespace

// Regression: SCAL chosen in F5's operator list did nothing and said nothing, the environment having
// no such instruction. The operator is named as unknown, and nothing is asked or entered.
TEST_F(IlEntryControls, AnOperatorTheEnvironmentDoesNotKnowIsNamedWhenItsOperandIsAskedFor)
{
    SetProgram({{"LD", "START", 1}});
    // A copy of the records, so the last check can show that the refused operator left the program
    // as it was.
    const auto before = Records();
    // Asks for the operand directly, with no operator list opened. The unknown name must be caught
    // before the variable list is reached.
    SelectILOperand(*line, line, "SCAL");
    EXPECT_EQ(MessageIds(), std::vector<int>{15368});
    EXPECT_TRUE(host.CallsStartingWith("SelectVariableDialog").empty());
    EXPECT_EQ(Records(), before);
}
