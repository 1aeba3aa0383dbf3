/*
 * Supplies the current schematic host and a beeper that plays short sine tones through OpenAL. The
 * device is opened at the first valid beep and tried only once, so a machine without sound stays
 * silent at little cost.
 */
#include "schematic/ui/CToneBeeper.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

ISchematicHost g_defaultHost;
ISchematicHost* g_pHost = nullptr;

} // namespace

IBeeper& ISchematicHost::GetBeeper()
{
    static CToneBeeper beeper;
    return beeper;
}

ISchematicHost& GetSchematicHost()
{
    return g_pHost ? *g_pHost : g_defaultHost;
}
void SetSchematicHost(ISchematicHost* host)
{
    g_pHost = host;
}

CToneBeeper::~CToneBeeper()
{
    // OpenAL deletes sources and buffers in the current context. The source goes first because an
    // attached buffer cannot be deleted, and the context is made non-current before it is
    // destroyed.
    if (m_pContext && alcMakeContextCurrent(m_pContext) == ALC_TRUE) {
        if (m_nSource)
            alDeleteSources(1, &m_nSource);
        if (m_nBuffer)
            alDeleteBuffers(1, &m_nBuffer);
        alcMakeContextCurrent(nullptr);
    }
    if (m_pContext)
        alcDestroyContext(m_pContext);
    if (m_pDevice)
        alcCloseDevice(m_pDevice);
}

bool CToneBeeper::Open()
{
    if (m_bTried)
        return m_pContext != nullptr;
    m_bTried = true;
    m_pDevice = alcOpenDevice(nullptr);
    if (!m_pDevice)
        return false;
    m_pContext = alcCreateContext(m_pDevice, nullptr);
    if (!m_pContext || alcMakeContextCurrent(m_pContext) != ALC_TRUE) {
        if (m_pContext)
            alcDestroyContext(m_pContext);
        alcCloseDevice(m_pDevice);
        // Cleared so that the destructor does not free them again.
        m_pContext = nullptr;
        m_pDevice = nullptr;
        return false;
    }
    alGenSources(1, &m_nSource);
    return alGetError() == AL_NO_ERROR;
}

void CToneBeeper::Beep(int frequency, int milliseconds)
{
    if (frequency <= 0 || milliseconds <= 0 || !Open() || alcMakeContextCurrent(m_pContext) != ALC_TRUE)
        return;
    // 30 milliseconds give 22050 * 30 / 1000 = 661 samples; longer tones are cut at one second.
    const int count = std::clamp(kSampleRate * milliseconds / 1000, 1, kSampleRate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A short fade at both ends keeps the tone from clicking.
        const double fade = std::min({1.0, i / 64.0, (count - i) / 64.0});
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(8000.0 * fade * std::sin(2.0 * M_PI * frequency * i / kSampleRate));
    }
    // Stopping and detaching come first, as OpenAL refuses to delete a buffer in use. A new beep
    // thus cuts off the previous one.
    alSourceStop(m_nSource);
    alSourcei(m_nSource, AL_BUFFER, 0);
    if (m_nBuffer)
        alDeleteBuffers(1, &m_nBuffer);
    alGenBuffers(1, &m_nBuffer);
    alBufferData(m_nBuffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(count * 2), kSampleRate);
    alSourcei(m_nSource, AL_BUFFER, static_cast<ALint>(m_nBuffer));
    alSourcePlay(m_nSource);
}
