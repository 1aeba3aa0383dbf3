/*
 * Runs a socket listener under another user id in a forked child. The parent binds the path, and
 * the child drops to user 65534 and listens. One pipe tells the parent that listening began, the
 * other carries back what clients sent, which Stop collects after killing and reaping the child.
 */
#include "tests/support/CForeignUserListener.h"

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

bool CForeignUserListener::Start(const std::string& path)
{
    Stop();
    sockaddr_un addr{};
    // The name must leave room for its terminating zero: with the 108-byte field of Linux, 107
    // characters is the longest path accepted.
    if (path.size() >= sizeof addr.sun_path)
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ::unlink(addr.sun_path);
    int ready[2], seen[2];
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::pipe(ready) != 0) {
        ::close(fd);
        return false;
    }
    if (::pipe(seen) != 0) {
        ::close(fd);
        ::close(ready[0]);
        ::close(ready[1]);
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The peer's credentials are those in effect when it listens: change user first.
        ::close(ready[0]);
        ::close(seen[0]);
        if (::setuid(65534) != 0 || ::listen(fd, 4) != 0)
            ::_exit(1);
        if (::write(ready[1], "L", 1) != 1)
            ::_exit(1);
        for (;;) {
            const int c = ::accept(fd, nullptr, nullptr);
            if (c < 0)
                ::_exit(0);
            char buffer[512];
            const ssize_t n = ::read(c, buffer, sizeof buffer);
            // The bytes go into the pipe before the acknowledgement is sent, so a client that has
            // seen 0x06 can count on Stop returning them.
            if (n > 0 && ::write(seen[1], buffer, std::size_t(n)) != n)
                ::_exit(1);
            ::send(c, "\x06", 1, MSG_NOSIGNAL); // the other end may be gone already
            ::close(c);
        }
    }
    ::close(fd);
    ::close(ready[1]);
    ::close(seen[1]);
    // If the child exits early, this read returns 0 instead of blocking, because the parent has
    // already closed its own copy of the write end.
    char listening = 0;
    const bool up = pid > 0 && ::read(ready[0], &listening, 1) == 1;
    ::close(ready[0]);
    m_pid = pid;
    m_nSeen = seen[0];
    if (!up)
        Stop();
    return up;
}

std::string CForeignUserListener::Stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
    std::string seen;
    if (m_nSeen >= 0) {
        char buffer[512];
        for (ssize_t n; (n = ::read(m_nSeen, buffer, sizeof buffer)) > 0;)
            seen.append(buffer, std::size_t(n));
        ::close(m_nSeen);
    }
    m_nSeen = -1;
    return seen;
}
