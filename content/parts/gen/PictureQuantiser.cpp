/*
 * Counts the picture's colours, builds a palette with white at entry 0 and the others by falling
 * frequency, then writes one palette index per pixel. The same map serves kept colours and, once
 * matched, dropped ones.
 */
#include "content/parts/gen/PictureQuantiser.h"

#include <QImage>

#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::uint32_t kQuantiserWhite = 0xFFFFFFu;

// Weighted squared distance: a difference of 10 counts 300 in red, 400 in green and 200 in blue.
// The maximum, 9 x 255 x 255 = 585225, fits an int.
int QuantiserDistance(std::uint32_t a, std::uint32_t b)
{
    const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
    const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
    const int db = int(a & 0xFF) - int(b & 0xFF);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

} // namespace

SGifPicture QuantisePartPicture(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    SGifPicture out;
    out.width = image.width();
    out.height = image.height();
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] & 0xFFFFFFu];
    }
    // White has its fixed entry, so it must not also take one of the 255 ranked places.
    counts.erase(kQuantiserWhite);
    std::vector<std::pair<std::uint32_t, std::size_t>> colours(counts.begin(), counts.end());
    // Most frequent first; ties by colour, so the palette does not depend on the hash order.
    std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // With white this makes 256 entries, the most an 8-bit index can name. Of 300 non-white
    // colours, the 45 rarest are dropped.
    if (colours.size() > 255)
        colours.resize(255);
    out.palette.push_back(kQuantiserWhite);
    out.transparentIndex = 0;
    std::unordered_map<std::uint32_t, std::uint8_t> index{{kQuantiserWhite, 0}};
    for (const auto& [colour, count] : colours) {
        index.emplace(colour, std::uint8_t(out.palette.size()));
        out.palette.push_back(colour);
    }
    out.indices.resize(std::size_t(out.width) * std::size_t(out.height));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t c = line[x] & 0xFFFFFFu;
            auto it = index.find(c);
            // Only a dropped colour gets here, so the palette is full and entry 1 exists. On equal
            // distance the lower entry, the more frequent colour, wins.
            if (it == index.end()) {
                // Nearest kept colour, never white (entry 0).
                std::size_t best = 1;
                for (std::size_t i = 2; i < out.palette.size(); ++i)
                    if (QuantiserDistance(c, out.palette[i]) < QuantiserDistance(c, out.palette[best]))
                        best = i;
                // Remembered, so the palette is searched once per dropped colour, not once per
                // pixel.
                it = index.emplace(c, std::uint8_t(best)).first;
            }
            out.indices[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = it->second;
        }
    }
    return out;
}
