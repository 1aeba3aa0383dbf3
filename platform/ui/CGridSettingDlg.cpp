#include "platform/ui/CGridSettingDlg.h"

#include "platform/ui/OkCancelRow.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CGridSettingDlg::CGridSettingDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Gride Setting"));
    auto* group = new QGroupBox(QString::fromUtf8("격자 설정"));
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QString::fromUtf8("격자 크기 :")));
    m_pSizeEdit = new QLineEdit;
    m_pSizeEdit->setReadOnly(true);
    m_pSizeEdit->setObjectName(QStringLiteral("size"));
    row->addWidget(m_pSizeEdit);
    // The up-down control: its two arrows each step the size once.
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    for (int direction : {1, -1}) {
        auto* arrow = new QToolButton;
        arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setObjectName(direction > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(18, 12);
        connect(arrow, &QToolButton::clicked, this, [this, direction] { OnSpin(direction); });
        spin->addWidget(arrow);
    }
    row->addLayout(spin);

    QDialogButtonBox* buttons = MakeOkCancelRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    ShowSize();
}

void CGridSettingDlg::SetGrid(std::int32_t x, std::int32_t y)
{
    m_nGridX = x;
    m_nGridY = y;
    ShowSize();
}

void CGridSettingDlg::OnSpin(int direction)
{
    // Both values step together, so neither may leave the range.
    if (direction > 0) {
        if (std::max(m_nGridX, m_nGridY) > MaxGrid - Step)
            return;
        m_nGridX += Step;
        m_nGridY += Step;
    } else {
        if (std::min(m_nGridX, m_nGridY) < MinGrid + Step)
            return;
        m_nGridX -= Step;
        m_nGridY -= Step;
    }
    ShowSize();
}

void CGridSettingDlg::ShowSize()
{
    // A drawing may have different steps across and down; the box then shows both, so what OK
    // applies is what is shown.
    if (m_nGridX == m_nGridY)
        m_pSizeEdit->setText(QString::number(m_nGridX));
    else
        m_pSizeEdit->setText(QStringLiteral("%1 x %2").arg(m_nGridX).arg(m_nGridY));
}
