#include "wiring/objects/CDeviceCurrent.h"

#include "model/CCircuitObj.h"
#include "wiring/objects/WiringGeometry.h"

#include <cmath>

double CDeviceCurrent::ToAmperes(const CCircuitObj& device)
{
    if (device.IsMetered())
        return device.GetPresentCurrent() / 100.0;
    return device.GetPowered() == 1 ? device.LoadCurrent() : 0.0;
}

std::int32_t CDeviceCurrent::FromAmperes(const CCircuitObj& device, double amperes)
{
    if (device.IsMetered())
        return ClampToInt(std::round(amperes * 100.0));
    return ClampToInt(amperes);
}
