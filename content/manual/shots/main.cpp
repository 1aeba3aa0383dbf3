// Takes the screenshots of the user manual from the program's own windows:
//   zarvo_manualshots <install folder> <output folder>
// It starts the real application off screen, opens the self-holding practice example, and grabs
// what a learner sees at each step the manual describes: the main window, the new-file choice, the
// element palette, an element's property dialog, a wire being drawn, the running circuit, the
// timing chart, a project with its parts list and the schematic window's file menu; then, in the
// wiring window, the parts palette, parts dropped from it, a wire under way in connect mode, the
// self-holding and overload exercises running and a loose wire found by the wire check. Each picture is
// written as "<name>.png" (no alpha channel, so the PDF holds one image per picture). Any step that
// does not come about fails the run with a message, so the manual never shows a stale or empty
// picture.
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "app/project/CNewFileDlg.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "app/partlist/cPartListView.h"
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/CElementPropertyDlg.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/process/CRecordingLauncher.h"
#include "platform/settings/CSettings.h"
#include "platform/ui/CFrameBase.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/ui/CCircuitView.h"
#include "schematic/ui/CDrawTool.h"
#include "app/CLearningAids.h"
#include "platform/ui/CCommandRouter.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/parts/CPartKind.h"

#include <QApplication>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidgetItemIterator>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabWidget>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class CManualShots {
public:
    CManualShots(std::string install, QString out) : m_strInstall(std::move(install)), m_out(std::move(out)) {}

    bool Run();

private:
    bool Fail(const char* what)
    {
        std::fprintf(stderr, "zarvo_manualshots: %s\n", what);
        return false;
    }
    bool Save(const QPixmap& pixmap, const char* name);
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // The drawing window just opened, once the drawing area has made it current: on a busy
    // machine the windows closed before it may still be going away after a few rounds of events.
    template <class Frame> Frame* OpenedWindow()
    {
        for (int round = 0; round < 300; ++round) {
            if (auto* window = dynamic_cast<Frame*>(m_pFrame->GetActiveChild()))
                return window;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        return nullptr;
    }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pFrame->SendMessage(ZarvoMsg::Timer, CMainFrame::kSimulationTimer, 0);
        Settle();
    }
    CElectricObj* Find(const std::string& name, std::int32_t category) const;
    // The viewport rectangle around every object of the drawing, with a margin.
    QRect DrawingArea(int margin) const;
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton);

    bool ShotMainWindow();
    bool ShotNewFile();
    bool ShotPalette();
    bool ShotProperty();
    bool ShotWire();
    bool ShotRunAndChart();
    bool ShotFileMenu();
    bool ShotProject();

    // ---- The wiring window ----
    bool OpenReal(const std::string& path);
    QPoint RealClient(CPoint page) const
    {
        return m_pRealView->GetScreenTransform().map(QPointF(page.x, page.y)).toPoint();
    }
    void RealMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons);
    void RealClick(QPoint at)
    {
        RealMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        RealMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // The middle of the part's first operating spot, in the viewport.
    QPoint RealSpot(CPartKind* part) const;
    // Presses the part's operating spot, lets the clock run, and releases it.
    void RealPress(CPartKind* part, int ticks);
    CPartKind* RealPart(const std::string& name) const;
    CPartKind* RealDrop(const char* paletteText, CPoint page);
    bool RealMenu(std::uint32_t command);
    // The viewport rectangle around the parts and wires, with a margin.
    QRect RealArea(int margin) const;
    static CPoint RealTerminal(CPartKind* part, int device, int terminal)
    {
        return part->Devices()[static_cast<std::size_t>(device)]->GetCircuitObj().GetTerminal(terminal)->GetPosition();
    }
    bool ShotRealBuild();
    bool ShotRealRun();
    bool ShotRealTrip();

    std::string m_strInstall;
    QString m_out;
    QTemporaryDir m_scratch;
    std::unique_ptr<CSimulatorApp> m_pApp;
    CScriptedPrompt* m_pPrompt = nullptr; // the application's, answering its questions
    CMainFrame* m_pFrame = nullptr;
    CCircuitView* m_pView = nullptr;
    CRealView* m_pRealView = nullptr;
    CRealDoc* m_pRealDoc = nullptr;
};

bool CManualShots::Save(const QPixmap& pixmap, const char* name)
{
    if (pixmap.isNull() || pixmap.width() < 16 || pixmap.height() < 16)
        return Fail(name);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB888);
    const QString path = m_out + '/' + QString::fromLatin1(name) + ".png";
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "zarvo_manualshots: %s cannot be written\n", qPrintable(path));
        return false;
    }
    return true;
}

CElectricObj* CManualShots::Find(const std::string& name, std::int32_t category) const
{
    CCircuitDoc* doc = m_pView->GetCircuitDocument();
    for (CElectricObj* o = doc->GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
        if (o->GetName() == name && (category < 0 || o->GetCategory() == category))
            return o;
    return nullptr;
}

QRect CManualShots::DrawingArea(int margin) const
{
    CCircuitDoc* doc = m_pView->GetCircuitDocument();
    QRect area;
    for (CElectricObj* o = doc->GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o)) {
        const CRect r = m_pView->DocToClientRect(o->GetBoundingRect().Normalized()).Normalized();
        area = area.united(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)));
    }
    return area.adjusted(-margin, -margin, margin, margin).intersected(m_pView->viewport()->rect());
}

void CManualShots::Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    QWidget* port = m_pView->viewport();
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseMove ? Qt::NoButton : held, Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

bool CManualShots::Run()
{
    if (!m_scratch.isValid())
        return Fail("no scratch folder");
    m_pApp = std::make_unique<CSimulatorApp>();
    m_pPrompt = &m_pApp->InstallPrompt(std::make_unique<CScriptedPrompt>());
    m_pApp->SetLauncher(std::make_unique<CRecordingLauncher>());
    m_pApp->SetSettings(std::make_unique<CSettings>((m_scratch.path() + "/Zarvo.ini").toStdString()));
    m_pApp->SetInstallFolder(m_strInstall);
    if (!m_pApp->InitInstance(false))
        return Fail("the main window cannot be made");
    m_pFrame = m_pApp->GetMainFrame();
    m_pFrame->resize(1200, 760);
    m_pFrame->show();
    Settle();
    const bool ok = ShotNewFile() && ShotMainWindow() && ShotPalette() && ShotProperty() && ShotWire() &&
                    ShotRunAndChart() && ShotFileMenu() && ShotRealBuild() && ShotRealRun() && ShotRealTrip() &&
                    ShotProject();
    if (m_pFrame->IsSimulating())
        m_pFrame->OnSimulationStop();
    m_pFrame->GetMdiArea()->closeAllSubWindows();
    Settle();
    m_pApp->ExitInstance(0);
    m_pApp.reset();
    return ok;
}

bool CManualShots::ShotNewFile()
{
    CNewFileDlg dialog(m_strInstall);
    dialog.show();
    Settle();
    return Save(dialog.grab(), "new-file");
}

bool CManualShots::ShotMainWindow()
{
    m_pFrame->GetProjectHost().GetWorkspace().OpenByExtension(m_strInstall + "/Example/02_self_holding_KS.CPG");
    Settle();
    CFrameBase* child = m_pFrame->GetActiveChild();
    m_pView = child ? dynamic_cast<CCircuitView*>(child->GetActiveView()) : nullptr;
    if (!m_pView)
        return Fail("the practice example 02_self_holding_KS.CPG does not open");
    if (QMdiSubWindow* sub = m_pFrame->GetMdiArea()->activeSubWindow())
        sub->showMaximized();
    Settle();
    return Save(m_pFrame->grab(), "main-window");
}

bool CManualShots::ShotPalette()
{
    QDockWidget* pane = m_pFrame->GetPane(CMainFrame::ElementPane);
    return pane ? Save(pane->grab(), "palette") : Fail("no element pane");
}

bool CManualShots::ShotProperty()
{
    CElectricObj* contact = Find("MC", circuit::kCatContact);
    if (!contact)
        return Fail("the example has no contact named MC");
    CScriptedPrompt prompt;
    CElementPropertyDlg dialog(prompt);
    dialog.LoadFrom(*contact, nullptr);
    dialog.show();
    Settle();
    return Save(dialog.grab(), "property");
}

bool CManualShots::ShotWire()
{
    const QRect area = DrawingArea(30);
    // A wire under way to the right of the circuit: two clicks placed its corners, and the mouse,
    // moved on, pulls the next segment behind it.
    const QPoint a(area.right() - 10, area.top() + 40);
    const QPoint b(a.x(), a.y() + 90);
    const QPoint c(b.x() + 110, b.y());
    CDrawTool::SetCurrentToolId(ToolId::wire);
    for (QPoint p : {a, b}) {
        Mouse(QEvent::MouseButtonPress, p);
        Mouse(QEvent::MouseButtonRelease, p);
    }
    Mouse(QEvent::MouseMove, c);
    Settle();
    const QRect shot = area.united(QRect(a, c).adjusted(-30, -30, 40, 40)).intersected(m_pView->viewport()->rect());
    const bool ok = m_pView->GetDrawnWire() ? Save(m_pView->viewport()->grab(shot), "wire") : Fail("no wire is drawn");
    // The drawing stays as the example has it: the half-drawn wire is taken back.
    Mouse(QEvent::MouseButtonDblClick, c);
    Mouse(QEvent::MouseButtonRelease, c);
    CDrawTool::SetCurrentToolId(ToolId::select);
    m_pFrame->ExecuteCommand(ZarvoCmd::EditUndo);
    Settle();
    return ok;
}

bool CManualShots::ShotRunAndChart()
{
    CElectricObj* start = Find("PB1", -1);
    CElectricObj* coil = Find("MC", circuit::kCatCoil);
    if (!start || !coil)
        return Fail("the example has no PB1 or no coil MC");
    if (!m_pFrame->ExecuteCommand(ZarvoCmd::SimulationStart) || !m_pFrame->IsSimulating())
        return Fail("the simulation does not start");
    Tick(8);
    m_pFrame->ExecuteCommand(ZarvoCmd::TimingChart);
    Settle();
    const CRect r = start->GetSymbolRect().Normalized();
    const CPoint p = m_pView->DocToClient(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    Mouse(QEvent::MouseButtonPress, QPoint(p.x, p.y));
    Tick(6);
    Mouse(QEvent::MouseButtonRelease, QPoint(p.x, p.y));
    if (start->GetState() != 0) {
        // A toggling button keeps the position a press gave it until it is pressed again.
        Mouse(QEvent::MouseButtonPress, QPoint(p.x, p.y));
        Mouse(QEvent::MouseButtonRelease, QPoint(p.x, p.y));
    }
    Tick(12);
    if (coil->GetPowered() != 1)
        return Fail("the coil MC does not hold after START");
    if (!Save(m_pView->viewport()->grab(DrawingArea(30)), "run"))
        return false;
    QWidget* chart = m_pFrame->GetChart().GetWindow();
    if (!chart)
        return Fail("no timing chart window");
    chart->resize(760, 330);
    Tick(4);
    const bool ok = Save(chart->grab(), "chart");
    chart->hide();
    m_pFrame->ExecuteCommand(ZarvoCmd::SimulationStop);
    Settle();
    return ok;
}

bool CManualShots::ShotFileMenu()
{
    for (QAction* title : m_pFrame->menuBar()->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        QMenu* menu = title->menu();
        // The schematic window's file menu (the frame's own has no export).
        bool hasExport = false;
        for (QAction* a : menu->actions())
            hasExport = hasExport || a->text().contains(QStringLiteral("AutoCAD"));
        if (!hasExport)
            continue;
        menu->adjustSize();
        menu->ensurePolished();
        return Save(menu->grab(), "file-menu");
    }
    return Fail("no file menu with the exports");
}

bool CManualShots::ShotProject()
{
    CProjectHost& host = m_pFrame->GetProjectHost();
    CProjectWorkspace& workspace = host.GetWorkspace();
    m_pFrame->GetMdiArea()->closeAllSubWindows();
    Settle();
    const std::string folder = m_scratch.path().toStdString() + "/";
    workspace.SetNewProjectDialog([folder] {
        return std::optional(CProjectWorkspace::NewProjectFields{"실습1", folder, "자기유지 회로"});
    });
    if (!m_pFrame->ExecuteCommand(ZarvoCmd::NewProject) || !workspace.IsProjectOpen())
        return Fail("no project is made");
    // The project's first drawing becomes the practice example, so the parts list has parts.
    const std::string epj = workspace.GetProjectFilePath();
    m_pPrompt->QueueAnswer(PromptAnswer::yes); // "현재프로젝트를 닫습니다."
    workspace.CloseProject();
    m_pFrame->GetMdiArea()->closeAllSubWindows();
    Settle();
    std::error_code ec;
    std::filesystem::copy_file(m_strInstall + "/Example/02_self_holding_KS.CPG", folder + "실습1/실습1_1.CPG",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return Fail("the project's drawing cannot be replaced");
    if (workspace.LoadProject(epj) <= 0)
        return Fail("the project does not open again");
    Settle();
    workspace.OpenFromTree("실습1_1.CPG", 1);
    // The example opened for the first pictures is still listed under "ect", with the build's
    // install path; a reader's own workspace would not show it.
    cProjectTree& projectTree = host.GetTree();
    for (const std::string& text : projectTree.GetGroupTexts(cProjectTree::kEtcGroup))
        projectTree.RemoveFile(text);
    Settle();
    if (!m_pFrame->ExecuteCommand(32835 /* build the parts list */))
        return Fail("the parts list is not built");
    Settle();
    QDockWidget* tree = m_pFrame->GetPane(CMainFrame::WorkspacePane);
    QDockWidget* parts = m_pFrame->GetPane(CMainFrame::PartListPane);
    if (!tree || !parts || !parts->isVisible())
        return Fail("no project or parts-list pane");
    // The parts fill the top of the pane: the empty rest is left out.
    return Save(tree->grab(), "project") &&
           Save(parts->grab(QRect(0, 0, parts->width(), std::min(parts->height(), 190))), "part-list");
}

void CManualShots::RealMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWidget* port = m_pRealView->viewport();
    QMouseEvent event(type, QPointF(at), port->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(port, &event);
}

QPoint CManualShots::RealSpot(CPartKind* part) const
{
    return RealClient(part->Hotspots().front().m_rect.Normalized().CenterPoint());
}

void CManualShots::RealPress(CPartKind* part, int ticks)
{
    const QPoint at = RealSpot(part);
    RealMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Tick(ticks);
    RealMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    Tick(ticks);
}

CPartKind* CManualShots::RealPart(const std::string& name) const
{
    for (CObj* root : m_pRealDoc->GetTree().Roots())
        if (auto* part = dynamic_cast<CPartKind*>(root); part && part->GetDisplayName() == name)
            return part;
    return nullptr;
}

bool CManualShots::OpenReal(const std::string& path)
{
    m_pFrame->GetMdiArea()->closeAllSubWindows();
    Settle();
    m_pFrame->OpenByExtension(path);
    Settle();
    auto* window = OpenedWindow<CRealFrame>();
    if (!window)
        return false;
    window->showMaximized();
    Settle();
    m_pRealView = window->GetView();
    m_pRealDoc = window->GetDocument();
    // The whole exercise in sight: the zoom box's 50 %.
    return m_pRealView && m_pRealDoc && RealMenu(CRealFrame::kCmdZoom50);
}

CPartKind* CManualShots::RealDrop(const char* paletteText, CPoint page)
{
    auto* aids = m_pFrame->findChild<CLearningAids*>();
    cRealElementTree* tree = aids ? aids->GetPartTree() : nullptr;
    if (!tree)
        return nullptr;
    QTreeWidgetItem* item = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == QString::fromUtf8(paletteText) && cRealElementTree::KindOf(*it) != 0)
            item = *it;
    if (!item)
        return nullptr;
    // A click shows the part in the preview, from which it is dragged; the drag's own event loop
    // would wait for a hand, so its three events are sent as the drop target gets them.
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
    tree->ClickItem(item);
    std::unique_ptr<QMimeData> data(tree->GetPreview()->CreateDragMimeData());
    if (!data)
        return nullptr;
    QWidget* port = m_pRealView->viewport();
    const QPoint at = RealClient(page);
    const int before = m_pRealDoc->GetTree().GetCount();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &drop);
    Settle();
    // The view paints the new part at once, which adds its labels after it.
    const std::vector<CObj*>& roots = m_pRealDoc->GetTree().Roots();
    for (std::size_t i = std::size_t(std::max(before, 0)); i < roots.size(); ++i)
        if (auto* part = dynamic_cast<CPartKind*>(roots[i]))
            return part;
    return nullptr;
}

bool CManualShots::RealMenu(std::uint32_t command)
{
    m_pApp->GetCommandRouter().UpdateAll();
    for (QAction* title : m_pFrame->menuBar()->actions()) {
        if (!title->isVisible() || !title->menu())
            continue;
        for (QAction* a : title->menu()->actions())
            if (CCommandRouter::GetCommandId(a) == command && a->isVisible() && a->isEnabled()) {
                a->trigger();
                Settle();
                return true;
            }
    }
    return false;
}

QRect CManualShots::RealArea(int margin) const
{
    QRect area;
    for (CObj* root : m_pRealDoc->GetTree().Roots()) {
        if (!dynamic_cast<CPartKind*>(root) && !dynamic_cast<CListManager*>(root))
            continue;
        const CRect r = root->GetObjRect().Normalized();
        area = area.united(QRect(RealClient(r.TopLeft()), RealClient(r.BottomRight())));
    }
    return area.adjusted(-margin, -margin, margin, margin).intersected(m_pRealView->viewport()->rect());
}

bool CManualShots::ShotRealBuild()
{
    m_pFrame->GetMdiArea()->closeAllSubWindows();
    Settle();
    m_pFrame->GetProjectHost().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(3); });
    if (!m_pFrame->ExecuteCommand(ZarvoCmd::FileNew))
        return Fail("no new wiring drawing");
    Settle();
    auto* window = OpenedWindow<CRealFrame>();
    if (!window)
        return Fail("the new drawing is not a wiring drawing");
    window->showMaximized();
    Settle();
    m_pRealView = window->GetView();
    m_pRealDoc = window->GetDocument();
    // A source, a push button, a contactor and a lamp, dropped from the palette side by side.
    CPartKind* source = RealDrop("AC 전원RS(단상 2선식)", CPoint(100, 170));
    CPartKind* button = RealDrop("누름스위치", CPoint(260, 170));
    CPartKind* contactor = RealDrop("전자접촉기(4a1b형)", CPoint(440, 170));
    CPartKind* lamp = RealDrop("표시등(녹색)", CPoint(640, 170));
    if (!source || !button || !contactor || !lamp)
        return Fail("the parts are not dropped from the palette");
    QDockWidget* pane = m_pFrame->GetPane(CMainFrame::ElementPane);
    // The pane's "실배선" tab, with the part the last drop took shown in the preview.
    if (pane)
        for (QTabWidget* tabs : pane->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QStringLiteral("실배선"))
                    tabs->setCurrentIndex(i);
    Settle();
    if (!pane || !Save(pane->grab(), "real-palette") ||
        !Save(m_pRealView->viewport()->grab(RealArea(30)), "real-parts"))
        return false;

    // Connect mode: the first wires from terminal to terminal, and one under way.
    if (!RealMenu(CRealFrame::kCmdConnect))
        return Fail("no connect mode");
    const struct {
        CPartKind* fromPart;
        int fromDevice, fromTerminal;
        CPartKind* toPart;
        int toDevice, toTerminal;
    } wires[] = {
        {source, 0, 0, button, 1, 0},    {button, 1, 1, contactor, 3, 0}, {contactor, 3, 1, source, 0, 1},
        {source, 0, 0, contactor, 0, 0}, {contactor, 0, 3, lamp, 0, 0},
    };
    for (const auto& w : wires) {
        const QPoint a = RealClient(RealTerminal(w.fromPart, w.fromDevice, w.fromTerminal));
        const QPoint b = RealClient(RealTerminal(w.toPart, w.toDevice, w.toTerminal));
        RealClick(a);
        RealMouse(QEvent::MouseMove, b, Qt::NoButton);
        RealClick(b);
        RealMouse(QEvent::MouseButtonDblClick, b, Qt::LeftButton);
        RealMouse(QEvent::MouseButtonRelease, b, Qt::NoButton);
        Settle();
    }
    // The lamp's return: a click on its terminal, a corner below it, and the mouse on its way to S.
    const CPoint lampEnd = RealTerminal(lamp, 0, 1);
    const CPoint corner(lampEnd.x, lampEnd.y + 60);
    RealClick(RealClient(lampEnd));
    RealMouse(QEvent::MouseMove, RealClient(corner), Qt::NoButton);
    RealClick(RealClient(corner));
    const CPoint towards(RealTerminal(source, 0, 1).x + 160, corner.y);
    RealMouse(QEvent::MouseMove, RealClient(towards), Qt::NoButton);
    Settle();
    if (!Save(m_pRealView->viewport()->grab(
                  RealArea(40).united(QRect(RealClient(towards), QSize(1, 1))).adjusted(-20, -20, 20, 40)),
              "real-wire"))
        return false;
    // The wire ends short of the source: the wire check shows it.
    RealMouse(QEvent::MouseButtonDblClick, RealClient(towards), Qt::LeftButton);
    RealMouse(QEvent::MouseButtonRelease, RealClient(towards), Qt::NoButton);
    Settle();
    if (!RealMenu(CRealFrame::kCmdSelect) || !RealMenu(CRealFrame::kCmdWireCheck))
        return Fail("no wire check");
    const bool ok = Save(m_pRealView->viewport()->grab(RealArea(40)), "real-check");
    m_pPrompt->QueueAnswer(PromptAnswer::no); // "저장하시겠습니까?" on closing the unsaved drawing
    return ok;
}

bool CManualShots::ShotRealRun()
{
    if (!OpenReal(m_strInstall + "/Example/02_self_holding.RPG"))
        return Fail("the exercise 02_self_holding.RPG does not open");
    CPartKind* start = RealPart("PB1");
    CPartKind* lamp = RealPart("RL");
    if (!start || !lamp)
        return Fail("the exercise has no PB1 or RL");
    if (!RealMenu(ZarvoCmd::SimulationStart) || !m_pFrame->IsSimulating())
        return Fail("the wiring drawing does not run");
    Tick(4);
    RealPress(start, 5);
    if (lamp->GetState() != 2)
        return Fail("RL does not stay lit after PB1");
    const bool ok = Save(m_pRealView->viewport()->grab(RealArea(20)), "real-run");
    RealMenu(ZarvoCmd::SimulationStop);
    return ok;
}

bool CManualShots::ShotRealTrip()
{
    if (!OpenReal(m_strInstall + "/Example/07_overload_trip.RPG"))
        return Fail("the exercise 07_overload_trip.RPG does not open");
    CPartKind* start = RealPart("PB1");
    CPartKind* load = RealPart("PB2");
    CPartKind* relay = RealPart("THR");
    CPartKind* motor = RealPart("M");
    if (!start || !load || !relay || !motor)
        return Fail("the exercise has no PB1, PB2, THR or M");
    if (!RealMenu(CRealFrame::kCmdCurrentLabels))
        return Fail("no current labels");
    if (!RealMenu(ZarvoCmd::SimulationStart) || !m_pFrame->IsSimulating())
        return Fail("the wiring drawing does not run");
    Tick(4);
    RealPress(start, 5);
    if (motor->GetState() < 2)
        return Fail("the motor does not run after PB1");
    if (!Save(m_pRealView->viewport()->grab(RealArea(20)), "real-current"))
        return false;
    const QPoint at = RealSpot(load);
    RealMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    Tick(5);
    const bool tripped = relay->GetState() == 2;
    const bool ok = tripped ? Save(m_pRealView->viewport()->grab(RealArea(20)), "real-trip")
                            : Fail("the thermal relay does not trip");
    RealMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    Tick(2);
    RealMenu(ZarvoCmd::SimulationStop);
    RealMenu(CRealFrame::kCmdCurrentLabels);
    m_pFrame->GetMdiArea()->closeAllSubWindows();
    Settle();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zarvo_manualshots <install folder> <output folder>\n");
        return 2;
    }
    // Off screen, silent and with settings of its own: the build machine has no display, no sound
    // and no user whose settings the program may change.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zarvo"));
    app.setOrganizationName(QStringLiteral("Zarvo Software"));
    if (!std::filesystem::is_directory(argv[2]) && !std::filesystem::create_directories(argv[2])) {
        std::fprintf(stderr, "zarvo_manualshots: %s cannot be made\n", argv[2]);
        return 1;
    }
    CManualShots shots(argv[1], QString::fromLocal8Bit(argv[2]));
    return shots.Run() ? 0 : 1;
}
