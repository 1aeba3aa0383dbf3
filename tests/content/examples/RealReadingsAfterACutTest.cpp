// Readings after a cut: a small panel for every part kind that carries current (a three-phase
// supply of 380 V, the switch the learner operates, the part and the load behind it), run as the
// wiring frame runs it with "보기 > 객체전류" and "보기 > 객체전압" on. Switched on, the part reads
// the voltage it passes; switched off, every label but the supply's reads 0 V and 0 A, as nothing
// reaches them any more; a part that trips reads nothing from its trip on, though its line side is
// still fed. Each reading is of the step it is read in, never the last one that was powered.
#include "content/examples/gen/RealExampleSource.h"
#include "content/examples/realgen/RealExampleBuilder.h"

#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartKind.h"

#include "ExampleTestSupport.h"
#include "RealExampleRun.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace examplestest;

// A terminal of a part by device and terminal number; a device of -1 is none.
struct SCutEnd {
    int device = -1;
    int terminal = -1;
};

// Where a line enters a part and where it leaves it again (none for a load, where it ends).
struct SCutPole {
    SCutEnd in;
    SCutEnd out;
};

// A part of the panel: its kind, the lines it takes in order (a line it has no pole for passes it
// by, to the next part), a coil or supply input fed across the first two lines behind the switch,
// and terminals of its device 0 wired together (a star point).
struct SCutPart {
    SCutPart(int kind_ = 0, std::vector<SCutPole> poles_ = {}, int coil_ = -1,
             std::vector<std::pair<int, int>> joins_ = {}, int power_ = -1)
        : kind(kind_), poles(std::move(poles_)), coil(coil_), joins(std::move(joins_)), power(power_)
    {
    }
    int kind;
    std::vector<SCutPole> poles;
    int coil;
    std::vector<std::pair<int, int>> joins;
    int power;
};

struct SCutCase {
    const char* id;   // the test's name
    const char* what; // the part as the palette names it
    SCutPart switchPart;
    int onSpot = 1;
    int offSpot = 1;
    SCutPart part; // kind 0: the switch is the part under test
    SCutPart load; // kind 0: the part is its own load
    bool trips = false;
};

void PrintTo(const SCutCase& c, std::ostream* out)
{
    *out << c.what;
}

// Poles from terminal 0 to 1 of each device listed.
std::vector<SCutPole> CutTwoTerminalPoles(std::initializer_list<int> devices)
{
    std::vector<SCutPole> poles;
    for (int d : devices)
        poles.push_back({{d, 0}, {d, 1}});
    return poles;
}

// Three poles from terminals 0, 1, 2 of a device to its terminals 3, 4, 5 (a heater, an overcurrent
// relay's current path, a contactor's main contacts).
std::vector<SCutPole> CutThreePoles(int device)
{
    return {{{device, 0}, {device, 3}}, {{device, 1}, {device, 4}}, {{device, 2}, {device, 5}}};
}

// A load taking the lines on the terminals of its device 0.
SCutPart CutLoad(int kind, std::initializer_list<int> terminals, int power = -1)
{
    SCutPart load(kind, {}, -1, {}, power);
    for (int t : terminals)
        load.poles.push_back({{0, t}, {}});
    return load;
}

const SCutPart kCutBreaker3 = {34, CutTwoTerminalPoles({0, 1, 2})};
const SCutPart kCutMotor = CutLoad(64, {0, 1, 2}, 2200);
// The star-delta motor wired in star: its far ends joined.
const SCutPart kCutStarMotor = {65, {{{0, 0}, {}}, {{0, 1}, {}}, {{0, 2}, {}}}, -1, {{3, 4}, {4, 5}}, 2200};
const SCutPart kCutLamp = CutLoad(66, {0, 1});

const SCutCase kCutCases[] = {
    // The switch under test.
    {"MccbThreePole", "배선용차단기(3상 3선식)", kCutBreaker3, 1, 1, {}, kCutMotor},
    {"ElcbThreePole", "누전차단기(3상 3선식)", {36, CutTwoTerminalPoles({0, 1, 2})}, 1, 1, {}, kCutMotor},
    {"KnifeSwitchThreePole", "커버나이프 스위치(3상 3선식)", {30, CutTwoTerminalPoles({0, 1, 2})}, 2, 1, {}, kCutMotor},
    {"MccbTwoPole", "배선용차단기(단상 2선식)", {33, CutTwoTerminalPoles({0, 1})}, 1, 1, {}, kCutLamp},
    {"ElcbTwoPole", "누전차단기(단상 2선식)", {35, CutTwoTerminalPoles({0, 1})}, 1, 1, {}, kCutLamp},
    {"KnifeSwitchTwoPole", "커버나이프 스위치(단상 2선식)", {29, CutTwoTerminalPoles({0, 1})}, 2, 1, {}, kCutLamp},
    // Fuses, heaters, overcurrent relays, contactors' main contacts and terminal blocks between the
    // breaker and the motor.
    {"CartridgeFuse", "휴즈(통형)", kCutBreaker3, 1, 1, {37, CutTwoTerminalPoles({0})}, kCutMotor, true},
    {"GlassFuseOne", "휴즈(유리형1개)", kCutBreaker3, 1, 1, {38, CutTwoTerminalPoles({0})}, kCutMotor, true},
    {"GlassFuseTwo", "휴즈(유리형2개)", kCutBreaker3, 1, 1, {39, CutTwoTerminalPoles({0, 1})}, kCutMotor, true},
    {"GlassFuseThree", "휴즈(유리형3개)", kCutBreaker3, 1, 1, {40, CutTwoTerminalPoles({0, 1, 2})}, kCutMotor, true},
    {"ThermalRelay", "열동과전류계전기", kCutBreaker3, 1, 1, {45, CutThreePoles(0)}, kCutMotor, true},
    {"ThermalRelayBeforeAStarDeltaMotor",
     "열동과전류계전기 before a star-delta motor",
     kCutBreaker3,
     1,
     1,
     {45, CutThreePoles(0)},
     kCutStarMotor,
     true},
    {"Eocr12Pin", "EOCR(12핀)", kCutBreaker3, 1, 1, {41, CutThreePoles(0), 2}, kCutMotor, true},
    {"Eocr14Pin", "EOCR(14핀)", kCutBreaker3, 1, 1, {42, CutThreePoles(0), 2}, kCutMotor, true},
    {"Contactor4a1b", "전자접촉기(4a1b형)", kCutBreaker3, 1, 1, {43, CutThreePoles(0), 3}, kCutMotor},
    {"Contactor5a2b", "전자접촉기(5a2b형)", kCutBreaker3, 1, 1, {44, CutThreePoles(2), 5}, kCutMotor},
    {"PowerRelay4a1b", "파워계전기(4a1b형)", kCutBreaker3, 1, 1, {48, CutTwoTerminalPoles({0, 1, 2}), 5}, kCutMotor},
    {"PowerRelay5a2b", "파워계전기(5a2b형)", kCutBreaker3, 1, 1, {49, CutTwoTerminalPoles({0, 1, 2}), 7}, kCutMotor},
    {"TerminalBlock3P", "고정단자대(3P)", kCutBreaker3, 1, 1, {75, CutTwoTerminalPoles({0, 1, 2})}, kCutMotor},
    // A switch's break contact (its first device), closed at rest, in the first line.
    {"PushSwitchBreakContact", "누름스위치", kCutBreaker3, 1, 1, {22, CutTwoTerminalPoles({0})}, kCutMotor},
    {"LimitSwitchBreakContact", "리밋스위치(레버형)", kCutBreaker3, 1, 1, {25, CutTwoTerminalPoles({0})}, kCutMotor},
    {"SelectorSwitchBreakContact", "셀렉터스위치", kCutBreaker3, 1, 1, {18, CutTwoTerminalPoles({0})}, kCutMotor},
    // Loads behind the breaker, and coils across its first two lines.
    {"ThreePhaseMotor", "AC 3상 전동기", kCutBreaker3, 1, 1, kCutMotor, {}},
    {"StarDeltaMotorInStar", "AC 3상 전동기(스타델타)", kCutBreaker3, 1, 1, kCutStarMotor, {}},
    {"WhiteLamp", "표시등(백색)", kCutBreaker3, 1, 1, CutLoad(66, {0, 1}), {}},
    {"RedLamp", "표시등(적색)", kCutBreaker3, 1, 1, CutLoad(67, {0, 1}), {}},
    {"GreenLamp", "표시등(녹색)", kCutBreaker3, 1, 1, CutLoad(68, {0, 1}), {}},
    {"OrangeLamp", "표시등(등색)", kCutBreaker3, 1, 1, CutLoad(69, {0, 1}), {}},
    {"YellowLamp", "표시등(황색)", kCutBreaker3, 1, 1, CutLoad(70, {0, 1}), {}},
    {"Buzzer", "부저", kCutBreaker3, 1, 1, CutLoad(71, {0, 1}), {}},
    {"Bell", "벨", kCutBreaker3, 1, 1, CutLoad(72, {0, 1}), {}},
    {"Relay8PinCoil", "계전기(8핀)", kCutBreaker3, 1, 1, {50, {}, 2}, {}},
    {"OnDelayTimerCoil", "온타이머(8핀)", kCutBreaker3, 1, 1, {53, {}, 2}, {}},
};

class RealReadingsAfterACut : public ::testing::TestWithParam<SCutCase> {
protected:
    // The panel of the case, its tested part rated far above (or, to trip it, below) the motor's
    // 2200 W / 380 V = 5.79 A (call with ASSERT_NO_FATAL_FAILURE).
    void Build(const SCutCase& c, int testedRating)
    {
        m_source = {};
        m_source.title = "readings after a cut";
        const bool switchTested = c.part.kind == 0;
        const bool partIsLoad = c.load.kind == 0;
        auto place = [&](int kind, int x, int y, const char* alias, int rating, int power, int voltage) {
            CRealExamplePlace p;
            p.kind = kind;
            p.x = x;
            p.y = y;
            p.alias = alias;
            p.rating = rating;
            p.power = power;
            p.voltage = voltage;
            p.ratedVoltage = 380;
            p.line = int(m_source.places.size()) + 1;
            m_source.places.push_back(p);
        };
        place(10, 60, 40, "src", -1, -1, 380);
        place(c.switchPart.kind, 60, 200, "switch", switchTested ? testedRating : 100, -1, -1);
        struct SStage {
            const SCutPart* part;
            const char* alias;
            int band; // the height the wires into it run across at
        };
        std::vector<SStage> stages{{&c.switchPart, "switch", 150}};
        if (!switchTested) {
            place(c.part.kind, 60, 520, "part", testedRating, c.part.power, -1);
            stages.push_back({&c.part, "part", 470});
        }
        if (!partIsLoad) {
            place(c.load.kind, switchTested ? 60 : 340, 520, "load", 10, c.load.power, -1);
            stages.push_back({&c.load, "load", switchTested ? 470 : 830});
        }
        std::vector<int> wiresInBand(stages.size(), 0);
        auto wire = [&](const std::string& fromAlias, SCutEnd from, std::size_t to, SCutEnd toEnd) {
            CRealExampleWire w;
            RealExampleColour("black", w.colour);
            w.from = {fromAlias, from.device, from.terminal};
            w.to = {stages[to].alias, toEnd.device, toEnd.terminal};
            w.line = 1000 + int(m_source.wires.size());
            m_wireBands.push_back({to, wiresInBand[to]++});
            m_source.wires.push_back(w);
        };
        m_wireBands.clear();
        for (int line = 0; line < 3; ++line) {
            std::string alias = "src";
            SCutEnd end{0, line};
            for (std::size_t s = 0; s < stages.size() && end.device >= 0; ++s) {
                const std::vector<SCutPole>& poles = stages[s].part->poles;
                if (std::size_t(line) >= poles.size() || poles[std::size_t(line)].in.device < 0)
                    continue;
                wire(alias, end, s, poles[std::size_t(line)].in);
                alias = stages[s].alias;
                end = poles[std::size_t(line)].out;
            }
        }
        for (std::size_t s = 1; s < stages.size(); ++s) {
            const SCutPart& part = *stages[s].part;
            if (part.coil >= 0)
                for (int line = 0; line < 2; ++line)
                    wire("switch", c.switchPart.poles[std::size_t(line)].out, s, {part.coil, line});
            for (const auto& [a, b] : part.joins)
                wire(stages[s].alias, {0, a}, s, {0, b});
        }
        // Routes: down from the first end to the wire's own height in the band, across, and on to
        // the second end; a joint between two terminals of one row runs straight.
        m_doc = std::make_unique<CRealDoc>();
        std::vector<std::string> errors;
        CRealDoc probe;
        ASSERT_TRUE(CRealExampleBuilder::Build(SourceWithoutWires(), "cut", probe, errors)) << errors.front();
        for (std::size_t i = 0; i < m_source.wires.size(); ++i) {
            CRealExampleWire& w = m_source.wires[i];
            CPoint from, to;
            ASSERT_TRUE(TerminalOf(probe, w.from, from) && TerminalOf(probe, w.to, to)) << "wire " << i;
            if (from.y == to.y)
                continue;
            const auto& [stage, n] = m_wireBands[i];
            const int y = stages[stage].band + 10 * n;
            w.xy = {from.x, y, to.x, y};
        }
        ASSERT_TRUE(CRealExampleBuilder::Build(m_source, "cut", *m_doc, errors)) << errors.front();
        m_doc->GetTree().ShowCurrentLabels(1);
        m_doc->GetTree().ShowVoltageLabels(1);
    }

    CRealExampleSource SourceWithoutWires() const
    {
        CRealExampleSource s = m_source;
        s.wires.clear();
        return s;
    }
    // Where a terminal of a placed part lies.
    bool TerminalOf(CRealDoc& doc, const CRealExampleEnd& end, CPoint& at) const
    {
        CRealExampleRun run(doc, m_source);
        CPartKind* part = run.Part(end.alias);
        if (!part || end.device >= int(part->Devices().size()))
            return false;
        CCircuitObj& device = part->Devices()[std::size_t(end.device)]->GetCircuitObj();
        if (end.terminal >= device.GetTerminalCount())
            return false;
        at = device.GetTerminal(end.terminal)->GetPosition();
        return true;
    }

    static void Steps(CRealExampleRun& run, int n)
    {
        for (int i = 0; i < n; ++i)
            run.Step();
    }
    static void Operate(CRealExampleRun& run, int spot)
    {
        std::string error;
        ASSERT_TRUE(run.Operate("switch", true, spot, error)) << error;
        Steps(run, 3);
        ASSERT_TRUE(run.Operate("switch", false, spot, error)) << error;
        Steps(run, 10);
    }
    std::string LabelOf(CRealExampleRun& run, const char* alias, bool voltage)
    {
        return RealExampleLabelText(*m_doc, run, alias, voltage);
    }
    // Every part but the supply reads 0 V, and 0 A where it shows a current.
    void ExpectEveryLabelReadsNothing(CRealExampleRun& run, const char* when)
    {
        for (const char* alias : {"switch", "part", "load"}) {
            if (!run.Part(alias))
                continue;
            EXPECT_EQ(LabelOf(run, alias, true), "0V") << alias << " " << when;
            const std::string current = LabelOf(run, alias, false);
            EXPECT_TRUE(current.empty() || current == "0.00A") << alias << " " << when << ": " << current;
        }
    }

    CRealExamplePictures m_pictures;
    CRealExampleSource m_source;
    std::vector<std::pair<std::size_t, int>> m_wireBands; // per wire: the stage it runs into, its place
    std::unique_ptr<CRealDoc> m_doc;
};

const char* CutTested(const SCutCase& c)
{
    return c.part.kind == 0 ? "switch" : "part";
}

} // namespace

TEST_P(RealReadingsAfterACut, SwitchedOnThePartReadsTheVoltageItPassesAndSwitchedOffEveryLabelReadsNothing)
{
    const SCutCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Build(c, 100));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    Steps(run, 3);
    ExpectEveryLabelReadsNothing(run, "before the switch is on");
    ASSERT_NO_FATAL_FAILURE(Operate(run, c.onSpot));
    const char* tested = CutTested(c);
    EXPECT_EQ(LabelOf(run, tested, true), "380V") << "switched on";
    EXPECT_EQ(LabelOf(run, "switch", true), "380V") << "the closed switch passes the supply's voltage";
    if (run.Part("load")) {
        EXPECT_EQ(LabelOf(run, "load", true), "380V") << "the load behind the part is not supplied";
    }
    ASSERT_NO_FATAL_FAILURE(Operate(run, c.offSpot));
    ExpectEveryLabelReadsNothing(run, "switched off");
}

TEST_P(RealReadingsAfterACut, APartThatTripsReadsNothingFromItsTripOnAndNothingAfterTheCut)
{
    const SCutCase& c = GetParam();
    if (!c.trips)
        GTEST_SKIP() << "the part does not trip";
    ASSERT_NO_FATAL_FAILURE(Build(c, 1));
    CRealExampleRun run(*m_doc, m_source);
    ASSERT_TRUE(run.Start());
    ASSERT_NO_FATAL_FAILURE(Operate(run, c.onSpot));
    Steps(run, 20);
    bool tripped = false;
    for (ICirDevice* d : run.Part("part")->Devices())
        tripped = tripped || d->GetCircuitObj().IsTripped() == 1 || d->GetCircuitObj().GetAccumulator() == 1;
    ASSERT_TRUE(tripped) << "the part did not trip";
    EXPECT_EQ(LabelOf(run, "part", true), "0V") << "tripped";
    EXPECT_EQ(LabelOf(run, "part", false), "0.00A") << "tripped";
    ASSERT_NO_FATAL_FAILURE(Operate(run, c.offSpot));
    ExpectEveryLabelReadsNothing(run, "switched off after the trip");
}

INSTANTIATE_TEST_SUITE_P(PartKinds, RealReadingsAfterACut, ::testing::ValuesIn(kCutCases),
                         [](const ::testing::TestParamInfo<SCutCase>& info) { return std::string(info.param.id); });
