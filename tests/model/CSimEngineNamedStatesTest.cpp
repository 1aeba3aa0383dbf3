// Named states between documents: several engines of one run share one name registry and are
// stepped one after another in every tick, as the main frame's timer does.
#include "EngineTestSupport.h"

#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace circuit;
using namespace enginetest;

namespace {

class NamedStatesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(a.engine.GetMarkViolations(), 0);
        EXPECT_EQ(b.engine.GetMarkViolations(), 0);
    }
    // One tick: the documents step in the order given.
    void Tick(std::initializer_list<Doc*> order)
    {
        for (Doc* d : order)
            d->engine.Step();
    }

    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    Doc a{names, host, faults};
    Doc b{names, host, faults};
};

TEST_F(NamedStatesTest, CoilClosesTheContactOfItsNameInAnotherDocumentOneStepLater)
{
    a.DcSource();
    auto& sw = a.Switch(kL, At(10, 0), 0);
    auto& coil = a.Coil("K1", At(10, 0), kN);
    b.DcSource();
    auto& contact = b.Contact("K1", kTypeRelay, false, kL, At(10, 0));
    auto& lamp = b.Lamp(At(10, 0), kN);
    // The contact's document starts first: the coil's name does not exist yet when it starts.
    ASSERT_EQ(b.Start(), 1);
    ASSERT_EQ(a.Start(), 1);

    Tick({&b, &a});
    EXPECT_EQ(contact.GetState(), 0);
    sw.SetState(1);
    Tick({&b, &a});
    EXPECT_EQ(coil.GetPowered(), 1);
    EXPECT_EQ(contact.GetState(), 0);
    Tick({&b, &a});
    EXPECT_EQ(contact.GetState(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);

    sw.SetState(0);
    Tick({&b, &a});
    EXPECT_EQ(coil.GetPowered(), 0);
    EXPECT_EQ(contact.GetState(), 1);
    Tick({&b, &a});
    EXPECT_EQ(contact.GetState(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);
}

TEST_F(NamedStatesTest, ADocumentSteppedAfterTheCoilsReadsItInTheSameTick)
{
    a.DcSource();
    a.Coil("K1", kL, kN);
    auto& contact = b.Contact("K1", kTypeRelay, false, kL, At(10, 0));
    ASSERT_EQ(a.Start(), 1);
    ASSERT_EQ(b.Start(), 1);
    Tick({&a, &b});
    EXPECT_EQ(contact.GetState(), 1);
}

TEST_F(NamedStatesTest, NormallyClosedContactOpensWhenItsCoilIsPowered)
{
    a.DcSource();
    auto& sw = a.Switch(kL, At(10, 0), 0);
    a.Coil("K1", At(10, 0), kN);
    auto& contact = a.Contact("K1", kTypeRelay, true, kL, At(20, 0));
    auto& lamp = a.Lamp(At(20, 0), kN);
    ASSERT_EQ(a.Start(), 1);
    Tick({&a});
    EXPECT_EQ(contact.GetState(), 1);
    EXPECT_EQ(lamp.GetPowered(), 1);
    sw.SetState(1);
    Tick({&a});
    Tick({&a});
    EXPECT_EQ(contact.GetState(), 0);
    EXPECT_EQ(lamp.GetPowered(), 0);
}

TEST_F(NamedStatesTest, TwoSwitchesOfOneNameFollowTheOneOperatedLast)
{
    auto& s1 = a.Switch(At(10, 0), At(20, 0), 0, "S1");
    auto& s2 = b.Switch(At(10, 0), At(20, 0), 0, "S1");
    ASSERT_EQ(a.Start(), 1);
    ASSERT_EQ(b.Start(), 1);
    Tick({&a, &b});

    // The push tool toggles a schematic switch and marks it operated.
    // The first document publishes at the end of its step, so the second follows in the same tick.
    s1.SetState(1);
    s1.SetOperated(1);
    Tick({&a, &b});
    EXPECT_EQ(s2.GetState(), 1);
    EXPECT_EQ(names.GetSwitchMap().at("S1")->m_pOwner, &s1);

    // Pressing the other one then takes over: its own position stands and the first follows it.
    s2.SetState(0);
    s2.SetOperated(1);
    Tick({&a, &b});
    EXPECT_EQ(s2.GetState(), 0);
    EXPECT_EQ(names.GetSwitchMap().at("S1")->m_pOwner, &s2);
    EXPECT_EQ(s1.GetOperated(), 0);
    Tick({&a, &b});
    EXPECT_EQ(s1.GetState(), 0);
    EXPECT_EQ(s2.GetState(), 0);

    s1.SetState(1);
    s1.SetOperated(1);
    Tick({&a, &b});
    EXPECT_EQ(s2.GetState(), 1);
    EXPECT_EQ(s2.GetOperated(), 0);
}

// Found by the schematic editor's random sequences, as a write into freed memory under the
// sanitizers: a switch pushed in a run owned its name's record after the stop, so once its drawing
// was closed (or opened anew) the next run's push told the freed switch it was operated no more.
// The stop hands the names of the run's switches back.
TEST_F(NamedStatesTest, TheStopHandsBackTheNamesItsSwitchesOwned)
{
    auto& s1 = a.Switch(At(10, 0), At(20, 0), 0, "S1");
    auto& s2 = b.Switch(At(10, 0), At(20, 0), 0, "S2");
    ASSERT_EQ(a.Start(), 1);
    ASSERT_EQ(b.Start(), 1);
    s1.SetState(1);
    s1.SetOperated(1);
    s2.SetState(1);
    s2.SetOperated(1);
    Tick({&a, &b});
    ASSERT_EQ(names.GetSwitchMap().at("S1")->m_pOwner, &s1);
    a.engine.Stop();
    EXPECT_EQ(names.GetSwitchMap().at("S1")->m_pOwner, nullptr);
    // Only the stopped drawing's own: the other run goes on with its switch.
    EXPECT_EQ(names.GetSwitchMap().at("S2")->m_pOwner, &s2);
}

TEST_F(NamedStatesTest, ASwitchOfTheSameDocumentFollowsFromTheNextStepOn)
{
    auto& s1 = a.Switch(At(10, 0), At(20, 0), 0, "S1");
    auto& s2 = a.Switch(At(30, 0), At(40, 0), 0, "S1");
    ASSERT_EQ(a.Start(), 1);
    s2.SetState(1);
    s2.SetOperated(1);
    Tick({&a});
    EXPECT_EQ(s1.GetState(), 0);
    Tick({&a});
    EXPECT_EQ(s1.GetState(), 1);
    EXPECT_EQ(s2.GetState(), 1);
}

TEST_F(NamedStatesTest, AnOperatedNormallyClosedSwitchPublishesItsNegation)
{
    auto& nc = a.Switch(At(10, 0), At(20, 0), 1, "S2");
    auto& no = a.Switch(At(30, 0), At(40, 0), 0, "S2");
    ASSERT_EQ(a.Start(), 1);
    nc.SetState(0); // pressed: a normally closed switch opens
    nc.SetOperated(1);
    Tick({&a});
    EXPECT_EQ(names.GetSwitchMap().at("S2")->m_nValue, 1);
    Tick({&a});
    EXPECT_EQ(no.GetState(), 1);
}

TEST_F(NamedStatesTest, TheFirstObjectOfANameOwnsTheRecordAndTheLastWriterWins)
{
    a.DcSource();
    auto& first = a.Coil("K1", kL, kN);
    auto& sw = a.Switch(kL, At(10, 0), 0);
    auto& later = a.Coil("K1", At(10, 0), kN);
    ASSERT_EQ(a.Start(), 1);
    const CNameTable* record = names.GetCoilMap().at("K1").get();
    EXPECT_EQ(record->m_pOwner, &first);
    EXPECT_EQ(record->m_nKind, kCatCoil);
    Tick({&a});
    EXPECT_EQ(first.GetPowered(), 1);
    EXPECT_EQ(later.GetPowered(), 0);
    EXPECT_EQ(record->m_nValue, 0);
    sw.SetState(1);
    Tick({&a});
    EXPECT_EQ(record->m_nValue, 1);
    EXPECT_EQ(names.GetCoilMap().size(), 1u);
}

TEST_F(NamedStatesTest, ObjectsWithoutANameNeitherPublishNorFollow)
{
    a.DcSource();
    a.Coil("", kL, kN);
    auto& contact = a.Contact("", kTypeRelay, false, kL, At(10, 0));
    auto& sw = a.Switch(At(50, 0), At(60, 0), 0, "");
    ASSERT_EQ(a.Start(), 1);
    sw.SetState(1);
    sw.SetOperated(1);
    Tick({&a});
    Tick({&a});
    EXPECT_EQ(contact.GetState(), 0);
    EXPECT_TRUE(names.GetCoilMap().empty());
    EXPECT_TRUE(names.GetSwitchMap().empty());
}

TEST_F(NamedStatesTest, RecordsAreMadeByCategory)
{
    const struct {
        std::int32_t category;
        int coil, eocr, sw;
    } cases[] = {
        {kCatTimer, 1, 0, 0},
        {kCatCounter, 1, 0, 0},
        {kCatFuse, 1, 0, 0},
        {kCatCoil, 1, 0, 0},
        {kCatLamp, 1, 0, 0},
        {kCatMotor, 1, 0, 0},
        {kCatBell, 1, 0, 0},
        {kCatBuzzer, 1, 0, 0},
        {kCatThermalRelay, 1, 0, 0},
        {kCatSpecialRelay, 1, 0, 0},
        {kCatEocr, 0, 1, 0},
        {kCatSwitch, 0, 0, 1},
        {kCatSchematicSwitch, 0, 0, 1},
        {kCatContact, 0, 0, 0},
        {kCatSource, 0, 0, 0},
        {kCatPlc, 0, 0, 0},
        {kCatAmmeter, 0, 0, 0},
        {kCatWireConductor, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CNameMaps maps;
        CSimEngine engine(CSimEngineServices{&maps, nullptr, nullptr, nullptr});
        kit::TestObj obj(c.category, 0, {});
        obj.SetName("X");
        engine.GetObjectList().push_back(&obj);
        engine.BuildNamedStates();
        EXPECT_EQ(maps.GetCoilMap().size(), std::size_t(c.coil)) << "category " << c.category;
        EXPECT_EQ(maps.GetEocrMap().size(), std::size_t(c.eocr)) << "category " << c.category;
        EXPECT_EQ(maps.GetSwitchMap().size(), std::size_t(c.sw)) << "category " << c.category;
        if (c.sw) {
            EXPECT_EQ(maps.GetSwitchMap().at("X")->m_pOwner, nullptr);
        }
        if (c.coil) {
            EXPECT_EQ(maps.GetCoilMap().at("X")->m_pOwner, &obj);
        }
    }
}

TEST_F(NamedStatesTest, ContactsFollowTheValueTheRecordKindSelects)
{
    // record kind, contact type, record value, record flag → contact state (normally open)
    const struct {
        std::int32_t kind, type, value, flag, expected;
    } cases[] = {
        {kCatTimer, kTypeRelay, 0, 1, 1},        {kCatTimer, kTypeRelay, 1, 0, 0},
        {kCatTimer, kTypeOnDelayTimer, 1, 0, 1}, {kCatTimer, kTypeFlickerTimer, 0, 1, 0},
        {kCatTimer, kTypeToggleSwitch, 1, 1, 0}, {kCatCounter, kTypeRelay, 1, 0, 1},
        {kCatCoil, kTypeOnDelayTimer, 1, 0, 1},  {kCatThermalRelay, kTypeEocr, 1, 0, 1},
        {kCatSpecialRelay, kTypeRelay, 1, 0, 1}, {kCatLamp, kTypeRelay, 1, 1, 0},
        {kCatFuse, kTypeRelay, 1, 1, 0},
    };
    for (const auto& c : cases) {
        CNameMaps maps;
        CSimEngine engine(CSimEngineServices{&maps, nullptr, nullptr, nullptr});
        kit::TestObj contact(kCatContact, c.type, {});
        contact.SetName("K");
        engine.GetObjectList().push_back(&contact);
        ASSERT_EQ(engine.Start(nullptr), 1);
        CNameTable* r = maps.FindOrAdd(maps.GetCoilMap(), "K", c.kind, nullptr);
        r->m_nValue = c.value;
        r->m_nFlag = c.flag;
        engine.Step();
        EXPECT_EQ(contact.GetState(), c.expected) << "kind " << c.kind << " type " << c.type;
        engine.Stop();
    }
}

TEST_F(NamedStatesTest, EocrRelayFollowsTheEocrOfItsName)
{
    auto& relay = a.Add(std::make_unique<kit::TestObj>(kCatThermalRelay, kTypeEocr, std::vector<CPoint>{}));
    relay.SetName("E1");
    auto& eocr = a.Add(std::make_unique<kit::TestObj>(kCatEocr, kTypeEocr, std::vector<CPoint>{}));
    eocr.SetName("E1");
    ASSERT_EQ(a.Start(), 1);
    CNameTable* r = names.GetEocrMap().at("E1").get();
    EXPECT_EQ(r->m_nKind, kCatEocr);
    r->m_nValue = 1;
    a.engine.SyncNamedStates(CSimEngine::kReadNames);
    EXPECT_EQ(relay.GetState(), 1);
    EXPECT_EQ(relay.GetInPath(), 1);
    EXPECT_EQ(relay.GetPowered(), 1);
    a.engine.SyncNamedStates(CSimEngine::kWriteNames);
    EXPECT_EQ(r->m_nValue, 0); // the EOCR itself is not powered
}

TEST_F(NamedStatesTest, MapsEmptiedDuringARunAreNotReadAnyMore)
{
    a.DcSource();
    a.Coil("K1", kL, kN);
    auto& contact = a.Contact("K1", kTypeRelay, false, kL, At(10, 0));
    ASSERT_EQ(a.Start(), 1);
    Tick({&a});
    names.ClearNameMaps();
    Tick({&a});
    EXPECT_EQ(contact.GetState(), 0);
    EXPECT_TRUE(names.GetCoilMap().empty());
}

} // namespace
