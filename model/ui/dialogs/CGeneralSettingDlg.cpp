/*
 * Supplies the caption and the set value label to the shared setting dialog.
 */
#include "model/ui/dialogs/CGeneralSettingDlg.h"

CGeneralSettingDlg::CGeneralSettingDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementSettingDlg(prompt, QStringLiteral("General SEtting"), QStringLiteral("동작설정값"), parent)
{
}
