#pragma once
// A learner at the wiring window, for the random-sequence test of the editor and the regression
// tests of what it found: a real wiring frame and view on a drawing, with a fake application around
// it, driven only where the window itself is driven (the view's mouse handlers, the palette drop,
// the frame's commands, the run's start, step and stop as the main frame calls them, the save
// command and a new window on the saved bytes).
//
// Operations name their targets by index, taken modulo what exists (parts in drawing order, their
// operating spots, all terminals of the drawing), so any shorter sequence of them is still valid.
//
// After every operation the session checks the editor's rules (RealEditorSessionRules.h); Failure()
// names the first one that broke.
#include "tests/wiring/editor/RealEditorPartsListRules.h"
#include "tests/wiring/editor/RealEditorSessionRules.h"

#include <functional>

namespace realeditorsession {

// The session: the learner's operations on the window, each followed by the checks of the rules.
class CRealEditorSession : public CRealEditorSessionRules {
public:
    // ---- Operations ----

    // A part of the kind dragged from the palette and dropped at the client point.
    void Drop(int kind, CPoint at)
    {
        LetGo();
        m_window->View().DropPart(kind, at);
        AfterEdit();
    }
    // A wire drawn with the connect tool from one terminal of the drawing to another.
    void DrawWire(int from, int to)
    {
        LetGo();
        const std::vector<CPoint> terminals = Terminals();
        if (Running() || terminals.size() < 2)
            return AfterEdit();
        const CPoint a = terminals[static_cast<std::size_t>(from) % terminals.size()];
        const CPoint b = terminals[static_cast<std::size_t>(to) % terminals.size()];
        m_window->Run(CRealFrame::kCmdConnect);
        m_window->Down(a, 0);
        m_window->Up(a, 0);
        m_window->Move(b, 0);
        m_window->Down(b, 0);
        m_window->Up(b, 0);
        m_window->DoubleClick(b);
        m_window->Run(CRealFrame::kCmdSelect);
        AfterEdit();
    }
    // The first supply given the voltage in its element dialog, and two wires from its first two
    // terminals to the first two terminals of one device of a part (by index, modulo what it has):
    // a lamp, coil or motor between them carries a current for the readings to show, a button or
    // contact can short the supply, so that runs meet the short circuit the main window stops
    // them for.
    void WireSupplyAcross(int part, int device, int volts)
    {
        // The supply's element dialog first: a supply of no voltage feeds nothing.
        const std::vector<CTerminalObj*> parts = Parts();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (!parts[i]->Devices().empty() &&
                parts[i]->Devices().front()->GetCircuitObj().GetCategory() == circuit::kCatSource) {
                SetSupplyVoltage(static_cast<int>(i), volts);
                break;
            }
        std::vector<int> supplyTerminals;
        std::vector<int> deviceTerminals;
        SupplyAndDeviceTerminals(Parts(), PartAt(part), device, supplyTerminals, deviceTerminals);
        if (supplyTerminals.size() < 2 || deviceTerminals.size() < 2 || Running())
            return AfterEdit();
        DrawWire(supplyTerminals[0], deviceTerminals[0]);
        DrawWire(supplyTerminals[1], deviceTerminals[1]);
    }
    // A click on the part's picture away from its operating spots.
    void SelectPart(int part)
    {
        LetGo();
        if (CTerminalObj* p = PartAt(part)) {
            const CPoint at = CEditorWindow::BodyPoint(*p);
            m_window->Down(at, 0);
            m_window->Up(at, 0);
            Mirror([=](CEditorWindow& w) {
                w.Down(at, 0);
                w.Up(at, 0);
            });
        }
        AfterEdit();
    }
    void Command(std::uint32_t command)
    {
        LetGo();
        m_window->Run(command);
        if (command == CRealFrame::kCmdUndo)
            return AfterUndo();
        if (command == CRealFrame::kCmdRedo)
            return AfterRedo();
        AfterEdit();
    }
    void Copy()
    {
        LetGo();
        const std::vector<SPartLook> selected = SelectedLooks();
        m_window->Run(CRealFrame::kCmdCopy);
        AfterClipboard(selected);
    }
    void Cut()
    {
        LetGo();
        const std::vector<SPartLook> selected = SelectedLooks();
        m_window->Run(CRealFrame::kCmdCut);
        AfterClipboard(selected);
    }
    void Paste()
    {
        LetGo();
        const std::vector<CObj*> before = Roots();
        m_window->Run(CRealFrame::kCmdPaste);
        std::vector<SPartLook> pasted;
        for (CTerminalObj* part : Parts())
            if (std::find(before.begin(), before.end(), part) == before.end())
                pasted.push_back(LookOfPart(*part));
        std::vector<SPartLook> copied;
        for (CObj* o : m_window->Command().GetClipboard())
            if (auto* part = dynamic_cast<CTerminalObj*>(o); part && !part->Devices().empty())
                copied.push_back(LookOfPart(*part));
        if (!Running()) {
            std::sort(pasted.begin(), pasted.end());
            std::sort(copied.begin(), copied.end());
            if (pasted != copied)
                Fail("the pasted parts do not conduct as their originals: " + CompareLooks(copied, pasted));
        }
        AfterEdit();
    }
    // A press on the part's picture (by an operating spot, or its body for spot -1), a move and the
    // release there.
    void Drag(int part, int spot, CPoint by)
    {
        LetGo();
        if (CTerminalObj* p = PartAt(part)) {
            const CPoint from = spot < 0 || p->Hotspots().empty() ? CEditorWindow::BodyPoint(*p) : SpotPoint(*p, spot);
            const CPoint to(from.x + by.x, from.y + by.y);
            m_window->Down(from, 0);
            m_window->Move(CPoint(from.x + by.x / 2, from.y + by.y / 2), CCommand_m::kFlagLButton);
            m_window->Move(to, CCommand_m::kFlagLButton);
            m_window->Up(to, 0);
            Mirror([=](CEditorWindow& w) {
                w.Down(from, 0);
                w.Move(CPoint(from.x + by.x / 2, from.y + by.y / 2), CCommand_m::kFlagLButton);
                w.Move(to, CCommand_m::kFlagLButton);
                w.Up(to, 0);
            });
        }
        AfterEdit();
    }
    // A press on an operating spot, held until Release or the next operation that is no step.
    void Press(int part, int spot, bool ctrl)
    {
        LetGo();
        CTerminalObj* p = PartAt(part);
        if (!p || p->Hotspots().empty())
            return AfterEdit();
        m_held = SpotPoint(*p, spot);
        m_heldFlags = ctrl ? CCommand_m::kFlagControl : 0u;
        m_bHeld = true;
        m_bHeldInRun = Running();
        const CPoint at = m_held;
        const unsigned flags = m_heldFlags;
        NotePress(at, flags);
        const std::vector<CObj*> selected = m_window->Command().GetSelection();
        m_window->Down(at, flags);
        CheckNoWireTookThePress(selected);
        Mirror([=](CEditorWindow& w) { w.Down(at, flags); });
        AfterEdit();
    }
    void Release()
    {
        LetGo();
        AfterEdit();
    }
    void Click(int part, int spot, bool ctrl)
    {
        Press(part, spot, ctrl);
        Release();
    }
    // The start command; from the keyboard (the menu opened by its keys) the mouse button may still
    // be held.
    void Start(bool byKeyboard = false)
    {
        if (!byKeyboard)
            LetGo();
        if (Running())
            return AfterEdit();
        Bytes start = Doc().StoreToBytes();
        std::vector<SPartLook> looks = LooksOf(Doc());
        std::vector<std::string> drawing = DescribeDrawing(Doc());
        // With a button held on the stopped drawing the window lets the press go before the run
        // (started or refused): the run starts from the drawing a click there leaves, and the
        // release that follows reaches nothing.
        if (m_bHeld && !m_bHeldInRun && !m_pressedImage.empty()) {
            CRealDoc clicked;
            if (!ClickedCopy(clicked))
                return AfterEdit();
            start = clicked.StoreToBytes();
            looks = LooksOf(clicked);
            drawing = DescribeDrawing(clicked);
            m_pressedImage.clear();
            m_bLetGoByTheWindow = true;
        }
        // As the main window does before every start: the engine reports its faults to it.
        CSimEngineServices services = Doc().GetSimEngine().GetServices();
        services.m_pFaultSink = &m_faults;
        Doc().GetSimEngine().SetServices(services);
        m_faults.TakeStoppingFault();
        if (!m_window->Frame().StartSimulation())
            return AfterEdit();
        if (m_bLetGoByTheWindow)
            NoteInHistory(drawing, start);
        m_bRunning = true;
        m_startImage = start;
        m_startLooks = looks;
        m_startDrawing = drawing;
        m_replay = std::make_unique<CEditorWindow>(m_replayHost, &m_startImage);
        if (!m_replay->Frame().StartSimulation())
            Fail("a fresh copy of the drawing does not start");
        AfterEdit();
    }
    void Step(int count)
    {
        if (!Running())
            return AfterEdit();
        for (int i = 0; i < count && m_failure.empty() && Running(); ++i) {
            m_window->Frame().StepSimulation();
            Mirror([](CEditorWindow& w) { w.Frame().StepSimulation(); });
            CompareWithReplay("step");
            // The main window stops the run once the step is over, the mouse button held or not.
            if (const char* fault = m_faults.TakeStoppingFault()) {
                m_stopMessages.push_back(fault);
                EndRun();
            }
        }
        AfterEdit();
    }
    // The stop command; from the keyboard the mouse button may still be held.
    void Stop(bool byKeyboard = false)
    {
        if (!byKeyboard)
            LetGo();
        if (!Running())
            return AfterEdit();
        EndRun();
        AfterEdit();
    }
    // The mouse moved by the distance with the button held since a press made during a run. Held
    // on a stopped drawing the move is a drag, which Drag and PressDragRelease make whole: a start
    // from the keyboard in the middle of such a drag lets it go as a move, which the start's
    // expectation here (a click where the part was pressed) does not follow. The learner sees the
    // part dropped where it was dragged (an undo step) and the run start from there.
    void MoveHeld(CPoint by)
    {
        if (!m_bHeld || !m_bHeldInRun)
            return AfterEdit();
        const CPoint to(m_held.x + by.x, m_held.y + by.y);
        const unsigned flags = m_heldFlags | CCommand_m::kFlagLButton;
        m_window->Move(to, flags);
        Mirror([=](CEditorWindow& w) { w.Move(to, flags); });
        m_held = to;
        CheckPressEndedWithItsRun("moved");
        AfterEdit();
    }

private:
    // The run's stop, as the main window makes it: the checks of the stop follow.
    void EndRun()
    {
        m_window->Frame().StopSimulation();
        m_bRunning = false;
        if (m_replay)
            m_replay->Frame().StopSimulation();
        m_replay.reset();
        if (const std::string d = CompareLooks(m_startLooks, LooksOf(Doc())); !d.empty())
            Fail("the stop does not bring the parts back to their states at the start: " + d);
        if (Doc().StoreToBytes() != m_startImage)
            Fail("the stop does not bring the drawing back to its file image at the start" +
                 ImageDifference(m_startImage) + ": " + DrawingDifference(m_startDrawing));
    }

public:
    // The save command, and the saved file opened in a new window, which the learner works in from
    // then on.
    void SaveAndReopen()
    {
        LetGo();
        if (Running())
            return AfterEdit();
        const Bytes shown = Doc().StoreToBytes();
        const std::size_t writes = m_host.m_written.size();
        m_window->Run(CRealFrame::kCmdSave);
        if (m_host.m_written.size() > writes)
            m_disk = m_host.m_written.back();
        m_window.reset();
        m_window = std::make_unique<CEditorWindow>(m_host, &m_disk, m_path);
        if (!m_window->WasRead())
            Fail("the saved drawing cannot be read");
        if (Doc().StoreToBytes() != shown)
            Fail("the reopened drawing is not the drawing the window showed when it was saved" +
                 ImageDifference(shown));
        StartHistory();
        AfterEdit();
    }

    // ---- Gestures on operating spots, supply voltages and files ----

    // A press on an operating spot (with Ctrl or not), a drag and the release where the drag ended.
    void PressDragRelease(int part, int spot, bool ctrl, CPoint by)
    {
        LetGo();
        CTerminalObj* p = PartAt(part);
        if (!p || p->Hotspots().empty())
            return AfterEdit();
        const CPoint from = SpotPoint(*p, spot);
        const CPoint to(from.x + by.x, from.y + by.y);
        const unsigned flags = ctrl ? CCommand_m::kFlagControl : 0u;
        NotePress(from, flags);
        const std::vector<CObj*> selected = m_window->Command().GetSelection();
        m_window->Down(from, flags);
        CheckNoWireTookThePress(selected);
        m_window->Move(CPoint(from.x + by.x / 2, from.y + by.y / 2), flags | CCommand_m::kFlagLButton);
        m_window->Move(to, flags | CCommand_m::kFlagLButton);
        m_window->Up(to, flags);
        // What the learner expects of the parts is what a click on the spot does: the replay gets it.
        Mirror([=](CEditorWindow& w) {
            w.Down(from, flags);
            w.Up(from, flags);
        });
        CheckLetGo();
        AfterEdit();
    }
    // A wire drawn with the connect tool through points of the drawing, its ends and corners clicked
    // on them: the points index the terminals of every part and then the centres of every operating
    // spot.
    void DrawWireVia(const std::vector<int>& via)
    {
        LetGo();
        std::vector<CPoint> points = Terminals();
        for (CTerminalObj* part : Parts())
            for (const CHotspot& spot : part->Hotspots())
                points.push_back(CEditorWindow::Centre(spot.m_rect));
        if (Running() || points.empty() || via.size() < 2)
            return AfterEdit();
        const std::vector<SPartLook> before = LooksOf(Doc());
        m_window->Run(CRealFrame::kCmdConnect);
        CPoint at;
        for (std::size_t i = 0; i < via.size(); ++i) {
            at = points[static_cast<std::size_t>(via[i]) % points.size()];
            if (i > 0)
                m_window->Move(at, 0);
            m_window->Down(at, 0);
            m_window->Up(at, 0);
        }
        m_window->DoubleClick(at);
        m_window->Run(CRealFrame::kCmdSelect);
        if (const std::string d = CompareLooks(before, LooksOf(Doc())); !d.empty())
            Fail("drawing a wire changed a part: " + d);
        AfterEdit();
    }
    // The element dialog of a part (a click on its body selects it, a double click opens the
    // dialog), confirmed with the voltage typed as its present voltage: a supply's voltage. The
    // click may land on a spot of a part lying over it and operate that part: an edit of its own.
    void SetSupplyVoltage(int part, int volts)
    {
        ConfirmElementDialog(part, [volts](CObjInfo& info) { info.SetPresentVoltage(volts); });
    }
    // The element dialog confirmed with the voltage typed as the part's rating ("최대허용전압"):
    // below the supply's, the part burns in a run.
    void SetRatedVoltage(int part, int volts)
    {
        ConfirmElementDialog(part, [volts](CObjInfo& info) { info.SetMaxVoltage(volts); });
    }
    // The element dialog of a part, opened by a double click on its body and confirmed with what
    // the learner typed.
    void ConfirmElementDialog(int part, std::function<void(CObjInfo&)> typed)
    {
        LetGo();
        CTerminalObj* p = PartAt(part);
        if (!p || Running())
            return AfterEdit();
        m_host.m_editProperties = [typed](int, CObjInfo& info) {
            typed(info);
            return true;
        };
        // A learner double-clicks where the part shows, not where a wire drawn over it lies: the
        // first point of its body whose click selects the part itself, a row lower each time (a
        // wire runs along a row), or the first point if none does.
        const std::vector<CPoint> body = CEditorWindow::BodyPoints(*p);
        CPoint at = CEditorWindow::BodyPoint(*p);
        int tries = 0;
        for (std::size_t i = 0; i < body.size() && tries < 12; ++i) {
            if (i > 0 && body[i].y == body[i - 1].y)
                continue;
            ++tries;
            m_window->Down(body[i], 0);
            m_window->Up(body[i], 0);
            Settle();
            at = body[i];
            const std::vector<CObj*> picked = m_window->Command().GetSelection();
            if (picked.size() == 1 && picked.front() == p)
                break;
        }
        m_window->DoubleClick(at);
        m_host.m_editProperties = nullptr;
        AfterEdit();
    }
    // The wire check ("라인연결 검사") of a stopped drawing: loose wires are coloured, which the file
    // keeps, but no undo step is taken: the next undo takes back the edit before the check.
    void WireCheck()
    {
        LetGo();
        if (Running())
            return AfterEdit();
        m_window->Run(CRealFrame::kCmdWireCheck);
        m_history[m_nAt] = DescribeDrawing(Doc());
        m_historyImages[m_nAt] = Doc().StoreToBytes();
        AfterEdit();
    }
    // The save command: the drawing goes into the file the window names.
    void Save()
    {
        LetGo();
        const std::size_t writes = m_host.m_writes.size();
        m_window->Run(CRealFrame::kCmdSave);
        if (m_host.m_writes.size() > writes) {
            if (Running())
                Fail("a save during a run wrote the file");
            else if (m_host.m_writes.back().first != m_path)
                Fail("the save wrote " + m_host.m_writes.back().first + ", not the window's file " + m_path);
            m_disk = m_host.m_written.back();
        }
        AfterEdit();
    }
    // Save As under a new name: the window goes on with the new file, the old one stays as it was.
    void SaveAs()
    {
        LetGo();
        const std::string path = "/drawings/sequence_" + std::to_string(++m_nSavedAs) + ".rpg";
        const std::size_t writes = m_host.m_writes.size();
        m_host.m_prompt.QueuePath(path);
        m_window->Run(CRealFrame::kCmdSaveAs);
        if (Running()) {
            m_host.m_prompt.Clear();
            if (m_host.m_writes.size() > writes)
                Fail("a save under another name during a run wrote a file");
            return AfterEdit();
        }
        if (m_host.m_writes.size() != writes + 1 || m_host.m_writes.back().first != path) {
            Fail("the save under another name did not write " + path);
            return AfterEdit();
        }
        const std::string old = m_path;
        m_path = path;
        m_disk = m_host.m_written.back();
        if (m_window->Frame().GetFrameTitle() != path || Doc().GetPathName() != path)
            Fail("after a save under another name the window names " + m_window->Frame().GetFrameTitle() + ", not " +
                 path);
        if (Doc().IsModified())
            Fail("a drawing just saved under another name is marked modified");
        if (!m_host.IsRegistered(path) || m_host.IsRegistered(old))
            Fail("after a save under another name the open drawings do not list it under the new name alone");
        AfterEdit();
    }

    // ---- Labels: the View menu's choices and label drags ----
    //
    // A choice of the View menu (보기 > 객체이름, 객체전류, 객체전압, 내부회로보기) is no edit: the
    // learner expects it to hold for the drawing and for every drawing undo, redo and the stop of
    // a run bring back, as the menu's command makes it for the drawing (every part's flag of that
    // kind set). So the history and the drawing of the run's start are taken as the menu would
    // have left them, and the choice takes no step and does not mark the drawing modified (a
    // learner looking at the readings of an exercise is not asked to save it). Those drawings are
    // laid out by the label layout under test, so where their labels stand is the code's own
    // answer; the independent checks beside it are named at ViewedAsTheMenuSays.

    void ToggleView(std::uint32_t command)
    {
        LetGo();
        const Bytes before = Doc().StoreToBytes();
        m_window->Run(command);
        Mirror([=](CEditorWindow& w) { w.Run(command); });
        CObjInfo view;
        Doc().GetDefaultInfo(view);
        // Without the layout under test: the choice changed what shows, and nothing but where
        // labels stand besides. Not during a run: what the run did to the parts' devices does not
        // come back through the file image the expectation is made from. Nothing a learner sees
        // goes unchecked for it: the replay makes the same choice and must show the same states,
        // conduction and readings, the labels' rules hold in runs as well, and the stop must give
        // back the start as the menu says.
        std::vector<std::string> shown;
        std::string error;
        if (!Running())
            realeditorsession::ViewedAsTheMenuSays(before, command, view, false, &shown, &error);
        if (const std::string d = FirstDifference(shown, DescribeDrawingApartFromLabelPlaces(Doc()));
            !Running() && error.empty() && !d.empty())
            Fail("a View menu choice changed more than what the labels and internal circuits show: " + d);
        for (std::size_t i = 0; i < m_history.size(); ++i)
            m_historyImages[i] = ViewedAsTheMenuSays(m_historyImages[i], command, view, &m_history[i]);
        if (Running())
            m_startImage = ViewedAsTheMenuSays(m_startImage, command, view, &m_startDrawing);
        // The rule that a drawing unlike its file is marked modified compares with the file as the
        // menu shows it: the choice is no work a close without saving could lose, since the file
        // reopened shows its labels as its own View menu then says.
        std::vector<std::string> disk;
        m_disk = ViewedAsTheMenuSays(m_disk, command, view, &disk);
        AfterEdit();
    }
    // A press on a part's name, current or voltage label (by index) and a drag by the distance.
    void DragLabel(int part, int label, CPoint by)
    {
        LetGo();
        CTerminalObj* p = PartAt(part);
        CObjFont* const labels[] = {p ? p->GetNameLabel() : nullptr, p ? p->GetCurrentLabel() : nullptr,
                                    p ? p->GetVoltageLabel() : nullptr};
        CObjFont* dragged = labels[static_cast<std::size_t>(label) % 3];
        if (!dragged || !dragged->IsVisible() || dragged->GetText().empty())
            return AfterEdit();
        const CPoint from = CEditorWindow::Centre(dragged->GetObjRect());
        const CPoint to(from.x + by.x, from.y + by.y);
        const auto drag = [=](CEditorWindow& w) {
            w.Down(from, 0);
            w.Move(CPoint(from.x + by.x / 2, from.y + by.y / 2), CCommand_m::kFlagLButton);
            w.Move(to, CCommand_m::kFlagLButton);
            w.Up(to, 0);
        };
        drag(*m_window);
        Mirror(drag);
        AfterEdit();
    }
    // Undo to the oldest drawing kept and one more, then redo as often: every drawing on the way
    // is checked, the labels against the View menu among the rest.
    void UndoAllRedoAll()
    {
        const std::size_t steps = m_history.size();
        for (std::size_t i = 0; i < steps && m_failure.empty(); ++i)
            Command(CRealFrame::kCmdUndo);
        for (std::size_t i = 0; i < steps && m_failure.empty(); ++i)
            Command(CRealFrame::kCmdRedo);
    }

    // ---- The parts list (RealEditorPartsListRules.h) ----

    // 파트리스트 생성: the list of the drawing's parts as they are now, kept for the opens that follow
    // whatever is edited in between.
    void BuildPartsList()
    {
        LetGo();
        m_partsList = PartsListOf(Parts());
        ++PartsListReach().built;
        AfterEdit();
    }
    // 파트리스트 열기 of the list last built with the rows a revision added to it (new names, of the
    // kind given, in the cells after the list's), into a new window or into this one.
    void OpenPartsList(bool intoNewWindow, int added, int kind)
    {
        LetGo();
        const std::string workbook = "/drawings/lesson.xls";
        std::vector<SRealPartListEntry> list = m_partsList;
        AddRevisedRows(list, added, kind);
        if (intoNewWindow) {
            realframetest::CFakeRealFrameHost host;
            host.m_partList = list;
            CEditorWindow fresh(host, nullptr, "/drawings/from-the-list.rpg");
            host.m_prompt.QueuePath(workbook);
            fresh.Run(CRealFrame::kCmdPartsList);
            ++PartsListReach().openedInNewWindow;
            if (const std::string broke = PartsListOpenBroke(fresh.Doc(), {}); !broke.empty())
                Fail(broke + " in a new window");
            return AfterEdit();
        }
        std::vector<CObj*> before;
        std::set<std::string> names;
        for (CObj* o : Doc().GetTree().AllObjects())
            if (dynamic_cast<CTerminalObj*>(o)) {
                before.push_back(o);
                names.insert(o->Info().GetName());
            }
        m_host.m_partList = list;
        m_host.m_prompt.QueuePath(workbook);
        m_window->Run(CRealFrame::kCmdPartsList);
        m_host.m_prompt.Clear();
        if (!Running()) {
            SPartsListReach& reach = PartsListReach();
            ++reach.openedHere;
            std::uint64_t kept = 0;
            for (const SRealPartListEntry& row : list)
                kept += names.count(Cp949ToUtf8(row.name));
            reach.rowsKept += kept;
            reach.openedWithNamesakes += kept > 0 ? 1 : 0;
            reach.openedBesideParts += !before.empty() && kept < list.size() ? 1 : 0;
            if (const std::string broke = PartsListOpenBroke(Doc(), before); !broke.empty())
                Fail(broke + " in the window");
        }
        AfterEdit();
    }

private:
    std::vector<SRealPartListEntry> m_partsList;

    std::vector<CObj*> Roots()
    {
        std::vector<CObj*> roots;
        for (CObj* r : Doc().GetTree().Roots())
            if (r)
                roots.push_back(r);
        return roots;
    }
    CTerminalObj* PartAt(int index)
    {
        const std::vector<CTerminalObj*> parts = Parts();
        return parts.empty() ? nullptr : parts[static_cast<std::size_t>(index) % parts.size()];
    }
    static CPoint SpotPoint(CTerminalObj& part, int spot)
    {
        const std::vector<CHotspot>& spots = part.Hotspots();
        return CEditorWindow::Centre(spots[static_cast<std::size_t>(spot) % spots.size()].m_rect);
    }
    std::vector<CPoint> Terminals()
    {
        std::vector<CPoint> points;
        for (CTerminalObj* part : Parts())
            for (ICirDevice* d : part->Devices())
                for (int t = 0; t < d->GetCircuitObj().GetTerminalCount(); ++t)
                    points.push_back(d->GetCircuitObj().GetTerminal(t)->GetPosition());
        return points;
    }
    std::vector<SPartLook> SelectedLooks()
    {
        std::vector<SPartLook> looks;
        for (CObj* o : m_window->Command().GetSelection())
            if (auto* part = dynamic_cast<CTerminalObj*>(o); part && !part->Devices().empty())
                looks.push_back(LookOfPart(*part));
        return looks;
    }

    // A button held since Press is released where it was pressed.
    void LetGo()
    {
        if (!m_bHeld)
            return;
        m_bHeld = false;
        const CPoint at = m_held;
        const unsigned flags = m_heldFlags;
        const Bytes before = Doc().StoreToBytes();
        m_window->Up(at, flags);
        Mirror([=](CEditorWindow& w) { w.Up(at, flags); });
        if (m_bLetGoByTheWindow && Doc().StoreToBytes() != before)
            Fail("a button the window let go of at the start of the run, let go again, changed the drawing" +
                 ImageDifference(before));
        m_bLetGoByTheWindow = false;
        CheckPressEndedWithItsRun("let go");
        m_bHeldInRun = false;
        CheckLetGo();
        Settle();
    }
};

} // namespace realeditorsession
