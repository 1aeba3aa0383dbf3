/*
 * Runs short Lua scripts and checks the block of integers each one leaves behind. A block goes in
 * through SetParameter, Progress runs the script text on it, and GetParameter gives it back with
 * the leaving terminal in the result slot, or -1 there after a failure. The CScriptHost outlives
 * the single CScripProcess and holds the compiled scripts, the memory limit and the instruction
 * budgets. Tests that reuse one host therefore also check that a run does not spoil the next.
 */
#include "platform/script/CScripProcess.h"
#include "platform/script/CScriptHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

// The scripts see this value as NO_PHASE. It marks the static query, which asks for the partner of
// a terminal with no signal present, and it is far from the phases 0 to 2 used here.
constexpr std::int32_t kNoPhase = 2147483647;

// The example scripts of docs/element-scripts.md.
const char* const kContact = R"(
if phase == NO_PHASE then return 1 - terminal end
if state == 1 then return 1 - terminal end
return NONE
)";
// Joins terminals 0 and 1 whatever the state or phase; a terminal beyond them gets NONE, which is
// -1.
const char* const kCoil = R"(
if terminal == 0 then return 1 end
if terminal == 1 then return 0 end
return NONE
)";
// Remembers the phase seen at each terminal in var[0] to var[2] and sets the direction in var[3]
// once terminals 0 and 1 hold different phases. Phases 2 then 0 give (2 + 1) % 3 = 0, which
// matches, so the direction is 0; phases 0 then 2 give 1, which does not, so it is 1. ENDS_HERE
// reaches the block as 255.
const char* const kMotor = R"(
if phase == NO_PHASE then return NONE end
if terminal <= 2 and phase <= 3 then
  var[terminal] = phase
  local a, b = var[0], var[1]
  if a >= 0 and b >= 0 and a ~= b then
    if (a + 1) % 3 == b then var[3] = 0 else var[3] = 1 end
  end
end
return ENDS_HERE
)";
// Flipping the lowest bit pairs each even terminal with the odd one after it: 2 becomes 3 and 5
// becomes 4.
const char* const kPassThrough = "return terminal ~ 1";
// Terminal 0 is the common one, joined to 1 when operated and to 2 at rest. In the static query
// both 1 and 2 name 0 as partner, while 0 can name only one and answers 1.
const char* const kChangeover = R"(
if terminal == 0 then
  if phase == NO_PHASE or state == 1 then return 1 else return 2 end
end
if terminal == 1 then
  if phase == NO_PHASE or state == 1 then return 0 else return NONE end
end
if terminal == 2 then
  if phase == NO_PHASE or state == 0 then return 0 else return NONE end
end
return NONE
)";

ScriptBlock MakeBlock(std::int32_t state, std::int32_t terminal, std::int32_t phase)
{
    ScriptBlock b{};
    b[ScriptSlot::nState] = state;
    b[ScriptSlot::nTerminal] = terminal;
    b[ScriptSlot::nResult] = -1;
    b[ScriptSlot::nPower] = 60;
    b[ScriptSlot::nMaxCurrent] = 1;
    b[ScriptSlot::nMaxVoltage] = 250;
    b[ScriptSlot::nVoltageIn] = 220;
    b[ScriptSlot::nCurrentIn] = 3;
    b[ScriptSlot::nVoltage] = 220;
    b[ScriptSlot::nCurrent] = 3;
    b[ScriptSlot::nPhase] = phase;
    // Variables start at -1, meaning not set yet. The motor script relies on this: its tests for a
    // >= 0 and b >= 0 hold it back until both phases have arrived.
    for (int i = 0; i < ScriptSlot::nVariableCount; ++i)
        b[ScriptSlot::nFirstVariable + i] = -1;
    return b;
}

// Ignores what Progress returns, because a failed run shows as -1 in the result. A script that
// returns NONE gives the same -1, so a test that must tell the two apart has to call Progress
// itself.
std::int32_t RunOnce(CScriptHost& host, const std::string& script, ScriptBlock block)
{
    CScripProcess process(&host);
    process.SetParameter(block);
    process.Progress(script);
    return process.GetParameter()[ScriptSlot::nResult];
}

struct ResultCase {
    const char* what;
    const char* script;
    std::int32_t state;
    std::int32_t terminal;
    std::int32_t phase;
    std::int32_t expected;
};

class ScripProcessResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(ScripProcessResult, DecidesTheLeavingTerminal)
{
    const ResultCase& c = GetParam();
    // Each case gets its own host, so neither cached scripts nor a used-up budget can carry over
    // from another case.
    CScriptHost host;
    EXPECT_EQ(RunOnce(host, c.script, MakeBlock(c.state, c.terminal, c.phase)), c.expected) << c.what;
}

// In the pcall case the outer loop would catch the budget error again and again, so it ends only
// if that error passes through pcall. The recursion returns 1 + f() because a plain return f() is
// a tail call in Lua and would never fill the stack. The cases are named by index, since their
// descriptions contain spaces, which test names may not; inserting a case renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScripProcessResult,
    ::testing::Values(ResultCase{"open contact passes nothing", kContact, 0, 0, 0, -1},
                      ResultCase{"closed contact passes 0 to 1", kContact, 1, 0, 2, 1},
                      ResultCase{"closed contact passes 1 to 0", kContact, 1, 1, 2, 0},
                      ResultCase{"open contact still names its partner to the static query", kContact, 0, 1, kNoPhase,
                                 0},
                      ResultCase{"coil crosses from 0 to 1", kCoil, 0, 0, 0, 1},
                      ResultCase{"coil crosses from 1 to 0", kCoil, 0, 1, 2, 0},
                      ResultCase{"coil has no third terminal", kCoil, 0, 2, 2, -1},
                      ResultCase{"motor absorbs the signal", kMotor, 0, 1, 1, 255},
                      ResultCase{"motor answers the static query with none", kMotor, 0, 0, kNoPhase, -1},
                      ResultCase{"pass-through pairs 2 with 3", kPassThrough, 0, 2, 0, 3},
                      ResultCase{"pass-through pairs 5 with 4", kPassThrough, 0, 5, 0, 4},
                      ResultCase{"changeover at rest joins common and 2", kChangeover, 0, 0, 1, 2},
                      ResultCase{"changeover operated joins common and 1", kChangeover, 1, 0, 1, 1},
                      ResultCase{"changeover operated opens 2", kChangeover, 1, 2, 1, -1},
                      ResultCase{"result set as a global", "result = 4", 0, 0, 0, 4},
                      ResultCase{"returned value wins over the global", "result = 4 return 5", 0, 0, 0, 5},
                      ResultCase{"an integral float is an integer", "return 3.0", 0, 0, 0, 3},
                      ResultCase{"empty script leaves the result at -1", "", 0, 0, 0, -1},
                      ResultCase{"malformed script", "if then return 1", 0, 0, 0, -1},
                      ResultCase{"run-time error", "return nil + 1", 0, 0, 0, -1},
                      ResultCase{"result beyond 32 bits", "return 1 << 40", 0, 0, 0, -1},
                      ResultCase{"fractional result", "return 1.5", 0, 0, 0, -1},
                      ResultCase{"text result", "return '1'", 0, 0, 0, -1},
                      ResultCase{"endless loop stopped by the budget", "while true do end", 0, 0, 0, -1},
                      ResultCase{"budget error cannot be caught",
                                 "while true do pcall(function() while true do end end) end return 1", 0, 0, 0, -1},
                      ResultCase{"endless recursion", "local function f() return 1 + f() end return f()", 0, 0, 0, -1}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ScripProcess, MotorSetsVariable3FromThePhaseOrder)
{
    // Three steps of one motor: the variables persist between the calls of a step.
    struct Case {
        std::int32_t phase0, phase1, direction;
    };
    const Case cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {1, 0, 1}, {0, 2, 1}};
    CScriptHost host;
    for (const Case& c : cases) {
        CScripProcess process(&host);
        process.SetParameter(MakeBlock(0, 0, c.phase0));
        process.Progress(kMotor);
        EXPECT_EQ(process.GetParameter()[ScriptSlot::nFirstVariable + 3], -1) << "one phase does not turn it";
        // Carries the whole block over, so var[0] from the first call is still there when terminal
        // 1 reports its phase. Starting from a new block would reset it to -1, and no direction
        // would be found.
        ScriptBlock next = process.GetParameter();
        next[ScriptSlot::nTerminal] = 1;
        next[ScriptSlot::nPhase] = c.phase1;
        process.SetParameter(next);
        process.Progress(kMotor);
        EXPECT_EQ(process.GetParameter()[ScriptSlot::nFirstVariable + 3], c.direction) << c.phase0 << "," << c.phase1;
    }
}

TEST(ScripProcess, ScriptChangesVoltageCurrentStateAndVariables)
{
    CScriptHost host;
    CScripProcess process(&host);
    process.SetParameter(MakeBlock(0, 0, 1));
    // The starting block has 220 as input voltage and -1 in var[0], so the script yields 220 // 2
    // = 110 and -1 + 8 = 7. The input voltage itself must stay as it was.
    ASSERT_TRUE(process.Progress("voltage = voltage_in // 2; current = 77; state = 1; var[10] = var[0] + 8; return 1"));
    const ScriptBlock& out = process.GetParameter();
    EXPECT_EQ(out[ScriptSlot::nVoltage], 110);
    EXPECT_EQ(out[ScriptSlot::nCurrent], 77);
    EXPECT_EQ(out[ScriptSlot::nState], 1);
    EXPECT_EQ(out[ScriptSlot::nFirstVariable + 10], 7);
    EXPECT_EQ(out[ScriptSlot::nResult], 1);
    EXPECT_EQ(out[ScriptSlot::nVoltageIn], 220);
}

TEST(ScripProcess, FailedRunKeepsTheBlockButTheResult)
{
    CScriptHost host;
    CScripProcess process(&host);
    ScriptBlock in = MakeBlock(1, 0, 0);
    // Any value but -1 will do; it proves that the failed run resets the result rather than
    // leaving the old one.
    in[ScriptSlot::nResult] = 3;
    process.SetParameter(in);
    // Both assignments run before the error, yet neither may show in the block: changes reach it
    // only when the script finishes.
    EXPECT_FALSE(process.Progress("voltage = 1; var[3] = 9; error('stop')"));
    EXPECT_NE(process.GetLastError().find("stop"), std::string::npos);
    ScriptBlock expected = in;
    expected[ScriptSlot::nResult] = -1;
    EXPECT_EQ(process.GetParameter(), expected);
}

TEST(ScripProcess, ValuesThatAreNotIntegersFailTheRun)
{
    // The power operator gives a float in Lua. 2^31 is a whole number, but one more than a signed
    // 32-bit slot can hold, so it fails as well.
    const char* const scripts[] = {"var[3] = 'x'", "voltage = nil", "var = 5", "var[1] = 0.5", "state = 2^31"};
    CScriptHost host;
    for (const char* s : scripts) {
        CScripProcess process(&host);
        process.SetParameter(MakeBlock(0, 0, 0));
        EXPECT_FALSE(process.Progress(s)) << s;
        EXPECT_EQ(process.GetParameter()[ScriptSlot::nResult], -1) << s;
    }
}

TEST(ScripProcess, SandboxRefusesEverythingOutsideIt)
{
    // Pattern functions are refused even for trivial input such as gsub on one letter. A pattern
    // like twenty times 'a-' can backtrack for a very long time inside a single library call,
    // where counting Lua instructions does not help.
    const char* const scripts[] = {
        "io.open('/etc/passwd')",
        "os.exit(1)",
        "require('os')",
        "load('return 1')()",
        "dofile('/x')",
        "loadfile('/x')",
        "debug.traceback()",
        "collectgarbage()",
        "print('x')",
        "coroutine.create(print)",
        "package.loaded.os.exit()",
        "string.dump(function() end) load(x)",
        "math.floor = nil",
        "table.insert(math, 1)",
        "rawset(math, 'pi', 3)",
        "getmetatable('').__index.rep = nil",
        "setmetatable({}, {__gc = function() while true do end end})",
        "setmetatable(_ENV, {})",
        "string.find(('a'):rep(1000), ('a-'):rep(20) .. 'b')",
        "return ('a'):match('a')",
        "string.gsub('a', 'a', 'b')",
    };
    CScriptHost host;
    // The added return makes a breach visible: had math.floor = nil been allowed, the run would go
    // on and leave 1 instead of -1.
    for (const char* s : scripts)
        EXPECT_EQ(RunOnce(host, std::string(s) + " return 1", MakeBlock(0, 0, 0)), -1) << s;
    // The libraries are still intact for the next script.
    EXPECT_EQ(RunOnce(host, "return math.floor(math.pi) + #string.rep('a', 2)", MakeBlock(0, 0, 0)), 5);
    // Method calls on strings go through their shared metatable, which one of the scripts above
    // tried to damage.
    EXPECT_EQ(RunOnce(host, "return ('ab'):len()", MakeBlock(0, 0, 0)), 2);
    EXPECT_EQ(RunOnce(host, "return #string.format('%d-%s', 12, ('x'):upper())", MakeBlock(0, 0, 0)), 4);
}

TEST(ScripProcess, GlobalsDoNotLeakBetweenRuns)
{
    CScriptHost host;
    EXPECT_EQ(RunOnce(host, "leak = 5 return 0", MakeBlock(0, 0, 0)), 0);
    EXPECT_EQ(RunOnce(host, "if leak == nil then return 1 end return 2", MakeBlock(0, 0, 0)), 1);
    // The same cached chunk starts from fresh globals every time.
    const char* counter = "n = (n or 0) + 1 return n";
    // If the globals survived, the second run would find n = 1 and return 2.
    EXPECT_EQ(RunOnce(host, counter, MakeBlock(0, 0, 0)), 1);
    EXPECT_EQ(RunOnce(host, counter, MakeBlock(0, 0, 0)), 1);
}

TEST(ScripProcess, EachScriptTextIsCompiledOnce)
{
    CScriptHost host;
    for (int i = 0; i < 3; ++i) {
        RunOnce(host, kContact, MakeBlock(1, 0, 0));
        RunOnce(host, kCoil, MakeBlock(0, 0, 0));
        RunOnce(host, "if then", MakeBlock(0, 0, 0));
    }
    // Nine runs use three different texts. The malformed one counts too: its failure is
    // remembered, so it is not compiled again on every run.
    EXPECT_EQ(host.GetCompileCount(), 3u);
    EXPECT_EQ(host.GetCachedCount(), 3u);
}

TEST(ScripProcess, HostRecoversAfterBudgetAndMemoryFailures)
{
    CScriptHost host;
    // 4 MiB, far less than the 1 GiB string the first script asks for.
    host.SetMemoryLimit(std::size_t(4) << 20);
    EXPECT_EQ(RunOnce(host, "local s = string.rep('x', 1 << 30) return 1", MakeBlock(0, 0, 0)), -1);
    EXPECT_EQ(RunOnce(host, "local t = {} for i = 1, 1e9 do t[i] = i end return 1", MakeBlock(0, 0, 0)), -1);
    EXPECT_EQ(RunOnce(host, "while true do end", MakeBlock(0, 0, 0)), -1);
    EXPECT_EQ(RunOnce(host, kCoil, MakeBlock(0, 0, 0)), 1);
}

TEST(ScripProcess, BudgetCountsInstructions)
{
    CScriptHost host;
    // Ten empty loop passes fit into 1000 instructions; 100000 passes need at least one each and
    // cannot.
    host.SetInstructionBudget(1000);
    EXPECT_EQ(RunOnce(host, "for i = 1, 10 do end return 1", MakeBlock(0, 0, 0)), 1);
    EXPECT_EQ(RunOnce(host, "for i = 1, 100000 do end return 1", MakeBlock(0, 0, 0)), -1);
}

TEST(ScripProcess, LibraryCallsOfAstronomicalLengthEndWithinTheBudget)
{
    // Here a single call does the long work, so the budget must be charged for the library's own
    // loops. Repeating an empty string 2^50 times takes no memory either, so the memory limit
    // would not stop it. The __len functions make an empty table claim a huge length. In the last
    // script pcall may catch the first error, but the endless loop after it must still be stopped.
    const char* const scripts[] = {
        "string.rep('', 1 << 50)",
        "string.rep('', 1 << 50, '')",
        "table.move({}, 1, 1 << 50, 2)",
        "table.concat({}, '', 1 << 40, 1 << 50)",
        "table.unpack({}, 1, 1 << 40)",
        "table.insert(setmetatable({}, {__len = function() return 1 << 50 end}), 1, 0)",
        "table.remove(setmetatable({}, {__len = function() return 1 << 50 end}), 1)",
        "table.sort(setmetatable({}, {__len = function() return (1 << 31) - 2 end}))",
        "local ok = pcall(string.rep, '', 1 << 50) while true do end",
    };
    CScriptHost host;
    for (const char* s : scripts)
        EXPECT_EQ(RunOnce(host, std::string(s) + " return 1", MakeBlock(0, 0, 0)), -1) << s;
    // Costs inside the budget still run.
    EXPECT_EQ(RunOnce(host, "return #table.concat({string.rep('ab', 3), 'c'}, '-')", MakeBlock(0, 0, 0)), 8);
    // Sorting puts 1 first and the insert puts 4 at the end, so the sum is 5.
    EXPECT_EQ(
        RunOnce(host, "local t = {3, 1, 2} table.sort(t) table.insert(t, 4) return t[1] + t[4]", MakeBlock(0, 0, 0)),
        5);
}

TEST(ScripProcess, RunsOfOneStepShareTheStepBudget)
{
    // 3000 loop instructions each: the first run spends three of the step's five thousand, the second
    // runs out, and so does every run after it until the next step opens.
    const char* loop = "for i = 1, 3000 do end return 1";
    CScriptHost host;
    host.BeginStep(5000);
    EXPECT_EQ(RunOnce(host, loop, MakeBlock(0, 0, 0)), 1);
    EXPECT_EQ(RunOnce(host, loop, MakeBlock(0, 0, 0)), -1);
    // Even this tiny script fails, because what counts is the rest of the step's budget and not
    // the cost of the run.
    EXPECT_EQ(RunOnce(host, "return 1", MakeBlock(0, 0, 0)), -1);
    host.BeginStep(5000);
    EXPECT_EQ(RunOnce(host, loop, MakeBlock(0, 0, 0)), 1);
    host.EndStep();
    // Three runs need more than 9000 instructions together. They pass because after EndStep the
    // runs no longer draw on a common budget of 5000.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RunOnce(host, loop, MakeBlock(0, 0, 0)), 1);
}

TEST(ScripProcess, DefaultHostBelongsToTheCallingThread)
{
    // Each thread writes only its own element and the test reads them after both joins, so no lock
    // is needed.
    std::int32_t results[2] = {0, 0};
    auto work = [&](int k) {
        for (int i = 0; i < 200; ++i) {
            // Without a host argument the process takes the calling thread's own host. A Lua state
            // must not be used by two threads at once, so a host shared by both loops would need
            // locking.
            CScripProcess process;
            process.SetParameter(MakeBlock(1, k, 0));
            process.Progress(kContact);
            results[k] = process.GetParameter()[ScriptSlot::nResult];
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], 0);
}

} // namespace
