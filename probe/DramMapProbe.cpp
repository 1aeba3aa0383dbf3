#include "probe/DramMapProbe.h"

#include "platform/ipc/CSharedMemory.h"

namespace DramMapProbe {

int Run(std::string_view name, bool* mapped)
{
    // Any size will do: the probe only checks that the whole memory maps.
    CSharedMemory memory;
    bool ok = memory.Open(name, 0);
    if (mapped)
        *mapped = ok;
    memory.Close();
    return kExitCode;
}

} // namespace DramMapProbe
