// Choosing the decoder of a picture file, and the loaders written for this program.
#include "wiring/objects/CDibImage.h"

#include "wiring/objects/GifReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// No part picture is near this; it keeps a stray huge file from being read whole.
constexpr std::size_t kMaxPictureFileBytes = 256u * 1024 * 1024;

// Returns the text after the last dot in upper case, or an empty string when there is none:
// "old/fan.v2.Bmp" gives "BMP".
std::string UpperExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot ahead of the last slash belongs to a folder name, so "parts.v2/fan" counts as having
    // no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    // The lambda takes unsigned char because toupper is undefined for the negative values a plain
    // char can hold.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return ext;
}
} // namespace

int CDibImage::LoadFromFile(const std::string& path)
{
    // Emptied first, so that the early returns below do not leave the previous picture in place.
    Free();
    const std::string ext = UpperExtension(path);
    // Tested before reading, so a file of another kind is not read at all. A format added to the
    // chain in LoadFromMemory must be added here too, or its files are refused.
    if (ext != "BMP" && ext != "TIF" && ext != "TIFF" && ext != "GIF" && ext != "KGB" && ext != "JPG")
        return 0;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes))
        return 0;
    return LoadFromMemory(bytes.data(), bytes.size(), ext);
}

int CDibImage::LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& extension)
{
    // The old block goes before the new bytes are decoded, so data must not point into this
    // picture's own block.
    Free();
    std::string ext = extension;
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    int ok = 0;
    if (ext == "BMP")
        ok = LoadBmp(data, size);
    else if (ext == "TIF" || ext == "TIFF")
        ok = LoadTiff(data, size);
    else if (ext == "GIF" || ext == "KGB")
        ok = LoadGif(data, size);
    else if (ext == "JPG")
        ok = LoadJpeg(data, size);
    // A loader may fail after Create has already made a block; an unknown extension also arrives
    // here, with ok still 0.
    if (!ok)
        Free();
    return ok;
}

namespace {
std::uint32_t Le32(const std::uint8_t* p)
{
    // Put together byte by byte, so it works at any alignment and on any host byte order; the
    // fields after a 14-byte file header are not 4-byte aligned.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Value of a bit field scaled to 0..255.
std::uint8_t MaskedChannel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    // The shift counts the zero bits below the field; the loop ends because the mask is not zero.
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const std::uint32_t field = mask >> shift;
    const std::uint32_t v = (pixel >> shift) & field;
    // Adding half the field rounds to nearest. With mask 0x7C00 the field is 31, and a value of 16
    // gives (4080 + 15) / 31 = 132. The product is 64-bit because a wide mask would overflow 32
    // bits.
    return static_cast<std::uint8_t>((std::uint64_t(v) * 255 + field / 2) / field);
}
} // namespace

// Validates the headers and works out where table and pixels lie, all before Create, so a refused
// file costs no allocation. Depths up to 8 become 8-bit pictures with the file's colours; 16, 24
// and 32 become 24-bit.
int CDibImage::LoadBmp(const std::uint8_t* data, std::size_t size)
{
    // File header (14 bytes): "BM", the file size it claims, two reserved words, the pixel offset.
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M')
        return 0;
    const std::uint32_t claimed = Le32(data + 2);
    if (claimed > size) // shorter than its own length claim
        return 0;
    const std::uint8_t* block = data + 14;
    const std::size_t blockSize = size - 14;
    const std::uint32_t headerSize = Le32(block);
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t used = 0;
    std::size_t entrySize = 4;
    bool topDown = false;
    // This short header holds unsigned 16-bit sides, so its rows cannot be top-down, and its
    // colour entries take three bytes, not four.
    if (headerSize == 12) {
        width = Le16(block + 4);
        height = Le16(block + 6);
        if (Le16(block + 8) != 1)
            return 0;
        bits = Le16(block + 10);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= blockSize) {
        width = static_cast<std::int32_t>(Le32(block + 4));
        height = static_cast<std::int32_t>(Le32(block + 8));
        if (Le16(block + 12) != 1)
            return 0;
        bits = Le16(block + 14);
        compression = Le32(block + 16);
        used = Le32(block + 32);
        // A negative height marks rows stored from the top. The value is 64-bit, so even the
        // lowest 32-bit height can be negated; the size check then refuses it.
        if (height < 0) {
            topDown = true;
            height = -height;
        }
    } else {
        return 0;
    }
    // Must come before the stride and table sums, which rely on bounded sides to stay within
    // range.
    if (!IsPictureSizeAllowed(width, height))
        return 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t tableStart = headerSize;
    if (bits == 16 || bits == 32) {
        if (compression == 3) { // bit fields: the masks follow a 40-byte header, or are inside a longer one
            // The masks follow a 40-byte header, or lie inside a header of at least 52 bytes.
            if (headerSize == 40)
                tableStart = 52;
            else if (headerSize < 52)
                return 0;
            if (blockSize < 52)
                return 0;
            for (int i = 0; i < 3; ++i)
                masks[i] = Le32(block + 40 + 4 * i);
        } else if (compression == 0) {
            // Without bit fields the masks are fixed, in the order red, green, blue: five bits
            // each at 16 bits per pixel, eight each at 32 with the top byte ignored.
            if (bits == 16) {
                masks[0] = 0x7C00;
                masks[1] = 0x03E0;
                masks[2] = 0x001F;
            } else {
                masks[0] = 0xFF0000;
                masks[1] = 0x00FF00;
                masks[2] = 0x0000FF;
            }
        } else {
            return 0;
        }
    } else if (bits == 1 || bits == 4 || bits == 8 || bits == 24) {
        if (compression != 0) // run-length pictures are not among the part pictures
            return 0;
    } else {
        return 0;
    }
    std::uint32_t colours = 0;
    if (bits <= 8) {
        // A count of 0 means the full table for the depth, 16 entries at 4 bits; a larger count
        // than that is refused.
        colours = used != 0 ? used : (1u << bits);
        if (colours > (1u << bits))
            return 0;
    }
    // For 8 bits, a 40-byte header and a full table this is 40 + 256 * 4 = 1064, counted from the
    // end of the file header.
    const std::uint64_t tableEnd = tableStart + std::uint64_t(colours) * entrySize;
    if (tableEnd > blockSize)
        return 0;
    // Pixels follow the colour table unless the header points further on (a gap some writers leave).
    std::uint64_t pixelStart = tableEnd;
    const std::uint32_t offBits = Le32(data + 10);
    // An offset that falls inside the headers or table, or past the file, is ignored and the
    // pixels are taken to follow the table.
    if (offBits >= 14 + tableEnd && offBits < size)
        pixelStart = offBits - 14;
    const std::uint64_t stride = static_cast<std::uint64_t>(DibStride(width, bits));
    // With this check passed, the row loop needs no bounds tests of its own on the input.
    if (pixelStart + stride * std::uint64_t(height) > blockSize)
        return 0;

    const int outBits = bits <= 8 ? 8 : 24;
    if (!Create(static_cast<int>(width), static_cast<int>(height), outBits))
        return 0;
    if (outBits == 8) {
        std::uint8_t* table = m_dib.data() + 40;
        // Entries the file does not define become black, so a pixel index beyond its table still
        // has a colour.
        std::fill(table, table + 256 * 4, 0);
        for (std::uint32_t i = 0; i < colours; ++i) {
            const std::uint8_t* e = block + tableStart + i * entrySize;
            table[4 * i] = e[0];
            table[4 * i + 1] = e[1];
            table[4 * i + 2] = e[2];
        }
    }
    for (std::int64_t r = 0; r < height; ++r) {
        // Stored rows run bottom-up unless the height was negative.
        const std::int64_t stored = topDown ? r : height - 1 - r;
        const std::uint8_t* in = block + pixelStart + std::uint64_t(stored) * stride;
        std::uint8_t* out = RowPointer(static_cast<int>(r));
        for (std::int64_t x = 0; x < width; ++x) {
            switch (bits) {
            // The leftmost pixel sits in the highest bit: x = 10 reads byte 1, bit 5. The 4-bit
            // case likewise takes the high half first.
            case 1: out[x] = (in[x / 8] >> (7 - x % 8)) & 1; break;
            case 4: out[x] = (in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F; break;
            case 8: out[x] = in[x]; break;
            case 24: std::memcpy(out + 3 * x, in + 3 * x, 3); break;
            default: {
                // Just 16 and 32 bits get here. The masks run red to blue and the output blue to
                // red, hence the reversed indices.
                const std::uint32_t px = bits == 16 ? Le16(in + 2 * x) : Le32(in + 4 * x);
                out[3 * x] = MaskedChannel(px, masks[2]);
                out[3 * x + 1] = MaskedChannel(px, masks[1]);
                out[3 * x + 2] = MaskedChannel(px, masks[0]);
            }
            }
        }
    }
    // The table was written straight into the block, so the separate colour list has to be rebuilt
    // from it for 8-bit pictures.
    UpdateSize(outBits == 8);
    return 1;
}

int CDibImage::LoadGif(const std::uint8_t* data, std::size_t size)
{
    std::string error; // the reader's text is not shown: the object tells about the file instead
    int width = 0;
    int height = 0;
    // The reader's rows are packed without padding, width * 3 bytes each, whereas the picture's
    // rows are padded; each row is therefore addressed separately.
    std::vector<std::uint8_t> rgb = GIFReadMemory(error, data, size, width, height);
    if (rgb.empty() || !Create(width, height, 24))
        return 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
        std::uint8_t* out = RowPointer(y);
        for (int x = 0; x < width; ++x) { // red, green, blue to blue, green, red
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return 1;
}

int CDibImage::LoadTiff(const std::uint8_t* data, std::size_t size)
{
    // The reader reports failure as an empty block, which AdoptBlock refuses with 0.
    return AdoptBlock(ReadTIFFAsDIB(data, size), 0);
}
