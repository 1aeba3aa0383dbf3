#include "model/ui/dialogs/CFloatlessSwitchDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace elementdlg;

namespace {
// Dialog units of the layout to pixels for a 9-point face (1.5 pixels each way).
QRect FloatlessDu(int x, int y, int w, int h)
{
    auto px = [](int du) { return du * 3 / 2; };
    return QRect(px(x), px(y), px(w), px(h));
}
} // namespace

CFloatlessSwitchDlg::CFloatlessSwitchDlg(IUserPrompt& prompt, QWidget* parent)
    : CElementDlgBase(prompt, QStringLiteral("Floatless SW"), "굴림", 9, parent)
{
    setFixedSize(FloatlessDu(0, 0, 170, 120).size());

    AddLabel(QStringLiteral("수위를 선택합니다."))->setGeometry(FloatlessDu(10, 8, 100, 10));

    // Three electrodes hang into the tank, E1 the longest; each radio button sits at the water level
    // that reaches the tip of its electrode, joined to it by a level line.
    const QString names[CFloatlessSwitchData::nLevelCount] = {QStringLiteral("E1"), QStringLiteral("E2"),
                                                              QStringLiteral("E3")};
    const int electrodeTop = 24;
    for (int i = 0; i < CFloatlessSwitchData::nLevelCount; ++i) {
        const int x = 20 + i * 16;
        const int tip = 92 - i * 20;
        auto* electrode = new QFrame(this);
        electrode->setFrameStyle(QFrame::Box | QFrame::Plain);
        electrode->setGeometry(FloatlessDu(x, electrodeTop, 6, tip - electrodeTop));

        auto* level = new QFrame(this);
        level->setFrameStyle(QFrame::HLine | QFrame::Plain);
        level->setGeometry(FloatlessDu(x + 6, tip - 1, 96 - x - 6, 2));

        AddRadio(kIdLevelE1 + i, names[i])->setGeometry(FloatlessDu(100, tip - 5, 30, 10));
    }
    auto* tank = new QFrame(this);
    tank->setFrameStyle(QFrame::Box | QFrame::Plain);
    tank->setGeometry(FloatlessDu(10, electrodeTop - 4, 125, 82));
    tank->lower();

    AddButton(IDOK, QStringLiteral("OK"), true)->setGeometry(FloatlessDu(112, 102, 50, 14));
}

void CFloatlessSwitchDlg::OnInitDialog()
{
    CheckRadio(kIdLevelE1, CFloatlessSwitchData::nLevelCount, m_data.GetCheckedIndex());
}

std::optional<CDataExchangeError> CFloatlessSwitchDlg::OnOK()
{
    m_data.SetCheckedIndex(GetCheckedRadio(kIdLevelE1, CFloatlessSwitchData::nLevelCount));
    return std::nullopt;
}
