#include "platform/ipc/InstanceSocketName.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

std::string InstanceSocketName()
{
    if (const char* given = std::getenv("ZARVO_INSTANCE_SOCKET"); given && *given)
        return given;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        struct stat st {};
        // Only a folder of our own: a runtime folder that others may write would let them squat.
        if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0)
            return std::string(runtime) + "/zarvo-instance";
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = (tmp && *tmp) ? tmp : "/tmp";
    return folder + "/zarvo-instance-" + std::to_string(::getuid());
}
