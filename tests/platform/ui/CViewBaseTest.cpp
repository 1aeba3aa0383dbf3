/*
 * Checks the link between views and their document from both ends. SetDocument puts a view on the
 * document's list, and destroying the view or giving it another document takes it off. A document
 * that dies first clears the pointer in its remaining views. Updates and title changes travel the
 * other way, from the document to its views and their frame.
 */
#include "platform/doc/CDocumentBase.h"
#include "platform/ui/CFrameBase.h"
#include "platform/ui/CViewBase.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
class ViewBaseTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    CDocumentBase doc;
};

class CCountingView : public CViewBase {
public:
    void OnUpdate(IDocumentView* sender, std::intptr_t hint, void*) override
    {
        ++m_nUpdates;
        m_lastHint = hint;
        m_pLastSender = sender;
    }
    int m_nUpdates = 0;
    std::intptr_t m_lastHint = 0;
    IDocumentView* m_pLastSender = nullptr;
};
} // namespace

TEST_F(ViewBaseTest, ViewsJoinLeaveSwitchAndOutliveTheirDocument)
{
    // Held by pointer so that the document can be destroyed while v1 and v2 are still in scope.
    auto d = std::make_unique<CDocumentBase>();
    CViewBase v1, v2;
    v1.SetDocument(d.get());
    v2.SetDocument(d.get());
    // Setting the same document again must not list the view twice, or it would get each update
    // twice.
    v2.SetDocument(d.get());
    EXPECT_EQ(d->GetViews(), (std::vector<IDocumentView*>{&v1, &v2}));
    {
        // Leaves the list through its destructor at the end of this block: the count goes from 3
        // back to 2.
        CViewBase v3;
        v3.SetDocument(d.get());
        EXPECT_EQ(d->GetViews().size(), 3u);
    }
    EXPECT_EQ(d->GetViews().size(), 2u);
    // Moving v2 takes it off the first document's list, so destroying that document below leaves
    // v2's pointer to doc untouched.
    v2.SetDocument(&doc);
    EXPECT_EQ(d->GetViews(), std::vector<IDocumentView*>{&v1});
    EXPECT_EQ(doc.GetViews(), std::vector<IDocumentView*>{&v2});
    d.reset();
    EXPECT_EQ(v1.GetDocument(), nullptr);
    EXPECT_EQ(v2.GetDocument(), &doc);
}

TEST_F(ViewBaseTest, UpdatesReachTheViewsButNotTheSender)
{
    CCountingView a, b;
    a.SetDocument(&doc);
    b.SetDocument(&doc);
    doc.UpdateAllViews(&a, 7);
    EXPECT_EQ(a.m_nUpdates, 0);
    EXPECT_EQ(b.m_nUpdates, 1);
    EXPECT_EQ(b.m_lastHint, 7);
    EXPECT_EQ(b.m_pLastSender, &a);
}

TEST_F(ViewBaseTest, FrameTitleIsTheDocumentTitle)
{
    auto* frame = new CFrameBase;
    auto* view = new CViewBase;
    view->SetDocument(&doc);
    // Set before the frame gets its view and changed again afterwards, so the title must be taken
    // over on joining and also followed later.
    doc.SetTitle("[ECT] - 1");
    frame->SetView(view);
    EXPECT_EQ(frame->windowTitle(), QString("[ECT] - 1"));
    doc.SetTitle("/home/u/회로.CPG");
    EXPECT_EQ(frame->windowTitle(), QString("/home/u/회로.CPG"));
    EXPECT_EQ(view->GetParentFrame(), frame);
    EXPECT_EQ(frame->GetActiveDocument(), &doc);
    // The view goes with its frame, and its destruction takes it off the document's list.
    delete frame;
    EXPECT_TRUE(doc.GetViews().empty());
}
