// The commands of the wiring frame: zoom steps, the tools and their marks, the markers of connect
// mode and of a run, starting and stopping a run (the grid hidden and restored), the grid dialog,
// labels, the symbol standard, the style buttons and the launchers.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"
#include "tests/wiring/objects/WireTestSupport.h"

#include "model/CCircuitObj.h"
#include "model/CSymbolStandard.h"
#include "platform/doc/CCmdUI.h"
#include "platform/ui/CGridSettingDlg.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/ui/CRealPageOptionDlg.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/WiringServices.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

using namespace realframetest;

namespace {

// Adds two probes to the shared fixture. Both put a fresh CCmdUI through the frame's own update
// handler, so the tests read a menu or button mark as the frame computes it at that moment and not
// a stored copy.
class RealFrameCommands : public RealFrameFixture {
protected:
    bool Checked(std::uint32_t command)
    {
        CCmdUI ui(command);
        m_frame->OnUpdateCmdUI(command, ui);
        return ui.IsChecked();
    }
    bool Enabled(std::uint32_t command)
    {
        CCmdUI ui(command);
        m_frame->OnUpdateCmdUI(command, ui);
        return ui.IsEnabled();
    }
};

TEST_F(RealFrameCommands, ZoomCommandsSetTheZoomAndTheBoxShowsItInPercentOfThreeQuarters)
{
    struct Case {
        float before;
        std::uint32_t command;
        float after;
        int box;
    };
    const Case cases[] = {
        {0.75f, CRealFrame::kCmdZoomIn, 1.0f, 133},  {0.5f, CRealFrame::kCmdZoomOut, 0.26f, 35}, // never 0.25
        {0.26f, CRealFrame::kCmdZoomOut, 0.26f, 35}, {0.75f, CRealFrame::kCmdZoomOut, 0.5f, 67},
        {1.0f, CRealFrame::kCmdZoom50, 0.375f, 50},  {1.0f, CRealFrame::kCmdZoom100, 0.75f, 100},
        {1.0f, CRealFrame::kCmdZoom200, 1.5f, 200},  {1.0f, CRealFrame::kCmdZoom300, 2.25f, 300},
    };
    for (const Case& c : cases) {
        m_doc.SetZoom(c.before);
        // The host appends every value it is told. Clearing the list here lets the comparison
        // below prove that one command reports to the box exactly once, with the right number.
        m_host.m_zoomBox.clear();
        Run(c.command);
        EXPECT_EQ(m_doc.GetZoom(), c.after) << c.before << " " << c.command;
        // The previous zoom is the one set just before the command, even in the row where zooming
        // out of 0.26 changes nothing.
        EXPECT_EQ(m_doc.GetPreviousZoom(), c.before) << c.command;
        EXPECT_EQ(m_frame->GetView()->GetZoomScale(), c.after) << c.command;
        EXPECT_EQ(m_host.m_zoomBox, std::vector<int>{c.box}) << c.before << " " << c.command;
    }
}

// The command has to be disabled at the limit and also has to leave the zoom alone if it is run
// all the same. One step of 0.25 below the limit it is enabled again, because that step lands
// exactly on the largest zoom.
TEST_F(RealFrameCommands, ZoomInStopsAtTheLargestZoomTheBoxTakes)
{
    m_doc.SetZoom(CRealView::kMaxZoom);
    EXPECT_FALSE(Enabled(CRealFrame::kCmdZoomIn));
    Run(CRealFrame::kCmdZoomIn);
    EXPECT_EQ(m_doc.GetZoom(), CRealView::kMaxZoom);
    m_doc.SetZoom(CRealView::kMaxZoom - 0.25f);
    EXPECT_TRUE(Enabled(CRealFrame::kCmdZoomIn));
}

TEST_F(RealFrameCommands, ConnectModeShowsTheDrawingLineMarkerUntilSelectModeReturns)
{
    // The marker is an ordinary root object of the document's tree, so entering connect mode
    // changes the root count. The count is taken first to show that leaving the mode removes the
    // marker and nothing else.
    const int rootsBefore = m_doc.GetTree().GetCount();
    Run(CRealFrame::kCmdConnect);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolConnect);
    EXPECT_TRUE(Checked(CRealFrame::kCmdConnect));
    EXPECT_FALSE(Checked(CRealFrame::kCmdSelect));
    CObjFont* marker = m_frame->GetDrawingLineMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetText(), "On DrawingLine");
    EXPECT_EQ(marker->GetTextColor(), COLORREF(0x0000FF));
    // A default-constructed font record is the yardstick: the marker's height and weight are each
    // twice the default, so the expectations follow the defaults if those change.
    const CLogFont plain;
    EXPECT_EQ(marker->GetLogFont().lfHeight, plain.lfHeight * 2);
    EXPECT_EQ(marker->GetLogFont().lfWeight, plain.lfWeight * 2);
    EXPECT_EQ(marker->GetObjRect().left, 15);
    EXPECT_EQ(marker->GetObjRect().top, 15);
    // The marker has to be the last root at this point. Code that takes the last object of the
    // tree for the newest part would get the marker while connect mode is on.
    EXPECT_EQ(m_doc.GetTree().GetLastObject(), marker);
    // A second connect replaces it: one marker at a time.
    Run(CRealFrame::kCmdConnect);
    EXPECT_EQ(CountTexts("On DrawingLine"), 1);

    Run(CRealFrame::kCmdSelect);
    EXPECT_EQ(m_frame->GetDrawingLineMarker(), nullptr);
    EXPECT_EQ(CountTexts("On DrawingLine"), 0);
    EXPECT_EQ(m_doc.GetTree().GetCount(), rootsBefore);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
    EXPECT_TRUE(Checked(CRealFrame::kCmdSelect));
    // Esc in the view asks the frame the same way.
    Run(CRealFrame::kCmdConnect);
    // This path has to remove the marker just as the select command does. If it only changed the
    // tool, the text would stay among the drawing's objects.
    m_frame->ReturnToSelectMode();
    EXPECT_EQ(CountTexts("On DrawingLine"), 0);
}

// The fault: an undo snapshot taken while the marker was shown (every wire finished in connect
// mode takes one) brought a copy of the marker back into the drawing, where it stayed and was saved.
TEST_F(RealFrameCommands, UndoAndRedoBringNoMarkerBack)
{
    // ResetUndo comes before the marker exists, so the history starts from a drawing without it.
    // The step pushed below is taken while the marker is in the tree, which is the situation that
    // undo and redo then have to survive.
    CCommand_m& command = m_frame->GetView()->GetCommand();
    command.ResetUndo(&m_doc);
    Run(CRealFrame::kCmdConnect);
    command.PushAfterEdit(&m_doc); // as a finished wire does
    Run(CRealFrame::kCmdSelect);
    Run(CRealFrame::kCmdUndo);
    Run(CRealFrame::kCmdRedo);
    EXPECT_EQ(CountTexts("On DrawingLine"), 0);
}

// Runs once with the grid shown and once with it hidden. The second pass matters: a stop that
// simply switched the grid on would pass the first and fail here. Two flags have to agree
// throughout, the document's and that of the view's lattice, so both are set before the run and
// both are checked after the start and after the stop.
TEST_F(RealFrameCommands, StartingHidesTheGridAndStoppingRestoresItExactly)
{
    AddPart(kGreenLampKind, CPoint(200, 200));
    for (std::int32_t grid : {1, 0}) {
        m_doc.SetGridVisible(grid);
        m_frame->GetView()->GetLattice().SetVisible(grid != 0);
        ASSERT_TRUE(m_frame->StartSimulation()) << grid;
        EXPECT_EQ(m_doc.IsGridVisible(), 0);
        EXPECT_FALSE(m_frame->GetView()->GetLattice().IsVisible());
        EXPECT_EQ(m_doc.IsSimulating(), 1);
        EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSimulation);
        ASSERT_NE(m_frame->GetSimulationMarker(), nullptr);
        EXPECT_EQ(m_frame->GetSimulationMarker()->GetText(), "On Simulation");
        EXPECT_EQ(CountTexts("On Simulation"), 1);
        m_frame->StepSimulation();
        m_frame->StopSimulation();
        EXPECT_EQ(m_doc.IsGridVisible(), grid);
        EXPECT_EQ(m_frame->GetView()->GetLattice().IsVisible(), grid != 0);
        EXPECT_EQ(m_doc.IsSimulating(), 0);
        EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
        EXPECT_EQ(m_frame->GetSimulationMarker(), nullptr);
        EXPECT_EQ(CountTexts("On Simulation"), 0);
    }
    // Two runs were stopped, so the host was told to stop the sounds once for each.
    EXPECT_EQ(m_host.m_nSoundStops, 2);
}

// A start that fails must leave no trace: grid, run flag, tool, marker and root count are all as
// before. Connect mode is entered first because a start that dropped the connect marker or changed
// the tool before it was sure to succeed would show up here.
TEST_F(RealFrameCommands, ARefusedStartChangesNothing)
{
    AddPart(kPlcUnitKind, CPoint(200, 200)); // no PLC simulator to link to
    Run(CRealFrame::kCmdConnect);
    // Counted after connect mode begins, so the number includes the drawing line marker. A lost
    // marker or a leftover simulation marker would change it.
    const int roots = m_doc.GetTree().GetCount();
    EXPECT_FALSE(m_frame->StartSimulation());
    EXPECT_EQ(m_doc.IsGridVisible(), 1);
    EXPECT_TRUE(m_frame->GetView()->GetLattice().IsVisible());
    EXPECT_EQ(m_doc.IsSimulating(), 0);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolConnect);
    EXPECT_NE(m_frame->GetDrawingLineMarker(), nullptr);
    EXPECT_EQ(m_frame->GetSimulationMarker(), nullptr);
    EXPECT_EQ(m_doc.GetTree().GetCount(), roots);
}

TEST_F(RealFrameCommands, EditingCommandsDoNothingDuringARun)
{
    CObj* lamp = AddPart(kGreenLampKind, CPoint(200, 200));
    ASSERT_TRUE(m_frame->StartSimulation());
    // Gives the arrow and delete commands something to act on. With an empty selection they would
    // change nothing anyway, and the test would prove nothing about the run.
    m_frame->GetView()->GetCommand().GetSelection() = {lamp};
    const CRect before = lamp->GetObjRect();
    m_doc.SetModifiedFlag(false);
    for (std::uint32_t id : {CRealFrame::kCmdArrowRight, CRealFrame::kCmdDelete, CRealFrame::kCmdRectangle,
                             CRealFrame::kCmdConnect, CRealFrame::kCmdGridSetting}) {
        // Being disabled is not enough, since a command can also arrive without its button. Each
        // one is therefore run as well, and the checks after the loop show that the lamp did not
        // move, the drawing was not marked modified and no dialog opened.
        EXPECT_FALSE(Enabled(id)) << id;
        Run(id);
    }
    EXPECT_EQ(lamp->GetObjRect(), before);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_host.m_nDialogs, 0);
    m_frame->StopSimulation();
}

// The tool becomes select although StopSimulation has not been called yet. Code that needs to know
// whether a run is on should therefore ask the document's IsSimulating flag and not the tool mode.
TEST_F(RealFrameCommands, InternalCircuitsDuringARunSwitchTheToolFromSimulationToSelect)
{
    AddPart(kGreenLampKind, CPoint(200, 200));
    ASSERT_TRUE(m_frame->StartSimulation());
    const std::int32_t hidden = m_doc.GetHideInternalDefault();
    Run(CRealFrame::kCmdInternalCircuit);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
    EXPECT_EQ(m_doc.GetHideInternalDefault(), hidden ? 0 : 1);
    m_frame->StopSimulation();
}

TEST_F(RealFrameCommands, ChoosingADrawingToolMarksTheDrawingModified)
{
    for (std::uint32_t id : {CRealFrame::kCmdRectangle, CRealFrame::kCmdRoundRectangle, CRealFrame::kCmdCircle,
                             CRealFrame::kCmdLine, CRealFrame::kCmdArrow, CRealFrame::kCmdText}) {
        m_doc.SetModifiedFlag(false);
        Run(id);
        // The tool mode of a drawing tool is the command number itself, so the two sets of values
        // are tied together: renumbering one of these commands also changes the tool mode it sets.
        EXPECT_EQ(m_doc.GetToolMode(), static_cast<std::int32_t>(id));
        EXPECT_TRUE(m_doc.IsModified()) << id;
        EXPECT_TRUE(Checked(id)) << id;
    }
}

TEST_F(RealFrameCommands, TheGridDialogSetsTheStepOnConfirmationAndMarksModifiedEitherWay)
{
    // Stands in for the user: it turns the spin once and then cancels. The step has to stay 5, yet
    // the drawing is still marked modified. The cast is to a reference, so a dialog of another
    // type throws instead of being passed over.
    m_host.m_runDialog = [](QDialog& dialog) {
        dynamic_cast<CGridSettingDlg&>(dialog).OnSpin(1);
        return int(QDialog::Rejected);
    };
    Run(CRealFrame::kCmdGridSetting);
    EXPECT_EQ(m_host.m_nDialogs, 1);
    EXPECT_EQ(m_doc.GetGridStep(), 5);
    EXPECT_TRUE(m_doc.IsModified());

    m_doc.SetModifiedFlag(false);
    m_host.m_runDialog = [](QDialog& dialog) {
        auto& grid = dynamic_cast<CGridSettingDlg&>(dialog);
        // The second dialog opens with 5, which shows that the value spun up in the cancelled one
        // was not kept. One spin then adds 5, so confirming gives 10, and the view's lattice has
        // to take the same spacing in both directions.
        EXPECT_EQ(grid.m_nGridX, 5);
        grid.OnSpin(1);
        return int(QDialog::Accepted);
    };
    Run(CRealFrame::kCmdGridSetting);
    EXPECT_EQ(m_doc.GetGridStep(), 10);
    EXPECT_EQ(m_frame->GetView()->GetLattice().GetSpacing(), CSize(10, 10));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RealFrameCommands, TheGridCommandTogglesTheDocumentsFlagAndTheViewsGrid)
{
    Run(CRealFrame::kCmdGrid);
    EXPECT_EQ(m_doc.IsGridVisible(), 0);
    EXPECT_FALSE(m_frame->GetView()->GetLattice().IsVisible());
    EXPECT_FALSE(Checked(CRealFrame::kCmdGrid));
    Run(CRealFrame::kCmdGrid);
    EXPECT_EQ(m_doc.IsGridVisible(), 1);
    EXPECT_TRUE(Checked(CRealFrame::kCmdGrid));
}

TEST_F(RealFrameCommands, LabelCommandsInvertTheDefaultRecordsFlags)
{
    struct Case {
        std::uint32_t command;
        // Points at the getter that belongs to the command, so a single loop body can check all
        // three labels. It is called on a copy of the default record as (record.*flag)().
        std::int32_t (CObjInfo::*flag)() const;
    };
    for (const Case& c : {Case{CRealFrame::kCmdNameLabels, &CObjInfo::GetShowName},
                          Case{CRealFrame::kCmdCurrentLabels, &CObjInfo::GetShowCurrent},
                          Case{CRealFrame::kCmdVoltageLabels, &CObjInfo::GetShowVoltage}}) {
        CObjInfo before;
        m_doc.GetDefaultInfo(before);
        Run(c.command);
        CObjInfo after;
        m_doc.GetDefaultInfo(after);
        // Expects exactly 0 or 1, the opposite of the earlier state whatever that was, so the test
        // does not depend on which labels are on by default.
        EXPECT_EQ((after.*c.flag)(), (before.*c.flag)() ? 0 : 1) << c.command;
        EXPECT_EQ(Checked(c.command), (after.*c.flag)() != 0) << c.command;
    }
}

// Regression: an undo or redo brought back each part's label and internal-circuit flags as its step
// had stored them, so after "보기 > 객체이름" off, undo and redo, the names showed again while the
// menu said off (and so for the readings and the internal circuits).
TEST_F(RealFrameCommands, WhatTheViewMenuTurnedOffStaysHiddenAfterUndoAndRedo)
{
    struct Case {
        std::uint32_t command;
        // Tells whether a part really shows the item, apart from what the menu says. A missing
        // label counts as not shown. The internal circuit is stored the other way round, as a
        // hidden flag, so there 0 means shown.
        bool (*shown)(const CObj&);
    };
    const Case cases[] = {
        {CRealFrame::kCmdNameLabels, [](const CObj& o) { return o.GetNameLabel() && o.GetNameLabel()->IsVisible(); }},
        {CRealFrame::kCmdCurrentLabels,
         [](const CObj& o) { return o.GetCurrentLabel() && o.GetCurrentLabel()->IsVisible(); }},
        {CRealFrame::kCmdVoltageLabels,
         [](const CObj& o) { return o.GetVoltageLabel() && o.GetVoltageLabel()->IsVisible(); }},
        {CRealFrame::kCmdInternalCircuit, [](const CObj& o) { return o.IsInternalCircuitHidden() == 0; }},
    };
    for (const Case& c : cases) {
        // Each case has its own document and frame, so the view flags and undo steps of one case
        // cannot influence the next.
        CRealDoc doc;
        CRealFrame* frame = new CRealFrame(m_host, &doc);
        frame->resize(800, 600);
        CRealView& view = *frame->GetView();
        const auto checked = [&] {
            CCmdUI ui(c.command);
            frame->OnUpdateCmdUI(c.command, ui);
            return ui.IsChecked();
        };
        // Draws the view into an image of the frame's size. Painting after every step brings in
        // whatever drawing itself changes on the parts, before their labels are looked at.
        const auto paint = [&] {
            QImage image(800, 600, QImage::Format_RGB32);
            QPainter painter(&image);
            view.DrawContents(painter, false);
        };
        // The case's view on, then two lamps, each its own undo step, shown as the window shows them.
        if (!checked())
            frame->OnCmdMsg(c.command);
        ASSERT_TRUE(view.DropPart(kGreenLampKind, CPoint(200, 200)));
        paint();
        ASSERT_TRUE(view.DropPart(kGreenLampKind, CPoint(400, 200)));
        paint();
        // Switches the item off only after both lamps were added, so the stored undo steps hold
        // parts that still had it on. Restoring such a step has to give way to the current menu
        // setting.
        frame->OnCmdMsg(c.command);
        ASSERT_FALSE(checked()) << c.command;
        for (std::uint32_t step : {CRealFrame::kCmdUndo, CRealFrame::kCmdRedo}) {
            frame->OnCmdMsg(step);
            paint();
            EXPECT_FALSE(checked()) << c.command << " " << step;
            int lamps = 0;
            // The roots are read anew after each step and the lamps found by kind, because
            // pointers kept from before an undo or redo may no longer belong to the drawing.
            for (CObj* root : doc.GetTree().Roots()) {
                if (!root || root->GetKind() != kGreenLampKind)
                    continue;
                ++lamps;
                EXPECT_FALSE(c.shown(*root)) << c.command << " after " << step;
            }
            // Without at least one lamp the loop above would check nothing and still pass.
            EXPECT_GE(lamps, 1) << c.command << " " << step;
        }
        // The frame holds the address of this pass's local document, so it has to be gone before
        // that document goes out of scope.
        delete frame;
        FlushDeletes();
    }
}

TEST_F(RealFrameCommands, TheStandardCommandsShowEveryInternalCircuitInTheChosenStandard)
{
    // Starts from the opposite of what is expected, with circuits hidden and connect mode on, so
    // that choosing a standard has to show the circuits, return to select mode and take the marker
    // away.
    m_doc.SetHideInternalDefault(1);
    Run(CRealFrame::kCmdConnect);
    Run(CRealFrame::kCmdStandardKS);
    EXPECT_TRUE(IsKSStandard());
    EXPECT_TRUE(Checked(CRealFrame::kCmdStandardKS));
    EXPECT_EQ(m_doc.GetHideInternalDefault(), 0);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
    EXPECT_EQ(m_frame->GetDrawingLineMarker(), nullptr);
    Run(CRealFrame::kCmdStandardIEC);
    EXPECT_TRUE(IsIECStandard());
    EXPECT_TRUE(Checked(CRealFrame::kCmdStandardIEC));
}

TEST_F(RealFrameCommands, StyleChoicesReachTheViewAndMarkModified)
{
    // Colours are COLORREF values with red in the lowest byte: 0x0000FF is red, and 0x123456 has
    // red 0x56, green 0x34 and blue 0x12. The command number decides which of the three colours is
    // set.
    m_frame->ApplyColor(0x123456, CRealFrame::kCmdLineColour);
    m_frame->ApplyColor(0x00FF00, CRealFrame::kCmdFillColour);
    m_frame->ApplyColor(0x0000FF, CRealFrame::kCmdTextColour);
    CRealView* view = m_frame->GetView();
    EXPECT_EQ(view->GetLineColor(), COLORREF(0x123456));
    EXPECT_EQ(view->GetFillColor(), COLORREF(0x00FF00));
    EXPECT_EQ(view->GetTextColor(), COLORREF(0x0000FF));
    EXPECT_TRUE(m_doc.IsModified());

    Run(CRealFrame::kCmdLineType);
    // A style button only records which picker is open. The choice arrives later as a bare number,
    // and the pending command decides what it means: 3 becomes the line type here and 5 the line
    // width below. The pending value returns to -1 once the choice is used.
    EXPECT_EQ(m_frame->GetPendingPicker(), int(CRealFrame::kCmdLineType));
    EXPECT_EQ(m_frame->SendMessage(CRealFrame::kMsgStyleChosen, 3, 0), 1);
    EXPECT_EQ(view->GetLineType(), 3);
    EXPECT_EQ(m_frame->GetPendingPicker(), -1);
    Run(CRealFrame::kCmdLineWidth);
    m_frame->OnStyleChosen(5);
    EXPECT_EQ(view->GetLineWidth(), 5);

    Run(CRealFrame::kCmdBold);
    // Bold is kept as a font weight and not as a yes or no: 700 when on, 400 when off. Code that
    // only tests it for non-zero would take both for bold.
    EXPECT_EQ(view->GetBold(), 700);
    EXPECT_TRUE(Checked(CRealFrame::kCmdBold));
    Run(CRealFrame::kCmdBold);
    EXPECT_EQ(view->GetBold(), 400);
    Run(CRealFrame::kCmdItalic);
    EXPECT_TRUE(Checked(CRealFrame::kCmdItalic));
    Run(CRealFrame::kCmdUnderline);
    EXPECT_EQ(view->GetUnderline(), 1);

    // The font commands carry no value of their own: the frame asks the host for what its boxes
    // hold. The size stays text, and the face goes to the view and also to the frame's own font
    // record.
    m_host.m_fontFace = "바탕체";
    m_host.m_fontSize = "12";
    Run(CRealFrame::kCmdFontFace);
    Run(CRealFrame::kCmdFontSize);
    EXPECT_EQ(view->GetFontName(), "바탕체");
    EXPECT_EQ(m_frame->GetFontFaceRecord().lfFaceName, "바탕체");
    EXPECT_EQ(view->GetFontSize(), "12");

    // Nothing while the drawing simulates.
    m_doc.SetSimulating(1);
    EXPECT_EQ(m_frame->OnStyleChosen(7), 0);
    m_frame->ApplyColor(0x111111, CRealFrame::kCmdLineColour);
    // The colour is still the one chosen at the start of the test, so the call made while
    // simulating did not reach the view.
    EXPECT_EQ(view->GetLineColor(), COLORREF(0x123456));
    m_doc.SetSimulating(0);
}

// Coordinates grow to the right and downwards, so one press right and one down add 5 to left and
// to top. The opposite presses have to give back the identical rectangle, which also shows that
// the size never changed.
TEST_F(RealFrameCommands, ArrowKeysMoveTheSelectionByFiveUnits)
{
    CObj* lamp = AddPart(kGreenLampKind, CPoint(200, 200));
    m_frame->GetView()->GetCommand().GetSelection() = {lamp};
    const CRect start = lamp->GetObjRect();
    Run(CRealFrame::kCmdArrowRight);
    Run(CRealFrame::kCmdArrowDown);
    EXPECT_EQ(lamp->GetObjRect().left, start.left + 5);
    EXPECT_EQ(lamp->GetObjRect().top, start.top + 5);
    Run(CRealFrame::kCmdArrowLeft);
    Run(CRealFrame::kCmdArrowUp);
    EXPECT_EQ(lamp->GetObjRect(), start);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RealFrameCommands, LaunchersGoThroughTheHostAndSayWhenNothingIsInstalled)
{
    Run(CRealFrame::kCmdPlcEnvironment);
    Run(CRealFrame::kCmdExamples);
    EXPECT_TRUE(Messages().empty());
    m_host.m_bPlcInstalled = false;
    m_host.m_bExamplesInstalled = false;
    Run(CRealFrame::kCmdPlcEnvironment);
    Run(CRealFrame::kCmdExamples);
    EXPECT_EQ(Messages(), (std::vector<std::string>{CRealFrame::kPlcMissingText, CRealFrame::kExamplesMissingText}));
    // The host is asked to launch both times, including the time nothing is installed. The message
    // follows from its refusal.
    EXPECT_EQ(m_host.m_nPlcLaunches, 2);
    Run(CRealFrame::kCmdNew);
    Run(CRealFrame::kCmdOpen);
    Run(CRealFrame::kCmdTextbook);
    EXPECT_EQ(m_host.m_nNewFiles + m_host.m_nOpens + m_host.m_nTextbooks, 3);
}

// The first press, with no run, switches the sound on. The second comes while the simulating flag
// is set and must leave it on, with the message as the only effect.
TEST_F(RealFrameCommands, TheSoundToggleIsRefusedWithAMessageDuringARun)
{
    Run(CRealFrame::kCmdSound);
    EXPECT_TRUE(m_host.m_bSound);
    EXPECT_TRUE(Checked(CRealFrame::kCmdSound));
    m_doc.SetSimulating(1);
    Run(CRealFrame::kCmdSound);
    EXPECT_TRUE(m_host.m_bSound);
    EXPECT_EQ(Messages(), std::vector<std::string>{"시뮬레이션 시작전에 효과음을 선택해 주세요"});
    m_doc.SetSimulating(0);
}

TEST_F(RealFrameCommands, ThePartsListIsReadThroughTheHost)
{
    // Queues the answer the file dialog will give, here a chosen path; an empty optional further
    // down plays the cancel.
    m_host.m_prompt.QueuePath("/tmp/parts.xls");
    Run(CRealFrame::kCmdPartsList);
    EXPECT_EQ(m_host.m_partsMaps, std::vector<std::string>{"/tmp/parts.xls"});
    EXPECT_EQ(m_frame->GetPartsListPath(), "/tmp/parts.xls");
    EXPECT_TRUE(m_doc.IsModified());
    const CScriptedPrompt::Record& dialog = m_host.m_prompt.GetRecords().back();
    EXPECT_EQ(dialog.kind, CScriptedPrompt::Kind::openFile);
    EXPECT_EQ(dialog.initialPath, "*.xls");
    // Cancelled: nothing read, nothing changed.
    m_doc.SetModifiedFlag(false);
    m_host.m_prompt.QueuePath(std::nullopt);
    Run(CRealFrame::kCmdPartsList);
    // The list still holds only the first file, so a cancelled dialog did not reach the host's
    // reader.
    EXPECT_EQ(m_host.m_partsMaps.size(), 1u);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(RealFrameCommands, PageSetupRunsThePageDialogOnTheDrawing)
{
    // The page dialog can be inspected only while it runs, so the callback saves the document it
    // was given and the comparison is made afterwards.
    CRealDoc* shown = nullptr;
    m_host.m_runDialog = [&shown](QDialog& dialog) {
        shown = dynamic_cast<CRealPageOptionDlg&>(dialog).GetDocument();
        return int(QDialog::Rejected);
    };
    Run(CRealFrame::kCmdPageSetup);
    EXPECT_EQ(shown, &m_doc);
    EXPECT_EQ(m_host.m_nDialogs, 1);
}

// A wire of orthogonal legs through the points, added to the drawing.
CListManager* AddWireThrough(CRealDoc& doc, IWireEditor& editor, const std::vector<CPoint>& points)
{
    return static_cast<CListManager*>(doc.AddRootObject(wiretest::MakeWireThrough(editor, points)));
}

// The fault: "라인연결 검사" said nothing when every wire was connected, and coloured loose wires
// green without a word, which a learner reads as "all right".
TEST_F(RealFrameCommands, TheWireCheckSaysWhenAllIsConnectedAndNamesTheColourOfLooseWires)
{
    auto* lamp = dynamic_cast<CTerminalObj*>(AddPart(kGreenLampKind, CPoint(100, 100)));
    ASSERT_NE(lamp, nullptr);
    ASSERT_FALSE(lamp->Devices().empty());
    CCircuitObj& device = lamp->Devices().front()->GetCircuitObj();
    const CPoint a = device.GetTerminal(0)->GetPosition();
    const CPoint b = device.GetTerminal(1)->GetPosition();
    CCommand_m& editor = m_frame->GetView()->GetCommand();
    // The wire leaves one terminal downwards, crosses 100 units below the lower of the two and
    // rises to the other. With terminals at heights 120 and 140 the crossing would lie at 240. All
    // legs are then horizontal or vertical, and both ends lie exactly on a terminal.
    const int below = std::max(a.y, b.y) + 100;
    CListManager* joined = AddWireThrough(m_doc, editor, {a, {a.x, below}, {b.x, below}, b});
    const COLORREF colour = joined->GetColor();

    Run(CRealFrame::kCmdWireCheck);
    EXPECT_EQ(Messages(), std::vector<std::string>{CRealFrame::kAllWiresConnectedText});
    EXPECT_EQ(joined->GetColor(), colour);

    // Both ends lie far from the lamp placed at 100, 100 and touch nothing, so this is the one
    // loose wire the message has to count. The joined wire must keep its colour in the same check.
    CListManager* loose = AddWireThrough(m_doc, editor, {{600, 600}, {800, 600}});
    // Messages pile up in the scripted prompt. Clearing them means the size check below counts
    // only what this check says.
    m_host.m_prompt.Clear();
    Run(CRealFrame::kCmdWireCheck);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], CRealFrame::LooseWiresText(1));
    EXPECT_NE(Messages()[0].find("1개"), std::string::npos);
    EXPECT_NE(Messages()[0].find("자홍색"), std::string::npos);
    EXPECT_EQ(loose->GetColor(), CTreeManager::kUnconnectedColour);
    EXPECT_NE(CTreeManager::kUnconnectedColour, 0x00FF00u) << "green reads as all right";
    EXPECT_EQ(joined->GetColor(), colour);
}

// The fault: the wire check's colouring was an undo step of its own. After a part was nudged off its
// wires and the check coloured them, Ctrl+Z took only the colouring away: the part stayed off its
// wires, the circuit dead, and "undo, check" never came back to the drawing before the nudge.
TEST_F(RealFrameCommands, AnUndoAfterTheWireCheckTakesBackTheEditBeforeIt)
{
    auto* lamp = dynamic_cast<CTerminalObj*>(AddPart(kGreenLampKind, CPoint(100, 100)));
    ASSERT_NE(lamp, nullptr);
    CCircuitObj& device = lamp->Devices().front()->GetCircuitObj();
    const CPoint a = device.GetTerminal(0)->GetPosition();
    const CPoint b = device.GetTerminal(1)->GetPosition();
    CCommand_m& editor = m_frame->GetView()->GetCommand();
    const int below = std::max(a.y, b.y) + 100;
    const COLORREF colour = AddWireThrough(m_doc, editor, {a, {a.x, below}, {b.x, below}, b})->GetColor();
    // The history starts here, with the lamp joined to its wire, so the nudge below is the first
    // step that an undo can take back.
    editor.ResetUndo(&m_doc);
    // Finds the lamp and the wire in the tree as it stands now. The pointers obtained before an
    // undo or redo must not be used after it, so each stage looks them up again.
    const auto lampAndWire = [this] {
        std::pair<CObj*, CListManager*> found{nullptr, nullptr};
        for (CObj* root : m_doc.GetTree().Roots()) {
            if (root && root->GetKind() == kGreenLampKind)
                found.first = root;
            if (auto* wire = dynamic_cast<CListManager*>(root))
                found.second = wire;
        }
        return found;
    };

    // Only the lamp is selected, so the arrow key moves it 5 units while the wire stays put. That
    // is enough for the check to report the wire as loose.
    editor.GetSelection().assign(1, lamp);
    Run(CRealFrame::kCmdArrowRight);
    m_doc.SetModifiedFlag(false); // as after a save
    m_host.m_prompt.Clear();
    Run(CRealFrame::kCmdWireCheck);
    ASSERT_EQ(Messages(), std::vector<std::string>{CRealFrame::LooseWiresText(1)});
    EXPECT_EQ(lampAndWire().second->GetColor(), CTreeManager::kUnconnectedColour);
    // The colour is kept in the file: the drawing differs from it.
    EXPECT_TRUE(m_doc.IsModified());

    // A single undo has to take back the nudge and the colouring together: the lamp is at 100
    // again and the wire has its first colour.
    Run(CRealFrame::kCmdUndo);
    auto [undone, wire] = lampAndWire();
    ASSERT_TRUE(undone && wire);
    EXPECT_EQ(undone->GetObjRect().Normalized().left, 100);
    EXPECT_EQ(wire->GetColor(), colour);
    m_host.m_prompt.Clear();
    // This check runs between the undo and the redo on purpose. If it added an undo step or
    // dropped the steps ahead, the redo below would have nothing to bring back.
    Run(CRealFrame::kCmdWireCheck);
    EXPECT_EQ(Messages(), std::vector<std::string>{CRealFrame::kAllWiresConnectedText});

    // The redo brings back what the undo took: the nudged lamp with its wire marked.
    Run(CRealFrame::kCmdRedo);
    auto [redone, marked] = lampAndWire();
    ASSERT_TRUE(redone && marked);
    // The lamp is back at 100 + 5 = 105 and the wire is marked without a new check, so the
    // colouring has to be stored with the nudge's own step.
    EXPECT_EQ(redone->GetObjRect().Normalized().left, 105);
    EXPECT_EQ(marked->GetColor(), CTreeManager::kUnconnectedColour);
}

} // namespace
