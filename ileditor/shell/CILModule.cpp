/*
 * Creates the one shared CILModule on first use and clears the active window's pointers, leaving
 * m_frames as it is.
 */
#include "ileditor/shell/CILModule.h"

CILModule& CILModule::Get()
{
    static CILModule module;
    return module;
}

void CILModule::ClearActive()
{
    m_pActiveFrame = nullptr;
    m_pActiveStatement = nullptr;
    m_pActiveComment = nullptr;
    m_pActiveLineWindow = nullptr;
}
