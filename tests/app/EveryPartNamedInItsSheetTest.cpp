// Every part of the wiring palette, dragged from the palette of the running program, named in its
// property sheet ("객체속성" on the wiring window, the sheet "요소 속성창") and confirmed with nothing
// else typed: every other value of its record, and every stored value of its internal devices, is
// what it was. Then its standard circuit runs for 25 steps after the switch is closed; in each step
// nothing in it trips and the part it is about reads its own current and voltage.
//
// The circuits, those of the schematic palette's table: a lamp, the buzzer, the bell, a relay's,
// contactor's or power relay's coil (A1-A2), a timer's or the counter's supply (10 W each, 0.045 A,
// "0.05A" on 220 V) as the load behind a toggle switch on the single-phase 220 V supply; a motor
// behind its switch on its supply, rated as the exercises rate it: the DC motor (750 W) on the DC
// supply set to 200 V, 750 / 200 = 3.75 A; the single-phase ones (750 W) on 220 V, 750 / 220 = 3.409
// A ("3.41A"); the three-phase ones (2,200 W, 440 V) behind the three-phase breaker on 380 V, 2200 /
// 380 = 5.789 A ("5.79A"), the star-delta motor joined in star a third of it, 1.93 A; a fuse holder,
// the thermal relay's heater or an EOCR's current path in the line of the motor it protects (the
// one- and two-fuse holders before the single-phase motor, the rest before the three-phase one and
// rated for its 380 V, the EOCR's supply input on R and S), metering the motor's current within a
// hundredth at the palette's trip setting; anything else beside the lamp's circuit, the lamp lit as
// it would be without it. The level, temperature and set-reset relays, their sensors and the
// three-wire sensors stand beside it as the schematic palette's special relays and sensors do.
#include "tests/app/EveryElementWiringFixture.h"

#include "app/project/CAppRealFrameHost.h"
#include "model/CircuitCodes.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/objects/ui/CObjPropertyPage1.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include <QLineEdit>
#include <QTreeWidgetItemIterator>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using PartDeviceValues = std::vector<std::array<std::int32_t, CCircuitObj::kStoredValueCount>>;

PartDeviceValues DeviceValuesOf(CPartKind& part)
{
    PartDeviceValues values;
    for (ICirDevice* device : part.Devices()) {
        const CCircuitObj* d = &device->GetCircuitObj();
        std::array<std::int32_t, CCircuitObj::kStoredValueCount> v{};
        for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
            v[static_cast<std::size_t>(i)] = d->GetStoredValue(i);
        values.push_back(v);
    }
    return values;
}

// The standard circuits of the wiring palette's parts (see the top of this file).
enum class Circuit {
    load,       // behind the toggle switch on 220 V: the coil's device, A1 on its terminal 0
    dcMotor,    // behind the toggle switch on the DC supply set to 200 V
    motor1,     // behind the toggle switch on 220 V
    motor3,     // behind the three-phase breaker on 380 V
    motor3Star, // the same, its winding ends joined in star
    fuse1,      // a fuse in R before the single-phase motor
    fuse2,      // one fuse in each line of the single-phase motor
    fuse3,      // a fuse in each line of the three-phase motor
    relay3,     // the heater or current path in the three-phase motor's lines (in 0-2, out 3-5)
    beside,     // beside the lamp's circuit
    namedOnly,  // the PLC unit: named only
};

struct SKindCircuit {
    int kind;
    Circuit circuit;
    int coil = 0; // a load's device
    bool signal = false;
};

// Kinds not listed stand beside the lamp's circuit.
constexpr SKindCircuit kKindCircuits[] = {
    {37, Circuit::fuse1},         {38, Circuit::fuse1},         {39, Circuit::fuse2},
    {40, Circuit::fuse3},         {41, Circuit::relay3},        {42, Circuit::relay3},
    {43, Circuit::load, 3},       {44, Circuit::load, 5},       {45, Circuit::relay3},
    {48, Circuit::load, 5},       {49, Circuit::load, 7},       {50, Circuit::load, 2},
    {51, Circuit::load, 3},       {52, Circuit::load, 4},       {53, Circuit::load, 2}, // on-delay timer
    {54, Circuit::load, 2},                                                             // off-delay timer
    {55, Circuit::load, 1},                                                             // flicker relay
    {56, Circuit::load, 1},                                                             // counter
    {61, Circuit::dcMotor},       {62, Circuit::motor1},        {63, Circuit::motor1},
    {64, Circuit::motor3},        {65, Circuit::motor3Star},    {66, Circuit::load, 0, true},
    {67, Circuit::load, 0, true}, {68, Circuit::load, 0, true}, {69, Circuit::load, 0, true},
    {70, Circuit::load, 0, true}, {71, Circuit::load, 0, true}, {72, Circuit::load, 0, true},
    {73, Circuit::namedOnly},
};

SKindCircuit CircuitOfKind(int kind)
{
    for (const SKindCircuit& c : kKindCircuits)
        if (c.kind == kind)
            return c;
    return {kind, Circuit::beside};
}

bool IsMotorLine(Circuit c)
{
    return c != Circuit::load && c != Circuit::beside && c != Circuit::namedOnly;
}

// What the watched label reads, worked out by hand: a load's power over the voltage across it.
struct SReading {
    double amperes;
    const char* volts;
};

SReading ReadingOf(Circuit c)
{
    switch (c) {
    case Circuit::dcMotor: return {750.0 / 200.0, "200V"};
    case Circuit::motor1:
    case Circuit::fuse1:
    case Circuit::fuse2: return {kWiredMotor1P220, "220V"};
    case Circuit::motor3:
    case Circuit::fuse3:
    case Circuit::relay3: return {kWiredMotor3P380, "380V"};
    // In star each winding has the line voltage over root three: a third of the delta current.
    case Circuit::motor3Star: return {kWiredMotor3P380 / 3.0, "380V"};
    default: return {10.0 / 220.0, "220V"}; // the palette's 10 W lamp or coil
    }
}

class EveryPartNamedInItsSheet : public EveryElementWiring {
protected:
    // The display names and kinds of every part the palette offers, in its order.
    std::vector<std::pair<std::string, int>> PaletteParts()
    {
        std::vector<std::pair<std::string, int>> parts;
        auto* aids = frame->findChild<CLearningAids*>();
        cRealElementTree* tree = aids ? aids->GetPartTree() : nullptr;
        if (!tree)
            return parts;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (const int kind = cRealElementTree::KindOf(*it); kind != 0)
                parts.emplace_back((*it)->text(0).toStdString(), kind);
        return parts;
    }
    // The part named in its sheet, and then nothing selected.
    bool NameInSheet(CPartKind* part, const std::string& name)
    {
        const bool opened = Sheet(part, [&name](CObjPropertySheetDlg& sheet) {
            sheet.Page1().Edit(CObjPropertyPage1::IDC_NAME)->setText(QString::fromStdString(name));
        });
        view->GetCommand().GetSelection().clear();
        return opened;
    }
    bool AnyDeviceTripped()
    {
        for (CObj* o : document->GetTree().Roots())
            if (auto* p = dynamic_cast<CPartKind*>(o))
                for (ICirDevice* d : p->Devices())
                    if (d->GetCircuitObj().IsTripped())
                        return true;
        return false;
    }
    static bool HasDeviceOf(CPartKind& part, std::int32_t category)
    {
        for (ICirDevice* d : part.Devices())
            if (d->GetCircuitObj().GetCategory() == category)
                return true;
        return false;
    }

    // What the parts of one case are and where their circuit is fed and switched.
    struct SBench {
        CPartKind* src = nullptr;
        CPartKind* sw = nullptr;
        int spot = 1; // the switch's operating spot: 1 the toggle switch, 2 the breaker
        CPartKind* part = nullptr;
        CPartKind* motor = nullptr;
        CPartKind* lamp = nullptr;
    };
    // The supply "SRC" at the voltage and its switch "S1": the three-phase breaker on the three-phase
    // supply, else the toggle switch.
    void DropFeed(SBench& b, const char* supply, const SRatings& volts, CPoint at, CPoint switchAt)
    {
        const bool three = std::string(supply) == kThreeSupply;
        b.src = Drop(supply, at, "SRC", volts);
        b.sw = Drop(three ? kBreaker3 : kToggle, switchAt, "S1");
        b.spot = three ? 2 : 1;
    }
    // The parts of the kind's circuit dropped from the palette, the part itself named "P0"; the motor
    // and the guards of the three-phase line rated as the exercises rate them.
    SBench DropBench(Circuit line, const std::string& name)
    {
        SBench b;
        const SRatings guard380{-1, -1, 440, -1};
        switch (line) {
        case Circuit::load:
            DropFeed(b, kSingleSupply, kSupply220, CPoint(60, 40), CPoint(60, 250));
            b.part = Drop(name.c_str(), CPoint(450, 150), "P0");
            break;
        case Circuit::dcMotor:
        case Circuit::motor1:
            if (line == Circuit::dcMotor)
                DropFeed(b, "DC 전원", SRatings{-1, -1, -1, 200}, CPoint(120, 150), CPoint(450, 150));
            else
                DropFeed(b, kSingleSupply, kSupply220, CPoint(120, 150), CPoint(450, 150));
            b.part = b.motor = Drop(name.c_str(), CPoint(300, 500), "P0", kMotor750);
            break;
        case Circuit::motor3:
        case Circuit::motor3Star:
            DropFeed(b, kThreeSupply, kSupply380, CPoint(120, 120), CPoint(150, 300));
            b.part = b.motor = Drop(name.c_str(), CPoint(100, 650), "P0", kMotor2200);
            break;
        case Circuit::fuse1:
        case Circuit::fuse2:
            DropFeed(b, kSingleSupply, kSupply220, CPoint(120, 150), CPoint(450, 150));
            b.part = Drop(name.c_str(), CPoint(700, 150), "P0");
            b.motor = Drop(kMotor1, CPoint(300, 550), "M1", kMotor750);
            break;
        case Circuit::fuse3:
        case Circuit::relay3:
            DropFeed(b, kThreeSupply, kSupply380, CPoint(120, 100), CPoint(150, 250));
            b.part = Drop(name.c_str(), CPoint(150, 560), "P0", guard380);
            b.motor = Drop(kMotor3, CPoint(600, 700), "M1", kMotor2200);
            break;
        case Circuit::beside:
        case Circuit::namedOnly:
            DropFeed(b, kSingleSupply, kSupply220, CPoint(120, 150), CPoint(450, 150));
            b.part = Drop(name.c_str(), CPoint(700, 600), "P0");
            if (line == Circuit::beside)
                b.lamp = Drop(kLamp, CPoint(900, 150), "L1");
            break;
        }
        return b;
    }
    // The circuit wired with the connect tool, terminal to terminal.
    void WireBench(Circuit line, int coil, const SBench& b)
    {
        ConnectTool();
        switch (line) {
        case Circuit::load:
        case Circuit::dcMotor:
        case Circuit::motor1:
        case Circuit::beside:
        case Circuit::namedOnly: {
            // The load behind the switch: the part's coil, the motor or the lamp.
            CPartKind* load = line == Circuit::load ? b.part : b.motor ? b.motor : b.lamp;
            const int device = line == Circuit::load ? coil : 0;
            Wire(b.src, 0, 0, b.sw, 0, 1);
            Wire(b.sw, 0, 0, load, device, 0);
            Wire(load, device, 1, b.src, 0, 1);
            break;
        }
        case Circuit::motor3:
        case Circuit::motor3Star:
            for (int pole = 0; pole < 3; ++pole) {
                Wire(b.src, 0, pole, b.sw, pole, 0);
                Wire(b.sw, pole, 1, b.motor, 0, pole);
            }
            if (line == Circuit::motor3Star) {
                Wire(b.motor, 0, 3, b.motor, 0, 4);
                Wire(b.motor, 0, 4, b.motor, 0, 5);
            }
            break;
        case Circuit::fuse1:
        case Circuit::fuse2:
            Wire(b.src, 0, 0, b.sw, 0, 1);
            Wire(b.sw, 0, 0, b.part, 0, 0);
            Wire(b.part, 0, 1, b.motor, 0, 0);
            if (line == Circuit::fuse2) {
                // One fuse in each line.
                Wire(b.motor, 0, 1, b.part, 1, 1);
                Wire(b.part, 1, 0, b.src, 0, 1);
            } else {
                Wire(b.motor, 0, 1, b.src, 0, 1);
            }
            break;
        case Circuit::fuse3:
        case Circuit::relay3:
            for (int pole = 0; pole < 3; ++pole) {
                Wire(b.src, 0, pole, b.sw, pole, 0);
                if (line == Circuit::fuse3) {
                    Wire(b.sw, pole, 1, b.part, pole, 0);
                    Wire(b.part, pole, 1, b.motor, 0, pole);
                } else {
                    Wire(b.sw, pole, 1, b.part, 0, pole);
                    Wire(b.part, 0, pole + 3, b.motor, 0, pole);
                }
            }
            if (HasDeviceOf(*b.part, circuit::kCatEocr)) {
                // The EOCR's supply input on R and S ahead of the breaker, so the relay is ready first.
                Wire(b.src, 0, 0, b.part, 2, 0);
                Wire(b.src, 0, 1, b.part, 2, 1);
            }
            break;
        }
    }
};

} // namespace

TEST_F(EveryPartNamedInItsSheet, EveryPalettePartKeepsItsValuesAndRunsItsCircuitTwentyFiveStepsWithoutTripping)
{
    const std::vector<std::pair<std::string, int>> parts = PaletteParts();
    EXPECT_GT(parts.size(), 60u);
    for (const auto& [name, kind] : parts) {
        SCOPED_TRACE(name);
        const SKindCircuit c = CircuitOfKind(kind);
        ASSERT_TRUE(NewDrawing());
        const SBench b = DropBench(c.circuit, name);
        ASSERT_TRUE(b.src && b.sw && b.part) << "dropped";
        CPartKind* part = b.part;

        CObjInfo expected = part->Info();
        expected.SetName("N1");
        const PartDeviceValues devices = DeviceValuesOf(*part);
        ASSERT_TRUE(NameInSheet(part, "N1"));
        EXPECT_TRUE(part->Info() == expected)
            << "max current " << part->Info().GetMaxCurrent() << " (was " << expected.GetMaxCurrent() << "), power "
            << part->Info().GetPower() << " (was " << expected.GetPower() << ")";
        EXPECT_EQ(DeviceValuesOf(*part), devices) << "a device's stored value changed in the sheet";

        // A drawing with the PLC unit runs only with the PLC simulator set up: named only.
        if (c.circuit == Circuit::namedOnly)
            continue;
        ASSERT_TRUE(c.circuit != Circuit::beside || b.lamp);
        ASSERT_TRUE(!IsMotorLine(c.circuit) || b.motor);
        WireBench(c.circuit, c.coil, b);
        // Whose label the case is about: the motor's in a motor's line, the lamp's beside it, else
        // the part's own.
        CPartKind* watched = b.motor ? b.motor : b.lamp ? b.lamp : part;
        const SReading reading = ReadingOf(c.circuit);
        StartRunWithChart();
        Tick(2);
        Operate(b.sw, b.spot, CPartKind::kMousePress);
        Operate(b.sw, b.spot, CPartKind::kMouseRelease);
        for (int step = 1; step <= 25; ++step) {
            Tick(1);
            ASSERT_FALSE(AnyDeviceTripped()) << "step " << step << " after the switch";
            ASSERT_EQ(Label(watched, false), AmpereText(reading.amperes)) << "step " << step << " after the switch";
            ASSERT_EQ(Label(watched, true), reading.volts) << "step " << step << " after the switch";
            if (b.motor) {
                ASSERT_TRUE(Runs(b.motor)) << "step " << step << " after the switch";
            }
            if (b.motor && b.motor != part) {
                const double metered = Amperes(part);
                ASSERT_TRUE(std::fabs(metered - reading.amperes) < 0.01)
                    << "step " << step << ": the guard meters " << metered << ", its motor draws " << reading.amperes;
            }
            if (watched == b.lamp || c.signal) {
                ASSERT_EQ(watched->GetState(), 2) << "step " << step << ": on, not damaged (0)";
            }
        }
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}
