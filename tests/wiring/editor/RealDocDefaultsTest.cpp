// The accessors' own rules on the values a new drawing and its editors store.
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/objects/CTreeManager.h"

#include <gtest/gtest.h>

#include <limits>

// Checks a new document and its setters directly, with no file involved. The first case reads back
// the defaults. The next feeds the setters bad values and expects each to be replaced at once, not
// kept. The last joins two fake views by constructing them on the document and expects the earlier
// one back.
TEST(RealDoc, NewDocumentHasTheDefaultPageViewAndGrid)
{
    CRealDoc doc;
    EXPECT_EQ(doc.GetPageSize(), CSize(1600, 1200));
    EXPECT_EQ(doc.GetPaperSize(), CSize(2970, 2100));
    EXPECT_FLOAT_EQ(doc.GetZoom(), 0.75f);
    EXPECT_FLOAT_EQ(doc.GetPreviousZoom(), 0.75f);
    EXPECT_EQ(doc.IsGridVisible(), 1);
    EXPECT_EQ(doc.GetToolMode(), CRealDoc::kToolSelect);
    EXPECT_EQ(doc.GetGridStep(), 5);
    EXPECT_EQ(doc.IsSimulating(), 0);
    EXPECT_EQ(doc.GetTree().GetCount(), 0);
}

TEST(RealDoc, ZoomAndGridStepSettersReplaceBadValues)
{
    CRealDoc doc;
    doc.SetZoom(0.0f);
    EXPECT_FLOAT_EQ(doc.GetZoom(), 0.75f);
    doc.SetZoom(-1.0f);
    EXPECT_FLOAT_EQ(doc.GetZoom(), 0.75f);
    // NaN fails ordered comparisons, so a plain "below the minimum" test would let it through.
    doc.SetZoom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(doc.GetZoom(), 0.75f);
    doc.SetZoom(1.5f);
    EXPECT_FLOAT_EQ(doc.GetZoom(), 1.5f);
    EXPECT_FLOAT_EQ(doc.GetPreviousZoom(), 0.75f);

    const struct {
        int set, got;
    } steps[] = {{4, 5}, {5, 5}, {7, 7}, {-3, 5}};
    for (auto s : steps) {
        doc.SetGridStep(s.set);
        EXPECT_EQ(doc.GetGridStep(), s.got) << s.set;
    }
    // Each side is held separately: -10 becomes 0 while 300 stays.
    doc.SetPageSize(-10, 300);
    EXPECT_EQ(doc.GetPageSize(), CSize(0, 300));
}

TEST(RealDoc, FirstEditViewIsTheFirstWiringViewThatJoined)
{
    CRealDoc doc;
    EXPECT_EQ(doc.GetFirstEditView(), nullptr);
    realedittest::CFakeRealEditView first(&doc), second(&doc);
    EXPECT_EQ(doc.GetFirstEditView(), &first);
}
