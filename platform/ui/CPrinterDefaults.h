#pragma once
// The printer every print dialog and print preview of the program starts from: which printer (or
// the PDF file printed to), the paper and its orientation. It starts landscape; what the user
// chose in the last print dialog or preview stays for the next, in either editor, while the
// program runs, so the dialog opens on the file and the orientation printed last instead of on the
// defaults, and a second Enter does not overwrite the file printed before.
//
// Ownership: the application object owns the program's one (CWinAppBase::GetPrinterDefaults);
// code run without an application object shares one of its own.
#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

class CPrinterDefaults {
public:
    CPrinterDefaults();

    // The program's: the current application object's, else the one shared without it.
    static CPrinterDefaults& Program();

    // Sets the printer up as the last print left it.
    void ApplyTo(QPrinter& printer) const;
    // Keeps what the printer is set to now as the start of the next print.
    void TakeFrom(const QPrinter& printer);

    // The print command: the print dialog for one page on a printer set up from these; accepted,
    // the dialog's choices are kept and print draws the page. False when the user cancelled.
    bool PrintWithDialog(QWidget* parent, const std::function<void(QPrinter&)>& print);
    // The print preview on a printer set up from these, paint drawing the page; the printer as the
    // preview leaves it (its page set-up, or the print started from it) is kept.
    void PrintPreview(QWidget* parent, const std::function<void(QPrinter&)>& paint);

    QPageLayout::Orientation GetOrientation() const { return m_layout.orientation(); }
    const QString& GetOutputFileName() const { return m_strOutputFile; }

private:
    bool m_bChosen = false; // a print or preview has set what follows
    bool m_bToFile = false;
    QString m_strPrinterName;
    QString m_strOutputFile;
    QPageLayout m_layout;
};
