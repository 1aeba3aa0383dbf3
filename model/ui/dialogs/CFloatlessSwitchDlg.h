#pragma once
// "Floatless SW": while simulating, the user picks the electrode (E1, E2, E3) the water of a
// floatless level switch reaches; the choice becomes the element's set value. OK is the only
// button; Esc or the close box leave the element unchanged.
#include "model/ui/dialogs/CElementDlgBase.h"
#include "model/ui/dialogs/ElementDialogData.h"

class CElectricObj;

class CFloatlessSwitchDlg : public CElementDlgBase {
    Q_OBJECT
public:
    explicit CFloatlessSwitchDlg(IUserPrompt& prompt, QWidget* parent = nullptr);

    void LoadFrom(const CElectricObj& element) { m_data.LoadFrom(element); }
    void StoreTo(CElectricObj& element) const { m_data.StoreTo(element); }
    const CFloatlessSwitchData& GetData() const { return m_data; }

protected:
    void OnInitDialog() override;
    std::optional<CDataExchangeError> OnOK() override;

private:
    CFloatlessSwitchData m_data;
};
