// vorbel under a real window manager (openbox, on a display of the test's own) with every core
// busy, as on a lesson room's old PC: after each chain of the editor's dialogs, worked through by
// keyboard, the keyboard is back where the entry goes on, so a statement typed straight after it is
// entered into the program. vorbel runs as the program a user starts; keys go through the X server
// (XTest) to whichever window has the keyboard, as a keyboard's do, and the program's statement list
// is read from the file vorbel saves at the end (Ctrl+S, typed as well).
#include "ileditor/vorbel/CMemoryHost.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/support/XDisplaySession.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// One thing the user does: waits for the window of that title to be active (the main window when
// none is named), then types text or presses named keys.
struct VorbelFocusStep {
    const char* awaited;           // window title; nullptr: the main window
    std::vector<std::string> keys; // "Return", "Tab"; a text to type is written as "=text"
};

// A chain of dialogs as one round works it through; "{n}" in keys and in the statement typed after
// stands for the round's number.
struct VorbelFocusChain {
    std::vector<VorbelFocusStep> steps;
    std::string typedAfter; // typed at once after the chain, and entered
    std::string enteredRow; // the row it enters, "INSTRUCTION OPERAND"
};

std::string VorbelFocusRound(std::string text, int round)
{
    const std::string number = std::to_string(round);
    for (std::size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

const char kVorbelMainTitle[] = "Vorbel - PLC 프로그래밍 환경";

class VorbelKeyboardAfterDialogs : public ::testing::Test {
protected:
    // The program's display; the test of this fixture's own decision answers otherwise.
    virtual CXDisplaySession* GetDisplay(std::string& why, bool& toolMissing)
    {
        return CXDisplaySession::Get(why, toolMissing);
    }
    void SetUp() override
    {
        std::string why;
        bool toolMissing = false;
        session = GetDisplay(why, toolMissing);
        switch (XDisplayDecision(session != nullptr, toolMissing)) {
        case XDisplayVerdict::skip: GTEST_SKIP() << "no display with a window manager for this test: " << why;
        case XDisplayVerdict::fail: FAIL() << "no display with a window manager for this test: " << why;
        case XDisplayVerdict::run: break;
        }
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(CMemoryHost::WriteProgramFileHeader(program), 1);
        vorbel = session->Launch(ZARVO_VORBEL_PATH, {"--tarquil", ZARVO_TARQUIL_PATH, "--environment",
                                                     ZARVO_SOURCE_DIR "/content/ileditor/environment.txt", program});
        ASSERT_NE(vorbel, 0);
    }
    void TearDown() override { CXDisplaySession::End(vorbel); }

    // Works the chain through round after round, each followed by its statement typed as soon as
    // the last dialog has gone; then saves the program. What failed, or empty.
    std::string WorkThrough(const VorbelFocusChain& chain, int rounds)
    {
        auto activeText = [this] {
            const std::string active = session->ActiveWindowTitle();
            return active.empty() ? std::string("no window is active") : "'" + active + "' is active";
        };
        // A step's keys in one go, as quick one after the other as a user's.
        auto play = [&](const std::vector<std::string>& keys, int round) {
            std::vector<std::string> names;
            for (const std::string& key : keys) {
                if (key.empty() || key.front() != '=') {
                    names.push_back(key);
                    continue;
                }
                for (const char c : VorbelFocusRound(key.substr(1), round))
                    names.push_back(CXDisplaySession::KeyName(c));
            }
            session->Keys(names);
        };
        auto isDialog = [&](const std::string& title) {
            return std::any_of(chain.steps.begin(), chain.steps.end(),
                               [&](const VorbelFocusStep& s) { return s.awaited && title == s.awaited; });
        };
        auto awaitActive = [&](const std::string& title) {
            return CXDisplaySession::WaitUntil([&] { return session->ActiveWindowTitle() == title; },
                                               std::chrono::seconds(10));
        };
        // Round rounds + 1 only waits for the keyboard to come back after the last.
        for (int round = 1; round <= rounds + 1; ++round) {
            for (const VorbelFocusStep& step : chain.steps) {
                const std::string title = step.awaited ? step.awaited : kVorbelMainTitle;
                if (!awaitActive(title)) {
                    if (const char* shots = std::getenv("ZARVO_FOCUS_SHOTS"))
                        session->Screenshot(std::string(shots) + "-lost.png");
                    return (step.awaited ? "round " + std::to_string(round) + ": '" + title + "'"
                                         : "after round " + std::to_string(round - 1) + ": the main window") +
                           " never became active (" + activeText() + ")";
                }
                if (round > rounds)
                    break;
                play(step.keys, round);
            }
            if (round > rounds)
                break;
            CXDisplaySession::WaitUntil([&] { return !isDialog(session->ActiveWindowTitle()); },
                                        std::chrono::seconds(10));
            play({"=" + chain.typedAfter, "Return"}, round);
        }
        if (const char* shots = std::getenv("ZARVO_FOCUS_SHOTS"))
            session->Screenshot(std::string(shots) + ".png");
        // Every statement typed after the dialogs is in the program as vorbel saves it.
        const std::vector<std::uint8_t> before = VorbelFileBytes(program);
        session->Keys({"ctrl+s"});
        CXDisplaySession::WaitUntil([&] { return VorbelFileBytes(program) != before; }, std::chrono::seconds(10));
        const std::optional<VorbelStoredSection> saved = VorbelReadSection(program);
        if (!saved)
            return "the saved program cannot be read";
        std::vector<std::string> rows;
        for (const ILLine& line : VorbelLinesOf(saved->records))
            rows.push_back(ILGetText(line.instruction) + " " + ILGetText(line.operand));
        // A statement typed after every round is there once a round.
        for (int round = 1; round <= rounds; ++round) {
            const std::string row = VorbelFocusRound(chain.enteredRow, round);
            int expected = 0;
            for (int other = 1; other <= rounds; ++other)
                expected += VorbelFocusRound(chain.enteredRow, other) == row ? 1 : 0;
            if (std::count(rows.begin(), rows.end(), row) < expected)
                return "round " + std::to_string(round) + ": '" + VorbelFocusRound(chain.typedAfter, round) +
                       "' typed after the dialogs is not in the saved program";
        }
        return {};
    }

    CXDisplaySession* session = nullptr;
    QTemporaryDir dir;
    std::string program = dir.filePath("focus.src").toStdString();
    int vorbel = 0;
};

// The fixture as it is, asked for a display that did not come up: a tool not installed, or an
// installed server that failed.
class VorbelKeyboardSetUpProbe : public VorbelKeyboardAfterDialogs {
public:
    explicit VorbelKeyboardSetUpProbe(bool toolMissing) : m_toolMissing(toolMissing) {}
    CXDisplaySession* GetDisplay(std::string& why, bool& toolMissing) override
    {
        why = m_toolMissing ? "xdotool is not installed" : "Xvfb did not come up";
        toolMissing = m_toolMissing;
        return nullptr;
    }
    using VorbelKeyboardAfterDialogs::SetUp;
    void TestBody() override {}

private:
    bool m_toolMissing;
};

} // namespace

// Regression: only the session's flag was tested, so a fixture changed back to skipping whenever the
// display did not come up would have kept passing while the keyboard tests stopped running unseen.
TEST(VorbelKeyboardAfterDialogsSetUp, AnInstalledServerThatDoesNotComeUpFailsTheTestAndAMissingToolSkipsIt)
{
    struct Case {
        bool toolMissing;
        XDisplayVerdict verdict;
    };
    const Case cases[] = {{false, XDisplayVerdict::fail}, {true, XDisplayVerdict::skip}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolMissing ? "tool missing" : "server did not come up");
        EXPECT_EQ(XDisplayDecision(false, c.toolMissing), c.verdict);
        EXPECT_EQ(XDisplayDecision(true, c.toolMissing), XDisplayVerdict::run);
        VorbelKeyboardSetUpProbe probe(c.toolMissing);
        ::testing::TestPartResultArray results;
        {
            const ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            probe.SetUp();
        }
        int failures = 0;
        int skips = 0;
        for (int i = 0; i < results.size(); ++i) {
            failures += results.GetTestPartResult(i).failed() ? 1 : 0;
            skips += results.GetTestPartResult(i).skipped() ? 1 : 0;
        }
        EXPECT_EQ(failures, c.verdict == XDisplayVerdict::fail ? 1 : 0);
        EXPECT_EQ(skips, c.verdict == XDisplayVerdict::skip ? 1 : 0);
    }
}

TEST_F(VorbelKeyboardAfterDialogs, StatementTypedAfterABlockCallsDialogsIsEntered)
{
    const VorbelFocusChain chain{
        {
            {nullptr, {"=CAL TK{n}", "Return"}},
            {"펑션 블록 선택", {"Return"}},
            {"FB 호출 입력", {"Tab", "=START", "Tab", "=T#2S", "Return"}},
            {"변수 선언", {"Return"}},
        },
        "LD TK{n}.Q",
        "LD TK{n}.Q",
    };
    const CCpuLoad load(std::chrono::seconds(90));
    EXPECT_EQ(WorkThrough(chain, 16), "");
}

TEST_F(VorbelKeyboardAfterDialogs, StatementTypedAfterGoToLineIsEntered)
{
    const VorbelFocusChain chain{
        {
            {nullptr, {"ctrl+g"}},
            {"줄 이동", {"=0", "Return"}},
        },
        "LD START",
        "LD START",
    };
    const CCpuLoad load(std::chrono::seconds(60));
    EXPECT_EQ(WorkThrough(chain, 10), "");
}

// The dialogs of this round's entry paths: the declaration of a name and of an array from the line
// that uses it, the operator list (F5) and the program's variable list it opens.
TEST_F(VorbelKeyboardAfterDialogs, StatementTypedAfterTheDeclarationOperatorAndVariableListsIsEntered)
{
    const VorbelFocusChain chain{
        {
            {nullptr, {"=LD V{n}", "Return"}},
            {"변수 선언", {"Return"}},
            {nullptr, {"=ST A{n}[0]", "Return"}},
            {"변수 선언", {"Return"}},
            {nullptr, {"F5"}},
            {"명령어 선택", {"=LD", "Return"}}, // typed, the list goes to LD
            {"변수 선택", {"Return"}},
        },
        "ST V{n}",
        "ST V{n}",
    };
    const CCpuLoad load(std::chrono::seconds(45));
    EXPECT_EQ(WorkThrough(chain, 6), "");
}
