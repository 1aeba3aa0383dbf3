#include "ileditor/print/CILPreviewDialog.h"

#include "ileditor/shell/CILFonts.h"
#include "ileditor/print/CILPainterPrintTarget.h"
#include "ileditor/shell/CILStateLock.h"
#include "ileditor/linewindow/ILLineRender.h"
#include "ileditor/print/ILPrintRender.h"
#include "ileditor/files/ILStrings.h"
#include "ileditor/host/ILWindowState.h"
#include "platform/text/CodePage.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QPainter>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// The strip below the page that holds the buttons, in pixels.
static constexpr int kILPreviewButtonStrip = 40;

namespace {

// The page's columns drawn where they lie on the printed page: the renderers' left margin is in
// printer units, so on the preview's scaled page it is scaled too and counted from the page's left.
class ILPreviewShiftTarget : public ILPrintTarget {
public:
    ILPreviewShiftTarget(ILPrintTarget& dc, int dx) : m_dc(dc), m_dx(dx) {}
    int HorzRes() const override { return m_dc.HorzRes(); }
    int VertRes() const override { return m_dc.VertRes(); }
    ILPrintFont CurrentFont() const override { return m_dc.CurrentFont(); }
    void SetFont(const ILPrintFont& font) override { m_dc.SetFont(font); }
    ILTextMetrics GetTextMetrics() const override { return m_dc.GetTextMetrics(); }
    std::uint32_t SetTextColor(std::uint32_t color) override { return m_dc.SetTextColor(color); }
    void TextOut(int x, int y, std::string_view cp949) override { m_dc.TextOut(x + m_dx, y, cp949); }
    int StartDoc(std::string_view docName) override { return m_dc.StartDoc(docName); }
    int StartPage() override { return m_dc.StartPage(); }
    int EndPage() override { return m_dc.EndPage(); }
    int EndDoc() override { return m_dc.EndDoc(); }
    void SetAbortProc(std::function<bool()> proc) override { m_dc.SetAbortProc(std::move(proc)); }

private:
    ILPrintTarget& m_dc;
    int m_dx;
};

// The printer's sheets as the preview shows them: a target of the printer's size whose fonts have
// the metrics a printer's font has (the cell height and character width asked for), on which a
// printout draws its sheets one after another; the sheet `shown` (0 the first begun) is drawn scaled
// into the page rectangle of the target below, every other sheet is only counted. Without a target
// below, nothing is drawn.
class ILPreviewSheetTarget : public ILPrintTarget {
public:
    ILPreviewSheetTarget(ILPrintTarget* dc, const QRect& page, int horzRes, int vertRes, int shown,
                         const ILPrintFont& font)
        : m_dc(dc), m_page(page), m_horzRes(std::max(1, horzRes)), m_vertRes(std::max(1, vertRes)), m_shown(shown)
    {
        SetFont(font);
    }
    int HorzRes() const override { return m_horzRes; }
    int VertRes() const override { return m_vertRes; }
    ILPrintFont CurrentFont() const override { return m_font; }
    void SetFont(const ILPrintFont& font) override
    {
        m_font = font;
        if (m_dc) {
            ILPrintFont scaled = font;
            scaled.height = std::max(1, ScaleY(font.height));
            scaled.width = font.width > 0 ? std::max(1, ScaleX(font.width)) : 0;
            m_dc->SetFont(scaled);
        }
    }
    ILTextMetrics GetTextMetrics() const override
    {
        const int height = std::max(1, m_font.height);
        return {m_font.width > 0 ? m_font.width : std::max(1, height / 2), height, 0};
    }
    std::uint32_t SetTextColor(std::uint32_t color) override
    {
        const std::uint32_t before = m_color;
        m_color = color;
        if (m_dc) {
            m_dc->SetTextColor(color);
        }
        return before;
    }
    void TextOut(int x, int y, std::string_view cp949) override
    {
        if (Shown()) {
            m_dc->TextOut(m_page.left() + ScaleX(x), m_page.top() + ScaleY(y), cp949);
        }
    }
    void DrawLine(int x1, int y1, int x2, int y2) override
    {
        if (Shown()) {
            m_dc->DrawLine(m_page.left() + ScaleX(x1), m_page.top() + ScaleY(y1), m_page.left() + ScaleX(x2),
                           m_page.top() + ScaleY(y2));
        }
    }
    int StartDoc(std::string_view) override { return 1; }
    int StartPage() override
    {
        ++m_sheet;
        return 1;
    }
    int EndPage() override { return 1; }
    int EndDoc() override { return 1; }
    void SetAbortProc(std::function<bool()>) override {}

    // The sheets begun so far.
    int Sheets() const { return m_sheet + 1; }

private:
    bool Shown() const { return m_dc && m_sheet == m_shown; }
    int ScaleX(int x) const { return static_cast<int>(static_cast<long long>(x) * m_page.width() / m_horzRes); }
    int ScaleY(int y) const { return static_cast<int>(static_cast<long long>(y) * m_page.height() / m_vertRes); }

    ILPrintTarget* m_dc;
    QRect m_page;
    int m_horzRes;
    int m_vertRes;
    int m_shown;
    int m_sheet = -1;
    ILPrintFont m_font;
    std::uint32_t m_color = 0;
};

} // namespace

CILPreviewDialog::CILPreviewDialog(ILHost& host, ILWindowId window, QWidget* owner)
    : QDialog(owner), m_host(host), m_window(window)
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(QString::fromUtf8("인쇄 미리 보기"));
    // A page's proportions, as high as the screen allows.
    QSize size(820, 1000);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        size = size.boundedTo(QSize(room.width() * 9 / 10, room.height() * 9 / 10));
    }
    resize(size);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    m_pPrevious = new QPushButton(QString::fromUtf8("이전 페이지"), this);
    m_pNext = new QPushButton(QString::fromUtf8("다음 페이지"), this);
    m_pClose = new QPushButton(QString::fromUtf8("닫기"), this);
    m_pPrevious->setObjectName(QString::number(kPreviousPage));
    m_pNext->setObjectName(QString::number(kNextPage));
    m_pClose->setObjectName(QString::number(kClose));
    for (QPushButton* b : {m_pPrevious, m_pNext, m_pClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Enter closes the preview, and so does Space: the keyboard starts on 닫기, not on a page button
    // (the pages are turned with the buttons or Page Up and Page Down).
    m_pClose->setDefault(true);
    m_pClose->setFocus();
    layout->addLayout(buttons);
    connect(m_pPrevious, &QPushButton::clicked, this, [this] { OnCommand(kPreviousPage); });
    connect(m_pNext, &QPushButton::clicked, this, [this] { OnCommand(kNextPage); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { OnCommand(kClose); });

    std::uint32_t lineCount = host.MemCount(ILHost::kILLineArray, window);
    {
        CILStateLock lock(host, window);
        if (lock.State()) {
            lineCount = std::min(lineCount, lock.State()->lineCount);
        }
    }
    const ILPrintJobState& job = ILPrintJob();
    m_range = ILPrintWholeStatements(host, window,
                                     ILPrintRangeOf(job.rangeKind, job.firstLine, job.lastLine, lineCount), lineCount);
    if (std::unique_ptr<ILPrintTarget> dc = host.GetPrinterDC()) {
        m_geometry = ILPrintGeometryOf(dc->GetTextMetrics(), dc->HorzRes(), dc->VertRes(), m_range.count, true);
        m_nColumnsPerPage = std::max(1, dc->HorzRes() / m_geometry.charWidth);
        m_nPaperWidth = dc->HorzRes();
        m_nPaperHeight = dc->VertRes();
        m_paperFont = ILPrintFontOf(m_geometry, false);
        // The sheets the printout puts before the program's pages, counted as it prints them; it prints
        // none for an empty range (a reversed one still has its cover and variable list).
        m_bVariables = ILBlockU32(host, host.gRILPrintSet(), 4) == 1;
        if (m_range.count > 0 || m_range.reversed) {
            ILPreviewSheetTarget counter(nullptr, QRect(), m_nPaperWidth, m_nPaperHeight, -1, m_paperFont);
            m_bProgramPages = RunFrontSheets(counter) != 0;
            m_nFrontSheets = counter.Sheets();
        }
        m_bHasPage = PageCount() > 0;
    }
    UpdateButtons();
}

int CILPreviewDialog::RunFrontSheets(ILPrintTarget& sheets) const
{
    std::int32_t* totalPage = m_host.gRnPrintTotalPage();
    const std::int32_t before = totalPage ? *totalPage : 0;
    const int listed = ILPrintFrontSheets(m_host, m_window, sheets, m_bVariables);
    if (totalPage) {
        *totalPage = before;
    }
    return listed;
}

QRect CILPreviewDialog::PageRect() const
{
    const QRect client = rect();
    const int rows = std::max(1, m_geometry.rowsPerPage);
    // Six rows above the page for the caption and the page number; a printer of few rows a page would
    // push the page below the buttons, so they never take more than a quarter of the dialog.
    const int top = std::min(6 * (client.height() / rows), client.height() / 4);
    return QRect(QPoint(client.left() + 10, client.top() + top),
                 QPoint(client.right() - 10, client.bottom() - kILPreviewButtonStrip));
}

int CILPreviewDialog::PreviewRowHeight() const
{
    // As on the printed page, the rows stand below the header's rows; counting those in the division
    // keeps the last row inside the page's frame.
    return std::max(1, PageRect().height() / (std::max(1, m_geometry.rowsPerPage) + kILPrintHeaderRows));
}

ILPrintFont CILPreviewDialog::PreviewFont() const
{
    ILPrintFont font;
    // A little lower than the row: the Hangul of a comment is drawn by a face whose glyphs fill more
    // of their cell than the Latin face's, and at the full row height adjacent rows touch.
    font.height = std::max(1, PreviewRowHeight() * 4 / 5);
    font.width = PreviewCharWidth();
    font.face = Cp949ToUtf8(ILLoadString(16635));
    return font;
}

std::string CILPreviewDialog::PageNumberText() const
{
    // The preview turns the printed sheets in order, so a sheet's number is its place.
    char text[32] = {};
    std::snprintf(text, sizeof text, ILLoadString(15496).c_str(), m_nPage + 1);
    return text;
}

int CILPreviewDialog::PreviewCharWidth() const
{
    return std::max(1, PageRect().width() / m_nColumnsPerPage);
}

void CILPreviewDialog::UpdateButtons()
{
    const int pages = m_bHasPage ? PageCount() : 0;
    m_pPrevious->setEnabled(pages > 1 && m_nPage > 0);
    m_pNext->setEnabled(pages > 1 && m_nPage < pages - 1);
}

void CILPreviewDialog::OnCommand(int id)
{
    if (id == kPreviousPage && m_nPage > 0) {
        --m_nPage;
    } else if (id == kNextPage && m_nPage < PageCount() - 1) {
        ++m_nPage;
    } else if (id == kClose) {
        done(1);
        return;
    } else {
        return;
    }
    UpdateButtons();
    repaint(QRect(0, 0, width(), std::max(0, height() - kILPreviewButtonStrip)));
}

void CILPreviewDialog::DrawPageRows(ILPrintTarget& dc) const
{
    const int programPage = ProgramPage();
    if (!m_bHasPage || programPage < 0) {
        return;
    }
    const QRect page = PageRect();
    const int rowHeight = PreviewRowHeight();
    const int cw = PreviewCharWidth();
    const int rows = m_geometry.RowsOnPage(programPage, m_range.count);
    const std::uint32_t first =
        m_range.start + static_cast<std::uint32_t>(programPage) * static_cast<std::uint32_t>(m_geometry.rowsPerPage);
    const std::uint32_t stored = m_host.MemCount(ILHost::kILLineArray, m_window);
    if (first >= stored) {
        return;
    }
    // Read from the line that owns the first row, so that a continuation row knows its call.
    std::uint32_t start = first;
    std::vector<ILLine> records;
    auto load = [&](std::uint32_t from, std::uint32_t count) {
        records.clear();
        const ILBlockId block = m_host.MemRead(ILHost::kILLineArray, m_window, from, count);
        const ILBlockView view = m_host.BlockLock(block);
        if (!view.data) {
            return;
        }
        records.resize(std::min<std::size_t>(count, view.size / sizeof(ILLine)));
        for (std::size_t i = 0; i < records.size(); ++i) {
            records[i] = ILLoadRecord<ILLine>(view.data + i * sizeof(ILLine));
        }
        m_host.BlockUnlock(block);
    };
    while (start > 0) {
        load(start, 1);
        if (records.empty() || ILGetText(records[0].instruction) != "@") {
            break;
        }
        --start;
    }
    const std::uint32_t count = std::min<std::uint32_t>(static_cast<std::uint32_t>(rows), stored - first);
    load(start, first - start + count);
    const int left = static_cast<int>(static_cast<long long>(kILPrintLeft) * cw / std::max(1, m_geometry.charWidth));
    ILPreviewShiftTarget columns(dc, page.left() + left - kILPrintLeft);
    for (std::uint32_t i = 0; i < count && first - start + i < records.size(); ++i) {
        const std::size_t at = first - start + i;
        const int y = page.top() + static_cast<int>(i + kILPrintHeaderRows) * rowHeight;
        dc.TextOut(page.left() + 1, y, std::to_string(first + i));
        int index = 0;
        const ILLine* owner = FindILRowOwner(records, at, index);
        PrintILLine(m_host, m_window, columns, records[at], cw, y, owner, index);
        PrintILLineComment(columns, records[at], cw, y);
    }
}

void CILPreviewDialog::DrawPage(ILPrintTarget& dc) const
{
    if (!m_bHasPage) {
        return;
    }
    if (ProgramPage() < 0) {
        ILPreviewSheetTarget sheets(&dc, PageRect(), m_nPaperWidth, m_nPaperHeight, m_nPage, m_paperFont);
        RunFrontSheets(sheets);
        return;
    }
    {
        ILPreviewSheetTarget sheet(&dc, PageRect(), m_nPaperWidth, m_nPaperHeight, 0, m_paperFont);
        sheet.StartPage();
        ILPrintPageHeader(m_host, sheet, ILPrintProgramName(m_host, m_window), m_nPage + 1);
    }
    dc.SetFont(PreviewFont());
    DrawPageRows(dc);
}

void CILPreviewDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        OnCommand(event->key() == Qt::Key_PageDown ? kNextPage : kPreviousPage);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CILPreviewDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    UpdateButtons();
    QPainter painter(this);
    const QRect page = PageRect();
    painter.fillRect(page, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(page);

    // The program's name, as its printed sheets give it (the file, not its folders), and the page
    // number, in IL font 1.
    const QFont font1 = CILFonts::Module().IsCreated() ? CILFonts::Module().GetFont1() : font();
    painter.setFont(font1);
    const QFontMetrics metrics(font1);
    const QString caption = QString::fromStdString(Cp949ToUtf8(ILPrintProgramName(m_host, m_window)));
    painter.drawText(QPoint(page.left(), metrics.ascent()), caption);
    if (m_bHasPage) {
        const std::string text = PageNumberText();
        const int w = static_cast<int>(text.size()) * QFontMetrics(font()).averageCharWidth();
        painter.drawText(QPoint(page.right() - w, 14 + metrics.ascent()), QString::fromStdString(text));
    }
    if (!m_bHasPage) {
        return;
    }

    painter.setClipRect(page);
    CILPainterPrintTarget target(painter, page.width(), page.height());
    target.SetFont(PreviewFont());
    DrawPage(target);
}
