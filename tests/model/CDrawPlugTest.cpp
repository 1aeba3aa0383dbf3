/*
 * Pins down how a plug is stored, drawn, hit-tested, exported and cloned. The constructor leaves
 * the object as kind 2, so tests of plug behaviour first set m_nShape to shapePlug; as kind 2 it
 * draws, hits and exports nothing. Painting goes to a recording device and export to a fake
 * output, and both results are compared with the position shifted by the element's top left
 * corner.
 */
#include "model/CDrawPlug.h"

#include "DrawTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace drawtest;

namespace {
const CRect kPlugElement(100, 200, 190, 290);
}

TEST(CDrawPlug, StoresTheRecordOfTheTable)
{
    CDrawPlug plug(CRect(43, 0, 47, 4));
    plug.m_nShape = shapePlug;
    plug.m_logpen.lopnColor = 0xFF0000;
    const Bytes expected = {
        0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00, 'C',  'D',  'r',  'a',  'w',  'P',  'l',  'u',  'g',  0x2B,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2F, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, // (43, 0, 47, 4)
        0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0xFF, 0x00, // colour 0xFF0000
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x05, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, // kind 5, roundness (16, 16)
    };
    EXPECT_EQ(StoreObject(plug), expected);
    auto back = LoadObject<CDrawPlug>(expected);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_position, CRect(43, 0, 47, 4));
    EXPECT_EQ(back->m_nShape, shapePlug);
    EXPECT_EQ(back->m_logpen.lopnColor, 0xFF0000u);
}

TEST(CDrawPlug, ConstructorGivesKindTwoLikeARectangle)
{
    CDrawPlug plug(CRect(0, 0, 4, 4));
    EXPECT_EQ(plug.m_nShape, shapeRectangle);
    EXPECT_EQ(plug.m_roundness, CPoint(16, 16));
}

TEST(CDrawPlug, OnlyKindFiveIsDrawnAsAThinRedCircle)
{
    EnsureQtApplication();
    CRecordingPaintDevice device;
    {
        // The inner block ends the painter before the recorded items are read; the device stands
        // outside it and so outlives the painter.
        QPainter g(&device);
        CDrawPlug plug(CRect(40, 0, 44, 4));
        // Still kind 2 here, so this call must record nothing: the single item counted below comes
        // from the second Draw.
        plug.Draw(g, kPlugElement, nullptr, RGB(0, 0, 0));
        plug.m_nShape = shapePlug;
        plug.Draw(g, kPlugElement, nullptr, RGB(0, 0, 0));
    }
    const auto ellipses = device.OfKind(CRecordedPrimitive::Kind::ellipse);
    ASSERT_EQ(device.Items().size(), 1u) << device.Dump();
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].rect, QRectF(140, 200, 4, 4));
    // Black was passed in, yet the circle is red. Width 0 is Qt's cosmetic pen, one pixel wide at
    // any scale.
    EXPECT_EQ(ellipses[0].pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(ellipses[0].pen.widthF(), 0.0);
}

TEST(CDrawPlug, IntersectsOnlyAsKindFiveAndOnlyItsCircle)
{
    struct Case {
        int kind;
        CRect test;
        bool hit;
    };
    // The circle has centre (20, 20) and radius 20. The corner (3, 3) of the first test rectangle
    // is about 24 away from the centre, so it meets the bounding box but not the circle.
    const Case cases[] = {
        {5, {1, 1, 3, 3}, false},
        {5, {18, 18, 22, 22}, true},
        {2, {18, 18, 22, 22}, false},
    };
    for (const Case& c : cases) {
        CDrawPlug plug(CRect(0, 0, 40, 40));
        plug.m_nShape = c.kind;
        EXPECT_EQ(plug.Intersects(c.test, 0), c.hit) << c.kind;
    }
}

TEST(CDrawPlug, ExportsKindFiveAsARedEllipse)
{
    FakeOutput out;
    FakeTransform page;
    CDrawPlug plug(CRect(40, 0, 44, 4));
    EXPECT_EQ(plug.WriteDxf(out, kPlugElement, &page, RGB(0, 0, 0)), 0);
    plug.m_nShape = shapePlug;
    // Neither this green pen nor the black argument reaches the output: red is expected, 0x0000FF,
    // as a COLORREF keeps red in its low byte.
    plug.m_logpen.lopnColor = RGB(0, 255, 0);
    EXPECT_EQ(plug.WriteDxf(out, kPlugElement, &page, RGB(0, 0, 0)), 1);
    ASSERT_EQ(out.m_calls.size(), 1u);
    EXPECT_EQ(out.m_calls[0].op, "ellipse");
    EXPECT_EQ(out.m_calls[0].rect, CRect(140, 200, 144, 204));
    EXPECT_EQ(out.m_calls[0].style.m_crColor, 0x0000FFu);
    EXPECT_DOUBLE_EQ(out.m_calls[0].style.m_dLineWidth, 0.0);
    EXPECT_EQ(out.m_calls[0].style.m_bFilled, 0);
}

TEST(CDrawPlug, CloneIsAPlugWithTheSameKindAndStyle)
{
    CDrawPlug plug(CRect(40, 0, 44, 4));
    plug.m_nShape = shapePlug;
    plug.m_logpen.lopnColor = 0xFF0000;
    auto copy = plug.Clone();
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CDrawPlug)));
    EXPECT_EQ(copy->m_nShape, shapePlug);
    EXPECT_EQ(copy->m_logpen.lopnColor, 0xFF0000u);
    EXPECT_EQ(copy->m_position, plug.m_position);
}
