/*
 * Builds the shared form for name, ratings and set value; a derived dialog passes in only the
 * caption and the label of the set value. Texts come from m_data on init and go back through
 * Validate on OK, while the element is written only by StoreSettings. Unlike the property dialog,
 * no field is greyed by category.
 */
#include "model/ui/dialogs/CElementSettingDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace elementdlg;

CElementSettingDlg::CElementSettingDlg(IUserPrompt& prompt, const QString& caption, const QString& setValueLabel,
                                       QWidget* parent)
    : CElementDlgBase(prompt, caption, "굴림", 9, parent)
{
    QGridLayout* grid = AddEditForm({
        {kIdName, QStringLiteral("객체 이름")},
        {kIdMaxCurrent, QStringLiteral("최대허용전류(A)")},
        {kIdMaxVoltage, QStringLiteral("최대허용전압(V)")},
        {kIdPower, QStringLiteral("소비전력(W)")},
        {kIdSetValue, setValueLabel},
    });
    LimitNameLength(kIdName);

    QHBoxLayout* buttons = AddOkCancel(QStringLiteral("OK"), QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CElementSettingDlg::OnInitDialog()
{
    SetEditTexts(m_data.GetTexts());
    GetDlgItem(kIdName)->setFocus();
}

std::optional<CDataExchangeError> CElementSettingDlg::OnOK()
{
    // The duplicate name test comes last, after the ratings and the set value's range have passed.
    return m_data.Validate(GetEditTexts());
}
