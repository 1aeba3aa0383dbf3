// Writes the nine sound effects of the simulation as 16-bit mono PCM WAV files into the folder given
// as the only argument. Everything is synthesised from fixed formulas and a fixed noise seed, so a
// build always produces the same bytes.
//
// The looping effects (buzzer, motor, bell) are exactly periodic over their length: every partial
// is a whole number of cycles long and the bell strikes are summed around the loop, so the player
// can repeat them without a click at the seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

// A small deterministic generator: the same noise on every build and every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}
    double Next() // uniform in [-1, 1)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t m_state;
};

int SampleCount(double seconds)
{
    return static_cast<int>(std::lround(seconds * kRate));
}

double Sine(double hz, int i)
{
    return std::sin(kTwoPi * hz * i / kRate);
}

// Scales to the given peak so every effect plays at a comparable loudness.
void Normalise(Samples& s, double peak)
{
    double max = 0.0;
    for (double v : s) {
        max = std::max(max, std::abs(v));
    }
    if (max > 0.0) {
        for (double& v : s) {
            v *= peak / max;
        }
    }
}

// Short fades at both ends of a one-shot effect keep it from starting or ending with a step.
void FadeEnds(Samples& s, double inSeconds, double outSeconds)
{
    const int in = std::min<int>(SampleCount(inSeconds), static_cast<int>(s.size()));
    const int out = std::min<int>(SampleCount(outSeconds), static_cast<int>(s.size()));
    for (int i = 0; i < in; ++i) {
        s[i] *= static_cast<double>(i) / in;
    }
    for (int i = 0; i < out; ++i) {
        s[s.size() - 1 - i] *= static_cast<double>(i) / out;
    }
}

// A mechanical click: a very short noise impulse exciting a few damped resonances of the housing.
void AddClick(Samples& s, double at, double gain, std::initializer_list<double> resonances, double decay,
              std::uint32_t seed)
{
    Noise noise(seed);
    const int start = SampleCount(at);
    const int impulse = SampleCount(0.0015);
    const int length = SampleCount(decay * 8.0);
    for (int i = 0; i < length && start + i < static_cast<int>(s.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t / decay);
        double v = 0.0;
        for (double hz : resonances) {
            v += Sine(hz, i) / resonances.size();
        }
        if (i < impulse) {
            v += noise.Next() * (1.0 - static_cast<double>(i) / impulse);
        }
        s[start + i] += gain * env * v;
    }
}

Samples Buzzer()
{
    // 441 Hz is exactly 100 samples a cycle; half a second holds 220 whole cycles. The odd
    // harmonics give the hard, reedy tone of an electromagnetic buzzer.
    const int n = SampleCount(0.5);
    Samples s(n);
    for (int i = 0; i < n; ++i) {
        s[i] = Sine(441, i) + 0.5 * Sine(1323, i) + 0.3 * Sine(2205, i) + 0.18 * Sine(3087, i) + 0.1 * Sine(3969, i);
    }
    Normalise(s, 0.6);
    return s;
}

Samples ToggleSwitch()
{
    Samples s(SampleCount(0.12));
    AddClick(s, 0.0, 1.0, {2400, 3700, 5200}, 0.004, 11);
    AddClick(s, 0.018, 0.6, {1800, 3100}, 0.005, 12); // the lever settling against its stop
    FadeEnds(s, 0.0002, 0.01);
    Normalise(s, 0.8);
    return s;
}

Samples Button()
{
    Samples s(SampleCount(0.1));
    AddClick(s, 0.0, 1.0, {1500, 2600}, 0.005, 21);
    AddClick(s, 0.012, 0.4, {1100, 2000}, 0.006, 22);
    FadeEnds(s, 0.0002, 0.01);
    Normalise(s, 0.7);
    return s;
}

Samples Motor()
{
    // A one-second loop: 100 Hz magnetic hum with its harmonics, a 25 Hz rotation throb and a soft
    // whine of the fan, all whole numbers of cycles per second.
    const int n = SampleCount(1.0);
    Samples s(n);
    for (int i = 0; i < n; ++i) {
        const double hum = Sine(100, i) + 0.6 * Sine(200, i) + 0.35 * Sine(300, i) + 0.2 * Sine(400, i);
        const double throb = 1.0 + 0.25 * Sine(25, i);
        const double whine = 0.08 * Sine(1450, i) + 0.05 * Sine(2900, i);
        s[i] = hum * throb + whine;
    }
    Normalise(s, 0.5);
    return s;
}

Samples LimitSwitch()
{
    Samples s(SampleCount(0.09));
    AddClick(s, 0.0, 1.0, {3200, 4800, 6900}, 0.0035, 31); // a small, stiff snap-action switch
    FadeEnds(s, 0.0002, 0.01);
    Normalise(s, 0.75);
    return s;
}

Samples Lamp()
{
    // A faint tick of the lamp holder and the short ring of the filament warming up.
    const int n = SampleCount(0.25);
    Samples s(n);
    AddClick(s, 0.0, 0.6, {2000}, 0.003, 41);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] += 0.25 * std::exp(-t / 0.06) * (Sine(120, i) + 0.4 * Sine(240, i));
    }
    FadeEnds(s, 0.0002, 0.03);
    Normalise(s, 0.5);
    return s;
}

Samples ShortCircuit()
{
    // A bang followed by crackling arc noise that dies away.
    const int n = SampleCount(0.8);
    Samples s(n);
    Noise noise(61);
    Noise crackle(62);
    double low = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double white = noise.Next();
        low += 0.08 * (white - low); // a darker share of the same noise for body
        const double burst = std::exp(-t / 0.25);
        const double bang = std::exp(-t / 0.02);
        const double spark = crackle.Next() > 0.985 ? crackle.Next() * 1.5 : 0.0;
        s[i] =
            burst * (0.6 * white + 1.5 * low + spark * std::exp(-t / 0.4)) + 0.5 * bang * (white + 0.8 * Sine(60, i));
    }
    FadeEnds(s, 0.0005, 0.05);
    Normalise(s, 0.9);
    return s;
}

Samples Bell()
{
    // An electric bell: the hammer strikes the gong 20 times a second. The strikes are summed around
    // the loop so the tails of the last strikes ring on into the first ones after the seam.
    const int n = SampleCount(0.5);
    const int period = SampleCount(0.05);
    const double partials[][3] = {
        // frequency (whole Hz so each is periodic over the loop), gain, decay time constant in s
        {1040, 1.0, 0.25},
        {2340, 0.5, 0.12},
        {3560, 0.3, 0.07},
        {5220, 0.15, 0.04}};
    Samples s(n);
    for (int strike = 0; strike < n / period; ++strike) {
        const int start = strike * period;
        for (int k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / kRate;
            double v = 0.0;
            for (const auto& p : partials) {
                v += p[1] * std::exp(-t / p[2]) * Sine(p[0], start + k);
            }
            s[(start + k) % n] += v;
        }
    }
    Normalise(s, 0.6);
    return s;
}

Samples Contact()
{
    // A contactor pulling in: the dull thump of the armature and the click of the contacts.
    const int n = SampleCount(0.15);
    Samples s(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = 0.8 * std::exp(-t / 0.015) * Sine(90, i);
    }
    AddClick(s, 0.004, 0.9, {1900, 3300}, 0.004, 91);
    FadeEnds(s, 0.0002, 0.01);
    Normalise(s, 0.75);
    return s;
}

void Put16(std::string& out, std::uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const Samples& samples)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (double v : samples) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::pair<const char*, std::function<Samples()>> effects[] = {
        {"buzzer.wav", Buzzer},           {"toggleSwitch.wav", ToggleSwitch},
        {"button.wav", Button},           {"motor.wav", Motor},
        {"limitSwitch.wav", LimitSwitch}, {"lamp.wav", Lamp},
        {"short.wav", ShortCircuit},      {"bell.wav", Bell},
        {"contact.wav", Contact},
    };
    for (const auto& [name, make] : effects) {
        const std::string path = folder + "/" + name;
        if (!WriteWav(path, make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
