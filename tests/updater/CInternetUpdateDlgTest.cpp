/*
 * Tests the update dialog from its buttons down to the files on disk, against a local test server.
 * Each test publishes a signed update folder, prepares an install folder and a stored version,
 * queues the user's answers and lets Run drive one dialog until it comes to rest. It then compares
 * the messages shown, the installed files, the stored version and the recorded program starts. A
 * case that spoils the server's files does so after Publish, because Publish signs what is there.
 * Two tests also set up a socket that stands for a main program still running.
 */
#include "updater/CInternetUpdateDlg.h"

#include "UpdateTestServer.h"
#include "tests/support/QtTestApp.h"

#include "platform/process/CRecordingLauncher.h"
#include "platform/settings/CSettings.h"
#include "platform/doc/CScriptedPrompt.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The dialog gets this path as its main program; MainProgramStarts counts the launcher's records
// that carry it.
const std::string kMainProgram = "/opt/zarvo/bin/zarvo";

// The line the dialog shows for one file that failed: its full local path, then the fixed text.
// Several failures are joined with "\n".
std::string FailureLine(const std::string& localPath)
{
    return localPath + UpdateText::kFileFailed;
}

class UpdateRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        m_pServer = CUpdateTestServer::Get();
        ASSERT_NE(m_pServer, nullptr) << CUpdateTestServer::Error();
        // The test's name serves as its folder on the server and again in Config's base address,
        // so both must use the same altered form. A slash, as parameterized tests have in their
        // names, would otherwise add a folder level.
        m_strName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : m_strName)
            if (c == '/')
                c = '_';
        m_strSite = m_pServer->MakeSiteFolder(m_strName);
        m_strWork = MakeTempFolder();
        m_strInstall = m_strWork + "/install";
        fs::create_directories(m_strInstall + "/Library");
        // The settings lie beside the install folder, not in it, so they do not disturb the checks
        // on what the install folder holds.
        m_pSettings = std::make_unique<CSettings>(m_strWork + "/Zarvo.ini");
    }
    void TearDown() override
    {
        // With an error code the removal does not throw, so a failed cleanup cannot fail the test.
        std::error_code ec;
        fs::remove_all(m_strWork, ec);
    }

    // The update folder: the version file, the list (lines joined with CR LF, as made on Windows)
    // and the files by their path below the folder; then signed.
    void Publish(const std::string& version, const std::vector<std::string>& list,
                 const std::map<std::string, std::string>& files)
    {
        WriteTextFile(m_strSite + "/zvver.ini", "[ZVLOAD]\r\nVERSION=" + version + "\r\n");
        std::string text;
        for (const auto& line : list)
            text += line + "\r\n";
        WriteTextFile(m_strSite + "/UpdateList.txt", text);
        for (const auto& [path, content] : files)
            WriteTextFile(m_strSite + "/" + path, content);
        // Signing comes last, so the signature covers the files written above. Whatever a test
        // changes later no longer matches it, unless the test signs again.
        ASSERT_TRUE(m_pServer->Sign(m_strSite));
    }
    void Installed(const std::string& version) { m_pSettings->SetString(CSettings::kPositionKey, "version", version); }
    std::optional<std::string> StoredVersion() const
    {
        // Opens the settings file afresh, so the answer comes from what was saved and not from
        // what m_pSettings holds in memory.
        return CSettings(m_pSettings->GetPath()).GetString(CSettings::kPositionKey, "version");
    }
    void PutOld(const std::string& path, const std::string& text, mode_t mode = 0644)
    {
        // The mode is set after writing and by chmod, which the umask does not narrow, so tests
        // can rely on the exact bits.
        WriteTextFile(m_strInstall + "/" + path, text);
        ::chmod((m_strInstall + "/" + path).c_str(), mode);
    }
    std::string Local(const std::string& path) const { return ReadTextFile(m_strInstall + "/" + path); }

    CUpdateConfig Config() const
    {
        // The instance socket is left at its default; the tests about a running main program set
        // it themselves.
        CUpdateConfig c;
        c.installFolder = m_strInstall;
        c.baseAddress = m_pServer->BaseAddress(m_strName);
        c.extraCaFile = m_pServer->GetCaFile();
        c.publicKey = m_pServer->GetPublicKey();
        c.limits.connectTimeoutSeconds = 10;
        c.limits.stallSeconds = 10;
        return c;
    }

    // Runs Start (or Download-all-again) until the run comes to rest.
    void Run(CUpdateConfig config, bool allAgain = false)
    {
        // Each run gets a new dialog, while the prompt and the launcher belong to the fixture and
        // keep their records. Tests that run more than once clear both in between.
        m_pDlg = std::make_unique<CInternetUpdateDlg>(std::move(config), kMainProgram, m_pSettings.get(), &m_prompt,
                                                      &m_launcher);
        bool ended = false;
        QEventLoop loop;
        // Connected before the run starts, because a run may end inside OnStart. Quitting a loop
        // that is not yet running has no effect, so the flag decides below whether to enter it at
        // all; otherwise such a run would sit until the guard fires.
        QObject::connect(m_pDlg.get(), &CInternetUpdateDlg::runEnded, &loop, [&] {
            ended = true;
            loop.quit();
        });
        // Only a guard against a hang; nothing here depends on how long the run takes.
        QTimer::singleShot(90000, &loop, &QEventLoop::quit);
        allAgain ? m_pDlg->OnDownloadAllAgain() : m_pDlg->OnStart();
        if (!ended)
            loop.exec();
        ASSERT_TRUE(ended) << "the run did not come to rest";
    }
    int MainProgramStarts() const
    {
        int n = 0;
        // Only a start without arguments counts, so a start with any would show up as a missing
        // one.
        for (const auto& r : m_launcher.GetRecords())
            if (r.kind == CRecordingLauncher::Record::program && r.target == kMainProgram && r.arguments.empty())
                ++n;
        return n;
    }

    CUpdateTestServer* m_pServer = nullptr;
    std::string m_strName, m_strSite, m_strWork, m_strInstall;
    std::unique_ptr<CSettings> m_pSettings;
    CScriptedPrompt m_prompt;
    CRecordingLauncher m_launcher;
    // Declared last and so destroyed first: the dialog holds plain pointers to the settings, the
    // prompt and the launcher above.
    std::unique_ptr<CInternetUpdateDlg> m_pDlg;
};

} // namespace

TEST_F(UpdateRun, NewerVersionInstallsOnlyTheFilesOfNewerSections)
{
    // With 1.0.2 installed, section [1.0.2] is passed over and only the two files of [1.0.3] are
    // fetched. The server has a new A.LIB too, so the old text found below shows that it was
    // skipped, not that there was nothing to fetch.
    Installed("1.0.2");
    PutOld("Library/KS.LIB", "old KS", 0640);
    PutOld("Library/A.LIB", "old A");
    Publish("1.0.3", {"[1.0.2]", "\\Library\\A.LIB", "[1.0.3]", "\\library\\KS.LIB", "\\sound\\bell.wav"},
            {{"Library/A.LIB", "new A"}, {"library/KS.LIB", "new KS"}, {"sound/bell.wav", "RIFF"}});
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(Config());

    EXPECT_EQ(m_prompt.GetMessageTexts(), (std::vector<std::string>{UpdateText::kAskUpdate, UpdateText::kDone}));
    EXPECT_EQ(Local("Library/A.LIB"), "old A");
    // "\library\" meets the existing "Library" folder; "sound" is made, one level deep.
    EXPECT_EQ(Local("Library/KS.LIB"), "new KS");
    EXPECT_EQ(Local("sound/bell.wav"), "RIFF");
    struct stat st {};
    ASSERT_EQ(::stat((m_strInstall + "/Library/KS.LIB").c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits. The 0640 of the old file must
    // survive its replacement.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(StoredVersion(), "1.0.3");
    EXPECT_EQ(MainProgramStarts(), 1);
    EXPECT_EQ(m_launcher.GetRecords().size(), 1u);
    // The bar counts files to fetch: two from [1.0.3], none from [1.0.2].
    EXPECT_EQ(m_pDlg->GetProgressBar()->maximum(), 2);
    EXPECT_EQ(m_pDlg->GetProgressBar()->value(), 2);
    EXPECT_EQ(m_pDlg->GetCurrentFileLabel()->text().toStdString(), "\\sound\\bell.wav");
    // Nothing of the control files is left in the install folder.
    EXPECT_FALSE(fs::exists(m_strInstall + "/zvver.ini"));
    EXPECT_FALSE(fs::exists(m_strInstall + "/UpdateList.txt"));
}

TEST_F(UpdateRun, EqualVersionsTellNothingNewAndStartTheMainProgram)
{
    Installed("1.0.3");
    PutOld("Library/KS.LIB", "old KS");
    // The server's KS.LIB differs from the installed one although the versions are equal, so the
    // test shows that the version alone decides. No answer is queued, because no question is
    // expected.
    Publish("1.0.3", {"[1.0.3]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    Run(Config());

    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kNothingNew});
    EXPECT_EQ(Local("Library/KS.LIB"), "old KS");
    EXPECT_EQ(MainProgramStarts(), 1);
    EXPECT_EQ(m_pDlg->result(), QDialog::Accepted);
}

TEST_F(UpdateRun, DeclinedUpdateOnlyStartsTheMainProgram)
{
    Installed("1.0.9");
    PutOld("Library/KS.LIB", "old KS");
    // 1.0.10 is newer than 1.0.9 part by part.
    Publish("1.0.10", {"[1.0.10]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    // As plain text "1.0.10" sorts before "1.0.9", and a text comparison would report nothing new.
    // That the question is asked at all shows the numeric comparison.
    m_prompt.QueueAnswer(PromptAnswer::no);
    Run(Config());

    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kAskUpdate});
    EXPECT_EQ(Local("Library/KS.LIB"), "old KS");
    EXPECT_EQ(StoredVersion(), "1.0.9");
    EXPECT_EQ(MainProgramStarts(), 1);
}

TEST_F(UpdateRun, DownloadAllAgainFetchesEverySectionAboveZero)
{
    // Installed and published versions are equal, so an ordinary start would fetch nothing.
    // Downloading again compares the sections with 0.0 instead: [1.0] and [2.0] lie above it,
    // [0.0] does not, and Zero.LIB stays away.
    Installed("2.0");
    Publish("2.0", {"[0.0]", "\\Library\\Zero.LIB", "[1.0]", "\\Library\\One.LIB", "[2.0]", "\\Library\\Two.LIB"},
            {{"Library/Zero.LIB", "0"}, {"Library/One.LIB", "1"}, {"Library/Two.LIB", "2"}});
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(Config(), true);

    EXPECT_FALSE(fs::exists(m_strInstall + "/Library/Zero.LIB"));
    EXPECT_EQ(Local("Library/One.LIB"), "1");
    EXPECT_EQ(Local("Library/Two.LIB"), "2");
    EXPECT_EQ(StoredVersion(), "2.0");
    EXPECT_EQ(MainProgramStarts(), 1);
}

// Regression: Download-all-again installed an older signed set than the one installed.
TEST_F(UpdateRun, DownloadAllAgainNeverInstallsAnOlderSet)
{
    PutOld("Library/KS.LIB", "KS of 2.0");
    Publish("1.5", {"[1.5]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "KS of 1.5"}});
    // Both versions are newer than the published 1.5. In "1.5.1" the first two parts are equal and
    // the extra third part decides.
    for (const char* installed : {"2.0", "1.5.1"}) {
        SCOPED_TRACE(installed);
        m_prompt.Clear();
        m_launcher.Clear();
        Installed(installed);
        // No answer is queued, since the run must end before asking; the old file and the stored
        // version both stay.
        Run(Config(), true);

        EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kNothingNew});
        EXPECT_EQ(Local("Library/KS.LIB"), "KS of 2.0");
        EXPECT_EQ(StoredVersion(), installed);
        EXPECT_EQ(MainProgramStarts(), 1);
    }
    // The same version may still be put in again whole.
    m_prompt.Clear();
    Installed("1.5");
    m_prompt.QueueAnswer(PromptAnswer::yes);
    // Equal versions pass where older ones were refused, so the bar is "not older", not "newer".
    // This time the file is replaced.
    Run(Config(), true);
    EXPECT_EQ(Local("Library/KS.LIB"), "KS of 1.5");
    EXPECT_EQ(StoredVersion(), "1.5");
}

// Regression: a file new to the install folder lost its executable bit.
TEST_F(UpdateRun, NewFilesTakeTheirModeFromTheManifest)
{
    Installed("1.0");
    PutOld("Library/KS.LIB", "old KS", 0640);
    Publish("1.1", {"[1.1]", "\\bin\\zarvo-tool", "\\Library\\New.LIB", "\\Library\\KS.LIB"},
            {{"bin/zarvo-tool", "#!/bin/sh\n"}, {"Library/New.LIB", "new"}, {"Library/KS.LIB", "new KS"}});
    // Publish has already signed once, with the modes the files had when written. The modes are
    // changed here and the folder signed again, so that the manifest describes these.
    ASSERT_EQ(::chmod((m_strSite + "/bin/zarvo-tool").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((m_strSite + "/Library/New.LIB").c_str(), 0600), 0);
    ASSERT_TRUE(m_pServer->Sign(m_strSite));
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(Config());

    EXPECT_EQ(m_prompt.GetMessageTexts(), (std::vector<std::string>{UpdateText::kAskUpdate, UpdateText::kDone}));
    // Of the published modes only the executable bit counts for a new file: 0755 arrives as 0755,
    // while 0600 becomes 0644. KS.LIB was installed with 0640 and keeps it.
    const struct {
        const char* path;
        unsigned mode;
    } expected[] = {
        {"bin/zarvo-tool", 0755},  // a program stays one
        {"Library/New.LIB", 0644}, // the publisher's umask does not travel
        {"Library/KS.LIB", 0640},  // a file that was there keeps its own mode
    };
    for (const auto& e : expected) {
        struct stat st {};
        ASSERT_EQ(::stat((m_strInstall + "/" + e.path).c_str(), &st), 0) << e.path;
        EXPECT_EQ(st.st_mode & 07777, e.mode) << e.path;
    }
}

// An empty first line ends the list before its first section, so there is nothing to fetch. The
// update still counts as done: the version goes up to 1.1 and the closing message appears,
// although KS.LIB was published and listed.
TEST_F(UpdateRun, EmptyFirstLineFetchesNothingAndStoresTheVersion)
{
    Installed("1.0");
    Publish("1.1", {"", "[1.1]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(Config());

    EXPECT_FALSE(fs::exists(m_strInstall + "/Library/KS.LIB"));
    EXPECT_EQ(m_prompt.GetMessageTexts(), (std::vector<std::string>{UpdateText::kAskUpdate, UpdateText::kDone}));
    EXPECT_EQ(StoredVersion(), "1.1");
    EXPECT_EQ(MainProgramStarts(), 1);
}

// Regression: a failed update installed the files that did arrive, and the main program then
// started on a mix of old and new files. Now an update goes in whole or not at all.
TEST_F(UpdateRun, FailingFilesKeepAllOldFilesAndStoreNoVersion)
{
    // Both ways of starting must behave alike. The version and the old files are put back in each
    // round, so the second does not depend on the first.
    for (bool allAgain : {false, true}) {
        SCOPED_TRACE(allAgain ? "download all again" : "start");
        m_prompt.Clear();
        m_launcher.Clear();
        Installed("1.0");
        PutOld("Library/KS.LIB", "old KS");
        PutOld("Library/Missing.LIB", "old missing");
        // Missing.LIB is listed but not on the server; "\deep\er\x.txt" needs two new folders.
        Publish("1.1", {"[1.1]", "\\Library\\Missing.LIB", "\\deep\\er\\x.txt", "\\Library\\KS.LIB"},
                {{"Library/KS.LIB", "new KS"}, {"deep/er/x.txt", "x"}});
        fs::remove(m_strSite + "/Library/Missing.LIB");
        m_prompt.QueueAnswer(PromptAnswer::yes);
        Run(Config(), allAgain);

        // Both failures are named, in list order, in one message: the run goes on past the first
        // to find the rest.
        EXPECT_EQ(m_prompt.GetMessageTexts(),
                  (std::vector<std::string>{UpdateText::kAskUpdate, FailureLine(m_strInstall + "/Library/Missing.LIB") +
                                                                        "\n" +
                                                                        FailureLine(m_strInstall + "/deep/er/x.txt")}));
        EXPECT_EQ(Local("Library/Missing.LIB"), "old missing");
        EXPECT_FALSE(fs::exists(m_strInstall + "/deep"));
        // KS.LIB arrived whole, but without the others it is not installed either.
        EXPECT_EQ(Local("Library/KS.LIB"), "old KS");
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_strInstall + "/Library"))
            ++entries;
        // The two are the old KS.LIB and Missing.LIB; a third would be a download left behind.
        EXPECT_EQ(entries, 2) << "no staged file is left";
        // Not "1.1", and not the "0.0" that Download-all-again starts from.
        EXPECT_EQ(StoredVersion(), "1.0");
        // The old installation is still whole, so the main program is started on it even though
        // the update failed.
        EXPECT_EQ(MainProgramStarts(), 1);
    }
}

TEST_F(UpdateRun, ControlFileFailureStartsNothing)
{
    Installed("1.0");
    Publish("1.1", {"[1.1]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    // Removed after signing, so the manifest is good and only the fetch of the list can fail. That
    // happens before the user is asked, which is why no answer is queued and the message about the
    // control files is the only one.
    fs::remove(m_strSite + "/UpdateList.txt");
    Run(Config());

    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kNoControlFiles});
    EXPECT_TRUE(m_launcher.GetRecords().empty());
    EXPECT_FALSE(fs::exists(m_strInstall + "/Library/KS.LIB"));
    EXPECT_EQ(StoredVersion(), "1.0");
    // Cancel after the end starts nothing either.
    m_pDlg->OnCancel();
    EXPECT_TRUE(m_launcher.GetRecords().empty());
}

// Spoils one thing per case and checks that the old file and version stay. controlFiles tells the
// two outcomes apart. A fault in the control files ends the run before the question, and nothing
// is started. A fault in a listed file shows only after the user has agreed, gives that file's
// failure line and starts the main program on the old files.
TEST_F(UpdateRun, RefusedTransfersInstallNothing)
{
    enum class Spoil {
        otherKey,
        versionChangedAfterSigning,
        changedAfterSigning,
        truncated,
        plainHttpBase,
        baseRedirectsToHttp,
        fileRedirectsToHttp
    };
    struct Case {
        const char* name;
        Spoil spoil;
        bool controlFiles; // refused with the control files, else as one file
    };
    const Case cases[] = {
        {"manifest signed with another key", Spoil::otherKey, true},
        {"version file changed after signing", Spoil::versionChangedAfterSigning, true},
        {"file changed after signing", Spoil::changedAfterSigning, false},
        {"download cut short", Spoil::truncated, false},
        {"plain http base address", Spoil::plainHttpBase, true},
        {"base redirected to http", Spoil::baseRedirectsToHttp, true},
        {"file redirected to http", Spoil::fileRedirectsToHttp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompt.Clear();
        m_launcher.Clear();
        Installed("1.0");
        PutOld("Library/KS.LIB", "old KS");
        Publish("1.1", {"[1.1]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS, long enough to be cut in half"}});
        CUpdateConfig config = Config();
        switch (c.spoil) {
        // Config still carries the server's usual public key, so this signature does not fit it.
        case Spoil::otherKey: ASSERT_TRUE(m_pServer->Sign(m_strSite, m_pServer->GetWork() + "/other.pem")); break;
        case Spoil::versionChangedAfterSigning:
            // 9.9 is newer than the installed 1.0 and would lead to the question if it were
            // believed; the check has to come before the version is used.
            WriteTextFile(m_strSite + "/zvver.ini", "[ZVLOAD]\r\nVERSION=9.9\r\n");
            break;
        case Spoil::changedAfterSigning:
            // Only the first letter changes, from "new" to "New". The length stays the same, so a
            // comparison of sizes would not notice; the content itself must be checked.
            WriteTextFile(m_strSite + "/Library/KS.LIB", "New KS, long enough to be cut in half");
            break;
        // An empty marker beside the file tells the test server how to treat it, here to cut the
        // download short. It is written after signing and so is not in the manifest.
        case Spoil::truncated: WriteTextFile(m_strSite + "/Library/KS.LIB.truncate", ""); break;
        case Spoil::plainHttpBase:
            config.baseAddress =
                "http://127.0.0.1:" + std::to_string(m_pServer->GetPort()) + "/" + m_strName + "/Update/Zarvo";
            break;
        case Spoil::baseRedirectsToHttp:
            config.baseAddress = "https://127.0.0.1:" + std::to_string(m_pServer->GetPort()) + "/redirect-http/" +
                                 m_strName + "/Update/Zarvo";
            break;
        case Spoil::fileRedirectsToHttp: WriteTextFile(m_strSite + "/Library/KS.LIB.redirect", ""); break;
        }
        // Used only by the cases that fail on a listed file; the others end before the question.
        m_prompt.QueueAnswer(PromptAnswer::yes);
        Run(config);

        EXPECT_EQ(Local("Library/KS.LIB"), "old KS");
        EXPECT_EQ(StoredVersion(), "1.0");
        if (c.controlFiles) {
            EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kNoControlFiles});
            EXPECT_EQ(MainProgramStarts(), 0);
        } else {
            EXPECT_EQ(
                m_prompt.GetMessageTexts(),
                (std::vector<std::string>{UpdateText::kAskUpdate, FailureLine(m_strInstall + "/Library/KS.LIB")}));
            EXPECT_EQ(MainProgramStarts(), 1);
        }
        // No temporary file is left beside the old one.
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_strInstall + "/Library"))
            ++entries;
        // Only the old KS.LIB may be there.
        EXPECT_EQ(entries, 1);
        // The markers would otherwise spoil the next case, since Publish writes the files anew but
        // leaves these alone. Removing one that is not there does nothing.
        for (const char* marker : {"/Library/KS.LIB.truncate", "/Library/KS.LIB.redirect"})
            fs::remove(m_strSite + marker);
    }
}

TEST_F(UpdateRun, PathsOutsideTheInstallFolderAreRefused)
{
    // A folder and a file outside, reachable only through links inside the install folder.
    std::string outside = m_strWork + "/outside";
    WriteTextFile(outside + "/victim.txt", "outside");
    fs::create_directory_symlink(outside, m_strInstall + "/linkdir");
    fs::create_symlink(outside + "/victim.txt", m_strInstall + "/Library/link.txt");
    // One entry for each way a path can be wrong: climbing out with "..", at the start or after a
    // good folder, with either slash; a network share; a drive letter; a "." part; an empty part;
    // a control character; a linked folder; a linked file. In "x\x01.txt" the hex escape stops at
    // the dot, so the name holds the single character 1 between "x" and ".txt".
    const std::vector<std::string> refused = {"\\..\\outside\\victim.txt",
                                              "\\Library\\..\\..\\outside\\victim.txt",
                                              "/../outside/victim.txt",
                                              "\\\\server\\share\\victim.txt",
                                              "C:\\victim.txt",
                                              "\\Library\\.\\x.txt",
                                              "\\Library\\\\x.txt",
                                              "\\Library\\x\x01.txt",
                                              "\\linkdir\\victim.txt",
                                              "\\Library\\link.txt"};
    std::vector<std::string> list = {"[1.1]"};
    list.insert(list.end(), refused.begin(), refused.end());
    list.push_back("\\Library\\good.txt");
    // The two link paths do exist on the server, so their refusal cannot come from a missing
    // download. The good file comes last, to show that the refusals before it hold it back as
    // well.
    Publish("1.1", list, {{"linkdir/victim.txt", "evil"}, {"Library/link.txt", "evil"}, {"Library/good.txt", "good"}});
    Installed("1.0");
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(Config());

    EXPECT_EQ(ReadTextFile(outside + "/victim.txt"), "outside");
    // The refused paths fail the update, so the good file is not installed on its own.
    EXPECT_FALSE(fs::exists(m_strInstall + "/Library/good.txt"));
    EXPECT_EQ(StoredVersion(), "1.0");
    ASSERT_EQ(m_prompt.GetMessageTexts().size(), 2u);
    std::string failures = m_prompt.GetMessageTexts()[1];
    // Counting starts at 1 because the lines are joined without a final newline: the ten refused
    // paths give nine newlines and so ten lines.
    int lines = 1;
    for (char ch : failures)
        lines += ch == '\n';
    EXPECT_EQ(lines, static_cast<int>(refused.size())) << failures;
    EXPECT_EQ(failures.find("good.txt"), std::string::npos);
    EXPECT_EQ(MainProgramStarts(), 1);
}

TEST_F(UpdateRun, UnreadableListStartsTheMainProgramOnce)
{
    Installed("1.0");
    // The explicit length keeps the zero byte in the string: 15 characters of path and the zero
    // make 16. Without it the text would stop before the zero and the list would be readable.
    Publish("1.1", {"[1.1]", std::string("\\Library\\KS.LIB\0", 16)}, {{"Library/KS.LIB", "new KS"}});
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(Config());

    // The question comes first and the list fails after it, so the list is read only once the user
    // has agreed.
    EXPECT_EQ(m_prompt.GetMessageTexts(), (std::vector<std::string>{UpdateText::kAskUpdate, UpdateText::kListFailed}));
    EXPECT_EQ(MainProgramStarts(), 1);
    // After this failure Cancel is the only way on. The main program has been started already, so
    // Cancel must not start it again; the count stays at 1 below.
    EXPECT_FALSE(m_pDlg->GetStartButton()->isEnabled());
    EXPECT_FALSE(m_pDlg->GetAgainButton()->isEnabled());
    EXPECT_TRUE(m_pDlg->GetCancelButton()->isEnabled());
    m_pDlg->OnCancel();
    EXPECT_EQ(MainProgramStarts(), 1);
    EXPECT_EQ(StoredVersion(), "1.0");
}

// Regression: a cancel kept the files that had arrived before it.
TEST_F(UpdateRun, CancelDuringADownloadKeepsEveryOldFile)
{
    Installed("1.0");
    PutOld("Library/A.LIB", "old A");
    PutOld("Library/KS.LIB", "old KS");
    Publish("1.1", {"[1.1]", "\\Library\\A.LIB", "\\Library\\KS.LIB"},
            {{"Library/A.LIB", "new A"}, {"Library/KS.LIB", std::string(100000, 'k')}});
    // The server sends half the file and then nothing more.
    WriteTextFile(m_strSite + "/Library/KS.LIB.slow", "");
    m_prompt.QueueAnswer(PromptAnswer::yes);
    // Cancel once the download of KS.LIB has begun writing beside the old file (A.LIB has come).
    QTimer poll;
    bool cancelled = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A download is staged in the target folder under a hidden name that begins with
        // ".KS.LIB". A size above zero shows that bytes have arrived and the transfer is really
        // under way.
        for (const auto& e : fs::directory_iterator(m_strInstall + "/Library"))
            if (e.path().filename().string().starts_with(".KS.LIB") && e.file_size() > 0 && !cancelled) {
                // Set before the call, so that a timer event handled during OnCancel cannot cancel
                // a second time. The handler then returns at once, because cancelling may change
                // the folder being walked.
                cancelled = true;
                m_pDlg->OnCancel();
                return;
            }
    });
    poll.start(10);
    Run(Config());
    poll.stop();

    // Without this check the test could pass on a run that ended some other way.
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(m_pDlg->result(), QDialog::Rejected);
    EXPECT_EQ(Local("Library/KS.LIB"), "old KS");
    EXPECT_EQ(Local("Library/A.LIB"), "old A");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_strInstall + "/Library"))
        ++entries;
    // The two old files alone: neither the finished A.LIB nor the half of KS.LIB is left in a
    // staged copy.
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(StoredVersion(), "1.0");
    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kAskUpdate});
    // Cancelling still hands the user back to the main program, on the old files.
    EXPECT_EQ(MainProgramStarts(), 1);
}

TEST_F(UpdateRun, EnterDoesNothingAndEscapeCancels)
{
    // Built here and not through Run, which would press Start at once; this test needs a dialog at
    // rest.
    m_pDlg = std::make_unique<CInternetUpdateDlg>(Config(), kMainProgram, m_pSettings.get(), &m_prompt, &m_launcher);
    m_pDlg->show();
    // The main key and the keypad's Enter have different key codes, so both are sent. Neither may
    // press a default button: the dialog stays open and no run begins.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(m_pDlg.get(), &press);
    }
    EXPECT_TRUE(m_pDlg->isVisible());
    EXPECT_FALSE(m_pDlg->IsRunning());
    EXPECT_TRUE(m_launcher.GetRecords().empty());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg.get(), &escape);
    EXPECT_FALSE(m_pDlg->isVisible());
    // Escape acts as Cancel does: it closes the dialog and starts the main program, with no
    // message.
    EXPECT_EQ(MainProgramStarts(), 1);
    EXPECT_TRUE(m_prompt.GetMessageTexts().empty());
}

TEST_F(UpdateRun, MissingInstallFolderIsRefused)
{
    Publish("1.1", {"[1.1]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    CUpdateConfig config = Config();
    // The folder is never made, and the last check shows that the updater does not make it either.
    // The refusal comes without a question, and no program is started from an installation that is
    // not there.
    config.installFolder = m_strWork + "/not-installed";
    Run(config);

    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{UpdateText::kNoInstallFolder});
    EXPECT_TRUE(m_launcher.GetRecords().empty());
    EXPECT_FALSE(fs::exists(config.installFolder));
}

namespace {

// A listening socket standing for the running main program. With a limit, it ends by itself once
// it has been asked that many times whether it still runs, noting what the watched file held then.
class CFakeMainProgram {
public:
    // With endAfter at 0 no thread is started and the socket listens until the object is
    // destroyed; WatchedWhenEnding then gives an empty text.
    CFakeMainProgram(std::string path, int endAfter = 0, std::string watched = {})
        : m_strPath(std::move(path)), m_strWatched(std::move(watched))
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // Cuts an overlong path to the size of the address field and always ends it with a zero.
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", m_strPath.c_str());
        m_bListening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_fd, 8) == 0;
        if (m_bListening && endAfter > 0)
            m_thread = std::thread([this, endAfter] {
                for (int i = 0; i < endAfter; ++i) {
                    // Each accepted connection is one question whether the program still runs. It
                    // is closed at once, since being accepted is the whole answer.
                    int c = ::accept(m_fd, nullptr, nullptr);
                    if (c < 0)
                        return;
                    ::close(c);
                }
                // Read before the socket goes away. Afterwards the updater is free to install, and
                // the text could already be the new one.
                m_strWatchedWhenEnding = ReadTextFile(m_strWatched);
                ::unlink(m_strPath.c_str());
                ::shutdown(m_fd, SHUT_RDWR);
            });
    }
    ~CFakeMainProgram()
    {
        // The thread may be blocked in accept; shutting the socket down makes that call fail, the
        // thread returns, and the join can finish.
        if (m_thread.joinable()) {
            ::shutdown(m_fd, SHUT_RDWR);
            m_thread.join();
        }
        ::close(m_fd);
        ::unlink(m_strPath.c_str());
    }
    bool IsListening() const { return m_bListening; }
    std::string WatchedWhenEnding()
    {
        // The join makes sure that the thread has written the text before it is read here, and
        // lets the destructor find nothing left to join.
        if (m_thread.joinable())
            m_thread.join();
        return m_strWatchedWhenEnding;
    }

private:
    std::string m_strPath, m_strWatched, m_strWatchedWhenEnding;
    int m_fd = -1;
    bool m_bListening = false;
    std::thread m_thread;
};

} // namespace

TEST_F(UpdateRun, WaitsUntilTheMainProgramHasEnded)
{
    Installed("1.0");
    PutOld("Library/KS.LIB", "old KS");
    Publish("1.1", {"[1.1]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    // Ends after three questions, well inside the wait of 60 seconds, so the updater must ask
    // repeatedly and then go on by itself.
    CFakeMainProgram mainProgram(m_strWork + "/instance", 3, m_strInstall + "/Library/KS.LIB");
    ASSERT_TRUE(mainProgram.IsListening());
    CUpdateConfig config = Config();
    config.instanceSocket = m_strWork + "/instance";
    config.mainProgramWaitMilliseconds = 60000;
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(config);

    // The file was still old at the moment the main program ended, so nothing was installed under
    // it; the next check shows that the update followed.
    EXPECT_EQ(mainProgram.WatchedWhenEnding(), "old KS");
    EXPECT_EQ(Local("Library/KS.LIB"), "new KS");
    EXPECT_EQ(StoredVersion(), "1.1");
    EXPECT_EQ(MainProgramStarts(), 1);
}

TEST_F(UpdateRun, GivesUpWhileTheMainProgramStillRuns)
{
    Installed("1.0");
    PutOld("Library/KS.LIB", "old KS");
    Publish("1.1", {"[1.1]", "\\Library\\KS.LIB"}, {{"Library/KS.LIB", "new KS"}});
    // No limit is given, so this one never ends by itself. Its connections are not accepted but
    // wait in the listen queue, which is enough for connecting to succeed.
    CFakeMainProgram mainProgram(m_strWork + "/instance");
    ASSERT_TRUE(mainProgram.IsListening());
    CUpdateConfig config = Config();
    config.instanceSocket = m_strWork + "/instance";
    // Short, because here the wait has to run out.
    config.mainProgramWaitMilliseconds = 200;
    m_prompt.QueueAnswer(PromptAnswer::yes);
    Run(config);

    EXPECT_EQ(m_prompt.GetMessageTexts(),
              (std::vector<std::string>{UpdateText::kAskUpdate, UpdateText::kMainStillRunning}));
    EXPECT_EQ(Local("Library/KS.LIB"), "old KS");
    EXPECT_EQ(StoredVersion(), "1.0");
    // It is running already, so it is not started a second time.
    EXPECT_TRUE(m_launcher.GetRecords().empty());
}

// The update program's exit code, which tells whoever started it (the main program, a script, the
// desktop) whether the installation is now up to date: a run that could not do the update it set
// out to do fails, whatever the reason; one that found nothing new, or that the user declined,
// did what was asked.
TEST_F(UpdateRun, AFailedUpdateEndsTheProgramWithAFailureCode)
{
    enum class Setup { networkDown, listMissing, fileMissing, noInstallFolder, nothingNew, declined, installed };
    struct Case {
        const char* what;
        Setup setup;
        bool failed;
    };
    const Case cases[] = {
        {"the network down", Setup::networkDown, true},
        {"the list missing on the server", Setup::listMissing, true},
        {"a listed file missing on the server", Setup::fileMissing, true},
        {"no install folder", Setup::noInstallFolder, true},
        {"nothing new", Setup::nothingNew, false},
        {"the update declined", Setup::declined, false},
        {"the update installed", Setup::installed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompt.Clear();
        m_launcher.Clear();
        Installed("1.0");
        PutOld("Library/KS.LIB", "old KS");
        // Equal versions make the "nothing new" case; the others offer 1.1 over 1.0. The installed
        // case stands last in the table, so no earlier round can have left a New.LIB behind.
        Publish(c.setup == Setup::nothingNew ? "1.0" : "1.1", {"[1.1]", "\\Library\\KS.LIB", "\\Library\\New.LIB"},
                {{"Library/KS.LIB", "new KS"}, {"Library/New.LIB", "new"}});
        CUpdateConfig config = Config();
        // The spoiling follows Publish, so the signed manifest still lists what is then taken
        // away. The cases under default need nothing more: the version or the answer sets them
        // apart.
        switch (c.setup) {
        case Setup::networkDown: config.baseAddress = "https://127.0.0.1:1/Update/Zarvo"; break;
        case Setup::listMissing: fs::remove(m_strSite + "/UpdateList.txt"); break;
        case Setup::fileMissing: fs::remove(m_strSite + "/Library/New.LIB"); break;
        case Setup::noInstallFolder: config.installFolder = m_strWork + "/nowhere"; break;
        default: break;
        }
        m_prompt.QueueAnswer(c.setup == Setup::declined ? PromptAnswer::no : PromptAnswer::yes);
        Run(config);
        EXPECT_EQ(m_pDlg->HasFailed(), c.failed);
        // KS.LIB changes only in the installed case. With New.LIB missing it could be fetched, yet
        // it stays old, because an update goes in whole or not at all.
        EXPECT_EQ(Local("Library/KS.LIB"), c.setup == Setup::installed ? "new KS" : "old KS");
        // Said, every time: a failure is never silent.
        EXPECT_FALSE(m_prompt.GetMessageTexts().empty() && c.failed);
    }
}
