// The DXF export of whole schematics: the command's dialog and messages, an empty page, and drawings
// built from the shipped symbol libraries, each file checked with ezdxf. The drawings are left in
// build-*/dxf-exports/ for a person to open, or to draw with tests/platform/dxf/dxf_render.py.
#include "tests/platform/dxf/DxfAuditSupport.h"
#include "tests/schematic/SchematicTestSupport.h"

#include "model/CDrawDecoRect.h"
#include "model/CElementLibrary.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/export/DxfExport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

using namespace schematic_test;

namespace {

// Base names only: LibraryFile appends the standard, so "POWER" with "KS" becomes POWERKS.LIB. The
// order here is the order in which the symbols fill the page of all symbols.
const std::vector<std::string> kLibraries = {"POWER",      "LINE",       "SWITCH",     "SWITCHCONTROL",
                                             "FUSE&LAMP",  "OUTPUTCOIL", "SWITCHCOIL", "MOTOR",
                                             "BUZER&BELL", "INDUCTANCE", "DIAGRAM",    "MEASURE"};

std::string LibraryFile(const std::string& library, const std::string& standard)
{
    // One library has its extension in mixed case, which matters on a file system that tells upper
    // from lower case.
    const std::string ext = library == "BUZER&BELL" ? ".Lib" : ".LIB";
    return std::string(ZARVO_BUILD_INSTALL_DIR) + "/Library/" + library + standard + ext;
}

// Loads each path once per test process and shares the result between tests. A failed load is
// reported only the first time, because the slot stays filled and later callers get that same
// object. Callers must not change the library; Place works on clones for this reason. The
// reference stays valid because the map owns each library through a pointer.
CElementLibrary& Library(const std::string& path)
{
    static std::map<std::string, std::unique_ptr<CElementLibrary>> cache;
    auto& slot = cache[path];
    if (!slot) {
        slot = std::make_unique<CElementLibrary>();
        std::string error;
        EXPECT_TRUE(slot->LoadFromFile(path, &error)) << path << ": " << error;
    }
    return *slot;
}

// The folder lies in the build tree and not in the test's temporary directory, so the drawings
// outlive the run. Creating it again when it exists does no harm.
std::string ExportFolder()
{
    const std::string folder = std::string(ZARVO_BINARY_DIR) + "/dxf-exports";
    std::filesystem::create_directories(folder);
    return folder;
}

class DxfExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        m_doc.SetPrompt(&m_prompt);
    }

    // A copy of a library element with its cell's top-left corner at (x, y).
    CElectricObj* Place(CElementLibrary& library, int index, int x, int y, const std::string& name, int angle = 0)
    {
        // A null element places nothing and returns null, so the object is then simply absent from
        // the page.
        CElectricObj* source = library.GetAt(index);
        if (!source)
            return nullptr;
        std::unique_ptr<CElectricObj> copy = source->Clone(&m_doc);
        copy->MoveTo(CRect(x, y, x + 90, y + 90), nullptr);
        // The label takes the lower right of the 90 x 90 cell: for a cell at (200, 100) it spans
        // 262 to 290 across and 158 to 170 down.
        copy->SetLabelRect(CRect(x + 62, y + 58, x + 90, y + 70));
        copy->SetName(name);
        copy->SetAngle(angle);
        // The document takes ownership; the returned pointer is only borrowed.
        return m_doc.AddObject(std::move(copy));
    }
    CElectricObj* Place(const std::string& library, const std::string& standard, const std::string& element, int x,
                        int y, const std::string& name, int angle = 0)
    {
        CElementLibrary& lib = Library(LibraryFile(library, standard));
        const int index = lib.FindByName(element);
        // An EXPECT and not an ASSERT, because the ASSERT macros can only be used in functions
        // that return void.
        EXPECT_NE(index, CElementLibrary::nNoSelection) << library << " " << element;
        return Place(lib, index, x, y, name, angle);
    }
    // Needs at least one point, since the label hangs on the first one. For a wire starting at
    // (245, 100) the label spans 249 to 275 across and 86 to 98 down, just above the line.
    void Wire(std::vector<CPoint> points, const std::string& name = {})
    {
        auto w = std::make_unique<CWireObj>();
        // Not moved, because the label rectangle below still reads the first point.
        w->SetPoints(points);
        w->SetName(name);
        w->SetLabelRect(
            CRect(points.front().x + 4, points.front().y - 14, points.front().x + 30, points.front().y - 2));
        m_doc.AddObject(std::move(w));
    }
    // A drawn shape: one decorated primitive filling its element.
    void Shape(int kind, const CRect& rect, bool filled, std::int32_t startCap = capNone, std::int32_t endCap = capNone,
               int angle = 0)
    {
        auto shape = std::make_unique<CElectricObj>();
        shape->SetCategory(circuit::kCatShape);
        shape->SetSymbolRect(rect);
        // An empty rectangle at the lower left corner: a shape has no name to show.
        shape->SetLabelRect(CRect(rect.left, rect.bottom, rect.left, rect.bottom));
        shape->SetAngle(angle);
        // The primitive's rectangle starts at (0, 0), relative to the element; the place on the
        // page comes from the symbol rectangle above.
        auto primitive = std::make_unique<CDrawDecoRect>(CRect(0, 0, rect.Width(), rect.Height()));
        primitive->SetShape(kind);
        primitive->m_bBrush = filled ? 1 : 0;
        primitive->m_nStartCap = startCap;
        primitive->m_nEndCap = endCap;
        primitive->m_logpen.lopnColor = RGB(0, 128, 255);
        shape->AddPrimitive(CElectricObj::listState0, std::move(primitive));
        m_doc.AddObject(std::move(shape));
    }
    // Counts root objects only, which is the number that ExportAndAudit compares with blocks and
    // insertions.
    int ObjectCount() const { return static_cast<int>(m_doc.GetObjectTree().GetRoots().size()); }

    // Exports to the folder of exported drawings and checks the file; returns what was written.
    CDxfDrawing ExportAndAudit(const std::string& name)
    {
        // The export fills the drawing in memory and writes the file, and the audit then compares
        // the two. The prompt must have no records before the call, since any record counts as an
        // unexpected message.
        const std::string path = ExportFolder() + "/" + name;
        CDxfDrawing drawing;
        EXPECT_TRUE(ExportSchematicToDxf(m_doc, path, m_prompt, &drawing)) << name;
        EXPECT_EQ(m_prompt.GetCount(), 0u) << name;
        dxftest::ExpectAuditedLike(path, drawing);
        // One block and one insertion per object.
        EXPECT_EQ(static_cast<int>(drawing.m_blocks.size()), ObjectCount()) << name;
        // The index operator yields 0 for a kind that is missing, so an empty page compares 0 with
        // 0.
        EXPECT_EQ(dxftest::CountKinds(drawing.m_entities)["INSERT"], ObjectCount()) << name;
        return drawing;
    }

    // Declared before the document, which keeps its address: members are destroyed in reverse
    // order, so the undo manager and the prompt outlive the document.
    CUndoManager m_undo;
    CScriptedPrompt m_prompt;
    CCircuitDoc m_doc{&m_undo};
    QTemporaryDir m_dir;
};

// The parameter is the standard's suffix as LibraryFile expects it, so every test of this suite
// runs once with "KS" and once with "IEC".
class DxfExportOfLibraries : public DxfExport, public ::testing::WithParamInterface<const char*> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(BothStandards, DxfExportOfLibraries, ::testing::Values("KS", "IEC"));

TEST_F(DxfExport, AnEmptySchematicStillHasStylesAndTheFrame)
{
    const CDxfDrawing drawing = ExportAndAudit("empty.dxf");
    EXPECT_TRUE(drawing.m_blocks.empty());
    const auto counts = dxftest::CountKinds(drawing.m_entities);
    // The page size is not set in this test, so the counts belong to the size a new document
    // starts with.
    EXPECT_EQ(counts.at("LINE"), 65) << "borders, zone ticks and the title table of a 1600 x 1200 page";
    EXPECT_EQ(counts.at("TEXT"), 24 + 5) << "zone marks and the five labels; empty titles write nothing";
    // These values are read back from the saved file, not from the drawing held in memory.
    const auto audit = dxftest::Audit(ExportFolder() + "/empty.dxf");
    EXPECT_EQ(audit.cecolor, "256");
    EXPECT_EQ(audit.styles.at("DrawText"), 6.0);
    EXPECT_EQ(audit.styles.at("ObjectName"), 8.0);
}

// Regression: the dialog was asked without a default extension, so a name typed without one was
// saved without ".dxf". It proposes the drawing's name for the file, not "noname".
TEST_F(DxfExport, TheCommandAsksForTheFileWithTheDxfExtensionAsDefault)
{
    const std::string path = m_dir.filePath("drawing.dxf").toStdString();
    // The answer has to be queued before the command runs, because the scripted prompt gives it in
    // place of a person.
    m_prompt.QueuePath(path);
    EXPECT_TRUE(RunDxfExportCommand(m_doc, m_prompt, "'회로1' DXF 파일로 저장", "/home/learner/", "회로1"));
    // Must stop the test on failure, since the first record is read next.
    ASSERT_EQ(m_prompt.GetCount(), 1u);
    const auto& dialog = m_prompt.GetRecords()[0];
    EXPECT_EQ(dialog.kind, CScriptedPrompt::Kind::saveFile);
    EXPECT_EQ(dialog.text, "'회로1' DXF 파일로 저장");
    // The proposal joins folder, name and extension. The folder need not exist, because the file
    // goes to the queued path.
    EXPECT_EQ(dialog.initialPath, "/home/learner/회로1.dxf");
    EXPECT_EQ(dialog.defaultExt, "dxf");
    ASSERT_EQ(dialog.filters.size(), 2u);
    EXPECT_EQ(dialog.filters[0].patterns, std::vector<std::string>{"*.dxf"});
    EXPECT_TRUE(std::filesystem::exists(path));
    // Cancel ends the command without a word.
    m_prompt.Clear();
    // An empty optional plays the part of Cancel. The single record expected below is the dialog
    // itself, so no message followed it.
    m_prompt.QueuePath(std::nullopt);
    EXPECT_FALSE(RunDxfExportCommand(m_doc, m_prompt, "'회로1' DXF 파일로 저장", "", "회로1"));
    EXPECT_EQ(m_prompt.GetCount(), 1u);
}

TEST_F(DxfExport, AFileThatCannotBeMadeIsToldAndNothingIsWritten)
{
    // The parent folders are never created, so the file cannot be opened for writing.
    const std::string path = m_dir.filePath("no/such/folder.dxf").toStdString();
    EXPECT_FALSE(ExportSchematicToDxf(m_doc, path, m_prompt));
    EXPECT_EQ(m_prompt.GetMessageTexts(), std::vector<std::string>{"Don't open file!"});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A self-holding contactor circuit with a lamp, as a learner draws it, with its title texts.
TEST_P(DxfExportOfLibraries, ASelfHoldingCircuitExportsEveryObjectAsABlock)
{
    const std::string standard = GetParam();
    {
        m_doc.SetTitleText(0, "자기유지 회로");
        m_doc.SetTitleText(1, "홍길동");
        m_doc.SetTitleText(2, "E-01");
        m_doc.SetTitleText(3, "전기과");
        m_doc.SetTitleText(4, "2026-12-14");
        // Cells are 90 high, so the column at x = 200 stacks without gaps: PB1 from 100 to 190,
        // PB2 from 190 to 280 and the coil from 280 to 370.
        Place("POWER", standard, "AC220V", 100, 100, "전원");
        Place("SWITCH", standard, "PB-b", 200, 100, "PB1");
        Place("SWITCH", standard, "PB-a", 200, 190, "PB2");
        Place("OUTPUTCOIL", standard, "MC", 200, 280, "MC");
        Place("SWITCHCOIL", standard, "a", 300, 190, "MC");
        Place("SWITCHCOIL", standard, "a", 400, 100, "MC", 90);
        Place("FUSE&LAMP", standard, "RL", 400, 190, "램프");
        // Wires meet the cells at the middle of their top or bottom edge, 45 to the right of the
        // cell's corner: cells at x = 100, 200, 300 and 400 give 145, 245, 345 and 445. Moving a
        // symbol means moving its wires too.
        Wire({{145, 100}, {245, 100}});
        Wire({{245, 100}, {445, 100}}, "L1");
        Wire({{245, 190}, {345, 190}});
        Wire({{245, 280}, {345, 280}});
        Wire({{145, 190}, {145, 460}, {445, 460}});
        Wire({{245, 370}, {245, 460}});
        Wire({{445, 280}, {445, 460}});
        Shape(shapeArrowLine, CRect(500, 200, 600, 260), false, capNone, capArrow);
        const CDxfDrawing drawing = ExportAndAudit("self-holding-" + standard + ".dxf");
        std::vector<std::string> names;
        for (const CDxfBlock& b : drawing.m_blocks)
            names.push_back(b.m_strName);
        // Guards the iterator range below, which would run past the end of a shorter list.
        ASSERT_GE(names.size(), 7u);
        // Blocks come in the order the objects were added, so the seven symbols lead. Block names
        // must be unique in a DXF file, so the coil keeps "MC" and its two contacts become "MC_1"
        // and "MC_2".
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
                  (std::vector<std::string>{"전원", "PB1", "PB2", "MC", "MC_1", "MC_2", "램프"}));
        const auto audit = dxftest::Audit(ExportFolder() + "/self-holding-" + standard + ".dxf");
        // Looks at texts placed on the page itself, not inside blocks. The last one searched for
        // is not among the names and titles set above.
        const auto& pageTexts = audit.texts.at("*Model_Space");
        for (const char* text : {"전원", "램프", "L1", "자기유지 회로", "홍길동", "도명"})
            EXPECT_NE(std::find(pageTexts.begin(), pageTexts.end(), text), pageTexts.end()) << text;
    }
}

// Every symbol of every library of a standard on one page, and a row of every drawn shape kind and
// line end, filled and outlined, upright and turned.
TEST_P(DxfExportOfLibraries, EverySymbolAndShapeOfALibraryStandardGivesACleanDrawing)
{
    const std::string standard = GetParam();
    {
        // Symbols fill a grid with a step of 100 across and 130 down. The columns run from 50 to
        // 1850, 19 in a row; the next step gives 1950, which passes 1900 and wraps.
        int x = 50, y = 50;
        for (const std::string& library : kLibraries) {
            CElementLibrary& lib = Library(LibraryFile(library, standard));
            for (int i = 0; i < lib.GetCount(); ++i) {
                // The index within the library picks the angle, in turn 0, 90, 180 and 270, so
                // each symbol is drawn at one angle only.
                Place(lib, i, x, y, lib.GetAt(i)->GetName(), (i % 4) * 90);
                x += 100;
                if (x > 1900) {
                    x = 50;
                    y += 130;
                }
            }
        }
        y += 130;
        const std::int32_t caps[] = {capNone,  capSquare,    capCircle,      capDiamond,
                                     capArrow, capOpenArrow, capNotchedArrow};
        x = 50;
        for (std::int32_t cap : caps) {
            Shape(shapeArrowLine, CRect(x, y, x + 80, y + 40), false, cap, cap);
            // The corners are given from lower right to upper left, which tests a line running
            // backwards, turned as well.
            Shape(shapeArrowLine, CRect(x + 80, y + 100, x, y + 60), false, cap, capArrow, 90);
            x += 100;
        }
        for (int kind : {int(shapeLine), int(shapeRectangle), int(shapeRoundRect), int(shapeEllipse)})
            for (bool filled : {false, true}) {
                // Outlined shapes stand upright and filled ones are turned by 30 degrees.
                Shape(kind, CRect(x, y, x + 80, y + 50), filled, capNone, capNone, filled ? 30 : 0);
                x += 100;
            }
        // Set only now because the height depends on how many rows the symbols took.
        m_doc.SetPageSize(CSize(2000, y + 300));
        // The shapes above make 22 objects, 14 lines and 8 others, so passing 100 needs at least
        // 79 symbols. This catches libraries that load but hold too little.
        ASSERT_GT(ObjectCount(), 100);
        ExportAndAudit("all-symbols-" + standard + ".dxf");
    }
}

// The practice examples of the install folder, in name order.
static std::vector<std::string> ListDxfPracticeExamples()
{
    // Runs while the tests are being registered. With the error code, a missing folder gives an
    // empty list instead of an exception before the first test.
    std::vector<std::string> examples;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(ZARVO_BUILD_INSTALL_DIR) / "Example";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".CPG")
            examples.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the tests steady.
    std::sort(examples.begin(), examples.end());
    return examples;
}

class DxfExportOfExamples : public DxfExport, public ::testing::WithParamInterface<std::string> {};

TEST_F(DxfExport, TheInstallFolderHoldsEveryPracticeExample)
{
    // Without this check, a missing or half-filled folder would only mean fewer example tests, not
    // a failure.
    EXPECT_GE(ListDxfPracticeExamples().size(), 24u);
}

// Every practice example, as a learner would export it, gives a drawing that ezdxf audits clean,
// with one block and one insertion for each of its objects. One test per example, so that they run
// side by side (each audit starts Python).
TEST_P(DxfExportOfExamples, ExportsClean)
{
    const std::filesystem::path example = std::filesystem::path(ZARVO_BUILD_INSTALL_DIR) / "Example" / GetParam();
    std::string error;
    ASSERT_TRUE(m_doc.LoadFromFile(example.string(), &error)) << error;
    // An empty document would pass the block count with 0 equal to 0, so it is ruled out first.
    ASSERT_GT(ObjectCount(), 0);
    ExportAndAudit("example-" + example.stem().string() + ".dxf");
}

INSTANTIATE_TEST_SUITE_P(PracticeExamples, DxfExportOfExamples, ::testing::ValuesIn(ListDxfPracticeExamples()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only ASCII letters, digits and underscores, and
                             // must be unique. Each other byte becomes an underscore, so "a-1.CPG"
                             // gives "a_1". Two files whose names differ only in such characters
                             // would clash.
                             std::string name;
                             for (char c : std::filesystem::path(info.param).stem().string())
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
// GoogleTest fails a parameterized suite that has no instances; this permits it when the example
// list is empty, and the count test above reports the cause.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DxfExportOfExamples);
