// A run of a drawing that was edited before it, or is edited while it goes on, is the run of the same
// drawing opened afresh from its file: what a run leaves behind, or what an edit during it brings in,
// must not show in the window, in the file or in the next run.
#include "LearnerCircuit.h"

#include "model/IFaultSink.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "tests/support/CRecordingPaintDevice.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using namespace view_test;

namespace {

constexpr int kSources = 0;
constexpr int kLamps = 4;
constexpr int kCoils = 5;
constexpr int kContacts = 6;

// A second window opened on the saved bytes of a drawing, as the file opened afresh; its run is
// driven by hand.
struct CFreshWindow {
    explicit CFreshWindow(const std::vector<std::uint8_t>& bytes) : m_doc(&m_undo)
    {
        EXPECT_TRUE(m_doc.LoadFromBytes(bytes));
        m_view.resize(900, 700);
        m_view.SetScreenDpi(96, 96);
        m_view.AttachDocument(&m_doc);
        m_doc.GetSimEngine().SetServices(CSimEngineServices{&m_names, nullptr, nullptr, nullptr});
    }
    ~CFreshWindow()
    {
        if (m_view.IsSimulatingPainter())
            m_view.StopSimulation();
    }
    // The object at the same place in the drawing as `object` is in `doc`.
    CElectricObj* Twin(CCircuitDoc& doc, const CElectricObj* object)
    {
        const CElectricObjList mine = m_doc.GetObjectTree().GetRoots();
        const CElectricObjList theirs = doc.GetObjectTree().GetRoots();
        for (std::size_t i = 0; i < theirs.size() && i < mine.size(); ++i)
            if (theirs[i] == object)
                return mine[i];
        return nullptr;
    }
    CUndoManager m_undo;
    CNameMaps m_names;
    CCircuitDoc m_doc;
    CCircuitView m_view;
};

// What the window shows, primitive by primitive.
std::string Picture(CCircuitView& view)
{
    CRecordingPaintDevice device(1000, 800, 96);
    {
        QPainter painter(&device);
        view.OnDraw(painter);
    }
    return device.Dump();
}

// Whether the window shows an overload cross: the two red diagonals, three units wide, over a tripped
// element.
bool ShowsOverloadCross(CCircuitView& view)
{
    CRecordingPaintDevice device(1000, 800, 96);
    {
        QPainter painter(&device);
        view.OnDraw(painter);
    }
    for (const CRecordedPrimitive& line : device.OfKind(CRecordedPrimitive::Kind::line))
        if (line.pen.color() == QColor(255, 0, 0) && line.pen.widthF() == 3.0)
            return true;
    return false;
}

} // namespace

// The fault: an element that an undo or redo brought into a running drawing was no part of the run
// (the engine took its objects at the start), yet the push tool operated it from a rest position
// left over from some earlier run, and the stop, which gives back only the run's own objects, left it
// in the pushed position, and drew it from that rest position too: a toggle switch clicked in the run stayed closed
// after the stop, in the file and as the next run's rest position, a button held through the stop likewise, and a
// normally closed button cut before the run and brought back by an undo did not open while pressed but opened when
// released and stayed open. Such an element takes no part in the run, so the run leaves it at rest; the next run takes
// it, and pushes it from there.
TEST_F(LearnerCircuit, AnElementBroughtIntoARunByUndoOrRedoIsAtRestAfterTheStop)
{
    struct Case {
        const char* name;
        bool cutBeforeTheRun; // else the drop is undone before the run and redone in it
        bool releasedBeforeTheStop;
        std::int32_t rest;    // the state the library gives it
        std::int32_t pressed; // the state the push tool gives it in a run that took it
    };
    const Case cases[] = {
        {"TS-a", false, true, 0, 1},  // a toggle switch: the press toggles it, the release keeps it
        {"PB-a", false, false, 0, 1}, // a button held down while the run stops
        {"PB-b", true, true, 1, 0},   // a normally closed button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->DeleteContents();
        CElectricObj* element = Place(kSwitches, c.name, 100, 100);
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(element->GetState(), c.rest);
        if (c.cutBeforeTheRun) {
            m_view->Select(element, false);
            m_view->OnCmdMsg(ZarvoCmd::EditCut);
        } else {
            m_view->Select(nullptr, false);
            UndoAll();
        }
        ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), nullptr);

        ASSERT_TRUE(StartRun());
        m_view->OnCmdMsg(c.cutBeforeTheRun ? ZarvoCmd::EditUndo : ZarvoCmd::EditRedo);
        if (!c.cutBeforeTheRun)
            RedoAll();
        ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), element);
        Steps(1);
        const std::string joined = Picture(*m_view);
        Push(element, true);
        Steps(2);
        EXPECT_EQ(element->GetState(), c.rest) << "pressed in a run that does not simulate it";
        if (c.releasedBeforeTheStop) {
            Push(element, false);
            Steps(2);
            EXPECT_EQ(element->GetState(), c.rest) << "released";
        }
        StopRun();
        EXPECT_EQ(element->GetState(), c.rest) << "after the stop";
        EXPECT_EQ(element->GetOperated(), 0);
        CFreshWindow saved(m_doc->StoreToBytes());
        ASSERT_NE(saved.Twin(*m_doc, element), nullptr);
        EXPECT_EQ(saved.Twin(*m_doc, element)->GetState(), c.rest) << "in the file";

        // The next run takes it and pushes it from its rest position.
        ASSERT_TRUE(StartRun());
        Steps(1);
        EXPECT_EQ(Picture(*m_view), joined) << "drawn at rest in the run it joined as in a run that takes it";
        Push(element, true);
        Steps(1);
        EXPECT_EQ(element->GetState(), c.pressed) << "pressed in the next run";
        Push(element, false);
        StopRun();
        EXPECT_EQ(element->GetState(), c.rest) << "after the next run";
    }
}

// Found by the random sequences: a motor that turned in one run keeps its turning direction after
// the stop. Taken out before the next start and brought back by an undo in that run, it is no part
// of the run, yet the run drew it turning from the direction the last run left, and the picture
// marked it powered, which stayed after the stop and went into the file. The stop leaves no turning
// direction behind: a motor that joins a run stands still, and is saved standing.
TEST_F(LearnerCircuit, AMotorThatRanInTheLastRunStandsStillWhenAnUndoBringsItIntoTheNext)
{
    constexpr int kMotors = 7;
    Place(kSources, "AC220V", 100, 100);
    CElectricObj* motor = Place(kMotors, "IM-1P", 200, 100);
    ASSERT_NE(motor, nullptr);
    WireFrom({145, 100}, {245, 100});
    WireFrom({145, 190}, {245, 190});
    ASSERT_TRUE(StartRun());
    Steps(2);
    Picture(*m_view);
    ASSERT_EQ(motor->GetPowered(), 1) << "turning in the first run";
    StopRun();
    ASSERT_EQ(motor->GetPowered(), 0);

    m_view->Select(motor, false);
    m_view->OnCmdMsg(ZarvoCmd::EditCut);
    ASSERT_TRUE(StartRun());
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    const CElectricObjList roots = m_doc->GetObjectTree().GetRoots();
    ASSERT_NE(std::find(roots.begin(), roots.end(), motor), roots.end());
    Steps(2);
    Picture(*m_view);
    EXPECT_EQ(motor->GetPowered(), 0) << "drawn turning in a run that does not simulate it";
    StopRun();
    EXPECT_EQ(motor->GetPowered(), 0) << "after the stop";
    CFreshWindow saved(m_doc->StoreToBytes());
    ASSERT_NE(saved.Twin(*m_doc, motor), nullptr);
    EXPECT_EQ(saved.Twin(*m_doc, motor)->GetPowered(), 0) << "in the file";
}

// Found by the random sequences: a coil that tripped in one run keeps its trip mark through the stop,
// so the learner sees what tripped. Taken out of the drawing before the next start and brought back
// by an undo or a redo in that run, it was no part of the run and was drawn at rest, yet it showed the
// red overload cross of the last run for the rest of it. An element an edit brings into a run comes
// without a cross, as every element of the run starts without one.
TEST_F(LearnerCircuit, ACoilThatTrippedInTheLastRunShowsNoOverloadCrossWhenAnUndoOrRedoBringsItIntoTheNext)
{
    for (bool cutBeforeTheRun : {true, false}) {
        SCOPED_TRACE(cutBeforeTheRun ? "cut before the run, brought back by an undo"
                                     : "its drop undone before the run, redone in it");
        m_doc->DeleteContents();
        ASSERT_NE(Place(kSources, "AC220V", 100, 100), nullptr);
        const std::size_t drawn = UndoCount();
        CElectricObj* coil = Place(kCoils, "MC", 200, 100);
        ASSERT_NE(coil, nullptr);
        WireFrom({145, 100}, {245, 100});
        WireFrom({145, 190}, {245, 190});
        // Rated below the 220 V across it: the first overload is forgiven, the second trips it.
        AnswerDialog(coil, {{elementdlg::kIdMaxVoltage, "100"}});
        const std::size_t coilSteps = UndoCount() - drawn;
        ASSERT_TRUE(StartRun());
        Steps(3);
        ASSERT_EQ(coil->IsTripped(), 1) << "tripped in the first run";
        ASSERT_TRUE(ShowsOverloadCross(*m_view));
        StopRun();

        if (cutBeforeTheRun) {
            m_view->Select(coil, false);
            m_view->OnCmdMsg(ZarvoCmd::EditCut);
        } else {
            for (std::size_t n = 0; n < coilSteps; ++n)
                m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        }
        CElectricObjList roots = m_doc->GetObjectTree().GetRoots();
        ASSERT_EQ(std::find(roots.begin(), roots.end(), coil), roots.end()) << "out of the drawing at the start";
        ASSERT_TRUE(StartRun());
        if (cutBeforeTheRun) {
            m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        } else {
            for (std::size_t n = 0; n < coilSteps; ++n)
                m_view->OnCmdMsg(ZarvoCmd::EditRedo);
        }
        roots = m_doc->GetObjectTree().GetRoots();
        ASSERT_NE(std::find(roots.begin(), roots.end(), coil), roots.end()) << "brought back in the run";
        Steps(2);
        EXPECT_EQ(coil->GetPowered(), 0) << "at rest: no part of the run";
        EXPECT_EQ(coil->IsTripped(), 0);
        EXPECT_FALSE(ShowsOverloadCross(*m_view)) << "the cross of the last run";
        StopRun();
    }
}

// The fault: a run left its timer's measuring phases behind (the stop gives back states, not what a
// step measured), and the next start published the timer's coil as energised from them before any
// step had fed it. A relay contact renamed after the timer between the runs then closed in the first
// step of the next run and lit its lamp, where the same drawing opened afresh from its file keeps it
// open until the step after the one that feeds the coil.
TEST_F(LearnerCircuit, AContactRenamedBetweenTwoRunsRunsAsTheSameDrawingOpenedAfresh)
{
    Place(kSources, "AC220V", 100, 100);
    CElectricObj* timer = Place(kCoils, "T-ON", 200, 100);
    CElectricObj* contact = Place(kContacts, "a", 300, 100);
    CElectricObj* lamp = Place(kLamps, "RL", 300, 190);
    ASSERT_TRUE(timer && contact && lamp);
    StoreNameAndLabel(*timer, "T1");
    timer->SetSetValue(2);
    StoreNameAndLabel(*contact, "MC");
    WireFrom({145, 100}, {245, 100});
    WireFrom({245, 100}, {345, 100});
    WireFrom({145, 190}, {245, 190});
    WireFrom({245, 190}, {245, 280});
    WireFrom({245, 280}, {345, 280});

    ASSERT_TRUE(StartRun());
    Steps(1);
    ASSERT_EQ(timer->GetPowered(), 0) << "counting";
    StopRun();
    StoreNameAndLabel(*contact, "T1");

    CFreshWindow fresh(m_doc->StoreToBytes());
    CElectricObj* freshContact = fresh.Twin(*m_doc, contact);
    CElectricObj* freshLamp = fresh.Twin(*m_doc, lamp);
    ASSERT_TRUE(freshContact && freshLamp);
    ASSERT_TRUE(StartRun());
    ASSERT_TRUE(fresh.m_view.StartSimulation());
    // A relay contact of a timer follows the timer's coil, one step behind the step that feeds it.
    const std::int32_t closedAfterStep[] = {0, 1, 1};
    for (std::int32_t closed : closedAfterStep) {
        Steps(1);
        fresh.m_view.StepSimulation();
        EXPECT_EQ(contact->GetState(), closed);
        EXPECT_EQ(lamp->GetPowered(), closed);
        EXPECT_EQ(freshContact->GetState(), closed) << "opened afresh";
        EXPECT_EQ(freshLamp->GetPowered(), closed) << "opened afresh";
    }
    fresh.m_view.StopSimulation();
    StopRun();
}

// The fault: a name given in the element dialog while a run went on was no undo step, yet the stop
// left it (the stop gives back states, not settings); undo all and redo all then named the button as
// before the run, and the name given in the run was lost with its binding to a coil. Every other edit
// the window allows during a run (delete, rotate, a nudge, lock, undo, redo) is an undo step that
// outlives the stop; the dialog is one too.
TEST_F(LearnerCircuit, ANameGivenInTheElementDialogDuringARunIsAnUndoStepThatOutlivesTheStop)
{
    CElectricObj* button = Place(kSwitches, "PB-a", 100, 100);
    ASSERT_NE(button, nullptr);
    NameInDialog(button, "T1");
    ASSERT_EQ(button->GetName(), "T1");
    ASSERT_TRUE(StartRun());
    Steps(1);
    NameInDialog(button, "MC");
    EXPECT_EQ(button->GetName(), "MC");
    Steps(1);
    StopRun();
    EXPECT_EQ(button->GetName(), "MC") << "after the stop";
    CFreshWindow saved(m_doc->StoreToBytes());
    ASSERT_NE(saved.Twin(*m_doc, button), nullptr);
    EXPECT_EQ(saved.Twin(*m_doc, button)->GetName(), "MC") << "in the file";
    UndoAll();
    RedoAll();
    EXPECT_EQ(button->GetName(), "MC") << "after undo all and redo all";
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    EXPECT_EQ(button->GetName(), "T1") << "the first undo takes back the name given in the run";
}

// A setting given in a run is the drawing's, but what the run reads off an element (its present
// current and voltage, its state) is the run's: the stop gives back the drawing's readings, and
// undoing the setting afterwards gives back the element as it was before it, never a reading of the
// run. A source's voltage is both: typed in a run, it is the drawing's voltage after the stop.
TEST_F(LearnerCircuit, ASettingGivenDuringARunKeepsNoReadingOfTheRun)
{
    CElectricObj* source = Place(kSources, "AC220V", 100, 100);
    CElectricObj* lamp = Place(kLamps, "RL", 200, 100);
    ASSERT_TRUE(source && lamp);
    WireFrom({145, 100}, {245, 100});
    WireFrom({145, 190}, {245, 190});
    const std::vector<std::uint8_t> before = m_doc->StoreToBytes();
    const std::int32_t voltage = source->GetPresentVoltage();
    const std::int32_t lampCurrent = lamp->GetPresentCurrent();
    const std::int32_t lampVoltage = lamp->GetPresentVoltage();
    ASSERT_EQ(voltage, 220);

    ASSERT_TRUE(StartRun());
    Steps(2);
    ASSERT_EQ(lamp->GetPowered(), 1);
    ASSERT_NE(lamp->GetPresentVoltage(), lampVoltage) << "a reading of the run";
    NameInDialog(lamp, "RL1");
    AnswerDialog(source, {{kPresentVoltageEditId, "110"}});
    Steps(2);
    StopRun();
    EXPECT_EQ(lamp->GetName(), "RL1");
    EXPECT_EQ(lamp->GetPresentCurrent(), lampCurrent);
    EXPECT_EQ(lamp->GetPresentVoltage(), lampVoltage);
    EXPECT_EQ(source->GetPresentVoltage(), 110);

    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    EXPECT_EQ(source->GetPresentVoltage(), voltage);
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    EXPECT_EQ(lamp->GetName(), "");
    EXPECT_EQ(lamp->GetPresentCurrent(), lampCurrent);
    EXPECT_EQ(lamp->GetPresentVoltage(), lampVoltage);
    EXPECT_EQ(m_doc->StoreToBytes(), before);
}

// The fault: a water level chosen with the push tool during a run (the level switch's input dialog)
// was kept after the stop, in the file and as the next run's level, though it is an input of the run
// like a push and no undo step: the stop gave back states and counts, and the level is the switch's
// set value. The stop gives back what every input dialog of the run set.
TEST_F(LearnerCircuit, WhatTheInputDialogsSetDuringARunIsGivenBackByTheStop)
{
    constexpr int kSensors = 3; // "SWITCHCONTROLKS.LIB"
    struct Case {
        const char* name;
        int choice; // the radio button chosen
    };
    const Case cases[] = {
        {"LEVEL", elementdlg::kIdLevelE1 + 2}, // the water at E3
        {"PRS", elementdlg::kIdSensorOn},      // a proximity sensor switched on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->DeleteContents();
        CElectricObj* sensor = Place(kSensors, c.name, 100, 100);
        ASSERT_NE(sensor, nullptr);
        m_view->Select(nullptr, false);
        const std::vector<std::uint8_t> before = m_doc->StoreToBytes();
        const std::int32_t setValue = sensor->GetSetValue();
        const std::int32_t state = sensor->GetState();
        ASSERT_TRUE(StartRun());
        Steps(1);
        const CPoint at = m_view->DocToClient(sensor->GetSymbolRect().Normalized().CenterPoint());
        AnswerElementDialog({{}, {c.choice}}, [&] { DoubleClick(QPoint(at.x, at.y)); });
        ASSERT_TRUE(sensor->GetSetValue() != setValue || sensor->GetState() != state) << "the input was taken";
        Steps(1);
        StopRun();
        EXPECT_EQ(sensor->GetSetValue(), setValue);
        EXPECT_EQ(sensor->GetState(), state);
        EXPECT_EQ(m_doc->StoreToBytes(), before);
    }
}

// The fault: a copy dragged off an element with Ctrl during a run (the select tool stays at hand
// while a run goes on) took the element's state in the run: a toggle switch switched on in the run
// gave a copy that stayed switched on after the stop, in the file and in the next run, where the
// original went back to rest. A copy made in a run is a copy of the drawing's element, at rest.
TEST_F(LearnerCircuit, ACopyDraggedOffAnElementDuringARunIsAtRest)
{
    CElectricObj* toggle = Place(kSwitches, "TS-a", 100, 100);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(StartRun());
    Steps(1);
    Push(toggle, true);
    Push(toggle, false);
    Steps(1);
    ASSERT_EQ(toggle->GetState(), 1);
    m_view->OnSelectTool();
    Drag(QPoint(145, 110), {QPoint(245, 110), QPoint(345, 110)}, Qt::ControlModifier); // from its lead
    const CElectricObjList roots = m_doc->GetObjectTree().GetRoots();
    ASSERT_EQ(roots.size(), 2u);
    CElectricObj* copy = roots.back();
    EXPECT_EQ(copy->GetState(), 0) << "in the run";
    StopRun();
    EXPECT_EQ(toggle->GetState(), 0);
    EXPECT_EQ(copy->GetState(), 0) << "after the stop";
    ASSERT_TRUE(StartRun());
    Steps(1);
    Push(copy, true);
    Push(copy, false);
    Steps(1);
    EXPECT_EQ(copy->GetState(), 1) << "switched on in the next run";
    StopRun();
    EXPECT_EQ(copy->GetState(), 0);
}

// The fault: a copy dragged with Ctrl off a level switch whose water level the learner had chosen in
// the run kept the run's level after the stop, in the window and in the file, while the original
// went back to the drawing's level; the next run fed E3 from its first step. The copy comes out with
// the drawing's level, as the original does.
TEST_F(LearnerCircuit, ACopyDraggedOffALevelSwitchDuringARunKeepsTheDrawingsWaterLevel)
{
    constexpr int kSensors = 3; // "SWITCHCONTROLKS.LIB"
    CElectricObj* level = Place(kSensors, "LEVEL", 100, 100);
    ASSERT_NE(level, nullptr);
    m_view->Select(nullptr, false);
    const std::int32_t drawingLevel = level->GetSetValue();
    ASSERT_TRUE(StartRun());
    Steps(1);
    const CPoint push = m_view->DocToClient(level->GetSymbolRect().Normalized().CenterPoint());
    AnswerElementDialog({{}, {elementdlg::kIdLevelE1 + 2}}, [&] { DoubleClick(QPoint(push.x, push.y)); });
    ASSERT_NE(level->GetSetValue(), drawingLevel) << "the water stands at E3 in the run";
    Steps(1);
    // A point on the symbol, where the select tool takes the element.
    std::optional<CPoint> grip;
    const CRect symbol = level->GetSymbolRect().Normalized();
    for (int y = symbol.top; y < symbol.bottom && !grip; ++y)
        for (int x = symbol.left; x < symbol.right && !grip; ++x)
            if (level->HitTest(x, y))
                grip = CPoint(x, y);
    ASSERT_TRUE(grip.has_value());
    m_view->OnSelectTool();
    const CPoint from = m_view->DocToClient(*grip);
    Drag(QPoint(from.x, from.y), {QPoint(from.x + 100, from.y), QPoint(from.x + 200, from.y)}, Qt::ControlModifier);
    const CElectricObjList roots = m_doc->GetObjectTree().GetRoots();
    ASSERT_EQ(roots.size(), 2u);
    CElectricObj* copy = roots.back();
    EXPECT_EQ(copy->GetSetValue(), drawingLevel) << "in the run";
    StopRun();
    EXPECT_EQ(level->GetSetValue(), drawingLevel);
    EXPECT_EQ(copy->GetSetValue(), drawingLevel) << "after the stop";
    CFreshWindow fresh(m_doc->StoreToBytes());
    CElectricObj* saved = fresh.Twin(*m_doc, copy);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetSetValue(), drawingLevel) << "in the file";
}

// The fault: the zoom to 400 % makes the document list the objects to simulate afresh, and it did so
// during a run too, under the running engine, which took its objects at the start: a timer taken out
// of the drawing in the run and put back by an undo after the zoom was no longer counted, and never
// switched its contacts. The run keeps the objects it started with.
TEST_F(LearnerCircuit, ATimerTakenOutAndPutBackDuringARunCountsOnAfterAZoomTo400Percent)
{
    constexpr std::uint32_t kZoom400 = 32799;
    Place(kSources, "AC220V", 100, 100);
    CElectricObj* timer = Place(kCoils, "T-ON", 200, 100);
    ASSERT_NE(timer, nullptr);
    timer->SetSetValue(1);
    WireFrom({145, 100}, {245, 100});
    WireFrom({145, 190}, {245, 190});
    ASSERT_TRUE(StartRun());
    Steps(1);
    m_view->Select(timer, false);
    m_view->OnCmdMsg(ZarvoCmd::EditDelete);
    m_view->OnCmdMsg(kZoom400);
    m_view->OnCmdMsg(ZarvoCmd::EditUndo);
    // An on-delay timer of set value s switches on in the (10 s + 2)-th step its coil is fed.
    Steps(10);
    EXPECT_EQ(timer->GetState(), 0);
    Steps(1);
    EXPECT_EQ(timer->GetState(), 1);
    StopRun();
}

// Found by the random sequences: a button held down and taken out of the drawing while held (select
// all and delete, or an undo) stays in the run, which keeps its connections from the start until it
// stops; but the view forgot the button it held, so letting go released nothing, and the lamp behind
// the button stayed lit as if it were still held. Letting go releases the button held.
TEST_F(LearnerCircuit, AButtonHeldWhileAnEditTakesItOutOfTheDrawingIsReleasedByLettingGo)
{
    Place(kSources, "AC220V", 100, 100);
    CElectricObj* button = Place(kSwitches, "PB-a", 200, 100);
    CElectricObj* lamp = Place(kLamps, "RL", 200, 190);
    ASSERT_TRUE(button && lamp);
    WireFrom({145, 100}, {245, 100});
    WireFrom({145, 190}, {145, 280});
    WireFrom({145, 280}, {245, 280});
    ASSERT_TRUE(StartRun());
    Steps(1);
    ASSERT_EQ(lamp->GetPowered(), 0);
    Push(button, true);
    Steps(1);
    ASSERT_EQ(lamp->GetPowered(), 1);
    m_view->OnCmdMsg(ZarvoCmd::EditSelectAll);
    m_view->OnCmdMsg(ZarvoCmd::EditDelete);
    ASSERT_EQ(m_doc->GetObjectTree().GetFirstRoot(), nullptr);
    Push(button, false);
    Steps(1);
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_EQ(lamp->GetPowered(), 0);
    StopRun();
}

// Found by the random sequences: a copy dragged off an element with Ctrl during a run stayed on the
// page when Ctrl+Z took its step back, and after the stop undoing everything left it alone on the
// page. The copy is part of its step: undo takes it away, redo brings it back where it was dropped.
TEST_F(LearnerCircuit, ACopyDraggedOffAnElementDuringARunGoesWithTheUndoOfItsStep)
{
    CElectricObj* lamp = Place(kLamps, "RL", 100, 100);
    ASSERT_NE(lamp, nullptr);
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "in a run" : "stopped");
        if (running)
            ASSERT_TRUE(StartRun());
        const std::size_t steps = UndoCount();
        m_view->OnSelectTool();
        Drag(QPoint(145, 145), {QPoint(245, 145), QPoint(345, 145)}, Qt::ControlModifier);
        ASSERT_EQ(m_doc->GetObjectTree().GetRoots().size(), 2u);
        const CRect dropped = m_doc->GetObjectTree().GetRoots().back()->GetSymbolRect();
        EXPECT_EQ(dropped.TopLeft(), CPoint(300, 100));
        EXPECT_EQ(UndoCount(), steps + 1) << "one step";
        m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        EXPECT_EQ(m_doc->GetObjectTree().GetRoots().size(), 1u) << "undone";
        m_view->OnCmdMsg(ZarvoCmd::EditRedo);
        ASSERT_EQ(m_doc->GetObjectTree().GetRoots().size(), 2u) << "redone";
        EXPECT_EQ(m_doc->GetObjectTree().GetRoots().back()->GetSymbolRect(), dropped);
        if (running)
            StopRun();
        UndoAll();
        EXPECT_EQ(m_doc->GetObjectTree().GetRoots().size(), 0u) << "all undone";
        RedoAll();
        ASSERT_EQ(m_doc->GetObjectTree().GetRoots().size(), 2u) << "all redone";
        m_view->OnCmdMsg(ZarvoCmd::EditUndo);
        ASSERT_EQ(m_doc->GetObjectTree().GetRoots().size(), 1u);
    }
}

// A button held when a short circuit stops the run: the main frame stops the run after the step that
// found the short, while the mouse button is still down. The press belongs to the run: the stopped
// drawing shows the button at rest, and letting go there, or moving first, changes nothing and
// leaves no undo step.
TEST_F(LearnerCircuit, AButtonHeldWhenAShortCircuitStopsTheRunIsAtRestOnTheStoppedDrawing)
{
    struct CShorts : IFaultSink {
        void PostFault(std::int32_t code) override { m_bShort = m_bShort || code == 1124; }
        void SendFault(std::int32_t) override {}
        bool m_bShort = false;
    };
    Place(kSources, "AC220V", 100, 100);
    CElectricObj* button = Place(kSwitches, "PB-a", 200, 100);
    ASSERT_NE(button, nullptr);
    WireFrom({145, 100}, {245, 100});
    WireFrom({145, 190}, {245, 190});
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved before letting go" : "let go where it was held");
        const std::vector<std::uint8_t> before = m_doc->StoreToBytes();
        const std::size_t steps = UndoCount();
        CShorts shorts;
        // The main frame's start, with the engine reporting its faults.
        m_doc->GetSimEngine().SetServices(CSimEngineServices{&m_names, nullptr, &shorts, nullptr});
        ASSERT_TRUE(m_view->StartSimulation());
        m_promptHost.m_bSimulating = true;
        m_palette.m_bSimulating = true;
        m_view->SetPushTool();
        Push(button, true);
        Steps(1);
        ASSERT_TRUE(shorts.m_bShort);
        StopRun();
        EXPECT_EQ(button->GetState(), 0) << "after the stop";
        if (moved)
            MoveHeld(QPoint(500, 400));
        Push(button, false);
        EXPECT_EQ(button->GetState(), 0) << "let go";
        EXPECT_EQ(button->GetOperated(), 0);
        EXPECT_EQ(m_doc->StoreToBytes(), before);
        EXPECT_EQ(UndoCount(), steps);
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
    }
}

// Found by the random sequences: a copy made with Ctrl on an element and let go where the pointer
// took it (a Ctrl click, or a drag too short to leave its grid point) lay on the original, drawn
// there, yet its terminals lay at the page's corner: it was joined to nothing at its place. With
// the original cut, the supply copied this way fed nothing in the run, where the same drawing opened
// afresh from its file lights the lamp. A copy is joined where it lies, moved or not.
TEST_F(LearnerCircuit, ASupplyCopiedWithCtrlAndLetGoInPlaceFeedsTheLampInTheRun)
{
    struct Case {
        const char* name;
        std::vector<QPoint> path; // the moves from the press, relative to it
    };
    const Case cases[] = {
        {"a Ctrl click", {}},
        {"a Ctrl drag of two pixels", {QPoint(-1, -1), QPoint(-2, -2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc->DeleteContents();
        CElectricObj* supply = Place(kSources, "AC220V", 100, 100);
        CElectricObj* lamp = Place(kLamps, "RL", 200, 100);
        ASSERT_TRUE(supply && lamp);
        WireFrom({145, 100}, {245, 100});
        WireFrom({145, 190}, {245, 190});
        m_view->OnSelectTool();
        const CPoint centre = m_view->DocToClient(supply->GetSymbolRect().Normalized().CenterPoint());
        const QPoint from(centre.x, centre.y);
        std::vector<QPoint> path;
        for (QPoint by : c.path)
            path.push_back(from + by);
        Drag(from, path, Qt::ControlModifier);
        const CElectricObjList roots = m_doc->GetObjectTree().GetRoots();
        ASSERT_EQ(roots.size(), 5u);
        CElectricObj* copy = roots.back();
        ASSERT_EQ(copy->GetSymbolRect(), supply->GetSymbolRect()) << "on the original";
        m_view->Select(supply, false);
        m_view->OnCmdMsg(ZarvoCmd::EditCut);

        ASSERT_TRUE(StartRun());
        Steps(1);
        EXPECT_EQ(lamp->GetPowered(), 1) << "lit by the copy";
        StopRun();
    }
}
