#pragma once
// The property sheet of a part as the information record drives it: two pages of values, run
// modally. The dialog lives with the widgets (wiring/objects/ui); tests fake it.
#include <cstdint>
#include <string>

struct CObjPropertyValues {
    // Page 1.
    std::string name;
    float maxCurrent = 0.0f;
    float maxVoltage = 0.0f;
    float presentCurrent = 0.0f;
    float presentVoltage = 0.0f;
    float power = 0.0f;
    float setValue = 0.0f;
    // Page 2.
    std::int32_t showCurrent = 0;
    std::int32_t showVoltage = 0;
    std::int32_t showName = 0;
    std::int32_t showInternalCircuit = 0;
};

class IObjPropertySheet {
public:
    virtual ~IObjPropertySheet() = default;
    virtual void SetValues(const CObjPropertyValues& values) = 0;
    virtual CObjPropertyValues GetValues() const = 0;
    // 1 for OK, 2 for Cancel.
    virtual int DoModal() = 0;
};
