#include "updater/CUpdateSession.h"

#include "UpdateTestServer.h"

#include "platform/settings/CSettings.h"
#include "updater/UpdateKey.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
