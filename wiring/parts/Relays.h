#pragma once
// The plug-in control relays with 8, 11 and 14 pins (kinds 50, 51, 52): two, three or four
// change-over contacts and a coil that switches them all. A change-over device draws nothing by
// itself, so each relay draws its own internal circuit: the socket's numbered pins, the contact
// and coil symbols, and the wires from the pins to them, each device's wires red while it carries
// current. The circuit is laid out in a box of the relay's own size at the top-left of the
// internal-circuit area and turns with the part. The relays have no clickable area.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/parts/CCoilOperatedKind.h"

#include <QPoint>

#include <array>
#include <vector>

// Where a relay's internal circuit puts its symbols, pins and wires, relative to its box.
struct SRelayCircuitDevice {
    int box[4]; // left, top, right, bottom
    // The 11-pin relay's third contact has its fixed contacts at the bottom.
    bool flipped;
    // Open polylines from the pins to the symbol.
    std::vector<std::vector<QPoint>> wires;
};

struct SRelayCircuitLayout {
    int width;
    int height;
    // Pin i + 1 is centred on pins[i].
    std::vector<QPoint> pins;
    // The change-over contacts in device order, then the coil.
    std::vector<SRelayCircuitDevice> devices;
};

class CPlugInRelayKind : public CCoilOperatedKind {
public:
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;
    std::int32_t GetBoxWidth() const { return m_nBoxWidth; }
    std::int32_t GetBoxHeight() const { return m_nBoxHeight; }

protected:
    CPlugInRelayKind(int kind, const PositionTable& positions, CCirCoil& coil, const SRelayCircuitLayout& layout);

private:
    const SRelayCircuitLayout& m_layout;
    std::int32_t m_nBoxWidth;
    std::int32_t m_nBoxHeight;
};

class CRelay8Pin : public CPlugInRelayKind {
public:
    CRelay8Pin(int withName, int initState);
    ~CRelay8Pin() override;

private:
    std::array<CCirChangeoverContact, 2> m_contacts;
    CCirCoil m_coil;
};

class CRelay11Pin : public CPlugInRelayKind {
public:
    CRelay11Pin(int withName, int initState);
    ~CRelay11Pin() override;

private:
    std::array<CCirChangeoverContact, 3> m_contacts;
    CCirCoil m_coil;
};

class CRelay14Pin : public CPlugInRelayKind {
public:
    CRelay14Pin(int withName, int initState);
    ~CRelay14Pin() override;

private:
    std::array<CCirChangeoverContact, 4> m_contacts;
    CCirCoil m_coil;
};
