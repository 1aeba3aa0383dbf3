/*
 * Turns Windows-style sub paths into real paths below an install folder whose names are matched
 * without regard to case, and checks where that install folder is looked for. The fixture builds a
 * small install tree on disk for each test, so the look-ups run against real folder listings.
 * Locating the folder goes from the environment value to the settings and then to places near the
 * executable.
 */
#include "platform/settings/CInstallFolder.h"

#include "platform/io/SafeSave.h"
#include "platform/settings/CSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CInstallFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // realpath: the temporary folder may lie below a symbolic link.
        m_root = std::filesystem::canonical(m_dir.path().toStdString()).string();
        for (const char* d : {"share/zarvo/Library/chm", "share/zarvo/Library/Rorivav", "share/zarvo/Vorbel",
                              "share/zarvo/Example", "bin"})
            std::filesystem::create_directories(m_root + "/" + d);
        // Two pairs of names differ in case alone, so this tree needs a case-sensitive file
        // system. The blank at the end of "simulate.sm0 " is part of the file name and must
        // survive the look-up.
        for (const char* f :
             {"Library/chm/zv-zarvo.chm", "Vorbel/Vorbel.EXE", "Example/예제1.CPG", "Vorbel/simulate.sm0 ",
              "Example/Case.txt", "Example/case.TXT", "Example/MIXED.dat", "Example/Mixed.DAT"})
            ASSERT_TRUE(SafeSaveFile(Install() + "/" + f, std::string("x")));
    }
    std::string Install() const { return m_root + "/share/zarvo"; }

    QTemporaryDir m_dir;
    // Set in SetUp and has no trailing slash, so expected paths can be built by plain joining. The
    // tree below it goes away with m_dir.
    std::string m_root;
};

} // namespace

TEST_F(CInstallFolderTest, ResolvesWindowsSubPathsCaseInsensitively)
{
    CInstallFolder folder(Install());
    const std::string base = Install();
    const struct {
        const char* sub;
        std::string expected;
    } cases[] = {
        {"\\Library\\", base + "/Library/"},
        {"/LIBRARY/chm/zv-zarvo.chm", base + "/Library/chm/zv-zarvo.chm"},
        {"\\library\\CHM\\ZV-ZARVO.CHM", base + "/Library/chm/zv-zarvo.chm"},
        {"\\Vorbel\\vorbel.exe", base + "/Vorbel/Vorbel.EXE"},
        {"\\VORBEL\\simulate.sm0 ", base + "/Vorbel/simulate.sm0 "},
        {"\\Example\\예제1.cpg", base + "/Example/예제1.CPG"},
        {"\\\\Library\\\\chm\\", base + "/Library/chm/"},
        {"\\Library\\New Folder\\a.txt", base + "/Library/New Folder/a.txt"}, // not there yet: as given
        {"\\NoSuch\\LIBRARY", base + "/NoSuch/LIBRARY"},                      // nothing matched below a missing folder
        {"", base},
        {"\\", base + "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folder.ResolveInstallPath(c.sub), c.expected) << c.sub;
}

TEST_F(CInstallFolderTest, PrefersTheExactSpellingThenTheFirstInByteOrder)
{
    CInstallFolder folder(Install());
    EXPECT_EQ(folder.ResolveInstallPath("\\Example\\case.TXT"), Install() + "/Example/case.TXT");
    EXPECT_EQ(folder.ResolveInstallPath("\\Example\\Case.txt"), Install() + "/Example/Case.txt");
    // Neither file has this exact spelling, so byte order decides: after the shared "M", 'I'
    // (0x49) comes before 'i' (0x69), and MIXED.dat wins over Mixed.DAT.
    EXPECT_EQ(folder.ResolveInstallPath("\\Example\\mixed.dat"), Install() + "/Example/MIXED.dat");
}

TEST_F(CInstallFolderTest, TrailingSlashOfTheFolderIsDropped)
{
    CInstallFolder folder(Install() + "//");
    EXPECT_EQ(folder.GetFolder(), Install());
    EXPECT_EQ(folder.ResolveInstallPath("\\Vorbel\\Vorbel.EXE"), Install() + "/Vorbel/Vorbel.EXE");
}

TEST_F(CInstallFolderTest, EnvironmentComesFirst)
{
    CSettings settings(m_root + "/settings.ini");
    ASSERT_TRUE(settings.SetString(CSettings::kPathKey, "path", "/from/settings"));
    // The settings hold a path too, so this shows which source wins and not just that the variable
    // is read. The slash at the end is dropped here as well.
    EXPECT_EQ(CInstallFolder::Locate("/from/env/", &settings, m_root + "/bin"), "/from/env");
    EXPECT_EQ(CInstallFolder::Locate("", &settings, m_root + "/bin"), "/from/settings") << "an empty variable is unset";
    EXPECT_EQ(CInstallFolder::Locate(nullptr, &settings, m_root + "/bin"), "/from/settings");
}

TEST_F(CInstallFolderTest, FallsBackToTheFolderBesideTheExecutable)
{
    CSettings empty(m_root + "/none.ini");
    EXPECT_EQ(CInstallFolder::Locate(nullptr, &empty, m_root + "/bin"), Install());
    EXPECT_EQ(CInstallFolder::Locate(nullptr, nullptr, m_root), Install()) << "<exe folder>/share/zarvo";
    std::filesystem::create_directories(m_root + "/bin/deeper");
    // Starting from bin/deeper, the match lies two levels up, at ../../share/zarvo.
    EXPECT_EQ(CInstallFolder::Locate(nullptr, nullptr, m_root + "/bin/deeper"), Install());
    // With no candidate on disk the result is still a path, not an empty string: the
    // "../share/zarvo" guess, with its ".." left in place.
    EXPECT_EQ(CInstallFolder::Locate(nullptr, nullptr, "/nonexistent/bin"), "/nonexistent/bin/../share/zarvo");
}

TEST(CInstallFolder, ExecutableFolderIsAbsolute)
{
    std::string exe = CInstallFolder::ExecutableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(exe));
}
