/*
 * Gives tests a private X display with a window manager and ways to act on it, and can load the
 * processor. Start brings up Xvfb, reads the display number from a pipe, starts openbox there and
 * waits until it answers xdotool. XSessionSpawn forks the session's programs, and XSessionEnd ends
 * and reaps the long-lived ones. Get keeps one session, or the reason it failed, for the program's
 * life; StartNew makes a separate one. CCpuLoad is independent of the display and forks its own
 * busy children.
 */
#include "XDisplaySession.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

extern char** environ;

namespace {

// The path of a program on PATH; empty when there is none.
std::string XSessionFindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        // The last entry has no colon after it, so the end is capped at the length. For "/a:/b"
        // the entries are 0 to 2 and 3 to 5; start then becomes 6 and the loop ends.
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        // Empty entries are skipped, so the current folder is not searched.
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// A pid of 0 means nothing was started. The caller owns output and must close it, which
// XSessionReadAll does.
struct XSessionChild {
    int pid = 0;
    int output = -1; // the read end of the child's standard output, when asked for
};

// Starts program with args and DISPLAY set to display (when given). The child ends with the
// thread that started it, so that no server outlives a crashed test. keepFd stays open in the
// child (Xvfb writes its display number there). A program under test (not quiet) writes its errors
// where the test writes its own, so that a sanitizer's report of it stands in the test's log.
XSessionChild XSessionSpawn(const std::string& program, const std::vector<std::string>& args,
                            const std::string& display, bool captureOutput, int keepFd = -1, bool quiet = true)
{
    XSessionChild child;
    // Everything the child needs is made before the fork: after it only async-signal-safe calls.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; e && *e; ++e)
        if (display.empty() || (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0))
            envStore.emplace_back(*e);
    // A Qt program started on the display shows its windows there, whatever platform the tests use.
    if (!display.empty()) {
        envStore.push_back("DISPLAY=" + display);
        envStore.push_back("QT_QPA_PLATFORM=xcb");
    }
    std::vector<char*> envp;
    for (std::string& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of other programs; the copy dup2 makes on standard
    // output does not carry the flag and stays open in the child.
    if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0)
        return child;
    const pid_t pid = fork();
    if (pid < 0) {
        if (captureOutput) {
            close(pipeFds[0]);
            close(pipeFds[1]);
        }
        return child;
    }
    if (pid == 0) {
        // This setting lasts through execve, so it reaches the program itself.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = open("/dev/null", O_RDWR);
        dup2(captureOutput ? pipeFds[1] : null, STDOUT_FILENO);
        if (quiet)
            dup2(null, STDERR_FILENO);
        dup2(null, STDIN_FILENO);
        // The caller made this descriptor close-on-exec; clearing the flag here, in the child
        // alone, lets it survive execve.
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        // execve does not search PATH, so program must be a path.
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve failed. The parent still has a pid and learns of it from exit
        // status 127; _exit leaves the parent's copied buffers and exit handlers alone.
        _exit(127);
    }
    child.pid = pid;
    if (captureOutput) {
        // While the parent held a write end, reading would never meet the end of the output.
        close(pipeFds[1]);
        child.output = pipeFds[0];
    }
    return child;
}

// Reads fd to its end (or until the bound), closes it.
std::string XSessionReadAll(int fd, std::chrono::milliseconds bound)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    char buffer[512];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // At least 1 ms is asked for, because a negative timeout would make poll wait without end.
        if (poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 1))) <= 0)
            continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// Asks the child to end, looks for it every 20 ms up to 100 times, about 2 seconds, and then kills
// it. Both ways reap it, so no zombie is left; a pid of 0 is ignored.
void XSessionEnd(int pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

std::unique_ptr<CXDisplaySession>& XSessionInstance()
{
    static std::unique_ptr<CXDisplaySession> session;
    return session;
}

} // namespace

CXDisplaySession::~CXDisplaySession()
{
    Stop();
}

XDisplayVerdict XDisplayDecision(bool started, bool toolMissing)
{
    if (started)
        return XDisplayVerdict::run;
    return toolMissing ? XDisplayVerdict::skip : XDisplayVerdict::fail;
}

CXDisplaySession* CXDisplaySession::Get(std::string& why, bool& toolMissing)
{
    static std::string failure;
    static bool missing = false;
    std::unique_ptr<CXDisplaySession>& session = XSessionInstance();
    // The start is tried once: each failing way out of Start fills the reason, and a reason
    // already there keeps later calls from trying again. They get the same answer at once.
    if (!session && failure.empty())
        session = StartNew(failure, missing);
    why = failure;
    toolMissing = missing;
    return session.get();
}

std::unique_ptr<CXDisplaySession> CXDisplaySession::StartNew(std::string& why, bool& toolMissing)
{
    std::unique_ptr<CXDisplaySession> started(new CXDisplaySession);
    if (!started->Start(why, toolMissing))
        started.reset();
    return started;
}

bool CXDisplaySession::Start(std::string& why, bool& toolMissing)
{
    toolMissing = false;
    // The tools are looked for before anything is started, so a missing one leaves nothing to
    // stop.
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) {
        if (XSessionFindProgram(tool).empty()) {
            why = std::string(tool) + " is not installed (scripts/setup.sh installs it)";
            toolMissing = true;
            return false;
        }
    }
    m_xdotool = XSessionFindProgram("xdotool");
    // Xvfb chooses a display number no other server holds and writes it when it takes connections.
    int numberPipe[2] = {-1, -1};
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        why = "no pipe for Xvfb's display number";
        return false;
    }
    const XSessionChild xvfb =
        XSessionSpawn(XSessionFindProgram("Xvfb"),
                      {"-displayfd", std::to_string(numberPipe[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                      {}, false, numberPipe[1]);
    // With the parent's write end closed, the pipe ends if Xvfb dies, and the read below stops
    // early instead of using up the 20 seconds.
    close(numberPipe[1]);
    m_xvfb = xvfb.pid;
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{numberPipe[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        char c = 0;
        if (read(numberPipe[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(numberPipe[0]);
    // Only the newline shows that the number is whole: "1" might be the start of "12". "12\n"
    // gives the display ":12".
    if (m_xvfb == 0 || number.empty() || number.find('\n') == std::string::npos) {
        why = "Xvfb is installed but did not start";
        Stop();
        return false;
    }
    m_display = ":" + number.substr(0, number.find('\n'));
    m_openbox = XSessionSpawn(XSessionFindProgram("openbox"), {"--sm-disable"}, m_display, false).pid;
    // openbox is managing the display once it announces its desktops.
    if (m_openbox == 0 || !WaitUntil([this] { return Xdotool({"get_num_desktops"}); }, std::chrono::seconds(20))) {
        why = "openbox is installed but did not start on " + m_display;
        Stop();
        return false;
    }
    return true;
}

void CXDisplaySession::Stop()
{
    // openbox goes first, as it is a client of Xvfb. The pids are then cleared, so the
    // destructor's Stop after a failed Start finds nothing left to end.
    XSessionEnd(m_openbox);
    XSessionEnd(m_xvfb);
    m_openbox = 0;
    m_xvfb = 0;
}

int CXDisplaySession::Launch(const std::string& program, const std::vector<std::string>& args) const
{
    return XSessionSpawn(program, args, m_display, false, -1, false).pid;
}

void CXDisplaySession::End(int pid)
{
    XSessionEnd(pid);
}

bool CXDisplaySession::Xdotool(const std::vector<std::string>& args, std::string* output) const
{
    const XSessionChild child = XSessionSpawn(m_xdotool, args, m_display, true);
    if (child.pid == 0)
        return false;
    // The output is read before the wait, since a child blocked on a full pipe would not exit.
    const std::string text = XSessionReadAll(child.output, std::chrono::seconds(30));
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (output)
        *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CXDisplaySession::Type(const std::string& text) const
{
    return Xdotool({"type", "--delay", "20", text});
}

bool CXDisplaySession::Keys(const std::vector<std::string>& names) const
{
    std::vector<std::string> args{"key", "--delay", "20"};
    args.insert(args.end(), names.begin(), names.end());
    return Xdotool(args);
}

std::string CXDisplaySession::KeyName(char c)
{
    static const std::pair<char, const char*> named[] = {
        {' ', "space"},      {'#', "numbersign"},  {'.', "period"},       {',', "comma"},   {':', "colon"},
        {';', "semicolon"},  {'_', "underscore"},  {'-', "minus"},        {'+', "plus"},    {'(', "parenleft"},
        {')', "parenright"}, {'[', "bracketleft"}, {']', "bracketright"}, {'%', "percent"}, {'\'', "apostrophe"},
        {'*', "asterisk"},   {'/', "slash"},       {'=', "equal"},
    };
    // Characters outside the table, such as letters and digits, are their own key names.
    for (const auto& [character, name] : named)
        if (character == c)
            return name;
    return std::string(1, c);
}

bool CXDisplaySession::Screenshot(const std::string& path) const
{
    // The path goes to the shell as $0 and not inside the script text, so spaces or quotes in it
    // need no escaping.
    const XSessionChild child = XSessionSpawn(
        "/bin/sh", {"-c", "xwd -root | xwdtopnm 2>/dev/null | pnmtopng > \"$0\"", path}, m_display, false);
    int status = 0;
    if (child.pid == 0 || waitpid(child.pid, &status, 0) != child.pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string CXDisplaySession::ActiveWindowTitle() const
{
    std::string title;
    if (!Xdotool({"getactivewindow", "getwindowname"}, &title))
        return {};
    while (!title.empty() && (title.back() == '\n' || title.back() == '\r'))
        title.pop_back();
    return title;
}

bool CXDisplaySession::WaitUntil(const std::function<bool()>& holds, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is asked before the clock is read, so even a bound of zero gives it one try.
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

unsigned CCpuLoad::UsableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
}

CCpuLoad::CCpuLoad(std::chrono::seconds bound)
{
    // The loops inherit the affinity, so each of them has one of the allowed cores to keep busy.
    const unsigned cores = UsableCores();
    // Fixed before the first fork, so the children share one end time.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (unsigned i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // A session of its own, as a load from another terminal has: the scheduler shares the
            // processor between sessions first.
            setsid();
            volatile unsigned long long spin = 0;
            while (std::chrono::steady_clock::now() < deadline) {
                // The clock is read once per million steps, which keeps the time in the loop
                // itself; volatile stops the compiler from dropping the additions.
                for (int j = 0; j < 1000000; ++j)
                    spin = spin + 1;
            }
            _exit(0);
        }
        // A failed fork is passed over, so Processes() can be lower than UsableCores().
        if (pid > 0)
            m_loops.push_back(pid);
    }
}

CCpuLoad::~CCpuLoad()
{
    // A child that has already ended keeps its pid until waitpid, so the signal cannot reach a
    // stranger.
    for (const int pid : m_loops) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
}
