#include "ileditor/shell/ILKeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// How often, and how many times, the main window is asked for again while no window is active.
constexpr int kIlKeyboardRetryMs = 100;
constexpr int kIlKeyboardRetries = 50;

// Watches one main window after a chain of dialogs: on its activation the entry gets the keyboard,
// and while no window is active its activation is asked for again. Ends itself once a window is
// active (this one or another the user went on to) or the tries are used up.
class CILKeyboardReturn : public QObject {
public:
    CILKeyboardReturn(QWidget& main, QWidget& entry) : QObject(&main), m_main(&main), m_entry(&entry)
    {
        setObjectName(QStringLiteral("ILKeyboardReturn"));
        main.installEventFilter(this);
        m_retry.setInterval(kIlKeyboardRetryMs);
        connect(&m_retry, &QTimer::timeout, this, [this] { Check(); });
        m_retry.start();
    }

    void Restart(QWidget& entry)
    {
        m_entry = &entry;
        m_tries = 0;
        m_retry.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_main && event->type() == QEvent::WindowActivate) {
            // The window gives the keyboard back to its focus widget itself; the entry is made that
            // again, in case something took it while the window was inactive.
            if (m_entry && m_entry->window() == m_main && m_entry->isVisible()) {
                m_entry->setFocus(Qt::ActiveWindowFocusReason);
            }
            Finish();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Check()
    {
        // The toolkit names a dialog just hidden the active window until its loss of the keyboard
        // is final: only a shown window counts.
        const QWidget* active = QApplication::activeWindow();
        if (!m_main || !m_main->isVisible() || QApplication::activeModalWidget() || (active && active->isVisible()) ||
            ++m_tries > kIlKeyboardRetries) {
            Finish();
            return;
        }
        m_main->activateWindow();
    }

    void Finish()
    {
        m_retry.stop();
        if (m_main) {
            m_main->removeEventFilter(this);
        }
        deleteLater();
    }

    QPointer<QWidget> m_main;
    QPointer<QWidget> m_entry;
    QTimer m_retry;
    int m_tries = 0;
};

} // namespace

void ReturnILKeyboard(QWidget& entry)
{
    entry.setFocus(Qt::OtherFocusReason);
    QWidget* main = entry.window();
    // A dialog still open goes on with the chain, and a hidden window takes no keyboard.
    if (QApplication::activeModalWidget() || !main->isVisible()) {
        return;
    }
    if (QApplication::activeWindow() == main) {
        return;
    }
    main->activateWindow();
    if (auto* watch = dynamic_cast<CILKeyboardReturn*>(
            main->findChild<QObject*>(QStringLiteral("ILKeyboardReturn"), Qt::FindDirectChildrenOnly))) {
        watch->Restart(entry);
        return;
    }
    new CILKeyboardReturn(*main, entry);
}
