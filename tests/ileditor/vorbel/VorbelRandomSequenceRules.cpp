// The rules the IL editor's random sequences check after each operation, none of which needs an
// expected value: the window's records stay whole lines, a save stores what is shown, an undo gives
// back exactly the lines before its step, an edit changes only the lines it was made on, and the
// breakpoints stay on their lines. The operations themselves are in VorbelRandomSequenceTest.cpp.
#include "tests/ileditor/vorbel/VorbelEditingSession.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/files/ILSectionFile.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/ILCommandIds.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTypedStatements.h"
#include "tests/support/RandomSequences.h"

#include <rapidcheck.h>

#include <QMdiSubWindow>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int VorbelEndLines(const std::string& records)
{
    const std::vector<ILLine> lines = VorbelLinesOf(records);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const ILLine& line) { return ILGetText(line.instruction) == "END"; }));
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

} // namespace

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
    // A program never holds a line its declarations refuse: every line of every open program is one
    // the entry would take, typed there now (its own check, through the plug-in). The program the
    // member and element lines are copied from is written by the test as it stands, lines the entry
    // refuses among them on purpose (the pastes must refuse them too); no edit reaches it.
    for (const ILWindowId open : {s.window, s.second, s.third}) {
        if (open == 0)
            continue;
        const auto refused = s.host->RefusedLines(open);
        VorbelReached(std::string("every line taken: ") + (open == s.window ? "the edited program" : "another"));
        if (!refused.empty()) {
            RC_LOG() << "line " << refused.front().line << " refused (" << refused.front().messageId
                     << "): " << VorbelRecordsText(VorbelWindowRecords(*s.host, open)) << "\n";
            RC_FAIL("a program holds a line the entry refuses under its declarations");
        }
    }
    s.edited.reset();
    s.undone = false;
}

void CheckVorbelSaved(VorbelEditingSession& s)
{
    const auto stored = VorbelReadSection(s.path);
    RC_ASSERT(stored.has_value());
    RC_ASSERT(stored->records == VorbelStoredPart(s.Records()));
}

std::vector<std::string> VorbelDeclaredIn(VorbelEditingSession& s, ILWindowId window)
{
    std::vector<std::string> declared;
    const std::uint32_t count = s.host->MemCount(ILHost::kVariableArray, window);
    if (count == 0)
        return declared;
    RC_ASSERT(s.host->MemRecordSize(ILHost::kVariableArray, window) == sizeof(ILVariableRecord));
    const ILBlockId block = s.host->MemRead(ILHost::kVariableArray, window, 0, count);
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

void CheckVorbelPastedProgramReopensDeclared(VorbelEditingSession& s, int target)
{
    ILWindowId& window = s.Target(target);
    s.Activate(window);
    RC_ASSERT(s.frame->RunCommand(ilcmd::kSaveProgram) == 1);
    const std::string shown = VorbelWindowRecords(*s.host, window);
    const std::vector<std::string> declared = VorbelDeclaredIn(s, window);
    RC_ASSERT(s.frame->CloseILWindow(window));
    RC_ASSERT(s.frame->OpenProgram(QString::fromStdString(s.TargetPath(target))));
    window = s.frame->GetActiveILWindow();
    RC_ASSERT(VorbelWindowRecords(*s.host, window) == shown);
    RC_ASSERT(VorbelDeclaredIn(s, window) == declared);
    const std::vector<std::string> undeclared = s.host->UndeclaredNames(window);
    if (!undeclared.empty()) {
        RC_LOG() << "undeclared: " << undeclared.front() << "\nrows: " << VorbelRecordsText(shown) << "\n";
        RC_FAIL("the pasted program opens with an undeclared name");
    }
}

// Lines that name an instance's member and an array's element, copied from a program of their own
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
