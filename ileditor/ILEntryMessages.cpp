#include "ileditor/ILEntryMessages.h"

// Placeholder until the entry requests land: the line window answers none of them.
bool HandleILEntryMessage(CILLineWindow&, std::uint32_t, std::intptr_t, std::intptr_t, std::intptr_t&)
{
    return false;
}
