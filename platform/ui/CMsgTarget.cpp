#include "platform/ui/CMsgTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {
const QEvent::Type kPostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct CPostedMessageEvent : QEvent {
    CPostedMessageEvent(std::uint32_t msg, std::uintptr_t w, std::intptr_t l)
        : QEvent(kPostedMessageEvent), nMsg(msg), wParam(w), lParam(l) {}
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

    bool event(QEvent* e) override
    {
        if (e->type() != kPostedMessageEvent) return QObject::event(e);
        auto* m = static_cast<CPostedMessageEvent*>(e);
        if (!m_pTarget) return true;
        ++m_nDispatching;
        m_pTarget->WindowProc(m->nMsg, m->wParam, m->lParam);
        --m_nDispatching;
        // The handler may have destroyed the target; it then left this pump for us to delete.
        if (!m_pTarget && m_nDispatching == 0) deleteLater();
        return true;
    }
};

CMsgTarget::CMsgTarget() : m_pPump(new CMsgPump(this)) {}

CMsgTarget::~CMsgTarget()
{
    m_pPump->m_pTarget = nullptr;
    QCoreApplication::removePostedEvents(m_pPump, kPostedMessageEvent);
    // A target destroyed from inside one of its own posted handlers must not delete the pump that
    // is still on the call stack; the pump deletes itself when that handler returns.
    if (m_pPump->m_nDispatching == 0) delete m_pPump;
}

std::intptr_t CMsgTarget::SendMessage(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
{
    return WindowProc(nMsg, wParam, lParam);
}

void CMsgTarget::PostMessage(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
{
    QCoreApplication::postEvent(m_pPump, new CPostedMessageEvent(nMsg, wParam, lParam));
}

std::intptr_t CMsgTarget::WindowProc(std::uint32_t nMsg, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto it = m_handlers.find(nMsg);
    if (it == m_handlers.end()) return 0;
    // Copied so that a handler may replace its own registration while it runs.
    MsgHandler handler = it->second;
    return handler(wParam, lParam);
}

void CMsgTarget::OnMessage(std::uint32_t nMsg, MsgHandler handler)
{
    m_handlers[nMsg] = std::move(handler);
}
