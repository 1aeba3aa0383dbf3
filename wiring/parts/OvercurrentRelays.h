#pragma once
// The electronic overcurrent relays (EOCR) in a 12-pin (kind 41) and a 14-pin (kind 42) housing:
// the current path the motor current flows through, the output contact pair and the supply input.
// Supplied, the relay shows its operating picture and closes its current path; both change their
// output over (95-96 open, 97-98 closed) only when the current path has tripped (state 3; the
// 14-pin relay, without a trip lamp, still shows its supplied picture then). The current path trips
// by itself when the current through it exceeds its rating; the part reads the trip from the path's
// accumulator. No clickable area.
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/parts/CGuardPartKind.h"

class CEOCRKind : public CGuardPartKind {
public:
    // The supply symbol's caption follows the symbol standard.
    void Draw(QPainter& dc, IRealView* view) override;
    // The supply input's rating check reaches the part every step; the trip is the current path's.
    int UpdateFromDevices(ICirDevice*) override { return 1; }

protected:
    CEOCRKind(int kind, const PositionTable& positions) : CGuardPartKind(kind, positions) {}
    void BuildDevices(int withName, int initState);

    CCirEOCR m_path;
    CCirEOCRContact m_contact;
    CCirEOCRPower m_power;
};

class CEOCR12Pin : public CEOCRKind {
public:
    CEOCR12Pin(int withName, int initState);
    ~CEOCR12Pin() override;
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
};

class CEOCR14Pin : public CEOCRKind {
public:
    CEOCR14Pin(int withName, int initState);
    ~CEOCR14Pin() override;
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
};
