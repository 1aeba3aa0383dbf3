// A schematic made new in the program prints as a wiring drawing does: its page fills the paper
// keeping its shape, centred, inside its frame and with its title block, on landscape paper.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "platform/doc/CScriptedPrompt.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitFrame.h"
#include "schematic/ui/CCircuitView.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPrinter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

using printed_pages::InkBox;
using printed_pages::InkBoxesAgree;
using printed_pages::kRenderDpi;
using printed_pages::SInkBox;

// The fault: a star-delta schematic drawn from 새 파일 and printed landscape took the top-left of the
// sheet at a hundredth of an inch per unit, with no frame and no title block, while the wiring
// drawing printed beside it filled its sheet framed, with its title block.
TEST(NewSchematicPrint, ANewSchematicPrintsFramedWithItsTitleBlockFillingTheSheetAsAWiringDrawingDoes)
{
    EnsureQtApplication();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
    CSimulatorApp app;
    app.InstallPrompt(std::make_unique<CScriptedPrompt>());
    app.SetInstallFolder(ZARVO_BUILD_INSTALL_DIR);
    CMainFrame frame(&app);
    CProjectWorkspace& workspace = frame.GetProjectHost().GetWorkspace();
    workspace.SetNewFileDialog([] { return std::optional<int>(2); });
    workspace.OnFileNew();
    auto* window = dynamic_cast<CCircuitFrame*>(frame.GetActiveChild());
    ASSERT_NE(window, nullptr);
    CCircuitDoc* doc = window->GetCircuitDoc();
    ASSERT_NE(doc, nullptr);
    // The star-delta lesson's page.
    doc->SetPaperPreset(1);
    const CSize page = doc->GetPageSize();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("new.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    window->GetCircuitView()->PrintTo(printer);
    const printed_pages::SPrintedSheet sheet = printed_pages::RenderPrintedPdf(pdf, printer.pageLayout());
    ASSERT_FALSE(sheet.image.isNull());

    // The page filling the printable area keeping its shape, centred: its frame is the ink's box.
    const double w = page.cx * kRenderDpi / 100.0, h = page.cy * kRenderDpi / 100.0;
    const double s = std::min(sheet.printable.width() / w, sheet.printable.height() / h);
    const double left = sheet.printable.left() + (sheet.printable.width() - w * s) / 2;
    const double top = sheet.printable.top() + (sheet.printable.height() - h * s) / 2;
    const SInkBox placed{left, top, left + w * s, top + h * s};
    EXPECT_TRUE(InkBoxesAgree(InkBox(sheet.image, sheet.image.rect()), placed, 8.0));
    // The title block in the page's bottom-right corner: ink in its last fifth, which the empty
    // drawing leaves blank.
    const QRect corner(int(placed.right - (placed.right - placed.left) / 5),
                       int(placed.bottom - (placed.bottom - placed.top) / 5),
                       int((placed.right - placed.left) / 5) - 12, int((placed.bottom - placed.top) / 5) - 12);
    EXPECT_FALSE(InkBox(sheet.image, corner).Empty()) << "no title block";
    frame.GetMdiArea()->closeAllSubWindows();
}
