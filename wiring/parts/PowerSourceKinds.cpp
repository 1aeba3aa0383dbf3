#include "wiring/parts/PowerSourceKinds.h"

CDCPower::CDCPower(int withName, int initState) : CPartKind(1)
{
    Construct({&m_power}, withName, initState);
}
