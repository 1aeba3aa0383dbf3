#pragma once
// The GIF reader of the part pictures (".kgb" files are GIF data under another name): the first
// image of a GIF87a or GIF89a file, decoded into rows of RGB pixels, top row first.
//
// The files can be replaced by a user, so the reader trusts nothing in them: image sizes of 0 and
// sizes beyond the picture limits are refused, the minimum code size must be 2 to 8, and corrupt
// code streams end the decoding instead of reaching outside the tables. Data that ends before
// every pixel is decoded still gives a picture, the rest filled with colour index 0. Each call
// keeps its own decoder state, so readers may run side by side.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the file at path. On success the result holds width × height × 3 bytes (red, green, blue
// per pixel, rows from the top) and width and height are set; on failure it is empty and error
// says why. error may also carry a warning on success (an unusual pixel aspect byte).
std::vector<std::uint8_t> GIFRead(std::string& error, const std::string& path, int& width, int& height);
// The same from bytes in memory.
std::vector<std::uint8_t> GIFReadMemory(std::string& error, const std::uint8_t* data, std::size_t size, int& width,
                                        int& height);
