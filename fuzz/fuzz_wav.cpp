// The sound files' check (CSoundPlayer::IsPlayableWav) on arbitrary bytes, against the loader the
// player hands a checked file to: whatever the check passes, the loader reads with a rate in the
// checked range, so that its conversion to an integer is defined. Seeds: fuzz/corpus/fuzz_wav.
#include "model/CSoundPlayer.h"

#include <AL/alut.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The loader needs its library started, not an audio device.
    if (alutInitWithoutContext(nullptr, nullptr) != AL_TRUE)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (!CSoundPlayer::IsPlayableWav(bytes))
        return 0;
    ALenum format = 0;
    ALsizei length = 0;
    ALfloat frequency = 0.0f;
    void* samples =
        alutLoadMemoryFromFileImage(bytes.data(), static_cast<ALsizei>(bytes.size()), &format, &length, &frequency);
    if (samples == nullptr)
        return 0; // refused by the loader too: the effect stays silent
    std::free(samples);
    if (!(frequency >= float(CSoundPlayer::kMinWavRate) && frequency <= float(CSoundPlayer::kMaxWavRate)) || length < 0)
        __builtin_trap();
    return 0;
}
