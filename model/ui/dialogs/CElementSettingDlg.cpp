#include "model/ui/dialogs/CElementSettingDlg.h"

#include "model/ui/dialogs/CCp949LengthValidator.h"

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
    auto* grid = new QGridLayout;
    const struct {
        int id;
        QString label;
    } rows[] = {
        {kIdName, QStringLiteral("객체 이름")},
        {kIdMaxCurrent, QStringLiteral("최대허용전류(A)")},
        {kIdMaxVoltage, QStringLiteral("최대허용전압(V)")},
        {kIdPower, QStringLiteral("소비전력(W)")},
        {kIdSetValue, setValueLabel},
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
    buttons->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("Cancel"), false));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CElementSettingDlg::OnInitDialog()
{
    SetEditTexts(m_data.GetTexts());
    GetDlgItem(kIdName)->setFocus();
}

std::optional<CDataExchangeError> CElementSettingDlg::OnOK() { return m_data.Validate(GetEditTexts()); }
