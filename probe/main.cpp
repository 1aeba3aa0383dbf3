// drammap-probe: maps the PLC simulator's shared memory "DRAMMAP" once and ends with code 10.
#include "probe/DramMapProbe.h"

int main()
{
    return DramMapProbe::Run();
}
