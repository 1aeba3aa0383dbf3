#pragma once
// Base of the drawing documents: title, file path, modified flag, the views that show it, and the
// file round trip through the document's own Serialize. Opening reads the whole file first and
// hands it to a loading archive, so a damaged file is rejected with a message and never half read
// into a live document's views. The views are reached only through IDocumentView, so a document
// needs no window.
//
// Ownership: the views are used, not owned; each removes itself, and those still there when the
// document dies are told it is gone. The prompt set by SetPrompt is not owned either.
#include "platform/doc/CCmdTarget.h"
#include "platform/doc/IDocumentView.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class IUserPrompt;

class CDocumentBase : public CCmdTarget {
public:
    CDocumentBase() = default;
    ~CDocumentBase() override; // the views stay, without a document

    // The title is also the window title of the document's frames, by which the program finds it.
    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const std::string& path) { m_strPathName = path; }
    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }

    // In the order they joined. Editors find their own view interfaces here by dynamic_cast.
    const std::vector<IDocumentView*>& GetViews() const { return m_viewList; }
    IDocumentView* GetFirstView() const { return m_viewList.empty() ? nullptr : m_viewList.front(); }
    // A view joins (once, however often it asks) and leaves; the widget view base does this in
    // its SetDocument and destructor.
    void AddView(IDocumentView* pView);
    void RemoveView(IDocumentView* pView);
    // Calls OnUpdate of every view except the sender.
    void UpdateAllViews(IDocumentView* pSender, std::intptr_t lHint = 0, void* pHint = nullptr);

    // Loads or stores the document's contents; the archive's m_pDocument points at this document.
    virtual void Serialize(CArchive& ar);
    // Empties the contents before a load and after a failed one.
    virtual void DeleteContents() {}

    virtual bool OnNewDocument();
    // False, after telling the user through the prompt, when the file cannot be read or is not a
    // valid archive; the document is then empty and its path and title are unchanged.
    virtual bool OnOpenDocument(const std::string& path);
    // Written atomically: on failure the user is told and the old file is left as it was.
    virtual bool OnSaveDocument(const std::string& path);
    // Asks whether to save a modified document; false when the user cancels or the save fails.
    virtual bool SaveModified();

    // The prompt this document talks through; by default the application's.
    IUserPrompt& GetPrompt() const;
    void SetPrompt(IUserPrompt* pPrompt) { m_pPrompt = pPrompt; }

private:
    std::string m_strTitle;
    std::string m_strPathName;
    bool m_bModified = false;
    std::vector<IDocumentView*> m_viewList; // not owned; each view removes itself
    IUserPrompt* m_pPrompt = nullptr;       // not owned; null means the application's
};
