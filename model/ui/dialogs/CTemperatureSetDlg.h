#pragma once
// "Temperature Setting": while simulating, the user sets the temperature a temperature sensor sees
// with a slider from -100 to 300 degrees in steps of 20; it becomes the element's accumulator.
#include "model/ui/dialogs/CElementDlgBase.h"
#include "model/ui/dialogs/ElementDialogData.h"

class CElectricObj;
class QLineEdit;
class QSlider;

class CTemperatureSetDlg : public CElementDlgBase {
    Q_OBJECT
public:
    explicit CTemperatureSetDlg(IUserPrompt& prompt, QWidget* parent = nullptr);

    void LoadFrom(const CElectricObj& element) { m_data.LoadFrom(element); }
    void StoreTo(CElectricObj& element) const { m_data.StoreTo(element); }
    const CTemperatureSetData& GetData() const { return m_data; }

    QSlider* GetSlider() const { return m_pSlider; }

protected:
    void OnInitDialog() override;

private:
    void OnHScroll(int position);

    CTemperatureSetData m_data;
    QSlider* m_pSlider;
    QLineEdit* m_pValue;
};
