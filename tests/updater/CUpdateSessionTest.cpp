#include "updater/CUpdateSession.h"

#include "UpdateTestServer.h"

#include "platform/settings/CSettings.h"
#include "updater/UpdateKey.h"

#include "tests/support/CForeignUserListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(UpdateSession, SamePathInTwoSectionsIsFetchedOnce)
{
    CUpdateTestServer* server = CUpdateTestServer::Get();
    ASSERT_NE(server, nullptr) << CUpdateTestServer::Error();
    std::string site = server->MakeSiteFolder("SamePathInTwoSections");
    WriteTextFile(site + "/zvver.ini", "[ZVLOAD]\nVERSION = 1.2\n");
    WriteTextFile(site + "/UpdateList.txt", "[1.1]\n\\Library\\KS.LIB\n[1.2]\n\\library\\KS.LIB\n\\Library\\B.LIB\n");
    WriteTextFile(site + "/Library/KS.LIB", "new KS");
    WriteTextFile(site + "/Library/B.LIB", "new B");
    WriteTextFile(site + "/library/KS.LIB", "other KS");
    ASSERT_TRUE(server->Sign(site));
    std::string install = MakeTempFolder();
    fs::create_directories(install + "/Library");

    CUpdateConfig config;
    config.installFolder = install;
    config.baseAddress = server->BaseAddress("SamePathInTwoSections");
    config.extraCaFile = server->GetCaFile();
    config.publicKey = server->GetPublicKey();
    CUpdateSession session(config);
    std::string error;
    ASSERT_TRUE(session.DownloadControlFiles(&error)) << error;
    EXPECT_EQ(session.ReadNewestVersion(), "1.2");
    ASSERT_TRUE(session.OpenList(&error)) << error;
    std::vector<int> steps;
    auto results = session.DownloadFilesNewerThan(
        "1.0", [&](int position, const CUpdateSession::FileResult&) { steps.push_back(position); });

    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok && !results[0].skipped);
    // The second line names the same file as the first (only its letter case differs on the server).
    EXPECT_TRUE(results[1].ok && results[1].skipped) << results[1].error;
    EXPECT_TRUE(results[2].ok && !results[2].skipped);
    EXPECT_EQ(ReadTextFile(install + "/Library/KS.LIB"), "new KS");
    EXPECT_EQ(ReadTextFile(install + "/Library/B.LIB"), "new B");
    // The control files stay out of the install folder and go with the session.
    std::string control = session.GetControlFolder();
    EXPECT_TRUE(fs::exists(control + "/UpdateList.txt"));
    EXPECT_FALSE(fs::exists(install + "/UpdateList.txt"));
    fs::remove_all(install);
}

TEST(UpdateSession, ConfigurationComesFromTheSettings)
{
    std::string work = MakeTempFolder();
    std::string saved = std::getenv("ZARVO_INSTALL_DIR") ? std::getenv("ZARVO_INSTALL_DIR") : "";
    ::unsetenv("ZARVO_INSTALL_DIR");
    {
        CSettings settings(work + "/Zarvo.ini");
        CUpdateConfig defaults = UpdateConfigFromSettings(settings);
        EXPECT_EQ(defaults.baseAddress.rfind("https://", 0), 0u);
        EXPECT_TRUE(defaults.baseAddress.ends_with("/Update/Zarvo"));
        EXPECT_EQ(defaults.extraCaFile, "");
        EXPECT_EQ(defaults.publicKey, ShippedUpdateKey());

        ASSERT_TRUE(settings.SetString(CSettings::kPathKey, "path", work + "/install"));
        ASSERT_TRUE(settings.WriteProfileString("update", "base", "https://updates.example.org/Update/Zarvo"));
        ASSERT_TRUE(settings.WriteProfileString("update", "testcafile", work + "/ca.crt"));
        CUpdateConfig config = UpdateConfigFromSettings(CSettings(work + "/Zarvo.ini"));
        EXPECT_EQ(config.installFolder, work + "/install");
        EXPECT_EQ(config.baseAddress, "https://updates.example.org/Update/Zarvo");
        EXPECT_EQ(config.extraCaFile, work + "/ca.crt");
    }
    if (!saved.empty())
        ::setenv("ZARVO_INSTALL_DIR", saved.c_str(), 1);
    fs::remove_all(work);
}

// Regression: a run killed midway left a mix of old and new files, and its staging files, for
// good. The next start takes back an update that was being put in place and clears the rest.
TEST(UpdateSession, NextStartTakesBackWhatAKilledRunLeft)
{
    std::string install = MakeTempFolder();
    const std::string outside = install + "-outside.txt";
    // Killed while putting an update in place: KS.LIB is new with its old file aside, bell.wav is
    // new in a folder made for it, B.LIB was not reached yet.
    WriteTextFile(install + "/Library/KS.LIB", "new KS");
    WriteTextFile(install + "/Library/.KS.LIB.nimbrel-old", "old KS");
    WriteTextFile(install + "/Library/B.LIB", "old B");
    WriteTextFile(install + "/Library/.B.LIB.nimbrel-Q1w2E3", "new B, staged");
    WriteTextFile(install + "/sound/bell.wav", "RIFF");
    WriteTextFile(install + "/" + CUpdateSession::kJournalFile, "zarvo-update-journal 1\n"
                                                                "F 1 Library/KS.LIB\n"
                                                                "F 0 sound/bell.wav\n"
                                                                "F 1 Library/B.LIB\n"
                                                                "F 0 Library\\.hidden\n"
                                                                "F 0 ../" +
                                                                    fs::path(outside).filename().string() +
                                                                    "\n"
                                                                    "D sound\n");
    // Staging files of an earlier run killed while downloading, in a deeper folder too.
    WriteTextFile(install + "/Library/Sub/.A.LIB.nimbrel-x9Y8z7", "half");
    // Named in the journal only in Windows form, which the journal never holds: left alone.
    WriteTextFile(install + "/Library/.hidden", "kept");
    WriteTextFile(outside, "kept too");

    CUpdateSession::RecoverInterruptedRun(install);

    EXPECT_EQ(ReadTextFile(install + "/Library/KS.LIB"), "old KS");
    EXPECT_EQ(ReadTextFile(install + "/Library/B.LIB"), "old B");
    EXPECT_EQ(ReadTextFile(install + "/Library/.hidden"), "kept");
    EXPECT_FALSE(fs::exists(install + "/sound"));
    EXPECT_TRUE(fs::exists(install + "/Library/Sub"));
    EXPECT_FALSE(fs::exists(install + "/" + CUpdateSession::kJournalFile));
    EXPECT_EQ(ReadTextFile(outside), "kept too");
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(install))
        if (e.is_regular_file())
            left.push_back(fs::relative(e.path(), install).generic_string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Library/.hidden", "Library/B.LIB", "Library/KS.LIB"}));
    fs::remove(outside);
    fs::remove_all(install);
}

// Regression: any process listening on the socket's name held the update back as if it were the
// main program.
TEST(UpdateSession, OnlyOurOwnMainProgramHoldsTheUpdateBack)
{
    std::string work = MakeTempFolder();
    CUpdateConfig config;
    config.instanceSocket = work + "/instance";
    CUpdateSession session(config);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", config.instanceSocket.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    EXPECT_TRUE(session.IsMainProgramRunning());

    // The same socket in a folder others may enter could be anybody's.
    ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
    EXPECT_FALSE(session.IsMainProgramRunning());
    ASSERT_EQ(::chmod(work.c_str(), 0700), 0);
    ::close(fd);
    ::unlink(config.instanceSocket.c_str());

    if (::geteuid() == 0) {
        // Another user listening there (it slipped in while the folder was open).
        CForeignUserListener foreign;
        ASSERT_TRUE(foreign.Start(config.instanceSocket));
        EXPECT_FALSE(session.IsMainProgramRunning());
    }
    fs::remove_all(work);
}
