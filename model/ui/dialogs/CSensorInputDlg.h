#pragma once
// "Sensor Input": while simulating, the user switches a proximity or photo sensor OFF or ON; the
// choice becomes the element's state.
#include "model/ui/dialogs/CElementDlgBase.h"
#include "model/ui/dialogs/ElementDialogData.h"

class CElectricObj;

class CSensorInputDlg : public CElementDlgBase {
    Q_OBJECT
public:
    explicit CSensorInputDlg(IUserPrompt& prompt, QWidget* parent = nullptr);

    void LoadFrom(const CElectricObj& element) { m_data.LoadFrom(element); }
    void StoreTo(CElectricObj& element) const { m_data.StoreTo(element); }
    const CSensorInputData& GetData() const { return m_data; }

protected:
    void OnInitDialog() override;
    std::optional<CDataExchangeError> OnOK() override;

private:
    CSensorInputData m_data;
};
