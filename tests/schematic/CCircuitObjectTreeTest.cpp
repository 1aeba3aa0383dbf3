/*
 * Checks the tree of circuit elements: the bytes it stores and loads, its refusal of damaged
 * input, and the queries and link edits on its roots and children. The format tests spell the
 * expected bytes out with ObjectRecord, compare them with what Store writes and feed the same
 * bytes to Load, so writer and reader are each held to the layout and not merely to each other.
 * The other fixture tests build a small tree, mostly through Add, then edit or query it and check
 * chain order, the last root, hits, simulation order or painted dots.
 */
#include "SchematicTestSupport.h"

#include "model/CPort.h"
#include "platform/archive/CArchive.h"
#include "schematic/CCircuitObjectTree.h"
#include "tests/support/CRecordingPaintDevice.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace schematic_test;

namespace {

// The record of one CTreeTestObj: a new-class tag on the first, a reference to class 1 after.
CBytes& ObjectRecord(CBytes& b, std::int32_t tag, bool first)
{
    // 0xFFFF announces a class not met before and is followed by schema 0, the name's length (12)
    // and the name. The class takes index 1 in the archive, so later records name it as 0x8000 | 1
    // = 0x8001, and the first object takes index 2. Pass true for the first record of a buffer
    // only, or the later indexes no longer fit.
    if (first)
        b.U16(0xFFFF).U16(0).U16(12).Raw("CTreeTestObj");
    else
        b.U16(0x8001);
    // The buffer comes back so that the caller can chain the related count, which follows the
    // object, onto the same expression.
    return b.I32(tag);
}

std::vector<std::uint8_t> Store(CCircuitObjectTree& tree)
{
    // An archive made without bytes stores and one made from bytes loads; Serialize is the same
    // call both ways, so the constructor alone picks the direction.
    CArchive ar;
    tree.Serialize(ar);
    return ar.TakeBuffer();
}

void Load(CCircuitObjectTree& tree, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes);
    tree.Serialize(ar);
}

class ObjectTree : public ::testing::Test {
protected:
    CTreeTestObj* Add(std::int32_t tag, const CRect& rect = CRect(0, 0, 10, 10))
    {
        auto* obj = new CTreeTestObj(tag, rect);
        // Roots are appended, so the order of the Add calls is the chain order the tests expect.
        // The returned pointer is for inspection; a test deletes the object only after UnlinkRoot
        // has taken it out of the tree.
        m_tree.AppendRoot(obj);
        return obj;
    }
    CCircuitObjectTree m_tree;
};

} // namespace

TEST_F(ObjectTree, EmptyTreeStoresOneZeroAndLoadsEmpty)
{
    EXPECT_EQ(Store(m_tree), CBytes().I32(0).Get());
    CCircuitObjectTree loaded;
    Load(loaded, CBytes().I32(0).Get());
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST_F(ObjectTree, ThreeRootsStoreAsNestedSiblingEntries)
{
    Add(1);
    Add(2);
    Add(3);
    CBytes expected;
    // The top count is 1 although there are three roots, because each later root is written inside
    // the entry of the root before it.
    expected.I32(1);
    // An entry is relation, nesting depth, new flag, object record and number of related entries.
    // Relation 0 marks the top root, 1 a first child and 2 a next sibling, so root 2 reads 2, 1, 1
    // and root 3, one level deeper, reads 2, 2, 1 and ends the chain with 0 related.
    ObjectRecord(expected.I32(0).I32(0).I32(1), 1, true).I32(1);
    ObjectRecord(expected.I32(2).I32(1).I32(1), 2, false).I32(1);
    ObjectRecord(expected.I32(2).I32(2).I32(1), 3, false).I32(0);
    EXPECT_EQ(Store(m_tree), expected.Get());

    CCircuitObjectTree loaded;
    Load(loaded, expected.Get());
    EXPECT_EQ(RootTags(loaded), "1,2,3");
    // Loading has to set the last root as well as the links, since later appends depend on it.
    EXPECT_EQ(loaded.GetLastRoot(), loaded.GetRoots().back());
}

TEST_F(ObjectTree, ChildrenRoundTripBelowTheirParent)
{
    CTreeTestObj* a = Add(1);
    Add(2);
    m_tree.AppendChild(new CTreeTestObj(10), a);
    m_tree.AppendChild(new CTreeTestObj(11), a);
    // Entry of 1 has two related: its sibling 2 first, then its child 10, whose sibling is 11.
    CBytes expected;
    expected.I32(1);
    ObjectRecord(expected.I32(0).I32(0).I32(1), 1, true).I32(2);
    ObjectRecord(expected.I32(2).I32(1).I32(1), 2, false).I32(0);
    // Child 10 and sibling 2 both hang directly on entry 1 and so have depth 1; 11 hangs on 10 and
    // has depth 2.
    ObjectRecord(expected.I32(1).I32(1).I32(1), 10, false).I32(1);
    ObjectRecord(expected.I32(2).I32(2).I32(1), 11, false).I32(0);
    EXPECT_EQ(Store(m_tree), expected.Get());

    CCircuitObjectTree loaded;
    Load(loaded, expected.Get());
    EXPECT_EQ(RootTags(loaded), "1,2");
    auto* child = dynamic_cast<CTreeTestObj*>(loaded.GetFirstRoot()->GetFirstChild());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_nTag, 10);
    auto* second = dynamic_cast<CTreeTestObj*>(child->GetNextSibling());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_nTag, 11);
    EXPECT_EQ(loaded.GetAllObjects().size(), 4u);
    // The last object below root 1 is 11, the end of the child chain, and not its first child 10
    // or its sibling 2.
    EXPECT_EQ(loaded.GetLastInSubtree(loaded.GetFirstRoot()), second);
}

TEST_F(ObjectTree, LongChainStoresAndLoadsWithoutDeepRecursion)
{
    // Nested once per root: a recursive reader would need tens of thousands of frames.
    const int count = 40000;
    for (int i = 0; i < count; ++i)
        Add(i);
    const std::vector<std::uint8_t> bytes = Store(m_tree);
    CCircuitObjectTree loaded;
    Load(loaded, bytes);
    const CElectricObjList roots = loaded.GetRoots();
    ASSERT_EQ(roots.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(static_cast<CTreeTestObj*>(roots.back())->m_nTag, count - 1);
    // Storing the loaded tree again covers every link and tag at once, where the checks above look
    // only at the number of roots and the last one.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST(ObjectTreeReader, RejectsDamagedStructure)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each case breaks one field of an otherwise plausible entry. The leading integers are top
    // count, relation, depth and new flag, so the position of the odd value shows which rule is
    // being tested.
    std::vector<Case> cases;
    {
        CBytes b;
        b.I32(-1);
        cases.push_back({"negative top count", b.Get()});
    }
    {
        CBytes b;
        // A million entries are promised and no byte follows, so the load has to end in an
        // exception and not in a partly filled tree.
        b.I32(1000000);
        cases.push_back({"top count beyond the bytes", b.Get()});
    }
    {
        CBytes b;
        ObjectRecord(b.I32(1).I32(1).I32(0).I32(1), 1, true).I32(0);
        cases.push_back({"child entry at the top", b.Get()});
    }
    {
        CBytes b;
        ObjectRecord(b.I32(1).I32(0).I32(0).I32(7), 1, true).I32(0);
        cases.push_back({"new flag neither 0 nor 1", b.Get()});
    }
    {
        CBytes b;
        ObjectRecord(b.I32(1).I32(5).I32(0).I32(1), 1, true).I32(0);
        cases.push_back({"unknown relation", b.Get()});
    }
    {
        CBytes b;
        // An object tag of 0 stands for a null pointer, which the archive can express but a tree
        // entry may not hold.
        b.I32(1).I32(0).I32(0).I32(1).U16(0);
        cases.push_back({"null object", b.Get()});
    }
    {
        // The second entry refers back to the first object (index 2) instead of a new one.
        CBytes b;
        // The count of 1 after the first object makes the reader expect the second entry, so the
        // back reference is reached as a sibling and not as trailing bytes.
        ObjectRecord(b.I32(1).I32(0).I32(0).I32(1), 1, true).I32(1);
        b.I32(2).I32(1).I32(1).U16(0x0002).I32(0);
        cases.push_back({"object placed twice", b.Get()});
    }
    {
        CBytes b;
        ObjectRecord(b.I32(1).I32(0).I32(0).I32(1), 1, true).I32(-3);
        cases.push_back({"negative related count", b.Get()});
    }
    {
        CBytes b;
        b.I32(1).I32(0).I32(0).I32(1).U16(0xFFFF).U16(0).U16(9).Raw("CNoSuchXx").I32(0);
        cases.push_back({"unknown class", b.Get()});
    }
    {
        // A primitive is a known class, but not an element.
        CBytes b;
        b.I32(1).I32(0).I32(0).I32(1).U16(0xFFFF).U16(0).U16(8).Raw("CDrawObj");
        cases.push_back({"class that is not an element", b.Get()});
    }
    for (const Case& c : cases) {
        // A new tree for each case keeps whatever a failed load left behind out of the next one.
        CCircuitObjectTree tree;
        EXPECT_THROW(Load(tree, c.bytes), CArchiveException) << c.what;
    }
}

TEST(ObjectTreeReader, SkipsEntriesOfObjectsAlreadyWritten)
{
    CBytes b;
    ObjectRecord(b.I32(1).I32(0).I32(0).I32(1), 1, true).I32(1);
    // Flag 0 ends the entry: no object and no related count follow. A reader that went on to read
    // them would run past the end of the buffer.
    b.I32(2).I32(0).I32(0); // an object already written: three integers and nothing more
    CCircuitObjectTree tree;
    Load(tree, b.Get());
    EXPECT_EQ(RootTags(tree), "1");
}

TEST_F(ObjectTree, IsNameUniqueComparesSimulatedElementsOnly)
{
    struct Entry {
        std::int32_t category;
        const char* name;
    };
    const Entry entries[] = {{1, "PB1"}, {3, "RY1"}, {15, "TB1"}, {257, "W1"}, {355, "S1"}, {255, "N1"}};
    for (const Entry& e : entries) {
        CTreeTestObj* obj = Add(0);
        obj->SetCategory(e.category);
        obj->SetName(e.name);
    }
    // PB1 is the first entry added, so the first root is the element that the second PB1 case
    // excludes from the comparison.
    CElectricObj* pb1 = m_tree.GetFirstRoot();
    struct Case {
        const CElectricObj* except;
        const char* name;
        bool unique;
    };
    const Case cases[] = {
        {nullptr, "pb1", false},                     // letter case does not count
        {nullptr, "PB1", false}, {pb1, "PB1", true}, // the element under edit never counts against itself
        {nullptr, "RY1", true},                      // contacts share their coil's name
        {nullptr, "TB1", true},                      // terminal blocks too
        {nullptr, "W1", true},                       // wires are never compared
        {nullptr, "S1", true},                       // nor shapes
        {nullptr, "N1", true},                       // nor new objects
        {nullptr, "PB2", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_tree.IsNameUnique(c.except, c.name), c.unique) << c.name;
    EXPECT_TRUE(CCircuitObjectTree().IsNameUnique(nullptr, "PB1"));
}

TEST_F(ObjectTree, IsNameUniqueIgnoresCaseOfKoreanNamesToo)
{
    CTreeTestObj* obj = Add(0);
    obj->SetCategory(2);
    obj->SetName("스위치a");
    // The Hangul part is identical in both names, so only the folding of the final Latin letter
    // decides: a and A collide, a and B do not.
    EXPECT_FALSE(m_tree.IsNameUnique(nullptr, "스위치A"));
    EXPECT_TRUE(m_tree.IsNameUnique(nullptr, "스위치B"));
}

TEST_F(ObjectTree, UnlinkRootKeepsTheEndsRight)
{
    CTreeTestObj* only = Add(1);
    // Unlinking does not destroy the object, so the test deletes each one it takes out.
    m_tree.UnlinkRoot(only);
    EXPECT_TRUE(m_tree.IsEmpty());
    EXPECT_EQ(m_tree.GetLastRoot(), nullptr);
    delete only;

    CTreeTestObj* a = Add(1);
    CTreeTestObj* b = Add(2);
    CTreeTestObj* c = Add(3);
    m_tree.UnlinkRoot(c);
    EXPECT_EQ(m_tree.GetLastRoot(), b);
    EXPECT_EQ(b->GetNextSibling(), nullptr);
    delete c;

    CTreeTestObj stranger(9);
    // An object that is not in the chain must leave the tree as it was.
    m_tree.UnlinkRoot(&stranger);
    EXPECT_EQ(RootTags(m_tree), "1,2");

    m_tree.UnlinkRoot(a);
    EXPECT_EQ(m_tree.GetFirstRoot(), b);
    EXPECT_EQ(b->GetPrevSibling(), nullptr);
    delete a;
}

TEST_F(ObjectTree, LinkOperationsKeepOrderAndLastRoot)
{
    CTreeTestObj* a = Add(1);
    CTreeTestObj* c = Add(3);
    // The chain grows from 1,3 to 1,2,3, then 0,1,2,3, then 0,1,2,3,4. The last insertion goes
    // behind the tail, so InsertAfter has to move the last root to 4.
    m_tree.InsertAfter(new CTreeTestObj(2), a);
    m_tree.PrependRoot(new CTreeTestObj(0));
    m_tree.InsertAfter(new CTreeTestObj(4), c);
    EXPECT_EQ(RootTags(m_tree), "0,1,2,3,4");
    EXPECT_EQ(static_cast<CTreeTestObj*>(m_tree.GetLastRoot())->m_nTag, 4);
    m_tree.Insert(new CTreeTestObj(5), CCircuitObjectTree::TVI_ROOT, CCircuitObjectTree::TVI_LAST);
    // With a as the parent, TVI_LAST means last among its children, so the root chain stays as it
    // was.
    m_tree.Insert(new CTreeTestObj(6), a, CCircuitObjectTree::TVI_LAST);
    EXPECT_EQ(RootTags(m_tree), "0,1,2,3,4,5");
    EXPECT_EQ(static_cast<CTreeTestObj*>(a->GetFirstChild())->m_nTag, 6);
    EXPECT_EQ(m_tree.FindRoot(c), c);
    // Root a lies before c, so it is not found when c is given as the second argument.
    EXPECT_EQ(m_tree.FindRoot(a, c), nullptr);
}

TEST_F(ObjectTree, HitTestAnswersTheEarlierOfOverlappingRoots)
{
    Add(1, CRect(0, 0, 50, 50));
    Add(2, CRect(20, 20, 80, 80));
    // The point (30, 30) lies in both rectangles and goes to the root added first; (70, 70) lies
    // only in the second.
    EXPECT_EQ(static_cast<CTreeTestObj*>(m_tree.HitTest(30, 30))->m_nTag, 1);
    EXPECT_EQ(static_cast<CTreeTestObj*>(m_tree.HitTest(70, 70))->m_nTag, 2);
    EXPECT_EQ(m_tree.HitTest(90, 90), nullptr);
}

TEST_F(ObjectTree, CollectSimObjectsSkipsShapesAndTakesChildrenAfterTheirParent)
{
    CTreeTestObj* a = Add(1);
    CTreeTestObj* shape = Add(2);
    shape->SetCategory(355);
    CTreeTestObj* b = Add(3);
    auto* child = new CTreeTestObj(4);
    m_tree.AppendChild(child, a);
    std::vector<CCircuitObj*> list;
    m_tree.SetCollectList(&list);
    m_tree.CollectSimObjects();
    // The child was added last but is listed directly after its parent, ahead of root b. The order
    // follows the tree, not the order of creation.
    EXPECT_EQ(list, (std::vector<CCircuitObj*>{a, child, b}));
}

TEST_F(ObjectTree, JunctionDotsOnlyWhereTwoOrMoreTerminalsMeet)
{
    // Plugs at the cell's (10, 40) and (80, 40): centres (15, 45) and (85, 45).
    auto element = [this](int x) {
        auto* obj = new CElectricObj;
        obj->SetSymbolRect(CRect(x, 0, x + 90, 90));
        obj->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(10, 40, 20, 50)));
        obj->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(80, 40, 90, 50)));
        // Ports are built from the terminal primitives, so those come first. MovePorts then shifts
        // the ports from cell to page coordinates; without it the terminals of all three elements
        // would coincide.
        obj->BuildPorts();
        obj->MovePorts(x, 0);
        m_tree.AppendRoot(obj);
        return obj;
    };
    element(0);   // terminals at (15, 45) and (85, 45)
    element(70);  // terminals at (85, 45) and (155, 45)
    element(300); // alone
    // Two terminals share (85, 45), yet the point is listed once. The four others each stand alone
    // and give no dot.
    EXPECT_EQ(m_tree.GetJunctionPoints(), (std::vector<CPoint>{CPoint(85, 45)}));
}

TEST_F(ObjectTree, DrawAllPaintsOneBlackDotAtAJunction)
{
    EnsureApplication();
    for (int x : {0, 70}) {
        auto* obj = new CElectricObj;
        obj->SetSymbolRect(CRect(x, 0, x + 90, 90));
        obj->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(10, 40, 20, 50)));
        obj->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(80, 40, 90, 50)));
        obj->BuildPorts();
        obj->MovePorts(x, 0);
        m_tree.AppendRoot(obj);
    }
    CRecordingPaintDevice device;
    {
        QPainter painter(&device);
        m_tree.DrawAll(painter, nullptr);
    }
    std::vector<CRecordedPrimitive> dots;
    for (const CRecordedPrimitive& e : device.OfKind(CRecordedPrimitive::Kind::ellipse))
        if (e.localRect == QRectF(83, 43, 4, 4))
            dots.push_back(e);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].brush.color(), QColor(Qt::black));
    EXPECT_EQ(dots[0].pen.color().rgba(), 0xFF000000u);
    EXPECT_DOUBLE_EQ(dots[0].pen.widthF(), 0.5);
}
