// The part pictures' GIF writer and palette: what they write reads back through the program's own
// GIF reader with the exact colours, white stays the transparent entry, and bad pictures are
// refused with a reason instead of reaching giflib.
#include "content/parts/gen/GifWriter.h"
#include "content/parts/gen/PictureQuantiser.h"
#include "wiring/objects/GifReader.h"

#include <QImage>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds small pictures, encodes them with GIFEncode and decodes the bytes twice: once to RGB with
// GIFReadMemory, and once with giflib itself to see the palette and transparent index stored in
// the file. The giflib pass pulls its bytes from memory through a read callback, whose position
// lives in this struct. The refusal test spoils one valid picture in several ways and expects no
// bytes and an error text. The last test checks QuantisePartPicture alone, without encoding.
struct SGifWriterTestInput {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
};

// Hands out at most what is left, so the position never passes the end and the unsigned
// subtraction cannot wrap. At the end it returns 0, a short read that giflib takes as a failure.
int GifWriterTestRead(GifFileType* gif, GifByteType* out, int count)
{
    auto* in = static_cast<SGifWriterTestInput*>(gif->UserData);
    const std::size_t n = std::min(std::size_t(count), in->bytes->size() - in->at);
    std::memcpy(out, in->bytes->data() + in->at, n);
    in->at += n;
    return int(n);
}

// A valid 3 by 2 picture using each of its three colours twice, with a near-white beside the
// transparent white. Its highest valid index is 2.
SGifPicture GifWriterTestPicture()
{
    SGifPicture p;
    p.width = 3;
    p.height = 2;
    p.palette = {0x102030, 0xFAFAF7, 0xFFFFFF};
    p.indices = {0, 1, 2, 2, 1, 0};
    p.transparentIndex = 2;
    return p;
}

} // namespace

TEST(GifWriter, RoundTripsThroughTheProgramsReaderWithExactColoursAndTransparentWhite)
{
    const SGifPicture picture = GifWriterTestPicture();
    std::string error;
    const std::vector<std::uint8_t> bytes = GIFEncode(error, picture);
    ASSERT_FALSE(bytes.empty()) << error;

    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgb = GIFReadMemory(error, bytes.data(), bytes.size(), width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    // 3 * 2 pixels of three bytes; the loop below reads up to rgb[17].
    ASSERT_EQ(rgb.size(), 18u);
    for (std::size_t i = 0; i < picture.indices.size(); ++i) {
        const std::uint32_t c = picture.palette[picture.indices[i]];
        EXPECT_EQ(rgb[3 * i], (c >> 16) & 0xFF) << "pixel " << i;
        EXPECT_EQ(rgb[3 * i + 1], (c >> 8) & 0xFF) << "pixel " << i;
        EXPECT_EQ(rgb[3 * i + 2], c & 0xFF) << "pixel " << i;
    }

    // The program's reader ignores the transparent index; giflib shows what the file says.
    SGifWriterTestInput input{&bytes, 0};
    int code = 0;
    GifFileType* gif = DGifOpen(&input, GifWriterTestRead, &code);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->ImageCount, 1);
    EXPECT_FALSE(gif->SavedImages[0].ImageDesc.Interlace);
    GraphicsControlBlock gcb{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, 0, &gcb), GIF_OK);
    EXPECT_EQ(gcb.TransparentColor, 2);
    ASSERT_NE(gif->SColorMap, nullptr);
    // GIF colour tables hold a power of two entries, so three colours take up four; only the three
    // given are compared.
    for (int i = 0; i < 3; ++i) {
        const GifColorType c = gif->SColorMap->Colors[i];
        EXPECT_EQ((std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue,
                  picture.palette[std::size_t(i)]);
    }
    // Frees the saved image and colour map, so it comes after the last check that reads them.
    DGifCloseFile(gif, &code);
}

TEST(GifWriter, RefusesPicturesGiflibCouldNotWriteFaithfully)
{
    struct SCase {
        const char* what;
        void (*spoil)(SGifPicture&);
    };
    const SCase cases[] = {
        {"zero width", [](SGifPicture& p) { p.width = 0; }},
        {"too few pixels", [](SGifPicture& p) { p.indices.pop_back(); }},
        {"index outside the palette", [](SGifPicture& p) { p.indices[4] = 3; }},
        {"empty palette", [](SGifPicture& p) { p.palette.clear(); }},
        {"257 colours", [](SGifPicture& p) { p.palette.resize(257); }},
        {"transparent index outside the palette", [](SGifPicture& p) { p.transparentIndex = 3; }},
    };
    for (const SCase& c : cases) {
        // A fresh picture each time, so one case's damage does not carry into the next.
        SGifPicture picture = GifWriterTestPicture();
        c.spoil(picture);
        std::string error;
        EXPECT_TRUE(GIFEncode(error, picture).empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PictureQuantiser, KeepsWhiteAsItsOwnTransparentEntryAndNeverMapsAnotherColourToIt)
{
    // 300 distinct colours, among them a near-white body colour that must not turn see-through.
    QImage image(300, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Column 0 gives (0, 0, 40) and column 256 gives (0, 100, 40), so the wrapped red does not
    // repeat a colour. With white and the near-white that makes 302, more than 256 entries can
    // hold.
    for (int x = 0; x < 300; ++x)
        image.setPixel(x, 0, qRgb(x % 256, x / 256 * 100, 40));
    image.setPixel(5, 1, qRgb(0xFE, 0xFE, 0xFE));
    const SGifPicture out = QuantisePartPicture(image);
    ASSERT_LE(out.palette.size(), 256u);
    // Stops the test before a negative index is cast to a huge unsigned one.
    ASSERT_GE(out.transparentIndex, 0);
    EXPECT_EQ(out.palette[std::size_t(out.transparentIndex)], 0xFFFFFFu);
    const auto at = [&](int x, int y) { return out.indices[std::size_t(y) * 300 + std::size_t(x)]; };
    // Row 1 keeps the white fill except at column 5.
    EXPECT_EQ(at(0, 1), out.transparentIndex);
    for (int x = 0; x < 300; ++x)
        EXPECT_NE(at(x, 0), out.transparentIndex) << x;
    EXPECT_NE(at(5, 1), out.transparentIndex);
}
