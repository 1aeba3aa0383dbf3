/*
 * Draws a title block through a QPainter onto a recording paint device and checks the recorded
 * lines and texts against fixed coordinates instead of comparing pixels. Lines become rounded
 * integer tuples in a set, so the order of drawing does not matter. Texts are looked up by their
 * content, then checked for place, cell height and font family. The tests cover an empty block, a
 * filled one and the pen the painter is left with.
 */
#include "platform/text/CodePage.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "wiring/editor/CTitleBlock.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using TitleBlockLine = std::tuple<int, int, int, int>;

// The page is 1600 x 1200: the block's rectangle ends at the page's corner.
const CRect kTitleBlockRect(1100, 900, 1600, 1200);

// Offsets count back from the rectangle's bottom right corner, so r - 400 is x 1200 and b - 200 is
// y 1000. The verticals at r - 200 and r - 150 stop at b - 90, which leaves the bottom row with
// one wide cell.
std::set<TitleBlockLine> ExpectedTitleBlockLines()
{
    const int r = 1600, b = 1200;
    return {
        {r - 400, b - 200, r - 400, b - 30}, {r - 350, b - 200, r - 350, b - 30}, {r - 30, b - 200, r - 30, b - 30},
        {r - 200, b - 200, r - 200, b - 90}, {r - 150, b - 200, r - 150, b - 90}, {r - 400, b - 200, r - 30, b - 200},
        {r - 400, b - 145, r - 30, b - 145}, {r - 400, b - 90, r - 30, b - 90},   {r - 400, b - 30, r - 30, b - 30},
    };
}

std::set<TitleBlockLine> RecordedTitleBlockLines(const CRecordingPaintDevice& device)
{
    std::set<TitleBlockLine> lines;
    // Start and end keep their recorded order, so a line drawn from its other end would not match.
    for (const CRecordedPrimitive& p : device.OfKind(CRecordedPrimitive::Kind::line))
        lines.insert(
            {qRound(p.points[0].x()), qRound(p.points[0].y()), qRound(p.points[1].x()), qRound(p.points[1].y())});
    return lines;
}

struct STitleBlockText {
    const char* utf8;
    int x;
    int top;
};

// Each text's top-left corner is its cell's point; the recording holds the baseline's start, which
// lies within the text's height of 20 below that point.
void ExpectTitleBlockTexts(const CRecordingPaintDevice& device, const std::vector<STitleBlockText>& expected)
{
    const auto texts = device.OfKind(CRecordedPrimitive::Kind::text);
    // With equal counts and distinct expected texts, finding each one below also proves that
    // nothing else was written. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(texts.size(), expected.size()) << device.Dump();
    for (const STitleBlockText& e : expected) {
        const auto at = std::find_if(texts.begin(), texts.end(),
                                     [&](const CRecordedPrimitive& p) { return p.text == QString::fromUtf8(e.utf8); });
        ASSERT_NE(at, texts.end()) << e.utf8 << "\n" << device.Dump();
        EXPECT_DOUBLE_EQ(at->points[0].x(), e.x) << e.utf8;
        EXPECT_GT(at->points[0].y(), e.top) << e.utf8;
        EXPECT_LE(at->points[0].y(), e.top + 20) << e.utf8;
        // The height is the text's cell, ascent and descent together.
        const QFontMetricsF metrics(at->font, &device);
        EXPECT_NEAR(metrics.ascent() + metrics.descent(), 20.0, 1.0) << e.utf8;
        EXPECT_EQ(at->font.families().value(0), QStringLiteral("Verda")) << e.utf8;
    }
}

// Each label starts 10 right of its cell's left edge and 20 below its row's top line: the first
// cell begins at (1200, 1000), giving (1210, 1020).
const std::vector<STitleBlockText> kTitleBlockLabels = {
    {"소속", 1210, 1020}, {"날짜", 1410, 1020}, {"성명", 1210, 1075}, {"도번", 1410, 1075}, {"도명", 1210, 1130},
};

TEST(TitleBlockDraw, EmptyBlockDrawsTheTableWithItsFiveLabelsOnly)
{
    CRecordingPaintDevice device(2000, 2000);
    {
        // The inner scope ends the painter before the recording is read.
        QPainter dc(&device);
        CTitleBlock().Draw(dc, kTitleBlockRect);
    }
    EXPECT_EQ(RecordedTitleBlockLines(device), ExpectedTitleBlockLines()) << device.Dump();
    // The set above would hide a line drawn twice; the plain count does not.
    EXPECT_EQ(device.Count(CRecordedPrimitive::Kind::line), 9u);
    for (const CRecordedPrimitive& p : device.OfKind(CRecordedPrimitive::Kind::line)) {
        EXPECT_EQ(p.pen.style(), Qt::SolidLine);
        EXPECT_EQ(p.pen.widthF(), 2.0);
        EXPECT_EQ(p.pen.color(), QColor(Qt::black));
    }
    ExpectTitleBlockTexts(device, kTitleBlockLabels);
}

TEST(TitleBlockDraw, WritesTheFiveFileTextsBesideTheirLabels)
{
    CTitleBlock block;
    // The block holds CP949 bytes while the expected texts are UTF-8, so a match also shows that
    // Draw decodes them.
    block.SetAffiliation(Utf8ToCp949("전기과"));
    block.SetDate(Utf8ToCp949("2026.12.15"));
    block.SetName(Utf8ToCp949("홍길동"));
    block.SetDrawingNumber(Utf8ToCp949("E-07"));
    block.SetDrawingName(Utf8ToCp949("전동기 정역 운전 회로"));
    CRecordingPaintDevice device(2000, 2000);
    {
        QPainter dc(&device);
        block.Draw(dc, kTitleBlockRect);
    }
    std::vector<STitleBlockText> expected = kTitleBlockLabels;
    expected.insert(expected.end(), {
                                        {"전기과", 1265, 1020},
                                        {"2026.12.15", 1465, 1020},
                                        {"홍길동", 1265, 1075},
                                        {"E-07", 1465, 1075},
                                        {"전동기 정역 운전 회로", 1265, 1130},
                                    });
    ExpectTitleBlockTexts(device, expected);
    EXPECT_EQ(RecordedTitleBlockLines(device), ExpectedTitleBlockLines());
}

TEST(TitleBlockDraw, LeavesThePaintersPenAsItWas)
{
    CRecordingPaintDevice device(2000, 2000);
    QPainter dc(&device);
    // Differs from the table's pen in colour, width and style, so a leftover of any of the three
    // would show.
    const QPen before(Qt::red, 5, Qt::DashLine);
    dc.setPen(before);
    CTitleBlock().Draw(dc, kTitleBlockRect);
    EXPECT_EQ(dc.pen(), before);
}

} // namespace
