/*
 * Checks the element's stored record, its copies and moves, its geometry, its script step and its
 * editing calls without painting anything. A record assembled byte by byte is the reference: the
 * fixture's contact must store exactly these bytes, and loading them must give back the same
 * fields, primitives and terminals. Terminal positions are compared in page coordinates after
 * loading, cloning, turning and moving, since they are derived from the plugs and have to follow
 * the symbol. The script tests share one host, set the step's inputs on the element, run the
 * script and then read what it wrote back. Views and documents are fakes that count repaints,
 * dialogs and changes.
 */
#include "model/CElectricObj.h"

#include "tests/model/ElectricObjFixture.h"
#include "tests/model/ElementTestSupport.h"
#include "model/CDrawDecoRect.h"
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"
#include "platform/script/CScriptHost.h"

#include <gtest/gtest.h>

#include <climits>

using namespace elemtest;

namespace {

// Appends one primitive in the order in which it is stored. The order and width of the fields are
// the format itself, so a change here must match a change in the primitive's own storing code.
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
    // These are the twenty stored values, reached by index 0 to 19 through GetStoredValue: 3 at
    // index 0 is the category, 18 at index 10 the type. The run from -1 to -7 at the end differs
    // in each place, so two swapped fields would change the bytes.
    for (std::int32_t v : {3, 11, 1, 0, 5, 250, 60, 0, 0, 99, 18, 7, 0, -1, -2, -3, -4, -5, -6, -7})
        b.I32(v);
    b.Rect(100, 200, 190, 290);     // symbol rectangle
    b.Rect(10, 20, 30, 40);         // push area
    b.I32(90);                      // angle
    b.Counted(kContactScript);      // script
    b.Rect(100, 180, 140, 195);     // label rectangle
    b.Counted("\xC4\xDA\xC0\xCF");  // second text "코일" in code page 949
    // A class is written with its name the first time and afterwards by its index, so the second
    // CDrawRect below needs just the reference 3.
    b.U16(1).NewClass("CDrawRect"); // state-0 list
    PrimitiveRecord(b, CRect(10, 45, 80, 45), PS_SOLID, 0, BS_NULL, 1);
    b.U16(1).ClassRef(3); // state-1 list
    PrimitiveRecord(b, CRect(10, 45, 80, 20), PS_SOLID, 0, BS_NULL, 1);
    b.U16(2).NewClass("CDrawPlug"); // terminal list
    PrimitiveRecord(b, CRect(0, 40, 10, 50), PS_INSIDEFRAME, 0x0000FF, BS_SOLID, 5);
    // The second plug refers to CDrawPlug by index 6. The index depends on all classes and objects
    // before it: one more object earlier in the record would shift it.
    b.ClassRef(6);
    PrimitiveRecord(b, CRect(80, 40, 90, 50), PS_INSIDEFRAME, 0x0000FF, BS_SOLID, 5);
    return b.data;
}

// Reads one element and hands it to the caller. The document may be null; an archive exception
// passes through to the test.
std::unique_ptr<CElectricObj> Load(const std::vector<std::uint8_t>& bytes, FakeElementDocument* doc)
{
    CArchive in(bytes);
    // The document has to be attached before reading, because the element and its primitives take
    // it from the archive while they load.
    SetArchiveElementDocument(in, doc);
    std::unique_ptr<CObject> obj(in.ReadObject(RUNTIME_CLASS(CElectricObj)));
    // Bytes left over mean that loading read fewer fields than the record holds, which the field
    // checks alone could miss.
    EXPECT_TRUE(in.IsAtEnd());
    return std::unique_ptr<CElectricObj>(static_cast<CElectricObj*>(obj.release()));
}

// Positions come in terminal order, so comparing the vectors checks the numbering as well as the
// places.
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
    // Loading and storing again must give the same bytes, which also covers fields that have no
    // check of their own below.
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
    // There are three lists, 0 to 2; an index beyond them gives null and no exception.
    EXPECT_EQ(e->GetPrimitiveList(3), nullptr);

    CArchive out;
    out.WriteObject(e.get());
    EXPECT_EQ(out.GetBuffer(), ContactRecord());
}

TEST(ElectricObjRecord, LoadingBuildsOnePortPerPlugAtTheRotatedCentres)
{
    FakeElementDocument doc;
    // The record holds plugs but no terminals, so loading has to build these from the plug
    // rectangles, the angle and the symbol origin.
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
    // Adding left and right before halving would overflow here. The centre has to come out as
    // INT_MAX - 5 and INT_MIN + 5; with the symbol at the origin, the offset adds nothing to it.
    e->AddPrimitive(CElectricObj::listTerminals, MakePlug(CRect(INT_MAX - 10, INT_MIN, INT_MAX, INT_MIN + 10)));
    e->BuildPorts();
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{INT_MAX - 5, INT_MIN + 5}}));
    // Moved further out, the terminal stays at the end of the range.
    e->MovePorts(100, -100);
    // INT_MAX - 5 + 100 would pass the upper end and INT_MIN + 5 - 100 the lower one, so both
    // coordinates stop at the limit and do not wrap round.
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{INT_MAX, INT_MIN}}));
}

TEST(ElectricObjRecord, LoadingChoosesTheSoundByCategory)
{
    struct Case {
        std::int32_t category;
        const char* file;
        std::int32_t repeats;
    };
    // The sound is not in the record but follows from the category: buttons and switches click
    // once, a motor's sound repeats, and contacts and coils have none.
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
        // The element goes through a full store and load, because the sound is chosen while
        // loading and not when the category is set. The null document shows that loading does
        // without one.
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
        // The last ten bytes are the kind and the two roundness values of the second plug, so the
        // archive runs out inside the last primitive.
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
        // The delete frees the element should reading succeed against expectation, so a failing
        // case does not leak as well.
        EXPECT_THROW(delete in.ReadObject(RUNTIME_CLASS(CElectricObj)), CArchiveException) << c.what;
    }
}

// ------------------------------------------------------------------------------------------------
// Construction, copies and moves

TEST(ElectricObj, StartsUnclassifiedWithDefaultRectangles)
{
    // Category 256 stands for an element not yet classified; the eleven script variables start at
    // -1, the value for not set.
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
    // The copy gets what describes the device, meaning ratings, script, primitives and rectangles,
    // but not what identifies it on the page: both texts and the label rectangle come out empty.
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
    // The bounds cached in the copy must already be filled in, and must equal what the original
    // computes from the same primitives and angle.
    EXPECT_EQ(copy->GetCachedBoundingRect(), e->GetBoundingRect());
    EXPECT_EQ(copy->GetDocument(), &doc);
    ASSERT_EQ(copy->GetPrimitiveList(2)->size(), 2u);
    // Different addresses prove a deep copy. Shared primitives would let an edit of the copy
    // change the original, and would leave it pointing at the wrong document.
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
    // A different angle marks the sibling, so the check on the copy shows that the two children
    // kept their order.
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
    // Siblings are followed below the root only: the copied root stands alone and has to be linked
    // in by its caller.
    EXPECT_EQ(copy->GetNextSibling(), nullptr);
    // The tree links do not own what they point to. The originals are held by their own pointers,
    // and the copied children have to be deleted here, since the root's pointer frees just the
    // root.
    delete c2;
    delete c1;
}

TEST(ElectricObj, RotatesInStepsOfNinety)
{
    struct Case {
        int direction;
        std::int32_t angles[4];
    };
    // Direction 1 counts the angle down and direction 0 counts it up. The fourth step goes back to
    // 0, not to 360 or -360, so angles that look the same are not stored as ever larger numbers.
    const Case cases[] = {{1, {-90, -180, -270, 0}}, {0, {90, 180, 270, 0}}};
    for (const Case& c : cases) {
        auto e = MakeContact();
        e->SetAngle(0);
        for (std::int32_t expected : c.angles) {
            e->Rotate(c.direction);
            EXPECT_EQ(e->GetAngle(), expected) << c.direction;
            // The cached bounds have to be renewed with every turn; otherwise they would still
            // describe the previous angle.
            EXPECT_EQ(e->GetCachedBoundingRect(), e->GetBoundingRect());
        }
        // After a full turn the terminals are back at the unturned plug centres, for instance (5,
        // 45) + (100, 200) = (105, 245).
        EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{105, 245}, {185, 245}}));
    }
    // A PLC does not turn: the angle stays at the 90 degrees the fixture gave it.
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
    // Moving to the rectangle it already has must not mark the document as modified, or a click
    // without a drag would ask for saving.
    e->MoveTo(CRect(100, 200, 190, 290), &view); // the same rectangle: nothing happens
    EXPECT_EQ(view.objectInvalidations, 0);
    EXPECT_FALSE(doc.modified);

    // A real move invalidates twice, marks the document and carries the terminals along by (200,
    // 200), from (105, 245) to (305, 445).
    e->MoveTo(CRect(300, 400, 390, 490), &view);
    EXPECT_EQ(view.objectInvalidations, 2);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(PortPositions(*e), (std::vector<CPoint>{{305, 445}, {385, 445}}));
    EXPECT_EQ(e->GetTerminal(0)->GetOriginX(), 300);

    // A pasted copy is shifted by (10, 10) and its ports go with it.
    auto copy = e->Clone(&doc);
    // A clone's terminals still count from the page origin, at (5, 45). Adding just the shift
    // would give (15, 55); the expected (315, 455) is the plug centre plus the new symbol origin
    // (310, 410), so the offset has to place them anew.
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
    // The bounds are relative to the symbol, not to the page. At 90 and -90 degrees they agree
    // because the contact's box is symmetric about the cell centre (45, 45); a lopsided symbol
    // would give two different boxes.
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
    // Left lies beyond right and top beyond bottom, so the first primitive's box would replace all
    // four sides. Until then the tests must treat the element as nowhere, even for a band that
    // covers the whole cell.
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
    // The margin adds up to 3 + 2 + 1 + 1 = 7 units on each side, which turns (10, 20, 50, 30)
    // into (3, 13, 57, 37).
    empty.SetLabelRect(CRect(10, 20, 50, 30));
    // At 400 %: 3 + 2 units out, the pen's one unit, one unit of rounding.
    EXPECT_EQ(empty.TrackerArea(400), CRect(3, 13, 57, 37));
    // A wire just started has no points yet: its own empty box is one short of the element's.
    CWireObj wire;
    wire.SetLabelRect(CRect(0, 0, 4, 4));
    EXPECT_EQ(wire.TrackerArea(400), CRect());
}

// The list drawn for the current state decides what can be hit, so a contact is picked where its
// line is seen. The point (145, 232) is near the middle of the slanted line from (110, 245) to
// (180, 220) and hits in state 1 but not in state 0.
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
    // On the page the push area is (110, 220, 130, 240), so x 131 is just past its right edge, and
    // the point is not on the symbol either.
    EXPECT_FALSE(e->HitTestPushArea(131, 225));
    EXPECT_TRUE(e->HitTestPushArea(150, 245)); // on the symbol
    EXPECT_TRUE(e->HitTestLabel(139, 194));
    // The label's right and bottom edges, 140 and 195, are outside. The 2 x 2 square extends right
    // and down from the point, so (99, 179) reaches in from the top left while (140, 195) does
    // not.
    EXPECT_FALSE(e->HitTestLabel(140, 195));
    EXPECT_TRUE(e->HitTestLabel(99, 179)); // the 2 x 2 square reaches in
    // Library row 2: symbol rectangle moved by (60, 180).
    EXPECT_TRUE(e->HitTestLibraryCell(2, 160, 380));
    // The moved cell starts at (100 + 60, 200 + 180) = (160, 380), and that corner belongs to it.
    // There is no tolerance here, so one unit to the left misses.
    EXPECT_FALSE(e->HitTestLibraryCell(2, 159, 380));
    // Bounding rectangle (0, 40, 90, 50) at (100, 200) is (100, 240, 190, 250).
    EXPECT_TRUE(e->Intersects(CRect(180, 245, 500, 500)));
    EXPECT_TRUE(e->Intersects(CRect(500, 500, 180, 245))); // unnormalised band
    // This band touches the element's box at the corner (100, 240) without overlapping it, and
    // touching does not count.
    EXPECT_FALSE(e->Intersects(CRect(0, 0, 100, 240)));
    EXPECT_EQ(e->SelectGrip(150, 245), 0);
}

// ------------------------------------------------------------------------------------------------
// Script step

struct ElectricObjScript : ::testing::Test {
    // The elements keep a pointer to this host. They are locals of the test body and so are gone
    // before the fixture and its host are destroyed.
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
    // Without a script the answer is -1, no leaving terminal, and the voltage, current and
    // variables set above must not be overwritten by defaults.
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
    // With kNoPhase the static wiring is asked for, so the contact names its partner even in state
    // 0, and 255 is accepted only with a real phase. Other numbers must be a terminal of this
    // element, here 0 or 1, or they become -1. The endless loop has to be broken off and then also
    // counts as -1.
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
        // The answer is also kept on the element, after it has been checked and not as the script
        // returned it.
        EXPECT_EQ(e->GetScriptResult(), c.expected) << c.script;
    }
}

TEST_F(ElectricObjScript, ScriptSeesTheBlockAndWritesBackItsPart)
{
    // The script checks its own inputs. A failed assert ends it before the assignments and the
    // return, so a wrong input shows up in the checks after the run.
    auto e = MakeScripted("assert(state == 1 and terminal == 1 and power == 60 and max_current == 5)\n"
                          "assert(max_voltage == 250 and voltage_in == 220 and current_in == 4 and phase == 2)\n"
                          "assert(var[0] == -1 and var[10] == 9)\n"
                          "state = 0; voltage = 110; current = 3; var[3] = 2; return 0");
    e->SetStepState(1);
    e->SetPresentVoltage(220);
    e->SetPresentCurrent(4);
    // Index 10 is the last of the eleven variables, and index 0 still has its starting value, so
    // both ends of the array are tried.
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
    // The reset asks the script about the wiring of the terminals and records the answers, so the
    // partners must point at each other.
    e->ResetForSimulation();
    EXPECT_EQ(e->GetTerminal(0)->GetPartner(), e->GetTerminal(1));
    EXPECT_EQ(e->GetTerminal(1)->GetPartner(), e->GetTerminal(0));
    // NONE is a name the script can use for no terminal, and the partner then stays null.
    auto none = MakeScripted("return NONE");
    none->ResetForSimulation();
    EXPECT_EQ(none->GetTerminal(0)->GetPartner(), nullptr);
}

TEST_F(ElectricObjScript, ResetsClearVariablesEveryStepAndStoppedStarDeltaMotors)
{
    auto e = MakeScripted("");
    e->SetScriptVariable(3, 0);
    e->SetMeasurePhase1(2);
    // This reset clears the script variables, the last result and the recorded phase together, so
    // nothing from one step is read in the next.
    e->ResetMeasureTerminals();
    EXPECT_EQ(e->GetScriptVariable(3), -1);
    EXPECT_EQ(e->GetScriptResult(), -1);
    EXPECT_EQ(e->GetMeasurePhase1(), -1);

    struct Case {
        std::int32_t category, type, accumulator;
        bool cleared;
    };
    // The variables are cleared when category 9, type 29 and an accumulator of 0 come together.
    // Each later row changes one of the three and must keep them.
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
    // Adding a shape to a contact empties the state-1 and terminal lists but appends to the
    // state-0 list, so the old line stays in front. A free shape therefore has to start from an
    // element without primitives, as below.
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
    // The new shape has no extent yet; its size comes from dragging a handle afterwards.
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
        // The primitive follows the symbol's new size, counted from 0: dragging handle 1 to (30,
        // 40) makes the symbol 70 by 50. Pulled past the opposite corner, the symbol keeps its
        // swapped edges (120, 100, 100, 90), and the primitive becomes (20, 10, 0, 0) to keep the
        // same orientation.
        shape.MoveShapeHandle(c.handle, c.x, c.y, &view);
        EXPECT_EQ(shape.GetSymbolRect(), c.symbol) << c.kind << "/" << c.handle;
        EXPECT_EQ(shape.GetShape()->m_position, c.position) << c.kind << "/" << c.handle;
        EXPECT_EQ(view.repaints, 1);
    }
    // An element that is not a free shape has no handles, so the test answers 0 and there is no
    // cursor, even though it has no primitive to look at.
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
    // Categories without a dialog of their own get the property dialog, while 257 opens none, and
    // then neither the document nor the view may be touched.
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
    // With the dialog cancelled, the document must stay unmodified and the view must not repaint.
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
    // The rectangle is inside out, as after a drag up and to the left. The text field must open at
    // its upper left corner, (70, 60), and not at the stored left and top.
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
    // Category and type decide together: type 12 of category 7 has no input setting, although
    // types 10 and 11 share one.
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
        // Unlike the properties, an input setting does not count as a change to the drawing, so
        // even a confirmed dialog leaves the document and the view alone.
        EXPECT_FALSE(doc.modified);
        EXPECT_EQ(view.repaints, 0);
    }
}

} // namespace
