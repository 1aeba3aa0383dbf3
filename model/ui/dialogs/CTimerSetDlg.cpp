/*
 * Passes the caption and a set value label in seconds to the shared setting dialog.
 */
#include "model/ui/dialogs/CTimerSetDlg.h"

CTimerSetDlg::CTimerSetDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementSettingDlg(prompt, QStringLiteral("TIMMER SETTING"), QStringLiteral("동작 시간(sec)"), parent)
{
}
