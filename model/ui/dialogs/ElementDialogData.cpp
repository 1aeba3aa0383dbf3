#include "model/ui/dialogs/ElementDialogData.h"

#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/IElementNameLookup.h"
#include "platform/text/CodePage.h"

#include <algorithm>
#include <limits>

using namespace circuit;
using namespace elementdlg;

namespace {
// Label height and width per name byte, in page units: one 8-point line.
constexpr int nLabelUnit = 8;

std::int32_t Saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The name test shared by the dialogs that name elements. Without a lookup (an element outside any
// schematic) every name is free.
std::optional<CDataExchangeError> TestName(IElementNameLookup* view, const CElectricObj* element,
                                           const std::string& name)
{
    if (name.empty() || !view || view->IsObjectNameUnique(element, name))
        return std::nullopt;
    return CDataExchangeError{kIdName, kMsgDuplicateName};
}

// The trip point the dialog showed comes back as it was stored: rewritten, a record of an older
// build (whole amperes, no hundredths) would change under an OK that changed nothing.
void StoreTripPoint(CElectricObj& element, std::int64_t hundredths)
{
    if (hundredths != element.GetMaxCurrentHundredths())
        element.SetMaxCurrentHundredths(hundredths);
}

bool IsRatedLoad(std::int32_t category)
{
    switch (category) {
    case kCatCoil:
    case kCatLamp:
    case kCatMotor:
    case kCatThermalRelay:
    case kCatSpecialRelay:
    case kCatEocr: return true;
    default: return false;
    }
}
} // namespace

void StoreNameAndLabel(CElectricObj& element, const std::string& name)
{
    element.SetName(name);
    CRect label = element.GetLabelRect();
    if (label.Width() < nLabelUnit) {
        const CRect& symbol = element.GetSymbolRect();
        label = symbol;
        // A counter's left side carries its count and reset inputs, captioned at its top and its
        // middle: its name goes below the reset input's caption, not across it.
        const int drop = element.GetCategory() == kCatCounter ? symbol.Height() * 2 / 3 : symbol.Height() / 2;
        label.OffsetRect(0, drop);
        label.bottom = label.top + nLabelUnit;
    }
    label.right = Saturate(static_cast<std::int64_t>(label.left) +
                           static_cast<std::int64_t>(nLabelUnit) * static_cast<std::int64_t>(Cp949Length(name)));
    element.SetLabelRect(label);
}

// ---- CElementPropertyData ----

void CElementPropertyData::LoadFrom(const CElectricObj& element, IElementNameLookup* view)
{
    m_pElement = &element;
    m_pView = view;
    m_strName = element.GetName();
    m_nCategory = element.GetCategory();
    m_nPresentCurrent = m_nPresentVoltage = m_nMaxVoltage = m_nPower = 0;
    m_nMaxCurrentHundredths = 0;
    if (m_nCategory == kCatSource) {
        m_nPresentVoltage = element.GetPresentVoltage();
    } else if (m_nCategory == kCatFuse) {
        m_nMaxCurrentHundredths = element.GetMaxCurrentHundredths();
        m_nMaxVoltage = element.GetMaxVoltage();
    } else if (IsRatedLoad(m_nCategory)) {
        m_nMaxCurrentHundredths = element.GetMaxCurrentHundredths();
        m_nMaxVoltage = element.GetMaxVoltage();
        m_nPower = element.GetPower();
    }
}

void CElementPropertyData::StoreTo(CElectricObj& element) const
{
    // Only what the category lets the user edit is written back. A greyed field shows 0, not the
    // element's value: stored, it took a bell's or buzzer's 10 W (it read 0.00 A while it
    // sounded) and its 5 A / 250 V rating (it tripped at once while it sounded).
    StoreNameAndLabel(element, m_strName);
    if (IsControlEnabled(kIdPresentCurrent))
        element.SetPresentCurrent(m_nPresentCurrent);
    if (IsControlEnabled(kIdPresentVoltage))
        element.SetPresentVoltage(m_nPresentVoltage);
    if (IsControlEnabled(kIdMaxCurrent))
        StoreTripPoint(element, m_nMaxCurrentHundredths);
    if (IsControlEnabled(kIdMaxVoltage))
        element.SetMaxVoltage(m_nMaxVoltage);
    if (IsControlEnabled(kIdPower))
        element.SetPower(m_nPower);
}

bool CElementPropertyData::IsControlEnabled(int id) const
{
    switch (id) {
    case kIdName: return true;
    case kIdPresentVoltage: return m_nCategory == kCatSource;
    case kIdMaxCurrent:
    case kIdMaxVoltage: return m_nCategory == kCatFuse || IsRatedLoad(m_nCategory);
    case kIdPower: return IsRatedLoad(m_nCategory);
    default: return false;
    }
}

bool CElementPropertyData::NeedsNameTest() const
{
    // Switches, contacts, terminal blocks, thermal relays and EOCRs share their names with the
    // coil or switch they follow, so only the objects that own a name are tested.
    return m_nCategory == kCatSource || (m_nCategory >= kCatTimer && m_nCategory <= kCatPassOnly14) ||
           (m_nCategory >= kCatAmmeter && m_nCategory <= kCatSpecialRelay);
}

CDialogTexts CElementPropertyData::GetTexts() const
{
    return {{kIdName, m_strName},
            {kIdPresentCurrent, FormatDialogInt(m_nPresentCurrent)},
            {kIdPresentVoltage, FormatDialogInt(m_nPresentVoltage)},
            {kIdMaxCurrent, FormatDialogHundredths(m_nMaxCurrentHundredths)},
            {kIdMaxVoltage, FormatDialogInt(m_nMaxVoltage)},
            {kIdPower, FormatDialogInt(m_nPower)}};
}

std::optional<CDataExchangeError> CElementPropertyData::Validate(const CDialogTexts& texts)
{
    if (auto e = ExchangeText(texts, kIdName, m_strName, nMaxNameBytes))
        return e;
    // A greyed field is not read: the user cannot have changed it, and it is not stored.
    if (IsControlEnabled(kIdPresentCurrent))
        if (auto e = ExchangeInt(texts, kIdPresentCurrent, m_nPresentCurrent))
            return e;
    if (IsControlEnabled(kIdPresentVoltage))
        if (auto e = ExchangeInt(texts, kIdPresentVoltage, m_nPresentVoltage))
            return e;
    if (IsControlEnabled(kIdMaxCurrent))
        if (auto e = ExchangeHundredths(texts, kIdMaxCurrent, m_nMaxCurrentHundredths))
            return e;
    if (IsControlEnabled(kIdMaxVoltage))
        if (auto e = ExchangeInt(texts, kIdMaxVoltage, m_nMaxVoltage))
            return e;
    if (IsControlEnabled(kIdPower))
        if (auto e = ExchangeInt(texts, kIdPower, m_nPower))
            return e;
    if (NeedsNameTest())
        return TestName(m_pView, m_pElement, m_strName);
    return std::nullopt;
}

// ---- CElementSettingData ----

void CElementSettingData::LoadSettings(const CElectricObj& element, IElementNameLookup* view)
{
    m_pElement = &element;
    m_pView = view;
    m_strName = element.GetName();
    m_nMaxCurrentHundredths = element.GetMaxCurrentHundredths();
    m_nMaxVoltage = element.GetMaxVoltage();
    m_nPower = element.GetPower();
    m_nSetValue = element.GetSetValue();
}

void CElementSettingData::StoreSettings(CElectricObj& element) const
{
    StoreNameAndLabel(element, m_strName);
    StoreTripPoint(element, m_nMaxCurrentHundredths);
    element.SetMaxVoltage(m_nMaxVoltage);
    element.SetPower(m_nPower);
    element.SetSetValue(m_nSetValue);
}

CDialogTexts CElementSettingData::GetTexts() const
{
    return {{kIdName, m_strName},
            {kIdMaxCurrent, FormatDialogHundredths(m_nMaxCurrentHundredths)},
            {kIdMaxVoltage, FormatDialogInt(m_nMaxVoltage)},
            {kIdPower, FormatDialogInt(m_nPower)},
            {kIdSetValue, FormatDialogInt(m_nSetValue)}};
}

std::optional<CDataExchangeError> CElementSettingData::Validate(const CDialogTexts& texts)
{
    if (auto e = ExchangeText(texts, kIdName, m_strName, nMaxNameBytes))
        return e;
    if (auto e = ExchangeHundredths(texts, kIdMaxCurrent, m_nMaxCurrentHundredths))
        return e;
    if (auto e = ExchangeInt(texts, kIdMaxVoltage, m_nMaxVoltage))
        return e;
    if (auto e = ExchangeInt(texts, kIdPower, m_nPower))
        return e;
    if (auto e = ExchangeIntRange(texts, kIdSetValue, m_nSetValue, nMinSetValue, nMaxSetValue))
        return e;
    return TestName(m_pView, m_pElement, m_strName);
}

// ---- CFloatlessSwitchData ----

void CFloatlessSwitchData::LoadFrom(const CElectricObj& element)
{
    m_nLevel = element.GetSetValue();
}

void CFloatlessSwitchData::StoreTo(CElectricObj& element) const
{
    element.SetSetValue(m_nLevel);
}

int CFloatlessSwitchData::GetCheckedIndex() const
{
    return m_nLevel >= 0 && m_nLevel < nLevelCount ? static_cast<int>(m_nLevel) : -1;
}

void CFloatlessSwitchData::SetCheckedIndex(int index)
{
    if (index >= 0 && index < nLevelCount)
        m_nLevel = index;
}

// ---- CSensorInputData ----

void CSensorInputData::LoadFrom(const CElectricObj& element)
{
    m_strName = element.GetName();
    m_nPosition = element.GetState();
}

void CSensorInputData::StoreTo(CElectricObj& element) const
{
    element.SetState(m_nPosition);
}

int CSensorInputData::GetCheckedIndex() const
{
    return m_nPosition == 0 || m_nPosition == 1 ? m_nPosition : -1;
}

void CSensorInputData::SetCheckedIndex(int index)
{
    if (index == 0 || index == 1)
        m_nPosition = index;
}

// ---- CTemperatureSetData ----

void CTemperatureSetData::LoadFrom(const CElectricObj& element)
{
    m_nSliderValue = Saturate(static_cast<std::int64_t>(element.GetAccumulator()) + nOffset);
}

void CTemperatureSetData::StoreTo(CElectricObj& element) const
{
    element.SetAccumulator(GetTemperature());
}

std::int32_t CTemperatureSetData::GetTemperature() const
{
    return Saturate(static_cast<std::int64_t>(m_nSliderValue) - nOffset);
}

void CTemperatureSetData::OnScroll(int position)
{
    m_nSliderValue = std::clamp(position, nSliderMin, nSliderMax) * nDegreesPerStep;
}
