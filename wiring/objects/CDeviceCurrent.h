#pragma once
// The present current of a part's device in the two units it is kept in. The engine keeps it in
// hundredths of an ampere for the devices it meters (fuses, thermal relays, ammeters) and, in the
// same field, the index of the source that reached every other device. A part's information record,
// its "%.0fA" label and the property sheet's "현재전류(A)" show amperes. A load's amperes follow
// from its power and the voltage it is energised with, as the engine's rating check computes them.
#include <cstdint>

class CCircuitObj;

class CDeviceCurrent {
public:
    // The amperes the device carries now (CCircuitObj::ReadingCurrent): a metered device its
    // measured hundredths / 100, a powered load what the rating check computes, anything else 0.
    static double ToAmperes(const CCircuitObj& device);
    // What the device's field takes for the amperes a record shows: the nearest hundredths for a
    // metered device; for any other the amperes cut to an integer, which the next step overwrites
    // with a source index anyway.
    static std::int32_t FromAmperes(const CCircuitObj& device, double amperes);
};
