// The plug-in's one exported C entry point: the environment hands over its services and receives the
// plug-in's. Until the plug-in interface is written this entry point answers that there is none.
#include "ileditor/ILHost.h"

extern "C" __attribute__((visibility("default"))) void* TarquilCreatePlugin(ILHost* host)
{
    (void)host;
    return nullptr;
}
