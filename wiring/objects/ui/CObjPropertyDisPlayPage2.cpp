/*
 * Shows four display flags as check boxes and keeps flag and box in step in both directions.
 * Clicks write straight into the members, so there is no read-back step; after code changes a
 * member, UpdateToControls must run, or the next click would invert a value the box does not show.
 */
#include "wiring/objects/ui/CObjPropertyDisPlayPage2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

CObjPropertyDisPlayPage2::CObjPropertyDisPlayPage2(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("디스플레이창"));
    auto* frame = new QGroupBox(this);
    auto* column = new QVBoxLayout(frame);
    // The click handler copies the member pointer, so it stays valid after this local helper is
    // gone; the members live as long as the page.
    auto make = [&](const char* text, int id, std::int32_t* member) {
        auto* box = new QCheckBox(QString::fromUtf8(text), frame);
        box->setObjectName(QString::number(id));
        column->addWidget(box);
        // A click inverts the member; the box already shows the new value.
        connect(box, &QCheckBox::clicked, this, [member] { *member = !*member; });
        return box;
    };
    // Rows from the top, as the page lays them out.
    m_pName = make("객체이름", IDC_SHOW_NAME, &m_nShowName);
    m_pCurrent = make("현재전류(A)", IDC_SHOW_CURRENT, &m_nShowCurrent);
    m_pVoltage = make("현재전압(V)", IDC_SHOW_VOLTAGE, &m_nShowVoltage);
    m_pInternal = make("내부회로보기", IDC_SHOW_INTERNAL, &m_nShowInternal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
}

void CObjPropertyDisPlayPage2::UpdateToControls()
{
    // setChecked does not emit clicked, so filling the boxes does not invert the members.
    m_pName->setChecked(m_nShowName != 0);
    m_pCurrent->setChecked(m_nShowCurrent != 0);
    m_pVoltage->setChecked(m_nShowVoltage != 0);
    m_pInternal->setChecked(m_nShowInternal != 0);
}

QCheckBox* CObjPropertyDisPlayPage2::Box(int id) const
{
    switch (id) {
    case IDC_SHOW_NAME: return m_pName;
    case IDC_SHOW_CURRENT: return m_pCurrent;
    case IDC_SHOW_VOLTAGE: return m_pVoltage;
    case IDC_SHOW_INTERNAL: return m_pInternal;
    default: return nullptr;
    }
}
