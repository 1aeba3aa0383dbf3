/*
 * Exercises named shared memory sections from creation to removal. Several CSharedMemory objects,
 * and in one test a forked child, map the same name and must see each other's bytes. The fixture
 * gives each test a name of its own and unlinks it at the end, because a section's name outlives
 * the objects that mapped it. Two tests make the POSIX object directly through shm_open under
 * PosixIpcName, so that they can set its owner, mode or size themselves.
 */
#include "platform/ipc/CSharedMemory.h"

#include "IpcTestNames.h"
#include "platform/ipc/IpcName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class CSharedMemoryTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so no name is left behind. The result is ignored: some tests
    // have unlinked the name already, or never created it, and Unlink then returns false.
    void TearDown() override { CSharedMemory::Unlink(m_name); }
    // GoogleTest builds a new fixture object for each test, so each one draws a new counter value
    // from UniqueIpcName.
    const std::string m_name = UniqueIpcName("DRAMMAP");
};

} // namespace

TEST_F(CSharedMemoryTest, CreatesAZeroFilledSection)
{
    CSharedMemory mem;
    ASSERT_TRUE(mem.Create(m_name, 2176)) << mem.GetLastError();
    EXPECT_FALSE(mem.AlreadyExisted());
    ASSERT_EQ(mem.GetSize(), 2176u);
    auto* p = static_cast<const unsigned char*>(mem.GetData());
    for (std::size_t i = 0; i < mem.GetSize(); ++i)
        ASSERT_EQ(p[i], 0) << i;
}

TEST_F(CSharedMemoryTest, SecondCreateOpensTheSameSection)
{
    CSharedMemory first, second;
    ASSERT_TRUE(first.Create(m_name, 1024));
    static_cast<char*>(first.GetData())[5] = 't';
    // The first object still has the section open here, and that is what makes AlreadyExisted
    // true; a name that nobody has open starts afresh instead.
    ASSERT_TRUE(second.Create(m_name, 1024));
    EXPECT_TRUE(second.AlreadyExisted());
    EXPECT_EQ(static_cast<char*>(second.GetData())[5], 't');
    // Writing back through the second view shows that both map the same memory, not that the
    // second got a copy.
    static_cast<char*>(second.GetData())[6] = 'u';
    EXPECT_EQ(static_cast<char*>(first.GetData())[6], 'u');
}

TEST_F(CSharedMemoryTest, OpenRefusesASectionSmallerThanNeeded)
{
    CSharedMemory maker;
    ASSERT_TRUE(maker.Create(m_name, 64));
    CSharedMemory reader;
    EXPECT_FALSE(reader.Open(m_name, 2176));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_NE(reader.GetLastError().find("64"), std::string::npos) << reader.GetLastError();
    // The same object is used again on purpose: a refused Open must leave it able to open the
    // section with a size that fits.
    ASSERT_TRUE(reader.Open(m_name, 64));
    EXPECT_EQ(reader.GetSize(), 64u);
}

TEST_F(CSharedMemoryTest, OpenOfAMissingOrUnlinkedSectionFails)
{
    CSharedMemory reader;
    EXPECT_FALSE(reader.Open(m_name, 1));
    CSharedMemory maker;
    ASSERT_TRUE(maker.Create(m_name, 16));
    // Unlink removes the name only. The Open that follows finds nothing, while the maker's mapping
    // can still be written.
    ASSERT_TRUE(CSharedMemory::Unlink(m_name));
    EXPECT_FALSE(reader.Open(m_name, 1));
    static_cast<char*>(maker.GetData())[0] = 1; // the creator's view outlives the name
    EXPECT_FALSE(CSharedMemory::Unlink(m_name));
}

TEST_F(CSharedMemoryTest, CreateOfZeroBytesFails)
{
    CSharedMemory mem;
    EXPECT_FALSE(mem.Create(m_name, 0));
    EXPECT_FALSE(mem.IsOpen());
}

TEST_F(CSharedMemoryTest, CreateGrowsASmallerSectionAndMapsALargerOneWhole)
{
    CSharedMemory small;
    // This object stays open to the end of the test, so the later calls meet a section in use and
    // not one left over, which would be started afresh.
    ASSERT_TRUE(small.Create(m_name, 16));
    CSharedMemory grown;
    ASSERT_TRUE(grown.Create(m_name, 1024));
    EXPECT_EQ(grown.GetSize(), 1024u);
    CSharedMemory again;
    // The size passed to Create is a minimum: asking for 16 bytes of a section grown to 1024 maps
    // all 1024 and does not shrink it.
    ASSERT_TRUE(again.Create(m_name, 16));
    EXPECT_EQ(again.GetSize(), 1024u);
}

TEST_F(CSharedMemoryTest, AnotherProcessSeesAndChangesTheBytes)
{
    CSharedMemory mem;
    ASSERT_TRUE(mem.Create(m_name, 2176));
    auto* p = static_cast<unsigned char*>(mem.GetData());
    // The parent marks bytes 1600 to 1663 and the child answers in bytes 0 to 63, so neither
    // pattern can overwrite the other.
    std::memset(p + 1600, 0xA5, 64);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child opens the section by name rather than using the mapping it inherited, so the
    // lookup is tested too. It reports by exit code, 2 for a failed Open and 3 for wrong bytes,
    // because a GoogleTest failure recorded in the child would never reach the parent. Leaving
    // through _exit skips TearDown and keeps the child from running the remaining tests.
    if (child == 0) {
        CSharedMemory view;
        if (!view.Open(m_name, 2176))
            ::_exit(2);
        auto* q = static_cast<unsigned char*>(view.GetData());
        for (int i = 0; i < 64; ++i)
            if (q[1600 + i] != 0xA5)
                ::_exit(3);
        std::memset(q, 0x5A, 64);
        ::_exit(0);
    }
    int status = 0;
    // Waiting comes before the bytes are read: only after the child has ended is its write known
    // to be complete.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(p[i], 0x5A) << i;
}

TEST_F(CSharedMemoryTest, MovedSectionStaysMapped)
{
    CSharedMemory a;
    ASSERT_TRUE(a.Create(m_name, 32));
    void* data = a.GetData();
    // A move must keep the address, so that pointers taken from GetData before it stay valid. The
    // write to byte 31, the last of 32, would crash if the move had unmapped the section.
    CSharedMemory b(std::move(a));
    EXPECT_FALSE(a.IsOpen());
    EXPECT_EQ(b.GetData(), data);
    static_cast<char*>(b.GetData())[31] = 1;
}

// Someone else's section under our name: readers and creators alike refuse it rather than trade
// bytes with whoever put it there.
TEST_F(CSharedMemoryTest, SectionOfAnotherUserOrOpenToOthersIsRefused)
{
    const struct {
        uid_t owner;
        mode_t mode;
        const char* why;
    } cases[] = {
        {::geteuid() + 4711, 0600, "another user"},
        {::geteuid(), 0666, "open to other users"},
        {::geteuid(), 0640, "open to other users"},
    };
    for (const auto& c : cases) {
        const std::string posix = PosixIpcName(m_name);
        const int fd = ::shm_open(posix.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 4096), 0);
        // The mode is set by fchmod because the umask can strip bits from the mode given to
        // shm_open; 0666 could otherwise end up as 0644.
        ASSERT_EQ(::fchmod(fd, c.mode), 0);
        // The group value -1 leaves the group alone. Changing the owner normally takes superuser
        // rights, so an ordinary run skips the first case.
        if (c.owner != ::geteuid() && ::fchown(fd, c.owner, static_cast<gid_t>(-1)) != 0) {
            ::close(fd);
            CSharedMemory::Unlink(m_name);
            continue; // not allowed to give it away here; the mode cases still run
        }
        ::close(fd);
        CSharedMemory reader, creator;
        EXPECT_FALSE(reader.Open(m_name, 1)) << c.why;
        EXPECT_NE(reader.GetLastError().find(c.why), std::string::npos) << reader.GetLastError();
        // A refused section exists, so it must not be reported as missing.
        EXPECT_FALSE(reader.WasMissing());
        EXPECT_FALSE(creator.Create(m_name, 4096)) << c.why;
        EXPECT_FALSE(creator.IsOpen());
        CSharedMemory::Unlink(m_name);
    }
}

TEST_F(CSharedMemoryTest, MissingSectionIsToldApartFromAnUnusableOne)
{
    CSharedMemory reader;
    EXPECT_FALSE(reader.Open(m_name, 1));
    EXPECT_TRUE(reader.WasMissing());
    const int fd = ::shm_open(PosixIpcName(m_name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd); // there, but empty: nothing can be mapped
    // A new POSIX object has length 0 until ftruncate, and even a required size of 0 does not make
    // it usable. The same reader reported a missing section just before, so each Open has to set
    // WasMissing anew.
    EXPECT_FALSE(reader.Open(m_name, 0));
    EXPECT_FALSE(reader.WasMissing());
}

TEST_F(CSharedMemoryTest, SectionLeftByAProgramThatEndedStartsAfresh)
{
    {
        CSharedMemory earlier;
        ASSERT_TRUE(earlier.Create(m_name, 64));
        static_cast<char*>(earlier.GetData())[3] = 's';
    } // closed: nobody has the section open, but its name stays
    CSharedMemory later;
    ASSERT_TRUE(later.Create(m_name, 64)) << later.GetLastError();
    // The name was still there, yet the section counts as new: the 's' written at byte 3 must read
    // as 0.
    EXPECT_FALSE(later.AlreadyExisted());
    EXPECT_EQ(static_cast<char*>(later.GetData())[3], 0);
}
