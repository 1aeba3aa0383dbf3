/*
 * Shows an element's name read-only in front of an OFF/ON radio pair and keeps the choice in
 * m_data. The radios are set from the data on init and read back on OK, which has no input to
 * refuse; StoreTo then carries the position to the element.
 */
#include "model/ui/dialogs/CSensorInputDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace elementdlg;

CSensorInputDlg::CSensorInputDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementDlgBase(prompt, QStringLiteral("Sensor Input"), "굴림", 9, parent)
{
    // Reads as one sentence: "<name> 센서를 OFF/ON 합니다."
    auto* sentence = new QHBoxLayout;
    QLineEdit* name = AddEdit(kIdSensorName);
    name->setReadOnly(true);
    sentence->addWidget(name);
    sentence->addWidget(AddLabel(QStringLiteral("센서를 ")));
    sentence->addWidget(AddRadio(kIdSensorOff, QStringLiteral("OFF")));
    sentence->addWidget(AddRadio(kIdSensorOn, QStringLiteral("ON")));
    sentence->addWidget(AddLabel(QStringLiteral("합니다.")));

    QHBoxLayout* buttons = AddOkCancel(QStringLiteral("OK"), QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sentence);
    layout->addLayout(buttons);
}

void CSensorInputDlg::OnInitDialog()
{
    SetEditTexts({{kIdSensorName, m_data.m_strName}});
    // Index 0 is OFF and 1 is ON; a loaded state other than these gives -1.
    CheckRadio(kIdSensorOff, 2, m_data.GetCheckedIndex());
}

std::optional<CDataExchangeError> CSensorInputDlg::OnOK()
{
    // An index other than 0 or 1 is ignored by the data, which then keeps the loaded position.
    m_data.SetCheckedIndex(GetCheckedRadio(kIdSensorOff, 2));
    return std::nullopt;
}
