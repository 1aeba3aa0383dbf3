// The three readers of elements (the ".CPG" file, the symbol library and the clipboard payload)
// refuse a coordinate, size or offset beyond the range the drawing code computes in, each as the
// damaged record it is, and keep every value up to that range, which the drawing code then draws,
// hits and copies without overflow.
#include "../SchematicTestSupport.h"

#include "model/CDrawDecoRect.h"
#include "model/CDrawText.h"
#include "model/CElementLibrary.h"
#include "model/CWireObj.h"
#include "model/ReadableCoordinates.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace schematic_test;

namespace {

constexpr int kEdge = kMaxReadableCoordinate;

// The parts of an element a file gives values to; each case sets one of them.
struct ElementParts {
    CRect symbol{100, 100, 190, 190};
    CRect pushArea{0, 0, 0, 0};
    CRect label{0, 0, 90, 90};
    CRect primitive{10, 10, 80, 80};
    CRect plug{0, 40, 10, 50};
    CRect text{0, 0, 40, 20};
    CPoint penWidth{1, 1};
    CPoint roundness{16, 16};
    CPoint wireEnd{300, 145};
};

std::unique_ptr<CElectricObj> MakeElement(const ElementParts& parts)
{
    auto element = std::make_unique<CElectricObj>();
    element->SetName("PB1");
    element->SetCategory(1);
    element->SetSymbolRect(parts.symbol);
    element->SetPushArea(parts.pushArea);
    element->SetLabelRect(parts.label);
    auto rect = std::make_unique<CDrawRect>(parts.primitive);
    rect->m_logpen.lopnWidth = parts.penWidth;
    rect->SetShape(shapeRoundRect);
    rect->SetRoundness(parts.roundness.x, parts.roundness.y);
    element->AddPrimitive(CElectricObj::listState0, std::move(rect));
    auto deco = std::make_unique<CDrawDecoRect>(CRect(0, 0, 30, 30));
    deco->SetRoundness(parts.roundness.x, parts.roundness.y);
    element->AddPrimitive(CElectricObj::listState0, std::move(deco));
    element->AddPrimitive(CElectricObj::listState1, std::make_unique<CDrawText>(parts.text));
    element->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(parts.plug));
    element->BuildPorts();
    return element;
}

std::unique_ptr<CWireObj> MakeWire(const ElementParts& parts)
{
    auto wire = std::make_unique<CWireObj>();
    wire->SetCategory(257);
    wire->SetPoints({CPoint(190, 145), parts.wireEnd});
    wire->BuildPorts();
    return wire;
}

struct RangeCase {
    const char* what;
    std::function<void(ElementParts&, int)> set; // sets the part to the value given
    bool inLibrary = true;                       // a library holds no wires
    bool inPayload = true;                       // a copy starts with its label at the default place
};

const RangeCase kRangeCases[] = {
    {"an element's place", [](ElementParts& p, int v) { p.symbol = CRect(v, 0, v, 90); }},
    {"an element's push area", [](ElementParts& p, int v) { p.pushArea = CRect(0, -v, 10, 10); }},
    {"an element's label", [](ElementParts& p, int v) { p.label = CRect(0, 0, v, 90); }, true, false},
    {"a primitive's place", [](ElementParts& p, int v) { p.primitive = CRect(-v, 10, 80, v); }},
    {"a plug's place", [](ElementParts& p, int v) { p.plug = CRect(0, v, 10, 50); }},
    {"a text's place", [](ElementParts& p, int v) { p.text = CRect(-v, -v, 40, 20); }},
    {"a pen width", [](ElementParts& p, int v) { p.penWidth = CPoint(v, 1); }},
    {"a roundness", [](ElementParts& p, int v) { p.roundness = CPoint(16, -v); }},
    {"a wire's vertex", [](ElementParts& p, int v) { p.wireEnd = CPoint(v, -v); }, false, true},
};

std::vector<std::uint8_t> DrawingOf(const ElementParts& parts)
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    doc.AddObject(MakeElement(parts));
    doc.AddObject(MakeWire(parts));
    return doc.StoreToBytes();
}

std::vector<std::uint8_t> LibraryOf(const ElementParts& parts)
{
    CElementLibrary library;
    library.SetName("range");
    library.AddElement(MakeElement(parts));
    return library.StoreToBytes();
}

std::vector<std::uint8_t> PayloadOf(const ElementParts& parts)
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    doc.AddObject(MakeElement(parts));
    doc.AddObject(MakeWire(parts));
    return doc.MakeClipboardPayload(doc.GetObjectTree().GetRoots());
}

// Draws, hits, measures and copies an element as the views and the palette do.
void UseElement(CElectricObj& element, CCircuitDoc& doc)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    element.Draw(painter, nullptr);
    element.SetAngle(90);
    element.Draw(painter, nullptr);
    element.HitTest(120, 120);
    element.HitTestPushArea(120, 120);
    element.Intersects(CRect(0, 0, 500, 500));
    (void)element.GetBoundingRect();
    (void)element.Clone(&doc);
}

class CoordinateRange : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }
};

} // namespace

TEST_F(CoordinateRange, EveryReaderRefusesAValueBeyondTheRange)
{
    for (const RangeCase& c : kRangeCases) {
        // Near the ends of int: the fixture's own objects negate the value and widen a wire's box a
        // little while the crafted file is made, which must not overflow before the reader sees it.
        for (int beyond : {kEdge + 1, INT_MAX - 1024, INT_MIN + 1024}) {
            ElementParts parts;
            c.set(parts, beyond);
            CUndoManager undo;
            CCircuitDoc doc(&undo);
            std::string error;
            EXPECT_FALSE(doc.LoadFromBytes(DrawingOf(parts), &error)) << c.what << " at " << beyond;
            EXPECT_NE(error.find("beyond the drawing's range"), std::string::npos) << c.what << ": " << error;

            if (c.inLibrary) {
                CElementLibrary library;
                error.clear();
                EXPECT_FALSE(library.LoadFromBytes(LibraryOf(parts), &error)) << c.what << " at " << beyond;
                EXPECT_NE(error.find("the library file is damaged"), std::string::npos) << c.what << ": " << error;
            }

            if (c.inPayload) {
                CElectricObjList pasted;
                error.clear();
                EXPECT_FALSE(doc.PasteFromPayload(PayloadOf(parts), pasted, &error)) << c.what << " at " << beyond;
                EXPECT_TRUE(pasted.empty()) << c.what;
                EXPECT_NE(error.find("beyond the drawing's range"), std::string::npos) << c.what << ": " << error;
            }
        }
    }
}

TEST_F(CoordinateRange, EveryReaderKeepsValuesUpToTheRangeAndTheDrawingCodeUsesThem)
{
    for (const RangeCase& c : kRangeCases) {
        for (int edge : {kEdge, -kEdge}) {
            ElementParts parts;
            c.set(parts, edge);
            CUndoManager undo;
            CCircuitDoc doc(&undo);
            std::string error;
            const std::vector<std::uint8_t> drawing = DrawingOf(parts);
            ASSERT_TRUE(doc.LoadFromBytes(drawing, &error)) << c.what << " at " << edge << ": " << error;
            EXPECT_EQ(doc.StoreToBytes(), drawing) << c.what;
            for (CElectricObj* object : doc.GetObjectTree().GetRoots())
                UseElement(*object, doc);

            CElementLibrary library;
            ASSERT_TRUE(library.LoadFromBytes(LibraryOf(parts), &error)) << c.what << ": " << error;
            QImage image(200, 400, QImage::Format_ARGB32_Premultiplied);
            {
                QPainter painter(&image);
                library.SetSelectedIndex(0);
                library.Draw(painter, nullptr);
            }
            library.HitTest(45, 45);

            CElectricObjList pasted;
            ASSERT_TRUE(doc.PasteFromPayload(PayloadOf(parts), pasted, &error)) << c.what << ": " << error;
            EXPECT_EQ(pasted.size(), 2u) << c.what;
        }
    }
}

// A paste moves what it reads a little down and right: an object that lies at the edge of the
// range reads, but moved it would leave a drawing that no longer opens once saved, so the paste
// refuses it; one that stays in range when moved pastes.
TEST_F(CoordinateRange, APasteRefusesObjectsTheMoveWouldCarryBeyondTheRange)
{
    constexpr int kMove = 10;
    for (const RangeCase& c : kRangeCases) {
        if (std::string(c.what) != "an element's place" && std::string(c.what) != "a wire's vertex")
            continue;
        for (const auto& [value, pastes] : {std::pair{kEdge, false}, std::pair{kEdge - kMove, true}}) {
            ElementParts parts;
            c.set(parts, value);
            if (std::string(c.what) == "a wire's vertex")
                parts.wireEnd = CPoint(value, 145); // the move goes away from -value
            CUndoManager undo;
            CCircuitDoc doc(&undo);
            std::string error;
            const std::vector<std::uint8_t> payload = PayloadOf(parts);
            EXPECT_TRUE(doc.IsPayloadReadable(payload, &error)) << c.what << ": " << error;
            EXPECT_EQ(doc.IsPayloadReadable(payload, &error, kMove), pastes) << c.what << " at " << value;
            if (!pastes)
                EXPECT_NE(error.find("beyond the drawing's range"), std::string::npos) << c.what << ": " << error;
            EXPECT_TRUE(doc.GetObjectTree().GetRoots().empty()) << c.what;
        }
    }
}
