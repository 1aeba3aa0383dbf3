#pragma once
// A picture of a real device as a packed device-independent bitmap (the Windows layout: a 40-byte
// info header, the colour table, then the pixel rows from bottom to top, each padded to 4 bytes),
// drawn into a rectangle with pure white as the transparent colour, and turned by quarter turns.
//
// Pictures come from BMP, GIF (and ".KGB", which is GIF data under another name), JPEG and TIFF
// files that a user can replace, so every loader checks what it reads against what is there and
// refuses oversized pictures. Whatever the file held, a loaded picture has 8 bits per pixel (with a
// colour table) or 24 bits per pixel (blue, green, red); rotation and drawing rely on that.
//
// Ownership: the picture owns its block, its backup block and its colour table by value; copies
// are deep.
#include "platform/archive/CObject.h"
#include "platform/geometry/CGeometry.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QPainter;

// Limits for every picture, whatever its file: no part picture comes near them, and they keep a
// crafted header from asking for gigabytes.
constexpr int kMaxPictureSide = 16384;
constexpr std::int64_t kMaxPicturePixels = 64LL * 1024 * 1024;
// Whether a picture of that size may be made (both sides 1 or more and within the limits).
bool IsPictureSizeAllowed(std::int64_t width, std::int64_t height);

// Bytes in one stored row: ((width × bits + 31) / 32) × 4.
std::int64_t DibStride(std::int64_t width, int bitCount);

// Parts of a packed DIB held by a CDibImage (info header). They trust the block: only blocks made
// by CDibImage reach them.
std::uint32_t DibColorCount(const std::vector<std::uint8_t>& dib);
std::size_t DibPaletteSize(const std::vector<std::uint8_t>& dib); // bytes of the colour table
int DibWidth(const std::vector<std::uint8_t>& dib);
int DibHeight(const std::vector<std::uint8_t>& dib);
std::size_t DibBitsOffset(const std::vector<std::uint8_t>& dib); // where the pixel rows start

class CDibImage : public CObject {
public:
    CDibImage();
    ~CDibImage() override;
    CDibImage(const CDibImage&) = default;
    CDibImage& operator=(const CDibImage&) = default;

    // Frees the block, the backup block and the colour table.
    void Free();
    // A zeroed picture with the header filled in; 8 bits per pixel get the grey ramp as colour
    // table. Depths 8 and 24 only. 0 when the size is not allowed. Frees nothing before.
    int Create(int width, int height, int bitCount);
    // Width and height from the header; with the flag the colour table is rebuilt (0 when the
    // picture has none).
    int UpdateSize(int rebuildPalette);
    // The colour table as opaque colours; 0 when the block has no colour table.
    int CreatePalette();
    // Frees this picture and copies the other's block, size and colour table.
    void CopyFrom(const CDibImage& other);
    // Replaces the backup block by a copy of the block; 0 without a block.
    int MakeBackup();
    // Bits per pixel from the header, -1 without a block.
    int GetBitCount() const;

    // Loads by the file name's final extension: ".BMP", ".TIF"/".TIFF", ".GIF" or ".KGB", ".JPG"
    // (any case). 1 on success. A failed load leaves the picture empty, never half a picture.
    int LoadFromFile(const std::string& path);
    // The same from bytes already in memory; extension as above, without the dot (e.g. "kgb").
    int LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& extension);
    // The loaders one by one, from memory.
    int LoadBmp(const std::uint8_t* data, std::size_t size);
    int LoadGif(const std::uint8_t* data, std::size_t size);
    int LoadJpeg(const std::uint8_t* data, std::size_t size);
    int LoadTiff(const std::uint8_t* data, std::size_t size);

    // Stretches the whole picture (from (0, 0), the source rectangle's size) into the destination
    // rectangle; pure white pixels leave the background untouched. Nearest pixel, no smoothing, as
    // the colour-on-colour stretch did. 1 when something was drawn.
    int DrawMasked(QPainter& dc, const CRect& src, const CRect& dst) const;
    // Makes the image DrawMasked draws, once; copies of the picture share it.
    void PrepareDrawing() const;

    bool IsEmpty() const { return m_dib.empty(); }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    const std::vector<std::uint8_t>& GetDib() const { return m_dib; }
    const std::vector<std::uint8_t>& GetBackup() const { return m_backup; }
    // Colour table as 0xFFRRGGBB, empty when there is none.
    const std::vector<std::uint32_t>& GetPalette() const { return m_palette; }
    // Colour of a pixel, row 0 the top row, as COLORREF; 0 outside the picture or without one.
    COLORREF GetPixel(int x, int y) const;
    // The picture as an image (white kept white), null image when empty.
    QImage ToImage() const;

    // Pixel rows for the loaders and the rotator: row 0 is the top row of the picture.
    std::uint8_t* RowPointer(int row);
    const std::uint8_t* RowPointer(int row) const;
    std::int64_t GetStride() const;

    // Takes a complete block made elsewhere (the TIFF reader), reads the size back. The block must
    // be a well-formed info-header DIB of 8 or 24 bits per pixel; 0 and nothing changed otherwise.
    int AdoptBlock(std::vector<std::uint8_t> dib, int rebuildPalette);

private:
    friend class CDibRotator;
    void Touch() { m_cached = QImage(); }

    std::vector<std::uint8_t> m_dib;    // the packed DIB; empty when there is no picture
    std::vector<std::uint8_t> m_backup; // copy made before a rotation
    int m_nWidth = 1;
    int m_nHeight = 1;
    std::vector<std::uint32_t> m_palette;
    mutable QImage m_cached; // what DrawMasked draws, made on first use
};

// Row table over a picture: row 0 is the top row (the last one stored).
class CDibRows {
public:
    explicit CDibRows(CDibImage& image);
    std::uint8_t* operator[](int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    int GetCount() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<std::uint8_t*> m_rows;
};
using CDibRows24 = CDibRows;
using CDibRows8 = CDibRows;

// Turns a picture by a quarter turn. The caller makes the backup first (CDibImage::MakeBackup);
// the turned picture is filled from it. Only 8- and 24-bit pictures turn; others give 0.
class CDibRotator {
public:
    explicit CDibRotator(CDibImage& image) : m_image(image) {}
    // Clockwise: source (x, y), y from the top, goes to (H − 1 − y, x).
    int RotateRight();
    // Counter-clockwise: source (x, y) goes to (y, W − 1 − x).
    int RotateLeft();

private:
    int Rotate(bool right);
    CDibImage& m_image;
};

// The TIFF reader: bilevel, 4- or 8-bit grey or palette, and 8-bit RGB with contiguous samples;
// every other layout is refused. Empty when the file cannot be read. The 4-bit pictures and the
// bilevel ones come back as 8-bit pictures.
std::vector<std::uint8_t> ReadTIFFAsDIB(const std::string& path);
std::vector<std::uint8_t> ReadTIFFAsDIB(const std::uint8_t* data, std::size_t size);

// Reads a whole regular file, at most maxBytes; false when it cannot be read, is larger, or is no
// regular file (a named pipe, a device, a folder).
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes);
