#pragma once
// Plays the simulation's sound effects through OpenAL: buzzers, bells and motors loop while powered,
// switches and contacts click. The main frame owns the one player; wiring parts start and stop their
// effects through it. Without an audio device every call does nothing and Play answers 0, so the
// simulation runs silent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct ALCdevice_struct; // the device and context types of the audio library
struct ALCcontext_struct;

class CSoundPlayer {
public:
    static constexpr int kEffectCount = 9;
    // Indexed by the effect numbers callers pass.
    static constexpr std::array<const char*, kEffectCount> kEffectFiles = {
        "buzzer.wav", "toggleSwitch.wav", "button.wav", "motor.wav",  "limitSwitch.wav",
        "lamp.wav",   "short.wav",        "bell.wav",   "contact.wav"};

    explicit CSoundPlayer(std::string installFolder);
    virtual ~CSoundPlayer();
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Opens the default audio device and makes a context on it current; false without a device.
    bool Init();
    // Loads the nine effects from the install folder's sound folder; false when any could not be
    // loaded (that effect then stays silent, the others play).
    bool LoadSounds();
    void SetListener();
    // Starts effect 0 to 8 on a new source and returns a handle for it, 0 when nothing plays. A
    // handle is never handed out twice by one player: the audio library reuses the names of deleted
    // sources, and a finished click's source is deleted while its part may still hold the handle.
    std::uint32_t Play(int effect);
    // Stops and deletes the source of a handle Play returned; handles it does not hold (a finished
    // click, one already stopped) are ignored.
    void Stop(std::uint32_t handle);
    void StopAll();

    bool IsInitialised() const { return m_pContext != nullptr; }
    std::size_t GetPlayingCount() const { return m_PlayingSources.size(); }
    // Whether a WAV file is one the loader reads as it is checked here: RIFF chunks within the file,
    // exactly one format chunk, before exactly one non-empty data chunk, of PCM with one or two
    // channels, 8 or 16 bits and a rate from kMinWavRate to kMaxWavRate. The chunks are walked before
    // the file goes to the loader, so a truncated or damaged file is refused instead of trusted.
    static constexpr std::uint32_t kMinWavRate = 1000;
    static constexpr std::uint32_t kMaxWavRate = 192000;
    static bool IsPlayableWav(const std::vector<std::uint8_t>& bytes);
    static bool IsLooping(int effect) { return effect == 0 || effect == 3 || effect == 7; }
    // The audio library's name of the source a handle plays on, 0 when the handle plays nothing.
    std::uint32_t GetSourceName(std::uint32_t handle) const;

private:
    bool MakeCurrent() const;
    bool LoadEffect(int effect);
    void ReapFinished();
    void Release();

    std::array<std::uint32_t, kEffectCount> m_nBuffers{};
    bool m_bBuffersMade = false;
    struct Playing {
        std::uint32_t m_nHandle;
        std::uint32_t m_nSource;
    };
    std::list<Playing> m_PlayingSources;
    std::uint32_t m_nLastHandle = 0;
    float m_SourcePos[3] = {0.0f, 0.0f, 0.0f};
    float m_SourceVel[3] = {0.0f, 0.0f, 0.0f};
    float m_ListenerPos[3] = {0.0f, 0.0f, 0.0f};
    float m_ListenerVel[3] = {0.0f, 0.0f, 0.0f};
    // Looking down the negative z axis with y up, so sources at the listener sound centred.
    float m_ListenerOri[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    std::int32_t m_nStopping = 0;

    std::string m_strInstallFolder;
    ALCdevice_struct* m_pDevice = nullptr;
    ALCcontext_struct* m_pContext = nullptr;
};
