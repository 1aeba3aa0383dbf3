#include "platform/ipc/CSharedMemory.h"

#include "platform/ipc/IpcName.h"
#include "platform/ipc/IpcOwner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

CSharedMemory::~CSharedMemory()
{
    Close();
}

CSharedMemory::CSharedMemory(CSharedMemory&& other) noexcept
{
    *this = std::move(other);
}

CSharedMemory& CSharedMemory::operator=(CSharedMemory&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_pData = std::exchange(other.m_pData, nullptr);
        m_nSize = std::exchange(other.m_nSize, 0);
        m_bExisted = std::exchange(other.m_bExisted, false);
        m_strError = std::move(other.m_strError);
        m_bMissing = std::exchange(other.m_bMissing, false);
    }
    return *this;
}

bool CSharedMemory::Fail(std::string why)
{
    m_strError = std::move(why);
    Close();
    return false;
}

bool CSharedMemory::Map(std::size_t size)
{
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (p == MAP_FAILED)
        return Fail(std::string("cannot map the section: ") + std::strerror(errno));
    m_pData = p;
    m_nSize = size;
    return true;
}

bool CSharedMemory::Create(std::string_view name, std::size_t size)
{
    Close();
    m_strError.clear();
    m_bMissing = false;
    if (size == 0)
        return Fail("a section needs at least one byte");
    std::string posix = PosixIpcName(name);
    m_fd = ::shm_open(posix.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0 && errno == EEXIST) {
        m_bExisted = true;
        m_fd = ::shm_open(posix.c_str(), O_RDWR | O_CLOEXEC, 0);
    }
    if (m_fd < 0)
        return Fail(std::string("cannot create ") + posix + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return Fail(std::string("cannot examine ") + posix + ": " + std::strerror(errno));
    if (m_bExisted) {
        if (std::string problem = IpcOwnerProblem(st, posix); !problem.empty())
            return Fail(problem);
        // Every program that has the section open holds a shared lock on it. When nobody does, the
        // section is left over from a program that ended (a mapping would have gone with its last
        // user): it starts afresh, zero-filled, as a newly made one.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            if (::ftruncate(m_fd, 0) != 0)
                return Fail(std::string("cannot clear ") + posix + ": " + std::strerror(errno));
            st.st_size = 0;
            m_bExisted = false;
        }
    }
    ::flock(m_fd, LOCK_SH);
    std::size_t existing = static_cast<std::size_t>(st.st_size);
    if (existing < size && ::ftruncate(m_fd, static_cast<off_t>(size)) != 0)
        return Fail(std::string("cannot size ") + posix + ": " + std::strerror(errno));
    // The whole section, as a view of a mapping that another program made larger would be.
    return Map(existing > size ? existing : size);
}

bool CSharedMemory::Open(std::string_view name, std::size_t minimumSize)
{
    Close();
    m_strError.clear();
    m_bMissing = false;
    std::string posix = PosixIpcName(name);
    m_fd = ::shm_open(posix.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (m_fd < 0) {
        m_bMissing = errno == ENOENT;
        return Fail(std::string("cannot open ") + posix + ": " + std::strerror(errno));
    }
    m_bExisted = true;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return Fail(std::string("cannot examine ") + posix + ": " + std::strerror(errno));
    if (std::string problem = IpcOwnerProblem(st, posix); !problem.empty())
        return Fail(problem);
    // A user of the section, so a later Create does not take it for stale. Never waited for: an
    // exclusive lock means a Create is clearing the section just now (or a program holds it so and
    // hangs), and a view made meanwhile could lose its pages under the reader.
    if (::flock(m_fd, LOCK_SH | LOCK_NB) != 0)
        return Fail(errno == EWOULDBLOCK ? posix + " is being made afresh by another program"
                                         : std::string("cannot lock ") + posix + ": " + std::strerror(errno));
    std::size_t size = static_cast<std::size_t>(st.st_size);
    if (size == 0 || size < minimumSize)
        return Fail(posix + " holds " + std::to_string(size) + " bytes, fewer than the " + std::to_string(minimumSize) +
                    " needed");
    return Map(size);
}

void CSharedMemory::Close()
{
    if (m_pData)
        ::munmap(m_pData, m_nSize);
    if (m_fd >= 0)
        ::close(m_fd);
    m_pData = nullptr;
    m_nSize = 0;
    m_fd = -1;
    m_bExisted = false;
}

bool CSharedMemory::Unlink(std::string_view name)
{
    return ::shm_unlink(PosixIpcName(name).c_str()) == 0;
}
