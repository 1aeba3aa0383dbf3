// What every picture harness asks of a load from arbitrary bytes: it either gives a whole picture
// (8 or 24 bits a pixel, its last pixel readable, turnable) or leaves an empty one.
#pragma once

#include "wiring/objects/CDibImage.h"

#include <cstddef>
#include <cstdint>

inline int CheckPictureLoad(const std::uint8_t* data, std::size_t size, const char* extension)
{
    CDibImage image;
    if (!image.LoadFromMemory(data, size, extension)) {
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
