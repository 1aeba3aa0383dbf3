// The GIF reader on arbitrary bytes, as a ".kgb" part picture: every input either decodes or is
// refused; the sanitizers catch anything else. Seeds: the picture seeds of zarvo_fuzz_seeds.
#include "wiring/objects/CDibImage.h"
#include "wiring/objects/GifReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgb = GIFReadMemory(error, data, size, width, height);
    if (!rgb.empty() && rgb.size() != std::size_t(width) * std::size_t(height) * 3)
        __builtin_trap();
    CDibImage image;
    if (image.LoadFromMemory(data, size, "kgb") && image.MakeBackup())
        CDibRotator(image).RotateRight();
    return 0;
}
