// The engine with a PLC unit in the drawing, served by the stand-in PLC simulator as a separate
// process: a switch on a PLC input reaches the simulator, the output it answers with lights a lamp,
// and a simulator that stops answering ends the simulation from inside the step.
#include "EngineTestSupport.h"

#include "model/CPlcSimLink.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using namespace circuit;
using namespace enginetest;
namespace fs = std::filesystem;

namespace {

// The stand-in simulator; it prints "ready" once its sections and events exist.
class Simulator {
public:
    Simulator(const std::string& folder, const std::string& prefix, const std::string& mode)
    {
        std::vector<std::string> args = {std::string(ZARVO_BINARY_DIR) + "/platform/tools/plcsim/zarvo-plcsim",
                                         "--install-dir",
                                         folder,
                                         "--prefix",
                                         prefix,
                                         "--mode",
                                         mode};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        std::string line;
        struct pollfd p = {out[0], POLLIN, 0};
        char c;
        while (m_pid > 0 && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        m_bReady = line == "ready";
    }
    ~Simulator()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    bool IsReady() const { return m_bReady; }

private:
    pid_t m_pid = -1;
    bool m_bReady = false;
};

class NoShell : public IPlcLinkShell {
public:
    void ShowErrorBox(const std::string& text) override { boxes.push_back(text); }
    std::vector<std::string> boxes;
};

// The main frame stops the simulation when it is sent fault 1135.
class StoppingFaults : public kit::FaultRecorder {
public:
    void SendFault(std::int32_t code) override
    {
        kit::FaultRecorder::SendFault(code);
        if (code == kFaultPlcSimulator && engine)
            engine->Stop();
    }
    CSimEngine* engine = nullptr;
};

std::string PlcUniquePrefix()
{
    static std::atomic<int> counter{0};
    return "engine" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-";
}

class EnginePlcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_folder / "Vorbel");
        doc.engine.SetServices(CSimEngineServices{&names, &host, &faults, &link});
        faults.engine = &doc.engine;

        doc.DcSource();
        // A PLC unit: supply 0 and 1 feed the commons 2 and 3 inside; input n (terminal 4 + n)
        // returns over common 3, output n (terminal 36 + n) conducts to common 2 while its bit is on.
        std::vector<CPoint> points;
        for (int t = 0; t < 68; ++t)
            points.push_back(At(2000 + 10 * t, 500));
        points[0] = kL;
        points[1] = kN;
        points[4] = At(100, 0);
        points[36] = At(200, 0);
        auto plc = std::make_unique<kit::TestObj>(kCatPlc, kTypePlc, points);
        for (int n = 0; n < 32; ++n) {
            plc->LinkOneWay(4 + n, 3);
            plc->LinkOneWay(36 + n, 2);
        }
        doc.Add(std::move(plc));
        input = &doc.Switch(kL, At(100, 0), 0);
        lamp = &doc.Lamp(At(200, 0), kN);
    }
    void TearDown() override
    {
        doc.engine.Stop();
        fs::remove_all(m_folder);
    }

    std::string m_prefix = PlcUniquePrefix();
    fs::path m_folder = fs::temp_directory_path() / ("zarvo-engine-plc-" + m_prefix);
    CNameMaps names;
    HostRecorder host;
    StoppingFaults faults;
    NoShell shell;
    CPlcSimLink link{m_folder.string(), &shell, &faults, m_prefix};
    Doc doc{names, host, faults};
    kit::TestObj* input = nullptr;
    kit::TestObj* lamp = nullptr;
};

TEST_F(EnginePlcTest, AnInputTheSimulatorEchoesLightsTheLampOnTheOutput)
{
    Simulator sim(m_folder.string(), m_prefix, "copy");
    ASSERT_TRUE(sim.IsReady());
    ASSERT_EQ(doc.Start(), 1);
    EXPECT_TRUE(doc.engine.HasPlc());
    doc.engine.Step();
    EXPECT_EQ(lamp->GetPowered(), 0);

    input->SetState(1);
    doc.engine.Step();
    EXPECT_EQ(link.GetImage().GetInputBit(0), 1);
    // The simulator answers the inputs of one step in the outputs the next step reads.
    int step = 0;
    while (lamp->GetPowered() == 0 && step++ < 5)
        doc.engine.Step();
    EXPECT_EQ(lamp->GetPowered(), 1);

    input->SetState(0);
    step = 0;
    while (lamp->GetPowered() == 1 && step++ < 5)
        doc.engine.Step();
    EXPECT_EQ(lamp->GetPowered(), 0);
    EXPECT_TRUE(faults.sent.empty());
    EXPECT_TRUE(host.messages.empty());

    doc.engine.Stop();
    EXPECT_FALSE(link.IsMapped());
    EXPECT_FALSE(doc.engine.HasPlc());
}

// Takes the handshake's 3 s.
TEST_F(EnginePlcTest, ASimulatorThatStopsAnsweringEndsTheRunWhenTheStepEnds)
{
    Simulator sim(m_folder.string(), m_prefix, "hang");
    ASSERT_TRUE(sim.IsReady());
    ASSERT_EQ(doc.Start(), 1);
    input->SetState(1);
    doc.engine.Step(); // fault 1135 arrives inside it and the main frame asks for the stop
    EXPECT_EQ(faults.CountSent(kFaultPlcSimulator), 1);
    EXPECT_FALSE(doc.engine.IsRunning());
    EXPECT_FALSE(doc.engine.IsStopPending());
    EXPECT_FALSE(link.IsMapped());
    EXPECT_TRUE(doc.engine.GetSourceCircuits().empty());
    EXPECT_TRUE(doc.engine.GetNodeMap().IsEmpty());
    EXPECT_EQ(input->GetState(), 0); // back to its state at start
    EXPECT_EQ(host.flags.back(), 0);

    // Nothing of the stopped run is left for the next one.
    doc.engine.Step();
    EXPECT_EQ(faults.CountSent(kFaultPlcSimulator), 1);
}

} // namespace
