#pragma once
// The stand-in environment's force dialog: the new value of a monitored operand in the form of its
// type (TRUE or FALSE for a BOOL, a number for the integers, a real for REAL and LREAL), set as a
// force that the PLC holds until it is released here or by 온라인 > 강제 모두 해제. The number boxes
// read what is typed as a line reads a constant (16#FF, 1_000, 1.5E2, INT#5): a text that is no
// constant of the operand's type, or lies outside its range, is not taken, so the value forced is
// always the one typed.
#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

class CVorbelForceDialog : public QDialog {
public:
    // What the user chose: a value to force, the release of the force, or nothing.
    enum class Choice { cancel, force, release };

    // counter: the PLC's value of the name now (the fake PLC keeps one counter a name and shows it by
    // type); forced: whether the name is forced now.
    CVorbelForceDialog(const QString& name, std::uint32_t type, std::int32_t counter, bool forced,
                       QWidget* parent = nullptr);
    Choice GetChoice() const { return m_choice; }
    // The counter that shows the chosen value.
    std::int32_t GetCounter() const;
    // The chosen value as the monitor entries carry it for the type (a REAL's bits, ...).
    std::uint64_t GetValueField() const;
    // The controls, for the tests: one of the three is there.
    QComboBox* GetBoolBox() const { return m_pBool; }
    QSpinBox* GetIntegerBox() const { return m_pInteger; }
    QDoubleSpinBox* GetRealBox() const { return m_pReal; }
    QPushButton* GetReleaseButton() const { return m_pRelease; }
    // Why the text typed is no value of the type ("" while it is one).
    QString GetReason() const;

private:
    std::uint32_t m_type;
    Choice m_choice = Choice::cancel;
    QComboBox* m_pBool = nullptr;
    QSpinBox* m_pInteger = nullptr;
    QDoubleSpinBox* m_pReal = nullptr;
    QPushButton* m_pRelease = nullptr;
    QLabel* m_pReason = nullptr;
};
