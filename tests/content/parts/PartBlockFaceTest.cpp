// The block face the part pictures write terminal names and plate marks in: the wiring view shows
// a part at its default 75 % by dropping every fourth pixel row and column, and a name must stay
// what it says there ("MC" must not read "NC"), wherever on the page the part lies. Every glyph is
// drawn at each of the four pixel phases of that pattern, scaled as the view scales a part, and
// must keep each of its strokes whole and apart, and stay unlike every other glyph.
#include "content/parts/gen/CPartPictureScript.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Every glyph of the face but "O", which is drawn as "0" on purpose.
const std::string kBlockFaceGlyphs = "0123456789ABCDEFGHIKLMNPRSTUVWXYZ+-/";

class PartBlockFaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        m_folder = std::filesystem::temp_directory_path() / ("zarvo-blockface-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_row.width = 24;
        m_row.height = 24;
        // Picture glyph * 16 + phase: the glyph's centre moves by the phase's column and row.
        const std::string path = (m_folder / "BlockFace.lua").string();
        std::ofstream(path) << "local parts = require('parts')\n"
                               "return function(d, pic, row)\n"
                               "  d:noscrews()\n"
                               "  local i, phase = pic // 16 + 1, pic % 16\n"
                               "  parts.blocktext(d, 10 + phase % 4, 10 + phase // 4, ('"
                            << kBlockFaceGlyphs
                            << "'):sub(i, i), '#000000')\n"
                               "end\n";
        std::string error;
        const std::string lib = std::string(ZARVO_SOURCE_DIR) + "/content/parts/lib";
        m_loaded = m_script.Load(path, lib, error);
        m_loadError = error;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    QImage Glyph(std::size_t index, int phase)
    {
        std::string error;
        const QImage image = m_script.Draw(m_row, int(index) * 16 + phase, error);
        EXPECT_FALSE(image.isNull()) << error;
        return image;
    }

    std::filesystem::path m_folder;
    SPartPictureRow m_row;
    CPartPictureScript m_script;
    bool m_loaded = false;
    std::string m_loadError;
};

// The picture at 75 %, drawn the way the wiring view draws a part: nearest pixel, no smoothing.
QImage BlockFaceAtViewZoom(const QImage& picture)
{
    QImage out(picture.width() * 3 / 4, picture.height() * 3 / 4, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.scale(0.75, 0.75);
    p.drawImage(0, 0, picture);
    return out;
}

bool BlockFaceInk(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
}

// The strokes: the groups of ink pixels that touch along an edge.
int BlockFaceStrokes(const QImage& image)
{
    std::vector<char> seen(std::size_t(image.width() * image.height()), 0);
    int strokes = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!BlockFaceInk(image, x, y) || seen[std::size_t(y * image.width() + x)])
                continue;
            ++strokes;
            std::vector<std::pair<int, int>> open{{x, y}};
            seen[std::size_t(y * image.width() + x)] = 1;
            while (!open.empty()) {
                const auto [cx, cy] = open.back();
                open.pop_back();
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height() || !BlockFaceInk(image, nx, ny))
                        continue;
                    char& mark = seen[std::size_t(ny * image.width() + nx)];
                    if (!mark) {
                        mark = 1;
                        open.emplace_back(nx, ny);
                    }
                }
            }
        }
    return strokes;
}

// The ink of the image cut to its bounding box, as text, so that two drawings can be compared
// wherever they lie.
std::string BlockFaceShape(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (BlockFaceInk(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    std::string shape;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x)
            shape += BlockFaceInk(image, x, y) ? '#' : '.';
        shape += '\n';
    }
    return shape;
}

} // namespace

TEST_F(PartBlockFaceTest, KeepsEveryStrokeOfEveryGlyphAtTheViewsDefaultZoomInEveryPixelPhase)
{
    ASSERT_TRUE(m_loaded) << m_loadError;
    for (std::size_t i = 0; i < kBlockFaceGlyphs.size(); ++i)
        for (int phase = 0; phase < 16; ++phase) {
            const QImage drawn = Glyph(i, phase);
            ASSERT_FALSE(drawn.isNull());
            const int strokes = BlockFaceStrokes(drawn);
            EXPECT_GT(strokes, 0) << kBlockFaceGlyphs[i];
            EXPECT_EQ(BlockFaceStrokes(BlockFaceAtViewZoom(drawn)), strokes)
                << "glyph " << kBlockFaceGlyphs[i] << ", phase " << phase;
        }
}

TEST_F(PartBlockFaceTest, KeepsEveryGlyphUnlikeEveryOtherAtTheViewsDefaultZoomInEveryPixelPhase)
{
    ASSERT_TRUE(m_loaded) << m_loadError;
    for (int phase = 0; phase < 16; ++phase) {
        std::map<std::string, char> shapes;
        for (std::size_t i = 0; i < kBlockFaceGlyphs.size(); ++i) {
            const QImage drawn = Glyph(i, phase);
            ASSERT_FALSE(drawn.isNull());
            const auto [at, added] = shapes.emplace(BlockFaceShape(BlockFaceAtViewZoom(drawn)), kBlockFaceGlyphs[i]);
            EXPECT_TRUE(added) << kBlockFaceGlyphs[i] << " reads as " << at->second << " at phase " << phase;
        }
    }
}
