// The GIF reader: hand-made files for each rule and refusal, and the same pixels as giflib for
// generated pictures of every code size, layout and table state.
#include "PictureFixtures.h"

#include "wiring/objects/GifReader.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace fixtures;

namespace {
// Four entries match the minimum code size of 2 that OneImage uses by default (1 << 2 = 4). The
// colours all differ, and entry 0 is not black, so a pixel filled with colour 0 can be told from
// one left as zero bytes.
const std::vector<std::uint32_t> kFourColours = {0x112233, 0xFF0000, 0x00FF00, 0x0000FF};

struct Decoded {
    std::vector<std::uint8_t> rgb;
    int width = -1;
    int height = -1;
    std::string error;
};

Decoded Decode(const std::vector<std::uint8_t>& bytes)
{
    Decoded d;
    d.rgb = GIFReadMemory(d.error, bytes.data(), bytes.size(), d.width, d.height);
    return d;
}

// Rows are packed with three bytes a pixel and no padding: in a picture 2 wide, pixel (1, 1)
// starts at byte (1 * 2 + 1) * 3 = 9. Nothing is bounds-checked here, so the tests assert the size
// before they ask for a pixel.
std::uint32_t PixelAt(const Decoded& d, int x, int y)
{
    const std::uint8_t* p = d.rgb.data() + (std::size_t(y) * std::size_t(d.width) + std::size_t(x)) * 3;
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// The indices are in row order and must stay below 4, the size of the table. Callers that supply
// raw image data pass an empty list.
GifFile OneImage(int width, int height, std::vector<std::uint8_t> indices, int minCodeSize = 2)
{
    GifFile f;
    f.globalTable = kFourColours;
    GifImage img;
    img.width = width;
    img.height = height;
    img.minCodeSize = minCodeSize;
    img.indices = std::move(indices);
    f.images.push_back(img);
    return f;
}

// Image data written code by code: the code size byte's value is the image's minimum code size.
GifFile WithCodes(int width, int height, const std::vector<GifCode>& codes)
{
    // Each GifCode pairs a value with its width in bits, so a test can write streams that an
    // encoder would not produce. With the default code size of 2, clear is 4 and end is 5.
    GifFile f = OneImage(width, height, {});
    f.images[0].useRawData = true;
    f.images[0].rawData = SubBlocks(PackCodes(codes));
    return f;
}
} // namespace

TEST(GifReader, DecodesOnePixelWithTwoEntryTable)
{
    GifFile f;
    f.globalTable = {0x000000, 0xABCDEF};
    GifImage img;
    img.indices = {1};
    f.images.push_back(img);
    const Decoded d = Decode(WriteGif(f));
    ASSERT_EQ(d.width, 1);
    ASSERT_EQ(d.height, 1);
    EXPECT_EQ(PixelAt(d, 0, 0), 0xABCDEFu);
}

TEST(GifReader, PlacesInterlacedRowsInPassOrder)
{
    // Each stored row carries the index of its place in the file; the picture row it lands on
    // must be the design's pass order: 9 rows 0, 8, 4, 2, 6, 1, 3, 5, 7 and 3 rows 0, 2, 1.
    const struct {
        int height;
        // order[k] is the picture row of the k-th stored row. The passes take every 8th row from
        // 0, every 8th from 4, every 4th from 2 and every 2nd from 1: for 9 rows that is 0, 8,
        // then 4, then 2, 6, then 1, 3, 5, 7. With 3 rows the second pass is empty.
        std::vector<int> order;
    } cases[] = {
        {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
        {3, {0, 2, 1}},
        {1, {0}},
    };
    for (const auto& c : cases) {
        GifFile f;
        // Entry i is the grey with i in all three channels, so a decoded colour tells which stored
        // row it came from. Sixteen entries go with the code size of 4 below.
        for (int i = 0; i < 16; ++i)
            f.globalTable.push_back(std::uint32_t(i) * 0x010101u);
        GifImage img;
        img.width = 2;
        img.height = c.height;
        img.minCodeSize = 4;
        img.interlaced = true;
        // The stream is laid out by hand in file order, so the expected rows rest on the table
        // above and not on the writer's own handling of interlacing.
        img.useRawData = true;
        std::vector<std::uint8_t> stream; // file order: the k-th stored row is all index k
        for (int k = 0; k < c.height; ++k)
            stream.insert(stream.end(), 2, std::uint8_t(k));
        img.rawData = SubBlocks(PackCodes(LzwEncode(stream, 4)));
        f.images.push_back(img);
        const Decoded d = Decode(WriteGif(f));
        ASSERT_EQ(d.height, c.height);
        for (int k = 0; k < c.height; ++k)
            EXPECT_EQ(PixelAt(d, 1, c.order[std::size_t(k)]), std::uint32_t(k) * 0x010101u)
                << c.height << " rows, stored row " << k;
    }
}

TEST(GifReader, ReadsOnlyTheFirstImage)
{
    GifFile f = OneImage(2, 2, {1, 1, 1, 1});
    // The second image differs in both size and colour, so reading it instead of the first, or
    // over it, would show. The 3 x 3 screen has room for it, and the expected width of 2 also
    // shows that the size comes from the image and not from the screen.
    GifImage second;
    second.width = 3;
    second.height = 3;
    second.indices.assign(9, 3);
    f.images.push_back(second);
    f.screenWidth = 3;
    f.screenHeight = 3;
    const Decoded d = Decode(WriteGif(f));
    ASSERT_EQ(d.width, 2);
    ASSERT_EQ(d.height, 2);
    EXPECT_EQ(PixelAt(d, 1, 1), 0xFF0000u);
}

TEST(GifReader, PrefersTheLocalTableAndSkipsExtensions)
{
    // Both tables have entries 0 and 1 but with different colours, so each pixel shows which table
    // was used.
    GifFile f = OneImage(2, 1, {0, 1});
    f.images[0].localTable = {0x010203, 0x040506};
    f.comment = true;
    f.graphicControl = true;
    f.transparentIndex = 1;
    const Decoded d = Decode(WriteGif(f));
    ASSERT_EQ(d.width, 2);
    EXPECT_EQ(PixelAt(d, 0, 0), 0x010203u);
    EXPECT_EQ(PixelAt(d, 1, 0), 0x040506u); // the transparent index changes nothing
}

TEST(GifReader, KeepsDecodingTwelveBitCodesWhenTheTableIsFull)
{
    // Code size 8 and 20,000 varied pixels fill the 4096 entries; the writer then goes on without
    // clearing, as the format allows, and the reader must keep reading 12-bit codes.
    GifFile f;
    // The mask matters for the last entry: 255 * 0x010203 is 16,843,005, just over 24 bits. All
    // 256 entries stay distinct, so a wrong index cannot give the right colour.
    for (int i = 0; i < 256; ++i)
        f.globalTable.push_back((std::uint32_t(i) * 0x010203u) & 0xFFFFFFu);
    GifImage img;
    img.width = 200;
    img.height = 100;
    img.minCodeSize = 8;
    img.deferredClear = true;
    // The fixed seed gives the same picture on each run.
    std::mt19937 rng(7);
    for (int i = 0; i < img.width * img.height; ++i)
        img.indices.push_back(std::uint8_t(rng() % 256));
    // The codes are made here just to be counted. With code size 8 the free entries start at 258,
    // and each code after the first can add one, so 3,838 additions fill the table; more than
    // 4,096 codes leave some to be read after that.
    const std::vector<GifCode> codes = LzwEncode(img.indices, 8, true);
    ASSERT_GT(codes.size(), 4096u); // the table did fill
    f.images.push_back(img);
    const Decoded d = Decode(WriteGif(f));
    ASSERT_EQ(d.width, 200);
    // A step of 97 shares no factor with the width of 200, so the samples wander over the columns.
    // The last one is pixel 19,982, which is why the final pixel, 19,999, is checked on its own
    // below.
    for (int i = 0; i < img.width * img.height; i += 97)
        ASSERT_EQ(PixelAt(d, i % 200, i / 200), f.globalTable[img.indices[std::size_t(i)]]) << i;
    EXPECT_EQ(PixelAt(d, 199, 99), f.globalTable[img.indices.back()]);
}

TEST(GifReader, RefusesBadFilesWithAReason)
{
    auto withSignature = [](std::string sig) {
        GifFile f = OneImage(1, 1, {1});
        f.signature = sig;
        return WriteGif(f);
    };
    // The data describes a single pixel whatever size is declared. The case 8192 x 8193 keeps both
    // sides under 16384, but its 67,117,056 pixels exceed 64 * 1024 * 1024 = 67,108,864 by one
    // row.
    auto withSize = [](int w, int h) {
        GifFile f = OneImage(1, 1, {1});
        f.images[0].width = w;
        f.images[0].height = h;
        f.images[0].useRawData = true;
        f.images[0].rawData = SubBlocks(PackCodes({{4, 3}, {1, 3}, {5, 3}}));
        return WriteGif(f);
    };
    auto withCodeSize = [](int size) {
        GifFile f = OneImage(1, 1, {1});
        f.images[0].minCodeSize = size;
        f.images[0].useRawData = true;
        f.images[0].rawData = SubBlocks({0x00, 0x00});
        return WriteGif(f);
    };
    const std::vector<std::uint8_t> good = WriteGif(OneImage(2, 2, {0, 1, 2, 3}));
    // The cuts count from the layout of this file: 6 bytes of signature, 7 of screen descriptor,
    // 12 of global table (4 entries of 3 bytes), 10 of image descriptor with its comma, then the
    // code size byte. So cut(15) leaves 2 bytes of the table, and cut(35) ends right before the
    // code size byte. n must not exceed the file's length.
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    GifFile noImage = OneImage(1, 1, {1});
    noImage.images.clear();
    GifFile shortLocal = OneImage(1, 1, {1});
    // Four colours make a local table of 12 bytes; the resize below keeps 5 of them, which ends
    // inside the second entry.
    shortLocal.images[0].localTable = {0x1, 0x2, 0x3, 0x4};

    std::vector<std::uint8_t> shortLocalBytes = WriteGif(shortLocal);
    shortLocalBytes.resize(13 + 12 + 10 + 5); // header, global table, descriptor, part of the local table

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"version 88a", withSignature("GIF88a")},
        {"not GIF", withSignature("GIT89a")},
        {"empty", {}},
        {"header only", cut(6)},
        {"short screen descriptor", cut(10)},
        {"short global table", cut(15)},
        {"short image descriptor", cut(13 + 12 + 5)},
        {"no code size byte", cut(13 + 12 + 10)},
        {"trailer before any image", WriteGif(noImage)},
        {"short local table", shortLocalBytes},
        {"width 0", withSize(0, 1)},
        {"height 0", withSize(1, 0)},
        {"side beyond 16384", withSize(16385, 1)},
        {"more than 64 M pixels", withSize(8192, 8193)},
        {"code size 1", withCodeSize(1)},
        {"code size 9", withCodeSize(9)},
        {"code size 12", withCodeSize(12)},
    };
    // A refusal has two marks, no pixels and some reason. The wording of the reason is left open
    // here.
    for (const auto& c : cases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_TRUE(d.rgb.empty()) << c.name;
        EXPECT_FALSE(d.error.empty()) << c.name;
    }
}

TEST(GifReader, FillsWhatTheDataDoesNotReachWithColourZero)
{
    // Code size 2: clear 4, end 5, first free 6, 3-bit codes until the table reaches 8.
    const std::uint32_t c0 = kFourColours[0];
    const std::uint32_t c1 = kFourColours[1];
    const std::uint32_t c2 = kFourColours[2];
    const struct {
        const char* name;
        std::vector<GifCode> codes;
        // The four pixels in row order. A bad code stops the decoding, so valid codes after it
        // draw nothing, as the 1 after the 6 in the third case shows. A code equal to the next
        // free entry is legal: after 1, code 6 means the previous string plus its own first index,
        // 1 1, which makes three pixels of c1 in all.
        std::vector<std::uint32_t> expect;
    } cases[] = {
        {"end code early", {{4, 3}, {1, 3}, {2, 3}, {5, 3}}, {c1, c2, c0, c0}},
        {"no end code, terminator", {{4, 3}, {1, 3}}, {c1, c0, c0, c0}},
        {"first code after clear above clear", {{4, 3}, {6, 3}, {1, 3}, {5, 3}}, {c0, c0, c0, c0}},
        {"first code after a later clear above clear", {{4, 3}, {2, 3}, {4, 3}, {7, 3}, {5, 3}}, {c2, c0, c0, c0}},
        {"code above the next free entry", {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, {c1, c0, c0, c0}},
        {"code equal to the next free entry", {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, {c1, c1, c1, c0}},
    };
    for (const auto& c : cases) {
        const Decoded d = Decode(WriteGif(WithCodes(2, 2, c.codes)));
        ASSERT_EQ(d.width, 2) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PixelAt(d, i % 2, i / 2), c.expect[std::size_t(i)]) << c.name << " pixel " << i;
    }
}

TEST(GifReader, TreatsDataCutShortAsTheEndOfTheImage)
{
    // A sub-block that claims more bytes than the file holds, and a file that ends inside the data:
    // both give the decoded start and colour 0 after it, never a read beyond the bytes.
    std::vector<std::uint8_t> packed = PackCodes({{4, 3}, {1, 3}, {1, 3}, {2, 3}, {5, 3}});
    GifFile overclaim = OneImage(2, 2, {});
    overclaim.images[0].useRawData = true;
    // The length byte claims 200 bytes, but two follow and then the file ends.
    overclaim.images[0].rawData = {200};
    overclaim.images[0].rawData.insert(overclaim.images[0].rawData.end(), packed.begin(), packed.end());
    overclaim.trailer = false;
    const Decoded a = Decode(WriteGif(overclaim));
    ASSERT_EQ(a.width, 2);
    // Colour 0 and not colour 1: a sub-block that is not wholly there gives no codes at all, even
    // though its first bytes would decode.
    EXPECT_EQ(PixelAt(a, 0, 0), kFourColours[0]);

    GifFile cutFile = OneImage(2, 2, {});
    cutFile.images[0].useRawData = true;
    // Here the sub-block itself is complete and what should follow it is absent, so its three
    // pixels are drawn and the fourth is colour 0.
    cutFile.images[0].rawData = SubBlocks(packed, 255, false);
    cutFile.trailer = false;
    const Decoded b = Decode(WriteGif(cutFile));
    ASSERT_EQ(b.width, 2);
    EXPECT_EQ(PixelAt(b, 0, 0), kFourColours[1]);
    EXPECT_EQ(PixelAt(b, 1, 0), kFourColours[1]);
    EXPECT_EQ(PixelAt(b, 0, 1), kFourColours[2]);
    EXPECT_EQ(PixelAt(b, 1, 1), kFourColours[0]);
}

TEST(GifReader, NotesAnUnusualPixelAspectAndStillDecodes)
{
    GifFile f = OneImage(1, 1, {2});
    f.aspect = 7;
    const Decoded d = Decode(WriteGif(f));
    ASSERT_EQ(d.width, 1);
    EXPECT_EQ(PixelAt(d, 0, 0), kFourColours[2]);
    // The error text also carries notes on pictures that did decode, so a caller must tell a
    // refusal by the empty pixels and not by a text being there.
    EXPECT_NE(d.error.find("aspect"), std::string::npos);
}

// ---- the same pixels as giflib ----
namespace {
// The state behind giflib's read callback. The bytes are borrowed, and pos must not pass their
// end, because the callback subtracts it from the unsigned size.
struct MemReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buf, int n)
{
    auto* r = static_cast<MemReader*>(gif->UserData);
    // Taking no more than what is left keeps pos within the bytes. At the end giflib gets a count
    // smaller than it asked for, which it treats as a failed read.
    const std::size_t take = std::min<std::size_t>(std::size_t(n), r->bytes->size() - r->pos);
    std::memcpy(buf, r->bytes->data() + r->pos, take);
    r->pos += take;
    return int(take);
}

// giflib's picture of the first image as RGB rows, or empty when it refuses the file.
std::vector<std::uint8_t> DecodeWithGiflib(const std::vector<std::uint8_t>& bytes, int& width, int& height)
{
    // giflib keeps a pointer to this reader in UserData, so it has to live until DGifCloseFile
    // below.
    MemReader reader{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (!gif)
        return {};
    std::vector<std::uint8_t> out;
    // DGifSlurp reads the whole file and puts interlaced rows in picture order, so RasterBits can
    // be walked straight through, one index a pixel. The width and height are written just on this
    // path.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& img = gif->SavedImages[0];
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        width = img.ImageDesc.Width;
        height = img.ImageDesc.Height;
        for (int i = 0; i < width * height; ++i) {
            const GifColorType c = map->Colors[img.RasterBits[i]];
            out.insert(out.end(), {c.Red, c.Green, c.Blue});
        }
    }
    // Closing frees the saved images and colour maps, so the pixels are copied to out before it.
    DGifCloseFile(gif, &error);
    return out;
}
} // namespace

TEST(GifReader, GivesTheSamePixelsAsGiflibForGeneratedPictures)
{
    std::mt19937 rng(2026);
    for (int round = 0; round < 120; ++round) {
        GifFile f;
        GifImage img;
        // Code sizes 2 to 8. The draws share one generator, so adding, removing or reordering one
        // changes the pictures that follow.
        img.minCodeSize = 2 + int(rng() % 7);
        const int colours = 1 << img.minCodeSize;
        img.width = 1 + int(rng() % 90);
        img.height = 1 + int(rng() % 70);
        img.interlaced = rng() % 2;
        img.deferredClear = rng() % 3 == 0;
        // 1 to 255 is the full range of a data sub-block's length byte, so codes get split across
        // block borders in many places.
        img.blockLen = 1 + int(rng() % 255);
        std::vector<std::uint32_t> table;
        for (int i = 0; i < colours; ++i)
            table.push_back(rng() & 0xFFFFFF);
        if (rng() % 2)
            f.globalTable = table;
        else
            img.localTable = table;
        // Runs of a few colours compress into long strings; pure noise fills the table fast.
        const int palette = 1 + int(rng() % std::uint32_t(colours));
        const bool noisy = rng() % 2;
        std::uint8_t current = 0;
        // A noisy picture draws a new index for each pixel; the others draw one about once in 8
        // pixels and repeat it in between. The first pixels may keep index 0, which is valid in
        // any table.
        for (int i = 0; i < img.width * img.height; ++i) {
            if (noisy || rng() % 8 == 0)
                current = std::uint8_t(rng() % std::uint32_t(palette));
            img.indices.push_back(current);
        }
        f.graphicControl = rng() % 2;
        f.images.push_back(img);
        const std::vector<std::uint8_t> bytes = WriteGif(f);

        int gw = 0, gh = 0;
        const std::vector<std::uint8_t> expected = DecodeWithGiflib(bytes, gw, gh);
        // Without this, two refusals would compare as equal empty pictures and the round would
        // prove nothing.
        ASSERT_FALSE(expected.empty()) << "round " << round;
        const Decoded d = Decode(bytes);
        ASSERT_EQ(d.width, gw) << "round " << round;
        ASSERT_EQ(d.height, gh) << "round " << round;
        ASSERT_EQ(d.rgb, expected) << "round " << round << " code size " << img.minCodeSize
                                   << (img.interlaced ? " interlaced" : "") << (img.deferredClear ? " full table" : "");
    }
}

namespace {
// A file of a frame of the given size and no global table, followed by the given image bytes (code
// size byte, sub-blocks, trailer), as small as a GIF can be.
std::vector<std::uint8_t> BareFrame(int width, int height, bool interlaced, const std::vector<std::uint8_t>& image)
{
    // Signature, a 1 x 1 screen with no global table, and the comma that opens an image
    // descriptor: 14 bytes. The 9 bytes of desc bring the frame to 23. Sizes are stored low byte
    // first, so 16384 becomes 0, 0x40.
    std::vector<std::uint8_t> f = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ','};
    const std::uint8_t desc[9] = {0,
                                  0,
                                  0,
                                  0,
                                  std::uint8_t(width),
                                  std::uint8_t(width >> 8),
                                  std::uint8_t(height),
                                  std::uint8_t(height >> 8),
                                  std::uint8_t(interlaced ? 0x40 : 0)};
    f.insert(f.end(), desc, desc + 9);
    f.insert(f.end(), image.begin(), image.end());
    return f;
}
} // namespace

TEST(GifReader, RefusesAFrameLargerThanItsDataCouldDescribe)
{
    // 16384 x 4096 is exactly 64 * 1024 * 1024 pixels, so it does not exceed the size limit and
    // must fail on its data. In the last case 510 data bytes hold at most 1,360 codes of 3 bits;
    // even with 4,096 pixels a code that is 5,570,560, far below the 16,777,216 declared.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        // 29 bytes that declared 16384 x 4096 pixels, and were once decoded as such.
        {"29 bytes of 16384 x 4096", BareFrame(16384, 4096, false, {2, 2, 0x4C, 0x01, 0, ';'})},
        // 23 bytes, a frame that ends at its descriptor.
        {"23 bytes of an interlaced 16384 x 4096", BareFrame(16384, 4096, true, {})},
        {"4096 x 4096 from a few hundred bytes", BareFrame(4096, 4096, false,
                                                           [] {
                                                               std::vector<std::uint8_t> image = {2};
                                                               for (int i = 0; i < 2; ++i) {
                                                                   image.push_back(255);
                                                                   image.insert(image.end(), 255, 0);
                                                               }
                                                               image.insert(image.end(), {0, ';'});
                                                               return image;
                                                           }())},
    };
    EXPECT_EQ(cases[0].bytes.size(), 29u);
    EXPECT_EQ(cases[1].bytes.size(), 23u);
    for (const auto& c : cases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_TRUE(d.rgb.empty()) << c.name;
        // The exact text is compared, so that a refusal for another reason does not pass.
        EXPECT_EQ(d.error, "image data too short for its size") << c.name;
    }
}

// The counterpart of the refusals above: the check on data length must let this through. With
// strings growing by one pixel a code, about 2,449 codes cover the 3,000,000 pixels, under 4 KB
// even at 12 bits each.
TEST(GifReader, StillDecodesALargeFrameOfOneColourThatCompressesWell)
{
    // The encoder's strings grow up to the table's size: the best compression LZW reaches.
    const Decoded d = Decode(WriteGif(OneImage(2000, 1500, std::vector<std::uint8_t>(2000 * 1500, 2))));
    ASSERT_EQ(d.width, 2000);
    ASSERT_EQ(d.height, 1500);
    EXPECT_EQ(PixelAt(d, 1999, 1499), kFourColours[2]);
}
