// The rows of the IL font: the Hangul of one row never touches the next row's, and stays inside its
// own row (a highlighted row's fill covers it whole).
#include "ileditor/shell/CILFonts.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>

// Regression: the rows were as tall as the font's ascent and descent, while the Hangul of the IL font
// (NanumGothicCoding at 10 points) reaches a pixel above its ascent: adjacent rows' glyphs touched.
TEST(IlRowMetrics, HangulOfAdjacentRowsDoNotTouch)
{
    EnsureQtApplication();
    for (const int dpiY : {96, 120, 144}) {
        SCOPED_TRACE(dpiY);
        CILFonts fonts;
        fonts.CreateILFont(dpiY);
        const QFontMetrics metrics(fonts.GetFont2());
        const ILRowMetrics rows = ILRowMetricsOf(metrics);
        const QRect ink = metrics.tightBoundingRect(QString::fromUtf8("정지 버튼 운전 램프 뷁"));
        ASSERT_FALSE(ink.isEmpty());
        const int baseline = rows.textTop + metrics.ascent();
        EXPECT_GE(baseline + ink.top(), 1) << "a free pixel above the glyphs";
        EXPECT_LE(baseline + ink.bottom(), rows.height - 2) << "a free pixel below the glyphs";
        EXPECT_LE(baseline + metrics.descent(), rows.height) << "the descent inside the row";
    }
}
