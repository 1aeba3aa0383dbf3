/*
 * Checks the drawing helpers at three depths. Plain coordinate functions are compared with tables
 * of worked points. Helpers that need a painter run on a recording device, whose transform or
 * recorded primitives are then read back. Helpers that stand in for an ordinary Qt call are
 * painted into one image while the Qt call is painted into another, and the two must match pixel
 * for pixel. The state that outlives a test here is the program-wide symbol standard, so the test
 * that changes it has to put it back. Tests that paint call EnsureQtApplication before they create
 * a painter.
 */
#include "model/CSymbolStandard.h"
#include "model/DrawHelpers.h"
#include "model/DrawServices.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

TEST(SymbolStandard, StartsAsIecAndFollowsTheMenuCommands)
{
    CSymbolStandard flag;
    EXPECT_TRUE(flag.IsIECStandard());
    EXPECT_FALSE(flag.IsKSStandard());
    flag.SetSymbolStandard(1); // "KS규격"
    EXPECT_TRUE(flag.IsKSStandard());
    EXPECT_FALSE(flag.IsIECStandard());
    flag.SetSymbolStandard(0); // "IEC규격"
    EXPECT_TRUE(flag.IsIECStandard());
}

TEST(SymbolStandard, ProgramFlagIsSharedByTheFreeFunctions)
{
    const struct {
        std::int32_t value;
        bool iec;
        bool ks;
    } cases[] = {{1, false, true}, {0, true, false}, {2, false, false}, {-1, false, false}};
    // The value is kept as given: 2 and -1 read back unchanged although both questions answer
    // false. Code that branches on the standard therefore can't take "not IEC" to mean KS.
    for (const auto& c : cases) {
        SetSymbolStandard(c.value);
        EXPECT_EQ(IsIECStandard(), c.iec) << c.value;
        EXPECT_EQ(IsKSStandard(), c.ks) << c.value;
        EXPECT_EQ(ProgramSymbolStandard().GetSymbolStandard(), c.value);
    }
    SetSymbolStandard(CSymbolStandard::nIEC); // as at program start, for the tests after this one
}

TEST(SymbolStandard, AnyOtherValueIsNeitherStandard)
{
    CSymbolStandard flag;
    flag.SetSymbolStandard(2);
    EXPECT_FALSE(flag.IsIECStandard());
    EXPECT_FALSE(flag.IsKSStandard());
}

TEST(RotatePointGdip, TurnsClockwiseOnTheScreen)
{
    struct Case {
        int x, y, angle, cx, cy;
        CPoint expected;
    };
    // With y growing downwards, a quarter turn takes (x, y) to (cx - (y - cy), cy + (x - cx)). For
    // (0, 0) about (45, 45) that is (45 + 45, 45 - 45) = (90, 0).
    const Case cases[] = {
        {10, 0, 90, 0, 0, {0, 10}},  {10, 0, 180, 0, 0, {-10, 0}},  {10, 0, 270, 0, 0, {0, -10}},
        {0, 0, 90, 45, 45, {90, 0}}, {90, 0, 90, 45, 45, {90, 90}}, {20, 30, 0, 45, 45, {20, 30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RotatePointGdip(c.x, c.y, c.angle, c.cx, c.cy), c.expected) << c.x << "," << c.y << " by " << c.angle;
}

TEST(RotateRectGdip, KeepsTheCornersInTheirOrder)
{
    // A rectangle without height is a horizontal line. Its ends (0, 0) and (90, 0) go to (90, 0)
    // and (90, 90), a vertical line without width, so empty rectangles must be turned like others.
    EXPECT_EQ(RotateRectGdip(0, 0, 90, 0, 90, 45, 45), CRect(90, 0, 90, 90));
    // The result may come out unnormalised: (10, 20) goes to (70, 10), (30, 40) to (50, 30).
    EXPECT_EQ(RotateRectGdip(10, 20, 30, 40, 90, 45, 45), CRect(70, 10, 50, 30));
    EXPECT_EQ(RotateRectGdip(10, 20, 30, 40, 0, 45, 45), CRect(10, 20, 30, 40));
}

TEST(PolarPoint, ZeroDegreesPointsUpAndAnglesTurnClockwise)
{
    struct Case {
        int angle;
        CPoint expected;
    };
    // The angle is measured from twelve o'clock: x grows by the radius times the sine and y
    // shrinks by the radius times the cosine. At 45 degrees both offsets are 7.07, which gives (7,
    // -7).
    const Case cases[] = {{0, {0, -10}}, {90, {10, 0}}, {45, {7, -7}}, {180, {0, 10}}, {270, {-10, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(PolarPoint(0, 0, c.angle, 10), c.expected) << c.angle;
}

TEST(PolarPoint, PlacesThePinsOfTheEightPinRelay)
{
    // The 105 x 60 box centre (52, 30), pins around (52, 22) at radius 16.
    struct Case {
        int angle;
        CPoint expected;
    };
    // These points fix how fractions are dropped: the offset is cut towards zero before the centre
    // is added. At 68 degrees the offsets are 14.83 and -5.99, so the pin is at (52 + 14, 22 - 5)
    // = (66, 17). Rounding would give (67, 16), and cutting the finished sum would give y = 16.
    const Case cases[] = {{158, {57, 36}}, {112, {66, 27}}, {68, {66, 17}},  {22, {57, 8}},
                          {338, {47, 8}},  {292, {38, 17}}, {248, {38, 27}}, {202, {47, 36}}};
    for (const Case& c : cases)
        EXPECT_EQ(PolarPoint(52, 22, c.angle, 16), c.expected) << c.angle;
}

TEST(NormalizeRectSize, MovesTheOriginByANegativeExtent)
{
    // The origin takes up the negative extent, 10 - 4 = 6 and 20 - 6 = 14, and the extent changes
    // sign, so the same area is covered.
    int x = 10, y = 20, w = -4, h = -6;
    NormalizeRectSize(x, y, w, h);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 14);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 6);
    // The float form gets positive extents, which must leave the origin and size as they were.
    float fx = 1, fy = 1, fw = 2, fh = 3;
    NormalizeRectSize(fx, fy, fw, fh);
    EXPECT_EQ(fx, 1.0f);
    EXPECT_EQ(fw, 2.0f);
}

namespace {
// Returns where p lands after SetRotation for the box with left 10, top 20, right 50 and bottom
// 40. The painter starts without a transform, so the result shows the rotation helper's work
// alone.
QPointF MapThroughRotation(int angle, int extra, QPointF p)
{
    EnsureQtApplication();
    CRecordingPaintDevice device;
    QPainter g(&device);
    SetRotation(g, 10, 20, 50, 40, angle, extra);
    return g.worldTransform().map(p);
}
} // namespace

TEST(SetRotation, KeepsTheTopLeftCornerOfTheTurnedDrawing)
{
    // The drawing box (10, 20)-(50, 40) is 40 wide and 20 high.
    struct Case {
        int angle;
        QPointF corner;
        QPointF expected;
    };
    // A turn by 90 takes (x, y) to (left + bottom - y, top + x - left): (50, 20) becomes (10 + 40
    // - 20, 20 + 50 - 10) = (30, 60). The turned drawing is 20 wide and 40 high, yet its top-left
    // corner stays at (10, 20).
    const Case cases[] = {
        {0, {10, 20}, {10, 20}},   {90, {10, 40}, {10, 20}}, // the bottom-left corner comes to (left, top)
        {90, {50, 20}, {30, 60}},  // and the drawing spans (left, top) to (left + 20, top + 40)
        {180, {50, 40}, {10, 20}}, // turned within its own rectangle
        {270, {50, 20}, {10, 20}}, // the top-right corner comes to (left, top)
    };
    for (const Case& c : cases) {
        const QPointF got = MapThroughRotation(c.angle, 0, c.corner);
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-9) << c.angle;
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-9) << c.angle;
    }
}

TEST(SetRotation, ReducesTheSumOfAnglesOnceBy360)
{
    // 270 + 180 = 450 turns by 90.
    const QPointF got = MapThroughRotation(270, 180, QPointF(10, 40));
    // (10, 40) is the corner that a turn by 90 brings to (10, 20), so this holds when the sum is
    // treated as that quarter turn, with its shift back to the top-left corner.
    EXPECT_NEAR(got.x(), 10, 1e-9);
    EXPECT_NEAR(got.y(), 20, 1e-9);
}

TEST(SetRotation, OtherAnglesTurnAboutTheTopLeftAndMoveByIt)
{
    // 45 degrees: no second translation, so (0, 0) lands on (left, top).
    const QPointF got = MapThroughRotation(45, 0, QPointF(0, 0));
    EXPECT_NEAR(got.x(), 10, 1e-9);
    EXPECT_NEAR(got.y(), 20, 1e-9);
}

// The wiring view keeps its zoom and scroll in the painter's transform: a turned symbol or a timer's
// count lands where its part is drawn at every zoom, not where it would lie at 133 %.
TEST(SetRotation, TurnsWithinThePaintersPageTransform)
{
    EnsureQtApplication();
    CRecordingPaintDevice device;
    QPainter g(&device);
    // Maps (x, y) to (0.75x + 100, 0.75y + 30). SetRotation has to add to this transform;
    // replacing it would lose the zoom and scroll.
    g.setTransform(QTransform(0.75, 0, 0, 0.75, 100, 30));
    struct Case {
        int angle;
        QPointF corner;
    };
    // Each angle is paired with the corner it brings to (10, 20), so one expected point serves the
    // four cases: (107.5, 45) after the page transform.
    for (const Case c : {Case{0, {10, 20}}, Case{90, {10, 40}}, Case{180, {50, 40}}, Case{270, {50, 20}}}) {
        // SetRotation changes the painter's transform, so without save and restore the next case
        // would start from an already turned page.
        g.save();
        SetRotation(g, 10, 20, 50, 40, c.angle, 0);
        const QPointF got = g.transform().map(c.corner);
        g.restore();
        EXPECT_NEAR(got.x(), 100 + 0.75 * 10, 1e-9) << c.angle;
        EXPECT_NEAR(got.y(), 30 + 0.75 * 20, 1e-9) << c.angle;
    }
}

TEST(DrawTextGdip, WritesTheWholeTextInTheColourAndFace)
{
    EnsureQtApplication();
    CRecordingPaintDevice device;
    {
        // The inner block ends the painter before the recording is read.
        QPainter g(&device);
        DrawTextGdip(g, 10, 20, 200, 30, "M1 모터", true, 0xFFFF0000u, 12, true);
    }
    EXPECT_EQ(device.AllText(), QStringLiteral("M1 모터")) << device.Dump();
    const auto texts = device.OfKind(CRecordedPrimitive::Kind::text);
    // Stops the test here if nothing was recorded, since the lines below read the first entry.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].pen.color(), QColor(255, 0, 0));
    EXPECT_TRUE(texts[0].font.bold());
    EXPECT_DOUBLE_EQ(texts[0].font.pointSizeF(), 12.0);
}

namespace {
// Stands in for the real view: it counts the calls and scales by a fixed 0.75, so the expected
// rectangle can be worked out by hand.
class FakeWiringView : public IWiringView {
public:
    CPoint ApplyScrollOffset(QPainter&) override
    {
        ++m_nScrolls;
        return {0, 0};
    }
    CRect ScaleRect(const CRect& r) override
    {
        // The casts cut fractions off: 10, 20, 30 and 41 become 7.5, 15, 22.5 and 30.75, hence the
        // 7, 15, 22 and 30 expected below.
        return CRect(int(r.left * 0.75), int(r.top * 0.75), int(r.right * 0.75), int(r.bottom * 0.75));
    }
    void ResetWindowOrg(QPainter&) override { ++m_nResets; }
    int m_nScrolls = 0;
    int m_nResets = 0;
};
} // namespace

TEST(ScaleRectToView, ScrollsThenScalesByTheZoomFactor)
{
    EnsureQtApplication();
    CRecordingPaintDevice device;
    QPainter g(&device);
    FakeWiringView view;
    EXPECT_EQ(ScaleRectToView(view, g, 10, 20, 30, 41), CRect(7, 15, 22, 30));
    EXPECT_EQ(view.m_nScrolls, 1);
    ResetViewWindowOrg(view, g);
    EXPECT_EQ(view.m_nResets, 1);
}

namespace {
// The same picture twice on white, drawn by `draw` and by `reference`, and not empty.
bool SamePixels(const QTransform& t, const std::function<void(QPainter&)>& draw,
                const std::function<void(QPainter&)>& reference)
{
    QImage a(300, 300, QImage::Format_ARGB32_Premultiplied);
    QImage b(300, 300, QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::white);
    b.fill(Qt::white);
    {
        // Each painter lives in its own block, so both have finished with their images before
        // these are compared.
        QPainter g(&a);
        g.setTransform(t);
        draw(g);
    }
    {
        QPainter g(&b);
        g.setTransform(t);
        reference(g);
    }
    QImage blank(300, 300, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    return a == b && a != blank; // and something was painted
}
} // namespace

TEST(FillOneUnitFrame, CoversTheVeryPixelsOfAOneUnitStrokeOnAZoomedScreen)
{
    EnsureQtApplication();
    // Zooms of the view (a unit wider than a pixel) with whole-pixel scrolling, frames at odd places.
    const struct {
        double scale;
        int dx, dy;
        // A frame of one unit each way is the tight case: its stroke reaches half a unit to both
        // sides of the outline, which leaves no hole in the middle.
        QRect frame;
    } cases[] = {{1.2, 0, 0, {20, 20, 50, 50}}, {1.2, -7, -31, {7, 13, 1, 29}},  {1.25, -3, 0, {11, 3, 77, 2}},
                 {1.5, 0, -5, {0, 40, 20, 10}}, {2.4, -13, -2, {33, 17, 9, 61}}, {3.0, -1, -1, {5, 5, 1, 1}}};
    for (const auto& c : cases) {
        QTransform t;
        // The later call applies first to a point, so dx and dy count in screen pixels and are not
        // scaled: at 1.2 and -7, x = 20 lands on 17.
        t.translate(c.dx, c.dy);
        t.scale(c.scale, c.scale);
        const QRectF f(c.frame);
        bool filled = false;
        const bool same = SamePixels(
            t, [&](QPainter& g) { filled = FillOneUnitFrame(g, f.x(), f.y(), f.width(), f.height(), Qt::black); },
            [&](QPainter& g) {
                // A width of 1.0 scales with the painter, 1.2 pixels at zoom 1.2. For the 50 x 50
                // frame at 20 the stroke's outer edge runs from 19.5 to 70.5 units, or 23.4 to
                // 84.6 pixels.
                QPen pen(Qt::black, 1.0);
                pen.setCapStyle(Qt::FlatCap);
                // Mitre joins give the stroke square outer corners. The default bevel join would
                // cut them off, and the reference would no longer be a plain frame.
                pen.setJoinStyle(Qt::MiterJoin);
                g.setPen(pen);
                g.drawRect(f);
            });
        EXPECT_TRUE(filled) << c.scale;
        EXPECT_TRUE(same) << c.scale << " " << c.frame.x() << "," << c.frame.y();
    }
}

TEST(FillOneUnitFrame, LeavesThinPensTurnedSymbolsAndOtherDevicesToTheStroke)
{
    EnsureQtApplication();
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter g(&image);
        EXPECT_FALSE(FillOneUnitFrame(g, 10, 10, 20, 20, Qt::black)); // one unit is one pixel
        g.scale(0.8, 0.8);
        EXPECT_FALSE(FillOneUnitFrame(g, 10, 10, 20, 20, Qt::black));
        // Scales multiply. Without this reset the next one would give 0.8 x 1.2 = 0.96, and the
        // refusal would come from the thin pen instead of the rotation.
        g.resetTransform();
        g.scale(1.2, 1.2);
        g.rotate(90);
        EXPECT_FALSE(FillOneUnitFrame(g, 10, 10, 20, 20, Qt::black));
        g.resetTransform();
        g.scale(1.2, 1.2);
        // The zoom is 1.2 and the rotation is gone, so antialiasing is what has to cause this
        // refusal.
        g.setRenderHint(QPainter::Antialiasing, true);
        EXPECT_FALSE(FillOneUnitFrame(g, 10, 10, 20, 20, Qt::black));
    }
    CRecordingPaintDevice device;
    QPainter g(&device);
    // The same zoom and frame with a new painter, so the difference from the cases that are filled
    // is the device.
    g.scale(1.2, 1.2);
    EXPECT_FALSE(FillOneUnitFrame(g, 10, 10, 20, 20, Qt::black));
}

TEST(DrawTextTopLeft, KeptLayoutsPaintWhatALaidOutTextPaints)
{
    EnsureQtApplication();
    QTransform t;
    t.scale(1.2, 1.2);
    // "L1" comes back after another text, so a layout kept from the first round must still paint
    // correctly when it is asked for again.
    for (const QString& text : {QStringLiteral("L1"), QStringLiteral("MC-12 전원"), QStringLiteral("L1")}) {
        // Two sizes of the same text follow each other, which would expose a layout found by its
        // text alone.
        for (double points : {8.0, 6.0}) {
            const QFont font = MakeDrawFont("Arial", points, fontRegular);
            auto prepare = [&font](QPainter& g) {
                g.setFont(font);
                g.setPen(QPen(QColor(0, 0, 255)));
            };
            EXPECT_TRUE(SamePixels(
                t,
                [&](QPainter& g) {
                    prepare(g);
                    DrawTextTopLeft(g, 13, 21, text);
                },
                [&](QPainter& g) {
                    prepare(g);
                    // The rectangle has no size and serves as an anchor for the top-left corner;
                    // TextDontClip lets the text run beyond it.
                    g.drawText(QRectF(13, 21, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
                }))
                << text.toStdString() << " " << points;
        }
    }
}

TEST(DrawKeptTextTopLeft, PaintsWhatALaidOutTextPaintsAfterTheTextOrSizeChanges)
{
    EnsureQtApplication();
    QTransform t;
    t.scale(1.2, 1.2);
    // One kept layout through a rename, a change of size and a rename back, as an element's name.
    CKeptText kept;
    const struct {
        const char* text;
        // Each step changes either the text or the size, not both, so a kept layout that overlooks
        // one of the two shows up as a pixel difference.
        double points;
    } steps[] = {{"L1", 8.0}, {"MC-12 전원", 8.0}, {"MC-12 전원", 6.0}, {"L1", 6.0}, {"L1", 8.0}};
    for (const auto& step : steps) {
        const QFont font = MakeDrawFont("Arial", step.points, fontRegular);
        auto prepare = [&font](QPainter& g) {
            g.setFont(font);
            g.setPen(QPen(QColor(0, 0, 255)));
        };
        EXPECT_TRUE(SamePixels(
            t,
            [&](QPainter& g) {
                prepare(g);
                DrawKeptTextTopLeft(g, 13, 21, step.text, kept);
            },
            [&](QPainter& g) {
                prepare(g);
                g.drawText(QRectF(13, 21, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                           QString::fromUtf8(step.text));
            }))
            << step.text << " " << step.points;
    }
}

TEST(DrawDotLattice, PaintsThePixelsOfPointsWithACosmeticPen)
{
    EnsureQtApplication();
    // The view's zooms at whole and broken pixel scrolls, an area of several pieces, a painter
    // shifted by a world transform, and a step that maps to less than a pixel.
    const struct {
        double scale;
        double dx, dy;
        // At 0.03 a step of 20 is 0.6 pixel, so neighbouring dots can share a pixel, and the range
        // up to 9000 ends at 270, still inside the image.
        int x0, x1, step;
    } cases[] = {{1.2, 0, 0, 10, 240, 20},    {1.2, -7, -31, 30, 300, 20}, {0.72, -3.5, 0.25, 10, 400, 20},
                 {1.25, -3, 0, 5, 230, 10},   {1.5, 0.5, -5, 10, 200, 20}, {2.4, -13, -2.5, 20, 120, 40},
                 {0.9, 2.4, 1.6, 10, 320, 6}, {0.03, 0, 0, 10, 9000, 20},  {3.0, -1, -1, 7, 100, 14}};
    QRegion pieces(QRect(0, 0, 120, 90));
    pieces += QRect(150, 130, 100, 120);
    pieces += QRect(40, 200, 250, 30);
    for (const auto& c : cases) {
        QTransform t;
        t.translate(c.dx, c.dy);
        t.scale(c.scale, c.scale);
        for (bool clipped : {false, true}) {
            auto prepare = [&](QPainter& g) {
                // The clip is set while the painter has no transform, so the region counts in
                // image pixels. For this reason SamePixels gets an identity transform and t is set
                // afterwards.
                if (clipped)
                    g.setClipRegion(pieces);
            };
            const bool same = SamePixels(
                QTransform(),
                [&](QPainter& g) {
                    prepare(g);
                    g.setTransform(t);
                    // The rows start 3 units off the columns, so mixing up the two axes would move
                    // the dots.
                    DrawDotLattice(g, c.x0, c.x1, c.step, c.x0 + 3, c.x1 + 3, c.step, QColor(0x96, 0x96, 0x96));
                },
                [&](QPainter& g) {
                    prepare(g);
                    g.setTransform(t);
                    std::vector<QPoint> dots;
                    // The ends x1 and y1 are exclusive: a dot that would fall exactly on them is
                    // left out.
                    for (int y = c.x0 + 3; y < c.x1 + 3; y += c.step)
                        for (int x = c.x0; x < c.x1; x += c.step)
                            dots.emplace_back(x, y);
                    // A cosmetic pen of width 0 paints dots of one pixel whatever the zoom.
                    QPen pen(QColor(0x96, 0x96, 0x96), 0);
                    pen.setCosmetic(true);
                    g.setPen(pen);
                    g.drawPoints(dots.data(), static_cast<int>(dots.size()));
                });
            EXPECT_TRUE(same) << c.scale << " " << c.dx << "," << c.dy << (clipped ? " clipped" : "");
        }
    }
}

TEST(DrawDotLattice, DrawsPointsOnOtherDevices)
{
    EnsureQtApplication();
    CRecordingPaintDevice device;
    {
        QPainter g(&device);
        g.scale(1.2, 1.2);
        DrawDotLattice(g, 10, 70, 20, 10, 50, 20, Qt::gray);
    }
    // Columns at 10, 30 and 50 and rows at 10 and 30, with the ends 70 and 50 left out, make 3 x 2
    // = 6 points.
    EXPECT_EQ(device.OfKind(CRecordedPrimitive::Kind::point).size(), 6u) << device.Dump();
}
