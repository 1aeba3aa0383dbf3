#pragma once
// The information record of a wiring object: the part's name, its ratings, its present current and
// voltage (written by its devices after each simulation step), its set value, which value labels
// show and whether the internal circuit is hidden. Every wiring object holds one by value, the
// wiring document one more as the default for new parts; the property sheet edits it.
//
// Record: maximum current, maximum voltage (floats), name, show current, show voltage, show name,
// hide internal circuit (32-bit), present current, present voltage, power, set value (floats),
// 20 reserved 32-bit values. Note the record's order differs from the order of the members.
#include "platform/archive/CObject.h"

#include <array>
#include <cstdint>
#include <string>

class CArchive;
class IObjPropertySheet;

class CObjInfo : public CObject {
    DECLARE_SERIAL(CObjInfo)
public:
    static constexpr int kReservedCount = 20;

    CObjInfo() = default;
    CObjInfo(const CObjInfo&) = default;
    CObjInfo& operator=(const CObjInfo&) = default;
    bool operator==(const CObjInfo& other) const;

    void Serialize(CArchive& ar) override;

    // Hands the values to the sheet, runs it and takes them back only on OK (1). The sheet's result.
    int EditProperties(IObjPropertySheet& sheet);

    // Float getters widen to double, as the record's users compute in double.
    double GetSetValue() const { return m_fSetValue; }
    void SetSetValue(double v) { m_fSetValue = float(v); }
    std::int32_t GetShowVoltage() const { return m_nShowVoltage; }
    void SetShowVoltage(std::int32_t v) { m_nShowVoltage = v; }
    std::int32_t GetShowCurrent() const { return m_nShowCurrent; }
    void SetShowCurrent(std::int32_t v) { m_nShowCurrent = v; }
    std::int32_t GetShowName() const { return m_nShowName; }
    void SetShowName(std::int32_t v) { m_nShowName = v; }
    const std::string& GetName() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }
    double GetMaxCurrent() const { return m_fMaxCurrent; }
    void SetMaxCurrent(double v) { m_fMaxCurrent = float(v); }
    double GetMaxVoltage() const { return m_fMaxVoltage; }
    void SetMaxVoltage(double v) { m_fMaxVoltage = float(v); }
    double GetPresentCurrent() const { return m_fPresentCurrent; }
    void SetPresentCurrent(double v) { m_fPresentCurrent = float(v); }
    double GetPresentVoltage() const { return m_fPresentVoltage; }
    void SetPresentVoltage(double v) { m_fPresentVoltage = float(v); }
    double GetPower() const { return m_fPower; }
    void SetPower(double v) { m_fPower = float(v); }
    std::int32_t IsInternalCircuitHidden() const { return m_nHideInternalCircuit; }
    void SetHideInternalCircuit(std::int32_t v) { m_nHideInternalCircuit = v; }
    std::int32_t GetReserved(int i) const { return m_reserved.at(i); }
    void SetReserved(int i, std::int32_t v) { m_reserved.at(i) = v; }

private:
    float m_fSetValue = 0.0f;
    std::int32_t m_nShowVoltage = 0;
    std::int32_t m_nShowCurrent = 0;
    std::int32_t m_nShowName = 1;
    std::string m_strName;
    float m_fMaxCurrent = 100.0f;
    float m_fMaxVoltage = 250.0f;
    float m_fPresentCurrent = 0.0f;
    float m_fPresentVoltage = 0.0f;
    float m_fPower = 10.0f;
    std::int32_t m_nHideInternalCircuit = 1;
    std::array<std::int32_t, kReservedCount> m_reserved{};
};
