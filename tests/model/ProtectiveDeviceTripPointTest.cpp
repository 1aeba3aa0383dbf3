// What a teacher sets and reads on the protective devices of a schematic: the trip point entered in
// "최대허용전류(A)" to the hundredth of an ampere, kept in the file so that older readers still find
// the whole amperes, and the current a fuse, thermal relay or ammeter reads in front of loads whose
// currents are whole hundredths. Expected values are the loads' power over the supply's voltage.
#include "EngineTestSupport.h"

#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace trippoint {

// 2200 W on 380 V: 5.789 A, which the reading shows as 5.79 A.
constexpr std::int32_t kVolts = 380;
constexpr std::int32_t kMotorWatts = 2200;
// The junction between the device and the loads.
constexpr CPoint kFront{100, 0};

struct CaseDoc {
    explicit CaseDoc(HostRecorder& host) : doc{names, host, faults} { doc.AcSource(kVolts); }
    CNameMaps names;
    kit::FaultRecorder faults;
    Doc doc;
};

// A device conducting from the supply (terminal 0) to the front junction (terminal `other`).
kit::TestObj& AddDevice(Doc& doc, std::int32_t category, int other, std::int64_t ratingHundredths)
{
    std::vector<CPoint> points{kL, At(300, 900), At(400, 900), At(500, 900)};
    points.resize(static_cast<std::size_t>(other) + 1);
    points[static_cast<std::size_t>(other)] = kFront;
    auto device = std::make_unique<kit::TestObj>(category, 0, points);
    device->Link(0, other);
    device->SetMaxCurrentHundredths(ratingHundredths);
    device->SetMaxVoltage(500);
    device->SetState(1);
    device->m_bFollowState = true;
    return doc.Add(std::move(device));
}

kit::TestObj& AddMotor(Doc& doc, std::int32_t watts)
{
    return doc.Add(kit::MakeMotor(kTypeAcMotor26, {kFront, kN}, watts));
}

std::vector<std::uint8_t> Store(CCircuitObj& obj)
{
    CArchive ar;
    obj.Serialize(ar);
    return ar.TakeBuffer();
}

class ProtectiveDeviceTripPoint : public EngineFixture {};

} // namespace trippoint

using namespace trippoint;

// A fuse or thermal relay set to 5.9 A carries the 5.79 A motor, and one set to 3.75 A (the page's
// 1.1 times) a 3.41 A motor (750 W on 220 V); set to 5.5 A or 3.35 A it trips. The devices kept
// only the whole amperes, 5 and 3, and tripped on every one of them.
TEST_F(ProtectiveDeviceTripPoint, AFuseOrThermalRelaySetToHundredthsTripsOnlyAboveThem)
{
    const struct {
        std::int32_t volts;
        std::int32_t watts;
        std::int64_t ratingHundredths;
        bool trips;
    } loads[] = {
        {380, kMotorWatts, 590, false},
        {380, kMotorWatts, 550, true},
        {220, 750, 375, false},
        {220, 750, 335, true},
    };
    for (const std::int32_t category : {kCatFuse, kCatThermalRelay}) {
        for (const auto& c : loads) {
            const std::string what = std::string(category == kCatFuse ? "fuse" : "thermal relay") + " set to " +
                                     std::to_string(c.ratingHundredths) + " hundredths, " + std::to_string(c.watts) +
                                     " W on " + std::to_string(c.volts) + " V";
            CNameMaps names;
            kit::FaultRecorder faults;
            Doc d{names, host, faults};
            d.AcSource(c.volts);
            kit::TestObj& device = AddDevice(d, category, category == kCatFuse ? 1 : 3, c.ratingHundredths);
            AddMotor(d, c.watts);
            ASSERT_EQ(d.Start(), 1);
            d.engine.Step();
            d.engine.Step();
            EXPECT_EQ(device.IsTripped(), c.trips ? 1 : 0) << what;
            EXPECT_EQ(device.GetState(), c.trips ? 0 : 1) << what;
        }
    }
}

// The schematic's EOCR is rated like a load: its own power over the voltage against the trip point.
// At 5.79 A it holds under 5.9 A and trips under 5.5 A (its first overload is forgiven, so by the
// second step).
TEST_F(ProtectiveDeviceTripPoint, AnEocrSetToHundredthsTripsOnlyAboveThem)
{
    for (const auto& [ratingHundredths, trips] : {std::pair<std::int64_t, bool>{590, false}, {550, true}}) {
        CaseDoc caseDoc(host);
        kit::TestObj& eocr = caseDoc.doc.Add(kit::MakeLoad(kCatEocr, kL, kN, kMotorWatts, 1000, 500));
        eocr.SetMaxCurrentHundredths(ratingHundredths);
        eocr.SetState(1);
        ASSERT_EQ(caseDoc.doc.Start(), 1);
        for (int i = 0; i < 3; ++i)
            caseDoc.doc.engine.Step();
        EXPECT_EQ(eocr.IsTripped(), trips ? 1 : 0) << ratingHundredths;
    }
}

// The record keeps the trip point in hundredths beside the whole amperes, which a reader that
// knows only those still finds; a record written before (hundredths 0), or changed by such a
// reader, keeps the whole amperes as its trip point.
TEST(ProtectiveDeviceTripPointRecord, KeepsTheHundredthsAndGivesOlderReadersTheWholeAmperes)
{
    const struct {
        std::int32_t whole;      // as stored
        std::int32_t hundredths; // as stored
        std::int64_t tripPoint;
    } records[] = {
        {6, 590, 590},    // written now, 5.9 A
        {5, 590, 590},    // written by the builds that cut the whole amperes toward zero
        {5, 0, 500},      // written before: 5 A
        {1, 75, 75},      // 0.75 A, written now
        {0, 75, 75},      // 0.75 A, whole amperes cut toward zero
        {8, 590, 800},    // whole amperes changed to 8 by an older program
        {4, 590, 400},    // whole amperes changed to 4 by an older program
        {100, 0, 10000},  // the parts' default
        {-3, -350, -350}, // kept as it came, however odd
    };
    for (const auto& r : records) {
        CCircuitObj stored;
        stored.SetCategory(kCatThermalRelay);
        stored.SetStoredValue(CCircuitObj::kMaxCurrent, r.whole);
        stored.SetStoredValue(CCircuitObj::kMaxCurrentHundredths, r.hundredths);
        CArchive in(Store(stored));
        CCircuitObj loaded;
        loaded.Serialize(in);
        EXPECT_EQ(loaded.GetMaxCurrentHundredths(), r.tripPoint) << r.whole << " A, " << r.hundredths;
    }

    CCircuitObj relay;
    relay.SetMaxCurrentHundredths(375);
    EXPECT_EQ(relay.GetMaxCurrent(), 4) << "what an older reader takes for the rating";
    EXPECT_EQ(relay.GetMaxCurrentHundredths(), 375);
    relay.SetMaxCurrent(4);
    EXPECT_EQ(relay.GetMaxCurrentHundredths(), 400) << "whole amperes set alone";
}

// Regression: a record written now gave readers that know only whole amperes the trip point cut
// toward zero, so a 0.75 A fuse was a 0 A fuse to them and blew at once. They get it rounded up.
TEST(ProtectiveDeviceTripPointRecord, AnOlderReaderTakesA075AFuseForA1AFuseNotA0AOne)
{
    const struct {
        std::int64_t hundredths;
        std::int32_t whole; // as an older reader takes it
    } cases[] = {{75, 1}, {590, 6}, {500, 5}, {1, 1}, {1234, 13}, {0, 0}, {-350, -3}};
    for (const auto& c : cases) {
        CCircuitObj fuse;
        fuse.SetCategory(kCatFuse);
        fuse.SetMaxCurrentHundredths(c.hundredths);
        CArchive in(Store(fuse));
        CCircuitObj older;
        older.Serialize(in);
        EXPECT_EQ(older.GetStoredValue(CCircuitObj::kMaxCurrent), c.whole) << c.hundredths;
        EXPECT_EQ(older.GetMaxCurrentHundredths(), c.hundredths) << c.hundredths;
    }
}

// Two motors of 5.00 A and 4.00 A behind a thermal relay, fuse or ammeter read 9.00 A, and a lone
// 3.00 A motor 3.00 A: the load, worked out as a resistance, came out a hair below and was cut
// down to 8.99 A and 2.99 A.
TEST_F(ProtectiveDeviceTripPoint, ADeviceInFrontOfWholeHundredthLoadsReadsTheirExactSum)
{
    // 220 V: 1100 W draw 5 A, 880 W 4 A, 660 W 3 A, 330 W 1.5 A.
    const struct {
        std::vector<std::int32_t> watts;
        std::int32_t hundredths;
    } loads[] = {{{1100, 880}, 900}, {{660}, 300}, {{660, 660}, 600}, {{330}, 150}, {{1100}, 500}};
    for (const std::int32_t category : {kCatThermalRelay, kCatFuse, kCatAmmeter}) {
        for (const auto& c : loads) {
            CNameMaps names;
            kit::FaultRecorder faults;
            Doc d{names, host, faults};
            d.AcSource(220);
            kit::TestObj& device = AddDevice(d, category, category == kCatThermalRelay ? 3 : 1, 100000);
            for (const std::int32_t w : c.watts)
                AddMotor(d, w);
            ASSERT_EQ(d.Start(), 1);
            d.engine.Step();
            EXPECT_EQ(device.GetPresentCurrent(), c.hundredths)
                << "category " << category << ", " << c.watts.size() << " motors, first " << c.watts.front() << " W";
        }
    }
}
