/*
 * Carries a signal between processes in the count of a named semaphore. Create or Open comes first
 * and leaves either an open handle or, by way of Fail, a closed object with an error text; Set and
 * Wait then work on that handle and fail without one. Create also discards pending signals, so it
 * belongs before the other side's first Set. Close gives up the handle but not the name.
 */
#include "platform/ipc/CNamedEvent.h"

#include "platform/ipc/IpcName.h"
#include "platform/ipc/IpcOwner.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <utility>

CNamedEvent::~CNamedEvent()
{
    Close();
}

CNamedEvent::CNamedEvent(CNamedEvent&& other) noexcept
{
    *this = std::move(other);
}

CNamedEvent& CNamedEvent::operator=(CNamedEvent&& other) noexcept
{
    if (this != &other) {
        // Closing first keeps the old handle from leaking; the source is then nulled, so its
        // destructor cannot close the handle taken over.
        Close();
        m_pSem = std::exchange(other.m_pSem, nullptr);
        m_bExisted = std::exchange(other.m_bExisted, false);
        m_strError = std::move(other.m_strError);
    }
    return *this;
}

bool CNamedEvent::Fail(std::string why)
{
    m_strError = std::move(why);
    Close();
    return false;
}

bool CNamedEvent::Create(std::string_view name)
{
    Close();
    m_strError.clear();
    std::string posix = PosixIpcName(name);
    m_pSem = ::sem_open(posix.c_str(), O_CREAT | O_EXCL, 0600, 0);
    // O_EXCL makes creation fail on an existing name, which is how m_bExisted is learned; the
    // second call opens that semaphore.
    if (m_pSem == SEM_FAILED && errno == EEXIST) {
        m_bExisted = true;
        m_pSem = ::sem_open(posix.c_str(), 0);
    }
    if (m_pSem == SEM_FAILED) {
        // Close tests for null, so SEM_FAILED is replaced before Fail calls it.
        m_pSem = nullptr;
        return Fail(std::string("cannot create ") + posix + ": " + std::strerror(errno));
    }
    if (m_bExisted) {
        if (std::string problem = NamedEventOwnerProblem(posix); !problem.empty())
            return Fail(problem);
    }
    while (::sem_trywait(m_pSem) == 0) {
    }
    return true;
}

bool CNamedEvent::Open(std::string_view name)
{
    Close();
    m_strError.clear();
    std::string posix = PosixIpcName(name);
    m_pSem = ::sem_open(posix.c_str(), 0);
    if (m_pSem == SEM_FAILED) {
        m_pSem = nullptr;
        return Fail(std::string("cannot open ") + posix + ": " + std::strerror(errno));
    }
    if (std::string problem = NamedEventOwnerProblem(posix); !problem.empty())
        return Fail(problem);
    // Nothing is drained here: a signal given before Open stays for the first Wait.
    m_bExisted = true;
    return true;
}

void CNamedEvent::Close()
{
    if (m_pSem)
        ::sem_close(m_pSem);
    m_pSem = nullptr;
    m_bExisted = false;
}

bool CNamedEvent::Unlink(std::string_view name)
{
    return ::sem_unlink(PosixIpcName(name).c_str()) == 0;
}

bool CNamedEvent::Set()
{
    if (!m_pSem)
        return false;
    int value = 0;
    if (::sem_getvalue(m_pSem, &value) != 0)
        return false;
    if (value > 0)
        return true;
    return ::sem_post(m_pSem) == 0;
}

CNamedEvent::WaitResult CNamedEvent::Wait(std::uint32_t timeoutMs)
{
    if (!m_pSem)
        return failed;
    if (timeoutMs == INFINITE_WAIT) {
        while (::sem_wait(m_pSem) != 0)
            if (errno != EINTR)
                return failed;
        return signalled;
    }
    // Against the monotonic clock, so that a change of the wall clock neither cuts nor stretches
    // the wait.
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    // Both parts are below one second, so one carry is enough: 700000000 ns plus 500 ms gives
    // 1200000000, hence one more second and 200000000 ns.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    // The deadline is absolute, so a retry after EINTR does not lengthen the wait.
    while (::sem_clockwait(m_pSem, CLOCK_MONOTONIC, &deadline) != 0) {
        if (errno == EINTR)
            continue;
        return errno == ETIMEDOUT ? timeout : failed;
    }
    return signalled;
}
