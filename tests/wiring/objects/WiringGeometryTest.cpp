// Insets and offsets on parts turned by right angles, rectangle normalising and aspect fitting.
#include "wiring/objects/CMarginRect.h"
#include "wiring/objects/CRotatable.h"
#include "wiring/objects/WiringGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

// The insets 10, 20, 30, 40 belong to the left, top, right and bottom of the unrotated part and
// travel clockwise with it. At 90 degrees the left edge takes the bottom inset 40 and the right
// edge the top inset 20, so x runs from 40 to 100 - 20 = 80. Angles are not reduced: -90 and 360
// give the empty rectangle, as 45 does.
TEST(DeflateRectByAngle, TakesTheInsetsOfTheTurnedEdges)
{
    struct Case {
        int angle;
        CRect expected;
    };
    const Case cases[] = {
        {0, {10, 20, 70, 160}}, {90, {40, 10, 80, 170}}, {180, {30, 40, 90, 180}}, {270, {20, 30, 60, 190}},
        {45, {0, 0, 0, 0}},     {-90, {0, 0, 0, 0}},     {360, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeflateRectByAngle(0, 0, 100, 200, 10, 20, 30, 40, c.angle), c.expected) << c.angle;
}

// The insets stay in unrotated order after Update; only the resulting rectangle turns. MakeRect
// puts the given size at its top left corner: 40 + 15 = 55 and 10 + 25 = 35.
TEST(MarginRect, FollowsThePartAndKeepsItsInsets)
{
    CMarginRect area;
    area.SetInsets(10, 20, 30, 40);
    area.Update(CRect(0, 0, 100, 200), 90);
    EXPECT_EQ(area.GetRect(), CRect(40, 10, 80, 170));
    EXPECT_EQ(area.GetInsets(), CRect(10, 20, 30, 40));
    EXPECT_EQ(area.MakeRect(15, 25), CRect(40, 10, 55, 35));
    CMarginRect copy;
    copy.Copy(area);
    EXPECT_TRUE(copy == area);
}

// At 90 degrees x becomes right - 165 = -65 and y becomes top + 15. The result is not clamped to
// the part, and an angle that is no right angle gives (0, 0).
TEST(RotateOffset, MapsAnUnrotatedOffsetOntoTheTurnedPart)
{
    struct Case {
        int angle;
        CPoint expected;
    };
    const Case cases[] = {{0, {15, 165}}, {90, {-65, 15}}, {180, {85, 35}}, {270, {165, 185}}, {30, {0, 0}}};
    CRotatable r;
    for (const Case& c : cases)
        EXPECT_EQ(r.RotateOffset(0, 0, 100, 200, 15, 165, c.angle), c.expected) << c.angle;
}

TEST(NormalizeRect, SwapsReversedEdges)
{
    struct Case {
        CRect in;
        CRect out;
    };
    const Case cases[] = {
        {{50, 60, 10, 20}, {10, 20, 50, 60}},
        {{10, 60, 50, 20}, {10, 20, 50, 60}},
        {{10, 20, 50, 60}, {10, 20, 50, 60}},
    };
    // Copies the case, because NormalizeRect changes the rectangle in place and the table is
    // const.
    for (Case c : cases) {
        c.in.NormalizeRect();
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(FitAspect, ShrinksOneSideToTheReferenceAspect)
{
    struct Case {
        CSize reference;
        CSize target;
        CSize fitted;
        CSize leftover;
    };
    // A marker no fit produces here: finding it afterwards shows that FitAspect left the leftover
    // unwritten, which also holds when the aspects already agree.
    const CSize untouched(-1, -1);
    const Case cases[] = {
        {{1600, 1200}, {3000, 3000}, {3000, 2250}, {0, 750}},
        {{1200, 1600}, {3000, 3000}, {2250, 3000}, {750, 0}},
        {{1000, 1000}, {500, 500}, {500, 500}, untouched},
        // A zero side has no aspect: the target stays as it is.
        {{0, 1200}, {3000, 3000}, {3000, 3000}, untouched},
        {{1600, 0}, {3000, 3000}, {3000, 3000}, untouched},
        {{1600, 1200}, {3000, 0}, {3000, 0}, untouched},
        {{1600, 1200}, {0, 0}, {0, 0}, untouched},
    };
    // For 1600 x 1200 in 3000 x 3000 the width stays and the height becomes 3000 * 1200 / 1600 =
    // 2250, leaving 750.
    for (const Case& c : cases) {
        CSize target = c.target;
        CSize leftover = untouched;
        FitAspect(c.reference, target, leftover);
        EXPECT_EQ(target, c.fitted) << c.reference.cx << "x" << c.reference.cy;
        EXPECT_EQ(leftover, c.leftover) << c.reference.cx << "x" << c.reference.cy;
    }
}

TEST(ClampToInt, TruncatesTowardZeroWithinTheIntegerRange)
{
    struct Case {
        double in;
        int out;
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    const Case cases[] = {
        {2.9, 2}, {-2.9, -2}, {std::nan(""), 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {HUGE_VAL, 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampToInt(c.in), c.out) << c.in;
}
