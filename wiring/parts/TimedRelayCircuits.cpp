#include "wiring/parts/TimedRelayCircuits.h"

#include "model/DrawHelpers.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/devices/CDeviceGraphics.h"
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/devices/TimerDevices.h"

#include <QPainter>

#include <initializer_list>
#include <string>

namespace {

// White area, the painter turned with the part about the box's corner and moved so that the
// box's top-left is (0, 0): every circuit below is written relative to its box.
class CTimedRelayCircuitScope {
public:
    CTimedRelayCircuitScope(QPainter& dc, const STimedRelayCircuitFrame& f) : m_dc(dc), m_g(dc, f.standard)
    {
        const CRect area = f.area.Normalized();
        dc.fillRect(QRectF(area.left, area.top, area.Width(), area.Height()), Qt::white);
        dc.save();
        SetRotation(dc, f.box.left, f.box.top, f.box.right, f.box.bottom, f.angle, 0);
        dc.translate(f.box.left, f.box.top);
    }
    ~CTimedRelayCircuitScope() { m_dc.restore(); }
    CTimedRelayCircuitScope(const CTimedRelayCircuitScope&) = delete;
    CTimedRelayCircuitScope& operator=(const CTimedRelayCircuitScope&) = delete;

    CDeviceGraphics& G() { return m_g; }

private:
    QPainter& m_dc;
    CDeviceGraphics m_g;
};

// Socket pins 1, 2, ... as 12 x 12 black circles with their numbers; from pin `firstLeft` on the
// number is written from the circle's left edge (two digits do not fit centred).
void DrawTimedRelayPins(CDeviceGraphics& g, std::initializer_list<CPoint> pins, int firstLeft = 100)
{
    g.SetPenArgb(CDeviceGraphics::kBlack);
    int k = 1;
    for (const CPoint p : pins) {
        g.Ellipse(p.x - 6, p.y - 6, 12, 12);
        if (k >= firstLeft)
            g.Text(p.x - 6, p.y - 6, 24, 12, std::to_string(k), false);
        else
            g.Text(p.x - 6, p.y - 6, 12, 12, std::to_string(k), true);
        ++k;
    }
}

void SetTimedRelayPen(CDeviceGraphics& g, bool red)
{
    g.SetPenArgb(red ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack);
}

bool TimedRelayLiveIn(const STimedRelayCircuitFrame& f, const CCirDevice& d)
{
    return f.simulating && d.IsEnergized();
}

// A timer's or the counter's coil, with its leads to its pins, is drawn energised exactly while it is
// supplied, as a contactor's coil is: its powered flag is what it has decided (time up, preset
// reached), which its contacts show.
bool TimedRelayCoilLiveIn(const STimedRelayCircuitFrame& f, const CCirDevice& coil)
{
    return f.simulating && coil.IsDrawing();
}

} // namespace

void DrawEightPinTimerCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& timed,
                              const CCirDevice& contact, const CCirDevice& coil, bool offDelay)
{
    CTimedRelayCircuitScope scope(dc, f);
    CDeviceGraphics& g = scope.G();
    if (offDelay)
        DrawOffTimerContactSymbol(g, f.simulating, timed.IsEnergized(), timed.GetPosition(), 12, 9, 30, 27);
    else
        DrawOnTimerContactSymbol(g, f.simulating, timed.IsEnergized(), timed.GetPosition(), 12, 9, 30, 27);
    DrawContactSymbol(g, f.simulating, contact.IsEnergized(), contact.GetPosition(), 77, 15, 97, 37, 0, "", "", 0);
    DrawCoilSymbol(g, f.simulating, TimedRelayCoilLiveIn(f, coil), coil.GetPosition(), 25, 44, 79, 64, "", "",
                   offDelay ? "Toff" : "Ton");
    DrawTimedRelayPins(g, {{58, 37}, {68, 27}, {68, 15}, {58, 5}, {46, 5}, {36, 15}, {36, 27}, {46, 37}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, timed));
    g.Lines({{40, 5}, {12, 5}, {12, 14}});
    g.Line(30, 15, 30, 15);
    g.Lines({{40, 37}, {21, 37}, {21, 27}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, contact));
    g.Line(74, 15, 87, 15);
    g.Line(64, 37, 87, 37);
    SetTimedRelayPen(g, TimedRelayCoilLiveIn(f, coil));
    g.Lines({{30, 27}, {25, 27}, {25, 54}});
    g.Lines({{74, 27}, {79, 27}, {79, 54}});
}

void DrawFlickerRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& contact,
                             const CCirDevice& coil)
{
    CTimedRelayCircuitScope scope(dc, f);
    CDeviceGraphics& g = scope.G();
    DrawFlickerContactSymbol(g, f.simulating, contact.IsEnergized(), contact.GetPosition(), 12, 6, 30, 24);
    DrawCoilSymbol(g, f.simulating, TimedRelayCoilLiveIn(f, coil), coil.GetPosition(), 25, 46, 79, 66, "", "", "Fr");
    DrawTimedRelayPins(g, {{58, 40}, {68, 30}, {68, 18}, {58, 8}, {46, 8}, {36, 18}, {36, 30}, {46, 40}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, contact));
    g.Lines({{40, 40}, {12, 40}, {12, 19}});
    g.Lines({{46, 2}, {46, -3}, {21, -3}, {21, 6}});
    g.Line(30, 18, 30, 18);
    SetTimedRelayPen(g, TimedRelayCoilLiveIn(f, coil));
    g.Lines({{30, 30}, {25, 30}, {25, 56}});
    g.Lines({{74, 30}, {79, 30}, {79, 56}});
}

void DrawCounterCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& contact,
                        const CCirDevice& counter, bool armed, bool resetHeld)
{
    CTimedRelayCircuitScope scope(dc, f);
    CDeviceGraphics& g = scope.G();
    DrawContactSymbol(g, f.simulating, contact.IsEnergized(), contact.GetPosition(), -1, 15, 19, 37, 0, "", "", 0);
    DrawCoilSymbol(g, f.simulating, TimedRelayCoilLiveIn(f, counter), counter.GetPosition(), 19, 44, 73, 64, "", "",
                   "CNT");
    DrawCounterCountInput(g, f.simulating, armed, counter.GetPosition(), 71, 5, 91, 37);
    DrawCounterResetInput(g, f.simulating, resetHeld, counter.GetPosition(), 91, 15, 111, 37);
    DrawTimedRelayPins(g, {{52, 37}, {62, 27}, {62, 15}, {52, 5}, {40, 5}, {30, 15}, {30, 27}, {40, 37}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, contact));
    g.Line(24, 15, 9, 15);
    g.Line(34, 37, 9, 37);
    SetTimedRelayPen(g, f.simulating && armed);
    g.Line(58, 5, 81, 5);
    g.Line(58, 37, 101, 37);
    SetTimedRelayPen(g, f.simulating && resetHeld);
    g.Line(68, 15, 101, 15);
    g.Line(58, 37, 101, 37);
    SetTimedRelayPen(g, TimedRelayCoilLiveIn(f, counter));
    g.Lines({{24, 27}, {19, 27}, {19, 54}});
    g.Lines({{68, 27}, {73, 27}, {73, 54}});
}

void DrawFloatlessRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& changeover,
                               const CCirDevice& unit)
{
    CTimedRelayCircuitScope scope(dc, f);
    CDeviceGraphics& g = scope.G();
    DrawChangeoverContactSymbolFlipped(g, f.simulating, changeover.IsEnergized(), changeover.GetPosition(), 97, 18, 115,
                                       36);
    DrawPowerSupplySymbol(g, f.simulating, unit.IsEnergized(), unit.GetPosition(), 23, 12, 41, 30, "", "",
                          g.IsIEC() ? "pw" : "FLR", 0);
    DrawTimedRelayPins(g, {{77, 60}, {91, 46}, {91, 30}, {77, 16}, {61, 16}, {47, 30}, {47, 46}, {61, 60}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, changeover));
    g.Lines({{97, 46}, {115, 46}, {115, 31}});
    g.Line(97, 30, 97, 30);
    g.Lines({{77, 10}, {77, 5}, {106, 5}, {106, 18}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, unit));
    g.Lines({{61, 10}, {61, 12}, {32, 12}});
    g.Line(41, 30, 32, 30);
    g.SetPenArgb(CDeviceGraphics::kBlack);
    g.Text(41, 54, 24, 12, "E1", false);
    g.Text(55, 68, 24, 12, "E2", false);
    g.Text(71, 68, 24, 12, "E3", false);
}

void DrawTemperatureRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& changeover,
                                 const CCirDevice& unit)
{
    CTimedRelayCircuitScope scope(dc, f);
    CDeviceGraphics& g = scope.G();
    DrawChangeoverContactSymbolFlipped(g, f.simulating, changeover.IsEnergized(), changeover.GetPosition(), 22, 2, 40,
                                       20);
    DrawPowerSupplySymbol(g, f.simulating, unit.IsEnergized(), unit.GetPosition(), 12, 36, 30, 54, "", "",
                          g.IsIEC() ? "pw" : "TR", 0);
    DrawTimedRelayPins(g, {{58, 46}, {68, 36}, {68, 24}, {58, 14}, {46, 14}, {36, 24}, {36, 36}, {46, 46}});
    SetTimedRelayPen(g, TimedRelayLiveIn(f, changeover));
    g.Lines({{58, 8}, {58, 2}, {31, 2}});
    g.Line(40, 14, 40, 14);
    g.Lines({{30, 24}, {22, 24}, {22, 15}});
    g.SetPenArgb(CDeviceGraphics::kBlack);
    g.Text(79, 30, 12, 12, "+", false, 10.0f);
    g.Text(69, 40, 12, 12, "-", false, 10.0f);
    SetTimedRelayPen(g, TimedRelayLiveIn(f, unit));
    g.Line(30, 36, 21, 36);
    g.Lines({{46, 52}, {46, 54}, {21, 54}});
}

void DrawSetResetRelayCircuit(QPainter& dc, const STimedRelayCircuitFrame& f, const CCirDevice& contactA,
                              const CCirDevice& contactB, const CCirSRRelayInput& input)
{
    CTimedRelayCircuitScope scope(dc, f);
    CDeviceGraphics& g = scope.G();
    const bool energized = f.simulating && input.IsEnergized();
    // Each coil, with its lead, is drawn energised exactly while its input is supplied, as a
    // contactor's coil is; the latch shows in the contacts.
    const bool setActive = f.simulating && input.IsSetFed();
    const bool resetActive = f.simulating && input.IsResetFed();
    const bool supplyLive = energized && input.GetAccumulator() == 1;
    const bool live24 = supplyLive && input.GetSetValue() == 1;
    const bool live12 = supplyLive && input.GetSetValue() == 0;

    DrawChangeoverContactSymbol(g, f.simulating, contactA.IsEnergized(), contactA.GetPosition(), 17, 39, 35, 57);
    DrawChangeoverContactSymbol(g, f.simulating, contactB.IsEnergized(), contactB.GetPosition(), 118, 3, 136, 21);
    DrawCoilSymbol(g, f.simulating, resetActive, 0, 14, 3, 93, 15, "", "", "SR");
    DrawCoilSymbolAlt(g, f.simulating, setActive, 0, 87, 9, 99, 88, "", "", "SR");
    DrawSRRelayInputSymbol(g, input, f.simulating, input.GetPosition(), 51, -28, 99, -1, input.GetSetValue() == 1);
    g.SetPenArgb(CDeviceGraphics::kBlack);
    g.Ellipse(0, 0, 150, 55);
    DrawTimedRelayPins(g,
                       {{8, 9},
                        {26, -22},
                        {57, -40},
                        {93, -40},
                        {124, -22},
                        {142, 9},
                        {8, 45},
                        {26, 76},
                        {57, 94},
                        {93, 94},
                        {124, 76},
                        {142, 45}},
                       10);
    SetTimedRelayPen(g, TimedRelayLiveIn(f, contactA));
    g.Line(14, 45, 17, 45);
    g.Line(26, 70, 26, 57);
    g.Lines({{57, 88}, {57, 45}, {35, 45}});
    g.Text(7, 27, 24, 12, "rst", false);
    g.Text(31, 27, 36, 12, "set", false);
    SetTimedRelayPen(g, TimedRelayLiveIn(f, contactB));
    g.Line(136, 9, 136, 9);
    g.Lines({{118, 76}, {115, 76}, {115, 9}, {118, 9}});
    g.Lines({{136, 45}, {127, 45}, {127, 21}});
    g.Text(103, -9, 24, 12, "rst", false);
    g.Text(127, -9, 36, 12, "set", false);
    SetTimedRelayPen(g, setActive);
    g.Lines({{124, -16}, {124, -7}, {99, -7}});
    g.Line(93, 88, 93, 88);
    SetTimedRelayPen(g, resetActive);
    g.Lines({{124, -16}, {124, -7}, {99, -7}});
    g.Line(14, 9, 14, 9);
    SetTimedRelayPen(g, live24);
    g.Lines({{26, -16}, {26, -7}, {51, -7}});
    g.Lines({{63, -40}, {65, -40}, {65, -28}});
    SetTimedRelayPen(g, live12);
    g.Lines({{26, -16}, {26, -7}, {51, -7}});
    g.Line(93, -34, 93, -13);
    SetTimedRelayPen(g, energized);
    g.Lines({{104, -7}, {104, 9}, {93, 9}});
    g.Lines({{26, -16}, {26, -7}, {51, -7}});
    g.Lines({{124, -16}, {124, -7}, {99, -7}});
}

void DrawTimedRelayValueText(QPainter& dc, const CRect& pivot, int angle, int x, int y, int h, std::int32_t value)
{
    dc.save();
    SetRotation(dc, pivot.left, pivot.top, pivot.right, pivot.bottom, angle, 0);
    DrawTextGdip(dc, float(x), float(y), 36.0f, float(h), std::to_string(value), true, 0xFFFF0000u, 12.0f, true);
    dc.restore();
}
