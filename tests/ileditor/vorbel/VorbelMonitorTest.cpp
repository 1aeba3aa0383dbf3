// Monitoring in the stand-in environment with the real plug-in: the fake PLC's values reach the
// window's request and its value texts, and move on with each scan.
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The value texts of the window's monitor entries, as the plug-in writes them.
std::vector<std::string> VorbelMonitorTexts(CVorbelApp& vorbel, ILWindowId window)
{
    CVorbelHost& host = vorbel.GetHost();
    std::vector<ILMonitorEntry> entries;
    const ILBlockId block = host.MyGetWindowLong(window, kILSlotMonitorBlock);
    const ILBlockView bytes = host.BlockLock(block);
    for (std::size_t at = 0; bytes.data && at + sizeof(ILMonitorEntry) <= bytes.size; at += sizeof(ILMonitorEntry))
        entries.push_back(ILLoadRecord<ILMonitorEntry>(bytes.data + at));
    if (bytes.data)
        host.BlockUnlock(block);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string text;
        vorbel.GetPlugin()->StrTypeDef(&entries[i], entries.size() - i, text);
        texts.push_back(ILGetText(entries[i].name) + "=" + text);
    }
    return texts;
}

TEST(VorbelMonitor, FakePlcValuesReachTheValueTextsAndMoveOnEachScan)
{
    CVorbelWithSample sample;
    ASSERT_TRUE(sample.Start());
    CVorbelApp& vorbel = sample.vorbel;
    const std::string& path = sample.path;
    CVorbelMainFrame* frame = vorbel.GetMainFrame();
    ASSERT_TRUE(frame->OpenProgram(QString::fromStdString(path)));
    const ILWindowId window = frame->GetActiveILWindow();

    frame->GetPlc().SetValue("%IX0.0", 1);
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorStart), 1);
    const std::vector<std::string> first = VorbelMonitorTexts(vorbel, window);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], "%IX0.0=1");
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorScan), 1);
    EXPECT_EQ(VorbelMonitorTexts(vorbel, window)[0], "%IX0.0=0") << "a BOOL counts its lowest bit";
    // The display option of the environment: decimal, then hexadecimal.
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorOption), 1);
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorOption), 1);
    EXPECT_EQ(VorbelMonitorTexts(vorbel, window)[0], "%IX0.0=16#00");
    std::string instance;
    EXPECT_EQ(vorbel.GetPlugin()->GetILInstanceName(window, instance), 1u);
    EXPECT_EQ(instance, "Instance1");
    EXPECT_EQ(frame->RunCommand(CVorbelMainFrame::kCmdMonitorEnd), 1);
    EXPECT_EQ(vorbel.GetHost().MyGetWindowLong(window, kILSlotMonitorBlock), 0u);
}

} // namespace
