// The object tree: the object stream written, read and written again byte for byte, refusals that
// leave the tree as it was, labels re-attached by serial, deleting, cloning, moving on the grid,
// rotating, the drawing order and grouping.
#include "WireTestSupport.h"
#include "WiringTestSupport.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include <gtest/gtest.h>

using namespace wiretest;

namespace {
// A part kind with no devices: enough for the stream, which writes the element-base record.
class TestPart : public CTerminalObj {
public:
    explicit TestPart(int kind) { SetKind(kind); }
};

class TestParts : public IPartKindFactory {
public:
    // Ignores the position arguments and makes a part for any kind it is asked for. Kinds such as
    // 3, 5 or 9 in these tests are therefore arbitrary numbers that only have to come back
    // unchanged.
    std::unique_ptr<CObj> CreatePart(int kind, int, int) override { return std::make_unique<TestPart>(kind); }
};

// Serialize works in both directions and the archive decides which: one built empty collects
// bytes, one built from bytes is read. Store and Load are the two halves of every round trip here.
std::vector<std::uint8_t> Store(CTreeManager& tree)
{
    CArchive ar;
    tree.Serialize(ar);
    return ar.TakeBuffer();
}

void Load(CTreeManager& tree, const std::vector<std::uint8_t>& bytes)
{
    CArchive ar(bytes);
    tree.Serialize(ar);
    // Leftover bytes mean that reader and writer disagree about the layout even if the objects
    // look right, so they fail the test by an exception.
    if (!ar.IsAtEnd())
        throw std::runtime_error("stream not read to its end");
}

// Where two byte images first differ, for failure messages.
std::size_t FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // Only the common length is compared. If one image is the start of the other, the result is
    // the shorter length: {1, 2} against {1, 2, 3} gives 2. Equal images also give their length,
    // so the value means something only after a failed comparison.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

std::vector<std::uint8_t> Le32(std::int32_t v)
{
    // Lowest byte first, as the stream holds its integers: 502 is 0x1F6 and gives F6 01 00 00, and
    // -1 gives four FF bytes. The casts to uint8_t keep just the low eight bits of each shifted
    // value.
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(std::uint32_t(v) >> 24)};
}

class Tree : public ::testing::Test {
protected:
    // The factory keeps a pointer to m_parts and the tree one to the factory, so the order in
    // which these members are declared matters.
    Tree() : m_factory(&m_parts) { m_tree.SetFactory(&m_factory); }

    // The tree takes the part over and the caller gets a plain pointer to it, which is good for as
    // long as the tree keeps the object.
    CObj* AddPart(int kind, CRect r)
    {
        auto part = std::make_unique<TestPart>(kind);
        part->SetUniqueName("Part");
        part->MoveTo(r, 0); // as the editor places a part: its geometry follows

        return m_tree.Add(std::move(part));
    }
    CObj* AddRect(CRect r)
    {
        auto rect = std::make_unique<CRectObj>();
        // A rectangle has no terminals to carry along, so its placement is set directly on the
        // image instead of through MoveTo.
        rect->GetImage().SetPlacement(r);
        return m_tree.Add(std::move(rect));
    }
    CListManager* AddWire(const std::vector<CPoint>& corners)
    {
        auto wire = MakeWire(m_editor, corners);
        // The pointer is taken before the move, because the unique_ptr is null afterwards.
        CListManager* w = wire.get();
        m_tree.Add(std::move(wire));
        return w;
    }
    std::unique_ptr<CTreeManager> Reloaded(const std::vector<std::uint8_t>& bytes)
    {
        auto t = std::make_unique<CTreeManager>();
        // The factory has to be set before loading: a tree without one refuses a stream that holds
        // parts, as RefusesBrokenStreamsAndKeepsWhatItHad shows.
        t->SetFactory(&m_factory);
        Load(*t, bytes);
        return t;
    }

    // Members are built from top to bottom and destroyed in the opposite order. The tree therefore
    // goes first, while the factory, the part maker and the context still exist. Keep m_tree last
    // when adding members.
    CWiringContext m_context;
    TestParts m_parts;
    CBasicObjectFactory m_factory;
    FakeWireEditor m_editor;
    CTreeManager m_tree;
};
} // namespace

TEST_F(Tree, WritesReadsAndWritesAFlatDrawingByteForByte)
{
    // One object of each sort that takes its own way through the factory: a part, a rectangle and
    // a text. No group is among them, because a group container changes its kind on reading and
    // the two images would differ.
    AddPart(7, CRect(100, 100, 160, 140));
    AddRect(CRect(10, 20, 30, 40));
    auto text = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, "Note");
    text->SetImageFile("Font");
    m_tree.Add(std::move(text));
    const std::vector<std::uint8_t> bytes = Store(m_tree);
    CTreeManager back;
    back.SetFactory(&m_factory);
    Load(back, bytes);
    // Stops the test here if the count is wrong, since GetObjectAt gives null past the end and the
    // next lines use its result unchecked. Positions start at 1.
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetObjectAt(1)->GetKind(), 7);
    EXPECT_EQ(back.GetObjectAt(2)->GetObjRect(), CRect(10, 20, 30, 40));
    EXPECT_EQ(static_cast<CObjFont*>(back.GetObjectAt(3))->GetText(), "Note");
    const std::vector<std::uint8_t> again = Store(back);
    EXPECT_EQ(again, bytes) << "first difference at " << FirstDifference(again, bytes);
}

TEST_F(Tree, ReadsAGroupBackAsAPlainObjectWithItsMembers)
{
    CObj* a = AddPart(3, CRect(0, 0, 20, 20));
    CObj* b = AddRect(CRect(30, 0, 50, 20));
    CObj* c = AddPart(4, CRect(60, 0, 80, 20));
    // Grouping takes the three objects out of the root list and puts one container in their place,
    // which is why the count falls from 3 to 1.
    CObj* group = m_tree.GroupObjects({a, b, c});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(m_tree.GetCount(), 1);
    EXPECT_EQ(group->GetKind(), 0);
    const std::vector<std::uint8_t> first = Store(m_tree);
    // N, root mark, kind 0, then code 0 and kind 0 of the group.
    EXPECT_EQ(std::vector<std::uint8_t>(first.begin(), first.begin() + 20),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    auto backPtr = Reloaded(first);
    CTreeManager& back = *backPtr;
    ASSERT_EQ(back.GetCount(), 1);
    CObj* g = back.GetObjectAt(1);
    // The container was written with kind 0 but comes back as a plain object. Code that looks for
    // groups after loading has to ask IsGroup, not compare the kind with 0.
    EXPECT_EQ(g->GetKind(), kKindPlainObject);
    EXPECT_EQ(g->IsGroup(), 1);
    ASSERT_NE(g->GetFirstChild(), nullptr);
    EXPECT_EQ(g->GetFirstChild()->GetKind(), 3);
    ASSERT_NE(g->GetFirstChild()->GetNextSibling(), nullptr);
    EXPECT_EQ(g->GetFirstChild()->GetNextSibling()->GetKind(), kKindRectangle);
    EXPECT_EQ(g->GetFirstChild()->GetNextSibling()->GetNextSibling()->GetKind(), 4);
    const std::vector<std::uint8_t> second = Store(back);
    // The changed container kind makes the second image differ from the first, so byte equality is
    // asked only from the second image on. Against the first, just the size can be compared.
    EXPECT_EQ(Store(*Reloaded(second)), second);
    EXPECT_EQ(second.size(), first.size());
}

TEST_F(Tree, KeepsTheShapeOfGroupsMadeOfGroups)
{
    CObj* a = AddPart(3, CRect(0, 0, 20, 20));
    CObj* b = AddPart(4, CRect(30, 0, 50, 20));
    // The inner container is passed on to the second GroupObjects call as an ordinary object. It
    // must not be used after that, since its members then hang directly below the outer one.
    CObj* inner = m_tree.GroupObjects({a, b});
    CObj* c = AddRect(CRect(60, 0, 80, 20));
    CObj* outer = m_tree.GroupObjects({inner, c});
    ASSERT_NE(outer, nullptr);
    // The inner group gave its members to the outer one: no member with members before another.
    std::vector<int> kinds;
    for (CObj* m = outer->GetFirstChild(); m; m = m->GetNextSibling()) {
        kinds.push_back(m->GetKind());
        EXPECT_EQ(m->GetFirstChild(), nullptr);
    }
    // The members of the inner group take its place in the order: 3 and 4 come first, then the
    // rectangle that was listed after the group.
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, kKindRectangle}));
    auto backPtr = Reloaded(Store(m_tree));
    CTreeManager& back = *backPtr;
    kinds.clear();
    for (CObj* m = back.GetObjectAt(1)->GetFirstChild(); m; m = m->GetNextSibling())
        kinds.push_back(m->GetKind());
    EXPECT_EQ(kinds, (std::vector<int>{3, 4, kKindRectangle}));
}

TEST_F(Tree, WritesAndReadsWiresAndDropsOnesWithoutSegments)
{
    AddWire({{20, 20}, {100, 20}, {100, 80}});
    AddPart(9, CRect(200, 200, 240, 240));
    const std::vector<std::uint8_t> bytes = Store(m_tree);
    auto backPtr = Reloaded(bytes);
    CTreeManager& back = *backPtr;
    ASSERT_EQ(back.GetCount(), 2);
    auto* wire = dynamic_cast<CListManager*>(back.GetObjectAt(1));
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{20, 20}, {100, 20}, {100, 80}}));
    // Segments are not roots, so a click on one has to be traced back to its wire. The lookup must
    // work for segments made by reading as well as for drawn ones.
    EXPECT_EQ(back.FindWireOfSegment(wire->GetHead()), wire);
    const std::vector<std::uint8_t> again = Store(back);
    EXPECT_EQ(again, bytes) << "first difference at " << FirstDifference(again, bytes);

    // The same wire stored with no segments: the drawing loads without it.
    CTreeManager empty;
    auto hollow = std::make_unique<CListManager>();
    empty.Add(std::move(hollow));
    AddPart(9, CRect(0, 0, 10, 10));
    CTreeManager withEmpty;
    withEmpty.SetFactory(&m_factory);
    // Writing does not filter: the hollow wire is stored and counted as one root. It is the
    // reading side that leaves it out.
    std::vector<std::uint8_t> stream = Store(empty); // N = 1, the empty wire
    Load(withEmpty, stream);
    // The dropped wire was all this root held, so the root goes too and no null entry is left in
    // the list.
    EXPECT_EQ(withEmpty.GetCount(), 0);
}

// Runs of wires stored without segments, before, between and after the objects of a root and
// among a part's children: each is spliced out, the objects around it keep their order, and
// whatever hangs below a dropped wire goes with it.
TEST_F(Tree, DropsEveryRunOfEmptyWiresAndKeepsTheObjectsAroundThem)
{
    // The record of one object: the stream of a tree holding it alone, less the count, the mark,
    // the root kind, the code and the kind before it and the end code after it.
    auto recordOf = [](CTreeManager& alone) {
        // Five 32-bit integers stand before the record, hence 20 bytes, and the end code takes the
        // last 4. The cut is right only for a tree with a single object, because further objects
        // would put their own code and kind in between.
        const std::vector<std::uint8_t> bytes = Store(alone);
        return std::vector<std::uint8_t>(bytes.begin() + 20, bytes.end() - 4);
    };
    CTreeManager onePart;
    onePart.SetFactory(&m_factory);
    auto part = std::make_unique<TestPart>(9);
    part->SetUniqueName("Part");
    part->MoveTo(CRect(0, 0, 20, 20), 0);
    onePart.Add(std::move(part));
    CTreeManager oneWire;
    oneWire.Add(std::make_unique<CListManager>());
    const std::vector<std::uint8_t> partRecord = recordOf(onePart);
    const std::vector<std::uint8_t> wireRecord = recordOf(oneWire);

    // One root described as a string. In "P>EEPE" the first part has the children E, E, P, E;
    // three of them are dropped, so two parts are kept in one root. In "E>P" the part hangs below
    // an empty wire and goes with it, leaving nothing.
    struct Case {
        std::string objects; // P a part, E an empty wire; '>' makes the next object a child
        int kept;            // parts left in the tree
        int roots;
    };
    const Case cases[] = {
        {"EEPEEPE", 2, 1}, {"P>EEPE", 2, 1}, {"E>P", 0, 0}, {"P" + std::string(1000, 'E'), 1, 1},
        {"EEEE", 0, 0},    {"PEPEP", 3, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> stream = Le32(1);
        auto append = [&stream](const std::vector<std::uint8_t>& bytes) {
            stream.insert(stream.end(), bytes.begin(), bytes.end());
        };
        // The root header repeats the kind of the root's first object, so it has to be known
        // before the loop writes that object.
        const int firstKind = c.objects[0] == 'P' ? 9 : kKindWire;
        append(Le32(0));
        append(Le32(firstKind));
        // The code tells where the next object hangs: 0 opens the root, 1 makes it the first child
        // of the object before, 2 its next sibling. "P>EEPE" gives the codes 0, 1, 2, 2, 2.
        std::int32_t code = 0;
        for (char o : c.objects) {
            if (o == '>') {
                code = 1;
                continue;
            }
            append(Le32(code));
            append(Le32(o == 'P' ? 9 : kKindWire));
            append(o == 'P' ? partRecord : wireRecord);
            code = 2;
        }
        // Code -1 ends the root. Nothing follows, as the count at the start of the stream is 1.
        append(Le32(-1));
        auto back = Reloaded(stream);
        int parts = 0;
        // The walk covers siblings and children below the roots. Counting roots alone would miss
        // them: "PEPEP" keeps three parts but has one root.
        for (CObj* o : back->AllObjects()) {
            EXPECT_EQ(o->GetKind(), 9) << c.objects;
            ++parts;
        }
        EXPECT_EQ(parts, c.kept) << c.objects;
        EXPECT_EQ(back->GetCount(), c.roots) << c.objects;
    }
}

TEST_F(Tree, ReadsAStoredSegmentKindAsAWire)
{
    AddWire({{20, 20}, {100, 20}});
    std::vector<std::uint8_t> bytes = Store(m_tree);
    // Root kind at 8, node kind at 16: both 503; make the node's 502.
    const std::vector<std::uint8_t> k502 = Le32(kKindWireSegment);
    // Overwrites just the object's own kind, behind count, mark, root kind and code at 4 bytes
    // each. The root header still says wire, so the reader has to cope with two kinds that
    // disagree.
    std::copy(k502.begin(), k502.end(), bytes.begin() + 16);
    auto backPtr = Reloaded(bytes);
    CTreeManager& back = *backPtr;
    ASSERT_EQ(back.GetCount(), 1);
    auto* wire = dynamic_cast<CListManager*>(back.GetObjectAt(1));
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->GetKind(), kKindWire);
    // rfind with position 0 tests for a prefix: it returns 0 only if the name starts with these
    // letters. The rest of the name is left open.
    EXPECT_EQ(wire->GetName().rfind("ListManager_", 0), 0u);
}

TEST_F(Tree, ReattachesLabelsByTheirOwnersSerial)
{
    CObj* part = AddPart(5, CRect(100, 200, 140, 240));
    part->Info().SetName("K1");
    m_tree.Add(part->CreateNameLabel());
    m_tree.Add(part->CreateVoltageLabel());
    CObj* early = AddPart(6, CRect(300, 300, 320, 320));
    auto earlyLabel = early->CreateNameLabel();
    CObj* earlyLabelPtr = m_tree.Add(std::move(earlyLabel));
    // Puts the label at position 1 and moves the others up by one: the first part is then at 2,
    // its labels at 3 and 4, and the second part at 5. The checks below use these positions.
    m_tree.SendToBack(earlyLabelPtr); // now before its owner
    const std::vector<std::uint8_t> bytes = Store(m_tree);
    auto backPtr = Reloaded(bytes);
    CTreeManager& back = *backPtr;
    ASSERT_EQ(back.GetCount(), 5);
    CObj* p = back.GetObjectAt(2);
    ASSERT_EQ(p->GetKind(), 5);
    ASSERT_NE(p->GetNameLabel(), nullptr);
    EXPECT_EQ(p->GetNameLabel(), back.GetObjectAt(3));
    EXPECT_EQ(p->GetVoltageLabel(), back.GetObjectAt(4));
    // No current label was made, so none may be found. A match by place in the list instead of by
    // serial could fill this slot wrongly.
    EXPECT_EQ(p->GetCurrentLabel(), nullptr);
    // A label before its owner is attached too: the first label of a part brought to the front
    // stands before it, and leaving it loose lost the label on every save and reopen.
    EXPECT_EQ(back.GetObjectAt(5)->GetNameLabel(), back.GetObjectAt(1));
    EXPECT_EQ(Store(*Reloaded(Store(back))), Store(back));
}

TEST_F(Tree, LabelsStayWithAPartBroughtToTheFrontOrGroupedAcrossSaving)
{
    // Regression: relinking looked only at roots and only forward, so these parts came back with
    // loose labels.
    CObj* front = AddPart(5, CRect(100, 100, 140, 140));
    CObj* frontName = m_tree.Add(front->CreateNameLabel());
    CObj* frontCurrent = m_tree.Add(front->CreateCurrentLabel());
    // Only the part moves to the end of the list; its two labels keep their places and now stand
    // before their owner.
    m_tree.BringToFront(front);
    CObj* grouped = AddPart(6, CRect(300, 100, 340, 140));
    CObj* groupedVoltage = m_tree.Add(grouped->CreateVoltageLabel());
    CObj* other = AddRect(CRect(400, 100, 420, 120));
    // The part becomes a member of the group while its voltage label stays a root. Owner and label
    // are then on different levels, and relinking has to look below the roots to join them.
    m_tree.GroupObjects({grouped, other});
    const std::vector<std::uint8_t> bytes = Store(m_tree);

    auto backPtr = Reloaded(bytes);
    CTreeManager& back = *backPtr;
    ASSERT_EQ(back.GetCount(), m_tree.GetCount());
    // Turns an object of the original tree into the position of its counterpart after loading,
    // adding 1 because GetObjectAt counts from 1. An object that is not a root gives a position
    // past the end, for which GetObjectAt returns null.
    auto positionOf = [this](CObj* o) {
        const auto& roots = m_tree.Roots();
        return int(std::find(roots.begin(), roots.end(), o) - roots.begin()) + 1;
    };
    CObj* frontBack = back.GetObjectAt(positionOf(front));
    ASSERT_EQ(frontBack->GetKind(), 5);
    EXPECT_EQ(frontBack->GetNameLabel(), back.GetObjectAt(positionOf(frontName)));
    EXPECT_EQ(frontBack->GetCurrentLabel(), back.GetObjectAt(positionOf(frontCurrent)));
    EXPECT_EQ(frontBack->GetVoltageLabel(), nullptr);
    CObj* groupBack = back.GetLastObject();
    ASSERT_NE(groupBack->GetFirstChild(), nullptr);
    CObj* groupedBack = groupBack->GetFirstChild();
    ASSERT_EQ(groupedBack->GetKind(), 6);
    EXPECT_EQ(groupedBack->GetVoltageLabel(), back.GetObjectAt(positionOf(groupedVoltage)));
    EXPECT_EQ(groupedBack->GetNameLabel(), nullptr);
    // Saved again, each label's record goes with its owner (a group container reads back as a
    // plain object, so the first image is not the one compared).
    EXPECT_EQ(Store(*Reloaded(Store(back))), Store(back));
}

TEST_F(Tree, RaisesTheSerialCounterPastLoadedSerials)
{
    AddPart(5, CRect(0, 0, 10, 10));
    AddPart(6, CRect(0, 0, 10, 10));
    const std::vector<std::uint8_t> bytes = Store(m_tree);
    double highest = 0;
    for (CObj* o : m_tree.Roots())
        highest = std::max(highest, o->GetSerial());
    CWiringContext fresh; // a new run: the counter starts again at 0
    // The loaded tree is destroyed at the end of this statement. What counts is the side effect on
    // the serial counter, which has to outlast the tree.
    Reloaded(bytes);
    CObj later;
    // Equal would already be wrong: labels find their owners by serial, so a new object sharing
    // the serial of a loaded one could be given its labels.
    EXPECT_GT(later.GetSerial(), highest);
}

TEST_F(Tree, RefusesBrokenStreamsAndKeepsWhatItHad)
{
    CObj* part = AddPart(5, CRect(0, 0, 10, 10));
    m_tree.Add(part->CreateNameLabel());
    AddWire({{20, 20}, {100, 20}, {100, 80}});
    const std::vector<std::uint8_t> good = Store(m_tree);

    CTreeManager target;
    target.SetFactory(&m_factory);
    Load(target, good);
    // The state every refusal is measured against. It is taken from the target itself, not from
    // the bytes it was loaded from.
    const std::vector<std::uint8_t> before = Store(target);
    // Checks both halves of a refusal: the exception, and a tree that still stores to the same
    // bytes. All cases share one target, so a partly taken-over stream would also show in the
    // cases after it.
    auto expectRefused = [&](const std::vector<std::uint8_t>& bytes, const std::string& what) {
        CArchive ar(bytes);
        EXPECT_THROW(target.Serialize(ar), CArchiveException) << what;
        EXPECT_EQ(Store(target), before) << what;
    };
    // Tries every length from 0 to one byte short, so the cut falls between fields as well as
    // inside each of them.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        expectRefused(std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(cut)),
                      "cut at " + std::to_string(cut));

    // The code after the part's record: 1 or 2 would go on, 3 means nothing.
    CTreeManager one;
    one.SetFactory(&m_factory);
    auto lone = std::make_unique<TestPart>(5);
    one.Add(std::move(lone));
    std::vector<std::uint8_t> bytes = Store(one);
    const std::vector<std::uint8_t> three = Le32(3);
    // The last four bytes are the end code of the only root, so this replaces -1 by 3 and leaves
    // the part's record as it was.
    std::copy(three.begin(), three.end(), bytes.end() - 4);
    // A kind follows the new code, as it would after a valid one, so the stream does not simply
    // stop at the code.
    bytes.insert(bytes.end(), {5, 0, 0, 0});
    expectRefused(bytes, "unknown code");

    std::vector<std::uint8_t> many = good;
    const std::vector<std::uint8_t> huge = Le32(0x7FFFFFFF);
    // The count is the first integer of the stream. A value of 2147483647 must be refused without
    // first making room for that many roots.
    std::copy(huge.begin(), huge.end(), many.begin());
    expectRefused(many, "count beyond the data");

    std::vector<std::uint8_t> negative = good;
    const std::vector<std::uint8_t> minus = Le32(-1);
    std::copy(minus.begin(), minus.end(), negative.begin());
    expectRefused(negative, "negative count");

    CTreeManager noParts; // a part kind nobody can make
    CArchive ar(good);
    EXPECT_THROW(noParts.Serialize(ar), CArchiveException);
    // A tree that was empty before the refusal stays empty; no root read before the failure is
    // left in it.
    EXPECT_EQ(noParts.GetCount(), 0);
}

TEST_F(Tree, RefusesGroupsNestedBeyondTheLimit)
{
    // A stream of plain objects each the first child of the one before.
    CTreeManager deep;
    CObj* top = deep.Add(std::make_unique<CObj>());
    top->SetKind(kKindPlainObject);
    CObj* at = top;
    // With the top object this makes kMaxDepth + 2 levels, which is past the limit.
    for (int i = 0; i < CTreeManager::kMaxDepth + 1; ++i) {
        auto* child = new CObj;
        child->SetKind(kKindPlainObject);
        at->SetFirstChild(child);
        at = child;
    }
    // Storing sets no such limit, so a tree built in memory can produce a stream that the reader
    // then refuses.
    const std::vector<std::uint8_t> bytes = Store(deep);
    CTreeManager back;
    CArchive ar(bytes);
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST_F(Tree, ReadsAnEmptyStreamAndEmptyRoots)
{
    auto backPtr = Reloaded(Le32(0));
    CTreeManager& back = *backPtr;
    EXPECT_EQ(back.GetCount(), 0);
    std::vector<std::uint8_t> emptyRoot = Le32(1);
    // After the count of 1 come the mark, the root kind and at once the end code: a root without
    // any object. It loads without error and is not counted.
    for (std::int32_t v : {0, 504, -1})
        for (std::uint8_t b : Le32(v))
            emptyRoot.push_back(b);
    auto nonePtr = Reloaded(emptyRoot);
    CTreeManager& none = *nonePtr;
    EXPECT_EQ(none.GetCount(), 0);
}

TEST_F(Tree, FindsRootsByPositionWithinTheList)
{
    CObj* a = AddRect(CRect(0, 0, 1, 1));
    CObj* b = AddRect(CRect(0, 0, 1, 1));
    // Positions below 1 are treated as 1, while those past the end give null. The two rectangles
    // have the same place and size, so only the pointers tell them apart.
    EXPECT_EQ(m_tree.GetObjectAt(0), a);
    EXPECT_EQ(m_tree.GetObjectAt(1), a);
    EXPECT_EQ(m_tree.GetObjectAt(2), b);
    EXPECT_EQ(m_tree.GetObjectAt(3), nullptr);
    EXPECT_EQ(m_tree.GetObjectAt(-5), a);
    EXPECT_EQ(CTreeManager().GetObjectAt(1), nullptr);
}

TEST_F(Tree, ChangesTheDrawingOrder)
{
    CObj* a = AddRect(CRect(0, 0, 1, 1));
    CObj* b = AddRect(CRect(0, 0, 1, 1));
    CObj* c = AddRect(CRect(0, 0, 1, 1));
    using V = std::vector<CObj*>;
    // The list runs from back to front, so a at its start is already rearmost and stays there. The
    // same holds for c at the other end.
    m_tree.SendBackward(a);
    EXPECT_EQ(m_tree.Roots(), (V{a, b, c}));
    m_tree.BringForward(c);
    EXPECT_EQ(m_tree.Roots(), (V{a, b, c}));
    m_tree.BringForward(a);
    EXPECT_EQ(m_tree.Roots(), (V{b, a, c}));
    // The object is taken out and put in at the start, and the others keep their order: {b, a, c}
    // becomes {c, b, a}. It is not a swap with the first one.
    m_tree.SendToBack(c);
    EXPECT_EQ(m_tree.Roots(), (V{c, b, a}));
    m_tree.BringToFront(c);
    EXPECT_EQ(m_tree.Roots(), (V{b, a, c}));
    m_tree.SendBackward(nullptr);
    EXPECT_EQ(m_tree.Roots(), (V{b, a, c}));
}

TEST_F(Tree, MovesByOffsetsSnappedToTheGrid)
{
    // The offset is snapped, not the resulting position. Positive offsets go to the nearest
    // multiple of 5, so 2 gives 0, 3 gives 5 and 7 gives 5. Negative ones lean towards zero: -3
    // gives 0 and -8 gives -5.
    const struct {
        int dx;
        int dy;
        int sx;
        int sy;
    } cases[] = {
        {3, -3, 5, 0},
        {7, 12, 5, 10},
        {-8, 0, -5, 0},
        {2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CObj* r = AddRect(CRect(100, 100, 120, 120));
        m_tree.MoveObjects(r, c.dx, c.dy, m_editor);
        EXPECT_EQ(r->GetObjRect(), CRect(100 + c.sx, 100 + c.sy, 120 + c.sx, 120 + c.sy)) << c.dx << "," << c.dy;
        // The place before the move is kept beside the new one, unsnapped and unchanged.
        EXPECT_EQ(r->GetPrevRect(), CRect(100, 100, 120, 120));
    }
    CListManager* wire = AddWire({{20, 20}, {100, 20}, {100, 80}});
    m_tree.MoveObjects(wire, 7, 12, m_editor);
    // The offsets 7 and 12 snap to 5 and 10 once for the whole wire, so every corner moves alike
    // and the segments stay orthogonal.
    EXPECT_EQ(Corners(*wire), (std::vector<CPoint>{{25, 30}, {105, 30}, {105, 90}}));
}

TEST_F(Tree, RotatesOnlyTheMembersBeforeAWire)
{
    CObj* a = AddPart(3, CRect(0, 0, 40, 20));
    CListManager* w = AddWire({{20, 20}, {100, 20}});
    CObj* b = AddPart(4, CRect(60, 0, 100, 20));
    // A group whose member chain holds the wire between two parts (as an older drawing can).
    m_tree.DetachRoot(a);
    // Detaching takes an object off the root list without deleting it. It has to come before the
    // chaining below, or the same object would be both a root and a member.
    m_tree.DetachRoot(w);
    m_tree.DetachRoot(b);
    auto group = std::make_unique<CObj>();
    // GroupObjects would set this flag itself; a chain linked by hand has to set it separately.
    group->SetGroupFlag(1);
    group->SetFirstChild(a);
    a->SetNextSibling(w);
    w->SetNextSibling(b);
    CObj* g = m_tree.Add(std::move(group));
    m_tree.RotateObjects(g, 90);
    EXPECT_EQ(a->GetAngle(), 90);
    // A quarter turn swaps width and height and keeps the top left corner: 40 by 20 becomes 20 by
    // 40.
    EXPECT_EQ(a->GetObjRect(), CRect(0, 0, 20, 40));
    // The walk along the members ends at the wire, so neither the wire nor the part behind it
    // turns.
    EXPECT_EQ(b->GetAngle(), 0);
    EXPECT_EQ(b->GetObjRect(), CRect(60, 0, 100, 20));
    EXPECT_EQ(Corners(*w), (std::vector<CPoint>{{20, 20}, {100, 20}}));
    m_tree.RotateObjects(g, -90);
    EXPECT_EQ(a->GetAngle(), 0);

    // The same drawing stored and read again turns the same way.
    auto backPtr = Reloaded(Store(m_tree));
    CTreeManager& back = *backPtr;
    CObj* g2 = back.GetObjectAt(1);
    back.RotateObjects(g2, 90);
    EXPECT_EQ(g2->GetFirstChild()->GetAngle(), 90);
    EXPECT_EQ(g2->GetFirstChild()->GetNextSibling()->GetNextSibling()->GetAngle(), 0);
}

TEST_F(Tree, HidesALabelOfAPartThatStaysAndDeletesLabelsWithTheirPart)
{
    CObj* part = AddPart(5, CRect(100, 100, 140, 140));
    CObj* label = m_tree.Add(part->CreateNameLabel());
    std::vector<CObj*> selection{label};
    // The label's part stays, so the label is not deleted but switched off and moved far out to
    // the left. It remains a root, and the selection still points to it.
    m_tree.DeleteSubtree(label, &selection);
    EXPECT_EQ(m_tree.GetCount(), 2);
    EXPECT_EQ(part->Info().GetShowName(), 0);
    EXPECT_LT(label->GetObjRect().left, -1000);

    // Deleting the part takes its labels along. Their entries in the root list and in the
    // selection become null instead of being removed, so indexes held by a caller in the middle of
    // a loop stay valid.
    m_tree.DeleteObject(part, &selection);
    // The caller removes the part's own entry; the label's entry is nulled in place.
    m_tree.DetachRoot(part);
    EXPECT_EQ(m_tree.Roots(), std::vector<CObj*>{nullptr});
    EXPECT_EQ(selection, std::vector<CObj*>{nullptr});
    // Removes the null entries left by deleting. Until then, code walking the roots has to expect
    // nulls.
    m_tree.CompactRoots();
    EXPECT_EQ(m_tree.GetCount(), 0);
}

TEST_F(Tree, ClonesWithTheOffsetAndLeavesPartLabelsOut)
{
    CObj* a = AddPart(3, CRect(0, 0, 20, 20));
    CObj* b = AddRect(CRect(30, 0, 50, 20));
    CObj* group = m_tree.GroupObjects({a, b});
    // The offset is added on both axes to every member: (0, 0, 20, 20) becomes (15, 15, 35, 35).
    // The copy is not part of the tree until it is added.
    CObj* copy = m_tree.CloneChain(group, 15);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetFirstChild(), nullptr);
    EXPECT_EQ(copy->GetFirstChild()->GetKind(), 3);
    EXPECT_EQ(copy->GetFirstChild()->GetObjRect(), CRect(15, 15, 35, 35));
    EXPECT_EQ(copy->GetFirstChild()->GetNextSibling()->GetObjRect(), CRect(45, 15, 65, 35));
    m_tree.Add(copy);

    CListManager* wire = AddWire({{20, 20}, {100, 20}});
    CObj* wireCopy = m_tree.CloneChain(wire->GetHead(), 15); // a segment stands for its wire
    ASSERT_NE(dynamic_cast<CListManager*>(wireCopy), nullptr);
    EXPECT_EQ(Corners(*static_cast<CListManager*>(wireCopy)), (std::vector<CPoint>{{35, 35}, {115, 35}}));
    m_tree.Add(wireCopy);
    auto label = a->CreateNameLabel();
    // A label belongs to its part and is not copied by itself. Callers must therefore expect null
    // from CloneChain.
    EXPECT_EQ(m_tree.CloneChain(label.get(), 0), nullptr);
}

namespace {
// A relay-like part at (0, 0)-(100, 100): device terminals at (10, 10), (10, 90), (50, 10), (50, 90).
CObj* AddRelay(CTreeManager& tree)
{
    auto part = std::make_unique<wiringtest::FakeTwoDevicePart>();
    part->MoveTo(CRect(0, 0, 100, 100), 0);
    return tree.Add(std::move(part));
}
} // namespace

TEST_F(Tree, PinsWireEndsToDeviceTerminalsKeepingThemOrthogonal)
{
    AddRelay(m_tree);
    // Same x as the terminal: the vertical end segment only moves its end.
    CListManager* a = AddWire({{10, 14}, {10, 50}, {200, 50}});
    // Off both lines: the end comes into line and a bend segment becomes the new head.
    CListManager* b = AddWire({{14, 14}, {200, 14}});
    // The far end off both lines: a bend segment becomes the new tail.
    CListManager* c = AddWire({{300, 60}, {53, 60}, {53, 86}});
    // Wire b runs along y = 14 and the terminal is at (10, 10). Its end goes to x = 10 on its own
    // line, then a short vertical piece joins (10, 14) to (10, 10). Wire c does the same at its
    // tail: down to y = 90, then across from x = 53 to 50.
    for (CListManager* w : {a, b, c})
        m_tree.ConnectWireEnds(w, nullptr, &m_editor);
    EXPECT_EQ(Corners(*a), (std::vector<CPoint>{{10, 10}, {10, 50}, {200, 50}}));
    EXPECT_EQ(Corners(*b), (std::vector<CPoint>{{10, 10}, {10, 14}, {200, 14}}));
    EXPECT_EQ(b->GetHead()->GetHeadBend(), 1);
    EXPECT_EQ(b->GetHead()->GetDirection(), CRealLine::kVertical);
    ASSERT_NE(b->GetHead()->GetConductor(), nullptr);
    // Terminal 0 of the conductor goes with the head of the wire and terminal 1 with the tail.
    // Both must follow when an end is pinned, or the circuit would still use the old point.
    EXPECT_EQ(b->GetConductor()->GetTerminal(0)->GetPosition(), CPoint(10, 10));
    EXPECT_EQ(Corners(*c), (std::vector<CPoint>{{300, 60}, {53, 60}, {53, 90}, {50, 90}}));
    // The tail of b at (200, 14) is near no terminal, so nothing was added there.
    EXPECT_EQ(b->GetLastLine()->GetBend(), 0);
    EXPECT_EQ(c->GetLastLine()->GetBend(), 1);
    EXPECT_EQ(c->GetConductor()->GetTerminal(1)->GetPosition(), CPoint(50, 90));
}

TEST_F(Tree, MarksWiresWhoseEndsMeetNoPartTerminal)
{
    AddRelay(m_tree);
    AddRect(CRect(400, 400, 500, 500));
    CListManager* joined = AddWire({{10, 10}, {50, 10}});
    // The first end lies on the terminal at (10, 90), the second on none. One free end is enough
    // for a wire to be marked.
    CListManager* loose = AddWire({{10, 90}, {200, 90}});
    joined->SetColor(0x000001);
    loose->SetColor(0x000001);
    m_tree.MarkUnconnectedWires();
    EXPECT_EQ(joined->GetColor(), 0x000001u);
    EXPECT_EQ(loose->GetColor(), CTreeManager::kUnconnectedColour);
}

TEST_F(Tree, HitsTheLastObjectInWalkOrderButNeverAGroupItself)
{
    CObj* a = AddRect(CRect(0, 0, 100, 100));
    CObj* b = AddRect(CRect(50, 50, 150, 150));
    CObj* group = m_tree.GroupObjects({a, b});
    // The start rectangle is inside out, with large left and top values and zero right and bottom.
    // The smaller and larger edges of the first member replace them: 10000 against 0 gives 0, and
    // 0 against 150 gives 150.
    EXPECT_EQ(m_tree.GetBoundingRect(group, CRect(10000, 10000, 0, 0)), CRect(0, 0, 150, 150));
    CObj* hit = nullptr;
    // Both rectangles cover (60, 60). The walk does not stop at the first hit, so the later one,
    // which is drawn on top, wins.
    m_tree.HitTestTree(60, 60, nullptr, m_editor, group, hit, 1, nullptr);
    EXPECT_EQ(hit, b);
    hit = nullptr;
    m_tree.HitTestTree(10, 10, nullptr, m_editor, group, hit, 1, nullptr);
    EXPECT_EQ(hit, a);
    hit = nullptr;
    // Stretches the container itself over the tested point, where no member lies. The result must
    // still be null, since a group is hit through its members.
    group->GetImage().SetPlacement(CRect(0, 0, 500, 500));
    m_tree.HitTestTree(400, 400, nullptr, m_editor, group, hit, 1, nullptr);
    EXPECT_EQ(hit, nullptr);
    CListManager* wire = AddWire({{200, 200}, {300, 200}});
    hit = nullptr;
    // The point lies 3 below the line, so a wire can be picked without meeting it exactly.
    m_tree.HitTestTree(250, 203, nullptr, m_editor, wire, hit, 1, nullptr);
    EXPECT_EQ(hit, wire->GetHead()); // a wire is hit through its segment
}

TEST_F(Tree, ResizesByTheHandleDragged)
{
    const struct {
        int handle;
        CRect after;
    } cases[] = {
        {1, {110, 105, 200, 200}}, {2, {110, 100, 200, 200}}, {3, {110, 100, 200, 205}},
        {4, {100, 105, 200, 200}}, {5, {100, 100, 200, 205}}, {6, {100, 105, 210, 200}},
        {7, {100, 100, 210, 200}}, {8, {100, 100, 210, 205}}, {9, {100, 100, 200, 200}},
    };
    // The offset is 10 across and 5 down. Handles 1 to 3 move the left edge, 6 to 8 the right one;
    // 1, 4 and 6 also move the top, and 3, 5 and 8 the bottom. An unknown handle such as 9 changes
    // nothing.
    for (const auto& c : cases) {
        CObj* r = AddRect(CRect(100, 100, 200, 200));
        m_tree.ResizeObjects(r, 10, 5, c.handle);
        EXPECT_EQ(r->GetObjRect(), c.after) << "handle " << c.handle;
    }
}

TEST_F(Tree, AppliesFormatSettersByKind)
{
    CListManager* wire = AddWire({{20, 20}, {100, 20}});
    CObj* rect = AddRect(CRect(0, 0, 10, 10));
    auto text = std::make_unique<CObjFont>(CObjFont::kFreeText, 0, "Abc");
    text->SetKind(kKindText);
    CObjFont* font = static_cast<CObjFont*>(m_tree.Add(std::move(text)));
    CObj* part = AddPart(5, CRect(0, 0, 10, 10));
    m_tree.SetLineColor(wire->GetHead(), 0x0000FF); // a segment stands for its wire
    m_tree.SetLineWidth(wire, 5);
    m_tree.SetLineColor(rect, 0x00FF00);
    m_tree.SetLineColor(part, 0x00FF00);
    m_tree.SetFillColor(rect, 0x123456);
    m_tree.SetFontSize(font, "12");
    m_tree.SetFontBold(font, 700);
    m_tree.SetFontFace(font, "Arial");
    m_tree.SetTextColor(font, 0x00AA00);
    EXPECT_EQ(wire->GetColor(), 0x0000FFu);
    EXPECT_EQ(wire->GetWidth(), 5);
    EXPECT_EQ(static_cast<CRectObj*>(rect)->GetPenColor(), 0x00FF00u);
    EXPECT_EQ(static_cast<CRectObj*>(rect)->GetBrushColor(), 0x123456u);
    // The size is given as text. The height becomes twice its number and the width the number
    // itself: "12" gives 24 and 12.
    EXPECT_EQ(font->GetLogFont().lfHeight, 24);
    EXPECT_EQ(font->GetLogFont().lfWidth, 12);
    EXPECT_EQ(font->GetLogFont().lfWeight, 700);
    EXPECT_EQ(font->GetLogFont().lfFaceName, "Arial");
    EXPECT_EQ(font->GetTextColor(), 0x00AA00u);
    EXPECT_EQ(part->Info().GetName(), part->GetName()); // a part has no pen: left as it was
}

TEST_F(Tree, HandsTheConductorsAndDevicesToTheEngine)
{
    AddWire({{20, 20}, {100, 20}});
    AddRect(CRect(0, 0, 10, 10));
    std::vector<CCircuitObj*> devices;
    // The list belongs to the caller and has to be set before collecting, which fills it through
    // this pointer.
    m_tree.SetDeviceList(&devices);
    m_tree.CollectDevices();
    // The wire adds its conductor, a device with two terminals; the rectangle has nothing to add.
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]->GetTerminalCount(), 2);
    m_tree.SetSimulatingAll(1);
    for (CObj* o : m_tree.Roots())
        EXPECT_EQ(o->IsSimulating(), 1);
}

TEST_F(Tree, ShowsLoadingProgressOneStepPerRoot)
{
    struct Progress : ILoadProgress {
        void Begin(const std::string& t, int m) override
        {
            text = t;
            maximum = m;
        }
        void Step() override { ++steps; }
        void End() override { ++ended; }
        std::string text;
        // Starts at -1 so that a missing Begin can be told from Begin with a maximum of 0, which
        // the empty stream expects.
        int maximum = -1;
        int steps = 0;
        int ended = 0;
    };
    AddRect(CRect(0, 0, 10, 10));
    AddRect(CRect(0, 0, 10, 10));
    const std::vector<std::uint8_t> bytes = Store(m_tree);
    // A step is counted once a root has been read completely. In the last case the missing byte
    // belongs to the end code of the second root, so the maximum is 2 but one step is made before
    // the refusal.
    const struct {
        std::vector<std::uint8_t> stream;
        int maximum;
        int steps;
        bool loads;
    } cases[] = {
        {bytes, 2, 2, true},
        {Le32(0), 0, 0, true},
        {std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), 2, 1, false},
    };
    for (const auto& c : cases) {
        Progress progress;
        CTreeManager tree;
        tree.SetFactory(&m_factory);
        tree.SetLoadProgress(&progress);
        CArchive ar(c.stream);
        if (c.loads)
            tree.Serialize(ar);
        else
            EXPECT_THROW(tree.Serialize(ar), CArchiveException);
        EXPECT_EQ(progress.text, "로딩중");
        EXPECT_EQ(progress.maximum, c.maximum);
        EXPECT_EQ(progress.steps, c.steps);
        EXPECT_EQ(progress.ended, 1); // the bar goes whatever happened
    }
}
