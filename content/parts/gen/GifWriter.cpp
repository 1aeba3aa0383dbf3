/*
 * Checks a palettised picture, encodes it through giflib into a byte vector and, in GIFWrite,
 * saves that vector to a path. The encoder follows the order of the GIF stream: version, screen
 * descriptor with palette, transparency extension, image descriptor, rows, close. The ok flag
 * makes the later steps skip themselves after a failure, so control still reaches the close that
 * releases the giflib handle.
 */
#include "content/parts/gen/GifWriter.h"

#include "platform/io/SafeSave.h"

#include <gif_lib.h>

#include <memory>

namespace {

// The largest side the GIF format can state.
constexpr int kGifWriterMaxSide = 65535;

// giflib's output callback, with the target vector in UserData. giflib takes a short count as a
// write failure, so the whole block is appended and count returned.
int GifWriterAppend(GifFileType* gif, const GifByteType* bytes, int count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

std::string GifWriterCheck(const SGifPicture& p)
{
    if (p.width <= 0 || p.height <= 0 || p.width > kGifWriterMaxSide || p.height > kGifWriterMaxSide)
        return "picture size " + std::to_string(p.width) + " x " + std::to_string(p.height) + " is not 1 to 65535";
    // Widened before multiplying: 65535 x 65535 is 4294836225, too large for a 32-bit int.
    if (p.indices.size() != std::size_t(p.width) * std::size_t(p.height))
        return "picture has " + std::to_string(p.indices.size()) + " pixels, not " +
               std::to_string(std::size_t(p.width) * std::size_t(p.height));
    if (p.palette.empty() || p.palette.size() > 256)
        return "palette has " + std::to_string(p.palette.size()) + " colours, not 1 to 256";
    if (p.transparentIndex < -1 || p.transparentIndex >= int(p.palette.size()))
        return "transparent index " + std::to_string(p.transparentIndex) + " is outside the palette";
    for (const std::uint8_t index : p.indices)
        if (index >= p.palette.size())
            return "pixel index " + std::to_string(index) + " is outside the palette";
    return {};
}

} // namespace

std::vector<std::uint8_t> GIFEncode(std::string& error, const SGifPicture& picture)
{
    error = GifWriterCheck(picture);
    if (!error.empty())
        return {};
    std::vector<std::uint8_t> bytes;
    int code = 0;
    GifFileType* gif = EGifOpen(&bytes, GifWriterAppend, &code);
    if (!gif) {
        error = std::string("giflib cannot start a file: ") + GifErrorString(code);
        return {};
    }
    // GifMakeMapObject accepts only powers of two: 1 colour gives 2 entries, 5 give 8, 200 give
    // 256. The added entries are black, and no pixel names them because GifWriterCheck has refused
    // such indices.
    int mapSize = 2;
    while (mapSize < int(picture.palette.size()))
        mapSize *= 2;
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(GifMakeMapObject(mapSize, nullptr),
                                                                   GifFreeMapObject);
    bool ok = map != nullptr;
    if (ok) {
        for (int i = 0; i < mapSize; ++i) {
            const std::uint32_t c = i < int(picture.palette.size()) ? picture.palette[std::size_t(i)] : 0;
            map->Colors[i] = GifColorType{GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
        }
        // Has to precede the screen descriptor, since that call writes the header containing the
        // version.
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map.get()) == GIF_OK;
    }
    // A graphics control block applies to the image after it, so it goes out before the image
    // descriptor.
    if (ok && picture.transparentIndex >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.UserInputFlag = false;
        gcb.DelayTime = 0;
        gcb.TransparentColor = picture.transparentIndex;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
    }
    if (ok)
        ok = EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    // EGifPutLine wants a non-const row, so each row is copied out of the const picture.
    std::vector<GifPixelType> line(std::size_t(picture.width));
    for (int y = 0; ok && y < picture.height; ++y) {
        const auto* row = picture.indices.data() + std::size_t(y) * std::size_t(picture.width);
        line.assign(row, row + picture.width);
        ok = EGifPutLine(gif, line.data(), picture.width) == GIF_OK;
    }
    // Read before the close, which frees the handle.
    const int writeError = gif->Error;
    // Closing writes the end of the file, so its failure discards an otherwise good picture. After
    // an earlier failure, that earlier code is the one reported.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        ok = false;
        error = std::string("giflib cannot end the file: ") + GifErrorString(code);
    } else if (!ok) {
        error = std::string("giflib cannot write the picture: ") + GifErrorString(writeError);
    }
    return ok ? bytes : std::vector<std::uint8_t>{};
}

bool GIFWrite(std::string& error, const std::string& path, const SGifPicture& picture)
{
    const std::vector<std::uint8_t> bytes = GIFEncode(error, picture);
    // A successful encoding holds at least a header, so empty means failure and error is already
    // set.
    if (bytes.empty())
        return false;
    std::string why;
    if (!SafeSaveFile(path, bytes, &why)) {
        error = "cannot save " + path + ": " + why;
        return false;
    }
    return true;
}
