#pragma once
// A named auto-reset event between processes, standing in for the events of the PLC simulator
// handshake ("Event_One_ZurezivIrarur", "Event_Two_ZurezivIrarur", "VorbelReadyEvent"). It is a
// POSIX named semaphore whose count is kept at 0 or 1: Set raises it only when it is 0, so signals
// given before anyone waits collapse into one, and a successful Wait takes it back to 0, which is
// the auto-reset. Each event of the handshake has one setting process, so the check in Set does
// not race with another setter.
//
// Ownership: the object owns its semaphore handle and closes it when destroyed; the name stays
// until Unlink.
#include <cstdint>
#include <string>
#include <string_view>

#include <semaphore.h>

class CNamedEvent {
public:
    enum WaitResult { signalled, timeout, failed };
    static constexpr std::uint32_t INFINITE_WAIT = 0xFFFFFFFFu;

    CNamedEvent() = default;
    ~CNamedEvent();
    CNamedEvent(CNamedEvent&& other) noexcept;
    CNamedEvent& operator=(CNamedEvent&& other) noexcept;
    CNamedEvent(const CNamedEvent&) = delete;
    CNamedEvent& operator=(const CNamedEvent&) = delete;

    // Creates the event unsignalled, or opens it when it exists. A count left behind by a program
    // that crashed mid-handshake is drained, so the first Wait of a new run does not return at once.
    bool Create(std::string_view name);
    // Opens an existing event; false when there is none.
    bool Open(std::string_view name);
    void Close();
    static bool Unlink(std::string_view name);

    // Signals the event; a Set on a signalled event leaves one signal.
    bool Set();
    // Waits at most timeoutMs milliseconds (INFINITE_WAIT: without end) and consumes the signal.
    WaitResult Wait(std::uint32_t timeoutMs);

    bool IsOpen() const { return m_pSem != nullptr; }
    bool AlreadyExisted() const { return m_bExisted; }
    const std::string& GetLastError() const { return m_strError; }

private:
    bool Fail(std::string why);

    sem_t* m_pSem = nullptr;
    bool m_bExisted = false;
    std::string m_strError;
};
