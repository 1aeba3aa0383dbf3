#pragma once
// The conductor every wire carries on its head segment: a two-terminal circuit object that the
// simulation engine steps as a plain conductor (category 257), with its terminals on the wire's two
// ends and the colour of the last phase that flowed through it.
//
// The device library (wiring/devices) holds the real conductor class; it sits above this folder,
// so wires make their conductors through a factory the program installs at start-up. Without one,
// wires get a built-in conductor with the same record (the circuit-object record followed by 20
// reserved values), which is all that storing, loading and geometry need.
//
// Ownership: the factory is used, not owned; each conductor is owned by the head segment of its
// wire.
#include "model/CCircuitObj.h"
#include "platform/geometry/CGeometry.h"

#include <array>
#include <memory>

class IWireConductorFactory {
public:
    virtual ~IWireConductorFactory() = default;
    virtual std::unique_ptr<CCircuitObj> CreateConductor() = 0;
    // COLORREF of the phase that last passed; 0 before any.
    virtual COLORREF GetConductorColor(const CCircuitObj& conductor) const = 0;
    virtual void SetConductorColor(CCircuitObj& conductor, COLORREF colour) = 0;
};

// The built-in conductor: two terminals, category 257, the device record.
class CWireConductor : public CCircuitObj {
public:
    static constexpr int kReservedCount = 20;
    CWireConductor();
    void Serialize(CArchive& ar) override;
    int GetLinkedTerminal(CPort* terminal, std::int32_t phase) override;
    COLORREF GetLineColor() const { return m_crLine; }
    void SetLineColor(COLORREF c) { m_crLine = c; }

private:
    std::array<std::int32_t, kReservedCount> m_nReserved{};
    COLORREF m_crLine = 0;
};

// The factory wires use: the one installed, else the built-in one.
IWireConductorFactory& GetWireConductorFactory();
// Installs a factory (null: back to the built-in one). Not owned.
void SetWireConductorFactory(IWireConductorFactory* factory);
