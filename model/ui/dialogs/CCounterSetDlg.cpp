/*
 * Gives the shared setting dialog the two texts used for counters.
 */
#include "model/ui/dialogs/CCounterSetDlg.h"

CCounterSetDlg::CCounterSetDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementSettingDlg(prompt, QStringLiteral("COUNTER SETTING"), QStringLiteral("동작 설정값"), parent)
{
}
