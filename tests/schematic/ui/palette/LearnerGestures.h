#pragma once
// What a learner does with the mouse and the keyboard that the palette's tests and the random
// sequences share: a drag from the palette into a schematic view, and the answer to an element
// dialog.
#include "model/ui/dialogs/CElementDlgBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A press at `from` in the palette's view, a move with the button held to the point `to` of the
// schematic view's page area, and the release there.
inline void DragFromPalette(QWidget* palette, QPoint from, QWidget* port, QPointF to)
{
    QTest::mousePress(palette, Qt::LeftButton, {}, from);
    const QPointF global = port->mapToGlobal(to);
    QMouseEvent move(QEvent::MouseMove, palette->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(palette, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, palette->mapFromGlobal(global), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(palette, &release);
}

// What the learner does in an element dialog: texts typed into its fields and buttons clicked (radio
// buttons), by control id, before OK. A dialog that OK leaves open (it refused the entry) is
// cancelled.
struct CDialogAnswer {
    std::vector<std::pair<int, std::string>> m_typed;
    std::vector<int> m_clicked;
};

// Opens an element dialog through `open` and answers it.
inline void AnswerElementDialog(const CDialogAnswer& answer, const std::function<void()>& open)
{
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&answer] {
        auto* dlg = qobject_cast<CElementDlgBase*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        for (const auto& [id, text] : answer.m_typed)
            if (auto* edit = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id)))
                edit->setText(QString::fromStdString(text));
        for (int id : answer.m_clicked)
            if (auto* button = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(id)))
                button->click();
        if (auto* ok = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(CElementDlgBase::IDOK)))
            ok->click();
        if (dlg->isVisible())
            dlg->reject();
    });
    timer.start(0);
    open();
    timer.stop();
}
