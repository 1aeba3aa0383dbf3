// Debugging in the stand-in environment with the real plug-in: a breakpoint set from the menu
// stops the fake PLC there, and a step over stops it on the next line.
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include <string>

namespace {

// Runs one debugging session from its begin command to its end command and asks the plug-in after
// each run or step where the PLC stands. The order matters: the session is begun before the
// breakpoint is toggled, and the breakpoint is set before the PLC is let run. GetBreakPoint
// answers 1 at a stop and fills in the line, and 0 while the PLC runs or once the session is over.
TEST(VorbelDebug, BreakpointStopsTheFakePlcAndAStepOverStopsOnTheNextLine)
{
    CVorbelWithSample sample;
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    const std::string& path = sample.path;
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    CVorbelHost& host = vorbel.GetHost();
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    const ILWindowId window = frame->GetActiveILWindow();

    EXPECT_EQ(frame->RunCommand(ilcmd::kBeginDebug), 1);
    EXPECT_EQ(host.gRnMode(), 2);
    auto* rows = frame->GetSubWindow(window)->widget()->findChild<QAbstractScrollArea*>(QStringLiteral("ILLineWindow"));
    ASSERT_NE(rows, nullptr);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(rows, &down);
    }
    EXPECT_EQ(frame->RunCommand(ilcmd::kToggleBreakpoint), 1);

    std::uint32_t line = 0;
    EXPECT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0), 0) << "running";
    frame->RunCommand(CVorbelMainFrame::kCmdRunToBreak);
    QApplication::processEvents();
    // Asserted, since the line is worth comparing only when a stop was reported.
    ASSERT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0), 1);
    EXPECT_EQ(line, 3u);
    EXPECT_EQ(host.gRBPLineNo(), 3u);

    frame->RunCommand(ilcmd::kDebugStep);
    QApplication::processEvents();
    ASSERT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0), 1);
    EXPECT_EQ(line, 4u);

    // Continuing runs through the scan's end to the breakpoint again.
    const auto scans = frame->GetPlc().GetScanCount();
    frame->RunCommand(ilcmd::kDebug4140);
    QApplication::processEvents();
    ASSERT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0), 1);
    EXPECT_EQ(line, 3u);
    EXPECT_EQ(frame->GetPlc().GetScanCount(), scans + 1);

    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdDebugEnd), 1);
    EXPECT_EQ(host.gRnMode(), 0);
    EXPECT_EQ(vorbel.GetPlugin()->GetBreakPoint(0, window, line, "", 0), 0);
}

} // namespace
