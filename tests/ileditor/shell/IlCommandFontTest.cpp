// The IL windows' fonts: ten points at the display's resolution, fixed pitch, the Korean coding font.
#include "tests/support/QtTestApp.h"
#include "ileditor/shell/CILFonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>
#include <QFontInfo>

namespace {

// Ten points are 10 * dpi / 72 pixels. At 120 dpi that is 16.67, so cutting off the fraction would
// give 16 and fail.
TEST(IlCommandFont, CellHeightIsTenPointsRounded)
{
    EXPECT_EQ(CILFonts::CellHeight(72), 10);
    EXPECT_EQ(CILFonts::CellHeight(96), 13);  // 13.33
    EXPECT_EQ(CILFonts::CellHeight(120), 17); // 16.67
}

TEST(IlCommandFont, BothFontsAreTheSameFixedPitchFont)
{
    // Qt needs its application object before fonts and the font database are used.
    EnsureQtApplication();
    CILFonts fonts;
    fonts.CreateILFont(96);
    EXPECT_TRUE(fonts.IsCreated());
    EXPECT_EQ(fonts.GetFont1(), fonts.GetFont2());
    EXPECT_EQ(fonts.GetFont1().pixelSize(), 13);
    EXPECT_TRUE(fonts.GetFont1().fixedPitch());
    // The family is checked just where the font is installed, so the test can also run on machines
    // without it.
    if (QFontDatabase::families().contains("NanumGothicCoding")) {
        EXPECT_EQ(fonts.GetFont1().family(), "NanumGothicCoding");
    }
    fonts.DeleteILFont();
    EXPECT_FALSE(fonts.IsCreated());
}

} // namespace
