// The index of where the roots paint never goes stale: after every kind of edit (the elements' own
// operations, the undoable commands with their undo and redo, paste, load and New) it answers what a
// walk over every root answers.
#include "tests/schematic/SchematicTestSupport.h"

#include "model/CDrawDecoRect.h"
#include "model/CWireObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "schematic/CCircuitSpatialIndex.h"
#include "schematic/commands/CDeleteCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CPasteCommand.h"
#include "schematic/commands/CRotateCommand.h"
#include "schematic/commands/CShapeEditCommand.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace schematic_test;

namespace {

// Elements go in through the document, which takes them over as unique pointers; the tests keep
// the raw pointers it returns in order to edit the same objects later.
class SpatialIndex : public CDocumentFixture {
protected:
    // A lamp as the palette places it: a body with two leads, a terminal at each end, a name.
    CElectricObj* AddSymbol(int x, int y, const std::string& name)
    {
        auto element = std::make_unique<CElectricObj>();
        element->SetCategory(8);
        element->SetName(name);
        // Primitives are given in the cell's own coordinates, 0 to 90, while the symbol and label
        // rectangles below are page coordinates and therefore include x and y.
        element->AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(20, 20, 70, 70)));
        element->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(0, 40, 10, 50)));
        element->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(80, 40, 90, 50)));
        element->SetSymbolRect(CRect(x, y, x + 90, y + 90));
        element->SetLabelRect(CRect(x + 60, y + 60, x + 90, y + 75));
        element->BuildPorts();
        return m_doc->AddObject(std::move(element));
    }
    CWireObj* AddWire(std::vector<CPoint> points)
    {
        auto wire = std::make_unique<CWireObj>();
        // The points are set before the ports and rectangle are brought up to date, so the wire
        // already has its proper extent when the document receives it.
        wire->SetPoints(std::move(points));
        wire->BuildPorts();
        wire->UpdatePortsAndRect();
        return static_cast<CWireObj*>(m_doc->AddObject(std::move(wire)));
    }
    // The index against a walk over every root: each root filed under the box it has now, nothing
    // else filed, and every area answered with exactly the roots whose box meets it, in chain order.
    void ExpectIndexMatchesScan(const std::string& after)
    {
        CCircuitObjectTree& tree = m_doc->GetObjectTree();
        const CCircuitSpatialIndex& index = tree.GetSpatialIndex();
        const CElectricObjList roots = Roots();
        // An equal count, together with a box found for each root below, proves that no entry is
        // left over from a root that has gone.
        EXPECT_EQ(index.GetCount(), roots.size()) << "after " << after;
        for (CElectricObj* root : roots) {
            const CCircuitSpatialIndex::CBox* filed = index.FindBox(root);
            // A failed ASSERT returns from this helper only; the calling test carries on with its
            // next edit.
            ASSERT_NE(filed, nullptr) << "after " << after;
            // The filed box is compared with one computed now, so an edit that changed a root
            // without refiling it shows up here even if no area below happens to reveal it.
            EXPECT_EQ(*filed, CCircuitSpatialIndex::FilingBox(root)) << "after " << after;
        }
        // One area covers the whole working range, and a grid of 14 by 14 tiles follows. Tiles are
        // 150 wide at steps of 130, so neighbours overlap by 20 and roots on a tile's border are
        // tested from both sides.
        std::vector<CRect> areas{CRect(-5000, -5000, 5000, 5000)};
        for (int y = -300; y < 1500; y += 130)
            for (int x = -300; x < 1500; x += 130)
                areas.emplace_back(x, y, x + 150, y + 150);
        for (const CRect& area : areas) {
            const CCircuitSpatialIndex::CBox box{area.left, area.top, area.right, area.bottom};
            CElectricObjList scanned;
            // The walk follows the chain, so comparing the two lists checks the order of the
            // answer as well as its members.
            for (CElectricObj* root : roots)
                if (CCircuitSpatialIndex::FilingBox(root).Meets(box))
                    scanned.push_back(root);
            CElectricObjList found;
            tree.CollectInArea(area, found);
            EXPECT_EQ(found, scanned) << "after " << after << " in (" << area.left << ", " << area.top << ")";
        }
    }
};

} // namespace

TEST_F(SpatialIndex, AnswersAsAWalkOverEveryRootAfterEveryKindOfEdit)
{
    CElectricObj* a = AddSymbol(0, 0, "L1");
    CElectricObj* b = AddSymbol(300, 0, "L2");
    CElectricObj* c = AddSymbol(600, 300, "PB1");
    // The wire runs from the right edge of a, at x = 90, to the left edge of b, at x = 300.
    CWireObj* wire = AddWire({CPoint(90, 45), CPoint(300, 45)});
    // Made now, so that every edit below has to keep it current rather than have it made afresh.
    m_doc->GetObjectTree().GetSpatialIndex();
    ExpectIndexMatchesScan("the start");

    // Filled by one edit and read by later ones, as is shape. The lambdas capture by reference, so
    // they see the value at the time they run.
    std::vector<std::uint8_t> saved;
    CElectricObj* shape = nullptr;
    // The edits form one sequence: each starts from the drawing the previous one left, and every
    // undo or redo refers to the command run before it. Moving or removing an entry can therefore
    // break later ones.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"adding", [&] { AddSymbol(900, 900, "L9"); }},
        {"a move", [&] { a->MoveTo(CRect(500, 700, 590, 790), m_view.get()); }},
        {"a move of the label", [&] { a->MoveLabelTo(CRect(800, 100, 830, 115), m_view.get()); }},
        {"an offset", [&] { b->Offset(260, 520); }},
        {"a turn", [&] { c->Rotate(0); }},
        {"a new symbol rectangle", [&] { c->SetSymbolRect(CRect(1000, 40, 1090, 130)); }},
        {"a new angle", [&] { c->SetAngle(180); }},
        {"a longer name", [&] { b->SetName("A-VERY-LONG-NAME-THAT-RUNS-FAR-TO-THE-RIGHT"); }},
        {"the name dialog", [&] { StoreNameAndLabel(*a, "MC-LONG-NAME"); }},
        {"a new primitive",
         [&] {
             a->AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(40, 300, 50, 310)));
             a->BuildPorts();
         }},
        {"the move command",
         [&] {
             // The command is made while the elements are still in their old places and run after
             // they have moved, so that undo has a position to return to.
             auto move = std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{a, b});
             a->MoveTo(CRect(100, 1100, 190, 1190), m_view.get());
             b->MoveTo(CRect(1200, 1200, 1290, 1290), m_view.get());
             m_view->Run(std::move(move));
         }},
        {"undo of the move", [&] { Undo(); }},
        {"redo of the move", [&] { Redo(); }},
        {"the turn command",
         [&] {
             // Here the command is run before the element is turned, the reverse of the move
             // above, and the index has to follow in both orders.
             m_view->Run(
                 std::make_unique<CRotateCommand>(m_view.get(), 10008, CRotateCommand::clockwise, CElectricObjList{c}));
             c->Rotate(0);
         }},
        {"undo of the turn", [&] { Undo(); }},
        {"a wire's end dragged",
         [&] {
             // Choosing the grip at (300, 45) first makes the following MoveTo a drag of that end,
             // not a move of the whole wire.
             wire->SelectGrip(300, 45);
             CRect r = wire->GetSymbolRect();
             r.OffsetRect(0, 200);
             wire->MoveTo(r, m_view.get());
         }},
        {"a wire moved whole", [&] { wire->Offset(-400, 60); }},
        {"a shape drawn",
         [&] {
             auto element = std::make_unique<CElectricObj>();
             element->SetCategory(circuit::kCatShape);
             element->AddShape(shapeRectangle, 200, 200);
             shape = m_doc->AddObject(std::move(element));
             // The shape gets its size only after it has joined the drawing, so the index must
             // refile a root it already holds.
             shape->MoveShapeHandle(5, 450, 380, m_view.get());
         }},
        {"a shape's handle dragged", [&] { shape->MoveShapeHandle(1, 20, 20, m_view.get()); }},
        {"a shape turned", [&] { shape->Rotate(1); }},
        {"the shape edit command",
         [&] {
             // As with the move, the command is made before the handle is dragged and run
             // afterwards.
             auto resize = std::make_unique<CShapeEditCommand>(m_view.get(), 0, CElectricObjList{shape});
             shape->MoveShapeHandle(5, 900, 800, m_view.get());
             m_view->Run(std::move(resize));
         }},
        {"undo of the shape edit", [&] { Undo(); }},
        {"redo of the shape edit", [&] { Redo(); }},
        {"deleting the first and a middle root",
         [&] {
             // The list is taken before the deletion; indexes 0 and 2 then cover both the head of
             // the chain and a link between two neighbours.
             const CElectricObjList roots = Roots();
             m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{roots[0], roots[2]}));
         }},
        {"undo of the delete", [&] { Undo(); }},
        {"a deleted root moved while out of the drawing, then the delete undone",
         [&] {
             m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{b}));
             // While deleted, b is no root and its move must not file it. Undo links it in again,
             // and the index then has to hold the box b has at that moment, not the one from
             // before the deletion.
             b->MoveTo(CRect(-200, -200, -110, -110), nullptr);
             Undo();
         }},
        {"redo of the delete", [&] { Redo(); }},
        {"a paste",
         [&] {
             // The payload holds every root, so the paste adds a whole set of new roots in one
             // command.
             const std::vector<std::uint8_t> payload = m_doc->MakeClipboardPayload(Roots());
             m_view->Run(std::make_unique<CPasteCommand>(m_view.get(), 10004, payload));
         }},
        {"undo of the paste", [&] { Undo(); }},
        {"removing a root", [&] { m_doc->RemoveObject(wire); }},
        {"a removed root moved", [&] { wire->Offset(5000, 5000); }},
        {"a child linked under a root",
         [&] {
             auto child = std::make_unique<CElectricObj>();
             child->SetSymbolRect(CRect(1300, 1300, 1390, 1390));
             // Only roots are counted, so a child must not raise the index's count. The release
             // hands the child over to the tree.
             m_doc->GetObjectTree().AppendChild(child.release(), c);
         }},
        {"a save and a change",
         [&] {
             saved = m_doc->StoreToBytes();
             // Moving c after saving makes the drawing differ from the saved bytes, so an index
             // that survived the load unchanged would be caught.
             c->MoveTo(CRect(40, 40, 130, 130), m_view.get());
         }},
        {"opening the saved file", [&] { ASSERT_TRUE(m_doc->LoadFromBytes(saved)); }},
        {"a move after opening",
         [&] {
             // Loading builds new objects, so the root is fetched from the tree and not taken from
             // the pointers made at the start.
             CElectricObj* first = m_doc->GetObjectTree().GetFirstRoot();
             m_doc->GetObjectTree().GetSpatialIndex();
             first->MoveTo(CRect(700, 1000, 790, 1090), m_view.get());
         }},
        {"New", [&] { m_doc->DeleteContents(); }},
        {"adding to the new drawing", [&] { AddSymbol(50, 50, "K1"); }},
    };
    for (const auto& [what, edit] : edits) {
        edit();
        ExpectIndexMatchesScan(what);
    }
    delete wire; // removed from the drawing above, so the test's own
}

TEST_F(SpatialIndex, HandsOutRootsInTheOrderTheyArePainted)
{
    CElectricObj* a = AddSymbol(0, 0, "A");
    CElectricObj* b = AddSymbol(10, 10, "B");
    CElectricObj* c = AddSymbol(20, 20, "C");
    CCircuitObjectTree& tree = m_doc->GetObjectTree();
    // The index is made before the relinking, so it must take in the new order and cannot simply
    // be built from the finished chain.
    tree.GetSpatialIndex();
    // Linked in front, and after the first: both paint beneath the later roots.
    tree.UnlinkRoot(c);
    // The chain goes from a,b,c to c,a,b, and after b is relinked behind c to c,b,a. Each root is
    // unlinked before it is linked elsewhere.
    tree.PrependRoot(c);
    tree.UnlinkRoot(b);
    tree.InsertAfter(b, c);
    CElectricObjList found;
    // All three symbols meet this area, so only their order can make the comparison fail.
    tree.CollectInArea(CRect(0, 0, 100, 100), found);
    EXPECT_EQ(found, (CElectricObjList{c, b, a}));
    EXPECT_EQ(found, Roots());
}

TEST_F(SpatialIndex, RootFarOffThePageIsHandedOutWithEveryArea)
{
    CElectricObj* near = AddSymbol(0, 0, "N");
    auto huge = std::make_unique<CElectricObj>();
    // Each coordinate fits a 32-bit integer, but the width of 4,000,000,000 exceeds the maximum of
    // 2,147,483,647, so code that computes it in int would overflow.
    huge->SetSymbolRect(CRect(-2000000000, -2000000000, 2000000000, 2000000000));
    CElectricObj* far = m_doc->AddObject(std::move(huge));
    CElectricObjList found;
    m_doc->GetObjectTree().CollectInArea(CRect(5000, 5000, 5100, 5100), found);
    EXPECT_EQ(found, (CElectricObjList{far}));
    // The same list is passed again without being cleared: CollectInArea must replace its
    // contents, or far would appear twice. The huge root also keeps its place in the chain, after
    // near.
    m_doc->GetObjectTree().CollectInArea(CRect(0, 0, 10, 10), found);
    EXPECT_EQ(found, (CElectricObjList{near, far}));
}
