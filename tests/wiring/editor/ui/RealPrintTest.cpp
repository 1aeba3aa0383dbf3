// A wiring drawing printed on paper shows all that lies inside its page frame: printed to a PDF
// file through the view's own print path, rendered by poppler's pdftoppm, and looked at on the
// rendered sheet. The page with its margin is scaled to the printable area keeping its aspect, and
// sits in the middle of the side the paper has to spare.
#include "tests/support/PrintedPages.h"
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CRectObj.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using printed_pages::InkBox;
using printed_pages::InkBoxesAgree;
using printed_pages::InkBoxText;
using printed_pages::SInkBox;
using printed_pages::SPrintedSheet;

class RealPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            << "poppler's pdftoppm is needed to look at the printed page";
        m_context.SetHost(&m_host);
        // The parts' pictures from the install folder, as the program shows and prints them.
        m_pictures.m_strInstallFolder = ZARVO_BUILD_INSTALL_DIR;
        CImageProcessing::SetServices(&m_pictures);
        m_doc = std::make_unique<CRealDoc>();
        m_view.resize(900, 700);
        m_view.show();
        m_view.SetDocument(m_doc.get());
    }
    void TearDown() override
    {
        m_view.SetDocument(nullptr);
        CImageProcessing::SetServices(nullptr);
    }

    SPrintedSheet PrintToA4(QPageLayout::Orientation orientation)
    {
        const QString pdf = m_dir.filePath(QStringLiteral("wiring.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        if (!m_view.PrintTo(printer))
            return {};
        return printed_pages::RenderPrintedPdf(pdf, printer.pageLayout());
    }

    // Where a box of page units lands on the rendered sheet, by hand: the page and its margin of
    // 30 units are shrunk to the printable area by one factor, whichever side binds, and centred on
    // the other side.
    SInkBox ExpectedBox(const SInkBox& pageBox, const QRectF& printable) const
    {
        const CSize page = m_doc->GetPageSize();
        const double tw = page.cx + 30, th = page.cy + 30;
        const double s = std::min(printable.width() / tw, printable.height() / th);
        const double left = printable.left() + (printable.width() - tw * s) / 2;
        const double top = printable.top() + (printable.height() - th * s) / 2;
        return {left + pageBox.left * s, top + pageBox.top * s, left + pageBox.right * s, top + pageBox.bottom * s};
    }

    // The page as it prints at one dot per page unit, where nothing can be cut: its ink in page units.
    SInkBox PageInk()
    {
        const CSize page = m_doc->GetPageSize();
        QImage image(page.cx + 30, page.cy + 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            m_view.PrintPage(painter, CSize(image.width(), image.height()));
        }
        return InkBox(image, image.rect());
    }

    mousetooltest::CRecordingWiringHost m_host;
    CWiringContext m_context;
    CPictureServices m_pictures;
    std::unique_ptr<CRealDoc> m_doc;
    CRealView m_view;
    QTemporaryDir m_dir;
};

// The star-delta starter and the largest wiring drawing of the shipped examples: all the ink of the
// page lands on the paper, none of it cut off, on landscape and portrait A4.
TEST_F(RealPrint, StarDeltaStarterPrintsWholeOnA4)
{
    const std::filesystem::path folder = ZARVO_BUILD_INSTALL_DIR "/Example";
    std::vector<std::string> drawings = {"05_star_delta.RPG"};
    std::filesystem::path largest;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".RPG" &&
            (largest.empty() || entry.file_size() > std::filesystem::file_size(largest)))
            largest = entry.path();
    ASSERT_FALSE(largest.empty()) << "no wiring example in " << folder;
    if (std::find(drawings.begin(), drawings.end(), largest.filename().string()) == drawings.end())
        drawings.push_back(largest.filename().string());

    for (const std::string& name : drawings) {
        std::string error;
        ASSERT_TRUE(m_doc->LoadFromFile((folder / name).string(), &error)) << name << ": " << error;
        m_view.OnInitialUpdate();
        const SInkBox ink = PageInk();
        ASSERT_FALSE(ink.Empty()) << name;
        for (const QPageLayout::Orientation orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
            const SPrintedSheet sheet = PrintToA4(orientation);
            ASSERT_FALSE(sheet.image.isNull()) << name;
            EXPECT_TRUE(InkBoxesAgree(InkBox(sheet.image, sheet.image.rect()), ExpectedBox(ink, sheet.printable), 3.0))
                << name << (orientation == QPageLayout::Portrait ? ", portrait" : ", landscape");
        }
    }
}

// A box in each corner of the page frame leaves its ink on the paper where it belongs, for every
// paper kind of the page dialog and a page larger than any of them, without the title block, which
// would cover the bottom right one.
TEST_F(RealPrint, AnElementInEachCornerOfThePageFramePrints)
{
    constexpr int kBox = 60, kInset = 60;
    for (const CSize page :
         {CSize(1600, 1200), CSize(2262, 1697), CSize(1960, 1468), CSize(1384, 1040), CSize(3200, 2400)}) {
        m_view.SetDocument(nullptr);
        m_doc = std::make_unique<CRealDoc>();
        m_doc->SetPageSize(page.cx, page.cy);
        // The title block takes the bottom right corner of the frame on paper.
        m_doc->GetPageSetting().SetShowTitleBlock(0);
        m_view.SetDocument(m_doc.get());
        const CRect corners[] = {
            {kInset, kInset, kInset + kBox, kInset + kBox},
            {page.cx - kInset - kBox, kInset, page.cx - kInset, kInset + kBox},
            {kInset, page.cy - kInset - kBox, kInset + kBox, page.cy - kInset},
            {page.cx - kInset - kBox, page.cy - kInset - kBox, page.cx - kInset, page.cy - kInset},
        };
        for (const CRect& c : corners) {
            auto box = std::make_unique<CRectObj>();
            box->SetShape(CRectObj::kRectangle);
            box->SetBrushColor(0); // filled black
            box->SetPenColor(0);
            box->MoveRect(c, 0);
            m_doc->AddRootObject(std::move(box));
        }
        for (const QPageLayout::Orientation orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
            const SPrintedSheet sheet = PrintToA4(orientation);
            ASSERT_FALSE(sheet.image.isNull());
            for (const CRect& c : corners) {
                const SInkBox expected =
                    ExpectedBox({double(c.left), double(c.top), double(c.right), double(c.bottom)}, sheet.printable);
                const QRect window(int(expected.left) - 4, int(expected.top) - 4,
                                   int(expected.right - expected.left) + 9, int(expected.bottom - expected.top) + 9);
                EXPECT_TRUE(InkBoxesAgree(InkBox(sheet.image, window), expected, 2.0))
                    << "page " << page.cx << " x " << page.cy << ", box at " << c.left << ", " << c.top
                    << (orientation == QPageLayout::Portrait ? ", portrait" : ", landscape");
            }
        }
    }
}

// The fault: printed in portrait, a wiring page sat in the lower half of the A4 sheet with the
// upper 45 % blank. A new drawing's page frame runs from the grid step (5 units) to the page's
// edge, 30 units short of the margin's end; with the page and its margin in the middle of the
// printable area, the blank before the frame is the blank after it less 25 units at the printed
// scale, on either axis. (The fault left some 270 dots above the frame and 7 below it.)
TEST_F(RealPrint, APortraitPageSitsInTheMiddleOfTheSheet)
{
    m_view.OnInitialUpdate();
    const CSize page = m_doc->GetPageSize();
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation == QPageLayout::Portrait ? "portrait" : "landscape");
        const SPrintedSheet sheet = PrintToA4(orientation);
        ASSERT_FALSE(sheet.image.isNull());
        const SInkBox ink = InkBox(sheet.image, sheet.image.rect());
        ASSERT_FALSE(ink.Empty());
        const QRectF& area = sheet.printable;
        const double scale = std::min(area.width() / (page.cx + 30), area.height() / (page.cy + 30));
        const double lessBefore = (CRealDoc::kMinGridStep - 30) * scale;
        EXPECT_NEAR((ink.top - area.top()) - (area.bottom() - ink.bottom), lessBefore, 2.0) << InkBoxText(ink);
        EXPECT_NEAR((ink.left - area.left()) - (area.right() - ink.right), lessBefore, 2.0) << InkBoxText(ink);
    }
}

} // namespace
