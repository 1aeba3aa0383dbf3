/*
 * Tests where the instance socket lies and who may use it. The name tests fix the path chosen when
 * the environment offers no runtime folder. The folder tests set up folders with various modes,
 * owners and links, then compare PrepareInstanceSocketFolder, which may create or tighten a
 * folder, with IsInstanceSocketFolderPrivate, which judges it as it stands. The peer tests check
 * the user id at the other end of a connection.
 */
#include "platform/ipc/InstanceSocketName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private scratch folder of this test; the socket folders under test lie inside it.
class InstanceSocketFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so it needs a writable string and
        // not a literal.
        std::string pattern = (fs::temp_directory_path() / "zarvo-sockdir-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_strWork = pattern;
    }
    void TearDown() override
    {
        // The error_code overload reports failure without throwing, so a failed clean-up does not
        // fail the test.
        std::error_code ec;
        fs::remove_all(m_strWork, ec);
    }
    // lstat describes a link itself and not its target. The value returned on failure lies outside
    // the 07777 mask, so it can never equal a real mode.
    static unsigned ModeOf(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 01000000u;
    }

    std::string m_strWork;
};

} // namespace

TEST(InstanceSocketName, WithoutARuntimeFolderLiesInAFolderOfItsOwn)
{
    const char* saved[3] = {std::getenv("ZARVO_INSTANCE_SOCKET"), std::getenv("XDG_RUNTIME_DIR"),
                            std::getenv("TMPDIR")};
    // The values are copied because setenv and unsetenv may invalidate the pointers from getenv.
    // Afterwards the saved pointers only tell whether a variable was set at all.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    ::unsetenv("ZARVO_INSTANCE_SOCKET");
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", "/var/tmp", 1);
    const std::string name = InstanceSocketName();
    const char* names[3] = {"ZARVO_INSTANCE_SOCKET", "XDG_RUNTIME_DIR", "TMPDIR"};
    // The environment is restored before the result is checked. A variable that was unset is unset
    // again, not left as an empty string.
    for (int i = 0; i < 3; ++i)
        saved[i] ? (void)::setenv(names[i], keep[i].c_str(), 1) : (void)::unsetenv(names[i]);
    // Not a name right in the shared folder, where anybody may put a socket first.
    EXPECT_EQ(name, "/var/tmp/zarvo-" + std::to_string(::getuid()) + "/instance");
}

TEST_F(InstanceSocketFolder, MissingFolderIsMadeForTheUserAlone)
{
    const std::string folder = m_strWork + "/zarvo-run";
    std::string error;
    EXPECT_TRUE(PrepareInstanceSocketFolder(folder + "/instance", &error)) << error;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_TRUE(IsInstanceSocketFolderPrivate(folder + "/instance"));
}

TEST_F(InstanceSocketFolder, OwnFolderOpenToOthersIsClosedBeforeUse)
{
    const std::string folder = m_strWork + "/zarvo-run";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // chmod is not subject to the umask, so the folder really is open to everybody; mkdir with
    // 0777 could have left it at 0755.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    EXPECT_FALSE(IsInstanceSocketFolderPrivate(folder + "/instance"));
    std::string error;
    EXPECT_TRUE(PrepareInstanceSocketFolder(folder + "/instance", &error)) << error;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_TRUE(IsInstanceSocketFolderPrivate(folder + "/instance"));
}

TEST_F(InstanceSocketFolder, FolderOfAnotherUserOrALinkIsRefused)
{
    // A link to a private folder of ours: whoever made the link could point it elsewhere later.
    const std::string real = m_strWork + "/real";
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    const std::string link = m_strWork + "/link";
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // The target is our own folder with mode 0700, so following the link would find nothing to
    // object to. The refusal must come from looking at the link itself.
    EXPECT_FALSE(PrepareInstanceSocketFolder(link + "/instance"));
    EXPECT_FALSE(IsInstanceSocketFolderPrivate(link + "/instance"));

    // The link checks stand above this skip so that they run for every user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user here";
    const std::string foreign = m_strWork + "/foreign";
    ASSERT_EQ(::mkdir(foreign.c_str(), 0700), 0);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    std::string error;
    EXPECT_FALSE(PrepareInstanceSocketFolder(foreign + "/instance", &error));
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
    EXPECT_FALSE(IsInstanceSocketFolderPrivate(foreign + "/instance"));
    // And it was left as it was: neither taken over nor opened.
    struct stat st {};
    // Even the superuser, who could change this folder, must leave its owner and mode alone.
    ASSERT_EQ(::lstat(foreign.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(InstanceSocketPeer, OnlyOurOwnUserIdIsAccepted)
{
    const unsigned own = static_cast<unsigned>(::geteuid());
    EXPECT_TRUE(IsOwnUserId(own));
    // Flipping the lowest bit gives a neighbouring id: 1000 becomes 1001, and 1001 becomes 1000.
    // The list can contain our own id, for example 0 when run as root, hence the comparison in the
    // loop.
    for (unsigned other : {own + 1, own ^ 1u, 0u, 65534u}) {
        if (other != own) {
            EXPECT_FALSE(IsOwnUserId(other)) << other;
        }
    }
}

TEST(InstanceSocketPeer, ConnectedPeerShowsItsUserId)
{
    int pair[2];
    // Both ends belong to this process, so each must report our own effective user id as its peer.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(PeerUserIdOf(pair[0]), std::optional<unsigned>(unsigned(::geteuid())));
    EXPECT_TRUE(IsInstancePeerTrusted(pair[1]));
    ::close(pair[0]);
    ::close(pair[1]);
    // A descriptor that cannot be queried gives no id at all, and a peer without an id is refused.
    EXPECT_FALSE(PeerUserIdOf(-1).has_value());
    EXPECT_FALSE(IsInstancePeerTrusted(-1));
}
