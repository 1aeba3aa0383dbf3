// The JPEG loader (libjpeg behind our error handling) on arbitrary bytes: every input either loads a whole picture or
// leaves an empty one; a loaded picture also turns. Seeds: the picture seeds of zarvo_fuzz_seeds.
#include "PictureLoadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return CheckPictureLoad(data, size, "jpg");
}
