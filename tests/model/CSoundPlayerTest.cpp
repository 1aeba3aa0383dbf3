#include "model/CSoundPlayer.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The audio library reads its driver choice once, at its first use in a process. CTest asks for
// the silent null driver; a direct run of the test program gets it here.
void UseNullDriverUnlessChosen()
{
    setenv("ALSOFT_DRIVERS", "null", 0);
}

ALint SourceInt(const CSoundPlayer& player, std::uint32_t handle, ALenum what)
{
    ALint value = -1;
    alGetSourcei(player.GetSourceName(handle), what, &value);
    return value;
}

std::vector<char> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path MakeTempFolder(const std::string& tag)
{
    const fs::path dir = fs::temp_directory_path() / ("zarvo-sound-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sound");
    return dir;
}

class SoundPlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseNullDriverUnlessChosen(); }
    void SetUp() override
    {
        ASSERT_TRUE(m_player.Init());
        ASSERT_TRUE(m_player.LoadSounds());
        m_player.SetListener();
    }
    CSoundPlayer m_player{ZARVO_BUILD_INSTALL_DIR};
};

} // namespace

TEST_F(SoundPlayer, LoopsBuzzerMotorAndBellOnly)
{
    const bool loops[CSoundPlayer::kEffectCount] = {true, false, false, true, false, false, false, true, false};
    for (int effect = 0; effect < CSoundPlayer::kEffectCount; ++effect) {
        const std::uint32_t source = m_player.Play(effect);
        ASSERT_NE(source, 0u) << "effect " << effect;
        EXPECT_EQ(SourceInt(m_player, source, AL_LOOPING), loops[effect] ? AL_TRUE : AL_FALSE) << "effect " << effect;
        m_player.Stop(source);
    }
    EXPECT_EQ(m_player.GetPlayingCount(), 0u);
}

TEST_F(SoundPlayer, PlaysNothingForEffectsOutsideTheTable)
{
    for (int effect : {-1, 9, 100, -2147483647 - 1}) {
        EXPECT_EQ(m_player.Play(effect), 0u) << "effect " << effect;
    }
    EXPECT_EQ(m_player.GetPlayingCount(), 0u);
}

TEST_F(SoundPlayer, StoppingOneOfTwoMotorsLeavesTheOtherHumming)
{
    const std::uint32_t first = m_player.Play(3);
    const std::uint32_t second = m_player.Play(3);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_NE(first, second);
    EXPECT_EQ(m_player.GetPlayingCount(), 2u);

    m_player.Stop(first);
    EXPECT_EQ(m_player.GetPlayingCount(), 1u);
    EXPECT_EQ(SourceInt(m_player, second, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(m_player, second, AL_LOOPING), AL_TRUE);
}

TEST_F(SoundPlayer, StopAfterStopAllChangesNothing)
{
    const std::uint32_t bell = m_player.Play(7);
    m_player.Play(0);
    ASSERT_NE(bell, 0u);
    m_player.StopAll();
    EXPECT_EQ(m_player.GetPlayingCount(), 0u);

    m_player.Stop(bell);
    m_player.Stop(12345);
    EXPECT_EQ(m_player.GetPlayingCount(), 0u);
    EXPECT_NE(m_player.Play(3), 0u); // the player still works afterwards
}

TEST_F(SoundPlayer, FinishedClicksDoNotHoldSourcesUntilTheStop)
{
    const std::uint32_t hum = m_player.Play(3);
    const std::uint32_t click = m_player.Play(4);
    ASSERT_NE(click, 0u);
    // Let the short click run out; the null device mixes in real time.
    for (int i = 0; i < 400 && SourceInt(m_player, click, AL_SOURCE_STATE) != AL_STOPPED; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(SourceInt(m_player, click, AL_SOURCE_STATE), AL_STOPPED);

    ASSERT_NE(m_player.Play(2), 0u);
    EXPECT_EQ(m_player.GetPlayingCount(), 2u); // the motor and the new button click
    EXPECT_EQ(SourceInt(m_player, hum, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(SoundPlayer, StoppingAFinishedClickLeavesAnotherPartsMotorHumming)
{
    // One part clicks; the click runs out and its source is deleted when the other part starts
    // its motor, which may get the same source from the audio library.
    const std::uint32_t click = m_player.Play(8);
    ASSERT_NE(click, 0u);
    for (int i = 0; i < 400 && SourceInt(m_player, click, AL_SOURCE_STATE) != AL_STOPPED; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(SourceInt(m_player, click, AL_SOURCE_STATE), AL_STOPPED);
    const std::uint32_t hum = m_player.Play(3);
    ASSERT_NE(hum, 0u);
    EXPECT_NE(hum, click);
    // The first part now stops its click, as parts do when they are released.
    m_player.Stop(click);
    EXPECT_EQ(m_player.GetPlayingCount(), 1u);
    EXPECT_EQ(SourceInt(m_player, hum, AL_SOURCE_STATE), AL_PLAYING);
}

TEST(SoundPlayerWithoutDevice, RunsSilentWhenNeverInitialised)
{
    CSoundPlayer player(ZARVO_BUILD_INSTALL_DIR);
    EXPECT_FALSE(player.IsInitialised());
    EXPECT_FALSE(player.LoadSounds());
    player.SetListener();
    for (int effect = 0; effect < CSoundPlayer::kEffectCount; ++effect) {
        EXPECT_EQ(player.Play(effect), 0u);
    }
    player.Stop(1);
    player.StopAll();
    EXPECT_EQ(player.GetPlayingCount(), 0u);
}

TEST(SoundPlayerFiles, RefusesMissingAndDamagedFilesAndKeepsTheRest)
{
    UseNullDriverUnlessChosen();
    const fs::path folder = MakeTempFolder("damaged");
    const fs::path good = fs::path(ZARVO_BUILD_INSTALL_DIR) / "sound";
    for (const char* name : CSoundPlayer::kEffectFiles) {
        fs::copy_file(good / name, folder / "sound" / name);
    }
    const std::vector<char> buzzer = ReadBytes(good / "buzzer.wav");
    ASSERT_GT(buzzer.size(), 1000u);
    struct Damage {
        const char* file;
        std::vector<char> bytes;
    };
    std::vector<char> hugeData = buzzer;
    hugeData[40] = hugeData[41] = hugeData[42] = static_cast<char>(0xFF); // data chunk claims 16 MB more
    std::vector<char> badFormat = buzzer;
    badFormat[20] = 3; // not plain PCM
    const Damage damages[] = {
        {"toggleSwitch.wav", std::vector<char>(buzzer.begin(), buzzer.begin() + 30)}, // cut inside fmt
        {"button.wav", {}},                                                           // empty
        {"limitSwitch.wav", hugeData},
        {"lamp.wav", badFormat},
        {"contact.wav", std::vector<char>(buzzer.begin(), buzzer.begin() + 1000)}, // cut inside data
    };
    for (const auto& d : damages) {
        std::ofstream(folder / "sound" / d.file, std::ios::binary | std::ios::trunc)
            .write(d.bytes.data(), static_cast<std::streamsize>(d.bytes.size()));
    }
    fs::remove(folder / "sound" / "bell.wav");

    CSoundPlayer player(folder.string());
    ASSERT_TRUE(player.Init());
    EXPECT_FALSE(player.LoadSounds());
    EXPECT_NE(player.Play(0), 0u); // an intact effect still plays
    for (int effect = 0; effect < CSoundPlayer::kEffectCount; ++effect) {
        player.Play(effect); // damaged ones play an empty buffer or nothing, never crash
    }
    player.StopAll();
    fs::remove_all(folder);
}

// The wave-file driver writes what is mixed into a file, which shows that a played effect produces
// sound. The driver is chosen at the audio library's first use, so this runs in a fresh process.
TEST(SoundPlayerOutput, BuzzerProducesNonSilentSamples)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test from its start again: it must find the parent's folder.
    const char* inherited = std::getenv("ZARVO_WAVE_TEST_DIR");
    const fs::path folder = inherited != nullptr ? fs::path(inherited) : MakeTempFolder("wave");
    setenv("ZARVO_WAVE_TEST_DIR", folder.c_str(), 1);
    const fs::path wav = folder / "out.wav";
    const fs::path conf = folder / "alsoft.conf";
    std::ofstream(conf) << "[general]\nsample-type=int16\nchannels=stereo\n[wave]\nfile=" << wav.string() << "\n";

    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            int code = 0;
            {
                CSoundPlayer player(ZARVO_BUILD_INSTALL_DIR);
                if (!player.Init() || !player.LoadSounds()) {
                    code = 1;
                } else if (player.Play(0) == 0) {
                    code = 2;
                } else {
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                }
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("ZARVO_WAVE_TEST_DIR");

    const std::vector<char> bytes = ReadBytes(wav);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t data = text.find("data");
    ASSERT_NE(data, std::string::npos) << "the wave driver wrote no samples";
    int peak = 0;
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 3000); // the buzzer is written at about 60 % of full scale
    fs::remove_all(folder);
}

namespace {
// Appends the value as the four little-endian bytes a WAV file holds.
void AppendWavLe32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A WAV file of the given chunks, each an id and its body.
std::vector<std::uint8_t> WavOfChunks(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& chunks)
{
    std::vector<std::uint8_t> body = {'W', 'A', 'V', 'E'};
    for (const auto& [id, bytes] : chunks) {
        body.insert(body.end(), id.begin(), id.end());
        AppendWavLe32(body, static_cast<std::uint32_t>(bytes.size()));
        body.insert(body.end(), bytes.begin(), bytes.end());
        if (bytes.size() % 2)
            body.push_back(0);
    }
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    AppendWavLe32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A PCM format chunk: 1 channel, 16 bits, the given rate.
std::vector<std::uint8_t> PcmFormat(std::uint32_t rate)
{
    std::vector<std::uint8_t> f = {1, 0, 1, 0};
    AppendWavLe32(f, rate);
    AppendWavLe32(f, rate * 2); // bytes a second
    f.insert(f.end(), {2, 0, 16, 0});
    return f;
}
} // namespace

TEST(SoundPlayerFiles, ChecksTheFormatChunkTheLoaderUsesAndRefusesAmbiguousChunks)
{
    const std::vector<std::uint8_t> good = PcmFormat(22050);
    const std::vector<std::uint8_t> bad = PcmFormat(0xFFFFFFFFu); // a rate of 4.29e9
    const std::vector<std::uint8_t> samples(64, 0x10);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks;
        bool playable;
    };
    const Case cases[] = {
        {"one format before one data chunk", {{"fmt ", good}, {"data", samples}}, true},
        {"another chunk between them", {{"fmt ", good}, {"LIST", {1, 2, 3}}, {"data", samples}}, true},
        {"a bad format read by the loader, a good one after the data",
         {{"fmt ", bad}, {"data", samples}, {"fmt ", good}, {"data", samples}},
         false},
        {"two formats before the data", {{"fmt ", good}, {"fmt ", good}, {"data", samples}}, false},
        {"a format after the data", {{"fmt ", good}, {"data", samples}, {"fmt ", good}}, false},
        {"two data chunks", {{"fmt ", good}, {"data", samples}, {"data", samples}}, false},
        {"data before any format", {{"data", samples}, {"fmt ", good}}, false},
        {"a rate out of range", {{"fmt ", bad}, {"data", samples}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSoundPlayer::IsPlayableWav(WavOfChunks(c.chunks)), c.playable) << c.what;
}
