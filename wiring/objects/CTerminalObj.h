#pragma once
// The element base of every part kind and of the wire segment: the part's state (which picture it
// shows), its internal devices that the simulation engine energises, the hotspots through which the
// user operates it, the area in which its internal circuit is drawn, and the green mark on the
// device terminal under the cursor while wiring. It keeps hotspots, devices and that area in step
// with the part's rectangle and rotation, hands the part's name and ratings to its devices, saves
// and restores the state around a simulation run, and writes the part's record. It shares CObj's
// class information, so parts pass the class test for CObj.
//
// Record: the CObj record, state, internal-circuit area (rectangle, then insets), every device's
// record in array order WITHOUT a count, 20 reserved values. A device missing or extra in the
// part kind shifts every later byte of the stream, so the part kind's constructor must make exactly
// the devices its records hold. Hotspots are not stored; they follow from the rectangle and angle.
//
// Ownership: the devices are members of the part kind; the array only points at them. The
// hotspots are owned.
#include "wiring/objects/CHotspot.h"
#include "wiring/objects/CMarginRect.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CRotatable.h"

#include <array>
#include <vector>

class ICirDevice;

class CTerminalObj : public CObj, public CRotatable {
public:
    static constexpr int kReservedCount = 20;
    // Hit type of a part being placed from the palette: no terminal marks then.
    static constexpr int kHitPlacing = 6;
    static constexpr COLORREF kMarkColour = 0x069606;

    CTerminalObj();
    ~CTerminalObj() override;

    void Serialize(CArchive& ar) override;
    void SetUniqueName(const std::string& base) override;
    void SetInfo(const CObjInfo& info) override;
    void GetInfo(CObjInfo& info) const override;
    void CollectDevices(std::vector<CCircuitObj*>& list) override;
    // At the start saves the state and clears the devices' in-path and disabled flags; at the end
    // stops the part's sound and sets the saved state again without a sound.
    void SetSimulating(std::int32_t flag) override;
    std::int32_t IsSimulating() const override { return CObj::IsSimulating(); }
    void Draw(QPainter& dc, IRealView* view) override;
    void MoveTo(const CRect& rect, int keepOffsets) override;
    void SetAngle(int angle) override;
    void CopyFrom(CObj& source) override;
    // Snaps the wire end's terminal onto a device terminal under (x, y) and returns its position;
    // (0, 0) when there is none.
    CPoint GetTerminalPointAt(CPort* terminal, int x, int y, IRealView* view) override;

    // ---- Operations the part kinds override ----
    // Loads the state's picture; the base does nothing and returns 1.
    virtual int SetState(std::int32_t state);
    // A device whose powered flag changed; the base does nothing.
    virtual void OnDeviceEnergized(std::int32_t powered, ICirDevice* device);
    // Moves the green mark to the device terminal under (x, y); 1 while the point is on one.
    virtual int DrawTerminalMark(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType);
    // A hotspot under the point; the base reacts to none and returns 0.
    virtual int OnMouse(int inside, int x, int y, IRealView* view, QPainter* dc, int hitType);
    virtual void DrawNormal(QPainter& dc, IRealView* view);
    // White area and every device's symbol.
    virtual void DrawSimulation(std::int32_t simulating, QPainter& dc, IRealView* view);
    virtual int ReservedQuery(std::int32_t a, std::int32_t b, std::int32_t c);
    // Writes the name into the information record and into every device.
    virtual void SetDisplayName(const std::string& name);
    virtual std::string GetDisplayName() const;
    // Breakers, fuses and thermal relays pick their state from their devices; the base returns 0.
    virtual int UpdateFromDevices(ICirDevice* device);

    // ---- Non-virtual operations ----
    CPort* HitDeviceTerminal(int x, int y, CRect* box = nullptr, ICirDevice** device = nullptr);
    // Sets the cursor of a hotspot type, turned with the part; returns the cursor's number, 0 when
    // the type or angle has none (the cursor stays).
    int SetHotspotCursor(int type);
    // Turns a freshly loaded (unrotated) state picture to the angle by quarter turns clockwise.
    void RotatePictureTo(int angle);

    std::int32_t GetState() const { return m_nState; }
    // The state field alone, without loading a picture (for part kinds and tests).
    void StoreState(std::int32_t state) { m_nState = state; }
    std::int32_t GetSavedState() const { return m_nSavedState; }
    std::vector<ICirDevice*>& Devices() { return m_devices; }
    std::vector<CHotspot>& Hotspots() { return m_hotspots; }
    CMarginRect& CircuitArea() { return m_circuitArea; }
    CRect GetMarkRect() const { return m_markRect; }
    std::int32_t GetReserved(int i) const { return m_reserved.at(i); }
    void SetReserved(int i, std::int32_t v) { m_reserved.at(i) = v; }

protected:
    // The amperes a load, a motor or a metered device of the part carries, to two places below
    // 100 A so a coil's few milliamperes do not read "0A"; nothing for a part without one (a
    // switch, a contact block, a source), whose record holds no current.
    std::string CurrentLabelText() const override;
    // Recomputes the internal-circuit area, every hotspot and every device's terminals from the
    // present rectangle and angle.
    void UpdateGeometry();
    // Every device takes the information name and the six values, each float truncated to an
    // integer (clamped; NaN gives 0), except that a metered device takes the present current in
    // the nearest hundredths of an ampere, the unit it keeps it in.
    void PushInfoToDevices();

private:
    std::int32_t m_nState = 0;
    std::int32_t m_nSavedState = 0;
    // The readings of the information record at the start of a run, given back at its stop: the
    // run's last readings are no value of the stopped drawing, and no file keeps them.
    double m_dSavedCurrent = 0.0;
    double m_dSavedVoltage = 0.0;
    std::vector<ICirDevice*> m_devices;
    std::vector<CHotspot> m_hotspots;
    CMarginRect m_circuitArea;
    CRect m_markRect;
    std::array<std::int32_t, kReservedCount> m_reserved{};
};
