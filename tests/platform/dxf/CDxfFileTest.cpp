// The DXF drawing file: what it records, what it refuses, and the file it writes, checked with
// ezdxf.
#include "DxfAuditSupport.h"

#include "platform/dxf/CDxfFile.h"
#include "platform/io/SafeSave.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <filesystem>

namespace {

const double kPi = std::acos(-1.0);

std::string Temp(const QTemporaryDir& dir, const std::string& name)
{
    return dir.filePath(QString::fromStdString(name)).toStdString();
}

// An unreadable file gives the same empty string as an empty one, so a test that must tell them
// apart has to check that the file exists.
std::string FileText(const std::string& path)
{
    auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Header, the two text styles and an empty blocks section, as the schematic export begins.
void BeginDrawing(CDxfFile& f)
{
    // The ASSERT macros return from this helper only, not from the test that called it, and they
    // need a void function. On success the header and tables sections are closed, and the caller
    // goes on with blocks or entities.
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionHeader));
    ASSERT_TRUE(f.WriteParamString(9, "$CECOLOR"));
    ASSERT_TRUE(f.WriteParamInteger(62, 256));
    ASSERT_TRUE(f.SectionEnd());
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionTables));
    ASSERT_TRUE(f.TableTypeBegin(CDxfFile::tableTextStyle));
    // The last number is the text height, which the first test reads back from the written file as
    // 6 and 8.
    ASSERT_TRUE(f.AddTextStyle({"DrawText", "Arial", 1.0, 6.0}));
    ASSERT_TRUE(f.AddTextStyle({"ObjectName", "Arial", 1.0, 8.0}));
    ASSERT_TRUE(f.TableTypeEnd());
    ASSERT_TRUE(f.SectionEnd());
}

} // namespace

TEST(CDxfFile, WritesEveryEntityKindOnlyAtCloseAndCadReadersAcceptIt)
{
    QTemporaryDir dir;
    const std::string path = Temp(dir, "all.dxf");
    CDxfFile f;
    ASSERT_TRUE(f.Create(path));
    BeginDrawing(f);
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionBlocks));
    ASSERT_TRUE(f.BlockBegin("릴레이_K1", "0", 10, 10, 0));
    EXPECT_TRUE(f.SetCurrentColor(1));
    EXPECT_TRUE(f.Line(0, 0, 20, 20));
    EXPECT_TRUE(f.Circle(10, 10, 10));
    EXPECT_TRUE(f.Arc(10, 10, 5, 90, 180));
    // The arguments are the centre, the major axis as a vector from it, the ratio of minor to
    // major axis, the start angle and the sweep, both in radians: here a whole ellipse 20 wide and
    // 10 high.
    EXPECT_TRUE(f.Ellipse(10, 10, 10, 0, 0.5, 0, 2 * kPi));
    EXPECT_TRUE(f.Solid({0, 0}, {10, 0}, {0, 10}, {10, 10}));
    EXPECT_TRUE(f.PolyLine({{0, 0}, {10, 0}, {10, 10}}, true));
    EXPECT_TRUE(f.SetCurrentTextStyle("DrawText"));
    EXPECT_TRUE(f.Text("전원 L1", 1, 2, 6, 0));
    ASSERT_TRUE(f.BlockEnd());
    ASSERT_TRUE(f.SectionEnd());
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionEntities));
    EXPECT_TRUE(f.InsertBlock("릴레이_K1", 100, 100, 1, 1, -90));
    EXPECT_TRUE(f.Text("도명", 5, 5, 10, 0, "견고딕"));
    ASSERT_TRUE(f.SectionEnd());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before Close";
    // A copy taken before Close, so the audit compares the file with what was recorded and not
    // with whatever the object holds afterwards.
    const CDxfDrawing drawing = f.GetDrawing();
    ASSERT_TRUE(f.Close()) << f.GetError();

    const auto audit = dxftest::ExpectAuditedLike(path, drawing);
    EXPECT_EQ(audit.texts.at("*Model_Space"), std::vector<std::string>{"도명"});
    EXPECT_EQ(audit.texts.at("릴레이_K1"), std::vector<std::string>{"전원 L1"});
    EXPECT_EQ(audit.styles.at("DrawText"), 6.0);
    EXPECT_EQ(audit.styles.at("ObjectName"), 8.0);
    EXPECT_EQ(audit.cecolor, "256");
    // Korean goes into the file in code page 949, announced in the header.
    const std::string text = FileText(path);
    EXPECT_NE(text.find("ANSI_949"), std::string::npos);
    EXPECT_NE(text.find(Utf8ToCp949("도명")), std::string::npos);
    // The literal here is UTF-8, so finding its bytes in the file would mean that the text went
    // out without conversion.
    EXPECT_EQ(text.find("도명"), std::string::npos);
}

TEST(CDxfFile, RefusesCallsThatDoNotFitWhereTheDrawingIs)
{
    QTemporaryDir dir;
    CDxfFile f;
    EXPECT_FALSE(f.Line(0, 0, 1, 1)) << "no file";
    ASSERT_TRUE(f.Create(Temp(dir, "r.dxf")));
    EXPECT_FALSE(f.Create(Temp(dir, "other.dxf"))) << "one drawing at a time";
    EXPECT_FALSE(f.Line(0, 0, 1, 1)) << "outside any section";
    BeginDrawing(f);
    // BeginDrawing has already written and closed the tables section, so it cannot be opened a
    // second time.
    EXPECT_FALSE(f.SectionBegin(CDxfFile::sectionTables)) << "sections once, in file order";
    EXPECT_FALSE(f.AddTextStyle({"Late", "Arial", 1.0, 2.0})) << "outside the style table";
    EXPECT_FALSE(f.SetCurrentTextStyle("NoSuchStyle"));
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionBlocks));
    EXPECT_FALSE(f.Line(0, 0, 1, 1)) << "between blocks";
    EXPECT_FALSE(f.WriteParamInteger(62, 1)) << "header values outside the header";
    ASSERT_TRUE(f.BlockBegin("K1", "0", 0, 0, 0));
    EXPECT_FALSE(f.BlockBegin("K2", "0", 0, 0, 0)) << "blocks do not nest";
    EXPECT_FALSE(f.SectionEnd()) << "a block is open";
    EXPECT_FALSE(f.Circle(0, 0, 0)) << "no radius";
    EXPECT_FALSE(f.Ellipse(0, 0, 10, 0, 0.0, 0, kPi)) << "no minor axis";
    EXPECT_FALSE(f.Line(0, NAN, 1, 1));
    EXPECT_FALSE(f.InsertBlock("K1", 0, 0, 1, 1, 0)) << "a block inserting itself";
    ASSERT_TRUE(f.BlockEnd());
    EXPECT_FALSE(f.BlockBegin("k1", "0", 0, 0, 0)) << "CAD names ignore case";
    EXPECT_FALSE(f.BlockBegin("*U1", "0", 0, 0, 0)) << "anonymous blocks are CAD's own";
    ASSERT_TRUE(f.SectionEnd());
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionEntities));
    EXPECT_FALSE(f.InsertBlock("K9", 0, 0, 1, 1, 0)) << "unknown block";
    // The refused calls must leave no trace: K1 is the only block, it holds nothing, and no entity
    // was recorded outside it.
    EXPECT_EQ(f.GetDrawing().m_blocks.size(), 1u);
    EXPECT_TRUE(f.GetDrawing().m_blocks[0].m_entities.empty());
    EXPECT_TRUE(f.GetDrawing().m_entities.empty());
}

TEST(CDxfFile, AFailedCloseLeavesTheOldFileAndNoOther)
{
    QTemporaryDir dir;
    const std::string path = Temp(dir, "keep.dxf");
    // Puts a file at the target path first, so that both ways of giving up below have something
    // they could destroy.
    ASSERT_TRUE(SafeSaveFile(path, std::string("old drawing")));
    {
        CDxfFile f;
        ASSERT_TRUE(f.Create(path));
        BeginDrawing(f);
        ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionEntities));
        EXPECT_FALSE(f.Close()) << "the entities section is still open";
        EXPECT_FALSE(f.GetError().empty());
    }
    {
        CDxfFile f;
        ASSERT_TRUE(f.Create(path));
        BeginDrawing(f);
    } // dropped without Close
    EXPECT_EQ(FileText(path), "old drawing");
    // Counts the folder's entries. Only keep.dxf may be there, so a temporary file left behind by
    // either attempt would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path().toStdString()), {}), 1);
}

TEST(CDxfFile, CreateFailsWhereNoFileCanBeMade)
{
    QTemporaryDir dir;
    // The first path lies in a folder that does not exist and the second is itself a folder.
    // Create must report both at once, not leave them for Close to find.
    for (const std::string& path : {Temp(dir, "missing/x.dxf"), dir.path().toStdString(), std::string()}) {
        CDxfFile f;
        EXPECT_FALSE(f.Create(path)) << path;
        EXPECT_FALSE(f.GetError().empty());
        EXPECT_FALSE(f.IsOpen());
    }
}

TEST(CDxfFile, EllipsesWithTheLongerMinorAxisAreWrittenWithSwappedAxes)
{
    QTemporaryDir dir;
    struct Case {
        double majorX, majorY, ratio, start, sweep;
        double wantMajorX, wantMajorY, wantRatio, wantStart, wantEnd;
    };
    // DXF wants a ratio of at most 1 and an arc running counter-clockwise. With major axis (10, 0)
    // and ratio 2 the minor axis is 20 long, so it becomes the major axis (0, 20) with ratio 0.5.
    // Angles then count from an axis a quarter turn further on: a start of 3π/2 becomes π, and the
    // end π + π is written as 0. A whole ellipse keeps 0 to 2π.
    const Case cases[] = {
        {10, 0, 0.5, 0, 2 * kPi, 10, 0, 0.5, 0, 2 * kPi},      // as given
        {10, 0, 2.0, 0, 2 * kPi, 0, 20, 0.5, 0, 2 * kPi},      // whole: axes swapped
        {10, 0, 2.0, kPi / 2, kPi, 0, 20, 0.5, 0, kPi},        // left half, tall
        {10, 0, 2.0, 3 * kPi / 2, kPi, 0, 20, 0.5, kPi, 0},    // right half, tall
        {10, 0, 0.5, kPi, -kPi / 2, 10, 0, 0.5, kPi / 2, kPi}, // clockwise sweep turned round
    };
    CDxfFile f;
    ASSERT_TRUE(f.Create(Temp(dir, "e.dxf")));
    BeginDrawing(f);
    ASSERT_TRUE(f.SectionBegin(CDxfFile::sectionEntities));
    for (const Case& c : cases)
        ASSERT_TRUE(f.Ellipse(0, 0, c.majorX, c.majorY, c.ratio, c.start, c.sweep));
    const auto& entities = f.GetDrawing().m_entities;
    // The loop below uses the same index for both lists, so their lengths must agree before it
    // starts.
    ASSERT_EQ(entities.size(), std::size(cases));
    for (std::size_t i = 0; i < entities.size(); ++i) {
        const Case& c = cases[i];
        const CDxfEntity& e = entities[i];
        EXPECT_NEAR(e.m_majorAxis.x, c.wantMajorX, 1e-9) << i;
        EXPECT_NEAR(e.m_majorAxis.y, c.wantMajorY, 1e-9) << i;
        EXPECT_NEAR(e.m_dRatio, c.wantRatio, 1e-9) << i;
        EXPECT_NEAR(e.m_dStart, c.wantStart, 1e-9) << i;
        EXPECT_NEAR(e.m_dEnd, c.wantEnd, 1e-9) << i;
    }
}

TEST(CDxfFile, TextsAreCutOnACodePageCharacterAndKeepOneLine)
{
    // 127 Korean characters take 254 bytes in code page 949 but 381 in UTF-8. The limit of 255
    // bytes counts the former, so the cut cannot be made on the UTF-8 length.
    const std::string han127 = [] {
        std::string s;
        for (int i = 0; i < 127; ++i)
            s += "가";
        return s;
    }();
    struct Case {
        std::string in;
        std::size_t wantBytes;
    };
    const Case cases[] = {
        {han127 + "가", 254},       // 128 two-byte characters: the 128th does not fit
        {"a" + han127 + "가", 255}, // one byte, then 127 characters fill 255 exactly
        {std::string(300, 'x'), 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp949Length(CDxfFile::FitText(c.in)), c.wantBytes);
    // Each line break or tab becomes one space of its own; the pair \r\t therefore leaves two.
    EXPECT_EQ(CDxfFile::FitText("a\nb\r\tc"), "a b  c");
}

TEST(CDxfFile, ColoursMapToTheNearestCadColour)
{
    struct Case {
        COLORREF colour;
        std::int32_t want;
    };
    // Black and white share index 7, which CAD programs draw in whichever of the two stands out
    // from the background. RGB(250, 5, 3) is no exact palette entry and goes to its nearest
    // neighbour, pure red.
    const Case cases[] = {
        {RGB(0, 0, 0), 7},        {RGB(255, 255, 255), 7}, {RGB(255, 0, 0), 1},  {RGB(0, 0, 255), 5},
        {RGB(0, 255, 0), 3},      {RGB(128, 128, 128), 8}, {RGB(165, 0, 0), 12}, {RGB(250, 5, 3), 1},
        {RGB(255, 127, 127), 11}, {RGB(51, 51, 51), 250},
    };
    for (const Case& c : cases) {
        // Starts at a value that is no colour index, so a call that never sets it cannot pass.
        std::int32_t index = -1;
        EXPECT_TRUE(CDxfFile::GetCadColor(c.colour, index));
        EXPECT_EQ(index, c.want) << std::hex << c.colour;
    }
}

TEST(CDxfFile, EllipseVerticesRunFromStartToEndAtTheResolution)
{
    // 129 points on a whole ellipse make 128 steps. A quarter takes 32 of them and so 33 points, a
    // half 64 and so 65; the sign of the sweep does not matter. A single point gives no step,
    // hence 0.
    EXPECT_EQ(CDxfFile::GetVertexNumberOfEllipse(129, 2 * kPi), 129);
    EXPECT_EQ(CDxfFile::GetVertexNumberOfEllipse(129, -kPi / 2), 33);
    EXPECT_EQ(CDxfFile::GetVertexNumberOfEllipse(129, kPi), 65);
    EXPECT_EQ(CDxfFile::GetVertexNumberOfEllipse(1, kPi), 0);
    // A quarter from the top of an ellipse 20 wide and 10 high, clockwise to its right end.
    const auto v = CDxfFile::GetVertexOfEllipse(100, 50, 10, 0, 0.5, kPi / 2, -kPi / 2, 129);
    // The half axes are 10 and 5 around (100, 50), so the top is at y = 55 and the right end at x
    // = 110. Both ends of the sweep are vertices themselves.
    ASSERT_EQ(v.size(), 33u);
    EXPECT_NEAR(v.front().x, 100, 1e-9);
    EXPECT_NEAR(v.front().y, 55, 1e-9);
    EXPECT_NEAR(v.back().x, 110, 1e-9);
    EXPECT_NEAR(v.back().y, 50, 1e-9);
}
