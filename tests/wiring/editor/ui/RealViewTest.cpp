// The wiring view: the zoom box's scales, the styles of new objects, the painting of the page
// (background, page fill, border, grid on screen only, title block on paper only), printing that
// leaves every object's hide flag as it was, Esc, dropping a part from the palette, the undo
// baseline of a document, repainting only what a simulation step changed, and clicks that hit what
// is drawn under them.
#include "model/CCircuitObj.h"
#include "platform/doc/MessageIds.h"
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPageSetting.h"
#include "wiring/editor/CRealPartDragData.h"
#include "wiring/editor/CRealShareSlots.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CRecordingRealViewOwner : public IRealViewOwner {
public:
    void ReturnToSelectMode() override { m_calls.push_back("select"); }
    void RemoveDrawingLineMarker() override { m_calls.push_back("marker"); }
    void SetCurrentTool(int id) override { m_calls.push_back("tool " + std::to_string(id)); }
    std::vector<std::string> m_calls;
};

// Records the areas the view is asked to repaint.
class CRecordingRealView : public CRealView {
public:
    void InvalidateDeviceRect(const CRect& rect) override
    {
        m_rects.push_back(rect);
        CRealView::InvalidateDeviceRect(rect);
    }
    void RedrawAll() override
    {
        ++m_nRedrawAll;
        CRealView::RedrawAll();
    }
    std::vector<CRect> m_rects;
    int m_nRedrawAll = 0;
};

constexpr int kRealViewGreenLamp = 68;
constexpr COLORREF kRealViewBackground = 0xFFDCC8; // RGB(200, 220, 255)

class RealView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context.SetHost(&m_host);
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
        m_doc.GetPageSetting().SetBackgroundColor(kRealViewBackground);
        m_view.resize(900, 700);
        // The viewport takes its size when the view is laid out, which a shown view is.
        m_view.show();
        m_view.SetOwner(&m_owner);
        m_view.SetDocument(&m_doc);
    }
    void TearDown() override
    {
        m_view.SetDocument(nullptr);
        CRealShareSlots::Set(CRealShareSlots::kDropSlot, "");
    }

    CObj* AddPart(int kind, CPoint topLeft)
    {
        std::unique_ptr<CObj> part = m_doc.GetFactory().CreateObjectByType(kind, 1, 1);
        const CRect r = part->GetObjRect().Normalized();
        part->MoveTo(CRect(topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()), 0);
        return m_doc.AddRootObject(std::move(part));
    }
    void Zoom(float zoom)
    {
        m_doc.SetZoom(zoom);
        m_view.OnInitialUpdate();
    }
    QImage RenderScreen()
    {
        const CSize client = m_view.GetClientExtent();
        QImage image(client.cx, client.cy, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        m_view.DrawContents(painter, false);
        return image;
    }
    // A page printed at one printer pixel per page unit.
    QImage RenderPrinted()
    {
        QImage image(1630, 1230, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        m_view.PrintPage(painter, CSize(1630, 1230));
        return image;
    }
    // The client pixel of a page point on screen.
    QPoint OnScreen(CPoint page) const
    {
        m_view.ViewLPtoDP(&page, 1);
        return {page.x, page.y};
    }
    static bool IsBlackNear(const QImage& image, QPoint p)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.rect().contains(p + QPoint(dx, dy)) && qGray(image.pixel(p + QPoint(dx, dy))) < 64)
                    return true;
        return false;
    }
    static QRgb Background() { return qRgb(200, 220, 255); }

    mousetooltest::CRecordingWiringHost m_host;
    CWiringContext m_context;
    CRealDoc m_doc;
    CRecordingRealViewOwner m_owner;
    CRecordingRealView m_view;
};

} // namespace

// ---- Zoom box ----

TEST_F(RealView, ZoomBoxChoicesGiveTheirScalesWithAFloorOfAQuarter)
{
    struct SCase {
        int percent;
        float zoom;
    };
    const SCase cases[] = {{100, 0.75f}, {10, 0.25f}, {200, 1.5f}, {50, 0.375f}, {33, 0.25f}, {0, 0.75f}};
    for (const SCase& c : cases) {
        m_doc.SetZoom(1.0f);
        m_view.SendMessage(ZarvoMsg::ZoomChosen, std::uintptr_t(c.percent), 0);
        EXPECT_FLOAT_EQ(m_doc.GetZoom(), c.zoom) << c.percent;
        EXPECT_FLOAT_EQ(m_view.GetZoomScale(), c.zoom) << c.percent;
        // The document keeps the zoom from before the choice, not the raw value below the floor.
        EXPECT_FLOAT_EQ(m_doc.GetPreviousZoom(), 1.0f) << c.percent;
    }
}

TEST_F(RealView, TypedZoomIsHeldToTheSchematicViewsRange)
{
    struct SCase {
        int percent;
        float zoom;
    };
    const SCase cases[] = {{100, 0.75f}, {400, 3.0f}, {5, 0.25f}, {501, 3.75f}, {100000, 3.75f}, {500, 3.75f}};
    for (const SCase& c : cases) {
        EXPECT_EQ(m_view.SendMessage(ZarvoMsg::ZoomTyped, std::uintptr_t(c.percent), 0), 0);
        EXPECT_FLOAT_EQ(m_doc.GetZoom(), c.zoom) << c.percent;
        EXPECT_FLOAT_EQ(m_view.GetZoomScale(), c.zoom) << c.percent;
    }
    // The box shows the percentage of the scale in force.
    EXPECT_EQ(m_view.GetZoomPercent(), 500);
}

// ---- Styles ----

TEST_F(RealView, NewObjectsGetTheDefaultStylesUntilTheFrameSetsOthers)
{
    EXPECT_EQ(m_view.GetLineWidth(), 3);
    EXPECT_EQ(m_view.GetLineType(), 0);
    EXPECT_EQ(m_view.GetLineColor(), COLORREF(0));
    EXPECT_EQ(m_view.GetFillColor(), COLORREF(0xFFFFFF));
    EXPECT_EQ(m_view.GetTextColor(), COLORREF(0));
    EXPECT_EQ(m_view.GetBold(), 400);
    EXPECT_EQ(m_view.GetUnderline(), 0);
    EXPECT_EQ(m_view.GetItalic(), 0);
    EXPECT_EQ(m_view.GetFontSize(), "8");
    EXPECT_EQ(m_view.GetFontName(), "굴림체");

    m_view.SetLineWidth(5);
    m_view.SetLineType(2);
    m_view.SetLineColor(0x0000FF);
    m_view.SetFillColor(0x00FF00);
    m_view.SetTextColor(0xFF0000);
    m_view.SetBold(700);
    m_view.SetUnderline(1);
    m_view.SetItalic(1);
    m_view.SetFontSize("12");
    m_view.SetFontName("Sans");
    EXPECT_EQ(m_view.GetLineWidth(), 5);
    EXPECT_EQ(m_view.GetLineType(), 2);
    EXPECT_EQ(m_view.GetLineColor(), COLORREF(0x0000FF));
    EXPECT_EQ(m_view.GetFillColor(), COLORREF(0x00FF00));
    EXPECT_EQ(m_view.GetTextColor(), COLORREF(0xFF0000));
    EXPECT_EQ(m_view.GetBold(), 700);
    EXPECT_EQ(m_view.GetUnderline(), 1);
    EXPECT_EQ(m_view.GetItalic(), 1);
    EXPECT_EQ(m_view.GetFontSize(), "12");
    EXPECT_EQ(m_view.GetFontName(), "Sans");
}

// ---- Painting ----

TEST(RealViewPageFill, ReachesThePageOrAsFarAs1600By1200ClientPixels)
{
    struct SCase {
        float zoom;
        CRect fill;
    };
    const SCase cases[] = {{0.5f, {0, 0, 3200, 2400}},
                           {1.25f, {0, 0, 1600, 1200}},
                           {1.0f, {0, 0, 1600, 1200}},
                           {0.75f, {0, 0, 2133, 1600}}};
    for (const SCase& c : cases)
        EXPECT_EQ(CRealView::PageFillRect(c.zoom), c.fill) << c.zoom;
}

TEST_F(RealView, TheLargestPapersDrawingReachesFurtherThanTheClientArea)
{
    const CSize client = m_view.GetClientExtent();
    EXPECT_EQ(m_view.GetPaintRect(), CRect(0, 0, client.cx, client.cy));
    m_doc.SetPageSize(2262, 1697);
    EXPECT_EQ(m_view.GetPaintRect(), CRect(0, 0, client.cx + 2300, client.cy + 1300));
}

TEST_F(RealView, BackgroundAndBorderAtTwoZooms)
{
    m_doc.SetGridVisible(0);
    for (float zoom : {0.5f, 1.25f}) {
        Zoom(zoom);
        // The page's far corner in sight.
        m_view.ScrollToDevicePosition(CPoint(100000, 100000));
        const QImage image = RenderScreen();
        const CSize client = m_view.GetClientExtent();
        // No pixel is left unpainted, the corners of the client area included.
        for (QPoint p :
             {QPoint(0, 0), QPoint(client.cx - 1, 0), QPoint(0, client.cy - 1), QPoint(client.cx - 1, client.cy - 1)})
            EXPECT_EQ(image.pixel(p), Background()) << zoom;
        // The border's right and bottom edges lie on the page's edges.
        EXPECT_TRUE(IsBlackNear(image, OnScreen(CPoint(1600, 1000)))) << zoom;
        EXPECT_TRUE(IsBlackNear(image, OnScreen(CPoint(1400, 1200)))) << zoom;
        EXPECT_EQ(image.pixel(OnScreen(CPoint(1400, 1000))), Background()) << zoom;
    }
    // Its top-left corner is one grid step in from the page's corner.
    Zoom(0.5f);
    m_view.ScrollToDevicePosition(CPoint(0, 0));
    const QImage image = RenderScreen();
    EXPECT_TRUE(IsBlackNear(image, OnScreen(CPoint(5, 300))));
    EXPECT_TRUE(IsBlackNear(image, OnScreen(CPoint(300, 5))));
}

TEST_F(RealView, TheGridIsDrawnOnScreenButNeverPrinted)
{
    Zoom(1.0f);
    m_view.ScrollToDevicePosition(CPoint(0, 0));
    m_doc.SetGridVisible(1);
    // The first dot is two grid steps from the page's corner.
    const QImage screen = RenderScreen();
    EXPECT_EQ(screen.pixel(OnScreen(CPoint(20, 20))), qRgb(128, 128, 128));
    const QImage paper = RenderPrinted();
    EXPECT_EQ(paper.pixel(20, 20), Background());
    EXPECT_EQ(paper.pixel(100, 100), Background());
}

TEST_F(RealView, TheTitleBlockIsPrintedButNeverDrawnOnScreen)
{
    Zoom(1.0f);
    m_doc.SetGridVisible(0);
    m_view.ScrollToDevicePosition(CPoint(100000, 100000));
    // The table's first column line, at 400 from the page's right edge.
    const QImage screen = RenderScreen();
    EXPECT_FALSE(IsBlackNear(screen, OnScreen(CPoint(1200, 1105))));
    const QImage paper = RenderPrinted();
    EXPECT_TRUE(IsBlackNear(paper, QPoint(1200, 1105)));

    m_doc.GetPageSetting().SetShowTitleBlock(0);
    EXPECT_FALSE(IsBlackNear(RenderPrinted(), QPoint(1200, 1105)));
}

// ---- Printing ----

TEST_F(RealView, PrintingLeavesEveryObjectsOwnHideFlagAsItWas)
{
    CObj* shown = AddPart(kRealViewGreenLamp, CPoint(100, 100));
    CObj* hidden = AddPart(kRealViewGreenLamp, CPoint(300, 100));
    shown->SetHideInternalCircuit(0);
    hidden->SetHideInternalCircuit(1);
    for (std::int32_t documentDefault : {0, 1}) {
        m_doc.SetHideInternalDefault(documentDefault);
        RenderPrinted();
        EXPECT_EQ(shown->IsInternalCircuitHidden(), 0) << documentDefault;
        EXPECT_EQ(hidden->IsInternalCircuitHidden(), 1) << documentDefault;
        CObjInfo info;
        m_doc.GetDefaultInfo(info);
        EXPECT_EQ(info.IsInternalCircuitHidden(), documentDefault);
    }
}

TEST_F(RealView, PrintsOnePageToAPdfFile)
{
    AddPart(kRealViewGreenLamp, CPoint(100, 100));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    ASSERT_TRUE(m_view.PrintTo(printer));
    QFile pdf(dir.filePath("page.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

// ---- Keys ----

TEST_F(RealView, EscapeReturnsToTheSelectTool)
{
    m_doc.SetToolMode(CRealDoc::kToolConnect);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m_view, &escape);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSelect);
    EXPECT_EQ(m_owner.m_calls, (std::vector<std::string>{"select", "marker", "tool 33020"}));
}

TEST_F(RealView, EscapeWhileSimulatingChangesNothing)
{
    m_doc.SetToolMode(CRealDoc::kToolSimulation);
    m_doc.SetSimulating(1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&m_view, &escape);
    EXPECT_EQ(m_doc.GetToolMode(), CRealDoc::kToolSimulation);
    EXPECT_TRUE(m_owner.m_calls.empty());
    m_doc.SetSimulating(0);
}

// ---- Drops and the undo baseline ----

TEST_F(RealView, ADroppedPartIsPlacedUnderTheCursorAsOneUndoStep)
{
    Zoom(0.75f);
    const int undoBefore = m_view.GetCommand().GetSnapshotIndex();
    std::unique_ptr<QMimeData> data(CRealPartDragData::CreateMimeData(kRealViewGreenLamp));
    const QPoint at(300, 200);
    // A drop comes after the drag entered the view, as every drag does.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &drop);
    // One part, with the labels its undo step laid out.
    std::vector<CObj*> lamps;
    for (CObj* root : m_doc.GetTree().Roots())
        if (root && root->GetKind() != kKindText)
            lamps.push_back(root);
    ASSERT_EQ(lamps.size(), 1u);
    CObj* lamp = lamps.front();
    EXPECT_EQ(lamp->GetKind(), kRealViewGreenLamp);
    EXPECT_EQ(lamp->IsPlacing(), 0);
    // Its centre lies under the cursor, within a grid step.
    CPoint page(at.x(), at.y());
    m_view.ViewDPtoLP(&page, 1);
    const CRect r = lamp->GetObjRect().Normalized();
    EXPECT_LE(std::abs((r.left + r.right) / 2 - page.x), 7);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - page.y), 7);
    EXPECT_EQ(m_view.GetCommand().GetSnapshotIndex(), undoBefore + 1);
    EXPECT_EQ(CRealShareSlots::Get(CRealShareSlots::kDropSlot), "");
    m_view.GetCommand().OnUndo(&m_doc, &m_view);
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
}

TEST_F(RealView, NothingIsDroppedIntoARunningDrawing)
{
    m_doc.SetSimulating(1);
    EXPECT_FALSE(m_view.DropPart(kRealViewGreenLamp, CPoint(300, 200)));
    EXPECT_EQ(m_doc.GetTree().GetCount(), 0);
    m_doc.SetSimulating(0);
}

TEST_F(RealView, ADocumentJoinedIsTheUndoBaseline)
{
    CRealDoc opened;
    std::unique_ptr<CObj> part = opened.GetFactory().CreateObjectByType(kRealViewGreenLamp, 1, 1);
    opened.AddRootObject(std::move(part));
    m_view.SetDocument(&opened);
    const std::vector<std::uint8_t> joined = opened.StoreToBytes();
    EXPECT_EQ(m_view.GetCommand().Undo(&opened), 0);
    EXPECT_TRUE(opened.StoreToBytes() == joined);
    ASSERT_FALSE(opened.GetTree().Roots().empty());
    EXPECT_EQ(opened.GetTree().Roots().front()->GetKind(), kRealViewGreenLamp);
    m_view.SetDocument(nullptr);
}

// ---- Repainting during a run ----

TEST_F(RealView, AStepRepaintsOnlyTheObjectsItChanged)
{
    Zoom(1.0f);
    m_view.ScrollToDevicePosition(CPoint(0, 0));
    CObj* first = AddPart(kRealViewGreenLamp, CPoint(100, 100));
    CObj* second = AddPart(kRealViewGreenLamp, CPoint(400, 100));
    AddPart(kRealViewGreenLamp, CPoint(700, 100));
    m_doc.SetSimulating(1);
    m_view.m_nRedrawAll = 0;
    m_view.InvalidateSimulationView();
    EXPECT_EQ(m_view.m_nRedrawAll, 1); // the first step shows everything once
    m_view.m_rects.clear();
    m_view.InvalidateSimulationView();
    EXPECT_TRUE(m_view.m_rects.empty()); // nothing changed

    auto* lamp = dynamic_cast<CTerminalObj*>(second);
    ASSERT_NE(lamp, nullptr);
    lamp->SetState(lamp->GetState() == 0 ? 1 : 0);
    m_view.InvalidateSimulationView();
    EXPECT_EQ(m_view.m_nRedrawAll, 1);
    ASSERT_FALSE(m_view.m_rects.empty());
    const CRect secondOnScreen = second->GetObjRect().Normalized();
    const CRect firstOnScreen = first->GetObjRect().Normalized();
    for (const CRect& r : m_view.m_rects) {
        const QRect q(r.left, r.top, r.Width(), r.Height());
        EXPECT_FALSE(q.intersects(QRect(OnScreen(CPoint(firstOnScreen.left, firstOnScreen.top)),
                                        OnScreen(CPoint(firstOnScreen.right, firstOnScreen.bottom)))));
    }
    const CRect& r = m_view.m_rects.front();
    EXPECT_TRUE(QRect(r.left, r.top, r.Width(), r.Height())
                    .contains(QRect(OnScreen(CPoint(secondOnScreen.left, secondOnScreen.top)),
                                    OnScreen(CPoint(secondOnScreen.right, secondOnScreen.bottom)))));

    // The engine's call after the run ended (through the view the engine knows) shows everything.
    m_doc.SetSimulating(0);
    ISimView& engineView = m_view;
    engineView.InvalidateSimulationView();
    EXPECT_EQ(m_view.m_nRedrawAll, 2);
}

// A plain object that counts how often a paint draws it.
class CDrawCountingObj : public CObj {
public:
    void Draw(QPainter&, IRealView*) override { ++m_nDrawn; }
    int m_nDrawn = 0;
};

TEST_F(RealView, AStepThatChangesManyPartsRepaintsThemAloneAndGivesTheFullRepaintsPicture)
{
    Zoom(0.5f);
    m_view.ScrollToDevicePosition(CPoint(0, 0));
    // Lamps along the window's edges, each a little lower than the one before; in the middle,
    // between them, an object no step changes.
    std::vector<CPoint> places;
    for (int k = 0; k < 5; ++k) {
        places.emplace_back(20 + 400 * k, 20 + 15 * k);
        places.emplace_back(20 + 400 * k, 1400 + 15 * k);
    }
    for (int k = 0; k < 2; ++k) {
        places.emplace_back(20, 470 + 450 * k + 7 * k);
        places.emplace_back(1620, 490 + 450 * k);
    }
    std::vector<CTerminalObj*> lamps;
    for (const CPoint& at : places) {
        auto* lamp = dynamic_cast<CTerminalObj*>(AddPart(kRealViewGreenLamp, at));
        ASSERT_NE(lamp, nullptr);
        lamps.push_back(lamp);
    }
    auto counting = std::make_unique<CDrawCountingObj>();
    counting->MoveTo(CRect(900, 800, 940, 840), 0);
    auto* middle = static_cast<CDrawCountingObj*>(m_doc.AddRootObject(std::move(counting)));
    const CSize client = m_view.GetClientExtent();
    QImage shown(client.cx, client.cy, QImage::Format_RGB32);
    m_doc.LayOutLabels();
    m_doc.SetSimulating(1);
    m_view.InvalidateSimulationView();
    {
        QPainter painter(&shown);
        m_view.PaintRegion(painter, m_view.TakeDirtyRegion());
    }
    ASSERT_GT(middle->m_nDrawn, 0);
    middle->m_nDrawn = 0;

    for (CTerminalObj* lamp : lamps)
        lamp->SetState(lamp->GetState() == 0 ? 1 : 0);
    m_view.InvalidateSimulationView();
    const QRegion dirty = m_view.TakeDirtyRegion();
    // The fourteen parts with their labels make a region of many pieces.
    ASSERT_GT(dirty.rectCount(), 32);
    {
        QPainter painter(&shown);
        m_view.PaintRegion(painter, dirty);
    }
    EXPECT_EQ(middle->m_nDrawn, 0);
    QImage full(client.cx, client.cy, QImage::Format_RGB32);
    {
        QPainter painter(&full);
        m_view.PaintRegion(painter, QRegion(0, 0, client.cx, client.cy));
    }
    EXPECT_EQ(shown, full);
    m_doc.SetSimulating(0);
}

// ---- Clicks hit what is drawn ----

TEST_F(RealView, AClickOnACentredPageSelectsThePartDrawnThere)
{
    // At a quarter the page is narrower and lower than the window: it is centred on both axes.
    Zoom(0.25f);
    CObj* lamp = AddPart(kRealViewGreenLamp, CPoint(800, 600));
    const CRect r = lamp->GetObjRect().Normalized();
    const QPoint at = OnScreen(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    ASSERT_GT(m_view.GetPageOrigin().x, 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), m_view.viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), m_view.viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_view.viewport(), &release);
    EXPECT_EQ(m_view.GetCommand().GetSelection(), std::vector<CObj*>{lamp});
}

// The fault: every paint laid the labels out first, so painting a part that had not made its labels
// yet added them to the drawing: what a paint left differed from what the last edit stored.
TEST_F(RealView, APaintChangesNoByteOfTheDrawing)
{
    Zoom(1.0f);
    m_view.ScrollToDevicePosition(CPoint(0, 0));
    AddPart(kRealViewGreenLamp, CPoint(200, 200));
    AddPart(kRealViewGreenLamp, CPoint(260, 200));
    const std::vector<std::uint8_t> before = m_doc.StoreToBytes();
    RenderScreen();
    const CSize client = m_view.GetClientExtent();
    QImage image(client.cx, client.cy, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        m_view.PaintRegion(painter, QRegion(0, 0, client.cx, client.cy));
        m_view.PaintRegion(painter, QRegion(150, 150, 80, 60));
    }
    RenderPrinted();
    EXPECT_TRUE(m_doc.StoreToBytes() == before);
}

TEST_F(RealView, RepaintingWhatAStepChangedGivesTheSamePictureAsAFullRepaint)
{
    Zoom(1.0f);
    m_view.ScrollToDevicePosition(CPoint(0, 0));
    std::vector<CTerminalObj*> lamps;
    for (int x : {100, 300, 500}) {
        auto* lamp = dynamic_cast<CTerminalObj*>(AddPart(kRealViewGreenLamp, CPoint(x, 100)));
        ASSERT_NE(lamp, nullptr);
        ASSERT_FALSE(lamp->Devices().empty());
        lamp->SetHideInternalCircuit(0);
        lamp->SetSimulating(1);
        lamps.push_back(lamp);
    }
    const CSize client = m_view.GetClientExtent();
    QImage shown(client.cx, client.cy, QImage::Format_RGB32);
    // Laid out and painted once before the run, as an open drawing is.
    m_doc.LayOutLabels();
    {
        QPainter painter(&shown);
        m_view.PaintRegion(painter, QRegion(0, 0, client.cx, client.cy));
    }
    m_doc.SetSimulating(1);
    m_view.InvalidateSimulationView();
    {
        QPainter painter(&shown);
        m_view.PaintRegion(painter, m_view.TakeDirtyRegion());
    }
    const QImage before = shown;

    // The middle lamp's device is energised: its symbol turns red.
    CCircuitObj& device = lamps[1]->Devices().front()->GetCircuitObj();
    device.SetInPath(1);
    device.SetPowered(1);
    m_view.InvalidateSimulationView();
    const QRegion dirty = m_view.TakeDirtyRegion();
    ASSERT_FALSE(dirty.isEmpty());
    EXPECT_LT(dirty.boundingRect().width(), client.cx / 2);
    {
        QPainter painter(&shown);
        m_view.PaintRegion(painter, dirty);
    }
    QImage full(client.cx, client.cy, QImage::Format_RGB32);
    {
        QPainter painter(&full);
        m_view.PaintRegion(painter, QRegion(0, 0, client.cx, client.cy));
    }
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, full);
    for (CTerminalObj* lamp : lamps)
        lamp->SetSimulating(0);
    m_doc.SetSimulating(0);
}
