// The built part pictures: every picture a part kind can load is in the install folder's data folder,
// decodes with the program's own GIF reader and has its kind's size. A second test lays every
// picture of every kind in every state out on sheets in the build folder, for a person to look at: at
// 100 % and at the wiring view's default zoom of 75 %.
#include "tests/support/QtTestApp.h"
#include "wiring/objects/GifReader.h"
#include "wiring/parts/PartKindTable.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kPartPicturesData = std::string(ZARVO_BUILD_INSTALL_DIR) + "/data/";

// The row whose own stem a picture name has ("AC_Power_RS_01.kgb" -> the row of AC_Power_RS).
const SPartKindRow* PartPicturesOwnerRow(const std::string& name)
{
    for (const SPartKindRow& row : AllPartKindRows()) {
        const std::string stem = row.stem;
        if (name.size() == stem.size() + 7 && name.compare(0, stem.size() + 1, stem + "_") == 0)
            return &row;
    }
    return nullptr;
}

QImage PartPicturesLoad(const std::string& name, std::string& error)
{
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = GIFRead(error, kPartPicturesData + name, width, height);
    if (rgb.empty())
        return {};
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = rgb.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            image.setPixel(x, y, white ? 0 : qRgb(p[0], p[1], p[2]));
        }
    return image;
}

struct SPartPicturesCell {
    std::string label;
    QImage image;
};

// Lays the cells out in rows on a tinted ground, each picture drawn at zoom under its label.
bool PartPicturesWriteSheet(const std::vector<SPartPicturesCell>& cells, double zoom, const std::string& out)
{
    const int sheetWidth = 2000, gap = 8, labelHeight = 14;
    const auto scaled = [zoom](int v) { return int(v * zoom + 0.5); };
    int x = gap, y = gap, lineHeight = 0;
    std::vector<QPoint> at;
    for (const SPartPicturesCell& cell : cells) {
        const int w = std::max(cell.image.isNull() ? 60 : scaled(cell.image.width()), 150);
        const int h = (cell.image.isNull() ? 60 : scaled(cell.image.height())) + labelHeight;
        if (x + w > sheetWidth) {
            x = gap;
            y += lineHeight + gap;
            lineHeight = 0;
        }
        at.emplace_back(x, y);
        x += w + gap;
        lineHeight = std::max(lineHeight, h);
    }
    QImage sheet(sheetWidth, y + lineHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0xdc, 0xe4, 0xec));
    {
        QPainter p(&sheet);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        p.setFont(font);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            p.setPen(Qt::black);
            p.drawText(QRect(at[i].x(), at[i].y(), 400, labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(cells[i].label));
            const QPoint topLeft(at[i].x(), at[i].y() + labelHeight);
            if (cells[i].image.isNull()) {
                p.fillRect(QRect(topLeft, QSize(60, 60)), Qt::red);
                continue;
            }
            p.save();
            p.translate(topLeft);
            p.scale(zoom, zoom);
            p.drawImage(0, 0, cells[i].image);
            p.restore();
        }
    }
    return sheet.save(QString::fromStdString(out));
}

} // namespace

TEST(PartPictures, EveryPictureAKindCanLoadIsBuiltAtItsKindsSize)
{
    std::set<std::string> names;
    for (const SPartKindRow& row : AllPartKindRows()) {
        for (const int n : row.pictures)
            names.insert(PartPictureName(row.stem, n));
        for (const SPartStateRow& state : row.states)
            if (state.picture >= 0)
                names.insert(PartPictureName(row.stem, state.picture));
        if (*row.defaultPicture)
            names.insert(row.defaultPicture);
    }
    for (const std::string& name : names) {
        const SPartKindRow* owner = PartPicturesOwnerRow(name);
        ASSERT_NE(owner, nullptr) << name << " belongs to no kind's stem";
        std::string error;
        int width = 0, height = 0;
        const std::vector<std::uint8_t> rgb = GIFRead(error, kPartPicturesData + name, width, height);
        ASSERT_FALSE(rgb.empty()) << name << ": " << error;
        EXPECT_EQ(width, owner->width) << name;
        EXPECT_EQ(height, owner->height) << name;
    }
}

TEST(PartPictures, WritesTheContactSheetOfEveryKindInEveryState)
{
    EnsureQtApplication();
    // One cell per state (and per picture no state shows), on a tinted ground so that the
    // transparent white shows as holes.
    std::vector<SPartPicturesCell> cells;
    for (const SPartKindRow& row : AllPartKindRows()) {
        std::set<int> shown;
        for (const SPartStateRow& state : row.states) {
            if (state.picture < 0)
                continue;
            shown.insert(state.picture);
            const std::string name = PartPictureName(row.stem, state.picture);
            std::string error;
            cells.push_back(
                {std::to_string(row.kind) + " s" + std::to_string(state.state) + " " + name.substr(0, name.size() - 4),
                 PartPicturesLoad(name, error)});
        }
        for (const int n : row.pictures)
            if (!shown.count(n)) {
                const std::string name = PartPictureName(row.stem, n);
                std::string error;
                cells.push_back(
                    {std::to_string(row.kind) + " " + name.substr(0, name.size() - 4), PartPicturesLoad(name, error)});
            }
    }
    // At 100 %, and at the wiring view's default zoom of 75 %, scaled as the view scales a part
    // (nearest pixel, no smoothing), so that what a learner can read there can be judged here.
    for (const auto& [zoom, file] : {std::pair{1.0, "part_pictures.png"}, std::pair{0.75, "part_pictures_75.png"}}) {
        const std::string out = (std::filesystem::path(ZARVO_BINARY_DIR) / file).string();
        ASSERT_TRUE(PartPicturesWriteSheet(cells, zoom, out)) << out;
        EXPECT_TRUE(std::filesystem::exists(out));
    }
}
