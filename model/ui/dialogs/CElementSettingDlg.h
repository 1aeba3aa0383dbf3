#pragma once
// The setting dialog of timers, counters and general elements: name, ratings and the set value
// (0 to 10000). The three differ only in caption and in the label of the set value.
#include "model/ui/dialogs/CElementDlgBase.h"
#include "model/ui/dialogs/ElementDialogData.h"

class CElectricObj;
class IElementNameLookup;

class CElementSettingDlg : public CElementDlgBase {
    Q_OBJECT
public:
    // `view` answers the name test; null lets every name through.
    void LoadSettings(const CElectricObj& element, IElementNameLookup* view) { m_data.LoadSettings(element, view); }
    void StoreSettings(CElectricObj& element) const { m_data.StoreSettings(element); }
    const CElementSettingData& GetData() const { return m_data; }

protected:
    CElementSettingDlg(IUserPrompt& prompt, const QString& caption, const QString& setValueLabel, QWidget* parent);

    void OnInitDialog() override;
    std::optional<CDataExchangeError> OnOK() override;

private:
    CElementSettingData m_data;
};
