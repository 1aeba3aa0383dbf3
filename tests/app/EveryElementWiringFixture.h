#pragma once
// The teacher's bench for the wiring palette: the program started with its own settings, a new
// wiring drawing per case, parts dropped from the palette by their names and rated in their
// properties, terminals joined with the connect tool, and a run stepped on the main frame's clock
// with the timing chart open; what the labels, the chart and the messages say is read back.
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/chart/CChartMain.h"
#include "app/chart/CTimingChartModel.h"
#include "app/project/CAppRealFrameHost.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "platform/doc/CScriptedPrompt.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "platform/ui/CCommandRouter.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/editor/ui/cRealElementTree.h"
#include "wiring/editor/ui/cRealElementView.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"
#include "wiring/parts/CPartKind.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The teacher's entries in a part's properties; a negative value keeps the palette's.
struct SRatings {
    double power = -1;
    double maxCurrent = -1;
    double maxVoltage = -1;
    double voltage = -1; // a supply's
    double setting = -1; // a timer's seconds, a counter's preset, a temperature relay's degrees
};

class EveryElementWiring : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, settingsDir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1600, 1200);
        frame->show();
        // The new-file dialog's third entry is the wiring drawing.
        frame->GetProjectHost().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(3); });
    }
    void TearDown() override
    {
        if (frame && frame->IsSimulating())
            frame->OnSimulationStop();
        if (frame) {
            for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
                prompt->QueueAnswer(PromptAnswer::no);
            frame->GetMdiArea()->closeAllSubWindows();
        }
    }

    bool NewDrawing()
    {
        // The drawing of the last case goes unsaved.
        for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
            prompt->QueueAnswer(PromptAnswer::no);
        frame->GetMdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        prompt->Clear();
        if (!frame->ExecuteCommand(ZarvoCmd::FileNew))
            return false;
        window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        if (!window)
            return false;
        window->showMaximized();
        QApplication::processEvents();
        view = window->GetView();
        document = window->GetDocument();
        document->GetTree().ShowCurrentLabels(1);
        document->GetTree().ShowVoltageLabels(1);
        return view && document;
    }
    QPoint ClientOf(CPoint page) const { return view->GetScreenTransform().map(QPointF(page.x, page.y)).toPoint(); }

    // The palette item with the display name, clicked, dragged from the preview and dropped at the
    // page point; then named and rated in its properties.
    CPartKind* Drop(const char* text, CPoint at, const std::string& name, const SRatings& r = {})
    {
        const std::unique_ptr<QMimeData> data = PickWiringPalettePart(*frame, text);
        if (!data)
            return nullptr;
        QWidget* port = view->viewport();
        const QPoint client = ClientOf(at);
        if (!port->rect().contains(client))
            return nullptr;
        const int before = document->GetTree().GetCount();
        QDragEnterEvent enter(client, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &enter);
        QDragMoveEvent move(client, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QDropEvent drop(QPointF(client), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &drop);
        if (document->GetTree().GetCount() <= before)
            return nullptr;
        CPartKind* part = nullptr;
        for (CObj* o : document->GetTree().Roots())
            if (auto* p = dynamic_cast<CPartKind*>(o))
                part = p; // the last part is the one just dropped
        if (!part)
            return nullptr;
        CObjInfo info = part->Info();
        info.SetName(name);
        if (r.power >= 0)
            info.SetPower(r.power);
        if (r.maxCurrent >= 0)
            info.SetMaxCurrent(r.maxCurrent);
        if (r.maxVoltage >= 0)
            info.SetMaxVoltage(r.maxVoltage);
        if (r.voltage >= 0)
            info.SetPresentVoltage(r.voltage);
        if (r.setting >= 0)
            info.SetSetValue(r.setting);
        part->SetInfo(info);
        return part;
    }
    // A part the palette does not offer, made by its kind as a parts list read from a workbook makes
    // it, centred on the page point, named and rated.
    CPartKind* PlaceKind(int kind, CPoint centre, const std::string& name)
    {
        auto* kinds = dynamic_cast<IPartKindFactory*>(&document->GetFactory());
        std::unique_ptr<CObj> made = kinds ? kinds->CreatePart(kind, 1, 1) : nullptr;
        auto* part = dynamic_cast<CPartKind*>(made.get());
        if (!part)
            return nullptr;
        const CRect picture = part->GetObjRect();
        const int left = centre.x - picture.Width() / 2, top = centre.y - picture.Height() / 2;
        part->MoveTo(CRect(left, top, left + picture.Width(), top + picture.Height()), 0);
        CObjInfo info = part->Info();
        info.SetName(name);
        part->SetInfo(info);
        document->AddRootObject(std::move(made));
        return part;
    }
    static CPoint TerminalOf(CPartKind* part, int device, int terminal)
    {
        return WiringTerminalOf(part, device, terminal);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        SendMouseTo(view->viewport(), type, at, buttons);
    }
    void Click(QPoint at) { ClickAt(view->viewport(), at); }
    // The visible menu entry that sends the command, picked as the learner picks it.
    bool PickMenuEntry(std::uint32_t command) { return PickMainMenuEntry(app, *frame, command); }
    void ConnectTool() { ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdConnect)); }
    // A wire drawn with the connect tool from one terminal to another, as the learner ends it: a
    // click on each and a double click on the second.
    void Wire(CPartKind* a, int deviceA, int terminalA, CPartKind* b, int deviceB, int terminalB, int detour = 0)
    {
        ASSERT_TRUE(a && b);
        std::vector<CPoint> bends;
        if (detour != 0) {
            // Round the terminals that lie between, by two bends that far below the row.
            const CPoint f = TerminalOf(a, deviceA, terminalA), t = TerminalOf(b, deviceB, terminalB);
            bends = {CPoint(f.x, f.y + detour), CPoint(t.x, f.y + detour)};
        }
        WireThrough(a, deviceA, terminalA, b, deviceB, terminalB, bends);
    }
    // The same, with a click on each bend (page points) between the two terminals.
    void WireThrough(CPartKind* a, int deviceA, int terminalA, CPartKind* b, int deviceB, int terminalB,
                     const std::vector<CPoint>& bends)
    {
        ASSERT_TRUE(a && b);
        ASSERT_EQ(document->GetToolMode(), CRealDoc::kToolConnect);
        const QPoint from = ClientOf(TerminalOf(a, deviceA, terminalA));
        const QPoint to = ClientOf(TerminalOf(b, deviceB, terminalB));
        ASSERT_TRUE(view->viewport()->rect().contains(from) && view->viewport()->rect().contains(to));
        const int before = document->GetTree().GetCount();
        Click(from);
        for (const CPoint& page : bends) {
            const QPoint bend = ClientOf(page);
            Mouse(QEvent::MouseMove, bend, Qt::NoButton);
            Click(bend);
        }
        Mouse(QEvent::MouseMove, to, Qt::NoButton);
        Click(to);
        Mouse(QEvent::MouseButtonDblClick, to, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
        ASSERT_EQ(document->GetTree().GetCount(), before + 1) << "a wire";
    }
    // A wire led from the first terminal straight up or down to the lane at the page height y,
    // along it, and straight on to the second terminal: clear of every other terminal when the lane
    // and the two legs are.
    void WireVia(CPartKind* a, int deviceA, int terminalA, CPartKind* b, int deviceB, int terminalB, int laneY)
    {
        ASSERT_TRUE(a && b);
        Wire(a, deviceA, terminalA, b, deviceB, terminalB, laneY - TerminalOf(a, deviceA, terminalA).y);
    }
    void StartRunWithChart()
    {
        ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdSelect));
        ASSERT_TRUE(StartPausedRunWithChart(*frame));
    }
    // A new drawing of the 220 V supply SRC, the switch S1 and the white lamp L1, the lamp wired
    // behind the switch's contact (device, from, to), and its run started: the switch and the lamp,
    // both null where the drawing could not be made.
    std::pair<CPartKind*, CPartKind*> RunSwitchBeforeLamp(const char* part, int device, int from, int to);
    void StopRun() { ASSERT_TRUE(StopRunOf(*frame)); }
    void Tick(int n) { TickClock(*frame, n); }
    // The part's own mouse reaction on a point of the operating spot with that id.
    static void Operate(CPartKind* part, int hotspot, int mode)
    {
        for (const CHotspot& h : part->Hotspots()) {
            if (h.m_nId != hotspot)
                continue;
            const CRect r = h.m_rect.Normalized();
            for (int y = r.top + 1; y < r.bottom; ++y)
                for (int x = r.left + 1; x < r.right; ++x)
                    if (const CHotspot* first = part->HotspotAt(x, y); first && first->m_nId == hotspot) {
                        part->OnMouse(1, x, y, nullptr, nullptr, mode);
                        return;
                    }
        }
        ADD_FAILURE() << "no spot " << hotspot << " on kind " << part->GetKind();
    }
    std::string Label(CPartKind* part, bool voltage)
    {
        document->LayOutLabels();
        CObjFont* label = voltage ? part->GetVoltageLabel() : part->GetCurrentLabel();
        return label ? label->GetText() : std::string("<no label>");
    }
    double Amperes(CPartKind* part)
    {
        const std::string text = Label(part, false);
        return text.empty() || text.back() != 'A' ? -1.0 : std::atof(text.c_str());
    }
    std::string Trace(const std::string& name) const { return ChartTraceText(frame->GetChart().GetModel(), name); }
    std::string Said() { return TakeMessages(*prompt); }
    static bool Runs(CPartKind* motor) { return motor->GetState() == 2 || motor->GetState() == 3; }
    // The part's property sheet opened on it alone by the window's command, `fill` typing into it,
    // then 확인; the part stays selected. True when the sheet opened.
    bool Sheet(CPartKind* part, const std::function<void(CObjPropertySheetDlg&)>& fill)
    {
        CAppRealFrameHost& host = frame->GetProjectHost().GetRealFrameHost();
        bool opened = false;
        host.SetDialogRunner([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<CObjPropertySheetDlg*>(&dialog);
            if (!sheet)
                return int(QDialog::Rejected);
            opened = true;
            fill(*sheet);
            sheet->OnOK();
            return sheet->result();
        });
        view->GetCommand().GetSelection() = {part};
        window->OnCmdMsg(CRealFrame::kCmdProperties);
        host.SetDialogRunner({});
        return opened;
    }

    QTemporaryDir settingsDir; // outlives the application, which writes its settings when it ends
    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    CRealFrame* window = nullptr;
    CRealView* view = nullptr;
    CRealDoc* document = nullptr;
};

// The label a teacher reads: hundredths of an ampere.
inline std::string AmpereText(double amperes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fA", amperes);
    return text;
}

inline constexpr const char* kSingleSupply = "AC 전원RS(단상 2선식)";
inline constexpr const char* kThreeSupply = "AC 전원RST(3상 3선식)";
inline constexpr const char* kLamp = "표시등(백색)";
inline constexpr const char* kBreaker3 = "배선용차단기(3상 3선식)";
inline constexpr const char* kToggle = "토글스위치(2단)";
inline constexpr const char* kMotor1 = "AC 단상 전동기";
inline constexpr const char* kMotor3 = "AC 3상 전동기";
inline constexpr double kWiredMotor1P220 = 750.0 / 220.0;
inline constexpr double kWiredMotor3P380 = 2200.0 / 380.0;
inline const SRatings kSupply220{-1, -1, -1, 220};

inline std::pair<CPartKind*, CPartKind*> EveryElementWiring::RunSwitchBeforeLamp(const char* part, int device, int from,
                                                                                 int to)
{
    if (!NewDrawing())
        return {};
    CPartKind* src = Drop(kSingleSupply, CPoint(120, 150), "SRC", kSupply220);
    CPartKind* sw = Drop(part, CPoint(450, 250), "S1");
    CPartKind* lamp = Drop(kLamp, CPoint(900, 150), "L1");
    if (!src || !sw || !lamp)
        return {};
    ConnectTool();
    Wire(src, 0, 0, sw, device, from);
    Wire(sw, device, to, lamp, 0, 0);
    Wire(lamp, 0, 1, src, 0, 1);
    StartRunWithChart();
    return {sw, lamp};
}
inline const SRatings kSupply380{-1, -1, -1, 380};
inline const SRatings kMotor750{750, 20, 250, -1};
inline const SRatings kMotor2200{2200, 20, 440, -1};
