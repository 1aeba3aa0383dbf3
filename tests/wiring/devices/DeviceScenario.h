#pragma once
// A small bench for internal devices and, later, the part kinds: a fake part that records what its
// devices tell it (state changes, energising, trip decisions, present values) and the effects and
// messages it would give, and a scenario that owns devices, places their terminals, joins them
// directly or by wire conductors, feeds sources, and runs the simulation engine step by step with
// a recording fault sink.
//
// Ownership: the scenario owns its owners, devices and wires; the engine uses them.
#include "model/CSimEngine.h"
#include "model/IFaultSink.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/devices/IDeviceOwner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCirDCPower;
class CCirACPower;
class CCirRealLine;

class CFakeOwner : public IDeviceOwner {
public:
    struct Energized {
        std::int32_t powered;
        CCirDevice* device;
    };

    explicit CFakeOwner(std::int32_t kind = 66, std::int32_t state = 1) : m_nKind(kind), m_nState(state) {}

    std::int32_t GetKind() const override { return m_nKind; }
    std::int32_t GetState() const override { return m_nState; }
    int SetState(std::int32_t state) override;
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    int UpdateFromDevices(ICirDevice* device) override;
    int GetPoleLink(std::int32_t a, CPort* terminal, std::int32_t value) override;
    void SetPresentValues(float current, float voltage) override;
    std::int32_t GetSymbolStandard() const override { return m_nStandard; }

    // What a part would do next: a part kind's behaviour under test.
    std::function<void(CFakeOwner&, std::int32_t state)> onState;
    std::function<void(CFakeOwner&, std::int32_t powered, CCirDevice*)> onEnergized;
    std::function<int(CFakeOwner&, CCirDevice*)> onUpdate;
    // The part's reaction to the mouse on its hotspot (mode 0 pressed, 3 released).
    std::function<void(CFakeOwner&, int mode)> onMouse;
    void Press()
    {
        if (onMouse)
            onMouse(*this, 0);
    }
    void Release()
    {
        if (onMouse)
            onMouse(*this, 3);
    }
    // The answer of GetPoleLink.
    int m_nPoleLink = -1;

    // Effects and messages the part gave (sound effect numbers, message texts).
    void PlayEffect(int n) { effects.push_back(n); }
    void ShowMessage(std::string text) { messages.push_back(std::move(text)); }

    void SetKind(std::int32_t kind) { m_nKind = kind; }
    void SetStandard(std::int32_t standard) { m_nStandard = standard; }
    // Sets the state without recording it.
    void ForceState(std::int32_t state) { m_nState = state; }

    std::vector<std::int32_t> states; // every SetState, in order
    std::vector<Energized> energized; // every OnDeviceEnergized
    std::vector<CCirDevice*> updates; // every UpdateFromDevices
    std::vector<std::pair<float, float>> presentValues;
    std::vector<int> effects;
    std::vector<std::string> messages;

private:
    std::int32_t m_nKind;
    std::int32_t m_nState;
    std::int32_t m_nStandard = 0;
};

class CFaultRecorder : public IFaultSink {
public:
    void PostFault(std::int32_t code) override { posted.push_back(code); }
    void SendFault(std::int32_t code) override { sent.push_back(code); }
    std::vector<std::int32_t> posted;
    std::vector<std::int32_t> sent;
};

class CDeviceScenario {
public:
    CDeviceScenario();
    ~CDeviceScenario();

    CFakeOwner& AddOwner(std::int32_t kind = 66, std::int32_t state = 1);

    // Takes a device into the scenario and sets it up with its owner, category and type; its
    // terminals go to the points given (one per terminal, else they stay at (0, 0)).
    template <class T>
    T& Add(std::unique_ptr<T> device, CFakeOwner* owner, std::int32_t category, std::int32_t type,
           const std::vector<CPoint>& points = {})
    {
        T& d = *device;
        d.Setup(owner, category, type, 0, 0, 0, 0, 0, 0, 0, std::vector<CPoint>(d.GetTerminalCount()));
        PlaceAt(d, points);
        m_order.push_back(&d);
        m_devices.push_back(std::move(device));
        return d;
    }
    // Takes a device that a part owns (a part kind's device, set up and placed by its part) into the
    // engine's list, in the order of adding; the part stays the owner.
    void AddPartDevice(ICirDevice& device) { m_order.push_back(&device); }
    // Puts terminal i on points[i].
    static void PlaceAt(CCirDevice& device, const std::vector<CPoint>& points);

    // A DC supply: + (phase 0) at `plus`, - (phase 2) at `minus`.
    CCirDCPower& AddDcSource(std::int32_t volts, CPoint plus, CPoint minus);
    // A single-phase AC supply of two terminals: R (0) and S (1).
    CCirACPower& AddAcSource(std::int32_t volts, CPoint r, CPoint s);
    // A wire between two points.
    CCirRealLine& AddWire(CPoint a, CPoint b);

    // Fills the engine's list in the order the devices were added and starts it; false on refusal.
    bool Start();
    void Step(int count = 1);
    void Stop();

    CSimEngine& Engine() { return m_engine; }
    const CFaultRecorder& Faults() const { return m_faults; }

private:
    CFaultRecorder m_faults;
    CSimEngine m_engine;
    std::vector<std::unique_ptr<CFakeOwner>> m_owners;
    std::vector<std::unique_ptr<CCirDevice>> m_devices;
    // Every device of the engine's list, owned or not, in the order added.
    std::vector<ICirDevice*> m_order;
    bool m_bStarted = false;
};
