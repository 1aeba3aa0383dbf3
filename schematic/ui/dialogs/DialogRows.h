#pragma once
// Pieces the drawing's dialogs share.
#include "platform/ui/OkCancelRow.h"

#include <QRadioButton>
#include <QString>

#include <cstdint>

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
