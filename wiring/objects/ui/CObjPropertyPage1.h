#pragma once
// The first page of a part's property sheet ("속성창"): its name, ratings, present values and set
// value. Which values can be edited, and the unit the set value is in, depend on the part's kind.
#include <QWidget>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

class CObjPropertyPage1 : public QWidget {
    Q_OBJECT
public:
    // Control ids of the edits and of the unit text.
    enum : int {
        IDC_NAME = 1000,
        IDC_MAX_CURRENT = 1001,
        IDC_MAX_VOLTAGE = 1002,
        IDC_PRESENT_CURRENT = 1003,
        IDC_PRESENT_VOLTAGE = 1004,
        IDC_POWER = 1005,
        IDC_SET_VALUE = 1006,
        IDC_UNIT = 1061,
    };
    static constexpr const char* kNotANumberText = "숫자를 입력하십시오.";

    explicit CObjPropertyPage1(QWidget* parent = nullptr);

    // The edits a kind may not change: power sources only their present values; timers, counters,
    // the overcurrent, temperature and flicker relays and the buzzer everything but the present
    // values; every other kind not the present values and not the set value. The name is always
    // open.
    static std::vector<int> DisabledEdits(std::int32_t kind);
    // "시간" for timers and the flicker relay, "숫자" for the counter, "온도" for the temperature
    // relay, "소리" for the buzzer, "기타" otherwise.
    static const char* UnitText(std::int32_t kind);

    // The page's dialog initialisation: values out to the edits, edits disabled by kind, unit text.
    void OnInitDialog();
    // Values between members and edits; taking them back stops at the first edit that holds no
    // number and returns its control id. Taking them back reads only the open edits the user
    // changed: a greyed edit, or one still showing what it was given, keeps its member as it was.
    void UpdateToControls();
    std::optional<int> UpdateFromControls();

    QLineEdit* Edit(int id) const;
    QLabel* UnitLabel() const { return m_pUnit; }

    float m_fSetValue = 0.0f;
    std::int32_t m_nKind = 0;
    std::string m_strName;
    float m_fMaxCurrent = 0.0f;
    float m_fMaxVoltage = 0.0f;
    float m_fPresentCurrent = 0.0f;
    float m_fPresentVoltage = 0.0f;
    float m_fPower = 0.0f;
    std::string m_strUnit = "기타";

private:
    std::map<int, QLineEdit*> m_edits;
    std::map<int, std::string> m_shown; // the text each value edit was given
    QLabel* m_pUnit = nullptr;
};

// A float as the edits take it: optional blanks, a decimal number, optional blanks, within the
// range of a float; anything else is refused.
std::optional<float> ParseDialogFloat(const std::string& text);
// The float as the edits show it ("%g").
std::string FormatDialogFloat(float value);
