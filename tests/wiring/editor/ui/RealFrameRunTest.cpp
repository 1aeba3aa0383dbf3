// What a run started and stopped by the wiring frame leaves behind and what it refuses: a copy
// during the run says why nothing is copied, the stop gives every label back the reading it had at
// the start, and two runs of one drawing look the same.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"
#include "tests/wiring/objects/WireTestSupport.h"

#include "platform/doc/CCmdUI.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/parts/CPartFactory.h"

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
    // A lamp lit by a 24 V DC source.
    CTerminalObj* LitLamp()
    {
        CTerminalObj* source = Part(kRunDcSourceKind, CPoint(100, 100));
        // As the properties window sets it: the record and its devices.
        CObjInfo info = source->Info();
        info.SetPresentVoltage(24);
        info.SetMaxVoltage(24);
        source->SetInfo(info);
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
    CTerminalObj* source = Part(kRunDcSourceKind, CPoint(100, 100));
    CObjInfo info = source->Info();
    info.SetPresentVoltage(24);
    info.SetMaxVoltage(24);
    source->SetInfo(info);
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
