// The commands of the schematic window that the view handles itself: zoom, tools, rotation, lock,
// grid, undo and redo, the clipboard, properties, the page, drawing-information, grid and find
// dialogs, and the exports. Registered with the view's command table when the view is made.
#include "schematic/ui/CCircuitView.h"

#include "model/CDrawObj.h"
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "platform/text/CodePage.h"
#include "platform/doc/CCmdUI.h"
#include "platform/ui/CQtUserPrompt.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/MessageIds.h"
#include "schematic/CCircuitDoc.h"
#include "model/CWireObj.h"
#include "schematic/io/CDrawClipboard.h"
#include "schematic/commands/CElementSettingsCommand.h"
#include "schematic/commands/CLockCommand.h"
#include "schematic/commands/CPasteCommand.h"
#include "schematic/commands/CRotateCommand.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/export/DxfExport.h"
#include "platform/ui/DrawingName.h"
#include "schematic/export/MetafileExport.h"
#include "schematic/ui/CDrawTool.h"
#include "schematic/ui/CSchematicHost.h"
#include "schematic/ui/dialogs/CDrawingInfoDlg.h"
#include "schematic/ui/dialogs/CFindObjectDlg.h"
#include "platform/ui/CGridSettingDlg.h"
#include "schematic/ui/dialogs/CPageOptionDlg.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QMimeData>
#include <QScrollBar>

using namespace circuit;

namespace {

// The tool commands and the tool each selects.
struct CToolCommand {
    std::uint32_t m_nCommand;
    std::int32_t m_nTool;
};
// RegisterWindowCommands gives each row both a command handler and a check mark, so a new tool
// needs just a row here. The push tool has no row; SetPushTool selects it.
constexpr CToolCommand kToolCommands[] = {
    {33020, ToolId::select},         {33014, ToolId::line},    {33016, ToolId::rectangle},
    {33017, ToolId::roundRectangle}, {33024, ToolId::ellipse}, {32934, ToolId::wire},
    {33021, ToolId::split},          {32889, ToolId::text},    {33030, ToolId::arrow},
};

// The fixed zoom commands 32799..32805.
constexpr int kFixedZoom[] = {400, 200, 150, 100, 75, 50, 25};
// A command's place in kFixedZoom is its id minus this one: 32801 gives index 2, which is 150 per
// cent. The order of the table is therefore tied to the order of the ids.
constexpr std::uint32_t kFirstZoomCommand = 32799;

// The context menus in CCircuitViewMouse.cpp write 33012, 33013, 32782 and 33046 out again as
// plain numbers, so a change to the rotation, page or drawing-information ids has to be made there
// too.
constexpr std::uint32_t kRotateCw = 33012;
constexpr std::uint32_t kRotateCcw = 33013;
constexpr std::uint32_t kLock = 32965;
constexpr std::uint32_t kUnlock = 33089;
constexpr std::uint32_t kPageSetup = 32782;
constexpr std::uint32_t kDrawingInfo = 33046;
constexpr std::uint32_t kGridSetting = 32816;
constexpr std::uint32_t kFindObject = 32789;
// Commands the schematic view takes so that they do nothing here.
constexpr std::uint32_t kQuietCommands[] = {32827, 32828, 33009};

const char* const kMetafileError = "윈도우 메타파일로 저장하는 과정에서 오류가 발생하였습니다.";

// One runner serves every view. It is made empty on the first call and handed out by reference, so
// that SetDialogRunner can replace it.
CCircuitView::DialogRunner& Runner()
{
    static CCircuitView::DialogRunner runner;
    return runner;
}

// A runner that has been set takes the place of exec(), and what it returns counts as the dialog's
// result: the grid and find commands go on only when it is QDialog::Accepted.
int RunDialog(QDialog& dialog)
{
    return Runner() ? Runner()(dialog) : dialog.exec();
}

// Asks the host, not the view's own m_bSimulating, which the metafile export reads instead.
bool Simulating()
{
    return GetSchematicHost().IsSimulating();
}

} // namespace

void CCircuitView::SetDialogRunner(DialogRunner runner)
{
    Runner() = std::move(runner);
}

// The update handlers only set how a menu item or button looks. Several methods repeat the same
// tests (zoom limits, empty selection, simulation), because they can also be called directly; keep
// both sides in step when a rule changes.
void CCircuitView::RegisterWindowCommands()
{
    for (const CToolCommand& tool : kToolCommands) {
        // The lambdas outlive the loop, so each keeps its own copy of the tool id.
        const std::int32_t id = tool.m_nTool;
        OnCommand(tool.m_nCommand, [this, id] { SetTool(id); });
        OnUpdateCommand(tool.m_nCommand, [id](CCmdUI& ui) {
            // The current tool is kept by CDrawTool, not by the view, so the check mark follows a
            // change made through any view.
            ui.SetCheck(CDrawTool::GetCurrentToolId() == id ? 1 : 0);
            // The wire tool is refused while simulating.
            ui.Enable(id != ToolId::wire || !Simulating());
        });
    }
    OnCommandRange(kFirstZoomCommand, kFirstZoomCommand + 6, [this](std::uint32_t id) { OnZoomFixed(id); });
    OnCommand(ZarvoCmd::ZoomIn, [this] { OnZoomIn(); });
    OnCommand(ZarvoCmd::ZoomOut, [this] { OnZoomOut(); });
    OnUpdateCommand(ZarvoCmd::ZoomIn, [this](CCmdUI& ui) { ui.Enable(m_nZoomPercent < MaxZoomPercent); });
    OnUpdateCommand(ZarvoCmd::ZoomOut, [this](CCmdUI& ui) { ui.Enable(m_nZoomPercent > MinZoomPercent); });
    // The percentage travels in the first parameter. The answer is 1 when the zoom was taken and 0
    // when OnZoomBox refused it.
    OnMessage(ZarvoMsg::ZoomChosen, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
        return OnZoomBox(static_cast<int>(w)) ? 1 : 0;
    });
    OnMessage(ZarvoMsg::ZoomTyped, [this](std::uintptr_t w, std::intptr_t) -> std::intptr_t {
        return OnZoomBox(static_cast<int>(w)) ? 1 : 0;
    });

    // The lambda reads m_selection afresh at each update, so copies of it can serve delete, both
    // rotations and the properties.
    auto needsSelection = [this](CCmdUI& ui) { ui.Enable(!m_selection.empty()); };
    OnUpdateCommand(ZarvoCmd::EditDelete, needsSelection);
    OnCommand(kRotateCw, [this] { RotateSelection(true); });
    OnCommand(kRotateCcw, [this] { RotateSelection(false); });
    OnUpdateCommand(kRotateCw, needsSelection);
    OnUpdateCommand(kRotateCcw, needsSelection);
    OnCommand(kLock, [this] { LockSelection(true); });
    OnCommand(kUnlock, [this] { LockSelection(false); });
    OnCommand(ZarvoCmd::Grid, [this] { ToggleGrid(); });
    OnUpdateCommand(ZarvoCmd::Grid, [this](CCmdUI& ui) { ui.SetCheck(Doc() && Doc()->GetGridShown() ? 1 : 0); });

    OnCommand(ZarvoCmd::EditUndo, [this] { OnUndo(); });
    OnCommand(ZarvoCmd::EditRedo, [this] { OnRedo(); });
    OnUpdateCommand(ZarvoCmd::EditUndo, [this](CCmdUI& ui) {
        // Asks about the same owner and the same single step that OnUndo then takes back.
        ui.Enable(Doc() && Doc()->GetUndoManager() && Doc()->GetUndoManager()->CanUndo(Doc()->GetUndoOwner(), 1));
    });
    OnUpdateCommand(ZarvoCmd::EditRedo, [this](CCmdUI& ui) {
        ui.Enable(Doc() && Doc()->GetUndoManager() && Doc()->GetUndoManager()->CanRedo(Doc()->GetUndoOwner(), 1));
    });

    OnCommand(ZarvoCmd::EditCopy, [this] { CopySelection(); });
    OnCommand(ZarvoCmd::EditCut, [this] { CutSelection(); });
    OnCommand(ZarvoCmd::EditPaste, [this] { PasteClipboard(); });
    auto clipboardSource = [this](CCmdUI& ui) { ui.Enable(!m_selection.empty() && !Simulating()); };
    OnUpdateCommand(ZarvoCmd::EditCopy, clipboardSource);
    OnUpdateCommand(ZarvoCmd::EditCut, clipboardSource);
    OnUpdateCommand(ZarvoCmd::EditPaste, [](CCmdUI& ui) {
        // The clipboard exists only with a GUI application. Under a plain QCoreApplication, or
        // none, the cast gives null and paste is shown disabled.
        const QClipboard* clipboard =
            qobject_cast<QApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        // Only the presence of the format is tested here; the content is read when PasteClipboard
        // runs.
        ui.Enable(!Simulating() && data && data->hasFormat(QString::fromLatin1(CDrawClipboard::MimeType)));
    });
    OnCommand(ZarvoCmd::ObjectProperties, [this] { ShowProperties(); });
    OnUpdateCommand(ZarvoCmd::ObjectProperties, needsSelection);

    OnCommand(kPageSetup, [this] { OnPageSetup(); });
    OnCommand(kDrawingInfo, [this] { OnDrawingInfo(); });
    OnCommand(kGridSetting, [this] { OnGridSetting(); });
    OnCommand(ZarvoCmd::FindText, [this] { OnFind(ZarvoCmd::FindText); });
    OnCommand(kFindObject, [this] { OnFind(kFindObject); });
    OnCommand(ZarvoCmd::SaveMetafile, [this] { OnExportMetafile(); });
    OnCommand(ZarvoCmd::DxfConvert, [this] { OnExportDxf(); });
    OnCommand(ZarvoCmd::FilePrint, [this] { PrintWithDialog(); });
    OnCommand(57608, [this] { PrintWithDialog(); });
    OnCommand(ZarvoCmd::FilePrintPreview, [this] { PrintPreview(); });
    for (std::uint32_t id : kQuietCommands)
        OnCommand(id, [] {});
}

// ---------------------------------------------------------------------------------------------
// Zoom

void CCircuitView::ApplyZoomPercent(int percent)
{
    m_nZoomPercent = percent;
    // 100 per cent shows at the scale 1.25.
    SetZoomScale(static_cast<float>(percent) * 0.01f);
    // Works on the scale just set, so it has to come second: 200 per cent sets 2.0, which then
    // becomes 2.5.
    ZoomBy(nullptr, 1.25f);
    // Each change of zoom goes back to the page's origin; the earlier scroll position is not kept.
    ScrollToPosition(CPoint(0, 0));
}

// The common path of the fixed, stepwise and typed zooms. It does not check the range, so a caller
// must pass a usable percentage.
void CCircuitView::SetZoomPercent(int percent)
{
    ApplyZoomPercent(percent);
    InvalidateView(false);
    // Every zoom command, the fixed ones too, leaves the toolbar's zoom box showing the percentage.
    GetSchematicHost().SetZoomText(m_nZoomPercent);
}

void CCircuitView::OnZoomFixed(std::uint32_t command)
{
    // The subtraction is unsigned: an id below the first one wraps to a huge index, so the single
    // test below refuses ids on either side of the range.
    const std::uint32_t index = command - kFirstZoomCommand;
    if (index >= std::size(kFixedZoom))
        return;
    // The largest view is where the learner looks closest: the engine's list is made afresh. Not
    // under a running engine, though: a run keeps the objects it started with.
    if (index == 0 && Doc() && !Doc()->GetSimEngine().IsRunning())
        Doc()->RebuildEngineList();
    SetZoomPercent(kFixedZoom[index]);
}

void CCircuitView::OnZoomIn()
{
    if (m_nZoomPercent >= MaxZoomPercent)
        return;
    // The step is 25 percentage points, not a factor: 100 goes to 125, and 400 to 425.
    SetZoomPercent(m_nZoomPercent + 25);
}

void CCircuitView::OnZoomOut()
{
    if (m_nZoomPercent <= MinZoomPercent)
        return;
    SetZoomPercent(m_nZoomPercent - 25);
}

// A value out of range is refused, not clamped, and the present zoom stays as it is.
bool CCircuitView::OnZoomBox(int percent)
{
    // A zero percentage would give a zero scale; the box offers 25 to 500.
    if (percent < MinZoomPercent || percent > MaxZoomPercent)
        return false;
    SetZoomPercent(percent);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tools

void CCircuitView::SetTool(std::int32_t toolId)
{
    if (toolId == ToolId::wire && Simulating())
        return;
    // Has to come before the change of tool: it ends a wire still being drawn and clears the
    // capture and the drag mode, which the next tool would otherwise take up on its first mouse
    // move.
    EndToolDrag();
    CDrawTool::SetCurrentToolId(toolId);
}

void CCircuitView::OnSelectTool()
{
    EndToolDrag();
    CDrawTool::SetCurrentToolId(ToolId::select);
}

void CCircuitView::SetPushTool()
{
    EndToolDrag();
    CDrawTool::SetCurrentToolId(ToolId::push);
}

// ---------------------------------------------------------------------------------------------
// Editing

void CCircuitView::RotateSelection(bool clockwise)
{
    if (!Doc() || m_selection.empty())
        return;
    // A copy, so that the loop below does not depend on m_selection staying the same while the
    // command runs.
    const CElectricObjList objects = m_selection;
    // A wire is drawn along its points and a PLC does not turn: a turn of nothing else but those, or
    // of locked elements, changes nothing the learner sees and is no undo step.
    if (std::none_of(objects.begin(), objects.end(), [](const CElectricObj* object) {
            // One object that passes all three tests lets the whole selection through. The loop
            // below then leaves out only the locked ones, so wires and PLCs in a mixed selection
            // still get their Rotate call.
            return object->GetLock() != 1 && object->GetCategory() != kCatPlc && !dynamic_cast<const CWireObj*>(object);
        }))
        return;
    const std::uint8_t direction = clockwise ? CRotateCommand::clockwise : CRotateCommand::counterClockwise;
    // The command is made and run before the loop turns anything, so it is built from the objects
    // as they stood before the turn.
    RunCommand(std::make_unique<CRotateCommand>(this, 10008, direction, objects)); // now the history's
    {
        CCircuitDoc::CUndoableChange change(Doc());
        for (CElectricObj* object : objects)
            if (object->GetLock() != 1)
                object->Rotate(clockwise ? 0 : 1);
    }
    InvalidateView(false);
}

void CCircuitView::LockSelection(bool lock)
{
    if (!Doc() || m_selection.empty())
        return;
    // The objects are not touched here; locking or unlocking them is left to the command.
    RunCommand(std::make_unique<CLockCommand>(this, 0, m_selection, lock)); // now the history's
}

// The setting is kept in the document, and no command is run for it here, so the switch adds no
// step to the history through RunCommand.
void CCircuitView::ToggleGrid()
{
    if (!Doc())
        return;
    Doc()->SetGridShown(Doc()->GetGridShown() ? 0 : 1);
    InvalidateView(false);
}

// While text is being typed, undo drops it and returns before reaching the history, so one undo
// never takes back an earlier step as well. A box drawn just for that text goes with it, through
// DropDrawnShape.
void CCircuitView::OnUndo()
{
    if (!Doc() || !Doc()->GetUndoManager())
        return;
    if (m_bTextEditing) {
        // The text being typed is the newest edit: undo takes back that alone.
        EndTextEdit(false);
        InvalidateView(false);
        return;
    }
    Doc()->GetUndoManager()->Undo(Doc()->GetUndoOwner(), 1);
    SettleJoinedElements();
    InvalidateView(false);
}

void CCircuitView::OnRedo()
{
    if (!Doc() || !Doc()->GetUndoManager())
        return;
    // Unlike undo, redo does not stop here: text being typed is discarded and the step is still
    // redone. With no edit open the call does nothing.
    EndTextEdit(false);
    Doc()->GetUndoManager()->Redo(Doc()->GetUndoOwner(), 1);
    SettleJoinedElements();
    InvalidateView(false);
}

bool CCircuitView::CopySelection()
{
    if (Simulating() || !Doc())
        return false;
    return CDrawClipboard::SetClipboard(Doc()->MakeClipboardPayload(m_selection));
}

void CCircuitView::CutSelection()
{
    if (Simulating() || !Doc())
        return;
    // The copy has to come first, because DeleteSelection empties the m_selection it reads.
    CopySelection();
    DeleteSelection();
}

bool CCircuitView::PasteClipboard()
{
    if (Simulating() || !Doc())
        return false;
    std::optional<std::vector<std::uint8_t>> payload = CDrawClipboard::GetClipboard();
    // Nothing of ours on the clipboard: nothing to paste, and no empty step in the history.
    if (!payload)
        return false;
    auto* command = RunCommand(std::make_unique<CPasteCommand>(this, 10004, std::move(payload)));
    // The history owns the command by now; the returned pointer is only borrowed to read the error
    // text, which is empty when the paste succeeded.
    const bool pasted = command->GetError().empty();
    InvalidateView(true);
    return pasted;
}

void CCircuitView::ShowProperties()
{
    if (m_selection.empty())
        return;
    // With several objects selected, only the one at the front of the list is edited.
    CElectricObj* element = m_selection.front();
    // A confirmed dialog that changed the element is an undo step, during a run as well: like every
    // other edit the window allows in a run, it outlives the stop.
    if (!Doc()) {
        element->EditProperties(this);
        return;
    }
    // Made before the dialog opens, so that it can hold the element's settings from before the
    // edit.
    auto edit = std::make_unique<CElementSettingsCommand>(this, 0, element);
    {
        CCircuitDoc::CUndoableChange change(Doc());
        element->EditProperties(this);
    }
    // When Finish reports nothing to keep, as after a cancelled dialog, the command is destroyed
    // here and the history stays as it was.
    if (edit->Finish())
        RunCommand(std::move(edit)); // now the history's
}

// ---------------------------------------------------------------------------------------------
// Dialogs

void CCircuitView::OnPageSetup()
{
    if (!Doc())
        return;
    // The dialog gets the document itself, so nothing is copied back here and its result is not
    // needed.
    CPageOptionDlg dialog(Doc(), this);
    RunDialog(dialog);
}

void CCircuitView::OnDrawingInfo()
{
    if (!Doc())
        return;
    CDrawingInfoDlg dialog(Doc(), this);
    RunDialog(dialog);
}

void CCircuitView::OnGridSetting()
{
    if (!Doc())
        return;
    CGridSettingDlg dialog(this);
    const CSize grid = Doc()->GetGrid();
    // The dialog starts from the present spacing and works on its own values; the document changes
    // only after it is accepted.
    dialog.SetGrid(grid.cx, grid.cy);
    if (RunDialog(dialog) != QDialog::Accepted)
        return;
    Doc()->SetGrid(dialog.m_nGridX, dialog.m_nGridY);
    InvalidateView(false);
}

void CCircuitView::OnFind(std::uint32_t command)
{
    if (!Doc())
        return;
    // The text dialog derives from the object dialog, so one pointer serves both, and both
    // commands end in the same search by name.
    std::unique_ptr<CFindObjectDlg> dialog;
    if (command == ZarvoCmd::FindText)
        dialog = std::make_unique<CFindTextDlg>(this);
    else
        dialog = std::make_unique<CFindObjectDlg>(this);
    if (RunDialog(*dialog) != QDialog::Accepted)
        return;
    FindByName(dialog->GetSearchText());
}

// Replaces the selection with the top-level objects whose whole name matches, ignoring case, and
// returns their number: "mc1" finds "MC1" but not "MC10". With no match the selection ends up
// empty and the result is 0; without a document it is left alone.
int CCircuitView::FindByName(const std::string& name)
{
    if (!Doc())
        return 0;
    // Comes before the clear, as in Select: afterwards the objects that were selected could no
    // longer be found from the list.
    OnUpdate(nullptr, hintList, nullptr);
    m_selection.clear();
    for (CElectricObj* root = Doc()->GetObjectTree().GetFirstRoot(); root; root = CCircuitObjectTree::GetNextRoot(root))
        if (CompareCp949NoCase(root->GetName(), name) == 0)
            m_selection.push_back(root);
    // The first one found comes into sight.
    if (!m_selection.empty())
        CenterOnDocPoint(m_selection.front()->GetSymbolRect().Normalized().CenterPoint());
    InvalidateView(false);
    return static_cast<int>(m_selection.size());
}

// ---------------------------------------------------------------------------------------------
// Exports

void CCircuitView::OnExportMetafile()
{
    if (!Doc())
        return;
    // The host's prompt is preferred; the application's own stands in when the host has none.
    IUserPrompt* hostPrompt = GetSchematicHost().GetPrompt();
    IUserPrompt& prompt = hostPrompt ? *hostPrompt : AfxGetPrompt();
    const std::optional<std::string> path = AskMetafilePath(prompt, GetParentFrame());
    if (!path)
        return;
    // Set only after the path has been chosen, so the file prompt keeps its normal cursor.
    // Override cursors stack, so each one set needs its restore, which comes before the error
    // message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The picture of the drawing without the selection's handles; a running simulation's states
    // are part of it.
    const bool written = ExportSchematicMetafile(*Doc(), m_bSimulating ? this : nullptr, *path);
    QApplication::restoreOverrideCursor();
    if (!written)
        prompt.ShowError(kMetafileError);
}

void CCircuitView::OnExportDxf()
{
    if (!Doc())
        return;
    IUserPrompt* hostPrompt = GetSchematicHost().GetPrompt();
    const CFrameBase* frame = GetParentFrame();
    // Without a parent frame the title, folder and file stem stay empty and the caption is the
    // bare action text, so the export can still run.
    const std::string title = frame ? frame->windowTitle().toStdString() : std::string();
    RunDxfExportCommand(*Doc(), hostPrompt ? *hostPrompt : AfxGetPrompt(),
                        frame ? ExportCaptionOfTitle(title, kDxfSaveAction) : std::string(kDxfSaveAction),
                        frame ? frame->SaveDialogFolder() : std::string(),
                        frame ? ExportStemOfTitle(title) : std::string());
}
