#pragma once
// The media player every schematic element carries for its chosen sound file. Nothing ever gives it
// media, so it stays empty: Stop does nothing, OnMediaEvent answers kAbort and Run is never reached.
// It is kept so the element and the schematic view can make their calls.
#include <cstdint>

class CMediaSoundPlayer {
public:
    // The answer of OnMediaEvent when nothing is loaded (the value of the system's "aborted" result).
    static constexpr std::int32_t kAbort = static_cast<std::int32_t>(0x80004004u);
    static constexpr std::int32_t kOk = 0;

    CMediaSoundPlayer() = default;
    CMediaSoundPlayer(const CMediaSoundPlayer&) = delete;
    CMediaSoundPlayer& operator=(const CMediaSoundPlayer&) = delete;

    void Stop();
    // Takes the pending media notifications and, at the end of a loaded sound, starts it again.
    std::int32_t OnMediaEvent();
    void Run();

    bool IsLoaded() const { return m_nLoaded != 0; }

private:
    std::int32_t m_nLoaded = 0;
};
