#pragma once
// Base of the drawing windows inside the main frame's MDI area. Commands go to the active view
// first (and through it to the document), then to the frame itself. The window title is the
// document's title.
#include "platform/doc/CCmdTarget.h"
#include "platform/doc/CMsgTarget.h"
#include "platform/ui/CViewBase.h" // complete for the QPointer member

#include <QMdiSubWindow>
#include <QPointer>

#include <optional>
#include <string>

class CDocumentBase;
class IUserPrompt;

// "윈도우 메타파일 저장" of a drawing window: asks where the picture goes, from "noname.emf" in the
// window's folder, naming the drawing; without a window, where the dialog chooses.
std::optional<std::string> AskMetafilePath(IUserPrompt& prompt, const class CFrameBase* frame);

class CFrameBase : public QMdiSubWindow, public CCmdTarget, public CMsgTarget {
    Q_OBJECT
public:
    explicit CFrameBase(QWidget* parent = nullptr);
    ~CFrameBase() override;

    // Places the view in the frame (the frame owns it from then on) and makes it active.
    void SetView(CViewBase* pView);
    CViewBase* GetActiveView() const;
    void SetActiveView(CViewBase* pView) { m_pActiveView = pView; }
    CDocumentBase* GetActiveDocument() const;

    // Sets the window title from the active document's title.
    virtual void OnUpdateFrameTitle();
    // Raises the window above the others of its area and makes it the active one, as a click on it
    // does: a question about this drawing is asked with the drawing in front.
    void BringForward();
    // The caption of a file dialog that writes this window's drawing to a file: it names the drawing
    // by its title, so that of several dialogs in a row (saving every drawing) each says whose it is,
    // then what is done ("'제어.CPG' 다른 이름으로 저장").
    std::string SaveCaption(const std::string& action) const;
    std::string SaveAsCaption() const;
    // Where the window's file dialogs that write the drawing start (ending with "/"); empty leaves
    // it to the dialog. A drawing window starts them in its project's folder or beside its file.
    virtual std::string SaveDialogFolder() const { return {}; }

    bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI) override;

protected:
    // Whether the window may close now; the default lets the document ask about saving.
    virtual bool OnCloseRequest();
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<CViewBase> m_pActiveView;
};
