#pragma once
// "객체속성": the name and ratings of an element that has no setting dialog of its own. The
// element's category decides which values can be edited: a source its voltage, a fuse its current
// and voltage limits, loads also their power.
#include "model/ui/dialogs/CElementDlgBase.h"
#include "model/ui/dialogs/ElementDialogData.h"

class CElectricObj;
class IElementNameLookup;

class CElementPropertyDlg : public CElementDlgBase {
    Q_OBJECT
public:
    explicit CElementPropertyDlg(IUserPrompt& prompt, QWidget* parent = nullptr);

    // `view` answers the name test; null lets every name through.
    void LoadFrom(const CElectricObj& element, IElementNameLookup* view) { m_data.LoadFrom(element, view); }
    void StoreTo(CElectricObj& element) const { m_data.StoreTo(element); }
    const CElementPropertyData& GetData() const { return m_data; }

protected:
    void OnInitDialog() override;
    std::optional<CDataExchangeError> OnOK() override;

private:
    CElementPropertyData m_data;
};
