#pragma once
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CMsgTarget.h"

#include <QMainWindow>

#include <cstdint>

class CFrameBase;
class CWinAppBase;
class QMdiArea;
class QMenu;

// The main window: an MDI area for the drawing windows, the menu bar used while no drawing is
// open, the accelerators and the status bar. Commands start their route here and go to the active
// drawing window first, then to this frame, then to the application.
class CMainFrame : public QMainWindow, public CCmdTarget, public CMsgTarget {
    Q_OBJECT
public:
    // pApp is not owned and may be null (then commands end at this frame and the bars are not
    // bound to a router).
    explicit CMainFrame(CWinAppBase* pApp = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The drawing window that commands go to: the current MDI child, also while another
    // application has the focus; null when no drawing is open.
    CFrameBase* GetActiveChild() const;

    // Status-bar pane 0.
    void ShowCursorPos(int x, int y);
    void SetIdleText();

    bool RouteCmdMsg(std::uint32_t nID, Code nCode, CCmdUI* pCmdUI) override;
    // Runs a command as a menu choice does: ignored when its update rule disables it.
    bool ExecuteCommand(std::uint32_t nID);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenuBar();
    void CreateAccelerators();

    CWinAppBase* m_pApp;
    QMdiArea* m_pMdiArea; // child widget
};
