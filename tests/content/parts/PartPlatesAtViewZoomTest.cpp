// The terminal names and plate marks of every part picture, read as the wiring view shows them at
// its default 75 %: the view drops one pixel row and column in four, and which ones depends on where
// the part lies on the page, so each name is read at every position modulo 4 in both directions.
// A name reads right when the pixels round it that look like its ink are exactly those of the name
// drawn alone on its plate: a housing edge, a screw or a window frame that comes within reach of a
// dropped gap turns "MC" into "MD" and "A1" into "R1" at some positions and not at others.
#include "content/parts/gen/CPartPictureScript.h"
#include "content/parts/gen/PartPictureRow.h"
#include "tests/support/QtTestApp.h"
#include "wiring/parts/PartKindTable.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The picture at 75 % with its top-left corner at (left, top) of the page, drawn as the wiring view
// draws a part (CDibImage::DrawMasked under the view's scale): nearest pixel, white left out.
QImage PlatesAtViewZoom(const QImage& picture, int left, int top)
{
    QImage page(int(std::ceil((picture.width() + 4) * 0.75)) + 2, int(std::ceil((picture.height() + 4) * 0.75)) + 2,
                QImage::Format_RGB32);
    page.fill(Qt::white);
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu)
                line[x] = 0;
    }
    QPainter p(&page);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setTransform(QTransform(0.75, 0, 0, 0.75, 0, 0));
    p.drawImage(QRect(left, top, picture.width(), picture.height()), masked, masked.rect());
    return page;
}

// The pixels of the page a text's box covers at 75 % with the part at (left, top).
QRect PlatesShownBox(QSize size, const SPartPictureText& text, int left, int top)
{
    QImage box(size, QImage::Format_RGB32);
    box.fill(Qt::white);
    {
        QPainter p(&box);
        p.fillRect(QRect(text.x, text.y, text.w, text.h), Qt::black);
    }
    const QImage shown = PlatesAtViewZoom(box, left, top);
    QRect covered;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) == 0)
                covered |= QRect(x, y, 1, 1);
    return covered;
}

int PlatesDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// The plate under a text: the commonest colour inside its box that is not the text's own.
QRgb PlatesGround(const QImage& picture, const SPartPictureText& text)
{
    std::map<QRgb, int> counts;
    for (int y = text.y; y < text.y + text.h; ++y)
        for (int x = text.x; x < text.x + text.w; ++x)
            if (picture.rect().contains(x, y) && (picture.pixel(x, y) & 0xFFFFFFu) != (text.colour & 0xFFFFFFu))
                ++counts[picture.pixel(x, y) | 0xFF000000u];
    QRgb ground = qRgb(255, 255, 255);
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            ground = colour;
        }
    return ground;
}

struct SPlatesFinding {
    std::string where;
    std::string what;
};

// Reads one text of one picture at 100 % and at every position of the view's 75 %.
// shown holds the picture at 75 % at each position, (row mod 4) * 4 + (column mod 4).
void PlatesReadText(const QImage& picture, const std::vector<QImage>& shown, const SPartPictureText& text,
                    const std::string& where, std::vector<SPlatesFinding>& findings)
{
    const QRgb ink = text.colour | 0xFF000000u;
    const QRgb ground = PlatesGround(picture, text);
    int covered = 0;
    QImage alone(picture.size(), QImage::Format_RGB32);
    alone.fill(ground);
    for (int y = text.y; y < text.y + text.h; ++y)
        for (int x = text.x; x < text.x + text.w; ++x)
            if (picture.rect().contains(x, y) && (picture.pixel(x, y) | 0xFF000000u) == ink) {
                ++covered;
                alone.setPixel(x, y, ink);
            }
    if (covered != text.inkPixels) {
        findings.push_back({where, "\"" + text.text + "\" shows " + std::to_string(covered) + " of its " +
                                       std::to_string(text.inkPixels) + " pixels at 100 %"});
        return;
    }
    const auto looksLikeInk = [&](QRgb c) { return PlatesDistance(c, ink) < PlatesDistance(c, ground); };
    for (int oy = 0; oy < 4; ++oy)
        for (int ox = 0; ox < 4; ++ox) {
            const QImage& real = shown[std::size_t(oy * 4 + ox)];
            const QImage ideal = PlatesAtViewZoom(alone, ox, oy);
            // The pixels the text's box becomes, and one more all round: whatever looks like ink
            // there touches the text.
            const QRect box = PlatesShownBox(picture.size(), text, ox, oy);
            const int left = box.left() - 1, top = box.top() - 1;
            const int right = box.right() + 2, bottom = box.bottom() + 2;
            int wrong = 0;
            for (int y = std::max(top, 0); y < std::min(bottom, real.height()); ++y)
                for (int x = std::max(left, 0); x < std::min(right, real.width()); ++x)
                    if (looksLikeInk(real.pixel(x, y)) != looksLikeInk(ideal.pixel(x, y)))
                        ++wrong;
            if (wrong > 0) {
                findings.push_back({where, "\"" + text.text + "\" at position " + std::to_string(ox) + "," +
                                               std::to_string(oy) + " mod 4: " + std::to_string(wrong) +
                                               " pixels round it look like its ink"});
                return; // one position is enough to show a name
            }
        }
}

} // namespace

TEST(PartPlates, EveryTerminalNameAndPlateMarkReadsAtTheViewsDefaultZoomWhereverThePartLies)
{
    EnsureQtApplication();
    const std::string kinds = std::string(ZARVO_SOURCE_DIR) + "/content/parts/kinds/";
    const std::string lib = std::string(ZARVO_SOURCE_DIR) + "/content/parts/lib";
    // Each stem once, with every picture any of its kinds shows.
    std::map<std::string, std::pair<const SPartKindRow*, std::set<int>>> stems;
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!row.stem || !*row.stem || !std::filesystem::exists(kinds + row.stem + ".lua"))
            continue;
        auto& [first, pictures] = stems[row.stem];
        if (!first)
            first = &row;
        pictures.insert(row.pictures.begin(), row.pictures.end());
        for (const SPartStateRow& state : row.states)
            if (state.picture >= 0)
                pictures.insert(state.picture);
    }
    ASSERT_FALSE(stems.empty());
    std::vector<SPlatesFinding> findings;
    int texts = 0;
    for (const auto& [stem, work] : stems) {
        CPartPictureScript script;
        std::string error;
        ASSERT_TRUE(script.Load(kinds + stem + ".lua", lib, error)) << error;
        SPartPictureRow row = ToPictureRow(*work.first);
        row.pictures.assign(work.second.begin(), work.second.end());
        for (const int n : work.second) {
            if (n == 0)
                continue; // the damaged picture is crossed out on purpose
            const QImage picture = script.Draw(row, n, error);
            ASSERT_FALSE(picture.isNull()) << stem << " " << n << ": " << error;
            std::vector<QImage> shown;
            for (int at = 0; at < 16; ++at)
                shown.push_back(PlatesAtViewZoom(picture, at % 4, at / 4));
            for (const SPartPictureText& text : script.GetBlockTexts()) {
                ++texts;
                PlatesReadText(picture, shown, text, stem + "_" + std::to_string(n), findings);
            }
        }
    }
    EXPECT_GT(texts, 300);
    std::ostringstream told;
    for (const SPlatesFinding& f : findings)
        told << "\n  " << f.where << ": " << f.what;
    EXPECT_TRUE(findings.empty()) << findings.size() << " of " << texts << " texts misread:" << told.str();
}
