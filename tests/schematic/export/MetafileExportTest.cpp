// The enhanced-metafile export of a schematic: the records of the file itself, and the file read
// back through libemf2svg's converter. The drawing is left in build-*/emf-exports/ for looking.
#include "tests/schematic/SchematicTestSupport.h"

#include "model/CDrawDecoRect.h"
#include "model/CDrawRect.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/export/MetafileExport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

using namespace schematic_test;

namespace {

// Record types of the enhanced metafile format.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_EXTTEXTOUTW = 84,
    // The types ending in 16 store their points as 16-bit numbers. A writer may choose either
    // form, so the tests accept both.
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
};

// A file that cannot be opened reads as empty, which RecordCounts in turn reports as an empty map.
std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Record type -> count, walking the records by their sizes; empty when the walk goes wrong.
std::map<std::uint32_t, int> RecordCounts(const std::vector<std::uint8_t>& bytes)
{
    std::map<std::uint32_t, int> counts;
    std::size_t at = 0;
    // Every record starts with 8 bytes, its type and then its size, so fewer bytes than that
    // cannot be a record.
    while (at + 8 <= bytes.size()) {
        std::uint32_t type = 0, size = 0;
        std::memcpy(&type, &bytes[at], 4);
        std::memcpy(&size, &bytes[at + 4], 4);
        // The size counts the 8 leading bytes too. Refusing smaller values also keeps a size of 0
        // from holding the loop in place forever.
        if (size < 8 || size % 4 != 0 || at + size > bytes.size())
            return {};
        ++counts[type];
        at += size;
        if (type == EMR_EOF)
            break;
    }
    // The walk must end exactly at the end of the file, so bytes after the end record, or a
    // cut-off tail, give an empty map.
    return at == bytes.size() ? counts : std::map<std::uint32_t, int>{};
}

class MetafileExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_doc.SetPrompt(&m_prompt);
    }
    CElectricObj* Shape(int kind, const CRect& rect, bool filled, const std::string& caption = {})
    {
        auto shape = std::make_unique<CElectricObj>();
        shape->SetCategory(circuit::kCatShape);
        shape->SetSymbolRect(rect);
        shape->SetLabelRect(CRect(rect.left, rect.bottom, rect.left, rect.bottom));
        auto primitive = std::make_unique<CDrawDecoRect>(CRect(0, 0, rect.Width(), rect.Height()));
        primitive->SetShape(kind);
        primitive->m_bBrush = filled ? 1 : 0;
        // The caption is set for every kind, but only the text shape in EveryPrimitive passes one.
        primitive->m_strCaption = caption;
        if (kind == shapeArrowLine)
            primitive->m_nEndCap = capArrow;
        shape->AddPrimitive(CElectricObj::listState0, std::move(primitive));
        // Taken before the move, which leaves the smart pointer empty. The document owns the shape
        // from then on.
        CElectricObj* raw = shape.get();
        m_doc.AddObject(std::move(shape));
        return raw;
    }
    void Wire(std::vector<CPoint> points)
    {
        auto wire = std::make_unique<CWireObj>();
        // The wire gets its document, points and ports before it is handed over, since the local
        // pointer is empty afterwards.
        wire->SetDocument(&m_doc);
        wire->SetPoints(std::move(points));
        wire->BuildPorts();
        wire->UpdatePortsAndRect();
        m_doc.AddObject(std::move(wire));
    }
    // One object for each of six shape kinds, plus a wire with a corner. The tests rely on this
    // mix: dropping a kind can remove a record type that the first test looks for.
    void EveryPrimitive()
    {
        // Top and bottom are equal, so this is a level line in a rectangle of no height.
        Shape(shapeLine, CRect(100, 100, 300, 100), false);
        Shape(shapeRectangle, CRect(100, 150, 250, 250), true);
        Shape(shapeRoundRect, CRect(300, 150, 450, 250), false);
        Shape(shapeEllipse, CRect(500, 150, 600, 250), true);
        Shape(shapeArrowLine, CRect(100, 300, 300, 360), false);
        // The conversion test searches the SVG for this same caption, so the two must change
        // together.
        Shape(shapeText, CRect(100, 400, 400, 430), false, "자기유지 회로");
        Wire({{100, 500}, {400, 500}, {400, 600}});
    }

    CUndoManager m_undo;
    CCircuitDoc m_doc{&m_undo};
    CScriptedPrompt m_prompt;
};

TEST_F(MetafileExport, WritesARecordForEveryPrimitiveKind)
{
    EveryPrimitive();
    const std::string folder = std::string(ZARVO_BINARY_DIR) + "/emf-exports";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/every-primitive.emf";
    std::string error;
    ASSERT_TRUE(ExportSchematicMetafile(m_doc, nullptr, path, &error)) << error;
    const std::map<std::uint32_t, int> counts = RecordCounts(ReadAll(path));
    // An empty map means that the walk failed, and the checks below would then say nothing about
    // the cause.
    ASSERT_FALSE(counts.empty()) << "the records do not add up to the file";
    // On a map, count() tells whether a type occurs, 0 or 1, and not how many such records there
    // are; that number is the mapped value.
    EXPECT_EQ(counts.count(EMR_HEADER), 1u);
    EXPECT_EQ(counts.count(EMR_EOF), 1u);
    // The sum is above 0 as soon as either the wide or the 16-bit form occurs.
    EXPECT_GT(counts.count(EMR_POLYLINE) + counts.count(EMR_POLYLINE16), 0u);
    EXPECT_GT(counts.count(EMR_POLYGON) + counts.count(EMR_POLYGON16), 0u);
    EXPECT_GT(counts.count(EMR_RECTANGLE), 0u);
    EXPECT_GT(counts.count(EMR_ELLIPSE), 0u);
    EXPECT_GT(counts.count(EMR_EXTTEXTOUTW), 0u);
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(MetafileExport, ReadsBackThroughLibemf2svgWithTheKoreanText)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (converter.isEmpty())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    EveryPrimitive();
    QTemporaryDir dir;
    const std::string emf = dir.filePath("drawing.emf").toStdString();
    const QString svg = dir.filePath("drawing.svg");
    ASSERT_TRUE(ExportSchematicMetafile(m_doc, nullptr, emf));
    QProcess process;
    process.start(converter, {QStringLiteral("-i"), QString::fromStdString(emf), QStringLiteral("-o"), svg});
    // Waits without a time limit; the result is false if the converter could not be started.
    ASSERT_TRUE(process.waitForFinished(-1));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The caption must come back as one unbroken run of text, which also shows that the Korean
    // letters survived the conversion.
    EXPECT_TRUE(text.contains(QString::fromUtf8("자기유지 회로")));
    // Either element will do, because an ellipse can also be written as a path.
    EXPECT_TRUE(text.contains(QStringLiteral("<ellipse")) || text.contains(QStringLiteral("<path")));
}

TEST_F(MetafileExport, AFileThatCannotBeCreatedIsReportedAndTheOldFileStays)
{
    EveryPrimitive();
    QTemporaryDir dir;
    std::string error;
    // The parent folders do not exist, so no file can be created there.
    const std::string missing = dir.filePath("missing/folder/x.emf").toStdString();
    EXPECT_FALSE(ExportSchematicMetafile(m_doc, nullptr, missing, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
    // A target the finished file cannot replace (a folder of that name) fails, and what is there stays.
    const std::string occupied = dir.filePath("occupied.emf").toStdString();
    std::filesystem::create_directory(occupied);
    // The temporary stream closes at the end of the statement, so the four bytes are on disk
    // before the export runs.
    std::ofstream(occupied + "/keep.txt") << "kept";
    // The first failure filled the text; without clearing it, the check below would pass on the
    // old message.
    error.clear();
    EXPECT_FALSE(ExportSchematicMetafile(m_doc, nullptr, occupied, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadAll(occupied + "/keep.txt").size(), 4u);
    // An existing file is replaced only by a complete one.
    const std::string path = dir.filePath("old.emf").toStdString();
    // These 3 bytes are too short for a record, so RecordCounts would return an empty map for
    // them. A filled map after the export therefore proves that the content was replaced.
    std::ofstream(path) << "old";
    ASSERT_TRUE(ExportSchematicMetafile(m_doc, nullptr, path));
    EXPECT_FALSE(RecordCounts(ReadAll(path)).empty());
}

} // namespace
