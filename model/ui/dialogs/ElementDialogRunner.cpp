/*
 * Runs one dialog per call through a fixed sequence: construct, load from the element, run
 * modally, store only on IDOK. RunSetting serves the dialogs that take the name lookup when
 * loading, RunInput those that load from the element alone. The property dialog takes the lookup
 * but names its methods LoadFrom and StoreTo, so it fits neither template and its sequence is
 * written out in the switch.
 */
#include "model/ui/dialogs/ElementDialogRunner.h"

#include "model/CElectricObj.h"
#include "model/ui/dialogs/CCounterSetDlg.h"
#include "model/ui/dialogs/CElementPropertyDlg.h"
#include "model/ui/dialogs/CFloatlessSwitchDlg.h"
#include "model/ui/dialogs/CGeneralSettingDlg.h"
#include "model/ui/dialogs/CSensorInputDlg.h"
#include "model/ui/dialogs/CTemperatureSetDlg.h"
#include "model/ui/dialogs/CTimerSetDlg.h"

namespace {
template <class Dlg>
bool RunSetting(CElectricObj& element, IElementNameLookup* names, IUserPrompt& prompt, QWidget* parent)
{
    Dlg dlg(prompt, parent);
    dlg.LoadSettings(element, names);
    // Edits live in dlg until the store below, so returning here drops them and leaves the element
    // as it was.
    if (dlg.DoModal() != CElementDlgBase::IDOK)
        return false;
    dlg.StoreSettings(element);
    return true;
}

template <class Dlg> bool RunInput(CElectricObj& element, IUserPrompt& prompt, QWidget* parent)
{
    Dlg dlg(prompt, parent);
    dlg.LoadFrom(element);
    if (dlg.DoModal() != CElementDlgBase::IDOK)
        return false;
    dlg.StoreTo(element);
    return true;
}
} // namespace

bool RunElementDialog(ElementDialog dialog, CElectricObj& element, IElementNameLookup* names, IUserPrompt& prompt,
                      QWidget* parent)
{
    switch (dialog) {
    case ElementDialog::timer: return RunSetting<CTimerSetDlg>(element, names, prompt, parent);
    case ElementDialog::counter: return RunSetting<CCounterSetDlg>(element, names, prompt, parent);
    case ElementDialog::general: return RunSetting<CGeneralSettingDlg>(element, names, prompt, parent);
    case ElementDialog::property: {
        CElementPropertyDlg dlg(prompt, parent);
        dlg.LoadFrom(element, names);
        if (dlg.DoModal() != CElementDlgBase::IDOK)
            return false;
        dlg.StoreTo(element);
        return true;
    }
    case ElementDialog::floatlessLevel: return RunInput<CFloatlessSwitchDlg>(element, prompt, parent);
    case ElementDialog::temperature: return RunInput<CTemperatureSetDlg>(element, prompt, parent);
    case ElementDialog::sensorInput: return RunInput<CSensorInputDlg>(element, prompt, parent);
    }
    // Reached only for a value outside the cases above; no dialog ran, so the caller gets the same
    // answer as for Cancel.
    return false;
}
