#pragma once
// The two measuring pairs of the wiring drawing. The floatless (liquid-level) relay switches its
// change-over contact by the electrode its sensor reaches; the floatless sensor is a set of
// electrodes whose level the user steps up and down with two buttons, and it feeds the electrode
// terminal of that level. The temperature relay switches when the temperature its sensor feeds
// reaches the relay's setting; the temperature sensor's temperature is raised and lowered a degree
// per click and shown in red beside its buttons.
//
// What the sensors were set to outlives what would otherwise reset it: at the start of a run the
// engine's device collection copies the part's setting (not offered for the sensors, so 0) into
// every device's set value, and a record of the device keeps no temperature. The floatless sensor
// puts the level of its state back after the collection (and after an edit of its information
// record), so a sensor in its "full" state feeds its relay from the first step; the temperature
// sensor keeps its temperature in its device record's first reserved value, which older files
// leave 0, the temperature they always came back with. The stop of a run, which shows the
// temperature sensor's state of the start, puts back its temperature of the start too.
//
// Ownership: each part owns its devices by value, in device-array order.
#include "wiring/devices/CoilContactDevices.h"
#include "wiring/devices/TimerDevices.h"
#include "wiring/parts/CTimedRelayKind.h"

class CFloatlessRelay8Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 57;
    CFloatlessRelay8Pin(int withName, int initialState);

    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;

    CCirChangeoverContact& Contact() { return m_contact; }
    CCirFloatlessRelayUnit& Unit() { return m_unit; }

private:
    CCirChangeoverContact m_contact;
    CCirFloatlessRelayUnit m_unit;
};

// States 1 (low), 2 (middle) and 3 (full) feed electrode terminal 2, 1 and 0.
class CFloatlessSensor : public CTimedRelayKind {
public:
    static constexpr int kKind = 58;
    CFloatlessSensor(int withName, int initialState);

    int OnMouse(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType) override;
    void CollectDevices(std::vector<CCircuitObj*>& list) override;
    void SetInfo(const CObjInfo& info) override;

    CCirFloatlessSensor& Sensor() { return m_sensor; }

protected:
    void PushDevicePositions(std::int32_t state, const SPartStateRow& row) override;

private:
    // The electrode terminal the state feeds, or the present one in a state that names none.
    std::int32_t LevelOfState(std::int32_t state) const;

    CCirFloatlessSensor m_sensor;
};

class CTemperatureRelay8Pin : public CTimedRelayKind {
public:
    static constexpr int kKind = 59;
    CTemperatureRelay8Pin(int withName, int initialState);

    void OnDeviceEnergized(std::int32_t powered, ICirDevice* device) override;
    void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view) override;

    CCirChangeoverContact& Contact() { return m_contact; }
    CCirTemperatureRelayUnit& Unit() { return m_unit; }

private:
    CCirChangeoverContact m_contact;
    CCirTemperatureRelayUnit m_unit;
};

class CTemperatureSensor : public CTimedRelayKind {
public:
    static constexpr int kKind = 60;
    // Three digits fit the display window.
    static constexpr std::int32_t kMaxTemperature = 999;

    CTemperatureSensor(int withName, int initialState);

    void Serialize(CArchive& ar) override;
    void CopyFrom(CObj& source) override;
    void SetSimulating(std::int32_t flag) override;
    int OnMouse(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType) override;
    void Draw(QPainter& dc, IRealView* view) override;

    std::int32_t GetTemperature() const { return m_sensor.GetAccumulator(); }
    // Clamped to 0 .. kMaxTemperature; the device feeds it and its record keeps it.
    void SetTemperature(std::int32_t degrees);
    CCirTemperatureSensor& Sensor() { return m_sensor; }

private:
    CCirTemperatureSensor m_sensor;
    std::int32_t m_nTemperatureAtStart = 0;
};
