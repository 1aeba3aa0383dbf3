#pragma once
// "TIMMER SETTING": the setting dialog of timers.
#include "model/ui/dialogs/CElementSettingDlg.h"

class CTimerSetDlg : public CElementSettingDlg {
    Q_OBJECT
public:
    explicit CTimerSetDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
};
