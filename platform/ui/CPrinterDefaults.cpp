/*
 * Carries printer settings from one print to the next: PrintWithDialog and PrintPreview each build
 * a fresh QPrinter, load it with ApplyTo, run their dialog and store the outcome with TakeFrom.
 * The drawing itself comes from the caller's callback.
 */
#include "platform/ui/CPrinterDefaults.h"

#include "platform/ui/CWinAppBase.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

CPrinterDefaults::CPrinterDefaults()
{
    m_layout.setOrientation(QPageLayout::Landscape);
}

CPrinterDefaults& CPrinterDefaults::Program()
{
    if (CWinAppBase* app = CWinAppBase::GetCurrent())
        return app->GetPrinterDefaults();
    static CPrinterDefaults s_withoutApplication;
    return s_withoutApplication;
}

void CPrinterDefaults::ApplyTo(QPrinter& printer) const
{
    // Before the first TakeFrom only the orientation is known, so the printer keeps its own name,
    // output and paper.
    if (!m_bChosen) {
        printer.setPageOrientation(m_layout.orientation());
        return;
    }
    if (m_bToFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_strOutputFile);
    } else {
        printer.setPrinterName(m_strPrinterName);
    }
    // The paper the printer takes, in the orientation chosen; the printer keeps its own margins.
    printer.setPageSize(m_layout.pageSize());
    printer.setPageOrientation(m_layout.orientation());
}

void CPrinterDefaults::TakeFrom(const QPrinter& printer)
{
    m_bChosen = true;
    m_bToFile = printer.outputFormat() == QPrinter::PdfFormat;
    m_strPrinterName = printer.printerName();
    m_strOutputFile = printer.outputFileName();
    m_layout = printer.pageLayout();
}

bool CPrinterDefaults::PrintWithDialog(QWidget* parent, const std::function<void(QPrinter&)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyTo(printer);
    printer.setFromTo(1, 1); // one page
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after acceptance, so a cancelled dialog leaves the earlier choices as they
    // were.
    TakeFrom(printer);
    print(printer);
    return true;
}

void CPrinterDefaults::PrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    ApplyTo(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    // exec() blocks until the preview closes, so the reference to paint stays valid for each
    // repaint request.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) {
        if (p)
            paint(*p);
    });
    dialog.exec();
    // The result of exec() is not looked at: unlike the print dialog, the preview has its settings
    // kept however it was closed.
    TakeFrom(printer);
}
