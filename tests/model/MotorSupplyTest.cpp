// When a motor runs: two different phases of its supply reach its windings, whatever else shares its
// terminals and wherever it lies on a return line it shares with other motors and coils. What a
// learner reads of it: its picture (the powered flag), the record the timing chart samples, and the
// current the rating rule works out (power / voltage) and a fuse in its line measures.
#include "EngineTestSupport.h"

#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CNameTable.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace {

// The current a running motor draws (the rating rule's power over voltage); none while it stands.
double MotorAmperes(const CCircuitObj& motor)
{
    return motor.GetPowered() == 1 ? motor.LoadCurrent() : 0.0;
}

std::int32_t ChartValue(CNameMaps& names, const std::string& name)
{
    const CNameTable* record = CNameMaps::Find(names.GetCoilMap(), name);
    return record ? record->m_nValue : -1;
}

class MotorSupply : public EngineFixture {};

} // namespace

// A source, a switch and a motor from the switch to the return line, a fuse in the return line. Open,
// the switch lets only the return line's phase reach the motor: it stands, draws nothing, and the fuse
// in its line carries nothing. Closed, two phases reach it: it draws power / voltage, which the fuse
// measures in hundredths of an ampere. A lamp across the motor (behind it in the junctions' lists)
// makes the motor's junctions hold their phases, so that the path searches start there and pass the
// motor's terminals first: they decide nothing about the motor either way. The fuse then carries the
// lamp's current as well.
TEST_F(MotorSupply, AMotorBehindAnOpenSwitchStandsStill)
{
    struct Case {
        const char* what;
        std::int32_t sourceType, volts, motorType;
        bool threePhase, lampAcross;
    };
    const Case cases[] = {
        {"DC motor", kTypeDcSource, 24, kTypeDcMotor, false, false},
        {"DC motor with a lamp across it", kTypeDcSource, 24, kTypeDcMotor, false, true},
        {"single-phase motor", kTypeAcSource, 220, kTypeAcMotor26, false, false},
        {"single-phase motor with a lamp across it", kTypeAcSource, 220, kTypeAcMotor26, false, true},
        {"three-phase motor", kTypeThreePhaseSource, 380, kTypeAcMotor28, true, false},
        {"three-phase motor with a lamp across it", kTypeThreePhaseSource, 380, kTypeAcMotor28, true, true},
    };
    constexpr std::int32_t kPower = 660;
    for (const Case& c : cases) {
        for (const std::int32_t closed : {0, 1}) {
            SCOPED_TRACE(std::string(c.what) + (closed ? ", switch closed" : ", switch open"));
            CNameMaps names;
            Doc d(names, host, faults);
            const CPoint l2 = At(0, 500), a = At(100, 0), a2 = At(100, 500), b = At(100, 1000);
            d.Add(kit::MakeSource(c.sourceType, c.volts,
                                  c.threePhase ? std::vector<CPoint>{kL, l2, kN} : std::vector<CPoint>{kL, kN}));
            d.Switch(kL, a, closed);
            if (c.threePhase)
                d.Switch(l2, a2, closed); // the second pole of the same switch
            auto& motor = d.Add(kit::MakeMotor(
                c.motorType, c.threePhase ? std::vector<CPoint>{a, a2, b} : std::vector<CPoint>{a, b}, kPower));
            motor.SetName("M");
            const std::int32_t lampPower = c.lampAcross ? 60 : 0;
            if (c.lampAcross)
                d.Add(kit::MakeLamp(a, b, lampPower, 10, 500));
            auto& fuse = d.Add(kit::MakeFuse(kN, b, 100));
            ASSERT_EQ(d.Start(), 1);
            for (int step = 1; step <= 3; ++step) {
                d.engine.Step();
                EXPECT_EQ(motor.GetPowered(), closed) << "step " << step;
                EXPECT_EQ(ChartValue(names, "M"), closed) << "step " << step;
                EXPECT_NEAR(MotorAmperes(motor), closed ? double(kPower) / c.volts : 0.0, 1e-3) << "step " << step;
                // Hundredths of an ampere, truncated: a quotient worked out in floating point may fall
                // one short of the whole number.
                EXPECT_NEAR(fuse.GetPresentCurrent(), closed ? (kPower + lampPower) * 100 / c.volts : 0, 1)
                    << "step " << step;
            }
            EXPECT_EQ(faults.CountPosted(kFaultShortCircuit), 0);
            EXPECT_EQ(faults.CountPosted(kFaultAcDcMixed), 0);
        }
    }
}

// Two motors, each behind its own switch, and a coil, all on one return line: a motor runs exactly
// while its own switch is closed, in whatever order the motors and the coil meet on the line. (The
// coil makes the line hold its phase, so that a path search starts from it and passes the motors in
// the order of the line.)
TEST_F(MotorSupply, AMotorFurtherAlongASharedReturnLineStandsStillWhileItsOwnSwitchIsOpen)
{
    for (const std::string order : {"12K", "21K", "K12", "1K2"}) {
        for (const std::vector<int>& closed : {std::vector<int>{1, 0}, {0, 1}, {1, 1}, {0, 0}}) {
            SCOPED_TRACE("line order " + order + ", switches " + std::to_string(closed[0]) + std::to_string(closed[1]));
            CNameMaps names;
            Doc d(names, host, faults);
            d.AcSource();
            const CPoint feed[2] = {At(100, 0), At(200, 0)};
            kit::TestObj* motors[2] = {};
            for (int i = 0; i < 2; ++i)
                d.Switch(kL, feed[i], closed[static_cast<std::size_t>(i)]);
            for (const char part : order) {
                if (part == 'K') {
                    d.Coil("K", kL, kN);
                    continue;
                }
                const int i = part - '1';
                motors[i] = &d.Add(kit::MakeMotor(kTypeAcMotor26, {feed[i], kN}, 660));
            }
            ASSERT_EQ(d.Start(), 1);
            for (int step = 1; step <= 3; ++step) {
                d.engine.Step();
                for (int i = 0; i < 2; ++i) {
                    const int runs = closed[static_cast<std::size_t>(i)];
                    EXPECT_EQ(motors[i]->GetPowered(), runs) << "M" << i + 1 << ", step " << step;
                    EXPECT_NEAR(MotorAmperes(*motors[i]), runs ? 660.0 / 220.0 : 0.0, 1e-3)
                        << "M" << i + 1 << ", step " << step;
                }
            }
        }
    }
}

// A lamp or a coil wired in series with a motor, a learner's mistake a teacher shows: the load is
// powered, as it was before a motor reached by one line was made to stand, and the motor stands,
// since only the return line reaches it directly. A fuse in the return line carries the series
// current: on 220 V the 60 W lamp is 806.7 ohms, the 10 W coil 4840 ohms, the 660 W motor 73.3
// ohms, so 220 / 880 = 0.25 A and 220 / 4913.3 = 0.045 A.
TEST_F(MotorSupply, ALampOrCoilInSeriesWithAMotorIsPoweredWhileTheMotorStands)
{
    struct Case {
        const char* what;
        std::int32_t category, power;
        std::int32_t fuseHundredths;
    };
    const Case cases[] = {{"lamp", kCatLamp, 60, 25}, {"coil", kCatCoil, 10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNameMaps names;
        Doc d(names, host, faults);
        d.AcSource();
        const CPoint between = At(100, 0), back = At(100, 1000);
        auto& load = d.Add(kit::MakeLoad(c.category, kL, between, c.power, 10, 500));
        load.SetName("H");
        auto& motor = d.Add(kit::MakeMotor(kTypeAcMotor26, {between, back}, 660));
        motor.SetName("M");
        auto& fuse = d.Add(kit::MakeFuse(back, kN, 100));
        ASSERT_EQ(d.Start(), 1);
        for (int step = 1; step <= 3; ++step) {
            d.engine.Step();
            EXPECT_EQ(load.GetPowered(), 1) << "step " << step;
            EXPECT_EQ(motor.GetPowered(), 0) << "step " << step;
            EXPECT_EQ(ChartValue(names, "M"), 0) << "step " << step;
            // Hundredths, truncated: a quotient worked out in floating point may fall one short.
            EXPECT_NEAR(fuse.GetPresentCurrent(), c.fuseHundredths, 1) << "step " << step;
        }
        EXPECT_EQ(faults.CountPosted(kFaultShortCircuit), 0);
    }
}

// The motor picture of the schematic turns (script variable 3 set) when two of the motor's terminals
// have seen different supply lines in the step, as the engine runs a motor, and never for one pole
// or line alone: the picture of a motor behind an open switch stands. Direction: a DC motor turns
// forward (0) with the positive pole (phase 0) at terminal 0; an AC motor forward when the later
// terminal's line follows the earlier one's in the order 0, 1, 2.
TEST(MotorScripts, TheMotorPictureTurnsOnlyWhenTwoLinesReachTheMotor)
{
    struct Case {
        const char* element;
        std::vector<std::pair<int, std::int32_t>> offers; // terminal, phase, in the order they arrive
        std::int32_t direction;                           // -1: stands
    };
    const Case cases[] = {
        {"DCM", {{0, 0}}, -1},
        {"DCM", {{1, 1}}, -1},
        {"DCM", {{0, 0}, {1, 1}}, 0},
        {"DCM", {{1, 0}, {0, 1}}, 1},
        {"DCM", {{0, 0}, {1, 0}}, -1},
        {"DCM", {{0, 0}, {1, 2}}, 0},
        {"IM-1P", {{1, 2}}, -1},
        {"IM-1P", {{0, 0}, {1, 1}}, 0},
        {"IM-1P", {{0, 1}, {1, 0}}, 1},
        {"IM-3P", {{2, 2}}, -1},
        {"IM-3P", {{1, 1}, {2, 2}}, 0},
        {"IM-3P", {{0, 0}, {2, 1}}, 1},
        {"IM-3P", {{0, 0}, {1, 1}, {2, 2}}, 0},
        {"IM-3P", {{0, 0}, {1, 0}}, -1},
    };
    for (const char* standard : {"KS", "IEC"}) {
        CElementLibrary library;
        std::string error;
        const std::string path = std::string(ZARVO_BUILD_INSTALL_DIR) + "/Library/MOTOR" + standard + ".LIB";
        ASSERT_TRUE(library.LoadFromFile(path, &error)) << path << ": " << error;
        for (const Case& c : cases) {
            CElectricObj* model = library.GetAt(library.FindByName(c.element));
            ASSERT_NE(model, nullptr) << c.element;
            std::unique_ptr<CElectricObj> motor = model->Clone(nullptr);
            motor->ResetMeasureTerminals(); // as every step begins
            std::string offers;
            for (const auto& [terminal, phase] : c.offers) {
                offers += " " + std::to_string(terminal) + ":" + std::to_string(phase);
                EXPECT_EQ(motor->GetLinkedTerminal(motor->GetTerminal(terminal), phase), kEndsInObject);
            }
            EXPECT_EQ(motor->GetScriptVariable(3), c.direction) << standard << " " << c.element << offers;
        }
    }
}
