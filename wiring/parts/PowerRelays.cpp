/*
 * Assembles two coil-operated relays from their contacts and coil. The order given to Construct
 * must match the columns of the kind's position table, or contacts would take each other's
 * positions.
 */
#include "wiring/parts/PowerRelays.h"

namespace {

// Per state 0 (damaged), 1 (released), 2 (pulled in), in device order.
const CGuardPartKind::PositionTable kPowerRelay4a1bPositions = {
    {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0}, {1, 1, 1, 1, 0, 1}};
// In state 2 the five make contacts and the coil take 1, while columns 5 and 6, m_contact9 and
// m_contact4, take 0.
const CGuardPartKind::PositionTable kPowerRelay5a2bPositions = {
    {0, 0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 1, 0}, {1, 1, 1, 1, 1, 0, 0, 1}};

} // namespace

// The base is initialised before m_coil is constructed, so its constructor must not use the coil
// yet.
CPowerRelay4a1bType::CPowerRelay4a1bType(int withName, int initState)
    : CCoilOperatedKind(48, kPowerRelay4a1bPositions, m_coil)
{
    m_power[0].SetLinkLength(103);
    m_coil.SetCaption("PR");
    Construct({&m_power[0], &m_power[1], &m_power[2], &m_contactA, &m_contactB, &m_coil}, withName, initState);
}

CPowerRelay4a1bType::~CPowerRelay4a1bType() = default;

CPowerRelay5a2bType::CPowerRelay5a2bType(int withName, int initState)
    : CCoilOperatedKind(49, kPowerRelay5a2bPositions, m_coil)
{
    m_power[0].SetLinkLength(123);
    m_power[0].SetLabels("1", "20");
    m_power[1].SetLabels("3", "19");
    m_power[2].SetLabels("5", "17");
    m_contact7.SetLabels("7", "15");
    m_contact8.SetLabels("8", "12");
    m_contact9.SetLabels("9", "13");
    m_contact4.SetLabels("4", "16");
    m_coil.SetLabels("10", "11");
    m_coil.SetCaption("PR");
    // Pin 4 comes after pin 9 because both break contacts follow the make contacts.
    Construct({&m_power[0], &m_power[1], &m_power[2], &m_contact7, &m_contact8, &m_contact9, &m_contact4, &m_coil},
              withName, initState);
}

CPowerRelay5a2bType::~CPowerRelay5a2bType() = default;
