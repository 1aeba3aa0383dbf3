// Debugging with two and three programs open: the PLC runs the program being debugged, its own
// breakpoints stop it and the stop shows in its window, named in the status bar; a breakpoint set
// in a window outside the session is refused, saying so; debugging begun again in another program
// moves the session there, saying so.
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kVorbelDebugNames[] = {"a.src", "b.src", "c.src"};

struct VorbelDebugBreak {
    int program;
    int line;
    bool taken; // false: refused, the program being outside the session
};

struct VorbelDebugCase {
    const char* name;
    int programs;                         // 2 or 3 open, tiled
    std::vector<int> begins;              // the programs 디버그 시작 is chosen in, in turn
    std::vector<VorbelDebugBreak> breaks; // F9 in each program on its line
    int continueIn;                       // the program in front when 계속 실행 is chosen
    int stopProgram;                      // where the PLC stops (-1: it keeps running)
    int stopLine;
};

// vorbel with two or three copies of the fixture program open, tiled.
struct VorbelDebugPrograms : CVorbelWithSample {
    void Open(int programs)
    {
        ASSERT_TRUE(Start());
        frame = vorbel.GetMainFrame();
        for (int i = 0; i < programs; ++i) {
            const QString file = dir.filePath(QString::fromUtf8(kVorbelDebugNames[i]));
            ASSERT_TRUE(QFile::copy(QString::fromStdString(path), file));
            ASSERT_TRUE(frame->OpenProgram(file));
            windows.push_back(frame->GetActiveILWindow());
        }
        frame->GetSubWindow(windows[0])->mdiArea()->tileSubWindows();
    }
    void Front(int program)
    {
        QMdiSubWindow* sub = frame->GetSubWindow(windows[static_cast<std::size_t>(program)]);
        sub->mdiArea()->setActiveSubWindow(sub);
        ASSERT_EQ(frame->GetActiveILWindow(), windows[static_cast<std::size_t>(program)]);
    }
    void CaretTo(int program, int line)
    {
        auto* rows = frame->GetSubWindow(windows[static_cast<std::size_t>(program)])
                         ->widget()
                         ->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(rows, nullptr);
        auto key = [&](int code, Qt::KeyboardModifiers modifiers) {
            QKeyEvent press(QEvent::KeyPress, code, modifiers);
            QApplication::sendEvent(rows, &press);
        };
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < line; ++i)
            key(Qt::Key_Down, Qt::NoModifier);
    }

    CVorbelMainFrame* frame = nullptr;
    std::vector<ILWindowId> windows;
};

const VorbelDebugCase kVorbelDebugCases[] = {
    {"two: B debugged, continued in B", 2, {1}, {{1, 2, true}}, 1, 1, 2},
    {"two: B debugged, A's breakpoint refused, continued in A", 2, {1}, {{0, 5, false}, {1, 2, true}}, 0, 1, 2},
    {"two: only A's breakpoint, refused: nothing stops", 2, {1}, {{0, 5, false}}, 1, -1, 0},
    {"two: begun in B, then in A: the session moves to A", 2, {1, 0}, {{0, 5, true}, {1, 2, false}}, 1, 0, 5},
    {"three: C debugged, A's and B's refused", 3, {2}, {{0, 1, false}, {1, 3, false}, {2, 4, true}}, 0, 2, 4},
    {"three: A debugged, continued in C", 3, {0}, {{2, 2, false}, {0, 6, true}}, 2, 0, 6},
    {"three: begun in A, then in B, then in C", 3, {0, 1, 2}, {{2, 3, true}, {0, 3, false}}, 1, 2, 3},
};

// A case reads as its name in a failure's report.
void PrintTo(const VorbelDebugCase& c, std::ostream* os)
{
    *os << c.name;
}

class VorbelDebugProgramsTable : public ::testing::TestWithParam<VorbelDebugCase> {};

TEST_P(VorbelDebugProgramsTable, TheStopIsOnTheDebuggedProgramsOwnBreakpoint)
{
    const VorbelDebugCase& c = GetParam();
    VorbelDebugPrograms s;
    s.Open(c.programs);
    for (int program : c.begins) {
        s.Front(program);
        EXPECT_EQ(s.frame->RunCommand(ilcmd::kBeginDebug), 1);
    }
    const QString debugged = QString::fromUtf8(kVorbelDebugNames[c.begins.back()]);
    if (c.begins.size() > 1)
        EXPECT_TRUE(s.frame->statusBar()->currentMessage().contains(debugged)) << "the move is said";
    for (const VorbelDebugBreak& b : c.breaks) {
        SCOPED_TRACE(kVorbelDebugNames[b.program]);
        s.Front(b.program);
        s.CaretTo(b.program, b.line);
        const int answer = s.frame->RunCommand(ilcmd::kToggleBreakpoint);
        EXPECT_EQ(answer, b.taken ? 1 : 0);
        if (!b.taken) {
            const QString said = s.frame->statusBar()->currentMessage();
            EXPECT_TRUE(said.contains(QString::fromUtf8("디버그 중인 프로그램이 아닙니다")) && said.contains(debugged))
                << said.toStdString();
        }
    }
    s.Front(c.continueIn);
    s.frame->RunCommand(ilcmd::kDebug4140);
    QApplication::processEvents();
    const QString said = s.frame->statusBar()->currentMessage();
    for (int program = 0; program < c.programs; ++program) {
        SCOPED_TRACE(kVorbelDebugNames[program]);
        std::uint32_t line = 0;
        const int stopped =
            s.vorbel.GetPlugin()->GetBreakPoint(0, s.windows[static_cast<std::size_t>(program)], line, "", 0);
        EXPECT_EQ(stopped, program == c.stopProgram ? 1 : 0);
        if (program == c.stopProgram)
            EXPECT_EQ(line, static_cast<std::uint32_t>(c.stopLine));
    }
    if (c.stopProgram < 0) {
        EXPECT_TRUE(said.contains(QString::fromUtf8("멈출 중단점이 없습니다"))) << said.toStdString();
    } else {
        const QString expected = QString::fromUtf8("%1의 %2행에서 정지했습니다.")
                                     .arg(QString::fromUtf8(kVorbelDebugNames[c.stopProgram]))
                                     .arg(c.stopLine);
        EXPECT_EQ(said.toStdString(), expected.toStdString());
        EXPECT_EQ(s.frame->GetActiveILWindow(), s.windows[static_cast<std::size_t>(c.stopProgram)])
            << "the window the PLC stopped in comes forward";
    }
    s.frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd);
}

INSTANTIATE_TEST_SUITE_P(TwoAndThreePrograms, VorbelDebugProgramsTable, ::testing::ValuesIn(kVorbelDebugCases),
                         [](const ::testing::TestParamInfo<VorbelDebugCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

} // namespace
