#include "ileditor/vorbel/CVorbelForceDialog.h"

#include "ileditor/vorbel/CFakePlc.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <climits>
#include <cmath>

namespace {

constexpr std::uint32_t kForceBool = 0;
constexpr std::uint32_t kForceReal = 13;
constexpr std::uint32_t kForceLreal = 14;

} // namespace

CVorbelForceDialog::CVorbelForceDialog(const QString& name, std::uint32_t type, std::int32_t counter, bool forced,
                                       QWidget* parent)
    : QDialog(parent), m_type(type)
{
    setWindowTitle(QString::fromUtf8("값 강제 설정"));
    auto* form = new QFormLayout(this);
    form->addRow(QString::fromUtf8("변수:"), new QLabel(name, this));
    if (type == kForceBool) {
        m_pBool = new QComboBox(this);
        m_pBool->addItems({QStringLiteral("TRUE"), QStringLiteral("FALSE")});
        m_pBool->setCurrentIndex((counter & 1) != 0 ? 0 : 1);
        form->addRow(QString::fromUtf8("새 값:"), m_pBool);
    } else if (type == kForceReal || type == kForceLreal) {
        m_pReal = new QDoubleSpinBox(this);
        m_pReal->setDecimals(2);
        m_pReal->setRange(INT_MIN * CFakePlc::RealScale(type), INT_MAX * CFakePlc::RealScale(type));
        m_pReal->setSingleStep(CFakePlc::RealScale(type));
        m_pReal->setValue(counter * CFakePlc::RealScale(type));
        form->addRow(QString::fromUtf8("새 값:"), m_pReal);
    } else {
        m_pInteger = new QSpinBox(this);
        m_pInteger->setRange(INT_MIN, INT_MAX);
        m_pInteger->setValue(counter);
        form->addRow(QString::fromUtf8("새 값:"), m_pInteger);
    }
    form->addRow(new QLabel(forced ? QString::fromUtf8("지금 강제 설정되어 있습니다. 해제할 때까지 값이 유지됩니다.")
                                   : QString::fromUtf8("강제 설정한 값은 해제할 때까지 유지됩니다."),
                            this));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* force = buttons->addButton(QString::fromUtf8("강제 설정"), QDialogButtonBox::AcceptRole);
    m_pRelease = buttons->addButton(QString::fromUtf8("강제 해제"), QDialogButtonBox::DestructiveRole);
    m_pRelease->setEnabled(forced);
    buttons->addButton(QString::fromUtf8("취소"), QDialogButtonBox::RejectRole);
    force->setDefault(true);
    connect(force, &QPushButton::clicked, this, [this] {
        m_choice = Choice::force;
        accept();
    });
    connect(m_pRelease, &QPushButton::clicked, this, [this] {
        m_choice = Choice::release;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

std::int32_t CVorbelForceDialog::GetCounter() const
{
    if (m_pBool)
        return m_pBool->currentIndex() == 0 ? 1 : 0;
    if (m_pReal)
        return static_cast<std::int32_t>(std::lround(m_pReal->value() / CFakePlc::RealScale(m_type)));
    return m_pInteger ? m_pInteger->value() : 0;
}
