#include "model/ui/dialogs/CTemperatureSetDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace elementdlg;

CTemperatureSetDlg::CTemperatureSetDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementDlgBase(prompt, QStringLiteral("Temperature Setting"), "MS Sans Serif", 8, parent)
{
    auto* group = new QGroupBox(QStringLiteral("온도 센서의 온도를 설정합니다."), this);
    auto* scale = new QHBoxLayout;
    scale->addWidget(AddLabel(QStringLiteral("-100 'C")));
    m_pSlider = new QSlider(Qt::Horizontal, this);
    Register(kIdSlider, m_pSlider, "slider");
    m_pSlider->setRange(CTemperatureSetData::nSliderMin, CTemperatureSetData::nSliderMax);
    // One tick at each end of the scale.
    m_pSlider->setTickPosition(QSlider::TicksBelow);
    m_pSlider->setTickInterval(CTemperatureSetData::nSliderMax);
    m_pSlider->setPageStep(1);
    scale->addWidget(m_pSlider, 1);
    scale->addWidget(AddLabel(QStringLiteral("300 'C")));

    // Display only: the temperature is chosen with the slider.
    m_pValue = AddEdit(kIdTemperature);
    m_pValue->setReadOnly(true);

    auto* inGroup = new QVBoxLayout(group);
    inGroup->addLayout(scale);
    inGroup->addWidget(m_pValue, 0, Qt::AlignHCenter);

    QHBoxLayout* buttons = AddOkCancel(QStringLiteral("OK"), QStringLiteral("Cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void CTemperatureSetDlg::OnInitDialog()
{
    m_pValue->setText(QString::fromStdString(m_data.GetTemperatureText()));
    // Placed before the scroll handler is connected: standing the slider at the nearest step must
    // not round the loaded temperature to that step.
    m_pSlider->setValue(m_data.GetSliderPosition());
    connect(m_pSlider, &QSlider::valueChanged, this, &CTemperatureSetDlg::OnHScroll);
}

void CTemperatureSetDlg::OnHScroll(int position)
{
    m_data.OnScroll(position);
    m_pValue->setText(QString::fromStdString(m_data.GetTemperatureText()));
}
