#include "wiring/objects/CDeviceCurrent.h"

#include "model/CCircuitObj.h"
#include "model/CircuitCodes.h"
#include "wiring/objects/WiringGeometry.h"

#include <cmath>

bool CDeviceCurrent::IsMetered(const CCircuitObj& device)
{
    const std::int32_t c = device.GetCategory();
    return c == circuit::kCatFuse || c == circuit::kCatThermalRelay || c == circuit::kCatAmmeter;
}

double CDeviceCurrent::ToAmperes(const CCircuitObj& device)
{
    if (IsMetered(device))
        return device.GetPresentCurrent() / 100.0;
    using namespace circuit;
    const std::int32_t c = device.GetCategory();
    const bool load = c == kCatTimer || c == kCatCounter || c == kCatCoil || c == kCatLamp || c == kCatMotor ||
                      c == kCatBell || c == kCatBuzzer || c == kCatSpecialRelay || c == kCatEocr;
    const std::int32_t power = device.GetPower();
    const std::int32_t volts = device.GetPresentVoltage();
    if (!load || device.GetPowered() != 1 || power <= 0 || volts <= 0)
        return 0.0;
    return double(power) / double(volts);
}

std::int32_t CDeviceCurrent::FromAmperes(const CCircuitObj& device, double amperes)
{
    if (IsMetered(device))
        return ClampToInt(std::round(amperes * 100.0));
    return ClampToInt(amperes);
}
