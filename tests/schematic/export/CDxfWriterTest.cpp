// The DXF writer of schematics: block names and places, the shapes each drawing operation becomes,
// the line ends, and the drawing frame with its title table. Expected values are worked out by
// hand on a 1600 x 1200 page, where a page point (x, y) lies at (x, 1200 - y) in the drawing.
#include "tests/platform/dxf/DxfAuditSupport.h"

#include "schematic/export/CDxfTransform.h"
#include "schematic/export/CDxfWriter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

namespace {

// Ellipses take their start and end in radians, while arcs take degrees.
const double kPi = std::acos(-1.0);

// Holds a writer and a matching page transform, and keeps the order of calls a drawing goes
// through: Create, header, blocks section, entities, end of section, Close. Tests join in at the
// blocks section or, through OnPage, at the entities. They look at the shapes in the writer's
// memory first and let CloseAndAudit check the written file last.
class DxfWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page.SetSize(1600, 1200);
        ASSERT_EQ(m_writer.Create(Path()), 1);
        ASSERT_EQ(m_writer.WriteHeader(), 1);
    }
    std::string Path() const { return m_dir.filePath("w.dxf").toStdString(); }
    // Opens the entities section, where the shapes of the page go.
    void OnPage()
    {
        // The blocks section is opened and closed empty so that the sections keep their order. A
        // failing ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_EQ(m_writer.BeginBlocksSection(), 1);
        ASSERT_EQ(m_writer.EndSection(), 1);
        ASSERT_EQ(m_writer.WriteEntities(), 1);
    }
    // Refers to the writer's own list, which grows with each shape. A reference to one entry may
    // dangle after the next shape is written, so the tests fetch entries again or remember an
    // index.
    const std::vector<CDxfEntity>& Page() const { return m_writer.GetFile().GetDrawing().m_entities; }
    // Closes the drawing and checks the file with ezdxf.
    void CloseAndAudit()
    {
        // A copy taken before the file is closed, so that the audit compares the file with what
        // the writer held at that moment.
        const CDxfDrawing drawing = m_writer.GetFile().GetDrawing();
        ASSERT_EQ(m_writer.EndSection(), 1);
        ASSERT_EQ(m_writer.Close(), 1) << m_writer.GetError();
        dxftest::ExpectAuditedLike(Path(), drawing);
    }

    QTemporaryDir m_dir;
    // The size must equal the one given to m_page in SetUp, since the expected y values are all
    // counted from a height of 1200.
    CDxfWriter m_writer{1600, 1200};
    CDxfTransform m_page;
    CDxfShapeStyle m_style;
};

void ExpectPoint(const CDxfPoint& p, double x, double y, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-6) << what;
    EXPECT_NEAR(p.y, y, 1e-6) << what;
}

} // namespace

TEST_F(DxfWriter, BlockNamesAreMadeUniqueWithTheWritersCounter)
{
    ASSERT_EQ(m_writer.BeginBlocksSection(), 1);
    struct Case {
        std::string name;
        std::string want;
    };
    // One counter serves all names and moves on only when a name is already taken: K1 uses up 1
    // and 2, so the second T1 becomes T1_3. Names are compared after cleaning and without regard
    // to case, so k1 collides with K1, and K1_1 collides with a name the writer made itself. Empty
    // and blank names become BLOCK. The two names ending in different four-byte characters both
    // clean to K_, so the second gets the next number, 9.
    const Case cases[] = {
        {"K1", "K1"},
        {"K1", "K1_1"},
        {"K1", "K1_2"},
        {"T1", "T1"},
        {"T1", "T1_3"},
        {"M 1.A", "M_1_A"},
        {"", "BLOCK"},
        {"", "BLOCK_4"},
        {" ", "BLOCK_5"},
        {"k1", "k1_6"},
        {"K1_1", "K1_1_7"},
        {"a<b>c|d*e", "a_b_c_d_e"},
        {"릴레이", "릴레이"},
        {"릴레이", "릴레이_8"},
        {"K\xF0\x9F\x98\x80", "K_"},
        {"K\xF0\x9F\x98\x81", "K__9"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(m_writer.BeginBlock(c.name, &m_style, CRect(0, 0, 90, 90), 0, 0, &m_page), 1) << c.name;
        ASSERT_EQ(m_writer.EndBlock(), 1);
        EXPECT_EQ(m_writer.GetBlockRecords().back().m_strName, c.want);
    }
    // A name at the length limit keeps its suffix by giving up characters of its own.
    const std::string longName(255, 'N');
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(m_writer.BeginBlock(longName, &m_style, CRect(0, 0, 90, 90), 0, 0, &m_page), 1);
        ASSERT_EQ(m_writer.EndBlock(), 1);
    }
    // The counter stands at 10 by now. The suffix _10 takes three characters, so 252 of the 255
    // remain and the length stays at the limit.
    EXPECT_EQ(m_writer.GetBlockRecords().back().m_strName, std::string(252, 'N') + "_10");
    ASSERT_EQ(m_writer.EndSection(), 1);
    ASSERT_EQ(m_writer.WriteEntities(), 1);
    EXPECT_EQ(Page().size(), std::size(cases) + 2) << "one insertion per block";
    CloseAndAudit();
}

TEST_F(DxfWriter, ABlockIsInsertedAtTheObjectsCentreWithItsRotation)
{
    ASSERT_EQ(m_writer.BeginBlocksSection(), 1);
    // The rectangle is 90 wide and 91 high; half of 91 is cut to 45. The insertion point is
    // therefore 45 right of the left edge and 45 above the bottom edge, which lies at 1200 - 291 =
    // 909, giving (145, 954). The rotation changes its sign because y runs down on the page and up
    // in the drawing.
    ASSERT_EQ(m_writer.BeginBlock("MC", &m_style, CRect(100, 200, 190, 291), 90, 0, &m_page), 1);
    ASSERT_EQ(m_writer.EndBlock(), 1);
    ASSERT_EQ(m_writer.EndSection(), 1);
    ASSERT_EQ(m_writer.WriteEntities(), 1);
    const CDxfBlock& block = m_writer.GetFile().GetDrawing().m_blocks.at(0);
    ExpectPoint(block.m_base, 45, 45, "base: half width and half height, truncated");
    ASSERT_EQ(Page().size(), 1u);
    const CDxfEntity& insert = Page()[0];
    EXPECT_EQ(insert.m_kind, CDxfEntityKind::insert);
    ExpectPoint(insert.m_points[0], 145, 1200 - 291 + 45, "insertion");
    EXPECT_EQ(insert.m_dRotation, -90.0);
    CloseAndAudit();
}

TEST_F(DxfWriter, NamesBecomePageTextsAfterTheInsertions)
{
    ASSERT_EQ(m_writer.BeginBlocksSection(), 1);
    const CDxfTextStyle name{"ObjectName", 8.0};
    // A COLORREF keeps blue in its highest byte, so this is blue and not red; it becomes colour
    // number 5.
    const COLORREF blue = 0xFF0000;
    // The rectangle is upside down, with its top at 40 and its bottom at 20, and must give the
    // same place as an upright one. The text is held back until WriteEntities.
    EXPECT_EQ(m_writer.DeferredText("K1", &name, CRect(10, 40, 50, 20), &blue, &m_page), 1);
    EXPECT_EQ(m_writer.DeferredText("~", &name, CRect(10, 20, 50, 40), &blue, &m_page), 1);
    // A wire writes its name between blocks; it goes to the page too.
    EXPECT_EQ(m_writer.Text("W1", &name, CRect(10, 20, 50, 40), &blue, m_page.GetByRole(CDrawingTransform::roleBlock)),
              1);
    EXPECT_EQ(m_writer.DeferredText("K1", nullptr, CRect(), &blue, &m_page), 0);
    ASSERT_EQ(m_writer.EndSection(), 1);
    ASSERT_EQ(m_writer.WriteEntities(), 1);
    struct Want {
        std::string text;
        double x, y;
    };
    // The lower edge of the rectangle lies at 1200 - 40 = 1160. Text starts 1 right of the left
    // edge and 2 above the lower edge, at (11, 1162), but a lone tilde is set 4 below that edge,
    // at 1156.
    const Want want[] = {{"K1", 11, 1162}, {"~", 11, 1156}, {"W1", 11, 1162}};
    ASSERT_EQ(Page().size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(Page()[i].m_strText, want[i].text);
        ExpectPoint(Page()[i].m_points[0], want[i].x, want[i].y, want[i].text);
        EXPECT_EQ(Page()[i].m_dHeight, 8.0);
        EXPECT_EQ(Page()[i].m_nColor, 5) << "blue";
        EXPECT_EQ(Page()[i].m_strStyle, "ObjectName");
    }
    CloseAndAudit();
}

TEST_F(DxfWriter, EllipsesAndHalfEllipsesTakeTheirShapeFromTheRectangle)
{
    OnPage();
    struct Case {
        const char* what;
        CRect rect;
        bool half;
        int result;
        CDxfEntityKind kind;
        double cx, cy, radiusOrMajorX, majorY, ratio, start, end; // start and end: degrees for arcs
    };
    // Worked examples: 21 x 21 has half sizes 10.5 and 10 after truncation, so it is no longer
    // round and becomes an ellipse. A half ellipse moves its centre by a quarter unit right and
    // down and shortens its half sizes by the same amount, hence 110.25 and 9.75. With the major
    // axis pointing up, 0 to pi runs counterclockwise over the left side and pi to 0 over the
    // right. A rectangle whose left exceeds its right asks for the right half.
    const Case cases[] = {
        {"20 x 20 circle", {100, 100, 120, 120}, false, 1, CDxfEntityKind::circle, 110, 1090, 10, 0, 0, 0, 0},
        {"21 x 21: half height truncated",
         {100, 100, 121, 121},
         false,
         1,
         CDxfEntityKind::ellipse,
         110.5,
         1089.5,
         10.5,
         0,
         10 / 10.5,
         0,
         2 * kPi},
        {"twice as high as wide",
         {100, 100, 120, 140},
         false,
         1,
         CDxfEntityKind::ellipse,
         110,
         1080,
         0,
         20,
         0.5,
         0,
         2 * kPi},
        {"zero width", {100, 100, 100, 140}, false, 0, CDxfEntityKind::line, 0, 0, 0, 0, 0, 0, 0},
        {"left half, round", {100, 100, 120, 120}, true, 1, CDxfEntityKind::arc, 110.25, 1089.75, 9.75, 0, 0, 90, 270},
        {"left half, tall",
         {100, 100, 120, 140},
         true,
         1,
         CDxfEntityKind::ellipse,
         110.25,
         1079.75,
         0,
         19.75,
         9.75 / 19.75,
         0,
         kPi},
        {"right half of a mirrored rectangle",
         {120, 100, 100, 140},
         true,
         1,
         CDxfEntityKind::ellipse,
         110.25,
         1079.75,
         0,
         19.75,
         9.75 / 19.75,
         kPi,
         0},
        {"half ellipse of zero width", {100, 100, 100, 140}, true, 0, CDxfEntityKind::line, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::size_t before = Page().size();
        const int result =
            c.half ? m_writer.HalfEllipse(&m_style, c.rect, &m_page) : m_writer.Ellipse(&m_style, c.rect, &m_page);
        EXPECT_EQ(result, c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(Page().size(), before) << c.what << " writes nothing";
            // The kind and the numbers in a row with result 0 are fillers and are not compared.
            continue;
        }
        ASSERT_EQ(Page().size(), before + 1) << c.what;
        const CDxfEntity& e = Page().back();
        EXPECT_EQ(e.m_kind, c.kind) << c.what;
        ExpectPoint(e.m_points[0], c.cx, c.cy, c.what);
        if (c.kind == CDxfEntityKind::ellipse) {
            EXPECT_NEAR(e.m_majorAxis.x, c.radiusOrMajorX, 1e-9) << c.what;
            EXPECT_NEAR(e.m_majorAxis.y, c.majorY, 1e-9) << c.what;
            EXPECT_NEAR(e.m_dRatio, c.ratio, 1e-9) << c.what;
        } else {
            // For circles and arcs the shared column holds the radius; for ellipses it is the x
            // part of the major axis.
            EXPECT_NEAR(e.m_dRadius, c.radiusOrMajorX, 1e-9) << c.what;
        }
        if (c.kind != CDxfEntityKind::circle) {
            EXPECT_NEAR(e.m_dStart, c.start, 1e-9) << c.what;
            EXPECT_NEAR(e.m_dEnd, c.end, 1e-9) << c.what;
        }
    }
    CloseAndAudit();
}

TEST_F(DxfWriter, RectanglesAndRoundedRectangles)
{
    OnPage();
    // Filled rectangle: one solid, corners top-left, top-right, bottom-left, bottom-right.
    CDxfShapeStyle filled;
    filled.m_bFilled = 1;
    // The rectangle is given with its corners swapped, yet the solid must start at the top left. A
    // DXF solid lists its corners in zigzag order, so the third lies below the first; going round
    // the outline instead would draw a bow tie.
    ASSERT_EQ(m_writer.Rectangle(&filled, CRect(40, 30, 0, 0), &m_page), 1);
    ASSERT_EQ(Page().back().m_kind, CDxfEntityKind::solid);
    ExpectPoint(Page().back().m_points[0], 0, 1200, "solid 1");
    ExpectPoint(Page().back().m_points[1], 40, 1200, "solid 2");
    ExpectPoint(Page().back().m_points[2], 0, 1170, "solid 3");
    ExpectPoint(Page().back().m_points[3], 40, 1170, "solid 4");

    // A corner larger than the 40 x 40 box is half of it: a square corner gives arcs and lines.
    std::size_t before = Page().size();
    // The corner of 50 is limited to 20, half the box, which makes a radius of 10. Arcs and lines
    // alternate, four of each, so the entry at offset 6 is the fourth arc; its start of -180 is
    // the same direction as 180.
    ASSERT_EQ(m_writer.RoundRectangle(&m_style, CRect(0, 0, 40, 40), 50, 50, &m_page), 1);
    ASSERT_EQ(Page().size(), before + 8);
    const CDxfEntity& arc = Page()[before];
    EXPECT_EQ(arc.m_kind, CDxfEntityKind::arc);
    ExpectPoint(arc.m_points[0], 10, 1190, "top left arc");
    EXPECT_EQ(arc.m_dRadius, 10.0);
    EXPECT_EQ(arc.m_dStart, 90.0);
    EXPECT_EQ(arc.m_dEnd, 180.0);
    EXPECT_EQ(Page()[before + 1].m_kind, CDxfEntityKind::line);
    ExpectPoint(Page()[before + 1].m_points[0], 10, 1200, "top line");
    ExpectPoint(Page()[before + 1].m_points[1], 30, 1200, "top line");
    EXPECT_EQ(Page()[before + 6].m_dStart, -180.0);

    // Any other corner box: one closed polyline of four quarter ellipses, from the left side.
    before = Page().size();
    // Here the limits differ: 20 across and 15 down, so the quarter ellipses have half axes of 10
    // and 7.5. The outline starts at 1200 - 7.5 = 1192.5. Each corner is cut into 32 steps and so
    // has 33 points.
    ASSERT_EQ(m_writer.RoundRectangle(&m_style, CRect(0, 0, 40, 30), 50, 50, &m_page), 1);
    ASSERT_EQ(Page().size(), before + 1);
    const CDxfEntity& outline = Page().back();
    EXPECT_EQ(outline.m_kind, CDxfEntityKind::polyline);
    EXPECT_TRUE(outline.m_bClosed);
    ASSERT_EQ(outline.m_points.size(), 4u * 33u);
    ExpectPoint(outline.m_points.front(), 0, 1192.5, "start: left end of the top left corner");
    ExpectPoint(outline.m_points[32], 10, 1200, "end of the top left corner");

    // Without a corner it is a plain rectangle.
    before = Page().size();
    ASSERT_EQ(m_writer.RoundRectangle(&m_style, CRect(0, 0, 40, 30), 0, 0, &m_page), 1);
    ASSERT_EQ(Page().size(), before + 1);
    EXPECT_EQ(Page().back().m_points.size(), 4u);

    // Filled: four quarter fans and three bands.
    before = Page().size();
    // Each quarter fan has 32 solids, so 4 * 32 + 3 = 131 shapes are added.
    ASSERT_EQ(m_writer.RoundRectangle(&filled, CRect(0, 0, 40, 30), 10, 10, &m_page), 1);
    EXPECT_EQ(Page().size(), before + 4 * 32 + 3);
    CloseAndAudit();
}

TEST_F(DxfWriter, LineEndsSitOnTheirEndsAndPointOutward)
{
    OnPage();
    // The line runs from (100, 1100) to (200, 1100) in the drawing; the first end points to -x.
    struct Case {
        std::int32_t first, second;
        int result;
        std::vector<std::vector<CDxfPoint>> solids; // empty: count only
        std::size_t count;
    };
    // Open arrow: the barb angle has sin 1/sqrt 5, cos 2/sqrt 5 and tan 1/2.
    const double sinB = 1 / std::sqrt(5.0), cosB = 2 / std::sqrt(5.0);
    // Measured back from x = 110, where the arrow ends: q is about 5.53 and puts the inner notch
    // near 104.47, and m is about 2.76, the height of the inner edge at the back. They follow from
    // a barb 2 units thick.
    const double q = 10 - 2 / sinB, m = q * 0.5;
    // The outer corner of the barb, about 0.89 in front of the back and 4.55 away from the line.
    const double bx = 2 * sinB, by = m + 2 * cosB;
    // Code 16 is an end without a shape and adds no solids. Triangles repeat their third corner as
    // the fourth. The second row mirrors the first at the other end of the line: its tip is at
    // 200, and the corners at the back change sides. An unknown code such as 99 gives 0, but the
    // line itself has been written by then.
    const Case cases[] = {
        {20, 16, 1, {{{100, 1100}, {110, 1095}, {110, 1105}, {110, 1105}}}, 1},
        {16, 20, 1, {{{200, 1100}, {190, 1105}, {190, 1095}, {190, 1095}}}, 1},
        {17, 16, 1, {{{100, 1095}, {100, 1105}, {110, 1095}, {110, 1105}}}, 1},
        {19, 16, 1, {{{100, 1100}, {105, 1105}, {105, 1095}, {110, 1100}}}, 1},
        {242,
         16,
         1,
         {{{100, 1100}, {110, 1095}, {105, 1100}, {105, 1100}}, {{100, 1100}, {110, 1105}, {105, 1100}, {105, 1100}}},
         2},
        {241,
         16,
         1,
         {{{100, 1100}, {105 - (q - 5), 1100}, {105 - (bx - 5), 1100 - by}, {110, 1100 - m}},
          {{100, 1100}, {105 - (q - 5), 1100}, {105 - (bx - 5), 1100 + by}, {110, 1100 + m}}},
         2},
        {18, 16, 1, {}, 128},
        {16, 16, 1, {}, 0},
        {99, 16, 0, {}, 0},
    };
    for (const Case& k : cases) {
        const std::size_t before = Page().size();
        EXPECT_EQ(m_writer.LineWithEnds(&m_style, 100, 100, 200, 100, k.first, k.second, &m_page), k.result) << k.first;
        // The line comes first and its ends follow, so solid i is found at before + 1 + i.
        ASSERT_EQ(Page().size(), before + 1 + k.count) << k.first << "/" << k.second;
        EXPECT_EQ(Page()[before].m_kind, CDxfEntityKind::line);
        for (std::size_t i = 0; i < k.solids.size(); ++i)
            for (std::size_t p = 0; p < 4; ++p)
                ExpectPoint(Page()[before + 1 + i].m_points[p], k.solids[i][p].x, k.solids[i][p].y,
                            std::to_string(k.first) + " solid " + std::to_string(i) + " corner " + std::to_string(p));
        if (k.first == 18)
            for (std::size_t i = 1; i <= k.count; ++i)
                ExpectPoint(Page()[before + i].m_points[2], 105, 1100, "fan centre");
    }
    // A line of no length draws its ends with direction 0.
    const std::size_t before = Page().size();
    // On the ordinary line the first end has its back at x = 110; here the back lies at 90,
    // because direction 0 points along +x.
    EXPECT_EQ(m_writer.LineWithEnds(&m_style, 100, 100, 100, 100, 20, 16, &m_page), 1);
    ASSERT_EQ(Page().size(), before + 2);
    ExpectPoint(Page().back().m_points[0], 100, 1100, "tip");
    ExpectPoint(Page().back().m_points[1], 90, 1105, "back");
    CloseAndAudit();
}

TEST_F(DxfWriter, TextsStandOnTheirRectanglesBottomLeft)
{
    OnPage();
    const CDxfTextStyle draw{"DrawText", 6.9};
    const COLORREF red = RGB(255, 0, 0);
    // Both sides of this rectangle are swapped. The text still starts from the real left edge 10
    // and lower edge 1160, at (11, 1162).
    EXPECT_EQ(m_writer.Text("ON", &draw, CRect(50, 40, 10, 20), &red, &m_page), 1);
    EXPECT_EQ(m_writer.Text("~", &draw, CRect(10, 20, 50, 40), &red, &m_page), 1);
    // The refused call must leave no text behind, so the count below stays at two.
    EXPECT_EQ(m_writer.Text("ON", &draw, CRect(), nullptr, &m_page), 0);
    ASSERT_EQ(Page().size(), 2u);
    ExpectPoint(Page()[0].m_points[0], 11, 1162, "text");
    ExpectPoint(Page()[1].m_points[0], 11, 1156, "tilde");
    EXPECT_EQ(Page()[0].m_dHeight, 6.0) << "height truncated";
    EXPECT_EQ(Page()[0].m_nColor, 1);
    EXPECT_EQ(Page()[0].m_strStyle, "DrawText");
    CloseAndAudit();
}

TEST_F(DxfWriter, TheFrameHasZonesAndATitleTable)
{
    OnPage();
    CDxfTitleBlock title;
    title.m_dWidth = 1600;
    title.m_dHeight = 1200;
    // The table doesn't keep this order. It is written row by row from the bottom, which takes
    // these texts by index as 0, 3, 4, 1, 2, each after its label.
    title.m_strTexts = {"자기유지 회로", "전기과", "2026-12-14", "홍길동", "E-01"};
    ASSERT_EQ(m_writer.WriteFrame(title), 1);
    std::vector<const CDxfEntity*> lines, texts;
    for (const CDxfEntity& e : Page())
        (e.m_kind == CDxfEntityKind::line ? lines : texts).push_back(&e);
    // Four borders of four lines, 12 zone ticks each way, five cells of four lines and a separator.
    EXPECT_EQ(lines.size(), 16u + 24u + 25u);
    ASSERT_EQ(texts.size(), 12u + 12u + 10u);
    // Letters: left band first, then right; y steps by 200 from 1180.
    const std::string letters = "ABCDEF";
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(texts[i]->m_strText, letters.substr(i, 1));
        // A zone is 1200 / 6 = 200 high. Its middle lies 100 below its top, and another 3.5, half
        // the text height, centres the letter: the first stands at 1076.5. Across, 21.5 is the
        // middle of the band from 20 to 30, less 3.5.
        ExpectPoint(texts[i]->m_points[0], 21.5, 1180 - 200 * i - 103.5, "left letter");
        ExpectPoint(texts[6 + i]->m_points[0], 1571.5, 1180 - 200 * i - 103.5, "right letter");
        EXPECT_EQ(texts[i]->m_dHeight, 7.0);
    }
    // Digits: upper band, then lower; x steps by 1600 / 6 from 20.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(texts[12 + i]->m_strText, std::to_string(i + 1));
        // Half a zone is 1600 / 12, about 133.33, so the first digit stands near 149.83.
        ExpectPoint(texts[12 + i]->m_points[0], 20 + 1600.0 / 6 * i + 1600.0 / 12 - 3.5, 1180 - 8.5, "upper digit");
        ExpectPoint(texts[18 + i]->m_points[0], 20 + 1600.0 / 6 * i + 1600.0 / 12 - 3.5, 30 - 8.5, "lower digit");
    }
    // The first tick of each band lies on the corner of the border inset by 20.
    ExpectPoint(lines[16]->m_points[0], 20, 1180, "first letter tick");
    ExpectPoint(lines[16]->m_points[1], 30, 1180, "first letter tick");
    ExpectPoint(lines[28]->m_points[0], 20, 1180, "first digit tick");
    ExpectPoint(lines[28]->m_points[1], 20, 1170, "first digit tick");
    // The title table: lower left corner (1190, 30), labels and values 5 in from each cell.
    struct Want {
        std::string text;
        double x, y;
    };
    // Rows are 20 high, so the texts stand at 35, 55 and 75. Values start 100 right of their
    // labels, behind the separator.
    const Want want[] = {
        {"도명", 1195, 35}, {"자기유지 회로", 1295, 35}, {"성명", 1195, 55}, {"홍길동", 1295, 55},
        {"도번", 1385, 55}, {"E-01", 1485, 55},          {"소속", 1195, 75}, {"전기과", 1295, 75},
        {"날짜", 1385, 75}, {"2026-12-14", 1485, 75},
    };
    for (std::size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(texts[24 + i]->m_strText, want[i].text);
        ExpectPoint(texts[24 + i]->m_points[0], want[i].x, want[i].y, want[i].text);
        EXPECT_EQ(texts[24 + i]->m_dHeight, 10.0);
    }
    ExpectPoint(lines[40]->m_points[0], 1190, 30, "lower cell");
    ExpectPoint(lines[44]->m_points[0], 1290, 30, "label separator");
    ExpectPoint(lines[44]->m_points[1], 1290, 50, "label separator");
    CloseAndAudit();
}

TEST_F(DxfWriter, APageWithoutSizeGetsNoFrame)
{
    OnPage();
    // A width or a height of zero or less is not an error: each of the four calls returns 1 and
    // writes nothing.
    for (double w : {0.0, -5.0}) {
        CDxfTitleBlock title;
        title.m_dWidth = w;
        title.m_dHeight = 1200;
        EXPECT_EQ(m_writer.WriteFrame(title), 1);
        title.m_dWidth = 1600;
        title.m_dHeight = w;
        EXPECT_EQ(m_writer.WriteFrame(title), 1);
    }
    EXPECT_TRUE(Page().empty());
    CloseAndAudit();
}

TEST_F(DxfWriter, ShapesWithoutStyleOrTransformWriteNothing)
{
    OnPage();
    EXPECT_EQ(m_writer.Line(nullptr, 0, 0, 1, 1, &m_page), 0);
    EXPECT_EQ(m_writer.Line(&m_style, 0, 0, 1, 1, nullptr), 0);
    EXPECT_EQ(m_writer.Rectangle(nullptr, CRect(0, 0, 5, 5), &m_page), 0);
    EXPECT_EQ(m_writer.RoundRectangle(&m_style, CRect(0, 0, 5, 5), 2, 2, nullptr), 0);
    EXPECT_EQ(m_writer.Ellipse(nullptr, CRect(0, 0, 5, 5), &m_page), 0);
    EXPECT_EQ(m_writer.HalfEllipse(&m_style, CRect(0, 0, 5, 5), nullptr), 0);
    EXPECT_EQ(m_writer.LineWithEnds(nullptr, 0, 0, 5, 5, 20, 20, &m_page), 0);
    // BeginBlock is refused in the same way as the shapes. Closing afterwards shows that refused
    // calls leave a file that still passes the audit, with no entities in it.
    EXPECT_EQ(m_writer.BeginBlock("K1", nullptr, CRect(0, 0, 5, 5), 0, 0, &m_page), 0);
    EXPECT_TRUE(Page().empty());
    CloseAndAudit();
}
