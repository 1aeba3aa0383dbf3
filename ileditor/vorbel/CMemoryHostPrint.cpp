// The stand-in environment's printing services (CMemoryHost's printing section).
#include "ileditor/print/CILPainterPrintTarget.h"
#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"
#include "ileditor/vorbel/CMemoryHost.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "platform/text/CodePage.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>

// The settings record: five 32-bit fields.
static constexpr std::size_t kVorbelPrintSettingsSize = 20;

// The range must be stored first, because gRILPrintSet copies the active window's range into the
// block it returns. Only the variable-list flag, at byte 4, is written here directly.
void CMemoryHost::SetPrintSettings(bool variables, bool range, std::int32_t firstLine, std::int32_t lastLine)
{
    m_printRanges[ActiveILWindow()] = {range, firstLine, lastLine};
    const ILBlockId block = gRILPrintSet();
    const ILBlockView view = BlockLock(block);
    if (!view.data || view.size < kVorbelPrintSettingsSize) {
        if (view.data)
            BlockUnlock(block);
        return;
    }
    ILPutU32(view.data + 4, variables ? 1 : 0);
    BlockUnlock(block);
}

std::unique_ptr<ILPrintTarget> CMemoryHost::MakePdfPrinter(const std::string& path)
{
    // Resolution and page layout are set before the target takes ownership of the writer, ahead of
    // any drawing. At 600 dots per inch the 190 mm between the side margins come to about 4488
    // dots.
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    writer->setResolution(600);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    writer->setCreator(QStringLiteral("vorbel"));
    return std::make_unique<CILPainterPrintTarget>(std::move(writer));
}

// Null when no printer factory is set, so a caller must test the result before drawing.
std::unique_ptr<ILPrintTarget> CMemoryHost::GetPrinterDC()
{
    return m_printer ? m_printer() : nullptr;
}

int CMemoryHost::VorbelPrintDlg(ILWindowId window, int)
{
    return m_printDialog ? m_printDialog(window) : 1;
}

// The block is allocated on first use and the same one is handed out afterwards. Each call
// refreshes only bytes 8 to 19, so the variable-list flag at byte 4 outlasts a change of window.
ILBlockId CMemoryHost::gRILPrintSet()
{
    if (m_printSettings == 0)
        m_printSettings = BlockAlloc(kVorbelPrintSettingsSize);
    // The range fields are those of the program in front; the variable list is one choice for all.
    const auto it = m_printRanges.find(ActiveILWindow());
    // A window for which SetPrintSettings was never called gets the default range, not the one
    // left by the window before it.
    const PrintRange range = it != m_printRanges.end() ? it->second : PrintRange{};
    if (const ILBlockView view = BlockLock(m_printSettings); view.data) {
        if (view.size >= kVorbelPrintSettingsSize) {
            ILPutU32(view.data + 8, range.range ? 1 : 0);
            ILPutI32(view.data + 12, range.firstLine);
            ILPutI32(view.data + 16, range.lastLine);
        }
        BlockUnlock(m_printSettings);
    }
    return m_printSettings;
}

// The metrics of the target's font, never zero.
static ILTextMetrics VorbelPrintMetrics(ILPrintTarget& dc)
{
    ILTextMetrics m = dc.GetTextMetrics();
    m.aveCharWidth = std::max(1, m.aveCharWidth);
    // Height becomes the line pitch: 20 with an external leading of 4 gives 24. PrintVariables
    // divides by it, so zero must not get through.
    m.height = std::max(1, m.height + m.externalLeading);
    return m;
}

void CMemoryHost::PrintProgramCover(ILPrintTarget& dc, ILWindowId window)
{
    // The program's file name: its folders are the user's business, and a long path runs off the page.
    const std::string name = ILProgramFileName(ProgramPathOf(window));
    const ILTextMetrics m = VorbelPrintMetrics(dc);
    // The text begins a third of the way down; on a page 4800 dots wide the rule runs from 600 to
    // 4200.
    const int y = dc.VertRes() / 3;
    dc.TextOut(dc.HorzRes() / 8, y, Utf8ToCp949("IL 프로그램"));
    dc.TextOut(dc.HorzRes() / 8, y + 2 * m.height, name);
    dc.DrawLine(dc.HorzRes() / 8, y + 4 * m.height, dc.HorzRes() * 7 / 8, y + 4 * m.height);
}

// Draws on a page the caller has already started and leaves the last one open for the caller to
// end. Returns 0 when a page change fails or a record can't be locked, with the rows so far
// already drawn, and 1 otherwise.
int CMemoryHost::PrintVariables(ILWindowId window, ILPrintTarget& dc)
{
    const ILTextMetrics m = VorbelPrintMetrics(dc);
    const std::vector<std::string> kinds = gRVarKindString();
    const std::vector<std::string> types = gRVarTypeString();
    const std::uint32_t count = MemCount(kVariableArray, window);
    const std::uint32_t size = MemRecordSize(kVariableArray, window);
    // Five line heights are kept for the header and title. With 6600 dots and a height of 100 that
    // leaves 61 rows, the last at y = 6500.
    const int rowsPerPage = std::max(1, dc.VertRes() / m.height - 5);
    const int x = 150 + m.aveCharWidth;
    auto name = [](const std::vector<std::string>& names, std::int32_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < names.size() ? names[static_cast<std::size_t>(i)]
                                                                    : std::to_string(i);
    };
    // Every sheet of the list bears its number, the running page number, as the program's pages do.
    const std::string program = ILProgramFileName(ProgramPathOf(window));
    auto header = [&] {
        ILPrintRect rect;
        GetPrintRect(dc, rect);
        PrintPageHeader(dc, program, 0, std::to_string(m_printTotalPage), rect);
    };
    int row = 0;
    header();
    dc.TextOut(x, 40 + m.height, Utf8ToCp949("변수 목록"));
    for (std::uint32_t i = 0; i < count && size >= sizeof(ILVariableRecord); ++i) {
        // Checked before a row is drawn, not after, so a list that exactly fills a sheet brings no
        // empty one behind it. The page number goes up before header() because the header prints
        // it.
        if (row == rowsPerPage) {
            if (dc.EndPage() < 0 || dc.StartPage() <= 0)
                return 0;
            m_printTotalPage += 1;
            header();
            row = 0;
        }
        const ILBlockId block = MemRead(kVariableArray, window, i, 1);
        const ILBlockView view = BlockLock(block);
        if (!view.data)
            return 0;
        const auto r = ILLoadRecord<ILVariableRecord>(view.data);
        BlockUnlock(block);
        const int y = (row + 5) * m.height;
        dc.TextOut(x, y, std::to_string(i));
        dc.TextOut(x + 6 * m.aveCharWidth, y, ILGetText(r.name));
        dc.TextOut(x + 28 * m.aveCharWidth, y, name(kinds, r.kind));
        // Two type codes need more than the table's name: 27 shows the block type stored in the
        // record, and 23 is replaced below by a text made from the element count and element type.
        std::string type = r.typeCode == 27 ? ILGetText(r.fbType) : name(types, r.typeCode);
        if (r.typeCode == 23)
            type = VorbelArrayTypeText(r.arrayCount, name(types, r.elementType));
        dc.TextOut(x + 44 * m.aveCharWidth, y, type);
        ++row;
    }
    return 1;
}

void CMemoryHost::GetPrintRect(ILPrintTarget& dc, ILPrintRect& rect)
{
    const ILTextMetrics m = VorbelPrintMetrics(dc);
    // Three line heights tall and 150 dots in from each side; on a target narrower than 300 dots
    // the right edge stops at 150, so it never falls left of the left edge.
    rect = {150, 40, std::max(150, dc.HorzRes() - 150), 40 + 3 * m.height};
}

void CMemoryHost::PrintPageHeader(ILPrintTarget& dc, std::string_view name, int, std::string_view pageText,
                                  const ILPrintRect& rect)
{
    const ILTextMetrics m = VorbelPrintMetrics(dc);
    dc.TextOut(rect.left, rect.top, name);
    // Right-aligned by average character width, so the fit is approximate: "12" at a width of 40
    // starts 80 dots before the edge.
    dc.TextOut(rect.right - static_cast<int>(pageText.size()) * m.aveCharWidth, rect.top, pageText);
    dc.DrawLine(rect.left, rect.bottom - m.height / 2, rect.right, rect.bottom - m.height / 2);
}
