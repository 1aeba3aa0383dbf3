/*
 * Exercises a wire, a list of vertices joined by segments with a port at each end, through its
 * whole life: loading and saving, hit testing and dragging, drawing by mouse, splitting, carrying
 * a signal, painting and export. Fake documents and views stand in for the editor and count the
 * repaints and insert commands they receive. Many tests change the vertices and then check that
 * the ports still sit on the first and last vertex and that the symbol rectangle matches the new
 * shape. Finishing a drawn wire leads into the splitting code, because its ends may land on other
 * wires.
 */
#include "model/CWireObj.h"

#include "model/CNodeMap.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace elemtest;
using Kind = CRecordedPrimitive::Kind;
using Points = std::vector<CPoint>;

namespace {

// Builds the ports last, since they take their places from the first and last vertex. The caller
// owns the wire and the document's list gets only a raw pointer, so wires made in turn stand at
// indices 0, 1, 2 of that list.
std::unique_ptr<CWireObj> MakeWire(Points points, FakeElementDocument* doc = nullptr)
{
    auto w = std::make_unique<CWireObj>();
    w->SetPoints(std::move(points));
    w->SetDocument(doc);
    w->BuildPorts();
    if (doc)
        doc->wires.push_back(w.get());
    return w;
}

std::vector<CPoint> WirePortPositions(const CWireObj& w)
{
    std::vector<CPoint> out;
    for (int i = 0; i < w.GetTerminalCount(); ++i)
        out.push_back(w.GetTerminal(i)->GetPosition());
    return out;
}

// A Z-shaped wire: right, down, right.
const Points kZigzag = {{10, 20}, {50, 20}, {50, 60}, {90, 60}};

// ------------------------------------------------------------------------------------------------
// Record

TEST(WireObjRecord, HoldsOnlyTheVertexCountAndTheVertices)
{
    auto w = MakeWire({{10, 20}, {50, 20}, {50, -60}});
    w->SetName("W1");
    w->SetMaxCurrent(9);
    CArchive out;
    out.WriteObject(w.get());
    Bytes b;
    // After the class header come the count 3 and six coordinates. The name and the current limit
    // set above must leave no trace, so they do not survive saving.
    b.NewClass("CWireObj").I32(3).I32(10).I32(20).I32(50).I32(20).I32(50).I32(-60);
    EXPECT_EQ(out.GetBuffer(), b.data);
}

TEST(WireObjRecord, LoadedWireJoinsTheWireListWithTwoPartnerPorts)
{
    Bytes b;
    b.NewClass("CWireObj").I32(3).I32(10).I32(20).I32(50).I32(20).I32(50).I32(60);
    FakeElementDocument doc;
    CArchive in(b.data);
    // The document has to be attached before the read, because the wire enters the document's list
    // while it is being loaded.
    SetArchiveElementDocument(in, &doc);
    std::unique_ptr<CObject> obj(in.ReadObject(RUNTIME_CLASS(CElectricObj)));
    auto* w = dynamic_cast<CWireObj*>(obj.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetName(), "");
    EXPECT_EQ(w->GetCategory(), 257);
    EXPECT_EQ(w->GetPoints(), (Points{{10, 20}, {50, 20}, {50, 60}}));
    EXPECT_EQ(doc.wires, (std::vector<CWireObj*>{w}));
    EXPECT_EQ(w->GetDocument(), &doc);
    ASSERT_EQ(w->GetTerminalCount(), 2);
    EXPECT_EQ(WirePortPositions(*w), (Points{{10, 20}, {50, 60}}));
    // The ports point at each other; a signal arriving at one end finds its way out through this
    // link.
    EXPECT_EQ(w->GetTerminal(0)->GetPartner(), w->GetTerminal(1));
    EXPECT_EQ(w->GetTerminal(1)->GetPartner(), w->GetTerminal(0));
    EXPECT_EQ(w->GetTerminal(0)->GetOriginX(), 0);
    EXPECT_EQ(w->GetSymbolRect(), CRect(9, 19, 51, 61));

    // Writing the loaded wire must reproduce the input byte for byte, class header included.
    CArchive out;
    out.WriteObject(w);
    EXPECT_EQ(out.GetBuffer(), b.data);
}

TEST(WireObjRecord, VertexCountThatDoesNotFitIsALoadError)
{
    // A count of 4 needs eight coordinates where only six follow. Negative and huge counts must
    // fail in the same way instead of driving an allocation or a loop.
    const std::int32_t counts[] = {4, -1, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000u)};
    for (std::int32_t count : counts) {
        Bytes b;
        b.NewClass("CWireObj").I32(count).I32(10).I32(20).I32(50).I32(20).I32(50).I32(60);
        FakeElementDocument doc;
        CArchive in(b.data);
        SetArchiveElementDocument(in, &doc);
        EXPECT_THROW(delete in.ReadObject(), CArchiveException) << count;
        // A wire that failed to load must not stay in the list, where its pointer would outlive
        // the object.
        EXPECT_TRUE(doc.wires.empty()) << count;
    }
}

// ------------------------------------------------------------------------------------------------
// Geometry

TEST(WireObj, BoundingRectIsTheVertexBoxWidenedByOne)
{
    EXPECT_EQ(MakeWire(kZigzag)->GetBoundingRect(), CRect(9, 19, 91, 61));
    EXPECT_EQ(MakeWire({{5, 5}})->GetBoundingRect(), CRect(4, 4, 6, 6));
    CWireObj empty;
    // With no vertices the box keeps inverted limits of 2147483647 and -2147483647, and the
    // widening by one moves them inwards without overflow. Callers get a rectangle whose left lies
    // right of its right.
    EXPECT_EQ(empty.GetBoundingRect(), CRect(2147483646, 2147483646, -2147483646, -2147483646));
    EXPECT_FALSE(empty.HasSegments());
    EXPECT_FALSE(MakeWire({{5, 5}})->HasSegments());
    EXPECT_TRUE(MakeWire(kZigzag)->HasSegments());
}

TEST(WireObj, HitTestIsExactOnSegmentsAndEnds)
{
    struct Case {
        int x, y;
        bool hit;
        const char* what;
    };
    // There is no tolerance: a point must lie on the line itself. The two outer ends count as
    // hits, but an inner corner belongs to the inside of neither segment that meets there.
    const Case cases[] = {
        {30, 20, true, "inside the first segment"},
        {10, 20, true, "first vertex"},
        {90, 60, true, "last vertex"},
        {50, 40, true, "inside the vertical segment"},
        {50, 20, false, "a corner"},
        {30, 21, false, "one unit off"},
        {70, 60, true, "inside the last segment"},
        {100, 60, false, "beyond the end"},
    };
    auto w = MakeWire(kZigzag);
    for (const Case& c : cases)
        EXPECT_EQ(w->HitTest(c.x, c.y), c.hit) << c.what;
}

// The grip number records what a later MoveTo will move: 1 and 2 are the start on a horizontal or
// vertical segment, 3 and 4 the end likewise, 5 and 6 an inner horizontal or vertical segment, and
// 7 the whole wire. Segments count from 0, so the zigzag's vertical part is segment 1.
TEST(WireObj, SelectGripChoosesEndsSegmentsOrTheWholeWire)
{
    struct Case {
        Points points;
        int x, y;
        int grip;
        int segment;
        int horizontal;
    };
    const Points stairs = {{0, 0}, {0, 40}, {40, 40}, {40, 80}, {80, 80}};
    const Case cases[] = {
        {kZigzag, 10, 20, 1, 0, 1},                             // first segment horizontal
        {stairs, 0, 0, 2, 0, 1},                                // first segment vertical
        {kZigzag, 90, 60, 3, 0, 1},                             // last segment horizontal
        {stairs, 80, 80, 3, 0, 1},  {kZigzag, 30, 20, 7, 0, 1}, // first segment: the whole wire moves
        {kZigzag, 70, 60, 7, 0, 1},                             // last segment
        {kZigzag, 50, 40, 6, 1, 0},                             // middle vertical segment
        {stairs, 20, 40, 5, 1, 1},                              // middle horizontal segment
        {kZigzag, 50, 20, 0, 0, 1},                             // a corner: nothing
    };
    for (const Case& c : cases) {
        auto w = MakeWire(c.points);
        // Starting from 7 shows that a miss returns 0 yet leaves the earlier grip in place.
        w->SetGrip(7);
        EXPECT_EQ(w->SelectGrip(c.x, c.y), c.grip) << c.x << "," << c.y;
        EXPECT_EQ(w->GetGrip(), c.grip ? c.grip : 7);
        // The segment index and its direction are checked only for the two grips that move a
        // single inner segment.
        if (c.grip == 5 || c.grip == 6) {
            EXPECT_EQ(w->GetGrabbedSegment(), c.segment);
            EXPECT_EQ(w->IsGrabbedSegmentHorizontal(), c.horizontal);
        }
    }
    // A lone vertex has no segment, so even a point exactly on it grips nothing.
    auto single = MakeWire({{5, 5}});
    EXPECT_EQ(single->SelectGrip(5, 5), 0);
}

// Segments stay horizontal or vertical through a drag, so neighbours follow along one axis. With
// grip 1 the start goes from (10, 20) to (15, 27) and its neighbour from (50, 20) to (50, 27),
// taking only the new y. Grip 5 moves its segment only in y and grip 6 only in x; the other part
// of the shift is dropped.
TEST(WireObj, DragMovesWhatTheGripHolds)
{
    struct Case {
        Points points;
        int selectX, selectY;
        Points expected;
        const char* what;
    };
    const Points stairs = {{0, 0}, {0, 40}, {40, 40}, {40, 80}, {80, 80}};
    // Every drag is by (5, 7).
    const Case cases[] = {
        {kZigzag, 10, 20, {{15, 27}, {50, 27}, {50, 60}, {90, 60}}, "grip 1: start, neighbour keeps it horizontal"},
        {{{10, 20}, {10, 60}, {50, 60}},
         10,
         20,
         {{15, 27}, {15, 60}, {50, 60}},
         "grip 2: start, neighbour keeps it vertical"},
        {kZigzag, 90, 60, {{10, 20}, {50, 20}, {50, 67}, {95, 67}}, "grip 3: end"},
        {{{10, 20}, {50, 20}, {50, 60}}, 50, 60, {{10, 20}, {55, 20}, {55, 67}}, "grip 4: end of a vertical segment"},
        {stairs, 20, 40, {{0, 0}, {0, 47}, {40, 47}, {40, 80}, {80, 80}}, "grip 5: only the grabbed segment"},
        {kZigzag, 50, 40, {{10, 20}, {55, 20}, {55, 60}, {90, 60}}, "grip 6: only the grabbed segment"},
        {kZigzag, 30, 20, {{15, 27}, {55, 27}, {55, 67}, {95, 67}}, "grip 7: the whole wire"},
    };
    for (const Case& c : cases) {
        FakeElementDocument doc;
        FakeElementView view(&doc);
        auto w = MakeWire(c.points);
        w->SetDocument(&doc);
        // SelectGrip must come before MoveTo, which depends on the grip stored here.
        ASSERT_NE(w->SelectGrip(c.selectX, c.selectY), 0) << c.what;
        // MoveTo receives only a target rectangle, so the shift of (5, 7) has to come from its
        // distance to the present symbol rectangle. That rectangle must therefore be current
        // before each drag, which is why it is compared with the vertex box afterwards.
        CRect to = w->GetSymbolRect();
        to.OffsetRect(5, 7);
        w->MoveTo(to, &view);
        EXPECT_EQ(w->GetPoints(), c.expected) << c.what;
        EXPECT_EQ(WirePortPositions(*w), (Points{c.expected.front(), c.expected.back()})) << c.what;
        EXPECT_EQ(w->GetSymbolRect(), w->GetBoundingRect()) << c.what;
        if (w->GetGrip() == 7) {
            EXPECT_EQ(view.objectInvalidations, 2);
            EXPECT_TRUE(doc.modified);
        } else {
            EXPECT_EQ(view.repaints, 1) << c.what;
        }
    }
}

TEST(WireObj, OffsetMovesEveryVertexAndThePorts)
{
    auto w = MakeWire(kZigzag);
    w->Offset(10, 10);
    EXPECT_EQ(w->GetPoints(), (Points{{20, 30}, {60, 30}, {60, 70}, {100, 70}}));
    // The ports hold positions of their own and have to be shifted together with the vertices.
    EXPECT_EQ(WirePortPositions(*w), (Points{{20, 30}, {100, 70}}));
    EXPECT_EQ(w->GetSymbolRect(), CRect(19, 29, 101, 71));
}

TEST(WireObj, RubberBandTakesTheWireOnlyWhenItLiesInside)
{
    struct Case {
        CRect band;
        bool taken;
    };
    // Overlap is not enough: a band whose right edge is 89 misses the vertex at x 90 and leaves
    // the wire out.
    const Case cases[] = {
        {CRect(10, 20, 90, 60), true},  // edges included
        {CRect(90, 60, 10, 20), true},  // unnormalised
        {CRect(10, 20, 89, 60), false}, // the last vertex outside
        {CRect(11, 20, 90, 60), false},
    };
    for (const Case& c : cases) {
        auto w = MakeWire(kZigzag);
        w->SetGrip(3);
        EXPECT_EQ(w->Intersects(c.band), c.taken);
        // Taking the wire switches the grip to 7, so that a following drag moves it as a whole; a
        // miss keeps the grip it had.
        EXPECT_EQ(w->GetGrip(), c.taken ? 7 : 3);
    }
    CWireObj empty;
    // No vertex of an empty wire lies outside the band, yet it must not count as taken.
    EXPECT_FALSE(empty.Intersects(CRect(-100, -100, 100, 100)));
}

TEST(WireObj, CloneCopiesTheVerticesIntoTheDocument)
{
    FakeElementDocument doc;
    auto w = MakeWire(kZigzag);
    w->SetName("W1");
    w->SetMaxCurrent(3);
    w->SetGrip(4);
    auto copy = w->Clone(&doc);
    auto* wire = dynamic_cast<CWireObj*>(copy.get());
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetPoints(), kZigzag);
    // The copy starts with the whole-wire grip instead of the original's 4, and the name and
    // current limit below are not copied either.
    EXPECT_EQ(wire->GetGrip(), 7);
    EXPECT_EQ(wire->GetName(), "");
    EXPECT_EQ(wire->GetMaxCurrent(), 0);
    EXPECT_EQ(wire->GetCategory(), 257);
    // The original was made without a document, so the list holds the copy alone.
    EXPECT_EQ(doc.wires, (std::vector<CWireObj*>{wire}));
    EXPECT_EQ(WirePortPositions(*wire), (Points{{10, 20}, {90, 60}}));
}

// ------------------------------------------------------------------------------------------------
// Drawing a wire

TEST(WireObjDrawing, SecondClickMakesAnLShapedWire)
{
    auto w = MakeWire({{10, 20}});
    // From a single vertex the click also inserts the elbow (50, 20), so the wire leaves its start
    // horizontally.
    w->AddPoint(nullptr, 50, 60);
    EXPECT_EQ(w->GetPoints(), (Points{{10, 20}, {50, 20}, {50, 60}}));
    EXPECT_EQ(w->GetLastPoint(), CPoint(50, 60));
    // Later clicks append the point as given, without an elbow. The new leg is straight here
    // because y stays 60; while drawing, TrackRubberBand first slides the last vertex into line
    // with the cursor.
    w->AddPoint(nullptr, 90, 60);
    EXPECT_EQ(w->GetPoints(), (Points{{10, 20}, {50, 20}, {50, 60}, {90, 60}}));
}

// Legs alternate, starting horizontally, so an odd number of vertices ends in a vertical leg and
// an even number in a horizontal one. The last vertex slides along its leg and the preview covers
// the rest. With three vertices and the cursor at (80, 90), (50, 60) slides to (50, 90) and the
// preview runs from there to (80, 90).
TEST(WireObjDrawing, PreviewFollowsTheCursor)
{
    struct Case {
        Points points;
        int x, y;
        Points wire;
        Points preview;
    };
    const Case cases[] = {
        {{{10, 20}}, 50, 60, {{10, 20}}, {{10, 20}, {50, 20}, {50, 60}}}, // elbow
        {{{10, 20}, {50, 20}, {50, 60}},
         80,
         90,
         {{10, 20}, {50, 20}, {50, 90}},
         {{50, 90}, {80, 90}}},                                                            // odd: slides down
        {kZigzag, 95, 70, {{10, 20}, {50, 20}, {50, 60}, {95, 60}}, {{95, 60}, {95, 70}}}, // even: slides right
    };
    for (const Case& c : cases) {
        FakeElementView view;
        auto w = MakeWire(c.points);
        w->TrackRubberBand(&view, c.x, c.y);
        EXPECT_EQ(w->GetPoints(), c.wire);
        EXPECT_EQ(view.rubberBand, c.preview);
        EXPECT_EQ(view.rubberPen, 1);
        // The last point is the cursor position, which need not be a vertex of the wire.
        EXPECT_EQ(w->GetLastPoint(), CPoint(c.x, c.y));
        EXPECT_EQ(w->GetSymbolRect(), w->GetBoundingRect());
    }
}

TEST(WireObjDrawing, PreviewPenGrowsWithTheZoom)
{
    // Both sides of each step are covered: the pen changes at a zoom of 175 and again at 350.
    const std::pair<int, int> cases[] = {{100, 1}, {174, 1}, {175, 3}, {349, 3}, {350, 5}, {800, 5}};
    for (auto [zoom, width] : cases)
        EXPECT_EQ(CWireObj::RubberBandPenWidth(zoom), width) << zoom;
}

TEST(WireObjDrawing, MovingBackOntoTheWireCutsItThere)
{
    struct Case {
        int x, y;
        Points expected;
        bool cut;
    };
    // The wire is cut at the spot on the segment level with the cursor, not at the cursor itself:
    // (30, 25) lies 5 below the segment at y 20, so the new end is (30, 20). The distance must be
    // less than 8.
    const Case cases[] = {
        {30, 25, {{10, 20}, {30, 20}}, true}, // within 8 of the first segment
        {30, 13, {{10, 20}, {30, 20}}, true},
        {48, 40, {{10, 20}, {50, 20}, {50, 40}}, true}, // back onto the vertical segment
        {30, 28, kZigzag, false},                       // 8 away is too far
        {70, 62, kZigzag, false},                       // the last leg is not examined
        {10, 22, kZigzag, false},                       // not strictly between the ends
    };
    for (const Case& c : cases) {
        FakeElementView view;
        auto w = MakeWire(kZigzag);
        w->TrimBacktrack(&view, c.x, c.y);
        EXPECT_EQ(w->GetPoints(), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(view.erasingRepaints, c.cut ? 1 : 0);
        if (c.cut) {
            // The last point has to follow the cut, or it would still name a place the wire no
            // longer reaches.
            EXPECT_EQ(w->GetLastPoint(), c.expected.back());
        }
    }
}

TEST(WireObjDrawing, DoubledEndCollapses)
{
    struct Case {
        Points points;
        Points expected;
        int result;
    };
    // With three vertices only the duplicate goes. From four upwards both equal vertices go, so
    // the whole last leg is undone: (10, 9) twice leaves the wire ending at (10, 0). Two equal
    // vertices alone stay, which keeps a start and an end.
    const Case cases[] = {
        {{{0, 0}, {10, 0}, {10, 0}}, {{0, 0}, {10, 0}}, 1},
        {{{0, 0}, {10, 0}, {10, 9}, {10, 9}}, {{0, 0}, {10, 0}}, 1},
        {{{0, 0}, {10, 0}, {10, 9}, {20, 9}, {20, 9}}, {{0, 0}, {10, 0}, {10, 9}}, 1},
        {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}, 0},
        {{{0, 0}, {10, 0}, {10, 9}}, {{0, 0}, {10, 0}, {10, 9}}, 0},
    };
    for (const Case& c : cases) {
        auto w = MakeWire(c.points);
        EXPECT_EQ(w->CollapseDoubledEnd(), c.result);
        EXPECT_EQ(w->GetPoints(), c.expected);
    }
}

TEST(WireObjDrawing, StandingOnTheOwnVertexHoldsThePreviewBack)
{
    FakeElementView view;
    auto w = MakeWire({{10, 20}, {50, 20}, {50, 60}});
    w->AddPoint(&view, 50, 60); // a click on the last vertex doubles it
    // The doubled end collapses first and takes both vertices at (50, 60) with it. The cursor is
    // then straight below the new end (50, 20), and the preview is held back instead of being
    // drawn over the removed leg.
    w->TrackRubberBand(&view, 50, 80);
    EXPECT_EQ(w->GetDoubleBack(), 1);
    EXPECT_EQ(w->GetPoints(), (Points{{10, 20}, {50, 20}}));
    EXPECT_TRUE(view.rubberBand.empty());
    // The leg not drawn is remembered from the wire's end to the cursor, so that its area can be
    // repainted later.
    EXPECT_EQ(w->GetEraseSegment(), CRect(50, 20, 50, 80));
    EXPECT_GE(view.erasingRepaints, 1);
    // The next move repaints where the held-back leg would have been.
    w->TrackRubberBand(&view, 90, 20);
    ASSERT_EQ(view.invalidatedRects.size(), 1u);
    // This is the remembered leg (50, 20) to (50, 80) widened by 3 on each side.
    EXPECT_EQ(view.invalidatedRects[0], CRect(47, 17, 53, 83));
    EXPECT_EQ(w->GetDoubleBack(), 0);
    w->AddPoint(&view, 90, 20);
    // The click ends the held-back state and clears the remembered leg, so it is not used for a
    // later repaint.
    EXPECT_EQ(w->GetEraseSegment(), CRect(0, 0, 0, 0));
}

TEST(WireObjDrawing, FinishingNeedsSegments)
{
    FakeElementDocument doc;
    FakeElementView view(&doc);
    auto single = MakeWire({{10, 20}}, &doc);
    EXPECT_FALSE(single->FinishWire(&view));
    // Empties the list so that the second wire, whose start is at the same point, is finished with
    // no other wire to meet.
    doc.wires.clear();
    auto w = MakeWire({{10, 20}, {50, 20}, {50, 60}, {50, 60}}, &doc);
    EXPECT_TRUE(w->FinishWire(&view));
    // Finishing drops only the duplicate. CollapseDoubledEnd would also take the original (50, 60)
    // from these same four vertices.
    EXPECT_EQ(w->GetPoints(), (Points{{10, 20}, {50, 20}, {50, 60}}));
    EXPECT_EQ(WirePortPositions(*w), (Points{{10, 20}, {50, 60}}));
}

// ------------------------------------------------------------------------------------------------
// Splitting

TEST(WireObjSplit, PointOnSegmentTellsTheOrientation)
{
    struct Case {
        int x, y, x1, y1, x2, y2, expected;
    };
    // The answer is 1 strictly inside a horizontal segment, 2 strictly inside a vertical one and 0
    // otherwise, whichever way the segment runs. The ends give 0, which leaves vertices to
    // SplitAtVertex.
    const Case cases[] = {
        {5, 0, 0, 0, 10, 0, 1},  {5, 0, 10, 0, 0, 0, 1}, {0, 5, 0, 0, 0, 10, 2}, {0, 0, 0, 0, 10, 0, 0},
        {10, 0, 0, 0, 10, 0, 0}, {5, 1, 0, 0, 10, 0, 0}, {0, 5, 0, 10, 0, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWireObj::PointOnSegment(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.expected);
}

// One cut and its outcome. The new wire, piece, takes the part from the old start to the cut, and
// the existing wire keeps the rest. The orientation uses the values of PointOnSegment, with 0 for
// a cut at a corner.
struct SplitCase {
    Points points;
    CPoint at;
    int orientation;
    Points piece;
    Points rest;
};

TEST(WireObjSplit, SplitWireCutsAtTheFirstMatchingSegment)
{
    // A part that would have only two vertices gets its outer end doubled. Cutting the first wire
    // at (50, 0) leaves (0, 0) to (50, 0), stored with (0, 0) twice; in the last case the rest
    // gets (60, 100) twice.
    const SplitCase cases[] = {
        {{{0, 0}, {100, 0}, {100, 50}}, {50, 0}, 1, {{0, 0}, {0, 0}, {50, 0}}, {{50, 0}, {100, 0}, {100, 50}}},
        {{{0, 0}, {0, 40}, {60, 40}, {60, 100}},
         {30, 40},
         1,
         {{0, 0}, {0, 40}, {30, 40}},
         {{30, 40}, {60, 40}, {60, 100}}},
        {{{0, 0}, {0, 40}, {60, 40}, {60, 100}},
         {60, 70},
         2,
         {{0, 0}, {0, 40}, {60, 40}, {60, 70}},
         {{60, 70}, {60, 100}, {60, 100}}},
    };
    for (const SplitCase& c : cases) {
        FakeElementDocument doc;
        FakeElementView view(&doc);
        auto w = MakeWire(c.points, &doc);
        CWireObj* piece = CWireObj::SplitWire(&view, *w, c.at.x, c.at.y, c.orientation);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(view.insertCommands, 1);
        EXPECT_EQ(piece->GetPoints(), c.piece);
        EXPECT_EQ(w->GetPoints(), c.rest);
        // The piece is appended behind the existing wires, so a loop that splits while it walks
        // this list has to allow for its growth.
        EXPECT_EQ(doc.wires, (std::vector<CWireObj*>{w.get(), piece}));
        EXPECT_EQ(WirePortPositions(*piece), (Points{c.piece.front(), c.piece.back()}));
        // The old wire now starts at the cut, so its first port has to move there as well.
        EXPECT_EQ(WirePortPositions(*w), (Points{c.rest.front(), c.rest.back()}));
        EXPECT_EQ(piece->GetDocument(), &doc);
    }
    // No segment holds the point: nothing is made.
    FakeElementDocument doc;
    FakeElementView view(&doc);
    auto w = MakeWire(kZigzag, &doc);
    EXPECT_EQ(CWireObj::SplitWire(&view, *w, 300, 300, 1), nullptr);
    EXPECT_EQ(view.insertCommands, 0);
}

TEST(WireObjSplit, CornerSplitLeavesWiresOfThreeVertices)
{
    // Here the padding vertex lies at the cut, not at the outer end: splitting at (60, 40) leaves
    // the rest with (60, 40) twice, and splitting at (0, 40) does the same to the piece.
    const SplitCase cases[] = {
        {{{0, 0}, {0, 40}, {60, 40}, {60, 100}},
         {60, 40},
         0,
         {{0, 0}, {0, 40}, {60, 40}},
         {{60, 40}, {60, 40}, {60, 100}}},
        {{{0, 0}, {0, 40}, {60, 40}, {60, 100}},
         {0, 40},
         0,
         {{0, 0}, {0, 40}, {0, 40}},
         {{0, 40}, {60, 40}, {60, 100}}},
    };
    for (const SplitCase& c : cases) {
        FakeElementDocument doc;
        FakeElementView view(&doc);
        auto w = MakeWire(c.points, &doc);
        // No wire is passed in; the wires are found through the view's document, and the result is
        // 1 for a split made.
        EXPECT_EQ(CWireObj::SplitAtVertex(&view, c.at), 1);
        ASSERT_EQ(doc.wires.size(), 2u);
        EXPECT_EQ(doc.wires[1]->GetPoints(), c.piece);
        EXPECT_EQ(w->GetPoints(), c.rest);
        EXPECT_EQ(view.insertCommands, 1);
    }
    // A doubled vertex at the point ends the search.
    FakeElementDocument doc;
    FakeElementView view(&doc);
    // Corner splits leave doubled vertices like this one, so a repeated split at the same point
    // could otherwise cut off a wire of no length.
    auto w = MakeWire({{0, 0}, {0, 40}, {0, 40}, {60, 40}}, &doc);
    EXPECT_EQ(CWireObj::SplitAtVertex(&view, CPoint(0, 40)), 0);
    EXPECT_EQ(view.insertCommands, 0);
}

TEST(WireObjSplit, SplitToolSnapsThePointAndSplitsEveryWireThroughIt)
{
    FakeElementDocument doc;
    FakeElementView view(&doc);
    // A scroll other than zero makes a mix-up of client and page coordinates show in the result.
    view.scroll = CPoint(100, 0);
    auto a = MakeWire({{100, 40}, {200, 40}, {200, 90}}, &doc);
    auto b = MakeWire({{130, 0}, {130, 100}}, &doc);
    // The tool wire only lends its method; it has no vertices and is not in the document.
    CWireObj tool;
    // Client (31, 41) is page (131, 41), snapped to (130, 40): inside a's first and b's only segment.
    tool.SplitWireAtPoint(&view, 0, CPoint(31, 41));
    EXPECT_EQ(view.selectionCleared, 1);
    EXPECT_EQ(view.insertCommands, 2);
    ASSERT_EQ(doc.wires.size(), 4u);
    EXPECT_EQ(a->GetPoints(), (Points{{130, 40}, {200, 40}, {200, 90}}));
    // The only segment of b counts as its first, so the piece has its start doubled while the rest
    // stays at two vertices.
    EXPECT_EQ(b->GetPoints(), (Points{{130, 40}, {130, 100}}));
    EXPECT_EQ(doc.wires[2]->GetPoints(), (Points{{100, 40}, {100, 40}, {130, 40}}));
    EXPECT_EQ(doc.wires[3]->GetPoints(), (Points{{130, 0}, {130, 0}, {130, 40}}));
    // Both splits share a single erasing repaint.
    EXPECT_EQ(view.erasingRepaints, 1);
}

TEST(WireObjSplit, SplitToolAtACornerSplitsOnlyThere)
{
    FakeElementDocument doc;
    FakeElementView view(&doc);
    auto a = MakeWire({{0, 0}, {0, 40}, {60, 40}, {60, 100}}, &doc);
    CWireObj tool;
    tool.SplitWireAtPoint(&view, 0, CPoint(60, 40));
    // A corner lies inside neither adjoining segment, so the point is cut once at the vertex and
    // not again as part of a segment.
    EXPECT_EQ(view.insertCommands, 1);
    EXPECT_EQ(a->GetPoints(), (Points{{60, 40}, {60, 40}, {60, 100}}));
}

TEST(WireObjSplit, FinishedWireSplitsTheWiresItsEndsLandOn)
{
    FakeElementDocument doc;
    FakeElementView view(&doc);
    auto top = MakeWire({{0, 0}, {100, 0}, {100, 10}}, &doc);
    auto bottom = MakeWire({{0, 50}, {100, 50}, {100, 60}}, &doc);
    auto fresh = MakeWire({{50, 0}, {50, 50}}, &doc);
    // The ends of the new wire lie strictly inside the first segments of the other two, which is
    // what makes finishing it cut them.
    EXPECT_TRUE(fresh->FinishWire(&view));
    // One insert command for each wire that was cut.
    EXPECT_EQ(view.insertCommands, 2);
    EXPECT_EQ(top->GetPoints(), (Points{{50, 0}, {100, 0}, {100, 10}}));
    EXPECT_EQ(bottom->GetPoints(), (Points{{50, 50}, {100, 50}, {100, 60}}));
    ASSERT_EQ(doc.wires.size(), 5u);
    // Indices 0 to 2 are the wires made above; the pieces follow, first the one from top and then
    // the one from bottom.
    EXPECT_EQ(doc.wires[3]->GetPoints(), (Points{{0, 0}, {0, 0}, {50, 0}}));
    EXPECT_EQ(doc.wires[4]->GetPoints(), (Points{{0, 50}, {0, 50}, {50, 50}}));
    // The new wire is in the same list, but its own ends must not cut it.
    EXPECT_EQ(fresh->GetPoints(), (Points{{50, 0}, {50, 50}}));
}

TEST(WireObjSplit, FinishedWireEndingOnACornerSplitsThere)
{
    FakeElementDocument doc;
    FakeElementView view(&doc);
    auto old = MakeWire({{0, 0}, {0, 40}, {60, 40}, {60, 100}}, &doc);
    auto fresh = MakeWire({{60, 40}, {120, 40}}, &doc);
    EXPECT_TRUE(fresh->FinishWire(&view));
    EXPECT_EQ(view.insertCommands, 1);
    EXPECT_EQ(old->GetPoints(), (Points{{60, 40}, {60, 40}, {60, 100}}));
}

// ------------------------------------------------------------------------------------------------
// Simulation

TEST(WireObjConductor, SignalAtOneEndLeavesAtTheOther)
{
    auto w = MakeWire(kZigzag);
    // The answer is the index of the opposite port, and the lookup also works when no phase is
    // given.
    EXPECT_EQ(w->GetLinkedTerminal(w->GetTerminal(0), 0), 1);
    EXPECT_EQ(w->GetLinkedTerminal(w->GetTerminal(1), circuit::kNoPhase), 0);
    w->ResetForSimulation();
    // Resetting must keep the partner link, since a later signal needs it to cross the wire.
    EXPECT_EQ(w->GetTerminal(0)->GetPartner(), w->GetTerminal(1));
    EXPECT_EQ(w->SetActiveTerminal(w->GetTerminal(0)), 0);
    EXPECT_EQ(w->GetActiveTerminal(), nullptr);
    EXPECT_EQ(w->CheckOverload(0, 0), 0);
}

TEST(WireObjConductor, PassedSignalColoursTheWireByPhase)
{
    struct Case {
        std::int32_t phase;
        std::int32_t colour;
    };
    // Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue. Phase 7 has no
    // colour of its own and leaves the one set before.
    const Case cases[] = {{0, 0x0000FF}, {1, 0x762D0D}, {2, 0xFF0000}, {3, 0x00B400}, {100, 0x969696}, {7, 0x123456}};
    for (const Case& c : cases) {
        auto w = MakeWire(kZigzag);
        w->SetColor(0x123456);
        EXPECT_EQ(w->OnTerminalSignal(w->GetTerminal(0), 220, 3, c.phase), 0);
        EXPECT_EQ(w->GetColor(), c.colour) << c.phase;
        EXPECT_EQ(w->GetPowered(), 1);
        EXPECT_EQ(w->GetInPath(), 1);
        EXPECT_EQ(w->GetPresentVoltage(), 220);
        EXPECT_EQ(w->GetPresentCurrent(), 3);
    }
}

TEST(WireObjConductor, PassedSignalEntersThePartnersJunction)
{
    auto w = MakeWire(kZigzag);
    // A wire alone has no junctions. The map has to create them at the port positions before a
    // signal has anywhere to go beyond the far port.
    CNodeMap map;
    map.AddObjectAt(w->GetTerminal(0));
    CNode* far = map.AddObjectAt(w->GetTerminal(1));
    w->PassSignal(w->GetTerminal(0), 220, 0, 2);
    EXPECT_EQ(far->IsVisited(), 1);
    // The junction records the port the signal came in by, which is the far one and not the port
    // it was passed to.
    EXPECT_EQ(far->GetEntryPort(), w->GetTerminal(1));
    EXPECT_EQ(far->GetLastPhase(), 2);
}

TEST(WireObjConductor, TraceColoursByTheOtherPhaseWhenKnown)
{
    struct Case {
        std::int32_t phase, other;
        std::int32_t colour;
    };
    // An other phase of 255 counts as unknown, and the wire takes the colour of the traced phase.
    // Phase 0 with 1 has a colour that neither gives alone, while 3 or 100 as the other phase
    // gives the colour that phase has when a signal is passed.
    const Case cases[] = {
        {0, 255, 0x0000FF}, {0, 1, 0x764B23}, {2, 255, 0xFF0000}, {0, 3, 0x00B400}, {0, 100, 0x969696}};
    for (const Case& c : cases) {
        auto w = MakeWire(kZigzag);
        CNodeMap map;
        map.AddObjectAt(w->GetTerminal(0));
        CNode* far = map.AddObjectAt(w->GetTerminal(1));
        far->SetValue(c.phase == 2 ? 0 : 2); // the far junction holds another phase: the path closes there
        const CTraceResult found = w->TraceFromTerminal(w->GetTerminal(0), c.phase, c.other, 0);
        EXPECT_TRUE(found.IsFound());
        EXPECT_EQ(found.GetNode(), far);
        EXPECT_EQ(w->GetColor(), c.colour) << c.phase << "/" << c.other;
        EXPECT_EQ(w->GetPowered(), 1);
    }
    // Without a junction at the far end, or with a visited one, nothing is found.
    auto w = MakeWire(kZigzag);
    EXPECT_FALSE(w->TraceFromTerminal(w->GetTerminal(0), 0, 255, 0).IsFound());
    CNodeMap map;
    CNode* far = map.AddObjectAt(w->GetTerminal(1));
    // Stopping at visited junctions keeps a trace from circling for ever in a closed ring of
    // wires.
    far->SetVisited(1);
    EXPECT_FALSE(w->TraceFromTerminal(w->GetTerminal(0), 0, 255, 0).IsFound());
    EXPECT_FALSE(w->TraceLoadPath(26, w->GetTerminal(0), 0, 255, 0).IsFound());
    // A trace that finds nothing must not light the wire, or dead branches would look live.
    EXPECT_EQ(w->GetPowered(), 0);
}

// ------------------------------------------------------------------------------------------------
// Painting

struct WireObjPainting : ::testing::Test {
    void SetUp() override { EnsureQtApplication(); }
    CRecordingPaintDevice device{1000, 1000};
};

TEST_F(WireObjPainting, EditorDrawsSegmentsAndEndDots)
{
    struct Case {
        bool selected;
        bool printing;
        QColor colour;
        std::size_t dots;
    };
    // Printing takes precedence over selection: the selected wire goes back to its normal colour
    // and the end dots are left out.
    const Case cases[] = {
        {false, false, QColor(0x82, 0x00, 0xB4), 2},
        {true, false, QColor(255, 0, 0), 2},
        {true, true, QColor(0x82, 0x00, 0xB4), 0},
    };
    for (const Case& c : cases) {
        auto w = MakeWire(kZigzag);
        FakeElementView view;
        view.selected = c.selected ? w.get() : nullptr;
        view.printing = c.printing;
        device.Clear();
        {
            QPainter p(&device);
            w->Draw(p, &view);
        }
        const auto lines = device.OfKind(Kind::line);
        ASSERT_EQ(lines.size(), 3u) << device.Dump();
        EXPECT_EQ(lines[1].points[0], QPointF(50, 20));
        EXPECT_EQ(lines[1].points[1], QPointF(50, 60));
        EXPECT_EQ(lines[0].pen.color(), c.colour);
        EXPECT_EQ(lines[0].pen.capStyle(), Qt::RoundCap);
        const auto dots = device.OfKind(Kind::ellipse);
        ASSERT_EQ(dots.size(), c.dots);
        if (c.dots) {
            // Each dot is 4 across and centred on its end vertex, so (10, 20) gives a box starting
            // at (8, 18). It is red whether or not the wire is selected.
            EXPECT_EQ(dots[0].rect, QRectF(8, 18, 4, 4));
            EXPECT_EQ(dots[1].rect, QRectF(88, 58, 4, 4));
            EXPECT_EQ(dots[0].pen.color(), QColor(255, 0, 0));
        }
    }
}

TEST_F(WireObjPainting, SimulationDrawsThePhaseColourWhilePowered)
{
    struct Case {
        std::int32_t phase;
        bool powered;
        QColor colour;
    };
    const Case cases[] = {{2, true, QColor(0, 0, 255)}, {0, true, QColor(255, 0, 0)}, {2, false, QColor(0, 0, 0)}};
    for (const Case& c : cases) {
        auto w = MakeWire(kZigzag);
        w->PassSignal(w->GetTerminal(0), 220, 0, c.phase);
        // Only the powered flag is cleared. The phase colour stays stored, yet the wire has to be
        // drawn black.
        if (!c.powered)
            w->SetPowered(0);
        device.Clear();
        {
            QPainter p(&device);
            w->DrawSimulation(p, nullptr);
        }
        const auto lines = device.OfKind(Kind::line);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2].pen.color(), c.colour);
        EXPECT_EQ(device.Count(Kind::ellipse), 0u);
    }
    // Without segments neither mode draws anything, not even the end dots.
    auto single = MakeWire({{1, 1}});
    device.Clear();
    {
        QPainter p(&device);
        single->Draw(p, nullptr);
        single->DrawSimulation(p, nullptr);
    }
    EXPECT_TRUE(device.Items().empty());
}

} // namespace

namespace {

TEST(WireObjExport, WritesTheNameThenOneLinePerSegmentInsideTheBlock)
{
    auto w = MakeWire(kZigzag);
    w->SetName("W1");
    RecordingOutput out;
    FakeTransform block;
    FakeTransform page;
    // The page transform supplies the block's own transform, whose width is then set from the
    // wire's box: 91 - 9 = 82.
    page.block = &block;
    EXPECT_EQ(w->WriteDxf(out, CRect(0, 0, 1000, 800), &page), 1);
    // Box (9, 19, 91, 61): segments relative to its top-left.
    const std::vector<std::string> expected = {"text W1 ObjectName", "block W1 0 9,19,91,61 0", "line 1,1,41,1",
                                               "line 41,1,41,41",    "line 41,41,81,41",        "end"};
    // Inside the block the coordinates count from the box corner (9, 19), so the vertex (10, 20)
    // becomes 1,1 and (50, 20) becomes 41,1.
    EXPECT_EQ(out.calls, expected);
    EXPECT_EQ(w->GetSymbolRect(), CRect(9, 19, 91, 61));
    EXPECT_EQ(block.width, 82);
    // A refusal by the output has to reach the caller as the result 0.
    out.answer = 0;
    EXPECT_EQ(w->WriteDxf(out, CRect(0, 0, 1000, 800), &page), 0);
}

} // namespace
