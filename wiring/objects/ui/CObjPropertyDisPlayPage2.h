#pragma once
// The second page of a part's property sheet ("디스플레이창"): which value labels show and whether
// the internal circuit is drawn. Each check box is bound once: a click inverts its member, and the
// member is what the box shows.
#include <QWidget>

#include <cstdint>

class QCheckBox;

class CObjPropertyDisPlayPage2 : public QWidget {
    Q_OBJECT
public:
    enum : int { IDC_SHOW_NAME = 1005, IDC_SHOW_CURRENT = 1009, IDC_SHOW_VOLTAGE = 1010, IDC_SHOW_INTERNAL = 1011 };

    explicit CObjPropertyDisPlayPage2(QWidget* parent = nullptr);

    // Members out to the boxes.
    void UpdateToControls();
    QCheckBox* Box(int id) const;

    std::int32_t m_nShowCurrent = 0;
    std::int32_t m_nShowVoltage = 0;
    std::int32_t m_nShowName = 0;
    std::int32_t m_nShowInternal = 0;

private:
    QCheckBox* m_pName = nullptr;
    QCheckBox* m_pCurrent = nullptr;
    QCheckBox* m_pVoltage = nullptr;
    QCheckBox* m_pInternal = nullptr;
};
