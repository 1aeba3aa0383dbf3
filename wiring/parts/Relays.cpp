/*
 * Draws the internal circuits of three plug-in relays from constant tables. Each relay's
 * constructor hands its position table, coil and layout to CPlugInRelayKind, then registers its
 * devices through Construct. DrawSimulation walks those devices beside the layout's entries, so
 * both must list them in the same order with the coil last; the position rows use that order too.
 * Layout coordinates are relative to the box's top-left corner and become drawing coordinates by
 * adding the corner of the circuit area.
 */
#include "wiring/parts/Relays.h"

#include "model/DrawHelpers.h"
#include "wiring/devices/CDeviceGraphics.h"

#include <QPainter>

#include <string>

namespace {

// Per state 0 (damaged), 1 (released), 2 (operated): the change-over contacts, then the coil.
const CGuardPartKind::PositionTable kRelay8PinPositions = {{2, 3, 0}, {2, 3, 0}, {3, 2, 1}};
const CGuardPartKind::PositionTable kRelay11PinPositions = {{2, 2, 2, 0}, {2, 2, 2, 0}, {3, 3, 3, 1}};
const CGuardPartKind::PositionTable kRelay14PinPositions = {{3, 3, 3, 3, 0}, {3, 3, 3, 3, 0}, {2, 2, 2, 2, 1}};

// The 8-pin socket's pins lie on a circle round the box centre, 8 above it.
const SRelayCircuitLayout kRelay8PinLayout = {
    105,
    60,
    {{57, 36}, {66, 27}, {66, 17}, {57, 8}, {47, 8}, {38, 17}, {38, 27}, {47, 36}},
    {
        {{14, 11, 32, 29}, false, {{{41, 8}, {14, 8}, {14, 16}}, {{32, 17}, {32, 17}}, {{41, 36}, {23, 36}, {23, 29}}}},
        {{72, 11, 90, 29}, false, {{{72, 17}, {72, 17}}, {{63, 8}, {90, 8}, {90, 17}}, {{63, 36}, {81, 36}, {81, 29}}}},
        {{27, 43, 77, 63}, false, {{{32, 27}, {27, 27}, {27, 53}}, {{72, 27}, {77, 27}, {77, 53}}}},
    }};

// A wire starts on the edge of its pin's circle, 6 from the centre: pin 8 at (39, 42) has its wire
// leave from (33, 42). A wire of two equal points, such as the one at (29, 54), marks a pin whose
// circle already touches the symbol.
const SRelayCircuitLayout kRelay11PinLayout = {
    122,
    93,
    {{74, 76}, {83, 66}, {87, 54}, {83, 41}, {73, 32}, {61, 28}, {48, 32}, {39, 42}, {35, 54}, {39, 67}, {49, 76}},
    {
        {{11, 48, 29, 66},
         false,
         {{{33, 42}, {11, 42}, {11, 53}}, {{29, 54}, {29, 54}}, {{43, 76}, {20, 76}, {20, 66}}}},
        {{89, 35, 107, 53},
         false,
         {{{89, 41}, {89, 41}}, {{79, 32}, {107, 32}, {107, 41}}, {{80, 76}, {98, 76}, {98, 53}}}},
        {{42, 4, 60, 22},
         true,
         {{{61, 22}, {61, 17}}, {{42, 32}, {42, 32}, {42, 17}}, {{93, 54}, {112, 54}, {112, 4}, {51, 4}}}},
        {{28, 83, 94, 103}, false, {{{89, 66}, {94, 66}, {94, 93}}, {{33, 67}, {28, 67}, {28, 93}}}},
    }};

// The coil has no wires because its box fills the gap between the circles of pins 13 and 14: 79 -
// 6 = 73 is the box's right side and 22 + 6 = 28 its left.
const SRelayCircuitLayout kRelay14PinLayout = {
    96,
    91,
    {{78, 9},
     {53, 9},
     {28, 9},
     {3, 9},
     {78, 46},
     {53, 46},
     {28, 46},
     {3, 46},
     {78, 63},
     {53, 63},
     {28, 63},
     {3, 63},
     {79, 81},
     {22, 81}},
    {
        {{3, 20, 23, 40}, false, {{{9, 9}, {23, 9}, {23, 25}}, {{3, 40}, {3, 25}}, {{9, 63}, {13, 63}, {13, 40}}}},
        {{28, 20, 48, 40}, false, {{{34, 9}, {48, 9}, {48, 25}}, {{28, 40}, {28, 25}}, {{34, 63}, {38, 63}, {38, 40}}}},
        {{53, 20, 73, 40}, false, {{{59, 9}, {73, 9}, {73, 25}}, {{53, 40}, {53, 25}}, {{59, 63}, {63, 63}, {63, 40}}}},
        {{78, 20, 98, 40}, false, {{{84, 9}, {98, 9}, {98, 25}}, {{78, 40}, {78, 25}}, {{84, 63}, {88, 63}, {88, 40}}}},
        {{28, 77, 73, 83}, false, {}},
    }};

} // namespace

// The layout is kept by reference, so it must outlive the relay, as the constants above do. The
// derived classes pass their coil before it is constructed, so this constructor may hand the
// reference on but not use the coil.
CPlugInRelayKind::CPlugInRelayKind(int kind, const PositionTable& positions, CCirCoil& coil,
                                   const SRelayCircuitLayout& layout)
    : CCoilOperatedKind(kind, positions, coil), m_layout(layout), m_nBoxWidth(layout.width), m_nBoxHeight(layout.height)
{
}

void CPlugInRelayKind::DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView*)
{
    const CRect area = CircuitArea().GetRect().Normalized();
    // The whole area is cleared before the rotation is set, so the white rectangle stays unturned
    // and covers what lies outside the turned box as well.
    dc.fillRect(QRectF(area.left, area.top, area.Width(), area.Height()), Qt::white);
    const int L = area.left, T = area.top;
    dc.save();
    SetRotation(dc, L, T, L + m_nBoxWidth, T + m_nBoxHeight, GetAngle(), 0);
    CDeviceGraphics g(dc, GetSymbolStandard());
    std::vector<CCirDevice*>& devices = CirDevices();
    // The shorter list bounds both device loops, so neither list is read past its end.
    const std::size_t count = std::min(devices.size(), m_layout.devices.size());

    for (std::size_t i = 0; i < count; ++i) {
        const CCirDevice& d = *devices[i];
        const SRelayCircuitDevice& place = m_layout.devices[i];
        const int l = L + place.box[0], t = T + place.box[1], r = L + place.box[2], b = T + place.box[3];
        // The coil is known by being the last device, not by its type.
        if (i + 1 == devices.size())
            DrawCoilSymbol(g, simulating, d.IsEnergized(), d.GetPosition(), l, t, r, b, "", "", "Ry");
        else if (place.flipped)
            DrawChangeoverContactSymbolFlipped(g, simulating, d.IsEnergized(), d.GetPosition(), l, t, r, b);
        else
            DrawChangeoverContactSymbol(g, simulating, d.IsEnergized(), d.GetPosition(), l, t, r, b);
    }

    g.SetPenArgb(CDeviceGraphics::kBlack);
    for (std::size_t i = 0; i < m_layout.pins.size(); ++i) {
        const int x = L + m_layout.pins[i].x() - 6, y = T + m_layout.pins[i].y() - 6;
        g.Ellipse(x, y, 12, 12);
        const int number = static_cast<int>(i) + 1;
        // Two digits need more room: pin 10 gets a text box 24 wide instead of 12, from the same
        // left edge as its circle.
        if (number < 10)
            g.Text(x, y, 12, 12, std::to_string(number), true);
        else
            g.Text(x, y, 24, 12, std::to_string(number), false);
    }

    for (std::size_t i = 0; i < count; ++i) {
        g.SetPen(simulating, devices[i]->IsEnergized());
        for (const std::vector<QPoint>& wire : m_layout.devices[i].wires)
            for (std::size_t k = 1; k < wire.size(); ++k)
                g.Line(L + wire[k - 1].x(), T + wire[k - 1].y(), L + wire[k].x(), T + wire[k].y());
    }
    // Ends the rotation, so later drawing with this painter is not turned with the part.
    dc.restore();
}

CRelay8Pin::CRelay8Pin(int withName, int initState)
    : CPlugInRelayKind(50, kRelay8PinPositions, m_coil, kRelay8PinLayout)
{
    Construct({&m_contacts[0], &m_contacts[1], &m_coil}, withName, initState);
}

CRelay8Pin::~CRelay8Pin() = default;

CRelay11Pin::CRelay11Pin(int withName, int initState)
    : CPlugInRelayKind(51, kRelay11PinPositions, m_coil, kRelay11PinLayout)
{
    m_coil.SetCaption("ry");
    Construct({&m_contacts[0], &m_contacts[1], &m_contacts[2], &m_coil}, withName, initState);
}

CRelay11Pin::~CRelay11Pin() = default;

CRelay14Pin::CRelay14Pin(int withName, int initState)
    : CPlugInRelayKind(52, kRelay14PinPositions, m_coil, kRelay14PinLayout)
{
    Construct({&m_contacts[0], &m_contacts[1], &m_contacts[2], &m_contacts[3], &m_coil}, withName, initState);
}

CRelay14Pin::~CRelay14Pin() = default;
