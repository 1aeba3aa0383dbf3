// TIFF pictures through libtiff: bilevel, 4- and 8-bit grey or palette pictures, and 8-bit RGB with
// contiguous samples. Everything else (16-bit samples, alpha, planar or tiled layouts) is refused,
// since it would not fit the picture made here.
#include "wiring/objects/CDibImage.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include <tiffio.h>

namespace {
constexpr std::size_t kMaxTiffFileBytes = 256u * 1024 * 1024;

// The read position libtiff moves over the caller's bytes; it borrows data, which must outlive the
// open TIFF.
struct MemoryFile {
    const std::uint8_t* data;
    std::uint64_t size;
    std::uint64_t pos;
};

tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n)
{
    auto* f = static_cast<MemoryFile*>(h);
    // A seek may have left the position past the end; this test keeps the subtraction below from
    // wrapping.
    if (n <= 0 || f->pos >= f->size)
        return 0;
    const std::uint64_t take = std::min<std::uint64_t>(static_cast<std::uint64_t>(n), f->size - f->pos);
    std::memcpy(buf, f->data + f->pos, take);
    f->pos += take;
    return static_cast<tmsize_t>(take);
}
tmsize_t MemWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}
toff_t MemSeek(thandle_t h, toff_t off, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR)
        base = f->pos;
    else if (whence == SEEK_END)
        base = f->size;
    // A target beyond the end is accepted, and the next read then returns 0 bytes.
    const std::uint64_t target = base + off;
    if (target < base) // wrapped
        return static_cast<toff_t>(-1);
    f->pos = target;
    return target;
}
int MemClose(thandle_t)
{
    // The bytes belong to the caller, so closing releases nothing.
    return 0;
}
toff_t MemSize(thandle_t h)
{
    return static_cast<MemoryFile*>(h)->size;
}
int MemMap(thandle_t, void**, toff_t*)
{
    // Zero tells libtiff that mapping is not available, so it goes through MemRead.
    return 0;
}
void MemUnmap(thandle_t, void*, toff_t) {}
int Quiet(TIFF*, void*, const char*, const char*, va_list)
{
    // A non-zero result tells libtiff the message is handled, so its global handlers do not print
    // it.
    return 1;
}

// Closes the file and frees the options however the reader leaves.
struct TiffHandle {
    TIFFOpenOptions* options = nullptr;
    TIFF* tif = nullptr;
    ~TiffHandle()
    {
        if (tif)
            TIFFClose(tif);
        if (options)
            TIFFOpenOptionsFree(options);
    }
};

void PutTiff32(std::uint8_t* p, std::uint32_t v)
{
    // Lowest byte first, as the bitmap header stores its numbers, whatever the host's byte order.
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
} // namespace

// Opens the bytes through the callbacks above, accepts a few layouts, then builds colour table and
// rows in a block of its own. Each refusal returns an empty vector, and TiffHandle closes whatever
// was open.
std::vector<std::uint8_t> ReadTIFFAsDIB(const std::uint8_t* data, std::size_t size)
{
    MemoryFile file{data, size, 0};
    // Declared after file, so it is destroyed first and libtiff closes while its source still
    // exists.
    TiffHandle h;
    h.options = TIFFOpenOptionsAlloc();
    if (!h.options)
        return {};
    TIFFOpenOptionsSetErrorHandlerExtR(h.options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(h.options, Quiet, nullptr);
    // Caps a single libtiff allocation at 512 MiB, so a damaged tag makes the read fail instead of
    // claiming huge memory.
    TIFFOpenOptionsSetMaxSingleMemAlloc(h.options, 512 * 1024 * 1024);
    // In the mode, "r" opens for reading and "m" turns memory mapping off.
    h.tif = TIFFClientOpenExt("picture", "rm", &file, MemRead, MemWrite, MemSeek, MemClose, MemSize, MemMap, MemUnmap,
                              h.options);
    if (!h.tif || TIFFIsTiled(h.tif))
        return {};
    TIFF* tif = h.tif;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bitsPerSample = 8;
    std::uint16_t samples = 1;
    std::uint32_t rowsPerStrip = 3;
    std::uint16_t photometric = 0;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    // A file lacking one of these three tags is refused; the tags read after them fall back to
    // libtiff's defaults, such as one sample per pixel.
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        return {};
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    // Zero rows per strip would keep the strip loop from advancing.
    if (!IsPictureSizeAllowed(width, height) || rowsPerStrip == 0)
        return {};

    const bool bilevel = bitsPerSample == 1;
    const bool greyOrPalette = photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK ||
                               photometric == PHOTOMETRIC_PALETTE;
    bool accepted = false;
    // The planar setting is not tested here, because a single sample has the same layout either
    // way.
    if (samples == 1 && greyOrPalette && (bilevel || bitsPerSample == 4 || bitsPerSample == 8))
        accepted = !(bilevel && photometric == PHOTOMETRIC_PALETTE);
    else if (samples == 3 && photometric == PHOTOMETRIC_RGB && bitsPerSample == 8 && planar == PLANARCONFIG_CONTIG)
        accepted = true;
    if (!accepted)
        return {};

    const int outBits = samples == 3 ? 24 : 8;
    const std::uint64_t lineSize = static_cast<std::uint64_t>(TIFFScanlineSize64(tif));
    const std::uint64_t expectLine = (std::uint64_t(width) * bitsPerSample * samples + 7) / 8;
    // The copy loops index packed samples, so libtiff's row length must match: 10 pixels of 4 bits
    // need (40 + 7) / 8 = 5 bytes.
    if (lineSize != expectLine)
        return {};

    // Used to get a zeroed block with a valid header and, at 8 bits, the grey ramp; the work then
    // goes on in a copy of it.
    CDibImage dib;
    if (!dib.Create(static_cast<int>(width), static_cast<int>(height), outBits))
        return {};
    std::vector<std::uint8_t> block = dib.GetDib();
    // Colour table for the 8-bit picture.
    if (outBits == 8) {
        std::uint8_t* table = block.data() + 40;
        if (bilevel || (bitsPerSample == 8 && photometric == PHOTOMETRIC_MINISBLACK)) {
            // bilevel: the grey ramp, with set bits written as 0 and clear bits as 255 below
        } else if (photometric == PHOTOMETRIC_PALETTE) {
            std::uint16_t* r = nullptr;
            std::uint16_t* g = nullptr;
            std::uint16_t* b = nullptr;
            // The three arrays belong to libtiff and live as long as the open file, so they are
            // not freed here.
            if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b) || !r || !g || !b)
                return {};
            const int n = 1 << bitsPerSample;
            // Colour maps should hold 16-bit values, but some files store 8-bit ones. A single
            // entry of 256 or more marks the map as 16-bit: 65535 then scales to 255, while in an
            // 8-bit map 255 stays 255.
            bool sixteen = false;
            for (int i = 0; i < n; ++i)
                if (r[i] >= 256 || g[i] >= 256 || b[i] >= 256)
                    sixteen = true;
            auto scale = [sixteen](std::uint16_t v) {
                return static_cast<std::uint8_t>(sixteen ? std::uint32_t(v) * 255 / 65535 : (v & 0xFF));
            };
            std::memset(table, 0, 256 * 4);
            for (int i = 0; i < n; ++i) {
                table[4 * i] = scale(b[i]);
                table[4 * i + 1] = scale(g[i]);
                table[4 * i + 2] = scale(r[i]);
            }
        } else {
            // Grey of 4 or 8 bits: the ramp over the values the samples can take; white-is-zero
            // pictures run it the other way, as TIFF readers show them.
            const int n = 1 << bitsPerSample;
            std::memset(table, 0, 256 * 4);
            for (int i = 0; i < n; ++i) {
                // At 4 bits, sample 5 gives 5 * 255 / 15 = 85, or 170 when white is zero. Bilevel
                // pictures took the first branch, so n - 1 is at least 15.
                int v = i * 255 / (n - 1);
                if (photometric == PHOTOMETRIC_MINISWHITE)
                    v = 255 - v;
                table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = static_cast<std::uint8_t>(v);
            }
        }
    }

    const tmsize_t stripSize = TIFFStripSize(tif);
    if (stripSize <= 0)
        return {};
    std::vector<std::uint8_t> strip;
    // Running out of memory is treated like an unreadable file instead of reaching the caller as
    // an exception.
    try {
        strip.resize(static_cast<std::size_t>(stripSize));
    } catch (const std::bad_alloc&) {
        return {};
    }
    const std::int64_t stride = DibStride(width, outBits);
    const std::size_t bitsStart = DibBitsOffset(block);
    // The rows per strip may be far larger than the height, meaning one strip for everything; the
    // first step then ends the loop.
    for (std::uint32_t r = 0; r < height; r += rowsPerStrip) {
        const std::uint32_t rows = std::min<std::uint32_t>(rowsPerStrip, height - r);
        const tmsize_t got = TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, r, 0), strip.data(), stripSize);
        // The last strip may be short: 100 rows in strips of 40 leave 20, and just those are
        // demanded. Less data than that refuses the whole picture.
        if (got < 0 || static_cast<std::uint64_t>(got) < lineSize * rows)
            return {};
        for (std::uint32_t k = 0; k < rows; ++k) {
            const std::uint32_t y = r + k; // from the top
            const std::uint8_t* in = strip.data() + std::uint64_t(k) * lineSize;
            // The block stores its rows bottom-up, so with a height of 100 the top row goes to
            // stored row 99.
            std::uint8_t* out = block.data() + bitsStart + std::uint64_t(height - 1 - y) * std::uint64_t(stride);
            for (std::uint32_t x = 0; x < width; ++x) {
                if (samples == 3) {
                    // Samples come as red, green, blue and are stored as blue, green, red.
                    out[3 * x] = in[3 * x + 2];
                    out[3 * x + 1] = in[3 * x + 1];
                    out[3 * x + 2] = in[3 * x];
                } else if (bilevel) {
                    out[x] = ((in[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
                } else if (bitsPerSample == 4) {
                    // The sample stays a raw value from 0 to 15; the table filled above turns it
                    // into a colour.
                    out[x] = (in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                } else {
                    out[x] = in[x];
                }
            }
        }
    }
    // Offsets 24 and 28 are the horizontal and vertical resolution in the info header; the pixels
    // do not depend on them.
    PutTiff32(block.data() + 24, 2834); // pixels per metre, as the picture files were written
    PutTiff32(block.data() + 28, 2834);
    return block;
}

// Reads the whole file, up to the size limit, and hands it to the memory reader; an unreadable
// file gives the same empty result as a bad picture.
std::vector<std::uint8_t> ReadTIFFAsDIB(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxTiffFileBytes))
        return {};
    return ReadTIFFAsDIB(bytes.data(), bytes.size());
}
