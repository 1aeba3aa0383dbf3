#pragma once
// The child frame of an IL window: an MDI child widget split in two rows, the environment's variable
// view above and the IL view below. The environment drives the window through the frame's message
// dispatcher, which forwards to the view (and for some messages to the variable view) as each message
// requires. The frame keeps the handles of the window's edit state and child-window block (slots 32
// and 36) and is registered under its window id while it lives.
//
// Ownership: the frame owns its document and, as a widget, its splitter and both panes. The
// environment owns the frame (it puts it into its MDI area); the frame runs its closing sequence
// once, when closed or destroyed.
#include "ileditor/host/ILHost.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

class CILDoc;
class CILView;
class QSplitter;
class QRect;
class QSize;

// Where a frame is first placed (an SFC action window whose placement the profile keeps).
struct ILFramePlacement {
    int showCommand = 1; // 1 normal, 2 minimised, 3 maximised
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

class CILChildFrame : public QWidget {
public:
    // Makes the document, frame and both panes of a new IL window, in the environment's order; null
    // when a pane cannot be made (nothing is left registered then).
    static CILChildFrame* Create(ILHost& host, ILWindowId window, QWidget* parent = nullptr);
    ~CILChildFrame() override;

    static CILChildFrame* FromWindow(ILWindowId window);
    // The frame a widget lies in (the widget itself when it is a frame), null when none.
    static CILChildFrame* FromWidget(const QWidget* pWidget);

    ILWindowId GetWindowId() const { return m_window; }
    CILDoc* GetDocument() const { return m_pDoc.get(); }
    CILView* GetILView() const { return m_pView; }
    QWidget* GetVariableView() const { return m_pVariableView; }
    QSplitter* GetSplitter() const { return m_pSplitter; }
    const std::optional<ILFramePlacement>& GetInitialPlacement() const { return m_placement; }

    std::uint32_t GetFrameSlot(int slot) const;
    int SetFrameSlot(int slot, std::uint32_t value);

    // The environment's messages (see the message ids); the handler's answer.
    std::intptr_t sendMessage(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

    // Closing asked by the user or the environment: 1 when the window closed, 0 when it stays.
    int OnClose();
    // The session ends (logoff, shutdown): the view offers to save; the frame never vetoes.
    int OnQueryEndSession();
    // The MDI client activated or deactivated this frame.
    void OnMDIActivate(bool activate);
    void OnChildActivate();
    // Destroys the window: tells the environment, runs the view's destruction, unregisters.
    void DestroyWindow();
    // Closes the window without asking the view (its answer was given already).
    void CloseWithoutAsking();
    bool IsDestroyed() const { return m_bDestroyed; }

    // The placement kept in the profile for an SFC action window, inside the work area and never
    // beyond the screen less one icon; nothing when a value is missing.
    static std::optional<ILFramePlacement> ActionPlacement(ILHost& host, const QRect& workArea, const QSize& screen,
                                                           const QSize& icon);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CILChildFrame(ILHost& host, ILWindowId window, QWidget* parent);
    void PreCreateWindow();
    int LoadFrame();
    int OnCreateClient();
    void SaveActionPlacement();
    // Asks the view and runs the document's closing sequence; 1 when the window was destroyed.
    int CloseSequence();
    // Closes the MDI child window that holds the frame (or hides a frame without one).
    void CloseOuterWindow();

    ILHost& m_host;
    ILWindowId m_window;
    std::unique_ptr<CILDoc> m_pDoc;
    QSplitter* m_pSplitter = nullptr;
    ILBlockId m_hEditState = 0;
    ILBlockId m_hChildWnds = 0;
    QWidget* m_pVariableView = nullptr;
    CILView* m_pView = nullptr;
    std::optional<ILFramePlacement> m_placement;
    bool m_bLoaded = false;
    bool m_bClosing = false;
    bool m_bDestroyed = false;
};
