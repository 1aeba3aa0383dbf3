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
    const bool select24 = input.GetSetValue() == 1;

    // The whole internal-circuit area (150 x 150) is laid out as the socket lies under it: pins 1
    // to 6 along the top and 7 to 12 along the bottom, numbered as the picture numbers the screws
    // above and below, each wire going straight to its pin's side. Set coil under pin 1, reset coil
    // over pin 10, both returning over one bus to the inputs' common 5; the unit's supply between
    // pins 2 and 5 feeding the input supply that pins 3 (+) and 4 (-) give out; change-over A with
    // its common on 8, B with its common on 12.
    DrawChangeoverContactSymbol(g, f.simulating, contactA.IsEnergized(), contactA.GetPosition(), 19, 100, 55, 125);
    DrawChangeoverContactSymbol(g, f.simulating, contactB.IsEnergized(), contactB.GetPosition(), 112, 100, 148, 125);
    DrawCoilSymbolAlt(g, f.simulating, setActive, 0, 6, 17, 18, 77, "", "", "SET");
    DrawCoilSymbolAlt(g, f.simulating, resetActive, 0, 81, 94, 93, 128, "", "", "RST");

    SetTimedRelayPen(g, TimedRelayLiveIn(f, contactA));
    g.Lines({{19, 106}, {12, 106}, {12, 133}});
    g.Lines({{55, 106}, {62, 106}, {62, 133}});
    g.Line(37, 125, 37, 133);
    SetTimedRelayPen(g, TimedRelayLiveIn(f, contactB));
    g.Line(112, 106, 112, 133);
    g.Lines({{148, 106}, {148, 24}, {137, 24}, {137, 17}});
    g.Lines({{130, 125}, {130, 128}, {137, 128}, {137, 133}});
    SetTimedRelayPen(g, energized);
    g.Lines({{12, 86}, {112, 86}, {112, 17}});
    g.Line(37, 17, 37, 24);
    g.Rect(28, 24, 22, 14);
    g.Line(39, 38, 39, 86);
    SetTimedRelayPen(g, setActive);
    g.Line(12, 77, 12, 86);
    SetTimedRelayPen(g, resetActive);
    g.Line(87, 94, 87, 86);
    g.Line(87, 128, 87, 133);
    // The input supply: the voltage chosen on the picture marked, both outputs live while the unit
    // is fed.
    SetTimedRelayPen(g, supplyLive);
    g.Line(50, 31, 56, 31);
    g.Rect(56, 28, 38, 30);
    g.Line(62, 17, 62, 28);
    g.Line(87, 17, 87, 28);
    g.FillEllipse(59, select24 ? 34 : 46, 5, 5, supplyLive ? CDeviceGraphics::kRed : CDeviceGraphics::kBlack);

    g.SetPenArgb(CDeviceGraphics::kBlack);
    // The IEC coils are bare rectangles with no room inside: their captions stand beside them, so
    // that the two coils are told apart in both standards.
    if (g.IsIEC()) {
        g.Text(20, 42, 20, 12, "SET", false, 6.0f);
        g.Text(94, 106, 18, 12, "RST", false, 6.0f);
    }
    g.Text(28, 25, 22, 12, "REF", true, 6.0f);
    g.Text(65, 30, 28, 12, "24V", false, 6.0f);
    g.Text(65, 42, 28, 12, "12V", false, 6.0f);
    g.Text(64, 17, 8, 10, "+", false, 6.0f);
    g.Text(89, 17, 8, 10, "-", false, 6.0f);
    int pin = 1;
    for (const int y : {10, 140})
        for (const int x : {12, 37, 62, 87, 112, 137}) {
            g.FillEllipse(x - 7, y - 7, 14, 14, CDeviceGraphics::kWhite);
            g.Ellipse(x - 7, y - 7, 14, 14);
            g.Text(x - 7, y - 6, 14, 12, std::to_string(pin++), true, 6.0f);
        }
}

void DrawTimedRelayValueText(QPainter& dc, const CRect& pivot, int angle, int x, int y, int h, std::int32_t value)
{
    dc.save();
    SetRotation(dc, pivot.left, pivot.top, pivot.right, pivot.bottom, angle, 0);
    DrawTextGdip(dc, float(x), float(y), 36.0f, float(h), std::to_string(value), true, 0xFFFF0000u, 12.0f, true);
    dc.restore();
}
