// The plug-in's C entry point: the environment hands over its services and receives the
// plug-in's. Beside it only the plain C functions of TarquilExports.cpp are exported.
#include "ileditor/plugin/CTarquilPlugin.h"
#include "ileditor/host/ILHost.h"
#include "ileditor/plugin/ILPlugin.h"

extern "C" __attribute__((visibility("default"))) ILPlugin* TarquilCreatePlugin(ILHost* host)
{
    if (!host)
        return nullptr;
    return new CTarquilPlugin(*host);
}
