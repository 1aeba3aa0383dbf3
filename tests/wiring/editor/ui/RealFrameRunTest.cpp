// What a run started and stopped by the wiring frame leaves behind and what it refuses: a copy
// during the run says why nothing is copied, the stop gives every label back the reading it had at
// the start, and two runs of one drawing look the same.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "platform/doc/CCmdUI.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/objects/CTerminalObj.h"

#include <string>
#include <vector>

using namespace realframetest;

namespace {

class RealFrameRun : public RealFrameFixture {
protected:
    bool Enabled(std::uint32_t command)
    {
        CCmdUI ui(command);
        m_frame->OnUpdateCmdUI(command, ui);
        return ui.IsEnabled();
    }
    CCommand_m& Command() { return m_frame->GetView()->GetCommand(); }
};

} // namespace

TEST_F(RealFrameRun, CopyingDuringARunSaysWhyNothingIsCopied)
{
    CObj* lamp = AddPart(kGreenLampKind, CPoint(200, 200));
    ASSERT_TRUE(m_frame->StartSimulation());
    Command().GetSelection() = {lamp};
    // The command is offered, so that the keyboard's copy reaches it and is answered.
    EXPECT_TRUE(Enabled(CRealFrame::kCmdCopy));
    Run(CRealFrame::kCmdCopy);
    EXPECT_EQ(Messages(), std::vector<std::string>{CRealFrame::kCopyWhileSimulatingText});
    EXPECT_TRUE(Command().GetClipboard().empty());
    m_frame->StopSimulation();

    // Stopped, the same command copies as before, silently.
    m_host.m_prompt.Clear();
    Command().GetSelection() = {lamp};
    Run(CRealFrame::kCmdCopy);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Command().GetClipboard().size(), 1u);
}
