#pragma once
// What an internal device needs of the part that contains it: the part's kind and state, the two
// ways a device reports to it (energising and protective trips), the link query a part may answer
// for a pole, the present values the part shows in its information record, and the symbol
// standard the device draws in. The part kinds implement it; tests fake it. The reports carry the
// device as the element base knows its devices, so a part kind's overrides of the element base's
// SetState, OnDeviceEnergized and UpdateFromDevices serve this interface as well.
//
// Ownership: the part owns its devices by value; a device only uses its owner.
#include <cstdint>

class CCircuitObj;
class CPort;
class ICirDevice;

class IDeviceOwner {
public:
    virtual ~IDeviceOwner() = default;

    // Kind id of the part (1 to 79).
    virtual std::int32_t GetKind() const = 0;
    virtual std::int32_t GetState() const = 0;
    // Takes the state's picture and pushes the state's positions into the devices.
    virtual int SetState(std::int32_t state) = 0;
    // The device's powered flag changed (every step for timer coils).
    virtual void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) = 0;
    // Breakers, fuses and overload relays decide their tripped picture from their devices.
    virtual int UpdateFromDevices(ICirDevice* device) = 0;
    // A part's own answer for a pole link; -1 when it has none.
    virtual int GetPoleLink(std::int32_t a, CPort* terminal, std::int32_t value) = 0;
    // Present current (amperes) and voltage (volts) shown in the part's information record.
    virtual void SetPresentValues(float current, float voltage) = 0;
    // Whether the part's labels show this device's reading; every device's by default.
    virtual bool ShowsReadingOf(const CCircuitObj&) const { return true; }
    // The program-wide symbol standard: 1 KS, 0 IEC.
    virtual std::int32_t GetSymbolStandard() const = 0;
    // An overload burnt the part in this run: its devices' reports no longer change what it shows.
    virtual bool IsDamagedInRun() const { return false; }
};
