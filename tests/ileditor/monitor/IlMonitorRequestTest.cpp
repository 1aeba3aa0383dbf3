// The monitor request: which visible rows ask for values and with which entries, and when no
// request is built at all.
#include "ileditor/monitor/ILMonitor.h"
#include "tests/ileditor/monitor/IlMonitorTestWindow.h"

#include <QScrollBar>

namespace {

using IlMonitorRequest = IlMonitorWindow;

// Loads short programs, starts monitoring and compares the entries of the monitor block with the
// messages the host recorded. Starting returns 1 when a request was built and 0 when there was
// nothing to ask or an address was refused. A start may send more than one request, so tests of
// later actions take the message count first and compare its growth. Types and failing addresses
// are set on the host before the start, because building the request asks for them.
TEST_F(IlMonitorRequest, StartNamesTheVisibleOperandsInRowOrderAndAsksTheEnvironment)
{
    Load({{"LD", "START"},
          {"JMPC", "L1"},
          {"ST", "MOTOR"},
          {"#", "L1"},
          {"LD", "TABLE(I)"},
          {"CAL", "T1"},
          {"AND", "%IX0.1"},
          {"ST", "STOP"}});
    ASSERT_EQ(StartMonitoring(), 1);
    // An element indexed by a variable takes two entries: its index, then itself.
    const std::vector<std::string> expected = {"START", "MOTOR", "I", "TABLE[I]", "%IX0.1", "STOP"};
    EXPECT_EQ(EntryNames(), expected);
    // Eight lines give six entries: the jump, the label and the call add none, while TABLE(I) adds
    // two.
    EXPECT_EQ(State().monitorCount, 6u);
    EXPECT_EQ(Entries()[3].type.get(), 6u) << "the element's type";
    const auto asked = host.SentMessages(ilmsg::kMonitorRequest);
    ASSERT_GE(asked.size(), 1u); // the monitoring layout's resize asks again
    EXPECT_EQ(asked[0].to, ILHost::kILCommWindow);
    EXPECT_EQ(asked[0].wParam, static_cast<std::intptr_t>(window->id));
    EXPECT_EQ(State().mode, 1);
}

TEST_F(IlMonitorRequest, RowsOfOnlyJumpsCallsLabelsAndEmptyLinesBuildNoRequest)
{
    // The load with an empty operand and the trailing NOP name nothing either, so no row is left
    // to ask for.
    Load({{"JMP", "L1"}, {"#", "L1"}, {"CAL", "T1"}, {"CALC", "C1"}, {"LD", ""}, {"SCAL", "L1"}});
    EXPECT_EQ(StartMonitoring(), 0);
    EXPECT_TRUE(host.SentMessages(ilmsg::kMonitorRequest).empty());
}

TEST_F(IlMonitorRequest, StringTakesFourEntriesEightBytesApart)
{
    // Type 19 is the STRING type, whose 32 characters are fetched as four entries of 8 bytes.
    host.m_types["MSG"] = 19;
    Load({{"LD", "MSG"}, {"ST", "MOTOR"}});
    ASSERT_EQ(StartMonitoring(), 1);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    for (std::uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(ILGetText(entries[k].name), "MSG");
        // From a first address A the entries lie at A, A + 8, A + 16 and A + 24, all under the
        // same name.
        EXPECT_EQ(entries[k].address.get(), entries[0].address.get() + 8 * k);
    }
    EXPECT_EQ(ILGetText(entries[4].name), "MOTOR");
}

TEST_F(IlMonitorRequest, AnAddressTheEnvironmentRefusesDropsTheWholeRequest)
{
    // START still gets its address, so the test shows that a single refusal cancels the entries
    // that succeeded too.
    host.m_failAddress.insert("MOTOR");
    Load({{"LD", "START"}, {"ST", "MOTOR"}});
    EXPECT_EQ(StartMonitoring(), 0);
    EXPECT_TRUE(host.SentMessages(ilmsg::kMonitorRequest).empty());
}

TEST_F(IlMonitorRequest, MinimisedWindowWithOneVisibleRowMonitorsFiveRows)
{
    Load({{"LD", "START"},
          {"ST", "MOTOR"},
          {"LD", "STOP"},
          {"ST", "I"},
          {"LD", "START"},
          {"ST", "STOP"},
          {"LD", "MOTOR"}});
    ASSERT_EQ(StartMonitoring(), 1);
    window->frame->showMinimized();
    ASSERT_TRUE(window->frame->isMinimized());
    // Built directly, so the check does not depend on the state change itself causing a request.
    // Minimised, the first five of the seven lines are taken.
    ASSERT_EQ(BuildILMonitorRequest(*lines, 1), 1);
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"START", "MOTOR", "STOP", "I", "START"}));
    window->frame->showNormal();
    // Back at normal size the same call gives one entry, which shows that the five came from the
    // minimised state and not from the height of the window.
    ASSERT_EQ(BuildILMonitorRequest(*lines, 1), 1);
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{"START"}));
}

TEST_F(IlMonitorRequest, ScrollingWhileMonitoringAsksForTheNewRows)
{
    // MOTOR stands on the last of 60 lines alone, so its name at the end of the entries shows that
    // the request covers the rows scrolled into view.
    std::vector<std::pair<const char*, const char*>> program(60, {"LD", "START"});
    program[59] = {"ST", "MOTOR"};
    Load(program);
    ASSERT_EQ(StartMonitoring(), 1);
    const std::size_t before = host.SentMessages(ilmsg::kMonitorRequest).size();
    // 100 is more than the program has, so the scroll stops at the end; the result above 0
    // confirms that it moved. The whole scroll costs one request, not one for each line.
    ASSERT_GT(lines->ScrollByLines(100), 0);
    EXPECT_EQ(host.SentMessages(ilmsg::kMonitorRequest).size(), before + 1);
    EXPECT_EQ(EntryNames().back(), "MOTOR");
}

TEST_F(IlMonitorRequest, LettingGoOfTheThumbAsksAgainOnlyWhileMonitoring)
{
    std::vector<std::pair<const char*, const char*>> program(60, {"LD", "START"});
    Load(program);
    QScrollBar* bar = lines->verticalScrollBar();
    // Changing the down state makes Qt emit the pressed and released signals while the value stays
    // put, so a request can come from the release alone.
    const auto release = [bar] {
        bar->setSliderDown(true);
        bar->setSliderDown(false);
    };
    release();
    EXPECT_TRUE(host.SentMessages(ilmsg::kMonitorRequest).empty());
    ASSERT_EQ(StartMonitoring(), 1);
    const std::size_t before = host.SentMessages(ilmsg::kMonitorRequest).size();
    release();
    EXPECT_EQ(host.SentMessages(ilmsg::kMonitorRequest).size(), before + 1);
}

TEST_F(IlMonitorRequest, EndTellsTheEnvironmentAndLeavesMonitoring)
{
    Load({{"LD", "START"}});
    ASSERT_EQ(StartMonitoring(), 1);
    // The host leaves its monitoring mode before the window is told, mirroring StartMonitoring,
    // which sets the mode first.
    host.SetMode(0);
    EXPECT_EQ(view->sendMessage(ilmsg::kMonitorEnd, 0, 0), 1);
    EXPECT_EQ(State().mode, 0);
    const auto ended = host.SentMessages(ilmsg::kMonitorEnd);
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back().to, ILHost::kILCommWindow);
    // Scrolling after the end asks for nothing.
    const std::size_t before = host.SentMessages(ilmsg::kMonitorRequest).size();
    // Called directly, the function itself finds that monitoring is over and sends nothing.
    RequestILMonitorValues(*lines);
    EXPECT_EQ(host.SentMessages(ilmsg::kMonitorRequest).size(), before);
}

} // namespace
