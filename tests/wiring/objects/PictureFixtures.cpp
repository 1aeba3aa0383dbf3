/*
 * Builds picture files for tests, as bytes in memory or on disk. GIF and BMP are laid out byte by
 * byte, JPEG goes through libjpeg into a memory buffer, and TIFF goes through libtiff into a file
 * that can be read back as bytes. For a GIF, the indices of an image pass through LzwEncode,
 * PackCodes and SubBlocks in that order, after a reordering of the rows when the image is
 * interlaced. The functions share no state. The GIF and BMP writers do not check their input, so
 * the caller must keep sizes, indices and tables consistent.
 */
#include "PictureFixtures.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include <jpeglib.h>
#include <tiffio.h>

namespace fixtures {

// Greedy LZW: the longest known phrase is extended until the next index makes it unknown, then its
// code is written. With minCodeSize 2 the indices 1,1,1,1 give the codes 4 (clear), 1, 6, 1, 5
// (end) with sizes 3, 3, 3, 3, 4. Indices must be below 1 << minCodeSize, as higher values collide
// with the clear and end codes.
std::vector<GifCode> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize, bool deferredClear)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<GifCode> codes;
    // The reader's code size follows its own table, one entry behind ours: mirror it.
    int decNext = clear + 2;
    int decSize = minCodeSize + 1;
    bool fresh = true;
    // Records a code at the reader's current size, then advances the model of the reader's table.
    // The first code after a clear adds no entry there, as the reader has no previous phrase to
    // extend. With minCodeSize 2 the table starts at 6, the second and third codes bring it to 8,
    // and the fourth is read with 4 bits. The size stops at 12 bits.
    auto putCode = [&](int c) {
        codes.push_back({c, decSize});
        if (c == clear) {
            decNext = clear + 2;
            decSize = minCodeSize + 1;
            fresh = true;
            return;
        }
        if (fresh) {
            fresh = false;
            return;
        }
        if (decNext < 4096) {
            ++decNext;
            if (decNext >= (1 << decSize) && (1 << decSize) < 4096)
                ++decSize;
        }
    };
    putCode(clear);
    if (indices.empty()) {
        putCode(end);
        return codes;
    }
    // Maps a phrase's code and the index that follows it to the code of the longer phrase; single
    // indices are their own codes and need no entry.
    std::map<std::pair<int, int>, int> dict;
    int encNext = clear + 2;
    int cur = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const int k = indices[i];
        auto it = dict.find({cur, k});
        if (it != dict.end()) {
            cur = it->second;
            continue;
        }
        putCode(cur);
        // Codes end at 4095. At a full table the clear goes out after the phrase just written, and
        // both tables restart together; the pending index k then opens the first phrase of the new
        // table.
        if (encNext < 4096) {
            dict[{cur, k}] = encNext++;
        } else if (!deferredClear) {
            putCode(clear);
            dict.clear();
            encNext = clear + 2;
        }
        cur = k;
    }
    putCode(cur);
    putCode(end);
    return codes;
}

// Bits wait in acc until a whole byte is there. At most 7 are left over between codes, so a 12-bit
// code never overflows the 32 bits. Codes 4, 1, 6 of 3 bits give 0x18C: byte 0x8C goes out and one
// bit stays. The last byte is filled up with zero bits.
std::vector<std::uint8_t> PackCodes(const std::vector<GifCode>& codes)
{
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int n = 0;
    for (const GifCode& c : codes) {
        acc |= std::uint32_t(c.code) << n;
        n += c.size;
        while (n >= 8) {
            out.push_back(std::uint8_t(acc));
            acc >>= 8;
            n -= 8;
        }
    }
    if (n > 0)
        out.push_back(std::uint8_t(acc));
    return out;
}

// The length of a block is one byte, so blockLen must be 1 to 255. With 255, 600 bytes become
// blocks of 255, 255 and 90. Empty data gives the terminator alone.
std::vector<std::uint8_t> SubBlocks(const std::vector<std::uint8_t>& data, int blockLen, bool terminator)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < data.size(); i += std::size_t(blockLen)) {
        const std::size_t n = std::min<std::size_t>(std::size_t(blockLen), data.size() - i);
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), data.begin() + std::ptrdiff_t(i), data.begin() + std::ptrdiff_t(i + n));
    }
    if (terminator)
        out.push_back(0);
    return out;
}

// Four passes over the rows; height 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9. In a low picture a pass
// that starts below the last row adds nothing.
std::vector<int> InterlacedRowOrder(int height)
{
    std::vector<int> order;
    const int start[4] = {0, 4, 2, 1};
    const int step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            order.push_back(y);
    return order;
}

namespace {
void Put16(std::vector<std::uint8_t>& out, int v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}
// Size field of a colour table: 2^(field + 1) entries.
int TableField(std::size_t n)
{
    // Rounds up to a power of two: 4 entries give 1, 5 give 2 (8 entries). The field has three
    // bits, so a table may hold 256 entries at most.
    int field = 0;
    while ((2u << field) < n)
        ++field;
    return field;
}
void PutTable(std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& table)
{
    // The reader derives the table's length from the field, so a short table is filled up with
    // black.
    const std::size_t n = 2u << TableField(table.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = i < table.size() ? table[i] : 0;
        out.push_back(std::uint8_t(c >> 16));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c));
    }
}
} // namespace

// Writes the blocks in file order: header, global table, optional extensions, images, trailer. A
// screen size of 0 is taken from the first image, or is 1 when there is none.
std::vector<std::uint8_t> WriteGif(const GifFile& file)
{
    std::vector<std::uint8_t> out(file.signature.begin(), file.signature.end());
    const GifImage* first = file.images.empty() ? nullptr : &file.images[0];
    Put16(out, file.screenWidth ? file.screenWidth : (first ? first->width : 1));
    Put16(out, file.screenHeight ? file.screenHeight : (first ? first->height : 1));
    std::uint8_t flags = 0x70; // colour resolution 8 bits
    if (!file.globalTable.empty())
        flags |= std::uint8_t(0x80 | TableField(file.globalTable.size()));
    out.push_back(flags);
    out.push_back(0); // background
    out.push_back(file.aspect);
    if (!file.globalTable.empty())
        PutTable(out, file.globalTable);
    if (file.comment) {
        const std::string text = "made for the picture tests";
        out.push_back('!');
        out.push_back(0xFE);
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // Blocks of 10 split the 26 characters into 10, 10 and 6, so a reader has to walk a chain
        // of blocks.
        const std::vector<std::uint8_t> blocks = SubBlocks(bytes, 10);
        out.insert(out.end(), blocks.begin(), blocks.end());
    }
    if (file.graphicControl) {
        out.push_back('!');
        out.push_back(0xF9);
        out.push_back(4);
        // Bit 0 says that the transparent index counts; without it the index byte below is
        // ignored. Bits 2 to 4 hold the disposal method, here 1.
        out.push_back(std::uint8_t((1 << 2) | (file.transparentIndex >= 0 ? 1 : 0)));
        Put16(out, 10);
        out.push_back(std::uint8_t(file.transparentIndex >= 0 ? file.transparentIndex : 0));
        out.push_back(0);
    }
    for (const GifImage& img : file.images) {
        out.push_back(',');
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, img.width);
        Put16(out, img.height);
        std::uint8_t f = img.interlaced ? 0x40 : 0;
        if (!img.localTable.empty())
            f |= std::uint8_t(0x80 | TableField(img.localTable.size()));
        out.push_back(f);
        if (!img.localTable.empty())
            PutTable(out, img.localTable);
        out.push_back(std::uint8_t(img.minCodeSize));
        // Raw data must bring its own block lengths and terminator, as neither is added here.
        if (img.useRawData) {
            out.insert(out.end(), img.rawData.begin(), img.rawData.end());
            continue;
        }
        std::vector<std::uint8_t> ordered;
        // Whole rows are copied by position, so indices must hold width * height values.
        if (img.interlaced) {
            for (int y : InterlacedRowOrder(img.height))
                ordered.insert(ordered.end(), img.indices.begin() + std::ptrdiff_t(y) * img.width,
                               img.indices.begin() + std::ptrdiff_t(y + 1) * img.width);
        } else {
            ordered = img.indices;
        }
        const std::vector<std::uint8_t> data =
            SubBlocks(PackCodes(LzwEncode(ordered, img.minCodeSize, img.deferredClear)), img.blockLen);
        out.insert(out.end(), data.begin(), data.end());
    }
    if (file.trailer)
        out.push_back(';');
    return out;
}

std::vector<std::uint8_t> WriteBmp(const BmpFile& f)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes and take 16.
    const int stride = ((f.width * f.bits + 31) / 32) * 4;
    // The table has its full length whatever the palette holds, because the colour count in the
    // long header is written as 0, which means all 1 << bits entries.
    const int colours = f.bits <= 8 ? (1 << f.bits) : 0;
    const int entry = f.coreHeader ? 3 : 4;
    const int headerSize = f.coreHeader ? 12 : 40;
    const std::uint32_t offBits = 14 + headerSize + colours * entry;
    const std::uint32_t fileSize = offBits + std::uint32_t(stride * f.height);
    std::vector<std::uint8_t> out = {'B', 'M'};
    Put32(out, fileSize);
    Put32(out, 0);
    Put32(out, offBits);
    Put32(out, headerSize);
    if (f.coreHeader) {
        Put16(out, f.width);
        Put16(out, f.height);
        Put16(out, 1);
        Put16(out, f.bits);
    } else {
        Put32(out, std::uint32_t(f.width));
        // A negative height tells the reader that the top row comes first.
        Put32(out, std::uint32_t(f.topDown ? -f.height : f.height));
        Put16(out, 1);
        Put16(out, f.bits);
        Put32(out, 0);
        Put32(out, std::uint32_t(stride * f.height));
        Put32(out, 2834);
        Put32(out, 2834);
        Put32(out, 0);
        Put32(out, 0);
    }
    for (int i = 0; i < colours; ++i) {
        const std::uint32_t c = i < int(f.palette.size()) ? f.palette[std::size_t(i)] : 0;
        out.push_back(std::uint8_t(c));
        out.push_back(std::uint8_t(c >> 8));
        out.push_back(std::uint8_t(c >> 16));
        if (!f.coreHeader)
            out.push_back(0);
    }
    for (int r = 0; r < f.height; ++r) {
        const int y = f.topDown ? r : f.height - 1 - r;
        // Starts at zero for each row: the 1 and 4 bit cases OR into it, and the padding and the
        // fourth byte of 32-bit pixels are left as they are.
        std::vector<std::uint8_t> row(std::size_t(stride), 0);
        for (int x = 0; x < f.width; ++x) {
            const std::uint32_t v = f.pixel(x, y);
            switch (f.bits) {
            // The leftmost pixel is the highest bit: x = 10 goes to byte 1, bit 5.
            case 1: row[std::size_t(x / 8)] |= std::uint8_t((v & 1) << (7 - x % 8)); break;
            case 4: row[std::size_t(x / 2)] |= std::uint8_t((v & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[std::size_t(x)] = std::uint8_t(v); break;
            // Keeps the top five bits of each channel as 5-5-5: 0xFF8000 becomes 0x7E00, stored as
            // 00 7E.
            case 16: {
                const std::uint16_t p =
                    std::uint16_t((((v >> 19) & 31) << 10) | (((v >> 11) & 31) << 5) | ((v >> 3) & 31));
                row[std::size_t(2 * x)] = std::uint8_t(p);
                row[std::size_t(2 * x + 1)] = std::uint8_t(p >> 8);
                break;
            }
            case 24:
            case 32: {
                const std::size_t o = std::size_t(x) * std::size_t(f.bits / 8);
                row[o] = std::uint8_t(v);
                row[o + 1] = std::uint8_t(v >> 8);
                row[o + 2] = std::uint8_t(v >> 16);
                break;
            }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> WriteJpeg(int width, int height, bool grey,
                                    const std::function<std::uint32_t(int, int)>& pixel, int quality, bool progressive)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager must be in place before the compressor is created. The library's standard
    // one ends the process on a fatal error, so no failure is returned.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space set above, and they would overwrite the
    // quality and scan settings if they came after them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(std::size_t(width) * (grey ? 1 : 3));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixel(x, y);
            if (grey) {
                row[std::size_t(x)] = std::uint8_t(c);
            } else {
                row[std::size_t(3 * x)] = std::uint8_t(c >> 16);
                row[std::size_t(3 * x + 1)] = std::uint8_t(c >> 8);
                row[std::size_t(3 * x + 2)] = std::uint8_t(c);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer and its size are final once compression has finished. The library allocated it
    // with malloc and leaves it to the caller, hence the free below.
    std::vector<std::uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    return out;
}

bool WriteTiff(const std::string& path, const TiffFile& f)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(f.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(f.height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, std::uint16_t(f.bitsPerSample));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(f.samples));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, std::uint16_t(f.photometric));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, std::uint16_t(f.planar));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    if (f.samples == 4) {
        std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // libtiff takes 1 << bitsPerSample values from each array, so the bits tag is set earlier and
    // the arrays must be that long.
    if (f.photometric == PHOTOMETRIC_PALETTE) {
        TIFFSetField(tif, TIFFTAG_COLORMAP, f.colormapRed.data(), f.colormapGreen.data(), f.colormapBlue.data());
    }
    bool ok = true;
    if (f.tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 16u);
        // The tile's byte size follows from the tags set so far. One zero tile is written and
        // f.rows is not used.
        std::vector<std::uint8_t> tile(std::size_t(TIFFTileSize(tif)), 0);
        ok = TIFFWriteEncodedTile(tif, 0, tile.data(), tmsize_t(tile.size())) >= 0;
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, std::uint32_t(f.rowsPerStrip));
        const int planes = f.planar == 2 ? f.samples : 1;
        for (int plane = 0; plane < planes && ok; ++plane)
            for (int y = 0; y < f.height && ok; ++y) {
                // Separate planes follow one another in rows: with height 2, row 0 of plane 1 is
                // rows[2]. The copy is there because libtiff takes a non-const buffer.
                std::vector<std::uint8_t> row = f.rows[std::size_t(plane * f.height + y)];
                ok = TIFFWriteScanline(tif, row.data(), std::uint32_t(y), std::uint16_t(plane)) >= 0;
            }
    }
    TIFFClose(tif);
    return ok;
}

// Goes through a temporary file named after the process, so parallel test processes do not share
// it, but calls within a process must not overlap. An empty result means the write or the reading
// back failed.
std::vector<std::uint8_t> WriteTiffBytes(const TiffFile& file)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zarvo-tiff-" + std::to_string(::getpid()) + ".tif")).string();
    std::vector<std::uint8_t> out;
    if (WriteTiff(path, file)) {
        std::ifstream in(path, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(path);
    return out;
}

std::vector<std::uint8_t> MakeLampKgb()
{
    GifFile file;
    file.globalTable = {0xFFFFFF, 0x00A000, 0x004000, 0x000000};
    file.graphicControl = true;
    file.transparentIndex = 0;
    GifImage img;
    img.width = kLampWidth;
    img.height = kLampHeight;
    img.minCodeSize = 2;
    for (int y = 0; y < kLampHeight; ++y)
        for (int x = 0; x < kLampWidth; ++x) {
            // Distances are squared, from the centre (12, 10): on row 10, x = 19 gives 49 and is
            // green, x = 20 gives 64 and is the dark rim, x = 21 gives 81 and is the transparent
            // white.
            const int dx = x - kLampWidth / 2;
            const int dy = y - kLampHeight / 2;
            const int d = dx * dx + dy * dy;
            img.indices.push_back(d <= 49 ? 1 : (d <= 64 ? 2 : 0));
        }
    file.images.push_back(img);
    return WriteGif(file);
}

// Replaces an existing file. If the path cannot be opened the stream is already in a failed state,
// the write does nothing and the result is false.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace fixtures
