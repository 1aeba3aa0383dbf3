#pragma once
// "COUNTER SETTING": the setting dialog of counters.
#include "model/ui/dialogs/CElementSettingDlg.h"

class CCounterSetDlg : public CElementSettingDlg {
    Q_OBJECT
public:
    explicit CCounterSetDlg(IUserPrompt& prompt, QWidget* parent = nullptr);
};
