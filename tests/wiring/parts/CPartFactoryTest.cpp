// The part factory's table of kind ids and its rule for a document's default information record.
#include "PartKindTestSupport.h"

#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/MotorKinds.h"
#include "wiring/parts/PowerSourceKinds.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace partstest;

// Checks which class, kind number and default picture name an id yields, which ids pass as known,
// and how a defaults record changes a new part. CreateObjectByType answers each id tried here with
// an object, falling back to a plain CObj of kind 504, while CreatePart returns null for an id
// that is no part. Each test builds its own context and factory, so the tests share no state.
TEST(CPartFactory, MakesTheObjectOfEachNonPartId)
{
    CWiringContext context;
    CPartFactory factory;
    struct FactoryIdCase {
        int id;
        std::int32_t kind;
        const char* picture;
    };
    const FactoryIdCase cases[] = {{0, 504, "Obj"},         {80, 504, "Obj"},       {504, 504, "Obj"},
                                   {-3, 504, "Obj"},        {505, 504, "Obj"},      {500, 500, "Font"},
                                   {501, 501, "Rectangle"}, {502, 502, "RealLine"}, {503, 503, "ListManager"}};
    for (const FactoryIdCase& c : cases) {
        SCOPED_TRACE(c.id);
        const std::unique_ptr<CObj> obj = factory.CreateObjectByType(c.id, 1, 1);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetKind(), c.kind);
        EXPECT_EQ(obj->GetImage().GetDefaultName(), c.picture);
        // typeid compares the exact class, so a class derived from CObj would fail here where a
        // dynamic_cast would pass.
        if (c.kind == 504) {
            EXPECT_EQ(typeid(*obj), typeid(CObj));
        }
    }
    const auto text = factory.CreateObjectByType(500, 0, 0);
    ASSERT_NE(dynamic_cast<CObjFont*>(text.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CObjFont&>(*text).GetText(), "");
    EXPECT_EQ(typeid(*factory.CreateObjectByType(501, 0, 0)), typeid(CRectObj));
    // Ids 502 and 503 share one class; only the kind and the default picture name, checked above,
    // tell them apart.
    EXPECT_EQ(typeid(*factory.CreateObjectByType(502, 0, 0)), typeid(CListManager));
    EXPECT_EQ(typeid(*factory.CreateObjectByType(503, 0, 0)), typeid(CListManager));
}

TEST(CPartFactory, MakesThePartKindClassOfAnId)
{
    CWiringContext context;
    CPartFactory factory;
    const auto source = factory.CreateObjectByType(11, 1, 1);
    EXPECT_EQ(typeid(*source), typeid(CACPowerERST));
    EXPECT_EQ(source->GetKind(), 11);
    const auto motor = factory.CreateObjectByType(65, 0, 1);
    EXPECT_EQ(typeid(*motor), typeid(CACMotor3Phase8Line));
    // Id 80 gives null here, though CreateObjectByType turns the same id into a plain object of
    // kind 504.
    EXPECT_EQ(factory.CreatePart(80, 1, 1), nullptr);
    EXPECT_EQ(factory.CreatePart(500, 1, 1), nullptr);
}

TEST(CPartFactory, KnowsTheIdsAFileMayHold)
{
    for (int id : {1, 12, 61, 73, 75, 79, 500, 501, 502, 503, 504})
        EXPECT_TRUE(CPartFactory::IsKnownObjectKind(id)) << id;
    // The fallback does not make an id known: 0, 80 and 505 are refused here although
    // CreateObjectByType accepts them.
    for (int id : {0, -1, 80, 499, 505, 100000})
        EXPECT_FALSE(CPartFactory::IsKnownObjectKind(id)) << id;
}

TEST(CPartFactory, ANewPartTakesTheDocumentDefaultsButKeepsItsOwnName)
{
    CWiringContext context;
    CPartFactory factory;
    CObjInfo defaults;
    defaults.SetName("default name");
    defaults.SetHideInternalCircuit(0);
    defaults.SetMaxVoltage(380);
    const auto lamp = factory.CreateObjectByType(67, 1, 1, &defaults);
    EXPECT_EQ(lamp->IsInternalCircuitHidden(), 0);
    EXPECT_EQ(lamp->Info().GetMaxVoltage(), 380);
    // rfind from position 0 can match only at the start, so this is a prefix test and anything may
    // follow the kind's own name.
    EXPECT_EQ(lamp->Info().GetName().rfind("표시등(적색)", 0), 0u) << lamp->Info().GetName();
    EXPECT_EQ(dynamic_cast<CPartKind&>(*lamp).Devices()[0]->GetCircuitObj().GetName(), lamp->Info().GetName());

    // Without defaults the same kind gives 1 and 250, so the 0 and 380 above can only come from
    // the record.
    const auto plain = factory.CreateObjectByType(67, 1, 1);
    EXPECT_EQ(plain->IsInternalCircuitHidden(), 1);
    EXPECT_EQ(plain->Info().GetMaxVoltage(), 250);
}
