/*
 * Builds a form of six labelled edits over the values in m_data and moves texts between the two.
 * LoadFrom has to run before the dialog is initialised, since the category it stores decides which
 * fields are enabled. Confirming validates the edits into m_data; the element itself changes only
 * when StoreTo is called.
 */
#include "model/ui/dialogs/CElementPropertyDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace elementdlg;

CElementPropertyDlg::CElementPropertyDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementDlgBase(prompt, QStringLiteral("객체속성"), "굴림", 9, parent)
{
    QGridLayout* grid = AddEditForm({
        {kIdName, QStringLiteral("객체 이름")},
        {kIdPresentCurrent, QStringLiteral("현재전류(A)")},
        {kIdPresentVoltage, QStringLiteral("현재전압(V)")},
        {kIdMaxCurrent, QStringLiteral("최대허용전류(A)")},
        {kIdMaxVoltage, QStringLiteral("최대허용전압(V)")},
        {kIdPower, QStringLiteral("소비전력(W)")},
    });
    LimitNameLength(kIdName);

    QHBoxLayout* buttons = AddOkCancel(QStringLiteral("확인"), QStringLiteral("취소"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CElementPropertyDlg::OnInitDialog()
{
    SetEditTexts(m_data.GetTexts());
    for (int id : {kIdName, kIdPresentCurrent, kIdPresentVoltage, kIdMaxCurrent, kIdMaxVoltage, kIdPower})
        GetDlgItem(id)->setEnabled(m_data.IsControlEnabled(id));
    GetDlgItem(kIdName)->setFocus();
}

std::optional<CDataExchangeError> CElementPropertyDlg::OnOK()
{
    // Fields are taken one after another, so values accepted before a failing one are already in
    // m_data when the error comes back.
    return m_data.Validate(GetEditTexts());
}
