#include "platform/ipc/InstanceSocketName.h"

#include "platform/io/FolderPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool InstanceSocketFolderFail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return false;
}

} // namespace

std::string InstanceSocketName()
{
    if (const char* given = std::getenv("ZARVO_INSTANCE_SOCKET"); given && *given)
        return given;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        // Only a folder of our own: a runtime folder that others may write would let them squat.
        if (::lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
            return std::string(runtime) + "/zarvo-instance";
    }
    // The temporary folder is shared by every user: the socket goes into a folder of our own there.
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = (tmp && *tmp) ? tmp : "/tmp";
    return folder + "/zarvo-" + std::to_string(::getuid()) + "/instance";
}

bool PrepareInstanceSocketFolder(const std::string& socketPath, std::string* error)
{
    const std::string folder = FolderOfPath(socketPath);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return InstanceSocketFolderFail(error, "cannot make " + folder + ": " + std::strerror(errno));
    // Examined and, if need be, closed through one descriptor, so that nobody can swap the folder
    // for a link between the look and the change.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return InstanceSocketFolderFail(error, folder + " is not a folder of its own: " + std::strerror(errno));
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    if (!ok)
        InstanceSocketFolderFail(error, folder + " cannot be examined");
    else if (st.st_uid != ::geteuid())
        ok = InstanceSocketFolderFail(error, folder + " belongs to another user");
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        ok = InstanceSocketFolderFail(error,
                                      folder + " is open to other users and cannot be closed: " + std::strerror(errno));
    ::close(fd);
    return ok;
}

bool IsInstanceSocketFolderPrivate(const std::string& socketPath)
{
    struct stat st {};
    const std::string folder = FolderOfPath(socketPath);
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

std::optional<unsigned> PeerUserIdOf(int socketDescriptor)
{
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (socketDescriptor < 0 || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0 ||
        size != sizeof cred)
        return std::nullopt;
    return static_cast<unsigned>(cred.uid);
}

bool IsOwnUserId(unsigned peerUserId)
{
    // The effective id: it owns the socket and its folder, and it is what the peer's check sees.
    return peerUserId == static_cast<unsigned>(::geteuid());
}

bool IsInstancePeerTrusted(int socketDescriptor)
{
    const auto uid = PeerUserIdOf(socketDescriptor);
    return uid && IsOwnUserId(*uid);
}
