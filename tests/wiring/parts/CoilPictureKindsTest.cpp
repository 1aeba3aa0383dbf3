// Every wiring part with a coil (contactors, power relays, relays, the contactors with a thermal
// relay, the three timers, the counter, the EOCRs' supply and the set-reset relay's set and reset
// coils), in both symbol standards, run beside the contactor MC-4a1b fed by the same push button:
// at rest, while supplied before its output acts, and once its supply is cut while its output (the
// set-reset relay's latch) still holds, the body of its coil in its internal circuit is drawn as the
// contactor's coil body is, in pen and fill, exactly while it is supplied.
#include "PartKindTestSupport.h"

#include "model/CSymbolStandard.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "wiring/devices/SwitchDevices.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace circuit;
using namespace partstest;

namespace {

constexpr int kReferenceContactor = 43; // MC-4a1b
const CPoint kCoilPlus{-1000, 0};
const CPoint kCoilMinus{-1000, 3000};
const CPoint kCoilBus{-500, 0};

// The device a part's coil is, null when it has none: a contactor's, relay's, timer's or counter's
// coil, an EOCR's supply input. A sensor head (proximity, photo) is a load of the coil category, not
// a coil. The set-reset relay's input unit stands for its set and reset coils. Left out: the level
// and temperature relays, whose supply symbol stands for the unit's output relay, drawn and read
// while the unit has operated (exercise 08 teaches it so).
CCircuitObj* CoilOf(CPartKind& part)
{
    for (ICirDevice* d : part.Devices()) {
        CCircuitObj& o = d->GetCircuitObj();
        const std::int32_t c = o.GetCategory(), t = o.GetType();
        const bool sensorHead = c == kCatCoil && (t == kTypeProximitySwitch || t == kTypePhotoSwitch);
        if ((c == kCatCoil && !sensorHead) || c == kCatTimer || c == kCatCounter || c == kCatEocr ||
            (c == kCatSpecialRelay && t == kTypeSrRelay))
            return &o;
    }
    return nullptr;
}

// The pens the body of a coil is drawn with, as "#rrggbb": KS draws every coil body and supply
// symbol as a 20 x 18 ellipse, IEC a coil as a 12 x 6 or 6 x 12 rectangle and a supply as the
// ellipse. A coil's body is filled white whatever its state (a supply symbol is not filled), so its
// picture is its symbol and its state shows in the pen alone. Of a part with two coils, the one
// centred at `centre` in the part's box.
std::set<std::string> CoilBodyInk(const CRecordingPaintDevice& device, std::optional<QPointF> centre)
{
    std::set<std::string> ink;
    for (const CRecordedPrimitive& p : device.Items()) {
        const QSizeF size = p.localRect.size();
        if (centre && p.localRect.center() != *centre)
            continue;
        const bool ellipse = p.kind == CRecordedPrimitive::Kind::ellipse && size == QSizeF(20, 18);
        const bool rect = p.kind == CRecordedPrimitive::Kind::rect && (size == QSizeF(12, 6) || size == QSizeF(6, 12));
        if (!ellipse && !rect)
            continue;
        if (p.pen.style() != Qt::NoPen)
            ink.insert(p.pen.color().name().toStdString());
        if (p.brush.style() != Qt::NoBrush) {
            EXPECT_EQ(p.brush.color(), QColor(Qt::white));
        }
    }
    return ink;
}

std::string InkText(const std::set<std::string>& ink)
{
    std::ostringstream out;
    for (const std::string& s : ink)
        out << s << " ";
    return out.str();
}

struct CCoilKindRow {
    int kind;
    // Its output has not acted three steps after the supply came (the on-delay timer's and the
    // flicker relay's first second, the counter at no count).
    bool outputWaits;
    // Its output still holds two steps after the supply went (the off-delay timer's delay, the
    // set-reset relay's latch once set).
    bool outputHolds;
    // The set-reset relay: the input the button feeds (2 set, 1 reset; its supply input is fed
    // throughout) and the centre of that input's coil in the part's box.
    int srInput = -1;
    std::optional<QPointF> centre;
};

class CCoilBench {
public:
    CCoilBench()
    {
        m_context.SetHost(&m_host);
        m_scenario.AddDcSource(24, kCoilPlus, kCoilMinus);
        CFakeOwner& owner = m_scenario.AddOwner(22);
        button = &m_scenario.Add(std::make_unique<CCirPushContactA>(), &owner, kCatSwitch, kTypePushSwitch,
                                 {kCoilPlus, kCoilBus});
    }
    ~CCoilBench() { m_scenario.Stop(); }

    // The part at (x, 0), its coil's first terminal on the button's bus and its second on the minus
    // pole (the set-reset relay: fed from the plus pole to its common, the bus on the row's input);
    // null when the factory makes no part of the kind.
    CPartKind* Place(const CCoilKindRow& row, int x)
    {
        std::unique_ptr<CPartKind> part = MakeFactoryPartAt(m_factory, row.kind, x, 0);
        if (!part)
            return nullptr;
        part->SetHideInternalCircuit(0);
        CCircuitObj* coil = CoilOf(*part);
        const std::int32_t c = coil ? coil->GetCategory() : -1;
        if (c == kCatTimer || c == kCatCounter) {
            // 3 s, a preset of 3: nothing the first steps reach.
            CObjInfo info;
            part->GetInfo(info);
            info.SetSetValue(3.0);
            part->SetInfo(info);
        }
        if (coil && row.srInput >= 0) {
            m_scenario.AddWire(kCoilPlus, coil->GetTerminal(0)->GetPosition());
            m_scenario.AddWire(coil->GetTerminal(3)->GetPosition(), kCoilMinus);
            m_scenario.AddWire(kCoilBus, coil->GetTerminal(row.srInput)->GetPosition());
        } else if (coil) {
            m_scenario.AddWire(kCoilBus, coil->GetTerminal(0)->GetPosition());
            m_scenario.AddWire(coil->GetTerminal(1)->GetPosition(), kCoilMinus);
        }
        m_parts.push_back(std::move(part));
        return m_parts.back().get();
    }
    void Start()
    {
        for (auto& part : m_parts) {
            part->SetSimulating(1);
            AddPartToScenario(m_scenario, *part);
        }
        ASSERT_TRUE(m_scenario.Start());
    }
    void Step(int n) { m_scenario.Step(n); }

    CCirPushContactA* button = nullptr;

private:
    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
    // Declared before the scenario: its end stops the engine, which sets the parts' states back.
    std::vector<std::unique_ptr<CPartKind>> m_parts;

public:
    CDeviceScenario m_scenario;
};

std::set<std::string> DrawnCoilInk(CPartKind& part, std::optional<QPointF> centre = std::nullopt)
{
    CRecordingPaintDevice device(4000, 4000);
    {
        QPainter painter(&device);
        part.DrawSimulation(1, painter, nullptr);
    }
    return CoilBodyInk(device, centre);
}

} // namespace

TEST(CoilPictureKinds, EveryCoilIsDrawnAsASuppliedContactorsCoilExactlyWhileItIsSupplied)
{
    EnsureQtApplication();
    // The kinds with a coil, found by their devices, and what their outputs do (by hand: the timer,
    // flicker and counter kinds of the table).
    std::vector<CCoilKindRow> rows;
    {
        CWiringContext context;
        CPartFactory factory;
        for (const SPartKindRow& row : AllPartKindRows()) {
            std::unique_ptr<CPartKind> part = MakeFactoryPart(factory, row.kind);
            if (!part || !CoilOf(*part))
                continue;
            const CCircuitObj& coil = *CoilOf(*part);
            const std::int32_t c = coil.GetCategory(), t = coil.GetType();
            const bool waits = (c == kCatTimer && t != kTypeOffDelayTimer) || c == kCatCounter;
            if (c == kCatSpecialRelay) {
                // Set coil (6, 17)-(18, 77) under pin 1, the latch holding once its feed is cut;
                // reset coil (81, 94)-(93, 128) over pin 10, the relay released at rest.
                rows.push_back({row.kind, false, true, 2, QPointF(12, 47)});
                rows.push_back({row.kind, false, false, 1, QPointF(87, 111)});
            } else {
                rows.push_back({row.kind, waits, c == kCatTimer && t == kTypeOffDelayTimer});
            }
        }
    }
    // Contactors, power relays, relays, contactors with a thermal relay, two EOCRs, three timers and
    // the counter: kinds 41 to 56 less the thermal relay 45; the set-reset relay's two coils.
    std::vector<int> kinds;
    for (const CCoilKindRow& row : rows)
        kinds.push_back(row.kind);
    ASSERT_EQ(kinds, (std::vector<int>{41, 42, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 74, 74}));
    for (std::int32_t standard : {1, 0}) {
        CSymbolStandardScope scope(standard);
        for (const CCoilKindRow& row : rows) {
            SCOPED_TRACE("kind " + std::to_string(row.kind) + " input " + std::to_string(row.srInput) +
                         (standard == 1 ? " KS" : " IEC"));
            CCoilBench bench;
            CPartKind* contactor = bench.Place({kReferenceContactor, false, false}, 0);
            CPartKind* part = bench.Place(row, 400);
            ASSERT_TRUE(contactor && part);
            CCircuitObj& coil = *CoilOf(*part);
            ASSERT_NO_FATAL_FAILURE(bench.Start());

            bench.Step(2);
            const auto rest = DrawnCoilInk(*contactor);
            ASSERT_FALSE(rest.empty());
            EXPECT_EQ(DrawnCoilInk(*part, row.centre), rest)
                << "unsupplied, drawn as the released contactor's coil: " << InkText(rest);

            bench.button->SetPosition(1);
            bench.Step(3);
            ASSERT_GT(coil.ReadingCurrent(), 0.0) << "its coil draws";
            if (row.srInput >= 0) {
                ASSERT_EQ(coil.GetState(), row.srInput == 2 ? 1 : 0) << "set or reset";
            }
            if (row.outputWaits) {
                ASSERT_EQ(coil.GetPowered(), 0) << "its output has not acted";
            }
            const auto supplied = DrawnCoilInk(*contactor);
            ASSERT_NE(supplied, rest);
            EXPECT_EQ(DrawnCoilInk(*part, row.centre), supplied)
                << "supplied, drawn as the pulled-in contactor's coil: " << InkText(supplied);

            bench.button->SetPosition(0);
            bench.Step(2);
            if (row.srInput >= 0) {
                ASSERT_EQ(coil.GetState(), row.outputHolds ? 1 : 0) << "its latch holds";
            } else {
                EXPECT_EQ(coil.ReadingCurrent(), 0.0) << "its coil draws nothing";
                if (row.outputHolds) {
                    ASSERT_EQ(coil.GetPowered(), 1) << "its output holds";
                }
            }
            EXPECT_EQ(DrawnCoilInk(*contactor), rest);
            EXPECT_EQ(DrawnCoilInk(*part, row.centre), rest)
                << "its supply cut, drawn as the released contactor's coil: " << InkText(rest);
            EXPECT_NE(part->GetState(), 0) << "nothing burnt";
        }
    }
}
