/*
 * Runs the commands of a schematic window: saving and closing its drawing, and changing the format
 * of the shapes selected in its view. SetHost registers the commands, and the host then supplies
 * the prompts, the current values, the project data and the writing of files. The window title is
 * the key by which the host finds the drawing's group, so a save under a new name changes title,
 * document and group together. Format changes share one path: an edit command is made from the
 * selection, the shapes are changed in place, and FormatChanged hands the command to the view.
 */
#include "schematic/ui/CCircuitFrame.h"

#include "model/CDrawDecoRect.h"
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/CArrowStylePopup.h"
#include "model/ui/CLineTypePopup.h"
#include "model/ui/CLineWidthPopup.h"
#include "platform/doc/CCmdUI.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/IUserPrompt.h"
#include "platform/doc/MessageIds.h"
#include "platform/io/FolderPath.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CShapeEditCommand.h"
#include "schematic/ui/CCircuitView.h"

#include <QCloseEvent>

#include <filesystem>

using namespace circuit;

namespace {
// Commands of the schematic menu and of the format bars.
enum : std::uint32_t {
    CmdOpenDrawing = 57601,
    CmdOpenProject = 34778,
    CmdCloseDrawing = 33051,
    CmdSaveDrawing = 33052,
    CmdSaveDrawingAs = 33053,
    CmdSaveProject = 34779,
    CmdSaveAllProject = 32781,
    CmdBuildPartList = 32835,
    CmdSavePartList = 33011,
    CmdTextbook = 32848,
    CmdExamples = 32847,
    CmdLineWidth = 32956,
    CmdLineType = 33088,
    CmdStartArrow = 33104,
    CmdEndArrow = 33105,
    CmdLineColour = 32955,
    CmdFillColour = 33019,
    CmdTextColour = 33096,
    CmdLayout = 33111,
    CmdFontName = 32988,
    CmdFontSize = 32989,
    CmdBold = 33093,
    CmdItalic = 33094,
    CmdUnderline = 33095,
    CmdAlignLeft = 33106,
    CmdAlignRight = 33108,
};

// As a fill colour white means no fill: choosing it clears the shape's m_bBrush, any other colour
// sets it.
constexpr COLORREF kWhite = 0xFFFFFF;
const char* const kCircuitFilter = "Circuit Files(*.CPG)";
} // namespace

CCircuitFrame::CCircuitFrame(QWidget* parent) : CFrameBase(parent) {}

// The table is built on the first call and shared by all frames, so the reference stays good
// afterwards. The {0, nullptr} entries stand between groups of items; whoever walks the table must
// expect their null text.
const std::vector<CCircuitFrame::CMenu>& CCircuitFrame::GetMenus()
{
    static const std::vector<CMenu> menus = {
        {"파일(&F)",
         {{57600, "새 파일\tCtrl+N"},
          {CmdOpenDrawing, "회로도 파일 열기"},
          {CmdCloseDrawing, "회로도 파일 닫기"},
          {CmdSaveDrawing, "회로도 파일 저장"},
          {CmdSaveDrawingAs, "다른 이름으로 저장"},
          {0, nullptr},
          {CmdOpenProject, "프로젝트 열기"},
          {CmdSaveProject, "프로젝트 저장"},
          {33050, "프로젝트 닫기"},
          {CmdSaveAllProject, "프로젝트 모두 저장"},
          {0, nullptr},
          {32852, "윈도우 메타 파일 저장"},
          {32785, "AutoCAD 파일 변환"},
          {0, nullptr},
          {57607, "인쇄\tCtrl+P"},
          {57609, "인쇄 미리 보기"},
          {0, nullptr},
          {1, "최근 프로젝트 파일"},
          {2, "최근  파일"},
          {0, nullptr},
          {ZarvoCmd::InternetUpdate, "Internet Update"},
          {0, nullptr},
          {57665, "종료"}}},
        {"편집(&E)",
         {{33000, "실행 취소\tCtrl+Z"},
          {32854, "다시 실행\tCtrl+Y"},
          {0, nullptr},
          {33001, "잘라 내기\tCtrl+X"},
          {33002, "복사 하기\tCtrl+C"},
          {33003, "붙여 넣기\tCtrl+V"},
          {32855, "삭제\tDel"},
          {32856, "전체 선택\tCtrl+A"},
          {0, nullptr},
          {32788, "Text 찾기"},
          {32789, "요소 찾기"},
          {0, nullptr},
          {33012, "90도 시계 방향 회전"},
          {33013, "90도 시계 반대 방향 회전"},
          {32965, "선택 요소 Lock"},
          {33089, "선택 요소 Unlock"},
          {0, nullptr},
          {32863, "객체 속성"},
          {33054, "요소설명"}}},
        {"보기(&V)",
         {{32799, "400%"},
          {32800, "200%"},
          {32801, "150%"},
          {32802, "100%"},
          {32803, "75%"},
          {32804, "50%"},
          {32805, "25%"},
          {32985, "Zoom In"},
          {32987, "Zoom Out"},
          {0, nullptr},
          {33025, "격자 보기"},
          {32816, "격자 설정"},
          {0, nullptr},
          {32782, "페이지 설정"},
          {33046, "도면정보"}}},
        {"그리기(&D)",
         {{33020, "선택"},
          {32934, "회로 연결"},
          {0, nullptr},
          {33014, "선"},
          {33016, "사각형"},
          {33017, "둥근 사각형"},
          {33024, "원"},
          {32889, "문자"},
          {33030, "화살표"}}},
        {"파트리스트", {{CmdBuildPartList, "파트리스트 생성"}, {CmdSavePartList, "파트리스트 저장"}}},
        {"학습", {{CmdExamples, "실습 예제"}, {CmdTextbook, "전자 교재"}}},
        {"도움말", {{32849, "사용 설명서"}, {57664, "Zarvo 정보..."}}},
    };
    return menus;
}

CCircuitFrame::~CCircuitFrame() = default;

// Commands are registered once, with the first host that is not null. The handlers read m_pHost
// when they run, so a later host, or null on detaching, takes effect without registering again.
void CCircuitFrame::SetHost(ICircuitFrameHost* host)
{
    m_pHost = host;
    if (host && !m_bCommandsRegistered) {
        m_bCommandsRegistered = true;
        RegisterCommands();
    }
}

void CCircuitFrame::RegisterCommands()
{
    // Commands refused while simulating are also shown disabled then. A frame whose host has gone
    // (the application is closing) does nothing.
    auto refused = [this](std::uint32_t id, std::function<void()> run) {
        // The condition is tested again when the command runs, because the state shown in the menu
        // may be older than the start of a simulation. Both id and run are captured by value, as
        // the handlers outlive this function.
        OnCommand(id, [this, run] {
            if (m_pHost && !Simulating())
                run();
        });
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(m_pHost && !Simulating()); });
    };
    refused(CmdOpenDrawing, [this] { m_pHost->OpenFile(2); });
    refused(CmdOpenProject, [this] { m_pHost->OpenFile(1); });
    refused(CmdCloseDrawing, [this] { close(); });
    refused(CmdSaveDrawing, [this] { SaveCircuit(); });
    // Ctrl+S: the accelerator's standard save command saves the drawing as its menu item does.
    refused(ZarvoCmd::FileSave, [this] { SaveCircuit(); });
    refused(CmdSaveDrawingAs, [this] { SaveCircuitAs(); });
    // Unlike the drawing saves around it, this one stays available during a simulation.
    OnCommand(CmdSaveProject, [this] {
        if (m_pHost)
            m_pHost->WriteProjectFile();
    });
    refused(CmdSaveAllProject, [this] { SaveAllProjectCircuits(); });
    refused(CmdBuildPartList, [this] { m_pHost->BuildPartList(); });
    refused(CmdSavePartList, [this] { m_pHost->SavePartList(); });
    for (int which : {0, 1}) {
        const std::uint32_t id = which == 0 ? CmdTextbook : CmdExamples;
        OnCommand(id, [this, which] {
            if (m_pHost)
                m_pHost->OpenLearningBook(which);
        });
        OnUpdateCommand(id, [this, which](CCmdUI& ui) { ui.Enable(m_pHost && m_pHost->HasLearningBook(which)); });
    }
    // The drop-downs open during a simulation too; OnPickerChosen and OnArrowChosen then refuse
    // the chosen value.
    for (std::uint32_t id : {CmdLineWidth, CmdLineType, CmdStartArrow, CmdEndArrow})
        OnCommand(id, [this, id] {
            if (m_pHost)
                OpenDropDown(id);
        });
    OnCommand(CmdLineColour, [this] { ApplyCurrentColour(CmdLineColour); });
    OnCommand(CmdFillColour, [this] { ApplyCurrentColour(CmdFillColour); });
    OnCommand(CmdTextColour, [] {});
    OnCommand(CmdLayout, [] {});
    refused(CmdFontName, [this] { ApplyFontName(); });
    refused(CmdFontSize, [this] { ApplyFontSize(); });
    for (std::uint32_t id : {CmdBold, CmdItalic, CmdUnderline})
        refused(id, [this, id] { ToggleFontStyle(id); });
    // The ids must stay consecutive, since the offset is the alignment: 33106 gives 0, 33107 gives
    // 1 and 33108 gives 2.
    for (std::uint32_t id = CmdAlignLeft; id <= CmdAlignRight; ++id)
        refused(id, [this, id] { SetTextAlignment(static_cast<int>(id - CmdAlignLeft)); });

    // The pickers opened by OpenDropDown answer with these two messages. They carry the chosen
    // value alone; which property it is for is kept in m_nPendingFormat.
    OnMessage(ZarvoMsg::PickerChosen, [this](std::uintptr_t w, std::intptr_t) { return OnPickerChosen(int(w)); });
    OnMessage(ZarvoMsg::ArrowPickerChosen, [this](std::uintptr_t w, std::intptr_t) { return OnArrowChosen(int(w)); });
    // Here the message itself names its target: w holds the colour and l the command id it belongs
    // to.
    OnMessage(ZarvoMsg::ApplyColor, [this](std::uintptr_t w, std::intptr_t l) -> std::intptr_t {
        return ApplyColor(static_cast<COLORREF>(w), static_cast<std::uint32_t>(l));
    });
}

// Null when there is no active view or when it is of another kind, so callers test the result.
CCircuitView* CCircuitFrame::GetCircuitView() const
{
    return dynamic_cast<CCircuitView*>(GetActiveView());
}

CCircuitDoc* CCircuitFrame::GetCircuitDoc() const
{
    CCircuitView* view = GetCircuitView();
    return view ? view->GetCircuitDocument() : nullptr;
}

// Besides being shown, this text is the host's key for the drawing and, for a project drawing, the
// file name inside the project folder.
std::string CCircuitFrame::GetFrameTitle() const
{
    return windowTitle().toStdString();
}

// ---------------------------------------------------------------------------------------------
// Saving and closing

std::optional<std::string> CCircuitFrame::AskCircuitPath()
{
    // The dialog names its drawing, which comes forward: saving every drawing asks one after
    // another. A drawing of the open project starts in the project's folder, one with a file of its
    // own beside that file, a new one beside the project in the project's folder.
    BringForward();
    // Needs a host; SaveModifiedCircuit and SaveCircuitAs have checked for one before they get
    // here. Both treat a missing and an empty path alike, as a cancelled save.
    return m_pHost->GetPrompt().GetSaveFileName(SaveAsCaption(), SaveDialogFolder(),
                                                {CFileFilter{kCircuitFilter, {"*.CPG"}}}, "CPG");
}

std::string CCircuitFrame::SaveDialogFolder() const
{
    // The project folder is also the fallback for a drawing outside the project when no folder can
    // be derived from its known path.
    std::string folder = m_pHost->GetProjectFolder();
    if (m_pHost->FindGroup(GetFrameTitle()) != ICircuitFrameHost::Group::project)
        if (const std::string known = FolderForDialogOf(KnownFilePath()); !known.empty())
            folder = known;
    return folder;
}

std::string CCircuitFrame::SaveQuestion(const std::string& title)
{
    return "'" + title + "' 회로도의 변경 내용을 저장하시겠습니까?";
}

bool CCircuitFrame::SaveCircuit()
{
    return SaveModifiedCircuit(false);
}

// The result tells whether the caller may go on: true when the drawing was saved, had nothing to
// save or had its changes given up, false when the save failed, was cancelled or is refused during
// a simulation. With closing set the user is asked first; the plain save command writes without a
// question.
bool CCircuitFrame::SaveModifiedCircuit(bool closing)
{
    if (!m_pHost || Simulating())
        return false;
    CCircuitDoc* document = GetCircuitDoc();
    // No document, or one without changes, counts as success, so an untouched window closes
    // without a question.
    if (!document || !document->IsModified())
        return true;
    const std::string title = GetFrameTitle();
    const ICircuitFrameHost::Group group = m_pHost->FindGroup(title);
    if (group == ICircuitFrameHost::Group::none)
        return true;
    if (closing) {
        // Save, give the changes up, or keep the window (Esc and the box's close button cancel).
        switch (m_pHost->GetPrompt().AskYesNoCancel(SaveQuestion(title))) {
        case PromptAnswer::yes: break;
        // The modified flag stays set here, since nothing was written; the true result merely lets
        // CloseCircuit go on.
        case PromptAnswer::no: return true;
        default: return false;
        }
    }
    switch (group) {
    case ICircuitFrameHost::Group::project: return SaveProjectCircuit(title);
    case ICircuitFrameHost::Group::other: return SaveOtherCircuit(title);
    case ICircuitFrameHost::Group::none: break;
    }
    return true;
}

// Saves to the project folder under the window title. SaveModifiedCircuit has already made sure
// that host and document exist. WriteArchive gets kind 1 for a project drawing, where drawings
// outside the project use 3.
bool CCircuitFrame::SaveProjectCircuit(const std::string& title)
{
    IUserPrompt& prompt = m_pHost->GetPrompt();
    CCircuitDoc* document = GetCircuitDoc();
    // The two parts are joined as they are, so the folder must end with a separator: "/work/p/"
    // and "a.CPG" give "/work/p/a.CPG".
    const std::string path = m_pHost->GetProjectFolder() + title;
    if (!m_pHost->WriteArchive(path, 1, title, document, true)) {
        // The drawing stays modified, and the window open, so nothing is lost.
        prompt.ShowError("'" + path + "' 파일에 저장하지 못했습니다.");
        return false;
    }
    // Cleared after the write has succeeded; clearing it earlier would let a failed drawing close
    // without a question.
    document->SetModifiedFlag(false);
    m_pHost->AddRecentProject(m_pHost->GetProjectFilePath());
    return true;
}

// Writes straight to the known file when there is one. Otherwise it asks for a path and leaves the
// rest to SaveIntoFile, which also gives the window its new name.
bool CCircuitFrame::SaveOtherCircuit(const std::string& title)
{
    IUserPrompt& prompt = m_pHost->GetPrompt();
    CCircuitDoc* document = GetCircuitDoc();
    // A drawing read from a file, or saved once, goes back to its file.
    if (const std::string path = KnownFilePath(); !path.empty()) {
        if (!m_pHost->WriteArchive(path, 3, title, document, true)) {
            prompt.ShowError("'" + path + "' 파일에 저장하지 못했습니다.");
            return false;
        }
        document->SetModifiedFlag(false);
        return true;
    }
    const std::optional<std::string> path = AskCircuitPath();
    if (!path || path->empty())
        return false;
    return SaveIntoFile(*path);
}

// The file that the next plain save goes to, or empty when one has to be asked for. For a project
// drawing this is folder plus title, whether or not the file exists yet; SaveDialogFolder and
// SaveIntoFile rely on the same answer.
std::string CCircuitFrame::KnownFilePath() const
{
    CCircuitDoc* document = GetCircuitDoc();
    if (!m_pHost || !document)
        return {};
    const std::string title = GetFrameTitle();
    if (m_pHost->FindGroup(title) == ICircuitFrameHost::Group::project)
        return m_pHost->GetProjectFolder() + title;
    // The document's path, or the title when the title names a file that is there (drawings opened
    // from disk are titled with their full path).
    std::string known = document->GetPathName();
    // With the error code a failed file test does not throw; it counts as no such file.
    std::error_code ec;
    // A title such as "/home/u/a.CPG" is taken as the path if that file exists. A bare "a.CPG" is
    // not absolute and leaves the result empty, even if a file of that name lies in the working
    // directory.
    if (known.empty() && std::filesystem::path(title).is_absolute() && std::filesystem::is_regular_file(title, ec))
        known = title;
    return known;
}

// Handles a path chosen in the dialog in one of three ways: the drawing's own file is saved in
// place, a file open in another window is refused, and any other path is written and becomes the
// drawing's new file. Host and document must exist.
bool CCircuitFrame::SaveIntoFile(const std::string& path)
{
    IUserPrompt& prompt = m_pHost->GetPrompt();
    CCircuitDoc* document = GetCircuitDoc();
    // Kept from before the rename, because Retitle below needs the old title as well as the new
    // one.
    const std::string title = GetFrameTitle();
    const ICircuitFrameHost::Group group = m_pHost->FindGroup(title);
    // This test comes before the one for other windows, and it leaves title, path and group alone,
    // since the drawing keeps its name.
    if (const std::string known = KnownFilePath(); !known.empty() && IsSamePath(path, known)) {
        // Its own file: saved as the save command saves it.
        const int kind = group == ICircuitFrameHost::Group::project ? 1 : 3;
        if (!m_pHost->WriteArchive(known, kind, title, document, true)) {
            prompt.ShowError("'" + known + "' 파일에 저장하지 못했습니다.");
            return false;
        }
        document->SetModifiedFlag(false);
        return true;
    }
    // Two windows on one file would overwrite each other's saves.
    if (m_pHost->IsOpenElsewhere(path, document)) {
        prompt.ShowWarning(OpenElsewhereText(path));
        return false;
    }
    // A project's schematic saved into the project's folder stays in the project, named by its file;
    // saved anywhere else it becomes a drawing of its own outside the project, named by its path,
    // and the project keeps the file it came from.
    const std::filesystem::path target(path);
    // parent_path drops the last separator, so one is added back to compare with the project
    // folder, which ends with it.
    const bool intoProject = group == ICircuitFrameHost::Group::project &&
                             IsSamePath(target.parent_path().string() + "/", m_pHost->GetProjectFolder());
    // With the project in "/work/p/", a project drawing saved as "/work/p/b.CPG" gets the title
    // "b.CPG", while "/work/q/b.CPG" keeps the full path as its title and moves to the other
    // group.
    const std::string newTitle = intoProject ? target.filename().string() : path;
    // The last argument is false here because the writer reports the failure. The calls that pass
    // true show their own message, so a second one here would tell the user twice.
    if (!m_pHost->WriteArchive(path, intoProject ? 1 : 3, newTitle, document, false))
        return false; // the writer told the user; the window stays on its old file
    // Nothing is renamed until the file is written. Document path, document title, window title
    // and host entry then change together; if one lagged behind, later lookups by title would miss
    // the drawing.
    document->SetPathName(path);
    document->SetTitle(newTitle);
    setWindowTitle(QString::fromStdString(newTitle));
    m_pHost->Retitle(title, newTitle, intoProject ? ICircuitFrameHost::Group::project : ICircuitFrameHost::Group::other,
                     document);
    document->SetModifiedFlag(false);
    return true;
}

std::string CCircuitFrame::OpenElsewhereText(const std::string& path)
{
    return "'" + path + "' 파일은 다른 창에 열려 있어 그 이름으로 저장할 수 없습니다.\n다른 이름을 고르십시오.";
}

// Unlike SaveCircuit, this also writes a drawing without changes, as the user may want it under
// another name.
bool CCircuitFrame::SaveCircuitAs()
{
    if (!m_pHost || Simulating())
        return false;
    // Checked before the dialog opens, so the user is not asked for a name that could not be used.
    if (!GetCircuitDoc() || m_pHost->FindGroup(GetFrameTitle()) == ICircuitFrameHost::Group::none)
        return false;
    const std::optional<std::string> path = AskCircuitPath();
    if (!path || path->empty())
        return false;
    // The window goes on with the file it was saved as, as after a new drawing's first save. Storing
    // a copy and leaving the window on its old file made the next save ask for a name again (a new
    // drawing), or overwrite the file the learner meant to keep and leave the copy behind.
    return SaveIntoFile(*path);
}

// Works on the host's list of project drawings, not on this window's drawing, so it can save
// drawings shown in other windows. A failed one is reported and stays modified, and the loop goes
// on with the next.
void CCircuitFrame::SaveAllProjectCircuits()
{
    if (!m_pHost || Simulating())
        return;
    const std::string folder = m_pHost->GetProjectFolder();
    for (const auto& [title, document] : m_pHost->GetProjectCircuits()) {
        if (!document || !document->IsModified())
            continue;
        if (m_pHost->WriteArchive(folder + title, 1, title, document, true))
            document->SetModifiedFlag(false);
        else
            m_pHost->GetPrompt().ShowError("'" + folder + title + "' 파일에 저장하지 못했습니다.");
    }
    // Runs even when a drawing above failed to save.
    m_pHost->SavePartList();
}

// True means that the window may close. A simulation refuses it, and so does a cancelled or failed
// save.
bool CCircuitFrame::CloseCircuit()
{
    if (!m_pHost)
        return true;
    if (Simulating())
        return false;
    if (!SaveModifiedCircuit(true))
        return false;
    // Must come after the save, which looks the group up by title. The title is read anew here
    // because a first save may just have changed it.
    m_pHost->RemoveFromGroups(GetFrameTitle());
    return true;
}

// Without a host there are no groups to leave and no one to ask, so the base class decides.
bool CCircuitFrame::OnCloseRequest()
{
    if (!m_pHost)
        return CFrameBase::OnCloseRequest();
    return CloseCircuit();
}

// ---------------------------------------------------------------------------------------------
// Format commands

std::vector<CElectricObj*> CCircuitFrame::SelectedShapeObjects(bool textOnly) const
{
    // Gathers the selected objects whose shape these commands can change, in selection order. The
    // list stays empty without a circuit view.
    std::vector<CElectricObj*> objects;
    CCircuitView* view = GetCircuitView();
    if (!view)
        return objects;
    for (CElectricObj* object : view->GetSelection()) {
        if (object->GetCategory() != kCatShape)
            continue;
        // The cast drops objects of the shape category that hold another kind of shape, or none.
        // It is also what allows the static_cast in SelectedShapes.
        auto* shape = dynamic_cast<CDrawDecoRect*>(object->GetShape());
        if (shape && (!textOnly || shape->GetShape() == shapeText))
            objects.push_back(object);
    }
    return objects;
}

std::vector<CDrawDecoRect*> CCircuitFrame::SelectedShapes(bool textOnly) const
{
    std::vector<CDrawDecoRect*> shapes;
    for (CElectricObj* object : SelectedShapeObjects(textOnly))
        shapes.push_back(static_cast<CDrawDecoRect*>(object->GetShape())); // checked by SelectedShapeObjects
    return shapes;
}

// Callers make the command before they touch the shapes, while these still have their old values,
// and pass it to FormatChanged afterwards. textOnly must match the argument given to
// SelectedShapes, or shapes would change that the command does not hold. Null means that there is
// nothing to record.
std::unique_ptr<CShapeEditCommand> CCircuitFrame::BeginFormatChange(bool textOnly) const
{
    CCircuitView* view = GetCircuitView();
    if (!view || !GetCircuitDoc())
        return nullptr;
    const CElectricObjList objects = SelectedShapeObjects(textOnly);
    if (objects.empty())
        return nullptr;
    return std::make_unique<CShapeEditCommand>(view, 0, objects);
}

void CCircuitFrame::FormatChanged(std::unique_ptr<CShapeEditCommand> change)
{
    // Ends the pending drop-down choice: -1 matches none of the commands, so a further picker
    // message without a new drop-down changes no shape.
    m_nPendingFormat = -1;
    CCircuitView* view = GetCircuitView();
    if (view)
        view->InvalidateView(false);
    // Nothing selected to change: only the current value was set, the drawing is as it was.
    if (view && change)
        view->RunCommand(std::move(change)); // now the history's
}

// Opens the picker for one format command, starting at the value of the selected shape. The
// command is stored first because the picker's answer does not name it.
void CCircuitFrame::OpenDropDown(std::uint32_t command)
{
    m_nPendingFormat = static_cast<int>(command);
    const QRect button = m_pHost ? m_pHost->GetToolbarButtonRect(command) : QRect();
    // Without a usable button rectangle the popup opens at the window's top left corner.
    const QPoint at = button.isValid() ? button.bottomLeft() : mapToGlobal(QPoint(0, 0));
    int value = 0;
    CCircuitView* view = GetCircuitView();
    const std::vector<CDrawDecoRect*> shapes = SelectedShapes();
    // The current value is shown when exactly one object is selected and it is a shape. A shape
    // selected together with a component also gives one entry in shapes, so the selection's size
    // is tested too; in that case the picker starts at 0.
    if (view && view->GetSelection().size() == 1 && shapes.size() == 1) {
        CDrawDecoRect* shape = shapes.front();
        switch (command) {
        case CmdLineWidth: value = shape->GetLineWidth(); break;
        case CmdLineType: {
            const std::uint32_t dash = shape->GetDashStyle();
            // Styles outside 1 to 5 are shown as 0: a dash style of 3 starts the picker at 3, one
            // of 7 at 0.
            value = dash >= 1 && dash <= 5 ? static_cast<int>(dash) : 0;
            break;
        }
        case CmdStartArrow:
        case CmdEndArrow:
            // End 0 is the start of the line and end 1 its finish, as in OnArrowChosen. Shapes
            // other than arrow lines start at 0.
            value = shape->GetShape() == shapeArrowLine ? shape->GetArrowStyle(command == CmdStartArrow ? 0 : 1) : 0;
            break;
        default: break;
        }
    }
    CPickerPopup* popup = nullptr;
    switch (command) {
    case CmdLineWidth: popup = new CLineWidthPopup(at.x(), at.y(), value, this); break;
    case CmdLineType: popup = new CLineTypePopup(at.x(), at.y(), value, this); break;
    case CmdStartArrow: popup = new CArrowStylePopup(at.x(), at.y(), value, this, 2); break;
    case CmdEndArrow: popup = new CArrowStylePopup(at.x(), at.y(), value, this, 3); break;
    default: return;
    }
    // The answer is sent on as a window message and so reaches the handlers set in
    // RegisterCommands. With this frame as the context object, Qt drops the connection when the
    // frame is destroyed.
    connect(popup, &CPickerPopup::PickerMessage, this,
            [this](unsigned message, int result) { SendMessage(message, static_cast<std::uintptr_t>(result), 0); });
    // Opening a drop-down changes nothing yet: only a chosen value marks the drawing modified.
}

// The value is a width or a line style, depending on which drop-down was opened last. A simulation
// refuses it here, since the drop-down itself opens without that check.
std::intptr_t CCircuitFrame::OnPickerChosen(int value)
{
    if (Simulating())
        return 0;
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange();
    for (CDrawDecoRect* shape : SelectedShapes()) {
        // With CmdLineType pending, 3 sets style 3, while 6 is out of range and leaves the shape
        // as it was.
        if (m_nPendingFormat == CmdLineWidth) {
            shape->m_logpen.lopnWidth = CPoint(value, value);
        } else if (m_nPendingFormat == CmdLineType && value >= 0 && value <= 5) {
            shape->m_logpen.lopnStyle = static_cast<std::uint32_t>(value);
        }
    }
    FormatChanged(std::move(change));
    return 1;
}

std::intptr_t CCircuitFrame::OnArrowChosen(int index)
{
    if (Simulating())
        return 0;
    std::unique_ptr<CShapeEditCommand> change;
    // If another drop-down or none is pending, no command is made and FormatChanged gets null.
    if (m_nPendingFormat == CmdStartArrow || m_nPendingFormat == CmdEndArrow) {
        change = BeginFormatChange();
        // A mixed selection is allowed: shapes that are not arrow lines are passed over.
        for (CDrawDecoRect* shape : SelectedShapes())
            if (shape->GetShape() == shapeArrowLine)
                shape->SetArrowStyle(m_nPendingFormat == CmdStartArrow ? 0 : 1, index);
    }
    FormatChanged(std::move(change));
    return 1;
}

// Applies a colour that arrives by message. The host remembers it as the current colour even when
// nothing is selected, so ApplyCurrentColour can use it later. Other command ids end at once,
// before any shape is touched.
int CCircuitFrame::ApplyColor(COLORREF colour, std::uint32_t command)
{
    switch (command) {
    case CmdLineColour:
    case CmdFillColour:
    case CmdTextColour:
        if (m_pHost)
            m_pHost->SetCurrentColour(command, colour);
        break;
    default: return 0;
    }
    // Text colour goes to text shapes alone; line and fill colour go to all selected shapes. The
    // same condition picks the shapes for the command and for the loop, which keeps the two in
    // step.
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange(command == CmdTextColour);
    for (CDrawDecoRect* shape : SelectedShapes(command == CmdTextColour)) {
        if (command == CmdLineColour) {
            shape->SetLineColor(colour);
        } else if (command == CmdFillColour) {
            shape->SetFillColor(colour);
            shape->m_bBrush = colour != kWhite ? 1 : 0;
        } else {
            shape->m_crText = colour;
        }
    }
    FormatChanged(std::move(change));
    return 0;
}

// Applies the colour the host has stored for the button, without asking for one. It is registered
// for the line and fill commands, so the second branch below means fill.
void CCircuitFrame::ApplyCurrentColour(std::uint32_t command)
{
    if (!m_pHost)
        return;
    const COLORREF colour = m_pHost->GetCurrentColour(command);
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange();
    for (CDrawDecoRect* shape : SelectedShapes()) {
        if (command == CmdLineColour) {
            shape->SetLineColor(colour);
        } else {
            shape->SetFillColor(colour);
            shape->m_bBrush = colour != kWhite ? 1 : 0;
        }
    }
    FormatChanged(std::move(change));
}

void CCircuitFrame::ApplyFontName()
{
    if (!m_pHost || Simulating())
        return;
    const std::string name = m_pHost->GetFontName();
    // With no font name from the host the shapes keep theirs, and no edit is recorded.
    if (name.empty())
        return;
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange(true);
    for (CDrawDecoRect* shape : SelectedShapes(true))
        shape->m_strFontName = name;
    FormatChanged(std::move(change));
}

void CCircuitFrame::ApplyFontSize()
{
    if (!m_pHost || Simulating())
        return;
    const int size = m_pHost->GetFontSize();
    // A size of 0 or less is ignored, so a shape never gets an unusable font size from here.
    if (size <= 0)
        return;
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange(true);
    for (CDrawDecoRect* shape : SelectedShapes(true))
        shape->m_nFontSize = size;
    FormatChanged(std::move(change));
}

// Each text shape is flipped by itself, not set to a common state: with one bold and one plain
// text selected, CmdBold makes the first plain and the second bold.
void CCircuitFrame::ToggleFontStyle(std::uint32_t command)
{
    if (Simulating())
        return;
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange(true);
    for (CDrawDecoRect* shape : SelectedShapes(true)) {
        // The reference picks the field to flip. Underline is the remaining case, since the
        // function is registered for bold, italic and underline.
        std::int32_t& flag = command == CmdBold     ? shape->m_bBold
                             : command == CmdItalic ? shape->m_bItalic
                                                    : shape->m_bUnderline;
        flag = flag ? 0 : 1;
    }
    FormatChanged(std::move(change));
}

// The alignment is 0, 1 or 2, worked out from the command id in RegisterCommands and stored
// unchecked in the selected text shapes.
void CCircuitFrame::SetTextAlignment(int alignment)
{
    if (Simulating())
        return;
    std::unique_ptr<CShapeEditCommand> change = BeginFormatChange(true);
    for (CDrawDecoRect* shape : SelectedShapes(true))
        shape->m_nTextAlign = alignment;
    FormatChanged(std::move(change));
}
