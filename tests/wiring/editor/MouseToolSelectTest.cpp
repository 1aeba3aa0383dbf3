// Selecting, dragging, area selection, resizing shapes and the shape and text tools in select mode.
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRectObj.h"

#include <QImage>
#include <QPainter>

using mousetooltest::CHitRecordingObj;
using mousetooltest::MouseToolFixture;

namespace {
using MouseToolSelect = MouseToolFixture;
}

TEST_F(MouseToolSelect, RubberBandSelectsOnlyObjectsWhollyInsideItsHalfOpenArea)
{
    CObj* inside = AddPlain({10, 10, 100, 100});
    AddPlain({250, 250, 350, 350});
    AddPlain({200, 10, 300, 100}); // right edge exactly on the band's right edge
    AddPlain({10, 200, 100, 300}); // bottom edge exactly on the band's bottom edge
    Down({0, 0});
    // A press on an empty spot starts the band; on an object it would start a drag.
    EXPECT_TRUE(m_cmd.IsBandActive());
    Move({150, 150});
    Move({300, 300});
    // The band runs from the press point to the latest move, so the stop at (150, 150) leaves no
    // trace in it.
    EXPECT_EQ(m_cmd.GetRubberBand(), CRect(0, 0, 300, 300));
    Up({300, 300});
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{inside});
    EXPECT_FALSE(m_cmd.IsBandActive());
}

TEST_F(MouseToolSelect, AreaSelectionAloneLeavesTheDrawingUnmodified)
{
    AddPlain({10, 10, 100, 100});
    Down({0, 0});
    Move({300, 300});
    Up({300, 300});
    // Shows that the band really caught something; without this the check below would also pass if
    // the selection did nothing.
    EXPECT_EQ(m_cmd.GetSelection().size(), 1u);
    EXPECT_FALSE(m_doc.IsModified());
}

// Each move shifts the object by the difference between the snapped mouse point and the last
// snapped one. The object's own coordinates are not snapped, only the steps.
TEST_F(MouseToolSelect, DragMovesTheSelectionBySnappedSteps)
{
    CObj* o = AddPlain({100, 100, 200, 200});
    Down({150, 150});
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{o});
    Move({173, 161}); // snapped (175, 160): 25 right, 10 down
    EXPECT_EQ(o->GetObjRect(), CRect(125, 110, 225, 210));
    Move({171, 163}); // snapped (170, 165): 5 back, 5 further down
    EXPECT_EQ(o->GetObjRect(), CRect(120, 115, 220, 215));
    Up({171, 163});
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(MouseToolSelect, ClickWithoutMovingLeavesTheDrawingUnmodified)
{
    CObj* o = AddPlain({100, 100, 200, 200});
    Down({150, 150});
    Move({151, 152}); // still (150, 150) on the grid
    Up({151, 152});
    EXPECT_EQ(o->GetObjRect(), CRect(100, 100, 200, 200));
    // The press selects the object, but a selection is no change to the drawing; the flag waits
    // for a real step on the grid.
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(MouseToolSelect, LockedObjectDoesNotMove)
{
    CObj* o = AddPlain({100, 100, 200, 200});
    o->SetLocked(1);
    Down({150, 150});
    // The mouse travels 50 units each way, far more than a grid step, so it is the lock that holds
    // the object.
    Move({200, 200});
    Up({200, 200});
    EXPECT_EQ(o->GetObjRect(), CRect(100, 100, 200, 200));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(MouseToolSelect, SeveralSelectedObjectsMoveTogether)
{
    CObj* a = AddPlain({100, 100, 150, 150});
    CObj* b = AddPlain({300, 300, 350, 350});
    Click({120, 120});
    Click({320, 320}, CCommand_m::kFlagLButton | CCommand_m::kFlagControl);
    EXPECT_EQ(m_cmd.GetSelection(), (std::vector<CObj*>{a, b}));
    // A press without Ctrl on an object that is already selected keeps the whole selection. Were
    // it cut down to the object under the mouse, the first one would stay behind.
    Down({320, 320});
    Move({340, 330});
    Up({340, 330});
    EXPECT_EQ(a->GetObjRect(), CRect(120, 110, 170, 160));
    EXPECT_EQ(b->GetObjRect(), CRect(320, 310, 370, 360));
}

TEST_F(MouseToolSelect, NothingMovesWhileSimulating)
{
    CObj* o = AddPlain({100, 100, 200, 200});
    // The same press and move as a normal drag; only the simulation state differs.
    m_doc.SetSimulating(1);
    Down({150, 150});
    Move({200, 200});
    Up({200, 200});
    EXPECT_EQ(o->GetObjRect(), CRect(100, 100, 200, 200));
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(MouseToolSelect, CtrlClickOnASelectedObjectDeselectsItAndReleasesWithHitType4)
{
    // The document takes ownership below; the raw pointer is kept to read the recorded hit types.
    auto* recorder = new CHitRecordingObj;
    recorder->MoveTo({100, 100, 200, 200}, 0);
    m_doc.AddRootObject(std::unique_ptr<CObj>(recorder));
    Click({150, 150});
    ASSERT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{recorder});
    // Drops the hits of the selecting click, so that the list holds only those of the Ctrl click.
    recorder->m_hitTypes.clear();
    Click({150, 150}, CCommand_m::kFlagLButton | CCommand_m::kFlagControl);
    EXPECT_TRUE(m_cmd.GetSelection().empty());
    // The object is already out of the selection at the end of the click, yet it still gets the
    // release, with the type that tells a Ctrl release apart.
    EXPECT_EQ(recorder->m_hitTypes, (std::vector<int>{CCommand_m::kHitLeftDown, CCommand_m::kHitLeftUpCtrl}));
    // A plain click afterwards releases with the ordinary type again.
    recorder->m_hitTypes.clear();
    Click({150, 150});
    EXPECT_EQ(recorder->m_hitTypes, (std::vector<int>{CCommand_m::kHitLeftDown, CCommand_m::kHitLeftUp}));
}

TEST_F(MouseToolSelect, HandleOfASelectedShapeResizesIt)
{
    auto shape = std::make_unique<CRectObj>();
    shape->MoveTo({100, 100, 200, 200}, 0);
    CObj* s = m_doc.AddRootObject(std::move(shape));
    // The shape is selected first, for the press below must find a handle of a selected shape and
    // not begin a drag.
    Click({150, 150});
    ASSERT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{s});
    Down({195, 195}); // inside the bottom-right handle's square
    EXPECT_EQ(m_cmd.GetResizeHandle(), 8);
    Move({220, 230});
    // The corner moves by the mouse's travel and does not jump to the mouse: 220 - 195 = 25 and
    // 230 - 195 = 35, so (200, 200) becomes (225, 235). The opposite corner stays.
    EXPECT_EQ(s->GetObjRect(), CRect(100, 100, 225, 235));
    Up({220, 230});
    EXPECT_EQ(m_cmd.GetResizeHandle(), 0);
}

// The handles count down the left side (1 to 3), then top and bottom middle (4, 5), then down the
// right side (6 to 8). Each square reaches 10 units from its centre: handle 3 sits on (100, 300)
// and still takes (109, 309).
TEST_F(MouseToolSelect, ResizeHandlesAreTheEightSquaresWithTheirCursors)
{
    CRectObj shape;
    shape.MoveTo({100, 100, 200, 300}, 0);
    const struct {
        CPoint p;
        int handle;
        Qt::CursorShape cursor;
    } cases[] = {
        {{100, 100}, 1, Qt::SizeFDiagCursor}, {{91, 200}, 2, Qt::SizeHorCursor},
        {{109, 309}, 3, Qt::SizeBDiagCursor}, {{150, 100}, 4, Qt::SizeVerCursor},
        {{150, 290}, 5, Qt::SizeVerCursor},   {{200, 100}, 6, Qt::SizeBDiagCursor},
        {{200, 200}, 7, Qt::SizeHorCursor},   {{190, 290}, 8, Qt::SizeFDiagCursor},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison proves that one hit sets exactly one cursor.
        m_host.m_cursors.clear();
        EXPECT_EQ(m_cmd.HitResizeHandle(c.p, &shape), c.handle) << c.p.x << "," << c.p.y;
        EXPECT_EQ(m_host.m_cursors, std::vector<Qt::CursorShape>{c.cursor}) << c.handle;
    }
    m_host.m_cursors.clear();
    // The squares' right and bottom edges lie outside them; the middle of the shape holds none.
    EXPECT_EQ(m_cmd.HitResizeHandle({110, 110}, &shape), 0);
    EXPECT_EQ(m_cmd.HitResizeHandle({150, 200}, &shape), 0);
    // A miss leaves the cursor alone instead of setting a default one.
    EXPECT_TRUE(m_host.m_cursors.empty());
}

TEST_F(MouseToolSelect, FlatLineGetsTwoUnitsAboveAndBelow)
{
    // At zoom 2 the grid of the mouse gives the page point (200, 102).
    m_doc.SetZoom(2.0f);
    m_doc.SetToolMode(CRealDoc::kToolLine);
    // The page point of the press is (200, 200) / 2 = (100, 100).
    Down({200, 200});
    Move({400, 205});
    Up({400, 205});
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    CObj* line = m_doc.GetTree().GetLastObject();
    // The mouse's 205 / 2 = 102.5 is cut to 102, which leaves the line only 2 high. It is
    // therefore widened by 2 on both sides: 100 - 2 = 98 and 102 + 2 = 104.
    EXPECT_EQ(line->GetObjRect(), CRect(100, 98, 200, 104));
    EXPECT_EQ(static_cast<CRectObj*>(line)->GetShape(), CRectObj::kLine);
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{line});
    // A finished shape hands the mouse back to selecting, so a second shape needs the tool chosen
    // again.
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
    EXPECT_EQ(m_cmd.GetObjectBeingDrawn(), nullptr);
}

TEST_F(MouseToolSelect, ShapeDrawnByAClickGetsTwoUnitsToEitherSide)
{
    m_doc.SetToolMode(CRealDoc::kToolRectangle);
    // With no move between press and release, both corners fall on (50, 50). Only the horizontal
    // edges' ends are shifted, and left ends up greater than right, so code that reads such a
    // rectangle must not count on their order.
    Down({50, 50});
    Up({50, 50});
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    const CRect r = m_doc.GetTree().GetLastObject()->GetObjRect();
    EXPECT_EQ(r.left, 52);
    EXPECT_EQ(r.right, 48);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.bottom, 50);
}

TEST_F(MouseToolSelect, DrawnShapeMarksTheDrawingModified)
{
    m_doc.SetToolMode(CRealDoc::kToolCircle);
    Down({50, 50});
    Move({150, 120});
    Up({150, 120});
    // The circle tool keeps the dragged rectangle as it is, here 100 by 70, and does not force it
    // square.
    EXPECT_EQ(m_doc.GetTree().GetLastObject()->GetObjRect(), CRect(50, 50, 150, 120));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(MouseToolSelect, ShapeToolsAndTextToolDoNothingWhileSimulating)
{
    // Both rounds share one document, so an object left by the first tool would also show in the
    // count of the second.
    for (std::int32_t tool : {CRealDoc::kToolRectangle, CRealDoc::kToolText}) {
        m_doc.SetSimulating(1);
        m_doc.SetToolMode(tool);
        Down({50, 50});
        Move({150, 120});
        Up({150, 120});
        EXPECT_EQ(m_doc.GetTree().GetCount(), 0) << tool;
        EXPECT_EQ(m_cmd.GetObjectBeingDrawn(), nullptr) << tool;
    }
}

TEST_F(MouseToolSelect, TextToolPlacesAPromptedTextAndReturnsToSelect)
{
    m_host.m_answer = "MOTOR";
    m_doc.SetToolMode(CRealDoc::kToolText);
    Down({60, 40});
    // The text is in the drawing as soon as the button goes down; the release at the end must not
    // add another.
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    auto* text = dynamic_cast<CObjFont*>(m_doc.GetTree().GetLastObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabelType(), CObjFont::kFreeText);
    EXPECT_EQ(text->GetText(), "MOTOR");
    // One entry means that the host was asked for the text just once.
    EXPECT_EQ(m_host.m_asked, std::vector<std::string>{""});
    EXPECT_EQ(text->GetObjRect().left, 60);
    EXPECT_EQ(text->GetObjRect().top, 40);
    EXPECT_EQ(m_cmd.GetSelection(), std::vector<CObj*>{text});
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
    Up({60, 40});
    EXPECT_EQ(m_doc.GetTree().GetCount(), 1);
}

namespace {
// Counts the pixels of one row from x0 to x1, both ends included. Only an exact match of the
// colour counts, so the drawing must not be blended with its background.
int MouseToolCountInRow(const QImage& image, int y, int x0, int x1, const QColor& colour)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}
} // namespace

TEST_F(MouseToolSelect, DragFeedbackOutlinesMovedObjectsInRedAndTheBandInBlack)
{
    AddPlain({100, 100, 200, 200});
    Down({150, 150});
    Move({175, 160});
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        m_cmd.DrawFeedback(painter, &m_view, &m_doc);
    }
    // The moved outline (125, 110)-(225, 210), dash-dotted: some of its top edge is drawn.
    EXPECT_GT(MouseToolCountInRow(image, 110, 125, 225, QColor(255, 0, 0)), 20);
    // Ends the drag; the next press, on an empty spot, can then start a band.
    Up({175, 160});

    Down({300, 300});
    Move({390, 390});
    // Wipes the first picture. The check for no red at the end would otherwise find the old
    // outline.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        m_cmd.DrawFeedback(painter, &m_view, &m_doc);
    }
    // The dotted band from (300, 300) to (390, 390).
    EXPECT_GT(MouseToolCountInRow(image, 300, 300, 390, QColor(0, 0, 0)), 20);
    EXPECT_EQ(MouseToolCountInRow(image, 110, 125, 225, QColor(255, 0, 0)), 0);
}

TEST_F(MouseToolSelect, UndoAfterDrawingAShapeTakesAwayOnlyTheShape)
{
    AddPlain({100, 100, 200, 200});
    // Makes the drawing with the plain object the base of the undo steps. The drag and the shape
    // are then two separate steps, and one undo takes back the second alone.
    m_cmd.ResetUndo(&m_doc);
    Down({150, 150});
    Move({200, 150});
    Up({200, 150});
    m_doc.SetToolMode(CRealDoc::kToolRectangle);
    Down({400, 400});
    Move({500, 450});
    Up({500, 450});
    // The plain object and the shape, beside the labels the plain object laid out.
    ASSERT_EQ(realedittest::WithoutPartLabels(m_doc.GetTree().Roots()).size(), 2u);
    EXPECT_EQ(m_cmd.Undo(&m_doc), 1);
    // Fetched anew, as pointers from before the undo no longer stand for the drawing's objects.
    const std::vector<CObj*> left = realedittest::WithoutPartLabels(m_doc.GetTree().Roots());
    ASSERT_EQ(left.size(), 1u);
    // The undo made new objects: the moved one is known by its place.
    EXPECT_EQ(left.front()->GetObjRect(), CRect(150, 100, 250, 200));
}

TEST_F(MouseToolSelect, UndoAfterPlacingATextTakesItAway)
{
    // The base is the empty drawing, so a single undo must lead back to a count of 0.
    m_cmd.ResetUndo(&m_doc);
    m_doc.SetToolMode(CRealDoc::kToolText);
    Click({60, 40});
    ASSERT_EQ(m_doc.GetTree().GetCount(), 1);
    EXPECT_EQ(m_cmd.Undo(&m_doc), 1);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
}

TEST_F(MouseToolSelect, PressAndReleaseReachThePartsWhileSimulating)
{
    auto* recorder = new CHitRecordingObj;
    recorder->MoveTo({100, 100, 200, 200}, 0);
    m_doc.AddRootObject(std::unique_ptr<CObj>(recorder));
    m_doc.SetToolMode(CRealDoc::kToolSimulation);
    m_doc.SetSimulating(1);
    Down({150, 150});
    // This move of 10 units would drag the object in select mode. Here it reaches the part as a
    // held press, and its rectangle stays.
    Move({160, 150});
    Up({160, 150});
    EXPECT_EQ(recorder->m_hitTypes,
              (std::vector<int>{CCommand_m::kHitLeftDown, CCommand_m::kHitHeld, CCommand_m::kHitLeftUp}));
    EXPECT_EQ(recorder->GetObjRect(), CRect(100, 100, 200, 200));
}

TEST_F(MouseToolSelect, RightPressHitTestsWithType1AndOpensTheMenuExceptInTheTools)
{
    realedittest::CFakeRealEditorHost editorHost;
    m_cmd.SetHost(&editorHost);
    auto* recorder = new CHitRecordingObj;
    recorder->MoveTo({100, 100, 200, 200}, 0);
    m_doc.AddRootObject(std::unique_ptr<CObj>(recorder));
    m_cmd.OnRButtonDown(0, {150, 150}, &m_doc, &m_view);
    EXPECT_EQ(recorder->m_hitTypes, std::vector<int>{CCommand_m::kHitRightDown});
    // The menu opens at the screen position of the click, not at its client or page point.
    EXPECT_EQ(editorHost.m_menus, std::vector<CPoint>{m_view.ClientToScreen({150, 150})});

    recorder->m_hitTypes.clear();
    m_doc.SetToolMode(CRealDoc::kToolConnect);
    m_cmd.OnRButtonDown(0, {150, 150}, &m_doc, &m_view);
    EXPECT_TRUE(recorder->m_hitTypes.empty());
    // The connect tool leaves out the hit test but still opens the menu, so the count goes from 1
    // to 2.
    EXPECT_EQ(editorHost.m_menus.size(), 2u);

    m_doc.SetToolMode(CRealDoc::kToolRectangle);
    m_cmd.OnRButtonDown(0, {150, 150}, &m_doc, &m_view);
    // Still 2: with a shape tool chosen the right press opens no menu.
    EXPECT_EQ(editorHost.m_menus.size(), 2u);
    // The host is a local of this test and is destroyed before the fixture's m_cmd, which must not
    // keep a pointer to it.
    m_cmd.SetHost(nullptr);
}
