#include "probe/DramMapProbe.h"

#include "platform/ipc/CSharedMemory.h"
#include "platform/ipc/IpcName.h"
#include "tests/platform/IpcTestNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(DramMapProbe, EndsWithTenWithoutTheMemory)
{
    std::string name = UniqueIpcName("DRAMMAP");
    CSharedMemory::Unlink(name);
    bool mapped = true;
    EXPECT_EQ(DramMapProbe::Run(name, &mapped), 10);
    EXPECT_FALSE(mapped);
    // It only opens: the memory was not made by the probe.
    CSharedMemory check;
    EXPECT_FALSE(check.Open(name, 1));
}

TEST(DramMapProbe, MapsTheWholeMemoryAndLeavesItIntact)
{
    std::string name = UniqueIpcName("DRAMMAP");
    CSharedMemory simulator;
    ASSERT_TRUE(simulator.Create(name, 8192));
    auto* bytes = static_cast<unsigned char*>(simulator.GetData());
    for (std::size_t i = 0; i < 8192; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 1);
    bool mapped = false;
    EXPECT_EQ(DramMapProbe::Run(name, &mapped), 10);
    EXPECT_TRUE(mapped);
    for (std::size_t i = 0; i < 8192; ++i)
        ASSERT_EQ(bytes[i], static_cast<unsigned char>(i * 7 + 1)) << i;
    CSharedMemory again;
    EXPECT_TRUE(again.Open(name, 8192));
    CSharedMemory::Unlink(name);
}

// Regression: the probe waited for ever while another process held the memory under an
// exclusive lock (as a simulator clearing a stale section does for a moment, or a hung one for good).
TEST(DramMapProbe, EndsWithTenWhileTheMemoryIsLockedExclusively)
{
    std::string name = UniqueIpcName("DRAMMAP");
    CSharedMemory simulator;
    ASSERT_TRUE(simulator.Create(name, 4096));
    // A second opening of the section is a lock holder of its own, as another process would be.
    int holder = ::shm_open(PosixIpcName(name).c_str(), O_RDWR | O_CLOEXEC, 0);
    ASSERT_GE(holder, 0);
    simulator.Close();
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    bool mapped = true;
    EXPECT_EQ(DramMapProbe::Run(name, &mapped), 10);
    EXPECT_FALSE(mapped);

    ::close(holder);
    CSharedMemory::Unlink(name);
}

TEST(DramMapProbeProgram, EndsWithTen)
{
    // Whether or not a PLC simulator of another test holds "DRAMMAP" just now: ten either way.
    int rc = std::system(ZARVO_PROBE_PROGRAM);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 10);
}

TEST(DramMapProbeProgram, LeavesTheSimulatorsMemoryIntact)
{
    CSharedMemory simulator;
    ASSERT_TRUE(simulator.Create(DramMapProbe::kMappingName, 4096));
    if (simulator.AlreadyExisted())
        GTEST_SKIP() << "a PLC simulator of another test holds DRAMMAP now; its contents are not ours to check";
    auto* bytes = static_cast<unsigned char*>(simulator.GetData());
    for (std::size_t i = 0; i < 4096; ++i)
        bytes[i] = static_cast<unsigned char>(255 - i % 251);
    int rc = std::system(ZARVO_PROBE_PROGRAM);
    bool intact = true;
    for (std::size_t i = 0; i < 4096; ++i)
        intact = intact && bytes[i] == static_cast<unsigned char>(255 - i % 251);
    CSharedMemory again;
    bool stillThere = again.Open(DramMapProbe::kMappingName, 4096);
    again.Close();
    simulator.Close();
    CSharedMemory::Unlink(DramMapProbe::kMappingName);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 10);
    EXPECT_TRUE(intact);
    EXPECT_TRUE(stillThere);
}
