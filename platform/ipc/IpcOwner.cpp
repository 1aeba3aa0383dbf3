/*
 * Judges an IPC object by its owner and permission bits and returns the refusal as text; the event
 * check finds the semaphore's file and hands its stat result to the general check.
 */
#include "platform/ipc/IpcOwner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

std::string IpcOwnerProblem(const struct stat& st, const std::string& what)
{
    if (st.st_uid != ::geteuid())
        return what + " belongs to another user";
    // Mode 0600 passes; 0640 leaves 040 under the mask and is refused as "mode 640".
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
        return what + " is open to other users (mode " + mode + ")";
    }
    return {};
}

std::string NamedEventOwnerProblem(const std::string& posixName)
{
    // Where the C library keeps named semaphores on Linux.
    const std::string path =
        "/dev/shm/sem." + (posixName.empty() || posixName[0] != '/' ? posixName : posixName.substr(1));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return IpcOwnerProblem(st, posixName);
}
