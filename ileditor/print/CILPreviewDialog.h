#pragma once
// The print preview of an IL window's program: one printed page at a time, scaled into the dialog,
// with the previous page (803), next page (804) and close (805) buttons. The page's geometry comes
// from the environment's printer as the printout would have it (range, rows per page, columns per
// page); without a printer the dialog shows no page.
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
    int PageCount() const { return m_geometry.pageCount; }
    const ILPrintRange& Range() const { return m_range; }
    // The page's rectangle in the client area, and the preview's row height and character width (the
    // rows of a page fill the page below its first row).
    QRect PageRect() const;
    int PreviewRowHeight() const;
    int PreviewCharWidth() const;
    // The font of the page's rows.
    ILPrintFont PreviewFont() const;
    // The number the page in view bears on the printed sheet.
    std::string PageNumberText() const;
    // A command of the dialog's buttons (ILPreviewDlgProc's WM_COMMAND).
    void OnCommand(int id);
    // The rows of the page in progress onto a target at the preview's places.
    void DrawPageRows(ILPrintTarget& dc) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Page Up and Page Down turn the pages.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateButtons();

    ILHost& m_host;
    ILWindowId m_window;
    bool m_bHasPage = false;
    int m_nPage = 0;
    ILPrintRange m_range;
    ILPrintGeometry m_geometry;
    int m_nColumnsPerPage = 1;
    QPushButton* m_pPrevious = nullptr;
    QPushButton* m_pNext = nullptr;
    QPushButton* m_pClose = nullptr;
};
