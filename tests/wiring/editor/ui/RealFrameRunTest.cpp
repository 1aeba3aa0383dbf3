// What a run started and stopped by the wiring frame leaves behind and what it refuses: a copy
// during the run says why nothing is copied, the stop gives every label back the reading it had at
// the start, two runs of one drawing look the same, and what the window repaints of a running
// set-reset relay is what it is.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"
#include "tests/wiring/objects/WireTestSupport.h"

#include "platform/doc/CCmdUI.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CHotspot.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/parts/CPartFactory.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace realframetest;

namespace {

class RealFrameRun : public RealFrameFixture {
protected:
    bool Enabled(std::uint32_t command)
    {
        CCmdUI ui(command);
        m_frame->OnUpdateCmdUI(command, ui);
        return ui.IsEnabled();
    }
    CCommand_m& Command() { return m_frame->GetView()->GetCommand(); }
};

} // namespace

TEST_F(RealFrameRun, CopyingDuringARunSaysWhyNothingIsCopied)
{
    CObj* lamp = AddPart(kGreenLampKind, CPoint(200, 200));
    ASSERT_TRUE(m_frame->StartSimulation());
    Command().GetSelection() = {lamp};
    // The command is offered, so that the keyboard's copy reaches it and is answered.
    EXPECT_TRUE(Enabled(CRealFrame::kCmdCopy));
    Run(CRealFrame::kCmdCopy);
    EXPECT_EQ(Messages(), std::vector<std::string>{CRealFrame::kCopyWhileSimulatingText});
    EXPECT_TRUE(Command().GetClipboard().empty());
    m_frame->StopSimulation();

    // Stopped, the same command copies as before, silently.
    m_host.m_prompt.Clear();
    Command().GetSelection() = {lamp};
    Run(CRealFrame::kCmdCopy);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Command().GetClipboard().size(), 1u);
}

namespace {

// Kind 1 is the DC source.
constexpr int kRunDcSourceKind = 1;

class RealFrameRunCircuit : public RealFrameRun {
protected:
    // A part as the palette's drop makes it, with the drawing's default information.
    CTerminalObj* Part(int kind, CPoint topLeft)
    {
        CObjInfo info;
        m_doc.GetDefaultInfo(info);
        std::unique_ptr<CObj> part =
            dynamic_cast<CPartFactory&>(m_doc.GetFactory()).CreateObjectByType(kind, 1, 1, &info);
        part->MoveTo(CRect(topLeft, part->GetObjRect().Normalized().Size()), 0);
        return dynamic_cast<CTerminalObj*>(m_doc.AddRootObject(std::move(part)));
    }
    static CPoint TerminalOf(CTerminalObj& part, std::size_t device, int terminal)
    {
        return part.Devices().at(device)->GetCircuitObj().GetTerminal(terminal)->GetPosition();
    }
    // A wire from terminal to terminal, down to a line below both and along it.
    void Join(CPoint a, CPoint b, int below)
    {
        m_doc.AddRootObject(wiretest::MakeWireThrough(Command(), {a, {a.x, below}, {b.x, below}, b}));
    }
    // A 24 V DC source, set as the properties window sets it: the record and its devices.
    CTerminalObj* Supply24V(CPoint topLeft)
    {
        CTerminalObj* source = Part(kRunDcSourceKind, topLeft);
        CObjInfo info = source->Info();
        info.SetPresentVoltage(24);
        info.SetMaxVoltage(24);
        source->SetInfo(info);
        return source;
    }
    // A lamp lit by a 24 V DC source.
    CTerminalObj* LitLamp()
    {
        CTerminalObj* source = Supply24V(CPoint(100, 100));
        CTerminalObj* lamp = Part(kGreenLampKind, CPoint(400, 100));
        Join(TerminalOf(*source, 0, 0), TerminalOf(*lamp, 0, 0), 450);
        Join(TerminalOf(*source, 0, 1), TerminalOf(*lamp, 0, 1), 500);
        return lamp;
    }
};

} // namespace

TEST_F(RealFrameRunCircuit, TheStopGivesTheLabelsBackTheReadingsOfTheStart)
{
    CTerminalObj* lamp = LitLamp();
    // The drawing as the window shows it, its labels laid out.
    m_doc.LayOutLabels();
    const std::vector<std::uint8_t> atStart = m_doc.StoreToBytes();
    const double currentAtStart = lamp->Info().GetPresentCurrent();
    const double voltageAtStart = lamp->Info().GetPresentVoltage();
    ASSERT_TRUE(m_frame->StartSimulation());
    for (int i = 0; i < 4; ++i)
        m_frame->StepSimulation();
    ASSERT_GT(lamp->GetState(), 1) << "the lamp lights";
    ASSERT_NE(lamp->Info().GetPresentCurrent(), currentAtStart) << "the run shows a reading";
    m_frame->StopSimulation();
    EXPECT_EQ(lamp->Info().GetPresentCurrent(), currentAtStart);
    EXPECT_EQ(lamp->Info().GetPresentVoltage(), voltageAtStart);
    // The file keeps no reading of the run either.
    EXPECT_TRUE(m_doc.StoreToBytes() == atStart);
}

// What a step worked out shows at once: the labels are written by the step, not by a later paint,
// so what the window shows and what the drawing holds never differ.
TEST_F(RealFrameRunCircuit, EachStepWritesTheLampsReadingIntoItsLabel)
{
    CTerminalObj* lamp = LitLamp();
    Run(CRealFrame::kCmdCurrentLabels);
    ASSERT_TRUE(m_frame->StartSimulation());
    for (int i = 0; i < 4; ++i)
        m_frame->StepSimulation();
    const double amperes = lamp->Info().GetPresentCurrent();
    ASSERT_GT(amperes, 0.0) << "the lamp carries a current";
    ASSERT_NE(lamp->GetCurrentLabel(), nullptr);
    EXPECT_EQ(lamp->GetCurrentLabel()->IsVisible(), 1);
    // "%.2fA": the reading to half a hundredth.
    EXPECT_NEAR(std::strtod(lamp->GetCurrentLabel()->GetText().c_str(), nullptr), amperes, 0.005);
    const std::vector<std::uint8_t> stepped = m_doc.StoreToBytes();
    m_frame->grab();
    EXPECT_TRUE(m_doc.StoreToBytes() == stepped) << "a paint changed what the step left";
    m_frame->StopSimulation();
    EXPECT_EQ(lamp->GetCurrentLabel()->GetText(), "0.00A");
}

// A run step changes the readings' texts and nothing else of the labels: none moves, shown or not,
// and the stop moves none either.
TEST_F(RealFrameRunCircuit, ARunOfAHundredStepsMovesNoLabel)
{
    CTerminalObj* lamp = LitLamp();
    Run(CRealFrame::kCmdCurrentLabels);
    Run(CRealFrame::kCmdVoltageLabels);
    const auto places = [this] {
        std::vector<std::pair<double, CRect>> at;
        for (CObj* root : m_doc.GetTree().Roots())
            if (const auto* label = dynamic_cast<const CObjFont*>(root); label && label->GetOwnerSerial() != 0.0)
                at.emplace_back(label->GetOwnerSerial(), CRect(label->GetObjRect().TopLeft(), CSize()));
        return at;
    };
    const auto before = places();
    ASSERT_GE(before.size(), 6u) << "the source's and the lamp's labels";
    const std::string readingBefore = lamp->GetCurrentLabel()->GetText();
    ASSERT_TRUE(m_frame->StartSimulation());
    for (int i = 0; i < 100; ++i) {
        m_frame->StepSimulation();
        ASSERT_TRUE(places() == before) << "step " << i + 1;
    }
    EXPECT_NE(lamp->GetCurrentLabel()->GetText(), readingBefore) << "the readings changed";
    m_frame->StopSimulation();
    EXPECT_TRUE(places() == before);
}

namespace {

// Kind 74 is the set-reset relay; states 1 and 2 show it idle (24 V or 12 V selected).
constexpr int kRunSetResetRelayKind = 74;

} // namespace

TEST_F(RealFrameRunCircuit, AnUnsuppliedSetResetRelayLooksIdleInEveryRun)
{
    Part(kRunSetResetRelayKind, CPoint(100, 100));
    // Placed, then pasted: a copy is as new as the part it came from.
    Command().GetSelection() = {m_doc.GetTree().GetLastObject()};
    Run(CRealFrame::kCmdCopy);
    Run(CRealFrame::kCmdPaste);
    int relays = 0;
    for (CObj* root : m_doc.GetTree().Roots())
        relays += root && root->GetKind() == kRunSetResetRelayKind ? 1 : 0;
    ASSERT_EQ(relays, 2);
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(m_frame->StartSimulation());
        for (int i = 0; i < 3; ++i)
            m_frame->StepSimulation();
        for (CObj* root : m_doc.GetTree().Roots()) {
            auto* relay = dynamic_cast<CTerminalObj*>(root);
            if (relay && relay->GetKind() == kRunSetResetRelayKind)
                EXPECT_EQ(relay->GetState(), 1) << "run " << run;
        }
        m_frame->StopSimulation();
    }
}

TEST_F(RealFrameRunCircuit, ASuppliedSetResetRelayShowsItselfResetInEveryRun)
{
    CTerminalObj* source = Supply24V(CPoint(100, 100));
    CTerminalObj* relay = Part(kRunSetResetRelayKind, CPoint(400, 100));
    // The relay's input device (its third) is fed from its supply input (0) to its common (3).
    Join(TerminalOf(*source, 0, 0), TerminalOf(*relay, 2, 0), 450);
    Join(TerminalOf(*source, 0, 1), TerminalOf(*relay, 2, 3), 500);
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(m_frame->StartSimulation());
        for (int i = 0; i < 3; ++i)
            m_frame->StepSimulation();
        EXPECT_EQ(relay->GetState(), 3) << "run " << run;
        m_frame->StopSimulation();
        EXPECT_EQ(relay->GetState(), 1) << "run " << run;
    }
}

namespace {

// Kind 22 is the push switch (its second device the make contact), 67 the red lamp.
constexpr int kRunPushSwitchKind = 22;
constexpr int kRunRedLampKind = 67;

// The set-reset relay in a running window, seen as the window repaints it step by step.
class SetResetRelay : public RealFrameRunCircuit {
protected:
    // A press or release of the left button over the part's button, as the window hands it on,
    // and the window's repaint of what it changed before the next step comes.
    void Mouse(CTerminalObj& button, bool press)
    {
        CRealView& view = *m_frame->GetView();
        CPoint at = button.Hotspots().front().m_rect.Normalized().CenterPoint();
        view.ViewLPtoDP(&at, 1);
        const QPointF local(at.x, at.y);
        QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local,
                          view.viewport()->mapToGlobal(local), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        QPainter painter(&m_shown);
        view.PaintRegion(painter, view.TakeDirtyRegion());
    }
    // A step of the run (a tick of the clock), then the areas it changed painted onto what the
    // window shows.
    void Step()
    {
        m_frame->StepSimulation();
        QPainter painter(&m_shown);
        m_frame->GetView()->PaintRegion(painter, m_frame->GetView()->TakeDirtyRegion());
    }
    QImage FullRepaint()
    {
        QImage full(m_shown.size(), QImage::Format_RGB32);
        QPainter painter(&full);
        m_frame->GetView()->PaintRegion(painter, QRegion(full.rect()));
        return full;
    }
    // The red pixels of the window inside the part.
    int RedIn(const QImage& image, const CTerminalObj& part)
    {
        const CRect r = part.GetObjRect().Normalized();
        CPoint corners[2] = {CPoint(r.left, r.top), CPoint(r.right, r.bottom)};
        m_frame->GetView()->ViewLPtoDP(corners, 2);
        int red = 0;
        for (int y = std::max(corners[0].y, 0); y < std::min(corners[1].y, image.height()); ++y)
            for (int x = std::max(corners[0].x, 0); x < std::min(corners[1].x, image.width()); ++x) {
                const QRgb c = image.pixel(x, y);
                red += qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80 ? 1 : 0;
            }
        return red;
    }

    QImage m_shown;
};

} // namespace

// Its set coil is drawn pulled in while the set button is held and released once it is let go, its
// reset coil likewise, while the latch keeps the lamp on its contact lit until the reset: a coil
// drawn from a flag the window's repaint left out stayed pulled in until the view was scrolled.
TEST_F(SetResetRelay, TheSetCoilIsSeenReleasedOnceItsButtonIsLetGo)
{
    CTerminalObj* source = Supply24V(CPoint(40, 300));
    CTerminalObj* relay = Part(kRunSetResetRelayKind, CPoint(300, 60));
    CTerminalObj* set = Part(kRunPushSwitchKind, CPoint(40, 40));
    CTerminalObj* reset = Part(kRunPushSwitchKind, CPoint(140, 40));
    CTerminalObj* lamp = Part(kRunRedLampKind, CPoint(560, 60));
    // The unit fed on its supply input and common; the supply drives the set input through one
    // button and the reset input through the other; contact A switches the lamp.
    Join(TerminalOf(*source, 0, 0), TerminalOf(*relay, 2, 0), 400);
    Join(TerminalOf(*source, 0, 1), TerminalOf(*relay, 2, 3), 410);
    Join(TerminalOf(*source, 0, 0), TerminalOf(*set, 1, 0), 420);
    Join(TerminalOf(*set, 1, 1), TerminalOf(*relay, 2, 2), 430);
    Join(TerminalOf(*source, 0, 0), TerminalOf(*reset, 1, 0), 440);
    Join(TerminalOf(*reset, 1, 1), TerminalOf(*relay, 2, 1), 450);
    Join(TerminalOf(*source, 0, 0), TerminalOf(*relay, 0, 2), 460);
    Join(TerminalOf(*relay, 0, 1), TerminalOf(*lamp, 0, 0), 470);
    Join(TerminalOf(*lamp, 0, 1), TerminalOf(*source, 0, 1), 480);
    relay->SetHideInternalCircuit(0);
    m_frame->resize(900, 700);
    m_frame->show();
    QApplication::processEvents();

    ASSERT_TRUE(m_frame->StartSimulation());
    const CSize client = m_frame->GetView()->GetClientExtent();
    m_shown = QImage(client.cx, client.cy, QImage::Format_RGB32);
    m_shown = FullRepaint();
    Step();
    Step();
    const int redAtRest = RedIn(m_shown, *relay);
    const auto lit = [&] { return lamp->GetState() >= 2; };
    ASSERT_FALSE(lit());

    Mouse(*set, true);
    Step();
    Step();
    ASSERT_TRUE(lit()) << "the set input latches the relay";
    const int redWhileSet = RedIn(m_shown, *relay);
    EXPECT_GT(redWhileSet, redAtRest) << "the set coil is seen pulled in while set is supplied";
    EXPECT_EQ(m_shown, FullRepaint());

    Mouse(*set, false);
    Step();
    Step();
    EXPECT_TRUE(lit()) << "the latch holds the lamp";
    EXPECT_LT(RedIn(m_shown, *relay), redWhileSet) << "the set coil is seen released";
    EXPECT_EQ(m_shown, FullRepaint()) << "the window shows the relay as it is";

    Mouse(*reset, true);
    Step();
    Step();
    EXPECT_FALSE(lit());
    const int redWhileReset = RedIn(m_shown, *relay);
    EXPECT_EQ(m_shown, FullRepaint());

    Mouse(*reset, false);
    Step();
    Step();
    EXPECT_FALSE(lit());
    EXPECT_LT(RedIn(m_shown, *relay), redWhileReset) << "the reset coil is seen released";
    EXPECT_EQ(m_shown, FullRepaint()) << "the window shows the relay as it is";
    m_frame->StopSimulation();
}
