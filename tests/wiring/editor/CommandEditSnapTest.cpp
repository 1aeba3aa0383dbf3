// Snapping, page points, the clipboard registry and the view calls the object model makes.
#include "tests/wiring/editor/CommandEditFixture.h"

#include <QImage>
#include <QPainter>

namespace {

using commandedittest::CommandEditFixture;
using CommandEditView = CommandEditFixture;

TEST(CommandEditSnap, RoundsToTheFiveGridWithTheRemaindersSign)
{
    // The remainder by 5 carries the sign of the value, so the two sides of zero differ: 8 leaves
    // 3 and goes up to 10, but -8 leaves -3 and stops at -5.
    const struct {
        int v, snapped;
    } cases[] = {{2, 0}, {3, 5}, {7, 5}, {8, 10}, {-8, -5}, {-7, -5}, {-3, 0}, {0, 0}, {5, 5}, {12, 10}, {13, 15}};
    for (auto c : cases)
        EXPECT_EQ(CCommand_m::Snap(c.v), c.snapped) << c.v;
}

TEST_F(CommandEditView, PagePointAddsTheScrollOnlyWhereThePageOutgrowsTheClient)
{
    // Zoom 0.75: the page is 1200 x 900 on screen.
    view.m_scroll = CPoint(100, 40);
    view.m_client = CSize(1200, 900);
    // The point is first snapped to (10, 35). A page exactly as large as the client counts as
    // filling it, so both axes add the scroll before the division: 110 / 0.75 = 146.7, cut to 146,
    // and 75 / 0.75 = 100.
    EXPECT_EQ(cmd.ViewToPage(CPoint(12, 33), &doc, &view), CPoint(146, 100));
    view.m_client = CSize(1300, 900);
    EXPECT_EQ(cmd.ViewToPage(CPoint(12, 33), &doc, &view), CPoint(13, 100));
    view.m_client = CSize(2000, 2000);
    // Neither axis is filled now, so the scroll drops out of both: 35 / 0.75 = 46.7, cut to 46.
    EXPECT_EQ(cmd.ViewToPage(CPoint(12, 33), &doc, &view), CPoint(13, 46));
}

TEST(CommandEditRegistry, EachProcessorIsFoundByItsOwnIdentifierWhileItLives)
{
    auto first = std::make_unique<CCommand_m>();
    CCommand_m second;
    EXPECT_GT(first->GetClipboardId(), 0);
    EXPECT_NE(first->GetClipboardId(), second.GetClipboardId());
    EXPECT_EQ(CCommand_m::FindProcessor(first->GetClipboardId()), first.get());
    EXPECT_EQ(CCommand_m::FindProcessor(second.GetClipboardId()), &second);
    // Read before the reset, since the lookup runs when the processor is gone. A destroyed
    // processor has to leave the registry, or the lookup would hand out a dangling pointer.
    const int gone = first->GetClipboardId();
    first.reset();
    EXPECT_EQ(CCommand_m::FindProcessor(gone), nullptr);
    EXPECT_EQ(CCommand_m::FindProcessor(0), nullptr);
}

TEST_F(CommandEditView, ObjectModelCallsFollowTheLastDocumentAndView)
{
    // The calls below name no document or view; they work on the pair handed over here.
    cmd.OnSelectAll(&doc, &view);
    doc.SetToolMode(CRealDoc::kToolConnect);
    EXPECT_EQ(cmd.GetToolMode(), CRealDoc::kToolConnect);
    doc.SetSimulating(1);
    EXPECT_EQ(cmd.IsSimulating(), 1);
    EXPECT_FLOAT_EQ(cmd.GetZoom(), 0.75f);
    EXPECT_EQ(cmd.ScaleRect(CRect(10, 20, 30, 41)), CRect(7, 15, 22, 30));
    EXPECT_EQ(cmd.GetLineWidth(), view.GetLineWidth());

    view.m_scroll = CPoint(100, 40);
    // Scaled first, then the scroll is taken off: 200 * 0.75 - 100 = 50 and 100 * 0.75 - 40 = 35.
    EXPECT_EQ(cmd.ScaleRectToView(CRect(200, 100, 240, 140)), CRect(50, 35, 80, 65));
    const int before = view.m_nInvalidations;
    cmd.InvalidateLogicalRect(CRect(200, 100, 240, 140));
    EXPECT_EQ(view.m_nInvalidations, before + 1);
}

TEST_F(CommandEditView, ScrollOffsetIsTakenBackExactly)
{
    cmd.OnSelectAll(&doc, &view);
    view.m_scroll = CPoint(100, 40);
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter dc(&image);
    // An offset the painter already has must survive the round trip: 3 - 100 = -97, then back to 3
    // and not to 0.
    dc.translate(3, 4);
    EXPECT_EQ(cmd.ApplyScrollOffset(dc), CPoint(100, 40));
    EXPECT_EQ(dc.transform().dx(), -97.0);
    cmd.ResetWindowOrg(dc);
    EXPECT_EQ(dc.transform().dx(), 3.0);
    EXPECT_EQ(dc.transform().dy(), 4.0);
}

} // namespace
