#pragma once
// A process of another user ("nobody", 65534) listening on a local socket and answering every
// connection as a running program would: it reads what it is sent and acknowledges with 0x06.
// It stands for a listener that slipped into a socket folder while that folder was open to others,
// so tests can show that neither end of the instance socket talks to it. Only the superuser can
// start one.
#include <string>
#include <sys/types.h>

class CForeignUserListener {
public:
    CForeignUserListener() = default;
    CForeignUserListener(const CForeignUserListener&) = delete;
    CForeignUserListener& operator=(const CForeignUserListener&) = delete;
    ~CForeignUserListener() { Stop(); }

    // Binds path (replacing a file there), then listens on it as the other user; true once it
    // listens.
    bool Start(const std::string& path);
    // Ends the process; everything it was sent, in order.
    std::string Stop();

private:
    pid_t m_pid = -1;
    int m_nSeen = -1; // what the listener passes on
};
