// The part-kind base on its own: a new part without name or state, the picture of a state taken
// once from the data folder and turned once to the part's angle, a missing picture, and the standard
// press handler of kinds with hotspots.
#include "PartKindTestSupport.h"

#include "wiring/devices/LoadDevices.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/CPartPictureCache.h"
#include "wiring/parts/PartKindTable.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace partstest;

namespace {

// A GIF of two colours (0 white, 1 red) written with one literal code per pixel and a clear code
// before every second one, so the code width never grows: enough for a test picture.
std::vector<std::uint8_t> PartKindTinyGif(int w, int h, const std::vector<int>& pixels)
{
    std::vector<std::uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    const auto word = [&b](int v) {
        b.push_back(std::uint8_t(v & 0xFF));
        b.push_back(std::uint8_t(v >> 8));
    };
    word(w);
    word(h);
    b.insert(b.end(), {0x81, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C});
    word(0);
    word(0);
    word(w);
    word(h);
    b.insert(b.end(), {0, 2});
    std::vector<std::uint8_t> data;
    std::uint32_t acc = 0;
    int bits = 0;
    const auto code = [&](int c) {
        acc |= std::uint32_t(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(std::uint8_t(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            code(4);
        code(pixels[i]);
    }
    code(5);
    if (bits > 0)
        data.push_back(std::uint8_t(acc & 0xFF));
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, data.size() - i);
        b.push_back(std::uint8_t(n));
        b.insert(b.end(), data.begin() + std::ptrdiff_t(i), data.begin() + std::ptrdiff_t(i + n));
    }
    b.insert(b.end(), {0, 0x3B});
    return b;
}

// The program's message queue, counting every message the picture loader gives it.
class PartKindCountingSink : public CPictureMessageQueue {
public:
    void ShowPictureMessage(const std::string& text, const std::string& path) override
    {
        ++m_nTold;
        CPictureMessageQueue::ShowPictureMessage(text, path);
    }
    int m_nTold = 0;
};

// An install folder of the test's own with its data folder, made the picture loader's.
class PartKindPictureFolder {
public:
    PartKindPictureFolder()
    {
        QDir(m_dir.path()).mkpath("data");
        m_services.m_strInstallFolder = m_dir.path().toStdString();
        m_services.m_pSink = &m_messages;
        CImageProcessing::SetServices(&m_services);
        CPartPictureCache::Clear();
    }
    ~PartKindPictureFolder()
    {
        CImageProcessing::SetServices(nullptr);
        CPartPictureCache::Clear();
    }
    std::string PathOf(const std::string& name) const { return m_dir.path().toStdString() + "/data/" + name; }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream(PathOf(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    PartKindCountingSink m_messages;

private:
    QTemporaryDir m_dir;
    CPictureServices m_services;
};

class CPartKindBase : public ::testing::Test {
protected:
    CPartKindBase() { m_context.SetHost(&m_host); }
    std::unique_ptr<CPartKind> Make(int kind, int withName, int initState)
    {
        std::unique_ptr<CObj> obj = m_factory.CreatePart(kind, withName, initState);
        return std::unique_ptr<CPartKind>(dynamic_cast<CPartKind*>(obj.release()));
    }
    CWiringContext m_context;
    PartTestHost m_host;
    CPartFactory m_factory;
};

// A lamp with one hotspot that answers the mouse with the standard press handler (button effect 2,
// a release anywhere on the part springing back first).
class CPartKindPressProbe : public CPartKind {
public:
    CPartKindPressProbe() : CPartKind(66)
    {
        Construct({&m_lamp}, 0, 1);
        CHotspot h;
        h.Set(1, 1, CRect(), 10, 10, GetRow().width - 30, GetRow().height - 30);
        Hotspots().push_back(h);
        SetHitTestVariant(EHitTest::withMouse);
    }
    int OnMouse(int hit, int x, int y, IRealView*, QPainter*, int mode) override
    {
        return PressHotspot(hit, x, y, mode, 2, true);
    }

private:
    CCirLamp m_lamp;
};

} // namespace

TEST_F(CPartKindBase, APartMadeWithoutNameOrStateHasStateZeroAndNoPictureUntilItsFirstState)
{
    const auto part = Make(64, 0, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetState(), 0);
    EXPECT_EQ(part->GetImage().GetFileName(), "");
    EXPECT_EQ(part->GetDisplayName(), "");
    EXPECT_EQ(part->GetImage().GetDefaultName(), "AC_Motor_3Phase_4Line_01.kgb");

    EXPECT_EQ(part->SetState(1), 1);
    EXPECT_EQ(part->GetImage().GetFileName(), "AC_Motor_3Phase_4Line_01.kgb");
}

TEST_F(CPartKindBase, ATurnedPartTurnsItsFreshPictureOnceOnEveryState)
{
    PartKindPictureFolder folder;
    // 4 x 2 with a red top-left pixel: after a quarter turn clockwise 2 x 4 with it top-right.
    folder.Write("AC_Motor_3Phase_4Line_01.kgb", PartKindTinyGif(4, 2, {1, 0, 0, 0, 0, 0, 0, 0}));
    const auto part = Make(64, 1, 1);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->GetImage().GetWidth(), 4);
    part->MoveTo(CRect(100, 100, 104, 102), 0);
    part->GetImage().RotateRight();
    part->SetAngle(90);
    for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(part->SetState(1), 1);
        EXPECT_EQ(part->GetImage().GetWidth(), 2);
        EXPECT_EQ(part->GetImage().GetHeight(), 4);
        EXPECT_EQ(part->GetImage().GetPixel(1, 0), 0x0000FFu);
        EXPECT_EQ(part->GetImage().GetPixel(0, 3), 0xFFFFFFu);
        EXPECT_EQ(part->GetObjRect(), CRect(100, 100, 102, 104));
    }
}

TEST_F(CPartKindBase, AStatePictureIsReadFromItsFileOnce)
{
    PartKindPictureFolder folder;
    folder.Write("Red_Lamp_02.kgb", PartKindTinyGif(2, 2, {1, 1, 1, 1}));
    const auto first = Make(67, 1, 1);
    ASSERT_EQ(first->SetState(2), 1);
    ASSERT_FALSE(first->GetImage().IsEmpty());
    std::remove(folder.PathOf("Red_Lamp_02.kgb").c_str());

    const auto second = Make(67, 1, 1);
    ASSERT_EQ(second->SetState(2), 1);
    EXPECT_FALSE(second->GetImage().IsEmpty());
    EXPECT_EQ(second->GetImage().GetPixel(0, 0), 0x0000FFu);
}

TEST_F(CPartKindBase, AMissingPictureIsToldAndThePartKeepsItsSizeWithoutTheOldPicture)
{
    PartKindPictureFolder folder;
    folder.Write("Green_Lamp_01.kgb", PartKindTinyGif(81, 175, std::vector<int>(81 * 175, 1)));
    const auto part = Make(68, 1, 1);
    ASSERT_FALSE(part->GetImage().IsEmpty());
    part->MoveTo(CRect(40, 50, 121, 225), 0);
    const CPoint terminal = PartTerminalAt(*part, 0, 0);

    EXPECT_EQ(part->SetState(2), 1); // "Green_Lamp_02.kgb" is not there
    EXPECT_TRUE(part->GetImage().IsEmpty());
    EXPECT_EQ(part->GetImage().GetFileName(), "Green_Lamp_02.kgb");
    EXPECT_EQ(part->GetObjRect(), CRect(40, 50, 121, 225));
    EXPECT_EQ(PartTerminalAt(*part, 0, 0), terminal);
    EXPECT_EQ(folder.m_messages.TakePending().size(), 1u);
}

// A lamp on a flicker relay enters its lit state twice a second: a missing picture is told once.
TEST_F(CPartKindBase, AMissingPictureIsToldOnceWhateverHowOftenItsStateIsEntered)
{
    PartKindPictureFolder folder;
    folder.Write("Green_Lamp_01.kgb", PartKindTinyGif(2, 2, {1, 1, 1, 1}));
    const auto first = Make(68, 1, 1);
    const auto second = Make(68, 1, 1);
    for (int flash = 0; flash < 5; ++flash) {
        first->SetState(2);
        first->SetState(1);
        second->SetState(2);
    }
    EXPECT_EQ(folder.m_messages.m_nTold, 1);
    EXPECT_FALSE(first->GetImage().IsEmpty());
    EXPECT_TRUE(second->GetImage().IsEmpty());
}

TEST_F(CPartKindBase, ReleasedOnItsPictureOffTheHotspotAPressedPartSpringsBack)
{
    CPartKindPressProbe part;
    part.MoveTo(CRect(0, 0, part.GetRow().width, part.GetRow().height), 0);
    EXPECT_EQ(part.HitTest(5, 5, nullptr, nullptr, 0), 1); // pressed off the hotspot: nothing
    EXPECT_EQ(part.GetState(), 1);
    part.HitTest(20, 20, nullptr, nullptr, 0);
    EXPECT_EQ(part.GetState(), 2);
    EXPECT_EQ(m_host.played, std::vector<int>({2}));

    part.HitTest(5, 5, nullptr, nullptr, 3);
    EXPECT_EQ(part.GetState(), 1);

    part.HitTest(20, 20, nullptr, nullptr, 0);
    EXPECT_EQ(part.HitTest(500, 500, nullptr, nullptr, 3), 0); // off the picture: never told
    EXPECT_EQ(part.GetState(), 2);
    part.HitTest(20, 20, nullptr, nullptr, 5); // toggles
    EXPECT_EQ(part.GetState(), 1);
}

TEST_F(CPartKindBase, AKindWithoutHotspotsIgnoresTheMouse)
{
    const auto lamp = Make(66, 1, 1);
    lamp->MoveTo(CRect(0, 0, 81, 175), 0);
    EXPECT_EQ(lamp->GetHitTestVariant(), CPartKind::EHitTest::quiet);
    EXPECT_EQ(lamp->HitTest(40, 40, nullptr, nullptr, 0), 1);
    EXPECT_EQ(lamp->GetState(), 1);
    EXPECT_TRUE(m_host.played.empty());
    EXPECT_EQ(Make(61, 0, 0)->GetHitTestVariant(), CPartKind::EHitTest::plain);
}
