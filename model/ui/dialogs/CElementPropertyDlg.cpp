#include "model/ui/dialogs/CElementPropertyDlg.h"

#include "model/ui/dialogs/CCp949LengthValidator.h"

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
    auto* grid = new QGridLayout;
    const struct {
        int id;
        QString label;
    } rows[] = {
        {kIdName, QStringLiteral("객체 이름")},
        {kIdPresentCurrent, QStringLiteral("현재전류(A)")},
        {kIdPresentVoltage, QStringLiteral("현재전압(V)")},
        {kIdMaxCurrent, QStringLiteral("최대허용전류(A)")},
        {kIdMaxVoltage, QStringLiteral("최대허용전압(V)")},
        {kIdPower, QStringLiteral("소비전력(W)")},
    };
    int row = 0;
    for (const auto& r : rows) {
        QLabel* label = AddLabel(r.label);
        QLineEdit* edit = AddEdit(r.id);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* name = static_cast<QLineEdit*>(GetDlgItem(kIdName));
    name->setValidator(new CCp949LengthValidator(nMaxNameBytes, name));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddButton(IDOK, QStringLiteral("확인"), true));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("취소"), false));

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

std::optional<CDataExchangeError> CElementPropertyDlg::OnOK() { return m_data.Validate(GetEditTexts()); }
