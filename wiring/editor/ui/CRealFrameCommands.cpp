// The command handlers of the wiring frame: registration with their update rules, the zoom, tool,
// label, standard and style commands, the parts list and the grid dialog.
#include "wiring/editor/ui/CRealFrame.h"

#include "model/CSymbolStandard.h"
#include "model/ui/CLineTypePopup.h"
#include "model/ui/CLineWidthPopup.h"
#include "platform/doc/CCmdUI.h"
#include "platform/doc/IUserPrompt.h"
#include "platform/ui/CGridSettingDlg.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/IRealFrameHost.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTreeManager.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {
// Wait cursor for the length of a scope.
class CRealFrameWaitCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
    // gives it on any way out of the scope, an early return included.
    CRealFrameWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CRealFrameWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time from its own destructor and take away a cursor
    // set by someone else, hence no copying.
    CRealFrameWaitCursor(const CRealFrameWaitCursor&) = delete;
    CRealFrameWaitCursor& operator=(const CRealFrameWaitCursor&) = delete;
};
} // namespace

// Used for a count above zero; at zero the wire check shows kAllWiresConnectedText instead.
std::string CRealFrame::LooseWiresText(int count)
{
    return "단자에 연결되지 않은 끝이 있는 배선이 " + std::to_string(count) +
           "개 있습니다.\n이 배선들을 자홍색(분홍색)으로 표시했습니다.\n배선의 끝을 부품의 단자에 맞추어 다시 연결하세요.";
}

int CRealFrame::ZoomBoxPercent(float zoom)
{
    // One percent is 0.0075 of zoom, so 0.375 gives 50 and 2.25 gives 300. Rounding to the nearest
    // matters: 0.26 comes to 34.67 and shows as 35, and a quotient a hair below 100 does not drop
    // to 99.
    return static_cast<int>(std::lround(zoom / 0.0075f));
}

// Runs at the end of the constructor. The handlers capture the frame and ask for the view and the
// document at each call, because the view can go (m_pView is a QPointer) and the document is
// reached through it.
void CRealFrame::RegisterCommands()
{
    RegisterFileCommands();
    RegisterEditCommands();
    RegisterViewCommands();
    RegisterStyleCommands();
}

void CRealFrame::RegisterFileCommands()
{
    OnCommand(kCmdNew, [this] { m_host.NewFile(); });
    OnCommand(kCmdOpen, [this] {
        // Lives to the end of the handler, so the wait cursor covers the whole of OpenRealFile.
        CRealFrameWaitCursor wait;
        m_host.OpenRealFile();
    });
    OnCommand(kCmdSaveAs, [this] { SaveCommand(true); });
    OnCommand(kCmdSave, [this] { SaveCommand(false); });
    OnCommand(kCmdClose, [this] { close(); });
    OnCommand(kCmdTextbook, [this] { m_host.OpenTextbook(); });
    OnCommand(kCmdExamples, [this] {
        if (!m_host.OpenExamples())
            m_host.GetPrompt().ShowWarning(kExamplesMissingText);
    });
    OnCommand(kCmdPlcEnvironment, [this] {
        if (!m_host.LaunchPlcEnvironment())
            m_host.GetPrompt().ShowWarning(kPlcMissingText);
    });
    OnCommand(kCmdMetafile, [this] { ExportMetafile(); });
    OnCommand(kCmdPartsList, [this] { OpenPartsList(); });
    OnCommand(kCmdSound, [this] {
        if (Simulating())
            m_host.GetPrompt().ShowInfo(kSoundWhileSimulatingText);
        else
            m_host.SetSoundOn(!m_host.IsSoundOn());
    });
    // The check mark asks the host instead of a flag of this frame, so it follows the
    // application's setting when that is changed from elsewhere.
    OnUpdateCommand(kCmdSound, [this](CCmdUI& ui) { ui.SetCheck(m_host.IsSoundOn() ? 1 : 0); });
}

void CRealFrame::RegisterEditCommands()
{
    // An editing command of the table: nothing while the drawing simulates (and shown disabled
    // then); modified at the end when it changes the drawing.
    auto editing = [this](std::uint32_t id, bool modifies,
                          std::function<void(CCommand_m&, CRealView&, CRealDoc*)> run) {
        // The handler outlives this function, so run and modifies are captured by value. It tests
        // for a running simulation itself and does not lean on the disabled menu item.
        OnCommand(id, [this, modifies, run] {
            CRealView* view = GetView();
            if (!view || !Doc() || Simulating())
                return;
            run(view->GetCommand(), *view, Doc());
            if (modifies)
                MarkModified();
        });
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(Doc() && !Simulating()); });
    };
    // One loop makes two commands: 90 registers kCmdRotateRight, -90 registers kCmdRotateLeft. The
    // angle is copied into each handler.
    for (int angle : {90, -90})
        editing(angle > 0 ? kCmdRotateRight : kCmdRotateLeft, true,
                [angle](CCommand_m& c, CRealView& v, CRealDoc* doc) {
                    c.RotateSelection(angle, doc, &v);
                    v.RedrawAll();
                });
    using Reorder = void (CCommand_m::*)(CRealDoc*, IRealEditView*);
    // Commands whose processor methods share one signature. Another such method needs just a row
    // here; it then gets the simulation guard, the modified flag, the removal of stray markers and
    // the redraw from the loop below.
    const std::pair<std::uint32_t, Reorder> reorders[] = {
        {kCmdBringForward, &CCommand_m::BringForwardSelection},
        {kCmdSendBackward, &CCommand_m::SendBackwardSelection},
        {kCmdBringToFront, &CCommand_m::BringToFrontSelection},
        {kCmdSendToBack, &CCommand_m::SendToBackSelection},
        {kCmdCut, &CCommand_m::OnCut},
        {kCmdPaste, &CCommand_m::OnPaste},
        {kCmdDelete, &CCommand_m::OnDelete},
        {kCmdRedo, &CCommand_m::OnRedo},
        {kCmdUndo, &CCommand_m::OnUndo},
        {kCmdGroup, &CCommand_m::OnGroup},
        {kCmdUngroup, &CCommand_m::OnUngroup},
    };
    // Pairs, not structured bindings: the sanitizer build's clang cannot capture a binding.
    for (const auto& entry : reorders)
        editing(entry.first, true, [this, step = entry.second](CCommand_m& c, CRealView& v, CRealDoc* doc) {
            (c.*step)(doc, &v);
            // A snapshot taken while a marker was shown brings a copy of it back.
            RemoveStrayMarkers();
            // Comes after RemoveStrayMarkers, so that a marker copy just deleted is not painted
            // once more.
            v.RedrawAll();
        });
    // Copying changes nothing, yet it waits for the end of a run as the edits do; it stays offered
    // then, so that the learner who copies is told so instead of finding nothing to paste later.
    OnCommand(kCmdCopy, [this] {
        // Registered without the editing helper, whose handler returns silently during a run; here
        // the user gets a message.
        CRealView* view = GetView();
        if (!view || !Doc())
            return;
        if (Simulating()) {
            m_host.GetPrompt().ShowInfo(kCopyWhileSimulatingText);
            return;
        }
        view->GetCommand().OnCopy(Doc(), view);
    });
    OnUpdateCommand(kCmdCopy, [this](CCmdUI& ui) { ui.Enable(Doc() != nullptr); });
    // Selecting leaves the drawing's content alone, so the modified flag is not set.
    editing(kCmdSelectAll, false, [](CCommand_m& c, CRealView& v, CRealDoc* doc) { c.OnSelectAll(doc, &v); });
    editing(kCmdUnlock, true, [](CCommand_m& c, CRealView& v, CRealDoc* doc) {
        c.SetLock(0, doc, &v);
        v.RedrawAll();
    });
    editing(kCmdLock, true, [](CCommand_m& c, CRealView& v, CRealDoc* doc) {
        c.SetLock(1, doc, &v);
        v.RedrawAll();
    });
    // The steps are (x, y) with y growing downwards: arrow down adds 5 to y, arrow up takes 5
    // away.
    const std::pair<std::uint32_t, CPoint> nudges[] = {
        {kCmdArrowDown, {0, 5}}, {kCmdArrowUp, {0, -5}}, {kCmdArrowLeft, {-5, 0}}, {kCmdArrowRight, {5, 0}}};
    for (const auto& entry : nudges)
        editing(entry.first, true, [by = entry.second](CCommand_m& c, CRealView& v, CRealDoc* doc) {
            c.MoveSelection(by.x, by.y, doc, &v);
            v.RedrawAll();
        });

    // Select, connect and the drawing tools.
    OnCommand(kCmdSelect, [this] {
        // During a run the document's tool mode is kToolSimulation, and ReturnToSelectMode would
        // overwrite it with kToolSelect.
        if (!Doc() || Simulating())
            return;
        ReturnToSelectMode();
        m_nCurrentTool = kCmdSelect;
        Invalidate();
    });
    // Select and connect read m_nCurrentTool, while the drawing tools below read the document's
    // tool mode. Code that changes the tool has to keep both in mind.
    OnUpdateCommand(kCmdSelect, [this](CCmdUI& ui) { ui.SetRadio(m_nCurrentTool == static_cast<int>(kCmdSelect)); });
    OnCommand(kCmdConnect, [this] { StartConnectMode(); });
    OnUpdateCommand(kCmdConnect, [this](CCmdUI& ui) {
        ui.SetRadio(m_nCurrentTool == static_cast<int>(kCmdConnect));
        ui.Enable(Doc() && !Simulating());
    });
    for (std::int32_t tool : {CRealDoc::kToolRectangle, CRealDoc::kToolRoundRectangle, CRealDoc::kToolCircle,
                              CRealDoc::kToolLine, CRealDoc::kToolArrow, CRealDoc::kToolText}) {
        // The document's tool value doubles as the command id. Renumbering a kTool constant would
        // therefore register its handler under a different command.
        const auto id = static_cast<std::uint32_t>(tool);
        OnCommand(id, [this, tool] { ChooseDrawingTool(tool); });
        OnUpdateCommand(id, [this, tool](CCmdUI& ui) {
            ui.SetCheck(Doc() && Doc()->GetToolMode() == tool ? 1 : 0);
            ui.Enable(Doc() && !Simulating());
        });
    }

    OnCommand(kCmdProperties, [this] {
        if (CRealView* view = GetView(); view && Doc()) {
            view->GetCommand().ShowProperties(Doc(), view);
            // With false the viewport is asked for an ordinary repaint; the default argument also
            // calls the view's RedrawAll.
            Invalidate(false);
        }
    });
    OnCommand(kCmdDescription, [this] {
        if (CRealView* view = GetView(); view && Doc())
            view->GetCommand().ShowDescription(Doc(), view);
    });
    OnCommand(kCmdPageSetup, [this] {
        if (CRealView* view = GetView(); view && Doc()) {
            view->GetCommand().OpenPageSetup(Doc(), view);
            Invalidate(false);
        }
    });
    OnCommand(kCmdWireCheck, [this] {
        if (!Doc())
            return;
        // Collects the colours of the wires that are roots of the tree, in root order, so that two
        // lists taken around the marking can be compared entry by entry.
        const auto wireColours = [this] {
            std::vector<COLORREF> colours;
            for (CObj* root : Doc()->GetTree().Roots())
                if (auto* wire = dynamic_cast<CListManager*>(root))
                    colours.push_back(wire->GetColor());
            return colours;
        };
        // Taken before the marking, which overwrites the colours. If a second check leaves the
        // colours as they were, the lists are equal and neither the undo snapshot nor the modified
        // flag is touched.
        const std::vector<COLORREF> before = wireColours();
        const int loose = Doc()->GetTree().MarkUnconnectedWires();
        // The colouring shows what is to be mended; it is no edit to take back. The undo step of the
        // sheet takes it in, so that the next undo takes back the edit that loosened the wires
        // (and with it the colouring, which no longer holds there). The file keeps the colour, so
        // the drawing is modified.
        if (wireColours() != before) {
            if (CRealView* view = GetView())
                view->GetCommand().RenewSheetSnapshot(Doc());
            Doc()->SetModifiedFlag(true);
        }
        // The repaint is asked for before the message, because its text refers to the coloured
        // wires in the drawing.
        Invalidate(false);
        m_host.GetPrompt().ShowInfo(loose > 0 ? LooseWiresText(loose) : std::string(kAllWiresConnectedText));
    });
    OnCommand(kCmdGridSetting, [this] { OpenGridSetting(); });
    OnUpdateCommand(kCmdGridSetting, [this](CCmdUI& ui) { ui.Enable(Doc() && !Simulating()); });
}

void CRealFrame::RegisterViewCommands()
{
    // Each factor is the percentage in the command's name times 0.0075, so ZoomBoxPercent turns it
    // back into that number: 200 is 1.5. Zooming has no simulation guard and works during a run.
    const std::pair<std::uint32_t, float> fixed[] = {
        {kCmdZoom50, 0.375f}, {kCmdZoom100, 0.75f}, {kCmdZoom200, 1.5f}, {kCmdZoom300, 2.25f}};
    for (const auto& entry : fixed)
        OnCommand(entry.first, [this, zoom = entry.second] { SetZoomCommand(zoom); });
    OnCommand(kCmdZoomIn, [this] { ZoomStep(true); });
    // The same condition as in ZoomStep, so the command is greyed exactly where the step would be
    // refused. Zoom out needs no such rule, as ZoomStep stops it at kMinZoomOut.
    OnUpdateCommand(kCmdZoomIn, [this](CCmdUI& ui) { ui.Enable(Doc() && Doc()->GetZoom() + kZoomStep <= kMaxZoom); });
    OnCommand(kCmdZoomOut, [this] { ZoomStep(false); });
    OnCommand(kCmdInternalCircuit, [this] { ToggleInternalCircuits(); });
    // The document stores "hide", the menu item means "show"; hence the negation.
    OnUpdateCommand(kCmdInternalCircuit,
                    [this](CCmdUI& ui) { ui.SetCheck(Doc() && !Doc()->GetHideInternalDefault() ? 1 : 0); });
    OnCommand(kCmdGrid, [this] { ToggleGrid(); });
    OnUpdateCommand(kCmdGrid, [this](CCmdUI& ui) { ui.SetCheck(Doc() && Doc()->IsGridVisible() ? 1 : 0); });
    for (std::uint32_t id : {kCmdNameLabels, kCmdCurrentLabels, kCmdVoltageLabels}) {
        OnCommand(id, [this, id] { ToggleLabels(id); });
        OnUpdateCommand(id, [this, id](CCmdUI& ui) {
            if (!Doc())
                return;
            CObjInfo info;
            // Fills a local copy with the document's defaults; the three label flags are read from
            // there, and the last branch below stands for the voltage labels.
            Doc()->GetDefaultInfo(info);
            const std::int32_t flag = id == kCmdNameLabels      ? info.GetShowName()
                                      : id == kCmdCurrentLabels ? info.GetShowCurrent()
                                                                : info.GetShowVoltage();
            ui.SetCheck(flag ? 1 : 0);
        });
    }
    OnCommand(kCmdStandardKS, [this] { SetStandard(CSymbolStandard::nKS); });
    OnCommand(kCmdStandardIEC, [this] { SetStandard(CSymbolStandard::nIEC); });
    // The standard is read from free functions and does not belong to a document, so these rules
    // need no frame and show the same in each wiring window.
    OnUpdateCommand(kCmdStandardKS, [](CCmdUI& ui) { ui.SetRadio(IsKSStandard()); });
    OnUpdateCommand(kCmdStandardIEC, [](CCmdUI& ui) { ui.SetRadio(IsIECStandard()); });
}

void CRealFrame::RegisterStyleCommands()
{
    OnCommand(kCmdLineWidth, [this] { OpenLinePicker(kCmdLineWidth); });
    OnCommand(kCmdLineType, [this] { OpenLinePicker(kCmdLineType); });
    // Choosing the command just notes which button is waiting. The colour arrives later through
    // kMsgApplyColor, which brings the button's id along.
    for (std::uint32_t id : {kCmdLineColour, kCmdFillColour, kCmdTextColour})
        OnCommand(id, [this, id] { m_nPendingPicker = static_cast<int>(id); });
    OnCommand(kCmdFontFace, [this] { OnFontFaceChosen(); });
    OnCommand(kCmdFontSize, [this] { OnFontSizeChosen(); });
    for (std::uint32_t id : {kCmdBold, kCmdUnderline, kCmdItalic}) {
        OnCommand(id, [this, id] { ToggleFontStyle(id); });
        OnUpdateCommand(id, [this, id](CCmdUI& ui) {
            CRealView* view = GetView();
            if (!view)
                return;
            // The view keeps bold as a font weight, with 700 for bold, but italic and underline as
            // flags.
            const bool on = id == kCmdBold     ? view->GetBold() == 700
                            : id == kCmdItalic ? view->GetItalic() != 0
                                               : view->GetUnderline() != 0;
            ui.SetCheck(on ? 1 : 0);
        });
    }
    OnMessage(kMsgStyleChosen,
              [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t { return OnStyleChosen(static_cast<int>(w)); });
    // The zoom box's notifications reach the view; here they are answered and left.
    OnMessage(kMsgZoomBox, [](std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; });
    OnMessage(kMsgZoomBoxOther, [](std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; });
    // The first parameter carries the colour, the second the command id of the button it was
    // picked for.
    OnMessage(kMsgApplyColor, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
        return ApplyColor(static_cast<COLORREF>(w), static_cast<std::uint32_t>(l));
    });
}

// ---------------------------------------------------------------------------------------------
// Zoom

void CRealFrame::SetZoomCommand(float zoom)
{
    CRealView* view = GetView();
    if (!view || !Doc())
        return;
    // The document gets the zoom first and is then read back for the view and the zoom box. Should
    // it keep a different value from the one asked for, all three still agree.
    Doc()->SetZoom(zoom);
    const CPoint origin(0, 0);
    view->SetZoomAt(&origin, Doc()->GetZoom());
    Invalidate();
    m_host.ShowZoomPercent(ZoomBoxPercent(Doc()->GetZoom()));
}

void CRealFrame::ZoomStep(bool in)
{
    if (!Doc())
        return;
    float zoom = Doc()->GetZoom();
    if (in) {
        // As far as the schematic view goes, and no further.
        if (zoom + kZoomStep > kMaxZoom)
            return;
        zoom = zoom + kZoomStep;
    } else {
        zoom = zoom - kZoomStep;
        // From 0.75 the steps go to 0.5, then to 0.25, which is not above kZoomStep and becomes
        // 0.26. A further step out gives 0.01 and again ends at 0.26; a step in from there leads
        // to 0.51.
        if (!(zoom > kZoomStep))
            zoom = kMinZoomOut;
    }
    SetZoomCommand(zoom);
}

// ---------------------------------------------------------------------------------------------
// Tools, grid, labels, standard

void CRealFrame::StartConnectMode()
{
    CRealView* view = GetView();
    if (!view || !Doc() || Simulating())
        return;
    // Unlike ReturnToSelectMode, which tries to finish a wire being drawn, this path cancels what
    // is pending and starts anew.
    Doc()->SetToolMode(CRealDoc::kToolConnect);
    // A fresh wire: what was left of the last one goes with its chain.
    if (!view->GetCommand().GetPendingSegments().empty())
        view->GetCommand().CancelWire(Doc(), view);
    // MakeMarker removes an older marker first, so choosing connect twice in a row still leaves
    // one text in the drawing.
    MakeMarker(m_pDrawingLineMarker, kDrawingLineText);
    KeepSheetSnapshot();
    Invalidate();
    m_nCurrentTool = kCmdConnect;
}

void CRealFrame::ChooseDrawingTool(std::int32_t tool)
{
    if (!Doc() || Simulating())
        return;
    // Must come before SetToolMode: it finishes a wire only while the mode is still kToolConnect,
    // and it ends by setting kToolSelect, which would undo the new tool.
    ReturnToSelectMode();
    Doc()->SetToolMode(tool);
    MarkModified();
}

void CRealFrame::ToggleInternalCircuits()
{
    if (!Doc())
        return;
    ReturnToSelectMode();
    Doc()->SetToolMode(CRealDoc::kToolSelect);
    RemoveDrawingLineMarker();
    const std::int32_t hide = Doc()->GetHideInternalDefault() ? 0 : 1;
    // The default and the parts are set separately. The default drives the check mark and the next
    // toggle; ApplyView carries the same value to the parts in the drawing and in the undo
    // snapshots.
    Doc()->SetHideInternalDefault(hide);
    ApplyView([hide](CTreeManager& tree) { tree.SetHideInternalAll(hide); });
    Invalidate();
}

// The caller has checked that there is a document. The change is applied to several trees, so it
// must set a fixed state, such as hide = 1, and not flip what it finds; otherwise the drawing and
// its snapshots could drift apart.
void CRealFrame::ApplyView(const std::function<void(CTreeManager&)>& change)
{
    // Every part has its labels before the choice reaches them.
    Doc()->LayOutLabels();
    change(Doc()->GetTree());
    CRealView* view = GetView();
    if (view)
        view->GetCommand().ApplyToSnapshots(Doc(), change);
    Doc()->LayOutLabels();
    if (!view)
        return;
    // A label the choice hid is no longer there to be moved, turned or deleted.
    std::vector<CObj*>& selection = view->GetCommand().GetSelection();
    // Drops pointers from the selection and deletes no object. A text with owner serial 0 stays
    // selected even when it is invisible; the test is for labels that belong to a part.
    selection.erase(std::remove_if(selection.begin(), selection.end(),
                                   [](CObj* o) {
                                       auto* label = dynamic_cast<CObjFont*>(o);
                                       return label && label->GetOwnerSerial() != 0.0 && !label->IsVisible();
                                   }),
                    selection.end());
}

void CRealFrame::ToggleGrid()
{
    CRealView* view = GetView();
    if (!view || !Doc())
        return;
    Doc()->SetGridVisible(Doc()->IsGridVisible() ? 0 : 1);
    // The document holds the setting and the lattice does the showing, so both are set. A change
    // made during a run lasts until StopSimulation, which puts back the value saved at the start.
    view->GetLattice().SetVisible(Doc()->IsGridVisible() != 0);
    Invalidate(false);
}

void CRealFrame::ToggleLabels(std::uint32_t command)
{
    if (!Doc())
        return;
    CObjInfo info;
    Doc()->GetDefaultInfo(info);
    if (command == kCmdNameLabels) {
        info.SetShowName(info.GetShowName() ? 0 : 1);
        // The new flag is copied into the change, which ApplyView also runs on the snapshots. If
        // names were shown (1), info now holds 0 and each tree is told 0.
        ApplyView([flag = info.GetShowName()](CTreeManager& tree) { tree.ShowNameLabels(flag); });
    } else if (command == kCmdCurrentLabels) {
        info.SetShowCurrent(info.GetShowCurrent() ? 0 : 1);
        ApplyView([flag = info.GetShowCurrent()](CTreeManager& tree) { tree.ShowCurrentLabels(flag); });
    } else {
        info.SetShowVoltage(info.GetShowVoltage() ? 0 : 1);
        ApplyView([flag = info.GetShowVoltage()](CTreeManager& tree) { tree.ShowVoltageLabels(flag); });
    }
    // Info is a local copy. Without writing it back, the check mark would keep its old state and
    // the next toggle would work out the same flag again.
    Doc()->SetDefaultInfo(info);
    Invalidate();
}

void CRealFrame::SetStandard(std::int32_t standard)
{
    // Without a document nothing happens at all; the standard, which is shared beyond this
    // drawing, also stays as it is.
    if (!Doc())
        return;
    ReturnToSelectMode();
    Doc()->SetToolMode(CRealDoc::kToolSelect);
    RemoveDrawingLineMarker();
    // Changing the standard brings internal circuits back into view: the default is cleared here,
    // and the parts and snapshots follow through ApplyView.
    Doc()->SetHideInternalDefault(0);
    ApplyView([](CTreeManager& tree) { tree.SetHideInternalAll(0); });
    SetSymbolStandard(standard);
    Invalidate(false);
}

void CRealFrame::OpenGridSetting()
{
    CRealView* view = GetView();
    if (!view || !Doc() || Simulating())
        return;
    CGridSettingDlg dialog(this);
    const std::int32_t step = Doc()->GetGridStep();
    // The document keeps a single grid step, so both fields of the dialog start from it.
    dialog.SetGrid(step, step);
    if (m_host.RunDialog(dialog) == QDialog::Accepted) {
        Doc()->SetGridStep(dialog.m_nGridX);
        view->GetLattice().SetSpacing(dialog.m_nGridX, dialog.m_nGridY);
        Invalidate(false);
    }
    MarkModified();
}

void CRealFrame::OpenPartsList()
{
    CRealView* view = GetView();
    if (!view || !Doc())
        return;
    // The project's workbook lies in the project's folder.
    const std::string folder = m_host.GetProjectFolder();
    const std::optional<std::string> path = m_host.GetPrompt().GetOpenFileName(
        std::string(), folder.empty() ? std::string("*.xls") : folder, {CFileFilter{"Excel files(*.xls)", {"*.xls"}}});
    // Without a project folder the pattern "*.xls" is passed as the starting name. Getting that
    // same text back means no file was picked, just as an empty path does.
    if (!path || path->empty() || *path == "*.xls")
        return;
    {
        // The inner block ends the wait cursor before the repaint below, and also on the early
        // return.
        CRealFrameWaitCursor wait;
        m_strPartsListPath = *path;
        // The workbook has to be loaded before the list is opened, since the part list is served
        // by the host through GetPartList.
        if (!m_host.LoadPartsMap(*path))
            return; // the host told why; the drawing is as it was
        view->GetCommand().OpenPartList(Doc(), view);
    }
    Invalidate(false);
    MarkModified();
}

// ---------------------------------------------------------------------------------------------
// Styles

void CRealFrame::OpenLinePicker(std::uint32_t command)
{
    CRealView* view = GetView();
    if (!view)
        return;
    // Remembers which of the two pickers is open. The choice arrives as a bare number, and
    // OnStyleChosen decides by this field whether it is a width or a type.
    m_nPendingPicker = static_cast<int>(command);
    const QRect button = m_host.GetToolbarButtonRect(command);
    // The popup opens at the lower left corner of its toolbar button. If the host gives no valid
    // rectangle, it opens at the frame's top left corner in screen coordinates.
    const QPoint at = button.isValid() ? button.bottomLeft() : mapToGlobal(QPoint(0, 0));
    CPickerPopup* popup = nullptr;
    if (command == kCmdLineWidth)
        popup = new CLineWidthPopup(at.x(), at.y(), view->GetLineWidth(), this);
    else
        popup = new CLineTypePopup(at.x(), at.y(), view->GetLineType(), this);
    // Passes the popup's signal on as a message to this frame, with the result as first parameter,
    // where the kMsgStyleChosen handler expects it and casts it back to int. With the frame as
    // context object, the connection ends with the frame.
    connect(popup, &CPickerPopup::PickerMessage, this,
            [this](unsigned message, int result) { SendMessage(message, static_cast<std::uintptr_t>(result), 0); });
    if (command == kCmdLineWidth)
        MarkModified();
}

int CRealFrame::OnStyleChosen(int value)
{
    CRealView* view = GetView();
    if (!view || Simulating())
        return 0;
    if (m_nPendingPicker == static_cast<int>(kCmdLineWidth)) {
        // The choice goes to the selected objects and into the view; the view's value is also what
        // the next popup is opened with.
        view->GetCommand().SetSelLineWidth(value, view);
        view->SetLineWidth(value);
    } else if (m_nPendingPicker == static_cast<int>(kCmdLineType)) {
        view->GetCommand().SetSelLineStyle(value, view);
        view->SetLineType(value);
    }
    // Cleared so that a later message cannot be taken for a choice of this picker.
    m_nPendingPicker = -1;
    Invalidate(false);
    MarkModified();
    return 1;
}

int CRealFrame::ApplyColor(COLORREF colour, std::uint32_t button)
{
    CRealView* view = GetView();
    if (!view || Simulating())
        return 0;
    CCommand_m& command = view->GetCommand();
    // Decides by the id sent with the colour and not by m_nPendingPicker. The answer is 0 on each
    // path, so the sender cannot tell from it whether the colour was applied.
    switch (button) {
    case kCmdLineColour:
        command.SetSelLineColor(colour, view);
        view->SetLineColor(colour);
        break;
    case kCmdFillColour:
        command.SetSelFillColor(colour, view);
        view->SetFillColor(colour);
        break;
    case kCmdTextColour:
        command.SetSelTextColor(colour, view);
        view->SetTextColor(colour);
        break;
    // An unknown button leaves the pending picker, the drawing and the modified flag untouched.
    default: return 0;
    }
    m_nPendingPicker = -1;
    Invalidate(false);
    MarkModified();
    return 0;
}

void CRealFrame::OnFontFaceChosen()
{
    CRealView* view = GetView();
    if (!view || Simulating())
        return;
    const std::string face = m_host.GetFontFaceChoice();
    if (face.empty())
        return;
    // The frame's own font record takes the name through BoundFaceName; the view and the selected
    // texts get the chosen name unchanged.
    m_fontFace.lfFaceName = BoundFaceName(face);
    view->SetFontName(face);
    view->GetCommand().SetSelFontFace(face, view);
    Invalidate(false);
    MarkModified();
}

void CRealFrame::OnFontSizeChosen()
{
    CRealView* view = GetView();
    if (!view || Simulating())
        return;
    // The size stays text all the way from the host to the view and the processor; an empty choice
    // changes nothing.
    const std::string size = m_host.GetFontSizeChoice();
    if (size.empty())
        return;
    view->SetFontSize(size);
    view->GetCommand().SetSelFontSize(size, view);
    Invalidate(false);
    MarkModified();
}

void CRealFrame::ToggleFontStyle(std::uint32_t command)
{
    CRealView* view = GetView();
    if (!view || !Doc() || Simulating())
        return;
    CCommand_m& processor = view->GetCommand();
    if (command == kCmdBold) {
        // The new state comes from the view's setting and not from the selected texts, so a mixed
        // selection ends up uniform. A weight other than 700 counts as not bold: 400 becomes 700,
        // and the next press returns it to 400.
        const std::int32_t weight = view->GetBold() == 700 ? 400 : 700;
        view->SetBold(weight);
        processor.SetSelBold(weight, view);
    } else if (command == kCmdUnderline) {
        // The view is switched first and then read back, so the selection receives exactly the
        // state the check mark will show.
        view->SetUnderline(view->GetUnderline() ? 0 : 1);
        processor.SetSelUnderline(view->GetUnderline(), view);
    } else {
        view->SetItalic(view->GetItalic() ? 0 : 1);
        processor.SetSelItalic(view->GetItalic(), view);
    }
    Invalidate(false);
    MarkModified();
}
