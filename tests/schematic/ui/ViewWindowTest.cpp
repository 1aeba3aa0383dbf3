// The schematic view inside its windows: the active drawing window alone marks its selection, every
// zoom command shows its percentage in the toolbar's box, a delete repaints the handles it leaves,
// and the right-click menu's commands reach the main window when neither frame nor view takes them.
#include "ViewTestSupport.h"

#include "platform/doc/CCmdTarget.h"
#include "platform/doc/CommandIds.h"
#include "platform/ui/CFrameBase.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QTimer>

using namespace view_test;

namespace {

using ViewWindow = CViewFixture;

// Regression: a view was never made inactive, so with two drawings open both showed their
// selection marks.
TEST_F(ViewWindow, OnlyTheActiveDrawingWindowMarksItsSelection)
{
    QMdiArea area;
    area.resize(800, 600);
    CUndoManager undo;
    std::vector<std::unique_ptr<CCircuitDoc>> docs;
    std::vector<CCircuitView*> views;
    std::vector<CFrameBase*> frames;
    for (int i = 0; i < 2; ++i) {
        docs.push_back(std::make_unique<CCircuitDoc>(&undo));
        auto* view = new CCircuitView;
        view->AttachDocument(docs.back().get());
        auto* frame = new CFrameBase;
        frame->SetView(view);
        area.addSubWindow(frame);
        frame->show();
        views.push_back(view);
        frames.push_back(frame);
    }
    area.show();
    area.setActiveSubWindow(frames[0]);
    EXPECT_TRUE(views[0]->IsActiveView());
    EXPECT_FALSE(views[1]->IsActiveView());
    area.setActiveSubWindow(frames[1]);
    EXPECT_FALSE(views[0]->IsActiveView());
    EXPECT_TRUE(views[1]->IsActiveView());
    area.closeAllSubWindows();
    QApplication::processEvents();
}

class CZoomTextHost : public CTestHost {
public:
    void SetZoomText(int percent) override { m_shown.push_back(percent); }
    std::vector<int> m_shown;
};

// Regression: the fixed zoom commands left the zoom box showing the percentage before them.
TEST_F(ViewWindow, FixedZoomCommandsShowTheirPercentageInTheZoomBox)
{
    CZoomTextHost host;
    SetSchematicHost(&host);
    const struct {
        std::uint32_t command;
        int percent;
    } cases[] = {{32799, 400}, {32800, 200}, {32801, 150}, {32802, 100}, {32803, 75}, {32804, 50}, {32805, 25}};
    for (const auto& c : cases) {
        host.m_shown.clear();
        EXPECT_TRUE(m_view->OnCmdMsg(c.command));
        ASSERT_FALSE(host.m_shown.empty()) << c.percent;
        EXPECT_EQ(host.m_shown.back(), c.percent);
        EXPECT_EQ(m_view->GetZoomPercent(), c.percent);
    }
    host.m_shown.clear();
    EXPECT_TRUE(m_view->OnCmdMsg(ZarvoCmd::ZoomIn));
    ASSERT_FALSE(host.m_shown.empty());
    EXPECT_EQ(host.m_shown.back(), 50);
    SetSchematicHost(&m_host);
}

// The delete command (the Del accelerator of the main window) repaints all it leaves: what the view
// asks to repaint after the delete, painted over the picture before it, gives the picture of the
// drawing without the deleted objects, handle dots included.
TEST_F(ViewWindow, DeleteRepaintsEverythingItsSelectionMarked)
{
    const QSize size = Port()->size();
    auto full = [&] {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        m_view->PaintRegion(painter, QRegion(QRect(QPoint(0, 0), size)));
        return image;
    };
    CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
    box->SetLabelRect(CRect(100, 200, 160, 215));
    AddWire({CPoint(300, 300), CPoint(500, 300), CPoint(500, 400)});
    m_view->SelectAll();
    QImage screen = full();
    m_view->TakeDirtyRegion();
    ASSERT_TRUE(m_view->OnCmdMsg(ZarvoCmd::EditDelete));
    ASSERT_EQ(ObjectCount(), 0u);
    {
        QPainter painter(&screen);
        m_view->PaintRegion(painter, m_view->TakeDirtyRegion());
    }
    const QImage expected = full();
    int stale = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            stale += screen.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(stale, 0);
}

// Regression: zoomed in, the marks of a selected element reach further past its symbol than the
// few pixels the view repainted around it, so Delete left parts of the marks on the screen. Each
// zoom and scroll, with one element or everything selected: the area the view asks to repaint
// after the delete holds every pixel the delete changes.
TEST_F(ViewWindow, DeleteRepaintsTheSelectionMarksOfAZoomedInView)
{
    const QSize size = Port()->size();
    auto full = [&] {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        m_view->PaintRegion(painter, QRegion(QRect(QPoint(0, 0), size)));
        return image;
    };
    const struct {
        float scale;
        CPoint scroll;
        bool all;
    } cases[] = {{1.0f, CPoint(0, 0), false},     {1.75f, CPoint(0, 0), false},   {2.0f, CPoint(37, 51), false},
                 {4.0f, CPoint(250, 230), false}, {4.0f, CPoint(250, 230), true}, {0.5f, CPoint(0, 0), true}};
    for (const auto& c : cases) {
        CElectricObj* box = AddBox(CRect(100, 100, 190, 190));
        box->SetLabelRect(CRect(100, 200, 160, 215));
        box->SetName("RL");
        AddWire({CPoint(130, 260), CPoint(300, 260), CPoint(300, 330)});
        m_view->SetZoomScale(c.scale);
        m_view->ZoomBy(nullptr, 1.0f);
        m_view->ScrollToPosition(c.scroll);
        if (c.all)
            m_view->SelectAll();
        else
            m_view->Select(box, false);
        QImage screen = full();
        m_view->TakeDirtyRegion();
        ASSERT_TRUE(m_view->OnCmdMsg(ZarvoCmd::EditDelete));
        ASSERT_EQ(ObjectCount(), c.all ? 0u : 1u);
        const QRegion dirty = m_view->TakeDirtyRegion();
        {
            QPainter painter(&screen);
            m_view->PaintRegion(painter, dirty);
        }
        const QImage expected = full();
        int stale = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                stale += screen.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(stale, 0) << "zoom " << c.scale << (c.all ? ", everything selected" : ", one element");
        m_view->SelectAll();
        m_view->DeleteSelection();
    }
}

// A main window that takes the element description command, as the program's main frame does.
class CDescribingMainWindow : public QMainWindow, public CCmdTarget {
public:
    CDescribingMainWindow()
    {
        OnCommand(33054, [this] { ++m_nDescribed; });
    }
    int m_nDescribed = 0;
};

// Regression: "요소설명" of the right-click menu went only to the drawing's frame and view, so the
// main window, which owns the description window, never heard of it.
TEST_F(ViewWindow, ObjectMenuDescriptionReachesTheMainWindow)
{
    CDescribingMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(900, 700);
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    auto* view = new CCircuitView;
    view->SetScreenDpi(96, 96);
    view->AttachDocument(&doc);
    auto* frame = new CFrameBase;
    frame->SetView(view);
    area->addSubWindow(frame);
    frame->resize(600, 500);
    main.show();
    frame->show();
    view->SetZoomScale(1.0f);
    view->ZoomBy(nullptr, 1.0f);
    view->ScrollToPosition(CPoint(0, 0));
    auto element = std::make_unique<CElectricObj>();
    element->SetCategory(8);
    element->SetDocument(&doc);
    element->AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(0, 0, 90, 90)));
    element->SetSymbolRect(CRect(100, 100, 190, 190));
    doc.AddObject(std::move(element));

    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->data().toUInt() == 33054u)
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(140, 140);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    EXPECT_EQ(main.m_nDescribed, 1);
    area->closeAllSubWindows();
    QApplication::processEvents();
}

} // namespace
