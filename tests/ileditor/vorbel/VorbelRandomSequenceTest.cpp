// Random operation sequences on the IL editor plug-in in the stand-in environment, through the
// entries its windows use: statements typed key by key on the rows or into the statement box and
// entered, caret keys and Shift selections on the rows, Insert, the menu's editing commands, save,
// close and reopen, a second window to paste into, run-time edits and breakpoints of a debug session.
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
// is what is entered: the line at the entry point reads as typed, or the lines are unchanged.
//
// What the rules leave open, and why no user is wronged by it:
// - An abandoned run-time edit gives back the breakpoints of its begin only when none was set or
//   taken away during the edit: such a breakpoint was set on the edited lines, which the abandon
//   takes back, and where it would belong in the program of the begin is no rule a user could know.
//
// The normal run tries 1000 sequences of up to 60 operations; ZARVO_RANDOM_SEQUENCES runs more and
// ZARVO_RANDOM_SEED other ones (tests/support/RandomSequences.h).
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CQtMenuItems.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/ileditor/vorbel/VorbelTypedStatements.h"
#include "tests/support/RandomSequences.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program every sequence starts from: the sample's lines with a label, a block call, a jump
// and the END line.
std::vector<ILLine> VorbelRandomProgram(const std::vector<ILLine>& sample)
{
    std::vector<ILLine> lines = sample;
    lines.push_back(ILMakeLine(1, "#", "LOOP"));
    lines.push_back(ILMakeLine(3, "CAL", "T1"));
    lines.push_back(ILMakeLine(3, "@", "START"));
    lines.push_back(ILMakeLine(3, "@", "T#5S"));
    lines.push_back(ILMakeLine(1, "JMPC", "LOOP"));
    lines.push_back(ILMakeLine(1, "END"));
    return lines;
}

int VorbelEndLines(const std::string& records)
{
    const std::vector<ILLine> lines = VorbelLinesOf(records);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const ILLine& line) { return ILGetText(line.instruction) == "END"; }));
}

// Where a sequence's program files go: a folder in memory where the system has one. Each save,
// run-time edit and close writes its files as the editor always does (a new file, flushed to its
// disk, renamed over the old); on a disk the flushes waited for the disk most of the run's time,
// in memory they return at once, and the bytes written are the same.
QString VorbelSessionFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString folder = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/vorbel-random-XXXXXX");
}

// The editor as the sequences drive it: vorbel on the real plug-in with the program open, and what
// the rules remember of the window's past.
class VorbelEditingSession : public CVorbelWithSample {
public:
    VorbelEditingSession() : CVorbelWithSample(VorbelSessionFolderTemplate())
    {
        const auto sample = VorbelReadSection(path);
        RC_ASSERT(sample.has_value());
        const std::vector<ILLine> lines = VorbelRandomProgram(VorbelLinesOf(sample->records));
        const auto spliced = VorbelProgramWithLines(path, lines);
        RC_ASSERT(spliced.has_value());
        WriteFile(path, *spliced);
        secondPath = dir.filePath("second.src").toStdString();
        WriteFile(secondPath, *spliced);

        VorbelOptions options;
        options.tarquilPath = ZARVO_TARQUIL_PATH;
        options.realMessageBoxes = false;
        RC_ASSERT(vorbel.Start(options, std::string()));
        frame = vorbel.GetMainFrame();
        host = &vorbel.GetHost();
        frame->resize(900, 700);
        frame->show();
        frame->activateWindow(); // the focus, which the command states ask for, is the active window's
        QApplication::processEvents();
        RC_ASSERT(frame->OpenProgram(QString::fromStdString(path)));
        window = frame->GetActiveILWindow();
        RC_ASSERT(window != 0u);
        HistoryBegins();
        breakRecords = Records();

        // The entry dialogs that typed statements open are modal: they are answered as the sequence
        // says, by Enter or by Escape; a dialog that keeps refusing Enter is cancelled.
        m_answer.setInterval(0);
        QObject::connect(&m_answer, &QTimer::timeout, [this] { AnswerModal(); });
        m_answer.start();
    }

    static void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        std::FILE* file = std::fopen(name.c_str(), "wb");
        RC_ASSERT(file != nullptr);
        RC_ASSERT(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
        std::fclose(file);
    }

    std::string Records() const { return VorbelWindowRecords(*host, window); }

    void Activate(ILWindowId which)
    {
        QMdiSubWindow* sub = frame->GetSubWindow(which);
        RC_ASSERT(sub != nullptr);
        sub->mdiArea()->setActiveSubWindow(sub);
        RC_ASSERT(frame->GetActiveILWindow() == which);
    }

    QAbstractScrollArea* Rows(ILWindowId which) const
    {
        return frame->GetSubWindow(which)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    }

    QComboBox* StatementBox() const
    {
        return frame->GetSubWindow(window)->widget()->findChild<QComboBox*>(QStringLiteral("ILStatementCombo"));
    }

    // A command of the menu, as the user picks it: with the rows focused (clicked first), and only
    // when its item is enabled. False when the item is greyed.
    bool RunMenuCommand(int nID)
    {
        // A click on the rows activates the main window (a dialog may have had it) and focuses them.
        if (QApplication::activeWindow() != frame) {
            frame->activateWindow();
            QApplication::processEvents();
        }
        if (QAbstractScrollArea* rows = Rows(frame->GetActiveILWindow()))
            rows->setFocus();
        frame->UpdateCommandStates();
        for (int submenu = 0; QMenu* menu = frame->GetMenus().GetSubmenu(submenu); ++submenu)
            for (QAction* action : menu->actions())
                if (CQtMenuItems::CommandOf(action) == nID && !action->isEnabled())
                    return false;
        frame->RunCommand(nID);
        return true;
    }

    // The window's lines now start a new undo history (opened, reopened, a run-time edit abandoned).
    void HistoryBegins()
    {
        opened = Records();
        undoSteps.clear();
        historyDepth = host->UndoDepth(window);
        RC_ASSERT(historyDepth == 0u);
        historyRecords = opened;
    }

    void AnswerModal()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        int& tries = m_tries[dialog];
        if (acceptDialogs && tries < 3) {
            ++tries;
            QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            VorbelPressEnter(target);
            return;
        }
        m_tries.erase(dialog);
        dialog->reject();
    }

    std::string secondPath;
    CVorbelMainFrame* frame = nullptr;
    CVorbelHost* host = nullptr;
    ILWindowId window = 0;
    ILWindowId second = 0;
    ILWindowId members = 0; // the program whose member and array lines are pasted into the second
    std::string opened;     // the lines the undo history started from
    // The lines an edit is made on, as the user sees them before it: the lines [first, first +
    // replaced) it may take away, and how many it put in their place (known once it is done). The
    // typed statement goes in at the caret line (inserted before it, or in modify mode in its place);
    // the block commands take the selected block, without one the caret line.
    struct EditedLines {
        std::int64_t first = 0;
        std::int64_t replaced = 0;
        std::int64_t count = 0;
        // The edit rewrote the line at first in place (an entry in modify mode, or its undo): that
        // line keeps its breakpoint while it is still a statement.
        bool rewritten = false;
    };
    std::optional<EditedLines> edited;
    // Each step that an undo may still take back, the last step's last: the lines before it, and
    // the lines it was made on; and the history's depth and lines when last looked at.
    struct UndoStep {
        std::string records;
        std::optional<EditedLines> edited;
    };
    std::vector<UndoStep> undoSteps;
    bool undone = false; // the operation was an undo that took a step back
    std::size_t historyDepth = 0;
    std::string historyRecords;
    std::optional<std::string> runBegin; // the lines at the open run-time edit's begin
    std::multiset<std::int32_t> breaks;  // the lines of the program's breakpoints
    std::string breakRecords;            // the lines they were checked against
    bool acceptDialogs = false;
    // F9 was pressed on this line since the last check: its breakpoint was set or taken away.
    std::optional<std::int32_t> toggledAt;
    // The breakpoints were given back (an abandoned run-time edit) or ended (the debugging's end)
    // since the last check, which those operations check themselves.
    bool breaksRenewed = false;
    // The breakpoints' lines at the open run-time edit's begin, while none was set or taken away
    // since: an abandon gives back these, in whichever slots of the environment's list.
    std::optional<std::multiset<std::int32_t>> runBeginBreaks;

private:
    QTimer m_answer;
    std::map<QDialog*, int> m_tries;
};

struct VorbelEditingModel {
    bool runTimeEdit = false;
    bool debugging = false;
};

using VorbelCommand = rc::state::Command<VorbelEditingModel, VorbelEditingSession>;

// The lines of the program's breakpoints in the environment's list (a line may hold two).
std::multiset<std::int32_t> VorbelBreakpointLines(VorbelEditingSession& s)
{
    std::multiset<std::int32_t> lines;
    const ILBlockId block = s.host->gRhBreakMem();
    const ILBlockView view = s.host->BlockLock(block);
    if (!view.data)
        return lines;
    for (std::size_t i = 0; i < view.size / sizeof(ILBreakRecord); ++i) {
        const auto record = ILLoadRecord<ILBreakRecord>(view.data + i * sizeof(ILBreakRecord));
        if (record.active && ILGetText(record.path) == s.path)
            lines.insert(record.position);
    }
    s.host->BlockUnlock(block);
    return lines;
}

// The window's edit state: its caret line, insert mode and selected block, which the user sees (the
// caret and the selection drawn on the rows, the mode in the status bar). The window's frame is the
// plug-in's; its slot accessor is compiled here from the same source.
ILEditState VorbelEditState(VorbelEditingSession& s)
{
    ILEditState state{};
    QMdiSubWindow* sub = s.frame->GetSubWindow(s.window);
    RC_ASSERT(sub);
    const ILBlockId block = static_cast<const CILChildFrame*>(sub->widget())->GetFrameSlot(kILSlotEditState);
    const ILBlockView view = s.host->BlockLock(block);
    RC_ASSERT(view.data);
    RC_ASSERT(view.size >= sizeof(ILEditState));
    std::memcpy(&state, view.data, sizeof state);
    s.host->BlockUnlock(block);
    return state;
}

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

// Breakpoints stay on their lines: each is on the first record of a line or on the trailing row. Only an edit changes
// the lines, and only those it was made on (the caret line, the selected block): the lines [first, first + replaced)
// become [first, first + count). Then a breakpoint before them keeps its line, one after them moves with the lines
// after them, one on a line rewritten in place (an entry in modify mode, or the undo of one) stays while that line is
// still a statement, any other on them goes, and no other appears; the breakpoints are compared as lines, not
// by their slots in the environment's list. Where nothing was edited, every breakpoint stays; F9 sets or takes away
// exactly the breakpoint of the caret line, where the window allows one there. carriedOut: the operation's edit
// was made (its step joined the undo history, or an undo took one back), whether or not the lines look changed.
void CheckVorbelBreakpoints(VorbelEditingSession& s, const std::string& records, bool carriedOut)
{
    const std::multiset<std::int32_t> now = VorbelBreakpointLines(s);
    const std::vector<ILLine> lines = VorbelLinesOf(records);
    for (const std::int32_t line : now) {
        RC_ASSERT(line >= 0);
        RC_ASSERT(static_cast<std::size_t>(line) < lines.size()); // the trailing row takes one too (the scan's end)
        RC_ASSERT(ILGetText(lines[static_cast<std::size_t>(line)].instruction) != "@");
    }
    const std::vector<ILLine> before = VorbelLinesOf(s.breakRecords);
    const auto same = [](const ILLine& a, const ILLine& b) { return std::memcmp(&a, &b, sizeof(ILLine)) == 0; };
    const auto oldN = static_cast<std::int64_t>(before.size());
    const auto newN = static_cast<std::int64_t>(lines.size());
    const std::int64_t delta = newN - oldN;
    // The change: [first, oldEnd) in the old lines became [first, newEnd); none where nothing changed
    // and no edit was carried out (a paste may put lines equal to those it replaced).
    std::int64_t first = oldN, oldEnd = oldN, newEnd = newN;
    if ((records != s.breakRecords || (s.edited && carriedOut)) && !s.breaksRenewed) {
        if (!s.edited) {
            RC_LOG() << "before: " << VorbelRecordsText(s.breakRecords) << "\nafter:  " << VorbelRecordsText(records)
                     << "\n";
            RC_FAIL("the lines changed without an edit");
        }
        first = s.edited->first;
        oldEnd = first + s.edited->replaced;
        newEnd = oldEnd + delta;
        // The lines before and after those the edit was made on are those there were.
        const bool onItsLines =
            first >= 0 && oldEnd <= oldN && newEnd >= first &&
            std::equal(before.begin(), before.begin() + first, lines.begin(), same) &&
            std::equal(before.begin() + oldEnd, before.end(), lines.begin() + newEnd, lines.end(), same);
        if (!onItsLines) {
            RC_LOG() << "edited lines " << first << " to " << oldEnd
                     << "\nbefore: " << VorbelRecordsText(s.breakRecords) << "\nafter:  " << VorbelRecordsText(records)
                     << "\n";
            RC_FAIL("the edit changed lines it was not made on");
        }
    }
    if (s.edited)
        s.edited->count = newEnd - first;
    if (s.toggledAt) {
        // Lines do not change with F9.
        RC_ASSERT(records == s.breakRecords);
        std::multiset<std::int32_t> expected = s.breaks;
        if (const auto it = expected.find(*s.toggledAt); it != expected.end())
            expected.erase(it);
        else
            expected.insert(*s.toggledAt);
        RC_ASSERT(now == expected);
    } else if (!s.breaksRenewed) {
        // Where the breakpoints must be now: those off the changed lines with their lines, and that of
        // a line rewritten in place on it while it is still a statement; those of lines taken away are gone.
        std::multiset<std::int32_t> expected;
        const bool keepsRewritten = s.edited && s.edited->rewritten && first < newEnd &&
                                    VorbelTakesBreakpoint(lines[static_cast<std::size_t>(first)]);
        for (const std::int32_t p : s.breaks) {
            if (p < first)
                expected.insert(p);
            else if (p >= oldEnd)
                expected.insert(static_cast<std::int32_t>(p + delta));
            else if (p == first && keepsRewritten)
                expected.insert(p);
        }
        const bool explained = now == expected;
        if (!explained) {
            std::ostringstream text;
            for (const std::int32_t p : s.breaks)
                text << p << " ";
            text << "-> ";
            for (const std::int32_t q : now)
                text << q << " ";
            RC_LOG() << "breakpoints " << text.str() << "\nbefore: " << VorbelRecordsText(s.breakRecords)
                     << "\nafter:  " << VorbelRecordsText(records) << "\n";
            RC_FAIL("breakpoints left their lines");
        }
    }
    s.toggledAt.reset();
    s.breaksRenewed = false;
    s.breaks = now;
    s.breakRecords = records;
}

// The undo history as the user walks it: a step that added to the history was taken from the
// lines the window had before it. Undos are followed by UndoOnce, a new history by HistoryBegins.
void FollowVorbelHistory(VorbelEditingSession& s, const std::string& records)
{
    const std::size_t depth = s.host->UndoDepth(s.window);
    if (depth == s.historyDepth + 1)
        s.undoSteps.push_back({s.historyRecords, s.edited});
    else
        RC_ASSERT(depth == s.historyDepth); // one step adds one undo, and nothing but an undo takes one away
    s.historyDepth = depth;
    s.historyRecords = records;
}

// The rules every state of the window keeps.
void CheckVorbelWindow(VorbelEditingSession& s)
{
    const std::string records = s.Records();
    const std::vector<ILLine> lines = VorbelLinesOf(records);
    RC_ASSERT(!lines.empty());
    const ILLine& trailing = lines.back();
    RC_ASSERT(ILGetText(trailing.instruction) == "NOP");
    RC_ASSERT(trailing.rows.get() == 1);
    RC_ASSERT(ILSectionFile::HasWholeLines(lines.data(), static_cast<std::uint32_t>(lines.size() - 1)));
    for (const ILLine& line : lines) {
        ILLine terminated = line;
        ILSectionFile::TerminateTexts(terminated);
        RC_ASSERT(std::memcmp(&terminated, &line, sizeof(ILLine)) == 0);
    }
    // The END line of the program stays out of a run-time edit (a program that has none may be given one).
    if (s.runBegin && VorbelEndLines(*s.runBegin) > 0)
        RC_ASSERT(VorbelEndLines(records) == VorbelEndLines(*s.runBegin));
    CheckVorbelBreakpoints(s, records, s.undone || s.host->UndoDepth(s.window) > s.historyDepth);
    FollowVorbelHistory(s, records);
    s.edited.reset();
    s.undone = false;
}

void AfterVorbelEdit(VorbelEditingSession& s)
{
    ++zarvo::test::OperationsRun();
    CheckVorbelWindow(s);
}

// The program's declarations as its variable list holds them: each name with its kind and type (an
// instance's block, an array's count and element type), in the list's order.
std::vector<std::string> VorbelDeclarations(VorbelEditingSession& s)
{
    std::vector<std::string> declared;
    const std::uint32_t count = s.host->MemCount(ILHost::kVariableArray, s.window);
    if (count == 0)
        return declared;
    RC_ASSERT(s.host->MemRecordSize(ILHost::kVariableArray, s.window) == sizeof(ILVariableRecord));
    const ILBlockId block = s.host->MemRead(ILHost::kVariableArray, s.window, 0, count);
    const ILBlockView view = s.host->BlockLock(block);
    RC_ASSERT(view.data);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto record = ILLoadRecord<ILVariableRecord>(view.data + std::size_t{i} * sizeof(ILVariableRecord));
        std::string text = ILGetText(record.name) + " " + std::to_string(record.kind.get()) + " " +
                           std::to_string(record.typeCode.get());
        if (record.typeCode.get() == 27)
            text += " " + ILGetText(record.fbType);
        if (record.typeCode.get() == 23)
            text += " " + std::to_string(record.arrayCount.get()) + " " + std::to_string(record.elementType.get());
        declared.push_back(text);
    }
    s.host->BlockUnlock(block);
    return declared;
}

void CheckVorbelSaved(VorbelEditingSession& s)
{
    const auto stored = VorbelReadSection(s.path);
    RC_ASSERT(stored.has_value());
    RC_ASSERT(stored->records == VorbelStoredPart(s.Records()));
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
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        const VorbelTypedStatement& statement = kVorbelRandomStatements[which];
        QComboBox* box = s.StatementBox();
        RC_ASSERT(box != nullptr);
        s.acceptDialogs = accept;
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
        AfterVorbelEdit(s);
        CheckVorbelEnteredAsTyped(statement, before, s.Records(), s.host->UndoDepth(s.window) > depth, entryPoint);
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

struct VorbelPasteIntoSecondWindow : VorbelCommand {
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        if (s.second == 0) {
            RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.secondPath)));
            s.second = s.frame->GetActiveILWindow();
            RC_ASSERT(s.second != s.window);
        } else {
            s.Activate(s.second);
        }
        s.RunMenuCommand(ilcmd::kPaste);
        const std::string records = VorbelWindowRecords(*s.host, s.second);
        const std::vector<ILLine> lines = VorbelLinesOf(records);
        RC_ASSERT(!lines.empty());
        RC_ASSERT(ILGetText(lines.back().instruction) == "NOP");
        RC_ASSERT(ILSectionFile::HasWholeLines(lines.data(), static_cast<std::uint32_t>(lines.size() - 1)));
        s.Activate(s.window);
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override { os << "paste into the second window"; }
};

// The declarations rule: the second program, saved, closed and opened again, names nothing it does
// not declare (what the pastes brought was declared with them).
void CheckVorbelPastedProgramReopensDeclared(VorbelEditingSession& s)
{
    s.Activate(s.second);
    RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
    const std::string shown = VorbelWindowRecords(*s.host, s.second);
    RC_ASSERT(s.frame->CloseILWindow(s.second));
    RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.secondPath)));
    s.second = s.frame->GetActiveILWindow();
    RC_ASSERT(VorbelWindowRecords(*s.host, s.second) == shown);
    const std::vector<std::string> undeclared = s.host->UndeclaredNames(s.second);
    if (!undeclared.empty()) {
        RC_LOG() << "undeclared: " << undeclared.front() << "\nrows: " << VorbelRecordsText(shown) << "\n";
        RC_FAIL("the pasted program opens with an undeclared name");
    }
}

// Lines that name an instance's member and an array's element, copied from a program of their own
// (which declares the instance and the array in its declarations file) into the second window:
// after its save the second program opens again with no undeclared name, the declarations having
// come with the lines.
const char* const kVorbelRandomMemberLines[] = {"TSD.Q", "TSD.ET", "LEVELS[3]", "LEVELS[I]", "LAMP_TEST"};

struct VorbelPasteMemberAndArrayLines : VorbelCommand {
    std::size_t line = *rc::gen::inRange<std::size_t>(0, std::size(kVorbelRandomMemberLines));
    void checkPreconditions(const VorbelEditingModel& m) const override { RC_PRE(!m.runTimeEdit && !m.debugging); }
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        ++zarvo::test::OperationsRun();
        const QString members = s.dir.filePath(QStringLiteral("members.src"));
        if (s.members == 0) {
            std::vector<ILLine> lines;
            for (const char* operand : kVorbelRandomMemberLines)
                lines.push_back(ILMakeLine(1, "LD", operand));
            const auto image = VorbelProgramWithLines(s.path, lines);
            RC_ASSERT(image.has_value());
            VorbelEditingSession::WriteFile(members.toStdString(), *image);
            const std::string declarations = "vorbel-declarations 1\nvariable TSD 0 27 TON\n"
                                             "variable LEVELS 0 23 10 6\nvariable LAMP_TEST 0 0\n";
            VorbelEditingSession::WriteFile(members.toStdString() + ".var",
                                            std::vector<std::uint8_t>(declarations.begin(), declarations.end()));
            RC_ASSERT(s.frame->OpenProgram(members));
            s.members = s.frame->GetActiveILWindow();
        }
        s.Activate(s.members);
        QAbstractScrollArea* rows = s.Rows(s.members);
        rows->setFocus();
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(rows, &home);
        for (std::size_t i = 0; i < line; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(rows, &down);
        }
        RC_ASSERT(s.RunMenuCommand(ilcmd::kCopy));
        if (s.second == 0) {
            RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.secondPath)));
            s.second = s.frame->GetActiveILWindow();
        }
        s.Activate(s.second);
        s.RunMenuCommand(ilcmd::kPaste);
        CheckVorbelPastedProgramReopensDeclared(s);
        s.Activate(s.window);
        CheckVorbelWindow(s);
    }
    void show(std::ostream& os) const override
    {
        os << "paste \"LD " << kVorbelRandomMemberLines[line] << "\" from a program of its own into the second window";
    }
};

// One undo: exactly the lines before the last step still in the history, or, during a run-time
// edit, a refusal that leaves the lines and the history as they were (the step would take away or
// bring back END). False when it was refused.
bool UndoOnce(VorbelEditingSession& s)
{
    const std::size_t depth = s.host->UndoDepth(s.window);
    RC_ASSERT(depth == s.undoSteps.size());
    const std::string before = s.Records();
    // An undo puts back the lines its step took away in place of those the step put in.
    if (depth > 0 && s.undoSteps.back().edited) {
        const VorbelEditingSession::EditedLines step = *s.undoSteps.back().edited;
        s.edited = VorbelEditingSession::EditedLines{step.first, step.count, step.replaced, step.rewritten};
    }
    if (!s.RunMenuCommand(ilcmd::kUndo)) {
        // Greyed only with nothing to undo, or while the window shows the PLC (monitoring, debugging).
        RC_ASSERT(depth == 0u || s.host->gRnMode() != 0);
        s.edited.reset();
        CheckVorbelWindow(s);
        return false;
    }
    const std::size_t after = s.host->UndoDepth(s.window);
    const std::string records = s.Records();
    if (depth > 0 && after == depth && s.runBegin) {
        // Refused for the END line only: the step's undo would take one away or bring one back.
        const VorbelEditingSession::UndoStep& step = s.undoSteps.back();
        RC_ASSERT(step.edited.has_value());
        if (!VorbelUndoMovesEnd(VorbelLinesOf(before), VorbelLinesOf(step.records), step.edited->first,
                                step.edited->replaced, step.edited->count)) {
            RC_LOG() << "lines: " << VorbelRecordsText(before)
                     << "\nthe step was taken from: " << VorbelRecordsText(step.records) << "\n";
            RC_FAIL("an undo that moves no END line was refused during a run-time edit");
        }
        RC_ASSERT(records == before);
        s.edited.reset();
        CheckVorbelWindow(s);
        return false;
    }
    RC_ASSERT(after == (depth > 0 ? depth - 1 : 0));
    if (depth > 0) {
        if (records != s.undoSteps.back().records) {
            RC_LOG() << "undo gave: " << VorbelRecordsText(records)
                     << "\nthe step was taken from: " << VorbelRecordsText(s.undoSteps.back().records) << "\n";
        }
        RC_ASSERT(records == s.undoSteps.back().records);
        s.undoSteps.pop_back();
    } else {
        RC_ASSERT(records == before);
    }
    s.historyDepth = after;
    s.historyRecords = records;
    s.undone = depth > 0;
    CheckVorbelWindow(s);
    return true;
}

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
        // A label or a whole-line comment has no code to stop at, nor has the end after RET: the
        // window says so and sets nothing. Nor is one set past the environment's 32.
        const std::string instruction = ILGetText(lines[caret].instruction);
        const bool refused =
            instruction == "#" || instruction == "^^" ||
            (caret + 1 == lines.size() && caret > 0 && ILGetText(lines[caret - 1].instruction) == "RET") ||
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
                    VorbelTypeStatement, VorbelCaretKey, VorbelInsertKey, VorbelEditCommand,
                    VorbelPasteIntoSecondWindow, VorbelUndo, VorbelUndoAll, VorbelSave, VorbelCloseAndReopen,
                    VorbelBeginRunTimeEdit, VorbelEndRunTimeEdit, VorbelBeginDebugging, VorbelToggleBreakpoint,
                    VorbelEndDebugging, VorbelPasteMemberAndArrayLines>());
        },
        1000, 60);
}
