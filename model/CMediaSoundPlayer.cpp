#include "model/CMediaSoundPlayer.h"

void CMediaSoundPlayer::Stop()
{
    // No media control is ever made, so there is nothing to stop or rewind.
}

std::int32_t CMediaSoundPlayer::OnMediaEvent()
{
    if (m_nLoaded == 0) {
        return kAbort;
    }
    // A loaded sound would loop: rewind and start again at its end.
    Stop();
    Run();
    return kOk;
}

void CMediaSoundPlayer::Run() {}
