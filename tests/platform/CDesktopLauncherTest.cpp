#include "platform/process/CDesktopLauncher.h"
#include "platform/process/CRecordingLauncher.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Waits for a file the detached program writes. Only an upper bound against a hang: the test
// asserts what was written, never how fast.
std::string WaitForFile(const std::string& path)
{
    for (int i = 0; i < 400 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace

TEST(CDesktopLauncher, PassesEachArgumentAsItIs)
{
    QTemporaryDir dir;
    std::string out = dir.path().toStdString() + "/args";
    CDesktopLauncher launcher;
    // The shell is only the program under test here; the launcher itself never uses one.
    ASSERT_TRUE(launcher.StartProgram("/bin/sh", {"-c", "printf '[%s]\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"",
                                                  out, "C:\\Zarvo\\Example\\예제 1.CPG", "\"quoted\"", "$HOME", ""}));
    EXPECT_EQ(WaitForFile(out), "[C:\\Zarvo\\Example\\예제 1.CPG]\n[\"quoted\"]\n[$HOME]\n[]\n");
}

TEST(CDesktopLauncher, StartsInTheGivenFolder)
{
    QTemporaryDir dir;
    std::string folder = std::filesystem::canonical(dir.path().toStdString()).string();
    CDesktopLauncher launcher;
    ASSERT_TRUE(launcher.StartProgram("/bin/sh", {"-c", "pwd > pwd.tmp && mv pwd.tmp pwd"}, folder));
    EXPECT_EQ(WaitForFile(folder + "/pwd"), folder + "\n");
}

TEST(CDesktopLauncher, MissingProgramFailsToStart)
{
    CDesktopLauncher launcher;
    EXPECT_FALSE(launcher.StartProgram("/nonexistent/Vorbel/Vorbel.EXE", {}));
    EXPECT_FALSE(launcher.StartProgram("", {}));
    EXPECT_FALSE(launcher.OpenDocument(""));
}

TEST(CDesktopLauncher, DocumentsBecomeAddresses)
{
    const struct {
        const char* in;
        const char* url;
    } cases[] = {
        {"/opt/zarvo/Library/Rorivav/UseExprain.pdf", "file:///opt/zarvo/Library/Rorivav/UseExprain.pdf"},
        {"/opt/zarvo/Library/a b.chm", "file:///opt/zarvo/Library/a%20b.chm"},
        {"/opt/zarvo/Library/../Example/x.html", "file:///opt/zarvo/Example/x.html"},
        {"/opt/예제.pdf", "file:///opt/%EC%98%88%EC%A0%9C.pdf"},
        {"https://example.com/Update/Zarvo", "https://example.com/Update/Zarvo"},
        {"file:///tmp/x.pdf", "file:///tmp/x.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDesktopLauncher::ToUrl(c.in), c.url) << c.in;
}

TEST(CRecordingLauncher, RecordsInsteadOfStarting)
{
    CRecordingLauncher rec;
    IShellLauncher& launcher = rec;
    EXPECT_TRUE(launcher.StartProgram("/opt/zarvo/Nimbrel.exe", {}, "/opt/zarvo"));
    rec.SetResult(false);
    EXPECT_FALSE(launcher.OpenDocument("/opt/zarvo/Library/Rorivav/Rorivav.chm"));
    using R = CRecordingLauncher::Record;
    EXPECT_EQ(rec.GetRecords(), (std::vector<R>{{R::program, "/opt/zarvo/Nimbrel.exe", {}, "/opt/zarvo"},
                                                {R::document, "/opt/zarvo/Library/Rorivav/Rorivav.chm", {}, {}}}));
}

// A file opens only where the desktop names an application for its type: without the desktop's
// tools, or with none named for PDF, opening the manual fails (and its caller says so) instead of
// handing it to an opener that fails unseen. "xdg-mime" is stood in for by a script on PATH.
TEST(CDesktopLauncher, AFileOpensOnlyWhereTheDesktopNamesAViewerForItsType)
{
    struct Case {
        const char* what;
        const char* script; // nullptr: no xdg-mime at all
        bool viewer;
    };
    const Case cases[] = {
        {"no desktop tools", nullptr, false},
        {"no application for PDF", "#!/bin/sh\nexit 0\n", false},
        {"the query fails", "#!/bin/sh\nexit 4\n", false},
        {"a PDF viewer", "#!/bin/sh\n[ \"$3\" = application/pdf ] && echo viewer.desktop\n", true},
    };
    QTemporaryDir dir;
    const std::string manual = dir.path().toStdString() + "/UseExprain.pdf";
    std::ofstream(manual) << "%PDF-1.4\n";
    const QByteArray path = qgetenv("PATH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        if (c.script) {
            const std::string tool = bin.path().toStdString() + "/xdg-mime";
            std::ofstream(tool) << c.script;
            std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
        }
        qputenv("PATH", bin.path().toUtf8());
        EXPECT_EQ(CDesktopLauncher::HasViewerFor(manual), c.viewer);
        if (!c.viewer)
            EXPECT_FALSE(CDesktopLauncher().OpenDocument(manual));
    }
    qputenv("PATH", path);
}
