#include "wiring/parts/Contactors.h"

namespace {

// Per state 0 (damaged), 1 (released), 2 (pulled in), in device order; the coil stands at 1.
const CGuardPartKind::PositionTable kMC4A1bPositions = {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
const CGuardPartKind::PositionTable kMC5a2bPositions = {{0, 1, 0, 0, 1, 1}, {0, 1, 0, 0, 1, 1}, {1, 0, 1, 1, 0, 1}};

} // namespace

void SetUpMC4a1bDevices(CCirMainContact3P& main, CCirContact& contact43, CCirContactB& contact31, CCirCoil& coil)
{
    main.SetLinkLength(77);
    contact43.SetLabels("43", "44");
    contact31.SetLabels("31", "32");
    coil.SetLabels("A1", "A2");
    coil.SetCaption("MC");
}

void SetUpMC5a2bDevices(CCirContact& contact13, CCirContactB& contact21, CCirContact& contact43,
                        CCirContactB& contact31, CCirCoil& coil)
{
    contact13.SetLinkLength(108);
    contact13.SetLabels("13", "14");
    contact21.SetLabels("21", "22");
    contact43.SetLabels("43", "44");
    contact31.SetLabels("31", "32");
    coil.SetLabels("A1", "A2");
    coil.SetCaption("MC");
}

CMC4A1bType::CMC4A1bType(int withName, int initState) : CCoilOperatedKind(43, kMC4A1bPositions, m_coil)
{
    SetUpMC4a1bDevices(m_main, m_contact43, m_contact31, m_coil);
    Construct({&m_main, &m_contact43, &m_contact31, &m_coil}, withName, initState);
}

CMC4A1bType::~CMC4A1bType() = default;

CMC5a2bType::CMC5a2bType(int withName, int initState) : CCoilOperatedKind(44, kMC5a2bPositions, m_coil)
{
    SetUpMC5a2bDevices(m_contact13, m_contact21, m_contact43, m_contact31, m_coil);
    Construct({&m_contact13, &m_contact21, &m_main, &m_contact43, &m_contact31, &m_coil}, withName, initState);
}

CMC5a2bType::~CMC5a2bType() = default;
