// The display the keyboard tests run on, and the load they run under. A test may skip only where a
// tool is not installed: a server that is installed and does not come up is a failure, or the only
// test of where the keyboard goes could stop running unseen. The load keeps busy the cores the run
// may use, as many as taskset leaves it, not as many as the machine has.
#include "tests/support/XDisplaySession.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sched.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// PATH set to a folder of stand-in tools for the life of the object.
class XSessionFakeTools {
public:
    // Each tool named in tools is a script that ends at once with code 1 ("not coming up").
    explicit XSessionFakeTools(const std::vector<std::string>& tools)
    {
        const char* path = std::getenv("PATH");
        m_oldPath = path ? path : "";
        for (const std::string& tool : tools) {
            const std::string file = m_dir.filePath(QString::fromStdString(tool)).toStdString();
            std::ofstream(file) << "#!/bin/sh\nexit 1\n";
            chmod(file.c_str(), 0755);
        }
        setenv("PATH", m_dir.path().toLocal8Bit().constData(), 1);
    }
    ~XSessionFakeTools() { setenv("PATH", m_oldPath.c_str(), 1); }
    XSessionFakeTools(const XSessionFakeTools&) = delete;
    XSessionFakeTools& operator=(const XSessionFakeTools&) = delete;

private:
    QTemporaryDir m_dir;
    std::string m_oldPath;
};

TEST(XDisplaySession, AnInstalledServerThatDoesNotComeUpIsAFailureNotASkip)
{
    const XSessionFakeTools tools({"Xvfb", "openbox", "xdotool"});
    std::string why;
    bool toolMissing = true;
    EXPECT_EQ(CXDisplaySession::StartNew(why, toolMissing), nullptr);
    EXPECT_FALSE(toolMissing) << why;
    EXPECT_NE(why.find("Xvfb"), std::string::npos) << why;
}

TEST(XDisplaySession, AToolThatIsNotInstalledIsASkipNamingIt)
{
    const XSessionFakeTools tools({"Xvfb", "openbox"});
    std::string why;
    bool toolMissing = false;
    EXPECT_EQ(CXDisplaySession::StartNew(why, toolMissing), nullptr);
    EXPECT_TRUE(toolMissing);
    EXPECT_NE(why.find("xdotool"), std::string::npos) << why;
}

// Regression: the load counted the machine's cores, so a run held to two of eight cores got eight
// busy processes on its two, four times the load meant. Held to one core, it starts one.
TEST(XDisplaySession, TheLoadKeepsBusyOnlyTheCoresTheRunMayUse)
{
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (first < CPU_SETSIZE && !CPU_ISSET(first, &before))
        ++first;
    ASSERT_LT(first, CPU_SETSIZE);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::size_t processes = 0;
    {
        const CCpuLoad load(std::chrono::seconds(1));
        processes = load.Processes();
    }
    const unsigned usable = CCpuLoad::UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(usable, 1u);
    EXPECT_EQ(processes, 1u);
    EXPECT_EQ(CCpuLoad::UsableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
}

} // namespace
