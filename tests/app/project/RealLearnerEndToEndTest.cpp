// The learner's whole round with a wiring drawing, through the application's own widgets: a new
// drawing from File New, four parts dragged from the palette, six wires drawn with the connect
// tool by clicks on the terminals, a run in which a press on the push button pulls the contactor in
// and lights the lamp on its contact, and a release that drops both out, then save, close and
// reopen, where a second save of the reopened drawing gives the same bytes.
//
// The mouse events are sent to the view's viewport as the window system delivers them there; the
// drag from the palette is the preview's own payload (after a click on the palette item) taken
// into the view by a drag enter, move and drop, because a real drag would block in its own event
// loop. The commands (File New, the connect and select tools, the run's start and stop, Save) are
// the visible menu entries, triggered; the clock's tick is the main frame's timer message, as its
// timer sends it, and the file dialog and the save question are scripted.
#include "app/CDocumentGroups.h"
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "model/CircuitCodes.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CCommandRouter.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <fstream>
#include <iterator>
#include <memory>

namespace {
class RealLearnerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, settingsDir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1280, 1024);
        // The new-file dialog's third entry is the wiring drawing.
        frame->GetProjectHost().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(3); });
    }
    void TearDown() override
    {
        if (frame && frame->IsSimulating())
            frame->OnSimulationStop();
    }

    // The palette item with the text, clicked as the learner clicks it, then dragged from the
    // preview and dropped at the client point of the view.
    CPartKind* DragFromPalette(const char* text, QPoint at)
    {
        const std::unique_ptr<QMimeData> data = PickWiringPalettePart(*frame, text);
        if (!data)
            return nullptr;
        QWidget* port = view->viewport();
        const std::size_t before = Objects().size();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &drop);
        const std::vector<CObj*> after = Objects();
        if (after.size() != before + 1)
            return nullptr;
        return dynamic_cast<CPartKind*>(after.back());
    }
    // The drawing's objects but the labels its parts lay out beside them.
    std::vector<CObj*> Objects() const { return realedittest::WithoutPartLabels(document->GetTree().Roots()); }

    // The visible menu entry that sends the command, picked as the learner picks it.
    bool PickMenuEntry(std::uint32_t command) { return PickMainMenuEntry(app, *frame, command); }
    // Where a page point lies in the view's viewport.
    QPoint ClientOf(CPoint page) const { return view->GetScreenTransform().map(QPointF(page.x, page.y)).toPoint(); }
    static CPoint TerminalOf(CPartKind* part, int device, int terminal)
    {
        return WiringTerminalOf(part, device, terminal);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        SendMouseTo(view->viewport(), type, at, buttons);
    }
    void Click(QPoint at) { ClickAt(view->viewport(), at); }
    // A wire in connect mode: a click on the first terminal, the mouse to the second, a click and a
    // double click there, as the learner ends a wire.
    void DrawWire(CPoint from, CPoint to)
    {
        const QPoint a = ClientOf(from);
        const QPoint b = ClientOf(to);
        ASSERT_TRUE(view->viewport()->rect().contains(a) && view->viewport()->rect().contains(b));
        Click(a);
        Mouse(QEvent::MouseMove, b, Qt::NoButton);
        Click(b);
        Mouse(QEvent::MouseButtonDblClick, b, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, b, Qt::NoButton);
    }
    // The middle of the part's operating spot.
    QPoint OperatingSpot(CPartKind* part) const
    {
        const CRect spot = part->Hotspots().front().m_rect.Normalized();
        return ClientOf(CPoint((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2));
    }
    void Step(int times)
    {
        for (int i = 0; i < times; ++i)
            frame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
    }
    static bool Pulled(CPartKind* part)
    {
        for (ICirDevice* d : part->Devices())
            if (d->GetCircuitObj().GetCategory() == circuit::kCatCoil && d->GetCircuitObj().GetPowered() != 0)
                return true;
        return false;
    }
    static bool Lit(CPartKind* lamp) { return lamp->GetState() == 2; }
    static std::vector<char> Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    QTemporaryDir settingsDir; // outlives the application, which writes its settings when it ends
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    CRealView* view = nullptr;
    CRealDoc* document = nullptr;
    QTemporaryDir dir;
};
} // namespace

TEST_F(RealLearnerEndToEnd, BuildsRunsSavesAndReopensALampSwitchedByAContactor)
{
    ASSERT_TRUE(PickMenuEntry(ZarvoCmd::FileNew));
    auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(window, nullptr);
    window->showMaximized();
    QApplication::processEvents();
    view = window->GetView();
    document = window->GetDocument();
    ASSERT_NE(view, nullptr);

    // Source, push button, contactor and lamp side by side along the top of the page.
    CPartKind* source = DragFromPalette("AC 전원RS(단상 2선식)", ClientOf(CPoint(100, 170)));
    CPartKind* button = DragFromPalette("누름스위치", ClientOf(CPoint(260, 170)));
    CPartKind* contactor = DragFromPalette("전자접촉기(4a1b형)", ClientOf(CPoint(440, 170)));
    CPartKind* lamp = DragFromPalette("표시등(녹색)", ClientOf(CPoint(640, 170)));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(contactor, nullptr);
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(Objects().size(), 4u);

    // The connect tool (command 32934), then the two circuits: R through the button's make contact
    // to the contactor's coil and back to S; R through a main pole of the contactor to the lamp
    // and back to S.
    ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdConnect));
    ASSERT_EQ(document->GetToolMode(), CRealDoc::kToolConnect);
    const struct {
        CPartKind* fromPart;
        int fromDevice, fromTerminal;
        CPartKind* toPart;
        int toDevice, toTerminal;
    } wires[] = {
        {source, 0, 0, button, 1, 0},    {button, 1, 1, contactor, 3, 0}, {contactor, 3, 1, source, 0, 1},
        {source, 0, 0, contactor, 0, 0}, {contactor, 0, 3, lamp, 0, 0},   {lamp, 0, 1, source, 0, 1},
    };
    for (const auto& w : wires) {
        const CPoint from = TerminalOf(w.fromPart, w.fromDevice, w.fromTerminal);
        const CPoint to = TerminalOf(w.toPart, w.toDevice, w.toTerminal);
        const int before = document->GetTree().GetCount();
        DrawWire(from, to);
        ASSERT_EQ(document->GetTree().GetCount(), before + 1);
        auto* wire = dynamic_cast<CListManager*>(document->GetTree().GetLastObject());
        ASSERT_NE(wire, nullptr);
        // Both ends pinned to the terminals they were drawn to.
        ASSERT_NE(wire->GetConductor(), nullptr);
        EXPECT_EQ(wire->GetConductor()->GetTerminal(0)->GetPosition(), from);
        EXPECT_EQ(wire->GetConductor()->GetTerminal(1)->GetPosition(), to);
    }
    ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdSelect));

    // The run: nothing moves until the button is pressed.
    ASSERT_TRUE(PickMenuEntry(ZarvoCmd::SimulationStart));
    ASSERT_TRUE(frame->IsSimulating());
    Step(3);
    EXPECT_FALSE(Pulled(contactor));
    EXPECT_FALSE(Lit(lamp));
    const QPoint spot = OperatingSpot(button);
    ASSERT_TRUE(view->viewport()->rect().contains(spot));
    Mouse(QEvent::MouseButtonPress, spot, Qt::LeftButton);
    Step(3);
    EXPECT_TRUE(Pulled(contactor));
    EXPECT_TRUE(Lit(lamp));
    Mouse(QEvent::MouseButtonRelease, spot, Qt::NoButton);
    Step(3);
    EXPECT_FALSE(Pulled(contactor));
    EXPECT_FALSE(Lit(lamp));
    ASSERT_TRUE(PickMenuEntry(ZarvoCmd::SimulationStop));
    ASSERT_FALSE(frame->IsSimulating());

    // Save from the wiring File menu: the file dialog of the new drawing, scripted (the command
    // itself is the answer, nothing else is asked); close; reopen.
    const std::string path = dir.filePath("lamp.RPG").toStdString();
    prompt->QueuePath(path);
    ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdSave));
    EXPECT_EQ(prompt->GetPendingAnswers(), 0u);
    ASSERT_FALSE(document->IsModified());
    ASSERT_TRUE(window->close());
    QApplication::processEvents();
    EXPECT_TRUE(frame->GetDocumentGroups().m_reals.GetItems().empty());

    prompt->Clear();
    frame->OpenByExtension(path);
    auto* reopened = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(prompt->GetCount(), 0u);
    EXPECT_EQ(realedittest::WithoutPartLabels(reopened->GetDocument()->GetTree().Roots()).size(), 10u);
    const std::string again = dir.filePath("again.RPG").toStdString();
    prompt->QueuePath(again);
    ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdSaveAs));
    EXPECT_EQ(prompt->GetPendingAnswers(), 0u);
    const std::vector<char> first = Bytes(path);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == Bytes(again));
}
