// Saving, closing and the metafile export of the wiring frame.
#include "wiring/editor/ui/CRealFrame.h"

#include "platform/doc/IUserPrompt.h"
#include "platform/emf/CEmfPaintDevice.h"
#include "platform/io/FolderPath.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/IRealFrameHost.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {
const char* const kRealFrameFileFilter = "Real Files(*.RPG)";

// The file a title names: drawings opened from disk or saved once are titled with their path.
bool RealFrameTitleIsPath(const std::string& title)
{
    const std::string head = title.substr(0, 100);
    return head.find('\\') != std::string::npos || head.find('/') != std::string::npos;
}

std::string RealFrameWriteError(const std::string& path)
{
    return "'" + path + "' 파일에 저장하지 못했습니다.";
}
} // namespace

std::optional<std::string> CRealFrame::AskRealPath()
{
    // The dialog names its drawing, which comes forward: saving every drawing asks one after
    // another. It starts in the open project's folder, else beside the drawing's own file.
    BringForward();
    return m_host.GetPrompt().GetSaveFileName(SaveAsCaption(), SaveDialogFolder(),
                                              {CFileFilter{kRealFrameFileFilter, {"*.RPG"}}}, "RPG");
}

std::string CRealFrame::SaveDialogFolder() const
{
    const std::string project = m_host.GetProjectFolder();
    return project.empty() ? FolderForDialogOf(KnownFilePath()) : project;
}

std::string CRealFrame::SaveQuestion(const std::string& title)
{
    return "'" + title + "' 실배선 도면의 변경 내용을 저장하시겠습니까?";
}

void CRealFrame::SaveCommand(bool as)
{
    if (!Doc())
        return;
    if (Simulating()) {
        m_host.GetPrompt().ShowInfo(kSimulatingText);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReturnToSelectMode();
    Doc()->SetToolMode(CRealDoc::kToolSelect);
    RemoveDrawingLineMarker();
    if (as) {
        // A cancelled dialog leaves the modified mark as it was; a saved drawing is not modified.
        SaveRealCircuitAs();
    } else {
        // The command is the user's answer already: the drawing is written, changed or not, with no
        // question; a cancelled file dialog of a new drawing leaves the mark as it was.
        const bool wasModified = Doc()->IsModified();
        Doc()->SetModifiedFlag(true);
        if (SaveDrawing(false) != SaveResult::saved)
            Doc()->SetModifiedFlag(wasModified);
    }
    QApplication::restoreOverrideCursor();
}

bool CRealFrame::SaveRealCircuit()
{
    if (!Doc())
        return false;
    // The same drawing as the save command writes: no wire half drawn, no "On DrawingLine" marker.
    if (!Simulating() && Doc()->IsModified())
        ReturnToSelectMode();
    const SaveResult result = SaveDrawing(false);
    return result != SaveResult::kept;
}

CRealFrame::SaveResult CRealFrame::SaveDrawing(bool closing)
{
    IUserPrompt& prompt = m_host.GetPrompt();
    CRealView* view = GetView();
    if (!view || !Doc() || view->GetParentFrame() != this) {
        prompt.ShowError(kCannotSaveText);
        return SaveResult::kept;
    }
    if (Simulating())
        return SaveResult::kept;
    if (!Doc()->IsModified())
        return SaveResult::unchanged;
    const std::string title = GetFrameTitle();
    if (closing) {
        // Save, give the changes up, or keep the window (Esc and the box's close button cancel).
        switch (prompt.AskYesNoCancel(SaveQuestion(title))) {
        case PromptAnswer::yes: break;
        case PromptAnswer::no: Doc()->SetModifiedFlag(false); return SaveResult::declined;
        default: return SaveResult::kept;
        }
    }
    // A drawing with a file goes back into it.
    if (const std::string known = KnownFilePath(); !known.empty())
        return SaveIntoKnownFile(known);
    // A new drawing: its first file. Cancel, a refusal of the project tree or a failed write keep
    // the drawing modified and its window open.
    const std::optional<std::string> path = AskRealPath();
    if (!path || path->empty())
        return SaveResult::kept;
    return SaveIntoNewFile(*path);
}

std::string CRealFrame::KnownFilePath() const
{
    if (!Doc())
        return {};
    std::string known = Doc()->GetPathName();
    if (const std::string title = GetFrameTitle(); known.empty() && RealFrameTitleIsPath(title))
        known = title;
    return known;
}

CRealFrame::SaveResult CRealFrame::SaveIntoKnownFile(const std::string& path)
{
    if (!m_host.WriteArchive(path, Doc(), true)) {
        m_host.GetPrompt().ShowError(RealFrameWriteError(path));
        return SaveResult::kept;
    }
    m_host.AddRecentFile(path);
    Doc()->SetModifiedFlag(false);
    return SaveResult::saved;
}

CRealFrame::SaveResult CRealFrame::SaveIntoNewFile(const std::string& path)
{
    if (!m_host.AddRealCircuit(path))
        return SaveResult::kept; // the tree told why
    if (!m_host.WriteArchive(path, Doc(), false)) {
        m_host.Unregister(path); // the tree item of a file that is not there goes again
        m_host.GetPrompt().ShowError(RealFrameWriteError(path));
        return SaveResult::kept;
    }
    if (const std::string title = GetFrameTitle(); m_host.IsRegistered(title))
        m_host.Retitle(title, path, Doc());
    Doc()->SetPathName(path);
    Doc()->SetTitle(path);
    setWindowTitle(QString::fromStdString(path));
    m_host.AddRecentFile(path);
    Doc()->SetModifiedFlag(false);
    return SaveResult::saved;
}

bool CRealFrame::SaveRealCircuitAs()
{
    if (!Doc())
        return false;
    const std::optional<std::string> path = AskRealPath();
    if (!path || path->empty())
        return false;
    // The window goes on with the file it was saved as. Storing a copy and leaving the window on its
    // old file would make the next save overwrite the file the learner meant to keep, and leave the
    // copy behind.
    if (*path == KnownFilePath())
        return SaveIntoKnownFile(*path) == SaveResult::saved;
    return SaveIntoNewFile(*path) == SaveResult::saved;
}

bool CRealFrame::CloseRealCircuit()
{
    // Nothing closes while the clock runs, this drawing or another: the learner is told why.
    if (m_host.IsSimulating() || Simulating()) {
        m_host.GetPrompt().ShowInfo(kStopSimulationText);
        return false;
    }
    // A wire being drawn becomes part of the drawing before the question, the marker goes.
    ReturnToSelectMode();
    if (SaveDrawing(true) == SaveResult::kept)
        return false;
    m_host.Unregister(GetFrameTitle());
    return true;
}

bool CRealFrame::OnCloseRequest()
{
    return CloseRealCircuit();
}

bool CRealFrame::ExportMetafile()
{
    CRealView* view = GetView();
    if (!view || !Doc())
        return false;
    IUserPrompt& prompt = m_host.GetPrompt();
    const std::optional<std::string> path = AskMetafilePath(prompt, this);
    if (!path || path->empty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The picture of the view's client area at the present zoom and scroll position.
    const QSize client = view->viewport()->size();
    CEmfPaintDevice device(*path, QSize(std::max(client.width(), 1), std::max(client.height(), 1)),
                           kMetafileDescription);
    bool written = false;
    if (device.IsOpen()) {
        {
            QPainter painter(&device);
            view->DrawContents(painter, false);
        }
        written = device.Finish();
    }
    QApplication::restoreOverrideCursor();
    if (!written)
        prompt.ShowError(kMetafileErrorText);
    return written;
}
