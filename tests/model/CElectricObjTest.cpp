#include "model/CElectricObj.h"

#include "tests/model/ElementTestSupport.h"
#include "model/CDrawDecoRect.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CDrawingOutput.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "platform/script/CScriptHost.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <climits>

using namespace elemtest;
using Kind = CRecordedPrimitive::Kind;

namespace {

const char* const kContactScript = "if phase == NO_PHASE then return 1 - terminal end\n"
                                   "if state == 1 then return 1 - terminal end\nreturn NONE";

std::unique_ptr<CDrawRect> MakeRect(int kind, CRect position)
{
    auto r = std::make_unique<CDrawRect>(position);
    r->SetShape(kind);
    r->m_bPen = 1;
    r->m_logpen = LOGPEN{PS_SOLID, CPoint(1, 1), 0};
    r->m_bBrush = 0;
    r->m_logbrush = LOGBRUSH{BS_NULL, 0xC0C0C0, 0};
    r->m_roundness = CPoint(16, 16);
    return r;
}

std::unique_ptr<CDrawPlug> MakePlug(CRect position)
{
    auto p = std::make_unique<CDrawPlug>(position);
    p->SetShape(shapePlug);
    p->m_bPen = 1;
    p->m_logpen = LOGPEN{PS_INSIDEFRAME, CPoint(1, 1), 0x0000FF};
    p->m_bBrush = 0;
    p->m_logbrush = LOGBRUSH{BS_SOLID, 0xC0C0C0, 0};
    p->m_roundness = CPoint(16, 16);
    return p;
}

// A normally open relay contact: a line at rest, a slanted line when closed, two terminal plugs.
std::unique_ptr<CElectricObj> MakeContact()
{
    auto e = std::make_unique<CElectricObj>();
    e->SetName("K1");
    const std::int32_t values[20] = {3, 11, 1, 0, 5, 250, 60, 0, 0, 99, 18, 7, 0, -1, -2, -3, -4, -5, -6, -7};
    for (int i = 0; i < 20; ++i)
        e->SetStoredValue(i, values[i]);
    e->SetSymbolRect(CRect(100, 200, 190, 290));
    e->SetPushArea(CRect(10, 20, 30, 40));
    e->SetAngle(90);
    e->SetScript(kContactScript);
    e->SetLabelRect(CRect(100, 180, 140, 195));
    e->SetSecondText("코일");
    e->AddPrimitive(CElectricObj::listState0, MakeRect(shapeLine, CRect(10, 45, 80, 45)));
    e->AddPrimitive(CElectricObj::listState1, MakeRect(shapeLine, CRect(10, 45, 80, 20)));
    e->AddPrimitive(CElectricObj::listTerminals, MakePlug(CRect(0, 40, 10, 50)));
    e->AddPrimitive(CElectricObj::listTerminals, MakePlug(CRect(80, 40, 90, 50)));
    e->BuildPorts();
    return e;
}

void PrimitiveRecord(Bytes& b, CRect pos, std::uint32_t penStyle, std::uint32_t penColour, std::uint32_t brushStyle,
                     std::uint16_t kind)
{
    b.Rect(pos.left, pos.top, pos.right, pos.bottom);
    b.U16(1).U32(penStyle).I32(1).I32(1).U32(penColour); // pen flag, pen
    b.U16(0).U32(brushStyle).U32(0xC0C0C0).I32(0);       // brush flag, brush
    b.I16(0);                                            // angle
    b.U16(kind).I32(16).I32(16);                         // kind, roundness
}

// The record of MakeContact, written from the record tables: class tags and object indices are
// counted together from 1 (1 the class CElectricObj, 2 the element, 3 CDrawRect, 4 and 5 its two
// objects, 6 CDrawPlug, 7 and 8 its objects).
std::vector<std::uint8_t> ContactRecord()
{
    Bytes b;
    b.NewClass("CElectricObj");
    b.Counted("K1");
    for (std::int32_t v : {3, 11, 1, 0, 5, 250, 60, 0, 0, 99, 18, 7, 0, -1, -2, -3, -4, -5, -6, -7})
        b.I32(v);
    b.Rect(100, 200, 190, 290);     // symbol rectangle
    b.Rect(10, 20, 30, 40);         // push area
    b.I32(90);                      // angle
    b.Counted(kContactScript);      // script
    b.Rect(100, 180, 140, 195);     // label rectangle
    b.Counted("\xC4\xDA\xC0\xCF");  // second text "코일" in code page 949
    b.U16(1).NewClass("CDrawRect"); // state-0 list
    PrimitiveRecord(b, CRect(10, 45, 80, 45), PS_SOLID, 0, BS_NULL, 1);
    b.U16(1).ClassRef(3); // state-1 list
    PrimitiveRecord(b, CRect(10, 45, 80, 20), PS_SOLID, 0, BS_NULL, 1);
    b.U16(2).NewClass("CDrawPlug"); // terminal list
    PrimitiveRecord(b, CRect(0, 40, 10, 50), PS_INSIDEFRAME, 0x0000FF, BS_SOLID, 5);
    b.ClassRef(6);
    PrimitiveRecord(b, CRect(80, 40, 90, 50), PS_INSIDEFRAME, 0x0000FF, BS_SOLID, 5);
    return b.data;
}

std::unique_ptr<CElectricObj> Load(const std::vector<std::uint8_t>& bytes, FakeElementDocument* doc)
{
    CArchive in(bytes);
    SetArchiveElementDocument(in, doc);
    std::unique_ptr<CObject> obj(in.ReadObject(RUNTIME_CLASS(CElectricObj)));
    EXPECT_TRUE(in.IsAtEnd());
    return std::unique_ptr<CElectricObj>(static_cast<CElectricObj*>(obj.release()));
}

std::vector<CPoint> PortPositions(const CElectricObj& e)
{
    std::vector<CPoint> out;
    for (int i = 0; i < e.GetTerminalCount(); ++i)
        out.push_back(e.GetTerminal(i)->GetPosition());
    return out;
}

// ------------------------------------------------------------------------------------------------
// Record

TEST(ElectricObjRecord, StoresTheFieldsInRecordOrder)
{
    auto e = MakeContact();
    CArchive out;
    out.WriteObject(e.get());
    EXPECT_EQ(out.GetBuffer(), ContactRecord());
}

TEST(ElectricObjRecord, LoadsAndStoresTheSameBytes)
{
    FakeElementDocument doc;
    auto e = Load(ContactRecord(), &doc);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetName(), "K1");
    EXPECT_EQ(e->GetSecondText(), "코일");
    EXPECT_EQ(e->GetCategory(), 3);
    EXPECT_EQ(e->GetType(), 18);
    EXPECT_EQ(e->GetStoredValue(19), -7);
    EXPECT_EQ(e->GetSymbolRect(), CRect(100, 200, 190, 290));
    EXPECT_EQ(e->GetPushArea(), CRect(10, 20, 30, 40));
    EXPECT_EQ(e->GetAngle(), 90);
    EXPECT_EQ(e->GetScript(), kContactScript);
    EXPECT_EQ(e->GetLabelRect(), CRect(100, 180, 140, 195));
    EXPECT_EQ(e->GetDocument(), &doc);
    EXPECT_EQ(e->GetPrimitiveList(0)->size(), 1u);
    EXPECT_EQ(e->GetPrimitiveList(1)->size(), 1u);
    EXPECT_EQ(e->GetPrimitiveList(2)->size(), 2u);
    EXPECT_EQ(e->GetPrimitiveList(2)->at(0)->GetDocument(), &doc);
    EXPECT_EQ(e->GetPrimitiveList(3), nullptr);

    CArchive out;
    out.WriteObject(e.get());
    EXPECT_EQ(out.GetBuffer(), ContactRecord());
}

TEST(ElectricObjRecord, LoadingBuildsOnePortPerPlugAtTheRotatedCentres)
{
    FakeElementDocument doc;
    auto e = Load(ContactRecord(), &doc);
    // Plug centres (5, 45) and (85, 45) turned by 90 degrees clockwise about (45, 45) are (45, 5)
    // and (45, 85), counted from the symbol origin (100, 200).
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{145, 205}, {145, 285}}));
    EXPECT_EQ(e->GetTerminal(1)->GetNumber(), 1);
    EXPECT_EQ(e->GetTerminal(1)->GetOwner(), e.get());
}

// Regression (found by fuzzing under UBSan): a plug or symbol near the end of the int range, as a
// damaged file may hold, overflowed the centre and position sums instead of keeping their value.
TEST(ElectricObjPorts, PlugsAtTheEndOfTheIntRangeKeepTheirCentres)
{
    auto e = std::make_unique<CElectricObj>();
    e->SetSymbolRect(CRect(0, 0, 90, 90));
    e->AddPrimitive(CElectricObj::listTerminals, MakePlug(CRect(INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 10)));
    e->BuildPorts();
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{INT_MAX - 5, INT_MIN + 5}}));
    // Moved further out, the terminal stays at the end of the range.
    e->MovePorts(100, -100);
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{INT_MAX, INT_MIN}}));
}

TEST(ElectricObjRecord, LoadingChoosesTheSoundByCategory)
{
    struct Case {
        std::int32_t category;
        const char* file;
        std::int32_t repeats;
    };
    const Case cases[] = {{1, "\\DXSOUND\\button_Down.wav", 0},
                          {2, "\\DXSOUND\\button_Down.wav", 0},
                          {9, "\\DXSOUND\\Motor.wav", 1},
                          {3, "", 0},
                          {7, "", 0}};
    for (const Case& c : cases) {
        auto e = MakeContact();
        e->SetCategory(c.category);
        CArchive out;
        out.WriteObject(e.get());
        auto loaded = Load(out.GetBuffer(), nullptr);
        EXPECT_EQ(loaded->GetSoundFile(), c.file) << c.category;
        EXPECT_EQ(loaded->GetSoundRepeats(), c.repeats) << c.category;
    }
}

TEST(ElectricObjRecord, RejectsBrokenLists)
{
    const std::vector<std::uint8_t> good = ContactRecord();
    // Offset of the state-1 list's count: everything up to the end of the first primitive.
    const std::size_t firstPrimitiveEnd = good.size() - (2 + 2 + 49) - (2 + 2 + 2 + 9 + 49) - (2 + 2 + 49) - 2 - 49;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        auto b = good;
        b.resize(b.size() - 10);
        cases.push_back({"truncated", b});
    }
    {
        // The state-1 list names the primitive of the state-0 list again (object 4).
        std::vector<std::uint8_t> b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(firstPrimitiveEnd));
        Bytes tail;
        tail.U16(1).U16(4).U16(0).U16(0);
        b.insert(b.end(), tail.data.begin(), tail.data.end());
        cases.push_back({"shared primitive", b});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(firstPrimitiveEnd));
        Bytes tail;
        tail.U16(1).U16(0).U16(0).U16(0);
        b.insert(b.end(), tail.data.begin(), tail.data.end());
        cases.push_back({"null entry", b});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(firstPrimitiveEnd));
        Bytes tail;
        tail.U16(1).ClassRef(1); // an element where a primitive belongs
        b.insert(b.end(), tail.data.begin(), tail.data.end());
        cases.push_back({"element in a symbol list", b});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(firstPrimitiveEnd));
        Bytes tail;
        tail.U16(0xFFFF).U32(100000); // more entries than bytes
        b.insert(b.end(), tail.data.begin(), tail.data.end());
        cases.push_back({"count beyond the record", b});
    }
    for (const Case& c : cases) {
        CArchive in(c.bytes);
        EXPECT_THROW(delete in.ReadObject(RUNTIME_CLASS(CElectricObj)), CArchiveException) << c.what;
    }
}

// ------------------------------------------------------------------------------------------------
// Construction, copies and moves

TEST(ElectricObj, StartsUnclassifiedWithDefaultRectangles)
{
    CElectricObj e;
    EXPECT_EQ(e.GetCategory(), 256);
    EXPECT_EQ(e.IsTripped(), 0);
    EXPECT_EQ(e.GetSymbolRect(), CRect(0, 0, 90, 90));
    EXPECT_EQ(e.GetLabelRect(), CRect(0, 0, 90, 90));
    EXPECT_EQ(e.GetPushArea(), CRect(0, 0, 0, 0));
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(e.GetScriptVariable(i), -1);
}

TEST(ElectricObj, CloneCopiesRatingsScriptAndPrimitivesButNotNames)
{
    FakeElementDocument doc;
    auto e = MakeContact();
    e->SetInitialState(1);
    auto copy = e->Clone(&doc);
    EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CElectricObj));
    EXPECT_EQ(copy->GetName(), "");
    EXPECT_EQ(copy->GetSecondText(), "");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(copy->GetStoredValue(i), e->GetStoredValue(i)) << i;
    EXPECT_EQ(copy->GetInitialState(), 1);
    EXPECT_EQ(copy->GetScript(), e->GetScript());
    EXPECT_EQ(copy->GetSymbolRect(), e->GetSymbolRect());
    EXPECT_EQ(copy->GetPushArea(), e->GetPushArea());
    EXPECT_EQ(copy->GetAngle(), 90);
    EXPECT_EQ(copy->GetLabelRect(), CRect(0, 0, 0, 0));
    EXPECT_EQ(copy->GetCachedBoundingRect(), e->GetBoundingRect());
    EXPECT_EQ(copy->GetDocument(), &doc);
    ASSERT_EQ(copy->GetPrimitiveList(2)->size(), 2u);
    EXPECT_NE(copy->GetPrimitiveList(2)->at(0).get(), e->GetPrimitiveList(2)->at(0).get());
    EXPECT_EQ(copy->GetPrimitiveList(2)->at(1)->m_position, CRect(80, 40, 90, 50));
    EXPECT_EQ(copy->GetPrimitiveList(2)->at(1)->GetDocument(), &doc);
    // Unrotated plug centres from the page origin until the copy is moved.
    EXPECT_EQ(PortPositions(*copy), (std::vector<CPoint>{{5, 45}, {85, 45}}));
    EXPECT_EQ(copy->GetPrevSibling(), nullptr);
}

TEST(ElectricObj, CloneTreeCopiesChildrenAndTheirSiblings)
{
    auto root = MakeContact();
    auto child = MakeContact();
    auto sibling = MakeContact();
    sibling->SetAngle(180);
    child->SetNextSibling(sibling.get());
    sibling->SetPrevSibling(child.get());
    root->SetFirstChild(child.get());
    auto copy = root->CloneTree(nullptr);
    CElectricObj* c1 = copy->GetFirstChild();
    ASSERT_NE(c1, nullptr);
    EXPECT_NE(c1, child.get());
    CElectricObj* c2 = c1->GetNextSibling();
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->GetAngle(), 180);
    EXPECT_EQ(c2->GetPrevSibling(), c1);
    EXPECT_EQ(c2->GetNextSibling(), nullptr);
    EXPECT_EQ(copy->GetNextSibling(), nullptr);
    delete c2;
    delete c1;
}

TEST(ElectricObj, RotatesInStepsOfNinety)
{
    struct Case {
        int direction;
        std::int32_t angles[4];
    };
    const Case cases[] = {{1, {-90, -180, -270, 0}}, {0, {90, 180, 270, 0}}};
    for (const Case& c : cases) {
        auto e = MakeContact();
        e->SetAngle(0);
        for (std::int32_t expected : c.angles) {
            e->Rotate(c.direction);
            EXPECT_EQ(e->GetAngle(), expected) << c.direction;
            EXPECT_EQ(e->GetCachedBoundingRect(), e->GetBoundingRect());
        }
        EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{105, 245}, {185, 245}}));
    }
    auto plc = MakeContact();
    plc->SetCategory(circuit::kCatPlc);
    plc->Rotate(1);
    EXPECT_EQ(plc->GetAngle(), 90);
}

TEST(ElectricObj, MovesAndOffsetsCarryThePorts)
{
    FakeElementDocument doc;
    FakeElementView view(&doc);
    auto e = MakeContact();
    e->SetDocument(&doc);
    e->SetAngle(0);
    e->MoveTo(CRect(100, 200, 190, 290), &view); // the same rectangle: nothing happens
    EXPECT_EQ(view.objectInvalidations, 0);
    EXPECT_FALSE(doc.modified);

    e->MoveTo(CRect(300, 400, 390, 490), &view);
    EXPECT_EQ(view.objectInvalidations, 2);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{305, 445}, {385, 445}}));
    EXPECT_EQ(e->GetTerminal(0)->GetOriginX(), 300);

    // A pasted copy is shifted by (10, 10) and its ports go with it.
    auto copy = e->Clone(&doc);
    copy->Offset(10, 10);
    EXPECT_EQ(copy->GetSymbolRect(), CRect(310, 410, 400, 500));
    EXPECT_EQ(PortPositions(*copy), (std::vector<CPoint>{{315, 455}, {395, 455}}));

    e->MoveLabelTo(CRect(1, 2, 3, 4), nullptr);
    EXPECT_EQ(e->GetLabelRect(), CRect(1, 2, 3, 4));
    e->Invalidate();
    ASSERT_FALSE(doc.updates.empty());
    EXPECT_EQ(doc.updates.back(), (std::pair<int, CObject*>(1, e.get())));
}

// ------------------------------------------------------------------------------------------------
// Geometry

TEST(ElectricObj, BoundingRectCoversRestAndTerminalPrimitivesTurned)
{
    struct Case {
        int angle;
        CRect expected;
    };
    // Rest line (10, 45)-(80, 45) and plugs (0, 40, 10, 50) and (80, 40, 90, 50).
    const Case cases[] = {{0, CRect(0, 40, 90, 50)},
                          {90, CRect(40, 0, 50, 90)},
                          {-90, CRect(40, 0, 50, 90)},
                          {180, CRect(0, 40, 90, 50)}};
    for (const Case& c : cases) {
        auto e = MakeContact();
        e->SetAngle(c.angle);
        EXPECT_EQ(e->GetBoundingRect(), c.expected) << c.angle;
    }
    CElectricObj empty;
    EXPECT_EQ(empty.GetBoundingRect(), CRect(INT_MAX, INT_MAX, -INT_MAX, -INT_MAX));
    EXPECT_FALSE(empty.Intersects(CRect(-1000, -1000, 1000, 1000)));
    EXPECT_FALSE(empty.HitTest(45, 45));
}

// An object without primitives has the empty bounding sentinel: the area of its selection marks is
// its label's alone, not the whole plane that the normalised sentinel spans (whose growing overflowed).
TEST(ElectricObj, TrackerAreaOfAnObjectWithoutPrimitivesIsItsLabelsAlone)
{
    CElectricObj empty;
    empty.SetLabelRect(CRect(0, 0, 4, 4)); // narrower than a label that shows marks
    EXPECT_EQ(empty.TrackerArea(400), CRect());
    empty.SetLabelRect(CRect(10, 20, 50, 30));
    // At 400 %: 3 + 2 units out, the pen's one unit, one unit of rounding.
    EXPECT_EQ(empty.TrackerArea(400), CRect(3, 13, 57, 37));
    // A wire just started has no points yet: its own empty box is one short of the element's.
    CWireObj wire;
    wire.SetLabelRect(CRect(0, 0, 4, 4));
    EXPECT_EQ(wire.TrackerArea(400), CRect());
}

TEST(ElectricObj, HitTestsUseTheCurrentStateAndTheTerminals)
{
    struct Case {
        std::int32_t state;
        int x, y;
        bool hit;
        const char* what;
    };
    // Angle 0, origin (100, 200): rest line y = 245 from x 110 to 180; closed line slants to (180, 220).
    const Case cases[] = {
        {0, 150, 245, true, "on the rest line"},
        {0, 150, 260, false, "below the rest line"},
        {0, 104, 244, true, "on the first plug"},
        {1, 145, 232, true, "middle of the closed line"},
        {0, 145, 232, false, "closed line not drawn at rest"},
        {0, 300, 300, false, "far away"},
    };
    for (const Case& c : cases) {
        auto e = MakeContact();
        e->SetAngle(0);
        e->SetState(c.state);
        EXPECT_EQ(e->HitTest(c.x, c.y), c.hit) << c.what;
    }
}

TEST(ElectricObj, PushAreaLabelLibraryCellAndBandTests)
{
    auto e = MakeContact();
    e->SetAngle(0);
    e->SetState(0);
    // Push area (10, 20, 30, 40) moved to the origin (100, 200).
    EXPECT_TRUE(e->HitTestPushArea(115, 225));
    EXPECT_FALSE(e->HitTestPushArea(131, 225));
    EXPECT_TRUE(e->HitTestPushArea(150, 245)); // on the symbol
    EXPECT_TRUE(e->HitTestLabel(139, 194));
    EXPECT_FALSE(e->HitTestLabel(140, 195));
    EXPECT_TRUE(e->HitTestLabel(99, 179)); // the 2 x 2 square reaches in
    // Library row 2: symbol rectangle moved by (60, 180).
    EXPECT_TRUE(e->HitTestLibraryCell(2, 160, 380));
    EXPECT_FALSE(e->HitTestLibraryCell(2, 159, 380));
    // Bounding rectangle (0, 40, 90, 50) at (100, 200) is (100, 240, 190, 250).
    EXPECT_TRUE(e->Intersects(CRect(180, 245, 500, 500)));
    EXPECT_TRUE(e->Intersects(CRect(500, 500, 180, 245))); // unnormalised band
    EXPECT_FALSE(e->Intersects(CRect(0, 0, 100, 240)));
    EXPECT_EQ(e->SelectGrip(150, 245), 0);
}

// ------------------------------------------------------------------------------------------------
// Script step

struct ElectricObjScript : ::testing::Test {
    CScriptHost host;
    std::unique_ptr<CElectricObj> MakeScripted(const std::string& script)
    {
        auto e = MakeContact();
        e->SetScriptHost(&host);
        e->SetScript(script);
        return e;
    }
};

TEST_F(ElectricObjScript, EmptyScriptPassesNothingAndChangesNothing)
{
    auto e = MakeScripted("");
    e->SetPresentVoltage(220);
    e->SetPresentCurrent(4);
    e->SetScriptVariable(3, 2);
    EXPECT_EQ(e->RunScript(e->GetTerminal(0), 0), -1);
    EXPECT_EQ(e->GetPresentVoltage(), 220);
    EXPECT_EQ(e->GetPresentCurrent(), 4);
    EXPECT_EQ(e->GetScriptVariable(3), 2);
}

TEST_F(ElectricObjScript, ScriptDecidesTheLeavingTerminal)
{
    struct Case {
        const char* script;
        std::int32_t stepState;
        int terminal;
        std::int32_t phase;
        int expected;
    };
    const Case cases[] = {
        {kContactScript, 1, 0, 0, 1},
        {kContactScript, 0, 0, 0, -1},
        {kContactScript, 0, 1, circuit::kNoPhase, 0},
        {"return 255", 0, 0, 2, 255},
        {"return 255", 0, 0, circuit::kNoPhase, -1}, // the static wiring names a terminal or none
        {"return 2", 0, 0, 0, -1},                   // the contact has two terminals
        {"return -7", 0, 0, 0, -1},
        {"while true do end", 1, 0, 0, -1},
        {"return terminal", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        auto e = MakeScripted(c.script);
        e->SetStepState(c.stepState);
        EXPECT_EQ(e->RunScript(e->GetTerminal(c.terminal), c.phase), c.expected) << c.script;
        EXPECT_EQ(e->GetScriptResult(), c.expected) << c.script;
    }
}

TEST_F(ElectricObjScript, ScriptSeesTheBlockAndWritesBackItsPart)
{
    auto e = MakeScripted("assert(state == 1 and terminal == 1 and power == 60 and max_current == 5)\n"
                          "assert(max_voltage == 250 and voltage_in == 220 and current_in == 4 and phase == 2)\n"
                          "assert(var[0] == -1 and var[10] == 9)\n"
                          "state = 0; voltage = 110; current = 3; var[3] = 2; return 0");
    e->SetStepState(1);
    e->SetPresentVoltage(220);
    e->SetPresentCurrent(4);
    e->SetScriptVariable(10, 9);
    EXPECT_EQ(e->RunScript(e->GetTerminal(1), 2), 0);
    EXPECT_EQ(e->GetStepState(), 0);
    EXPECT_EQ(e->GetPresentVoltage(), 110);
    EXPECT_EQ(e->GetPresentCurrent(), 3);
    EXPECT_EQ(e->GetScriptVariable(3), 2);
}

TEST_F(ElectricObjScript, StaticQueryRecordsPartners)
{
    auto e = MakeScripted(kContactScript);
    e->ResetForSimulation();
    EXPECT_EQ(e->GetTerminal(0)->GetPartner(), e->GetTerminal(1));
    EXPECT_EQ(e->GetTerminal(1)->GetPartner(), e->GetTerminal(0));
    auto none = MakeScripted("return NONE");
    none->ResetForSimulation();
    EXPECT_EQ(none->GetTerminal(0)->GetPartner(), nullptr);
}

TEST_F(ElectricObjScript, ResetsClearVariablesEveryStepAndStoppedStarDeltaMotors)
{
    auto e = MakeScripted("");
    e->SetScriptVariable(3, 0);
    e->SetMeasurePhase1(2);
    e->ResetMeasureTerminals();
    EXPECT_EQ(e->GetScriptVariable(3), -1);
    EXPECT_EQ(e->GetScriptResult(), -1);
    EXPECT_EQ(e->GetMeasurePhase1(), -1);

    struct Case {
        std::int32_t category, type, accumulator;
        bool cleared;
    };
    const Case cases[] = {{9, 29, 0, true}, {9, 29, 1, false}, {9, 26, 0, false}, {3, 29, 0, false}};
    for (const Case& c : cases) {
        e->SetCategory(c.category);
        e->SetType(c.type);
        e->SetAccumulator(c.accumulator);
        e->SetScriptVariable(5, 1);
        e->SyncPoweredHistory();
        EXPECT_EQ(e->GetScriptVariable(5), c.cleared ? -1 : 1) << c.category << "/" << c.type;
    }
}

// ------------------------------------------------------------------------------------------------
// Free shapes

TEST(ElectricObjShape, AddShapeStartsAnEmptyDecoratedPrimitive)
{
    auto e = MakeContact();
    e->SetCategory(circuit::kCatShape);
    e->AddShape(shapeRectangle, 40, 50);
    EXPECT_EQ(e->GetSymbolRect(), CRect(40, 50, 40, 50));
    EXPECT_TRUE(e->GetPrimitiveList(1)->empty());
    EXPECT_TRUE(e->GetPrimitiveList(2)->empty());
    // The contact's own line is still first in the list, so the shape is that line.
    EXPECT_EQ(e->GetPrimitiveList(0)->size(), 2u);

    CElectricObj shape;
    shape.SetCategory(circuit::kCatShape);
    shape.AddShape(shapeEllipse, 40, 50);
    ASSERT_NE(shape.GetShape(), nullptr);
    EXPECT_NE(dynamic_cast<CDrawDecoRect*>(shape.GetShape()), nullptr);
    EXPECT_EQ(shape.GetShape()->GetShape(), shapeEllipse);
    EXPECT_EQ(shape.GetShape()->m_position, CRect());
}

TEST(ElectricObjShape, HandlesResizeTheSymbolAndThePrimitive)
{
    struct Case {
        int kind;
        int handle;
        int x, y;
        CRect symbol;
        CRect position;
    };
    // Shape at (40, 50, 100, 90).
    const Case cases[] = {
        {shapeRectangle, 1, 30, 40, CRect(30, 40, 100, 90), CRect(0, 0, 70, 50)},
        {shapeRectangle, 4, 120, 0, CRect(40, 50, 120, 90), CRect(0, 0, 80, 40)},
        {shapeRectangle, 7, 20, 95, CRect(20, 50, 100, 95), CRect(0, 0, 80, 45)},
        {shapeLine, 2, 110, 99, CRect(40, 50, 110, 99), CRect(0, 0, 70, 49)},         // handle 2 of a line is its end
        {shapeRectangle, 1, 120, 100, CRect(120, 100, 100, 90), CRect(20, 10, 0, 0)}, // turned inside out
    };
    for (const Case& c : cases) {
        CElectricObj shape;
        shape.SetCategory(circuit::kCatShape);
        shape.AddShape(c.kind, 40, 50);
        shape.SetSymbolRect(CRect(40, 50, 100, 90));
        FakeElementView view;
        shape.MoveShapeHandle(c.handle, c.x, c.y, &view);
        EXPECT_EQ(shape.GetSymbolRect(), c.symbol) << c.kind << "/" << c.handle;
        EXPECT_EQ(shape.GetShape()->m_position, c.position) << c.kind << "/" << c.handle;
        EXPECT_EQ(view.repaints, 1);
    }
    CElectricObj notAShape;
    EXPECT_EQ(notAShape.HitTestShape(0, 0, nullptr, true), 0);
    EXPECT_FALSE(notAShape.GetShapeHandleCursor(1).has_value());
}

// ------------------------------------------------------------------------------------------------
// Editing entry points

TEST(ElectricObjEdit, PropertiesOpenTheDialogOfTheCategory)
{
    struct Case {
        std::int32_t category;
        std::vector<ElementDialog> dialogs;
    };
    const Case cases[] = {
        {4, {ElementDialog::timer}},    {5, {ElementDialog::counter}},  {19, {ElementDialog::general}}, {257, {}},
        {7, {ElementDialog::property}}, {3, {ElementDialog::property}},
    };
    for (const Case& c : cases) {
        FakeElementDocument doc;
        FakeElementView view(&doc);
        auto e = MakeContact();
        e->SetDocument(&doc);
        e->SetCategory(c.category);
        e->EditProperties(&view);
        EXPECT_EQ(view.dialogs, c.dialogs) << c.category;
        EXPECT_EQ(doc.modified, !c.dialogs.empty()) << c.category;
        EXPECT_EQ(view.repaints, c.dialogs.empty() ? 0 : 1) << c.category;
    }
    // Cancel changes nothing.
    FakeElementDocument doc;
    FakeElementView view(&doc);
    view.dialogAnswer = false;
    auto e = MakeContact();
    e->SetDocument(&doc);
    e->EditProperties(&view);
    EXPECT_FALSE(doc.modified);
    EXPECT_EQ(view.repaints, 0);
}

TEST(ElectricObjEdit, TextShapeEditsInPlace)
{
    FakeElementView view;
    CElectricObj shape;
    shape.SetCategory(circuit::kCatShape);
    shape.AddShape(shapeText, 70, 60);
    static_cast<CDrawDecoRect*>(shape.GetShape())->m_strCaption = "전원";
    shape.SetSymbolRect(CRect(90, 80, 70, 60));
    shape.EditProperties(&view);
    EXPECT_TRUE(view.dialogs.empty());
    EXPECT_EQ(view.textEditAt, CPoint(70, 60));
    EXPECT_EQ(view.textEdited, "전원");
}

TEST(ElectricObjEdit, InputSettingOfSensors)
{
    struct Case {
        std::int32_t category, type;
        std::vector<ElementDialog> dialogs;
    };
    const Case cases[] = {
        {1, 36, {ElementDialog::floatlessLevel}},
        {1, 37, {ElementDialog::temperature}},
        {7, 10, {ElementDialog::sensorInput}},
        {7, 11, {ElementDialog::sensorInput}},
        {7, 12, {}},
        {1, 5, {}},
    };
    for (const Case& c : cases) {
        FakeElementDocument doc;
        FakeElementView view(&doc);
        auto e = MakeContact();
        e->SetDocument(&doc);
        e->SetCategory(c.category);
        e->SetType(c.type);
        e->EditInputSetting(&view);
        EXPECT_EQ(view.dialogs, c.dialogs) << c.category << "/" << c.type;
        EXPECT_FALSE(doc.modified);
        EXPECT_EQ(view.repaints, 0);
    }
}

// ------------------------------------------------------------------------------------------------
// Painting

struct ElectricObjPainting : ::testing::Test {
    void SetUp() override { EnsureQtApplication(); }
    CRecordingPaintDevice device{1000, 1000};
};

TEST_F(ElectricObjPainting, EditorPaintingDrawsRestSymbolPlugsNameAndFrame)
{
    auto e = MakeContact();
    e->SetAngle(0);
    FakeElementView view;
    view.selected = e.get();
    {
        QPainter p(&device);
        e->Draw(p, &view);
    }
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 1u) << device.Dump();
    EXPECT_EQ(lines[0].points[0], QPointF(110, 245));
    EXPECT_EQ(lines[0].points[1], QPointF(180, 245));
    EXPECT_EQ(lines[0].pen.color(), QColor(0, 0, 0));
    // Two red plugs, then eight tracker corners (symbol box and label).
    const auto ellipses = device.OfKind(Kind::ellipse);
    ASSERT_EQ(ellipses.size(), 2u + 8u) << device.Dump();
    EXPECT_EQ(ellipses[0].rect, QRectF(100, 240, 10, 10));
    EXPECT_EQ(ellipses[0].pen.color(), QColor(255, 0, 0));
    // Bounding (100, 240, 190, 250) enlarged by 3: corner circles around (97, 237) and so on.
    EXPECT_EQ(ellipses[2].rect, QRectF(95, 235, 4, 4));
    EXPECT_EQ(ellipses[4].rect, QRectF(191, 251, 4, 4));
    EXPECT_EQ(ellipses[2].pen.color(), QColor(0xE6, 0x78, 0x00));
    // Label (100, 180, 140, 195) enlarged by 3.
    EXPECT_EQ(ellipses[6].rect, QRectF(95, 175, 4, 4));
    EXPECT_EQ(device.AllText(), "K1");
    EXPECT_EQ(device.OfKind(Kind::text)[0].pen.color(), QColor(0, 0, 255));
}

TEST_F(ElectricObjPainting, PrintingDrawsNeitherPlugsNorFrame)
{
    auto e = MakeContact();
    FakeElementView view;
    view.selected = e.get();
    view.printing = true;
    {
        QPainter p(&device);
        e->Draw(p, &view);
    }
    EXPECT_EQ(device.Count(Kind::ellipse), 0u) << device.Dump();
    EXPECT_EQ(device.Count(Kind::line), 1u);
}

TEST_F(ElectricObjPainting, RotatedSymbolIsTurnedAboutTheCellCentre)
{
    auto e = MakeContact(); // 90 degrees
    {
        QPainter p(&device);
        e->DrawPrimitiveList(CElectricObj::listState0, p, e->GetSymbolRect(), nullptr);
    }
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 1u);
    // (110, 245) and (180, 245) turned about (145, 245).
    EXPECT_NEAR(lines[0].points[0].x(), 145, 1e-6);
    EXPECT_NEAR(lines[0].points[0].y(), 210, 1e-6);
    EXPECT_NEAR(lines[0].points[1].x(), 145, 1e-6);
    EXPECT_NEAR(lines[0].points[1].y(), 280, 1e-6);
}

TEST_F(ElectricObjPainting, SimulationChoosesTheListByCategoryAndState)
{
    struct Case {
        std::int32_t category, initial, state, powered;
        int expectedEndY;
        QColor colour;
        const char* what;
    };
    // The rest line ends at y 245, the other-state line at y 220 (angle 0, origin (100, 200)).
    const Case cases[] = {
        {3, 0, 0, 1, 245, QColor(0, 0, 0), "open contact at rest"},
        {3, 0, 1, 1, 220, QColor(255, 0, 0), "closed contact, highlighted by its state"},
        {3, 1, 1, 0, 245, QColor(0, 0, 0), "normally closed at rest, unpowered"},
        {3, 1, 1, 1, 245, QColor(255, 0, 0), "normally closed at rest, powered"},
        {3, 1, 0, 1, 220, QColor(0, 0, 0), "normally closed, opened"},
        {7, 0, 0, 1, 220, QColor(255, 0, 0), "powered coil"},
        {7, 1, 0, 1, 245, QColor(255, 0, 0), "powered coil of initial state 1"},
        {2, 0, 1, 0, 220, QColor(0, 0, 0), "switch operated"},
        {2, 1, 1, 0, 245, QColor(0, 0, 0), "normally closed switch at rest"},
        {15, 0, 1, 1, 245, QColor(255, 0, 0), "terminal block"},
    };
    for (const Case& c : cases) {
        auto e = MakeContact();
        e->SetAngle(0);
        e->SetCategory(c.category);
        e->SetInitialState(c.initial);
        e->SetState(c.state);
        e->SetPowered(c.powered);
        device.Clear();
        {
            QPainter p(&device);
            e->DrawSimulation(p, nullptr);
        }
        const auto lines = device.OfKind(Kind::line);
        ASSERT_EQ(lines.size(), 1u) << c.what << device.Dump();
        EXPECT_EQ(lines[0].points[1].y(), c.expectedEndY) << c.what;
        EXPECT_EQ(lines[0].pen.color(), c.colour) << c.what;
        EXPECT_EQ(device.Count(Kind::ellipse), 0u) << c.what; // no plugs while simulating
    }
    auto other = MakeContact();
    other->SetCategory(256);
    device.Clear();
    {
        QPainter p(&device);
        other->DrawSimulation(p, nullptr);
    }
    EXPECT_EQ(device.Count(Kind::line), 0u);
    EXPECT_EQ(device.AllText(), "K1");
}

std::unique_ptr<CElectricObj> MakeMotor()
{
    auto e = std::make_unique<CElectricObj>();
    e->SetCategory(circuit::kCatMotor);
    e->SetSymbolRect(CRect(100, 200, 190, 290));
    e->AddPrimitive(0, MakeRect(shapeEllipse, CRect(20, 20, 70, 70)));
    e->AddPrimitive(1, MakeRect(shapeEllipse, CRect(20, 20, 70, 70)));
    return e;
}

TEST_F(ElectricObjPainting, MotorMarkTurnsWithTheTickAndShowsTheDirection)
{
    struct Case {
        std::int32_t direction;
        std::int32_t tick;
        QPolygonF mark;
        double arrowDx;
    };
    // Ellipse (120, 220, 170, 270) shrunk by 3: (123, 223, 167, 267), centre (145, 245), w 44, E = 267.
    const QPolygonF even{QPointF(135, 240), QPointF(155, 250), QPointF(155, 240), QPointF(135, 250)};
    const QPolygonF odd{QPointF(140, 235), QPointF(150, 235), QPointF(140, 255), QPointF(150, 255)};
    const Case cases[] = {{0, 0, even, 3}, {2, 1, odd, 3}, {1, 2, even, -3}};
    for (const Case& c : cases) {
        auto e = MakeMotor();
        e->SetScriptVariable(3, c.direction);
        FakeElementView view;
        view.tick = c.tick;
        device.Clear();
        {
            QPainter p(&device);
            e->DrawSimulation(p, &view);
        }
        const auto polygons = device.OfKind(Kind::polygon);
        ASSERT_EQ(polygons.size(), 1u) << device.Dump();
        EXPECT_EQ(polygons[0].localPoints, c.mark);
        EXPECT_EQ(polygons[0].brush.color(), QColor(255, 0, 0, 51));
        const auto lines = device.OfKind(Kind::line);
        ASSERT_EQ(lines.size(), 2u) << device.Dump();
        EXPECT_EQ(lines[0].points[0], QPointF(145, 267));
        EXPECT_EQ(lines[0].points[1], QPointF(145 + c.arrowDx, 270));
        EXPECT_EQ(lines[1].points[1], QPointF(145 + c.arrowDx, 264));
        EXPECT_EQ(e->GetPowered(), 1);
    }
}

TEST_F(ElectricObjPainting, MotorThatDoesNotTurnDrawsNoMarkAndIsUnpowered)
{
    auto e = MakeMotor();
    e->SetPowered(1);
    {
        QPainter p(&device);
        e->DrawSimulation(p, nullptr);
    }
    EXPECT_EQ(device.Count(Kind::polygon), 0u);
    EXPECT_EQ(device.Count(Kind::line), 0u);
    EXPECT_EQ(e->GetPowered(), 0);
    EXPECT_EQ(device.Count(Kind::ellipse), 1u); // the motor circle itself
}

TEST_F(ElectricObjPainting, TrippedElementShowsTheCrossAndNoOverlay)
{
    auto e = MakeMotor();
    e->SetScriptVariable(3, 0);
    e->SetTripped(1);
    {
        QPainter p(&device);
        e->DrawSimulation(p, nullptr);
    }
    EXPECT_EQ(device.Count(Kind::polygon), 0u) << device.Dump();
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 2u);
    // Bounding (20, 20, 70, 70) at (100, 200).
    EXPECT_EQ(lines[0].points[0], QPointF(120, 220));
    EXPECT_EQ(lines[0].points[1], QPointF(170, 270));
    EXPECT_EQ(lines[1].points[0], QPointF(170, 220));
    EXPECT_EQ(lines[1].points[1], QPointF(120, 270));
    EXPECT_EQ(lines[0].pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(lines[0].pen.widthF(), 3.0);
}

TEST_F(ElectricObjPainting, TimerValueBoxStaysUprightOnATurnedSymbol)
{
    auto e = MakeMotor();
    e->SetCategory(circuit::kCatTimer);
    e->SetType(circuit::kTypeOnDelayTimer);
    e->SetAngle(90);
    e->SetAccumulator(12);
    {
        QPainter p(&device);
        e->DrawSimulation(p, nullptr);
    }
    const auto rects = device.OfKind(Kind::rect);
    ASSERT_EQ(rects.size(), 1u) << device.Dump();
    // Centre (145, 245): box from (115, 235), two characters wide (16), down to y 245.
    EXPECT_EQ(rects[0].rect, QRectF(115, 235, 16, 10));
    EXPECT_TRUE(rects[0].transform.isIdentity());
    EXPECT_EQ(rects[0].pen.color(), QColor(0, 0, 255));
    EXPECT_EQ(device.AllText(), "12");
    // The symbol itself is turned.
    const auto ellipses = device.OfKind(Kind::ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_FALSE(ellipses[0].transform.isIdentity());
}

TEST(ElectricObjPaint, AmmeterTextFollowsTheRange)
{
    struct Case {
        std::int32_t hundredths;
        const char* text;
    };
    const Case cases[] = {{0, "0.00"},       {9999, "99.99"},   {10000, " 100"},
                          {999999, "10000"}, {1000000, "OVER"}, {123, "1.23"}};
    for (const Case& c : cases)
        EXPECT_EQ(CElectricObj::FormatAmmeterValue(c.hundredths), c.text) << c.hundredths;
}

TEST_F(ElectricObjPainting, MetersWriteTheirValueOnRectanglePrimitives)
{
    struct Case {
        std::int32_t category;
        std::int32_t current, voltage;
        const char* text;
    };
    const Case cases[] = {{circuit::kCatAmmeter, 250, 0, "2.50"}, {circuit::kCatVoltmeter, 0, 220, "220"}};
    for (const Case& c : cases) {
        auto e = std::make_unique<CElectricObj>();
        e->SetCategory(c.category);
        e->SetSymbolRect(CRect(100, 200, 190, 290));
        e->AddPrimitive(0, MakeRect(shapeRectangle, CRect(30, 30, 60, 50)));
        e->AddPrimitive(0, MakeRect(shapeLine, CRect(0, 45, 30, 45)));
        e->SetPresentCurrent(c.current);
        e->SetPresentVoltage(c.voltage);
        device.Clear();
        {
            QPainter p(&device);
            e->DrawSimulation(p, nullptr);
        }
        const auto texts = device.OfKind(Kind::text);
        ASSERT_EQ(texts.size(), 1u) << device.Dump();
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].pen.color(), QColor(0, 0, 0));
    }
}

TEST_F(ElectricObjPainting, LibraryRowAndSelection)
{
    auto e = MakeContact();
    e->SetAngle(0);
    e->SetSymbolRect(CRect(0, 0, 90, 90));
    {
        QPainter p(&device);
        e->DrawInLibrary(p, 1, nullptr);
        e->DrawLibrarySelection(1, p);
    }
    const auto lines = device.OfKind(Kind::line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], QPointF(70, 135)); // moved by (60, 90)
    EXPECT_EQ(device.Count(Kind::ellipse), 2u);
    EXPECT_EQ(device.AllText(), "");
    const auto rects = device.OfKind(Kind::rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, QRectF(63, 90, 90, 90));
    EXPECT_EQ(rects[0].pen.style(), Qt::DotLine);
    EXPECT_EQ(rects[0].pen.color(), QColor(225, 0, 0));

    device.Clear();
    e->SetPowered(1);
    {
        QPainter p(&device);
        e->DrawInLibrary(p, 1, nullptr);
    }
    EXPECT_TRUE(device.Items().empty());
}

// ------------------------------------------------------------------------------------------------
// Export

TEST(ElectricObjExport, WritesNameThenOneBlockOfRestAndTerminalPrimitives)
{
    auto e = MakeContact();
    e->SetColor(0x123456);
    RecordingOutput out;
    FakeTransform blockTransform;
    FakeTransform page;
    page.block = &blockTransform;
    EXPECT_EQ(e->WriteDxf(out, CRect(0, 0, 1000, 800), &page), 1);
    ASSERT_GE(out.calls.size(), 3u);
    EXPECT_EQ(out.calls[0], "deferred K1 ObjectName " + std::to_string(0xFF0000));
    EXPECT_EQ(out.calls[1], "block K1 " + std::to_string(0x123456) + " 100,200,190,290 90");
    // Rest line and the two plugs, not the other-state line.
    EXPECT_EQ(out.calls.size(), 6u);
    EXPECT_EQ(std::count(out.calls.begin(), out.calls.end(), "ellipse"), 2);
    EXPECT_EQ(out.calls.back(), "end");
    EXPECT_EQ(blockTransform.width, 90);
    EXPECT_EQ(blockTransform.height, 90);
    out.answer = 0;
    EXPECT_EQ(e->WriteDxf(out, CRect(0, 0, 1000, 800), &page), 0);
}

} // namespace

// A view that writes thousands of names sets their font once beforehand; a name then writes the
// same pixels as on a painter with any other font, pen and brush, and leaves each as it found it.
TEST(ElectricObjName, SamePixelsWhetherOrNotThePainterHasTheNameFontAndLeavesThePainterAsItWas)
{
    EnsureQtApplication();
    CElectricObj element;
    element.SetName("MC1");
    element.SetLabelRect(CRect(20, 30, 60, 45));
    auto paint = [&](bool primed, QFont* fontAfter, QPen* penAfter, QBrush* brushAfter) {
        QImage image(120, 90, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter g(&image);
        g.scale(1.2, 1.2);
        if (primed)
            g.setFont(CElectricObj::NameFont());
        else
            g.setFont(QFont(QStringLiteral("Serif"), 20));
        g.setPen(QPen(Qt::red, 3));
        g.setBrush(Qt::green);
        const QFont font = g.font();
        element.DrawName(g);
        element.DrawName(g); // the second time with the layout it kept
        *fontAfter = g.font();
        *penAfter = g.pen();
        *brushAfter = g.brush();
        EXPECT_EQ(*fontAfter, font);
        return image;
    };
    QFont font;
    QPen pen;
    QBrush brush;
    const QImage plain = paint(false, &font, &pen, &brush);
    EXPECT_EQ(pen, QPen(Qt::red, 3));
    EXPECT_EQ(brush, QBrush(Qt::green));
    const QImage primed = paint(true, &font, &pen, &brush);
    EXPECT_EQ(font, CElectricObj::NameFont());
    EXPECT_EQ(pen, QPen(Qt::red, 3));
    EXPECT_EQ(brush, QBrush(Qt::green));
    EXPECT_EQ(plain, primed);
    // Something was written, in the names' blue.
    bool blue = false;
    for (int y = 0; y < primed.height() && !blue; ++y)
        for (int x = 0; x < primed.width() && !blue; ++x)
            blue = qBlue(primed.pixel(x, y)) > 200 && qRed(primed.pixel(x, y)) < 100;
    EXPECT_TRUE(blue);
}
