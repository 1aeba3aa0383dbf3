#pragma once
// The GIF writer of the part pictures: one 8-bit palettised, non-interlaced image in a GIF89a file,
// with one palette entry marked transparent (the part pictures use white). The bytes are made in
// memory through giflib and saved atomically, so a failed or interrupted build never leaves a
// half-written picture for the program to load.
//
// Everything is checked before giflib sees it: the size, that there is one index per pixel, that
// every index names a palette entry and that the palette holds 1 to 256 colours.
#include <cstdint>
#include <string>
#include <vector>

struct SGifPicture {
    int width = 0;
    int height = 0;
    // One palette index per pixel, rows from the top.
    std::vector<std::uint8_t> indices;
    // 0xRRGGBB per entry; 1 to 256 entries (padded to a power of two in the file).
    std::vector<std::uint32_t> palette;
    // The entry drawn as transparent, -1 for none.
    int transparentIndex = -1;
};

// The file's bytes; empty on failure, with error saying why.
std::vector<std::uint8_t> GIFEncode(std::string& error, const SGifPicture& picture);
// Encodes and saves to path (temporary file, then rename). False on failure, with error saying why.
bool GIFWrite(std::string& error, const std::string& path, const SGifPicture& picture);
