#pragma once
// A display of a test program's own with a real window manager on it, for what the offscreen
// platform cannot show: which window the window manager makes active, and where keys typed on the
// keyboard land. Xvfb picks a free display number itself, openbox manages the display, and keys are
// typed through xdotool (XTest), as the X server delivers a keyboard's. Both servers end with the
// test program. A test skips only where a tool is not installed; an installed server that does not
// come up fails it, so that a test of the keyboard cannot stop running unseen.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CXDisplaySession {
public:
    CXDisplaySession(const CXDisplaySession&) = delete;
    CXDisplaySession& operator=(const CXDisplaySession&) = delete;
    ~CXDisplaySession();

    // The program's session, started on first use; null when Xvfb, openbox or xdotool is missing or
    // does not start, with the reason in why and toolMissing telling the two apart.
    static CXDisplaySession* Get(std::string& why, bool& toolMissing);
    // A session of its own, with the tools found on PATH as it is now (Get keeps the first one).
    static std::unique_ptr<CXDisplaySession> StartNew(std::string& why, bool& toolMissing);

    // ":N".
    const std::string& Display() const { return m_display; }
    // Starts a program on the display (ended with the thread that started it; its errors go where
    // the test's go); its process id, or 0. End ends it.
    int Launch(const std::string& program, const std::vector<std::string>& args) const;
    static void End(int pid);
    // Runs xdotool with args on the display; whether it succeeded. output receives what it printed.
    bool Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) const;
    // Text typed on the keyboard; named keys pressed one after the other ("Return", "Tab", "ctrl+f").
    bool Type(const std::string& text) const;
    bool Keys(const std::vector<std::string>& names) const;
    // The name of the key that types an ASCII character ("a", "space", "numbersign").
    static std::string KeyName(char c);
    // The whole screen as a PNG file at path (xwd, xwdtopnm and pnmtopng); whether it was written.
    bool Screenshot(const std::string& path) const;
    // The title of the window the window manager has made active; empty when none is.
    std::string ActiveWindowTitle() const;
    // Asks holds() until it is true or the bound has passed; whether it became true.
    static bool WaitUntil(const std::function<bool()>& holds, std::chrono::milliseconds bound);

private:
    CXDisplaySession() = default;
    bool Start(std::string& why, bool& toolMissing);
    void Stop();

    std::string m_display;
    std::string m_xdotool; // its path
    int m_xvfb = 0;        // process ids
    int m_openbox = 0;
};

// What a test that needs the display does once it has asked for one (CXDisplaySession::Get): run on
// it when it came up; skip where a tool is not installed; fail where it is installed but did not
// come up, so that a test of the keyboard cannot stop running unseen. Each fixture's SetUp acts on
// this, and only on this.
enum class XDisplayVerdict { run, skip, fail };
XDisplayVerdict XDisplayDecision(bool started, bool toolMissing);

// Every core the test may use kept busy by a process of its own spinning, as on a loaded
// lesson-room PC (busy threads of the test's own process do not load the machine the same way: the
// toolkit's thread then competes with them alone), until the load is destroyed and never longer
// than its bound. A run held to some cores (taskset) loads those, one process each, not as many
// as the machine has.
class CCpuLoad {
public:
    explicit CCpuLoad(std::chrono::seconds bound);
    CCpuLoad(const CCpuLoad&) = delete;
    CCpuLoad& operator=(const CCpuLoad&) = delete;
    ~CCpuLoad();

    // The cores the calling thread may run on (its affinity), at least 1.
    static unsigned UsableCores();
    // The busy processes started.
    std::size_t Processes() const { return m_loops.size(); }

private:
    std::vector<int> m_loops; // process ids
};
