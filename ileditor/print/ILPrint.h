#pragma once
// Printing an IL window's program and its print preview: the print dialog, the cover page, the
// variable list and the program pages drawn by the print renderers onto a print target; and the two
// printouts the environment asks for while it prints a project or an SFC program, which draw into
// the document the environment owns.
//
// The page arithmetic (range, geometry, page rows) is kept in small functions of its own so that it
// can be checked without a printer.
#include "ileditor/host/ILHost.h"

#include <cstdint>
#include <string>

class CILView;
class QWidget;

// The variable page is the printout's second sheet, after the cover; the program's first page is
// the third (or the one after a variable list of several sheets).
inline constexpr int kILPrintVariableSheet = 2;

// The rows at the top of a program page that belong to the page header.
inline constexpr int kILPrintHeaderRows = 5;

// What the last print job left for the preview (one job at a time).
struct ILPrintJobState {
    int rangeKind = 2; // 0 a range of lines, 2 the whole program
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
};
ILPrintJobState& ILPrintJob();

// The rows to print. A range of lines is clamped to the program's records, so that no record beyond
// the program is read; a range whose last line lies before its first prints no program rows
// (reversed) but, unlike an empty range, still prints the cover and the variable pages.
struct ILPrintRange {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
    bool reversed = false;
};
ILPrintRange ILPrintRangeOf(int rangeKind, std::int32_t firstLine, std::int32_t lastLine, std::uint32_t lineCount);
// A range of lines widened to whole statements: one that begins or ends on a continuation row of a
// line (a block call's parameter rows, a function's further inputs) takes the whole line, so that no
// parameter row is printed without its call.
ILPrintRange ILPrintWholeStatements(ILHost& host, ILWindowId window, const ILPrintRange& range,
                                    std::uint32_t lineCount);

// The printer geometry of a job for the rows of a range.
struct ILPrintGeometry {
    int charWidth = 0;
    int rowHeight = 0;
    int rowsPerPage = 0;
    int pageCount = 0;
    // The rows page p holds (the last page the rest, a full page when they divide evenly).
    int RowsOnPage(int page, std::uint32_t count) const;
};
// From the metrics of the target's font: a page of fewer than 96 characters makes the character
// width a 96th of the page and the row height grow or shrink by the same percentage (narrowRule,
// the program printout's); the top 5 rows of a page are the header's. A page too small for one row
// still gets one row, so that the page count stays finite.
ILPrintGeometry ILPrintGeometryOf(const ILTextMetrics& metrics, int horzRes, int vertRes, std::uint32_t count,
                                  bool narrowRule);

// The print fonts of a job: font 1 (italic false) for the rows, font 2 (italic) for line comments.
ILPrintFont ILPrintFontOf(const ILPrintGeometry& g, bool italic);
// The name a printed sheet gives the program: its file name, without the folders of its path.
std::string ILPrintProgramName(ILHost& host, ILWindowId window);
// The sheets before the program's pages, each begun and ended on the target: the cover and, with
// variables, the variable list (one sheet or several). The running page number is left at the last
// of them, so that the program's pages are numbered on from it. 0 when the variable list failed.
int ILPrintFrontSheets(ILHost& host, ILWindowId window, ILPrintTarget& dc, bool variables);
// A program page's header: the environment's, with the program's name and the sheet's number.
void ILPrintPageHeader(ILHost& host, ILPrintTarget& dc, const std::string& name, int pageNumber);

// The view's print command: the environment's print dialog, then the job. 1 when it ran to its end
// (or there was nothing to print), 0 when cancelled, failed or aborted.
int PrintILProgram(ILHost& host, ILWindowId window, int noVariables);
// The preview dialog of the window's program; 1 when closed with its close button.
int ILPreview(ILHost& host, ILWindowId window);
// The environment's project printout: the program on pages of its own in the environment's document.
int ILPrintFromProject(ILHost& host, ILWindowId window, ILPrintTarget& dc);
// The environment's SFC printout: an action's instruction list from the top of a page or below the
// position where the SFC printout stopped; always 1.
int SFCILPrint(ILHost& host, ILWindowId window, ILPrintTarget& dc);
// The procedure that keeps the user's events flowing while a job prints: false once the user
// aborted (the host's abort flag, or the job's own when the host keeps none).
bool ILPrintAbortProc(ILHost& host);
// The abort flag and the abort dialog of the job in progress: the environment's, or the plug-in's
// own when the environment keeps none.
std::int32_t& ILPrintAbortFlag(ILHost& host);
QWidget*& ILPrintAbortDialogSlot(ILHost& host);

// Runs the view's print (ILCommand 4005) or print preview (32778) command; false for other ids.
bool RunILPrintCommand(CILView& view, int nID);
