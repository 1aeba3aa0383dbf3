/*
 * Checks that CRecordingPaintDevice keeps what a QPainter draws as a list of primitives that other
 * tests can inspect. Each test paints on the fixture's device, ends the painter and then reads
 * Items. An item holds its kind, pen, brush or font, and its geometry both in device coordinates
 * and as passed by the caller.
 */
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using Kind = CRecordedPrimitive::Kind;

class RecordingPaintDeviceTest : public ::testing::Test {
protected:
    // Qt needs an application object before fonts and pixmaps are used. The device is a member and
    // is built before SetUp runs, so its constructor has to manage without one.
    void SetUp() override { EnsureQtApplication(); }
    CRecordingPaintDevice device;
};

TEST_F(RecordingPaintDeviceTest, RecordsEachPrimitiveWithItsKindAndPen)
{
    QPainter p(&device);
    // The flat cap is given explicitly because QPen uses a square cap by default; a recorder that
    // dropped the caller's cap would be noticed.
    QPen pen(QColor(255, 0, 0), 2.0, Qt::DashLine, Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(QColor(0, 0, 255));
    p.drawLine(QPointF(1, 2), QPointF(30, 40));
    p.drawRect(QRectF(10, 10, 20, 5));
    p.drawEllipse(QRectF(0, 0, 8, 6));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(5, 0), QPointF(5, 5)}));
    p.drawPolyline(QPolygonF({QPointF(0, 0), QPointF(1, 1)}));
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(10, 0, 10, 10, 20, 10);
    p.drawPath(path);
    p.drawPoint(QPointF(3, 4));
    p.end();

    std::vector<Kind> kinds;
    for (const auto& item : device.Items())
        kinds.push_back(item.kind);
    // Comparing the whole list checks the order too, and that each draw call leaves exactly one
    // item. Polygon and polyline must stay distinct kinds.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::line, Kind::rect, Kind::ellipse, Kind::polygon, Kind::polyline,
                                        Kind::path, Kind::point}))
        << device.Dump();
    const CRecordedPrimitive& line = device.Items()[0];
    EXPECT_EQ(line.points, QPolygonF({QPointF(1, 2), QPointF(30, 40)}));
    EXPECT_EQ(line.pen.color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(line.pen.widthF(), 2.0);
    EXPECT_EQ(line.pen.style(), Qt::DashLine);
    EXPECT_EQ(line.pen.capStyle(), Qt::FlatCap);
    EXPECT_EQ(device.Items()[1].rect, QRectF(10, 10, 20, 5));
    EXPECT_EQ(device.Items()[1].brush.color(), QColor(0, 0, 255));
    EXPECT_EQ(device.Items()[2].rect, QRectF(0, 0, 8, 6));
    // The curve runs from (0,0) to (20,10) and its control points lie within that box, so the
    // bounds are the same whether or not control points are counted.
    EXPECT_EQ(device.Items()[5].rect, QRectF(0, 0, 20, 10));
}

TEST_F(RecordingPaintDeviceTest, CoordinatesAreAfterTheWorldTransform)
{
    QPainter p(&device);
    p.translate(100, 50);
    // The transform set last acts on the points first: (10,5) is doubled to (20,10) and then moved
    // by (100,50) to (120,60). In the other order it would land at (220,110).
    p.scale(2, 2);
    p.drawLine(QPointF(0, 0), QPointF(10, 5));
    p.resetTransform();
    p.translate(10, 10);
    // The rotation takes (x,y) to (-y,x). The corner (20,0) becomes (0,20) and, after the move by
    // 10, (10,30). The corner (0,10) becomes (-10,0) and then (0,10), which is why the bounds
    // start at x = 0 and measure 10 by 20.
    p.rotate(90); // clockwise on the screen
    p.drawRect(QRectF(0, 0, 20, 10));
    p.end();

    ASSERT_EQ(device.Items().size(), 2u);
    EXPECT_EQ(device.Items()[0].points, QPolygonF({QPointF(100, 50), QPointF(120, 60)}));
    EXPECT_EQ(device.Items()[0].localPoints, QPolygonF({QPointF(0, 0), QPointF(10, 5)}));
    const CRecordedPrimitive& r = device.Items()[1];
    // (0,0) stays at (10,10); the long side (20 along x) now runs down the screen.
    ASSERT_EQ(r.points.size(), 4);
    // Compared with a tolerance because a rotation can leave small rounding errors in the
    // coordinates.
    EXPECT_NEAR(r.points[1].x(), 10, 1e-9);
    EXPECT_NEAR(r.points[1].y(), 30, 1e-9);
    EXPECT_NEAR(r.rect.left(), 0, 1e-9);
    EXPECT_NEAR(r.rect.width(), 10, 1e-9);
    EXPECT_NEAR(r.rect.height(), 20, 1e-9);
    EXPECT_EQ(r.localRect, QRectF(0, 0, 20, 10));
}

TEST_F(RecordingPaintDeviceTest, DevicePenWidthScalesWithTheTransform)
{
    QPainter p(&device);
    p.scale(1.25, 1.25);
    p.setPen(QPen(Qt::black, 2.0));
    p.drawLine(0, 0, 1, 1);
    QPen cosmetic(Qt::black, 0);
    p.setPen(cosmetic);
    p.drawLine(0, 0, 1, 1);
    p.setPen(Qt::NoPen);
    p.drawRect(0, 0, 1, 1);
    p.end();
    ASSERT_EQ(device.Items().size(), 3u);
    // A pen of width 2 under a scale of 1.25 covers 2.5 device pixels. Width 0 means a cosmetic
    // pen in Qt, one pixel wide at any scale, and no pen at all counts as 0.
    EXPECT_DOUBLE_EQ(device.Items()[0].DevicePenWidth(), 2.5);
    EXPECT_DOUBLE_EQ(device.Items()[1].DevicePenWidth(), 1.0);
    EXPECT_DOUBLE_EQ(device.Items()[2].DevicePenWidth(), 0.0);
}

TEST_F(RecordingPaintDeviceTest, RecordsTextWithFontAndPosition)
{
    QPainter p(&device);
    QFont font("NanumGothic");
    font.setPointSizeF(9);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    p.translate(5, 0);
    p.drawText(QPointF(10, 20), "MC-1 전원");
    p.end();
    EXPECT_EQ(device.AllText(), QString("MC-1 전원"));
    auto texts = device.OfKind(Kind::text);
    ASSERT_FALSE(texts.empty());
    // The text position follows the transform as well: (10,20) moved by 5 gives (15,20).
    EXPECT_EQ(texts[0].points[0], QPointF(15, 20));
    EXPECT_DOUBLE_EQ(texts[0].font.pointSizeF(), 9);
}

TEST_F(RecordingPaintDeviceTest, RecordsPixmapsAndImagesWithTargetAndSize)
{
    QPixmap pm(16, 8);
    pm.fill(Qt::white);
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&device);
    // The target is twice the pixmap's size, so the recorded rectangle (32 by 16) can be told from
    // the recorded pixmap size (16 by 8).
    p.drawPixmap(QRectF(10, 20, 32, 16), pm, QRectF(0, 0, 16, 8));
    p.drawImage(QPointF(1, 2), img);
    p.end();
    ASSERT_EQ(device.Items().size(), 2u) << device.Dump();
    EXPECT_EQ(device.Items()[0].kind, Kind::pixmap);
    EXPECT_EQ(device.Items()[0].rect, QRectF(10, 20, 32, 16));
    EXPECT_EQ(device.Items()[0].pixmapSize, QSize(16, 8));
    EXPECT_EQ(device.Items()[1].kind, Kind::image);
    // Only a point was given, so the target takes its size from the image: 4 by 4 at (1,2).
    EXPECT_EQ(device.Items()[1].rect, QRectF(1, 2, 4, 4));
}

TEST_F(RecordingPaintDeviceTest, FillRectRecordsARectWithoutPen)
{
    QPainter p(&device);
    // The red pen is a decoy: fillRect draws no outline whatever pen is set, so the item must show
    // NoPen.
    p.setPen(Qt::red);
    p.fillRect(QRectF(0, 0, 5, 5), QColor(0, 255, 0));
    p.end();
    ASSERT_EQ(device.Items().size(), 1u);
    EXPECT_EQ(device.Items()[0].kind, Kind::rect);
    EXPECT_EQ(device.Items()[0].pen.style(), Qt::NoPen);
    EXPECT_EQ(device.Items()[0].brush.color(), QColor(0, 255, 0));
}

TEST_F(RecordingPaintDeviceTest, ReportsScreenResolutionAndClearForgets)
{
    EXPECT_EQ(device.logicalDpiY(), 96);
    EXPECT_EQ(device.width(), 1000);
    QPainter p(&device);
    p.drawLine(0, 0, 1, 1);
    p.end();
    device.Clear();
    EXPECT_TRUE(device.Items().empty());
}
