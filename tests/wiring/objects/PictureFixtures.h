#pragma once
// Writers of small picture files for the picture tests, the seed corpora of the fuzz targets and
// the fixture pictures of the install folder the tests build: GIF with its LZW coding written here
// (with a way to write any code sequence, for broken files), BMP, and JPEG and TIFF through the
// libraries. Colours are 0xRRGGBB.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fixtures {

// ---- GIF ----
struct GifCode {
    int code;
    int size; // bits
};

// The codes that encode the indices, starting with a clear code and ending with the end code, each
// with the size a decoder reads it at. With deferredClear a full table is kept, without new
// entries, instead of being cleared.
std::vector<GifCode> LzwEncode(const std::vector<std::uint8_t>& indices, int minCodeSize, bool deferredClear = false);
// Codes packed least significant bit first.
std::vector<std::uint8_t> PackCodes(const std::vector<GifCode>& codes);
// Data cut into sub-blocks of at most blockLen bytes, with the empty terminator.
std::vector<std::uint8_t> SubBlocks(const std::vector<std::uint8_t>& data, int blockLen = 255, bool terminator = true);

struct GifImage {
    int width = 1;
    int height = 1;
    std::vector<std::uint32_t> localTable; // empty: none
    bool interlaced = false;
    int minCodeSize = 2;
    std::vector<std::uint8_t> indices; // rows from the top, left to right
    bool deferredClear = false;
    int blockLen = 255;
    // When set, written as the image data after the code size byte instead of the encoded indices.
    std::vector<std::uint8_t> rawData;
    bool useRawData = false;
};

struct GifFile {
    std::string signature = "GIF89a";
    int screenWidth = 0; // 0: the first image's size
    int screenHeight = 0;
    std::vector<std::uint32_t> globalTable; // empty: none
    std::uint8_t aspect = 0;
    bool graphicControl = false;
    int transparentIndex = -1;
    bool comment = false;
    std::vector<GifImage> images;
    bool trailer = true;
};

std::vector<std::uint8_t> WriteGif(const GifFile& file);
// The rows of a picture in the order an interlaced file holds them.
std::vector<int> InterlacedRowOrder(int height);

// ---- BMP ----
struct BmpFile {
    int width = 1;
    int height = 1;
    int bits = 24; // 1, 4, 8, 16, 24 or 32
    bool topDown = false;
    bool coreHeader = false;            // 12-byte header, 3-byte colour entries
    std::vector<std::uint32_t> palette; // for 1 to 8 bits
    // Colour (16, 24, 32 bits) or colour index (1 to 8 bits) of (x, y), y from the top.
    std::function<std::uint32_t(int, int)> pixel;
};
std::vector<std::uint8_t> WriteBmp(const BmpFile& file);

// ---- JPEG (libjpeg) ----
// Progressive files are written in the library's standard sequence of scans.
std::vector<std::uint8_t> WriteJpeg(int width, int height, bool grey,
                                    const std::function<std::uint32_t(int, int)>& pixel, int quality = 90,
                                    bool progressive = false);

// ---- TIFF (libtiff) ----
struct TiffFile {
    int width = 1;
    int height = 1;
    int photometric = 2; // 0 white is zero, 1 black is zero, 2 RGB, 3 palette
    int bitsPerSample = 8;
    int samples = 3;
    int planar = 1; // 1 contiguous, 2 separate
    int rowsPerStrip = 2;
    bool tiled = false;
    std::vector<std::uint16_t> colormapRed, colormapGreen, colormapBlue;
    // The packed sample bytes of each row, from the top (planar 2: the planes one after another).
    std::vector<std::vector<std::uint8_t>> rows;
};
// Writes the file; false when libtiff refused.
bool WriteTiff(const std::string& path, const TiffFile& file);
std::vector<std::uint8_t> WriteTiffBytes(const TiffFile& file);

// A small lamp-like picture (a green disc on white) as ".kgb" data, width 24 and height 20.
std::vector<std::uint8_t> MakeLampKgb();
constexpr int kLampWidth = 24;
constexpr int kLampHeight = 20;

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace fixtures
