#include "ileditor/print/ILPrint.h"

#include "ileditor/shell/CILViewCommands.h"
#include "ileditor/linewindow/CILLineWindow.h"
#include "ileditor/print/CILPreviewDialog.h"
#include "ileditor/print/CILPrintAbortDialog.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/shell/CILView.h"
#include "ileditor/shell/ILCommandIds.h"
#include "ileditor/shell/ILKeyboardReturn.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/print/ILPrintRender.h"
#include "ileditor/files/ILLineStore.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

// The page number's format and the print fonts' face, from the plug-in's string table.
static constexpr int kILPrintPageNumberId = 15496;
static constexpr int kILPrintFontFaceId = 16635;
// Where an SFC printout's page begins (the page header's place) in device units.
static constexpr std::int32_t kILPrintSfcPageTop = 40;

ILPrintJobState& ILPrintJob()
{
    static ILPrintJobState job;
    return job;
}

ILPrintRange ILPrintRangeOf(int rangeKind, std::int32_t firstLine, std::int32_t lastLine, std::uint32_t lineCount)
{
    ILPrintRange range;
    if (rangeKind != 0) {
        range.count = lineCount;
        return range;
    }
    if (static_cast<long long>(lastLine) < static_cast<long long>(firstLine) - 1) {
        range.reversed = true;
        return range;
    }
    const long long first = std::max<long long>(firstLine, 0);
    const long long last = std::min<long long>(lastLine, static_cast<long long>(lineCount) - 1);
    if (last < first) {
        return range; // empty, or wholly beyond the program
    }
    range.start = static_cast<std::uint32_t>(first);
    range.count = static_cast<std::uint32_t>(last - first + 1);
    return range;
}

// Whether the record at index continues the line before it.
static bool ILPrintIsContinuationRow(ILHost& host, ILWindowId window, std::uint32_t index)
{
    std::vector<ILLine> record;
    return ILLineStore::ReadILLines(host, window, index, 1, record) && record.size() == 1 &&
           ILGetText(record.front().instruction) == "@";
}

ILPrintRange ILPrintWholeStatements(ILHost& host, ILWindowId window, const ILPrintRange& range, std::uint32_t lineCount)
{
    if (range.count == 0 || range.reversed) {
        return range;
    }
    std::uint32_t first = range.start;
    std::uint32_t last = range.start + range.count - 1;
    while (first > 0 && ILPrintIsContinuationRow(host, window, first)) {
        --first;
    }
    while (last + 1 < lineCount && ILPrintIsContinuationRow(host, window, last + 1)) {
        ++last;
    }
    ILPrintRange whole = range;
    whole.start = first;
    whole.count = last - first + 1;
    return whole;
}

int ILPrintGeometry::RowsOnPage(int page, std::uint32_t count) const
{
    if (rowsPerPage <= 0 || page < 0 || page >= pageCount) {
        return 0;
    }
    if (page < pageCount - 1) {
        return rowsPerPage;
    }
    const int rest = static_cast<int>(count % static_cast<std::uint32_t>(rowsPerPage));
    return rest == 0 ? rowsPerPage : rest;
}

ILPrintGeometry ILPrintGeometryOf(const ILTextMetrics& metrics, int horzRes, int vertRes, std::uint32_t count,
                                  bool narrowRule)
{
    ILPrintGeometry g;
    g.charWidth = std::max(1, metrics.aveCharWidth);
    g.rowHeight = std::max(1, metrics.height);
    if (narrowRule && horzRes / g.charWidth < 96) {
        const int oldWidth = g.charWidth;
        const int newWidth = std::max(1, horzRes / 96);
        const long long percent = static_cast<long long>(newWidth - oldWidth) * 100 / oldWidth;
        g.rowHeight = std::max(1LL, g.rowHeight + percent * g.rowHeight / 100);
        g.charWidth = newWidth;
    }
    g.rowsPerPage = std::max(1, vertRes / g.rowHeight - kILPrintHeaderRows);
    g.pageCount = static_cast<int>((static_cast<long long>(g.rowsPerPage) - 1 + count) / g.rowsPerPage);
    return g;
}

namespace {

// The environment's shared print values, or the job's own where the environment keeps none.
struct ILPrintShared {
    explicit ILPrintShared(ILHost& host)
        : totalPage(host.gRnPrintTotalPage()), userAbort(host.gRbUserAbort()), sfcPosition(host.gRSFCPrintPosition()),
          dlgPrint(host.gRhDlgPrint())
    {
        if (!totalPage) {
            totalPage = &Own().totalPage;
        }
        if (!userAbort) {
            userAbort = &Own().userAbort;
        }
        if (!sfcPosition) {
            sfcPosition = &Own().sfcPosition;
        }
        if (!dlgPrint) {
            dlgPrint = &Own().dlgPrint;
        }
    }
    struct Fallback {
        std::int32_t totalPage = 0;
        std::int32_t userAbort = 0;
        std::int32_t sfcPosition = -1;
        QWidget* dlgPrint = nullptr;
    };
    static Fallback& Own()
    {
        static Fallback own;
        return own;
    }
    std::int32_t* totalPage;
    std::int32_t* userAbort;
    std::int32_t* sfcPosition;
    QWidget** dlgPrint;
};

// What a job needs of its window: its records' count and the frame it disables.
struct ILPrintWindow {
    std::uint32_t lineCount = 0;
    QPointer<QWidget> frame;
};

ILPrintWindow ILPrintWindowOf(ILHost& host, ILWindowId window)
{
    ILPrintWindow w;
    const std::uint32_t stored = host.MemCount(ILHost::kILLineArray, window);
    CILStateLock lock(host, window);
    // A window without an edit state (the environment's own) prints every record it holds.
    w.lineCount = lock.State() ? std::min(lock.State()->lineCount, stored) : stored;
    if (lock.Wnds()) {
        w.frame = lock.Wnds()->wnd[ILChildWnds::kFrame];
    }
    return w;
}

void ILPrintEnable(const QPointer<QWidget>& frame, bool enable)
{
    if (!frame) {
        return;
    }
    // Disabling the window sends the keyboard on to the next window that takes it (another program,
    // the variable list), which the environment then brings to the front. The job leaves both where
    // they were: the keyboard goes back to where the main window had it when the job took the
    // window (also while a dialog has it for a moment), and only when the job moved it. A program
    // printed from the project while another is in front leaves that one the keyboard: giving it to
    // the printed program would bring that one forward.
    static QPointer<QWidget> s_keyboard;
    QWidget* main = frame->window();
    if (!enable) {
        s_keyboard = main->focusWidget();
        frame->setEnabled(false);
        return;
    }
    frame->setEnabled(true);
    if (s_keyboard && s_keyboard->window() == main) {
        ReturnILKeyboard(*s_keyboard);
    }
    s_keyboard = nullptr;
}

std::string ILPrintProgramPath(ILHost& host, ILWindowId window)
{
    return ILBlockText(host, GetILWindowData(host, window, kILSlotProgramInfo), kILProgramPathOffset,
                       kILProgramPathWidth);
}

std::string ILPrintPageText(int number)
{
    char text[32] = {};
    std::snprintf(text, sizeof text, ILLoadString(kILPrintPageNumberId).c_str(), number);
    return text;
}

// The rows from first to first + count - 1, read from the line that owns the first row on, so that
// a continuation row knows its call; offset is the first row's place in records.
struct ILPrintRows {
    std::vector<ILLine> records;
    std::size_t offset = 0;
};

ILPrintRows ILPrintReadRows(ILHost& host, ILWindowId window, std::uint32_t first, std::uint32_t count)
{
    ILPrintRows rows;
    const std::uint32_t stored = host.MemCount(ILHost::kILLineArray, window);
    if (first >= stored || count == 0) {
        return rows;
    }
    count = std::min(count, stored - first);
    std::uint32_t start = first;
    while (start > 0) {
        const ILBlockId one = host.MemRead(ILHost::kILLineArray, window, start, 1);
        const ILBlockView view = host.BlockLock(one);
        const bool continuation =
            view.data && view.size >= sizeof(ILLine) && ILGetText(ILLoadRecord<ILLine>(view.data).instruction) == "@";
        if (view.data) {
            host.BlockUnlock(one);
        }
        if (!continuation) {
            break;
        }
        --start;
    }
    const std::uint32_t total = first - start + count;
    const ILBlockId block = host.MemRead(ILHost::kILLineArray, window, start, total);
    const ILBlockView view = host.BlockLock(block);
    if (!view.data) {
        return rows;
    }
    rows.records.resize(std::min<std::size_t>(total, view.size / sizeof(ILLine)));
    for (std::size_t i = 0; i < rows.records.size(); ++i) {
        rows.records[i] = ILLoadRecord<ILLine>(view.data + i * sizeof(ILLine));
    }
    host.BlockUnlock(block);
    rows.offset = first - start;
    return rows;
}

// One page's rows on a target.
struct ILPrintRowJob {
    ILHost& host;
    ILWindowId window;
    ILPrintTarget& dc;
    int charWidth = 0;
    int rowHeight = 0;
    // The fonts of the job (null: the target's font stays, and comments are not italic).
    const ILPrintFont* font1 = nullptr;
    const ILPrintFont* font2 = nullptr;
    // Whole-line comment rows have their own renderer (else they print as plain rows).
    bool commentLines = true;
};

// Rows first .. first + count - 1 in the row slots from firstSlot on (row height apart).
void ILPrintPageRows(const ILPrintRowJob& job, std::uint32_t first, std::uint32_t count, long long firstSlot)
{
    const ILPrintRows rows = ILPrintReadRows(job.host, job.window, first, count);
    for (std::size_t i = 0; i + rows.offset < rows.records.size() && i < count; ++i) {
        const std::size_t at = rows.offset + i;
        const ILLine& row = rows.records[at];
        const int y = static_cast<int>(
            std::clamp<long long>((firstSlot + static_cast<long long>(i)) * job.rowHeight, -0x3FFFFFFF, 0x3FFFFFFF));
        job.dc.TextOut(ILPrintLineNumberX(job.charWidth), y, std::to_string(first + i));
        if (job.commentLines && ILGetText(row.instruction) == "^^") {
            PrintILCommentLine(job.dc, row, job.charWidth, y);
            continue;
        }
        int index = 0;
        const ILLine* owner = FindILRowOwner(rows.records, at, index);
        PrintILLine(job.host, job.window, job.dc, row, job.charWidth, y, owner, index);
        if (job.font2) {
            job.dc.SetFont(*job.font2);
        }
        PrintILLineComment(job.dc, row, job.charWidth, y);
        if (job.font1) {
            job.dc.SetFont(*job.font1);
        }
    }
}

void ILPrintInstallAbortProc(ILHost& host, ILPrintTarget& dc)
{
    dc.SetAbortProc([&host] { return ILPrintAbortProc(host); });
}

} // namespace

ILPrintFont ILPrintFontOf(const ILPrintGeometry& g, bool italic)
{
    ILPrintFont font;
    font.height = g.rowHeight;
    font.width = g.charWidth;
    font.italic = italic;
    font.face = Cp949ToUtf8(ILLoadString(kILPrintFontFaceId));
    return font;
}

void ILPrintPageHeader(ILHost& host, ILPrintTarget& dc, const std::string& name, int pageNumber)
{
    const std::string pageText = ILPrintPageText(pageNumber);
    ILPrintRect rect;
    host.GetPrintRect(dc, rect);
    host.PrintPageHeader(dc, name, 0, pageText, rect);
}

std::string ILPrintProgramName(ILHost& host, ILWindowId window)
{
    return ILProgramFileName(ILPrintProgramPath(host, window));
}

int ILPrintFrontSheets(ILHost& host, ILWindowId window, ILPrintTarget& dc, bool variables)
{
    // The sheets are numbered as they come out of the printer: the cover is the first, the variable
    // list (when printed) the second, so the program's first page is the third or, after a list of
    // several sheets, the one after the list's last; without the list it is the second.
    std::int32_t& totalPage = *ILPrintShared(host).totalPage;
    totalPage = kILPrintVariableSheet;
    dc.StartPage();
    host.PrintProgramCover(dc, window);
    dc.EndPage();
    // The variable sheet comes out only with the list on it: without the list the program follows
    // the cover, and its sheets are numbered from the cover's.
    if (!variables) {
        totalPage = kILPrintVariableSheet - 1;
        return 1;
    }
    dc.StartPage();
    const int listed = host.PrintVariables(window, dc);
    dc.EndPage();
    return listed;
}

std::int32_t& ILPrintAbortFlag(ILHost& host)
{
    return *ILPrintShared(host).userAbort;
}

QWidget*& ILPrintAbortDialogSlot(ILHost& host)
{
    return *ILPrintShared(host).dlgPrint;
}

bool ILPrintAbortProc(ILHost& host)
{
    ILPrintShared shared(host);
    if (*shared.userAbort == 0 && QCoreApplication::instance()) {
        // The abort dialog and the other windows keep working; the program window is disabled.
        QCoreApplication::processEvents();
    }
    return *shared.userAbort == 0;
}

int PrintILProgram(ILHost& host, ILWindowId window, int noVariables)
{
    // While a job prints, the user's events keep flowing, the print command among them; one job at a
    // time, so a second one is refused instead of sharing the first one's abort flag and dialog.
    static bool s_printing = false;
    if (s_printing) {
        return 0;
    }
    struct Busy {
        Busy() { s_printing = true; }
        ~Busy() { s_printing = false; }
    } busy;
    const ILPrintWindow w = ILPrintWindowOf(host, window);
    std::unique_ptr<ILPrintTarget> dc = host.GetPrinterDC();
    if (!dc) {
        return 1;
    }
    if (host.VorbelPrintDlg(window, 1) == 0) {
        return 0;
    }
    ILPrintShared shared(host);
    const ILBlockId settings = host.gRILPrintSet();
    ILPrintJobState& job = ILPrintJob();
    const std::uint32_t variables = ILBlockU32(host, settings, 4);
    job.rangeKind = ILBlockU32(host, settings, 8) == 1 ? 0 : 2;
    job.firstLine = static_cast<std::int32_t>(ILBlockU32(host, settings, 12));
    job.lastLine = static_cast<std::int32_t>(ILBlockU32(host, settings, 16));
    // The document keeps the program's path (the print queue tells jobs apart by it); its sheets name
    // the file.
    const std::string docName = ILPrintProgramPath(host, window);
    const std::string name = ILPrintProgramName(host, window);
    const ILPrintRange range = ILPrintWholeStatements(
        host, window, ILPrintRangeOf(job.rangeKind, job.firstLine, job.lastLine, w.lineCount), w.lineCount);
    if (range.count == 0 && !range.reversed) {
        return 1;
    }

    const ILPrintGeometry g = ILPrintGeometryOf(dc->GetTextMetrics(), dc->HorzRes(), dc->VertRes(), range.count, true);
    const ILPrintFont before = dc->CurrentFont();
    const ILPrintFont font1 = ILPrintFontOf(g, false);
    const ILPrintFont font2 = ILPrintFontOf(g, true);
    dc->SetFont(font1);

    ILPrintEnable(w.frame, false);
    *shared.userAbort = 0;
    auto* abortDialog = new CILPrintAbortDialog(host, w.frame, docName);
    QPointer<CILPrintAbortDialog> dialog = abortDialog;
    *shared.dlgPrint = abortDialog;
    abortDialog->show();
    ILPrintInstallAbortProc(host, *dc);

    auto finish = [&](bool failed) {
        const bool aborted = *shared.userAbort != 0;
        if (!failed) {
            dc->EndDoc();
        }
        if (!aborted && dialog) {
            delete dialog.data();
        }
        if (*shared.dlgPrint == abortDialog) {
            *shared.dlgPrint = nullptr;
        }
        ILPrintEnable(w.frame, true);
        dc->SetFont(before);
        dc->SetAbortProc(nullptr);
        return !failed && !aborted ? 1 : 0;
    };

    if (dc->StartDoc(docName) <= 0) {
        return finish(true);
    }
    if (ILPrintFrontSheets(host, window, *dc, variables == 1 && noVariables == 0) == 0) {
        finish(false);
        return 0;
    }
    const ILPrintRowJob rowJob{host, window, *dc, g.charWidth, g.rowHeight, &font1, &font2, true};
    const int firstNumber = *shared.totalPage;
    for (int p = 0; p < g.pageCount && range.count > 0; ++p) {
        dc->StartPage();
        ILPrintPageHeader(host, *dc, name, firstNumber + p + 1);
        const std::uint32_t first =
            range.start + static_cast<std::uint32_t>(p) * static_cast<std::uint32_t>(g.rowsPerPage);
        ILPrintPageRows(rowJob, first, static_cast<std::uint32_t>(g.RowsOnPage(p, range.count)), kILPrintHeaderRows);
        if (dc->EndPage() < 0) {
            return finish(true);
        }
        if (*shared.userAbort != 0) {
            break;
        }
    }
    return finish(false);
}

int ILPrintFromProject(ILHost& host, ILWindowId window, ILPrintTarget& dc)
{
    const ILPrintWindow w = ILPrintWindowOf(host, window);
    ILPrintShared shared(host);
    const ILBlockId settings = host.gRILPrintSet();
    const std::uint32_t variables = ILBlockU32(host, settings, 4);
    ILPrintJob().firstLine = static_cast<std::int32_t>(ILBlockU32(host, settings, 12));
    ILPrintJob().lastLine = static_cast<std::int32_t>(ILBlockU32(host, settings, 16));
    const std::string name = ILPrintProgramName(host, window);
    const std::uint32_t count = w.lineCount;
    ILTextMetrics metrics = dc.GetTextMetrics();
    metrics.height += metrics.externalLeading;
    const ILPrintGeometry g = ILPrintGeometryOf(metrics, dc.HorzRes(), dc.VertRes(), count, false);
    const ILPrintFont before = dc.CurrentFont();
    const ILPrintFont font1 = ILPrintFontOf(g, false);
    const ILPrintFont font2 = ILPrintFontOf(g, true);
    dc.SetFont(font1);

    ILPrintEnable(w.frame, false);
    *shared.userAbort = 0;
    ILPrintInstallAbortProc(host, dc);
    auto finish = [&](int result) {
        ILPrintEnable(w.frame, true);
        dc.SetFont(before);
        dc.SetAbortProc(nullptr);
        return result;
    };
    // The program's pages are numbered from the running page number; after a variable list, from the
    // page after the list's last, so that no two pages bear the same number.
    int firstNumber = *shared.totalPage;
    if (variables == 1) {
        dc.StartPage();
        const int listed = host.PrintVariables(window, dc);
        dc.EndPage();
        if (listed == 0) {
            return finish(0);
        }
        firstNumber = *shared.totalPage + 1;
    }
    const ILPrintRowJob rowJob{host, window, dc, g.charWidth, g.rowHeight, &font1, &font2, true};
    for (int p = 0; p < g.pageCount; ++p) {
        dc.StartPage();
        ILPrintPageHeader(host, dc, name, firstNumber + p);
        ILPrintPageRows(rowJob, static_cast<std::uint32_t>(p) * static_cast<std::uint32_t>(g.rowsPerPage),
                        static_cast<std::uint32_t>(g.RowsOnPage(p, count)), kILPrintHeaderRows);
        if (dc.EndPage() < 0) {
            return finish(0);
        }
        if (*shared.userAbort != 0) {
            return finish(0);
        }
    }
    return finish(1);
}

int SFCILPrint(ILHost& host, ILWindowId window, ILPrintTarget& dc)
{
    const ILPrintWindow w = ILPrintWindowOf(host, window);
    ILPrintShared shared(host);
    *shared.totalPage -= 1;
    const ILBlockId action = GetILWindowData(host, window, kILSlotActionInfo);
    const std::string actionName = ILBlockText(host, action, kILActionNameOffset, kILActionNameWidth);
    const auto owner = static_cast<ILWindowId>(ILBlockU32(host, action, kILActionOwnerOffset));
    const std::string name = ILPrintProgramName(host, owner);
    const std::uint32_t count = w.lineCount;
    ILTextMetrics metrics = dc.GetTextMetrics();
    metrics.height += metrics.externalLeading;
    const ILPrintGeometry g = ILPrintGeometryOf(metrics, dc.HorzRes(), dc.VertRes(), count, false);
    const int h = g.rowHeight;
    ILPrintEnable(w.frame, false);
    const ILPrintRowJob rowJob{host, window, dc, g.charWidth, h, nullptr, nullptr, false};

    if (*shared.sfcPosition == -1) {
        for (int p = 0; p < g.pageCount; ++p) {
            if (p > 0) {
                dc.StartPage();
            }
            ILPrintPageHeader(host, dc, name, *shared.totalPage + p + 1);
            ILPrintPageRows(rowJob, static_cast<std::uint32_t>(p) * static_cast<std::uint32_t>(g.rowsPerPage),
                            static_cast<std::uint32_t>(g.RowsOnPage(p, count)), kILPrintHeaderRows);
            if (p < g.pageCount - 1) {
                dc.EndPage();
            }
        }
        // An action without rows leaves the running page number where it found it.
        *shared.totalPage += std::max(g.pageCount, 1);
        ILPrintEnable(w.frame, true);
        return 1;
    }

    // Below the SFC printout. The running page number is the page in progress again, and every page
    // the action ends advances it; rows that do not fit above the page's bottom margin go on further
    // pages, each begun with its header at the top, so no row runs off a page.
    *shared.totalPage += 1;
    std::uint32_t next = 0;
    bool nameDone = false;
    while (true) {
        std::int32_t pos = *shared.sfcPosition;
        long long available =
            (static_cast<long long>(dc.VertRes()) - pos - kILPrintSfcPageTop) / h - kILPrintHeaderRows;
        if (available < 1 && pos != kILPrintSfcPageTop) {
            dc.EndPage();
            dc.StartPage();
            *shared.sfcPosition = kILPrintSfcPageTop;
            *shared.totalPage += 1;
            continue;
        }
        if (pos == kILPrintSfcPageTop) {
            ILPrintPageHeader(host, dc, name, *shared.totalPage);
        }
        if (!nameDone) {
            dc.TextOut(ILPrintLineNumberX(g.charWidth), pos + 2 * h, actionName);
            nameDone = true;
        }
        // At least one row a page, so that a page too small for any still moves the printout on.
        const auto rows = static_cast<std::uint32_t>(std::min<long long>(std::max(1LL, available), count - next));
        ILPrintPageRows(rowJob, next, rows, pos / h + kILPrintHeaderRows);
        next += rows;
        *shared.sfcPosition = static_cast<std::int32_t>(
            std::min<long long>(pos + (static_cast<long long>(rows) + kILPrintHeaderRows) * h, 0x3FFFFFFF));
        if (next >= count) {
            break;
        }
        dc.EndPage();
        dc.StartPage();
        *shared.sfcPosition = kILPrintSfcPageTop;
        *shared.totalPage += 1;
    }
    ILPrintEnable(w.frame, true);
    return 1;
}

int ILPreview(ILHost& host, ILWindowId window)
{
    // The preview shows the range the print dialog holds now, as the next printout will print it.
    const ILBlockId settings = host.gRILPrintSet();
    ILPrintJob().rangeKind = ILBlockU32(host, settings, 8) == 1 ? 0 : 2;
    ILPrintJob().firstLine = static_cast<std::int32_t>(ILBlockU32(host, settings, 12));
    ILPrintJob().lastLine = static_cast<std::int32_t>(ILBlockU32(host, settings, 16));
    QWidget* owner = nullptr;
    {
        CILStateLock lock(host, window);
        if (lock.Wnds()) {
            owner = lock.Wnds()->wnd[ILChildWnds::kLineWindow];
        }
    }
    CILPreviewDialog dialog(host, window, owner);
    return dialog.exec();
}

bool RunILPrintCommand(CILView& view, int nID)
{
    if (nID == ilcmd::kPrint) {
        PrintILProgram(view.GetHost(), view.GetWindowId(), 0);
        return true;
    }
    if (nID == ilcmd::kPrintPreview) {
        ILPreview(view.GetHost(), view.GetWindowId());
        return true;
    }
    return false;
}

namespace {
// The view hands the print and preview commands over without naming printing.
[[maybe_unused]] const bool kILPrintCommandRegistered = RegisterILViewFeatureCommand(RunILPrintCommand);
} // namespace
