// Find, replace and go to line on a real IL window, with the dialogs answered by scripts.
#include "ileditor/find/ILFind.h"
#include "tests/ileditor/entry/IlEntryTestWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>

namespace {

using R = IlEntryRecord;

// A test queues its dialog answers in a CIlDialogScripts before it sends the command, because the
// command's return value is checked at once and must already reflect the answered dialogs. Scripts
// are used up in the order they were added.
class IlFind : public IlEntryWindowTest {
protected:
    const char* ExtraEnvironment() const override
    {
        return "\nvariable LAMP1 1 0\nvariable LAMP22 1 0\nvariable N1 0 6\nvariable N2 0 6\n";
    }
    void SetUp() override
    {
        IlEntryWindowTest::SetUp();
        // The options are shared state that outlives a single search, which is how the dialog
        // remembers its settings. Without this reset the text and buttons of one test would leak
        // into the next.
        ILGetFindOptions() = ILFindOptions{};
    }
    void Click(QDialog& dialog, int id) { IlDialogControl<QPushButton>(dialog, id)->click(); }
    void Check(QDialog& dialog, int id) { IlDialogControl<QRadioButton>(dialog, id)->setChecked(true); }
    void SetText(QDialog& dialog, int id, const char* text)
    {
        IlDialogControl<QComboBox>(dialog, id)->setEditText(QString::fromUtf8(text));
    }
    // A find dialog script: the text and the checked buttons, then OK.
    CIlDialogScripts::Script FindScript(const char* text, std::vector<int> checks = {})
    {
        // The lambda keeps the text pointer, not the characters, so the text must still exist when
        // the dialog opens. The tests pass string literals; the list of checks is copied.
        return [this, text, checks](QDialog& dialog) {
            SetText(dialog, 901, text);
            for (int id : checks) {
                // Checking a radio button unchecks the others of its group, so a script names just
                // the buttons it wants on.
                Check(dialog, id);
            }
            Click(dialog, 1);
            return dialog.result();
        };
    }
    // Works like FindScript with a second text, but the caller picks the closing button: 1
    // replaces one match, 1711 starts replace all.
    CIlDialogScripts::Script ReplaceScript(const char* find, const char* replace, std::vector<int> checks, int button)
    {
        return [this, find, replace, checks, button](QDialog& dialog) {
            SetText(dialog, 901, find);
            SetText(dialog, 902, replace);
            for (int id : checks) {
                Check(dialog, id);
            }
            Click(dialog, button);
            // When the dialog refuses the button and stays open, the result is still 0, so the
            // command goes on as if it had been cancelled.
            return dialog.result();
        };
    }
    // Serves the question dialogs, where 1 agrees, 2 stops, 592 agrees to all the rest and 594
    // skips, and it also cancels a main dialog with 2.
    CIlDialogScripts::Script Answer(int button)
    {
        return [this, button](QDialog& dialog) {
            Click(dialog, button);
            return dialog.result();
        };
    }
    // The commands go through the window's message entry, and the result tells the outcome: 1 for
    // a match, a finished replace or a moved caret, 0 otherwise.
    std::intptr_t Find() { return line->sendMessage(0x45D, 0, 0); }
    std::intptr_t FindNext() { return line->sendMessage(0x460, 0, 0); }
    std::intptr_t Replace() { return line->sendMessage(0x45E, 0, 0); }
    std::intptr_t GoTo() { return line->sendMessage(0x45F, 0, 0); }
};

// The first search includes the caret's own record, so from 0 it finds record 0. Find Next starts
// one below and reaches record 2; the third search finds nothing, leaves the caret on 2 and shows
// a message.
TEST_F(IlFind, ForwardFindFromTheCaretFindsTheCaretLineAndFindNextGoesBelow)
{
    SetProgram({{"LD", "START"}, {"ST", "MOTOR"}, {"LD", "START"}, {"ST", "STOP"}});
    SetCaret(0);
    CIlDialogScripts scripts;
    scripts.Add(FindScript("START", {302}));
    EXPECT_EQ(Find(), 1);
    EXPECT_EQ(State().caretLine, 0u);
    EXPECT_EQ(FindNext(), 1);
    EXPECT_EQ(State().caretLine, 2u);
    EXPECT_EQ(FindNext(), 0);
    EXPECT_EQ(State().caretLine, 2u);
    EXPECT_EQ(MessageIds(), std::vector<int>{15493});
    // The first two characters of the loaded string are a placeholder, and the shown message has
    // the search text in their place.
    EXPECT_EQ(host.Messages().back().text, ILLoadString(15493).replace(0, 2, "START"));
}

TEST_F(IlFind, FindNextAfterTheCaretMovedContinuesFromTheNewCaretLine)
{
    SetProgram({{"LD", "START"}, {"ST", "MOTOR"}, {"LD", "START"}, {"ST", "STOP"}, {"LD", "START"}});
    SetCaret(0);
    CIlDialogScripts scripts;
    scripts.Add(FindScript("START", {302}));
    ASSERT_EQ(Find(), 1);
    // Had the search continued from its last match at 0, it would stop at record 2. Expecting 4
    // proves that the caret's present position counts.
    SetCaret(3);
    EXPECT_EQ(FindNext(), 1);
    EXPECT_EQ(State().caretLine, 4u);
}

TEST_F(IlFind, BackwardFindNextFromRecordZeroFindsNothingAndDoesNotWrap)
{
    SetProgram({{"LD", "START"}, {"ST", "MOTOR"}, {"LD", "START"}});
    SetCaret(2);
    CIlDialogScripts scripts;
    // Button 306 turns the search upwards. Starting on record 2, it matches there first, then on
    // record 0, and the next search fails instead of coming round to record 2 again.
    scripts.Add(FindScript("START", {302, 306}));
    ASSERT_EQ(Find(), 1);
    EXPECT_EQ(State().caretLine, 2u);
    ASSERT_EQ(FindNext(), 1);
    EXPECT_EQ(State().caretLine, 0u);
    EXPECT_EQ(FindNext(), 0);
    EXPECT_EQ(State().caretLine, 0u);
}

TEST_F(IlFind, TypedTextIsSearchedInUpperCaseUnlessItHoldsAnApostrophe)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {Case{"start", "START"}, Case{"'ab'", "'ab'"}}) {
        CIlDialogScripts scripts;
        scripts.Add(FindScript(c.typed, {302, 304}));
        SetProgram({{"LD", "MOTOR"}, {"LD", c.stored}});
        EXPECT_EQ(Find(), 1) << c.typed;
        // The remembered options hold the converted text, so "start" is kept as "START", while the
        // quoted 'ab' keeps its small letters.
        EXPECT_EQ(ILGetFindOptions().findText, c.stored);
        EXPECT_EQ(State().caretLine, 1u) << c.typed;
    }
}

TEST_F(IlFind, AMatchInAContinuationRecordPutsTheCaretOnItsLine)
{
    // The ADD line spans records 1 to 3, its operands lying in the "@" records. The match is in
    // record 3, so findLine keeps 3 while the caret goes to record 1, where the line begins.
    SetProgram({{"LD", "START"}, {"ADD", "^CR", 3}, {"@", "N1", 3}, {"@", "I", 3}, {"ST", "N2"}});
    CIlDialogScripts scripts;
    scripts.Add(FindScript("I", {302, 304}));
    ASSERT_EQ(Find(), 1);
    EXPECT_EQ(State().caretLine, 1u);
    EXPECT_EQ(State().findLine, 3u);
}

TEST_F(IlFind, EmptyFindTextIsToldAndTheDialogStays)
{
    SetProgram({{"LD", "START"}});
    CIlDialogScripts scripts;
    scripts.Add([&](QDialog& dialog) {
        SetText(dialog, 901, "  ");
        SetText(dialog, 901, "");
        Click(dialog, 1);
        EXPECT_EQ(MessageIds(), std::vector<int>{15494});
        // Zero here means that OK did not close the dialog. The focus is back on the text box,
        // ready for another try.
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(QApplication::focusWidget(), IlDialogControl<QComboBox>(dialog, 901));
        return 0;
    });
    EXPECT_EQ(Find(), 0);
}

TEST_F(IlFind, FindDialogOpensWithTheRememberedSettingsAndTexts)
{
    SetProgram({{"LD", "START"}, {"ST", "MOTOR"}});
    CIlDialogScripts scripts;
    scripts.Add(FindScript("motor", {302, 304}));
    ASSERT_EQ(Find(), 1);
    // The first search left the caret on MOTOR, which is also the remembered text. Moving to START
    // makes the two differ, so the test can tell which of them fills the edit field and which goes
    // into the list.
    SetCaret(0);
    scripts.Add([&](QDialog& dialog) {
        EXPECT_TRUE(IlDialogControl<QRadioButton>(dialog, 302)->isChecked());
        EXPECT_TRUE(IlDialogControl<QRadioButton>(dialog, 304)->isChecked());
        // The script never touched this button, so it must come up as the defaults left it.
        EXPECT_TRUE(IlDialogControl<QRadioButton>(dialog, 305)->isChecked());
        auto* combo = IlDialogControl<QComboBox>(dialog, 901);
        EXPECT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), QStringLiteral("MOTOR"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("START")); // the caret record's operand
        EXPECT_EQ(combo->lineEdit()->maxLength(), 21);
        return 0;
    });
    EXPECT_EQ(Find(), 0);
}

TEST_F(IlFind, ReplaceAskedAfterReplaceRebuildsAContinuationLineWithOnlyThatOperand)
{
    SetProgram({{"LD", "START"}, {"ADD", "^CR", 3}, {"@", "N1", 3}, {"@", "I", 3}, {"ST", "N2"}});
    CIlDialogScripts scripts;
    scripts.Add(ReplaceScript("I", "N2", {304}, 1));
    // A single replace asks its own question, ask2replace, once the match is found; replace all
    // uses askreplace instead.
    scripts.Add(Answer(1));
    EXPECT_EQ(Replace(), 1);
    EXPECT_EQ(scripts.Opened(), (std::vector<std::string>{"replace", "ask2replace"}));
    // Records() also returns the closing NOP record, so the expected lists end with kIlEntryNop.
    EXPECT_EQ(Records(),
              (std::vector<R>{
                  {"LD", "START"}, {"ADD", "^CR", 3}, {"@", "N1", 3}, {"@", "N2", 3}, {"ST", "N2"}, kIlEntryNop}));
    EXPECT_EQ(State().replaceMode, 1);
    EXPECT_EQ(host.NeedSave(Id()), 1);
    EXPECT_EQ(window->frame->GetILView()->GetFindWasRun(), 1); // Find Next offered after a replace too
}

TEST_F(IlFind, ReplaceAllConfirmingEachStopsWhereTheOperandWouldBecomeTooLong)
{
    // "LAMP1ABCDEFGHIJKLM" with "1" as "22" would be 19 characters long.
    SetProgram({{"LD", "LAMP1"}, {"ST", "LAMP1ABCDEFGHIJKLM"}, {"LD", "LAMP1"}});
    CIlDialogScripts scripts;
    scripts.Add(ReplaceScript("1", "22", {304, 308}, 1711));
    scripts.Add(Answer(1));
    // The second agreement reaches record 1, where the result would not fit. That ends the run
    // with 0, so record 2 is never asked about and keeps LAMP1.
    scripts.Add(Answer(1));
    EXPECT_EQ(Replace(), 0);
    EXPECT_EQ(scripts.Opened(), (std::vector<std::string>{"replace", "askreplace", "askreplace"}));
    EXPECT_EQ(Records(),
              (std::vector<R>{{"LD", "LAMP22"}, {"ST", "LAMP1ABCDEFGHIJKLM"}, {"LD", "LAMP1"}, kIlEntryNop}));
    EXPECT_EQ(State().replaceMode, 2);
}

TEST_F(IlFind, ReplaceAllAfterTheAllButtonSkipsAnOperandThatWouldBecomeTooLong)
{
    SetProgram({{"LD", "LAMP1"}, {"ST", "LAMP1ABCDEFGHIJKLM"}, {"LD", "LAMP1"}});
    CIlDialogScripts scripts;
    scripts.Add(ReplaceScript("1", "22", {304, 308}, 1711));
    // Button 592 at the first question answers for all later matches. Record 1 is then passed over
    // without a question, record 2 is still changed, and the command returns 1.
    scripts.Add(Answer(592));
    EXPECT_EQ(Replace(), 1);
    EXPECT_EQ(scripts.Opened(), (std::vector<std::string>{"replace", "askreplace"}));
    EXPECT_EQ(Records(),
              (std::vector<R>{{"LD", "LAMP22"}, {"ST", "LAMP1ABCDEFGHIJKLM"}, {"LD", "LAMP22"}, kIlEntryNop}));
    EXPECT_EQ(State().replaceMode, 0);
}

TEST_F(IlFind, ReplaceAllSkipAndStopAnswers)
{
    SetProgram({{"LD", "LAMP1"}, {"ST", "LAMP1"}, {"LD", "LAMP1"}});
    CIlDialogScripts scripts;
    // The texts are typed in small letters and still match and store capitals, so the replacement
    // is converted like the search text.
    scripts.Add(ReplaceScript("lamp1", "lamp22", {304}, 1711));
    scripts.Add(Answer(594)); // skip
    scripts.Add(Answer(1));   // replace
    scripts.Add(Answer(2));   // stop
    // Stopping gives 0 even though record 1 was already changed, and that change stays.
    EXPECT_EQ(Replace(), 0);
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "LAMP1"}, {"ST", "LAMP22"}, {"LD", "LAMP1"}, kIlEntryNop}));
}

// Here the replacement becomes the entire operand, so its length can be judged before any search.
// That is why the dialog itself refuses it, unlike the partial replacements above, which are
// judged match by match.
TEST_F(IlFind, WholeFieldReplacementLongerThanAnOperandIsToldInTheDialog)
{
    SetProgram({{"LD", "LAMP1"}, {"ST", "LAMP22"}});
    CIlDialogScripts scripts;
    scripts.Add(ReplaceScript("LAMP1", "ABCDEFGHIJKLMNOPQRST", {304}, 1)); // 20 characters
    EXPECT_EQ(Replace(), 0);                                               // the dialog stayed, and was then cancelled
    EXPECT_EQ(scripts.Opened(), std::vector<std::string>{"replace"});
    EXPECT_EQ(MessageIds(), std::vector<int>{15498});
    EXPECT_EQ(Records(), (std::vector<R>{{"LD", "LAMP1"}, {"ST", "LAMP22"}, kIlEntryNop}));
}

TEST_F(IlFind, CancelledReplaceDialogSearchesNothing)
{
    SetProgram({{"LD", "LAMP1"}});
    CIlDialogScripts scripts;
    scripts.Add(Answer(2));
    EXPECT_EQ(Replace(), 0);
    EXPECT_EQ(scripts.Opened(), std::vector<std::string>{"replace"});
    // Cancelling must not end in a "not found" message either, which would show that a search had
    // run.
    EXPECT_TRUE(MessageIds().empty());
}

TEST_F(IlFind, GoToLineTakesTheLeadingDigitsAndRefusesEmptyAndTooHighNumbers)
{
    SetProgram({{"LD", "START"}, {"ADD", "^CR", 3}, {"@", "N1", 3}, {"@", "I", 3}, {"ST", "N2"}});
    struct Case {
        const char* text;
        int message;    // 0 none
        int caret = -1; // the caret line after OK, -1 when the dialog stays
    };
    // The number is a record index from 0. "abc" has no leading digits and counts as 0; "3x" gives
    // 3, a continuation record, so the caret goes to its line's start at 1; 5 is the closing NOP
    // and 6 lies past the end.
    for (const Case& c : {Case{"", 16619}, Case{"6", 15490}, Case{"abc", 0, 0}, Case{"3x", 0, 1}, Case{"5", 0, 5}}) {
        host.ClearCalls();
        // No case expects record 4, so a caret found on the expected record must have been moved
        // there.
        SetCaret(4);
        // ClearCalls empties the call log but not the shown messages, so new messages are counted
        // from here.
        const std::size_t shown = host.Messages().size();
        CIlDialogScripts scripts;
        scripts.Add([&](QDialog& dialog) {
            EXPECT_EQ(IlDialogControl<QLabel>(dialog, 201)->text(), QStringLiteral("5"));
            IlDialogControl<QLineEdit>(dialog, 102)->setText(QString::fromUtf8(c.text));
            Click(dialog, 1);
            return dialog.result();
        });
        const std::intptr_t moved = GoTo();
        if (c.message != 0) {
            ASSERT_EQ(host.Messages().size(), shown + 1) << c.text;
            EXPECT_EQ(host.Messages().back().stringId, c.message);
            EXPECT_EQ(moved, 0);
        } else {
            EXPECT_EQ(moved, 1) << c.text;
            EXPECT_EQ(State().caretLine, static_cast<std::uint32_t>(c.caret)) << c.text;
        }
    }
}

} // namespace

namespace {

TEST_F(IlFind, HelpButtonOfEachDialogShowsTheEnvironmentsPageOfItsContext)
{
    SetProgram({{"LD", "START"}});
    struct Case {
        // Held as a callable so that the loop can queue the script first and open the dialog
        // afterwards.
        std::function<std::intptr_t()> open;
        int context;
    };
    for (const Case& c : {Case{[this] { return Find(); }, 2039}, Case{[this] { return Replace(); }, 2040},
                          Case{[this] { return GoTo(); }, 2041}}) {
        CIlDialogScripts scripts;
        scripts.Add([&](QDialog& dialog) {
            Click(dialog, 9);
            EXPECT_TRUE(dialog.isVisible()); // the dialog stays open under its help
            Click(dialog, 2);
            return dialog.result();
        });
        const std::size_t before = host.HelpShown().size();
        c.open();
        // Asserted rather than expected, because back() on an empty list would be undefined.
        ASSERT_EQ(host.HelpShown().size(), before + 1) << c.context;
        EXPECT_EQ(host.HelpShown().back(), c.context);
        EXPECT_FALSE(CMemoryHost::GetHelpPage(c.context).text.empty());
    }
}

} // namespace
