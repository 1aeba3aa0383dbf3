// zarvo-plcsim: a stand-in for the PLC simulator of the outside PLC environment, for tests and for
// users without that environment. It offers what the program's PLC link expects of the real one:
// the data memory "DRAMMAP" (input image at 1600, output image at 2112) and the I/O section
// "IODATAMAP", the simulator file with its CPU code, and the handshake of every step: wait for
// event one, answer on the ready event, wait for event two, take the new input image from the I/O
// section and run the program. The program is one of three trivial ones (see --help).
//
// It prints "ready" on its standard output once everything is in place, and takes away what it
// created when it ends, also on SIGTERM and SIGINT.
#include "platform/io/SafeSave.h"
#include "platform/ipc/CNamedEvent.h"
#include "platform/ipc/CSharedMemory.h"
#include "platform/settings/CInstallFolder.h"
#include "platform/settings/CSettings.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kImageSize = 64;
constexpr std::size_t kInputImageOffset = 1600;
constexpr std::size_t kOutputImageOffset = 2112;
// Short waits so a termination request is noticed quickly.
constexpr int kPollMs = 50;
// How long to wait for event two after answering: the link sends it at once unless it gave up.
constexpr int kEventTwoTimeoutMs = 5000;

volatile std::sig_atomic_t g_stop = 0; // set by the signal handler only

void OnSignal(int)
{
    g_stop = 1;
}

enum class Mode { Copy, Pattern, Hang };

struct Options {
    std::string installFolder;
    std::string prefix;
    int cpuCode = 4;
    Mode mode = Mode::Copy;
    std::uint32_t pattern = 0;
    std::size_t dataSize = 4096;
    std::size_t ioSize = 1024;
    bool writeFile = true;
};

void PrintUsage(const char* argv0)
{
    std::printf("usage: %s [options]\n"
                "  --install-dir DIR  install folder that holds Vorbel/simulate.sm0 (default: the program's)\n"
                "  --prefix TEXT      put TEXT before every shared name (default: $ZARVO_IPC_PREFIX)\n"
                "  --cpu CODE         CPU code written to the simulator file, 0 to 255 (default 4)\n"
                "  --mode copy        outputs 0-31 follow inputs 0-31 (default)\n"
                "  --mode pattern     outputs are the bits of --pattern\n"
                "  --mode hang        never answer a step, so the program times out\n"
                "  --pattern VALUE    32-bit output pattern, bit n is output n (decimal or 0x hex)\n"
                "  --data-size N      size of DRAMMAP in bytes (default 4096)\n"
                "  --io-size N        size of IODATAMAP in bytes (default 1024)\n"
                "  --no-file          do not write the simulator file\n",
                argv0);
}

bool ParseNumber(const char* text, unsigned long long max, unsigned long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 0);
    return errno == 0 && end != text && *end == '\0' && value <= max;
}

bool ParseOptions(int argc, char** argv, Options& o)
{
    if (const char* prefix = std::getenv("ZARVO_IPC_PREFIX")) {
        o.prefix = prefix;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long n = 0;
        if (arg == "--help" || arg == "-h") {
            PrintUsage(argv[0]);
            std::exit(0);
        } else if (arg == "--no-file") {
            o.writeFile = false;
        } else if (!hasValue) {
            std::fprintf(stderr, "zarvo-plcsim: %s needs a value or is unknown\n", arg.c_str());
            return false;
        } else if (arg == "--install-dir") {
            o.installFolder = argv[++i];
        } else if (arg == "--prefix") {
            o.prefix = argv[++i];
        } else if (arg == "--cpu" && ParseNumber(argv[i + 1], 255, n)) {
            o.cpuCode = static_cast<int>(n);
            ++i;
        } else if (arg == "--pattern" && ParseNumber(argv[i + 1], 0xFFFFFFFFull, n)) {
            o.pattern = static_cast<std::uint32_t>(n);
            ++i;
        } else if (arg == "--data-size" && ParseNumber(argv[i + 1], 1ull << 24, n) && n > 0) {
            o.dataSize = n;
            ++i;
        } else if (arg == "--io-size" && ParseNumber(argv[i + 1], 1ull << 24, n) && n > 0) {
            o.ioSize = n;
            ++i;
        } else if (arg == "--mode") {
            const std::string mode = argv[++i];
            if (mode == "copy") {
                o.mode = Mode::Copy;
            } else if (mode == "pattern") {
                o.mode = Mode::Pattern;
            } else if (mode == "hang") {
                o.mode = Mode::Hang;
            } else {
                std::fprintf(stderr, "zarvo-plcsim: unknown mode %s\n", mode.c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "zarvo-plcsim: bad option %s %s\n", arg.c_str(), argv[i + 1]);
            return false;
        }
    }
    if (o.installFolder.empty()) {
        // The program's own folder: from the environment or the shared settings, else next to the
        // executable. In the build tree this program sits two folders deeper than the trainer.
        const CSettings settings;
        o.installFolder = CInstallFolder::Locate(&settings);
        std::error_code ec;
        if (!std::filesystem::is_directory(o.installFolder, ec)) {
            o.installFolder = CInstallFolder::Locate(std::getenv("ZARVO_INSTALL_DIR"), &settings,
                                                     CInstallFolder::ExecutableFolder() + "/../..");
        }
    }
    return true;
}

// Sets bits 0 to 15 of an output slot (8 bytes, least significant bit first) from a 16-bit word.
void PutSlotWord(std::uint8_t* image, int slot, std::uint16_t word)
{
    image[slot * 8] = static_cast<std::uint8_t>(word & 0xFF);
    image[slot * 8 + 1] = static_cast<std::uint8_t>(word >> 8);
}

std::uint16_t SlotWord(const std::uint8_t* image, int slot)
{
    return static_cast<std::uint16_t>(image[slot * 8] | (image[slot * 8 + 1] << 8));
}

class Simulator {
public:
    explicit Simulator(Options options) : m_o(std::move(options)) {}
    ~Simulator() { TearDown(); }

    bool SetUp()
    {
        if (m_o.dataSize < kOutputImageOffset + kImageSize) {
            std::fprintf(stderr, "zarvo-plcsim: warning: DRAMMAP of %zu bytes cannot hold the images\n", m_o.dataSize);
        }
        if (!m_data.Create(Name("DRAMMAP"), m_o.dataSize)) {
            std::fprintf(stderr, "zarvo-plcsim: cannot create DRAMMAP\n");
            return false;
        }
        m_createdData = true;
        if (!m_io.Create(Name("IODATAMAP"), m_o.ioSize)) {
            std::fprintf(stderr, "zarvo-plcsim: cannot create IODATAMAP\n");
            return false;
        }
        m_createdIo = true;
        if (!m_ready.Create(Name("VorbelReadyEvent"))) {
            std::fprintf(stderr, "zarvo-plcsim: cannot create VorbelReadyEvent\n");
            return false;
        }
        m_createdReady = true;
        // Sections left behind by a simulator that was killed still hold its last images.
        if (m_data.AlreadyExisted() || m_io.AlreadyExisted()) {
            std::fprintf(stderr, "zarvo-plcsim: reusing the sections of an earlier run\n");
        }
        std::memset(m_data.GetData(), 0, m_data.GetSize());
        std::memset(m_io.GetData(), 0, m_io.GetSize());
        RunProgram(); // outputs of the initial, all-zero inputs
        if (m_o.writeFile) {
            const std::string path = CInstallFolder::ResolveBelow(m_o.installFolder, "\\Vorbel\\simulate.sm0");
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            const std::vector<std::uint8_t> bytes = {42, static_cast<std::uint8_t>(m_o.cpuCode)};
            std::string error;
            if (!SafeSaveFile(path, bytes, &error)) {
                std::fprintf(stderr, "zarvo-plcsim: cannot write %s: %s\n", path.c_str(), error.c_str());
                return false;
            }
        }
        return true;
    }

    void Run()
    {
        while (g_stop == 0) {
            // The program makes the link's events. They are opened anew for every short wait, so a
            // program that starts after this one, or starts again, is found; both are opened before
            // the step is answered, so event two is held even if the program ends right after it.
            CNamedEvent one;
            CNamedEvent two;
            if (!one.Open(Name("Event_One_ZurezivIrarur")) || !two.Open(Name("Event_Two_ZurezivIrarur"))) {
                Pause(kPollMs);
                continue;
            }
            if (one.Wait(kPollMs) != CNamedEvent::signalled) {
                continue;
            }
            if (m_o.mode == Mode::Hang) {
                continue; // takes the step and never answers
            }
            m_ready.Set();
            if (!WaitFor(two, kEventTwoTimeoutMs)) {
                continue; // the program gave up on this step
            }
            TakeInputs();
            RunProgram();
        }
    }

private:
    std::string Name(const char* name) const { return m_o.prefix + name; }

    static void Pause(int ms)
    {
        struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&pause, nullptr);
    }

    // In short slices, so a termination request is noticed.
    static bool WaitFor(CNamedEvent& event, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs && g_stop == 0; waited += kPollMs) {
            if (event.Wait(kPollMs) == CNamedEvent::signalled) {
                return true;
            }
        }
        return false;
    }

    std::uint8_t* Data() const { return static_cast<std::uint8_t*>(m_data.GetData()); }
    std::uint8_t* Io() const { return static_cast<std::uint8_t*>(m_io.GetData()); }
    bool ImagesFit() const { return m_o.dataSize >= kOutputImageOffset + kImageSize; }

    void TakeInputs()
    {
        if (ImagesFit() && m_o.ioSize >= kImageSize) {
            std::memcpy(Data() + kInputImageOffset, Io(), kImageSize);
        }
    }

    void RunProgram()
    {
        if (!ImagesFit()) {
            return;
        }
        std::uint8_t* in = Data() + kInputImageOffset;
        std::uint8_t* out = Data() + kOutputImageOffset;
        switch (m_o.mode) {
        case Mode::Copy:
            PutSlotWord(out, 2, SlotWord(in, 0));
            PutSlotWord(out, 3, SlotWord(in, 1));
            break;
        case Mode::Pattern:
            PutSlotWord(out, 2, static_cast<std::uint16_t>(m_o.pattern & 0xFFFF));
            PutSlotWord(out, 3, static_cast<std::uint16_t>(m_o.pattern >> 16));
            break;
        case Mode::Hang: break;
        }
    }

    void TearDown()
    {
        if (m_createdReady) {
            m_ready.Close();
            CNamedEvent::Unlink(Name("VorbelReadyEvent"));
            m_createdReady = false;
        }
        if (m_createdIo) {
            m_io.Close();
            CSharedMemory::Unlink(Name("IODATAMAP"));
            m_createdIo = false;
        }
        if (m_createdData) {
            m_data.Close();
            CSharedMemory::Unlink(Name("DRAMMAP"));
            m_createdData = false;
        }
    }

    Options m_o;
    CSharedMemory m_data;
    CSharedMemory m_io;
    CNamedEvent m_ready;
    bool m_createdData = false;
    bool m_createdIo = false;
    bool m_createdReady = false;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        PrintUsage(argv[0]);
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    Simulator simulator(options);
    if (!simulator.SetUp()) {
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    simulator.Run();
    return 0;
}
