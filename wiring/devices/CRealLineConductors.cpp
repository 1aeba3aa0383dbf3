/*
 * Supplies wires with CCirRealLine conductors and reads or writes the colour of whichever
 * conductor class a wire holds. The getter and the setter test the classes in the same order, so a
 * colour is read from where it was written.
 */
#include "wiring/devices/CRealLineConductors.h"

#include "wiring/devices/CCirRealLine.h"

std::unique_ptr<CCircuitObj> CRealLineConductors::CreateConductor()
{
    return std::make_unique<CCirRealLine>();
}

COLORREF CRealLineConductors::GetConductorColor(const CCircuitObj& conductor) const
{
    if (const auto* line = dynamic_cast<const CCirRealLine*>(&conductor))
        return line->GetLineColor();
    if (const auto* stand = dynamic_cast<const CWireConductor*>(&conductor))
        return stand->GetLineColor();
    // Any other conductor keeps its colour in the general object colour, which the setter writes
    // as a signed 32-bit number.
    return COLORREF(conductor.GetColor());
}

void CRealLineConductors::SetConductorColor(CCircuitObj& conductor, COLORREF colour)
{
    if (auto* line = dynamic_cast<CCirRealLine*>(&conductor))
        line->SetLineColor(colour);
    else if (auto* stand = dynamic_cast<CWireConductor*>(&conductor))
        stand->SetLineColor(colour);
    else
        conductor.SetColor(std::int32_t(colour));
}
