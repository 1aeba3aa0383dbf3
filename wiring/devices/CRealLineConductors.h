#pragma once
// What wires are given as their conductor once the program installs it (SetWireConductorFactory at
// start-up): the wire conductor device, in place of the object model's built-in stand-in, which
// has the same record.
//
// Ownership: the caller owns the factory and keeps it installed no longer than it lives.
#include "wiring/objects/WireConductor.h"

class CRealLineConductors : public IWireConductorFactory {
public:
    std::unique_ptr<CCircuitObj> CreateConductor() override;
    COLORREF GetConductorColor(const CCircuitObj& conductor) const override;
    void SetConductorColor(CCircuitObj& conductor, COLORREF colour) override;
};
