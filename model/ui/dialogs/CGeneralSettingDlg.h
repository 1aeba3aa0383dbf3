#pragma once
// "General SEtting": the setting dialog of general elements (special relays).
#include "model/ui/dialogs/CElementSettingDlg.h"

class CGeneralSettingDlg : public CElementSettingDlg {
    Q_OBJECT
public:
    explicit CGeneralSettingDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
};
