// A step's results depend on the drawing and its state only, never on the walks that ran before it.
// The one thing a junction keeps from walk to walk is the terminal the last walk entered it by, and
// every walk skips that terminal. Every walk sets it where it starts and wherever it enters, so an
// earlier walk's entry must never be read: the junction a level or temperature sensor feeds is
// entered by no walk, and its search once started from whatever terminal was left there.
#include "EngineTestSupport.h"
#include "RandomDrawing.h"

#include "model/CNode.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace walkhistory {

// Leaves every junction as some walk might have: entered by one of its own terminals, or by none.
void LeaveRandomEntries(const Doc& doc, Lcg& rng)
{
    doc.engine.GetNodeMap().ForEachNode([&](CNode* n) {
        // GetPort answers null for the number one past the last terminal.
        n->SetEntryPort(n->GetPort(rng.Below(n->GetPortCount() + 1)));
    });
}

// The sensor's fed junction at kFed reaches the load at kLoad only through a closed switch, so a
// search from the fed junction that skips the switch finds nothing.
constexpr CPoint kFed{300, 0};
constexpr CPoint kLoad{400, 0};

// A level sensor feeding a relay coil: the coil pulls in. A temperature sensor at 75 ° feeding the
// sensor input of a temperature relay set to 60 °: the relay takes the temperature and pulls in.
// Returns the object whose result shows that the search reached the load.
kit::TestObj& BuildSensorDrawing(Doc& doc, std::int32_t sensorType)
{
    doc.DcSource(24);
    if (sensorType == kTypeLevelSensor) {
        auto sensor =
            std::make_unique<kit::TestObj>(kCatSwitch, kTypeLevelSensor, std::vector<CPoint>{At(200, 0), kFed});
        sensor->SetSetValue(1); // feeds its terminal 1
        doc.Add(std::move(sensor));
        doc.Add(kit::MakeConductor(kFed, kLoad));
        return doc.Coil("K1", kLoad, kN);
    }
    auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay, kTypeTemperatureRelay,
                                                std::vector<CPoint>{kL, kN, kLoad, At(200, 900)});
    relay->SetSetValue(60);
    kit::TestObj& temperatureRelay = doc.Add(std::move(relay));
    auto sensor =
        std::make_unique<kit::TestObj>(kCatSwitch, kTypeTemperatureSensor, std::vector<CPoint>{kFed, At(500, 0)});
    sensor->SetAccumulator(75);
    doc.Add(std::move(sensor));
    doc.Add(kit::MakeConductor(kFed, kLoad));
    return temperatureRelay;
}

class StepResults : public EngineFixture {};

// The same drawing stepped right after its start, and after a measuring walk from the load's
// junction that enters the fed junction through the switch, gives the same results: the load is
// reached both times.
TEST_F(StepResults, SensorDrawingStepsAlikeAfterAFreshStartAndAfterAnExtraMeasuringWalk)
{
    for (std::int32_t sensorType : {kTypeLevelSensor, kTypeTemperatureSensor}) {
        CNameMaps freshNames, walkedNames;
        kit::FaultRecorder freshFaults, walkedFaults;
        Doc fresh{freshNames, host, freshFaults};
        Doc walked{walkedNames, host, walkedFaults};
        kit::TestObj& freshLoad = BuildSensorDrawing(fresh, sensorType);
        kit::TestObj& walkedLoad = BuildSensorDrawing(walked, sensorType);
        ASSERT_EQ(fresh.Start(), 1);
        ASSERT_EQ(walked.Start(), 1);

        CPort* loadSide = walkedLoad.GetTerminal(sensorType == kTypeLevelSensor ? 0 : 2);
        CNode* junction = loadSide->GetNode();
        ASSERT_NE(junction, nullptr);
        junction->SetEntryPort(loadSide);
        junction->ParallelResistance(0, kAnyPhase, 0);

        fresh.engine.Step();
        walked.engine.Step();
        const std::string what = sensorType == kTypeLevelSensor ? "level sensor" : "temperature sensor";
        EXPECT_EQ(StepSnapshot(walked, walkedFaults), StepSnapshot(fresh, freshFaults)) << what;
        for (const kit::TestObj* load : {&freshLoad, &walkedLoad}) {
            EXPECT_EQ(load->GetPowered(), 1) << what;
            if (sensorType == kTypeTemperatureSensor) {
                EXPECT_EQ(load->GetAccumulator(), 75) << what;
            }
        }
        EXPECT_EQ(fresh.engine.GetMarkViolations(), 0);
        EXPECT_EQ(walked.engine.GetMarkViolations(), 0);
    }
}

// The random drawings of the engine comparisons, every junction left with a random entry terminal
// before every step of one of the two documents: every object, junction and fault stays the same
// in every step, switches operated between the steps.
TEST(StepResultsRandom, RandomDrawingsStepAlikeWhateverTheLastWalkLeftAtTheJunctions)
{
    struct Drawings {
        std::uint32_t firstSeed, lastSeed;
        int baseCount, countSpread, grid;
    };
    // Small crowded drawings and some of hundreds of objects, as in the other comparisons.
    constexpr Drawings kDrawings[] = {{1, 150, 5, 40, 6}, {151, 170, 200, 400, 16}};
    int withSensor = 0;
    for (const Drawings& size : kDrawings) {
        for (std::uint32_t seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
            CNameMaps plainNames, walkedNames;
            HostRecorder host;
            kit::FaultRecorder plainFaults, walkedFaults;
            Doc plain{plainNames, host, plainFaults};
            Doc walked{walkedNames, host, walkedFaults};
            const int count = size.baseCount + static_cast<int>(seed % static_cast<std::uint32_t>(size.countSpread));
            BuildRandomDrawing(plain, seed, count, size.grid);
            BuildRandomDrawing(walked, seed, count, size.grid);
            for (const auto& o : plain.objects)
                if (o->GetCategory() == kCatSwitch &&
                    (o->GetType() == kTypeLevelSensor || o->GetType() == kTypeTemperatureSensor)) {
                    ++withSensor;
                    break;
                }
            ASSERT_EQ(plain.Start(), 1);
            ASSERT_EQ(walked.Start(), 1);
            Lcg toggles(seed + 1000);
            Lcg entries(seed + 2000);
            for (int step = 1; step <= 10; ++step) {
                if (step > 1)
                    ToggleRandomSwitch(toggles, plain, walked);
                LeaveRandomEntries(walked, entries);
                plain.engine.Step();
                walked.engine.Step();
                const std::string a = StepSnapshot(plain, plainFaults);
                const std::string b = StepSnapshot(walked, walkedFaults);
                ASSERT_EQ(a, b) << "seed " << seed << " step " << step;
            }
            EXPECT_EQ(walked.engine.GetMarkViolations(), 0) << "seed " << seed;
        }
    }
    // The drawings must include sensors, or the comparison shows nothing.
    EXPECT_GT(withSensor, 10);
}

} // namespace walkhistory
