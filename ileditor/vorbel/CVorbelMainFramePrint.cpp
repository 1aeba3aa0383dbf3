// The stand-in environment's printing: its printer (a PDF file), its print dialog and its project
// printout, which asks the plug-in for each program's pages and for an SFC action's rows below a
// stand-in SFC chart.
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "ileditor/vorbel/CVorbelPrintDialog.h"
#include "ileditor/vorbel/CVorbelPrinter.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QStatusBar>
#include <cstring>

// Both callbacks hold a pointer to this frame, so they must be taken out of the host with install
// false before the frame is destroyed. They share m_printFile: the dialog writes it and the
// printer asks for it later.
void CVorbelMainFrame::InstallPrinting(bool install)
{
    if (!install) {
        m_host.SetPrinter(nullptr);
        m_host.SetPrintDialog(nullptr);
        return;
    }
    // The temporary directory is the default when the variable is unset. A name chosen in the
    // dialog replaces it for later prints.
    m_printFile = qEnvironmentVariable("VORBEL_PRINT_FILE", QDir::temp().filePath(QStringLiteral("vorbel-print.pdf")));
    m_host.SetPrinter(
        [this] { return std::make_unique<CVorbelPrinter>([this] { return m_printFile.toStdString(); }); });
    m_host.SetPrintDialog([this](ILWindowId window) {
        CVorbelPrintDialog dialog(m_host, m_printFile, static_cast<int>(m_host.MemCount(ILHost::kILLineArray, window)),
                                  this);
        // Cancelling returns 0 and keeps the earlier file name; PrintProject reads that 0 as a
        // reason to stop.
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        m_printFile = dialog.FileName();
        statusBar()->showMessage(QString::fromUtf8("인쇄: %1").arg(m_printFile));
        return 1;
    });
}

int CVorbelMainFrame::PrintProject()
{
    // The dialog comes last in the condition, so it does not open when there is no plug-in or no
    // window.
    if (!m_pPlugin || m_windows.empty() || m_host.VorbelPrintDlg(m_activeWindow, 1) == 0)
        return 0;
    CVorbelPrinter printer([this] { return m_printFile.toStdString(); });
    if (printer.StartDoc(Utf8ToCp949("프로젝트")) <= 0)
        return 0;
    // A reference to the host's page counter, set before each program to the number of its first
    // page: with 3 pages ended, the next program starts at 4.
    std::int32_t& totalPage = *m_host.gRnPrintTotalPage();
    int result = 1;
    for (const auto& [window, open] : m_windows) {
        totalPage = printer.PagesEnded() + 1;
        // A result without its lowest bit clears the total to 0, but the remaining programs are
        // still printed.
        result &= m_pPlugin->ILPrintFromProject(window, printer);
    }
    // The active program as the action of an SFC chart: the chart takes the top of a page, and the
    // action's rows continue below it.
    if (const ILWindowId window = m_activeWindow) {
        // The page is opened and ended here, around both the chart and the plug-in's rows.
        // Starting it does not raise PagesEnded, so the + 1 below gives this page's own number.
        printer.StartPage();
        totalPage = printer.PagesEnded() + 1;
        const int h = std::max(1, printer.GetTextMetrics().height);
        printer.TextOut(150, 40, Utf8ToCp949("SFC 차트"));
        for (int step = 0; step < 3; ++step) {
            // Each box is two text lines high and starts four lines below the one before. With h =
            // 50 the tops are 190, 390 and 590, the last box ends at 690, and the rows' position
            // is set to 790.
            const int top = 40 + (3 + 4 * step) * h;
            printer.DrawLine(600, top, 1800, top);
            printer.DrawLine(600, top + 2 * h, 1800, top + 2 * h);
            printer.DrawLine(600, top, 600, top + 2 * h);
            printer.DrawLine(1800, top, 1800, top + 2 * h);
            printer.TextOut(700, top + h / 2, Utf8ToCp949("단계 ") + std::to_string(step + 1));
        }
        *m_host.gRSFCPrintPosition() = 40 + 15 * h;
        const ILBlockId action = m_host.BlockAlloc(kILActionBlockSize);
        if (const ILBlockView view = m_host.BlockLock(action); view.data) {
            ILPutU32(view.data + kILActionOwnerOffset, window);
            const std::string name = Utf8ToCp949("동작1");
            std::memcpy(view.data + kILActionNameOffset, name.data(), std::min(name.size(), kILActionNameWidth - 1));
            m_host.BlockUnlock(action);
        }
        // The window points at the temporary action block only during SFCILPrint. The former value
        // goes back before BlockFree, or the slot would keep the id of a freed block.
        const std::uint32_t before = m_host.MyGetWindowLong(window, kILSlotActionInfo);
        m_host.MySetWindowLong(window, kILSlotActionInfo, action);
        m_pPlugin->SFCILPrint(window, printer);
        m_host.MySetWindowLong(window, kILSlotActionInfo, before);
        m_host.BlockFree(action);
        *m_host.gRSFCPrintPosition() = -1;
        printer.EndPage();
    }
    printer.EndDoc();
    statusBar()->showMessage(QString::fromUtf8("프로젝트 인쇄: %1 (%2쪽)").arg(m_printFile).arg(printer.PagesEnded()));
    return result;
}
