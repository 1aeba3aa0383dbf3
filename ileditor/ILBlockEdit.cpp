/*
 * Reports every message as not handled and leaves `result` untouched, whatever the arguments.
 */
#include "ileditor/ILBlockEdit.h"

bool HandleILBlockEditMessage(CILLineWindow& window, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam,
          std::intptr_t& result)
{
    (void)window, (void)msg, (void)wParam, (void)lParam, (void)result;
    return false;
}
