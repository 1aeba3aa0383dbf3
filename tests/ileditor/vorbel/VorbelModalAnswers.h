#pragma once
// Answers the modal windows that open while a key is being handled in vorbel's windows, one script
// each, in the order they open; a modal window that nobody expected is noted by its text (or name)
// and closed with Enter, so that the test goes on and can say what opened.
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

class CVorbelModalAnswers {
public:
    CVorbelModalAnswers()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || Handled(modal)) {
                return;
            }
            if (m_scripts.empty()) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                m_unexpected.push_back(box ? box->text() : modal->objectName());
                m_handled.push_back(modal);
                VorbelPressEnter(modal);
                return;
            }
            m_handled.push_back(modal);
            auto script = std::move(m_scripts.front());
            m_scripts.pop_front();
            script(*modal);
        });
        m_timer.start();
    }
    void Add(std::function<void(QWidget&)> script) { m_scripts.push_back(std::move(script)); }
    bool AllAnswered() const { return m_scripts.empty(); }
    const QStringList& Unexpected() const { return m_unexpected; }

private:
    // Whether the window was answered already: a dialog that opens another (the call dialog asks
    // for a declaration while it writes its line) is the active modal window again for a moment
    // after the other closed, before it closes itself.
    bool Handled(QWidget* modal)
    {
        std::erase_if(m_handled, [](const QPointer<QWidget>& handled) { return handled.isNull(); });
        return std::find(m_handled.begin(), m_handled.end(), modal) != m_handled.end();
    }

    QTimer m_timer;
    std::deque<std::function<void(QWidget&)>> m_scripts;
    // Guarded: a dialog made on the stack often takes the place of one answered before it.
    std::vector<QPointer<QWidget>> m_handled;
    QStringList m_unexpected;
};
