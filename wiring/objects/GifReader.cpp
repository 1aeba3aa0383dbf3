#include "wiring/objects/GifReader.h"

#include "wiring/objects/CDibImage.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>

namespace {
constexpr int kMaxCodes = 4096; // 12-bit codes
constexpr std::size_t kMaxGifFileBytes = 256u * 1024 * 1024;
// The most pixels one byte of image data can stand for: a code takes at least 3 bits and no string
// of the code table is longer than the table. A frame larger than its remaining bytes could
// describe this way is no picture, however its data were meant, and is refused before its pixels
// are made.
constexpr std::uint64_t kMaxGifPixelsPerByte = (8 * kMaxCodes) / 3;

struct GifColorTable {
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
};

// One decoding of one file. All state lives here, one object per call.
class CGifDecoder {
public:
    CGifDecoder(const std::uint8_t* data, std::size_t size, std::string& error)
        : m_data(data), m_size(size), m_error(error)
    {
    }

    std::vector<std::uint8_t> Read(int& width, int& height);

private:
    // ---- the byte source ----
    bool ReadBytes(void* out, std::size_t n)
    {
        if (m_size - m_pos < n)
            return false;
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }
    int ReadByte()
    {
        if (m_pos >= m_size)
            return -1;
        return m_data[m_pos++];
    }

    bool ReadGifColorTable(int count, GifColorTable& table);
    bool SkipGifExtension(int label);
    // Length of the next sub-block (read into block), 0 for the terminator, -1 when the data ends.
    int ReadGifDataBlock(std::uint8_t* block);
    bool ReadGifImage(const GifColorTable& table, bool interlaced, std::vector<std::uint8_t>& out, int width,
                      int height);
    // Initialise with a minimum code size.
    void InitGifDecoder(int minCodeSize);
    // Next colour index; -2 at the end code, -1 when the data ends or is corrupt.
    int NextGifPixel();
    // Next code of the given size; -1 when the data ends.
    int ReadGifCode(int size);

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::string& m_error;

    // LZW state.
    int m_nCodeSize = 0;
    int m_nMinCodeSize = 0;
    int m_nClearCode = 0;
    int m_nEndCode = 0;
    int m_nNextCode = 0;
    int m_nLimit = 0;
    int m_nOldCode = -1;
    int m_nFirstChar = 0;
    bool m_bFresh = true; // the next code is the first after initialisation or a clear
    std::array<std::uint16_t, kMaxCodes> m_prefix{};
    std::array<std::uint8_t, kMaxCodes> m_suffix{};
    std::array<std::uint8_t, kMaxCodes + 1> m_stack{};
    int m_nStack = 0;

    // Bit reader over the sub-blocks of the image data.
    std::array<std::uint8_t, 255> m_block{};
    int m_nBlockLen = 0;
    int m_nBlockPos = 0;
    std::uint32_t m_nBits = 0;
    int m_nBitCount = 0;
    bool m_bDataEnded = false;
};

bool CGifDecoder::ReadGifColorTable(int count, GifColorTable& table)
{
    for (int i = 0; i < count; ++i) {
        std::uint8_t rgb[3];
        if (!ReadBytes(rgb, 3)) {
            m_error = "bad colour table";
            return false;
        }
        table.red[static_cast<std::size_t>(i)] = rgb[0];
        table.green[static_cast<std::size_t>(i)] = rgb[1];
        table.blue[static_cast<std::size_t>(i)] = rgb[2];
    }
    return true;
}

int CGifDecoder::ReadGifDataBlock(std::uint8_t* block)
{
    const int count = ReadByte();
    if (count < 0)
        return -1;
    if (count == 0)
        return 0;
    if (!ReadBytes(block, static_cast<std::size_t>(count)))
        return -1;
    return count;
}

bool CGifDecoder::SkipGifExtension(int label)
{
    std::array<std::uint8_t, 255> block{};
    if (label == 0xF9) {
        // Graphic control: disposal, user input, delay and transparent index. Nothing uses them
        // (white is what is transparent in a part picture); they are read to keep the layout.
        const int n = ReadGifDataBlock(block.data());
        if (n <= 0)
            return true;
        [[maybe_unused]] const int disposal = (block[0] >> 2) & 7;
        [[maybe_unused]] const int userInput = (block[0] >> 1) & 1;
        [[maybe_unused]] const int delay = n >= 3 ? block[1] + 256 * block[2] : 0;
        [[maybe_unused]] const int transparent = (n >= 4 && (block[0] & 1)) ? block[3] : -1;
    }
    // Every extension ends at its empty sub-block, or at the end of the file.
    while (ReadGifDataBlock(block.data()) > 0) {
    }
    return true;
}

void CGifDecoder::InitGifDecoder(int minCodeSize)
{
    m_nMinCodeSize = minCodeSize;
    m_nClearCode = 1 << minCodeSize;
    m_nEndCode = m_nClearCode + 1;
    m_nCodeSize = minCodeSize + 1;
    m_nNextCode = m_nClearCode + 2;
    m_nLimit = 2 * m_nClearCode;
    for (int i = 0; i < kMaxCodes; ++i) {
        m_prefix[static_cast<std::size_t>(i)] = 0;
        m_suffix[static_cast<std::size_t>(i)] = i < m_nClearCode ? static_cast<std::uint8_t>(i) : 0;
    }
    m_nStack = 0;
    m_bFresh = true;
    m_nOldCode = -1;
    m_nBlockLen = m_nBlockPos = 0;
    m_nBits = 0;
    m_nBitCount = 0;
    m_bDataEnded = false;
}

int CGifDecoder::ReadGifCode(int size)
{
    while (m_nBitCount < size) {
        if (m_nBlockPos >= m_nBlockLen) {
            if (m_bDataEnded)
                return -1;
            const int n = ReadGifDataBlock(m_block.data());
            if (n <= 0) { // the empty terminator, or a read failure: either way the data has ended
                m_bDataEnded = true;
                return -1;
            }
            m_nBlockLen = n;
            m_nBlockPos = 0;
        }
        m_nBits |= std::uint32_t(m_block[static_cast<std::size_t>(m_nBlockPos++)]) << m_nBitCount;
        m_nBitCount += 8;
    }
    const int code = static_cast<int>(m_nBits & ((1u << size) - 1));
    m_nBits >>= size;
    m_nBitCount -= size;
    return code;
}

int CGifDecoder::NextGifPixel()
{
    if (m_nStack > 0)
        return m_stack[static_cast<std::size_t>(--m_nStack)];
    for (;;) {
        int code = ReadGifCode(m_nCodeSize);
        if (code < 0)
            return -1;
        if (code == m_nClearCode) {
            m_nCodeSize = m_nMinCodeSize + 1;
            m_nNextCode = m_nClearCode + 2;
            m_nLimit = 2 * m_nClearCode;
            m_bFresh = true;
            continue;
        }
        if (code == m_nEndCode)
            return -2;
        if (m_bFresh) {
            // The first code after a clear has nothing before it to extend: it must be a colour.
            if (code > m_nClearCode) {
                m_error = "bad first code";
                return -1;
            }
            m_bFresh = false;
            m_nOldCode = code;
            m_nFirstChar = code;
            return code;
        }
        const int inCode = code;
        if (code > m_nNextCode || (code == m_nNextCode && m_nNextCode >= kMaxCodes)) {
            m_error = "code beyond the table";
            return -1;
        }
        if (code == m_nNextCode) { // the string of the previous code followed by its own first index
            m_stack[static_cast<std::size_t>(m_nStack++)] = static_cast<std::uint8_t>(m_nFirstChar);
            code = m_nOldCode;
        }
        // Every entry's prefix is an older entry, so a sound table ends this walk within its size;
        // the bound keeps a corrupt one from running away.
        int steps = 0;
        while (code >= m_nClearCode) {
            if (++steps > kMaxCodes || m_nStack >= kMaxCodes) {
                m_error = "corrupt code table";
                return -1;
            }
            m_stack[static_cast<std::size_t>(m_nStack++)] = m_suffix[static_cast<std::size_t>(code)];
            const int prefix = m_prefix[static_cast<std::size_t>(code)];
            if (prefix == code) {
                m_error = "circular table entry";
                return -1;
            }
            code = prefix;
        }
        m_nFirstChar = m_suffix[static_cast<std::size_t>(code)];
        m_stack[static_cast<std::size_t>(m_nStack++)] = static_cast<std::uint8_t>(m_nFirstChar);
        if (m_nNextCode < kMaxCodes) {
            m_prefix[static_cast<std::size_t>(m_nNextCode)] = static_cast<std::uint16_t>(m_nOldCode);
            m_suffix[static_cast<std::size_t>(m_nNextCode)] = static_cast<std::uint8_t>(m_nFirstChar);
            ++m_nNextCode;
            if (m_nNextCode >= m_nLimit && m_nLimit < kMaxCodes) {
                m_nLimit *= 2;
                ++m_nCodeSize;
            }
        }
        m_nOldCode = inCode;
        return m_stack[static_cast<std::size_t>(--m_nStack)];
    }
}

bool CGifDecoder::ReadGifImage(const GifColorTable& table, bool interlaced, std::vector<std::uint8_t>& out, int width,
                               int height)
{
    const int minCodeSize = ReadByte();
    if (minCodeSize < 0) {
        m_error = "no code size";
        return false;
    }
    // 12-bit codes leave room for 8-bit colour indices at most; below 2 the GIF format has no codes.
    if (minCodeSize < 2 || minCodeSize > 8) {
        m_error = "bad code size";
        return false;
    }
    InitGifDecoder(minCodeSize);

    static constexpr int passStart[4] = {0, 4, 2, 1};
    static constexpr int passStep[4] = {8, 8, 4, 2};
    int pass = 0;
    int x = 0;
    int y = 0;
    while (y < height) {
        const int index = NextGifPixel();
        if (index < 0)
            break; // the rest keeps colour index 0
        std::uint8_t* p = out.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
        p[0] = table.red[static_cast<std::size_t>(index)];
        p[1] = table.green[static_cast<std::size_t>(index)];
        p[2] = table.blue[static_cast<std::size_t>(index)];
        if (++x < width)
            continue;
        x = 0;
        if (!interlaced) {
            ++y;
            continue;
        }
        y += passStep[pass];
        while (y >= height && pass < 3)
            y = passStart[++pass];
    }
    NextGifPixel(); // the end code
    return true;
}

std::vector<std::uint8_t> CGifDecoder::Read(int& width, int& height)
{
    std::uint8_t header[6];
    if (!ReadBytes(header, 6)) {
        m_error = "not a GIF file";
        return {};
    }
    if (std::memcmp(header, "GIF", 3) != 0) {
        m_error = "not a GIF file";
        return {};
    }
    if (std::memcmp(header + 3, "87a", 3) != 0 && std::memcmp(header + 3, "89a", 3) != 0) {
        m_error = "bad version number, not '87a' or '89a'";
        return {};
    }
    std::uint8_t screen[7];
    if (!ReadBytes(screen, 7)) {
        m_error = "failed to read screen descriptor";
        return {};
    }
    GifColorTable globalTable;
    const bool hasGlobal = (screen[4] & 0x80) != 0;
    if (hasGlobal && !ReadGifColorTable(2 << (screen[4] & 7), globalTable))
        return {};
    if (screen[6] != 0 && screen[6] != 49)
        m_error = "warning: pixel aspect ratio not square";

    for (;;) {
        const int c = ReadByte();
        if (c < 0) {
            m_error = "EOF before image";
            return {};
        }
        if (c == '!') {
            const int label = ReadByte();
            if (label < 0) {
                m_error = "EOF in extension";
                return {};
            }
            SkipGifExtension(label);
            continue;
        }
        if (c != ',')
            continue;

        std::uint8_t desc[9];
        if (!ReadBytes(desc, 9)) {
            m_error = "couldn't read image descriptor";
            return {};
        }
        const int w = desc[4] | (desc[5] << 8);
        const int h = desc[6] | (desc[7] << 8);
        if (!IsPictureSizeAllowed(w, h)) {
            m_error = "bad image size";
            return {};
        }
        GifColorTable localTable;
        const bool hasLocal = (desc[8] & 0x80) != 0;
        if (hasLocal && !ReadGifColorTable(2 << (desc[8] & 7), localTable))
            return {};
        const GifColorTable& table = hasLocal ? localTable : globalTable;
        if (std::uint64_t(w) * std::uint64_t(h) > std::uint64_t(m_size - m_pos) * kMaxGifPixelsPerByte) {
            m_error = "image data too short for its size";
            return {};
        }

        std::vector<std::uint8_t> out;
        try {
            out.resize(std::size_t(w) * std::size_t(h) * 3);
        } catch (const std::bad_alloc&) {
            m_error = "out of memory";
            return {};
        }
        for (std::size_t i = 0; i < out.size(); i += 3) {
            out[i] = table.red[0];
            out[i + 1] = table.green[0];
            out[i + 2] = table.blue[0];
        }
        if (!ReadGifImage(table, (desc[8] & 0x40) != 0, out, w, h))
            return {};
        width = w;
        height = h;
        return out;
    }
}
} // namespace

std::vector<std::uint8_t> GIFReadMemory(std::string& error, const std::uint8_t* data, std::size_t size, int& width,
                                        int& height)
{
    error.clear();
    auto decoder = std::make_unique<CGifDecoder>(data, size, error);
    return decoder->Read(width, height);
}

std::vector<std::uint8_t> GIFRead(std::string& error, const std::string& path, int& width, int& height)
{
    error.clear();
    if (path.empty()) {
        error = "no file name";
        return {};
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxGifFileBytes)) {
        error = "cannot open file";
        return {};
    }
    return GIFReadMemory(error, bytes.data(), bytes.size(), width, height);
}
