/*
 * Passes each print export to the free function of the same name, adding the plug-in's host and
 * returning its result unchanged.
 */
#include "ileditor/plugin/CTarquilPlugin.h"
#include "ileditor/print/ILPrint.h"

int CTarquilPlugin::ILPreview(ILWindowId window)
{
    return ::ILPreview(m_host, window);
}

int CTarquilPlugin::ILPrintFromProject(ILWindowId window, ILPrintTarget& dc)
{
    return ::ILPrintFromProject(m_host, window, dc);
}

int CTarquilPlugin::SFCILPrint(ILWindowId window, ILPrintTarget& dc)
{
    return ::SFCILPrint(m_host, window, dc);
}
