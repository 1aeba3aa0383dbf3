#pragma once
// What the seven element setting dialogs load from a schematic element, check, and store back after
// OK, without their widgets. Each dialog class holds one of these; the view never sees them.
//
// Ownership: the element and the name lookup are used, not owned; both outlive the one modal run
// the data belongs to.
#include "model/ui/dialogs/DialogDataExchange.h"

#include <cstdint>
#include <optional>
#include <string>

class CElectricObj;
class IElementNameLookup;

// The message of a name another object of the schematic already bears.
inline constexpr const char* kMsgDuplicateName = "같은 이름의 객체가 존재합니다.";

// Control ids of the dialogs' templates.
namespace elementdlg {
inline constexpr int kIdName = 1012;
inline constexpr int kIdMaxCurrent = 1014;
inline constexpr int kIdMaxVoltage = 1015;
inline constexpr int kIdPower = 1016;
inline constexpr int kIdSetValue = 1019;
inline constexpr int kIdPresentCurrent = 1076;
inline constexpr int kIdPresentVoltage = 1077;
inline constexpr int kIdLevelE1 = 1049; // then 1050 E2, 1051 E3
inline constexpr int kIdSlider = 1054;
inline constexpr int kIdTemperature = 1055;
inline constexpr int kIdSensorName = 1058;
inline constexpr int kIdSensorOff = 1059;
inline constexpr int kIdSensorOn = 1060;
} // namespace elementdlg

// Stores the name and moves the label to fit it: a label narrower than 8 first goes below the middle
// of the symbol, 8 high; the label is then 8 units wide per code page 949 byte of the name.
void StoreNameAndLabel(CElectricObj& element, const std::string& name);

// The general property dialog "객체속성".
class CElementPropertyData {
public:
    // Name and the ratings the element's category edits; the others load as 0.
    void LoadFrom(const CElectricObj& element, IElementNameLookup* view);
    // Name, label and the values the category lets the user edit; the others stay the element's.
    void StoreTo(CElectricObj& element) const;

    // Whether the category lets the user edit the control (1076 never).
    bool IsControlEnabled(int id) const;
    // Whether a non-empty name has to be free in the schematic.
    bool NeedsNameTest() const;

    CDialogTexts GetTexts() const;
    // Reads the controls into the members and tests the name; the first failure stops it.
    std::optional<CDataExchangeError> Validate(const CDialogTexts& texts);

    std::string m_strName;
    std::int32_t m_nPresentCurrent = 0;
    std::int32_t m_nPresentVoltage = 0;
    std::int64_t m_nMaxCurrentHundredths = 0; // the trip point, 5.9 A as 590
    std::int32_t m_nMaxVoltage = 0;
    std::int32_t m_nPower = 0;
    std::int32_t m_nCategory = -1;
    IElementNameLookup* m_pView = nullptr;
    const CElectricObj* m_pElement = nullptr;
};

// The timer, counter and general setting dialogs: same values, different captions.
class CElementSettingData {
public:
    static constexpr std::int32_t nMinSetValue = 0;
    static constexpr std::int32_t nMaxSetValue = 10000;

    void LoadSettings(const CElectricObj& element, IElementNameLookup* view);
    void StoreSettings(CElectricObj& element) const;

    CDialogTexts GetTexts() const;
    // Reads the controls into the members; every non-empty name has to be free in the schematic.
    std::optional<CDataExchangeError> Validate(const CDialogTexts& texts);

    std::string m_strName;
    std::int64_t m_nMaxCurrentHundredths = 0; // the trip point, 5.9 A as 590
    std::int32_t m_nMaxVoltage = 0;
    std::int32_t m_nPower = 0;
    std::int32_t m_nSetValue = 0;
    IElementNameLookup* m_pView = nullptr;
    const CElectricObj* m_pElement = nullptr;
};

// The level switch input "Floatless SW": which electrode the water reaches.
class CFloatlessSwitchData {
public:
    static constexpr int nLevelCount = 3; // E1, E2, E3

    void LoadFrom(const CElectricObj& element);
    void StoreTo(CElectricObj& element) const;
    // The radio button to check, -1 for none (a set value no electrode stands for).
    int GetCheckedIndex() const;
    // The checked radio button after OK; -1 (none checked) keeps the loaded level.
    void SetCheckedIndex(int index);

    std::int32_t m_nLevel = -1;
};

// The sensor input "Sensor Input": OFF (0) or ON (1).
class CSensorInputData {
public:
    void LoadFrom(const CElectricObj& element);
    void StoreTo(CElectricObj& element) const;
    int GetCheckedIndex() const;
    // -1 (none checked) keeps the loaded state.
    void SetCheckedIndex(int index);

    std::string m_strName;
    std::int32_t m_nPosition = -1;
};

// The temperature sensor input "Temperature Setting": the slider runs over 21 positions, 20
// degrees apart, from -100 to 300; the value is held as temperature + 100.
class CTemperatureSetData {
public:
    static constexpr int nSliderMin = 0;
    static constexpr int nSliderMax = 20;
    static constexpr int nDegreesPerStep = 20;
    static constexpr int nOffset = 100;

    void LoadFrom(const CElectricObj& element);
    void StoreTo(CElectricObj& element) const;

    // Where the slider starts (may lie outside the range for temperatures off the scale; the
    // slider then stands at its nearer end).
    int GetSliderPosition() const { return m_nSliderValue / nDegreesPerStep; }
    std::int32_t GetTemperature() const;
    // What the edit shows.
    std::string GetTemperatureText() const { return FormatDialogInt(GetTemperature()); }
    // The user moved the slider to `position`.
    void OnScroll(int position);

    std::int32_t m_nSliderValue = 0;
};
