/*
 * Builds Qt fonts from Windows face names through a fixed table of substitutes. MakeFont and
 * MakePixelFont both go through BaseFont, which asks MapFontFamilies for the ordered family list
 * and KindOf for the style hint, and then add the size in their own unit. The table is built at
 * the first lookup and only read afterwards; the first entry that matches decides.
 */
#include "platform/draw/FontMap.h"

#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {
enum class Kind { sans, serif, mono };

struct FaceEntry {
    const char* face; // Windows face name, compared without ASCII case
    std::vector<const char*> families;
    Kind kind;
};

// Korean faces first take the Nanum family of the same style; Latin faces take the Liberation
// families, which keep Arial's, Times New Roman's and Courier New's widths, so texts fit their boxes.
const std::vector<FaceEntry>& FaceTable()
{
    static const std::vector<FaceEntry> table = {
        {"굴림", {"NanumGothic"}, Kind::sans},
        {"Gulim", {"NanumGothic"}, Kind::sans},
        {"굴림체", {"NanumGothicCoding", "NanumGothic"}, Kind::mono},
        {"GulimChe", {"NanumGothicCoding", "NanumGothic"}, Kind::mono},
        {"돋움", {"NanumGothic"}, Kind::sans},
        {"Dotum", {"NanumGothic"}, Kind::sans},
        {"돋움체", {"NanumGothicCoding", "NanumGothic"}, Kind::mono},
        {"DotumChe", {"NanumGothicCoding", "NanumGothic"}, Kind::mono},
        {"맑은 고딕", {"NanumGothic"}, Kind::sans},
        {"Malgun Gothic", {"NanumGothic"}, Kind::sans},
        {"바탕", {"NanumMyeongjo", "NanumGothic"}, Kind::serif},
        {"Batang", {"NanumMyeongjo", "NanumGothic"}, Kind::serif},
        {"바탕체", {"NanumGothicCoding", "NanumMyeongjo"}, Kind::mono},
        {"궁서", {"NanumMyeongjo", "NanumGothic"}, Kind::serif},
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}, Kind::sans},
        {"Tahoma", {"DejaVu Sans", "Liberation Sans"}, Kind::sans},
        {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}, Kind::sans},
        {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}, Kind::serif},
        {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}, Kind::mono},
    };
    return table;
}

// Lengths are compared first, so the loop never reads past the shorter name. Hangul names match
// byte for byte, and for that reason the table lists a face under each of its spellings.
bool SameFace(const std::string& a, const char* b)
{
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trimmed(const std::string& s)
{
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

const char* GenericFamily(Kind kind)
{
    switch (kind) {
    case Kind::serif: return "serif";
    case Kind::mono: return "monospace";
    default: return "sans-serif";
    }
}

QFont::StyleHint HintFor(Kind kind)
{
    switch (kind) {
    case Kind::serif: return QFont::Serif;
    case Kind::mono: return QFont::Monospace;
    default: return QFont::SansSerif;
    }
}

// Repeats the lookup of MapFontFamilies, whose result carries no kind. Trimming and dropping '@'
// must stay the same in both, or the style hint and the family list could disagree.
Kind KindOf(const std::string& faceName)
{
    std::string face = Trimmed(faceName);
    if (!face.empty() && face.front() == '@')
        face.erase(0, 1);
    for (const FaceEntry& e : FaceTable())
        if (SameFace(face, e.face))
            return e.kind;
    return Kind::sans;
}

QFont BaseFont(const std::string& faceName, bool bold, bool italic, bool underline)
{
    QStringList families;
    for (const std::string& f : MapFontFamilies(faceName))
        families << QString::fromStdString(f);
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(HintFor(KindOf(faceName)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
} // namespace

// The order is the table's substitutes or the unknown face itself, then a Hangul family, then the
// generic one. "Arial" gives Liberation Sans, Arimo, DejaVu Sans, NanumGothic, sans-serif; an
// empty name gives just NanumGothic, sans-serif.
std::vector<std::string> MapFontFamilies(const std::string& faceName)
{
    std::string face = Trimmed(faceName);
    if (!face.empty() && face.front() == '@')
        face.erase(0, 1);
    std::vector<std::string> out;
    Kind kind = Kind::sans;
    bool known = false;
    for (const FaceEntry& e : FaceTable()) {
        if (!SameFace(face, e.face))
            continue;
        for (const char* f : e.families)
            out.emplace_back(f);
        kind = e.kind;
        known = true;
        break;
    }
    // A face we do not know may still be installed under its own name.
    if (!known && !face.empty())
        out.push_back(face);
    // Hangul must come out even from a Latin face, as it did through font linking on Windows.
    if (kind != Kind::mono) {
        // The search keeps a family from being listed twice, since the Korean entries already name
        // it. Serif faces also fall back to NanumGothic, while fixed-width faces take
        // NanumGothicCoding to keep their columns.
        if (std::find(out.begin(), out.end(), "NanumGothic") == out.end())
            out.emplace_back("NanumGothic");
    } else if (std::find(out.begin(), out.end(), "NanumGothicCoding") == out.end()) {
        out.emplace_back("NanumGothicCoding");
    }
    out.emplace_back(GenericFamily(kind));
    return out;
}

QFont MakeFont(const std::string& faceName, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font = BaseFont(faceName, bold, italic, underline);
    // A size of zero or less is not passed on, as Qt accepts only positive sizes; the font then
    // keeps the application's default size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

QFont MakePixelFont(const std::string& faceName, int pixelSize, bool bold, bool italic, bool underline)
{
    QFont font = BaseFont(faceName, bold, italic, underline);
    // Qt holds either a point size or a pixel size, and setting this one replaces the other. Zero
    // and negative heights leave the default size.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}
