#pragma once
// The "확인"/"취소" button row every dialog of the program ends with, wired to the dialog's accept
// and reject: one piece for the schematic, the wiring editor and the shared dialogs alike.
#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

inline QDialogButtonBox* MakeOkCancelRow(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QString::fromUtf8("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
