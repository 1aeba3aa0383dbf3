// The kind ids the part factory lets a drawing's object stream read.
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"

#include <gtest/gtest.h>

#include <climits>

// Asks through the IWiringObjectFactory interface about the ids on both sides of each range edge:
// 0, 1, 79, 500, 503 and 504 are readable, while -1, 80, 499, 505 and the int extremes are not.
TEST(PartFactoryReadableKind, ReadsPartKindsBasicObjectsAndEditorGroupsOnly)
{
    CWiringContext context;
    const CPartFactory factory;
    const IWiringObjectFactory& asStreamFactory = factory;
    const struct {
        int kind;
        bool readable;
    } cases[] = {{0, true},   {1, true},   {79, true},   {500, true},  {503, true},      {504, true},
                 {-1, false}, {80, false}, {499, false}, {505, false}, {INT_MIN, false}, {INT_MAX, false}};
    for (const auto& c : cases)
        EXPECT_EQ(asStreamFactory.IsReadableKind(c.kind), c.readable) << c.kind;
}
