/*
 * Checks how a frame, its view and its document work together. A command given to the frame is
 * offered to the view, then to the document, then to the frame itself, and the first handler ends
 * the search. Closing the frame lets a modified document ask about saving, and the answer can stop
 * the close. The logging classes write through g_log, which points at the fixture's log only
 * between SetUp and TearDown.
 */
#include "platform/doc/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/ui/CViewBase.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& s)
{
    g_log->push_back(s);
}

class CLogDoc : public CDocumentBase {
public:
    CLogDoc()
    {
        OnCommand(100, [] { Note("doc:100"); });
        OnCommand(200, [] { Note("doc:200"); });
        // The rule affects only the update query. OnCmdMsg(200) still runs the handler above, so a
        // caller that wants to respect the disabled state has to ask first.
        OnUpdateCommand(200, [](CCmdUI& ui) { ui.Enable(false); });
    }
};

class CLogView : public CViewBase {
public:
    CLogView()
    {
        OnCommand(100, [] { Note("view:100"); });
    }
    void OnDraw(QPainter& painter) override { painter.drawLine(0, 0, 10, 20); }
};

class CLogFrame : public CFrameBase {
public:
    CLogFrame()
    {
        OnCommand(100, [] { Note("frame:100"); });
        OnCommand(300, [] { Note("frame:300"); });
    }
};

class FrameBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        g_log = &log;
    }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};
} // namespace

TEST_F(FrameBaseTest, CommandsGoToViewThenDocumentThenFrame)
{
    CLogDoc doc;
    auto* frame = new CLogFrame;
    auto* view = new CLogView;
    view->SetDocument(&doc);
    frame->SetView(view);

    // All three classes handle 100, so the single entry "view:100" shows that the search stops at
    // the first handler. The view lacks 200, only the frame knows 300, and 400 reaches nobody,
    // giving false and no entry.
    EXPECT_TRUE(frame->OnCmdMsg(100));
    EXPECT_TRUE(frame->OnCmdMsg(200));
    EXPECT_TRUE(frame->OnCmdMsg(300));
    EXPECT_FALSE(frame->OnCmdMsg(400));
    EXPECT_EQ(log, (std::vector<std::string>{"view:100", "doc:200", "frame:300"}));

    CCmdUI ui(200);
    EXPECT_TRUE(frame->OnUpdateCmdUI(200, ui));
    EXPECT_FALSE(ui.IsEnabled());
    delete frame;
}

TEST_F(FrameBaseTest, FrameWithoutViewHandlesItsOwnCommands)
{
    auto* frame = new CLogFrame;
    EXPECT_TRUE(frame->OnCmdMsg(100));
    EXPECT_EQ(log, std::vector<std::string>{"frame:100"});
    delete frame;
}

TEST_F(FrameBaseTest, ClosingAModifiedDocumentAsksAndCancelKeepsTheWindow)
{
    QMdiArea area;
    CScriptedPrompt prompt;
    CLogDoc doc;
    doc.SetPrompt(&prompt);
    doc.SetTitle("[ECT] - 1");
    doc.SetModifiedFlag();
    // Must be on the heap, because the frame deletes itself after a successful close.
    auto* frame = new CLogFrame;
    auto* view = new CLogView;
    view->SetDocument(&doc);
    frame->SetView(view);
    area.addSubWindow(frame);
    // A QPointer becomes null when its object is destroyed, so the test can ask about the frame
    // after it may be gone.
    QPointer<CLogFrame> alive(frame);

    // The answer must be queued before close(), which asks the question and uses the answer before
    // it returns.
    prompt.QueueAnswer(PromptAnswer::cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(alive);
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"'[ECT] - 1'의 변경 내용을 저장하시겠습니까?"});

    prompt.QueueAnswer(PromptAnswer::no);
    EXPECT_TRUE(frame->close());
    // The frame's deletion is a posted event and no event loop runs here, so it is delivered by
    // hand. Without this the frame would still be alive at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive) << "a closed frame deletes itself";
    EXPECT_TRUE(doc.GetViews().empty());
}

TEST_F(FrameBaseTest, ViewPaintsThroughOnDraw)
{
    CLogView view;
    CRecordingPaintDevice device;
    QPainter painter(&device);
    // Calls OnDraw directly with a painter on the recording device, so no window has to be shown.
    // The one recorded line must keep the end points (0, 0) and (10, 20).
    view.OnDraw(painter);
    painter.end();
    ASSERT_EQ(device.Count(CRecordedPrimitive::Kind::line), 1u);
    EXPECT_EQ(device.Items()[0].points, QPolygonF({QPointF(0, 0), QPointF(10, 20)}));
}
