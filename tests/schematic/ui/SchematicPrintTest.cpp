// A schematic printed on paper shows all that lies inside its page frame: printed to a PDF file
// through the view's own print path, rendered by poppler's pdftoppm, and looked at on the rendered
// sheet. The page goes on the printable area at a hundredth of an inch per page unit when it fits
// and the paper is not to be filled, else scaled to the printable area as a whole ("인쇄 용지에
// 맞춤" fills it, stretched unless "가로/세로 비율 유지" keeps the aspect); "용지 중앙" centres it.
#include "ViewTestSupport.h"
#include "tests/support/PrintedPages.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using namespace view_test;

namespace {

using printed_pages::InkBox;
using printed_pages::InkBoxesAgree;
using printed_pages::kRenderDpi;
using printed_pages::SInkBox;
using printed_pages::SPrintedSheet;

struct SPrintOptions {
    bool fit;
    bool aspect;
    bool centre;
};

std::string PrintOptionsText(const SPrintOptions& o)
{
    std::string s;
    s += o.fit ? "인쇄 용지에 맞춤 " : "";
    s += o.aspect ? "가로/세로 비율 유지 " : "";
    s += o.centre ? "용지 중앙" : "";
    return s.empty() ? "(no option)" : s;
}

// Every combination that places the page differently.
const SPrintOptions kPrintOptionCases[] = {
    {false, false, false}, {false, false, true}, {true, false, false},
    {true, true, false},   {true, true, true},   {true, false, true},
};

// The sheet as the user holds it: the document printed to an A4 PDF through the view's print
// path and rendered.
SPrintedSheet PrintSchematicToA4(CCircuitView& view, const QString& folder, const QString& name,
                                 QPageLayout::Orientation orientation = QPageLayout::Landscape)
{
    const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    view.PrintTo(printer);
    return printed_pages::RenderPrintedPdf(pdf, printer.pageLayout());
}

// Where a page box lands on the rendered sheet, worked out by hand from what the options say: at a
// hundredth of an inch per unit the page is page / 100 inches; it keeps that size when it fits on
// the printable area and the paper is not to be filled, else it is scaled to the printable area,
// by the same factor both ways unless the paper is filled without keeping the aspect.
SInkBox PrintExpectedBox(const SInkBox& pageBox, CSize page, const QRectF& printable, const SPrintOptions& o)
{
    const double natural = kRenderDpi / 100.0;
    const double w = page.cx * natural, h = page.cy * natural;
    const double fx = printable.width() / w, fy = printable.height() / h;
    double sx = 1.0, sy = 1.0;
    if (o.fit && !o.aspect)
        sx = fx, sy = fy;
    else if (o.fit || fx < 1.0 || fy < 1.0)
        sx = sy = std::min(fx, fy);
    const double left = printable.left() + (o.centre ? (printable.width() - w * sx) / 2 : 0.0);
    const double top = printable.top() + (o.centre ? (printable.height() - h * sy) / 2 : 0.0);
    return {left + pageBox.left * natural * sx, top + pageBox.top * natural * sy, left + pageBox.right * natural * sx,
            top + pageBox.bottom * natural * sy};
}

void SetSchematicPrintOptions(CCircuitDoc& doc, const SPrintOptions& o)
{
    doc.SetPrintOption(CCircuitDoc::printFitPaper, o.fit ? 1 : 0);
    doc.SetPrintOption(CCircuitDoc::printKeepAspect, o.aspect ? 1 : 0);
    doc.SetPrintOption(CCircuitDoc::printCentre, o.centre ? 1 : 0);
}

class SchematicPrint : public CViewFixture {
protected:
    void SetUp() override
    {
        CViewFixture::SetUp();
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            << "poppler's pdftoppm is needed to look at the printed page";
    }
    // The page as the window shows it, one unit per pixel: the box of its ink in page units.
    SInkBox ScreenInk()
    {
        const CSize page = m_doc->GetPageSize();
        QImage image(page.cx, page.cy, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            m_view->PaintPage(painter, CRect(0, 0, page.cx, page.cy));
        }
        return InkBox(image, image.rect());
    }
    QTemporaryDir m_dir;
};

// The largest drawing of the shipped examples and the star-delta starter: every ink of the page as
// the window shows it lands on the paper where the options put it, none of it cut off.
TEST_F(SchematicPrint, StarDeltaStarterPrintsWholeOnA4)
{
    const std::filesystem::path folder = ZARVO_BUILD_INSTALL_DIR "/Example";
    std::vector<std::string> drawings = {"05_star_delta_KS.CPG", "05_star_delta_IEC.CPG"};
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".CPG" &&
            (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)))
            largest = entry.path();
    ASSERT_FALSE(largest.empty()) << "no example drawing in " << folder;
    if (std::find(drawings.begin(), drawings.end(), largest.filename().string()) == drawings.end())
        drawings.push_back(largest.filename().string());

    for (const std::string& name : drawings) {
        std::string error;
        ASSERT_TRUE(m_doc->LoadFromFile((folder / name).string(), &error)) << name << ": " << error;
        m_view->OnInitialUpdate();
        m_doc->SetGridShown(0); // the screen's picture without its grid, as paper has it
        const SInkBox screen = ScreenInk();
        ASSERT_FALSE(screen.Empty()) << name;
        for (const SPrintOptions& o : kPrintOptionCases) {
            SetSchematicPrintOptions(*m_doc, o);
            const SPrintedSheet sheet = PrintSchematicToA4(*m_view, m_dir.path(), QStringLiteral("example"));
            ASSERT_FALSE(sheet.image.isNull()) << name;
            const SInkBox expected = PrintExpectedBox(screen, m_doc->GetPageSize(), sheet.printable, o);
            EXPECT_TRUE(InkBoxesAgree(InkBox(sheet.image, sheet.image.rect()), expected, 3.0))
                << name << " printed with " << PrintOptionsText(o);
        }
    }
}

// A box in each corner of the page frame leaves its ink on the paper, where the options put it,
// whatever the page's size against the paper's: the default page, the four paper sizes of the page
// dialog and a page larger than any of them, on landscape and on portrait paper.
TEST_F(SchematicPrint, AnElementInEachCornerOfThePageFramePrints)
{
    struct SPage {
        std::int32_t preset; // -1: the size below
        CSize size;
    };
    const SPage pages[] = {{-1, {1600, 1200}}, {0, {1400, 990}}, {1, {990, 700}},
                           {2, {1213, 856}},   {3, {856, 606}},  {-1, {3000, 2400}}};
    constexpr int kBox = 60, kInset = 10;
    for (const SPage& p : pages) {
        auto doc = std::make_unique<CCircuitDoc>(&m_undo);
        if (p.preset < 0)
            doc->SetPageSize(p.size);
        doc->SetPaperPreset(p.preset);
        m_view->AttachDocument(doc.get());
        m_doc = std::move(doc);
        const CSize page = m_doc->GetPageSize();
        ASSERT_EQ(page, p.size);
        const CRect corners[] = {
            {kInset, kInset, kInset + kBox, kInset + kBox},
            {page.cx - kInset - kBox, kInset, page.cx - kInset, kInset + kBox},
            {kInset, page.cy - kInset - kBox, kInset + kBox, page.cy - kInset},
            {page.cx - kInset - kBox, page.cy - kInset - kBox, page.cx - kInset, page.cy - kInset},
        };
        for (const CRect& c : corners)
            AddBox(c);
        for (const QPageLayout::Orientation orientation : {QPageLayout::Landscape, QPageLayout::Portrait})
            for (const SPrintOptions& o : kPrintOptionCases) {
                SetSchematicPrintOptions(*m_doc, o);
                const SPrintedSheet sheet =
                    PrintSchematicToA4(*m_view, m_dir.path(), QStringLiteral("corners"), orientation);
                ASSERT_FALSE(sheet.image.isNull());
                for (const CRect& c : corners) {
                    const SInkBox expected = PrintExpectedBox(
                        {double(c.left), double(c.top), double(c.right), double(c.bottom)}, page, sheet.printable, o);
                    // Only this box's ink: a window a little larger than where it belongs.
                    const QRect window(int(expected.left) - 6, int(expected.top) - 6,
                                       int(expected.right - expected.left) + 13,
                                       int(expected.bottom - expected.top) + 13);
                    EXPECT_TRUE(InkBoxesAgree(InkBox(sheet.image, window), expected, 2.0))
                        << "page " << page.cx << " x " << page.cy << ", box at " << c.left << ", " << c.top
                        << (orientation == QPageLayout::Portrait ? ", portrait" : ", landscape") << ", "
                        << PrintOptionsText(o);
                }
            }
    }
}

} // namespace
