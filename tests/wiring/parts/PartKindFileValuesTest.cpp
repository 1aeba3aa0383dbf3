// Values a part reads from a drawing file: a state the kind does not have is refused (the part
// would have no picture and the devices of another state), the devices' category and type are the
// kind's whatever the record says, the set-reset relay's selection is one of the two its pictures
// show and agrees with its state, and a motor stored running opens stopped and silent.
#include "PartKindTestSupport.h"

#include "model/CircuitCodes.h"
#include "tests/support/QtTestApp.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartKindTable.h"
#include "wiring/parts/SetResetRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

using namespace partstest;

namespace {

// Sends parts through a store and a load and compares the result with the kind's table row or with
// the part that was saved. Each test makes one part, gives it the values under test, turns it into
// bytes with StoreObject and reads them with LoadObject into a second part. The fixture's context
// carries the host, whose list of playing sounds is shared by both parts of a test.
class PartKindFileValues : public ::testing::Test {
protected:
    PartKindFileValues()
    {
        EnsureQtApplication();
        m_context.SetHost(&m_host);
    }

    // The defaults make the part to be saved. Loads pass 0, 0 for the receiving part, so the state
    // it shows afterwards comes from the record.
    std::unique_ptr<CPartKind> MakeForFile(int kind, int withName = 1, int initState = 1)
    {
        return MakeFactoryPart(m_factory, kind, withName, initState);
    }

    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
};

} // namespace

TEST_F(PartKindFileValues, AStateTheKindDoesNotHaveIsRefusedForEveryKind)
{
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!CPartFactory::IsKnownObjectKind(row.kind))
            continue;
        // The highest state is searched for, so the order of the rows does not matter. With states
        // 1 to 3, last becomes 3 and the probes are -1, 4, 1000 and INT_MIN.
        std::int32_t last = 0;
        for (const SPartStateRow& s : row.states)
            last = std::max(last, s.state);
        for (const std::int32_t unknown : {-1, last + 1, 1000, INT_MIN}) {
            SCOPED_TRACE(std::string(row.className) + " state " + std::to_string(unknown));
            const std::unique_ptr<CPartKind> saved = MakeForFile(row.kind);
            ASSERT_NE(saved, nullptr);
            // Plants the unknown number in the saved part, so that the bytes carry it and the load
            // is what has to refuse it.
            saved->StoreState(unknown);
            const PartBytes bytes = StoreObject(*saved);
            const std::unique_ptr<CPartKind> loaded = MakeForFile(row.kind, 0, 0);
            EXPECT_FALSE(LoadObject(*loaded, bytes));
        }
    }
}

TEST_F(PartKindFileValues, EveryStateTheKindHasIsReadBack)
{
    for (const SPartKindRow& row : AllPartKindRows()) {
        // Kinds 61 to 65 are left out because their states 2 and 3 are read back as 1, which the
        // last test checks.
        if (!CPartFactory::IsKnownObjectKind(row.kind) || (row.kind >= 61 && row.kind <= 65))
            continue;
        for (const SPartStateRow& s : row.states) {
            SCOPED_TRACE(std::string(row.className) + " state " + std::to_string(s.state));
            const std::unique_ptr<CPartKind> saved = MakeForFile(row.kind);
            saved->SetState(s.state);
            const std::unique_ptr<CPartKind> loaded = MakeForFile(row.kind, 0, 0);
            ASSERT_TRUE(LoadObject(*loaded, StoreObject(*saved)));
            EXPECT_EQ(loaded->GetState(), s.state);
            // An equal state number does not prove that the contacts followed it, so the
            // conducting paths are compared too.
            EXPECT_EQ(PartConductingPaths(*loaded), PartConductingPaths(*saved));
        }
    }
}

TEST_F(PartKindFileValues, DeviceCategoryAndTypeComeFromTheKindNotTheRecord)
{
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!CPartFactory::IsKnownObjectKind(row.kind))
            continue;
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CPartKind> saved = MakeForFile(row.kind);
        // A record that says PLC unit and source type for every device.
        for (ICirDevice* d : saved->Devices()) {
            d->GetCircuitObj().SetCategory(circuit::kCatPlc);
            d->GetCircuitObj().SetType(0);
        }
        const std::unique_ptr<CPartKind> loaded = MakeForFile(row.kind, 0, 0);
        ASSERT_TRUE(LoadObject(*loaded, StoreObject(*saved)));
        for (std::size_t d = 0; d < row.devices.size(); ++d) {
            // The expected values come from the table row, because the saved part's own devices
            // were overwritten above.
            EXPECT_EQ(loaded->Devices()[d]->GetCircuitObj().GetCategory(), row.devices[d].category) << d;
            EXPECT_EQ(loaded->Devices()[d]->GetCircuitObj().GetType(), row.devices[d].type) << d;
        }
    }
}

TEST_F(PartKindFileValues, TheSetResetRelaysSelectionIsOneOfItsTwoAndAgreesWithItsState)
{
    // The state decides and the stored selection gives way: state 1 stored with 7 loads as
    // selection 1, state 2 stored with 1 loads as 0. Odd states show 24 V, even ones do not.
    const struct {
        std::int32_t state;
        std::int32_t storedSelection;
        bool shows24V;
    } cases[] = {{1, 7, true}, {1, -1, true}, {1, 0, true}, {2, 1, false}, {2, 7, false},
                 {3, 0, true}, {4, 1, false}, {5, 0, true}, {6, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " selection " + std::to_string(c.storedSelection));
        CSRRelay12Pin saved(1, 1);
        saved.SetState(c.state);
        // Set after the state, so that nothing SetState does to the selection can replace the
        // contradicting value.
        saved.Input().SetSetValue(c.storedSelection);
        CSRRelay12Pin loaded(0, 0);
        ASSERT_TRUE(LoadObject(loaded, StoreObject(saved)));
        EXPECT_EQ(loaded.GetState(), c.state);
        EXPECT_EQ(loaded.Input().GetSetValue(), c.shows24V ? 1 : 0);
    }
}

TEST_F(PartKindFileValues, AMotorStoredRunningOpensStoppedAndSilent)
{
    for (int kind = 61; kind <= 65; ++kind) {
        for (const std::int32_t running : {2, 3}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " state " + std::to_string(running));
            const std::unique_ptr<CPartKind> saved = MakeForFile(kind);
            saved->SetState(running);
            const PartBytes bytes = StoreObject(*saved);
            // The bytes already hold the running state. The saved part is stopped and the list
            // cleared before the load, so any sound found later belongs to the loaded part.
            saved->SetState(1);
            m_host.playing.clear();
            const std::unique_ptr<CPartKind> loaded = MakeForFile(kind, 0, 0);
            ASSERT_TRUE(LoadObject(*loaded, bytes));
            EXPECT_EQ(loaded->GetState(), 1);
            // A run and its stop start no sound of the motor either.
            loaded->SetSimulating(1);
            loaded->SetSimulating(0);
            // A stop restores the state from the start of the run, so a load that had kept 2 or 3
            // would show it again here.
            EXPECT_EQ(loaded->GetState(), 1);
            EXPECT_TRUE(m_host.playing.empty());
        }
    }
}
