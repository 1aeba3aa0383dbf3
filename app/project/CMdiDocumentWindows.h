#pragma once
// The drawing windows in the main frame's window area: each a frame that owns its document and its
// view. Schematics are schematic frames with the schematic view; real-wiring drawings (template 130)
// are wiring frames with the wiring view and document, made only while the application side of the
// wiring frames is set. Windows without a host of their own ask the close check given here before
// they close (the workspace offers unsaved changes for saving there and drops the window's
// entries); it may keep the window open.
//
// Ownership: the area is used, not owned; the frames are its children and own their documents.
// The undo manager is used, not owned.
#include "app/project/IDocumentWindows.h"

#include <QPointer>

#include <functional>
#include <memory>

class CUndoManager;
class ICircuitFrameHost;
class IRealFrameHost;
class QMdiArea;

class CMdiDocumentWindows : public IDocumentWindows {
public:
    // The check gets the window's template, title and document; false keeps the window open.
    using CloseCheck = std::function<bool(int nTemplate, const std::string& title, CDocumentBase* pDocument)>;

    CMdiDocumentWindows(QMdiArea* pArea, CUndoManager* pUndoManager);
    // Replaces the check of every window, open or still to come.
    void SetCloseCheck(CloseCheck check) { *m_pCloseCheck = std::move(check); }
    // The application side of the schematic windows, open or still to come (null: none; their
    // close then goes to the close check).
    void SetCircuitFrameHost(ICircuitFrameHost* pHost);
    // The application side of the wiring windows still to come; without one there is no wiring
    // template. Set it before the first wiring window opens and keep it while one is open.
    void SetRealFrameHost(IRealFrameHost* pHost) { m_pRealHost = pHost; }

    bool HasTemplate(int nTemplate) const override;
    CDocumentBase* CreateDocumentWindow(int nTemplate, const std::string& title) override;
    std::vector<std::string> GetWindowTitles(int nTemplate) const override;
    int BringToTop(int nTemplate, const std::string& title) override;
    void CloseWindows(int nTemplate, const std::string& title) override;

private:
    QPointer<QMdiArea> m_pArea;
    CUndoManager* m_pUndoManager;
    ICircuitFrameHost* m_pCircuitHost = nullptr;
    IRealFrameHost* m_pRealHost = nullptr;
    // Shared with the frames, which only look: once this object is gone they close unchecked.
    std::shared_ptr<CloseCheck> m_pCloseCheck = std::make_shared<CloseCheck>();
};
