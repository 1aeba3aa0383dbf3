// The BMP loader on arbitrary bytes: every input either loads a whole picture or leaves an empty one; a
// loaded picture also turns. Seeds: the picture seeds of zarvo_fuzz_seeds.
#include "wiring/objects/CDibImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDibImage image;
    if (!image.LoadFromMemory(data, size, "bmp")) {
        if (!image.IsEmpty())
            __builtin_trap(); // a failed load must leave nothing behind
        return 0;
    }
    if (image.GetBitCount() != 8 && image.GetBitCount() != 24)
        __builtin_trap();
    (void)image.GetPixel(image.GetWidth() - 1, image.GetHeight() - 1);
    if (image.MakeBackup())
        CDibRotator(image).RotateLeft();
    return 0;
}
