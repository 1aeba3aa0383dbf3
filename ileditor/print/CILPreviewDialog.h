#pragma once
// The print preview of an IL window's program: one printed sheet at a time, scaled into the dialog,
// with the previous page (803), next page (804) and close (805) buttons. It turns the sheets the
// printout prints, in their order: the cover, the variable list's sheets when the list is printed,
// then the program's pages. The geometry comes from the environment's printer as the printout would
// have it (range, rows per page, columns per page); without a printer the dialog shows no page.
//
// Ownership: a modal dialog over the window's line window; it uses the host and the window's
// records, and owns nothing of them.
#include "ileditor/host/ILHost.h"
#include "ileditor/print/ILPrint.h"

#include <QDialog>
#include <QRect>

class QPushButton;

class CILPreviewDialog : public QDialog {
public:
    static constexpr int kPreviousPage = 803;
    static constexpr int kNextPage = 804;
    static constexpr int kClose = 805;

    CILPreviewDialog(ILHost& host, ILWindowId window, QWidget* owner);

    bool HasPage() const { return m_bHasPage; }
    int PageIndex() const { return m_nPage; }
    // Every sheet: the cover and the variable list's before the program's pages.
    int PageCount() const { return m_nFrontSheets + (m_bProgramPages ? m_geometry.pageCount : 0); }
    const ILPrintRange& Range() const { return m_range; }
    // The page's rectangle in the client area, and the preview's row height and character width (the
    // rows of a page fill the page below the header's rows, as on the printed page).
    QRect PageRect() const;
    int PreviewRowHeight() const;
    int PreviewCharWidth() const;
    // The font of the page's rows.
    ILPrintFont PreviewFont() const;
    // The number the page in view bears on the printed sheet.
    std::string PageNumberText() const;
    // A command of the dialog's buttons (ILPreviewDlgProc's WM_COMMAND).
    void OnCommand(int id);
    // The rows of the page in view, when it is a program page, onto a target at the preview's places.
    void DrawPageRows(ILPrintTarget& dc) const;
    // The whole sheet in view onto a target in the dialog's coordinates: the cover or a sheet of the
    // variable list as the environment draws it on the printer, scaled into the page rectangle; a
    // program page's header the same way, and its rows at the preview's places.
    void DrawPage(ILPrintTarget& dc) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Page Up and Page Down turn the pages.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateButtons();
    // The front sheets drawn (or, without a target, counted) as the printout makes them; 0 when the
    // variable list failed. The running page number is left as it was.
    int RunFrontSheets(ILPrintTarget& sheets) const;
    // The program page in view (negative on a front sheet).
    int ProgramPage() const { return m_nPage - m_nFrontSheets; }

    ILHost& m_host;
    ILWindowId m_window;
    bool m_bHasPage = false;
    int m_nPage = 0;
    ILPrintRange m_range;
    ILPrintGeometry m_geometry;
    int m_nColumnsPerPage = 1;
    // The sheets before the program's pages, and whether the program's pages follow them (not after
    // a variable list that failed).
    int m_nFrontSheets = 0;
    bool m_bProgramPages = true;
    bool m_bVariables = false;
    // The printer's page and the job's row font on it, in printer units.
    int m_nPaperWidth = 0;
    int m_nPaperHeight = 0;
    ILPrintFont m_paperFont;
    QPushButton* m_pPrevious = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pClose = nullptr;
};
