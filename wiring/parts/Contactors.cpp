/*
 * Wires up two contactors from a set of circuit devices and a position table. The device sets
 * label themselves in their constructors; the part then passes its coil to the base and registers
 * the devices through Construct. The order of that list must match the columns of the table.
 */
#include "wiring/parts/Contactors.h"

namespace {

// Per state 0 (damaged), 1 (released), 2 (pulled in), in device order; the coil stands at 1.
const CGuardPartKind::PositionTable kMC4A1bPositions = {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
// Column order is 13-14, 21-22, main, 43-44, 31-32, coil: pulled in, row 2 closes columns 0, 2 and
// 3 and opens 1 and 4.
const CGuardPartKind::PositionTable kMC5a2bPositions = {{0, 1, 0, 0, 1, 1}, {0, 1, 0, 0, 1, 1}, {1, 0, 1, 1, 0, 1}};

} // namespace

SMC4a1bDevices::SMC4a1bDevices()
{
    m_main.SetLinkLength(77);
    m_contact43.SetLabels("43", "44");
    m_contact31.SetLabels("31", "32");
    m_coil.SetLabels("A1", "A2");
    m_coil.SetCaption("MC");
}

SMC5a2bDevices::SMC5a2bDevices()
{
    m_contact13.SetLinkLength(108);
    m_contact13.SetLabels("13", "14");
    m_contact21.SetLabels("21", "22");
    m_contact43.SetLabels("43", "44");
    m_contact31.SetLabels("31", "32");
    m_coil.SetLabels("A1", "A2");
    m_coil.SetCaption("MC");
}

CMC4A1bType::CMC4A1bType(int withName, int initState) : CCoilOperatedKind(43, kMC4A1bPositions, m_mc.m_coil)
{
    Construct({&m_mc.m_main, &m_mc.m_contact43, &m_mc.m_contact31, &m_mc.m_coil}, withName, initState);
}

CMC4A1bType::~CMC4A1bType() = default;

CMC5a2bType::CMC5a2bType(int withName, int initState) : CCoilOperatedKind(44, kMC5a2bPositions, m_mc.m_coil)
{
    Construct({&m_mc.m_contact13, &m_mc.m_contact21, &m_mc.m_main, &m_mc.m_contact43, &m_mc.m_contact31, &m_mc.m_coil},
              withName, initState);
}

CMC5a2bType::~CMC5a2bType() = default;
