#pragma once
// The base of every internal device of a wiring part: the electrical model of one function of the
// part. A device has terminals on fixed points of the part's picture, a rule saying which terminal
// conducts to which (by its switching position and by the phase being traced), the part it reports
// to, and a small circuit symbol drawn over the part when the internal circuit is shown. The engine
// reaches a device only through the circuit object's virtual operations.
//
// Record: the circuit object's record (name and 20 values) followed by the 20 reserved values,
// always 0 as this program writes them. A device of a part keeps its category and type when read:
// they are the kind's, not the file's. A part writes its devices one after another without a
// count, so a reader that meets the end of the data fails there and changes nothing.
//
// The element base of the parts drives its devices through ICirDevice; the engine through the
// circuit object.
//
// Ownership: the part owns the device by value; the device uses its owner (null until Setup).
// The device owns its terminals (through the circuit object).
#include "model/CCircuitObj.h"
#include "platform/geometry/CGeometry.h"
#include "wiring/objects/WiringServices.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class CDeviceGraphics;
class IDeviceOwner;
class QPainter;

class CCirDevice : public CCircuitObj, public ICirDevice {
    DECLARE_DYNAMIC(CCirDevice)
public:
    static constexpr int kReservedCount = 20;
    // Answer of the link rules besides a terminal number.
    static constexpr int kNoLink = -1;
    static constexpr int kAbsorbed = 255;

    explicit CCirDevice(int terminalCount);
    ~CCirDevice() override;

    void Serialize(CArchive& ar) override;

    // ---- Engine operations ----
    // The device overload check, which then hands the owner the present current in amperes and
    // the present voltage; -1 without owner or while disabled, else 0.
    int CheckOverload(std::int32_t a, std::int32_t b) override;
    int GetLinkedTerminal(CPort* terminal, std::int32_t value) override;
    // The engine's per-step report hook: the owner notification, and the reading of a burnt
    // device, which its overload check no longer hands on.
    void SyncPoweredHistory() override;
    virtual void NotifyOwner();

    // ---- Part operations ----
    // Does nothing at all when the offsets are not one per terminal.
    void Setup(IDeviceOwner* owner, std::int32_t category, std::int32_t type, std::int32_t extraRotation,
               int marginLeft, int marginTop, int marginRight, int marginBottom, int boxWidth, int boxHeight,
               const std::vector<CPoint>& offsets);
    // Area and terminal points for the part's picture rectangle turned by the angle.
    void PlaceTerminals(int angle, const CRect& partRect);
    void SetTerminalPhases(std::int32_t p0, std::int32_t p1, std::int32_t p2, std::int32_t p3)
    {
        SetPhaseTable(p0, p1, p2, p3);
    }
    // The first terminal whose 14 x 14 box holds the point (left and top edges inside).
    CPort* HitTerminal(int x, int y, CRect* outBox = nullptr) const;
    virtual void CopyFrom(const CCirDevice& source);
    // Draws the symbol in its box, turned with the part.
    virtual void Draw(int simulating, QPainter& dc, int partAngle);
    virtual void SetPosition(std::int32_t position);
    virtual std::int32_t GetPosition() const { return m_nPosition; }
    // The position the device had when the run started, kept for the run's own reading of where
    // the learner moved a switch to (the timing chart); not part of the record.
    void KeepStartPosition() { m_nStartPosition = GetPosition(); }
    bool IsAwayFromStartPosition() const { return GetPosition() != m_nStartPosition; }
    // Powered while in a path.
    virtual std::int32_t IsEnergized() const;
    std::int32_t IsInPath() const { return GetInPath() ? 1 : 0; }
    std::int32_t IsBaseEnergized() const { return CCirDevice::IsEnergized(); }

    void SetSymbolVariant(std::int32_t v) { m_nSymbolVariant = v; }
    std::int32_t GetSymbolVariant() const { return m_nSymbolVariant; }
    void SetDisabled(std::int32_t f) override { m_nDisabled = f; }
    std::int32_t IsDisabled() const { return m_nDisabled; }
    void SetLinkLength(std::int32_t n) { m_nLinkLength = n; }
    std::int32_t GetLinkLength() const { return m_nLinkLength; }
    std::int32_t GetExtraRotation() const { return m_nExtraRotation; }

    IDeviceOwner* GetOwner() const { return m_pOwner; }
    const CRect& GetArea() const { return m_rcArea; }
    const std::array<int, 4>& GetMargins() const { return m_nMargins; }
    int GetBoxWidth() const { return m_nBoxWidth; }
    int GetBoxHeight() const { return m_nBoxHeight; }
    // The symbol box at the area's top-left corner.
    CRect GetSymbolBox() const;
    std::int32_t GetReserved(int i) const { return i >= 0 && i < kReservedCount ? m_nReserved[i] : 0; }
    void SetReserved(int i, std::int32_t v)
    {
        if (i >= 0 && i < kReservedCount)
            m_nReserved[i] = v;
    }
    // The symbol standard the device draws in: the owner's, the program's without one.
    std::int32_t GetSymbolStandard() const;

    // An offset on the part rectangle turned clockwise with the part; (0, 0) for an angle that is
    // not a quarter turn.
    static CPoint RotateOffset(const CRect& rect, int dx, int dy, int angle);
    // The rectangle deflated by insets given at angle 0, taken in the order the angle gives; the
    // empty rectangle for an angle that is not a quarter turn.
    static CRect DeflateByAngle(const CRect& rect, int left, int top, int right, int bottom, int angle);

    // ---- As the element base drives it ----
    CCircuitObj& GetCircuitObj() override { return *this; }
    void SerializeDevice(CArchive& ar) override { Serialize(ar); }
    // The internal-circuit rectangle plays no part: the area follows from the part's rectangle.
    void PlaceTerminals(int angle, const CRect& partRect, const CRect&) override { PlaceTerminals(angle, partRect); }
    CPort* HitTerminal(CPoint point, CRect* box) override { return HitTerminal(point.x, point.y, box); }
    void DrawDevice(std::int32_t simulating, QPainter& dc, int angle) override { Draw(simulating, dc, angle); }
    // Nothing when the source is not a device of this kind of base.
    void CopyDeviceFrom(ICirDevice& source) override;
    // The circuit object's run look key with the position, the symbol variant and the disabled
    // flag; a class with fields of its own that its part draws from mixes them into the base's.
    std::uint64_t GetLookKey() override;

    // The voltage the part's label shows for this device in this step: the circuit object's reading
    // (a load's while it draws).
    virtual double GetShownVoltage() { return ReadingVoltage(); }

    // The voltage across the device in this step: its present voltage while two different phases
    // reach its terminals (the junctions' phases, a motor's line ends), else 0. Whether it conducts
    // plays no part.
    double GetVoltageAcross() const;

    // The index of one of this device's own terminals, -1 for any other port.
    int IndexOf(const CPort* terminal) const;

protected:
    // Hands the step's current and its shown voltage to the part, when its labels show this
    // device's. A device burnt by its overload check (disabled) is open: no current, and the
    // voltage across it.
    void ReportReading();
    // The symbol inside the box; the frame has turned the painter and set the pen.
    virtual void DrawSymbol(CDeviceGraphics& g, int simulating, const CRect& box);
    // The three shared rules.
    int StraightLink(const CPort* terminal) const;
    int SwitchedLink(const CPort* terminal) const;
    // The partner of the terminal among the pairs, -1 when it is in none.
    int PairLink(const CPort* terminal, std::initializer_list<std::pair<int, int>> pairs) const;

private:
    std::int32_t m_nSymbolVariant = 1;
    std::int32_t m_nDisabled = 0;
    IDeviceOwner* m_pOwner = nullptr;
    std::int32_t m_nPosition = 0;
    std::int32_t m_nStartPosition = 0;
    std::int32_t m_nExtraRotation = 0;
    CRect m_rcArea;
    std::array<int, 4> m_nMargins{}; // left, top, right, bottom at angle 0
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    std::int32_t m_nLinkLength = 0;
    std::array<std::int32_t, kReservedCount> m_nReserved{};
};
