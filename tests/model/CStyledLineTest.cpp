/*
 * Checks the two halves of dashed drawing: BuildDashPattern turns a pen's type and width into
 * alternating dash and gap lengths, and CStyledLine walks those lengths along the lines it is
 * given. The walking tests paint on a recording device and compare the strokes that arrive. MoveTo
 * sets the start and begins the pattern afresh, while successive LineTo calls continue it. Each
 * painter lives in an inner scope, so it has ended before the strokes are read.
 */
#include "model/CStyledLine.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <vector>

TEST(BuildDashPattern, FollowsTheTableOfTypes)
{
    struct Case {
        bool thin;
        int width;
        int type;
        std::vector<std::int32_t> entries;
    };
    // A thin pen has dashes and gaps of twice its width and dots of 1; a thick one has dashes of
    // three widths and dots and gaps of one. Thin width 3 thus gives 6, 6, 1, 6 for type 3. Type
    // -1 gives the same dash and three dots as type 5.
    const Case cases[] = {
        {true, 3, 3, {6, 6, 1, 6}},
        {false, 2, 8, {6, 4, 2, 4}}, // gap doubled above type 5
        {true, 3, 0, {}},
        {true, 1, 1, {2, 2}},
        {true, 1, 2, {1, 2}},
        {false, 2, 4, {6, 2, 2, 2, 2, 2}},
        {false, 2, 5, {6, 2, 2, 2, 2, 2, 2, 2}},
        {true, 2, 6, {4, 8}},
        {true, 2, 7, {1, 8}},
        {false, 1, 9, {3, 2, 1, 2, 1, 2}},
        {false, 1, 10, {3, 2, 1, 2, 1, 2, 1, 2}},
        {false, 1, -1, {3, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Eight entries hold the longest pattern, a dash and three dots with their gaps.
        std::int32_t array[8] = {};
        const int n = BuildDashPattern(array, c.thin, c.width, c.type);
        EXPECT_EQ(std::vector<std::int32_t>(array, array + n), c.entries) << "type " << c.type;
    }
}

namespace {
struct Segment {
    QPointF a, b;
    bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(" << s.a.x() << "," << s.a.y() << ")-(" << s.b.x() << "," << s.b.y() << ")";
}

class CStyledLineWalk : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    std::vector<Segment> Segments() const
    {
        std::vector<Segment> out;
        for (const auto& p : m_device.OfKind(CRecordedPrimitive::Kind::line))
            out.push_back({p.points[0], p.points[1]});
        return out;
    }
    CRecordingPaintDevice m_device;
};
} // namespace

TEST_F(CStyledLineWalk, DrawsDashesAndSkipsGaps)
{
    const std::int32_t pattern[] = {6, 6, 1, 6};
    {
        QPainter g(&m_device);
        CStyledLine line(&g, pattern, 4);
        line.MoveTo(0, 0);
        line.LineTo(30, 0);
    }
    // The pattern is 19 long: dash to 6, gap to 12, dot to 13, gap to 19. It then repeats with a
    // dash to 25, and the line ends at 30 inside the next gap.
    const std::vector<Segment> expected = {{{0, 0}, {6, 0}}, {{12, 0}, {13, 0}}, {{19, 0}, {25, 0}}};
    EXPECT_EQ(Segments(), expected);
}

TEST_F(CStyledLineWalk, BoundaryOnTheLastStepAddsNoStroke)
{
    const std::int32_t pattern[] = {6, 6};
    {
        QPainter g(&m_device);
        CStyledLine line(&g, pattern, 2);
        line.MoveTo(0, 0);
        line.LineTo(12, 0); // the gap ends exactly here
        EXPECT_EQ(line.GetCurrentPosition(), CPoint(12, 0));
    }
    // A new dash would begin at 12, but no length is left for it, so a stroke of zero length must
    // not appear.
    const std::vector<Segment> expected = {{{0, 0}, {6, 0}}};
    EXPECT_EQ(Segments(), expected);
}

TEST_F(CStyledLineWalk, EndingInsideAGapDrawsNothingAfterTheLastDash)
{
    const std::int32_t pattern[] = {6, 6};
    {
        QPainter g(&m_device);
        CStyledLine line(&g, pattern, 2);
        line.MoveTo(0, 0);
        line.LineTo(9, 0);
    }
    const std::vector<Segment> expected = {{{0, 0}, {6, 0}}};
    EXPECT_EQ(Segments(), expected);
}

TEST_F(CStyledLineWalk, PhaseCarriesRoundCornersAndMoveToRestartsIt)
{
    const std::int32_t pattern[] = {6, 6};
    {
        QPainter g(&m_device);
        CStyledLine line(&g, pattern, 2);
        line.MoveTo(0, 0);
        line.LineTo(4, 0);
        line.LineTo(4, 4);
        line.MoveTo(0, 10);
        line.LineTo(4, 10);
    }
    // The first leg uses 4 of the dash's 6 units, so 2 remain after the corner. The second leg
    // ends 2 units into the gap; without the restart in MoveTo the third line would lie wholly in
    // the remaining 4 and draw nothing.
    const std::vector<Segment> expected = {{{0, 0}, {4, 0}}, {{4, 0}, {4, 2}}, {{0, 10}, {4, 10}}};
    EXPECT_EQ(Segments(), expected);
}

TEST_F(CStyledLineWalk, StepsAlongTheMajorAxisAndEndsOnTheTarget)
{
    const std::int32_t pattern[] = {3, 3};
    {
        QPainter g(&m_device);
        CStyledLine line(&g, pattern, 2);
        line.MoveTo(0, 0);
        line.LineTo(6, 3);
        EXPECT_EQ(line.GetCurrentPosition(), CPoint(6, 3));
        line.MoveTo(0, 0);
        line.LineTo(-2, -7);
        EXPECT_EQ(line.GetCurrentPosition(), CPoint(-2, -7));
    }
    const auto segments = Segments();
    ASSERT_FALSE(segments.empty());
    // The longer axis is x, so a dash of 3 ends at x 3. There y would be 1.5, and the stroke ends
    // at 1.
    EXPECT_EQ(segments[0], (Segment{{0, 0}, {3, 1}}));
}

TEST_F(CStyledLineWalk, ZeroLengthLineDrawsNothingVisible)
{
    const std::int32_t pattern[] = {6, 6};
    {
        QPainter g(&m_device);
        CStyledLine line(&g, pattern, 2);
        line.MoveTo(5, 5);
        line.LineTo(5, 5);
    }
    EXPECT_TRUE(m_device.Items().empty()) << m_device.Dump();
}

TEST_F(CStyledLineWalk, WithoutAPatternTheLineIsPlain)
{
    {
        QPainter g(&m_device);
        std::int32_t pattern[8];
        // Type 0 yields a count of 0, which makes each LineTo a single unbroken stroke.
        const int n = BuildDashPattern(pattern, true, 3, 0);
        CStyledLine line(&g, pattern, n);
        line.MoveTo(1, 2);
        line.LineTo(40, 2);
        line.LineTo(40, 30);
    }
    const std::vector<Segment> expected = {{{1, 2}, {40, 2}}, {{40, 2}, {40, 30}}};
    EXPECT_EQ(Segments(), expected);
}
