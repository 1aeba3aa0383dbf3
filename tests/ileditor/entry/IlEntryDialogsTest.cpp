// The entry dialogs' flows with scripted answers: the function, function-block call, label, operator,
// jump-label and variable lists, each driven through its controls.
#include "ileditor/entry/CILFBCallDialog.h"
#include "ileditor/entry/CILFunctionDialog.h"
#include "ileditor/entry/CILJumpLabelDialog.h"
#include "ileditor/entry/CILOperatorDialog.h"
#include "ileditor/entry/CILVarListDialog.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using R = IlEntryRecord;

// Runs the entry dialogs in two ways. Some tests build a dialog directly and read its controls;
// others go through the Open...Entry calls, typed statements or view commands, where the runner
// installed by CIlDialogScripts hands the opened dialog to the next queued script. Tests first
// select a function or block, or set up a program and caret, because the dialogs take their
// content from that shared entry state. Scripts fill fields by control id, press OK (1) or Cancel
// (2) and return the dialog's result. The outcome is then checked in the window's records, the
// messages told and the keyboard focus.
class IlEntryDialogs : public IlEntryWindowTest {
protected:
    // SetUp appends this text to the environment file before parsing it, so the additions exist in
    // each test of this class. The returned pointer refers to m_extra; a pointer into the local
    // string would dangle as soon as the method returned.
    const char* ExtraEnvironment() const override
    {
        // A function whose kind promises more inputs than the table holds records for, and a
        // variable hidden from the variable list.
        std::string text = "\nfunction WIDE 48 0 0\nfparam ONLY 0x000FFFFF 0\nvariable ^HIDDEN 0 0\nfb HUGE\n";
        // Forty inputs, X0 to X39, are more than the call dialog has slots for, which the test on
        // HUGE relies on.
        for (int i = 0; i < 40; ++i) {
            text += "fbin X" + std::to_string(i) + " 104 0x00000001 0\n";
        }
        m_extra = text;
        return m_extra.c_str();
    }
    // The button is dereferenced unchecked, so the id must belong to a QPushButton of this dialog.
    void Click(QDialog& dialog, int id) { IlDialogControl<QPushButton>(dialog, id)->click(); }
    QLineEdit* Edit(QDialog& dialog, int id) { return IlDialogControl<QLineEdit>(dialog, id); }
    // Owns the characters ExtraEnvironment hands out; mutable because that override is const.
    mutable std::string m_extra;
};

// The upper 16 bits of the second argument carry the input count: 3u << 16 shows fields 101 to 103
// and hides 104. A zero there gives the full eight. Field 101 stands for the current result, so
// operands start at 102.
TEST_F(IlEntryDialogs, ExtensibleFunctionShowsTheCountItWasGiven)
{
    ASSERT_TRUE(SelectILEntryFunction(host, Id(), "MAX"));
    CILFunctionDialog three(*line, 2u | (3u << 16), nullptr);
    EXPECT_EQ(three.InputCount(), 3);
    EXPECT_FALSE(three.Input(103)->isHidden());
    EXPECT_TRUE(three.Input(104)->isHidden());
    EXPECT_FALSE(IlDialogControl<QLabel>(three, 291)->isHidden());
    CILFunctionDialog eight(*line, 0, nullptr);
    EXPECT_EQ(eight.InputCount(), 8);
    EXPECT_EQ(eight.Input(101)->text(), QStringLiteral("CURRENT RESULT"));
}

// An empty field between filled ones is refused, while empty fields after the last filled one are
// left out. With 102 and 104 filled, OK reports 15375 and moves the focus to 103. Once 103 is
// filled, the line is the current result plus three operands, so each of its four records says 4
// rows although eight fields were on offer.
TEST_F(IlEntryDialogs, ExtensibleInputsWithAGapPointAtTheGap)
{
    ASSERT_TRUE(SelectILEntryFunction(host, Id(), "MAX"));
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        Edit(dialog, 102)->setText("I");
        Edit(dialog, 104)->setText("I");
        Click(dialog, 1);
        EXPECT_EQ(MessageIds(), std::vector<int>{15375});
        EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, 103));
        // The result is still 0 after the refused OK, so the same dialog can be corrected and
        // confirmed again.
        EXPECT_EQ(dialog.result(), 0);
        Edit(dialog, 103)->setText("I");
        Click(dialog, 1);
        return dialog.result();
    });
    EXPECT_EQ(OpenILFunctionEntry(*line, GetILFunctionEntryClass(*ILGetEntryFunction().function), 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"MAX", "^CR", 4}, {"@", "I", 4}, {"@", "I", 4}, {"@", "I", 4}, kIlEntryNop}));
}

// The second value, a BOOL variable, went into field 103, and that is where the focus must return.
// Nothing is written for a partly valid line: the program keeps just its trailing NOP, and the
// entry call returns 0.
TEST_F(IlEntryDialogs, RefusedInputKeepsTheDialogWithTheFocusOnIt)
{
    // LIMIT takes MN, IN and MX (numbers): a BOOL for IN is refused on the second input's slot.
    ASSERT_TRUE(SelectILEntryFunction(host, Id(), "LIMIT"));
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        EXPECT_EQ(IlDialogControl<QLabel>(dialog, 202)->text(), QStringLiteral("IN"));
        Edit(dialog, 102)->setText("i");
        Edit(dialog, 103)->setText("start");
        Click(dialog, 1);
        EXPECT_EQ(MessageIds(), std::vector<int>{kILMsgTypeMismatchNamed});
        EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, 103));
        return dialog.result();
    });
    EXPECT_EQ(OpenILFunctionEntry(*line, kILEntryParams, 0), 0);
    EXPECT_EQ(Records(), std::vector<R>{kIlEntryNop});
}

TEST_F(IlEntryDialogs, TypedFunctionOpensItsDialogWithTheTypedOperands)
{
    // The scripts must exist before the statement is typed: their constructor installs the runner
    // that answers the dialog, and their destructor removes it.
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        EXPECT_EQ(Edit(dialog, 102)->text(), QStringLiteral("START"));
        EXPECT_EQ(Edit(dialog, 103)->text(), QStringLiteral("I"));
        EXPECT_TRUE(Edit(dialog, 104)->isHidden());
        Edit(dialog, 103)->setText("C1.CV");
        Click(dialog, 1);
        return dialog.result();
    });
    EXPECT_EQ(Type("SEL START,I"), 0); // written by the dialog, not by the typed entry
    EXPECT_EQ(scripts.Opened(), std::vector<std::string>{"NEWFUN"});
    EXPECT_EQ(Records(), (std::vector<R>{{"SEL", "^CR", 3}, {"@", "START", 3}, {"@", "C1.CV", 3}, kIlEntryNop}));
    EXPECT_EQ(host.NeedSave(Id()), 1);
}

// A requested count of 20 is cut to 8, so the fields end at 108 and 109 stays hidden.
TEST_F(IlEntryDialogs, ExtensibleCountIsBoundedByTheInputsALineTakes)
{
    // Only the current result and seven inputs are read on OK: more would be shown and then lost.
    ASSERT_TRUE(SelectILEntryFunction(host, Id(), "MAX"));
    CILFunctionDialog dialog(*line, 20u << 16, nullptr);
    EXPECT_EQ(dialog.InputCount(), 8);
    EXPECT_TRUE(dialog.Input(109)->isHidden());
}

// HUGE declares 40 inputs. Label 201 is the block's type name, so the inputs are named from 202
// on: X0 at 202 and X31 at 233, the last input slot. Label 234 already belongs to the outputs and
// must stay empty, or X32 would spill into it.
TEST_F(IlEntryDialogs, BlockInputsAreBoundedByTheDialogsInputs)
{
    ASSERT_TRUE(SelectILEntryBlock(host, Id(), "HUGE"));
    CILFBCallDialog dialog(*line, 0, nullptr);
    EXPECT_EQ(dialog.InputCount(), CILFBCallDialog::kMaxInputs);
    EXPECT_EQ(dialog.Label(233)->text(), QStringLiteral("X31"));
    EXPECT_EQ(dialog.OutputCount(), 0);
    EXPECT_TRUE(dialog.Label(234)->text().isEmpty());
}

// The input count and the number of names come from different places: WIDE's kind asks for more
// inputs than fit and is cut to kMaxInputs, yet just one parameter record exists. Labels without a
// record stay empty instead of showing whatever follows in the table.
TEST_F(IlEntryDialogs, FunctionOfManyInputsNamesOnlyThoseTheTableHolds)
{
    ASSERT_TRUE(SelectILEntryFunction(host, Id(), "WIDE"));
    CILFunctionDialog dialog(*line, 0, nullptr);
    EXPECT_EQ(dialog.InputCount(), CILFunctionDialog::kMaxInputs);
    EXPECT_EQ(dialog.InputLabel(201)->text(), QStringLiteral("ONLY"));
    // The parameter table ends after the function's one record.
    EXPECT_TRUE(dialog.InputLabel(202)->text().isEmpty());
    EXPECT_TRUE(dialog.InputLabel(232)->text().isEmpty());
}

TEST_F(IlEntryDialogs, BlockCallDialogWritesTheCallLine)
{
    ASSERT_TRUE(SelectILEntryBlock(host, Id(), "TON"));
    // The instance name is shared state read when the dialog opens, so it is set before the entry
    // call and appears in field 101.
    ILCurrentInstanceName() = "T1";
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        EXPECT_EQ(Edit(dialog, 101)->text(), QStringLiteral("T1"));
        EXPECT_EQ(Edit(dialog, 101)->maxLength(), 8);
        EXPECT_TRUE(Edit(dialog, 104)->isHidden());
        // Each output is named with its type, as a declaration writes them (they ran together as
        // "QBOOL" and "ETTIME").
        EXPECT_EQ(IlDialogControl<QLabel>(dialog, 234)->text(), QStringLiteral("Q : BOOL"));
        EXPECT_EQ(IlDialogControl<QLabel>(dialog, 235)->text(), QStringLiteral("ET : TIME"));
        // Row 1 of the call instructions is CALC, which becomes the instruction of the first
        // record. That record holds the instance, and the two inputs follow as "@" records, so
        // each of the three says 3 rows.
        IlDialogControl<QComboBox>(dialog, 901)->setCurrentIndex(1);
        Edit(dialog, 102)->setText("start");
        Edit(dialog, 103)->setText("T#5S");
        Click(dialog, 1);
        return dialog.result();
    });
    EXPECT_EQ(OpenILFBCallEntry(*line, kILEntryFBCall, 0), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"CALC", "T1", 3}, {"@", "START", 3}, {"@", "T#5S", 3}, kIlEntryNop}));
}

// With no row selected the current index is -1, which must not be used to pick an instruction; the
// line is written as CAL, and no message is told.
TEST_F(IlEntryDialogs, BlockCallWithoutAChosenCallInstructionIsAPlainCall)
{
    ASSERT_TRUE(SelectILEntryBlock(host, Id(), "TON"));
    ILGetEntryBuffers().callInstruction = "CALX"; // none of the three: nothing selected
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        EXPECT_EQ(IlDialogControl<QComboBox>(dialog, 901)->currentIndex(), -1);
        Edit(dialog, 101)->setText("T1");
        Edit(dialog, 102)->setText("START");
        Edit(dialog, 103)->setText("T#5S");
        Click(dialog, 1);
        return dialog.result();
    });
    EXPECT_EQ(OpenILFBCallEntry(*line, kILEntryFBCall, 0), 1);
    EXPECT_EQ(Records().front(), (R{"CAL", "T1", 3}));
    EXPECT_TRUE(host.Messages().empty());
}

// Only the instance is typed; its declaration leads to the block type CTU, whose name label 201
// shows. The typed START fills the first input, and the script supplies the other two. Type
// returns 0 although the line is written, because the dialog writes it rather than the typed
// entry.
TEST_F(IlEntryDialogs, TypedCallOpensTheCallDialogForTheInstancesBlock)
{
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        EXPECT_EQ(IlDialogControl<QLabel>(dialog, 201)->text(), QStringLiteral("CTU"));
        EXPECT_EQ(Edit(dialog, 101)->text(), QStringLiteral("C1"));
        EXPECT_EQ(Edit(dialog, 102)->text(), QStringLiteral("START"));
        Edit(dialog, 103)->setText("STOP");
        Edit(dialog, 104)->setText("I");
        // An empty input is told and keeps the dialog.
        Edit(dialog, 102)->clear();
        Click(dialog, 1);
        EXPECT_EQ(MessageIds(), std::vector<int>{15375});
        EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, 102));
        Edit(dialog, 102)->setText("START");
        Click(dialog, 1);
        return dialog.result();
    });
    EXPECT_EQ(Type("CAL C1,START"), 0);
    EXPECT_EQ(Records(),
              (std::vector<R>{{"CAL", "C1", 4}, {"@", "START", 4}, {"@", "STOP", 4}, {"@", "I", 4}, kIlEntryNop}));
}

// One run of the label dialog: the edit mode, whether the present label's name is handed in, and
// the records wanted afterwards, the trailing NOP included.
struct IlLabelCase {
    bool insert;
    bool preset;
    std::vector<R> expected;
};

TEST_F(IlEntryDialogs, LabelIsRewrittenInsertedOrReplacedByTheMode)
{
    const std::vector<IlLabelCase> cases = {
        {true, true, {{"#", "NEXT", 1}, {"LD", "START", 1}, kIlEntryNop}},
        {true, false, {{"#", "NEXT", 1}, {"#", "LOOP", 1}, {"LD", "START", 1}, kIlEntryNop}},
        {false, false, {{"#", "NEXT", 1}, {"LD", "START", 1}, kIlEntryNop}},
    };
    for (const IlLabelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.insert) + std::to_string(c.preset));
        SetProgram({{"#", "LOOP", 1}, {"LD", "START", 1}});
        SetInsertMode(c.insert);
        CIlDialogScripts scripts;
        scripts.Add([&](QDialog& dialog) {
            Edit(dialog, 102)->setText("next");
            Click(dialog, 1);
            return dialog.result();
        });
        const std::string preset = "LOOP";
        EXPECT_EQ(OpenILLabelEntry(*line, c.preset ? &preset : nullptr), 1);
        EXPECT_EQ(Records(), c.expected);
    }
}

// The first OK has no name and gives 16615. The nine Hangul syllables then give 16617: they are
// nine characters on screen but 18 bytes in code page 949, so a count of characters would judge
// them too short to refuse.
TEST_F(IlEntryDialogs, UnusableLabelNamesAreToldWithTheLabelCaption)
{
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        Click(dialog, 1);
        Edit(dialog, 102)->setText(QStringLiteral("가나다라마바사아자"));
        Click(dialog, 1);
        // Read before Cancel is pressed, so the value returned is the one the refused OK left.
        const int result = dialog.result();
        Click(dialog, 2);
        return result;
    });
    EXPECT_EQ(OpenILLabelEntry(*line, nullptr), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{16615, 16617}));
    EXPECT_EQ(Cp949ToUtf8(host.Messages()[0].caption), "레이블 입력 에러");
    EXPECT_EQ(Records(), std::vector<R>{kIlEntryNop});
}

// The operator's row chosen in the list, by its text.
void IlChooseOperator(CILOperatorDialog& dialog, const char* op)
{
    const auto rows = dialog.List()->findItems(QString::fromUtf8(op), Qt::MatchExactly);
    // A failed ASSERT leaves this helper but not the calling test, which would go on with the row
    // that was current before.
    ASSERT_EQ(rows.size(), 1) << op;
    dialog.List()->setCurrentItem(rows.front());
}

// Regression: the list opened on SCAL, SCALC and SCALN, which the environment has no function of, so
// choosing one was refused. It offers the operators of the string table's order that the
// environment knows, every one of them, and opens on the first.
TEST_F(IlEntryDialogs, OperatorListOffersOnlyTheOperatorsTheEnvironmentKnows)
{
    CILOperatorDialog dialog(*line, nullptr);
    int known = 0;
    // The expected number is counted from the string table and the environment, independently of
    // the list, so an operator missing from the list shows up as well as a surplus one.
    for (int i = 0; i < CILOperatorDialog::kOperatorCount; ++i) {
        known += host.SearchFUN(Id(), ILLoadString(CILOperatorDialog::kFirstOperatorString + i)) >= 0 ? 1 : 0;
    }
    ASSERT_EQ(dialog.List()->count(), known);
    EXPECT_EQ(known, CILOperatorDialog::kOperatorCount - 3);
    // The rows hold Unicode text while the function search takes code page 949, hence the
    // conversion back before each lookup.
    for (int i = 0; i < dialog.List()->count(); ++i) {
        EXPECT_GE(host.SearchFUN(Id(), Utf8ToCp949(dialog.List()->item(i)->text().toStdString())), 0)
            << dialog.List()->item(i)->text().toStdString();
    }
    EXPECT_EQ(dialog.List()->item(0)->text(), QStringLiteral("END"));
    EXPECT_EQ(dialog.List()->currentRow(), 0);
}

// END takes no operand, so OK writes the record with an empty one and closes with 1, without
// another dialog in between.
TEST_F(IlEntryDialogs, OperatorListEntersOperatorsWithoutOperandAtOnce)
{
    CILOperatorDialog dialog(*line, nullptr);
    EXPECT_EQ(dialog.List()->item(dialog.List()->count() - 1)->text(), QStringLiteral(")"));
    IlChooseOperator(dialog, "END");
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(Records(), (std::vector<R>{{"END", "", 1}, kIlEntryNop}));
}

TEST_F(IlEntryDialogs, OperatorEnteredFromTheListMarksTheProgramChanged)
{
    // The list wrote a line without telling the environment, so closing the window lost it unasked.
    CILOperatorDialog dialog(*line, nullptr);
    IlChooseOperator(dialog, "RET");
    dialog.OnOk();
    EXPECT_EQ(Records(), (std::vector<R>{{"RET", "", 1}, kIlEntryNop}));
    EXPECT_EQ(host.NeedSave(Id()), 1);
}

// During a run-time edit a second END is refused with 16836; the dialog stays open with result 0
// and the program is unchanged.
TEST_F(IlEntryDialogs, EndIsNotEnteredTwiceDuringARunTimeEdit)
{
    SetProgram({{"END", "", 1}});
    {
        // SetProgram clears endLine, so it is set afterwards. The inner block releases the state
        // lock before the dialog is built and works on the same window state.
        CILStateLock lock(host, Id());
        lock.State()->endLine = 0;
    }
    host.SetOnLineEditWindow(Id());
    CILOperatorDialog dialog(*line, nullptr);
    IlChooseOperator(dialog, "END");
    dialog.OnOk();
    EXPECT_EQ(MessageIds(), std::vector<int>{16836});
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Records(), (std::vector<R>{{"END", "", 1}, kIlEntryNop}));
}

TEST_F(IlEntryDialogs, JumpFromTheOperatorListChoosesALabel)
{
    SetProgram({{"#", "START1", 1}, {"LD", "START", 1}, {"#", "LOOP", 1}, {"#", "LAST", 1}});
    SetCaret(4);
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        auto* list = IlDialogControl<QListWidget>(dialog, 403);
        // Three rows for four program lines: the LD line is no label and is left out. The first
        // label is offered in the edit field at the start.
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("LOOP"));
        EXPECT_EQ(Edit(dialog, 101)->text(), QStringLiteral("START1"));
        Edit(dialog, 101)->clear();
        // The event goes straight to the edit field and is handled before sendEvent returns. The
        // letter is matched without regard to case and selects the first label that starts with
        // it, LOOP in row 1 rather than LAST in row 2. The field keeps the typed "l"; only
        // choosing a row replaces it.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
        QApplication::sendEvent(Edit(dialog, 101), &key);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(Edit(dialog, 101)->text(), QStringLiteral("l"));
        list->setCurrentRow(2);
        EXPECT_EQ(Edit(dialog, 101)->text(), QStringLiteral("LAST"));
        Click(dialog, 1);
        return dialog.result();
    });
    CILOperatorDialog dialog(*line, nullptr);
    IlChooseOperator(dialog, "JMP");
    dialog.OnOk();
    EXPECT_EQ(scripts.Opened(), std::vector<std::string>{"jmplist"});
    EXPECT_EQ(Records()[4], (R{"JMP", "LAST", 1}));
}

// The limit applies to bytes, not characters: the label of 18 Latin letters is accepted in the
// field, while ten Hangul syllables make 20 bytes in code page 949 and are refused with 15498.
// Chosen stays empty after the refusal, so a caller has no half-accepted name to use.
TEST_F(IlEntryDialogs, LabelListRefusesANameLongerThanTheOperandField)
{
    SetProgram({{"#", "ABCDEFGHIJKLMNOPQR", 1}});
    CILJumpLabelDialog dialog(*line, nullptr);
    // A long label of the program is taken whole.
    EXPECT_EQ(dialog.Edit()->text(), QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    dialog.Edit()->setText(QStringLiteral("가나다라마바사아자차"));
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(MessageIds(), std::vector<int>{15498});
    EXPECT_TRUE(dialog.Chosen().empty());
}

TEST_F(IlEntryDialogs, VariableListLeavesOutHiddenNamesAndHandsTheNameOver)
{
    CILVarListDialog dialog(host, Id(), nullptr);
    // Ends the test here if the list is empty, since item(0) below would then be a null pointer.
    ASSERT_GT(dialog.List()->count(), 0);
    for (int i = 0; i < dialog.List()->count(); ++i) {
        EXPECT_FALSE(dialog.List()->item(i)->text().contains('^'));
    }
    EXPECT_EQ(dialog.List()->item(0)->text(), QStringLiteral(" START\tVAR_INPUT\tBOOL"));
    dialog.List()->setCurrentRow(2);
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), 1);
    // The row text carries a leading space and tab-separated columns; Chosen must hand over the
    // bare name.
    EXPECT_EQ(dialog.Chosen(), "MOTOR");
}

TEST_F(IlEntryDialogs, VariableButtonFillsTheInputThatHadTheFocus)
{
    ASSERT_TRUE(SelectILEntryFunction(host, Id(), "LIMIT"));
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        // The button has to know which field was in use before it. Events are processed so the
        // focus change has reached the dialog before the click.
        Edit(dialog, 103)->setFocus();
        QApplication::processEvents();
        Click(dialog, 595);
        EXPECT_EQ(Edit(dialog, 103)->text(), QStringLiteral("I"));
        Click(dialog, 2);
        return dialog.result();
    });
    // The variable list opens while the first script is still running. The runner takes a script
    // off the queue before calling it, so this second one answers the nested dialog.
    scripts.Add([&](QDialog& dialog) {
        auto* list = IlDialogControl<QListWidget>(dialog, 403);
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(QStringLiteral(" I\t"))) {
                list->setCurrentRow(i);
            }
        }
        Click(dialog, 1);
        return dialog.result();
    });
    EXPECT_EQ(OpenILFunctionEntry(*line, kILEntryParams, 0), 0);
    EXPECT_EQ(scripts.Opened(), (std::vector<std::string>{"NEWFUN", "VarList"}));
}

} // namespace

namespace {

// Sent through the view rather than by calling the dialogs: 32866 opens the label dialog and 32870
// the operator list. Both return 1, even though the second dialog is cancelled, so the result
// tells that the command was handled and not that a line was written.
TEST_F(IlEntryDialogs, ToolbarCommandsOpenTheLabelAndOperatorDialogs)
{
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        Edit(dialog, 102)->setText("top");
        Click(dialog, 1);
        return dialog.result();
    });
    scripts.Add([&](QDialog& dialog) {
        Click(dialog, 2);
        return dialog.result();
    });
    CILView* view = window->frame->GetILView();
    EXPECT_EQ(view->sendMessage(0x111, 32866, 0), 1);
    EXPECT_EQ(view->sendMessage(0x111, 32870, 0), 1);
    EXPECT_EQ(scripts.Opened(), (std::vector<std::string>{"LABEL", "Operator"}));
    EXPECT_EQ(Records(), (std::vector<R>{{"#", "TOP", 1}, kIlEntryNop}));
}

} // namespace
