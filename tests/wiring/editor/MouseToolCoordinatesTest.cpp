// Client points are snapped to the 5-unit grid and turned into page points by the zoom, adding the
// scroll position only on an axis where the zoomed page fills the view.
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"

#include <gtest/gtest.h>

TEST(MouseToolCoordinates, SnapRoundsToTheFiveUnitGrid)
{
    const struct {
        int v, snapped;
    } cases[] = {{0, 0}, {2, 0}, {3, 5}, {7, 5}, {8, 10}, {12, 10}, {13, 15}, {-7, -5}, {-8, -5}, {-3, 0}, {25, 25}};
    for (auto c : cases)
        EXPECT_EQ(CCommand_m::Snap(c.v), c.snapped) << c.v;
}

TEST(MouseToolCoordinates, ViewToPageDividesByTheZoomAndScrollsOnlyAFilledAxis)
{
    const struct {
        CSize client;
        CPoint scroll;
        CPoint point;
        CPoint page;
    } cases[] = {
        // The zoomed page (1200 x 900) smaller than the view: no scrolling counts.
        {{1300, 1000}, {0, 0}, {300, 150}, {400, 200}},
        {{1300, 1000}, {45, 60}, {300, 150}, {400, 200}},
        // The zoomed page at least as large as the view on both axes.
        {{800, 600}, {30, 60}, {300, 150}, {440, 280}},
        // Only the width filled.
        {{800, 1000}, {30, 60}, {300, 150}, {440, 200}},
        // Truncated toward zero: 10 / 0.75 = 13.3.
        {{1300, 1000}, {0, 0}, {10, 10}, {13, 13}},
    };
    for (const auto& c : cases) {
        CRealDoc doc;
        doc.SetZoom(0.75f);
        realedittest::CFakeRealEditView view(&doc);
        view.m_client = c.client;
        view.m_scroll = c.scroll;
        CCommand_m cmd;
        EXPECT_EQ(cmd.ViewToPage(c.point, &doc, &view), c.page) << c.client.cx << " " << c.scroll.x;
    }
}
