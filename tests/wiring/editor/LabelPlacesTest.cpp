// Where the parts' labels stand as the learner edits: a label the layout placed stays where it
// stands until its own part moves, turns or is resized, or something new lies on it; a neighbour
// deleted or a wire drawn clear of it moves it not. A label the learner dragged keeps the place the
// learner gave it through undo, redo, saving and reading the file back.
//
// Plain objects named "Lamp_<n>" (6 bytes): a name is 48 units wide and 16 high, placed 4 units
// off its picture and kept 4 units clear of wires and other texts.
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"

#include <vector>

namespace {

class LabelPlaces : public mousetooltest::MouseToolFixture {
protected:
    void SetUp() override
    {
        MouseToolFixture::SetUp();
        m_cmd.SetHost(&m_editorHost);
    }
    CObj* AddNamed(const CRect& rect)
    {
        CObj* o = AddPlain(rect);
        o->SetUniqueName("Lamp");
        return o;
    }
    // Every label of the drawing with the place it stands on and its offset from its part.
    struct SLabelPlace {
        const CObjFont* label;
        CRect at;
        CPoint offset;
        bool operator==(const SLabelPlace&) const = default;
    };
    std::vector<SLabelPlace> LabelsOf(const CObj* part) const
    {
        std::vector<SLabelPlace> places;
        for (const CObjFont* l : {part->GetNameLabel(), part->GetCurrentLabel(), part->GetVoltageLabel()})
            if (l)
                places.push_back({l, l->GetObjRect(), l->GetOffset()});
        return places;
    }

    realedittest::CFakeRealEditorHost m_editorHost;
};

} // namespace

// The fault: every layout placed every label again, so a part deleted beside another let the
// other's name jump onto the spot that had just come free.
TEST_F(LabelPlaces, APartDeletedBesideAnotherLeavesTheOthersLabelsWhereTheyStood)
{
    // The lamp's row above is under its neighbour's picture: its name takes the column on its right.
    CObj* lamp = AddNamed(CRect(100, 200, 160, 240));
    CObj* neighbour = AddNamed(CRect(100, 150, 160, 190));
    m_cmd.ResetUndo(&m_doc);
    ASSERT_NE(lamp->GetNameLabel(), nullptr);
    ASSERT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(64, 0));
    const std::vector<SLabelPlace> before = LabelsOf(lamp);

    m_cmd.GetSelection() = {neighbour};
    m_cmd.OnDelete(&m_doc, &m_view);
    EXPECT_TRUE(LabelsOf(lamp) == before);
    // Undone and redone, nothing moves either.
    m_cmd.OnUndo(&m_doc, &m_view);
    m_cmd.OnRedo(&m_doc, &m_view);
    const CObj* redone = nullptr;
    for (CObj* r : m_doc.GetTree().Roots())
        if (r && r->GetKind() == kKindPlainObject)
            redone = r;
    ASSERT_NE(redone, nullptr);
    ASSERT_EQ(redone->GetObjRect(), CRect(100, 200, 160, 240));
    const std::vector<SLabelPlace> after = LabelsOf(redone);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].at, before[i].at) << i;
        EXPECT_EQ(after[i].offset, before[i].offset) << i;
    }
}

// The fault: a wire drawn past a part, clear of its name but within the room kept round every text,
// sent the name round the part.
TEST_F(LabelPlaces, AWireDrawnBesideAPartLeavesItsLabels)
{
    // The name stands on (100, 183)-(148, 199).
    CObj* lamp = AddNamed(CRect(100, 203, 160, 243));
    m_cmd.ResetUndo(&m_doc);
    ASSERT_NE(lamp->GetNameLabel(), nullptr);
    ASSERT_EQ(lamp->GetNameLabel()->GetObjRect(), CRect(100, 183, 148, 199));
    const std::vector<SLabelPlace> before = LabelsOf(lamp);

    m_doc.SetToolMode(CRealDoc::kToolConnect);
    Click({40, 180});
    Move({300, 180}, 0);
    Click({300, 180});
    m_cmd.OnLButtonDblClk(CCommand_m::kFlagLButton, {300, 180}, &m_doc, &m_view);
    // The wire runs 3 above the name, along its whole width.
    const CListManager* wire = nullptr;
    for (CObj* r : m_doc.GetTree().Roots())
        if (auto* w = dynamic_cast<CListManager*>(r))
            wire = w;
    ASSERT_NE(wire, nullptr);
    ASSERT_NE(wire->GetHead(), nullptr);
    EXPECT_EQ(wire->GetHead()->GetStartPoint().y, 180);
    EXPECT_EQ(wire->GetHead()->GetEndPoint().y, 180);

    EXPECT_TRUE(LabelsOf(lamp) == before);
}

// What still moves a label: its own part moved, or a part dropped onto it.
TEST_F(LabelPlaces, ALabelIsPlacedAgainWhenItsPartMovesOrAPartLandsOnIt)
{
    CObj* lamp = AddNamed(CRect(100, 200, 160, 240));
    CObj* other = AddNamed(CRect(400, 200, 460, 240));
    m_cmd.ResetUndo(&m_doc);
    ASSERT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(0, -20));
    ASSERT_EQ(other->GetNameLabel()->GetObjRect(), CRect(400, 180, 448, 196));

    // The other part moved so that its picture lies on the lamp's name. The row above is taken by
    // that picture, the column on the right by the lamp's own readings (hidden, they keep their
    // room, and they stay): the name goes below the lamp.
    m_cmd.GetSelection() = {other};
    m_cmd.MoveSelection(-300, -50, &m_doc, &m_view);
    ASSERT_EQ(other->GetObjRect(), CRect(100, 150, 160, 190));
    ASSERT_EQ(lamp->GetCurrentLabel()->GetOffset(), CPoint(64, 0));
    ASSERT_EQ(lamp->GetVoltageLabel()->GetOffset(), CPoint(64, 20));
    EXPECT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(0, 44));
    // The moved part's own name is placed anew above its new place.
    EXPECT_EQ(other->GetNameLabel()->GetObjRect(), CRect(100, 130, 148, 146));
    EXPECT_EQ(lamp->GetNameLabel()->IsPlacedByLayout(), 1);
}

// A turn is no drag: the turned part's labels are placed again, beside its turned picture.
TEST_F(LabelPlaces, ATurnedPartsLabelsAreStillPlacedByTheLayout)
{
    CObj* lamp = AddNamed(CRect(100, 200, 200, 240));
    m_cmd.ResetUndo(&m_doc);
    ASSERT_EQ(lamp->GetNameLabel()->GetOffset(), CPoint(0, -20));
    m_cmd.GetSelection() = {lamp};
    m_cmd.RotateSelection(90, &m_doc, &m_view);
    const CRect picture = lamp->GetObjRect().Normalized();
    ASSERT_NE(picture.Width(), 100) << "the picture turned";
    const CObjFont* name = lamp->GetNameLabel();
    EXPECT_EQ(name->IsPlacedByLayout(), 1);
    // Above its turned picture, 4 off it.
    EXPECT_EQ(name->GetObjRect(), CRect(picture.left, picture.top - 20, picture.left + 48, picture.top - 4));
}

// A drag marks the label as the user's: it keeps that place through a later edit, its undo and
// redo, and saving and reading the drawing back, whatever comes to lie beside it.
TEST_F(LabelPlaces, ADraggedLabelStaysWhereTheUserPutItAfterUndoRedoSaveAndReopen)
{
    CObj* lamp = AddNamed(CRect(100, 200, 160, 240));
    m_cmd.ResetUndo(&m_doc);
    CObjFont* name = lamp->GetNameLabel();
    ASSERT_EQ(name->GetObjRect(), CRect(100, 180, 148, 196));
    // Dragged 50 to the right and 50 up, at zoom 1.
    m_cmd.GetSelection().clear();
    Down({110, 185});
    ASSERT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{name});
    Move({160, 135});
    Up({160, 135});
    const CRect dragged(150, 130, 198, 146);
    ASSERT_EQ(name->GetObjRect(), dragged);
    EXPECT_EQ(name->IsPlacedByLayout(), 0);

    // The next edit puts a part right beside the dragged name, then is undone and redone.
    CObj* neighbour = AddNamed(CRect(100, 100, 150, 128));
    m_cmd.GetSelection() = {neighbour};
    m_cmd.MoveSelection(0, 5, &m_doc, &m_view);
    const auto nameOfLamp = [this]() -> const CObjFont* {
        for (CObj* r : m_doc.GetTree().Roots())
            if (r && r->GetKind() == kKindPlainObject && r->GetObjRect() == CRect(100, 200, 160, 240))
                return r->GetNameLabel();
        return nullptr;
    };
    ASSERT_NE(nameOfLamp(), nullptr);
    EXPECT_EQ(nameOfLamp()->GetObjRect(), dragged);
    m_cmd.OnUndo(&m_doc, &m_view);
    ASSERT_NE(nameOfLamp(), nullptr);
    EXPECT_EQ(nameOfLamp()->GetObjRect(), dragged);
    m_cmd.OnRedo(&m_doc, &m_view);
    ASSERT_NE(nameOfLamp(), nullptr);
    EXPECT_EQ(nameOfLamp()->GetObjRect(), dragged);

    CRealDoc reopened;
    std::string error;
    ASSERT_TRUE(reopened.LoadFromBytes(m_doc.StoreToBytes(), &error)) << error;
    reopened.LayOutLabels();
    const CObjFont* read = nullptr;
    for (CObj* r : reopened.GetTree().Roots())
        if (r && r->GetKind() == kKindPlainObject && r->GetObjRect() == CRect(100, 200, 160, 240))
            read = r->GetNameLabel();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetObjRect(), dragged);
    EXPECT_EQ(read->IsPlacedByLayout(), 0);
}

// A name deleted on its own is hidden and put away off the page, where files have always kept it,
// stored as shown while its part no longer shows it. Read from such a file (as earlier builds wrote
// them), it comes back beside its part when the View menu shows names again, even before any layout
// saw the drawing; a name the user dragged as far off the page stands where it was let go and is
// selected with everything else.
TEST_F(LabelPlaces, ANameHiddenInAFileComesBackBesideItsPartAndOneDraggedFarOffStaysThere)
{
    CObj* lamp = AddNamed(CRect(100, 200, 160, 240));
    m_cmd.ResetUndo(&m_doc);
    CObjFont* name = lamp->GetNameLabel();
    ASSERT_EQ(name->GetObjRect(), CRect(100, 180, 148, 196));
    lamp->Info().SetShowName(0);
    name->MoveTo(CRect(CObj::kParked, CObj::kParked, CObj::kParked, CObj::kParked), 0);
    ASSERT_EQ(name->IsVisible(), 1);
    const std::vector<std::uint8_t> file = m_doc.StoreToBytes();

    CRealDoc reopened;
    std::string error;
    ASSERT_TRUE(reopened.LoadFromBytes(file, &error)) << error;
    reopened.GetTree().ShowNameLabels(1);
    reopened.LayOutLabels();
    const CObjFont* read = nullptr;
    for (CObj* r : reopened.GetTree().Roots())
        if (r && r->GetKind() == kKindPlainObject)
            read = r->GetNameLabel();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetObjRect(), CRect(100, 180, 148, 196));
    EXPECT_EQ(read->IsVisible(), 1);

    // Here it stands beside its part again, shown, and is dragged 1,200 up and left.
    name->MoveTo(CRect(100, 180, 0, 0), 0);
    lamp->Info().SetShowName(1);
    m_doc.LayOutLabels();
    ASSERT_EQ(name->GetObjRect(), CRect(100, 180, 148, 196));
    m_cmd.GetSelection().clear();
    Down({110, 185});
    ASSERT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{name});
    Move({-1090, -1015});
    Up({-1090, -1015});
    EXPECT_EQ(name->GetObjRect(), CRect(-1100, -1020, -1052, -1004));
    m_cmd.OnSelectAll(&m_doc, &m_view);
    EXPECT_NE(std::find(m_cmd.GetSelection().begin(), m_cmd.GetSelection().end(), name), m_cmd.GetSelection().end());
}

namespace {

// A part at one edge of the drawing area and what the learner drags there, outwards.
struct SEdgeDrag {
    const char* name;
    CRect part;      // 48 x 40: its name (48 x 16) stands on the row above it, as wide as the part
    bool dragLabel;  // the name is dragged, else the part
    CPoint outwards; // client units the mouse travels
};

// The drawing area ends at (-9990, -9990) and (11020, 10765).
const SEdgeDrag kEdgeDrags[] = {
    {"the part at the right edge", {10972, 200, 11020, 240}, false, {50, 0}},
    {"its name at the right edge", {10972, 200, 11020, 240}, true, {50, 0}},
    {"the part at the left edge", {-9990, 200, -9942, 240}, false, {-50, 0}},
    {"the part at the bottom edge", {500, 10725, 548, 10765}, false, {0, 50}},
    {"its name at the top edge", {500, -9970, 548, -9930}, true, {0, -50}},
};

} // namespace

// The fault: at the drawing area's edge a drag that moved nothing still took an undo step, changed
// the name's stored offset and took the name out of the layout, as if the learner had placed it.
TEST_F(LabelPlaces, ADragAtTheDrawingAreasEdgeThatMovesNothingChangesNothing)
{
    for (const SEdgeDrag& c : kEdgeDrags) {
        SCOPED_TRACE(c.name);
        m_cmd.GetSelection().clear();
        m_doc.GetTree().RemoveAll();
        CObj* lamp = AddNamed(c.part);
        m_cmd.ResetUndo(&m_doc);
        m_doc.SetModifiedFlag(false);
        ASSERT_EQ(lamp->GetObjRect(), c.part);
        CObjFont* name = lamp->GetNameLabel();
        ASSERT_NE(name, nullptr);
        ASSERT_EQ(name->IsPlacedByLayout(), 1);
        const std::vector<SLabelPlace> before = LabelsOf(lamp);
        const std::vector<std::uint8_t> drawing = m_doc.StoreToBytes();
        const int step = m_cmd.GetSnapshotIndex();

        const CRect grip = c.dragLabel ? name->GetObjRect() : c.part;
        const CPoint from((grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2);
        const CPoint to(from.x + c.outwards.x, from.y + c.outwards.y);
        Down(from);
        Move(to);
        Up(to);

        EXPECT_EQ(lamp->GetObjRect(), c.part);
        EXPECT_TRUE(LabelsOf(lamp) == before) << "name at " << name->GetObjRect().left << "," << name->GetObjRect().top
                                              << " offset " << name->GetOffset().x << "," << name->GetOffset().y;
        EXPECT_EQ(name->IsPlacedByLayout(), 1);
        EXPECT_EQ(m_cmd.GetSnapshotIndex(), step) << "an undo step";
        EXPECT_FALSE(m_doc.IsModified());
        EXPECT_TRUE(m_doc.StoreToBytes() == drawing);
    }
}
