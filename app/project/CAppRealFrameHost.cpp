#include "app/project/CAppRealFrameHost.h"

#include "app/CDocumentGroups.h"
#include "app/CLearningAids.h"
#include "app/CMainFrame.h"
#include "app/CProgressBar.h"
#include "app/CSimulatorApp.h"
#include "app/partlist/CFileList.h"
#include "app/project/CProjectWorkspace.h"
#include "app/project/cProjectTree.h"
#include "model/ui/CInsertTextDlg.h"
#include "platform/doc/CommandIds.h"
#include "platform/doc/IUserPrompt.h"
#include "platform/text/CodePage.h"
#include "platform/ui/CWinAppBase.h"
#include "platform/ui/help/CHelpBooks.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/IRealEditView.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QMenu>
#include <QPointer>

#include <algorithm>

CAppRealFrameHost::CAppRealFrameHost(CMainFrame& frame, CProjectWorkspace& workspace, cProjectTree& tree,
                                     CSimulatorApp* app)
    : m_frame(frame), m_workspace(workspace), m_tree(tree), m_pApp(app)
{
}

CAppRealFrameHost::~CAppRealFrameHost() = default;

bool CAppRealFrameHost::IsSimulating() const
{
    return m_frame.IsSimulating();
}

IUserPrompt& CAppRealFrameHost::GetPrompt()
{
    return m_pApp ? m_pApp->GetPrompt() : AfxGetPrompt();
}

int CAppRealFrameHost::RunDialog(QDialog& dialog)
{
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

// ---------------------------------------------------------------------------------------------
// Registry and files

bool CAppRealFrameHost::IsRegistered(const std::string& title) const
{
    return m_workspace.GetDocumentGroups().m_reals.GetItems().count(title) != 0;
}

void CAppRealFrameHost::Unregister(const std::string& title)
{
    m_workspace.GetDocumentGroups().m_reals.GetItems().erase(title);
    // A closing window leaves its file listed in the project, to be opened again from there. A
    // drawing that names no file leaves the tree with its window: a path whose first write failed,
    // a new drawing or practice example ("[실배선] - n") closed without saving, which is gone, and
    // a name in a project's folder that the open project's file does not list (a drawing of a
    // project that has given way since).
    const bool path = title.find('/') != std::string::npos;
    const bool untitled = !path && title.rfind("[실배선] - ", 0) == 0;
    const std::vector<std::string>& listed = m_workspace.GetCarriedLines();
    const bool ofAnotherProject =
        !path && !untitled &&
        (!m_workspace.IsProjectOpen() || std::find(listed.begin(), listed.end(), Utf8ToCp949(title)) == listed.end());
    // A drawing kept listed when its project gave way only led to its window: it goes with it.
    const bool keptForWindow = m_workspace.TakeKeptForWindow(title);
    if ((path && !CFileManager::FileExists(title)) || untitled || ofAnotherProject || keptForWindow)
        m_tree.RemoveFile(title);
}

std::string CAppRealFrameHost::GetProjectFolder() const
{
    return m_workspace.GetProjectFolder();
}

void CAppRealFrameHost::Retitle(const std::string& oldTitle, const std::string& path, CRealDoc* document)
{
    // The old title leaves as a closing window's does: a file it names stays listed.
    Unregister(oldTitle);
    m_workspace.GetDocumentGroups().m_reals.Add(path, document);
}

bool CAppRealFrameHost::AddRealCircuit(const std::string& path)
{
    return m_tree.AddRealCircuit(path) != 0;
}

bool CAppRealFrameHost::WriteArchive(const std::string& path, CRealDoc* document, bool existing)
{
    // The file utility records a stored document under the name it is given: the drawing's own
    // entry, so that a copy saved under another name never shows up as a second open drawing.
    auto& items = m_workspace.GetDocumentGroups().m_reals.GetItems();
    std::string name;
    for (const auto& [title, item] : items)
        if (item && item->m_pDocument == document) {
            name = title;
            break;
        }
    const bool pathListed = items.count(path) != 0;
    if (name.empty())
        name = path;
    CFileManager& files = m_workspace.GetFileManager();
    const bool written = existing ? files.SaveArchiveExisting(path, ArchiveKind::realWiring, name, document)
                                  : files.SaveArchive(path, ArchiveKind::realWiring, name, document);
    if (!pathListed && name == path)
        items.erase(path); // an unregistered drawing stays unregistered
    // A drawing's save is a rewrite of the project file too: every page the tree lists is in it.
    if (written)
        m_workspace.WriteProjectFile();
    return written;
}

void CAppRealFrameHost::AddRecentFile(const std::string& path)
{
    if (m_pApp)
        m_pApp->AddRecentFile(path);
}

// ---------------------------------------------------------------------------------------------
// Parts list

bool CAppRealFrameHost::LoadPartsMap(const std::string& path)
{
    // Parts placed into a running simulation would join it half made.
    if (IsSimulating())
        return false;
    // The window makes the rows of the workbook it opens, and only those, with that workbook's kinds
    // and ratings: they go into the wiring window's own map, emptied first. The project's map stays
    // the open project's, whose drawings define its parts and which 파트리스트 저장 writes.
    CFileList workbook(&GetPrompt());
    if (!workbook.LoadPartListView(path, m_workspace.GetDocumentGroups().m_circuits.GetWiringParts())) {
        GetPrompt().ShowError("'" + path + "' 파트리스트를 읽을 수 없습니다.");
        return false;
    }
    return true;
}

std::vector<SRealPartListEntry> CAppRealFrameHost::GetPartList()
{
    std::vector<SRealPartListEntry> entries;
    for (const auto& [name, record] : m_workspace.GetDocumentGroups().m_circuits.GetWiringParts()) {
        if (!record)
            continue;
        SRealPartListEntry entry;
        entry.displayName = Utf8ToCp949(record->m_strTexts[CPartRecord::textDisplayName]);
        entry.name = Utf8ToCp949(record->m_strTexts[CPartRecord::textName]);
        entry.x = record->m_nValues[CPartRecord::valueX];
        entry.y = record->m_nValues[CPartRecord::valueY];
        entry.maxCurrent = static_cast<double>(record->GetMaxCurrentHundredths()) / 100.0;
        entry.maxVoltage = record->m_nValues[CPartRecord::valueMaxVoltage];
        entry.power = record->m_nValues[CPartRecord::valuePower];
        entry.current = record->m_nValues[CPartRecord::valuePresentCurrent];
        entry.voltage = record->m_nValues[CPartRecord::valuePresentVoltage];
        entry.setValue = record->m_nValues[CPartRecord::valueSetValue];
        entries.push_back(std::move(entry));
    }
    return entries;
}

// ---------------------------------------------------------------------------------------------
// Boxes and bars

void CAppRealFrameHost::ShowActiveZoom()
{
    m_frame.ShowActiveZoom();
}

void CAppRealFrameHost::ShowZoomPercent(int percent)
{
    m_frame.SetZoomText(percent);
}

std::string CAppRealFrameHost::GetFontFaceChoice() const
{
    QFontComboBox* box = m_frame.GetFontNameCombo();
    if (!box)
        return m_frame.GetFontNameText();
    // A face picked from the list is the entry's font; a face typed and confirmed is the text.
    if (box->currentIndex() >= 0 && box->currentText() == box->itemText(box->currentIndex()))
        return box->currentFont().family().toStdString();
    return box->currentText().toStdString();
}

std::string CAppRealFrameHost::GetFontSizeChoice() const
{
    QComboBox* box = m_frame.GetFontSizeCombo();
    return box ? box->currentText().toStdString() : m_frame.GetFontSizeText();
}

QRect CAppRealFrameHost::GetToolbarButtonRect(std::uint32_t command) const
{
    return m_frame.GetToolbarButtonRect(command);
}

bool CAppRealFrameHost::IsSoundOn() const
{
    return m_frame.IsSoundOn();
}

void CAppRealFrameHost::SetSoundOn(bool on)
{
    m_frame.SetSoundOn(on);
}

void CAppRealFrameHost::StopAllSounds()
{
    m_frame.StopAllSounds();
}

// ---------------------------------------------------------------------------------------------
// Commands of the main frame

void CAppRealFrameHost::NewFile()
{
    // Straight to the workspace: the command itself would come back to the active wiring frame.
    m_workspace.OnFileNew();
}

void CAppRealFrameHost::OpenRealFile()
{
    m_workspace.OpenFile(CProjectWorkspace::realWiringFile);
}

void CAppRealFrameHost::OpenTextbook()
{
    m_frame.ShowTextbook();
}

bool CAppRealFrameHost::OpenExamples()
{
    auto* aids = m_frame.findChild<CLearningAids*>();
    return aids && aids->OpenHelpBook(CMainFrame::kExamplesBook);
}

bool CAppRealFrameHost::LaunchPlcEnvironment()
{
    return m_frame.StartPlcEnvironment(false);
}

CHelpBooks* CAppRealFrameHost::GetHelpBooks()
{
    // The learning aids make the books the first time any help is asked for.
    auto* aids = m_frame.findChild<CLearningAids*>();
    return aids ? aids->GetBooks() : CHelpBooks::Instance();
}

// ---------------------------------------------------------------------------------------------
// Dialogs

bool CAppRealFrameHost::EditProperties(int kind, CObjInfo& info)
{
    CObjPropertySheetDlg sheet(kind, "요소 속성창", &m_frame, 0, &GetPrompt());
    if (!m_runDialog)
        return info.EditProperties(sheet) == 1;
    // Answered by a test: the sheet is run through the runner instead of its own loop.
    class CRunnerSheet : public IObjPropertySheet {
    public:
        CRunnerSheet(CObjPropertySheetDlg& sheet, std::function<int(QDialog&)>& run) : m_sheet(sheet), m_run(run) {}
        void SetValues(const CObjPropertyValues& values) override { m_sheet.SetValues(values); }
        CObjPropertyValues GetValues() const override { return m_sheet.GetValues(); }
        int DoModal() override { return m_run(m_sheet) == QDialog::Accepted ? 1 : 2; }

    private:
        CObjPropertySheetDlg& m_sheet;
        std::function<int(QDialog&)>& m_run;
    } runner(sheet, m_runDialog);
    return info.EditProperties(runner) == 1;
}

bool CAppRealFrameHost::AskText(std::string& text)
{
    CInsertTextDlg dialog(&m_frame);
    dialog.m_strText = text;
    if (m_runDialog) {
        if (m_runDialog(dialog) != QDialog::Accepted)
            return false;
        text = dialog.GetEdit()->text().toStdString();
        return true;
    }
    if (dialog.DoModal() != CInsertTextDlg::IDOK)
        return false;
    text = dialog.m_strText;
    return true;
}

const std::vector<CAppRealFrameHost::ContextItem>& CAppRealFrameHost::GetContextMenu()
{
    static const std::vector<ContextItem> items = {
        {CRealFrame::kCmdSelect, "선택"},
        {CRealFrame::kCmdConnect, "회로연결"},
        {0, nullptr},
        {CRealFrame::kCmdZoomIn, "Zoom In"},
        {CRealFrame::kCmdZoomOut, "Zoom Out"},
        {0, nullptr},
        {CRealFrame::kCmdProperties, "객체속성"},
        {CRealFrame::kCmdDescription, "요소설명"},
        {1, "모든객체적용"},
        {CRealFrame::kCmdInternalCircuit, "내부회로보기"},
        {2, nullptr},
        {1, "규격(KS,IEC)"},
        {CRealFrame::kCmdStandardKS, "KS규격"},
        {CRealFrame::kCmdStandardIEC, "IEC규격"},
        {2, nullptr},
        {CRealFrame::kCmdNameLabels, "객체이름보기"},
        {CRealFrame::kCmdCurrentLabels, "객체전류보기"},
        {CRealFrame::kCmdVoltageLabels, "객체전압보기"},
        {0, nullptr},
        {CRealFrame::kCmdSelectAll, "전체선택"},
        {CRealFrame::kCmdCopy, "복사하기"},
        {CRealFrame::kCmdCut, "잘라내기"},
        {CRealFrame::kCmdPaste, "붙여넣기"},
        {CRealFrame::kCmdDelete, "삭제"},
        {0, nullptr},
        {CRealFrame::kCmdRotateRight, "90도 시계방향 회전"},
        {CRealFrame::kCmdRotateLeft, "90도 반시계방향 회전"},
        {0, nullptr},
        {CRealFrame::kCmdGroup, "그룹만들기"},
        {CRealFrame::kCmdUngroup, "그룹해제"},
        {0, nullptr},
        {CRealFrame::kCmdPageSetup, "페이지설정"},
    };
    return items;
}

void CAppRealFrameHost::ShowContextMenu(CRealFrame& frame, CPoint screen)
{
    QMenu menu(&m_frame);
    QMenu* current = &menu;
    for (const ContextItem& item : GetContextMenu()) {
        if (item.nID == 0) {
            current->addSeparator();
        } else if (item.nID == 1) {
            current = menu.addMenu(QString::fromUtf8(item.text));
        } else if (item.nID == 2) {
            current = &menu;
        } else {
            QAction* action = current->addAction(QString::fromUtf8(item.text));
            action->setData(QVariant::fromValue(item.nID));
            // Disabled and checked as the frame's update rules say, as in the menu bar.
            CCmdUI ui(item.nID);
            frame.OnUpdateCmdUI(item.nID, ui);
            action->setEnabled(ui.IsEnabled());
            if (ui.IsChecked()) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
    // The menu's own loop may see the window closed.
    QPointer<CRealFrame> guard(&frame);
    QAction* chosen = menu.exec(QPoint(screen.x, screen.y));
    if (chosen && guard)
        guard->OnCmdMsg(chosen->data().value<std::uint32_t>());
}

void CAppRealFrameHost::BeginProgress(const std::string& text, int maximum)
{
    m_pProgress.reset();
    m_pProgress = std::make_unique<CProgressBar>(QString::fromStdString(text), 100, maximum, &m_frame);
}

void CAppRealFrameHost::StepProgress()
{
    if (m_pProgress)
        m_pProgress->StepIt();
}

void CAppRealFrameHost::EndProgress()
{
    m_pProgress.reset();
}
