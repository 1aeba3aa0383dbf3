// Every part kind the factory makes, driven by the part-kind table: made through the factory, stored
// and read back to the same bytes, drawn, stepped once in the simulation engine, and asked for a state
// it does not know. A family of kinds joins these tests by being made by the factory.
#include "PartKindTestSupport.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/devices/LoadDevices.h"
#include "model/CircuitCodes.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace partstest;

namespace {

// The rows of the kinds the factory makes.
std::vector<const SPartKindRow*> RowsOfBuiltKinds()
{
    std::vector<const SPartKindRow*> rows;
    for (const SPartKindRow& row : AllPartKindRows())
        if (CPartFactory::IsKnownObjectKind(row.kind))
            rows.push_back(&row);
    return rows;
}

class PartKindTableDriven : public ::testing::Test {
protected:
    PartKindTableDriven()
    {
        EnsureQtApplication();
        m_context.SetHost(&m_host);
    }

    std::unique_ptr<CPartKind> Make(const SPartKindRow& row, int withName, int initState)
    {
        return MakeFactoryPart(m_factory, row.kind, withName, initState);
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
};

} // namespace

TEST_F(PartKindTableDriven, EveryBuiltKindHasItsRowsDevicesNameStateAndPicture)
{
    const auto rows = RowsOfBuiltKinds();
    ASSERT_FALSE(rows.empty());
    for (const SPartKindRow* row : rows) {
        SCOPED_TRACE(row->className);
        const auto part = Make(*row, 1, 1);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->CObj::GetKind(), row->kind);
        EXPECT_EQ(part->GetState(), row->initialState);
        EXPECT_EQ(part->GetImage().GetDefaultName(), row->defaultPicture);
        EXPECT_EQ(part->GetDisplayName().rfind(row->displayName, 0), 0u) << part->GetDisplayName();
        // The part has its row's size whether or not the picture could be read.
        EXPECT_EQ(part->GetObjRect(), CRect(0, 0, row->width, row->height));
        ASSERT_EQ(part->Devices().size(), row->devices.size());
        for (std::size_t d = 0; d < row->devices.size(); ++d) {
            const auto& terminals = row->devices[d].terminals;
            ASSERT_EQ(part->Devices()[d]->GetCircuitObj().GetTerminalCount(), static_cast<int>(terminals.size()));
            for (std::size_t t = 0; t < terminals.size(); ++t)
                EXPECT_EQ(PartTerminalAt(*part, static_cast<int>(d), static_cast<int>(t)),
                          CPoint(terminals[t].x, terminals[t].y));
            // A lamp lights in its row's colour, which the parts list reads without making the part.
            const auto* lamp = dynamic_cast<const CCirLamp*>(part->Devices()[d]);
            EXPECT_EQ(lamp != nullptr, row->devices[d].category == circuit::kCatLamp) << "device " << d;
            EXPECT_EQ(lamp ? lamp->GetLampColor() : 0u, row->devices[d].lampColour) << "device " << d;
            if (lamp)
                EXPECT_NE(row->devices[d].lampColour, 0u) << "device " << d;
        }
        EXPECT_EQ(part->Hotspots().size(), row->hotspots.size());
    }
}

TEST_F(PartKindTableDriven, EveryBuiltKindReadsBackSilentlyToTheSameBytesAfterItSounded)
{
    // With a main window, so that a kind whose states sound on entering (the contactors' contact
    // sound, the short of state 0) holds a sound's handle when it is stored, and would sound again
    // when the read gives it its state back.
    for (const SPartKindRow* row : RowsOfBuiltKinds()) {
        SCOPED_TRACE(row->className);
        const auto part = Make(*row, 1, 1);
        ASSERT_NE(part, nullptr);
        part->MoveTo(CRect(200, 100, 200 + row->width, 100 + row->height), 0);
        part->SetAngle(90);
        part->SetState(part->GetState());
        const PartBytes first = StoreObject(*part);

        const auto again = Make(*row, 0, 0);
        ASSERT_NE(again, nullptr);
        m_host.played.clear();
        ASSERT_TRUE(LoadObject(*again, first));
        EXPECT_EQ(m_host.played, std::vector<int>());
        EXPECT_EQ(again->GetState(), part->GetState());
        EXPECT_EQ(again->GetObjRect(), part->GetObjRect());
        EXPECT_EQ(StoreObject(*again), first);
    }
}

TEST_F(PartKindTableDriven, EveryBuiltKindDrawsItsInternalCircuit)
{
    // Labels and pin numbers are texts, which need the application's fonts.
    EnsureQtApplication();
    CPlainRealView view;
    for (const SPartKindRow* row : RowsOfBuiltKinds()) {
        SCOPED_TRACE(row->className);
        const auto part = Make(*row, 1, 1);
        ASSERT_NE(part, nullptr);
        part->MoveTo(CRect(10, 20, 10 + row->width, 20 + row->height), 0);
        part->SetHideInternalCircuit(0);
        CRecordingPaintDevice device(2000, 2000);
        {
            QPainter painter(&device);
            part->Draw(painter, &view);
        }
        // The white area under the device symbols is the part rectangle less the row's insets.
        const CRect area = part->CircuitArea().GetRect();
        EXPECT_EQ(area, CRect(10 + row->insets[0], 20 + row->insets[1], 10 + row->width - row->insets[2],
                              20 + row->height - row->insets[3]));
        bool whiteArea = false;
        for (const auto& item : device.OfKind(CRecordedPrimitive::Kind::rect))
            whiteArea = whiteArea || item.rect == QRectF(area.left, area.top, area.Width(), area.Height());
        EXPECT_TRUE(whiteArea) << device.Dump();
    }
}

TEST_F(PartKindTableDriven, EveryBuiltKindTakesAnEngineStepAndGetsItsStateBackAtStop)
{
    for (const SPartKindRow* row : RowsOfBuiltKinds()) {
        SCOPED_TRACE(row->className);
        const auto part = Make(*row, 1, 1);
        ASSERT_NE(part, nullptr);
        part->MoveTo(CRect(0, 0, row->width, row->height), 0);
        CDeviceScenario scenario;
        AddPartToScenario(scenario, *part);
        part->SetSimulating(1);
        scenario.Start();
        scenario.Step();
        scenario.Stop();
        part->SetSimulating(0);
        EXPECT_EQ(part->GetState(), row->initialState);
    }
}

TEST_F(PartKindTableDriven, AnUnknownStateIsStoredAndChangesNothingElse)
{
    for (const SPartKindRow* row : RowsOfBuiltKinds()) {
        SCOPED_TRACE(row->className);
        const auto part = Make(*row, 1, 1);
        ASSERT_NE(part, nullptr);
        part->MoveTo(CRect(50, 60, 50 + row->width, 60 + row->height), 0);
        const std::string picture = part->GetImage().GetFileName();
        const CRect rect = part->GetObjRect();
        std::vector<std::int32_t> positions;
        for (ICirDevice* d : part->Devices())
            positions.push_back(dynamic_cast<CCirDevice&>(d->GetCircuitObj()).GetPosition());
        const std::size_t sounds = m_host.played.size() + m_host.stopped.size();

        EXPECT_EQ(part->SetState(9999), 0);
        EXPECT_EQ(part->GetState(), 9999);
        EXPECT_EQ(part->GetImage().GetFileName(), picture);
        EXPECT_EQ(part->GetObjRect(), rect);
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_EQ(dynamic_cast<CCirDevice&>(part->Devices()[i]->GetCircuitObj()).GetPosition(), positions[i]);
        EXPECT_EQ(m_host.played.size() + m_host.stopped.size(), sounds);
    }
}
