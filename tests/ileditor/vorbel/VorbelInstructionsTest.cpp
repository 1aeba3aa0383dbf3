// The instructions of the language through vorbel with the real plug-in: every one the environment
// offers is taken in the standard's spelling too (JMPCN, RETCN, MOVE); a word that is none is refused
// saying what is wanted; a refused label is named; 컴파일 says what it refuses in the program (a
// label twice, a jump to no label) or that it compiles.
#include "ileditor/files/ILRecords.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "platform/text/CodePage.h"
#include "tests/ileditor/vorbel/VorbelLines.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QStatusBar>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct VorbelInstructionCase {
    const char* typed;
    const char* row;     // the row the line reads as; nullptr: refused
    const char* message; // a part of the refusal's message
};

TEST(VorbelInstructions, EveryInstructionIsTakenInTheStandardsSpellingAndAWrongWordSaysWhatIsWanted)
{
    CVorbelWithSample sample;
    ILWindowId window = 0;
    ASSERT_TRUE(sample.StartOnSample(window));
    CVorbelMainFrame& frame = *sample.vorbel.GetMainFrame();
    CVorbelHost& host = sample.vorbel.GetHost();
    const VorbelInstructionCase cases[] = {
        {"LOOP:", "# LOOP", nullptr},
        {"JMPCN LOOP", "JMPN LOOP", nullptr},
        {"JMPN LOOP", "JMPN LOOP", nullptr},
        {"RETCN", "RETN ", nullptr},
        {"RETN", "RETN ", nullptr},
        {"MOVE", "MOVE ^CR", nullptr},
        {"JMPX LOOP", nullptr, "'JMPX' 은(는) 명령어나 함수가 아닙니다. LD, ST, JMPC, JMPCN"},
        {"END:", nullptr, "'END' 은(는) 언어가 쓰는 낱말이어서 레이블 이름으로 쓸 수 없습니다."},
    };
    for (const VorbelInstructionCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<std::string> before = VorbelWindowRows(host, window);
        const std::size_t messages = host.MessagesShown().size();
        VorbelEnterStatement(frame, QString::fromUtf8(c.typed));
        std::vector<std::string> rows = VorbelWindowRows(host, window);
        if (c.row == nullptr) {
            EXPECT_EQ(rows, before);
            ASSERT_EQ(host.MessagesShown().size(), messages + 1);
            const std::string message = Cp949ToUtf8(host.MessagesShown().back());
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
            continue;
        }
        EXPECT_EQ(host.MessagesShown().size(), messages)
            << (host.MessagesShown().empty() ? "" : Cp949ToUtf8(host.MessagesShown().back()));
        ASSERT_EQ(rows.size(), before.size() + 1);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), c.row), std::count(before.begin(), before.end(), c.row) + 1);
    }
}

TEST(VorbelInstructions, CompileSaysWhichLabelIsTwiceAndWhichJumpHasNoLabel)
{
    struct Case {
        const char* name;
        std::vector<ILLine> lines;
        std::vector<const char*> said; // parts of the problems said; empty: it compiles
    };
    const Case cases[] = {
        {"a loop that compiles",
         {ILMakeLine(1, "#", "LOOP"), ILMakeLine(1, "LD", "START"), ILMakeLine(1, "JMPC", "LOOP"),
          ILMakeLine(1, "RET", "")},
         {}},
        {"a label twice and a jump to nowhere",
         {ILMakeLine(1, "#", "LOOP"), ILMakeLine(1, "LD", "START"), ILMakeLine(1, "#", "LOOP"),
          ILMakeLine(1, "JMP", "NOWHERE"), ILMakeLine(1, "JMPN", "LOOP")},
         {"레이블 LOOP 이(가) 0행과 2행에 두 번 있습니다.", "3행 JMP NOWHERE: 레이블 NOWHERE 이(가) 없습니다."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVorbelWithSample sample;
        const auto image = VorbelProgramWithLines(sample.path, c.lines);
        ASSERT_TRUE(image.has_value());
        std::FILE* file = std::fopen(sample.path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::fwrite(image->data(), 1, image->size(), file), image->size());
        std::fclose(file);
        ILWindowId window = 0;
        ASSERT_TRUE(sample.StartOnSample(window));
        CVorbelMainFrame& frame = *sample.vorbel.GetMainFrame();
        CVorbelHost& host = sample.vorbel.GetHost();
        const std::size_t messages = host.MessagesShown().size();
        const int compiled = frame.RunCommand(ilcmd::kCompile);
        const std::string status = frame.statusBar()->currentMessage().toStdString();
        if (c.said.empty()) {
            EXPECT_EQ(compiled, 1);
            EXPECT_NE(status.find("오류가 없습니다"), std::string::npos) << status;
            EXPECT_EQ(host.MessagesShown().size(), messages);
            continue;
        }
        EXPECT_EQ(compiled, 0);
        ASSERT_EQ(host.MessagesShown().size(), messages + 1);
        const std::string message = Cp949ToUtf8(host.MessagesShown().back());
        for (const char* part : c.said)
            EXPECT_NE(message.find(part), std::string::npos) << message;
        EXPECT_NE(status.find(c.said.front()), std::string::npos) << status;
    }
}

} // namespace

namespace {

// Regression: a name stored after integer arithmetic (LD 5, ADD 3, ST NEW) was proposed as a BOOL,
// the first type a store takes. The declaration proposes the type of the current result: what the
// lines above the store load and compute with.
TEST(VorbelInstructions, ANameStoredIsProposedWithTheTypeOfTheCurrentResult)
{
    CVorbelWithSample sample;
    ILWindowId window = 0;
    ASSERT_TRUE(sample.StartOnSample(window));
    CVorbelMainFrame& frame = *sample.vorbel.GetMainFrame();
    CVorbelHost& host = sample.vorbel.GetHost();
    QString proposed;
    host.SetDeclarationChooser([&](const QString&, const std::vector<CVorbelHost::Declaration>& choices) {
        proposed = choices.empty() ? QString() : choices.front().label;
        return -1; // cancelled: nothing is declared, the store is not written
    });
    const struct {
        std::vector<const char*> above;
        const char* proposed;
    } cases[] = {
        {{"LD 5", "ADD 3"}, "INT"}, {{"LD 99999", "SUB 1"}, "DINT"}, {{"LD 1.5E2", "MUL 2.0"}, "REAL"},
        {{"LD 5", "GT 3"}, "BOOL"}, {{"LD T#5S"}, "TIME"},           {{"LD INT#5", "ST N1"}, "INT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposed);
        for (const char* line : c.above)
            VorbelEnterStatement(frame, QString::fromUtf8(line));
        proposed.clear();
        VorbelEnterStatement(frame, QStringLiteral("ST NEWV"));
        EXPECT_EQ(proposed.toStdString(), c.proposed);
    }
    host.SetDeclarationChooser(nullptr);
}

} // namespace
