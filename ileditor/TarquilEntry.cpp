// The plug-in's one exported C entry point: the environment hands over its services and receives the
// plug-in's. Everything else of the library stays hidden.
#include "ileditor/CTarquilPlugin.h"
#include "ileditor/ILHost.h"
#include "ileditor/ILPlugin.h"

extern "C" __attribute__((visibility("default"))) ILPlugin* TarquilCreatePlugin(ILHost* host)
{
    if (!host)
        return nullptr;
    return new CTarquilPlugin(*host);
}
