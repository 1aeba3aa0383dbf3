#include "app/partlist/CPartKindOrder.h"
#include "model/CElectricObj.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "tests/model/LibraryTestSupport.h"
#include "wiring/objects/CWiringContext.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
// The catalogue's type texts of the codes these tests draw.
const CPartCatalogue kOrderCatalogue = {
    {14, "퓨즈"}, {16, "전자접촉기"}, {17, "열동과전류계전기"}, {18, "계전기"}, {30, "표시등"}};

class PartKindOrder : public ::testing::Test {
protected:
    // A copy of a library element in the schematic under the name.
    const CElectricObj* Draw(CCircuitDoc& doc, const char* library, const char* element, const std::string& name)
    {
        CElementLibrary& lib = libtest::Library(library);
        const int at = lib.FindByName(element);
        EXPECT_GE(at, 0) << element;
        if (at < 0)
            return nullptr;
        std::unique_ptr<CElectricObj> copy = lib.GetAt(at)->Clone(&doc);
        copy->SetName(name);
        copy->SetSymbolRect(CRect(100 * m_nDrawn, 100, 100 * m_nDrawn + 90, 190));
        ++m_nDrawn;
        return doc.AddObject(std::move(copy));
    }

    bool qtReady = (EnsureQtApplication(), true);
    CUndoManager m_undo;
    int m_nDrawn = 1;
};
} // namespace

// The element a row stands for is the device of the row's family, whichever of its namesakes was
// drawn first, though its main contacts have more terminals than its coil; a namesake of another
// family is no candidate.
TEST_F(PartKindOrder, ARowStandsForItsFamilysDeviceWhicheverNamesakeIsDrawnFirst)
{
    struct Case {
        const char* deviceLibrary;
        const char* device;
        std::vector<std::pair<const char*, const char*>> contacts; // library, element
        const char* type;
    };
    const Case cases[] = {
        {"OUTPUTCOILKS.LIB", "THR", {{"SWITCHCOILKS.LIB", "THR-b"}}, "열동과전류계전기"},
        {"OUTPUTCOILKS.LIB", "MC", {{"SWITCHCOILKS.LIB", "MC-3P"}, {"SWITCHCOILKS.LIB", "a"}}, "전자접촉기"},
    };
    for (const Case& c : cases)
        for (const bool contactFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.device) + (contactFirst ? " contacts first" : " device first"));
            CCircuitDoc doc(&m_undo);
            CCircuitDoc other(&m_undo);
            const CElectricObj* device = nullptr;
            if (!contactFirst)
                device = Draw(doc, c.deviceLibrary, c.device, "K1");
            for (const auto& [library, contact] : c.contacts)
                Draw(doc, library, contact, "K1");
            Draw(other, "SWITCHCOILKS.LIB", "b", "K1"); // a relay contact of the same name
            if (contactFirst)
                device = Draw(doc, c.deviceLibrary, c.device, "K1");
            ASSERT_NE(device, nullptr);
            for (const auto& documents :
                 {std::vector<const CCircuitDoc*>{&doc, &other}, std::vector<const CCircuitDoc*>{&other, &doc}}) {
                EXPECT_EQ(CPartKindOrder::FindElement(documents, kOrderCatalogue, "K1", c.type), device);
                const CElectricObj* relay = CPartKindOrder::FindElement(documents, kOrderCatalogue, "K1", "계전기");
                ASSERT_NE(relay, nullptr);
                EXPECT_EQ(relay->GetType(), 18);
                EXPECT_EQ(CPartKindOrder::FindElement(documents, kOrderCatalogue, "K2", c.type), nullptr);
            }
        }
}

// The kinds an element is offered in its order, worked out from its symbol: the fuse holder with
// its number of fuses, the lamp of its lit colour, first; the rest in the catalogue's order.
TEST_F(PartKindOrder, TheKindThatIsTheElementComesFirst)
{
    const std::vector<std::string> fuses = {"휴즈(통형)", "휴즈(유리형1개))", "휴즈(유리형2개)", "휴즈(유리형3개)"};
    const std::vector<std::string> lamps = {"표시등(백색)", "표시등(적색)", "표시등(녹색)", "표시등(등색)",
                                            "표시등(황색)"};
    struct Case {
        const char* library;
        const char* element;
        const std::vector<std::string>* offered;
        std::vector<std::string> ordered;
    };
    const Case cases[] = {
        {"FUSE&LAMPKS.LIB", "F3", &fuses, {"휴즈(유리형3개)", "휴즈(통형)", "휴즈(유리형1개))", "휴즈(유리형2개)"}},
        {"FUSE&LAMPKS.LIB", "F", &fuses, fuses},
        {"FUSE&LAMPIEC.LIB",
         "GL",
         &lamps,
         {"표시등(녹색)", "표시등(백색)", "표시등(적색)", "표시등(등색)", "표시등(황색)"}},
        {"FUSE&LAMPIEC.LIB",
         "OL",
         &lamps,
         {"표시등(등색)", "표시등(백색)", "표시등(적색)", "표시등(녹색)", "표시등(황색)"}},
        {"FUSE&LAMPKS.LIB",
         "YL",
         &lamps,
         {"표시등(황색)", "표시등(백색)", "표시등(적색)", "표시등(녹색)", "표시등(등색)"}},
        {"FUSE&LAMPKS.LIB", "WL", &lamps, lamps},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.element);
        CElementLibrary& lib = libtest::Library(c.library);
        const int at = lib.FindByName(c.element);
        ASSERT_GE(at, 0);
        std::vector<std::string> kinds = *c.offered;
        CPartKindOrder::OrderForElement(kinds, *lib.GetAt(at));
        EXPECT_EQ(kinds, c.ordered);
    }
}

// Regression: ordering a lamp row's kinds made a wiring part of every kind offered to read its light,
// in the open drawing's wiring context: each 파트리스트 refresh took serials and unique names from
// it, so the next part the learner placed was numbered and named as if those had been placed.
TEST_F(PartKindOrder, OrderingTheKindsTakesNoSerialOrNameFromTheOpenDrawing)
{
    CWiringContext drawing;
    const double serialBefore = drawing.Serials().GetLast();
    CUniqueNameMap untouched;
    CElementLibrary& lib = libtest::Library("FUSE&LAMPKS.LIB");
    const int at = lib.FindByName("GL");
    ASSERT_GE(at, 0);
    std::vector<std::string> kinds = {"표시등(백색)", "표시등(적색)", "표시등(녹색)", "표시등(등색)", "표시등(황색)"};
    CPartKindOrder::OrderForElement(kinds, *lib.GetAt(at));
    EXPECT_EQ(kinds.front(), "표시등(녹색)");
    EXPECT_EQ(drawing.Serials().GetLast(), serialBefore);
    // The first lamp placed after it still takes the first count of its base name.
    for (const char* base : {"L", "PL", "GL", "RL", "Lamp", "LAMP"})
        EXPECT_EQ(drawing.UniqueNames().Take(base), untouched.Take(base)) << base;
}
