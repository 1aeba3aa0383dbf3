#pragma once
// Receiver of numbered messages (id, wParam, lParam). Frames and views derive from it next to their
// Qt base. A sent message is a direct call answered before SendMessage returns; a posted message is
// queued on the event loop and handled after the current handler has returned. A posted message to
// a receiver destroyed in the meantime is dropped, as a message posted to a destroyed window is.
#include <cstdint>
#include <functional>
#include <unordered_map>

class CMsgPump;

class CMsgTarget {
public:
    using MsgHandler = std::function<std::intptr_t(std::uintptr_t wParam, std::intptr_t lParam)>;

    CMsgTarget();
    virtual ~CMsgTarget();
    CMsgTarget(const CMsgTarget&) = delete;
    CMsgTarget& operator=(const CMsgTarget&) = delete;

    std::intptr_t SendMessage(std::uint32_t nMsg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Needs a running (or later pumped) Qt event loop; messages are delivered in the order posted.
    void PostMessage(std::uint32_t nMsg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    // Window timers: every intervalMs the event loop delivers ZarvoMsg::Timer with the timer's id
    // in wParam. Setting an id that runs already restarts it with the new interval. Ticks are
    // never queued up: a tick that is due while the previous one is still handled comes once.
    void SetTimer(std::uintptr_t nIDEvent, int intervalMs);
    // False when no timer of that id runs.
    bool KillTimer(std::uintptr_t nIDEvent);
    bool IsTimerRunning(std::uintptr_t nIDEvent) const;

protected:
    // Every message, sent or posted, comes through here. The default looks up the handler
    // registered with OnMessage and answers 0 for messages nobody handles.
    virtual std::intptr_t WindowProc(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam);
    // Registers (or replaces) the handler of one message number.
    void OnMessage(std::uint32_t nMsg, MsgHandler handler);

private:
    friend class CMsgPump;
    std::unordered_map<std::uint32_t, MsgHandler> m_handlers;
    // Owns the Qt object the queued messages are addressed to; see the destructor.
    CMsgPump* m_pPump;
};
