// The display names of the 79 part kinds and the part made from one.
#include "wiring/objects/CElementFactory.h"
#include "wiring/objects/PartDisplayNames.h"

#include "WiringTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace wiringtest;

namespace {
// Makes element bases that remember the flags they were made with; kind 13 it refuses to make.
class FakeKinds : public IPartKindFactory {
public:
    // The call is recorded before kind 13 is refused, so refused requests are listed too. A made
    // part is a CTerminalObj, which lets a test tell it from a plain CObj, and its image file name
    // differs from the display names.
    std::unique_ptr<CObj> CreatePart(int kind, int withName, int initialState) override
    {
        calls.push_back({kind, withName, initialState});
        if (kind == 13)
            return nullptr;
        auto part = std::make_unique<CTerminalObj>();
        part->SetImageFile("first_state.kgb");
        return part;
    }
    struct Call {
        int kind, withName, initialState;
    };
    std::vector<Call> calls;
};
} // namespace

TEST(PartDisplayNames, EachOfThe79NamesLeadsBackToItsKind)
{
    std::set<std::string_view> seen;
    for (int kind = 1; kind <= kPartKindCount; ++kind) {
        const std::string_view name = PartDisplayName(kind);
        EXPECT_FALSE(name.empty()) << kind;
        // insert reports false for a name already seen; two kinds sharing a name could not both be
        // found again by it.
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(PartKindByDisplayName(name), kind) << name;
    }
    // 0 and 80 lie just outside the valid kinds 1 to 79 and give an empty name instead of failing.
    EXPECT_TRUE(PartDisplayName(0).empty());
    EXPECT_TRUE(PartDisplayName(80).empty());
}

TEST(PartDisplayNames, OddSpellingsMatchOnlyAsWritten)
{
    struct Case {
        const char* name;
        int kind;
    };
    // Kind 0 means no such part. The match is byte for byte: 46 is spelled with 개 and 47 with 계,
    // and swapping them finds nothing, as do a changed case, an added blank or a dropped bracket.
    // Tidying a spelling in the table would therefore break the lookup of the old one.
    const Case cases[] = {
        {"DC 전원", 1},
        {"AC 전원RSTE(3상 4선식)", 12},
        {"휴즈(유리형1개))", 38},
        {"휴즈(유리형1개)", 0},
        {"전자개폐기(4a1b형)", 46},
        {"전자계폐기(4a1b형)", 0},
        {"전자계폐기(5a2b형)", 47},
        {"전자개폐기(5a2b형)", 0},
        {"AC 단상 전동기", 62},
        {"AC 단상 전동기(콘덴서)", 63},
        {"프리커(8핀)", 55},
        {"SR계전기(12핀)", 74},
        {"PLC(ZP4)", 73},
        {"plc(ZP4)", 0},
        {"벨 ", 0},
        {" 벨", 0},
        {"고정단자대(20P)", 79},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartKindByDisplayName(c.name), c.kind) << c.name;
}

TEST(ElementFactory, MakesThePartOfTheNamedKindWithItsFlags)
{
    // Declared first, so it is destroyed last, after the factory and the parts made below.
    ContextScope scope;
    FakeKinds kinds;
    CElementFactory factory(kinds);
    std::unique_ptr<CObj> relay = factory.CreateElementByName("SR계전기(12핀)", 0, 1);
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->GetKind(), 74);
    // The default name is the display name and not the file name FakeKinds gave the image.
    EXPECT_EQ(relay->GetImage().GetDefaultName(), "SR계전기(12핀)");
    ASSERT_EQ(kinds.calls.size(), 1u);
    EXPECT_EQ(kinds.calls[0].kind, 74);
    EXPECT_EQ(kinds.calls[0].withName, 0);
    EXPECT_EQ(kinds.calls[0].initialState, 1);

    // Both flags are the reverse of the first call's, so passing them on in the wrong order would
    // show.
    std::unique_ptr<CObj> fuse = factory.CreateElementByName("휴즈(유리형1개))", 1, 0);
    EXPECT_EQ(fuse->GetKind(), 38);
    EXPECT_EQ(kinds.calls.back().withName, 1);
    EXPECT_EQ(kinds.calls.back().initialState, 0);
}

TEST(ElementFactory, UnknownNameGivesAPlainObjectAndAFailedKindGivesNone)
{
    ContextScope scope;
    FakeKinds kinds;
    CElementFactory factory(kinds);
    for (const char* name : {"휴즈(유리형1개)", "벨 ", "없는 부품"}) {
        std::unique_ptr<CObj> plain = factory.CreateElementByName(name, 0, 1);
        ASSERT_NE(plain, nullptr) << name;
        EXPECT_EQ(plain->GetKind(), 0) << name;
        // The class is compared exactly, since a derived part would also convert to CObj.
        EXPECT_EQ(plain->GetRuntimeClass(), RUNTIME_CLASS(CObj));
        EXPECT_EQ(dynamic_cast<CTerminalObj*>(plain.get()), nullptr);
    }
    // An unknown name must not reach the kind factory at all. The next name is a known one, of the
    // kind 13 that FakeKinds refuses, and its null comes back without a plain object in its place.
    EXPECT_TRUE(kinds.calls.empty());
    EXPECT_EQ(factory.CreateElementByName("토글스위치(2단)", 0, 1), nullptr);
}
