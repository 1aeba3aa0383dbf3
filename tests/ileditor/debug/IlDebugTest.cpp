// Debugging: breakpoints set and cleared with their limit and refusals, the step breaks of a step
// over, a run to the caret and a continue, the stop display and GetBreakPoint.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/debug/ILDebug.h"
#include "ileditor/files/ILStrings.h"
#include "tests/ileditor/monitor/IlMonitorTestWindow.h"

namespace {

class IlDebug : public IlMonitorWindow {
protected:
    // The base SetUp has to run first. The qualified calls reach CMemoryHost's own getters even
    // where the host's class overrides them; the blocks they return are kept in members that the
    // tests read back through Record.
    void SetUp() override
    {
        IlMonitorWindow::SetUp();
        host.m_inProject = 1;
        host.m_breakMem = host.CMemoryHost::gRhBreakMem();
        host.m_breaked = host.CMemoryHost::gRhBreaked();
    }
    // Brings the window into debugging in the order it needs: program loaded, monitoring started,
    // host in mode 2, then the start message, after which the window's own mode must be 2 too. A
    // failed ASSERT leaves this helper, not the calling test.
    void Begin(const std::vector<std::pair<const char*, const char*>>& program)
    {
        Load(program);
        ASSERT_EQ(StartMonitoring(), 1);
        host.SetMode(2);
        view->sendMessage(ilmsg::kDebugStart, 0, 0);
        ASSERT_EQ(State().mode, 2);
    }
    // The message carries no line, so the caret has to be placed first. The answer is 1 for
    // setting and for clearing, and 0 when the line or the state refuses a breakpoint.
    std::intptr_t Toggle(std::uint32_t line)
    {
        SetCaret(line);
        return lines->sendMessage(ilcmd::kMsgToggleBreakpoint, 0, 0);
    }
    // The PLC stopped at line of this window's program.
    void StopAt(std::int32_t line)
    {
        // The pair 3 and INST7 matches what a breakpoint record of this window holds, and
        // GetBreakPoint is later asked about the same pair.
        host.SetStop(window->id, line, 3, "INST7");
        view->sendMessage(ilmsg::kBreaked, 0, 0);
    }
    // Returns a copy, so the record stays usable after the block is unlocked. The index counts
    // whole records and must lie inside the block.
    ILBreakRecord Record(ILBlockId block, int index)
    {
        const ILBlockView bytes = host.BlockLock(block);
        const ILBreakRecord r = ILLoadRecord<ILBreakRecord>(bytes.data + index * sizeof(ILBreakRecord));
        host.BlockUnlock(block);
        return r;
    }
    // Keeps the order of the entries, so comparing with {2, 4} also checks which target was
    // written first.
    std::vector<std::int32_t> ActiveStepBreaks()
    {
        std::vector<std::int32_t> out;
        for (int k = 0; k < kILBreakEntries; ++k) {
            const ILBreakRecord r = Record(host.gRhStepBreakMem(), k);
            if (r.active) {
                out.push_back(r.position);
            }
        }
        return out;
    }
    // Counts the commands sent to the communication window with this wParam; the same command sent
    // to another window is left out.
    std::size_t RunCommands(std::intptr_t command)
    {
        std::size_t n = 0;
        for (const auto& sent : host.SentMessages(ilmsg::kCommand)) {
            n += sent.to == ILHost::kILCommWindow && sent.wParam == command ? 1 : 0;
        }
        return n;
    }
    const std::vector<std::pair<const char*, const char*>> m_jumps = {{"LD", "START"}, {"JMPC", "L1"}, {"ST", "MOTOR"},
                                                                      {"#", "L1"},     {"LD", "STOP"}, {"ST", "I"}};
};

TEST_F(IlDebug, ToggleTwiceSetsAndRemovesTheBreakpoint)
{
    Begin(m_jumps);
    EXPECT_EQ(Toggle(2), 1);
    EXPECT_EQ(State().breakCount, 1u);
    EXPECT_EQ(State().breakLines[0], 2);
    const ILBreakRecord set = Record(host.m_breakMem, 0);
    EXPECT_EQ(set.active, 1);
    EXPECT_EQ(set.position.get(), 2);
    EXPECT_EQ(set.resource, 3);
    EXPECT_EQ(ILGetText(set.instance), "INST7");
    EXPECT_EQ(ILGetText(set.path), path);
    // The same line again clears the entry: the count falls to 0 and the mark goes back to -1, the
    // value for no line.
    EXPECT_EQ(Toggle(2), 1);
    EXPECT_EQ(State().breakCount, 0u);
    EXPECT_EQ(State().breakLines[0], -1);
    EXPECT_EQ(Record(host.m_breakMem, 0).active, 0);
}

TEST_F(IlDebug, ThirtyThirdBreakpointIsRefusedWithoutAMessage)
{
    Begin(std::vector<std::pair<const char*, const char*>>(40, {"LD", "START"}));
    for (std::uint32_t line = 0; line < 32; ++line) {
        ASSERT_EQ(Toggle(line), 1) << line;
    }
    EXPECT_EQ(State().breakCount, 32u);
    EXPECT_EQ(Toggle(32), 0);
    EXPECT_EQ(State().breakCount, 32u);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(IlDebug, LinesWithoutCodeAndTheTrailingRecordAfterRetRefuseABreakpoint)
{
    Begin({{"LD", "START"}, {"#", "L1"}, {"RET", ""}});
    EXPECT_EQ(Toggle(1), 0);
    EXPECT_EQ(Toggle(3), 0) << "the trailing record after a closing RET";
    ASSERT_EQ(host.Messages().size(), 2u);
    EXPECT_EQ(host.Messages()[0].stringId, 15482);
    EXPECT_EQ(State().breakCount, 0u);
}

// Regression: END and the empty row after the program took a breakpoint (and a run to the caret
// stopped there), where the single steps then refused to go on (15483); they are refused as a row
// without code is.
TEST_F(IlDebug, EndAndTheEmptyRowAfterItRefuseABreakpointAndARunToTheCaret)
{
    Begin({{"LD", "START"}, {"ST", "MOTOR"}, {"END", ""}});
    StopAt(0);
    for (const std::uint32_t line : {2u, 3u}) {
        SCOPED_TRACE(line);
        // Messages pile up over both passes, so the count is taken first. The toggle and the run
        // to the caret then add one each, at told and told + 1.
        const std::size_t told = host.Messages().size();
        EXPECT_EQ(Toggle(line), 0);
        EXPECT_EQ(State().breakCount, 0u);
        SetCaret(line);
        EXPECT_EQ(lines->sendMessage(ilcmd::kMsgDebug4147, 0, 0), 0);
        EXPECT_TRUE(ActiveStepBreaks().empty());
        ASSERT_EQ(host.Messages().size(), told + 2);
        EXPECT_EQ(host.Messages()[told].stringId, 15482);
        EXPECT_EQ(host.Messages()[told + 1].stringId, 15482);
    }
    EXPECT_EQ(Toggle(1), 1) << "the statement before END";
    EXPECT_EQ(State().breakCount, 1u);
}

// The empty row after a program without END is its end as well.
TEST_F(IlDebug, TheEmptyRowAfterAProgramWithoutEndRefusesABreakpoint)
{
    Begin({{"LD", "START"}, {"ST", "MOTOR"}});
    EXPECT_EQ(Toggle(2), 0);
    EXPECT_EQ(State().breakCount, 0u);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].stringId, 15482);
}

TEST_F(IlDebug, RefusedRegistrationLeavesNoBreakpointAndNoMark)
{
    Begin(m_jumps);
    // The toggle still answers 1 when the host refuses, so the refusal shows in the state instead:
    // no count, no mark, and an inactive entry with position -1.
    host.m_refuseRegistration = true;
    EXPECT_EQ(Toggle(2), 1);
    EXPECT_EQ(State().breakCount, 0u);
    EXPECT_EQ(State().breakLines[0], -1);
    EXPECT_EQ(Record(State().hBreakMem, 0).active, 0);
    EXPECT_EQ(Record(State().hBreakMem, 0).position.get(), -1);
}

TEST_F(IlDebug, BreakpointsWaitForDebugging)
{
    // Loads and monitors without Begin, so the window never gets the debug start and the toggle is
    // refused.
    Load(m_jumps);
    ASSERT_EQ(StartMonitoring(), 1);
    EXPECT_EQ(Toggle(2), 0);
    EXPECT_EQ(State().breakCount, 0u);
}

struct IlStepCase {
    // Becomes part of the test's name, so GoogleTest wants it unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<std::pair<const char*, const char*>> program;
    std::int32_t stop;
    std::vector<std::int32_t> targets; // empty: no run, message 15483
};

// Adds the parameter to the debug fixture, leaving IlDebug itself usable for the plain TEST_F
// cases.
class IlDebugStep : public IlDebug, public ::testing::WithParamInterface<IlStepCase> {};

TEST_P(IlDebugStep, StepOverSetsTheStepBreaksOfTheStopLine)
{
    const IlStepCase& c = GetParam();
    Begin(c.program);
    StopAt(c.stop);
    ASSERT_EQ(State().breakedLine, c.stop);
    const std::intptr_t answer = lines->sendMessage(ilcmd::kMsgStep, 0, 0);
    // This branch must return, since the checks below read targets[0].
    if (c.targets.empty()) {
        EXPECT_EQ(answer, 0);
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0].stringId, 15483);
        EXPECT_EQ(RunCommands(kILRunAfterStep), 0u);
        return;
    }
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(ActiveStepBreaks(), c.targets);
    EXPECT_EQ(State().stepLines[0], c.targets[0]);
    EXPECT_EQ(State().breakedLine, -1) << "the PLC runs";
    EXPECT_EQ(RunCommands(kILRunAfterStep), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IlDebugStep,
    ::testing::Values(
        IlStepCase{"JumpStopsOnTheNextLineAndAfterItsLabel",
                   {{"LD", "START"}, {"JMPC", "L1"}, {"ST", "MOTOR"}, {"#", "L1"}, {"LD", "STOP"}},
                   1,
                   {2, 4}},
        IlStepCase{"LabelLinesAreSkipped",
                   {{"LD", "START"}, {"ST", "MOTOR"}, {"#", "L1"}, {"#", "L2"}, {"LD", "STOP"}},
                   1,
                   {4}},
        IlStepCase{"RetBeforeEndTargetsTheEndWhenTheProgramEndsWithRet",
                   {{"LD", "START"}, {"RETC", ""}, {"ST", "MOTOR"}, {"END", ""}, {"LD", "I"}, {"RET", ""}},
                   1,
                   {3}},
        IlStepCase{"RetTargetsTheTrailingRecordOtherwise", {{"LD", "START"}, {"RETC", ""}, {"ST", "MOTOR"}}, 1, {3}},
        IlStepCase{"TheEndLineCannotBeSteppedOver", {{"LD", "START"}, {"END", ""}, {"LD", "I"}}, 1, {}}),
    [](const ::testing::TestParamInfo<IlStepCase>& info) { return std::string(info.param.name); });

TEST_F(IlDebug, StepOverToTheStopLinesCodeMovesTheStopWithoutRunning)
{
    Begin(m_jumps);
    // The next line shares the stop line's code, so there is nothing to run: the answer is 0, no
    // run command is sent, and the stop, the caret and the host's line all move from 4 to 5.
    host.m_codeOf[5] = 4; // line 5 compiles into line 4's code
    StopAt(4);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgStep, 0, 0), 0);
    EXPECT_EQ(State().breakedLine, 5);
    EXPECT_EQ(State().caretLine, 5u);
    EXPECT_EQ(host.gRBPLineNo(), 5u);
    EXPECT_EQ(RunCommands(kILRunAfterStep), 0u);
}

TEST_F(IlDebug, StopOnALabelShowsTheNextCodeLine)
{
    Begin(m_jumps);
    StopAt(3);
    EXPECT_EQ(State().breakedLine, 4);
    EXPECT_EQ(State().caretLine, 4u);
    EXPECT_EQ(host.gRBPLineNo(), 4u);
    EXPECT_EQ(Record(host.m_breaked, 0).position.get(), 4);
    EXPECT_EQ(host.gRhwndBreaked(), window->id);
}

TEST_F(IlDebug, RunToTheCaretSetsOneStepBreakThere)
{
    Begin(m_jumps);
    StopAt(0);
    SetCaret(4);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgDebug4147, 0, 0), 1);
    EXPECT_EQ(ActiveStepBreaks(), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(RunCommands(kILRunToCursor), 1u);
    SetCaret(3);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgDebug4147, 0, 0), 0) << "a label line has no code";
    EXPECT_EQ(host.Messages().back().stringId, 15482);
}

TEST_F(IlDebug, ContinueRunsUnlessTheNextLineIsABreakpointOfTheSameCode)
{
    Begin(m_jumps);
    ASSERT_EQ(Toggle(5), 1);
    StopAt(2);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgDebug4140, 0, 0), 1);
    EXPECT_EQ(State().breakedLine, -1);
    // Breakpoints on lines 4 and 5, which compile to the same code: the stop at 4 is shown there,
    // and continuing only moves it on to 5.
    ASSERT_EQ(Toggle(4), 1);
    host.m_codeOf[5] = 4;
    StopAt(4);
    ASSERT_EQ(State().breakedLine, 4);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgDebug4140, 0, 0), 0);
    EXPECT_EQ(State().breakedLine, 5) << "the stop moved to the breakpoint's line";
    EXPECT_EQ(host.gRBPLineNo(), 5u);
}

TEST_F(IlDebug, TaskThatMayNotRunRefusesTheCommands)
{
    Begin(m_jumps);
    StopAt(1);
    host.m_taskDisabled = true;
    EXPECT_EQ(Toggle(2), 0);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgStep, 0, 0), 0);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgDebug4147, 0, 0), 0);
    ASSERT_EQ(host.Messages().size(), 3u);
    for (const auto& message : host.Messages()) {
        EXPECT_EQ(message.stringId, 15378);
    }
    EXPECT_EQ(State().breakCount, 0u);
    EXPECT_EQ(State().breakedLine, 1);
}

TEST_F(IlDebug, StepIntoEntersOnlyTheUsersOwnBlocks)
{
    Begin({{"LD", "START"}, {"CAL", "T1"}, {"ST", "MOTOR"}});
    StopAt(1);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgContinue, 0, 0), 2) << "TON is no block of the user's";
    EXPECT_EQ(State().breakedLine, 1);
    host.m_userBlocks.insert("TON");
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgContinue, 0, 0), 1);
    const ILBreakRecord into = Record(host.gRhStepBreakMem(), 0);
    EXPECT_EQ(into.active, 1);
    EXPECT_EQ(into.position.get(), 0);
    EXPECT_EQ(ILGetText(into.libName), "TON");
    EXPECT_EQ(State().breakedLine, -1);
    // Stepping over the called program's end then says so with the environment's message.
    StopAt(2);
    host.SetBPLineNo(3);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgStep, 0, 0), 0);
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().back().stringId, kILStrStepIntoEnd);
    EXPECT_EQ(lines->sendMessage(ilcmd::kMsgStep, 0, 0), 0);
    EXPECT_EQ(host.Messages().back().stringId, 15483) << "the step into was reported once";
}

TEST_F(IlDebug, GetBreakPointTellsWhetherThePlcStandsInTheWindowsProgram)
{
    Begin(m_jumps);
    // No stop in this program could give 99, so reading 2 later proves that the call wrote the
    // line.
    std::uint32_t line = 99;
    EXPECT_EQ(GetBreakPoint(host, 0, window->id, line, "", 0), 0) << "not stopped";
    StopAt(2);
    EXPECT_EQ(GetBreakPoint(host, 0, window->id, line, "", 0), 1);
    EXPECT_EQ(line, 2u);
    // The second argument picks the comparison. With 0 the empty instance and resource 0 did not
    // matter; with 1 both must match the stop, so OTHER or resource 4 gives 0; with 2 even the
    // matching pair gives 0.
    EXPECT_EQ(GetBreakPoint(host, 1, window->id, line, "INST7", 3), 1);
    EXPECT_EQ(GetBreakPoint(host, 1, window->id, line, "OTHER", 3), 0);
    EXPECT_EQ(GetBreakPoint(host, 1, window->id, line, "INST7", 4), 0);
    EXPECT_EQ(GetBreakPoint(host, 2, window->id, line, "INST7", 3), 0);
}

} // namespace
