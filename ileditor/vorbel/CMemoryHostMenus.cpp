// The in-memory host's menus and PLC facts: what the environment set, handed to the plug-in.
#include "ileditor/vorbel/CMemoryHost.h"

ILMenuItems* CMemoryHost::GetILMainMenu()
{
    return m_pILMainMenu;
}

ILEnvironmentFacts CMemoryHost::GetILEnvironmentFacts()
{
    return m_environmentFacts;
}
