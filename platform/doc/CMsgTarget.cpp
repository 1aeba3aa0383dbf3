#include "platform/doc/CMsgTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimerEvent>

#include "platform/doc/MessageIds.h"

#include <algorithm>
#include <map>

namespace {
const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct CPostedMessageEvent : QEvent {
    CPostedMessageEvent(std::uint32_t msg, std::uintptr_t w, std::intptr_t l)
        : QEvent(kPostedMessageEvent), nMsg(msg), wParam(w), lParam(l)
    {
    }
    std::uint32_t nMsg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};
} // namespace

// The queued messages are Qt events addressed to this small object rather than to the target, so
// that targets need not be QObjects. Qt discards the pending events of a deleted QObject, which
// is what drops messages posted to a target that no longer exists.
class CMsgPump : public QObject {
public:
    explicit CMsgPump(CMsgTarget* target) : m_pTarget(target) {}
    CMsgTarget* m_pTarget; // null once the target is gone
    int m_nDispatching = 0;
    std::map<std::uintptr_t, int> m_timers; // the target's timer id to Qt's

    void timerEvent(QTimerEvent* e) override
    {
        for (const auto& [id, qtId] : m_timers) {
            if (qtId != e->timerId())
                continue;
            if (!m_pTarget)
                return;
            Dispatch(ZarvoMsg::Timer, id, 0);
            return;
        }
    }

    void Dispatch(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
    {
        ++m_nDispatching;
        m_pTarget->WindowProc(nMsg, wParam, lParam);
        --m_nDispatching;
        // The handler may have destroyed the target; it then left this pump for us to delete.
        if (!m_pTarget && m_nDispatching == 0)
            deleteLater();
    }

    bool event(QEvent* e) override
    {
        if (e->type() != kPostedMessageEvent)
            return QObject::event(e);
        auto* m = static_cast<CPostedMessageEvent*>(e);
        if (m_pTarget)
            Dispatch(m->nMsg, m->wParam, m->lParam);
        return true;
    }
};

CMsgTarget::CMsgTarget() : m_pPump(new CMsgPump(this)) {}

CMsgTarget::~CMsgTarget()
{
    m_pPump->m_pTarget = nullptr;
    for (const auto& [id, qtId] : m_pPump->m_timers)
        m_pPump->killTimer(qtId);
    m_pPump->m_timers.clear();
    QCoreApplication::removePostedEvents(m_pPump, kPostedMessageEvent);
    // A target destroyed from inside one of its own posted handlers must not delete the pump that
    // is still on the call stack; the pump deletes itself when that handler returns.
    if (m_pPump->m_nDispatching == 0)
        delete m_pPump;
}

std::intptr_t CMsgTarget::SendMessage(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
{
    return WindowProc(nMsg, wParam, lParam);
}

void CMsgTarget::PostMessage(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
{
    QCoreApplication::postEvent(m_pPump, new CPostedMessageEvent(nMsg, wParam, lParam));
}

void CMsgTarget::SetTimer(std::uintptr_t nIDEvent, int intervalMs)
{
    KillTimer(nIDEvent);
    int qtId = m_pPump->startTimer(std::max(intervalMs, 0), Qt::PreciseTimer);
    if (qtId != 0)
        m_pPump->m_timers[nIDEvent] = qtId;
}

bool CMsgTarget::KillTimer(std::uintptr_t nIDEvent)
{
    auto it = m_pPump->m_timers.find(nIDEvent);
    if (it == m_pPump->m_timers.end())
        return false;
    m_pPump->killTimer(it->second);
    m_pPump->m_timers.erase(it);
    return true;
}

bool CMsgTarget::IsTimerRunning(std::uintptr_t nIDEvent) const
{
    return m_pPump->m_timers.count(nIDEvent) != 0;
}

std::intptr_t CMsgTarget::WindowProc(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto it = m_handlers.find(nMsg);
    if (it == m_handlers.end())
        return 0;
    // Copied so that a handler may replace its own registration while it runs.
    MsgHandler handler = it->second;
    return handler(wParam, lParam);
}

void CMsgTarget::OnMessage(std::uint32_t nMsg, MsgHandler handler)
{
    m_handlers[nMsg] = std::move(handler);
}
