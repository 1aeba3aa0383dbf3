// The printed title block: a table of three rows in the page's bottom-right corner (affiliation and
// date, name and drawing number, drawing name across the full width), each row with a label column
// 50 units wide. Everything is placed from the rectangle's right and bottom edges, in page units.
#include "wiring/editor/CTitleBlock.h"

#include "platform/draw/FontMap.h"
#include "platform/text/CodePage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

static constexpr int kTitleBlockTextHeight = 20;

void CTitleBlock::Draw(QPainter& dc, const CRect& rect) const
{
    const int r = rect.right;
    const int b = rect.bottom;

    dc.save();
    dc.setPen(QPen(Qt::black, 2, Qt::SolidLine));
    for (int x : {r - 400, r - 350, r - 30})
        dc.drawLine(x, b - 200, x, b - 30);
    // The two inner columns stop above the drawing name's row, which spans the table.
    for (int x : {r - 200, r - 150})
        dc.drawLine(x, b - 200, x, b - 90);
    for (int y : {b - 200, b - 145, b - 90, b - 30})
        dc.drawLine(r - 400, y, r - 30, y);
    dc.restore();

    struct STitleBlockCell {
        int x;
        int y;
        std::string utf8;
    };
    // The record keeps its texts as the file's CP949 bytes; the labels are ours.
    const STitleBlockCell cells[] = {
        {r - 390, b - 180, "소속"}, {r - 335, b - 180, Cp949ToUtf8(m_strAffiliation)},
        {r - 190, b - 180, "날짜"}, {r - 135, b - 180, Cp949ToUtf8(m_strDate)},
        {r - 390, b - 125, "성명"}, {r - 335, b - 125, Cp949ToUtf8(m_strName)},
        {r - 190, b - 125, "도번"}, {r - 135, b - 125, Cp949ToUtf8(m_strDrawingNumber)},
        {r - 390, b - 70, "도명"},  {r - 335, b - 70, Cp949ToUtf8(m_strDrawingName)},
    };

    dc.save();
    // "Verda" is not installed here: the font map falls back to NanumGothic (so Hangul is drawn),
    // then to the system's sans-serif face. A height of 20 is the text's cell, ascent and descent
    // together, as the table was laid out for; a Qt pixel size is the smaller em, so it is scaled
    // down until the cell is 20 page units (else a two-syllable label fills its 50-unit column).
    QFont font = MakePixelFont("Verda", kTitleBlockTextHeight);
    const QFontMetricsF metrics(font);
    const qreal cellHeight = metrics.ascent() + metrics.descent();
    if (cellHeight > 0)
        font.setPixelSize(std::max(1, qRound(kTitleBlockTextHeight * kTitleBlockTextHeight / cellHeight)));
    dc.setFont(font);
    dc.setPen(QPen(Qt::black));
    dc.setBackgroundMode(Qt::TransparentMode);
    for (const STitleBlockCell& cell : cells) {
        if (cell.utf8.empty())
            continue;
        // Each point is the text's top-left corner.
        dc.drawText(QRectF(cell.x, cell.y, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    QString::fromStdString(cell.utf8));
    }
    dc.restore();
}
