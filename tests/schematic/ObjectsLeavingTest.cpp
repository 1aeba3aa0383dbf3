// Regression tests for pointers that outlived the objects they named: views that kept selected or
// pasted objects after a load or New, a view's pending command that was never carried out, and
// children that were leaked or copied by recursion.
#include "SchematicTestSupport.h"

#include "schematic/commands/CDeleteCommand.h"
#include "schematic/commands/CInsertElementCommand.h"
#include "schematic/commands/CMoveCommand.h"
#include "schematic/commands/CUndoManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace schematic_test;

namespace {

class ObjectsLeaving : public CDocumentFixture {
protected:
    void SetUp() override
    {
        CDocumentFixture::SetUp();
        m_second = std::make_unique<CTestView>(m_doc.get());
    }
    void TearDown() override
    {
        m_second.reset();
        CDocumentFixture::TearDown();
    }

    std::unique_ptr<CTestView> m_second;
};

// A chain of `depth` children below the root, each the first child of the one before; returns
// the deepest. make(i) makes child i.
template <class Make> CElectricObj* NestChildren(CElectricObj* root, int depth, Make make)
{
    CElectricObj* parent = root;
    for (int i = 0; i < depth; ++i) {
        CElectricObj* child = make(i);
        parent->SetFirstChild(child);
        parent = child;
    }
    return parent;
}

} // namespace

TEST_F(ObjectsLeaving, LoadAndNewEmptyEveryViewsSelectionAndPastedObjects)
{
    const std::vector<std::uint8_t> emptyFile = [] {
        CUndoManager undo;
        CCircuitDoc empty(&undo);
        return empty.StoreToBytes();
    }();
    const std::vector<std::function<void(CCircuitDoc&)>> replaceAll = {
        [&](CCircuitDoc& doc) { ASSERT_TRUE(doc.LoadFromBytes(emptyFile)); },
        [](CCircuitDoc& doc) { doc.DeleteContents(); },
    };
    for (const auto& replace : replaceAll) {
        std::vector<CTrackedObj*> objs = AddElements(2);
        m_view->m_selection = {objs[0]};
        m_view->m_pasted = {objs[1]};
        m_second->m_selection = {objs[1], objs[0]};
        replace(*m_doc);
        EXPECT_TRUE(Deleted(objs[0]) && Deleted(objs[1]));
        EXPECT_TRUE(m_view->m_selection.empty());
        EXPECT_TRUE(m_view->m_pasted.empty());
        EXPECT_TRUE(m_second->m_selection.empty());
    }
}

TEST_F(ObjectsLeaving, DeleteAndUndoneInsertReachEveryOpenView)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    m_second->m_selection = {objs[0], objs[1]};
    m_second->m_pasted = {objs[0]};
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[0]}));
    EXPECT_EQ(m_second->m_selection, (CElectricObjList{objs[1]}));
    EXPECT_TRUE(m_second->m_pasted.empty());

    auto* inserted = new CTrackedObj(&m_deleted, CRect(0, 200, 90, 290));
    m_view->Run(std::make_unique<CInsertElementCommand>(m_view.get(), 10001, std::unique_ptr<CElectricObj>(inserted)));
    m_second->m_selection = {inserted, objs[1]};
    Undo();
    EXPECT_EQ(m_second->m_selection, (CElectricObjList{objs[1]}));
}

TEST_F(ObjectsLeaving, PendingDragForgetsObjectsOfALoadAndLeavesNoOpenChange)
{
    std::vector<CTrackedObj*> objs = AddElements(1);
    auto* move = new CMoveCommand(m_view.get(), 10002, {objs[0]});
    m_view->m_pLastCommand = move; // the drag has begun; its Execute comes at the release
    m_doc->DeleteContents();
    EXPECT_TRUE(move->GetObjects().empty());
    // A change to the new contents outside any command must stay marked through an undo.
    std::vector<CTrackedObj*> fresh = AddElements(1);
    m_doc->SetModifiedFlag(false);
    m_doc->SetGrid(7, 7);
    m_view->Run(std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{fresh[0]}));
    Undo();
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ObjectsLeaving, NextCommandCarriesOutTheViewsPendingDrag)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    m_doc->SetModifiedFlag(false);
    // A drag that a key cuts short: the command is made and the object moved, Execute never comes.
    auto* move = new CMoveCommand(m_view.get(), 10002, {objs[0]});
    m_view->m_pLastCommand = move;
    objs[0]->MoveTo(CRect(0, 500, 90, 590), m_view.get());
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[1]}));
    EXPECT_TRUE(m_undo.HoldsCommand(m_doc->GetUndoOwner(), move)); // owned by the history, not leaked
    EXPECT_TRUE(move->IsCommitted());
    Undo();
    EXPECT_TRUE(m_doc->IsModified()); // the drag is still there
    Undo();
    EXPECT_EQ(objs[0]->GetSymbolRect(), CRect(0, 0, 90, 90));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(ObjectsLeaving, DeletedParentTakesItsChildrenWithIt)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    CElectricObj* deepest =
        NestChildren(objs[0], 3, [&](int) { return new CTrackedObj(&m_deleted, CRect(0, 0, 10, 10)); });
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[0]}));
    for (int i = 0; i < 25; ++i)
        m_view->Run(std::make_unique<CMoveCommand>(m_view.get(), 10002, CElectricObjList{objs[1]}));
    EXPECT_TRUE(Deleted(objs[0]));
    EXPECT_TRUE(Deleted(deepest));
    EXPECT_EQ(m_deleted.size(), 4u);
}

TEST_F(ObjectsLeaving, ChildrenNestedSixtyThousandDeepCopyStoreAndLoad)
{
    constexpr int depth = 60000;
    auto* root = new CTreeTestObj(0);
    m_doc->AddObject(std::unique_ptr<CElectricObj>(root));
    NestChildren(root, depth, [](int i) { return new CTreeTestObj(i + 1); });
    // Copying for the clipboard clones the whole subtree; the file then stores and reads it.
    const std::vector<std::uint8_t> payload = m_doc->MakeClipboardPayload({root});
    CCircuitObjectTree copies(m_doc.get(), {root});
    EXPECT_EQ(copies.GetAllObjects().size(), std::size_t(depth + 1));
    ASSERT_TRUE(m_doc->LoadFromBytes(m_doc->StoreToBytes()));
    EXPECT_EQ(m_doc->GetObjectTree().GetAllObjects().size(), std::size_t(depth + 1));
    EXPECT_FALSE(payload.empty());
}

TEST_F(ObjectsLeaving, DragCarriedOutByTheNextCommandIsNotHandedOverTwiceAtTheRelease)
{
    std::vector<CTrackedObj*> objs = AddElements(2);
    auto* move = new CMoveCommand(m_view.get(), 10002, {objs[0]});
    m_view->m_pLastCommand = move;
    objs[0]->MoveTo(CRect(0, 500, 90, 590), m_view.get());
    m_view->Run(std::make_unique<CDeleteCommand>(m_view.get(), 10006, CElectricObjList{objs[1]}));
    move->Execute(); // the release of the drag, as the view sends it
    EXPECT_TRUE(m_undo.CanUndo(m_doc->GetUndoOwner(), 2));
    EXPECT_FALSE(m_undo.CanUndo(m_doc->GetUndoOwner(), 3));
    Undo(2);
    EXPECT_EQ(objs[0]->GetSymbolRect(), CRect(0, 0, 90, 90));
}
