/*
 * Checks how the circuit view paints, prints, repaints during simulation, builds context menus,
 * edits text in place and survives being closed, loaded or left without its document. Painting
 * goes into a recording device whose primitives are then inspected, while the PDF tests print to a
 * file and read it back with the external programs pdftotext and pdftoppm. Menus, commands and
 * typing are driven through the view's own entry points, and the outcome is read from the
 * selection, the object tree and the undo history. The current tool is set through static calls on
 * CDrawTool, so the tests that depend on it choose it first.
 */
#include "ViewTestSupport.h"

#include "model/CDrawDecoRect.h"
#include "model/CSimEngine.h"
#include "model/ui/CTextInPlaceEdit.h"
#include "tests/support/CRecordingPaintDevice.h"

#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>

using namespace view_test;

namespace {

using Kind = CRecordedPrimitive::Kind;

// The single recording device is shared by the helpers, so the reference PaintWindow returns shows
// the latest repaint and an earlier result does not survive the next call.
class ViewPainting : public CViewFixture {
protected:
    // What a full repaint of the window draws.
    CRecordingPaintDevice& PaintWindow()
    {
        // Without this the primitives of successive repaints would add up and the zero counts
        // could not be checked.
        m_device.Clear();
        QPainter painter(&m_device);
        m_view->OnDraw(painter);
        return m_device;
    }
    // Counts point primitives, not dots: one primitive can carry many points, so the result is
    // good for comparing with zero but not as a number of grid dots.
    std::size_t GridDots() { return PaintWindow().Count(Kind::point); }
    std::size_t DottedRectangles()
    {
        std::size_t n = 0;
        // The loop may run over a temporary list, because PaintWindow returns a reference to the
        // member device, which outlives the loop.
        for (const CRecordedPrimitive& item : PaintWindow().OfKind(Kind::rect))
            if (item.pen.style() == Qt::DotLine)
                ++n;
        return n;
    }
    CRecordingPaintDevice m_device{1000, 800, 96};
};

TEST_F(ViewPainting, GridDotsOnlyAboveHalfSizeAndNeverWhileSimulating)
{
    EXPECT_GT(GridDots(), 0u);
    EXPECT_EQ(DottedRectangles(), 1u);
    bool firstDot = false;
    for (const CRecordedPrimitive& item : PaintWindow().OfKind(Kind::point))
        for (const QPointF& p : item.points)
            firstDot = firstDot || p == QPointF(5, 5); // every second grid point from (gx, gy)
    EXPECT_TRUE(firstDot);

    // Exactly 50 percent is the boundary case: the dots need a zoom above it, so they are already
    // gone here.
    m_view->SetZoomPercentage(50);
    EXPECT_EQ(GridDots(), 0u);
    EXPECT_EQ(DottedRectangles(), 1u); // the page rectangle stays

    m_view->SetZoomPercentage(100);
    // Setting the host's flag is enough to make the view paint as if simulating; the engine is not
    // started. Unlike the small zoom, this takes away the dotted page rectangle as well.
    m_host.m_bSimulating = true;
    EXPECT_EQ(GridDots(), 0u);
    EXPECT_EQ(DottedRectangles(), 0u);

    // The flag has to be cleared first, otherwise the missing dots would be due to the simulation
    // and say nothing about the grid option.
    m_host.m_bSimulating = false;
    m_doc->SetGridShown(0);
    EXPECT_EQ(GridDots(), 0u);
}

TEST_F(ViewPainting, PaperHasBorderAndNoGrid)
{
    m_doc->SetPrintOption(CCircuitDoc::printBorder, 1);
    AddBox(CRect(100, 100, 190, 190));
    CRecordingPaintDevice paper(6600, 5100, 600);
    {
        // The inner scope ends the painter, and so the painting, before the recorded primitives
        // are read.
        QPainter painter(&paper);
        m_view->PrintSheet(painter, 600, 600, QSize(6600, 5100), false);
    }
    EXPECT_EQ(paper.Count(Kind::point), 0u);
    // The border goes with the page, as a wiring drawing's does: the 1600 x 1200 page (16 x 12 inches)
    // is scaled to the 11-inch-wide sheet, 6600 / 1600 = 4.125 dots a unit, and the border runs 3 mm
    // (30 / 2.54 units) inside the page's edges.
    const double dotsPerUnit = 6600.0 / 1600.0;
    // About 11.81 units times 4.125 gives 48.7 dots, so the top border line is expected from
    // (48.7, 48.7) to (6551.3, 48.7).
    const double inset = 30 / 2.54 * dotsPerUnit;
    bool top = false;
    for (const CRecordedPrimitive& line : paper.OfKind(Kind::line)) {
        // value() yields a null point when an index is missing, so a primitive with fewer than two
        // points fails the comparison instead of reading out of range.
        const QPointF a = line.points.value(0), b = line.points.value(1);
        // The ends are compared in order, left to right; the same border line drawn from right to
        // left would not match. Half a dot of tolerance absorbs rounding to whole dots.
        top = top || (std::abs(a.x() - inset) < 0.5 && std::abs(a.y() - inset) < 0.5 &&
                      std::abs(b.x() - (6600 - inset)) < 0.5 && std::abs(b.y() - inset) < 0.5);
    }
    EXPECT_TRUE(top) << paper.Dump();
}

TEST(PrintScale, PaperPreviewAndLowResolutionPrinters)
{
    // The view is a widget and needs the application object to exist before it is constructed;
    // this test has no fixture to see to that.
    EnsureQtApplication();
    CCircuitView view;
    struct Case {
        int dpi;
        bool preview;
        CSize window, viewport;
    };
    // On paper a page unit is a hundredth of the printer's inch, counted in steps of its 120-dot grid.
    const Case cases[] = {
        {600, false, {100, 100}, {600, 600}},
        {300, false, {100, 100}, {300, 300}},
        {1200, false, {100, 100}, {1200, 1200}},
        {200, false, {100, 100}, {200, 200}},
        {250, false, {100, 100}, {250, 250}},
        {601, false, {100, 100}, {600, 600}},
        // Below 120 dots per inch the device's own inch: no division by zero.
        {96, false, {100, 100}, {96, 96}},
        {72, false, {100, 100}, {72, 72}},
        // The preview maps 90 units to the printer's inch.
        {600, true, {90, 90}, {600, 600}},
    };
    for (const Case& c : cases) {
        const CZoomView::CMapping m = view.GetPrintMapping(c.dpi, c.dpi, c.preview);
        EXPECT_EQ(m.m_window, c.window) << c.dpi;
        EXPECT_EQ(m.m_viewport, c.viewport) << c.dpi;
    }
    // Both calls describe a sheet of 11 by 8.5 inches, at 600 and at 300 dpi, so the size must not
    // depend on the resolution.
    EXPECT_EQ(CCircuitView::SheetSizeTenthMm(6600, 5100, 600, 600), CSize(2808, 2170));
    EXPECT_EQ(CCircuitView::SheetSizeTenthMm(3300, 2550, 300, 300), CSize(2808, 2170));
}

TEST_F(ViewPainting, PrintedPdfHoldsTheTitleTable)
{
    const std::string titles[] = {"제어회로", "홍길동", "D-007", "전기과", "2026-12-14"};
    for (int i = 0; i < 5; ++i)
        m_doc->SetTitleText(i, titles[i]);
    m_doc->SetTitleFlag(1);
    m_doc->SetPrintOption(CCircuitDoc::printBorder, 1);
    AddBox(CRect(100, 100, 190, 190));
    // The name is fixed and lies in the build directory, so the PDF stays there for inspection
    // after the run and the next run writes over it.
    const QString pdf = QStringLiteral(ZARVO_BINARY_DIR "/schematic-print-test.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Landscape);
    m_view->PrintTo(printer);

    QProcess text;
    // The final "-" sends the extracted text to standard output. Extraction finds the titles if
    // they were printed as text with usable character codes, not as outlines or a picture.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without pdftotext fails here and not in the text comparisons.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* label : {"소속", "날짜", "성명", "도번", "도명"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(label))) << label << " in " << out.toStdString();
    for (const std::string& t : titles)
        EXPECT_TRUE(out.contains(QString::fromStdString(t))) << t << " in " << out.toStdString();
}

TEST_F(ViewPainting, PrintedA4AndA3PagesFillMostOfTheSheetWidth)
{
    // A wire across the whole page of the paper preset: a hundredth of an inch per unit puts 990
    // units (A4) on 9.9 of the sheet's 11.69 inches and 1400 units (A3) on 14 of 16.54, 85 percent.
    struct Case {
        std::int32_t preset;
        QPageSize::PageSizeId paper;
    };
    // The document is not emptied between the two passes. A wire left from the A4 pass also starts
    // at x = 0 and is shorter than the A3 one, so it cannot widen the measured span.
    for (const Case c : {Case{1, QPageSize::A4}, Case{0, QPageSize::A3}}) {
        m_doc->SetPaperPreset(c.preset);
        const CSize page = m_doc->GetPageSize();
        AddWire({{0, page.cy / 2}, {page.cx, page.cy / 2}});
        // Made anew in each pass and removed with its files at the end of it; by then the picture
        // has been loaded into memory.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(c.paper));
        printer.setPageOrientation(QPageLayout::Landscape);
        m_view->PrintTo(printer);

        QProcess render;
        // At 50 dots per inch an A4 sheet is about 585 pixels wide, which keeps the scan below
        // cheap. Switching off vector antialiasing keeps a thin wire dark enough for the threshold
        // of 200, and -singlefile leaves the page number out of the name, so the result is
        // sheet.png.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-aaVector"),
                      QStringLiteral("no"), QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("sheet"))});
        ASSERT_TRUE(render.waitForFinished(-1));
        const QImage sheet(dir.filePath(QStringLiteral("sheet.png")));
        ASSERT_FALSE(sheet.isNull());
        EXPECT_GT(sheet.width(), sheet.height()) << "landscape";
        // The limits start crossed over, so a blank sheet leaves right below left and the
        // assertion after the scan reports it.
        int left = sheet.width(), right = -1;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (qGray(sheet.pixel(x, y)) < 200) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "no ink on the sheet";
        // Both end columns hold ink, hence the + 1.
        const double span = double(right - left + 1) / sheet.width();
        EXPECT_GT(span, 0.8) << c.preset;
        EXPECT_LT(span, 0.9) << c.preset;
        // Ink in the last pixel column would mean that the wire runs on past the sheet.
        EXPECT_LT(right, sheet.width() - 1) << "the page is cut at the sheet's edge";
    }
}

TEST_F(ViewPainting, SimulationStepRepaintsOnlyWhatChanged)
{
    std::vector<CElectricObj*> boxes;
    // Boxes 90 wide at a spacing of 120 leave gaps of 30, so the area around one box can be told
    // from its neighbours'.
    for (int i = 0; i < 6; ++i)
        boxes.push_back(AddBox(CRect(50 + i * 120, 100, 140 + i * 120, 190)));
    ASSERT_EQ(m_view->StartSimulation(), 1);
    m_view->InvalidateSimulationView(); // the first step paints everything
    // Taking the region also empties it; otherwise the check after the next step would still see
    // the area of the first paint.
    m_view->TakeDirtyRegion();
    m_view->InvalidateSimulationView(); // nothing changed
    EXPECT_TRUE(m_view->GetDirtyRegion().isEmpty());

    boxes[3]->SetState(1);
    m_view->InvalidateSimulationView();
    const QRegion dirty = m_view->TakeDirtyRegion();
    ASSERT_FALSE(dirty.isEmpty());
    // This is box 0, which did not change. Box 3, checked next, starts at 50 + 3 * 120 = 410.
    EXPECT_FALSE(dirty.intersects(QRect(50, 100, 90, 90)));
    EXPECT_TRUE(dirty.boundingRect().contains(QRect(410, 100, 90, 90)));

    m_device.Clear();
    {
        QPainter painter(&m_device);
        m_view->PaintRegion(painter, dirty);
    }
    // Only the changed box is drawn again: every rectangle painted lies on it.
    std::size_t boxRects = 0;
    for (const CRecordedPrimitive& item : m_device.OfKind(Kind::rect)) {
        // Narrower rectangles are passed over; the check is meant for whole boxes, 90 wide, and
        // for background fills.
        if (item.rect.width() >= 80) {
            // The background fills of the dirty area are white; every symbol drawn is the changed one.
            EXPECT_TRUE(QRectF(405, 95, 100, 100).contains(item.rect) || item.brush.color() == Qt::white)
                << m_device.Dump();
            if (QRectF(405, 95, 100, 100).contains(item.rect))
                ++boxRects;
        }
    }
    // Without this the loop would also pass if nothing at all had been painted.
    EXPECT_GE(boxRects, 1u) << m_device.Dump();
    m_view->StopSimulation();
    EXPECT_FALSE(m_view->IsSimulatingPainter());
}

using ViewMenus = CViewFixture;

TEST_F(ViewMenus, RightClickChoosesTheMenuAndTheSelection)
{
    CElectricObj* a = AddBox(CRect(100, 100, 190, 190));
    CElectricObj* b = AddBox(CRect(300, 100, 390, 190));
    CElectricObj* c = AddBox(CRect(500, 100, 590, 190));

    m_view->Select(a, false);
    m_view->Select(b, true);
    // The point lies in b, which is already selected, so the selection of both objects must
    // survive and a menu command can act on the two together.
    auto menu = m_view->MakeContextMenu(QPoint(320, 120)); // on a selected object
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_view->GetLastMenuId(), CCircuitView::ObjectMenuId);
    EXPECT_EQ(menu->actions().size(), 10);
    EXPECT_EQ(menu->actions().front()->text(), QString::fromUtf8("객체 속성"));
    EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{a, b}));

    // A right click on an object outside the selection replaces the selection with that object
    // alone.
    menu = m_view->MakeContextMenu(QPoint(520, 120)); // on an unselected one
    EXPECT_EQ(m_view->GetSelection(), (CElectricObjList{c}));

    menu = m_view->MakeContextMenu(QPoint(700, 500)); // on the page
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(m_view->GetLastMenuId(), CCircuitView::PageMenuId);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[0]->data().toUInt(), 32782u);
    EXPECT_EQ(menu->actions()[1]->text(), QString::fromUtf8("도면정보"));

    // The point lies on a, so the missing menu is due to the wire tool and not to the place
    // clicked.
    CDrawTool::SetCurrentToolId(ToolId::wire);
    EXPECT_EQ(m_view->MakeContextMenu(QPoint(120, 120)), nullptr);
}

TEST_F(ViewMenus, ContextMenuCommandsReachTheView)
{
    AddBox(CRect(100, 100, 190, 190));
    AddBox(CRect(300, 100, 390, 190));
    // The command numbers are handed straight to the view without opening a menu. The order
    // matters, since deleting works on what select all has just selected.
    EXPECT_TRUE(m_view->OnCmdMsg(32856)); // select all
    EXPECT_EQ(m_view->GetSelection().size(), 2u);
    EXPECT_TRUE(m_view->OnCmdMsg(32855)); // delete
    EXPECT_EQ(ObjectCount(), 0u);
}

using TextTool = CViewFixture;

TEST_F(TextTool, EnterInTheEditorCommitsTheTypedText)
{
    // Keyboard focus goes to a widget in the active window, and the editor needs it to receive the
    // keys and to commit by losing it. Where the platform refuses focus the test is skipped below.
    QApplication::setActiveWindow(m_view.get());
    CDrawTool::SetCurrentToolId(ToolId::text);
    Click(QPoint(100, 100));
    auto* edit = m_view->viewport()->findChild<CTextInPlaceEdit*>();
    ASSERT_NE(edit, nullptr);
    if (!edit->hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    QTest::keyClicks(edit, QStringLiteral("AB"));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents(); // the commit waits for the focus change to finish
    EXPECT_FALSE(m_view->IsTextEditing());
    auto* box = dynamic_cast<CDrawDecoRect*>(m_doc->GetObjectTree().GetFirstRoot()->GetShape());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_strCaption, "AB");
    // Three units of text with its end: 48 wide, 20 high.
    EXPECT_EQ(m_doc->GetObjectTree().GetFirstRoot()->GetSymbolRect(), CRect(100, 100, 148, 120));
}

TEST_F(TextTool, TypedTextBecomesTheCaptionAndSizesTheBox)
{
    m_view->activateWindow();
    CDrawTool::SetCurrentToolId(ToolId::text);
    // The click creates the box at once and opens the editor on it, which is why one object is
    // already counted while the text is still being typed.
    Click(QPoint(100, 100));
    ASSERT_TRUE(m_view->IsTextEditing());
    ASSERT_EQ(ObjectCount(), 1u);
    m_view->EndTextEdit(true); // as when the editor gives the focus back
    CElectricObj* shape = m_doc->GetObjectTree().GetFirstRoot();
    EXPECT_FALSE(m_view->IsTextEditing());
    // An empty text counts one unit for its end: 16 wide, 20 high.
    EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 116, 120));
    // Committing also hands the tool back to selection, so the next click does not start another
    // text box.
    EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select);
}

TEST_F(TextTool, TypedTextIsOneUndoStepAndEditingItAgainAnother)
{
    CDrawTool::SetCurrentToolId(ToolId::text);
    Click(QPoint(100, 100));
    auto* edit = m_view->viewport()->findChild<CTextInPlaceEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setPlainText(QStringLiteral("AB"));
    m_view->EndTextEdit(true);
    ASSERT_EQ(ObjectCount(), 1u);
    CElectricObj* shape = m_doc->GetObjectTree().GetFirstRoot();
    auto* box = dynamic_cast<CDrawDecoRect*>(shape->GetShape());
    ASSERT_NE(box, nullptr);
    // One step can be undone but not two: creating the box and typing its first text are recorded
    // together.
    ASSERT_TRUE(CanUndo(1));
    EXPECT_FALSE(CanUndo(2));

    // Editing the text again (a double click on it) is a step of its own.
    m_view->Select(shape, false);
    shape->EditProperties(m_view.get());
    ASSERT_TRUE(m_view->IsTextEditing());
    // The last child is the newest editor; findChild could return an earlier one that is closed
    // but not yet deleted.
    edit = m_view->viewport()->findChildren<CTextInPlaceEdit*>().back();
    edit->setPlainText(QStringLiteral("ABCD"));
    m_view->EndTextEdit(true);
    EXPECT_EQ(box->m_strCaption, "ABCD");
    ASSERT_TRUE(CanUndo(2));
    // The first undo must bring back the size along with the caption, from the width for ABCD to
    // the 48 of AB. The second removes the box itself, so neither shape nor box is read after it.
    Undo();
    EXPECT_EQ(box->m_strCaption, "AB");
    EXPECT_EQ(shape->GetSymbolRect(), CRect(100, 100, 148, 120));
    Undo();
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_FALSE(m_doc->IsModified());
}

// The fault: Undo from the toolbar while typing left the press of the text tool going, so moving
// the mouse stretched an invisible empty text box that no undo removed.
TEST_F(TextTool, UndoOrRedoWhileTypingDropsTheNewBoxAndEndsThePress)
{
    // Both commands run on the same view, so the second pass also relies on the first having left
    // no object, no history and no mouse capture behind.
    for (std::uint32_t command : {33000u, 32854u}) {
        CDrawTool::SetCurrentToolId(ToolId::text);
        Click(QPoint(100, 100));
        ASSERT_TRUE(m_view->IsTextEditing());
        m_view->OnCmdMsg(command);
        EXPECT_FALSE(m_view->IsTextEditing()) << command;
        EXPECT_FALSE(m_view->HasCapture()) << command;
        EXPECT_EQ(CDrawTool::GetCurrentToolId(), ToolId::select) << command;
        EXPECT_EQ(ObjectCount(), 0u) << command;
        // No button is pressed for these moves, so they can change something only if the text tool
        // still believes its press is going on.
        Move(QPoint(200, 160));
        Move(QPoint(260, 200));
        EXPECT_EQ(ObjectCount(), 0u) << command;
        EXPECT_FALSE(CanUndo()) << command;
        EXPECT_FALSE(m_doc->IsModified()) << command;
    }
}

TEST_F(TextTool, UndoWhileRetypingKeepsTheOldTextAndTakesBackNothingElse)
{
    CDrawTool::SetCurrentToolId(ToolId::text);
    Click(QPoint(100, 100));
    m_view->viewport()->findChildren<CTextInPlaceEdit*>().back()->setPlainText(QStringLiteral("AB"));
    m_view->EndTextEdit(true);
    CElectricObj* shape = m_doc->GetObjectTree().GetFirstRoot();
    // The box is committed already, so this time the command must drop the retyped text alone and
    // leave both the object and its history step.
    shape->EditProperties(m_view.get());
    m_view->viewport()->findChildren<CTextInPlaceEdit*>().back()->setPlainText(QStringLiteral("XYZ"));
    m_view->OnCmdMsg(33000);
    EXPECT_FALSE(m_view->IsTextEditing());
    ASSERT_EQ(ObjectCount(), 1u);
    EXPECT_EQ(dynamic_cast<CDrawDecoRect*>(shape->GetShape())->m_strCaption, "AB");
    EXPECT_TRUE(CanUndo(1)); // the text box itself is still in the history
    EXPECT_FALSE(CanUndo(2));
}

} // namespace

namespace {

using ViewLife = CViewFixture;

TEST_F(ViewLife, NewViewShowsHundredPercentAtScaleOneAndAQuarter)
{
    CCircuitView view;
    view.SetScreenDpi(96, 96);
    view.AttachDocument(m_doc.get());
    EXPECT_EQ(view.GetZoomPercent(), 100);
    EXPECT_FLOAT_EQ(view.GetZoomScale(), 1.25f);
    // 96 dots per inch times 1.25 gives the 120.
    EXPECT_EQ(view.GetScreenMapping().m_viewport, CSize(120, 120));
}

TEST_F(ViewLife, ClosingWhileSimulatingStopsTheEngineFirst)
{
    CElectricObj* lamp = AddBox(CRect(100, 100, 190, 190));
    ASSERT_EQ(m_view->StartSimulation(), 1);
    ASSERT_TRUE(m_doc->GetSimEngine().IsRunning());
    // Destroys the view in the middle of a run while the document lives on, so the document must
    // end up with a stopped engine and no pointer to the old view.
    m_view.reset();
    EXPECT_FALSE(m_doc->GetSimEngine().IsRunning());
    EXPECT_EQ(m_doc->GetView(), nullptr);
    EXPECT_EQ(lamp->GetState(), 0);
}

TEST_F(ViewLife, ViewOutlivingItsDocumentPaintsNothingAndClosesQuietly)
{
    // Declared in this order the view would be destroyed first by itself; the explicit resets
    // force the opposite order, with the document gone before the view.
    auto doc = std::make_unique<CCircuitDoc>(&m_undo);
    auto view = std::make_unique<CCircuitView>();
    view->AttachDocument(doc.get());
    doc.reset();
    EXPECT_EQ(view->GetCircuitDocument(), nullptr);
    CRecordingPaintDevice device(200, 200, 96);
    {
        QPainter painter(&device);
        view->OnDraw(painter);
    }
    // Not even a background fill may be recorded once the document is gone.
    EXPECT_EQ(device.Items().size(), 0u);
    view.reset();
}

TEST_F(ViewLife, LoadingForgetsArmedElementAndDragUnderWay)
{
    // A local object that is destroyed before the fixture's view, so the view must no longer point
    // to it when the test ends.
    CElectricObj library;
    m_view->SetArmedElement(&library);
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    Press(QPoint(120, 120));
    Move(QPoint(150, 120)); // a drag with its move command not yet executed
    // The drag is really under way, so what follows shows the load ended it.
    ASSERT_EQ(m_view->GetSelection().size(), 1u);
    EXPECT_EQ(m_view->GetSelection().front(), box);
    ASSERT_TRUE(m_view->HasCapture());
    m_doc->DeleteContents();
    EXPECT_EQ(m_view->GetArmedElement(), nullptr);
    EXPECT_TRUE(m_view->GetSelection().empty());
    EXPECT_FALSE(m_view->HasCapture());
    // The release arrives after the load has ended the drag; it must not put the pending move into
    // the undo history, as the object it would move is no longer in the document.
    Release(QPoint(150, 120)); // ends nothing that is gone
    EXPECT_FALSE(CanUndo());
}

} // namespace
