// JPEG pictures through libjpeg: greyscale as 8-bit pictures with the grey ramp, colour reduced to
// at most 128 colours by the library's quantiser and stored as 24-bit pixels.
#include "wiring/objects/CDibImage.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

namespace {
// Every Huffman-coded frame spends at least one bit on each 8 x 8 block of its largest component
// (a first DC scan one code a block, a sequential scan a DC code and an end of block): a frame
// declared larger than its bytes could so describe is refused before it is decoded, since the
// library would otherwise make every missing block up at full cost. Arithmetic-coded files that
// compress further are refused with it; no picture of the program is one.
constexpr std::uint64_t kMaxJpegPixelsPerByte = 8 * 64;
// A progressive file of the library's standard sequence has about ten scans; each scan costs a
// pass over all the frame's blocks, so a file of endless scans is refused past this many.
constexpr int kMaxJpegScans = 100;

struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Ends the decoding, as a library error does, once the data has started more scans than a
// picture needs.
void JpegScanLimit(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// The library's message is formatted and dropped: the object tells the user about the file.
void JpegErrorExit(j_common_ptr cinfo)
{
    char buffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, buffer);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

void JpegSilent(j_common_ptr, int) {}

// Kept free of objects with destructors: a library error jumps out of the middle of it.
int DecodeJpeg(jpeg_decompress_struct* cinfo, CDibImage* image, const std::uint8_t* data, std::size_t size)
{
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK)
        return 0;
    const bool grey = cinfo->jpeg_color_space == JCS_GRAYSCALE;
    if (!grey && cinfo->jpeg_color_space != JCS_YCbCr && cinfo->jpeg_color_space != JCS_RGB)
        return 0; // CMYK and other spaces have no three-colour map to quantise into
    if (!IsPictureSizeAllowed(cinfo->image_width, cinfo->image_height))
        return 0;
    if (std::uint64_t(cinfo->image_width) * cinfo->image_height > std::uint64_t(size) * kMaxJpegPixelsPerByte)
        return 0;
    if (!grey) {
        cinfo->out_color_space = JCS_RGB;
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = 128;
    }
    jpeg_start_decompress(cinfo);
    if (!image->Create(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height), grey ? 8 : 24))
        return 0;
    const int components = cinfo->output_components;
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 cinfo->output_width * static_cast<JDIMENSION>(components), 1);
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        if (jpeg_read_scanlines(cinfo, row, 1) != 1)
            return 0;
        std::uint8_t* out = image->RowPointer(y);
        const JSAMPLE* in = row[0];
        const JDIMENSION width = cinfo->output_width;
        if (grey) {
            for (JDIMENSION x = 0; x < width; ++x)
                out[x] = in[x];
        } else if (cinfo->quantize_colors && cinfo->colormap) {
            for (JDIMENSION x = 0; x < width; ++x) {
                const int index = in[x];
                out[3 * x] = cinfo->colormap[2][index];
                out[3 * x + 1] = cinfo->colormap[1][index];
                out[3 * x + 2] = cinfo->colormap[0][index];
            }
        } else if (components == 3) {
            for (JDIMENSION x = 0; x < width; ++x) {
                out[3 * x] = in[3 * x + 2];
                out[3 * x + 1] = in[3 * x + 1];
                out[3 * x + 2] = in[3 * x];
            }
        } else {
            return 0;
        }
    }
    jpeg_finish_decompress(cinfo);
    return 1;
}
} // namespace

int CDibImage::LoadJpeg(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    jpeg_decompress_struct cinfo;
    JpegErrorManager jerr;
    cinfo.err = jpeg_std_error(&jerr.pub);
    jerr.pub.error_exit = JpegErrorExit;
    jerr.pub.emit_message = JpegSilent;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = JpegScanLimit;
    int ok = 0;
    if (setjmp(jerr.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        cinfo.progress = &progress;
        ok = DecodeJpeg(&cinfo, this, data, size);
    }
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        Free(); // never half a picture
    return ok;
}
