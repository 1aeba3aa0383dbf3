/*
 * Checks which example names get the main program started and which are refused, reported to the
 * user or turned into an exit code. The in-process tests share a fixture that builds a throwaway
 * install folder and hands the control a scripted prompt and a recording launcher, so starts and
 * messages are read back as records instead of happening. The link test covers the step before
 * that, in which a name is taken out of an argument. The built launcher itself is run through a
 * shell and judged by its exit code and error output.
 */
#include "examplectl/CPellowCtrl.h"

#include "platform/process/CExampleLink.h"
#include "platform/process/CRecordingLauncher.h"
#include "platform/doc/CScriptedPrompt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string kMainProgram = "/opt/zarvo/bin/zarvo";

class ExampleLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strInstall = m_dir.path().toStdString() + "/install";
        fs::create_directories(m_strInstall + "/Example");
        // notes.txt and -x.CPG really exist, so their refusal later comes from the name itself and
        // not from a missing file.
        for (const char* name : {"모터 제어.CPG", "Wiring1.rpg", "Project.EPJ", "notes.txt", "-x.CPG"})
            std::ofstream(m_strInstall + "/Example/" + name) << "x";
        // A directory with an accepted extension: it passes the name check and must still count as
        // no example.
        fs::create_directories(m_strInstall + "/Example/Folder.CPG");
        // Lies one level above Example, so a name such as ../Secret.CPG would reach a real file if
        // it got through.
        std::ofstream(m_strInstall + "/Secret.CPG") << "x";
    }
    // An empty install means the fixture's own folder. Each call makes a new control, but the
    // prompt and launcher belong to the fixture, so their records add up over the calls of one
    // test.
    CPellowCtrl::Result Open(const std::string& text, std::string install = {})
    {
        CPellowCtrl control(install.empty() ? m_strInstall : install, kMainProgram, &m_prompt, &m_launcher);
        return control.SetString(text);
    }

    QTemporaryDir m_dir;
    std::string m_strInstall;
    CScriptedPrompt m_prompt;
    CRecordingLauncher m_launcher;
};

} // namespace

TEST_F(ExampleLauncher, StartsTheMainProgramWithTheExamplePathAsItsOneArgument)
{
    struct Case {
        const char* name;
        const char* file; // as it lies in the Example folder
    };
    // The third case is typed in lower case; the argument must carry the spelling on disk,
    // Project.EPJ.
    const Case cases[] = {
        {"모터 제어.CPG", "모터 제어.CPG"}, {"Wiring1.rpg", "Wiring1.rpg"}, {"project.epj", "Project.EPJ"}};
    for (const Case& c : cases) {
        m_launcher.Clear();
        EXPECT_EQ(Open(c.name), CPellowCtrl::Result::started) << c.name;
        ASSERT_EQ(m_launcher.GetRecords().size(), 1u);
        const auto& r = m_launcher.GetRecords()[0];
        EXPECT_EQ(r.kind, CRecordingLauncher::Record::program);
        EXPECT_EQ(r.target, kMainProgram);
        EXPECT_EQ(r.arguments, std::vector<std::string>{m_strInstall + "/Example/" + c.file});
    }
    // Twice is twice: the running main program takes the second as an open request.
    Open("Wiring1.rpg");
    // The last pass of the loop left its one record in place, so this start makes two.
    EXPECT_EQ(m_launcher.GetRecords().size(), 2u);
    EXPECT_EQ(m_prompt.GetCount(), 0u);
}

TEST_F(ExampleLauncher, RefusedNamesStartNothingAndSayNothing)
{
    struct Case {
        std::string name;
        CPellowCtrl::Result result;
    };
    // Names are judged by form first: a path part, a drive, quotes, a leading dash, a wrong or
    // absent extension or a trailing newline gives refusedName. The last two are well formed and
    // fail only when looked up, hence noSuchExample.
    const Case cases[] = {
        {"", CPellowCtrl::Result::refusedName},
        {".", CPellowCtrl::Result::refusedName},
        {"..", CPellowCtrl::Result::refusedName},
        {"..\\Secret.CPG", CPellowCtrl::Result::refusedName},
        {"../Secret.CPG", CPellowCtrl::Result::refusedName},
        {"Example/Wiring1.rpg", CPellowCtrl::Result::refusedName},
        {"C:Secret.CPG", CPellowCtrl::Result::refusedName},
        {"\"Wiring1.rpg\"", CPellowCtrl::Result::refusedName},
        {"-x.CPG", CPellowCtrl::Result::refusedName},
        {"notes.txt", CPellowCtrl::Result::refusedName},
        {"Wiring1", CPellowCtrl::Result::refusedName},
        {"Wiring1.rpg\n", CPellowCtrl::Result::refusedName},
        {"Missing.CPG", CPellowCtrl::Result::noSuchExample},
        {"Folder.CPG", CPellowCtrl::Result::noSuchExample},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Open(c.name), c.result) << c.name;
    EXPECT_TRUE(m_launcher.GetRecords().empty());
    EXPECT_EQ(m_prompt.GetCount(), 0u);
}

TEST_F(ExampleLauncher, MissingInstallFolderIsTold)
{
    EXPECT_EQ(Open("Wiring1.rpg", m_dir.path().toStdString() + "/not-installed"), CPellowCtrl::Result::notInstalled);
    EXPECT_EQ(m_prompt.GetMessageTexts(),
              std::vector<std::string>{"Zarvo가 레지스트리에 등록되어 있지 않습니다. \n Zarvo을 다시 설치 하십시요!"});
    EXPECT_TRUE(m_launcher.GetRecords().empty());
}

TEST(ExampleLink, TakesTheNameFromAnAddressOrAnArgument)
{
    struct Case {
        const char* argument;
        std::optional<std::string> name;
    };
    // The scheme matches in either case and the slashes around the name are dropped. %EB%AA%A8 is
    // the three-byte UTF-8 form of 모. An escape cut short (%2) or without hex digits (%zz) yields
    // no name at all.
    const Case cases[] = {
        {"Wiring1.rpg", "Wiring1.rpg"},
        {"zarvo-example:Wiring1.rpg", "Wiring1.rpg"},
        {"ZARVO-EXAMPLE://Wiring1.rpg/", "Wiring1.rpg"},
        {"zarvo-example:%EB%AA%A8%ED%84%B0%20%EC%A0%9C%EC%96%B4.CPG", "모터 제어.CPG"},
        // Escapes are decoded before the name is checked, so they hide nothing.
        {"zarvo-example:%2E%2E%2FSecret.CPG", "../Secret.CPG"},
        {"zarvo-example:a%2", std::nullopt},
        {"zarvo-example:a%zz.CPG", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CExampleLink::NameFromArgument(c.argument), c.name) << c.argument;
}

TEST(ExampleLauncherProgram, RefusesBadArgumentsWithoutStartingAnything)
{
    // Only refusals: a valid name would start the real main program.
    const std::string program = ZARVO_EXAMPLE_PROGRAM;
    struct Case {
        std::string arguments;
        int exitCode;
    };
    // Exit code 2 stands for a wrong number of arguments, none or two here; 1 for a single
    // argument that names no usable example.
    const Case cases[] = {{"", 2}, {"a.CPG b.CPG", 2}, {"zarvo-example:..%2FSecret.CPG", 1}, {"'-x.CPG'", 1}};
    // An install folder that exists, so that no message box waits for an answer.
    QTemporaryDir install;
    for (const Case& c : cases) {
        std::string command = "QT_QPA_PLATFORM=offscreen ZARVO_INSTALL_DIR='" + install.path().toStdString() + "' " +
                              program + " " + c.arguments + " 2>/dev/null";
        int rc = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(rc), c.exitCode) << c.arguments;
    }
}

// A name with no example behind it is said, not swallowed: on the error output of the launcher run
// from a command line (exit code 1), and in a message when the desktop runs it for a link, whose
// error output nobody reads. Nothing starts either way.
TEST_F(ExampleLauncher, AMissingExampleIsToldForALinkAndOnTheErrorOutput)
{
    CPellowCtrl control(m_strInstall, kMainProgram, &m_prompt, &m_launcher);
    // Without this call the same result leaves the prompt silent, as the Missing.CPG case above
    // shows.
    control.SetTellsMissingExample(true);
    EXPECT_EQ(control.SetString("nosuch.CPG"), CPellowCtrl::Result::noSuchExample);
    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{CExampleLink::NoSuchExampleText("nosuch.CPG")});
    EXPECT_TRUE(m_launcher.GetRecords().empty());

    // popen reads standard output alone, so 2>&1 brings the error text into the pipe.
    const std::string command = "QT_QPA_PLATFORM=offscreen ZARVO_INSTALL_DIR='" + m_strInstall + "' " +
                                std::string(ZARVO_EXAMPLE_PROGRAM) + " nosuch.CPG 2>&1";
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    std::string said;
    char buffer[256];
    // Reads to the end before pclose. Joining the pieces of up to 255 characters keeps a message
    // whole even when it straddles two reads.
    while (std::fgets(buffer, sizeof buffer, run))
        said += buffer;
    const int rc = ::pclose(run);
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    EXPECT_NE(said.find("'nosuch.CPG' 예제가 없습니다."), std::string::npos) << said;
}
