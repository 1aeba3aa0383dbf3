/*
 * Tests a message receiver that runs handlers at once for SendMessage, from the Qt event loop for
 * PostMessage, and repeatedly for timers. The logging target writes each message its two
 * constructor handlers get into a log owned by the fixture, so the log can still be read after the
 * target is destroyed. Posted messages and timer ticks need an application object and a pumped
 * event loop, which the fixture provides. Several tests destroy the receiver while something is
 * still pending for it.
 */
#include "platform/doc/CMsgTarget.h"
#include "platform/doc/MessageIds.h"

#include "tests/support/QtTestApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct Delivered {
    std::uint32_t nMsg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    // Lets a test compare the whole log with the expected list, and so check order, parameters and
    // count in one step.
    bool operator==(const Delivered&) const = default;
};

// Writes what it receives into a log that outlives it.
class CLoggingTarget : public CMsgTarget {
public:
    explicit CLoggingTarget(std::vector<Delivered>& log) : m_log(log)
    {
        OnMessage(ZarvoMsg::SimulationFault, [this](std::uintptr_t w, std::intptr_t l) {
            m_log.push_back({ZarvoMsg::SimulationFault, w, l});
            // Answers wParam plus one, so that a result such as 1125 for 1124 can be told from an
            // echoed parameter and from the zero of an unhandled message.
            return std::intptr_t(w) + 1;
        });
        OnMessage(ZarvoMsg::ZoomChosen, [this](std::uintptr_t w, std::intptr_t l) {
            m_log.push_back({ZarvoMsg::ZoomChosen, w, l});
            return std::intptr_t(0);
        });
    }
    using CMsgTarget::OnMessage;
    std::vector<Delivered>& m_log;
};

class MsgTargetTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    static void Pump() { QCoreApplication::processEvents(); }
    std::vector<Delivered> log;
};
} // namespace

TEST_F(MsgTargetTest, SendIsAnsweredBeforeItReturns)
{
    CLoggingTarget target(log);
    EXPECT_EQ(target.SendMessage(ZarvoMsg::SimulationFault, 1124, 0), 1125);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], (Delivered{0x1F58, 1124, 0}));
}

TEST_F(MsgTargetTest, UnhandledMessageAnswersZero)
{
    CLoggingTarget target(log);
    EXPECT_EQ(target.SendMessage(0x7F3, 5, 6), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(MsgTargetTest, PostIsDeliveredLaterInPostedOrder)
{
    CLoggingTarget target(log);
    target.PostMessage(ZarvoMsg::SimulationFault, 1124, 0);
    target.PostMessage(ZarvoMsg::ZoomChosen, 200, 0);
    target.PostMessage(ZarvoMsg::SimulationFault, 1128, 7);
    EXPECT_TRUE(log.empty()) << "a posted message must wait for the event loop";
    Pump();
    EXPECT_EQ(log, (std::vector<Delivered>{{0x1F58, 1124, 0}, {0x7E9, 200, 0}, {0x1F58, 1128, 7}}));
}

TEST_F(MsgTargetTest, PostToDestroyedReceiverIsDropped)
{
    auto target = std::make_unique<CLoggingTarget>(log);
    target->PostMessage(ZarvoMsg::SimulationFault, 1124, 0);
    // The message is already queued here; it has to vanish with its receiver instead of reaching
    // freed memory.
    target.reset();
    Pump();
    EXPECT_TRUE(log.empty());
}

TEST_F(MsgTargetTest, ReceiverDestroyedByItsOwnPostedHandlerDropsTheRest)
{
    // A raw pointer, because the handler itself deletes the target and an owning pointer would
    // delete it again.
    auto* target = new CLoggingTarget(log);
    target->OnMessage(ZarvoMsg::PickerCancelled, [target](std::uintptr_t, std::intptr_t) {
        // This also destroys the stored handler that is running, so nothing captured may be
        // touched afterwards; the return uses a constant.
        delete target;
        return std::intptr_t(0);
    });
    target->PostMessage(ZarvoMsg::SimulationFault, 1, 0);
    target->PostMessage(ZarvoMsg::PickerCancelled, 0, 0);
    target->PostMessage(ZarvoMsg::SimulationFault, 2, 0);
    Pump();
    // The second pump gives a wrongly kept third message another chance to show up. The log must
    // end with the first.
    Pump();
    EXPECT_EQ(log, (std::vector<Delivered>{{0x1F58, 1, 0}}));
}

TEST_F(MsgTargetTest, SendInsidePostedHandlerRunsAtOnce)
{
    CLoggingTarget target(log);
    target.OnMessage(ZarvoMsg::PickerChosen, [&target](std::uintptr_t w, std::intptr_t) {
        // The nested send goes ahead of the queue: 1135 is logged before 50, although 50 was
        // posted before the loop ran.
        return target.SendMessage(ZarvoMsg::SimulationFault, w, 0);
    });
    target.PostMessage(ZarvoMsg::PickerChosen, 1135, 0);
    target.PostMessage(ZarvoMsg::ZoomChosen, 50, 0);
    Pump();
    EXPECT_EQ(log, (std::vector<Delivered>{{0x1F58, 1135, 0}, {0x7E9, 50, 0}}));
}

namespace {
// Pumps the event loop until the condition holds; a generous cap only keeps a broken timer from
// hanging the run.
template <class Cond> bool PumpUntil(Cond cond)
{
    QElapsedTimer clock;
    clock.start();
    // Each wait ends after 50 ms at the latest, so the cap is checked even when no event arrives.
    // The condition is evaluated once more at the end, and a timeout therefore shows as false.
    while (!cond() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return cond();
}
} // namespace

TEST_F(MsgTargetTest, TimerDeliversItsIdUntilKilled)
{
    CLoggingTarget target(log);
    std::vector<std::uintptr_t> ticks;
    target.OnMessage(ZarvoMsg::Timer, [&](std::uintptr_t id, std::intptr_t) {
        ticks.push_back(id);
        // The timer is stopped from inside its own tick. The list must then hold exactly three
        // ids, even though the wait would accept more.
        if (ticks.size() == 3)
            target.KillTimer(id);
        return std::intptr_t(0);
    });
    EXPECT_FALSE(target.IsTimerRunning(1));
    target.SetTimer(1, 1);
    EXPECT_TRUE(target.IsTimerRunning(1));
    ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 3; }));
    EXPECT_FALSE(target.IsTimerRunning(1));
    EXPECT_EQ(ticks, (std::vector<std::uintptr_t>{1, 1, 1}));
    // Killing a timer that is no longer running reports false.
    EXPECT_FALSE(target.KillTimer(1));
}

TEST_F(MsgTargetTest, TimerOfADestroyedReceiverStops)
{
    int ticks = 0;
    {
        CLoggingTarget target(log);
        target.OnMessage(ZarvoMsg::Timer, [&](std::uintptr_t, std::intptr_t) { return std::intptr_t(++ticks); });
        // An interval of zero makes the timer due at the first pump, so a count of 0 shows that it
        // went with its receiver.
        target.SetTimer(7, 0);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);
}
