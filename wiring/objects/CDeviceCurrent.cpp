/*
 * Converts between amperes and the device's stored current.
 */
#include "wiring/objects/CDeviceCurrent.h"

#include "model/CCircuitObj.h"
#include "wiring/objects/WiringGeometry.h"

#include <cmath>

double CDeviceCurrent::ToAmperes(const CCircuitObj& device)
{
    return device.ReadingCurrent();
}

std::int32_t CDeviceCurrent::FromAmperes(const CCircuitObj& device, double amperes)
{
    // For a metered device 1.5 A is stored as 150.
    if (device.IsMetered())
        return ClampToInt(std::round(amperes * 100.0));
    return ClampToInt(amperes);
}
