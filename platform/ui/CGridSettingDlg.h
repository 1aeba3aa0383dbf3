#pragma once
// The grid size dialog "Gride Setting": a read-only size box with an up-down control that steps
// both grid values by 5 between 5 and 100. Typed text cannot change the size. The caller presets
// the values and reads them back after OK; the schematic view and the wiring editor both use it.
#include <QDialog>

#include <cstdint>

class QLineEdit;

class CGridSettingDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr std::int32_t MinGrid = 5;
    static constexpr std::int32_t MaxGrid = 100;
    static constexpr std::int32_t Step = 5;

    explicit CGridSettingDlg(QWidget* parent = nullptr);

    // The size shown is the grid step, or both steps ("10 x 20") when they differ.
    void SetGrid(std::int32_t x, std::int32_t y);
    std::int32_t m_nGridX = 5;
    std::int32_t m_nGridY = 5;

    // One arrow of the up-down control: +1 up (larger), -1 down. A step that would leave 5..100
    // does nothing.
    void OnSpin(int direction);
    QLineEdit* GetSizeEdit() const { return m_pSizeEdit; }

private:
    void ShowSize();
    QLineEdit* m_pSizeEdit;
};
