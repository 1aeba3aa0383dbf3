// Regression tests for saving: through symbolic links, at the name length limit, and with the
// temporary files of a crashed save in the folder.
#include "platform/io/SafeSave.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace {

class SafeSave : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }
    static std::string Read(const std::string& path)
    {
        const auto bytes = ReadWholeFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<unreadable>");
    }
    static bool IsLink(const std::string& path)
    {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SafeSave, WritesTheTargetOfASymbolicLinkAndKeepsTheLink)
{
    ASSERT_TRUE(SafeSaveFile(PathOf("real.CPG"), std::string("old")));
    ASSERT_EQ(::symlink("real.CPG", PathOf("link.CPG").c_str()), 0);
    ASSERT_EQ(::symlink("link.CPG", PathOf("link2.CPG").c_str()), 0);
    std::string error;
    ASSERT_TRUE(SafeSaveFile(PathOf("link2.CPG"), std::string("new"), &error)) << error;
    EXPECT_TRUE(IsLink(PathOf("link.CPG")));
    EXPECT_TRUE(IsLink(PathOf("link2.CPG")));
    EXPECT_EQ(Read(PathOf("real.CPG")), "new");
}

TEST_F(SafeSave, NameAsLongAsTheFileSystemAllowsStillSaves)
{
    const long limit = ::pathconf(m_dir.path().toStdString().c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 4);
    const std::string name = std::string(static_cast<std::size_t>(limit) - 4, 'n') + ".CPG";
    std::string error;
    ASSERT_TRUE(SafeSaveFile(PathOf(name), std::string("long"), &error)) << error;
    EXPECT_EQ(Read(PathOf(name)), "long");
}

TEST_F(SafeSave, TemporariesOfACrashedSaveGoButThoseOfARunningSaveStay)
{
    ASSERT_TRUE(SafeSaveFile(PathOf(".zarvo-save-crash1"), std::string("left by a crash")));
    // A save still running holds a lock on its temporary file.
    ASSERT_TRUE(SafeSaveFile(PathOf(".zarvo-save-busy22"), std::string("being written")));
    const int busy = ::open(PathOf(".zarvo-save-busy22").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    ASSERT_TRUE(SafeSaveFile(PathOf("drawing.CPG"), std::string("saved")));
    EXPECT_NE(::access(PathOf(".zarvo-save-crash1").c_str(), F_OK), 0);
    EXPECT_EQ(::access(PathOf(".zarvo-save-busy22").c_str(), F_OK), 0);
    EXPECT_EQ(Read(PathOf("drawing.CPG")), "saved");
    ::close(busy);
}

// The build writes every symbol library into one folder at once: one save's clean-up must never
// take another's temporary file for a crash's, between its creation and its lock.
TEST_F(SafeSave, SavesRunningAtOnceInOneFolderAllLand)
{
    constexpr int kSavers = 8;
    constexpr int kRounds = 100;
    std::vector<std::string> errors(kSavers);
    std::vector<std::thread> savers;
    for (int i = 0; i < kSavers; ++i)
        savers.emplace_back([&, i] {
            const std::string path = PathOf("lib" + std::to_string(i) + ".LIB");
            for (int round = 0; round < kRounds && errors[i].empty(); ++round) {
                std::string error;
                if (!SafeSaveFile(path, std::to_string(round), &error))
                    errors[i] = "round " + std::to_string(round) + ": " + error;
            }
        });
    for (auto& saver : savers)
        saver.join();
    for (int i = 0; i < kSavers; ++i) {
        EXPECT_EQ(errors[i], "") << "saver " << i;
        EXPECT_EQ(Read(PathOf("lib" + std::to_string(i) + ".LIB")), std::to_string(kRounds - 1));
    }
}

TEST_F(SafeSave, SaveInFolderFollowsLinksThatStayInTheFolderAndRefusesOthers)
{
    // The folder "p" stands for a received project folder; "outside" lies next to it.
    ASSERT_EQ(::mkdir(PathOf("p").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(PathOf("p/sub").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(PathOf("outside").c_str(), 0700), 0);
    ASSERT_TRUE(SafeSaveFile(PathOf("outside/victim"), std::string("victim")));
    ASSERT_EQ(::symlink(PathOf("outside").c_str(), PathOf("p/away").c_str()), 0);
    struct Case {
        const char* name;
        std::string link;    // what the link in p says
        const char* written; // the file the save must write, relative to the temporary folder; null: refused
    };
    const std::vector<Case> cases = {
        {"in.xls", "sub/in-target", "p/sub/in-target"},    {"absolute-in.xls", PathOf("p/abs-target"), "p/abs-target"},
        {"victim.xls", PathOf("outside/victim"), nullptr}, {"relative-out.xls", "../outside/victim", nullptr},
        {"new-out.xls", "../outside/created", nullptr},    {"through-linked-folder.xls", "away/victim", nullptr},
        {"up-and-back.xls", "sub/../../p/back", "p/back"}, {"parent.xls", "..", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::symlink(c.link.c_str(), PathOf(std::string("p/") + c.name).c_str()), 0) << c.name;
        std::string error;
        const bool saved = SafeSaveFileInFolder(PathOf(std::string("p/") + c.name), std::string("saved"), &error);
        EXPECT_TRUE(IsLink(PathOf(std::string("p/") + c.name))) << c.name;
        if (c.written) {
            EXPECT_TRUE(saved) << c.name << ": " << error;
            EXPECT_EQ(Read(PathOf(c.written)), "saved") << c.name;
        } else {
            EXPECT_FALSE(saved) << c.name;
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
    EXPECT_EQ(Read(PathOf("outside/victim")), "victim");
    EXPECT_EQ(Read(PathOf("outside/created")), "<unreadable>");
    // A plain file in the folder saves as ever.
    EXPECT_TRUE(SafeSaveFileInFolder(PathOf("p/plain.xls"), std::string("plain")));
    EXPECT_EQ(Read(PathOf("p/plain.xls")), "plain");
}

// The fault: a failed save told the user why in English ("cannot create a temporary file: No such
// file or directory") inside the Korean message of the editor that saved.
TEST_F(SafeSave, AFailedSaveSaysWhyInKorean)
{
    ASSERT_EQ(::mkdir(PathOf("p").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(PathOf("p/folder.CPG").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/tmp", PathOf("p/out.CPG").c_str()), 0);
    const struct {
        const char* what;
        std::string path;
        bool inFolder;
    } cases[] = {
        {"a folder that is not there", PathOf("missing/a.CPG"), false},
        {"a folder in the file's place", PathOf("p/folder.CPG"), false},
        {"a link out of the project folder", PathOf("p/out.CPG"), true},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool saved = c.inFolder ? SafeSaveFileInFolder(c.path, std::string("x"), &error)
                                      : SafeSaveFile(c.path, std::string("x"), &error);
        EXPECT_FALSE(saved) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_FALSE(std::any_of(error.begin(), error.end(),
                                 [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
            << c.what << ": " << error;
    }
}
