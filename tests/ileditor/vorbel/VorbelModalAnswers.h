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

#include <deque>
#include <functional>

class CVorbelModalAnswers {
public:
    CVorbelModalAnswers()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_handled) {
                return;
            }
            if (m_scripts.empty()) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                m_unexpected.push_back(box ? box->text() : modal->objectName());
                m_handled = modal;
                VorbelPressEnter(modal);
                return;
            }
            m_handled = modal;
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
    QTimer m_timer;
    std::deque<std::function<void(QWidget&)>> m_scripts;
    // Guarded: a dialog made on the stack often takes the place of the one answered before it.
    QPointer<QWidget> m_handled;
    QStringList m_unexpected;
};
