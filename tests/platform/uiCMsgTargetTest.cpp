/*
 * Checks the two ways to deliver a message to a target. SendMessage runs the handler at once and
 * returns its answer, while PostMessage waits for the event loop and keeps the posted order.
 * Posted messages die with their receiver, even when one of its own handlers destroys it. The
 * logging target writes to a list in the fixture, so the tests can still read it after the target
 * is gone.
 */
#include "platform/ui/CMsgTarget.h"
#include "platform/ui/MessageIds.h"

#include "tests/support/QtTestApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct Delivered {
    std::uint32_t nMsg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    // Compares all three fields, so a whole log can be checked in one expectation.
    bool operator==(const Delivered&) const = default;
};

// Writes what it receives into a log that outlives it.
class CLoggingTarget : public CMsgTarget {
public:
    explicit CLoggingTarget(std::vector<Delivered>& log) : m_log(log)
    {
        OnMessage(ZarvoMsg::SimulationFault, [this](std::uintptr_t w, std::intptr_t l) {
            m_log.push_back({ZarvoMsg::SimulationFault, w, l});
            // Answers with wParam plus one, so that 1125 for a sent 1124 can only have come from
            // this handler and not from the default answer of zero.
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
    // Handles the events that are waiting and returns, which stands in for a running event loop.
    static void Pump() { QCoreApplication::processEvents(); }
    std::vector<Delivered> log;
};
} // namespace

TEST_F(MsgTargetTest, SendIsAnsweredBeforeItReturns)
{
    CLoggingTarget target(log);
    EXPECT_EQ(target.SendMessage(ZarvoMsg::SimulationFault, 1124, 0), 1125);
    ASSERT_EQ(log.size(), 1u);
    // Written as a number instead of the constant, so that a changed message id is noticed.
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
    // The message is still waiting when its receiver goes, so delivery must not touch the old
    // address.
    target.reset();
    Pump();
    EXPECT_TRUE(log.empty());
}

TEST_F(MsgTargetTest, ReceiverDestroyedByItsOwnPostedHandlerDropsTheRest)
{
    auto* target = new CLoggingTarget(log);
    target->OnMessage(ZarvoMsg::PickerCancelled, [target](std::uintptr_t, std::intptr_t) {
        // Destroys the receiver in the middle of its own delivery. After this the handler uses
        // neither target nor its capture and returns a constant.
        delete target;
        return std::intptr_t(0);
    });
    target->PostMessage(ZarvoMsg::SimulationFault, 1, 0);
    target->PostMessage(ZarvoMsg::PickerCancelled, 0, 0);
    target->PostMessage(ZarvoMsg::SimulationFault, 2, 0);
    Pump();
    // The second round shows that the message with wParam 2 was dropped and not merely left for a
    // later turn of the loop.
    Pump();
    EXPECT_EQ(log, (std::vector<Delivered>{{0x1F58, 1, 0}}));
}

TEST_F(MsgTargetTest, SendInsidePostedHandlerRunsAtOnce)
{
    CLoggingTarget target(log);
    target.OnMessage(ZarvoMsg::PickerChosen, [&target](std::uintptr_t w, std::intptr_t) {
        // The nested send does not join the queue: 1135 is logged before 50, although the zoom
        // message was posted before this handler ran.
        return target.SendMessage(ZarvoMsg::SimulationFault, w, 0);
    });
    target.PostMessage(ZarvoMsg::PickerChosen, 1135, 0);
    target.PostMessage(ZarvoMsg::ZoomChosen, 50, 0);
    Pump();
    EXPECT_EQ(log, (std::vector<Delivered>{{0x1F58, 1135, 0}, {0x7E9, 50, 0}}));
}
