// Pictures: choosing the decoder, BMP, JPEG and TIFF files good and bad, quarter turns, and drawing
// with white transparent.
#include "PictureFixtures.h"

#include "wiring/objects/CDibImage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

using namespace fixtures;

namespace {
// A folder of its own per test program run, removed at the end.
class TempFolder {
public:
    // The process id keeps two runs at the same time apart, and the counter keeps apart several
    // folders made within one run. Because s_count is read and then raised, the first folder ends
    // in -0 and the next in -1.
    TempFolder()
    {
        m_path = std::filesystem::temp_directory_path() /
                 ("zarvo-pictures-" + std::to_string(::getpid()) + "-" + std::to_string(s_count++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    // Only joins the names and creates nothing on disk, so a name with a folder in it, such as
    // pics.bmp/lamp.gif, needs that folder made first.
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    static inline int s_count = 0;
    std::filesystem::path m_path;
};

// Red where x < y, else a colour made from the position: every pixel tells where it came from.
std::uint32_t Pattern(int x, int y)
{
    // Green carries x * 20 and blue y * 30, so (3, 1) gives 0x003C1E. Swapped axes or channels
    // change the colour. Green stays within its byte only up to x = 12 (240); at x = 13 it would
    // be 260 and carry into red, so pictures using this pattern must be no wider than 13.
    return x < y ? 0xFF0000u : std::uint32_t(0x000100 * (x * 20) + y * 30);
}

// The fixtures write colours as 0xRRGGBB while a COLORREF keeps red in the lowest byte, so
// 0x123456 becomes 0x00563412. Expected values must pass through here before they are compared
// with GetPixel.
COLORREF Ref(std::uint32_t rgb)
{
    return RGB(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
}

// Two pixels, white and then blue. Its width of 2 against the 3 of SmallBmp lets a test tell from
// the width alone which picture was loaded.
std::vector<std::uint8_t> SmallGif()
{
    GifFile f;
    f.globalTable = {0xFFFFFF, 0x0000FF};
    GifImage img;
    img.width = 2;
    img.height = 1;
    img.indices = {0, 1};
    f.images.push_back(img);
    return WriteGif(f);
}

std::vector<std::uint8_t> SmallBmp()
{
    BmpFile b;
    b.width = 3;
    b.height = 2;
    b.pixel = Pattern;
    return WriteBmp(b);
}
} // namespace

TEST(DibImage, ChoosesTheDecoderByTheFinalExtension)
{
    TempFolder dir;
    // Made before the loop because one case writes its file inside this folder. The folder's own
    // name ends in .bmp, so a search for the extension anywhere in the path would pick the wrong
    // decoder.
    std::filesystem::create_directories(dir.Path("pics.bmp"));
    // The loads column serves twice: as the expected return value and, when 0, as the expectation
    // that the image is empty. The width of 1 in the refused cases is what an empty image reports,
    // not a size read from the file.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int loads;
        int width;
    } cases[] = {
        {"lamp.kgb", SmallGif(), 1, 2},
        {"lamp.KGB", SmallGif(), 1, 2},
        {"lamp.gif", SmallGif(), 1, 2},
        {"pics.bmp/lamp.gif", SmallGif(), 1, 2}, // a folder named like a picture decides nothing
        {"switch.jpg.bmp", SmallBmp(), 1, 3},
        {"switch.bmp", SmallBmp(), 1, 3},
        {"switch.gif", SmallBmp(), 0, 1}, // the bytes must be what the name says
        {"switch", SmallBmp(), 0, 1},
        {"switch.png", SmallBmp(), 0, 1},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path(c.name);
        ASSERT_TRUE(WriteFile(path, c.bytes)) << c.name;
        // A new image for each case, so a refused load cannot pass or fail on a picture left by
        // the case before.
        CDibImage image;
        EXPECT_EQ(image.LoadFromFile(path), c.loads) << c.name;
        EXPECT_EQ(image.IsEmpty(), c.loads == 0) << c.name;
        EXPECT_EQ(image.GetWidth(), c.width) << c.name;
    }
    // An absent file is reported by the same 0 as bytes that do not decode.
    CDibImage missing;
    EXPECT_EQ(missing.LoadFromFile(dir.Path("absent.kgb")), 0);
}

TEST(DibImage, LoadsGifAsTwentyFourBitsBlueGreenRed)
{
    CDibImage image;
    const std::vector<std::uint8_t> bytes = SmallGif();
    ASSERT_EQ(image.LoadFromMemory(bytes.data(), bytes.size(), "kgb"), 1);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(image.GetPixel(1, 0), RGB(0, 0, 255));
    // At three bytes per pixel the second pixel starts at byte 3, so byte 3 is its blue and byte 5
    // its red. GetPixel hides this order, which is why the raw row is read as well.
    const std::uint8_t* row = image.RowPointer(0);
    EXPECT_EQ(row[3], 255); // blue first
    EXPECT_EQ(row[5], 0);
}

TEST(DibImage, LoadsBmpOfEveryDepthAndLayout)
{
    // All sixteen entries differ, so an index that is off by one shows as a wrong colour.
    const std::vector<std::uint32_t> palette16 = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF,
                                                  0x808080, 0x010101, 0x020202, 0x030303, 0x040404, 0x050505,
                                                  0x060606, 0x070707, 0x080808, 0x090909};
    // Each row is shifted by two entries against the one above, so rows read in the wrong order
    // show up. For example (12, 4) gives 20 % 16 = 4, which is 0x123456.
    auto index = [](int x, int y) { return std::uint32_t((x + 2 * y) % 16); };
    // The depth in the file and the depth in memory are separate columns: 32 bits are reduced to
    // 24, and 4 and 1 bits are widened to 8, so that a pixel is a whole number of bytes.
    const struct {
        const char* name;
        int bits;
        bool topDown;
        bool core;
        int expectBits;
    } cases[] = {
        {"24 bits", 24, false, false, 24},
        {"24 bits top-down", 24, true, false, 24},
        {"32 bits", 32, false, false, 24},
        {"8 bits", 8, false, false, 8},
        {"4 bits", 4, false, false, 8},
        {"1 bit", 1, false, false, 8},
        {"8 bits core header", 8, false, true, 8},
        {"24 bits core header", 24, false, true, 24},
    };
    for (const auto& c : cases) {
        BmpFile b;
        // BMP rows are padded to a multiple of 4 bytes. At 13 pixels, 24 bits take 39 bytes padded
        // to 40, 8 bits 13 to 16, 4 bits 7 to 8 and 1 bit 2 to 4.
        b.width = 13; // odd widths show row padding faults
        b.height = 5;
        b.bits = c.bits;
        b.topDown = c.topDown;
        b.coreHeader = c.core;
        b.palette = palette16;
        // Up to 8 bits the callback returns an index into the palette, above that a colour. With 1
        // bit the index is masked to 0 or 1, so only the first two entries, black and red, are
        // used.
        if (c.bits <= 8)
            b.pixel = [&](int x, int y) { return c.bits == 1 ? index(x, y) & 1 : index(x, y); };
        else
            b.pixel = Pattern;
        const std::vector<std::uint8_t> bytes = WriteBmp(b);
        CDibImage image;
        ASSERT_EQ(image.LoadBmp(bytes.data(), bytes.size()), 1) << c.name;
        EXPECT_EQ(image.GetBitCount(), c.expectBits) << c.name;
        ASSERT_EQ(image.GetWidth(), 13);
        ASSERT_EQ(image.GetHeight(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 13; ++x) {
                // The expectation calls the same callback that filled the file, so for palette
                // pictures it goes index first, then colour, just as the loader must.
                const std::uint32_t want = c.bits <= 8 ? palette16[b.pixel(x, y)] : Pattern(x, y);
                ASSERT_EQ(image.GetPixel(x, y), Ref(want)) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(DibImage, RefusesBmpWhoseHeaderDoesNotFitItsData)
{
    const std::vector<std::uint8_t> good = SmallBmp();
    // Overwrites bytes in a copy of the good file without changing its length, so each patched
    // case differs from a file that loads only in the named field.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> v = good;
        std::copy(bytes.begin(), bytes.end(), v.begin() + std::ptrdiff_t(at));
        return v;
    };
    // BMP numbers are stored lowest byte first: 16385, which is 0x4001, becomes 01 40 00 00.
    auto le32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                         std::uint8_t(v >> 24)};
    };
    // The file header is 14 bytes long, so 14 + n is offset n in the info header: 4 is the width,
    // 8 the height, 12 the planes, 14 the bits per pixel and 16 the compression. Offset 2 is the
    // file size. A height of 3 asks for one row more than the two the data holds.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no BM", patched(0, {'M', 'B'})},
        {"claims more than the file", patched(2, le32(std::uint32_t(good.size() + 1)))},
        {"rows beyond the data", patched(14 + 8, le32(3))},
        {"width 0", patched(14 + 4, le32(0))},
        {"width beyond 16384", patched(14 + 4, le32(16385))},
        {"height beyond the pixel limit", patched(14 + 8, le32(0x7FFFFFFF))},
        {"7 bits per pixel", patched(14 + 14, {7, 0})},
        {"run-length compressed", patched(14 + 16, le32(1))},
        {"two planes", patched(14 + 12, {2, 0})},
        {"unknown header size", patched(14, le32(20))},
        {"cut inside the rows", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
    };
    for (const auto& c : cases) {
        CDibImage image;
        EXPECT_EQ(image.LoadFromMemory(c.bytes.data(), c.bytes.size(), "bmp"), 0) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
    // Bit-field masks where a short header says they are, past the end of the data.
    BmpFile masked;
    masked.bits = 32;
    masked.pixel = [](int, int) { return 0xFFFFFFu; };
    std::vector<std::uint8_t> fields = WriteBmp(masked);
    fields[14] = 44;     // header size 44
    fields[14 + 16] = 3; // bit fields
    CDibImage shortMasks;
    EXPECT_EQ(shortMasks.LoadBmp(fields.data(), fields.size()), 0);
    BmpFile many;
    many.bits = 8;
    // Each pixel uses index 0, so no large index in the rows can be the cause of the refusal; the
    // colour count patched below is.
    many.pixel = [](int, int) { return 0u; };
    std::vector<std::uint8_t> bytes = WriteBmp(many);
    bytes[14 + 32] = 0x01; // 257 colours in an 8-bit table
    bytes[14 + 33] = 0x01;
    CDibImage image;
    EXPECT_EQ(image.LoadBmp(bytes.data(), bytes.size()), 0);
}

TEST(DibImage, LoadsColourJpegWithAtMost128Colours)
{
    // Four quadrants of plain colours plus a gradient: after quantising, each quadrant keeps its hue.
    auto pixel = [](int x, int y) -> std::uint32_t {
        if (y < 32)
            return x < 32 ? 0xE00000u : 0x00E000u;
        // In this quadrant red runs from 128 to 252 with x and green from 64 to 126 with y, which
        // makes 32 x 32 = 1024 different colours before compression. Without it the picture would
        // have too few colours to test the limit of 128.
        return x < 32 ? 0x0000E0u : std::uint32_t((x * 4) << 16 | (y * 2) << 8 | 0x40);
    };
    const std::vector<std::uint8_t> bytes = WriteJpeg(64, 64, false, pixel);
    CDibImage image;
    ASSERT_EQ(image.LoadFromMemory(bytes.data(), bytes.size(), "jpg"), 1);
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetWidth(), 64);
    std::set<COLORREF> colours;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            colours.insert(image.GetPixel(x, y));
    EXPECT_LE(colours.size(), 128u);
    // The sample points lie well inside their quadrants, at least 18 pixels from the borders at
    // 32, where JPEG may mix neighbouring colours. The bounds are wide for the same reason: 224
    // went in, and anything above 150 passes.
    const COLORREF red = image.GetPixel(10, 10);
    const COLORREF green = image.GetPixel(50, 10);
    const COLORREF blue = image.GetPixel(10, 50);
    EXPECT_GT(GetRValue(red), 150);
    EXPECT_LT(GetGValue(red), 100);
    EXPECT_GT(GetGValue(green), 150);
    EXPECT_LT(GetRValue(green), 100);
    EXPECT_GT(GetBValue(blue), 150);
    EXPECT_LT(GetRValue(blue), 100);
}

TEST(DibImage, LoadsGreyJpegAsEightBitsWithTheGreyRamp)
{
    // The grey rises by 6 per column and ends at 39 * 6 = 234, so it stays within a byte.
    const std::vector<std::uint8_t> bytes = WriteJpeg(40, 16, true, [](int x, int) { return std::uint32_t(x * 6); });
    CDibImage image;
    ASSERT_EQ(image.LoadFromMemory(bytes.data(), bytes.size(), "JPG"), 1);
    ASSERT_EQ(image.GetBitCount(), 8);
    // Steps of 7 visit columns 0 to 35 and so touch each of the five 8-pixel blocks across the
    // picture.
    for (int x = 0; x < 40; x += 7) {
        // The byte in the row is an index into the colour table. With a grey ramp the index equals
        // the grey, so GetPixel, which goes through the table, must give the same value in all
        // three channels.
        const int value = image.RowPointer(8)[x];
        EXPECT_NEAR(value, x * 6, 6) << x;
        EXPECT_EQ(image.GetPixel(x, 8), RGB(value, value, value)) << "grey ramp at " << x;
    }
}

TEST(DibImage, LeavesNoHalfPictureAfterABrokenJpeg)
{
    // libjpeg finishes a picture whose data merely stops (grey below), but an error in the middle
    // must leave nothing: the picture is whole or empty, never half made.
    const std::vector<std::uint8_t> good = WriteJpeg(64, 64, false, [](int x, int y) { return std::uint32_t(x * y); });
    std::vector<std::vector<std::uint8_t>> inputs;
    // The cuts run from no bytes at all, through the bare start marker (2 bytes), to half of the
    // file.
    for (std::size_t cut : {std::size_t(0), std::size_t(2), std::size_t(10), std::size_t(100), good.size() / 2})
        inputs.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(cut));
    // The first 150 bytes stay intact and the damage begins behind them, from every third byte to
    // every fiftieth.
    for (std::size_t step : {3u, 7u, 50u}) {
        std::vector<std::uint8_t> garbage = good;
        for (std::size_t i = 150; i < garbage.size(); i += step)
            garbage[i] = 0xFF;
        inputs.push_back(garbage);
    }
    int refused = 0;
    for (const auto& bytes : inputs) {
        CDibImage image;
        // Whether a given input loads is left open, since libjpeg repairs some of them. What must
        // hold is that the result and the image agree: 0 goes with an empty image, and success
        // with the full 64 x 64.
        const int ok = image.LoadJpeg(bytes.data(), bytes.size());
        EXPECT_EQ(image.IsEmpty(), ok == 0);
        if (ok) {
            EXPECT_EQ(image.GetWidth(), 64);
            EXPECT_EQ(image.GetHeight(), 64);
        }
        refused += ok == 0;
    }
    EXPECT_GE(refused, 3); // at least the cuts inside the header
}

TEST(DibImage, LoadsTheTiffLayoutsItAccepts)
{
    // RGB: exact pixels in blue, green, red order.
    TiffFile rgb;
    rgb.width = 5;
    rgb.height = 3;
    for (int y = 0; y < 3; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t c = Pattern(x, y);
            // TIFF stores red first, the reverse of the order in memory, so a loader that copied
            // the rows unchanged would swap red and blue here.
            row.insert(row.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
        }
        rgb.rows.push_back(row);
    }
    std::vector<std::uint8_t> bytes = WriteTiffBytes(rgb);
    CDibImage image;
    ASSERT_EQ(image.LoadFromMemory(bytes.data(), bytes.size(), "tif"), 1);
    EXPECT_EQ(image.GetBitCount(), 24);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image.GetPixel(x, y), Ref(Pattern(x, y)));

    // Bilevel: value 0 where the file's bit is 1, 255 where it is 0.
    TiffFile bilevel;
    bilevel.width = 10;
    bilevel.height = 2;
    // Photometric 0 means that 0 is white, so a set bit is black.
    bilevel.photometric = 0;
    bilevel.bitsPerSample = 1;
    bilevel.samples = 1;
    // Ten pixels take two bytes, and the last six bits are padding. 0xA0 0x40 reads 1010 0000 01,
    // which makes pixels 0, 2 and 9 black, as row0 below expects.
    bilevel.rows = {{0xA0, 0x40}, {0x00, 0xC0}};
    bytes = WriteTiffBytes(bilevel);
    CDibImage bw;
    ASSERT_EQ(bw.LoadFromMemory(bytes.data(), bytes.size(), "tiff"), 1);
    ASSERT_EQ(bw.GetBitCount(), 8);
    const std::uint8_t row0[10] = {0, 255, 0, 255, 255, 255, 255, 255, 255, 0};
    const std::uint8_t row1[10] = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(bw.RowPointer(0)[x], row0[x]) << x;
        EXPECT_EQ(bw.RowPointer(1)[x], row1[x]) << x;
    }

    // Palette with 16-bit colour map entries: each scaled by 255 / 65535.
    TiffFile pal;
    pal.width = 4;
    pal.height = 1;
    pal.photometric = 3;
    pal.samples = 1;
    pal.bitsPerSample = 8;
    // An 8-bit palette has 256 entries in each of its three colour tables. Each table then gets
    // one non-zero entry at an index of its own, so mixed-up channels cannot go unnoticed.
    pal.colormapRed.assign(256, 0);
    pal.colormapGreen.assign(256, 0);
    pal.colormapBlue.assign(256, 0);
    pal.colormapRed[1] = 65535;
    pal.colormapGreen[2] = 32896; // 32896 × 255 / 65535 = 128
    pal.colormapBlue[3] = 257;    // 1
    pal.rows = {{0, 1, 2, 3}};
    bytes = WriteTiffBytes(pal);
    CDibImage p;
    ASSERT_EQ(p.LoadFromMemory(bytes.data(), bytes.size(), "tif"), 1);
    EXPECT_EQ(p.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(p.GetPixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(p.GetPixel(2, 0), RGB(0, 128, 0));
    EXPECT_EQ(p.GetPixel(3, 0), RGB(0, 0, 1));

    // 8-bit grey, black is zero, in strips of 2 rows over 5 rows.
    TiffFile grey;
    grey.width = 3;
    grey.height = 5;
    grey.photometric = 1;
    grey.samples = 1;
    // Five rows do not divide evenly by two, so the last strip holds a single row. Each row starts
    // 50 higher than the one before, which makes a misplaced strip visible.
    for (int y = 0; y < 5; ++y)
        grey.rows.push_back({std::uint8_t(y * 50), std::uint8_t(y * 50 + 1), std::uint8_t(y * 50 + 2)});
    bytes = WriteTiffBytes(grey);
    CDibImage g;
    ASSERT_EQ(g.LoadFromMemory(bytes.data(), bytes.size(), "tif"), 1);
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(g.GetPixel(2, y), RGB(y * 50 + 2, y * 50 + 2, y * 50 + 2)) << y;
}

TEST(DibImage, RefusesTiffLayoutsThatDoNotFit)
{
    auto make = [](int photometric, int bits, int samples, int planar, bool tiled) {
        TiffFile f;
        f.width = 4;
        f.height = 2;
        f.photometric = photometric;
        f.bitsPerSample = bits;
        f.samples = samples;
        f.planar = planar;
        f.tiled = tiled;
        // Bits are rounded up to whole bytes. With planar 2 a row holds one sample per pixel: 4
        // bytes for 8-bit RGB, against 12 when the three samples lie together.
        const int rowBytes = (4 * bits * (planar == 2 ? 1 : samples) + 7) / 8;
        // Separate planes need their own set of rows, so RGB in planes gets 3 x 2 = 6 rows instead
        // of 2.
        const int planes = planar == 2 ? samples : 1;
        for (int i = 0; i < 2 * planes; ++i)
            f.rows.push_back(std::vector<std::uint8_t>(std::size_t(rowBytes), 0x55));
        return WriteTiffBytes(f);
    };
    // The last case begins like a TIFF, with the byte order mark and 42, but stops after 6 of the
    // 8 header bytes, in the middle of the offset to the first directory.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"16-bit grey", make(1, 16, 1, 1, false)},  {"RGB with alpha", make(2, 8, 4, 1, false)},
        {"RGB in planes", make(2, 8, 3, 2, false)}, {"16-bit RGB", make(2, 16, 3, 1, false)},
        {"tiled", make(2, 8, 3, 1, true)},          {"not a TIFF", std::vector<std::uint8_t>{'I', 'I', 42, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        // If the writer failed to produce a file, the loader would refuse the empty bytes and the
        // case would pass without testing its layout.
        ASSERT_FALSE(c.bytes.empty() && std::string(c.name) != "not a TIFF") << c.name;
        CDibImage image;
        EXPECT_EQ(image.LoadFromMemory(c.bytes.data(), c.bytes.size(), "tif"), 0) << c.name;
        EXPECT_TRUE(image.IsEmpty()) << c.name;
    }
}

TEST(DibImage, TurnsATenByFourPictureEitherWay)
{
    for (int bits : {24, 8}) {
        CDibImage image;
        ASSERT_EQ(image.Create(10, 4, bits), 1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                std::uint8_t* p = image.RowPointer(y) + (bits / 8) * x;
                // The values run from 0 to 39, so each pixel can be recognised after the turn. At
                // 24 bits only the blue byte carries the value.
                p[0] = std::uint8_t(10 * y + x); // a value per pixel
                if (bits == 24)
                    p[1] = p[2] = 0;
            }
        CDibImage right;
        // Each turn works on its own copy, so the left turn also starts from the unturned picture.
        right.CopyFrom(image);
        ASSERT_EQ(right.MakeBackup(), 1);
        ASSERT_EQ(CDibRotator(right).RotateRight(), 1);
        ASSERT_EQ(right.GetWidth(), 4);
        ASSERT_EQ(right.GetHeight(), 10);
        EXPECT_EQ(right.RowPointer(0)[(bits / 8) * 3], 0) << "top-right is the former top-left";
        CDibImage left;
        left.CopyFrom(image);
        ASSERT_EQ(left.MakeBackup(), 1);
        ASSERT_EQ(CDibRotator(left).RotateLeft(), 1);
        ASSERT_EQ(left.GetWidth(), 4);
        ASSERT_EQ(left.GetHeight(), 10);
        // For example the pixel at (2, 1) holds 12. Turned right it lies in row 2, column 3 - 1 =
        // 2; turned left in row 9 - 2 = 7, column 1.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 10; ++x) {
                // right: (x, y) → (H − 1 − y, x); left: (x, y) → (y, W − 1 − x)
                EXPECT_EQ(right.RowPointer(x)[(bits / 8) * (3 - y)], 10 * y + x);
                EXPECT_EQ(left.RowPointer(9 - x)[(bits / 8) * y], 10 * y + x);
            }
    }
}

TEST(DibImage, KeepsItsOwnColoursWhenAnEightBitPictureTurns)
{
    BmpFile b;
    b.width = 3;
    b.height = 2;
    b.bits = 8;
    // Red and green are no grey ramp, so a turn that replaced the colour table with a default one
    // would fail here.
    b.palette = {0xFF0000, 0x00FF00};
    b.pixel = [](int x, int) { return std::uint32_t(x == 0); };
    const std::vector<std::uint8_t> bytes = WriteBmp(b);
    CDibImage image;
    ASSERT_EQ(image.LoadBmp(bytes.data(), bytes.size()), 1);
    ASSERT_EQ(image.MakeBackup(), 1);
    ASSERT_EQ(CDibRotator(image).RotateRight(), 1);
    // The turned picture is 2 wide and 3 high. The old (0, 0) moves to column 2 - 1 - 0 = 1 of row
    // 0, and (0, 2) below comes from the old (2, 1).
    EXPECT_EQ(image.GetPixel(1, 0), RGB(0, 255, 0)); // the former top-left, still green
    EXPECT_EQ(image.GetPixel(0, 2), RGB(255, 0, 0));
}

TEST(DibImage, RefusesPictureSizesBeyondTheLimits)
{
    // In the last case both sides are below 16384, yet the size is refused: its 67,117,056 pixels
    // are too many, so the sides and the area are limited separately.
    const struct {
        int w;
        int h;
        int ok;
    } cases[] = {
        {1, 1, 1}, {16384, 1, 1}, {0, 5, 0}, {5, 0, 0}, {-1, 5, 0}, {16385, 1, 0}, {8192, 8193, 0},
    };
    for (const auto& c : cases) {
        CDibImage image;
        EXPECT_EQ(image.Create(c.w, c.h, 24), c.ok) << c.w << "x" << c.h;
    }
    // Four bits per pixel exist only in files; LoadBmp widens them to 8, and an image cannot be
    // created at that depth.
    CDibImage fourBits;
    EXPECT_EQ(fourBits.Create(4, 4, 4), 0);
}

TEST(DibImage, DrawsEverythingButPureWhite)
{
    GifFile f;
    f.globalTable = {0xFFFFFF, 0xFF0000};
    GifImage img;
    img.width = 2;
    img.height = 2;
    // White and red on a chessboard. Enlarged from 2 x 2 to 8 x 8, each pixel covers a 4 x 4
    // square, and the checks at 1 and 6 fall inside those squares, away from the edge at 4.
    img.indices = {0, 1, 1, 0};
    f.images.push_back(img);
    const std::vector<std::uint8_t> bytes = WriteGif(f);
    CDibImage image;
    ASSERT_EQ(image.LoadGif(bytes.data(), bytes.size()), 1);

    QImage canvas(8, 8, QImage::Format_RGB32);
    canvas.fill(QColor(0, 0, 255));
    {
        // The block ends the painter before the canvas is read, so that all drawing has reached
        // the image.
        QPainter painter(&canvas);
        EXPECT_EQ(image.DrawMasked(painter, CRect(0, 0, 2, 2), CRect(0, 0, 8, 8)), 1);
    }
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(0, 0, 255)); // white: background stays
    EXPECT_EQ(canvas.pixel(6, 1), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 6), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(6, 6), qRgb(0, 0, 255));

    CDibImage white;
    ASSERT_EQ(white.Create(3, 3, 24), 1);
    // Nine bytes are the three pixels of a row at three bytes each; any padding behind them is
    // left alone.
    for (int y = 0; y < 3; ++y)
        std::fill(white.RowPointer(y), white.RowPointer(y) + 9, 0xFF);
    QImage plain(6, 6, QImage::Format_RGB32);
    plain.fill(QColor(10, 20, 30));
    // A QImage shares its pixels until one side is changed, so painting on plain gives it its own
    // data and leaves this copy as it was.
    const QImage before = plain;
    {
        QPainter painter(&plain);
        white.DrawMasked(painter, CRect(0, 0, 3, 3), CRect(0, 0, 6, 6));
    }
    EXPECT_EQ(plain, before);
}

namespace {
// Where a JPEG's marker (0xFF, code) starts; npos when it has none.
std::size_t JpegMarker(const std::vector<std::uint8_t>& bytes, std::uint8_t code, std::size_t from = 0)
{
    // Writing i + 1 < size() rather than i < size() - 1 matters for empty input, where the
    // subtraction would wrap round to a huge number. The search goes over raw bytes and does not
    // follow the segments.
    for (std::size_t i = from; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    return std::string::npos;
}
} // namespace

TEST(DibImage, RefusesAJpegFrameLargerThanItsDataCouldDescribe)
{
    // An 8 x 8 picture whose frame header then declares 16384 x 4096: the library made up the 1 M
    // missing blocks, which took seconds for a few hundred bytes.
    std::vector<std::uint8_t> bytes = WriteJpeg(8, 8, true, [](int x, int y) { return std::uint32_t(x * y); });
    const std::size_t frame = JpegMarker(bytes, 0xC0);
    ASSERT_NE(frame, std::string::npos);
    const std::uint8_t size[4] = {0x10, 0x00, 0x40, 0x00}; // height 4096, width 16384
    // After the two marker bytes come two for the length and one for the precision, so the height
    // starts at frame + 5 and the width at frame + 7, both highest byte first.
    std::copy(size, size + 4, bytes.begin() + std::ptrdiff_t(frame + 5));
    // The case depends on the mismatch between a large frame and little data, so the file has to
    // stay small.
    ASSERT_LT(bytes.size(), 1000u);
    CDibImage image;
    EXPECT_EQ(image.LoadFromMemory(bytes.data(), bytes.size(), "jpg"), 0);
    EXPECT_TRUE(image.IsEmpty());
}

TEST(DibImage, ReadsAProgressiveJpegButRefusesOneOfEndlessScans)
{
    const std::vector<std::uint8_t> good = WriteJpeg(
        16, 16, false, [](int x, int y) { return std::uint32_t(x * 0x100F + y * 0x0F0100); }, 90, true);
    CDibImage image;
    ASSERT_EQ(image.LoadFromMemory(good.data(), good.size(), "jpg"), 1);
    EXPECT_EQ(image.GetWidth(), 16);

    // The last scan again and again before the end: each one is another pass over the frame.
    const std::size_t end = JpegMarker(good, 0xD9);
    std::size_t lastScan = std::string::npos;
    // Going on from at + 2 steps past the marker just found; starting again at the same place
    // would find it for ever.
    for (std::size_t at = JpegMarker(good, 0xDA); at != std::string::npos; at = JpegMarker(good, 0xDA, at + 2))
        lastScan = at;
    ASSERT_NE(end, std::string::npos);
    // This also catches a file with no scan at all: lastScan is then npos, the largest value, and
    // cannot be less than end.
    ASSERT_LT(lastScan, end);
    // The copy stops before the end marker, because a decoder finishes there and would never reach
    // the repeated scans.
    std::vector<std::uint8_t> endless(good.begin(), good.begin() + std::ptrdiff_t(end));
    for (int i = 0; i < 200; ++i)
        endless.insert(endless.end(), good.begin() + std::ptrdiff_t(lastScan), good.begin() + std::ptrdiff_t(end));
    // The end marker is put back so that the file is complete and the number of scans, not a
    // missing end, is what sets it apart from the good one.
    endless.insert(endless.end(), {0xFF, 0xD9});
    CDibImage again;
    EXPECT_EQ(again.LoadFromMemory(endless.data(), endless.size(), "jpg"), 0);
    EXPECT_TRUE(again.IsEmpty());
}
