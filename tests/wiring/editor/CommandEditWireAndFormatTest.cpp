// A selected wire segment stands for its wire; formatting reaches only the kinds it is for; the
// description window and the page setup go to the host.
#include "tests/wiring/editor/CommandEditFixture.h"

#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"

namespace {

using commandedittest::CommandEditFixture;

// Adds a wire to the shared fixture. The tests select the segment AddWire returns, which is not
// the head of the chain, and check the effect on the whole wire through m_pWire or the document's
// roots.
class CommandEditWire : public CommandEditFixture {
protected:
    // A wire of two segments, (100, 100) to (200, 100) to (200, 200); returns its second segment.
    CRealLine* AddWire()
    {
        auto first = new CRealLine(std::make_shared<CPoint>(100, 100));
        first->SetEndXY(200, 100);
        // The second segment starts on the first one's end point object itself, not on a copy of
        // its coordinates, so the first must have its end set before this line.
        auto second = new CRealLine(first->EndPointObject());
        second->SetEndXY(200, 200);
        auto wire = std::make_unique<CListManager>();
        cmd.OnSelectAll(&doc, &view); // the processor now knows the view's line settings
        wire->BuildChain({first, second}, cmd);
        // Taken before the move below empties the unique_ptr; the wire itself stays at the same
        // address.
        m_pWire = wire.get();
        doc.AddRootObject(std::move(wire));
        return second;
    }
    CListManager* m_pWire = nullptr;
};

TEST_F(CommandEditWire, DeletingASegmentDeletesItsWire)
{
    CObj* lamp = AddLamp(CRect(300, 300, 400, 400));
    CRealLine* segment = AddWire();
    cmd.GetSelection() = {segment};
    cmd.OnDelete(&doc, &view);
    // Only the second segment was selected, yet no part of the wire is left among the roots.
    EXPECT_EQ(Roots(), std::vector<CObj*>{lamp});
}

TEST_F(CommandEditWire, CopyingASegmentCopiesItsWire)
{
    CRealLine* segment = AddWire();
    cmd.GetSelection() = {segment};
    cmd.OnCopy(&doc, &view);
    cmd.OnPaste(&doc, &view);
    ASSERT_EQ(Roots().size(), 2u);
    // The cast fails if the paste brought a bare segment instead of a whole wire.
    auto* pasted = dynamic_cast<CListManager*>(Roots()[1]);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(CListManager::GetLineCount(pasted->GetHead()), 2);
    // The paste lands 15 units right and down of the original: 100 + 15 = 115.
    EXPECT_EQ(pasted->GetHead()->GetStartPoint(), CPoint(115, 115));
}

TEST_F(CommandEditWire, LineFormatsReachTheWireThroughAnySegment)
{
    CRealLine* segment = AddWire();
    cmd.GetSelection() = {segment};
    cmd.SetSelLineWidth(7, &view);
    EXPECT_EQ(m_pWire->GetWidth(), 7);
    // A fill colour is not for wires.
    cmd.SetSelFillColor(0x123456, &view);
    cmd.SetSelLineColor(0x0000FF, &view);
    EXPECT_EQ(m_pWire->GetColor(), COLORREF(0x0000FF));
}

TEST_F(CommandEditWire, FontFormatsReachTextsAndFillReachesShapesOnly)
{
    auto text = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, "note");
    CObjFont* t = text.get();
    doc.AddRootObject(std::move(text));
    auto shape = doc.GetFactory().CreateObjectByType(kKindRectangle, 0, 1);
    auto* rect = dynamic_cast<CRectObj*>(shape.get());
    ASSERT_NE(rect, nullptr);
    doc.AddRootObject(std::move(shape));
    CObj* lamp = AddLamp(CRect(300, 300, 400, 400));
    // A copy by value, so the comparison at the end is with the state before any formatting.
    const CObjInfo lampInfo = lamp->Info();
    // Text, rectangle and lamp are selected together, so each format below meets kinds it is not
    // meant for.
    cmd.OnSelectAll(&doc, &view);

    cmd.SetSelBold(700, &view);
    cmd.SetSelFillColor(0x00FF00, &view);
    cmd.SetSelLineWidth(4, &view);
    EXPECT_EQ(t->GetLogFont().lfWeight, 700);
    EXPECT_EQ(rect->GetBrushColor(), COLORREF(0x00FF00));
    EXPECT_EQ(rect->GetPenWidth(), 4);
    // The line width is not only for shapes: the text takes it as its pen width too.
    EXPECT_EQ(t->GetPenWidth(), 4);
    EXPECT_EQ(lamp->Info().GetName(), lampInfo.GetName());
}

TEST_F(CommandEditWire, FormatsFindTheDocumentThroughTheView)
{
    auto shape = doc.GetFactory().CreateObjectByType(kKindRectangle, 0, 1);
    auto* rect = dynamic_cast<CRectObj*>(shape.get());
    doc.AddRootObject(std::move(shape));
    // This processor has been given no document by an earlier call. The view passed to
    // SetSelLineWidth is its only way to one.
    CCommand_m fresh(&host);
    fresh.GetSelection() = {rect};
    fresh.SetSelLineWidth(6, &view);
    EXPECT_EQ(rect->GetPenWidth(), 6);
}

TEST_F(CommandEditWire, DescriptionIsForOnePartAndPageSetupGoesToTheHost)
{
    CObj* lamp = AddLamp(CRect(300, 300, 400, 400));
    CRealLine* segment = AddWire();
    cmd.GetSelection() = {segment};
    cmd.ShowDescription(&doc, &view);
    cmd.GetSelection() = {lamp, segment};
    cmd.ShowDescription(&doc, &view);
    // The host keeps a list of what it was asked to describe, so this one check covers both calls
    // above: a lone wire segment, and a lamp selected along with a segment.
    EXPECT_TRUE(host.m_described.empty());
    cmd.GetSelection() = {lamp};
    cmd.ShowDescription(&doc, &view);
    EXPECT_EQ(host.m_described, std::vector<CObj*>{lamp});

    cmd.OpenPageSetup(&doc, &view);
    EXPECT_EQ(host.m_nPageSetups, 1);
}

} // namespace
