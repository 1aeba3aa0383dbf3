// The real-wiring practice examples of the install folder: each drawing opens (all or nothing),
// runs in its document's engine as the wiring frame runs it, and reacts to its operation as its
// text source's check block describes it, under either symbol standard (which only changes how the
// parts' internal circuits are drawn). The parts are operated as the learner does it: a press and
// a release of the mouse on the part's operating spot, through the editor's command processor.
#include "content/examples/gen/RealExampleSource.h"
#include "content/examples/realgen/RealExampleBuilder.h"

#include "platform/process/CExampleLink.h"
#include "platform/text/CodePage.h"

#include "model/CCircuitObj.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "model/CSymbolStandard.h"
#include "model/CircuitCodes.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPageSetting.h"
#include "wiring/editor/CTitleBlock.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include "ExampleTestSupport.h"
#include "RealExampleRun.h"
#include "tests/support/QtTestApp.h"
#include "tests/wiring/editor/RealEditFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace examplestest;

// A help page's text, as the tests of what the help says read it.
std::string RealExampleHelpText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RealExampleDrawing : public CRealExampleDrawingFixture {};

// One exercise opened with "보기 > 객체전류" on, to run and to read its parts' labels as the view
// shows them.
class RealExerciseReadings : public ::testing::Test {
protected:
    // Reads the exercise's source and opens its drawing (call with ASSERT_NO_FATAL_FAILURE).
    void Open(const std::string& name)
    {
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadRealExampleSource((RealExampleFolder() / (name + ".rex")).string(), m_source, errors));
        m_name = name;
        ASSERT_NO_FATAL_FAILURE(Reopen());
    }
    // Reads a source of the tests' own (tests/data/wiring) and builds its drawing (call with
    // ASSERT_NO_FATAL_FAILURE).
    void BuildTestDrawing(const std::string& name)
    {
        const std::string path = std::string(ZARVO_TEST_DATA_DIR) + "/wiring/" + name + ".rex";
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadRealExampleSource(path, m_source, errors)) << errors.front();
        m_doc = std::make_unique<CRealDoc>();
        ASSERT_TRUE(CRealExampleBuilder::Build(m_source, path, *m_doc, errors)) << errors.front();
    }
    // A fresh copy of the opened exercise's drawing.
    void Reopen()
    {
        m_doc = std::make_unique<CRealDoc>();
        std::string error;
        ASSERT_TRUE(m_doc->LoadFromFile(RealExampleDrawingPath(m_name), &error)) << error;
        m_doc->GetTree().ShowCurrentLabels(1);
    }
    // Presses and lets go of a part's n-th operating spot, with a few steps after each.
    static void Click(CRealExampleRun& run, const char* alias, int spot = 1, int stepsAfterRelease = 3)
    {
        std::string error;
        ASSERT_TRUE(run.Operate(alias, true, spot, error)) << error;
        for (int i = 0; i < 3; ++i)
            run.Step();
        ASSERT_TRUE(run.Operate(alias, false, spot, error)) << error;
        for (int i = 0; i < stepsAfterRelease; ++i)
            run.Step();
    }
    // The current (or voltage) label's text of a part, as the drawing's label layout sets it.
    std::string LabelOf(CRealExampleRun& run, const char* alias, bool voltage = false)
    {
        return RealExampleLabelText(*m_doc, run, alias, voltage);
    }

    CRealExamplePictures m_pictures;
    CRealExampleSource m_source;
    std::string m_name;
    std::unique_ptr<CRealDoc> m_doc;
};

} // namespace

TEST(RealExampleDrawings, AtLeastEightExercisesAreShipped)
{
    EXPECT_GE(RealExampleNames().size(), 8u);
}

TEST_P(RealExampleDrawing, OpensRunsAndReactsAsItsCheckBlockSays)
{
    const std::string& name = std::get<0>(GetParam());
    CRealExampleSource source;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadRealExampleSource((RealExampleFolder() / (name + ".rex")).string(), source, errors))
        << errors.front();

    CRealDoc doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFromFile(RealExampleDrawingPath(name), &error)) << error;
    CRealExampleRun run(doc, source);
    for (const CRealExamplePlace& p : source.places) {
        if (!p.alias.empty()) {
            ASSERT_NE(run.Part(p.alias), nullptr) << "no part at the place of @" << p.alias;
        }
    }
    ASSERT_TRUE(run.Start());
    const std::vector<std::string> failures = RunExampleChecks(source.checks, run);
    for (const std::string& f : failures)
        ADD_FAILURE() << name << ": " << f;
    run.Stop();
}

// Every wire end sits on a terminal of a part: an end beside a terminal would carry nothing, and
// the wire check would colour the wire green.
TEST_P(RealExampleDrawing, EveryWireEndSitsOnATerminal)
{
    const std::string& name = std::get<0>(GetParam());
    CRealDoc doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFromFile(RealExampleDrawingPath(name), &error)) << error;
    std::vector<COLORREF> before, after;
    for (CObj* root : doc.GetTree().Roots())
        if (auto* wire = dynamic_cast<CListManager*>(root))
            before.push_back(wire->GetColor());
    ASSERT_FALSE(before.empty());
    doc.GetTree().MarkUnconnectedWires();
    for (CObj* root : doc.GetTree().Roots())
        if (auto* wire = dynamic_cast<CListManager*>(root))
            after.push_back(wire->GetColor());
    EXPECT_EQ(after, before);
}

// The drawing keeps its title block in CP949 bytes, which "도면정보" and the printed title block
// decode, within the limits the drawing information dialog takes; the names and labels the reader
// decoded from CP949 hold no character it could not decode.
TEST(RealExampleDrawings, EveryExerciseKeepsItsTextsInCp949WithinTheirLimits)
{
    auto validCp949 = [](const std::string& bytes) {
        const std::string text = Cp949ToUtf8(bytes);
        return text.find("\xEF\xBF\xBD") == std::string::npos && Utf8ToCp949(text) == bytes;
    };
    auto decodedCleanly = [](const std::string& text) {
        return text.find("\xEF\xBF\xBD") == std::string::npos && Cp949ToUtf8(Utf8ToCp949(text)) == text;
    };
    for (const std::string& name : RealExampleNames()) {
        SCOPED_TRACE(name);
        CRealDoc doc;
        std::string error;
        ASSERT_TRUE(doc.LoadFromFile(RealExampleDrawingPath(name), &error)) << error;
        const CTitleBlock& block = doc.GetTitleBlock();
        EXPECT_FALSE(block.GetDrawingName().empty());
        const std::pair<const std::string*, int> fields[] = {
            {&block.GetDrawingName(), CTitleBlock::kDrawingNameLimit},
            {&block.GetName(), CTitleBlock::kNameLimit},
            {&block.GetDrawingNumber(), CTitleBlock::kDrawingNumberLimit},
            {&block.GetAffiliation(), CTitleBlock::kAffiliationLimit},
            {&block.GetDate(), CTitleBlock::kDateLimit},
        };
        for (const auto& [bytes, limit] : fields) {
            EXPECT_TRUE(validCp949(*bytes)) << Cp949ToUtf8(*bytes);
            EXPECT_LE(bytes->size(), std::size_t(limit)) << Cp949ToUtf8(*bytes);
        }
        EXPECT_TRUE(validCp949(doc.GetPageSetting().GetPageName()));
        EXPECT_TRUE(validCp949(doc.GetPageSetting().GetDescription()));
        for (CObj* root : doc.GetTree().Roots()) {
            CObjInfo info;
            root->GetInfo(info);
            EXPECT_TRUE(decodedCleanly(info.GetName())) << info.GetName();
            if (auto* label = dynamic_cast<CObjFont*>(root)) {
                EXPECT_TRUE(decodedCleanly(label->GetText())) << label->GetText();
            }
        }
    }
}

// "보기 > 객체전류" while the overload exercise's motor turns: each part shows the current the engine
// worked out for it (the motor and the thermal relay's heater about 5.8 A on 380 V, the contactor's
// coil a few milliamperes), and a part that carries none (a push button, the source) shows no false
// "0A".
TEST_F(RealExerciseReadings, WhileTheMotorTurnsEachPartShowsTheCurrentTheEngineWorkedOut)
{
    ASSERT_NO_FATAL_FAILURE(Open("07_overload_trip"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    ASSERT_NO_FATAL_FAILURE(Click(run, "pb1"));
    ASSERT_EQ(run.Part("motor")->GetState(), 3);
    const std::pair<const char*, const char*> expected[] = {
        {"motor", "5.79A"}, {"thr", "5.79A"}, {"mc", "0.03A"}, {"motor2", "0.00A"}, {"pb1", ""}, {"src", ""},
    };
    for (const auto& [alias, text] : expected)
        EXPECT_EQ(LabelOf(run, alias), text) << alias;
}

// Exercise 07 after the overload: the trip drops MC, so no source reaches the thermal relay's
// heater any more, and its label reads "0.00A" like the standing motors', after the trip and after
// the relay's reset, not the 11.58A of the last step that was powered.
TEST_F(RealExerciseReadings, AThermalRelayCutOffByItsTripReadsNoCurrentAfterTheTripAndAfterItsReset)
{
    ASSERT_NO_FATAL_FAILURE(Open("07_overload_trip"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    ASSERT_NO_FATAL_FAILURE(Click(run, "pb1"));
    ASSERT_EQ(run.Part("motor")->GetState(), 3);
    ASSERT_EQ(LabelOf(run, "thr"), "5.79A");
    ASSERT_NO_FATAL_FAILURE(Click(run, "pb2"));
    ASSERT_EQ(run.Part("thr")->GetState(), 2) << "the thermal relay did not trip";
    EXPECT_EQ(LabelOf(run, "thr"), "0.00A") << "after the trip";
    EXPECT_EQ(LabelOf(run, "motor"), "0.00A");
    ASSERT_NO_FATAL_FAILURE(Click(run, "thr"));
    ASSERT_EQ(run.Part("thr")->GetState(), 1) << "the reset did not take";
    EXPECT_EQ(LabelOf(run, "thr"), "0.00A") << "after the reset";
}

// Exercise 01 with "보기 > 객체전압" on: the dark lamp read "220V", the supply's voltage, which
// reaches one of its terminals while the button is open; only a lamp that is lit has the supply's
// voltage across it.
TEST_F(RealExerciseReadings, ADarkLampsVoltageLabelReadsNoVoltage)
{
    ASSERT_NO_FATAL_FAILURE(Open("01_lamp_pushbutton"));
    m_doc->GetTree().ShowVoltageLabels(1);
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    for (int i = 0; i < 3; ++i)
        run.Step();
    EXPECT_EQ(LabelOf(run, "lamp", true), "0V") << "dark";
    std::string error;
    ASSERT_TRUE(run.Operate("pb", true, 1, error)) << error;
    for (int i = 0; i < 3; ++i)
        run.Step();
    ASSERT_EQ(run.Part("lamp")->GetState(), 2) << "the lamp is not lit";
    EXPECT_EQ(LabelOf(run, "lamp", true), "220V") << "lit";
    ASSERT_TRUE(run.Operate("pb", false, 1, error)) << error;
    for (int i = 0; i < 3; ++i)
        run.Step();
    EXPECT_EQ(LabelOf(run, "lamp", true), "0V") << "dark again";
    EXPECT_EQ(LabelOf(run, "src", true), "220V") << "the supply";
}

// Exercise 05 with "보기 > 객체전류" on: while the timer T counted the star time, its label read
// "0.00A" though its coil was supplied, and only once the time was up did it read its current. Its
// coil's 10 W on 380 V draw 10 / 380 = 0.026 A from the start button on, "0.03A".
TEST_F(RealExerciseReadings, TheStarDeltaTimersLabelReadsItsCoilsCurrentWhileItCounts)
{
    ASSERT_NO_FATAL_FAILURE(Open("05_star_delta"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    ASSERT_NO_FATAL_FAILURE(Click(run, "start"));
    ASSERT_EQ(run.Part("mcs")->GetState(), 2) << "the motor is not in star";
    EXPECT_EQ(LabelOf(run, "timer"), "0.03A") << "while it counts";
    for (int i = 0; i < 60; ++i)
        run.Step();
    ASSERT_EQ(run.Part("mcd")->GetState(), 2) << "the motor is not in delta";
    EXPECT_EQ(LabelOf(run, "timer"), "0.03A") << "after the star time";
}

// Exercise 05 with "보기 > 객체전류" and "보기 > 객체전압" on: in star each winding has the line
// voltage over √3 across it and the motor draws a third of its delta current, 2200 / 380 / 3 =
// 1.93 A; in delta 2200 / 380 = 5.79 A. The line's 380 V stands at its terminals in both. It read
// 5.79 A in both, so the lesson could not show why the starter exists.
TEST_F(RealExerciseReadings, TheStarDeltaMotorReadsAThirdOfItsDeltaCurrentInStar)
{
    ASSERT_NO_FATAL_FAILURE(Open("05_star_delta"));
    m_doc->GetTree().ShowVoltageLabels(1);
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    ASSERT_NO_FATAL_FAILURE(Click(run, "start"));
    ASSERT_EQ(run.Part("mcs")->GetState(), 2) << "the motor is not in star";
    ASSERT_NE(run.Part("motor")->GetState(), 1) << "the motor does not turn in star";
    EXPECT_EQ(LabelOf(run, "motor"), "1.93A") << "in star";
    EXPECT_EQ(LabelOf(run, "motor", true), "380V") << "in star";
    for (int i = 0; i < 60; ++i)
        run.Step();
    ASSERT_EQ(run.Part("mcd")->GetState(), 2) << "the motor is not in delta";
    ASSERT_NE(run.Part("motor")->GetState(), 1) << "the motor does not turn in delta";
    EXPECT_EQ(LabelOf(run, "motor"), "5.79A") << "in delta";
    EXPECT_EQ(LabelOf(run, "motor", true), "380V") << "in delta";
}

// Exercise 08 with "보기 > 객체전류" on: the floatless relay's label read "0.00A" whatever the water
// did, since nothing wrote the current of its unit to the part. Its unit draws its power rating
// over the supply's voltage while it has operated (10 W on 220 V), as a relay's coil does while it
// is pulled in, and nothing at rest.
TEST_F(RealExerciseReadings, TheFloatlessRelaysLabelReadsTheCurrentItsUnitDrawsWhileItHasOperated)
{
    ASSERT_NO_FATAL_FAILURE(Open("08_level_control"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    auto water = [&](int button) { Click(run, "sensor", button); }; // 1 raises the water, 2 lowers it
    for (int i = 0; i < 3; ++i)
        run.Step();
    ASSERT_EQ(run.Part("flr")->GetState(), 1);
    EXPECT_EQ(LabelOf(run, "flr"), "0.00A") << "at rest";
    ASSERT_NO_FATAL_FAILURE(water(1));
    ASSERT_NO_FATAL_FAILURE(water(1));
    ASSERT_EQ(run.Part("flr")->GetState(), 2) << "the water did not reach E1";
    EXPECT_EQ(LabelOf(run, "flr"), "0.05A") << "operated at E1";
    ASSERT_NO_FATAL_FAILURE(water(2));
    ASSERT_EQ(run.Part("flr")->GetState(), 2);
    EXPECT_EQ(LabelOf(run, "flr"), "0.05A") << "held through E2";
    ASSERT_NO_FATAL_FAILURE(water(2));
    ASSERT_EQ(run.Part("flr")->GetState(), 1);
    EXPECT_EQ(LabelOf(run, "flr"), "0.00A") << "let go below E2";
}

// A supply without a voltage gives no current: every part would read "0.00A" and no thermal relay
// could trip. Every exercise's supply gives the voltage its circuit is drawn for.
TEST(RealExampleDrawings, EveryExercisesSupplyGivesAVoltage)
{
    for (const std::string& name : RealExampleNames()) {
        CRealDoc doc;
        std::string error;
        ASSERT_TRUE(doc.LoadFromFile(RealExampleDrawingPath(name), &error)) << error;
        int supplies = 0;
        for (CObj* root : doc.GetTree().Roots()) {
            auto* part = dynamic_cast<CPartKind*>(root);
            if (!part || part->GetKind() < 1 || part->GetKind() > 12)
                continue;
            ++supplies;
            EXPECT_GT(part->Info().GetPresentVoltage(), 0.0) << name;
        }
        EXPECT_GT(supplies, 0) << name;
    }
}

// A check block that passes whatever the supply gives tells a teacher nothing of the readings: with
// the supply at 2 V every 2,200 W motor draws about 1,100 A. Every exercise's block pins currents
// by number, and fails when its supply's voltage, the power of a part whose current it pins, or
// that part's rating is changed (below the current the part trips, far above it a relay the
// exercise trips no longer does, as the class would see).
TEST(RealExampleDrawings, EveryCheckBlockFailsWhenASupplyAPowerOrARatingIsChanged)
{
    using Change = std::function<void(CRealDoc&, CRealExampleRun&)>;
    for (const std::string& name : RealExampleNames()) {
        CRealExampleSource source;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadRealExampleSource((RealExampleFolder() / (name + ".rex")).string(), source, errors));
        const std::map<std::string, double> pinned = PinnedCurrents(source.checks);
        EXPECT_FALSE(pinned.empty()) << name << " pins no current";

        std::vector<std::pair<std::string, Change>> changes;
        for (double volts : {0.5, 2.0}) {
            changes.emplace_back(volts == 2.0 ? "the supply at 2 V" : "the supply at half its voltage",
                                 [volts](CRealDoc& doc, CRealExampleRun&) {
                                     for (CObj* root : doc.GetTree().Roots()) {
                                         auto* part = dynamic_cast<CPartKind*>(root);
                                         if (!part || part->GetKind() < 1 || part->GetKind() > 12)
                                             continue;
                                         const double v = part->Info().GetPresentVoltage();
                                         part->Info().SetPresentVoltage(volts == 2.0 ? 2.0 : v * volts);
                                     }
                                 });
        }
        CRealDoc probe;
        std::string probeError;
        ASSERT_TRUE(probe.LoadFromFile(RealExampleDrawingPath(name), &probeError)) << probeError;
        const CRealExampleRun probeRun(probe, source);
        for (const auto& [alias, amperes] : pinned) {
            const std::string a = alias;
            ASSERT_NE(probeRun.Part(a), nullptr) << name << " @" << a;
            // A metered part (a thermal relay's heater) reads the loads behind it, not its own power.
            bool metered = false;
            for (ICirDevice* d : probeRun.Part(a)->Devices())
                metered = metered || d->GetCircuitObj().IsMetered();
            if (!metered)
                changes.emplace_back("the power of @" + a + " doubled", [a](CRealDoc&, CRealExampleRun& run) {
                    run.Part(a)->Info().SetPower(run.Part(a)->Info().GetPower() * 2.0);
                });
            const int rating = ChangedRating(source.checks, a, amperes);
            changes.emplace_back(
                "the rating of @" + a + " at " + std::to_string(rating) + " A",
                [a, rating](CRealDoc&, CRealExampleRun& run) { run.Part(a)->Info().SetMaxCurrent(rating); });
        }
        for (const auto& [what, change] : changes) {
            CRealDoc doc;
            std::string error;
            ASSERT_TRUE(doc.LoadFromFile(RealExampleDrawingPath(name), &error)) << error;
            CRealExampleRun run(doc, source);
            change(doc, run);
            ASSERT_TRUE(run.Start()) << name;
            EXPECT_FALSE(RunExampleChecks(source.checks, run).empty()) << name << " passes with " << what;
            run.Stop();
        }
    }
}

// Exercise 04 teaches that the thermal relay protects the motor in either direction: with its
// setting turned below the motor's current (as a learner does in the part's properties) it trips
// and drops the contactor, forward as well as reverse.
TEST_F(RealExerciseReadings, TheForwardReverseExercisesThermalRelayTripsWhenSetBelowTheMotorsCurrent)
{
    ASSERT_NO_FATAL_FAILURE(Open("04_forward_reverse"));
    for (const char* start : {"pb1", "pb2"}) {
        SCOPED_TRACE(start);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        CRealExampleRun run(*m_doc, m_source);
        ASSERT_NE(run.Part("thr"), nullptr);
        run.Part("thr")->Info().SetMaxCurrent(2.0);
        ASSERT_TRUE(run.Start());
        ASSERT_NO_FATAL_FAILURE(Click(run, start, 1, 10));
        double tripped = 0, turning = 0;
        std::string error;
        ASSERT_TRUE(run.Read("thr", "tripped", tripped, error)) << error;
        ASSERT_TRUE(run.Read("motor", "turning", turning, error)) << error;
        EXPECT_EQ(tripped, 1);
        EXPECT_EQ(turning, 0);
    }
}

// Exercise 04 with "보기 > 객체전압" on: "the load side is dead once the contactor opens" is the
// safety point of the lesson, but THR went on reading the 380 V of its last powered step after STOP
// had dropped both contactors, and after its own trip. Every part of the main circuit reads 0 V
// then; while the motor turns, THR passes the supply's 380 V.
TEST_F(RealExerciseReadings, TheForwardReverseThermalRelayReadsNoVoltageOnceBothContactorsDropOrItTrips)
{
    ASSERT_NO_FATAL_FAILURE(Open("04_forward_reverse"));
    m_doc->GetTree().ShowVoltageLabels(1);
    {
        CRealExampleRun run(*m_doc, m_source);
        ASSERT_TRUE(run.Start());
        for (const char* start : {"pb1", "pb2"}) {
            SCOPED_TRACE(start);
            ASSERT_NO_FATAL_FAILURE(Click(run, start));
            ASSERT_NE(run.Part("motor")->GetState(), 1) << "the motor does not turn";
            EXPECT_EQ(LabelOf(run, "thr", true), "380V") << "while the motor turns";
            ASSERT_NO_FATAL_FAILURE(Click(run, "stop"));
            for (const char* alias : {"mcf", "mcr", "thr", "motor"})
                EXPECT_EQ(LabelOf(run, alias, true), "0V") << alias << " after both contactors dropped";
            EXPECT_EQ(LabelOf(run, "thr"), "0.00A");
        }
    }
    ASSERT_NO_FATAL_FAILURE(Reopen());
    m_doc->GetTree().ShowVoltageLabels(1);
    CRealExampleRun run(*m_doc, m_source);
    run.Part("thr")->Info().SetMaxCurrent(2.0);
    ASSERT_TRUE(run.Start());
    ASSERT_NO_FATAL_FAILURE(Click(run, "pb1", 1, 10));
    ASSERT_EQ(run.Part("thr")->GetState(), 2) << "the thermal relay did not trip";
    for (const char* alias : {"mcf", "mcr", "thr", "motor"})
        EXPECT_EQ(LabelOf(run, alias, true), "0V") << alias << " after the trip";
    EXPECT_EQ(LabelOf(run, "thr"), "0.00A") << "after the trip";
}

// The teacher's two-motor lesson on a panel (a drawing of the tests, tests/data/wiring): M2 stands
// still and reads no current while T counts, and runs from the step its contactor's main pole closes,
// drawing 750 W / 220 V = 3.41 A as M1 does; likewise M1 before MC1. From the rules: START is pressed
// before step 4, so the coils of MC1 and T are energised from step 4, and MC1 moves its contacts as
// its coil reports at the end of that step: M1 runs from step 5. T, set to 5 s, times out in its
// 10 x 5 + 2 = 52nd energised step (55), its timed contact is closed for step 56, MC2 pulls in then
// and its main pole is closed for step 57.
TEST_F(RealExerciseReadings, TheLessonsSecondMotorStandsStillUntilItsContactorPullsIn)
{
    ASSERT_NO_FATAL_FAILURE(BuildTestDrawing("two_motor_lesson"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    constexpr int kSteps = 60;
    struct Motor {
        const char* alias;
        int from; // the first step it runs in
        std::string turning, current, expectedTurning, expectedCurrent;
    };
    Motor motors[] = {{"m1", 5, {}, {}, {}, {}}, {"m2", 57, {}, {}, {}, {}}};
    std::string error;
    for (int step = 1; step <= kSteps; ++step) {
        if (step == 4 || step == 7) {
            ASSERT_TRUE(run.Operate("pb1", step == 4, 1, error)) << error;
        }
        run.Step();
        for (Motor& m : motors) {
            double turning = 0, current = 0;
            ASSERT_TRUE(run.Read(m.alias, "turning", turning, error)) << error;
            ASSERT_TRUE(run.Read(m.alias, "current", current, error)) << error;
            const bool runs = step >= m.from;
            m.turning += turning != 0.0 ? '1' : '0';
            char shown[16];
            std::snprintf(shown, sizeof shown, "%.2f ", current); // amperes, as the label shows them
            m.current += shown;
            m.expectedTurning += runs ? '1' : '0';
            m.expectedCurrent += runs ? "3.41 " : "0.00 ";
        }
    }
    for (const Motor& m : motors) {
        EXPECT_EQ(m.turning, m.expectedTurning) << m.alias << " turning by step";
        EXPECT_EQ(m.current, m.expectedCurrent) << m.alias << " current by step";
    }
}

// A teacher wires the 8-pin counter from its description page alone (a drawing of the tests,
// tests/data/wiring): the supply on pins 2 and 7, the count input 4 and the reset input 3 fed from R
// through a push button each, their common 1 to S. Three pushes on the count button close the output
// contact and light the lamp; the reset button puts the count back to 0 and the lamp out.
TEST_F(RealExerciseReadings, ACounterWiredAsItsPageSaysCountsToThreeAndResets)
{
    ASSERT_NO_FATAL_FAILURE(BuildTestDrawing("counter_from_its_page"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    for (const std::string& f : RunExampleChecks(m_source.checks, run))
        ADD_FAILURE() << f;
}

// A teacher wires the set-reset relay from its description page alone, by the numbers its picture
// writes beside its screws (a drawing of the tests, tests/data/wiring): the supply on pins 2 and 5,
// the input supply's + (pin 3) through PB1 to the set input 1 and through PB2 to the reset input 10,
// a lamp on the first change-over's make side 9 with its common 8 on the supply's +. PB1 pressed and
// let go leaves the lamp lit; PB2 puts it out.
TEST_F(RealExerciseReadings, ASetResetRelayWiredAsItsPageSaysHoldsTheLampFromSetToReset)
{
    ASSERT_NO_FATAL_FAILURE(BuildTestDrawing("sr_relay_from_its_page"));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    for (const std::string& f : RunExampleChecks(m_source.checks, run))
        ADD_FAILURE() << f;
}

// Every part of an exercise has its name and current labels on the page: a label left of or above
// it at its default offset would be cut off by the page's edge.
TEST(RealExampleDrawings, EveryPartsLabelsLieOnThePage)
{
    const CPoint offsets[] = {CObjFont(CObjFont::kNameLabel, 0, std::string()).GetOffset(),
                              CObjFont(CObjFont::kCurrentLabel, 0, std::string()).GetOffset(),
                              CObjFont(CObjFont::kVoltageLabel, 0, std::string()).GetOffset()};
    for (const std::string& name : RealExampleNames()) {
        CRealExampleSource source;
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadRealExampleSource((RealExampleFolder() / (name + ".rex")).string(), source, errors));
        for (const CRealExamplePlace& p : source.places)
            for (const CPoint& off : offsets) {
                EXPECT_GE(p.x + off.x, 0) << name << " line " << p.line;
                EXPECT_GE(p.y + off.y, 0) << name << " line " << p.line;
            }
    }
}

// A learner finds every exercise in the examples index and from the textbook chapter that teaches
// its circuit, and the link opens the drawing of the install folder.
TEST(RealExampleDrawings, EveryExerciseIsListedInTheIndexAndLinkedFromTheTextbook)
{
    const fs::path help = fs::path(ZARVO_SOURCE_DIR) / "content/help";
    const std::string index = RealExampleHelpText(help / "examples/index.html");
    std::string textbook;
    for (const auto& entry : fs::directory_iterator(help / "rorivav"))
        if (entry.path().extension() == ".html")
            textbook += RealExampleHelpText(entry.path());
    for (const std::string& name : RealExampleNames()) {
        const std::string link = "zarvo-example:" + name + ".RPG\"";
        EXPECT_NE(index.find(link), std::string::npos) << name << " is not in the examples index";
        EXPECT_NE(textbook.find(link), std::string::npos) << name << " is linked from no textbook chapter";
        EXPECT_TRUE(CExampleLink::ExamplePath(ZARVO_BUILD_INSTALL_DIR, name + ".RPG").has_value()) << name;
    }
}

// Exercise 08 teaches why a floatless relay has three electrodes: its description in the examples
// index and in the textbook says that the relay holds through E2 and lets go only below it.
TEST(RealExampleDrawings, TheLevelExercisesHelpSaysWhatE2Does)
{
    const fs::path help = fs::path(ZARVO_SOURCE_DIR) / "content/help";
    const std::string link = "zarvo-example:08_level_control.RPG";
    for (const fs::path& page : {help / "examples/index.html", help / "rorivav/ch13.html"}) {
        const std::string text = RealExampleHelpText(page);
        const std::size_t at = text.find(link);
        ASSERT_NE(at, std::string::npos) << page;
        // The paragraph or table row around the link.
        const std::size_t begin = text.rfind('\n', at) + 1;
        const std::string around = text.substr(begin, text.find('\n', at) - begin);
        EXPECT_NE(around.find("E2"), std::string::npos) << page;
        EXPECT_NE(around.find("E2 아래"), std::string::npos) << page;
    }
}

// Exercise 05 teaches why the star-delta starter exists: its description in the examples index and
// in the textbook says that in star the motor draws a third of its delta current, with both
// currents a teacher reads in the run.
TEST(RealExampleDrawings, TheStarDeltaExercisesHelpSaysWhyTheStarterExists)
{
    const fs::path help = fs::path(ZARVO_SOURCE_DIR) / "content/help";
    const std::string link = "zarvo-example:05_star_delta.RPG";
    for (const fs::path& page : {help / "examples/index.html", help / "rorivav/ch11.html"}) {
        const std::string text = RealExampleHelpText(page);
        const std::size_t at = text.find(link);
        ASSERT_NE(at, std::string::npos) << page;
        const std::size_t begin = text.rfind('\n', at) + 1;
        const std::string around = text.substr(begin, text.find('\n', at) - begin);
        for (const char* words : {"1/3", "1/√3", "Y 1.93 A", "Δ 5.79 A", "기동 전류"})
            EXPECT_NE(around.find(words), std::string::npos) << page << ": " << words;
    }
}

INSTANTIATE_TEST_SUITE_P(BothStandards, RealExampleDrawing,
                         ::testing::Combine(::testing::ValuesIn(RealExampleNames()), ::testing::Values(0, 1)),
                         [](const auto& info) {
                             return ExampleTestName(std::get<0>(info.param) +
                                                    (std::get<1>(info.param) ? "_IEC" : "_KS"));
                         });
