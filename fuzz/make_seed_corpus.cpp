// Writes the seed corpora of the fuzz targets: small valid files of every layout the picture
// readers accept and object streams of every shape, one folder per target (<out>/fuzz_gif,
// fuzz_bmp, fuzz_jpeg, fuzz_tiff, fuzz_rpg_stream).
// Usage: zarvo_fuzz_seeds <output folder>
#include "platform/archive/CArchive.h"
#include "tests/wiring/objects/PictureFixtures.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace fixtures;

namespace {
// An empty `bytes` counts as a failed writer and is reported like a failed write. The run goes on
// to the next seed and main still returns 0, so stderr is the only sign of a missing file.
void Put(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(dir);
    if (bytes.empty() || !WriteFile((dir / name).string(), bytes))
        std::fprintf(stderr, "could not write %s\n", (dir / name).string().c_str());
}

class SeedPart : public CTerminalObj {
public:
    explicit SeedPart(int kind) { SetKind(kind); }
};

std::vector<std::uint8_t> StoreTree(CTreeManager& tree)
{
    CArchive ar;
    tree.Serialize(ar);
    return ar.TakeBuffer();
}

// A wire through the corners, built as the wire tool leaves it.
CListManager* AddWire(CTreeManager& tree, const std::vector<CPoint>& corners)
{
    auto wire = std::make_unique<CListManager>();
    CRealLine* prev = nullptr;
    // One line per pair of neighbouring corners: four corners give three lines, and fewer than two
    // leave the wire without a head.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        auto* s = new CRealLine;
        // Neighbouring lines share one CPoint object at their corner instead of holding equal
        // copies; only the first line makes its own start point.
        s->AttachPoints(prev ? prev->EndPointObject() : std::make_shared<CPoint>(corners[0]),
                        std::make_shared<CPoint>(corners[i]));
        s->GetDirection();
        if (prev) {
            prev->SetNext(s);
            s->SetPrev(prev);
        } else {
            wire->SetHead(s);
        }
        s->UpdateRect();
        prev = s;
    }
    return static_cast<CListManager*>(tree.Add(std::move(wire)));
}

void WriteStreams(const std::filesystem::path& dir);

// Gives a repeatable 24-bit colour: Pattern(1, 2) is 0x25 << 16 | 0x6A << 8 | 0x21 = 0x256A21.
// Products above 255 spill into the next higher byte, and the mask drops what passes bit 23.
std::uint32_t Pattern(int x, int y)
{
    return std::uint32_t((x * 37) << 16 | (y * 53) << 8 | ((x + y) * 11)) & 0xFFFFFF;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];

    const std::filesystem::path gif = out / "fuzz_gif";
    Put(gif, "lamp.kgb", MakeLampKgb());
    // Code sizes 2, 5 and 8, each plain and interlaced, give six files such as c2.gif and c2i.gif.
    for (int codeSize = 2; codeSize <= 8; codeSize += 3)
        for (int interlaced = 0; interlaced < 2; ++interlaced) {
            GifFile f;
            GifImage img;
            img.width = 7 + codeSize;
            img.height = 5 + interlaced * 4;
            img.minCodeSize = codeSize;
            img.interlaced = interlaced;
            // The colours, 4, 32 or 256 of them, go into the image's own table when interlaced and
            // into the file's shared table otherwise, so both kinds of table get a seed.
            for (int i = 0; i < (1 << codeSize); ++i)
                (interlaced ? img.localTable : f.globalTable).push_back(Pattern(i, i));
            // The modulo keeps every index inside the table: at code size 2 the run starts 0, 2,
            // 0, 3, 1.
            for (int i = 0; i < img.width * img.height; ++i)
                img.indices.push_back(std::uint8_t((i * 7 / 3) % (1 << codeSize)));
            f.graphicControl = interlaced;
            f.comment = !interlaced;
            f.images.push_back(img);
            f.images.push_back(img); // a second image the reader skips
            Put(gif, "c" + std::to_string(codeSize) + (interlaced ? "i" : "") + ".gif", WriteGif(f));
        }

    const std::filesystem::path bmp = out / "fuzz_bmp";
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        BmpFile b;
        b.width = 5;
        b.height = 3;
        b.bits = bits;
        for (int i = 0; i < 16; ++i)
            b.palette.push_back(Pattern(i, 0));
        // Indexed depths use at most 4 bits of index, so 8-bit pixels too stay within the 16
        // palette entries, while 1-bit pixels are 0 or 1. Deeper formats take the colour itself.
        b.pixel = [bits](int x, int y) {
            return bits <= 8 ? std::uint32_t((x + y) % (1 << std::min(bits, 4))) : Pattern(x, y);
        };
        Put(bmp, std::to_string(bits) + ".bmp", WriteBmp(b));
        b.topDown = true;
        Put(bmp, std::to_string(bits) + "-top-down.bmp", WriteBmp(b));
    }

    const std::filesystem::path jpeg = out / "fuzz_jpeg";
    Put(jpeg, "colour.jpg", WriteJpeg(16, 16, false, Pattern));
    // 9 by 7 is no multiple of the 8 by 8 JPEG block, so the picture ends inside a block. The
    // largest grey value is 8 * 20 + 6 = 166, which fits a byte.
    Put(jpeg, "grey.jpg", WriteJpeg(9, 7, true, [](int x, int y) { return std::uint32_t(x * 20 + y); }));

    const std::filesystem::path tiff = out / "fuzz_tiff";
    TiffFile rgb;
    rgb.width = 4;
    rgb.height = 3;
    for (int y = 0; y < 3; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 4; ++x)
            row.insert(row.end(), {std::uint8_t(Pattern(x, y) >> 16), std::uint8_t(Pattern(x, y) >> 8),
                                   std::uint8_t(Pattern(x, y))});
        rgb.rows.push_back(row);
    }
    Put(tiff, "rgb.tif", WriteTiffBytes(rgb));
    TiffFile bilevel;
    bilevel.width = 10;
    bilevel.height = 2;
    bilevel.photometric = 0;
    bilevel.bitsPerSample = 1;
    bilevel.samples = 1;
    // Ten 1-bit pixels take two bytes a row, highest bit first, with the last six bits unused:
    // 0xA0, 0x40 reads 1010000001.
    bilevel.rows = {{0xA0, 0x40}, {0x00, 0xC0}};
    Put(tiff, "bilevel.tif", WriteTiffBytes(bilevel));
    TiffFile palette;
    palette.width = 4;
    palette.height = 2;
    palette.photometric = 3;
    palette.samples = 1;
    palette.bitsPerSample = 4;
    // Four-bit pixels can name 16 colours, so the map has 16 entries. Red climbs to 60000 while
    // blue falls to 5535, both within 16 bits.
    for (int i = 0; i < 16; ++i) {
        palette.colormapRed.push_back(std::uint16_t(i * 4000));
        palette.colormapGreen.push_back(std::uint16_t(i * 100));
        palette.colormapBlue.push_back(std::uint16_t(65535 - i * 4000));
    }
    palette.rows = {{0x01, 0x23}, {0x45, 0x67}};
    Put(tiff, "palette4.tif", WriteTiffBytes(palette));

    WriteStreams(out / "fuzz_rpg_stream");
    return 0;
}

namespace {
void WriteStreams(const std::filesystem::path& dir)
{
    // Declared before the trees, so it is destroyed after them.
    CWiringContext context;
    {
        CTreeManager flat;
        auto part = std::make_unique<SeedPart>(7);
        part->SetUniqueName("Part");
        part->MoveTo(CRect(100, 100, 160, 140), 0);
        // `part` is empty after the move, so the label is made through the pointer Add returns.
        CObj* p = flat.Add(std::move(part));
        flat.Add(p->CreateNameLabel());
        auto rect = std::make_unique<CRectObj>();
        rect->MoveTo(CRect(10, 20, 30, 40), 0);
        flat.Add(std::move(rect));
        flat.Add(std::make_unique<CObjFont>(CObjFont::kFreeText, 0, "Note"));
        Put(dir, "flat.rpg", StoreTree(flat));
    }
    {
        CTreeManager grouped;
        CObj* a = grouped.Add(std::make_unique<SeedPart>(3));
        CObj* b = grouped.Add(std::make_unique<CRectObj>());
        grouped.GroupObjects({a, b});
        Put(dir, "group.rpg", StoreTree(grouped));
    }
    {
        CTreeManager wired;
        AddWire(wired, {{20, 20}, {100, 20}, {100, 80}, {160, 80}});
        Put(dir, "wire.rpg", StoreTree(wired));
    }
}
} // namespace
