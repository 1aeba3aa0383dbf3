// Writes one picture of every primitive kind and line end into the build folder, for a person to
// look at (build-*/artefacts/primitives.png). Nothing is compared.
#include "model/CDrawDecoRect.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CDrawText.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

TEST(DrawPrimitivesGallery, WritesEveryKindAndLineEndToAPicture)
{
    EnsureQtApplication();
    QImage image(720, 420, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        // Symbol primitives in a row of 90 x 90 cells, drawn in the element colour.
        int x = 10;
        for (int kind : {shapeLine, shapeRectangle, shapeRoundRect, shapeEllipse, shapeHalfEllipse}) {
            CDrawRect r(CRect(10, 10, 80, 80));
            r.m_nShape = kind;
            r.Draw(g, CRect(x, 10, x + 90, 100), nullptr, RGB(0, 0, 0));
            x += 90;
        }
        CDrawRect right(CRect(80, 10, 10, 80));
        right.m_nShape = shapeHalfEllipse;
        right.Draw(g, CRect(x, 10, x + 90, 100), nullptr, RGB(0, 0, 0));
        x += 90;
        CDrawPlug plug(CRect(41, 41, 49, 49));
        plug.m_nShape = shapePlug;
        plug.Draw(g, CRect(x, 10, x + 90, 100), nullptr, 0);
        x += 90;
        CDrawText text(CRect(10, 40, 80, 50));
        text.Draw(g, CRect(x, 10, x + 90, 100), nullptr, RGB(0, 0, 0xB4));

        // Free shapes in their own colours.
        x = 10;
        for (int kind : {shapeLine, shapeRectangle, shapeRoundRect, shapeEllipse, shapeText}) {
            CDrawDecoRect d(CRect(0, 0, 80, 60));
            d.m_nShape = kind;
            d.m_logpen = {static_cast<std::uint32_t>(kind % 5), CPoint(1, 2), RGB(0, 0, 200)};
            d.m_bBrush = kind == shapeRectangle || kind == shapeText;
            d.m_logbrush.lbColor = RGB(255, 255, 180);
            d.m_strCaption = "제어반 전원";
            d.m_crText = RGB(200, 0, 0);
            d.m_nTextAlign = alignCenter;
            d.Draw(g, CRect(x, 120, x + 80, 180), nullptr, 0);
            x += 100;
        }

        // Every head at both ends of an arrow line, three line widths.
        for (int index = 0; index <= 6; ++index) {
            for (int w = 1; w <= 3; ++w) {
                CDrawDecoRect arrow(CRect(0, 0, 160, 0));
                arrow.m_nShape = shapeArrowLine;
                arrow.m_logpen.lopnWidth = CPoint(1, w);
                arrow.SetArrowStyle(0, index);
                arrow.SetArrowStyle(1, index);
                const int left = 20 + (w - 1) * 230;
                const int y = 210 + index * 30;
                arrow.Draw(g, CRect(left, y, left + 160, y), nullptr, 0);
            }
        }
    }
    const QString dir = QStringLiteral(ZARVO_BINARY_DIR "/artefacts");
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(image.save(dir + QStringLiteral("/primitives.png")));
}
