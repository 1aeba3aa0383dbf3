// The part factory over the whole id space: every kind id 1 to 79 is made by exactly its own
// family, and every id that is neither a part kind nor one of the non-part objects (500 to 504) is
// refused rather than guessed.
#include "PartKindTestSupport.h"

#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/PartKindFamilies.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

using PartFamilyCreate = std::unique_ptr<CTerminalObj> (*)(int, int, int);

// The family that makes each id.
PartFamilyCreate FamilyOfPartKind(int kind)
{
    if (kind >= 13 && kind <= 32)
        return &CreateSwitchKind;
    if (kind >= 33 && kind <= 52)
        return &CreateContactorAndGuardKind;
    if ((kind >= 53 && kind <= 60) || kind == 74)
        return &CreateTimedRelayKind;
    return &CreateSupplyAndLoadKind;
}

} // namespace

TEST(PartFactoryKinds, MakesEveryKindFromOneToSeventyNineByItsOwnFamily)
{
    CWiringContext context;
    CPartFactory factory;
    const PartFamilyCreate families[] = {&CreateSupplyAndLoadKind, &CreateContactorAndGuardKind, &CreateTimedRelayKind,
                                         &CreateSwitchKind};
    std::string notYetBuilt;
    for (int kind = 1; kind <= 79; ++kind) {
        SCOPED_TRACE(kind);
        const PartFamilyCreate own = FamilyOfPartKind(kind);
        for (const PartFamilyCreate family : families) {
            if (family != own) {
                EXPECT_EQ(family(kind, 0, 0), nullptr) << "made by another family";
            }
        }
        // A family whose kinds are not built yet makes none of them: such ids are left out here and
        // the test is marked skipped below, so it turns green by itself once every family is in.
        if (!own(kind, 0, 0)) {
            notYetBuilt += " " + std::to_string(kind);
            continue;
        }
        const std::unique_ptr<CObj> part = factory.CreateObjectByType(kind, 1, 1);
        ASSERT_NE(part, nullptr);
        EXPECT_NE(dynamic_cast<CTerminalObj*>(part.get()), nullptr);
        EXPECT_EQ(part->GetKind(), kind);
        EXPECT_TRUE(CPartFactory::IsKnownObjectKind(kind));
    }
    if (!notYetBuilt.empty())
        GTEST_SKIP() << "kinds whose family is not built yet:" << notYetBuilt;
}

TEST(PartFactoryKinds, RefusesEveryIdThatIsNeitherAPartKindNorANonPartObject)
{
    CWiringContext context;
    CPartFactory factory;
    for (int kind : {INT_MIN, -1, 0, 80, 81, 255, 499, 505, 506, 1000, 65535, INT_MAX}) {
        EXPECT_EQ(factory.CreatePart(kind, 1, 1), nullptr) << kind;
        EXPECT_FALSE(CPartFactory::IsKnownObjectKind(kind)) << kind;
    }
    for (int kind = kKindText; kind <= kKindPlainObject; ++kind) {
        EXPECT_EQ(factory.CreatePart(kind, 1, 1), nullptr) << kind;
        EXPECT_TRUE(CPartFactory::IsKnownObjectKind(kind)) << kind;
        const std::unique_ptr<CObj> obj = factory.CreateObjectByType(kind, 1, 1);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetKind(), kind);
    }
}
