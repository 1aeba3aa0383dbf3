// Random operation sequences on the IL editor plug-in in the stand-in environment, through the
// entries its windows use: statements typed key by key on the rows or into the statement box and
// entered, caret keys and Shift selections on the rows, Insert, the menu's editing commands, save,
// close and reopen, a second window to paste into, run-time edits and breakpoints of a debug session,
// 프로젝트 > 변수(V)... (declare, change, remove, then Ctrl+Z or not) and 바꾸기 / 모두 바꾸기 of names.
// After every operation the rules that need no expected values are checked: the window's records are
// whole lines ending in the trailing record, a save stores exactly them, save/reopen/save gives the
// same section and the same declarations (names, kinds and types, in their order), each undo gives
// back exactly the lines before the step it takes back and undoing all of it gives the program as it
// was opened, an undo is refused during a run-time edit only where it would take away or bring back
// END, an abandoned run-time edit gives back its begin and a commit saves what is shown, an edit
// changes only the lines it was made on (the caret line, the selected block), and breakpoints stay on
// their lines: those off the edited lines move with their lines, a line rewritten in place keeps its
// own while it is still a statement, a line taken away loses its own, F9 sets or takes away the caret
// line's (refused on a label, a comment line and the end after RET), and none appears. What was typed
// is what is entered: the line at the entry point reads as typed, or the lines are unchanged. A paste
// into another program (the second, which declares TSD a BOOL of its own, or the third, which
// declares nothing of its own) is an entry of its lines, with typing them there as its oracle
// (VorbelPasteAsTyped.cpp): taken or refused alike, with the same messages and questions and the
// same declarations, those of the program the lines were copied from; a refused paste declares
// nothing, and the undo of a paste takes back what it declared. The lines are copied from the
// sequence's program, from a program of member and element lines, from a run-time edit, and from
// three programs that declare the same names each as another type; for those fixed lines the
// outcome worked out by hand is checked beside the oracle, which cannot see a fault that typing and
// pasting share.
//
// What the rules leave open, and why no user is wronged by it:
// - An abandoned run-time edit gives back the breakpoints of its begin only when none was set or
//   taken away during the edit: such a breakpoint was set on the edited lines, which the abandon
//   takes back, and where it would belong in the program of the begin is no rule a user could know.
//
// The statements typed (VorbelTypedStatements.h) include elements of an array by a constant inside
// and outside its bounds and by an INT variable, members of block instances, an undeclared array
// named with its index and an undeclared instance named by its member, and keywords as operands,
// with their outcomes worked out by hand (an element outside the bounds is refused, TRUE and FALSE
// are constants that are read and never stored into, any other keyword is refused, no keyword is
// ever declared, a refused line declares nothing, and an array declared for an index takes it).
// Their dialogs are answered as a lesson does: a call dialog with its inputs, the block list with an
// on-delay timer, the declaration with the first type offered; or all of them cancelled. Every
// choice among programs and targets is drawn at full size, whatever the sequence's size.
//
// The reach of each branch (each statement's outcome, each program copied from, each paste target,
// each dialog answer, each 변수(V)... and replace on a name some line uses or none does) is counted
// and printed at the end with ZARVO_RANDOM_REACH=1.
//
// The session the operations act on is in VorbelEditingSession.h, the rules above in
// VorbelRandomSequenceRules.cpp; here are the operations and the test that runs them.
//
// The normal run tries 1000 sequences of up to 60 operations; ZARVO_RANDOM_SEQUENCES runs more and
// ZARVO_RANDOM_SEED other ones (tests/support/RandomSequences.h).
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "tests/ileditor/vorbel/VorbelEditingSession.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/ileditor/vorbel/VorbelTypedStatements.h"
#include "tests/support/RandomSequences.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class VorbelEditTarget {
    entry, // a statement or a paste: in insert mode the place before the caret line, else the line
    block, // the selected block, without one the caret line
};

VorbelEditingSession::EditedLines VorbelEditedLines(VorbelEditingSession& s, VorbelEditTarget target)
{
    const ILEditState state = VorbelEditState(s);
    VorbelEditingSession::EditedLines lines;
    if (target == VorbelEditTarget::block && state.blockSelected) {
        lines.first = std::min(state.selFirst, state.selLast);
        lines.replaced = state.selCount;
    } else {
        lines.first = state.caretLine;
        // An entry on the trailing row puts its line before that row, in either mode.
        const bool onTrailing = state.caretLine + 1 >= state.lineCount;
        const bool inserted = target == VorbelEditTarget::entry && (state.insertMode || onTrailing);
        lines.replaced = inserted ? 0 : std::max<std::uint32_t>(1, state.caretRows);
    }
    return lines;
}

void AfterVorbelEdit(VorbelEditingSession& s)
{
    ++zarvo::test::OperationsRun();
    CheckVorbelWindow(s);
}

// The program's declarations as its variable list holds them.
std::vector<std::string> VorbelDeclarations(VorbelEditingSession& s)
{
    return VorbelDeclaredIn(s, s.window);
}

// A choice among a few, at full size whatever the sequence's size: rapidcheck scales a range with
// the size, which kept the later choices out of the shorter sequences (and, with sizes up to 60,
// the third of three out of every sequence).
int VorbelChoice(int count)
{
    return *rc::gen::resize(rc::kNominalSize, rc::gen::inRange(0, count));
}

// The index of a block in the environment's block list (the list the block choice answers from).
int VorbelBlockIndex(VorbelEditingSession& s, const char* name)
{
    const std::vector<std::string> names = s.host->FunctionBlockNames();
    const auto it = std::find(names.begin(), names.end(), name);
    RC_ASSERT(it != names.end());
    return static_cast<int>(it - names.begin());
}

// A statement typed and entered as the user does it: on the rows, where the first key takes the
// keyboard into the statement box in place of the caret line it shows, and Enter where the keyboard
// then is; or into the statement box cleared first (a refused statement stays in the box).
struct VorbelTypeStatement : VorbelCommand {
    // At full size: rapidcheck scales a range with the sequence's size, which left the later
    // statements of the table untyped.
    std::size_t which =
        *rc::gen::resize(rc::kNominalSize, rc::gen::inRange<std::size_t>(0, kVorbelRandomStatements.size()));
    bool accept = *rc::gen::arbitrary<bool>();
    bool onRows = *rc::gen::arbitrary<bool>();
    void run(const VorbelEditingModel& m, VorbelEditingSession& s) const override
    {
        const VorbelTypedStatement& statement = kVorbelRandomStatements[which];
        QComboBox* box = s.StatementBox();
        RC_ASSERT(box != nullptr);
        s.acceptDialogs = accept;
        // The block list of an instance named by its member is answered as the dialogs are: an
        // on-delay timer, or cancelled.
        s.host->SetListChoice(-1, accept ? VorbelBlockIndex(s, "TON") : -1);
        s.fillCallInputs = true;
        const std::size_t listsBefore = s.host->FunctionBlockListsShown();
        const std::uint64_t arraysBefore = VorbelReach()["declaration dialog: ARRAY first, declared"];
        const bool nameDeclaredBefore = statement.name && s.host->SearchTable(s.window, statement.name) >= 0;
        s.edited = VorbelEditedLines(s, VorbelEditTarget::entry);
        s.edited->rewritten = s.edited->replaced > 0;
        const std::int64_t entryPoint = s.edited->first;
        const std::string before = s.Records();
        const std::size_t depth = s.host->UndoDepth(s.window);
        const QString text = QString::fromUtf8(statement.typed);
        // The click that brings the keyboard to the rows or the box activates the main window (a
        // dialog may have had it); without it the keys would reach no window.
        if (QApplication::activeWindow() != s.frame) {
            s.frame->activateWindow();
            QApplication::processEvents();
        }
        // While the window shows the PLC outside a run-time edit the statement box is hidden: the keys
        // can only go on the rows.
        if (onRows || !box->isVisible() || !box->isEnabled()) {
            QAbstractScrollArea* rows = s.Rows(s.window);
            RC_ASSERT(rows != nullptr);
            rows->setFocus();
            for (const QChar c : text) {
                QWidget* focus = QApplication::focusWidget();
                VorbelTypeKeys(focus ? focus : rows, QString(c));
            }
            QWidget* focus = QApplication::focusWidget();
            VorbelPressEnter(focus ? focus : rows);
        } else {
            box->lineEdit()->setFocus();
            box->lineEdit()->clear(); // a refused statement stays in the box
            VorbelTypeKeys(box, text);
            VorbelPressEnter(box);
        }
        s.host->SetListChoice(-1, -1);
        s.fillCallInputs = false;
        AfterVorbelEdit(s);
        const bool entered = s.host->UndoDepth(s.window) > depth;
        const bool listShown = s.host->FunctionBlockListsShown() != listsBefore;
        const bool arrayDeclared = VorbelReach()["declaration dialog: ARRAY first, declared"] != arraysBefore;
        VorbelReached(std::string("type \"") + statement.typed + "\": " + (entered ? "entered" : "refused") +
                      (listShown ? (accept ? ", block list answered" : ", block list cancelled") : "") +
                      (arrayDeclared ? ", array declared" : ""));
        CheckVorbelEnteredAsTyped(statement, before, s.Records(), entered, entryPoint);
        if (statement.name) {
            const bool declared = s.host->SearchTable(s.window, statement.name) >= 0;
            if (statement.keyword && declared)
                RC_FAIL(std::string("the keyword ") + statement.name + " was declared");
            if (!statement.keyword && !entered && declared != nameDeclaredBefore)
                RC_FAIL(std::string("a refused line left ") + statement.name + " declared");
            // The array proposed for an index holds it: the line it was declared for goes in (outside
            // the PLC's session, which decides for itself which lines may come or go).
            if (arrayDeclared && !entered && !m.runTimeEdit && !m.debugging)
                RC_FAIL(std::string("the array declared for ") + statement.typed + " does not take its index");
        }
    }
    void show(std::ostream& os) const override
    {
        os << "type \"" << kVorbelRandomStatements[which].typed << "\"" << (onRows ? " on the rows" : " into the box")
           << (accept ? " (dialog: Enter)" : "");
    }
};

struct VorbelCaretKey : VorbelCommand {
    int key = *rc::gen::element(Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown);
    bool shift = *rc::gen::arbitrary<bool>();
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        QAbstractScrollArea* rows = s.Rows(s.window);
        RC_ASSERT(rows != nullptr);
        rows->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(rows, &press);
        AfterVorbelEdit(s);
    }
    void show(std::ostream& os) const override
    {
        os << (shift ? "Shift+" : "") << QKeySequence(key).toString().toStdString();
    }
};

// Insert on the rows: the window goes from inserting before the caret line to rewriting it in place,
// or back (the status bar shows which); no line changes.
struct VorbelInsertKey : VorbelCommand {
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        QAbstractScrollArea* rows = s.Rows(s.window);
        RC_ASSERT(rows != nullptr);
        const bool inserting = VorbelEditState(s).insertMode != 0;
        rows->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
        QApplication::sendEvent(rows, &press);
        RC_ASSERT((VorbelEditState(s).insertMode != 0) != inserting);
        AfterVorbelEdit(s);
    }
    void show(std::ostream& os) const override { os << "Insert"; }
};

// The editing commands of the menu (the keys' shortcuts run the same commands).
struct VorbelEditCommand : VorbelCommand {
    int nID = *rc::gen::element(ilcmd::kCopy, ilcmd::kCut, ilcmd::kPaste, ilcmd::kDelete, ilcmd::kDeleteLine);
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        // Copy changes no line; a paste takes the selected block, in modify mode the caret line, in
        // insert mode nothing but the place before it; cut and the deletes take the selected block,
        // without one the caret line.
        if (nID == ilcmd::kPaste)
            s.edited = VorbelEditedLines(s, VorbelEditState(s).blockSelected ? VorbelEditTarget::block
                                                                             : VorbelEditTarget::entry);
        else if (nID != ilcmd::kCopy)
            s.edited = VorbelEditedLines(s, VorbelEditTarget::block);
        if (nID == ilcmd::kCopy || nID == ilcmd::kCut)
            s.CopyFrom(s.window, nID);
        else
            s.RunMenuCommand(nID);
        AfterVorbelEdit(s);
    }
    void show(std::ostream& os) const override
    {
        const char* names[] = {"copy", "cut", "paste", "delete", "delete line"};
        const int ids[] = {ilcmd::kCopy, ilcmd::kCut, ilcmd::kPaste, ilcmd::kDelete, ilcmd::kDeleteLine};
        os << names[std::find(std::begin(ids), std::end(ids), nID) - std::begin(ids)];
    }
};

// The clip pasted into the second or the third program, with typing its lines there as the oracle
// (outside a run-time edit and debugging, which decide for every program whether a line may come
// or go: then the paste only has to leave whole lines), and undone at once or kept.
struct VorbelPasteIntoOtherWindow : VorbelCommand {
    int target = VorbelChoice(2);
    bool declare = *rc::gen::arbitrary<bool>();
    bool undo = *rc::gen::arbitrary<bool>();
    void run(const VorbelEditingModel& m, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        ILWindowId& window = s.Target(target);
        if (!m.runTimeEdit && !m.debugging) {
            PasteIntoTargetAsTyped(s, target, declare, undo);
        } else {
            if (window == 0) {
                RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.TargetPath(target))));
                window = s.frame->GetActiveILWindow();
                RC_ASSERT(window != s.window);
            } else {
                s.Activate(window);
            }
            s.RunMenuCommand(ilcmd::kPaste);
        }
        const std::string records = VorbelWindowRecords(*s.host, window);
        const std::vector<ILLine> lines = VorbelLinesOf(records);
        RC_ASSERT(!lines.empty());
        RC_ASSERT(ILGetText(lines.back().instruction) == "NOP");
        RC_ASSERT(ILSectionFile::HasWholeLines(lines.data(), static_cast<std::uint32_t>(lines.size() - 1)));
        s.Activate(s.window);
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override
    {
        os << "paste into the " << (target == 0 ? "second" : "third")
           << " window (declarations: " << (declare ? "made" : "cancelled") << (undo ? ", then undone" : "") << ")";
    }
};

// The outcome of a fixed line pasted into the second program (which declares TSD a BOOL of its own)
// and into the third (which declares none of the line's names), worked out by hand from the
// declarations of the program it was copied from: true taken, false refused. It holds while the
// target declares each name the line uses as it did at the start of the sequence (the second's
// TSD), or not at all, or as the copied program does.
struct VorbelHandWorkedPaste {
    std::vector<std::string> names;
    std::optional<bool> intoSecond; // nullopt: left to the oracle alone (see the line's table)
    std::optional<bool> intoThird;
};

// Whether the target's declarations of the names are those the outcome was worked out for.
bool VorbelTargetAsWorkedOut(VorbelEditingSession& s, int target, const std::vector<std::string>& names)
{
    const std::vector<std::string> declared = VorbelDeclaredIn(s, s.Target(target));
    for (const std::string& name : names) {
        const auto it = std::find_if(declared.begin(), declared.end(),
                                     [&](const std::string& d) { return d.rfind(name + " ", 0) == 0; });
        if (target == 0 && name == "TSD") {
            if (it == declared.end() || *it != "TSD 0 0")
                return false;
            continue;
        }
        if (it == declared.end())
            continue;
        const auto copied = s.clipSource.find(name);
        if (copied == s.clipSource.end())
            return false;
        const auto record = ILLoadRecord<ILVariableRecord>(copied->second.data());
        std::string text = name + " " + std::to_string(record.kind.get()) + " " + std::to_string(record.typeCode.get());
        if (record.typeCode.get() == 27)
            text += " " + ILGetText(record.fbType);
        if (record.typeCode.get() == 23)
            text += " " + std::to_string(record.arrayCount.get()) + " " + std::to_string(record.elementType.get());
        if (*it != text)
            return false;
    }
    return true;
}

// A fixed line pasted into the second or the third window (outside a run-time edit and debugging),
// its declarations made or cancelled, then undone at once or kept.
struct VorbelFixedLinePaste : VorbelCommand {
    int target = VorbelChoice(2);
    bool declare = *rc::gen::arbitrary<bool>();
    bool undo = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.runTimeEdit && !m.debugging); }
    // The copied line pasted, its hand-worked outcome checked, and the sequence's window in front.
    // clip: the copied line as the reach counts it.
    void Paste(VorbelEditingSession& s, const VorbelHandWorkedPaste& expected, const std::string& clip) const;
    std::string Where() const
    {
        return std::string("into the ") + (target == 0 ? "second" : "third") +
               " window (declarations: " + (declare ? "made" : "cancelled") + (undo ? ", then undone" : "") + ")";
    }
};

// A program of fixed lines (the table's, one after the other, then END when withEnd) beside its
// declarations file, opened the first time it is needed into window.
void VorbelOpenFixedProgram(VorbelEditingSession& s, ILWindowId& window, const QString& name,
                            const std::vector<std::vector<ILLine>>& table, bool withEnd,
                            const std::string& declarations)
{
    if (window != 0)
        return;
    const QString file = s.dir.filePath(name);
    std::vector<ILLine> lines;
    for (const std::vector<ILLine>& line : table)
        lines.insert(lines.end(), line.begin(), line.end());
    if (withEnd)
        lines.push_back(ILMakeLine(1, "END"));
    const auto image = VorbelProgramWithLines(s.path, lines);
    RC_ASSERT(image.has_value());
    VorbelEditingSession::WriteFile(file.toStdString(), *image);
    VorbelEditingSession::WriteFile(file.toStdString() + ".var",
                                    std::vector<std::uint8_t>(declarations.begin(), declarations.end()));
    RC_ASSERT(s.frame->OpenProgram(file));
    window = s.frame->GetActiveILWindow();
}

// The window's line (by its place in the table) copied by the caret keys and Copy.
void VorbelCopyFixedLine(VorbelEditingSession& s, ILWindowId window, std::size_t line)
{
    s.Activate(window);
    QAbstractScrollArea* rows = s.Rows(window);
    rows->setFocus();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(rows, &home);
    for (std::size_t i = 0; i < line; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(rows, &down);
    }
    RC_ASSERT(s.CopyFrom(window, ilcmd::kCopy));
}

// A fixed line copied (the clip holds it), pasted into the target with the oracle, its hand-worked
// outcome checked where it holds, and the target opened again with every name declared.
void VorbelPasteFixedLine(VorbelEditingSession& s, int target, bool declare, bool undo,
                          const VorbelHandWorkedPaste& expected, const std::string& clip)
{
    if (s.Target(target) == 0) {
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.TargetPath(target))));
        s.Target(target) = s.frame->GetActiveILWindow();
    }
    const bool asWorkedOut = VorbelTargetAsWorkedOut(s, target, expected.names);
    const bool taken = PasteIntoTargetAsTyped(s, target, declare, undo);
    VorbelReached("fixed line \"" + clip + "\" into the " + (target == 0 ? "second" : "third") + ": " +
                  (taken ? "taken" : "refused") + (asWorkedOut ? "" : " (target declares otherwise)"));
    const std::optional<bool> outcome = target == 0 ? expected.intoSecond : expected.intoThird;
    if (asWorkedOut && outcome)
        RC_ASSERT(taken == *outcome);
    CheckVorbelPastedProgramReopensDeclared(s, target);
}

void VorbelFixedLinePaste::Paste(VorbelEditingSession& s, const VorbelHandWorkedPaste& expected,
                                 const std::string& clip) const
{
    VorbelPasteFixedLine(s, target, declare, undo, expected, clip);
    s.Activate(s.window);
    CheckVorbelWindow(s);
}

// Lines that name an instance's member, an array's element and an instance to call, copied from a
// program of their own (which declares the instance TSD a TON, the array LEVELS of ten INTs and the
// BOOL LAMP_TEST in its declarations file) into the second or the third window. The second program
// declares TSD itself, as a BOOL: a member, an element or a call of it there names it as what it is
// not, and so does an element of the BOOL LAMP_TEST, whose declaration the paste brings. Typing the
// line there is the oracle of its paste; after its save the target opens again with no undeclared
// name, the declarations having come with the lines.
const std::vector<std::vector<ILLine>> kVorbelRandomMemberLines = {
    {ILMakeLine(1, "LD", "TSD.Q")},
    {ILMakeLine(1, "LD", "TSD.ET")},
    {ILMakeLine(1, "LD", "LEVELS[3]")},
    {ILMakeLine(1, "LD", "LEVELS[I]")},
    {ILMakeLine(1, "LD", "LAMP_TEST")},
    {ILMakeLine(1, "LD", "TSD[2]")},
    {ILMakeLine(1, "LD", "LAMP_TEST[3]")},
    {ILMakeLine(3, "CAL", "TSD"), ILMakeLine(3, "@", "LAMP_TEST"), ILMakeLine(3, "@", "T#5S")},
};

// Their outcomes, by hand (the index of LD TSD[2] and LAMP_TEST[3] is no array's; the index of LD
// LEVELS[I] is the environment's INT I, and an index of any whole-number type is taken).
const std::vector<VorbelHandWorkedPaste> kVorbelRandomMemberOutcomes = {
    {{"TSD"}, false, true},        {{"TSD"}, false, true},
    {{"LEVELS"}, true, true},      {{"LEVELS"}, true, true},
    {{"LAMP_TEST"}, true, true},   {{"TSD"}, false, false},
    {{"LAMP_TEST"}, false, false}, {{"TSD", "LAMP_TEST"}, false, true},
};

struct VorbelPasteMemberAndArrayLines : VorbelFixedLinePaste {
    // At full size, as the typed statements: every line of the table is pasted.
    std::size_t line =
        *rc::gen::resize(rc::kNominalSize, rc::gen::inRange<std::size_t>(0, kVorbelRandomMemberLines.size()));
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        VorbelOpenFixedProgram(s, s.members, QStringLiteral("members.src"), kVorbelRandomMemberLines, false,
                               "vorbel-declarations 1\nvariable TSD 0 27 TON\nvariable LEVELS 0 23 10 6\n"
                               "variable LAMP_TEST 0 0\n");
        VorbelCopyFixedLine(s, s.members, line);
        Paste(s, kVorbelRandomMemberOutcomes[line], VorbelLineText(kVorbelRandomMemberLines[line].front()));
    }
    void show(std::ostream& os) const override
    {
        const std::vector<ILLine>& lines = kVorbelRandomMemberLines[line];
        os << "paste \"" << ILGetText(lines.front().instruction) << " " << ILGetText(lines.front().operand)
           << "\" from a program of its own " << Where();
    }
};

// Three programs that declare the same names each otherwise, as teachers reuse TSD, M, LEVELS and
// LAMP_TEST from lesson to lesson, with the same lines: a call of TSD with M and a preset, a member
// of TSD, and M, LAMP_TEST and an element of LEVELS. Copied from any of them into the second or the
// third window, a line declares its names there as the program it was copied from declares them,
// whichever of the programs was opened first.
const std::vector<std::vector<ILLine>> kVorbelNamesakeLines = {
    {ILMakeLine(1, "LD", "M")},
    {ILMakeLine(3, "CAL", "TSD"), ILMakeLine(3, "@", "M"), ILMakeLine(3, "@", "T#3S")},
    {ILMakeLine(1, "LD", "TSD.Q")},
    {ILMakeLine(1, "ST", "LAMP_TEST")},
    {ILMakeLine(1, "LD", "LEVELS[3]")},
};

const char* const kVorbelNamesakeDeclarations[3] = {
    // an on-delay timer, a BOOL, four INTs, an INT
    "vorbel-declarations 1\nvariable TSD 0 27 TON\nvariable M 0 0\nvariable LEVELS 0 23 4 6\n"
    "variable LAMP_TEST 0 6\n",
    // an off-delay timer, an INT, ten BOOLs, a REAL
    "vorbel-declarations 1\nvariable TSD 0 27 TOF\nvariable M 0 6\nvariable LEVELS 0 23 10 0\n"
    "variable LAMP_TEST 0 13\n",
    // a BOOL, a REAL, an INT, a BOOL
    "vorbel-declarations 1\nvariable TSD 0 0\nvariable M 0 13\nvariable LEVELS 0 6\nvariable LAMP_TEST 0 0\n",
};

// By hand, for each program: the call's first input is a BOOL, which an INT or a REAL M is not; an
// off-delay timer has the output Q as well; a BOOL TSD is no instance and an INT LEVELS no array.
const std::vector<VorbelHandWorkedPaste> kVorbelNamesakeOutcomes[3] = {
    {{{"M"}, true, true},
     {{"TSD", "M"}, false, true},
     {{"TSD"}, false, true},
     {{"LAMP_TEST"}, true, true},
     {{"LEVELS"}, true, true}},
    {{{"M"}, true, true},
     {{"TSD", "M"}, false, false},
     {{"TSD"}, false, true},
     {{"LAMP_TEST"}, true, true},
     {{"LEVELS"}, true, true}},
    {{{"M"}, true, true},
     {{"TSD", "M"}, false, false},
     {{"TSD"}, false, false},
     {{"LAMP_TEST"}, true, true},
     {{"LEVELS"}, false, false}},
};

struct VorbelPasteFromNamesakePrograms : VorbelFixedLinePaste {
    int program = VorbelChoice(3);
    std::size_t line =
        *rc::gen::resize(rc::kNominalSize, rc::gen::inRange<std::size_t>(0, kVorbelNamesakeLines.size()));
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        VorbelOpenFixedProgram(s, s.namesakes[program], QStringLiteral("namesake%1.src").arg(program),
                               kVorbelNamesakeLines, true, kVorbelNamesakeDeclarations[program]);
        VorbelReached("namesake program copied from: " + std::to_string(program));
        VorbelReached("namesake programs open together: " +
                      std::to_string(std::count_if(std::begin(s.namesakes), std::end(s.namesakes),
                                                   [](ILWindowId w) { return w != 0; })));
        VorbelCopyFixedLine(s, s.namesakes[program], line);
        Paste(s, kVorbelNamesakeOutcomes[program][line],
              "namesake " + std::to_string(program) + " " + VorbelLineText(kVorbelNamesakeLines[line].front()));
    }
    void show(std::ostream& os) const override
    {
        const std::vector<ILLine>& lines = kVorbelNamesakeLines[line];
        os << "paste \"" << ILGetText(lines.front().instruction) << " " << ILGetText(lines.front().operand)
           << "\" from namesake program " << program << " " << Where();
    }
};

// A line typed in a run-time edit of a program of its own, its name declared in the edit, copied,
// the edit then finished or abandoned (which takes the declaration back), pasted into the second or
// the third window with typing the line there as the oracle. The clip carries the declaration the
// program had at the copy, so the paste brings it either way, and the target opens again with no
// undeclared name.
struct VorbelPasteFromRunTimeEdit : VorbelCommand {
    bool abandon = *rc::gen::arbitrary<bool>();
    int target = VorbelChoice(2);
    bool declare = *rc::gen::arbitrary<bool>();
    bool undo = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.runTimeEdit && !m.debugging); }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        if (s.editedProgram == 0) {
            const QString edited = s.dir.filePath(QStringLiteral("edited.src"));
            RC_ASSERT(QFile::copy(QString::fromStdString(s.path), edited));
            RC_ASSERT(s.frame->OpenProgram(edited));
            s.editedProgram = s.frame->GetActiveILWindow();
        }
        s.Activate(s.editedProgram);
        const std::string name = "LAMP" + std::to_string(++s.editedNames);
        s.acceptDialogs = true;
        s.frame->RunCommand(ilcmd::kBeginOnlineEdit);
        RC_ASSERT(s.host->gRhwndOnLineEdit() == s.editedProgram);
        QComboBox* box =
            s.frame->GetSubWindow(s.editedProgram)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
        RC_ASSERT(box != nullptr);
        box->lineEdit()->setFocus();
        box->lineEdit()->clear();
        VorbelTypeKeys(box, QString::fromStdString("LD " + name));
        VorbelPressEnter(box);
        RC_ASSERT(s.host->SearchTable(s.editedProgram, name) >= 0);
        QAbstractScrollArea* rows = s.Rows(s.editedProgram);
        rows->setFocus();
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(rows, &up);
        RC_ASSERT(s.CopyFrom(s.editedProgram, ilcmd::kCopy));
        s.frame->RunCommand(abandon ? ilcmd::kAbandonOnlineEdit : ilcmd::kFinishOnlineEdit);
        RC_ASSERT(s.host->gRhwndOnLineEdit() == 0u);
        RC_ASSERT((s.host->SearchTable(s.editedProgram, name) >= 0) == !abandon);
        PasteIntoTargetAsTyped(s, target, declare, undo);
        CheckVorbelPastedProgramReopensDeclared(s, target);
        s.Activate(s.window);
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override
    {
        os << "paste a line of a run-time edit " << (abandon ? "abandoned" : "finished") << " into the "
           << (target == 0 ? "second" : "third") << " window (declaration: " << (declare ? "made" : "cancelled")
           << (undo ? ", then undone" : "") << ")";
    }
};

struct VorbelUndo : VorbelCommand {
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        UndoOnce(s);
    }
    void show(std::ostream& os) const override { os << "undo"; }
};

struct VorbelUndoAll : VorbelCommand {
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        while (s.host->UndoDepth(s.window) > 0) {
            if (!UndoOnce(s))
                return; // refused: the END line stays out of the run-time edit
        }
        RC_ASSERT(s.Records() == s.opened);
    }
    void show(std::ostream& os) const override { os << "undo until the history is empty"; }
};

struct VorbelSave : VorbelCommand {
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
        CheckVorbelWindow(s);
        CheckVorbelSaved(s);
    }
    void show(std::ostream& os) const override { os << "save"; }
};

struct VorbelCloseAndReopen : VorbelCommand {
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.runTimeEdit && !m.debugging); }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
        CheckVorbelSaved(s);
        const std::string shown = s.Records();
        const std::vector<std::string> declared = VorbelDeclarations(s);
        const auto first = VorbelReadSection(s.path);
        s.Activate(s.window);
        RC_ASSERT(s.frame->CloseILWindow(s.window));
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.path)));
        s.window = s.frame->GetActiveILWindow();
        RC_ASSERT(s.window != 0u);
        RC_ASSERT(s.Records() == shown);
        RC_ASSERT(VorbelDeclarations(s) == declared);
        RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
        const auto again = VorbelReadSection(s.path);
        RC_ASSERT(again.has_value());
        RC_ASSERT(again->bytes == first->bytes);
        s.HistoryBegins();
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override { os << "close and reopen"; }
};

struct VorbelBeginRunTimeEdit : VorbelCommand {
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.runTimeEdit); }
    void apply(VorbelEditingModel& m) const override { m.runTimeEdit = true; }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        s.Activate(s.window);
        const std::string begin = s.Records();
        s.frame->RunCommand(ilcmd::kBeginOnlineEdit);
        RC_ASSERT(s.host->gRhwndOnLineEdit() == s.window);
        RC_ASSERT(s.Records() == begin);
        s.runBegin = begin;
        CheckVorbelWindow(s);
        s.runBeginBreaks = VorbelBreakpointLines(s);
    }
    void show(std::ostream& os) const override { os << "run-time edit: begin"; }
};

struct VorbelEndRunTimeEdit : VorbelCommand {
    bool abandon = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(m.runTimeEdit); }
    void apply(VorbelEditingModel& m) const override { m.runTimeEdit = false; }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        s.Activate(s.window);
        s.frame->RunCommand(abandon ? ilcmd::kAbandonOnlineEdit : ilcmd::kFinishOnlineEdit);
        RC_ASSERT(s.host->gRhwndOnLineEdit() == 0u);
        const std::string begin = *s.runBegin;
        s.runBegin.reset();
        const std::optional<std::multiset<std::int32_t>> beginBreaks = s.runBeginBreaks;
        s.runBeginBreaks.reset();
        if (abandon) {
            // The breakpoints of the begin come back. One set or taken away during the edit was set on
            // the edited lines, which the abandon takes back: where it would belong in the program of
            // the begin is no rule a user could know, so they are compared only when none was.
            s.breaksRenewed = true;
            if (beginBreaks)
                RC_ASSERT(VorbelBreakpointLines(s) == *beginBreaks);
        }
        if (abandon) {
            // The program of the begin, in the window and in the file, with nothing left to undo.
            s.HistoryBegins();
            CheckVorbelWindow(s);
            RC_ASSERT(s.Records() == begin);
            const auto stored = VorbelReadSection(s.path);
            RC_ASSERT(stored.has_value());
            RC_ASSERT(stored->records == VorbelStoredPart(begin));
        } else {
            CheckVorbelWindow(s);
            CheckVorbelSaved(s);
        }
    }
    void show(std::ostream& os) const override { os << "run-time edit: " << (abandon ? "abandon" : "commit"); }
};

struct VorbelBeginDebugging : VorbelCommand {
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.debugging && !m.runTimeEdit); }
    void apply(VorbelEditingModel& m) const override { m.debugging = true; }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        s.Activate(s.window);
        s.frame->RunCommand(ilcmd::kBeginDebug);
        RC_ASSERT(s.host->gRnMode() == 2);
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override { os << "debug: begin"; }
};

struct VorbelToggleBreakpoint : VorbelCommand {
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(m.debugging); }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        s.Activate(s.window);
        const std::uint32_t caret = VorbelEditState(s).caretLine;
        const std::vector<ILLine> lines = VorbelLinesOf(s.Records());
        RC_ASSERT(caret < lines.size());
        // A label or a whole-line comment has no code to stop at, and no step goes on from END or the
        // empty row after the program: the window says so and sets nothing. Nor is one set past the
        // environment's 32.
        const std::string instruction = ILGetText(lines[caret].instruction);
        const bool refused = instruction == "#" || instruction == "^^" || instruction == "END" ||
                             caret + 1 == lines.size() ||
                             (s.breaks.count(static_cast<std::int32_t>(caret)) == 0 && s.breaks.size() >= 32);
        if (s.RunMenuCommand(ilcmd::kToggleBreakpoint) && !refused) {
            s.toggledAt = static_cast<std::int32_t>(caret);
            s.runBeginBreaks.reset();
        }
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override { os << "F9 (breakpoint)"; }
};

struct VorbelEndDebugging : VorbelCommand {
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(m.debugging && !m.runTimeEdit); }
    void apply(VorbelEditingModel& m) const override { m.debugging = false; }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        s.frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd);
        RC_ASSERT(s.host->gRnMode() == 0);
        s.breaksRenewed = true;
        CheckVorbelWindow(s);
        RC_ASSERT(s.breaks.empty());
    }
    void show(std::ostream& os) const override { os << "debug: end"; }
};

// A name's declaration or its uses changed, as a modest share of the draws (one kind of operation
// among the others): 프로젝트 > 변수(V)... declares, changes or removes a name, undone at once or
// kept; or 편집 > 바꾸기 / 모두 바꾸기 replaces a name by a new name, a declared one, an instance, or
// a mistyped one (a number first, an instruction). The name is one the program declares itself
// where it has such (those its lines came to declare), else one of a table: names the typed
// statements declare (NOSUCH, COUNTS, NEWT) and the pastes bring (M), an environment's variable
// (START) and instance (T1), and one no line uses (VorbelRandomDeclarationSteps.cpp).
const char* const kVorbelVariableNames[] = {"NOSUCH", "COUNTS", "NEWT", "M", "START", "T1", "LAMPS"};
const char* const kVorbelVariableTypes[] = {"BOOL", "INT", "TIME", "TON", "ARRAY"};
const char* const kVorbelReplacingNames[] = {"LAMP9", "STOP", "C1", "T1", "9X", "LD"};

struct VorbelNameCommand : VorbelCommand {
    bool replace = *rc::gen::arbitrary<bool>();
    int name = VorbelChoice(12);
    int type = VorbelChoice(static_cast<int>(std::size(kVorbelVariableTypes)));
    int to = VorbelChoice(static_cast<int>(std::size(kVorbelReplacingNames)));
    bool remove = *rc::gen::arbitrary<bool>();  // 변수 변경: 삭제 in place of a type
    bool undo = *rc::gen::arbitrary<bool>();    // Ctrl+Z at once after a declaration step
    bool all = *rc::gen::arbitrary<bool>();     // 모두 바꾸기
    bool declare = *rc::gen::arbitrary<bool>(); // a replacing name's declaration made, or cancelled
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.runTimeEdit && !m.debugging); }
    // The program's own names first, then the table's.
    std::string Name(VorbelEditingSession& s) const
    {
        std::vector<std::string> names;
        for (const VorbelDeclaration& d : s.host->OwnDeclarations(s.window))
            names.push_back(d.name);
        names.insert(names.end(), std::begin(kVorbelVariableNames), std::end(kVorbelVariableNames));
        return names[static_cast<std::size_t>(name) % names.size()];
    }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        const std::string chosen = Name(s);
        if (!replace) {
            VorbelVariableCommandStep(s, chosen, QString::fromUtf8(kVorbelVariableTypes[type]), remove, undo);
            return;
        }
        if (chosen == kVorbelReplacingNames[to]) {
            ++zarvo::test::OperationsRun();
            return; // a name replaced by itself changes nothing
        }
        VorbelReplaceStep(s, chosen, kVorbelReplacingNames[to], all, declare);
    }
    void show(std::ostream& os) const override
    {
        if (!replace)
            os << "변수(V)... name " << name << ": " << kVorbelVariableTypes[type]
               << (remove ? ", or removed where declared" : "") << (undo ? ", then Ctrl+Z" : "");
        else
            os << (all ? "모두 바꾸기" : "바꾸기") << " name " << name << " -> " << kVorbelReplacingNames[to]
               << " (declarations: " << (declare ? "made" : "cancelled") << ")";
    }
};

// The offscreen platform warns of every window shown that it cannot size by hints: thousands of
// lines that would bury a failure's report.
QtMessageHandler g_vorbelRandomPreviousHandler = nullptr;

void VorbelRandomQuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("propagateSizeHints")))
        return;
    if (g_vorbelRandomPreviousHandler)
        g_vorbelRandomPreviousHandler(type, context, message);
}

} // namespace

TEST(VorbelRandomSequences, EditingKeepsWholeLinesSavesWhatIsShownAndUndoesExactlyTheLastStep)
{
    g_vorbelRandomPreviousHandler = qInstallMessageHandler(VorbelRandomQuietHandler);
    struct Restore {
        ~Restore() { qInstallMessageHandler(g_vorbelRandomPreviousHandler); }
    } restore;
    zarvo::test::CheckRandomSequences(
        [] {
            VorbelEditingSession session;
            rc::state::check(
                VorbelEditingModel{}, session,
                rc::state::gen::execOneOfWithArgs<
                    VorbelTypeStatement, VorbelCaretKey, VorbelInsertKey, VorbelEditCommand, VorbelPasteIntoOtherWindow,
                    VorbelUndo, VorbelUndoAll, VorbelSave, VorbelCloseAndReopen, VorbelBeginRunTimeEdit,
                    VorbelEndRunTimeEdit, VorbelBeginDebugging, VorbelToggleBreakpoint, VorbelEndDebugging,
                    VorbelPasteMemberAndArrayLines, VorbelPasteFromRunTimeEdit, VorbelPasteFromNamesakePrograms,
                    VorbelNameCommand>());
        },
        1000, 60);
    if (std::getenv("ZARVO_RANDOM_REACH")) {
        std::printf("reach of the IL random test (%llu operations):\n",
                    static_cast<unsigned long long>(zarvo::test::OperationsRun()));
        for (const auto& [branch, count] : VorbelReach())
            std::printf("  %10llu  %s\n", static_cast<unsigned long long>(count), branch.c_str());
    }
}
