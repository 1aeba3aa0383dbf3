// The drawing's label layout (CTreeManager::LayOutLabels): the labels a part makes there stand on
// the first spot around its picture, 4 units off it, that keeps clear of the other pictures and of
// the labels placed before (4 units round every text), names first, then currents, then voltages;
// a reading takes the room of six characters. A label the user dragged, or one of a drawing read
// from a file, keeps its place; a view turned on or off moves no label; a run moves none.
//
// Texts are 8 units a byte wide and 16 high (no wiring view gives another font here).
#include "WiringTestSupport.h"

#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTreeManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wiringtest;

namespace {

class LabelLayout : public ::testing::Test {
protected:
    // A plain object of the size at the point, named "Lamp_<n>" (6 bytes).
    CObj* Add(const CRect& rect)
    {
        auto o = std::make_unique<CObj>();
        o->MoveTo(rect, 0);
        o->SetUniqueName("Lamp");
        return m_tree.Add(std::move(o));
    }
    void LayOut() { m_tree.LayOutLabels(CSize(1600, 1200)); }
    static CPoint At(const CObjFont* label) { return label->GetObjRect().TopLeft(); }

    ContextScope m_scope;
    CTreeManager m_tree;
};

} // namespace

TEST_F(LabelLayout, ALonePartsLabelsStandAboveItThenRightOfIt)
{
    // 60 x 40 at (100, 200). The name (48 wide) takes the row above from the left edge; the current
    // finds no room left in that row and takes the column on the right from the top; the voltage
    // goes below it, 4 clear of the current's text.
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    LayOut();
    ASSERT_EQ(m_tree.GetCount(), 4);
    struct Case {
        CObjFont* label;
        CPoint offset;
    };
    for (const Case& c : {Case{lamp->GetNameLabel(), {0, -20}}, Case{lamp->GetCurrentLabel(), {64, 0}},
                          Case{lamp->GetVoltageLabel(), {64, 20}}}) {
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(c.label->IsPlacedByLayout(), 1) << c.label->GetLabelType();
        EXPECT_EQ(c.label->GetOffset(), c.offset) << c.label->GetLabelType();
    }
    EXPECT_EQ(lamp->GetNameLabel()->GetObjRect(), CRect(100, 180, 148, 196));
    // The readings are hidden until a view shows them; laid out again nothing changes.
    EXPECT_EQ(lamp->GetCurrentLabel()->IsVisible(), 0);
    LayOut();
    EXPECT_EQ(m_tree.GetCount(), 4);
    EXPECT_EQ(lamp->GetCurrentLabel()->GetOffset(), CPoint(64, 0));
}

TEST_F(LabelLayout, AReadingKeepsOffANeighboursPicture)
{
    // A neighbour 10 to the right covers the column on the right: the current goes below its part.
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    CObj* neighbour = Add(CRect(170, 190, 230, 250));
    LayOut();
    EXPECT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(0, -20));
    EXPECT_EQ(lamp->GetCurrentLabel()->GetOffset(), CPoint(0, 44));
    EXPECT_EQ(neighbour->GetNameLabel()->GetOffset(), CPoint(0, -20));
}

TEST_F(LabelLayout, ADraggedLabelKeepsTheUsersPlaceAndFollowsItsPart)
{
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    LayOut();
    CObjFont* name = lamp->GetNameLabel();
    // As the editor drags a label: moved, and marked as the user's.
    name->MoveTo(CRect(130, 175, 0, 0), 0);
    name->SetPlacedByLayout(0);
    LayOut();
    EXPECT_EQ(name->IsPlacedByLayout(), 0);
    EXPECT_EQ(name->GetOffset(), CPoint(30, -25));
    // A picture put where the label stands now does not move it.
    Add(CRect(120, 100, 200, 170));
    lamp->MoveTo(CRect(110, 210, 170, 250), 0);
    LayOut();
    EXPECT_EQ(At(name), CPoint(140, 185));
}

TEST_F(LabelLayout, TurningAViewOnOrOffMovesNoLabel)
{
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    LayOut();
    m_tree.ShowCurrentLabels(1);
    LayOut();
    EXPECT_EQ(lamp->GetCurrentLabel()->IsVisible(), 1);
    EXPECT_EQ(At(lamp->GetCurrentLabel()), CPoint(164, 200));
    m_tree.ShowNameLabels(0);
    LayOut();
    EXPECT_EQ(lamp->GetNameLabel()->IsVisible(), 0);
    EXPECT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(0, -20));
    EXPECT_EQ(At(lamp->GetCurrentLabel()), CPoint(164, 200));
}

TEST_F(LabelLayout, ARunMovesNoLabel)
{
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    LayOut();
    m_tree.SetSimulatingAll(1);
    // During the run a picture lands on the name's place: it stays for the run.
    Add(CRect(90, 170, 200, 199));
    LayOut();
    EXPECT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(0, -20));
    m_tree.SetSimulatingAll(0);
    LayOut();
    EXPECT_NE(lamp->GetNameLabel()->GetOffset(), CPoint(0, -20));
}

TEST_F(LabelLayout, ALabelTheLayoutDidNotMakeKeepsItsTypesPlace)
{
    // As a drawing read from a file or an exercise has its labels.
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    CObjFont* name = static_cast<CObjFont*>(m_tree.Add(lamp->CreateNameLabel()));
    Add(CRect(90, 160, 200, 199));
    LayOut();
    EXPECT_EQ(name->IsPlacedByLayout(), 0);
    EXPECT_EQ(At(name), CPoint(100, 170));
    // The labels it had not made, the layout makes and places.
    EXPECT_EQ(lamp->GetCurrentLabel()->IsPlacedByLayout(), 1);
}

TEST_F(LabelLayout, ALabelDraggedThenHiddenComesBackWhereTheUserPutIt)
{
    // The drag and the view choice with no layout between, as one undo step makes them.
    CObj* lamp = Add(CRect(100, 200, 160, 240));
    LayOut();
    CObjFont* name = lamp->GetNameLabel();
    // As the editor drags a label: moved, and marked as the user's.
    name->MoveTo(CRect(130, 175, 0, 0), 0);
    name->SetPlacedByLayout(0);
    m_tree.ShowNameLabels(0);
    LayOut();
    EXPECT_EQ(name->IsVisible(), 0);
    m_tree.ShowNameLabels(1);
    LayOut();
    EXPECT_EQ(name->IsVisible(), 1);
    EXPECT_EQ(At(name), CPoint(130, 175));
}
