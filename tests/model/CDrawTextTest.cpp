/*
 * Checks how a text object is stored, painted, hit-tested, exported and cloned. Its record shares
 * the base layout with the other shapes but ends in the kind and a counted string, so the storage
 * tests join a fixed prefix with different tails. The painting tests use Painted, which returns
 * the shown text and leaves colour, font and start point in the fixture for later checks. Export
 * is read from a fake output.
 */
#include "model/CDrawText.h"

#include "DrawTestSupport.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace drawtest;

namespace {
const CRect kTextElement(100, 200, 190, 290);

// Holds the position (10, 20, 30, 40) and the default pen, brush and angle, 65 bytes in all. A
// test that compares with it must build its text at that position and leave the style alone.
const Bytes kTextClassAndBase = {
    0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00, 'C',  'D',  'r',  'a',  'w',  'T',  'e',  'x',  't',  0x0A, 0x00,
    0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x01, 0x00, 0x06,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xC0, 0xC0, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};
} // namespace

TEST(CDrawText, StoresKindAndTheDefaultTextAsACountedCp949String)
{
    CDrawText text(CRect(10, 20, 30, 40));
    // "글을 입력하세요!" is 16 bytes in code page 949.
    const Bytes tail = {0x08, 0x00, 0x10, 0xB1, 0xDB, 0xC0, 0xBB, 0x20, 0xC0, 0xD4,
                        0xB7, 0xC2, 0xC7, 0xCF, 0xBC, 0xBC, 0xBF, 0xE4, 0x21};
    // The length byte counts encoded bytes, not characters: the nine characters take 16, because
    // each of the seven Hangul syllables needs two. No roundness follows the kind, unlike in the
    // record of a rectangle.
    EXPECT_EQ(StoreObject(text), Join({kTextClassAndBase, tail}));
    auto back = LoadObject<CDrawText>(Join({kTextClassAndBase, tail}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_strText, "글을 입력하세요!");
    EXPECT_EQ(back->m_nShape, shapeText);
}

TEST(CDrawText, KeepsALongTextWholeInItsRecord)
{
    CDrawText text(CRect(10, 20, 30, 40));
    text.m_strText = std::string(300, 'x');
    const Bytes stored = StoreObject(text);
    // Kind, then 0xFF and the 16-bit length 300.
    const Bytes prefix = {0x08, 0x00, 0xFF, 0x2C, 0x01};
    // 65 + 5 + 300 = 370 bytes. This has to be an ASSERT, since the comparison below would
    // otherwise read past the end of a short record.
    ASSERT_EQ(stored.size(), kTextClassAndBase.size() + prefix.size() + 300);
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), stored.begin() + kTextClassAndBase.size()));
    auto back = LoadObject<CDrawText>(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_strText, text.m_strText);
}

TEST(CDrawText, TextLengthBeyondTheRecordIsAnArchiveError)
{
    // The string announces 5 bytes but only 2 follow, so loading must throw and not return a
    // shortened text.
    const Bytes record = Join({kTextClassAndBase, {0x08, 0x00, 0x05, 'a', 'b'}});
    CArchive ar(record);
    EXPECT_THROW(ar.ReadObject(), CArchiveException);
}

class CDrawTextPaint : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    // Paints one text on a device of its own, so calls do not mix. The members keep the first
    // recorded text item; if nothing is drawn, they hold the values of an earlier call.
    QString Painted(const std::string& text)
    {
        CRecordingPaintDevice device;
        {
            QPainter g(&device);
            CDrawText t(CRect(10, 20, 60, 30));
            t.m_strText = text;
            t.Draw(g, kTextElement, nullptr, RGB(0, 0, 255));
        }
        const auto texts = device.OfKind(CRecordedPrimitive::Kind::text);
        if (!texts.empty()) {
            m_colour = texts[0].pen.color();
            m_font = texts[0].font;
            m_start = texts[0].points.isEmpty() ? QPointF() : texts[0].points[0];
        }
        return device.AllText();
    }
    QColor m_colour;
    QFont m_font;
    QPointF m_start;
};

TEST_F(CDrawTextPaint, ShowsAtMostTheFirstElevenCharacters)
{
    struct Case {
        std::string text;
        QString shown;
    };
    // The limit counts characters, not bytes: 14 Hangul syllables are cut to 11 just like 30 Latin
    // letters, and a text of exactly 11 stays whole.
    const Case cases[] = {
        {"K1", QStringLiteral("K1")},
        {"ABCDEFGHIJK", QStringLiteral("ABCDEFGHIJK")},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", QStringLiteral("ABCDEFGHIJK")}, // longer than the 24 of the buffer
        {"가나다라마바사아자차카타파하", QStringLiteral("가나다라마바사아자차카")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Painted(c.text), c.shown) << c.text;
}

TEST_F(CDrawTextPaint, WritesInTheElementColourInASixPointFaceAtTheTopLeft)
{
    // Called for the members it fills; the returned text does not matter here.
    Painted("T1");
    EXPECT_EQ(m_colour, QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(m_font.pointSizeF(), 6.0);
    EXPECT_FALSE(m_font.bold());
    // The start is 100 + 10 = 110. Tolerances are needed because the exact place of the glyphs
    // depends on the installed font.
    EXPECT_NEAR(m_start.x(), 110, 1.0);
    EXPECT_GT(m_start.y(), 220); // the baseline lies below the top
    EXPECT_LT(m_start.y(), 232);
}

TEST(CDrawText, UnrotatedTestWidensAPositionWithoutWidthOrHeight)
{
    struct Case {
        CRect position;
        CRect test;
        bool hit;
    };
    // With left and right both 10 the position is widened enough to be hit at 11 but not at 13. A
    // position that has a size is not widened, so (31, 41) misses. The last case overlaps only
    // after the reversed corners are put in order.
    const Case cases[] = {
        {{10, 20, 10, 40}, {11, 25, 20, 30}, true}, {{10, 20, 10, 40}, {13, 25, 20, 30}, false},
        {{10, 20, 30, 20}, {15, 21, 16, 22}, true}, {{10, 20, 30, 40}, {31, 41, 40, 50}, false},
        {{30, 40, 10, 20}, {29, 39, 40, 50}, true},
    };
    for (const Case& c : cases) {
        CDrawText t(c.position);
        EXPECT_EQ(t.IntersectsUnrotated(c.test), c.hit) << c.test.left << "," << c.test.top;
    }
}

TEST(CDrawText, IntersectsTurnsItsPositionAboutTheCellCentre)
{
    CDrawText t(CRect(0, 0, 10, 10));
    // A quarter turn about (45, 45) takes (0, 0, 10, 10) to (80, 0, 90, 10), so the old place no
    // longer hits.
    EXPECT_TRUE(t.Intersects(CRect(82, 2, 85, 5), 90));
    EXPECT_FALSE(t.Intersects(CRect(2, 2, 5, 5), 90));
    EXPECT_TRUE(t.Intersects(CRect(2, 2, 5, 5), 0));
}

TEST(CDrawText, ExportsOneTextInTheElementOrBrushColour)
{
    FakeOutput out;
    FakeTransform page;
    CDrawText t(CRect(10, 20, 30, 40));
    t.m_strText = "PB1";
    t.m_logbrush.lbColor = RGB(1, 2, 3);
    EXPECT_EQ(t.WriteDxf(out, kTextElement, &page, RGB(9, 9, 9)), 1);
    // The brush flag decides the text colour: while it is 0, the brush colour set above is ignored
    // and the colour passed in is used.
    t.m_bBrush = 1;
    EXPECT_EQ(t.WriteDxf(out, kTextElement, &page, RGB(9, 9, 9)), 1);
    ASSERT_EQ(out.m_calls.size(), 2u);
    EXPECT_EQ(out.m_calls[0].op, "text");
    EXPECT_EQ(out.m_calls[0].text, "PB1");
    EXPECT_EQ(out.m_calls[0].textStyle, "DrawText");
    EXPECT_DOUBLE_EQ(out.m_calls[0].textHeight, 6.0);
    EXPECT_EQ(out.m_calls[0].rect, CRect(110, 220, 130, 240));
    EXPECT_EQ(out.m_calls[0].colour, RGB(9, 9, 9));
    EXPECT_EQ(out.m_calls[1].colour, RGB(1, 2, 3));
}

TEST(CDrawText, CloneCopiesTheText)
{
    CDrawText t(CRect(10, 20, 30, 40));
    t.m_strText = "타이머";
    t.m_nAngle = 180;
    auto copy = t.Clone();
    ASSERT_TRUE(copy->IsKindOf(RUNTIME_CLASS(CDrawText)));
    EXPECT_EQ(static_cast<CDrawText*>(copy.get())->m_strText, "타이머");
    EXPECT_EQ(copy->m_nAngle, 0);
}

TEST(CDrawText, LineHandleTwoIsTheEndPoint)
{
    CDrawText t(CRect(10, 20, 30, 40));
    EXPECT_EQ(t.GetHandleCount(), 8);
    // The handle count follows the kind, not the class, so even a text object behaves as a line
    // here.
    t.m_nShape = shapeLine;
    EXPECT_EQ(t.GetHandleCount(), 2);
    EXPECT_EQ(t.GetHandle(2), CPoint(30, 40));
    t.MoveHandleTo(2, CPoint(5, 6), nullptr);
    EXPECT_EQ(t.m_position, CRect(10, 20, 5, 6));
}
