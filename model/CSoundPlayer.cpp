#include "model/CSoundPlayer.h"

#include "platform/io/SafeSave.h"
#include "platform/settings/CInstallFolder.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Effects are a few hundred kilobytes; anything far larger is not one of ours.
constexpr std::size_t kMaxWavBytes = std::size_t(64) << 20;

std::uint32_t Le32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

bool CSoundPlayer::IsPlayableWav(const std::vector<std::uint8_t>& b)
{
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The loader takes the format chunk last seen before the first data chunk; a file with a second
    // format or data chunk, or its format after its data, could be read in more than one way, and is
    // refused, so that what is checked here is what is played.
    int fmtCount = 0;
    int dataCount = 0;
    bool fmtOk = false;
    bool dataOk = false;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const std::uint32_t len = Le32(b.data() + pos + 4);
        const std::size_t body = pos + 8;
        if (len > b.size() - body) {
            return false;
        }
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            if (++fmtCount > 1 || dataCount > 0 || len < 16) {
                return false;
            }
            const std::uint16_t format = Le16(b.data() + body);
            const std::uint16_t channels = Le16(b.data() + body + 2);
            const std::uint32_t rate = Le32(b.data() + body + 4);
            const std::uint16_t bits = Le16(b.data() + body + 14);
            fmtOk = format == 1 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16) &&
                    rate >= kMinWavRate && rate <= kMaxWavRate;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            if (++dataCount > 1) {
                return false;
            }
            dataOk = fmtOk && len > 0;
        }
        pos = body + len + (len & 1); // chunks are padded to even lengths
    }
    return fmtOk && dataOk;
}

CSoundPlayer::CSoundPlayer(std::string installFolder) : m_strInstallFolder(std::move(installFolder)) {}

CSoundPlayer::~CSoundPlayer()
{
    Release();
}

bool CSoundPlayer::MakeCurrent() const
{
    // Contexts are current per process; making ours current before every use lets more than one
    // player live side by side.
    return m_pContext != nullptr && alcMakeContextCurrent(m_pContext) == ALC_TRUE;
}

bool CSoundPlayer::Init()
{
    if (m_pContext != nullptr) {
        return true;
    }
    // The default device of the system; the sound server picks the output.
    m_pDevice = alcOpenDevice(nullptr);
    if (m_pDevice == nullptr) {
        return false;
    }
    m_pContext = alcCreateContext(m_pDevice, nullptr);
    if (m_pContext == nullptr || alcMakeContextCurrent(m_pContext) != ALC_TRUE ||
        alcGetError(m_pDevice) != ALC_NO_ERROR) {
        Release();
        return false;
    }
    alGetError();
    return true;
}

bool CSoundPlayer::LoadSounds()
{
    if (!MakeCurrent()) {
        return false;
    }
    if (!m_bBuffersMade) {
        alGetError();
        alGenBuffers(kEffectCount, m_nBuffers.data());
        if (alGetError() != AL_NO_ERROR) {
            m_nBuffers.fill(0);
            return false;
        }
        m_bBuffersMade = true;
    }
    // The loader is needed only while loading; another user of it may already have started it.
    const bool ownAlut = alutInitWithoutContext(nullptr, nullptr) == AL_TRUE;
    bool allLoaded = true;
    for (int i = 0; i < kEffectCount; ++i) {
        allLoaded = LoadEffect(i) && allLoaded;
    }
    if (ownAlut) {
        alutExit();
    }
    return allLoaded && alGetError() == AL_NO_ERROR;
}

bool CSoundPlayer::LoadEffect(int effect)
{
    const std::string path =
        CInstallFolder::ResolveBelow(m_strInstallFolder, std::string("\\sound\\") + kEffectFiles[effect]);
    const auto bytes = ReadWholeFile(path, kMaxWavBytes);
    if (!bytes || !IsPlayableWav(*bytes)) {
        return false;
    }
    ALenum format = 0;
    ALsizei size = 0;
    ALfloat frequency = 0.0f;
    void* data =
        alutLoadMemoryFromFileImage(bytes->data(), static_cast<ALsizei>(bytes->size()), &format, &size, &frequency);
    if (data == nullptr) {
        return false;
    }
    // The check above held the rate to this range; the loader's own reading is held to it as well
    // before it becomes an integer.
    if (!(frequency >= float(kMinWavRate) && frequency <= float(kMaxWavRate))) {
        std::free(data);
        return false;
    }
    alBufferData(m_nBuffers[effect], format, data, size, static_cast<ALsizei>(frequency));
    std::free(data);
    return alGetError() == AL_NO_ERROR;
}

void CSoundPlayer::SetListener()
{
    if (!MakeCurrent()) {
        return;
    }
    alListenerfv(AL_POSITION, m_ListenerPos);
    alListenerfv(AL_VELOCITY, m_ListenerVel);
    alListenerfv(AL_ORIENTATION, m_ListenerOri);
}

void CSoundPlayer::ReapFinished()
{
    // Clicks end by themselves but their sources would otherwise stay until the simulation stops;
    // a long run would use up the device's sources and fall silent.
    for (auto it = m_PlayingSources.begin(); it != m_PlayingSources.end();) {
        ALint state = 0;
        ALint looping = AL_FALSE;
        alGetSourcei(it->m_nSource, AL_SOURCE_STATE, &state);
        alGetSourcei(it->m_nSource, AL_LOOPING, &looping);
        if (state == AL_STOPPED && looping == AL_FALSE) {
            ALuint source = it->m_nSource;
            alDeleteSources(1, &source);
            it = m_PlayingSources.erase(it);
        } else {
            ++it;
        }
    }
    alGetError();
}

std::uint32_t CSoundPlayer::Play(int effect)
{
    if (effect < 0 || effect >= kEffectCount || !m_bBuffersMade || !MakeCurrent()) {
        return 0;
    }
    ReapFinished();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        return 0;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(m_nBuffers[effect]));
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcefv(source, AL_POSITION, m_SourcePos);
    alSourcefv(source, AL_VELOCITY, m_SourceVel);
    if (effect < 8) {
        alSourcei(source, AL_LOOPING, IsLooping(effect) ? AL_TRUE : AL_FALSE);
    }
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        alGetError();
        return 0;
    }
    // Handle 0 means "nothing plays"; after four thousand million sounds the count starts over.
    if (++m_nLastHandle == 0)
        ++m_nLastHandle;
    m_PlayingSources.push_back({m_nLastHandle, source});
    return m_nLastHandle;
}

std::uint32_t CSoundPlayer::GetSourceName(std::uint32_t handle) const
{
    for (const Playing& playing : m_PlayingSources)
        if (playing.m_nHandle == handle)
            return playing.m_nSource;
    return 0;
}

void CSoundPlayer::Stop(std::uint32_t handle)
{
    if (m_nStopping != 0) {
        return;
    }
    m_nStopping = 1;
    const auto it = std::find_if(m_PlayingSources.begin(), m_PlayingSources.end(),
                                 [handle](const Playing& playing) { return playing.m_nHandle == handle; });
    if (it != m_PlayingSources.end() && MakeCurrent()) {
        ALuint name = it->m_nSource;
        alSourceStop(name);
        alDeleteSources(1, &name);
        alGetError();
        m_PlayingSources.erase(it);
    }
    m_nStopping = 0;
}

void CSoundPlayer::StopAll()
{
    if (!m_PlayingSources.empty() && MakeCurrent()) {
        for (const Playing& playing : m_PlayingSources) {
            ALuint source = playing.m_nSource;
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        alGetError();
    }
    m_PlayingSources.clear();
}

void CSoundPlayer::Release()
{
    if (m_pContext != nullptr && MakeCurrent()) {
        StopAll();
        if (m_bBuffersMade) {
            alDeleteBuffers(kEffectCount, m_nBuffers.data());
            alGetError();
        }
    }
    m_PlayingSources.clear();
    m_nBuffers.fill(0);
    m_bBuffersMade = false;
    if (m_pContext != nullptr) {
        if (alcGetCurrentContext() == m_pContext) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(m_pContext);
        m_pContext = nullptr;
    }
    if (m_pDevice != nullptr) {
        alcCloseDevice(m_pDevice);
        m_pDevice = nullptr;
    }
}
