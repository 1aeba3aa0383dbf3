// Takes the screenshots of the user manual from the program's own windows:
//   zarvo_manualshots <install folder> <output folder>
// It starts the real application off screen, opens the self-holding practice example, and grabs
// what a learner sees at each step the manual describes: the main window, the new-file choice, the
// element palette, an element's property dialog, a wire being drawn, the running circuit, the
// timing chart, a project with its parts list and the schematic window's file menu. Each picture is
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

#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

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

    std::string m_strInstall;
    QString m_out;
    QTemporaryDir m_scratch;
    std::unique_ptr<CSimulatorApp> m_pApp;
    CScriptedPrompt* m_pPrompt = nullptr; // the application's, answering its questions
    CMainFrame* m_pFrame = nullptr;
    CCircuitView* m_pView = nullptr;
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
                    ShotRunAndChart() && ShotFileMenu() && ShotProject();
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
