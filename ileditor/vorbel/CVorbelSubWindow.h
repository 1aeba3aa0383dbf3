#pragma once
// The MDI child that holds one IL window of the plug-in. Closing it first closes the IL window (which
// may ask to save, or refuse); once the close went through, the main window is told at once, so that
// it can end the IL window in the plug-in and the host before anything else happens.
#include <QMdiSubWindow>

#include <functional>

class CVorbelSubWindow : public QMdiSubWindow {
public:
    explicit CVorbelSubWindow(std::function<void()> onClosed) : m_onClosed(std::move(onClosed)) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_onClosed;
};
