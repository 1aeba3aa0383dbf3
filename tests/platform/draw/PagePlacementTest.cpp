// Where a page goes on the printable area of the sheet, by hand: a page no larger than the paper
// keeps its natural size unless the paper is to be filled; a larger one shrinks as a whole.
#include "platform/draw/PagePlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(PagePlacement, PageOnTheSheetByTheOptions)
{
    struct SCase {
        CSize natural, sheet;
        bool fit, aspect, centre;
        CRect place;
    };
    const SCase cases[] = {
        // Fits: natural size, top left or centred.
        {{990, 700}, {1100, 800}, false, false, false, {0, 0, 990, 700}},
        {{990, 700}, {1100, 800}, false, true, true, {55, 50, 1045, 750}},
        // Fill the paper keeping the aspect: 1100 / 990 = 1.111 against 800 / 700 = 1.143, the
        // width binds and the height is 700 x 1.111 = 777.8.
        {{990, 700}, {1100, 800}, true, true, false, {0, 0, 1100, 777}},
        {{1000, 700}, {1100, 800}, true, true, true, {0, 15, 1100, 785}},
        // Fill without keeping the aspect: all of the sheet.
        {{990, 700}, {1100, 800}, true, false, false, {0, 0, 1100, 800}},
        // Larger than the paper: shrunk as a whole, 1100 / 1600 = 0.6875 against 800 / 1200.
        {{1600, 1200}, {1100, 800}, false, false, false, {0, 0, 1066, 800}},
        {{1600, 1200}, {1100, 800}, false, false, true, {17, 0, 1083, 800}},
        {{3000, 600}, {1100, 800}, false, true, false, {0, 0, 1100, 220}},
        // A wiring page with its margin (1630 x 1230) filled into the paper and centred: on a wide
        // sheet the height binds, 1630 x 3200 / 1230 = 4240.7, and 560 spare pixels go half to
        // each side; on a tall sheet the width binds, 1230 x 3200 / 1630 = 2414.7, and 2386 spare
        // pixels go half above, half below.
        {{1630, 1230}, {4800, 3200}, true, true, true, {280, 0, 4520, 3200}},
        {{1630, 1230}, {3200, 4800}, true, true, true, {0, 1193, 3200, 3607}},
    };
    for (const SCase& c : cases) {
        const CRect place = PlacePageOnSheet(c.natural, c.sheet, c.fit, c.aspect, c.centre);
        EXPECT_EQ(place, c.place) << c.natural.cx << " x " << c.natural.cy << " on " << c.sheet.cx << " x "
                                  << c.sheet.cy << (c.fit ? " fit" : "") << (c.aspect ? " aspect" : "")
                                  << (c.centre ? " centre" : "");
    }
}

} // namespace
