// Random operation sequences on the IL editor plug-in in the stand-in environment, through the
// entries its windows use: statements typed key by key into the statement box and entered, caret
// keys and Shift selections on the rows, the menu's editing commands, save, close and reopen, a
// second window to paste into, run-time edits and breakpoints of a debug session. After every
// operation the rules that need no expected values are checked: the window's records are whole
// lines ending in the trailing record, a save stores exactly them, save/reopen/save gives the same
// section, an undo only gives back lines the window had and undoing all of it gives the program as
// it was opened, an abandoned run-time edit gives back its begin and a commit saves what is shown,
// and breakpoints stay on their lines.
#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/shell/CQtMenuItems.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/RandomSequences.h"

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// What the user types: valid statements, labels, jumps, function-block calls, literals, comment
// marks, statements that open an entry dialog and lines the entry refuses.
constexpr std::array kVorbelRandomStatements = {
    "LD START",   "ANDN STOP", "st motor",  "OR %IX0.1", "LOOP:", "NEXT:",   "JMP LOOP",  "JMPC NEXT",
    "CAL T1",     "CAL C1",    "LD 5",      "LD T#5S",   "ADD 3", "/*",      "*/",        "END",
    "SEL STOP",   "LD",        "LD NOSUCH", "ST 5",      "S I",   "LD A B",  "XYZ START", "JMP",
    "LDN %QX0.0", "MAX 1 2",   "R MOTOR",   "LD 'TEXT'", "GT 10", "S MOTOR", "RET",       "LD DT#2020-01-01-00:00:00",
};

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

// The editor as the sequences drive it: vorbel on the real plug-in with the program open, and what
// the rules remember of the window's past.
class VorbelEditingSession : public CVorbelWithSample {
public:
    VorbelEditingSession()
    {
        const auto sample = VorbelReadSection(path);
        RC_ASSERT(sample.has_value());
        const std::vector<ILLine> lines = VorbelRandomProgram(VorbelLinesOf(sample->records));
        std::vector<std::uint8_t> image = VorbelFileBytes(path);
        const auto offset = ILSectionFile::ProgramSectionOffset(image.data(), image.size(), 0);
        RC_ASSERT(offset.has_value());
        const auto spliced = ILSectionFile::Splice(
            image, *offset, ILSectionFile::Build(lines.data(), static_cast<std::uint32_t>(lines.size())));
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
        seen = {opened};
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
    std::string opened;                         // the lines the undo history started from
    std::set<std::string> seen;                 // every state of the lines since then
    std::optional<std::string> runBegin;        // the lines at the open run-time edit's begin
    std::map<std::size_t, std::int32_t> breaks; // the program's breakpoints: record slot, line
    std::string breakRecords;                   // the lines they were checked against
    bool acceptDialogs = false;
    bool breakToggled = false; // breakpoints were set or taken away on purpose since the last check
    // The last edit was a paste. A paste over a selected block takes the block's lines away and puts
    // the pasted ones in their place, so breakpoints on the block go; where the pasted lines equal
    // the ones they replaced, the lines show no change, and the block cannot be told from them.
    bool pasted = false;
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

// The breakpoints of the program, by their slot in the environment's list.
std::map<std::size_t, std::int32_t> VorbelBreakpoints(VorbelEditingSession& s)
{
    std::map<std::size_t, std::int32_t> breaks;
    const ILBlockId block = s.host->gRhBreakMem();
    const ILBlockView view = s.host->BlockLock(block);
    if (!view.data)
        return breaks;
    for (std::size_t i = 0; i < view.size / sizeof(ILBreakRecord); ++i) {
        const auto record = ILLoadRecord<ILBreakRecord>(view.data + i * sizeof(ILBreakRecord));
        if (record.active && ILGetText(record.path) == s.path)
            breaks[i] = record.position;
    }
    s.host->BlockUnlock(block);
    return breaks;
}

std::multiset<std::int32_t> VorbelBreakpointLines(VorbelEditingSession& s)
{
    std::multiset<std::int32_t> lines;
    for (const auto& [slot, line] : VorbelBreakpoints(s))
        lines.insert(line);
    return lines;
}

// Breakpoints stay on their lines: each is on the first record of a line or on the trailing row, and from one state of
// the lines to the next, a breakpoint before the change keeps its index, one after it moves with the lines after it,
// and one inside it may go or stay inside. Equal neighbours make the change's place ambiguous: every place that
// explains the two states is tried.
void CheckVorbelBreakpoints(VorbelEditingSession& s, const std::string& records)
{
    const std::map<std::size_t, std::int32_t> now = VorbelBreakpoints(s);
    const std::vector<ILLine> lines = VorbelLinesOf(records);
    for (const auto& [slot, line] : now) {
        RC_ASSERT(line >= 0);
        RC_ASSERT(static_cast<std::size_t>(line) < lines.size()); // the trailing row takes one too (the scan's end)
        RC_ASSERT(ILGetText(lines[static_cast<std::size_t>(line)].instruction) != "@");
    }
    if (!s.breakToggled) {
        const std::vector<ILLine> before = VorbelLinesOf(s.breakRecords);
        const auto same = [](const ILLine& a, const ILLine& b) { return std::memcmp(&a, &b, sizeof(ILLine)) == 0; };
        const std::size_t oldN = before.size();
        const std::size_t newN = lines.size();
        std::size_t prefix = 0;
        while (prefix < oldN && prefix < newN && same(before[prefix], lines[prefix]))
            ++prefix;
        std::size_t suffix = 0;
        while (suffix < oldN && suffix < newN && same(before[oldN - 1 - suffix], lines[newN - 1 - suffix]))
            ++suffix;
        const auto delta = static_cast<std::int64_t>(newN) - static_cast<std::int64_t>(oldN);
        for (const auto& [slot, was] : s.breaks) {
            const auto it = now.find(slot);
            bool explained = false;
            for (std::size_t k = 0; k <= prefix && !explained; ++k) {
                const std::size_t tail = std::min({suffix, oldN - k, newN - k});
                const std::int64_t p = was;
                const bool inChange = p >= static_cast<std::int64_t>(k) && p < static_cast<std::int64_t>(oldN - tail);
                if (it == now.end()) {
                    explained = inChange || (s.pasted && oldN == newN && prefix == oldN);
                    continue;
                }
                const std::int64_t q = it->second;
                explained =
                    (p < static_cast<std::int64_t>(k) && q == p) ||
                    (p >= static_cast<std::int64_t>(oldN - tail) && q == p + delta) ||
                    (inChange && q >= static_cast<std::int64_t>(k) && q < static_cast<std::int64_t>(newN - tail));
            }
            if (!explained) {
                RC_LOG() << "breakpoint at " << was << " now " << (it == now.end() ? -1 : it->second)
                         << "\nbefore: " << VorbelRecordsText(s.breakRecords)
                         << "\nafter:  " << VorbelRecordsText(records) << "\n";
            }
            RC_ASSERT(explained);
        }
    }
    s.breakToggled = false;
    s.pasted = false;
    s.breaks = now;
    s.breakRecords = records;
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
    CheckVorbelBreakpoints(s, records);
}

// An edit of the lines: the new state joins those an undo may give back.
void AfterVorbelEdit(VorbelEditingSession& s)
{
    ++zarvo::test::OperationsRun();
    CheckVorbelWindow(s);
    s.seen.insert(s.Records());
}

void CheckVorbelSaved(VorbelEditingSession& s)
{
    const auto stored = VorbelReadSection(s.path);
    RC_ASSERT(stored.has_value());
    RC_ASSERT(stored->records == VorbelStoredPart(s.Records()));
}

struct VorbelTypeStatement : VorbelCommand {
    std::size_t which = *rc::gen::inRange<std::size_t>(0, kVorbelRandomStatements.size());
    bool accept = *rc::gen::arbitrary<bool>();
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        QComboBox* box = s.StatementBox();
        RC_ASSERT(box != nullptr);
        s.acceptDialogs = accept;
        box->lineEdit()->setFocus();
        box->lineEdit()->clear(); // a refused statement stays in the box
        VorbelTypeKeys(box, QString::fromUtf8(kVorbelRandomStatements[which]));
        VorbelPressEnter(box);
        AfterVorbelEdit(s);
    }
    void show(std::ostream& os) const override
    {
        os << "type \"" << kVorbelRandomStatements[which] << "\"" << (accept ? " (dialog: Enter)" : "");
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

// The editing commands of the menu (the keys' shortcuts run the same commands).
struct VorbelEditCommand : VorbelCommand {
    int nID = *rc::gen::element(ilcmd::kCopy, ilcmd::kCut, ilcmd::kPaste, ilcmd::kDelete, ilcmd::kDeleteLine);
    void run(const VorbelEditingModel&, VorbelEditingSession& s) const override
    {
        s.pasted = nID == ilcmd::kPaste;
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

// One undo: a step back to lines the window had before, or, during a run-time edit, a refusal that
// leaves the lines and the history as they were (the step would take away or bring back END). False
// when it was refused.
bool UndoOnce(VorbelEditingSession& s)
{
    const std::size_t depth = s.host->UndoDepth(s.window);
    const std::string before = s.Records();
    if (!s.RunMenuCommand(ilcmd::kUndo)) {
        // Greyed only with nothing to undo, or while the window shows the PLC (monitoring, debugging).
        RC_ASSERT(depth == 0u || s.host->gRnMode() != 0);
        return false;
    }
    CheckVorbelWindow(s);
    const std::size_t after = s.host->UndoDepth(s.window);
    if (depth > 0 && after == depth && s.runBegin) {
        RC_ASSERT(s.Records() == before);
        return false;
    }
    RC_ASSERT(after == (depth > 0 ? depth - 1 : 0));
    RC_ASSERT(s.seen.count(s.Records()) == 1u); // only lines the window had before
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
        const auto first = VorbelReadSection(s.path);
        s.Activate(s.window);
        RC_ASSERT(s.frame->CloseILWindow(s.window));
        RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.path)));
        s.window = s.frame->GetActiveILWindow();
        RC_ASSERT(s.window != 0u);
        RC_ASSERT(s.Records() == shown);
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
            // The breakpoints of the begin come back, perhaps in other slots of the environment's
            // list, which the slot-by-slot rule would take for breakpoints gone and new ones set.
            s.breakToggled = true;
            if (beginBreaks)
                RC_ASSERT(VorbelBreakpointLines(s) == *beginBreaks);
        }
        CheckVorbelWindow(s);
        if (abandon) {
            // The program of the begin, in the window and in the file, with nothing left to undo.
            RC_ASSERT(s.Records() == begin);
            const auto stored = VorbelReadSection(s.path);
            RC_ASSERT(stored.has_value());
            RC_ASSERT(stored->records == VorbelStoredPart(begin));
            s.HistoryBegins();
        } else {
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
        s.RunMenuCommand(ilcmd::kToggleBreakpoint);
        s.breakToggled = true;
        s.runBeginBreaks.reset();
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
        s.breakToggled = true;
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

TEST(VorbelRandomSequences, EditingKeepsWholeLinesSavesWhatIsShownAndUndoesOnlyToEarlierLines)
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
                rc::state::gen::execOneOfWithArgs<VorbelTypeStatement, VorbelCaretKey, VorbelEditCommand,
                                                  VorbelPasteIntoSecondWindow, VorbelUndo, VorbelUndoAll, VorbelSave,
                                                  VorbelCloseAndReopen, VorbelBeginRunTimeEdit, VorbelEndRunTimeEdit,
                                                  VorbelBeginDebugging, VorbelToggleBreakpoint, VorbelEndDebugging>());
        },
        1000, 60);
}
