// Drawing a wire in connect mode: the pending legs follow the mouse, horizontal and vertical only,
// a double click makes them a wire, Esc gives them up.
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CRealLine.h"

#include <QImage>
#include <QPainter>

using mousetooltest::MouseToolFixture;

namespace {
class WireDrawing : public MouseToolFixture {
protected:
    void SetUp() override
    {
        MouseToolFixture::SetUp();
        m_doc.SetToolMode(CRealDoc::kToolConnect);
    }
    // The points of a chain from its head: start of the head, then every end.
    static std::vector<CPoint> ChainPoints(CRealLine* head)
    {
        std::vector<CPoint> points;
        if (!head)
            return points;
        points.push_back(head->GetStartPoint());
        for (CRealLine* s = head; s; s = s->GetNext())
            points.push_back(s->GetEndPoint());
        return points;
    }
    std::vector<CPoint> PendingPoints() const
    {
        const auto& pending = m_cmd.GetPendingSegments();
        return ChainPoints(pending.empty() ? nullptr : pending.front());
    }
};
} // namespace

TEST_F(WireDrawing, FirstMoveTurnsTheCornerAlongTheFlatterDirection)
{
    Click({100, 100});
    EXPECT_EQ(m_cmd.GetWireClickCount(), 1);
    Move({200, 130}, 0); // slope 0.3: horizontal first
    EXPECT_EQ(PendingPoints(), (std::vector<CPoint>{{100, 100}, {200, 100}, {200, 130}}));
    // The legs stay; their shared corner follows the cursor.
    Move({130, 300}, 0);
    EXPECT_EQ(PendingPoints(), (std::vector<CPoint>{{100, 100}, {130, 100}, {130, 300}}));
    const auto& pending = m_cmd.GetPendingSegments();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]->GetStoredDirection(), CRealLine::kHorizontal);
    EXPECT_EQ(pending[1]->GetStoredDirection(), CRealLine::kVertical);
    EXPECT_EQ(pending[0]->GetNext(), pending[1]);
    EXPECT_EQ(pending[1]->GetPrev(), pending[0]);
    EXPECT_EQ(pending[0]->EndPointObject(), pending[1]->StartPointObject());
}

TEST_F(WireDrawing, SteepFirstMoveGoesVerticalFirst)
{
    Click({100, 100});
    Move({130, 300}, 0);
    EXPECT_EQ(PendingPoints(), (std::vector<CPoint>{{100, 100}, {100, 300}, {130, 300}}));
}

TEST_F(WireDrawing, NextClickStartsALegAcrossTheLastOne)
{
    Click({100, 100});
    Move({200, 130}, 0);
    Click({200, 130});
    ASSERT_EQ(m_cmd.GetPendingSegments().size(), 3u);
    EXPECT_EQ(m_cmd.GetPendingSegments()[2]->GetStoredDirection(), CRealLine::kHorizontal);
    Move({300, 160}, 0);
    EXPECT_EQ(PendingPoints(), (std::vector<CPoint>{{100, 100}, {200, 100}, {200, 160}, {300, 160}}));
}

TEST_F(WireDrawing, DoubleClickMakesThePendingLegsAWire)
{
    Click({100, 100});
    Move({200, 130}, 0);
    Click({200, 130});
    m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, {200, 130}, &m_doc, &m_view);
    Up({200, 130});
    EXPECT_TRUE(m_cmd.GetPendingSegments().empty());
    EXPECT_EQ(m_cmd.GetWireClickCount(), 0);
    EXPECT_TRUE(m_cmd.GetSelection().empty());
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    auto* wire = dynamic_cast<CListManager*>(m_doc.GetTree().GetLastObject());
    ASSERT_NE(wire, nullptr);
    // The leg the last click began without moving is merged away when the ends are connected.
    EXPECT_EQ(ChainPoints(wire->GetHead()), (std::vector<CPoint>{{100, 100}, {200, 100}, {200, 130}}));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(WireDrawing, DoubleClickWithoutClicksMakesNoWireAndEmptiesTheSelection)
{
    CObj* o = AddPlain({500, 500, 600, 600});
    m_cmd.GetSelection().push_back(o);
    m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, {100, 100}, &m_doc, &m_view);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 1);
    EXPECT_TRUE(m_cmd.GetSelection().empty());
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(WireDrawing, ClickAndDoubleClickOnOneSpotMakeNoWire)
{
    // A double click arrives after the press and release of its first click.
    Click({100, 100});
    m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, {100, 100}, &m_doc, &m_view);
    Up({100, 100});
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
    EXPECT_TRUE(m_cmd.GetPendingSegments().empty());
    EXPECT_EQ(m_cmd.GetWireClickCount(), 0);
}

TEST_F(WireDrawing, EscapeGivesUpThePendingWire)
{
    Click({100, 100});
    Move({200, 130}, 0);
    m_cmd.OnKey(CCommand_m::kKeyEscape, &m_doc, &m_view);
    EXPECT_TRUE(m_cmd.GetPendingSegments().empty());
    EXPECT_EQ(m_cmd.GetWireClickCount(), 0);
    // The frame returns to select mode afterwards and finishes what is pending: nothing.
    m_cmd.FinishWire(&m_doc, &m_view);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
}

TEST_F(WireDrawing, EscapeInSelectModeChangesNothing)
{
    CObj* o = AddPlain({100, 100, 200, 200});
    m_doc.SetToolMode(CRealDoc::kToolSelect);
    Click({150, 150});
    m_cmd.OnKey(CCommand_m::kKeyEscape, &m_doc, &m_view);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 1);
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{o});
}

TEST_F(WireDrawing, NoWireIsDrawnWhileSimulating)
{
    m_doc.SetSimulating(1);
    Click({100, 100});
    Move({200, 130}, 0);
    EXPECT_TRUE(m_cmd.GetPendingSegments().empty());
    EXPECT_EQ(m_cmd.GetWireClickCount(), 0);
}

TEST(WireDrawingDirection, ComputeSegmentDirectionTurnsAKnownDirectionOrMeasuresTheSlope)
{
    const struct {
        CPoint a, b;
        std::int32_t stored;
        int flag;
        int expected;
    } cases[] = {
        {{100, 100}, {200, 130}, CRealLine::kUnknown, 1, 0},    // unknown: measured, slope 0.3
        {{100, 100}, {130, 300}, CRealLine::kUnknown, 0, 1},    // slope above 1
        {{100, 300}, {130, 100}, CRealLine::kUnknown, 0, 1},    // slope below -1
        {{100, 100}, {200, 200}, CRealLine::kUnknown, 0, 0},    // slope exactly 1 stays horizontal
        {{100, 100}, {100, 200}, CRealLine::kUnknown, 0, 1},    // equal x
        {{100, 100}, {200, 100}, CRealLine::kVertical, 0, 0},   // flag 0 measures, whatever is stored
        {{100, 100}, {200, 100}, CRealLine::kHorizontal, 2, 1}, // known: the perpendicular
        {{100, 100}, {100, 200}, CRealLine::kVertical, 1, 0},   {{100, 100}, {100, 200}, 2, 1, 2},
    };
    for (const auto& c : cases) {
        CRealLine segment(std::make_shared<CPoint>(c.a));
        segment.SetEndPoint(std::make_shared<CPoint>(c.b));
        segment.SetDirection(c.stored);
        EXPECT_EQ(CCommand_m::ComputeSegmentDirection(&segment, c.flag), c.expected)
            << c.b.x << "," << c.b.y << " stored " << c.stored << " flag " << c.flag;
    }
}

TEST_F(WireDrawing, PendingWireIsPaintedAsFeedbackInItsOwnColour)
{
    Click({100, 100});
    Move({200, 130}, 0);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        m_cmd.DrawFeedback(painter, &m_view, &m_doc);
    }
    // The colour value 0xFF0000 of the drawing is blue.
    EXPECT_EQ(image.pixelColor(150, 100), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(200, 115), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(150, 115), QColor(Qt::white));
}

TEST_F(WireDrawing, UndoAfterFinishingAWireTakesItAway)
{
    m_cmd.ResetUndo(&m_doc);
    Click({100, 100});
    Move({200, 130}, 0);
    Click({200, 130});
    m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, {200, 130}, &m_doc, &m_view);
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    EXPECT_EQ(m_cmd.Undo(&m_doc), 1);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
}

namespace {
// A straight wire (100, 100)-(300, 100) in three legs, the middle one without length: connecting or
// dragging its ends joins them into the first.
CListManager* AddWireInThreeLegs(CRealDoc& doc, IWireEditor& editor, CRealLine*& first, CRealLine*& last)
{
    auto a = std::make_shared<CPoint>(100, 100);
    auto b = std::make_shared<CPoint>(200, 100);
    auto c = std::make_shared<CPoint>(200, 100);
    auto d = std::make_shared<CPoint>(300, 100);
    first = new CRealLine(a);
    first->SetEndPoint(b);
    first->SetDirection(CRealLine::kHorizontal);
    auto* turn = new CRealLine(b);
    turn->AttachPoints(b, c);
    turn->SetDirection(CRealLine::kVertical);
    last = new CRealLine(c);
    last->SetEndPoint(d);
    last->SetDirection(CRealLine::kHorizontal);
    auto wire = std::make_unique<CListManager>();
    wire->BuildChain({first, turn, last}, editor);
    return static_cast<CListManager*>(doc.AddRootObject(std::move(wire)));
}
} // namespace

TEST_F(WireDrawing, ReleaseWithTwoLegsOfOneWireSelectedSurvivesTheirJoining)
{
    // The release connects the ends: the second and third legs are deleted while the release still
    // walks the selection that held the third.
    CRealLine* first = nullptr;
    CRealLine* last = nullptr;
    CListManager* added = AddWireInThreeLegs(m_doc, m_cmd, first, last);
    m_cmd.GetSelection() = {first, last};
    Up({0, 0});
    ASSERT_EQ(added->GetHead(), first);
    EXPECT_EQ(ChainPoints(first), (std::vector<CPoint>{{100, 100}, {300, 100}}));
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{first});
}

TEST_F(WireDrawing, DraggingAWireEndWithTwoLegsSelectedSurvivesTheirJoining)
{
    m_doc.SetToolMode(CRealDoc::kToolSelect);
    CRealLine* first = nullptr;
    CRealLine* last = nullptr;
    CListManager* added = AddWireInThreeLegs(m_doc, m_cmd, first, last);
    // An object over the wire's far end, so that the press there starts a drag from the terminal.
    CObj* cover = AddPlain({290, 90, 310, 110});
    m_cmd.GetSelection() = {first, last};
    Down({300, 100}, CCommand_m::kFlagLButton | CCommand_m::kFlagControl);
    ASSERT_EQ(m_cmd.GetSelection(), (std::vector<CObj*>{first, last, cover}));
    // Moving the head drags the far end, which joins the three legs: the third is deleted before its
    // own turn comes.
    Move({305, 100});
    ASSERT_EQ(added->GetHead(), first);
    EXPECT_EQ(ChainPoints(first), (std::vector<CPoint>{{100, 100}, {305, 100}}));
    EXPECT_EQ(m_cmd.GetSelection(), (std::vector<CObj*>{first, cover}));
    EXPECT_EQ(cover->GetObjRect(), CRect(295, 90, 315, 110));
    Up({305, 100});
}
