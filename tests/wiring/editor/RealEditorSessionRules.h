#pragma once
// The rules the wiring window's session (RealEditorSession.h) checks after every operation, and what
// they compare with: the window, its file on disk, the run's fresh replay and the drawings the undo
// and redo commands must walk. Failure() names the first rule that broke (empty while all hold):
//   - save, reopen, save gives the same bytes, and the reopened parts show the same states and
//     conduct the same terminal pairs at every phase; a saved and reopened drawing is the one the
//     window showed;
//   - copied and pasted parts conduct as the parts they came from, in the state both show;
//   - undo gives back the drawing before each edit, redo the drawing the undo took, object by
//     object and step by step to either end of the history (the start, or the oldest of the twenty
//     drawings kept); a drawing that changed is marked modified;
//   - the stop brings back the drawing's file image and every part's state at the start;
//   - the run, replayed operation by operation on a window opened fresh on the drawing at its
//     start, shows the same states, conduction and readings (every part's present current and
//     voltage, as precisely as its labels show them) after every operation;
//   - a short circuit reported by a step stops the run as the main window does, whatever the mouse
//     is doing; a press held when the run stops (by a fault or from the keyboard) ended with the run:
//     its moves and its release change nothing on the stopped drawing;
//   - a run started from the keyboard with a button held on the stopped drawing starts from the
//     drawing a click there leaves, and the release that follows changes nothing;
//   - while a drawing runs, wires, shapes and labels take no clicks: a press on a part's
//     operating spot reaches the part whatever is drawn over it;
//   - during a run a burnt part, and a part that carries no current, reads 0 A
//     (RealEditorReadingRules.h);
//   - labels show as the View menu says, with their parts' names and readings, and a paint
//     changes nothing in the drawing: the rules above see the drawing as the learner does
//     without painting it (the labels block below);
//   - no button stays operated with no mouse button held: a press on an operating spot, whatever
//     the mouse did before its release and wherever it was let go, leaves the parts as a click on
//     that spot leaves them (on a stopped drawing compared with a fresh copy clicked there; during a
//     run the replay gets the plain click);
//   - drawing a wire, its ends and corners clicked on terminals or operating spots, changes no
//     part's state or conduction; the wire check's colouring belongs to the drawing before it;
//   - a drawing that differs from its file is marked modified (a View menu choice alone excepted,
//     see CRealEditorSession::ToggleView); the save writes the file the window names, and after a
//     save under another name the window, its title and every later save name the new file while
//     the old one is written no more.
#include "tests/wiring/editor/RealEditorLabelRules.h"
#include "tests/wiring/editor/RealEditorReadingRules.h"

namespace realeditorsession {

// What the session holds and checks: the window the learner works in, the file on disk, the run's
// fresh replay, and what the rules compare with. The learner's operations are CRealEditorSession's.
class CRealEditorSessionRules {
public:
    CRealEditorSessionRules()
    {
        m_context.SetHost(&m_wiringHost);
        m_window = std::make_unique<CEditorWindow>(m_host, nullptr);
        m_disk = m_window->Doc().StoreToBytes();
        StartHistory();
    }
    ~CRealEditorSessionRules()
    {
        m_replay.reset();
        m_window.reset();
    }

    CEditorWindow& Window() { return *m_window; }
    CRealDoc& Doc() { return m_window->Doc(); }
    bool Running() const { return m_bRunning; }
    std::vector<CTerminalObj*> Parts() { return PartsOf(Doc()); }
    // The index of a terminal of a part's device among all terminals of the drawing, parts in
    // drawing order, as the session's wires name them; -1 where the part or device is not there.
    int TerminalIndex(std::size_t part, std::size_t device, int terminal)
    {
        int index = 0;
        const std::vector<CTerminalObj*> parts = Parts();
        for (std::size_t p = 0; p < parts.size(); ++p)
            for (std::size_t d = 0; d < parts[p]->Devices().size(); ++d) {
                if (p == part && d == device)
                    return index + terminal;
                index += parts[p]->Devices()[d]->GetCircuitObj().GetTerminalCount();
            }
        return -1;
    }

    // The messages the main window showed when it stopped a run for a fault.
    const std::vector<std::string>& StopMessages() const { return m_stopMessages; }

    // ---- Rules ----

    // The first rule that broke, or the empty text.
    const std::string& Failure() const { return m_failure; }
    std::uint64_t Operations() const { return m_nOperations; }

protected:
    void Fail(const std::string& what)
    {
        if (m_failure.empty())
            m_failure = what;
    }

    void AfterClipboard(std::vector<SPartLook> originals)
    {
        std::vector<SPartLook> copies;
        for (CObj* o : m_window->Command().GetClipboard())
            if (auto* part = dynamic_cast<CTerminalObj*>(o); part && !part->Devices().empty())
                copies.push_back(LookOfPart(*part));
        if (!Running() && !originals.empty()) {
            std::sort(originals.begin(), originals.end());
            std::sort(copies.begin(), copies.end());
            if (copies != originals)
                Fail("the copied parts do not conduct as their originals: " + CompareLooks(originals, copies));
        }
        AfterEdit();
    }

    // A press made during a run that has stopped since belongs to that run: the stopped drawing is
    // the drawing before the run, whatever the mouse does until it is let go.
    void CheckPressEndedWithItsRun(const char* what)
    {
        if (!m_bHeldInRun || Running())
            return;
        if (const std::string d = DrawingDifference(m_history[m_nAt]); !d.empty())
            Fail(std::string("a part held when its run stopped, then ") + what + ", changed the stopped drawing: " + d);
    }
    // While the drawing runs the press goes to the part under the mouse, never to a wire, shape or
    // label over it:
    // the press selects what it lands on, so no wire joins the selection. A wire selected before
    // the run stays selected, and a press landing on it would leave the selection as it was: that
    // case alone goes unseen here, and the press through a wire with nothing selected
    // (RealEditorRunPresses) shows the same fault whenever it is there.
    void CheckNoWireTookThePress(const std::vector<CObj*>& selectedBefore)
    {
        if (!Running())
            return;
        for (CObj* o : m_window->Command().GetSelection())
            if ((dynamic_cast<CListManager*>(o) || dynamic_cast<CRealLine*>(o) || dynamic_cast<CRectObj*>(o)) &&
                std::find(selectedBefore.begin(), selectedBefore.end(), o) == selectedBefore.end())
                Fail("a press during the run landed on a wire, shape or label, not on the part under it");
    }

    // The same operation on the run's fresh copy.
    template <class F> void Mirror(F&& operation)
    {
        if (!m_bRunning || !m_replay)
            return;
        operation(*m_replay);
    }
    void CompareWithReplay(const char* after)
    {
        if (!m_bRunning || !m_replay)
            return;
        if (const std::string d = CompareLooks(LooksOf(m_replay->Doc()), LooksOf(Doc())); !d.empty())
            Fail(std::string("after a ") + after + ", the run differs from its replay on a fresh copy: " + d);
    }

    std::string DrawingDifference(const std::vector<std::string>& expected)
    {
        return FirstDifference(expected, DescribeDrawing(Doc()));
    }
    std::string ImageDifference(const Bytes& expected) { return ImageDifference(expected, Doc().StoreToBytes()); }
    static std::string ImageDifference(const Bytes& expected, const Bytes& actual)
    {
        std::size_t i = 0;
        while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
            ++i;
        return " (" + std::to_string(expected.size()) + " bytes expected, " + std::to_string(actual.size()) +
               " found, first difference at " + std::to_string(i) + ")";
    }

    // ---- The history the undo and redo commands must walk ----
    void StartHistory()
    {
        m_history.assign(1, DescribeDrawing(Doc()));
        m_historyImages.assign(1, Doc().StoreToBytes());
        m_nAt = 0;
    }
    void AfterEdit()
    {
        ++m_nOperations;
        Settle();
    }
    // The drawing after an operation, compared with the history. A press held on a part is no
    // complete edit yet: it counts when the button is let go.
    void Settle()
    {
        CheckLabelsAsShown();
        if (Running()) {
            CompareWithReplay("press or release");
            return;
        }
        if (m_bHeld)
            return CheckPressEndedWithItsRun("held");
        const Bytes image = Doc().StoreToBytes();
        NoteInHistory(DescribeDrawing(Doc()), image);
        CheckSavedAndReopened(image);
        CheckMarkedModified(image);
    }
    // A drawing unlike the one the history stands at is a new step.
    void NoteInHistory(const std::vector<std::string>& drawing, const Bytes& image)
    {
        if (drawing == m_history[m_nAt])
            return;
        m_history.resize(m_nAt + 1);
        m_history.push_back(drawing);
        m_historyImages.resize(m_nAt + 1);
        m_historyImages.push_back(image);
        if (m_history.size() > CCommand_m::kSnapshotSlots) {
            m_history.erase(m_history.begin());
            m_historyImages.erase(m_historyImages.begin());
        }
        m_nAt = m_history.size() - 1;
        // An edit the learner could lose by closing unasked.
        if (!Doc().IsModified())
            Fail("the drawing changed but is not marked modified");
    }
    void AfterUndo()
    {
        ++m_nOperations;
        CheckLabelsAsShown();
        if (Running())
            return;
        if (m_nAt > 0)
            --m_nAt;
        if (const std::string d = DrawingDifference(m_history[m_nAt]); !d.empty())
            Fail("the undo does not give back the drawing before the edit: " + d);
        CheckSavedAndReopened(Doc().StoreToBytes());
        CheckMarkedModified(Doc().StoreToBytes());
    }
    void AfterRedo()
    {
        ++m_nOperations;
        CheckLabelsAsShown();
        if (Running())
            return;
        if (m_nAt + 1 < m_history.size())
            ++m_nAt;
        if (const std::string d = DrawingDifference(m_history[m_nAt]); !d.empty())
            Fail("the redo does not give back the drawing the undo took: " + d);
        CheckSavedAndReopened(Doc().StoreToBytes());
        CheckMarkedModified(Doc().StoreToBytes());
    }

    // ---- Labels: the rules (RealEditorLabelRules.h) ----

    void CheckLabelsAsShown()
    {
        if (const std::string d = LabelsNotAsTheMenuSays(*m_window); !d.empty())
            Fail(d);
        if (Running())
            if (const std::string d = ReadingsNotAsTheStatesSay(*m_window); !d.empty())
                Fail(d);
        const Bytes before = Doc().StoreToBytes();
        m_window->Paint();
        if (Doc().StoreToBytes() != before)
            Fail("painting the window changed the drawing: it held what the learner did not see" +
                 ImageDifference(before));
    }
    Bytes ViewedAsTheMenuSays(const Bytes& image, std::uint32_t command, const CObjInfo& view,
                              std::vector<std::string>* description)
    {
        std::string error;
        const Bytes viewed = realeditorsession::ViewedAsTheMenuSays(image, command, view, true, description, &error);
        if (!error.empty())
            Fail("a drawing of the history cannot be read: " + error);
        return viewed;
    }

    // Save, reopen, save: the same bytes, the same states and conduction.
    void CheckSavedAndReopened(const Bytes& image)
    {
        CRealDoc reopened;
        std::string error;
        if (!reopened.LoadFromBytes(image, &error)) {
            Fail("the saved drawing cannot be read: " + error);
            return;
        }
        if (reopened.StoreToBytes() != image)
            Fail("save, reopen, save does not give the same bytes");
        if (const std::string d = CompareLooks(LooksOf(Doc()), LooksOf(reopened)); !d.empty())
            Fail("the reopened drawing does not show or conduct as the saved one: " + d);
        if (const std::string d = CompareWireEnds(WireEndsOf(Doc()), WireEndsOf(reopened)); !d.empty())
            Fail("the reopened drawing's wires do not end where the saved one's do: " + d);
    }

    // ---- Presses let go, and the file ----

    // A press on a stopped drawing: the drawing before it, for the click it is compared with.
    void NotePress(CPoint at, unsigned flags)
    {
        m_pressedImage = Running() ? Bytes() : Doc().StoreToBytes();
        m_pressedAt = at;
        m_pressedFlags = flags;
    }
    // The button is let go: the parts are as a click on the spot leaves a fresh copy of the drawing.
    void CheckLetGo()
    {
        if (m_pressedImage.empty() || Running())
            return;
        CRealDoc clicked;
        if (!ClickedCopy(clicked))
            return;
        m_pressedImage.clear();
        if (const std::string d = CompareLooks(LooksOf(clicked), LooksOf(Doc())); !d.empty())
            Fail("a button let go does not leave the parts as a click on it: " + d);
    }
    // A fresh copy of the drawing before the press on the stopped drawing, clicked where it was
    // pressed; false when it cannot be read.
    bool ClickedCopy(CRealDoc& clicked)
    {
        std::string error;
        if (!clicked.LoadFromBytes(m_pressedImage, &error)) {
            Fail("the drawing before a press cannot be read: " + error);
            return false;
        }
        clicked.SetZoom(1.0f);
        realedittest::CFakeRealEditView view{&clicked};
        CCommand_m command;
        command.OnLButtonDown(m_pressedFlags | CCommand_m::kFlagLButton, m_pressedAt, &clicked, &view);
        command.OnLButtonUp(m_pressedFlags, m_pressedAt, &clicked, &view);
        return true;
    }
    // What the learner would lose by closing unasked: a drawing unlike its file is marked modified.
    void CheckMarkedModified(const Bytes& image)
    {
        if (image != m_disk && !Doc().IsModified())
            Fail("the drawing differs from its file but is not marked modified" + ImageDifference(m_disk, image));
    }

    mousetooltest::CRecordingWiringHost m_wiringHost;
    CWiringContext m_context;
    realframetest::CFakeRealFrameHost m_host;
    realframetest::CFakeRealFrameHost m_replayHost;
    std::unique_ptr<CEditorWindow> m_window;
    std::unique_ptr<CEditorWindow> m_replay;
    Bytes m_disk;
    bool m_bRunning = false;
    Bytes m_startImage;
    std::vector<SPartLook> m_startLooks;
    std::vector<std::string> m_startDrawing;
    bool m_bHeld = false;
    bool m_bHeldInRun = false;        // the held press was made during a run
    bool m_bLetGoByTheWindow = false; // the window let go of the held press at the run's start
    CRunFaults m_faults;
    std::vector<std::string> m_stopMessages;
    CPoint m_held;
    unsigned m_heldFlags = 0;
    std::vector<std::vector<std::string>> m_history;
    std::vector<Bytes> m_historyImages; // the file image of each drawing of the history
    std::size_t m_nAt = 0;
    std::string m_failure;
    std::uint64_t m_nOperations = 0;
    // The file the window names.
    std::string m_path = CEditorWindow::kPath;
    int m_nSavedAs = 0;
    Bytes m_pressedImage;
    CPoint m_pressedAt;
    unsigned m_pressedFlags = 0;
};

} // namespace realeditorsession
