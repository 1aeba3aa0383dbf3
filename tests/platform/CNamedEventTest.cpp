/*
 * Exercises a named event shared between processes: one successful wait uses up the signal,
 * repeated sets before a wait count once, and creating an event clears a signal left behind. Some
 * tests use several objects in one process, others fork a child that opens the same names and
 * reports back through its exit code. The last test checks that an event with the wrong owner or
 * access mode is refused.
 */
#include "platform/ipc/CNamedEvent.h"

#include "IpcTestNames.h"
#include "platform/ipc/IpcName.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Long enough never to expire on a loaded machine; the tests assert outcomes, not durations.
constexpr std::uint32_t kPatience = 20000;

class CNamedEventTest : public ::testing::Test {
protected:
    // The name outlives the objects that opened it, so it is removed here even when a test stops
    // early at a failed assertion.
    void TearDown() override
    {
        CNamedEvent::Unlink(m_one);
        CNamedEvent::Unlink(m_two);
    }
    const std::string m_one = UniqueIpcName("Event_One_ZurezivIrarur");
    const std::string m_two = UniqueIpcName("Event_Two_ZurezivIrarur");
};

} // namespace

TEST_F(CNamedEventTest, StartsUnsignalledAndTimesOut)
{
    CNamedEvent e;
    ASSERT_TRUE(e.Create(m_one)) << e.GetLastError();
    EXPECT_FALSE(e.AlreadyExisted());
    EXPECT_EQ(e.Wait(0), CNamedEvent::timeout);
    EXPECT_EQ(e.Wait(30), CNamedEvent::timeout);
}

TEST_F(CNamedEventTest, AWaitConsumesTheSignal)
{
    CNamedEvent e;
    ASSERT_TRUE(e.Create(m_one));
    ASSERT_TRUE(e.Set());
    EXPECT_EQ(e.Wait(kPatience), CNamedEvent::signalled);
    EXPECT_EQ(e.Wait(10), CNamedEvent::timeout);
}

TEST_F(CNamedEventTest, TwoSetsMakeOneSignal)
{
    CNamedEvent e;
    ASSERT_TRUE(e.Create(m_one));
    ASSERT_TRUE(e.Set());
    ASSERT_TRUE(e.Set());
    EXPECT_EQ(e.Wait(kPatience), CNamedEvent::signalled);
    EXPECT_EQ(e.Wait(10), CNamedEvent::timeout);
}

TEST_F(CNamedEventTest, CreateDrainsAStaleSignal)
{
    CNamedEvent crashed;
    ASSERT_TRUE(crashed.Create(m_one));
    ASSERT_TRUE(crashed.Set());
    crashed.Close(); // the program died with the event signalled

    CNamedEvent fresh;
    ASSERT_TRUE(fresh.Create(m_one));
    EXPECT_TRUE(fresh.AlreadyExisted());
    EXPECT_EQ(fresh.Wait(0), CNamedEvent::timeout);
}

TEST_F(CNamedEventTest, OpenNeedsAnExistingEvent)
{
    CNamedEvent e;
    EXPECT_FALSE(e.Open(m_one));
    EXPECT_FALSE(e.IsOpen());
    // Waiting on an event that is not open reports failed, not timeout, so a caller can tell a
    // broken event from a quiet one.
    EXPECT_EQ(e.Wait(0), CNamedEvent::failed);
    EXPECT_FALSE(e.Set());

    CNamedEvent maker;
    ASSERT_TRUE(maker.Create(m_one));
    ASSERT_TRUE(e.Open(m_one));
    ASSERT_TRUE(maker.Set());
    EXPECT_EQ(e.Wait(kPatience), CNamedEvent::signalled);

    // Unlinking takes away the name while maker and e still hold the event open; a later Open by
    // that name finds nothing.
    ASSERT_TRUE(CNamedEvent::Unlink(m_one));
    CNamedEvent late;
    EXPECT_FALSE(late.Open(m_one));
}

TEST_F(CNamedEventTest, SignalsCrossProcesses)
{
    CNamedEvent one, two;
    ASSERT_TRUE(one.Create(m_one));
    ASSERT_TRUE(two.Create(m_two));

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on every path. Returning would run TearDown and the remaining
    // tests in a second process, and would unlink names the parent still uses. The codes 2, 3 and
    // 4 tell the parent which step failed.
    if (child == 0) {
        // The simulator's side: wait for event one, answer on event two.
        CNamedEvent in, out;
        if (!in.Open(m_one) || !out.Open(m_two))
            ::_exit(2);
        if (in.Wait(kPatience) != CNamedEvent::signalled)
            ::_exit(3);
        if (!out.Set())
            ::_exit(4);
        ::_exit(0);
    }
    // No handshake is needed: if the child has not opened the event yet, the signal stays pending,
    // because Open does not drain it as Create does.
    EXPECT_TRUE(one.Set());
    EXPECT_EQ(two.Wait(kPatience), CNamedEvent::signalled);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(one.Wait(0), CNamedEvent::timeout) << "the child consumed the signal";
}

TEST_F(CNamedEventTest, AWaiterInAnotherProcessWakesOnSet)
{
    CNamedEvent one, two;
    ASSERT_TRUE(one.Create(m_one));
    ASSERT_TRUE(two.Create(m_two));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CNamedEvent in, ready;
        if (!in.Open(m_one) || !ready.Open(m_two))
            ::_exit(2);
        // This is sent just before the wait begins, so the parent may set event one a moment too
        // early. The signal then stays pending and the child still gets it, so the outcome is the
        // same.
        ready.Set(); // now waiting
        ::_exit(in.Wait(CNamedEvent::INFINITE_WAIT) == CNamedEvent::signalled ? 0 : 3);
    }
    bool childWaits = two.Wait(kPatience) == CNamedEvent::signalled;
    EXPECT_TRUE(childWaits);
    if (!childWaits)
        ::kill(child, SIGKILL); // never leave a child waiting without end
    // A killed child is still reaped by the waitpid below, and WIFEXITED then fails the test.
    EXPECT_TRUE(one.Set());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(CNamedEventTest, EventOfAnotherUserOrOpenToOthersIsRefused)
{
    // The C library keeps a named semaphore as "sem." plus its name without the leading slash,
    // which substr(1) cuts off.
    const std::string file = "/dev/shm/sem." + PosixIpcName(m_one).substr(1);
    const struct {
        // Each case breaks one rule alone: the first keeps the owner but opens the mode to others,
        // the second keeps mode 0600 but changes the owner.
        bool giveAway;
        mode_t mode;
    } cases[] = {{false, 0666}, {true, 0600}};
    for (const auto& c : cases) {
        CNamedEvent maker;
        ASSERT_TRUE(maker.Create(m_one));
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        // Giving a file away needs privileges, so an ordinary user skips this case. Where it
        // succeeds, the process is normally root, which file permissions would not stop, so the
        // refusal has to come from an ownership check. The group id -1 leaves the group unchanged.
        if (c.giveAway && ::chown(file.c_str(), ::geteuid() + 4711, static_cast<gid_t>(-1)) != 0) {
            CNamedEvent::Unlink(m_one);
            continue;
        }
        CNamedEvent opener, creator;
        EXPECT_FALSE(opener.Open(m_one)) << c.mode;
        EXPECT_FALSE(creator.Create(m_one)) << c.mode;
        EXPECT_FALSE(opener.GetLastError().empty());
        CNamedEvent::Unlink(m_one);
    }
}
