/*
 * Reports an accepted close once: the callback is moved out of the member before it runs.
 */
#include "ileditor/vorbel/CVorbelSubWindow.h"

#include <QCloseEvent>

void CVorbelSubWindow::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && m_onClosed) {
        auto onClosed = std::move(m_onClosed);
        m_onClosed = nullptr;
        onClosed();
    }
}
