/*
 * Returns false for every command id without using the view.
 */
#include "ileditor/ILPrint.h"

bool RunILPrintCommand(CILView& view, int nID)
{
    (void)view, (void)nID;
    return false;
}
