/*
 * Checks reading of the circuit file by storing drawings to bytes, changing those bytes and
 * loading them into a document. MakeSample builds one drawing in memory, and the first three tests
 * feed it back whole, cut short and with single bytes replaced. The other two start from a file on
 * disk and from a drawing with easily found grid values. A refused load must return false, and
 * where the tests look further, it must also give a reason and leave the document as it was.
 */
#include "SchematicTestSupport.h"

#include "model/CDrawText.h"
#include "model/CWireObj.h"
#include "schematic/CCircuitDoc.h"
#include "platform/io/SafeSave.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/io/CCircuitFile.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace schematic_test;

namespace {

// A small drawing with every kind of record the file holds: elements with primitives in all three
// lists, a wire, a drawn shape, Korean texts.
std::vector<std::uint8_t> MakeSample()
{
    // Declared before the document that points to it, so the document is destroyed first. The
    // tests below keep the same order.
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    doc.SetTitleText(0, "시퀀스 회로");
    doc.SetPageName("페이지 1");
    for (int i = 0; i < 2; ++i) {
        auto* element = new CElectricObj;
        element->SetName(i == 0 ? "PB1" : "릴레이");
        element->SetCategory(i + 1);
        element->SetSymbolRect(CRect(100 * i, 0, 100 * i + 90, 90));
        element->SetScript("result = 1");
        element->AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(10, 10, 80, 80)));
        element->AddPrimitive(CElectricObj::listState1, std::make_unique<CDrawRect>(CRect(20, 20, 70, 70)));
        element->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(0, 40, 10, 50)));
        element->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(80, 40, 90, 50)));
        element->BuildPorts();
        doc.AddObject(std::unique_ptr<CElectricObj>(element));
    }
    auto* wire = new CWireObj;
    wire->SetCategory(257);
    // Bridges the gap between the two symbol rectangles: the first ends at x = 90, the second
    // starts at x = 100, and y = 45 is half way down the plugs, which run from 40 to 50.
    wire->SetPoints({CPoint(90, 45), CPoint(95, 45), CPoint(100, 45)});
    wire->BuildPorts();
    doc.AddObject(std::unique_ptr<CElectricObj>(wire));
    auto* shape = new CElectricObj;
    shape->SetCategory(355);
    shape->AddShape(2, 300, 300);
    doc.AddObject(std::unique_ptr<CElectricObj>(shape));
    return doc.StoreToBytes();
}

// The application is made once for the whole suite, before any test builds a drawing, because
// elements need it for their fonts.
class CpgReader : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

} // namespace

TEST_F(CpgReader, SampleRoundTripsByteForByte)
{
    const std::vector<std::uint8_t> sample = MakeSample();
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    std::string error;
    ASSERT_TRUE(doc.LoadFromBytes(sample, &error)) << error;
    // Two elements, the wire and the drawn shape; the wire counts as a root and also stands in the
    // wire list.
    EXPECT_EQ(doc.GetObjectTree().GetRoots().size(), 4u);
    EXPECT_EQ(doc.GetWireList().size(), 1u);
    EXPECT_EQ(doc.StoreToBytes(), sample);
}

TEST_F(CpgReader, RejectsEveryTruncationAndKeepsTheDocument)
{
    const std::vector<std::uint8_t> sample = MakeSample();
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    // The marker for "unchanged": RootTags gives "1" for it, an empty string if a failed load
    // cleared the tree, and "?" for any sample object that got in. One document serves all
    // lengths, so damage from one attempt would also show in the next.
    doc.AddObject(std::make_unique<CTreeTestObj>(1));
    // Starts with an empty input and stops one byte short of the whole sample, which would load.
    for (std::size_t length = 0; length < sample.size(); ++length) {
        std::vector<std::uint8_t> cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(length));
        std::string error;
        ASSERT_FALSE(doc.LoadFromBytes(cut, &error)) << "length " << length;
        ASSERT_EQ(RootTags(doc.GetObjectTree()), "1") << "length " << length;
    }
}

TEST_F(CpgReader, SurvivesByteFlips)
{
    const std::vector<std::uint8_t> sample = MakeSample();
    const std::uint8_t patterns[] = {0x00, 0xFF, 0x7F, 0x80};
    int loaded = 0, refused = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        for (std::uint8_t pattern : patterns) {
            // Writing the value already there would leave the sample undamaged, and its load would
            // count towards loaded without testing anything.
            if (sample[i] == pattern)
                continue;
            std::vector<std::uint8_t> bytes = sample;
            bytes[i] = pattern;
            CUndoManager undo;
            CCircuitDoc doc(&undo);
            std::string error;
            if (doc.LoadFromBytes(bytes, &error)) {
                ++loaded;
                // What was taken in can be written out and read back.
                const std::vector<std::uint8_t> stored = doc.StoreToBytes();
                CUndoManager reloadUndo;
                CCircuitDoc reloaded(&reloadUndo);
                std::string reloadError;
                EXPECT_TRUE(reloaded.LoadFromBytes(stored, &reloadError)) << "byte " << i << ": " << reloadError;
            } else {
                ++refused;
                EXPECT_FALSE(error.empty());
            }
        }
    }
    // Both outcomes must occur, or a reader that refuses everything, or one that accepts
    // everything, would pass the loop.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

// The smallest file that shows the fault: an empty drawing followed by one stray byte.
TEST(CpgReaderFixtures, RejectsBytesAfterTheEndOfTheFile)
{
    const std::string path = std::string(ZARVO_TEST_DATA_DIR) + "/schematic/TrailingByteAfterEnd.CPG";
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes.has_value()) << path;
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    std::string error;
    EXPECT_FALSE(doc.LoadFromFile(path, &error));
    // The count is part of the check: the reader must have reached the proper end and found
    // exactly one byte left.
    EXPECT_NE(error.find("1 bytes follow"), std::string::npos) << error;
    // Without the stray byte the same file is a proper empty drawing.
    const std::vector<std::uint8_t> proper(bytes->begin(), bytes->end() - 1);
    EXPECT_TRUE(doc.LoadFromBytes(proper, &error)) << error;
}

// Snap and grid steps beyond what a page can use are refused when read: larger ones made the grid's
// painting overflow and sent every snapped point to the page's corner, so arrow keys moved nothing.
TEST_F(CpgReader, RefusesSnapAndGridStepsBeyondWhatAPageCanUse)
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    // Values unlikely to occur elsewhere in the file, so the search below finds the grid. They
    // must also be acceptable steps, since the rows that expect a successful load leave at least
    // one of them in place.
    doc.SetGrid(777, 778);
    const std::vector<std::uint8_t> image = doc.StoreToBytes();
    // 777 is 0x309 and 778 is 0x30A, each as four bytes with the lowest first.
    const std::vector<std::uint8_t> marks = {0x09, 0x03, 0, 0, 0x0A, 0x03, 0, 0};
    const auto found = std::search(image.begin(), image.end(), marks.begin(), marks.end());
    ASSERT_NE(found, image.end());
    const std::size_t gridAt = static_cast<std::size_t>(found - image.begin());
    // The two 32-bit snap values stand directly before the two grid values, hence 8 bytes back;
    // adding 4 to either offset reaches the second value of its pair.
    const std::size_t snapAt = gridAt - 8;
    struct Case {
        std::size_t at;
        std::int32_t step;
        bool read;
    };
    // Tries the limit itself and one above it, then values far beyond. Each row changes one field
    // only, so a refusal can be put down to that field.
    const Case cases[] = {
        {snapAt, CCircuitFile::kMaxStep, true},
        {snapAt, CCircuitFile::kMaxStep + 1, false},
        {snapAt + 4, 1 << 30, false},
        {gridAt, 0x7FFFFFFF, false},
        {gridAt + 4, CCircuitFile::kMaxStep, true},
        {gridAt + 4, CCircuitFile::kMaxStep + 1, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = image;
        // Writes the step lowest byte first, whatever the byte order of the machine: 1 << 30
        // becomes 00 00 00 40.
        for (int i = 0; i < 4; ++i)
            bytes[c.at + i] = std::uint8_t(std::uint32_t(c.step) >> (8 * i));
        CCircuitDoc loaded(&undo);
        std::string error;
        EXPECT_EQ(loaded.LoadFromBytes(bytes, &error), c.read) << c.at << " " << c.step << ": " << error;
    }
}
