/*
 * Moves a document between file and memory and keeps its views informed. Both directions pass
 * through Serialize on an in-memory archive, so the disk is read before parsing starts and written
 * only after storing has succeeded. Path and modified flag change only once the whole operation
 * has worked. SaveModified builds on OnSaveDocument, and its result tells the caller whether it
 * may go on.
 */
#include "platform/doc/CDocumentBase.h"

#include "platform/archive/CArchive.h"
#include "platform/doc/AppPrompt.h"
#include "platform/io/SafeSave.h"

#include <algorithm>
#include <exception>

namespace {
std::string FormatPath(const char* pattern, const std::string& path)
{
    std::string text = pattern;
    std::size_t at = text.find("%s");
    // Only the first %s is replaced, and the path goes in as plain text, so percent signs within
    // it do no harm.
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}
} // namespace

CDocumentBase::~CDocumentBase()
{
    // Copied: a view told the document is gone may leave the list.
    std::vector<IDocumentView*> views = m_viewList;
    // The derived part of the document is already destroyed here, so a view must not reach for it.
    for (IDocumentView* v : views)
        v->OnDocumentGone();
}

void CDocumentBase::SetTitle(const std::string& title)
{
    m_strTitle = title;
    // Walks the live list, so this callback must not add or remove views.
    for (IDocumentView* v : m_viewList)
        v->OnDocumentTitleChanged();
}

void CDocumentBase::UpdateAllViews(IDocumentView* pSender, std::intptr_t lHint, void* pHint)
{
    // Copied: an update may close a view.
    std::vector<IDocumentView*> views = m_viewList;
    // Each view is looked up again in the live list, because an earlier update may have removed
    // and destroyed it.
    for (IDocumentView* v : views)
        if (v != pSender && std::find(m_viewList.begin(), m_viewList.end(), v) != m_viewList.end())
            v->OnUpdate(pSender, lHint, pHint);
}

void CDocumentBase::Serialize(CArchive&) {}

bool CDocumentBase::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    // Cleared last, so that a DeleteContents override which marks the document modified has no
    // lasting effect.
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::OnOpenDocument(const std::string& path)
{
    // Read before DeleteContents, so a file that cannot be read leaves the current contents in
    // place; only a failed parse empties them.
    std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
        GetPrompt().ShowError(FormatPath("'%s' 파일을 열 수 없습니다.", path));
        return false;
    }
    DeleteContents();
    try {
        CArchive ar(std::move(*bytes));
        ar.m_pDocument = this;
        Serialize(ar);
    } catch (const CArchiveException&) {
        // Drops whatever Serialize had loaded before it threw.
        DeleteContents();
        GetPrompt().ShowError(FormatPath("'%s' 파일을 읽을 수 없습니다.", path));
        return false;
    } catch (const std::exception&) {
        // A count in a damaged file can ask for more memory than there is (bad_alloc, length_error).
        DeleteContents();
        GetPrompt().ShowError(FormatPath("'%s' 파일을 읽을 수 없습니다.", path));
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::OnSaveDocument(const std::string& path)
{
    CArchive ar;
    ar.m_pDocument = this;
    try {
        Serialize(ar);
    } catch (const CArchiveException&) {
        GetPrompt().ShowError(FormatPath("'%s' 파일을 만들 수 없습니다.", path));
        return false;
    }
    if (!SafeSaveFile(path, ar.GetBuffer())) {
        GetPrompt().ShowError(FormatPath("'%s' 파일을 만들 수 없습니다.", path));
        return false;
    }
    SetPathName(path);
    SetModifiedFlag(false);
    return true;
}

bool CDocumentBase::SaveModified()
{
    if (!IsModified())
        return true;
    const std::string& name = m_strTitle.empty() ? m_strPathName : m_strTitle;
    switch (GetPrompt().AskYesNoCancel("'" + name + "'의 변경 내용을 저장하시겠습니까?")) {
    case PromptAnswer::yes:
        if (m_strPathName.empty()) {
            std::optional<std::string> path = GetPrompt().GetSaveFileName({}, name, {}, {});
            // A cancelled save dialog counts as cancelling the whole question, so the changes are
            // not lost.
            if (!path)
                return false;
            return OnSaveDocument(*path);
        }
        return OnSaveDocument(m_strPathName);
    case PromptAnswer::no: return true;
    default: return false;
    }
}

IUserPrompt& CDocumentBase::GetPrompt() const
{
    // Looked up on each call, so a document without its own prompt follows a newly installed hook.
    return m_pPrompt ? *m_pPrompt : AfxGetPrompt();
}

void CDocumentBase::AddView(IDocumentView* pView)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end())
        m_viewList.push_back(pView);
}

void CDocumentBase::RemoveView(IDocumentView* pView)
{
    std::erase(m_viewList, pView);
}
