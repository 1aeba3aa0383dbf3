// Wires: segment directions, the record with shared points, refusals on reading, copies, drags,
// straightening and merging, and drawing colours.
#include "WireTestSupport.h"

#include "platform/archive/CArchive.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WireConductor.h"

#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

using namespace wiretest;

namespace {
std::vector<std::uint8_t> StoreWire(CListManager& wire)
{
    CArchive ar;
    wire.Serialize(ar);
    return ar.TakeBuffer();
}

CPoint TerminalAt(const CListManager& wire, int i)
{
    return wire.GetConductor()->GetTerminal(i)->GetPosition();
}

class Wires : public ::testing::Test {
protected:
    CWiringContext m_context;
    FakeWireEditor m_editor;
};
} // namespace

TEST(RealLine, FindsItsDirectionFromItsPointsOnce)
{
    const struct {
        CPoint s;
        CPoint e;
        int dir;
    } cases[] = {
        {{10, 10}, {20, 30}, 1},                                                   // slope 2
        {{10, 10}, {30, 20}, 0},                                                   // slope 0.5
        {{10, 30}, {20, 10}, 0},                                                   // slope −2
        {{10, 40}, {90, 40}, 0}, {{50, 10}, {50, 90}, 1}, {{10, 10}, {20, 20}, 1}, // slope exactly 1
    };
    CWiringContext context;
    for (const auto& c : cases) {
        CRealLine s;
        s.AttachPoints(std::make_shared<CPoint>(c.s), std::make_shared<CPoint>(c.e));
        EXPECT_EQ(s.GetStoredDirection(), CRealLine::kUnknown);
        EXPECT_EQ(s.GetDirection(), c.dir) << c.s.x << "," << c.s.y << " " << c.e.x << "," << c.e.y;
        EXPECT_EQ(s.GetStoredDirection(), c.dir);
        *s.EndPointObject() = CPoint(c.s.x + 5, c.s.y); // a stored direction is kept
        EXPECT_EQ(s.GetDirection(), c.dir);
    }
}

TEST(RealLine, RaisesPointsToTheMinimumAndSpansItsRectangle)
{
    CWiringContext context;
    CRealLine s;
    s.SetStartXY(3, -4);
    s.SetEndXY(100, 5);
    EXPECT_EQ(s.GetStartPoint(), CPoint(10, 10));
    EXPECT_EQ(s.GetEndPoint(), CPoint(100, 10));
    s.SetDirection(CRealLine::kHorizontal);
    s.UpdateRect();
    EXPECT_EQ(s.GetRect(), CRect(5, 5, 105, 15));
    s.SetEndXY(10, 60);
    s.SetDirection(CRealLine::kVertical);
    s.UpdateRect();
    EXPECT_EQ(s.GetRect(), CRect(5, 5, 15, 65));
    s.SetDirection(CRealLine::kUnknown); // a segment of no known direction keeps its rectangle
    s.SetEndXY(500, 60);
    s.UpdateRect();
    EXPECT_EQ(s.GetRect(), CRect(5, 5, 15, 65));
}

TEST_F(Wires, StoresAndReadsBackWithSharedPoints)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}, {160, 80}});
    wire->SetColor(0x00AA00);
    wire->SetPair(3, 4);
    const std::vector<std::uint8_t> bytes = StoreWire(*wire);

    CListManager back;
    CArchive in(bytes);
    back.Serialize(in);
    EXPECT_TRUE(in.IsAtEnd());
    ASSERT_EQ(CListManager::GetLineCount(back.GetHead()), 3);
    EXPECT_EQ(Corners(back), (std::vector<CPoint>{{20, 20}, {100, 20}, {100, 80}, {160, 80}}));
    for (int i = 0; i < 2; ++i) {
        CRealLine* a = SegmentAt(back, i);
        CRealLine* b = SegmentAt(back, i + 1);
        EXPECT_EQ(a->EndPointObject(), b->StartPointObject()) << "one point object at corner " << i;
        EXPECT_EQ(b->GetPrev(), a);
    }
    EXPECT_EQ(back.GetColor(), 0x00AA00u);
    EXPECT_EQ(back.GetPair()[1], 4);
    EXPECT_EQ(back.GetHead()->GetConductor(), back.GetConductor());
    EXPECT_EQ(TerminalAt(back, 0), CPoint(20, 20));
    EXPECT_EQ(TerminalAt(back, 1), CPoint(160, 80));
    EXPECT_EQ(StoreWire(back), bytes);
}

TEST_F(Wires, DropsAWireOfNoSegmentsAndRefusesCountsBeyondTheData)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}});
    const std::vector<std::uint8_t> bytes = StoreWire(*wire);
    // The count sits after the conductor record and before the one segment record.
    CArchive probe;
    wire->GetHead()->Serialize(probe);
    const std::size_t countAt = bytes.size() - 4 * CListManager::kReservedCount - probe.GetBuffer().size() - 4;
    auto withCount = [&](std::int32_t n) {
        std::vector<std::uint8_t> v(bytes.begin(), bytes.begin() + std::ptrdiff_t(countAt));
        for (int i = 0; i < 4; ++i)
            v.push_back(std::uint8_t(std::uint32_t(n) >> (8 * i)));
        v.insert(v.end(), 4 * CListManager::kReservedCount, 0);
        return v;
    };
    for (std::int32_t n : {0, -1, INT32_MIN}) {
        CListManager w;
        CArchive in(withCount(n));
        w.Serialize(in);
        EXPECT_TRUE(in.IsAtEnd()) << n;
        EXPECT_TRUE(w.IsEmptyWire()) << n;
        EXPECT_EQ(w.GetConductor(), nullptr) << n;
    }
    for (std::int32_t n : {2, 1000, INT32_MAX}) {
        CListManager w;
        CArchive in(withCount(n));
        EXPECT_THROW(w.Serialize(in), CArchiveException) << n;
        EXPECT_TRUE(w.IsEmptyWire()) << n;
    }
}

TEST_F(Wires, RefusesEveryTruncatedRecord)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}});
    const std::vector<std::uint8_t> bytes = StoreWire(*wire);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CListManager w;
        CArchive in(bytes.data(), cut);
        EXPECT_THROW(w.Serialize(in), CArchiveException) << cut;
    }
}

TEST_F(Wires, RefusesAPointFarOffThePage)
{
    for (CPoint far : {CPoint(2000000000, 20), CPoint(20, INT_MIN), CPoint(CImageProcessing::kReadMaxX + 1, 20)}) {
        auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}});
        *SegmentAt(*wire, 1)->EndPointObject() = far; // the tail's end
        const std::vector<std::uint8_t> bytes = StoreWire(*wire);
        CListManager back;
        CArchive in(bytes);
        EXPECT_THROW(back.Serialize(in), CArchiveException) << far.x << "," << far.y;
        EXPECT_TRUE(back.IsEmptyWire());
    }
}

TEST_F(Wires, CopiesWithOwnPointsAndConductorMovedBy15)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}});
    wire->SetColor(0x0000FF);
    wire->SetWidth(4);
    wire->SetStyle(2);
    GetWireConductorFactory().SetConductorColor(*wire->GetConductor(), 0x00FF00);
    std::unique_ptr<CListManager> copy = CListManager::CopyFrom(wire.get(), 15);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Corners(*copy), (std::vector<CPoint>{{35, 35}, {115, 35}, {115, 95}}));
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{20, 20}, {100, 20}, {100, 80}}));
    CRealLine* a = copy->GetHead();
    CRealLine* b = a->GetNext();
    EXPECT_EQ(b->GetPrev(), a);
    EXPECT_EQ(a->EndPointObject(), b->StartPointObject());
    EXPECT_NE(a->StartPointObject(), wire->GetHead()->StartPointObject());
    ASSERT_NE(copy->GetConductor(), nullptr);
    EXPECT_NE(copy->GetConductor(), wire->GetConductor());
    EXPECT_EQ(GetWireConductorFactory().GetConductorColor(*copy->GetConductor()), 0x00FF00u);
    EXPECT_EQ(TerminalAt(*copy, 0), CPoint(35, 35));
    EXPECT_EQ(TerminalAt(*copy, 1), CPoint(115, 95));
    EXPECT_EQ(copy->GetColor(), 0x0000FFu);
    EXPECT_EQ(copy->GetWidth(), 4);
    EXPECT_EQ(copy->GetStyle(), 2);
    EXPECT_EQ(copy->GetKind(), kKindWire);
    EXPECT_NE(copy->GetName(), wire->GetName());
    EXPECT_EQ(CListManager::CopyFrom(wire->GetHead(), 15), nullptr); // a segment is not a wire
}

TEST_F(Wires, DragsAHorizontalMiddleSegmentOntoItsRectangle)
{
    auto wire = MakeWire(m_editor, {{100, 20}, {100, 50}, {200, 50}, {200, 90}});
    CRealLine* g = SegmentAt(*wire, 1);
    for (int step = 1; step <= 2; ++step) {
        // The tree moves the segment's rectangle first, then drags it.
        const CRect r = g->GetRect();
        g->CObj::MoveTo(CRect(r.left, r.top + 10, r.right, r.bottom + 10), 0);
        wire->DragLine(g, m_editor, 0, 10);
        const int y = 50 + 10 * step;
        EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{95, 20}, {95, y}, {205, y}, {205, 90}})) << "step " << step;
    }
}

TEST_F(Wires, SnapsAHorizontalMiddleSegmentToFiveButNotAVerticalOne)
{
    auto horizontal = MakeWire(m_editor, {{100, 20}, {100, 50}, {200, 50}, {200, 90}});
    CRealLine* g = SegmentAt(*horizontal, 1);
    g->CObj::MoveTo(CRect(95, 32, 205, 42), 0); // midpoint 37
    horizontal->DragLine(g, m_editor, 0, -13);
    EXPECT_EQ(g->GetStartPoint().y, 35);

    auto vertical = MakeWire(m_editor, {{20, 100}, {50, 100}, {50, 200}, {90, 200}});
    CRealLine* v = SegmentAt(*vertical, 1);
    v->CObj::MoveTo(CRect(32, 95, 42, 205), 0); // midpoint 37
    vertical->DragLine(v, m_editor, -13, 0);
    EXPECT_EQ(Corners(*vertical), (std::vector<CPoint>{{20, 95}, {37, 95}, {37, 205}, {90, 205}}));
}

// The fault: a middle segment dragged along itself moves the wire's ends too (a vertical leg before
// it takes the segment's new x as its start, one after it as its end), but the wire's circuit ends
// stayed where they were: the wire carried current from points it no longer showed, and a press
// there went to the wire.
TEST_F(Wires, AMiddleSegmentDraggedAlongItTakesTheWiresCircuitEndsWithItsEnds)
{
    auto wire = MakeWire(m_editor, {{115, 190}, {115, 110}, {140, 110}, {140, 190}});
    CRealLine* g = SegmentAt(*wire, 1);
    // Its rectangle (110, 105)-(145, 115), moved by (-10, -20) as the tree does first.
    g->CObj::MoveTo(CRect(100, 85, 135, 95), 0);
    wire->DragLine(g, m_editor, -10, -20);
    // y := the rectangle's middle, 90; its left edge, nearer to the leg before, its start.
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{100, 190}, {100, 90}, {135, 90}, {135, 190}}));
    EXPECT_EQ(TerminalAt(*wire, 0), CPoint(100, 190));
    EXPECT_EQ(TerminalAt(*wire, 1), CPoint(135, 190));
}

// The fault: a one-leg wire grabbed by its start and moved across its direction stays straight by
// taking the start's new y at its far end too, but only the grabbed end's circuit terminal moved.
TEST_F(Wires, AOneLegWireGrabbedByAnEndAndMovedAcrossItKeepsBothCircuitEndsOnItsEnds)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}});
    m_editor.dragStart = CPoint(20, 20);
    wire->DragLine(wire->GetHead(), m_editor, 10, 20);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{30, 40}, {100, 40}}));
    EXPECT_EQ(TerminalAt(*wire, 0), CPoint(30, 40));
    EXPECT_EQ(TerminalAt(*wire, 1), CPoint(100, 40));
}

TEST_F(Wires, MovesTheWholeWireWhenNoEndTerminalIsGrabbed)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}});
    m_editor.dragStart = CPoint(60, 20); // on the head, away from its ends
    wire->DragLine(wire->GetHead(), m_editor, 10, 5);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{30, 25}, {110, 25}, {110, 85}}));
    EXPECT_EQ(TerminalAt(*wire, 0), CPoint(30, 25));
    EXPECT_EQ(TerminalAt(*wire, 1), CPoint(110, 85));
    EXPECT_EQ(wire->GetHead()->GetRect(), CRect(25, 20, 115, 30));
}

TEST_F(Wires, MovesOnlyTheGrabbedEndAndStaysOrthogonal)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {20, 60}, {100, 60}});
    m_editor.dragStart = CPoint(20, 20);
    wire->DragLine(wire->GetHead(), m_editor, 10, 0);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{30, 20}, {30, 60}, {100, 60}}));
    EXPECT_EQ(TerminalAt(*wire, 0), CPoint(30, 20));

    m_editor.dragStart = CPoint(100, 60); // the far end, on the tail
    wire->DragLine(SegmentAt(*wire, 1), m_editor, 0, 20);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{30, 20}, {30, 80}, {100, 80}}));
    EXPECT_EQ(TerminalAt(*wire, 1), CPoint(100, 80));

    m_editor.toolMode = 0; // connect mode drags nothing
    wire->DragLine(wire->GetHead(), m_editor, 50, 50);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{30, 20}, {30, 80}, {100, 80}}));
}

TEST_F(Wires, StraightensFromEitherEnd)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}, {160, 80}});
    *wire->GetHead()->StartPointObject() = CPoint(20, 25);
    CListManager::Straighten(wire->GetHead(), 0);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{20, 25}, {100, 25}, {100, 80}, {160, 80}}));
    *wire->GetLastLine()->EndPointObject() = CPoint(160, 90);
    CListManager::Straighten(wire->GetHead(), 1);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{20, 25}, {100, 25}, {100, 90}, {160, 90}}));
}

TEST_F(Wires, MergesSegmentsThatContinueEachOther)
{
    const struct {
        const char* name;
        std::vector<CPoint> corners;
        int from;
        std::vector<CPoint> after;
    } cases[] = {
        {"three horizontals", {{20, 20}, {60, 20}, {100, 20}, {140, 20}}, 1, {{20, 20}, {140, 20}}},
        {"zero length between horizontal and vertical",
         {{20, 20}, {60, 20}, {60, 20}, {60, 80}},
         0,
         {{20, 20}, {60, 20}, {60, 80}}},
        {"a corner stops it", {{20, 20}, {60, 20}, {60, 80}, {100, 80}}, 1, {{20, 20}, {60, 20}, {60, 80}, {100, 80}}},
        {"into a middle segment from behind",
         {{20, 20}, {20, 50}, {60, 50}, {100, 50}},
         2,
         {{20, 20}, {20, 50}, {100, 50}}},
    };
    for (const auto& c : cases) {
        FakeWireEditor editor;
        auto wire = MakeWire(editor, c.corners);
        // Every segment selected and under construction: none absorbed may stay in either list.
        for (CRealLine* s = wire->GetHead(); s; s = s->GetNext()) {
            editor.selection.push_back(s);
            editor.construction.push_back(s);
        }
        CRealLine* survivor = CListManager::MergeCollinear(SegmentAt(*wire, c.from), &editor);
        EXPECT_NE(survivor, nullptr) << c.name;
        EXPECT_EQ(Corners(*wire), c.after) << c.name;
        std::vector<CObj*> live;
        for (CRealLine* s = wire->GetHead(); s; s = s->GetNext())
            live.push_back(s);
        EXPECT_EQ(editor.selection, live) << c.name;
        EXPECT_EQ(editor.construction.size(), live.size()) << c.name;
    }
}

TEST_F(Wires, DrawsSelectedInRedAndWidthZeroWithoutItsLine)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}});
    wire->SetColor(0x00FF00);
    wire->SetWidth(2);
    wire->SetStyle(0);
    auto colourOfLines = [&](CListManager& w) {
        CRecordingPaintDevice device;
        {
            QPainter painter(&device);
            w.Draw(painter, m_editor, w.GetHead(), 1.0f);
        }
        std::vector<QColor> colours;
        for (const CRecordedPrimitive& p : device.OfKind(CRecordedPrimitive::Kind::line))
            colours.push_back(p.pen.color());
        return colours;
    };
    std::vector<QColor> plain = colourOfLines(*wire);
    EXPECT_NE(std::find(plain.begin(), plain.end(), QColor(0, 255, 0)), plain.end());
    m_editor.selection.push_back(wire->GetHead());
    std::vector<QColor> selected = colourOfLines(*wire);
    EXPECT_NE(std::find(selected.begin(), selected.end(), QColor(250, 0, 0)), selected.end());
    EXPECT_EQ(std::find(selected.begin(), selected.end(), QColor(0, 255, 0)), selected.end());
    m_editor.selection.clear();
    wire->SetWidth(0);
    std::vector<QColor> hidden = colourOfLines(*wire);
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), QColor(0, 255, 0)), hidden.end());
    EXPECT_NE(std::find(hidden.begin(), hidden.end(), QColor(0xFA, 0xFA, 0xFA)), hidden.end());
}

TEST_F(Wires, DrawsADottedWireAsOneStrokeThePainterDashes)
{
    // Regression: a dotted or dashed wire was stepped a unit at a time, one stroke per dot, so a
    // wire reaching far off the page took minutes to paint.
    struct Case {
        std::int32_t style;
        int width;
        QList<qreal> dashes; // in pen widths: the table's lengths over the width
    };
    const Case cases[] = {
        {1, 2, {2.0, 2.0}},                     // dash 2w, gap 2w
        {2, 2, {0.5, 2.0}},                     // dot 1, gap 2w
        {3, 4, {2.0, 2.0, 0.25, 2.0}},          // dash, gap, dot, gap
        {4, 1, {2.0, 2.0, 1.0, 2.0, 1.0, 2.0}}, // dash, gap, dot, gap, dot, gap
    };
    for (const Case& c : cases) {
        auto wire = MakeWire(m_editor, {{20, 20}, {1020, 20}});
        wire->SetWidth(c.width);
        wire->SetStyle(c.style);
        CRecordingPaintDevice device;
        {
            QPainter painter(&device);
            wire->Draw(painter, m_editor, wire->GetHead(), 1.0f);
        }
        std::vector<CRecordedPrimitive> strokes;
        for (const CRecordedPrimitive& p : device.OfKind(CRecordedPrimitive::Kind::line))
            if (p.pen.color() != QColor(0xFA, 0xFA, 0xFA))
                strokes.push_back(p);
        ASSERT_EQ(strokes.size(), 1u) << c.style;
        EXPECT_EQ(strokes[0].points, QPolygonF({QPointF(20, 20), QPointF(1020, 20)})) << c.style;
        EXPECT_EQ(strokes[0].pen.style(), Qt::CustomDashLine) << c.style;
        EXPECT_EQ(strokes[0].pen.dashPattern(), c.dashes) << c.style;
    }
}

TEST_F(Wires, DrawsAPointNearTheEndOfTheIntegerRangeWithoutOverflow)
{
    // The editor's setters keep points above the minimum only; scaled for a view and widened by
    // the band, such a point left the integer range.
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}});
    *wire->GetHead()->EndPointObject() = CPoint(INT_MAX - 1, 20);
    wire->SetWidth(2);
    CRecordingPaintDevice device;
    {
        QPainter painter(&device);
        wire->Draw(painter, m_editor, wire->GetHead(), 1.25f);
    }
    // At 1.25 the point lies beyond the range: it stays at its end. The band stops short of the
    // ends by the width.
    const std::vector<CRecordedPrimitive> lines = device.OfKind(CRecordedPrimitive::Kind::line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].localPoints, QPolygonF({QPointF(27, 25), QPointF(double(INT_MAX) - 2, 25)}));
    EXPECT_EQ(lines[1].localPoints, QPolygonF({QPointF(25, 25), QPointF(INT_MAX, 25)}));
}

TEST_F(Wires, DragFeedbackTakesAwayWhatItDrewBefore)
{
    // Each segment drawn lays one near-white underlay: counting them counts the segments drawn.
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}, {100, 80}});
    wire->SetWidth(1);
    auto segmentsDrawn = [&]() {
        CRecordingPaintDevice device;
        {
            QPainter painter(&device);
            wire->DrawDragFeedback(painter, m_editor, wire->GetHead());
        }
        int n = 0;
        for (const CRecordedPrimitive& p : device.OfKind(CRecordedPrimitive::Kind::line))
            n += p.pen.color() == QColor(0xFA, 0xFA, 0xFA);
        return n;
    };
    EXPECT_EQ(segmentsDrawn(), 2); // the first call only draws
    ASSERT_EQ(m_editor.feedback.size(), 2u);
    *wire->GetHead()->StartPointObject() = CPoint(30, 20);
    EXPECT_EQ(segmentsDrawn(), 4); // the two old copies, then the chain as it is now
    ASSERT_EQ(m_editor.feedback.size(), 2u);
    EXPECT_EQ(m_editor.feedback[0]->GetStartPoint(), CPoint(30, 20));
    m_editor.feedbackReset = true;
    EXPECT_EQ(segmentsDrawn(), 2);
}

TEST_F(Wires, KeepsAnUnknownDirectionThroughTheRecord)
{
    auto wire = MakeWire(m_editor, {{20, 20}, {100, 20}});
    wire->GetHead()->SetDirection(CRealLine::kUnknown);
    const std::vector<std::uint8_t> bytes = StoreWire(*wire);
    CListManager back;
    CArchive in(bytes);
    back.Serialize(in);
    EXPECT_EQ(back.GetHead()->GetStoredDirection(), CRealLine::kUnknown);
    EXPECT_EQ(back.GetHead()->GetDirection(), CRealLine::kHorizontal); // worked out at first use
}
