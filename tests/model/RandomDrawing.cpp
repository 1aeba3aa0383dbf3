/*
 * Makes pseudo-random circuits for the engine tests and turns what the engine did with them into
 * text or numbers that can be compared. BuildRandomDrawing fills a Doc with sources and parts
 * drawn from one seeded generator. After steps of the engine, StepSnapshot joins the fields of
 * every object with the junctions and fault codes, while ToggleRandomSwitch changes two documents
 * alike between steps. The comparison goes by position, so both documents must hold their objects
 * in the same order.
 */
#include "RandomDrawing.h"

#include "model/CNode.h"
#include "model/CircuitCodes.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace circuit;

namespace enginetest {

// The sources go in before the count other parts, so a count of 0 still leaves a drawing with
// sources. Each choice advances the same generator: adding, removing or moving one draw changes
// what a seed builds from there on.
void BuildRandomDrawing(Doc& doc, std::uint32_t seed, int count, int grid, int left)
{
    Lcg rng(seed);
    // Points lie on a coarse lattice so that terminals often coincide. With left 1000 and grid 4,
    // x is 1000 to 1030 and y is 0 to 30, in tens. Two terminals of one part may land on the same
    // point.
    auto point = [&] { return CPoint{left + 10 * rng.Below(grid), 10 * rng.Below(grid)}; };
    // The short list makes coils, timers, counters and contacts often share a name.
    const char* names[] = {"K1", "K2", "T1", "C1", ""};
    auto name = [&] { return std::string(names[rng.Below(5)]); };

    const int sources = 1 + rng.Below(3);
    for (int i = 0; i < sources; ++i) {
        const std::int32_t types[] = {kTypeDcSource, kTypeAcSource, kTypeThreePhaseSource};
        const std::int32_t type = types[rng.Below(3)];
        std::vector<CPoint> pts{point(), point()};
        if (type == kTypeThreePhaseSource)
            pts.push_back(point());
        // Voltages run from 24 to 214 in steps of 10.
        doc.Add(kit::MakeSource(type, 24 + 10 * rng.Below(20), pts));
    }
    for (int i = 0; i < count; ++i) {
        const CPoint a = point(), b = point();
        // Below(15) gives 0 to 14; only 14 has no case of its own and becomes the wire.
        switch (rng.Below(15)) {
        case 0: doc.Switch(a, b, rng.Below(2), rng.Below(3) ? std::string() : std::string("S1")); break;
        case 1: {
            const std::int32_t types[] = {kTypeRelay, kTypeOnDelayTimer, kTypeOffDelayTimer, kTypeFlickerTimer};
            doc.Contact(name(), types[rng.Below(4)], rng.Below(3) == 0, a, b);
            break;
        }
        case 2: doc.Coil(name(), a, b); break;
        case 3: doc.Lamp(a, b, name()); break;
        case 4: {
            const std::int32_t types[] = {kTypeOnDelayTimer, kTypeOffDelayTimer, kTypeFlickerTimer};
            doc.Timer(name(), types[rng.Below(3)], 1 + rng.Below(2), a, b);
            break;
        }
        case 5: doc.Counter(name(), 1 + rng.Below(3), a, b, point(), point()); break;
        case 6: doc.Add(kit::MakeFuse(a, b, 1 + rng.Below(5), 100 + 50 * rng.Below(6))).SetName(name()); break;
        case 7: {
            const std::int32_t types[] = {kTypeDcMotor, kTypeAcMotor26, kTypeAcMotor27};
            // Each motor gets three terminals, whatever its type, and 100 to 1000 W.
            doc.Add(kit::MakeMotor(types[rng.Below(3)], {a, b, point()}, 100 + 100 * rng.Below(10)));
            break;
        }
        case 8: {
            auto block = std::make_unique<kit::TestObj>(kCatTerminalBlock, 0, std::vector<CPoint>{a, b});
            block->Link(0, 1);
            doc.Add(std::move(block));
            break;
        }
        case 9: {
            auto meter = std::make_unique<kit::TestObj>(rng.Below(2) ? kCatAmmeter : kCatVoltmeter, 0,
                                                        std::vector<CPoint>{a, b});
            meter->Link(0, 1);
            doc.Add(std::move(meter));
            break;
        }
        case 10: {
            auto relay = std::make_unique<kit::TestObj>(kCatThermalRelay, kTypeThermalRelay,
                                                        std::vector<CPoint>{a, b, point(), point()});
            // Two separate paths, 0 to 1 and 2 to 3. The low rating of 1 to 3 A lets ordinary
            // loads exceed it, and state 1 starts the relay conducting.
            relay->Link(0, 1);
            relay->Link(2, 3);
            relay->SetMaxCurrent(1 + rng.Below(3));
            relay->SetState(1);
            doc.Add(std::move(relay));
            break;
        }
        case 11: {
            // Level sensor (its set value names the terminal it feeds) or temperature sensor.
            const bool level = rng.Below(2) == 0;
            auto sensor = std::make_unique<kit::TestObj>(kCatSwitch, level ? kTypeLevelSensor : kTypeTemperatureSensor,
                                                         std::vector<CPoint>{a, b, point()});
            sensor->Link(0, 1);
            // The value runs from 0 to 3 while the terminals are 0 to 2, so a level sensor may
            // also name a terminal it doesn't have.
            sensor->SetSetValue(rng.Below(4));
            sensor->SetAccumulator(rng.Below(50));
            doc.Add(std::move(sensor));
            break;
        }
        case 12: {
            // SR relay: a 12 V or 24 V source on its outputs from terminal 4 on.
            auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay, kTypeSrRelay,
                                                        std::vector<CPoint>{a, b, point(), point(), point(), point()});
            relay->Link(0, 1);
            relay->SetSetValue(rng.Below(3));
            doc.Add(std::move(relay));
            break;
        }
        case 13: {
            auto relay = std::make_unique<kit::TestObj>(kCatSpecialRelay,
                                                        rng.Below(2) ? kTypeFloatlessRelay : kTypeTemperatureRelay,
                                                        std::vector<CPoint>{a, b, point(), point(), point()});
            relay->Link(0, 1);
            relay->SetSetValue(rng.Below(40));
            doc.Add(std::move(relay));
            break;
        }
        default: {
            auto wire = std::make_unique<kit::TestObj>(kCatWireConductor, 0, std::vector<CPoint>{a, b});
            wire->Link(0, 1);
            doc.Add(std::move(wire));
            break;
        }
        }
    }
}

// Gives 24 values in a fixed order: 16 single fields, then mark and phase entry in turn for
// indexes 0 to 3, however many terminals the object has.
std::vector<std::int32_t> ComparedFields(const kit::TestObj& o)
{
    std::vector<std::int32_t> f{o.GetPresentCurrent(), o.GetSourceIndex(), o.GetPowered(),       o.GetLastPowered(),
                                o.GetLatch(),          o.GetState(),       o.IsTripped(),        o.GetAccumulator(),
                                o.GetPresentVoltage(), o.GetInPath(),      o.GetMeasurePhase1(), o.GetMeasurePhase2(),
                                o.GetTickCount(),      o.GetAcDcFault(),   o.GetOperated(),      o.GetStepState()};
    for (int i = 0; i < 4; ++i) {
        f.push_back(o.GetMark(i));
        f.push_back(o.GetPhaseEntry(i));
    }
    return f;
}

std::string JunctionsAndFaults(const Doc& doc, const kit::FaultRecorder& faults, std::int32_t ignoredSent)
{
    std::ostringstream out;
    // Junctions are written in the order the map visits them, so equal text needs an equal order
    // too.
    doc.engine.GetNodeMap().ForEachNode(
        [&](CNode* n) { out << n->GetValue() << ':' << n->IsClaimed() << ':' << n->GetLastPhase() << ' '; });
    out << "\nposted";
    for (auto c : faults.posted)
        out << ' ' << c;
    out << "\nsent";
    // Only the sent codes are filtered; the posted list above is written whole.
    for (auto c : faults.sent)
        if (c != ignoredSent)
            out << ' ' << c;
    return out.str();
}

void ToggleRandomSwitch(Lcg& rng, Doc& a, Doc& b)
{
    // One draw serves both documents, so b needs at least as many objects as a, and a must not be
    // empty. A pick that isn't a schematic switch changes nothing but still advances the
    // generator.
    const int pick = rng.Below(static_cast<int>(a.objects.size()));
    for (Doc* d : {&a, &b}) {
        kit::TestObj& o = *d->objects[static_cast<std::size_t>(pick)];
        if (o.GetCategory() == kCatSchematicSwitch) {
            o.SetState(o.GetState() ? 0 : 1);
            o.SetOperated(1);
        }
    }
}

std::string StepSnapshot(const Doc& doc, const kit::FaultRecorder& faults)
{
    std::ostringstream out;
    for (const auto& o : doc.objects) {
        for (std::int32_t v : ComparedFields(*o))
            out << v << ' ';
        out << '\n';
    }
    return out.str() + JunctionsAndFaults(doc, faults);
}

} // namespace enginetest
