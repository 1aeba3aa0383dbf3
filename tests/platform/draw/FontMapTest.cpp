/*
 * Checks how Windows face names become lists of Qt font families, and how GDI and GDI+ colours and
 * pens become their Qt counterparts. The family lists are compared as plain strings, while the
 * test that asks which font Qt really picks first needs a running Qt application. Colours are
 * converted in both directions, because a COLORREF and an ARGB value hold their bytes in a
 * different order.
 */
#include "platform/draw/FontMap.h"
#include "platform/draw/GdiConvert.h"

#include "tests/support/QtTestApp.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(FontMap, WindowsFacesMapToInstalledFamiliesFirst)
{
    // Only the two ends of each list are pinned, so families may be added between them. A face
    // that is not mapped stays at the front as given.
    struct Case {
        const char* face;
        const char* first;
        const char* last;
    } cases[] = {
        {"굴림", "NanumGothic", "sans-serif"},
        {"@굴림", "NanumGothic", "sans-serif"},
        {"굴림체", "NanumGothicCoding", "monospace"},
        {"GULIM", "NanumGothic", "sans-serif"},
        {"Arial", "Liberation Sans", "sans-serif"},
        {"", "NanumGothic", "sans-serif"},
        {"크기", "크기", "sans-serif"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> families = MapFontFamilies(c.face);
        // Stops the test here, since front() and back() on an empty vector are undefined.
        ASSERT_FALSE(families.empty()) << c.face;
        EXPECT_EQ(families.front(), c.first) << c.face;
        EXPECT_EQ(families.back(), c.last) << c.face;
    }
}

TEST(FontMap, LatinFacesStillCarryAHangulFamily)
{
    std::vector<std::string> families = MapFontFamilies("Arial");
    EXPECT_NE(std::find(families.begin(), families.end(), "NanumGothic"), families.end());
}

TEST(FontMap, KoreanFacesResolveToTheNanumFonts)
{
    EnsureQtApplication();
    // fonts-nanum is installed by the set-up script; without it this test says so.
    EXPECT_EQ(QFontInfo(MakeFont("굴림", 9)).family(), QString("NanumGothic"));
    EXPECT_EQ(QFontInfo(MakeFont("굴림체", 9)).family(), QString("NanumGothicCoding"));
}

TEST(FontMap, SizeAndStyleAreKept)
{
    QFont f = MakeFont("Arial", 10.5, true, true, true);
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 10.5);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_EQ(MakePixelFont("굴림", 12).pixelSize(), 12);
    EXPECT_EQ(f.families().front(), QString("Liberation Sans"));
}

TEST(GdiConvert, ColorrefIsBlueGreenRed)
{
    EXPECT_EQ(ColorrefToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorrefToQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(QColorToColorref(QColor(255, 0, 0)), 0x0000FFu);
    // The lowest byte is red: 0x123456 is red 0x56, green 0x34, blue 0x12, and the round trip must
    // not swap them.
    EXPECT_EQ(QColorToColorref(ColorrefToQColor(0x00123456)), 0x00123456u);
    EXPECT_EQ(ArgbToQColor(0xFFFF0000), QColor(255, 0, 0));
    EXPECT_EQ(ArgbToQColor(0x80000000).alpha(), 0x80);
    EXPECT_EQ(ArgbToQColor(ColorrefToArgb(RGB(10, 20, 30))), QColor(10, 20, 30));
}

TEST(GdiConvert, PenStylesAndDefaults)
{
    // Numbers outside the known styles, such as 99, fall back to a solid line.
    struct Case {
        int style;
        Qt::PenStyle expected;
    } cases[] = {{0, Qt::SolidLine},      {1, Qt::DashLine}, {2, Qt::DotLine},   {3, Qt::DashDotLine},
                 {4, Qt::DashDotDotLine}, {5, Qt::NoPen},    {6, Qt::SolidLine}, {99, Qt::SolidLine}};
    for (const Case& c : cases)
        EXPECT_EQ(PenStyleFromGdi(c.style), c.expected) << c.style;

    QPen plus = MakeGdiplusPen(0xFFFF0000, 2.0);
    EXPECT_EQ(plus.color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(plus.widthF(), 2.0);
    EXPECT_EQ(plus.capStyle(), Qt::FlatCap);
    EXPECT_EQ(plus.joinStyle(), Qt::MiterJoin);

    EXPECT_EQ(MakeGdiPen(1, 1, 0).style(), Qt::DashLine);
    EXPECT_EQ(MakeGdiPen(1, 3, 0).style(), Qt::SolidLine) << "GDI draws wide dashed pens solid";
    EXPECT_EQ(MakeGdiPen(5, 3, 0).style(), Qt::NoPen);
    EXPECT_TRUE(MakeGdiPen(0, 0, 0).isCosmetic());
    EXPECT_EQ(MakeGdiPen(0, 2, 0).capStyle(), Qt::RoundCap);
}
