/*
 * Keeps a picture as one packed device-independent bitmap: a 40-byte header, the colour table and
 * the rows, bottom row first. Blocks enter through Create, CopyFrom or AdoptBlock, and the sizes
 * and offsets used later are read from the block's own header. Drawing goes through a cached
 * QImage with white made transparent. CDibRotator turns a picture from its backup, so MakeBackup
 * has to come before a turn.
 */
#include "wiring/objects/CDibImage.h"

#include "platform/io/SafeSave.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {
// The layout is BITMAPINFOHEADER: width at byte 4, height at 8, bit count at 14, compression at
// 16, image size at 20 and colours used at 32.
constexpr std::size_t kInfoHeaderSize = 40;

// Put together byte by byte, so neither the host's byte order nor the alignment of p matters: 28
// 00 00 00 in hex reads as 40.
std::uint32_t Get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Get16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}
void Put32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}
void Put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
} // namespace

bool IsPictureSizeAllowed(std::int64_t width, std::int64_t height)
{
    // The sides are bounded before they are multiplied, so huge values from a file never reach the
    // product. A negative height, which marks a top-down bitmap, is refused too.
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::int64_t DibStride(std::int64_t width, int bitCount)
{
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
    // words or 16 bytes, one of them padding.
    return ((width * bitCount + 31) / 32) * 4;
}

std::uint32_t DibColorCount(const std::vector<std::uint8_t>& dib)
{
    if (dib.size() < kInfoHeaderSize)
        return 0;
    // A count given in the header wins over the one implied by the bit depth. It is returned
    // unchecked, so AdoptBlock and CreatePalette compare it with the block's size.
    const std::uint32_t used = Get32(dib.data() + 32);
    if (used != 0)
        return used;
    switch (Get16(dib.data() + 14)) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

std::size_t DibPaletteSize(const std::vector<std::uint8_t>& dib)
{
    return std::size_t(DibColorCount(dib)) * 4;
}

int DibWidth(const std::vector<std::uint8_t>& dib)
{
    // The stored value is signed, so a damaged header can give a negative width; callers check the
    // range.
    return dib.size() < kInfoHeaderSize ? 0 : static_cast<std::int32_t>(Get32(dib.data() + 4));
}

int DibHeight(const std::vector<std::uint8_t>& dib)
{
    return dib.size() < kInfoHeaderSize ? 0 : static_cast<std::int32_t>(Get32(dib.data() + 8));
}

std::size_t DibBitsOffset(const std::vector<std::uint8_t>& dib)
{
    return kInfoHeaderSize + DibPaletteSize(dib);
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t maxBytes)
{
    // Only a regular file: the platform's reader refuses pipes, devices and folders at once.
    std::optional<std::vector<std::uint8_t>> bytes = ::ReadWholeFile(path, maxBytes);
    // A failed read empties out, so no bytes of an earlier file remain in it.
    out = bytes ? std::move(*bytes) : std::vector<std::uint8_t>();
    // Moving the bytes out does not empty the optional itself, so this still tells whether the
    // read succeeded.
    return bytes.has_value();
}

CDibImage::CDibImage() = default;
CDibImage::~CDibImage() = default;

// Drops the backup as well as the picture, but leaves the width and height at their last values;
// test for an empty block before relying on them.
void CDibImage::Free()
{
    m_dib.clear();
    m_dib.shrink_to_fit();
    m_backup.clear();
    m_backup.shrink_to_fit();
    m_palette.clear();
    Touch();
}

int CDibImage::Create(int width, int height, int bitCount)
{
    if ((bitCount != 8 && bitCount != 24) || !IsPictureSizeAllowed(width, height))
        return 0;
    const std::int64_t stride = DibStride(width, bitCount);
    const std::int64_t imageSize = stride * height;
    const std::size_t tableSize = bitCount == 8 ? 256 * 4 : 0;
    // Built aside and moved in only when complete, so a refused size or a lack of memory leaves
    // the present picture as it was.
    std::vector<std::uint8_t> dib;
    try {
        dib.assign(kInfoHeaderSize + tableSize + static_cast<std::size_t>(imageSize), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::uint8_t* h = dib.data();
    Put32(h + 0, kInfoHeaderSize);
    Put32(h + 4, static_cast<std::uint32_t>(width));
    Put32(h + 8, static_cast<std::uint32_t>(height));
    Put16(h + 12, 1);
    Put16(h + 14, static_cast<std::uint16_t>(bitCount));
    Put32(h + 20, static_cast<std::uint32_t>(imageSize));
    if (bitCount == 8) {
        Put32(h + 32, 256);
        for (int i = 0; i < 256; ++i) {
            std::uint8_t* e = h + kInfoHeaderSize + 4 * i;
            // Entries are stored blue, green, red and a fourth byte that stays 0; equal values
            // make a grey ramp.
            e[0] = e[1] = e[2] = std::uint8_t(i);
        }
    }
    m_dib = std::move(dib);
    Touch();
    // Takes over the sizes only; m_palette is not filled here.
    UpdateSize(0);
    return 1;
}

int CDibImage::UpdateSize(int rebuildPalette)
{
    if (m_dib.empty())
        return 0;
    m_nWidth = DibWidth(m_dib);
    m_nHeight = DibHeight(m_dib);
    if (rebuildPalette) {
        m_palette.clear();
        // A 24-bit picture without a colour table ends here with 0, although its sizes are already
        // set; AdoptBlock therefore ignores the result.
        if (!CreatePalette())
            return 0;
    }
    return 1;
}

int CDibImage::CreatePalette()
{
    const std::uint32_t count = DibColorCount(m_dib);
    if (count == 0 || m_dib.size() < kInfoHeaderSize + std::size_t(count) * 4)
        return 0;
    m_palette.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = m_dib.data() + kInfoHeaderSize + 4 * i;
        // Turns the stored blue, green, red order into opaque ARGB: bytes 10 20 30 in hex become
        // FF302010.
        m_palette[i] = 0xFF000000u | (std::uint32_t(e[2]) << 16) | (std::uint32_t(e[1]) << 8) | e[0];
    }
    return 1;
}

void CDibImage::CopyFrom(const CDibImage& other)
{
    // Freeing first would destroy the source of a copy onto itself. The other picture's backup is
    // not copied.
    if (&other == this)
        return;
    Free();
    m_dib = other.m_dib;
    m_nWidth = other.m_nWidth;
    m_nHeight = other.m_nHeight;
    if (!m_dib.empty())
        CreatePalette();
}

int CDibImage::MakeBackup()
{
    if (m_dib.empty())
        return 0;
    // The backup stays fixed until the next call, so two right turns from the same backup both
    // give a quarter turn, not a half.
    m_backup = m_dib;
    return 1;
}

int CDibImage::GetBitCount() const
{
    return m_dib.size() < kInfoHeaderSize ? -1 : Get16(m_dib.data() + 14);
}

std::int64_t CDibImage::GetStride() const
{
    return DibStride(m_nWidth, GetBitCount());
}

std::uint8_t* CDibImage::RowPointer(int row)
{
    Touch();
    // The cast to const selects the other overload; without it this would call itself for ever.
    // Touch comes first because the caller may write through the pointer.
    return const_cast<std::uint8_t*>(static_cast<const CDibImage*>(this)->RowPointer(row));
}

const std::uint8_t* CDibImage::RowPointer(int row) const
{
    if (m_dib.empty() || row < 0 || row >= m_nHeight)
        return nullptr;
    // Row 0 is the top of the picture: with a height of 3 it is stored row 2, the last in the
    // block.
    const std::int64_t stored = std::int64_t(m_nHeight) - 1 - row; // rows are stored bottom-up
    return m_dib.data() + DibBitsOffset(m_dib) + stored * GetStride();
}

int CDibImage::AdoptBlock(std::vector<std::uint8_t> dib, int rebuildPalette)
{
    if (dib.size() < kInfoHeaderSize || Get32(dib.data()) != kInfoHeaderSize)
        return 0;
    const int bits = Get16(dib.data() + 14);
    const std::int64_t w = static_cast<std::int32_t>(Get32(dib.data() + 4));
    const std::int64_t h = static_cast<std::int32_t>(Get32(dib.data() + 8));
    if ((bits != 8 && bits != 24) || !IsPictureSizeAllowed(w, h) || Get32(dib.data() + 16) != 0)
        return 0;
    // An 8-bit picture of 5 by 2 with 256 colours needs 40 + 1024 + 2 * 8 = 1080 bytes; a longer
    // block is accepted.
    const std::uint64_t need = DibBitsOffset(dib) + std::uint64_t(DibStride(w, bits)) * std::uint64_t(h);
    if (DibColorCount(dib) > 256 || dib.size() < need)
        return 0;
    // Everything is checked before this point, so a refused block leaves the present picture
    // untouched.
    Free();
    m_dib = std::move(dib);
    UpdateSize(rebuildPalette);
    return 1;
}

COLORREF CDibImage::GetPixel(int x, int y) const
{
    if (x < 0 || x >= m_nWidth)
        return 0;
    const std::uint8_t* row = RowPointer(y);
    if (!row)
        return 0;
    if (GetBitCount() == 24) {
        const std::uint8_t* p = row + 3 * std::size_t(x);
        return RGB(p[2], p[1], p[0]);
    }
    const std::uint32_t index = row[x];
    // A pixel may name a colour beyond a short table; it reads as black instead of reaching into
    // the pixel bits.
    if (index >= DibColorCount(m_dib))
        return 0;
    const std::uint8_t* e = m_dib.data() + kInfoHeaderSize + 4 * std::size_t(index);
    return RGB(e[2], e[1], e[0]);
}

QImage CDibImage::ToImage() const
{
    if (m_dib.empty())
        return {};
    QImage image(m_nWidth, m_nHeight, QImage::Format_RGB32);
    for (int y = 0; y < m_nHeight; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_nWidth; ++x)
            out[x] = ColorrefToArgb(GetPixel(x, y));
    }
    return image;
}

void CDibImage::PrepareDrawing() const
{
    if (m_dib.empty() || !m_cached.isNull())
        return;
    // White becomes transparent once here rather than through the mask blits of every paint.
    QImage image = ToImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // The alpha byte is left out of the comparison, and only exact white matches; a near white
        // such as FEFFFF stays opaque.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                line[x] = 0;
    }
    m_cached = std::move(image);
}

// Only the width and height of src count, and the picture is read from its top-left corner. A
// mirrored dst is normalised, while a src without positive width and height draws nothing.
int CDibImage::DrawMasked(QPainter& dc, const CRect& src, const CRect& dst) const
{
    if (m_dib.empty())
        return 0;
    PrepareDrawing();
    const CRect target = dst.Normalized();
    if (target.IsRectEmpty() || src.Width() <= 0 || src.Height() <= 0)
        return 0;
    dc.save();
    // Smoothing would blend the transparent pixels into the edges of the drawing.
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), m_cached,
                 QRect(0, 0, src.Width(), src.Height()));
    dc.restore();
    return 1;
}

CDibRows::CDibRows(CDibImage& image)
{
    m_rows.resize(static_cast<std::size_t>(image.IsEmpty() ? 0 : image.GetHeight()));
    // The pointers are taken once, so the table must not be used after a call that replaces or
    // frees the image's block.
    for (int r = 0; r < GetCount(); ++r)
        m_rows[static_cast<std::size_t>(r)] = image.RowPointer(r);
}

int CDibRotator::RotateRight()
{
    return Rotate(true);
}
int CDibRotator::RotateLeft()
{
    return Rotate(false);
}

int CDibRotator::Rotate(bool right)
{
    CDibImage& img = m_image;
    // The backup is the source of the turn and stays the picture's backup afterwards; it is moved
    // out and back instead of copied (a large picture's bits are read once, not copied twice).
    std::vector<std::uint8_t> src = std::move(img.m_backup);
    // Every way out after the move passes through here, otherwise the picture would lose its
    // backup.
    auto giveBack = [&img, &src](int result) {
        img.m_backup = std::move(src);
        return result;
    };
    if (src.empty())
        return giveBack(0);
    const int w = DibWidth(src);
    const int h = DibHeight(src);
    const int bits = src.size() >= kInfoHeaderSize ? Get16(src.data() + 14) : 0;
    if ((bits != 8 && bits != 24) || !IsPictureSizeAllowed(w, h))
        return giveBack(0);
    const int bpp = bits / 8;
    const std::int64_t srcStride = DibStride(w, bits);
    const std::size_t srcBits = DibBitsOffset(src);
    if (src.size() < srcBits + std::uint64_t(srcStride) * std::uint64_t(h))
        return giveBack(0);

    // The old bits go before the new block is made, so both need not fit in memory at once. If
    // Create then fails, the picture is empty but its backup is still there.
    img.Free();
    if (!img.Create(h, w, bits))
        return giveBack(0);
    if (bits == 8) {
        // A turned 8-bit picture keeps its own colours, not the grey ramp a new picture starts with.
        const std::size_t n = std::min<std::size_t>(DibPaletteSize(src), 256 * 4);
        std::memcpy(img.m_dib.data() + kInfoHeaderSize, src.data() + kInfoHeaderSize, n);
    }
    // Source row y becomes destination column h - 1 - y (right) or y (left); walking along the
    // source row walks down (right) or up (left) the destination's rows, one row stride per pixel.
    std::uint8_t* const firstRow = img.RowPointer(0);
    // Negative, because the next row down lies earlier in the block. A source one pixel wide gives
    // a single row, so there is no second row to measure.
    const std::ptrdiff_t rowStep = w > 1 ? img.RowPointer(1) - firstRow : 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* s = src.data() + srcBits + std::int64_t(h - 1 - y) * srcStride;
        // For a source 3 wide and 2 high turned right, the top row fills column 1 from row 0 down
        // to row 2; turned left, it fills column 0 from row 2 up to row 0.
        const int dx = right ? h - 1 - y : y;
        std::uint8_t* d = (right ? firstRow : img.RowPointer(w - 1)) + std::size_t(dx) * std::size_t(bpp);
        const std::ptrdiff_t step = right ? rowStep : -rowStep;
        if (bpp == 3) {
            for (int x = 0; x < w; ++x, s += 3, d += step) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        } else {
            for (int x = 0; x < w; ++x, ++s, d += step)
                d[0] = s[0];
        }
    }
    // Only now does the block hold its final colours, so the palette is built here, and just for 8
    // bits.
    img.UpdateSize(bits == 8);
    img.Touch();
    return giveBack(1);
}
