#pragma once
// Pieces the drawing's dialogs share.
#include <QDialog>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QString>

#include <cstdint>

// The "확인"/"취소" row, wired to the dialog's accept and reject.
inline QDialogButtonBox* MakeOkCancelRow(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QString::fromUtf8("확인"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The title flag on its hide/show pair: 0 hide, 1 show, anything else neither. Two loose buttons
// rather than a group, so "neither" (-1, a new drawing) can be shown.
inline void ShowTitleFlag(QRadioButton* hide, QRadioButton* show, std::int32_t flag)
{
    hide->setAutoExclusive(false);
    show->setAutoExclusive(false);
    hide->setChecked(flag == 0);
    show->setChecked(flag == 1);
    hide->setAutoExclusive(true);
    show->setAutoExclusive(true);
}
