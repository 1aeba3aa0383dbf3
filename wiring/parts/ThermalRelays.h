#pragma once
// The thermal overload relay (kind 45: a three-pole heater path, 95-96 closed while normal and
// 97-98 closed while tripped) and the contactors with a thermal relay built on (kinds 46 and 47:
// the devices of the 4a1b and 5a2b contactors followed by those of the thermal relay, the heater's
// line terminals on the main contact's load terminals, so the poles run main contact, then heater).
//
// The thermal relay trips when its heater is overloaded and is tripped or reset by hand with its
// button; a reset clears the heater's trip, so a relay whose overload was fixed stays normal. The contactors with a
// thermal relay combine released or pulled in with normal or tripped: state = 1 + 2 x (pulled in) + (tripped) for
// states 1 to 4. Their coil pulls them in and keeps whether they are tripped, so a self-holding circuit through their
// own 95-96 contact stays pulled in; the plunger pulls them in by hand and the button trips them while pressed. An
// overload of their heater changes nothing: they trip only through the button.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/HandSwitchDevices.h"
#include "wiring/devices/ProtectionDevices.h"
#include "wiring/parts/CGuardPartKind.h"
#include "wiring/parts/Contactors.h"

#include <string>
#include <vector>

// The three devices of a thermal relay in device-array order, with their labels, linkage and
// vertical drawing set; the contactors with a thermal relay built on carry the same set.
struct SThermalRelayDevices {
    SThermalRelayDevices();
    // The contacts draw crossed under symbol standard 1.
    void FollowSymbolStandard(std::int32_t standard);
    void SetName(const std::string& name);

    CCirThermalHeater m_heater{0};
    CCirSwitchContact2 m_contact95;
    CCirSwitchContact1 m_contact97;
};

class CThermalRelay : public CGuardPartKind {
public:
    CThermalRelay(int withName, int initState);
    ~CThermalRelay() override;

    void Draw(QPainter& dc, IRealView* view) override;
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;
    // An overload of the heater trips a normal relay; only the heater's report counts. Nothing
    // but the button resets it.
    int UpdateFromDevices(ICirDevice* device) override;

private:
    SThermalRelayDevices m_thr;
};

class CThermalContactorKind : public CGuardPartKind {
public:
    void Draw(QPainter& dc, IRealView* view) override;
    int OnMouse(int hit, int x, int y, IRealView* view, QPainter* dc, int mode) override;
    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    // The thermal relay's devices are named after the part with "THR" added.
    void SetDisplayName(const std::string& name) override;
    // The element base hands the plain name to every device here too; the thermal relay's devices
    // get theirs back, so the names they are known by in a run are the ones the part gave them.
    void SetInfo(const CObjInfo& info) override;
    void CollectDevices(std::vector<CCircuitObj*>& list) override;
    // An overload of the heater trips the thermal relay, as it trips the relay on its own: the
    // heater and 95-96 open, 97-98 closes, whether the contactor is pulled in or not.
    int UpdateFromDevices(ICirDevice* device) override;

    static bool IsPulledIn(std::int32_t state) { return state == 3 || state == 4; }
    static bool IsTripped(std::int32_t state) { return state == 2 || state == 4; }

protected:
    // The devices are only remembered here; the kind constructs them after this base.
    CThermalContactorKind(int kind, const PositionTable& positions, CCirCoil& coil, SThermalRelayDevices& thermal);

private:
    void NameThermalDevices();

    CCirCoil& m_coilDevice;
    SThermalRelayDevices& m_thermal;
};

class CMC4a1bIntergratingThermalRelay : public CThermalContactorKind {
public:
    CMC4a1bIntergratingThermalRelay(int withName, int initState);
    ~CMC4a1bIntergratingThermalRelay() override;

private:
    SMC4a1bDevices m_mc;
    SThermalRelayDevices m_thr;
};

class CMC5a2bIntergratingThermalRelay : public CThermalContactorKind {
public:
    CMC5a2bIntergratingThermalRelay(int withName, int initState);
    ~CMC5a2bIntergratingThermalRelay() override;

private:
    SMC5a2bDevices m_mc;
    SThermalRelayDevices m_thr;
};
