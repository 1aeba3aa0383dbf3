/*
 * Closes an IL window's document in a fixed order and keeps its title. Monitoring ends first, then
 * the environment releases its records, and the frame is destroyed last. Stand-alone programs and
 * SFC actions part ways in between: a program ends its build and loses its time-save file, an
 * action reports back to its owner.
 */
#include "ileditor/shell/CILDoc.h"

#include "ileditor/shell/CILChildFrame.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILShellLink.h"
#include "ileditor/shell/ILShellMessages.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <cstdio>
#include <sys/stat.h>

// The title is kept in code page 949 and converted only for the widget; without a frame it is just
// stored.
void CILDoc::SetTitle(const std::string& title)
{
    m_title = title;
    if (m_pFrame) {
        m_pFrame->setWindowTitle(QString::fromStdString(Cp949ToUtf8(title)));
    }
}

void CILDoc::OnCloseDocument()
{
    CILChildFrame* pFrame = m_pFrame;
    if (!pFrame) {
        return;
    }
    const ILWindowId window = m_window;
    const bool action = GetILWindowData(m_host, window, kILSlotActionKind) != 0;
    const ILBlockId programInfo = GetILWindowData(m_host, window, kILSlotProgramInfo);
    const std::string path =
        action ? std::string() : ILBlockText(m_host, programInfo, kILProgramPathOffset, kILProgramPathWidth);
    if (CILView* pView = pFrame->GetILView(); pView && pView->GetMode() != 0) {
        pFrame->sendMessage(ilmsg::kMonitorEnd, 0, 0);
    }
    m_host.EnvironmentCall(ILHost::Call::DestoryHistory, window, 0);
    if (!action) {
        ILShellFreePciRecords(m_host, window);
    }
    m_host.MemEnd(ILHost::kILLineArray, window);
    m_host.EnvironmentCall(ILHost::Call::OnProgWndDestroy, window, 0);
    if (!action) {
        m_host.EnvironmentCall(ILHost::Call::EndBuild, window, 0);
        const std::string timeSave = m_host.ToTimeSaveFileName(path);
        if (!timeSave.empty()) {
            std::remove(timeSave.c_str());
        }
    } else {
        const ILBlockId actionInfo = GetILWindowData(m_host, window, kILSlotActionInfo);
        const std::string file = ILBlockText(m_host, actionInfo, kILActionFileOffset, kILActionFileWidth);
        struct stat st {};
        // A missing name or file gives length 0; a 300-byte file gives 300. The length is stored
        // before the owner is told, so the owner can read it on receipt.
        const std::uint32_t length =
            (!file.empty() && ::stat(file.c_str(), &st) == 0) ? static_cast<std::uint32_t>(st.st_size) : 0;
        ILBlockPutU32(m_host, actionInfo, kILActionLengthOffset, length);
        const ILWindowId owner = ILBlockU32(m_host, actionInfo, kILActionOwnerOffset);
        m_host.SendHostMessage(owner, ilmsg::kCommand, ilmsg::kCmdSFCActionBack, static_cast<std::intptr_t>(window));
    }
    // Last, because the steps above still use the window's id and slots.
    pFrame->DestroyWindow();
}
