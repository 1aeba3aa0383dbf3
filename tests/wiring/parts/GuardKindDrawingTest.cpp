// What the relays and the overcurrent relays draw over their picture: the plug-in relays' own
// internal circuit (pins, numbers, wires red while their device carries current) and the supply
// caption that follows the symbol standard.
#include "PartKindTestSupport.h"

#include "model/CSymbolStandard.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindFamilies.h"
#include "wiring/parts/PartKindTable.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace partstest;

namespace {

std::unique_ptr<CPartKind> PlaceGuardKindAt(int kind, int x, int y)
{
    std::unique_ptr<CTerminalObj> obj = CreateContactorAndGuardKind(kind, 1, 1);
    std::unique_ptr<CPartKind> part(dynamic_cast<CPartKind*>(obj.release()));
    part->MoveTo(CRect(x, y, x + part->GetRow().width, y + part->GetRow().height), 0);
    part->SetHideInternalCircuit(0);
    return part;
}

// The recorded line from (x1, y1) to (x2, y2), null when there is none.
const CRecordedPrimitive* GuardLineAt(const CRecordingPaintDevice& device, QPointF a, QPointF b)
{
    for (const CRecordedPrimitive& p : device.Items())
        if (p.kind == CRecordedPrimitive::Kind::line && p.points.size() == 2 && p.points[0] == a && p.points[1] == b)
            return &p;
    return nullptr;
}

} // namespace

TEST(GuardKindDrawing, AnEightPinRelayDrawsNumberedPinsAndColoursOnlyTheWiresOfACarryingDevice)
{
    EnsureQtApplication();
    CWiringContext context;
    auto relay = PlaceGuardKindAt(50, 0, 0);
    // The coil carries current, the contacts do not.
    CCircuitObj& coil = relay->Devices()[2]->GetCircuitObj();
    coil.SetInPath(1);
    coil.SetPowered(1);
    CRecordingPaintDevice device(400, 400);
    {
        QPainter painter(&device);
        relay->DrawSimulation(1, painter, nullptr);
    }
    // The circuit box sits at the internal-circuit area's top-left, (5, 40).
    EXPECT_EQ(device.Count(CRecordedPrimitive::Kind::ellipse) >= 8, true);
    EXPECT_TRUE(device.AllText().contains("12345678")) << device.Dump();
    const CRecordedPrimitive* coilWire = GuardLineAt(device, {5 + 32, 40 + 27}, {5 + 27, 40 + 27});
    const CRecordedPrimitive* contactWire = GuardLineAt(device, {5 + 41, 40 + 8}, {5 + 14, 40 + 8});
    ASSERT_NE(coilWire, nullptr) << device.Dump();
    ASSERT_NE(contactWire, nullptr) << device.Dump();
    EXPECT_EQ(coilWire->pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(contactWire->pen.color(), QColor(0, 0, 0));
}

TEST(GuardKindDrawing, AnOvercurrentRelaysSupplyCaptionFollowsTheSymbolStandard)
{
    EnsureQtApplication();
    CWiringContext context;
    CPlainRealView view;
    for (std::int32_t standard : {0, 1}) {
        CSymbolStandardScope scope(standard);
        auto eocr = PlaceGuardKindAt(42, 0, 0);
        CRecordingPaintDevice device(400, 400);
        {
            QPainter painter(&device);
            eocr->Draw(painter, &view);
        }
        // IEC writes "pw" in the supply symbol, KS "EOCR" (besides the current path's own "EOCR").
        EXPECT_EQ(device.AllText().contains("pw"), standard == 0) << standard;
        EXPECT_EQ(device.AllText().count("EOCR"), standard == 0 ? 1 : 2) << standard;
    }
}
