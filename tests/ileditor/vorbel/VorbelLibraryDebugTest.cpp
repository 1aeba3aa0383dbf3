// Debugging into the function library in the stand-in environment with the real plug-in: the sample
// program calls the user function MOTOR_GUARD, whose IL source is a library source. Step into on the
// call line opens it at its first line; run to the caret, step over and breakpoints set there stop
// the fake PLC inside the function, whoever runs it.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>

#include <filesystem>

namespace {

constexpr std::uint32_t kCallLine = 9; // "MOTOR_GUARD %IX0.2" of the sample

struct VorbelLibraryDebug : CVorbelTestQtFirst, ::testing::Test {
    void SetUp() override
    {
        const std::filesystem::path folder = dir.path().toStdString();
        std::filesystem::create_directory(folder / "library");
        std::filesystem::copy_file(ZARVO_SOURCE_DIR "/content/ileditor/sample/motor.src", folder / "motor.src");
        std::filesystem::copy_file(ZARVO_SOURCE_DIR "/content/ileditor/sample/library/MOTOR_GUARD.src",
                                   folder / "library" / "MOTOR_GUARD.src");
        VorbelOptions options;
        options.tarquilPath = ZARVO_TARQUIL_PATH;
        options.realMessageBoxes = false;
        ASSERT_TRUE(vorbel.Start(options, std::string())) << vorbel.GetError().toStdString();
        frame = vorbel.GetMainFrame();
        frame->resize(1000, 700);
        frame->show();
        vorbel.GetHost().SetLibraryFolder((folder / "library").string());
        ASSERT_TRUE(frame->OpenProgram(dir.filePath("motor.src")));
        program = frame->GetActiveILWindow();
        ASSERT_EQ(frame->RunCommand(ilcmd::kBeginDebug), 1);
    }
    // Moves the caret of the window's lines down by count rows.
    void Down(ILWindowId window, int count)
    {
        auto* rows =
            frame->GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
        ASSERT_NE(rows, nullptr);
        for (int i = 0; i < count; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(rows, &down);
        }
    }
    // Runs a command and lets the PLC run as it does after the command has returned.
    int Run(int command)
    {
        const int answer = frame->RunCommand(command);
        QApplication::processEvents();
        return answer;
    }
    // The line where the PLC stands in the window; -1 when it does not stand there.
    int StopLine(ILWindowId window)
    {
        std::uint32_t line = 0;
        return vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0) == 1 ? static_cast<int>(line) : -1;
    }
    QString LinePane() { return frame->findChild<QLabel*>(QStringLiteral("linePane"))->text(); }

    QTemporaryDir dir;
    CVorbelApp vorbel;
    CVorbelMainFrame* frame = nullptr;
    ILWindowId program = 0;
};

TEST_F(VorbelLibraryDebug, StepIntoTheCallOpensTheFunctionsSourceAtItsFirstLine)
{
    Down(program, kCallLine);
    ASSERT_EQ(Run(ilcmd::kToggleBreakpoint), 1);
    Run(CVorbelMainFrame::kCmdRunToBreak);
    ASSERT_EQ(StopLine(program), static_cast<int>(kCallLine));

    EXPECT_EQ(Run(ilcmd::kDebugContinue), 1);
    const ILWindowId library = frame->GetActiveILWindow();
    ASSERT_NE(library, program) << "the function's source window comes forward";
    EXPECT_EQ(QFileInfo(frame->GetProgramPath(library)).fileName(), QStringLiteral("MOTOR_GUARD.src"));
    EXPECT_EQ(StopLine(library), 0);
    EXPECT_EQ(StopLine(program), -1);
    EXPECT_EQ(vorbel.GetHost().gRhwndBreaked(), library);
    EXPECT_EQ(frame->GetPlc().GetCallStack().size(), 2u) << "the program waits at its call";
    EXPECT_EQ(LinePane(), QString::fromUtf8("행 0")) << "the caret stands on the function's first line";

    // Step into on a line that calls no user function leaves the PLC where it stands.
    EXPECT_EQ(Run(ilcmd::kDebugContinue), 2);
    EXPECT_EQ(StopLine(library), 0);
}

TEST_F(VorbelLibraryDebug, RunToCaretStepOverAndBreakpointsStopInsideTheFunction)
{
    Down(program, kCallLine);
    Run(ilcmd::kToggleBreakpoint);
    Run(CVorbelMainFrame::kCmdRunToBreak);
    Run(ilcmd::kDebugContinue);
    const ILWindowId library = frame->GetActiveILWindow();
    ASSERT_EQ(StopLine(library), 0);

    Down(library, 1);
    EXPECT_EQ(Run(ilcmd::kDebug4147), 1);
    EXPECT_EQ(StopLine(library), 1) << "run to the caret";
    Run(ilcmd::kDebugStep);
    EXPECT_EQ(StopLine(library), 2) << "step over";

    Down(library, 1);
    ASSERT_EQ(Run(ilcmd::kToggleBreakpoint), 1);
    Run(ilcmd::kDebug4140);
    EXPECT_EQ(StopLine(library), 3) << "the library's breakpoint";

    // Continuing returns from the function and stops at the program's breakpoint in the next scan;
    // from there the call runs into the library's breakpoint without a step into.
    Run(ilcmd::kDebug4140);
    EXPECT_EQ(StopLine(program), static_cast<int>(kCallLine));
    EXPECT_EQ(frame->GetPlc().GetCallStack().size(), 1u);
    ASSERT_EQ(frame->GetActiveILWindow(), program);
    Run(ilcmd::kDebug4140);
    EXPECT_EQ(StopLine(library), 3);
    EXPECT_EQ(frame->GetActiveILWindow(), library);

    // Toggling it again takes the library's breakpoint away: the PLC goes on to the program's.
    Run(ilcmd::kToggleBreakpoint);
    Run(ilcmd::kDebug4140);
    EXPECT_EQ(StopLine(program), static_cast<int>(kCallLine));

    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd), 1);
    EXPECT_EQ(StopLine(library), -1);
}

} // namespace
