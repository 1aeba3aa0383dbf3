// The wiring window as the user sees it, painted offscreen: a few parts with the pictures the
// build generates, a text, and the marker of a run. The pictures are left in
// build-*/wiring-shots/ for looking.
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"

#include "wiring/objects/CImageProcessing.h"
#include "wiring/parts/CPartPictureCache.h"

#include <QImage>
#include <QPixmap>

#include <filesystem>

using namespace realframetest;

namespace {

// Kind 1 is a DC source, kind 22 a push switch, kind 43 a contactor.
constexpr int kSourceKind = 1;
constexpr int kPushButtonKind = 22;
constexpr int kContactorKind = 43;

// The number of different colours among every third pixel, up to 200.
int CountRealFrameColours(const QImage& image)
{
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (const QRgb c = image.pixel(x, y); !colours.contains(c) && colours.size() < 200)
                colours.push_back(c);
    return static_cast<int>(colours.size());
}

class RealFrameLook : public RealFrameFixture {
protected:
    void SetUp() override
    {
        // The part pictures are generated into the build's install tree.
        m_services.m_strInstallFolder = std::string(ZARVO_BINARY_DIR) + "/share/zarvo";
        if (!std::filesystem::exists(m_services.m_strInstallFolder + "/data/Push_Switch_01.kgb"))
            GTEST_SKIP() << "the part pictures are not built";
        CPartPictureCache::Clear();
        CImageProcessing::SetServices(&m_services);
        RealFrameFixture::SetUp();
    }
    void TearDown() override
    {
        RealFrameFixture::TearDown();
        CImageProcessing::SetServices(nullptr);
        CPartPictureCache::Clear();
    }
    CPictureServices m_services;
};

TEST_F(RealFrameLook, TheWindowPaintsItsPartsWithTheGridAndDuringARunTheMarkerWithout)
{
    AddPart(kSourceKind, CPoint(60, 90));
    AddPart(kPushButtonKind, CPoint(260, 90));
    AddPart(kContactorKind, CPoint(440, 90));
    AddPart(kGreenLampKind, CPoint(660, 90));
    AddText("PANEL-A1", CPoint(60, 320));
    m_frame->resize(900, 650);
    m_frame->show();
    const QImage editing = m_frame->grab().toImage();
    ASSERT_TRUE(m_frame->StartSimulation());
    const QImage running = m_frame->grab().toImage();
    m_frame->StopSimulation();
    const std::string folder = std::string(ZARVO_BINARY_DIR) + "/wiring-shots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(editing.save(QString::fromStdString(folder + "/real-frame-editing.png")));
    EXPECT_TRUE(running.save(QString::fromStdString(folder + "/real-frame-running.png")));
    // The part pictures bring many colours; texts and grid alone a few greys.
    EXPECT_GE(CountRealFrameColours(editing), 100);
    EXPECT_GE(CountRealFrameColours(running), 100);
    EXPECT_NE(editing, running);
}

} // namespace
