// Choosing the decoder of a picture file, and the loaders written for this program.
#include "wiring/objects/CDibImage.h"

#include <algorithm>
#include <cctype>

namespace {
// No part picture is near this; it keeps a stray huge file from being read whole.
constexpr std::size_t kMaxPictureFileBytes = 256u * 1024 * 1024;

std::string UpperExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return ext;
}
} // namespace

int CDibImage::LoadFromFile(const std::string& path)
{
    Free();
    const std::string ext = UpperExtension(path);
    if (ext != "BMP" && ext != "TIF" && ext != "TIFF" && ext != "GIF" && ext != "KGB" && ext != "JPG")
        return 0;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes))
        return 0;
    return LoadFromMemory(bytes.data(), bytes.size(), ext);
}

int CDibImage::LoadFromMemory(const std::uint8_t* data, std::size_t size, const std::string& extension)
{
    Free();
    std::string ext = extension;
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    int ok = 0;
    if (ext == "BMP")
        ok = LoadBmp(data, size);
    else if (ext == "TIF" || ext == "TIFF")
        ok = LoadTiff(data, size);
    else if (ext == "GIF" || ext == "KGB")
        ok = LoadGif(data, size);
    else if (ext == "JPG")
        ok = LoadJpeg(data, size);
    if (!ok)
        Free();
    return ok;
}

int CDibImage::LoadBmp(const std::uint8_t*, std::size_t) { return 0; }
int CDibImage::LoadGif(const std::uint8_t*, std::size_t) { return 0; }
int CDibImage::LoadJpeg(const std::uint8_t*, std::size_t) { return 0; }
int CDibImage::LoadTiff(const std::uint8_t*, std::size_t) { return 0; }
std::vector<std::uint8_t> ReadTIFFAsDIB(const std::string&) { return {}; }
std::vector<std::uint8_t> ReadTIFFAsDIB(const std::uint8_t*, std::size_t) { return {}; }
