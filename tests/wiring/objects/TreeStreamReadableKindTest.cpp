// The object stream asks its factory which kind ids it reads: a factory that refuses an id fails
// the load with the unknown-class cause and leaves the tree as it was.
#include "platform/archive/CArchive.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"

#include <gtest/gtest.h>

namespace {
// The basic objects, with plain objects read only under the kind ids 504 and 0.
class PlainKindsOnlyFactory : public CBasicObjectFactory {
public:
    bool IsReadableKind(int kind) const override { return kind == 504 || kind == 0; }
};

std::vector<std::uint8_t> StreamOfOnePlainObject(std::int32_t kind)
{
    CObj plain;
    plain.SetKind(kind);
    CArchive ar;
    ar << std::int32_t(1) << std::int32_t(0) << kind << std::int32_t(0) << kind;
    plain.Serialize(ar);
    ar << std::int32_t(-1);
    return ar.TakeBuffer();
}
} // namespace

TEST(TreeStreamReadableKind, RefusedKindFailsTheLoadAndKeepsTheTree)
{
    CWiringContext context;
    PlainKindsOnlyFactory factory;
    const struct {
        std::int32_t kind;
        bool loads;
    } cases[] = {{504, true}, {0, true}, {999, false}, {-1, false}};
    for (const auto& c : cases) {
        CTreeManager tree;
        tree.SetFactory(&factory);
        tree.Add(std::make_unique<CObj>());
        CArchive ar(StreamOfOnePlainObject(c.kind));
        if (c.loads) {
            tree.Serialize(ar);
            EXPECT_TRUE(ar.IsAtEnd()) << c.kind;
            ASSERT_EQ(tree.GetCount(), 1) << c.kind;
            EXPECT_EQ(tree.GetObjectAt(1)->GetKind(), 504) << c.kind;
            continue;
        }
        try {
            tree.Serialize(ar);
            ADD_FAILURE() << c.kind << " was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badClass) << c.kind;
        }
        EXPECT_EQ(tree.GetCount(), 1) << c.kind;
    }
}

TEST(TreeStreamReadableKind, BasicFactoryReadsEveryKindAsAPlainObject)
{
    CWiringContext context;
    CTreeManager tree;
    CArchive ar(StreamOfOnePlainObject(999));
    tree.Serialize(ar);
    ASSERT_EQ(tree.GetCount(), 1);
    EXPECT_EQ(tree.GetObjectAt(1)->GetKind(), 504);
}
