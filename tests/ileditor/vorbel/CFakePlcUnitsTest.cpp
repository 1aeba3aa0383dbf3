// The fake PLC running a program that calls user functions of the library: into a call, back to the
// line after it, and around the scan.
#include "ileditor/vorbel/CFakePlc.h"

#include <gtest/gtest.h>

namespace {

// A program of 5 positions whose position 2 calls GUARD, a function of 3 positions.
std::map<std::string, CFakePlc::Unit> ProgramCallingGuard()
{
    CFakePlc::Unit program;
    program.length = 5;
    program.calls[2] = "GUARD";
    CFakePlc::Unit guard;
    guard.length = 3;
    return {{"main.src", program}, {"GUARD", guard}};
}

using Places = std::vector<CFakePlc::Place>;

TEST(FakePlcUnits, RunsIntoACallAndBackToTheLineAfterIt)
{
    const auto units = ProgramCallingGuard();
    struct Case {
        const char* what;
        std::set<CFakePlc::Place> stops;
        Places stack;
    };
    const Case cases[] = {
        {"the call line itself", {{"main.src", 2}}, {{"main.src", 2}}},
        {"the function's first line", {{"GUARD", 0}}, {{"main.src", 2}, {"GUARD", 0}}},
        {"a later line of the function", {{"GUARD", 2}}, {{"main.src", 2}, {"GUARD", 2}}},
        {"the line after the call", {{"main.src", 3}}, {{"main.src", 3}}},
    };
    for (const Case& c : cases) {
        CFakePlc plc;
        ASSERT_TRUE(plc.RunUnits(units, "main.src", c.stops)) << c.what;
        EXPECT_EQ(plc.GetCallStack(), c.stack) << c.what;
        EXPECT_EQ(plc.GetRunState(), CFakePlc::RunState::breaked) << c.what;
    }
}

TEST(FakePlcUnits, GoesOnFromTheStopInsideTheFunction)
{
    const auto units = ProgramCallingGuard();
    CFakePlc plc;
    ASSERT_TRUE(plc.RunUnits(units, "main.src", {{"GUARD", 0}}));
    ASSERT_TRUE(plc.RunUnits(units, "main.src", {{"GUARD", 1}}));
    EXPECT_EQ(plc.GetCallStack(), (Places{{"main.src", 2}, {"GUARD", 1}}));
    // From the function's last line the run returns to the program; the scan ends and the next
    // one reaches the call's first line again.
    ASSERT_TRUE(plc.RunUnits(units, "main.src", {{"main.src", 3}}));
    EXPECT_EQ(plc.GetCallStack(), (Places{{"main.src", 3}}));
    const auto scans = plc.GetScanCount();
    plc.Run();
    ASSERT_TRUE(plc.RunUnits(units, "main.src", {{"GUARD", 0}}));
    EXPECT_EQ(plc.GetScanCount(), scans + 1);
}

TEST(FakePlcUnits, KeepsRunningWithoutAStopAndWhenTheProgramIsUnknown)
{
    CFakePlc plc;
    EXPECT_FALSE(plc.RunUnits(ProgramCallingGuard(), "main.src", {}));
    EXPECT_TRUE(plc.GetCallStack().empty());
    EXPECT_FALSE(plc.RunUnits(ProgramCallingGuard(), "other.src", {{"other.src", 0}}));
}

TEST(FakePlcUnits, AFunctionCallingItselfStopsNestingAndStillReturns)
{
    CFakePlc::Unit program;
    program.length = 3;
    program.calls[0] = "LOOP";
    CFakePlc::Unit loop;
    loop.length = 2;
    loop.calls[0] = "LOOP";
    CFakePlc plc;
    ASSERT_TRUE(plc.RunUnits({{"main.src", program}, {"LOOP", loop}}, "main.src", {{"main.src", 1}}));
    EXPECT_EQ(plc.GetCallStack(), (Places{{"main.src", 1}}));
}

} // namespace
