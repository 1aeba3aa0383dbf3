#include "model/CPlcSimLink.h"

#include "model/CCircuitObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "model/IFaultSink.h"
#include "model/SimEngineServices.h"
#include "platform/ipc/CNamedEvent.h"
#include "platform/ipc/CSharedMemory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <fcntl.h>
#include "platform/ipc/IpcName.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

class RecordingShell : public IPlcLinkShell {
public:
    void ShowErrorBox(const std::string& text) override { m_boxes.push_back(text); }
    std::vector<std::string> m_boxes;
};

// Posted and sent faults are kept apart, because a test requires the timeout fault to be sent and
// nothing to be posted.
class RecordingFaults : public IFaultSink {
public:
    void PostFault(std::int32_t code) override { m_posted.push_back(code); }
    void SendFault(std::int32_t code) override { m_sent.push_back(code); }
    std::vector<std::int32_t> m_posted;
    std::vector<std::int32_t> m_sent;
};

// Names unique to this process and test, so parallel test runs never share a section or event.
std::string UniquePrefix()
{
    // The process id separates test programs and the counter separates fixtures within one, as in
    // test4711-0- and then test4711-1-.
    static std::atomic<int> counter{0};
    return "test" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-";
}

// The stand-in simulator as a child process; it is ended with SIGTERM like a user would.
class PlcSimProcess {
public:
    // Starts the program with its standard output on a pipe and returns once it has reported ready
    // or the start has failed; IsReady tells which.
    PlcSimProcess(const std::string& installFolder, const std::string& prefix, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {std::string(ZARVO_BINARY_DIR) + "/platform/tools/plcsim/zarvo-plcsim",
                                         "--install-dir", installFolder, "--prefix", prefix};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) {
            // These pointers lead into the strings of args, so args must not change until the
            // spawn is done.
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);

        int out[2];
        // Without a pipe the process id and descriptor stay -1, so Stop and the destructor find
        // nothing to end or close.
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its write end. Otherwise the pipe would stay open after a
        // child that died early, and WaitForReady would sit out its full time limit instead of
        // seeing the end of the output.
        close(out[1]);
        m_out = out[0];
        m_ready = m_pid > 0 && WaitForReady();
    }
    ~PlcSimProcess()
    {
        // The child is ended before the read end closes, so it does not write into a pipe that
        // nobody reads.
        Stop();
        if (m_out >= 0) {
            close(m_out);
        }
    }
    bool IsReady() const { return m_ready; }
    // Ends the simulator and returns its exit status (0 after a clean end).
    int Stop()
    {
        // A second call, such as the destructor's after a test has stopped the simulator, returns
        // the stored status. It is -1 if the process never started.
        if (m_pid <= 0) {
            return m_status;
        }
        kill(m_pid, SIGTERM);
        int status = 0;
        // Waiting also makes sure the process is gone when Stop returns; tests then look at what
        // it left behind.
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        // An end by signal is kept apart from a normal exit: a process killed by SIGTERM, signal
        // 15, gives 128 + 15 = 143, not 0.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }

private:
    bool WaitForReady()
    {
        std::string line;
        struct pollfd p = {m_out, POLLIN, 0};
        // Bounded so a simulator that fails to start fails the test instead of hanging it.
        while (poll(&p, 1, 10000) > 0) {
            // The limit of 10 seconds holds for each wait, not for the whole line. If the child
            // closes its output, poll returns, read gives 0 and the start counts as failed.
            char c;
            if (read(m_out, &c, 1) != 1) {
                return false;
            }
            if (c == '\n') {
                return line == "ready";
            }
            line += c;
        }
        return false;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    bool m_ready = false;
    int m_status = -1;
};

class PlcSimLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be the same path that m_link was built with, since the link is constructed before
        // SetUp runs.
        m_folder = fs::temp_directory_path() / ("zarvo-plc-" + m_prefix);
        fs::create_directories(m_folder / "Vorbel");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void WriteSimulatorFile(std::vector<std::uint8_t> bytes)
    {
        // Truncating keeps bytes of a longer earlier file from staying behind. The stream is a
        // temporary, closed at the end of the statement, so the link then reads a complete file.
        std::ofstream(m_folder / "Vorbel" / "simulate.sm0", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::unique_ptr<PlcSimProcess> StartSimulator(std::vector<std::string> extra = {})
    {
        auto sim = std::make_unique<PlcSimProcess>(m_folder.string(), m_prefix, std::move(extra));
        EXPECT_TRUE(sim->IsReady()) << "the stand-in simulator did not start";
        return sim;
    }
    // What the engine does at the start of a simulation with a PLC.
    bool StartLink()
    {
        // The events come first, and the memory is opened only if the file check passed.
        m_link.CreateEvents();
        return m_link.CheckSimulatorFile() == 1 && m_link.OpenSharedMemory() == 1;
    }
    // One engine step in which the PLC inputs listed are on.
    CPlcSimLink::Handshake Step(std::initializer_list<int> inputsOn)
    {
        // Clearing first keeps inputs of an earlier step from carrying over; those listed must be
        // in the image before EndStep hands it over.
        m_link.ClearIO();
        m_link.BeginStep();
        for (int n : inputsOn) {
            m_link.GetImage().SetInputBit(n, 1);
        }
        return m_link.EndStep();
    }
    std::vector<int> OutputsOn() const
    {
        std::vector<int> on;
        for (int n = 0; n < CPlcSimLink::kBitCount; ++n) {
            if (m_link.GetImage().GetOutputBit(n) != 0) {
                on.push_back(n);
            }
        }
        return on;
    }

    std::string m_prefix = UniquePrefix();
    fs::path m_folder;
    RecordingShell m_shell;
    RecordingFaults m_faults;
    // Built from m_prefix and the addresses of both recorders. Members are initialized in the
    // order of declaration, so m_prefix has to stay above this line.
    CPlcSimLink m_link{(fs::temp_directory_path() / ("zarvo-plc-" + m_prefix)).string(), &m_shell, &m_faults, m_prefix};
};

// Sections made by the test itself, to look at the images byte by byte.
class PlcSimLinkOnOwnSections : public PlcSimLink {
protected:
    void SetUp() override
    {
        PlcSimLink::SetUp();
        // No simulator runs in this fixture, so the test writes the file that passes the check.
        WriteSimulatorFile({42, 4});
        ASSERT_TRUE(m_data.Create(PrefixedName("DRAMMAP"), 4096));
        ASSERT_TRUE(m_io.Create(PrefixedName("IODATAMAP"), 64));
    }
    void TearDown() override
    {
        m_data.Close();
        m_io.Close();
        // Closing only gives up this process's view; the name stays in the system until it is
        // unlinked.
        CSharedMemory::Unlink(PrefixedName("DRAMMAP"));
        CSharedMemory::Unlink(PrefixedName("IODATAMAP"));
        PlcSimLink::TearDown();
    }
    std::string PrefixedName(const char* name) const { return m_prefix + name; }
    std::uint8_t* Data() { return static_cast<std::uint8_t*>(m_data.GetData()); }
    std::uint8_t* Io() { return static_cast<std::uint8_t*>(m_io.GetData()); }

    CSharedMemory m_data;
    CSharedMemory m_io;
};

} // namespace

// Codes 1 to 7 stand for themselves, 96 for type 6 and 112 for type 7. Others give 0, including
// the neighbours 8 and 97.
TEST(PlcSimLinkCpuCode, StandsForTheCpuTypes)
{
    const struct {
        int code;
        int cpuType;
    } cases[] = {{1, 1}, {2, 2},   {3, 3}, {4, 4}, {5, 5},  {6, 6},  {96, 6},
                 {7, 7}, {112, 7}, {0, 0}, {8, 0}, {42, 0}, {97, 0}, {255, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CPlcSimLink::CpuTypeOfCode(static_cast<std::uint8_t>(c.code)), c.cpuType) << "code " << c.code;
    }
}

TEST_F(PlcSimLink, ChecksTheSimulatorFileForCpuTypeFour)
{
    // The first byte decides about the box: if it is not 42 or is absent, the link reports the
    // error itself. With 42 in place, a wrong or missing type only returns 0. Bytes after the
    // second do not matter.
    const struct {
        std::vector<std::uint8_t> bytes;
        int result;
        bool box;
    } cases[] = {
        {{42, 4}, 1, false}, {{42, 4, 0, 0, 9}, 1, false}, {{42, 96}, 0, false},
        {{42, 6}, 0, false}, {{42, 112}, 0, false},        {{42, 0}, 0, false},
        {{42}, 0, false},    {{43, 4}, 0, true},           {{0, 4}, 0, true},
        {{}, 0, true},
    };
    m_link.CreateEvents();
    for (const auto& c : cases) {
        WriteSimulatorFile(c.bytes);
        m_shell.m_boxes.clear();
        EXPECT_EQ(m_link.CheckSimulatorFile(), c.result) << "file of " << c.bytes.size() << " bytes";
        if (c.box) {
            EXPECT_EQ(m_shell.m_boxes, std::vector<std::string>{"시뮬레이션을 시작할수 없습니다."});
        } else {
            EXPECT_TRUE(m_shell.m_boxes.empty());
        }
    }
    // A missing file is treated like one with a wrong first byte.
    fs::remove(m_folder / "Vorbel" / "simulate.sm0");
    m_shell.m_boxes.clear();
    EXPECT_EQ(m_link.CheckSimulatorFile(), 0);
    EXPECT_EQ(m_shell.m_boxes, std::vector<std::string>{"시뮬레이션을 시작할수 없습니다."});
}

TEST_F(PlcSimLink, RefusesTheStartWithoutARunningSimulatorAndSaysNothingItself)
{
    WriteSimulatorFile({42, 4});
    m_link.CreateEvents();
    EXPECT_EQ(m_link.CheckSimulatorFile(), 1);
    EXPECT_EQ(m_link.OpenSharedMemory(), 0);
    EXPECT_FALSE(m_link.IsMapped());
    EXPECT_TRUE(m_shell.m_boxes.empty()); // the engine shows "Run Vorbel Simulator!!"
    EXPECT_EQ(m_link.EndStep(), CPlcSimLink::Handshake::NotOpen);
}

TEST_F(PlcSimLink, WrongCpuCodeOfTheSimulatorFailsTheFileCheck)
{
    // The simulator writes the file itself. Code 96 stands for type 6, while the check accepts
    // only type 4.
    auto sim = StartSimulator({"--cpu", "96"});
    m_link.CreateEvents();
    EXPECT_EQ(m_link.CheckSimulatorFile(), 0);
    EXPECT_TRUE(m_shell.m_boxes.empty()); // the engine shows "PLC 타입의 설정이 잘못 되었습니다."
}

TEST_F(PlcSimLink, EchoedInputsComeBackAsOutputsAfterTheNextHandshake)
{
    auto sim = StartSimulator({"--mode", "copy"});
    ASSERT_TRUE(StartLink());
    m_link.ClearIO();
    m_link.ClearOutputs();

    EXPECT_EQ(Step({0, 17, 31}), CPlcSimLink::Handshake::Exchanged);
    // The simulator takes the inputs after the handshake; by the end of the next one its outputs
    // are in the data memory.
    EXPECT_EQ(Step({0, 17, 31}), CPlcSimLink::Handshake::Exchanged);
    m_link.ClearIO();
    m_link.BeginStep();
    EXPECT_EQ(OutputsOn(), (std::vector<int>{0, 17, 31}));
    // This handshake hands over the empty inputs; the outputs go off only after the next one, as
    // they came on above.
    EXPECT_EQ(m_link.EndStep(), CPlcSimLink::Handshake::Exchanged); // inputs now all off

    EXPECT_EQ(Step({}), CPlcSimLink::Handshake::Exchanged);
    m_link.ClearIO();
    m_link.BeginStep();
    EXPECT_TRUE(OutputsOn().empty());
    EXPECT_TRUE(m_faults.m_sent.empty());
    EXPECT_TRUE(m_shell.m_boxes.empty());
}

TEST_F(PlcSimLink, ReadsAFixedOutputPatternAtTheStart)
{
    // Outputs 0-15 come from slot 2, 16-31 from slot 3.
    auto sim = StartSimulator({"--mode", "pattern", "--pattern", "0x80110002"});
    ASSERT_TRUE(StartLink());
    m_link.BeginStep();
    // The low half 0x0002 has bit 1 set, which is output 1. The high half 0x8011 has bits 0, 4 and
    // 15 set, which are outputs 16, 20 and 31.
    EXPECT_EQ(OutputsOn(), (std::vector<int>{1, 16, 20, 31}));
}

TEST_F(PlcSimLink, HangingSimulatorCostsTheStepAndSendsFault1135)
{
    auto sim = StartSimulator({"--mode", "hang"});
    ASSERT_TRUE(StartLink());
    EXPECT_EQ(Step({3}), CPlcSimLink::Handshake::TimedOut);
    EXPECT_EQ(m_faults.m_sent, std::vector<std::int32_t>{CPlcSimLink::kFaultSimulatorError});
    EXPECT_TRUE(m_faults.m_posted.empty());
}

TEST_F(PlcSimLink, UndersizedSectionsAreRefusedNotRead)
{
    // The output image starts at byte 2112 and has 8 slots of 8 bytes, so the data section needs
    // 2112 + 64 = 2176 bytes.
    const struct {
        std::vector<std::string> options;
        const char* box;
    } cases[] = {
        {{"--data-size", "2175"}, " 맵파일 접근 에러"}, // one byte short of the output image's end
        {{"--io-size", "63"}, " 임시 IO 접근 에러"},
    };
    for (const auto& c : cases) {
        auto sim = StartSimulator(c.options);
        m_shell.m_boxes.clear();
        m_link.CreateEvents();
        EXPECT_EQ(m_link.OpenSharedMemory(), 0) << c.box;
        EXPECT_FALSE(m_link.IsMapped());
        EXPECT_EQ(m_shell.m_boxes, std::vector<std::string>{c.box});
        // The next case starts a simulator under the same names, so this one has to be gone first.
        EXPECT_EQ(sim->Stop(), 0);
    }
}

TEST_F(PlcSimLink, SimulatorTakesItsSectionsAwayWhenTerminated)
{
    auto sim = StartSimulator();
    ASSERT_TRUE(StartLink());
    // The link gives up its view first; opening again then depends on the names alone, which the
    // simulator removes as it ends.
    m_link.UnmapShared();
    EXPECT_EQ(sim->Stop(), 0);
    EXPECT_EQ(m_link.OpenSharedMemory(), 0);
    EXPECT_EQ(m_link.EndStep(), CPlcSimLink::Handshake::NotOpen);
    CNamedEvent ready;
    EXPECT_FALSE(ready.Open(m_prefix + "VorbelReadyEvent"));
}

TEST_F(PlcSimLinkOnOwnSections, MapsInputBitsIntoSlotsZeroAndOne)
{
    // Bits 16-63 of each slot and the slots above belong to the simulator and are kept.
    Data()[1600 + 8] = 0x01;  // slot 1 bit 0: overwritten by input 16
    // The input image starts at byte 1600 with eight bytes per slot. Slot 1 begins at 8, so its
    // bits 16 to 23 are byte 8 + 16 / 8 = 10.
    Data()[1600 + 10] = 0xA5; // slot 1 bit 16-23: kept
    Data()[1600 + 40] = 0x7E; // slot 5: kept
    ASSERT_TRUE(StartLink());
    m_link.ClearIO();
    m_link.BeginStep();
    m_link.GetImage().SetInputBit(17, 1);
    m_link.GetImage().SetInputBit(0, 1);
    m_link.GetImage().SetInputBit(15, 1);
    m_link.WriteInputBits();

    const auto& image = m_link.GetInputImage();
    EXPECT_EQ(image[0], 0x01);
    // Input 15 is bit 7 of the second byte, 0x80.
    EXPECT_EQ(image[1], 0x80);
    // The 0x01 that was here is gone, because input 16 is off: the link writes off bits too and
    // does not merely add those that are on.
    EXPECT_EQ(image[8], 0x02); // input 17: slot 1, byte 8, bit 1
    EXPECT_EQ(image[10], 0xA5);
    EXPECT_EQ(image[40], 0x7E);
}

TEST_F(PlcSimLinkOnOwnSections, ReadsOutputBitsFromSlotsTwoAndThreeOnly)
{
    Data()[2112 + 24] = 0x10; // slot 3 bit 4: output 20
    // Slot 2 begins at byte 16, so its bit 15 is bit 7 of byte 17.
    Data()[2112 + 17] = 0x80; // slot 2 bit 15: output 15
    Data()[2112 + 26] = 0xFF; // slot 3 bits 16-23: no output
    Data()[2112 + 0] = 0xFF;  // slot 0 of the output image: no output
    ASSERT_TRUE(StartLink());
    m_link.GetImage().SetOutputBit(3, 1); // left over from an earlier step
    m_link.BeginStep();
    // Output 3 is missing although it was set before: BeginStep replaces the outputs in the image,
    // it does not add to them.
    EXPECT_EQ(OutputsOn(), (std::vector<int>{15, 20}));
}

TEST_F(PlcSimLinkOnOwnSections, HandsTheInputImageToTheIoSectionWhenTheSimulatorAnswers)
{
    // The test plays the simulator's part on the same thread, so nobody could answer while EndStep
    // waits.
    CNamedEvent ready;
    ASSERT_TRUE(ready.Create(PrefixedName("VorbelReadyEvent")));
    ASSERT_TRUE(StartLink());
    CNamedEvent one, two;
    // These two events are made by the link in StartLink, so they can be opened only after it.
    ASSERT_TRUE(one.Open(PrefixedName("Event_One_ZurezivIrarur")));
    ASSERT_TRUE(two.Open(PrefixedName("Event_Two_ZurezivIrarur")));
    ready.Set(); // answered before asked: an auto-reset event keeps the one signal

    m_link.ClearIO();
    m_link.BeginStep();
    m_link.GetImage().SetInputBit(17, 1);
    EXPECT_EQ(m_link.EndStep(), CPlcSimLink::Handshake::Exchanged);
    EXPECT_EQ(Io()[8], 0x02);
    // Wait(0) does not block; it only tells whether EndStep has signalled the event.
    EXPECT_EQ(one.Wait(0), CNamedEvent::signalled);
    EXPECT_EQ(two.Wait(0), CNamedEvent::signalled);
    ready.Close();
    CNamedEvent::Unlink(PrefixedName("VorbelReadyEvent"));
}

TEST_F(PlcSimLinkOnOwnSections, EndsTheStepQuietlyWithoutAReadyEvent)
{
    ASSERT_TRUE(StartLink());
    m_link.BeginStep();
    // A ready event that does not exist is told apart from one that stays silent: no fault is sent
    // here, while a timeout sends one.
    EXPECT_EQ(m_link.EndStep(), CPlcSimLink::Handshake::NoSimulator);
    EXPECT_TRUE(m_faults.m_sent.empty());
    EXPECT_EQ(Io()[0], 0); // nothing exchanged
}

TEST_F(PlcSimLinkOnOwnSections, DataSectionThatIsThereButCannotBeMappedIsReported)
{
    // An empty section cannot be viewed: that is not a simulator that is missing.
    m_data.Close();
    CSharedMemory::Unlink(PrefixedName("DRAMMAP"));
    // The name exists but the section keeps size 0, as nothing sets its length, and a mapping of
    // length 0 fails. O_EXCL makes sure it is a new section and not the old one.
    const int fd = ::shm_open(PosixIpcName(PrefixedName("DRAMMAP")).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    m_link.CreateEvents();
    EXPECT_EQ(m_link.OpenSharedMemory(), 0);
    EXPECT_EQ(m_shell.m_boxes, std::vector<std::string>{" 맵파일 접근 에러"});
}

TEST_F(PlcSimLinkOnOwnSections, MissingIoSectionIsReported)
{
    // The data section stays, so opening gets as far as the IO section. Unlike a missing data
    // section, which the link leaves to the engine to report, this brings up a box.
    m_io.Close();
    CSharedMemory::Unlink(PrefixedName("IODATAMAP"));
    m_link.CreateEvents();
    EXPECT_EQ(m_link.OpenSharedMemory(), 0);
    EXPECT_EQ(m_shell.m_boxes, std::vector<std::string>{" 임시 IO 열기 에러"});
}

TEST_F(PlcSimLink, BitAccessOutsideTheImagesIsRefused)
{
    // An unknown area brings up a box; a slot outside 0 to 7 or a bit outside 0 to 63 just reads
    // as 0.
    const struct {
        int area, slot, bit;
        bool box;
    } cases[] = {{2, 0, 0, true},   {-1, 0, 0, true},  {0, 8, 0, false},
                 {0, -1, 0, false}, {1, 0, 64, false}, {1, 0, -1, false}};
    for (const auto& c : cases) {
        m_shell.m_boxes.clear();
        EXPECT_EQ(m_link.GetBit(c.area, c.slot, c.bit), 0);
        EXPECT_EQ(m_shell.m_boxes.size(), c.box ? 1u : 0u);
    }
    m_shell.m_boxes.clear();
    m_link.SetBit(1, 2, 0, 1); // only the input image is written
    m_link.SetBit(0, 8, 0, 1);
    m_link.SetBit(0, 0, 64, 1);
    // One box for three calls: only the write to area 1 reports, the two out of range are dropped
    // silently.
    EXPECT_EQ(m_shell.m_boxes, std::vector<std::string>{"SLOT 타입 미설정"});
    for (std::uint8_t byte : m_link.GetInputImage()) {
        EXPECT_EQ(byte, 0);
    }
}

namespace {

// Keeps the engine's messages apart from the boxes of the link, so a test can tell which of the
// two spoke.
class RecordingHost : public ISimEngineHost {
public:
    void ShowMessage(const std::string& text) override { m_messages.push_back(text); }
    void SetSimulationFlag(std::int32_t) override {}
    std::vector<std::string> m_messages;
};

// A drawing that holds one PLC unit and nothing else, simulated by an engine that uses the link.
class PlcSimLinkInEngine : public PlcSimLink {
protected:
    void SetUp() override
    {
        PlcSimLink::SetUp();
        m_plc.SetCategory(circuit::kCatPlc);
        m_engine.GetObjectList().push_back(&m_plc);
        CSimEngineServices services;
        services.m_pHost = &m_host;
        services.m_pFaultSink = &m_faults;
        services.m_pPlcLink = &m_link;
        m_engine.SetServices(services);
    }

    CCircuitObj m_plc;
    RecordingHost m_host;
    // Declared last, so the engine is destroyed before the PLC object and host it holds pointers
    // to, and before the link in the base fixture.
    CSimEngine m_engine;
};

} // namespace

TEST_F(PlcSimLinkInEngine, StartWithoutSimulatorSaysRunVorbelSimulator)
{
    WriteSimulatorFile({42, 4});
    // The file check passes and the missing section stops the start. The link stays silent, so the
    // user sees one message, not two.
    EXPECT_EQ(m_engine.Start(nullptr), 0);
    EXPECT_EQ(m_host.m_messages, std::vector<std::string>{"Run Vorbel Simulator!!"});
    EXPECT_TRUE(m_shell.m_boxes.empty());
}

TEST_F(PlcSimLinkInEngine, StartWithSimulatorOfAnotherCpuSaysTheTypeIsWrong)
{
    auto sim = StartSimulator({"--cpu", "96"});
    EXPECT_EQ(m_engine.Start(nullptr), 0);
    EXPECT_EQ(m_host.m_messages, std::vector<std::string>{"PLC 타입의 설정이 잘못 되었습니다."});
}

TEST_F(PlcSimLinkInEngine, StepsExchangeBitsWithTheSimulator)
{
    // The low half has bit 2 set, which is output 2, and the high half bit 0, which is output 16.
    auto sim = StartSimulator({"--mode", "pattern", "--pattern", "0x00010004"});
    ASSERT_EQ(m_engine.Start(nullptr), 1);
    m_engine.Step();
    EXPECT_EQ(OutputsOn(), (std::vector<int>{2, 16}));
    m_engine.Step();
    EXPECT_TRUE(m_faults.m_sent.empty());
    m_engine.Stop();
    // Stopping the engine has to release the shared memory as well.
    EXPECT_FALSE(m_link.IsMapped());
    EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_F(PlcSimLink, SimulatorServesTheProgramAgainAfterItClosedItsLink)
{
    auto sim = StartSimulator({"--mode", "copy"});
    ASSERT_TRUE(StartLink());
    EXPECT_EQ(Step({5}), CPlcSimLink::Handshake::Exchanged);
    m_link.Close(); // the program ends and takes its events away

    RecordingFaults faults;
    // The same folder and prefix lead to the simulator that is still running. The events were
    // taken away with the first link, so this one makes its own and the simulator has to pick them
    // up.
    CPlcSimLink next(m_folder.string(), &m_shell, &faults, m_prefix);
    next.CreateEvents();
    ASSERT_EQ(next.CheckSimulatorFile(), 1);
    ASSERT_EQ(next.OpenSharedMemory(), 1);
    // Input 9 comes back only after a later handshake, so a single step would not be enough for
    // the check below.
    for (int step = 0; step < 3; ++step) {
        next.ClearIO();
        next.BeginStep();
        next.GetImage().SetInputBit(9, 1);
        EXPECT_EQ(next.EndStep(), CPlcSimLink::Handshake::Exchanged) << "step " << step;
    }
    next.ClearIO();
    next.BeginStep();
    EXPECT_EQ(next.GetImage().GetOutputBit(9), 1);
    // Input 5 was set through the closed link; nothing of it may remain in the outputs.
    EXPECT_EQ(next.GetImage().GetOutputBit(5), 0);
    EXPECT_TRUE(faults.m_sent.empty());
}
