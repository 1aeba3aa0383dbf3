// The picture of a wiring object: placement kept on the page, loading from the data folder, turning,
// the angle rules and the record.
#include "PictureFixtures.h"

#include "platform/archive/CArchive.h"
#include "wiring/objects/CImageProcessing.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

using namespace fixtures;

namespace {
// An install folder with a data folder holding the lamp picture the part kinds name.
class PictureFolder : public ::testing::Test {
protected:
    // Runs before each test of the fixture. The ASSERT makes a failed picture write stop here, so
    // the test body is skipped instead of failing later for a misleading reason.
    void SetUp() override
    {
        // The process id in the name keeps test processes running at the same time from sharing,
        // and deleting, each other's folder.
        m_root = std::filesystem::temp_directory_path() / ("zarvo-install-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "data");
        ASSERT_TRUE(WriteFile((m_root / "data" / "Green_Lamp_01.kgb").string(), MakeLampKgb()));
        // The services get the install root, not the data folder, so a load has to find "data"
        // below it by itself.
        m_services.m_strInstallFolder = m_root.string();
        m_services.m_pSink = &m_messages;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
    // Declared before m_services, which holds its address, so the queue is still alive when the
    // services are destroyed.
    CPictureMessageQueue m_messages;
    CPictureServices m_services;
};
} // namespace

// A rectangle outside the bounds is shifted back whole, keeping its size. The left and top minimum
// is applied first, then the right and bottom maximum, so the maximum wins when both can't hold:
// -20000..20000 shifts to -9990..30010, then by 18980 to -28980..11020.
TEST(ImageProcessing, KeepsThePlacementOnThePage)
{
    const struct {
        CRect in;
        CRect out;
    } cases[] = {
        {{-10000, 0, -9900, 100}, {-9990, 0, -9890, 100}}, // 10 left of the minimum
        {{0, -10000, 50, -9950}, {0, -9990, 50, -9940}},
        {{11000, 10700, 11100, 10800}, {10920, 10665, 11020, 10765}}, // 80 right, 35 below
        {{100, 200, 300, 400}, {100, 200, 300, 400}},
        {{-20000, 0, 20000, 10}, {-28980, 0, 11020, 10}}, // wider: right edge wins
        {{INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10}, {-9990, -9990, -9980, -9980}},
        // Wider than any file may hold: the left edge stops where a file's coordinates end, so
        // what is stored reads back.
        {{INT_MIN, 0, INT_MAX, 10}, {-9990 - (1 << 24), 0, 11020, 10}},
    };
    for (const auto& c : cases) {
        CImageProcessing p;
        p.SetPlacement(c.in);
        EXPECT_EQ(p.GetPlacement(), c.out) << c.in.left << "," << c.in.top;
        // The previous rectangle obeys the same bounds as the placement, so the same table serves
        // both setters.
        CImageProcessing q;
        q.SetPrevRect(c.in);
        EXPECT_EQ(q.GetPrevRect(), c.out);
    }
    CImageProcessing prev;
    // The overload taking four numbers is bounded too: bottom 10800 is 35 over 10765, so top and
    // bottom both go up by 35.
    prev.SetPrevRect(0, 10700, 100, 10800);
    EXPECT_EQ(prev.GetPrevRect(), CRect(0, 10665, 100, 10765));
}

TEST_F(PictureFolder, LoadsAPictureByNameAndPlacesItAtItsSize)
{
    CImageProcessing p;
    // A placement away from the origin, to show that a successful load replaces it with one at (0,
    // 0) in the picture's own size.
    p.SetPlacement(500, 500, 600, 600);
    ASSERT_EQ(p.LoadFromDataFolder("Green_Lamp_01.kgb", m_services), 1);
    EXPECT_EQ(p.GetFileName(), "Green_Lamp_01.kgb");
    EXPECT_EQ(p.GetPlacement(), CRect(0, 0, kLampWidth, kLampHeight));
    EXPECT_EQ(p.GetPixel(kLampWidth / 2, kLampHeight / 2), RGB(0, 0xA0, 0));
    EXPECT_FALSE(m_messages.HasPending());
}

TEST_F(PictureFolder, TellsOnceAboutAMissingPictureAndKeepsNameAndPlacement)
{
    CImageProcessing p;
    ASSERT_EQ(p.LoadFromDataFolder("Green_Lamp_01.kgb", m_services), 1);
    // Moved off the position the load gave, so a failed load that reset the placement would show
    // up below.
    p.SetPlacement(40, 50, 64, 70);
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(p.LoadFromDataFolder("Red_Lamp_09.kgb", m_services), 0);
    // A failed load drops the bitmap held before, though the name and placement still describe the
    // earlier picture.
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_EQ(p.GetFileName(), "Green_Lamp_01.kgb");
    EXPECT_EQ(p.GetPlacement(), CRect(40, 50, 64, 70));
    // TakePending empties the queue, so the silence after the next failed load shows that told
    // files are remembered apart from the pending messages.
    EXPECT_EQ(m_messages.TakePending(), std::vector<std::string>{"파일 읽기에 실패했습니다."});
    EXPECT_EQ(p.LoadFromDataFolder("Red_Lamp_09.kgb", m_services), 0);
    EXPECT_FALSE(m_messages.HasPending()); // the same file is told about once
    // An empty name fails like a missing file but queues no message.
    EXPECT_EQ(p.LoadFromDataFolder("", m_services), 0);
    EXPECT_FALSE(m_messages.HasPending());
}

TEST_F(PictureFolder, UsesTheServicesTheProgramSet)
{
    // The services set here are shared by the class and used by the load that takes only a name.
    CImageProcessing::SetServices(&m_services);
    CImageProcessing p;
    EXPECT_EQ(p.LoadFromDataFolder("Green_Lamp_01.kgb"), 1);
    // The pointer must be cleared before the test ends, because m_services dies with the fixture.
    // Without services the load returns 0, even for a picture that exists.
    CImageProcessing::SetServices(nullptr);
    CImageProcessing q;
    EXPECT_EQ(q.LoadFromDataFolder("Green_Lamp_01.kgb"), 0);
}

TEST_F(PictureFolder, TurnsPictureAndPlacement)
{
    CImageProcessing p;
    ASSERT_EQ(p.LoadFromDataFolder("Green_Lamp_01.kgb", m_services), 1);
    p.SetPlacement(100, 100, 100 + kLampWidth, 100 + kLampHeight);
    // A turn keeps the top left corner and swaps width and height, both in the bitmap and in the
    // placement.
    EXPECT_EQ(p.RotateRight(), CRect(100, 100, 100 + kLampHeight, 100 + kLampWidth));
    EXPECT_EQ(p.GetWidth(), kLampHeight);
    EXPECT_EQ(p.GetHeight(), kLampWidth);
    EXPECT_EQ(p.GetAngle(), 0); // the tree turns the angle through the object
    EXPECT_EQ(p.RotateLeft(), CRect(100, 100, 100 + kLampWidth, 100 + kLampHeight));
    EXPECT_EQ(p.GetWidth(), kLampWidth);
}

TEST(ImageProcessing, SwapsThePlacementEvenWithoutAPicture)
{
    CImageProcessing p;
    p.SetPlacement(100, 100, 160, 120);
    EXPECT_EQ(p.RotateRight(), CRect(100, 100, 120, 160));
    EXPECT_TRUE(p.IsEmpty());
    // This 20 by 60 rectangle touches the right bound of 11020. Turned to 60 by 20 it reaches
    // 11060; with the bounds applied its left edge would have moved to 10960.
    p.SetPlacement(11000, 0, 11020, 60); // turning does not apply the page bounds
    EXPECT_EQ(p.RotateLeft(), CRect(11000, 0, 11060, 20));
}

TEST(ImageProcessing, KeepsTheAngleWithinOneTurn)
{
    const struct {
        int in;
        int out;
    } cases[] = {
        {0, 0},    {90, 90},    {359, 359}, {360, 0},       {450, 90},      {-90, 270},
        {-360, 0}, {-361, 359}, {-1, 359},  {INT_MAX, 127}, {INT_MIN, 232},
    };
    // The result is the remainder by 360, plus 360 when negative. INT_MIN leaves -128, which gives
    // 232; INT_MAX leaves 127.
    for (const auto& c : cases) {
        CImageProcessing p;
        p.SetAngle(c.in);
        EXPECT_EQ(p.GetAngle(), c.out) << c.in;
    }
}

TEST(ImageProcessing, WritesItsRecordFieldByField)
{
    // The fields get different values, so two written in the wrong order would change the bytes.
    CImageProcessing p;
    p.SetFileName("a.kgb");
    p.SetPrevRect(1, 2, 3, 4);
    p.SetExtra(5);
    p.SetPlacement(6, 7, 8, 9);
    p.SetAngle(270);
    // Slots 0 and 19 are the two ends of the reserved block; the 18 between them are expected as
    // zeros.
    p.SetReserved(0, 11);
    p.SetReserved(19, -1);
    p.SetDefaultName("not stored");
    CArchive out;
    p.Serialize(out);
    const std::vector<std::uint8_t> expected = [] {
        // The name is stored as a length byte and its characters. Thirty 32-bit numbers follow,
        // low byte first, which makes 126 bytes in all.
        std::vector<std::uint8_t> v = {5, 'a', '.', 'k', 'g', 'b'};
        for (std::int32_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 270, 11})
            v.insert(v.end(), {std::uint8_t(n), std::uint8_t(n >> 8), 0, 0});
        for (int i = 1; i < 19; ++i)
            v.insert(v.end(), {0, 0, 0, 0});
        v.insert(v.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        return v;
    }();
    EXPECT_EQ(out.GetBuffer(), expected);

    CArchive in(expected);
    CImageProcessing back;
    back.Serialize(in);
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_EQ(back.GetFileName(), "a.kgb");
    EXPECT_EQ(back.GetPrevRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(back.GetPlacement(), CRect(6, 7, 8, 9));
    EXPECT_EQ(back.GetAngle(), 270);
    EXPECT_EQ(back.GetReserved()[19], -1);
    EXPECT_TRUE(back.IsEmpty()); // reading does not load the bitmap
    // Cuts the record at each length short of the full one, so a read ending inside the name,
    // between fields or within a number has to throw.
    for (std::size_t cut = 0; cut < expected.size(); ++cut) {
        CArchive shortIn(expected.data(), cut);
        CImageProcessing partial;
        EXPECT_THROW(partial.Serialize(shortIn), CArchiveException) << cut;
    }
}

TEST(ImageProcessing, BringsAStoredAngleIntoOneTurn)
{
    for (const auto& [stored, shown] : {std::pair{-90, 270}, {1000, 280}, {INT_MIN, 232}}) {
        CImageProcessing p;
        CArchive out;
        p.Serialize(out);
        // The angle is patched into the bytes because SetAngle would already have brought it into
        // one turn, and the reading side would go untested.
        std::vector<std::uint8_t> bytes = out.TakeBuffer();
        const std::size_t at = 1 + 16 + 4 + 16; // empty name, previous rectangle, extra, placement
        for (int i = 0; i < 4; ++i)
            bytes[at + std::size_t(i)] = std::uint8_t(std::uint32_t(stored) >> (8 * i));
        CArchive in(bytes);
        p.Serialize(in);
        EXPECT_EQ(p.GetAngle(), shown) << stored;
    }
}

TEST(ImageProcessing, RefusesARectangleFarOffThePageAndKeepsTheOnesThisProgramWrites)
{
    // Regression: a crafted drawing placed objects at coordinates near the ends of the integer
    // range, which froze the view and overflowed its arithmetic.
    // The record with both rectangles as given: empty name, previous rectangle, extra, placement.
    const auto record = [](CRect prev, CRect place) {
        // Starts from a valid record and overwrites the rectangles in its bytes, since the setters
        // would shift such values back to the page.
        CImageProcessing p;
        CArchive out;
        p.Serialize(out);
        std::vector<std::uint8_t> bytes = out.TakeBuffer();
        const auto put = [&bytes](std::size_t at, CRect r) {
            const std::int32_t v[4] = {r.left, r.top, r.right, r.bottom};
            // i / 4 picks the coordinate and i % 4 its byte, lowest first. The cast to unsigned
            // keeps the shift well defined for negative coordinates.
            for (int i = 0; i < 16; ++i)
                bytes[at + std::size_t(i)] = std::uint8_t(std::uint32_t(v[i / 4]) >> (8 * (i % 4)));
        };
        put(1, prev);
        put(1 + 16 + 4, place);
        return bytes;
    };
    // With kMaxX at 11020 this is 16788237, one more than 2^24 past the right bound.
    constexpr int far = CImageProcessing::kMaxX + (1 << 24) + 1;
    const CRect refused[] = {
        {0, 0, 2000000000, 10},
        {INT_MIN, 0, 10, 10},
        {0, -far, 10, 10},
        {0, 0, 10, far},
    };
    for (const CRect& r : refused) {
        // Each bad rectangle is tried in both slots with a default one in the other, so the check
        // has to cover both.
        for (bool asPlacement : {true, false}) {
            const std::vector<std::uint8_t> bytes = asPlacement ? record({}, r) : record(r, {});
            CArchive in(bytes);
            CImageProcessing p;
            EXPECT_THROW(p.Serialize(in), CArchiveException) << r.left << " " << r.top << " " << r.right << " "
                                                             << r.bottom << (asPlacement ? " placement" : " previous");
        }
    }
    // Past the page's edges but written by the program: a picture turned in place at the right
    // edge, and a text wider than the page that the bounds shift past the left edge.
    const CRect kept[] = {
        {11000, 0, 11000 + 20755, 21010},
        {CImageProcessing::kMaxX - 60000, 100, CImageProcessing::kMaxX, 116},
    };
    // Reading must accept these without shifting them to the page bounds. Storing again has to
    // give the same bytes, or opening and saving a drawing would move its objects.
    for (const CRect& r : kept) {
        const std::vector<std::uint8_t> bytes = record(r, r);
        CArchive in(bytes);
        CImageProcessing p;
        ASSERT_NO_THROW(p.Serialize(in)) << r.left << " " << r.right;
        EXPECT_EQ(p.GetPlacement(), r);
        CArchive out;
        p.Serialize(out);
        EXPECT_EQ(out.GetBuffer(), bytes);
    }
}

TEST_F(PictureFolder, CopiesAllButThePreviousRectangleAndTheDefaultName)
{
    CImageProcessing src;
    ASSERT_EQ(src.LoadFromDataFolder("Green_Lamp_01.kgb", m_services), 1);
    src.SetPlacement(10, 20, 34, 40);
    src.SetPrevRect(1, 1, 2, 2);
    src.SetAngle(90);
    src.SetExtra(7);
    src.SetReserved(3, 33);
    src.SetDefaultName("Lamp");
    CImageProcessing copy;
    // The target gets its own values first, so keeping them can be told apart from copying those
    // of the source.
    copy.SetPrevRect(5, 5, 6, 6);
    copy.SetDefaultName("Own");
    copy.CopyFrom(src);
    EXPECT_EQ(copy.GetPlacement(), CRect(10, 20, 34, 40));
    EXPECT_EQ(copy.GetAngle(), 90);
    EXPECT_EQ(copy.GetExtra(), 7);
    EXPECT_EQ(copy.GetFileName(), "Green_Lamp_01.kgb");
    EXPECT_EQ(copy.GetReserved()[3], 33);
    EXPECT_EQ(copy.GetWidth(), kLampWidth);
    // The bitmap itself is copied: the target has the pixels without a load of its own.
    EXPECT_EQ(copy.GetPixel(kLampWidth / 2, kLampHeight / 2), RGB(0, 0xA0, 0));
    EXPECT_EQ(copy.GetPrevRect(), CRect(5, 5, 6, 6));
    EXPECT_EQ(copy.GetDefaultName(), "Own");
}
