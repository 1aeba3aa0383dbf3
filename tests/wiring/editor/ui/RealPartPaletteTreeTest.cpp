// The part palette's tree: the catalogue under the root, and what a click on an item shows.
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"
#include "wiring/objects/CObj.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSplitter>

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds a fresh cRealElementTree in each test and compares it with literal item names and kind
// numbers. Items are found by their shown text with a depth-first search from the root, and their
// kind is then read through KindOf. Clicks go through ClickItem or a mouse event sent to the
// viewport, and their effect is read back from the preview that the tree hands out. The trees are
// Qt widgets, so a QApplication must exist before any of these tests runs.
QTreeWidgetItem* FindPaletteItem(QTreeWidgetItem* parent, const QString& text)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        if (child->text(0) == text)
            return child;
        if (QTreeWidgetItem* found = FindPaletteItem(child, text))
            return found;
    }
    return nullptr;
}

// One expected group: its number of direct children, and the text and kind of the first and last
// of them. The items in between are not compared here.
struct SPaletteGroupCase {
    const char* group;
    int count;
    const char* firstText;
    int firstKind;
    const char* lastText;
    int lastKind;
};

} // namespace

TEST(RealPartPaletteTree, ListsTheSevenGroupsInOrderUnderTheRoot)
{
    // The counts add up to 77. In six rows the count equals the span of kinds, as in 32 - 13 + 1 =
    // 20; the fourth has 7 items for a span of 45 to 49, so its end items do not bound its kinds.
    const SPaletteGroupCase cases[] = {
        {"전원", 12, "DC 전원", 1, "AC 전원RSTE(3상 4선식)", 12},
        {"스위치", 20, "토글스위치(2단)", 13, "광전자스위치", 32},
        {"차단기", 8, "배선용차단기(단상 2선식)", 33, "휴즈(유리형3개)", 40},
        {"구동용기기", 7, "열동과전류계전기", 45, "파워계전기(5a2b형)", 49},
        {"제어기", 11, "계전기(8핀)", 50, "온도센서", 60},
        {"전동기", 5, "DC 전동기", 61, "AC 3상 전동기(스타델타)", 65},
        {"기타", 14, "표시등(백색)", 66, "고정단자대(20P)", 79},
    };
    cRealElementTree tree;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.GetRootItem();
    EXPECT_EQ(root->text(0), QStringLiteral("실배선"));
    EXPECT_TRUE(root->font(0).bold());
    // Fatal on purpose: child() returns null past the end, and the loop below dereferences all
    // seven groups.
    ASSERT_EQ(root->childCount(), 7);
    for (int g = 0; g < 7; ++g) {
        const SPaletteGroupCase& c = cases[g];
        QTreeWidgetItem* group = root->child(g);
        EXPECT_EQ(group->text(0), QString::fromUtf8(c.group));
        EXPECT_TRUE(group->font(0).bold()) << c.group;
        ASSERT_EQ(group->childCount(), c.count) << c.group;
        QTreeWidgetItem* first = group->child(0);
        QTreeWidgetItem* last = group->child(c.count - 1);
        EXPECT_EQ(first->text(0), QString::fromUtf8(c.firstText));
        EXPECT_EQ(cRealElementTree::KindOf(first), c.firstKind) << c.group;
        EXPECT_EQ(last->text(0), QString::fromUtf8(c.lastText));
        EXPECT_EQ(cRealElementTree::KindOf(last), c.lastKind) << c.group;
    }
    // Items whose place in their group differs from their kind order.
    QTreeWidgetItem* contactor = FindPaletteItem(root, QStringLiteral("전자접촉기(4a1b형)"));
    ASSERT_NE(contactor, nullptr);
    EXPECT_EQ(cRealElementTree::KindOf(contactor), 43);
    EXPECT_EQ(cRealElementTree::KindOf(FindPaletteItem(root, QStringLiteral("정역스위치"))), 21);
    EXPECT_EQ(cRealElementTree::KindOf(FindPaletteItem(root, QStringLiteral("휴즈(유리형1개))"))), 38);
}

TEST(RealPartPaletteTree, OffersEveryPartKindOnceButTheTwoThatOnlyDevicesUse)
{
    cRealElementTree tree;
    // A multiset keeps repeats, so a kind offered twice counts 2 and fails below, where a plain
    // set would hide it.
    std::multiset<int> kinds;
    QTreeWidgetItem* root = tree.GetRootItem();
    for (int g = 0; g < root->childCount(); ++g)
        for (int i = 0; i < root->child(g)->childCount(); ++i)
            kinds.insert(cRealElementTree::KindOf(root->child(g)->child(i)));
    // 79 kinds less 46 and 47. With the loop below, this total also rules out items whose kind
    // lies outside 1 to 79.
    EXPECT_EQ(kinds.size(), 77u);
    for (int kind = 1; kind <= 79; ++kind)
        EXPECT_EQ(kinds.count(kind), kind == 46 || kind == 47 ? 0u : 1u) << kind;
}

TEST(RealPartPaletteTree, OnlyTheRootStartsExpanded)
{
    cRealElementTree tree;
    EXPECT_TRUE(tree.GetRootItem()->isExpanded());
    for (int g = 0; g < tree.GetRootItem()->childCount(); ++g)
        EXPECT_FALSE(tree.GetRootItem()->child(g)->isExpanded()) << g;
}

TEST(RealPartPaletteTree, ClickingAPartItemPreviewsItsKindAndAGroupEmptiesThePreview)
{
    cRealElementTree tree;
    cRealElementView* preview = tree.GetPreview();
    QTreeWidgetItem* contactor = FindPaletteItem(tree.GetRootItem(), QStringLiteral("전자접촉기(4a1b형)"));
    tree.ClickItem(contactor);
    EXPECT_EQ(tree.GetSelectedItem(), contactor);
    EXPECT_EQ(preview->GetSelectedKind(), 43);
    ASSERT_NE(preview->GetPart(), nullptr);
    EXPECT_EQ(preview->GetPart()->GetKind(), 43);

    // The root, a group and no item at all carry no part. The cast gives the list one element
    // type, which a bare nullptr would keep from being deduced.
    for (QTreeWidgetItem* none :
         {tree.GetRootItem(), tree.GetRootItem()->child(3), static_cast<QTreeWidgetItem*>(nullptr)}) {
        // Fills the preview again each round; otherwise the later rounds would find it already
        // empty and prove nothing.
        tree.ClickItem(contactor);
        tree.ClickItem(none);
        EXPECT_EQ(tree.GetSelectedItem(), nullptr);
        EXPECT_EQ(preview->GetSelectedKind(), 0);
        EXPECT_EQ(preview->GetPart(), nullptr);
    }
}

TEST(RealPartPaletteTree, RenamedItemKeepsShowingItsKind)
{
    cRealElementTree tree;
    QTreeWidgetItem* lamp = FindPaletteItem(tree.GetRootItem(), QStringLiteral("표시등(녹색)"));
    // Renamed before the click, so a kind looked up by the shown text would no longer be found.
    lamp->setText(0, QStringLiteral("초록 램프"));
    tree.ClickItem(lamp);
    EXPECT_EQ(tree.GetPreview()->GetSelectedKind(), 68);
}

TEST(RealPartPaletteTree, AMousePressOnAnItemRowClicksItAndEndsTheWiringTools)
{
    cRealElementTree tree;
    int returns = 0;
    tree.SetReturnToSelectMode([&] { ++returns; });
    tree.resize(300, 600);
    QTreeWidgetItem* group = tree.GetRootItem()->child(0);
    // Groups start collapsed, and an item under a collapsed group has no visible row to aim at.
    group->setExpanded(true);
    QTreeWidgetItem* source = group->child(0);
    // The rectangle is in viewport coordinates, which is why the press is sent to the viewport and
    // not to the tree.
    const QPoint at = tree.visualItemRect(source).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tree.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &press);
    EXPECT_EQ(tree.GetPreview()->GetSelectedKind(), 1);
    EXPECT_EQ(returns, 1);
    // A press on the preview ends them too.
    tree.GetPreview()->PressAt({0, 0});
    EXPECT_EQ(returns, 2);
}

TEST(RealPartPaletteTree, PlacedInASplitterTheTreeIsTheUpperRowAndThePreviewTheLower)
{
    QSplitter splitter;
    splitter.resize(300, 700);
    // On the heap because a QSplitter takes ownership of the widgets put into it.
    auto* tree = new cRealElementTree;
    tree->PlaceInto(&splitter);
    ASSERT_EQ(splitter.count(), 2);
    EXPECT_EQ(splitter.widget(0), tree);
    EXPECT_EQ(splitter.widget(1), tree->GetPreview());
    EXPECT_EQ(splitter.orientation(), Qt::Vertical);
    EXPECT_EQ(splitter.sizes().at(0), cRealElementTree::kTreeHeight);
}

TEST(RealPartPaletteTree, ALongPartNameIsShownWholeInANarrowPane)
{
    cRealElementTree tree;
    tree.resize(120, 300);
    QTreeWidgetItem* group = tree.GetRootItem()->child(1);
    group->setExpanded(true);
    tree.show();
    // Lets the pending layout run before the row is measured.
    QApplication::processEvents();
    QTreeWidgetItem* knife = FindPaletteItem(tree.GetRootItem(), QStringLiteral("커버나이프 스위치(3상 3선식)"));
    ASSERT_NE(knife, nullptr);
    EXPECT_GE(tree.visualItemRect(knife).width(), tree.fontMetrics().horizontalAdvance(knife->text(0)));
}

// However narrow the learner makes the pane, every part's whole name is there under the mouse.
TEST(RealPartPaletteTree, EveryPartItemCarriesItsWholeNameAsTooltip)
{
    cRealElementTree tree;
    QTreeWidgetItem* root = tree.GetRootItem();
    int parts = 0;
    for (int g = 0; g < root->childCount(); ++g)
        for (int i = 0; i < root->child(g)->childCount(); ++i) {
            QTreeWidgetItem* item = root->child(g)->child(i);
            EXPECT_EQ(item->toolTip(0), item->text(0));
            ++parts;
        }
    // Without this count, an empty tree would pass with no tooltip compared.
    EXPECT_EQ(parts, 77);
}
