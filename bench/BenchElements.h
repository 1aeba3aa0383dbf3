#pragma once
// The symbol the schematic benchmarks give every element: a body with two leads, the right one
// shown when energised, and a terminal at each end.
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CElectricObj.h"

#include <memory>

inline void AddTwoTerminalSymbol(CElectricObj& element)
{
    element.AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(20, 20, 70, 70)));
    element.AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(0, 40, 20, 50)));
    element.AddPrimitive(CElectricObj::listState1, std::make_unique<CDrawRect>(CRect(70, 40, 90, 50)));
    element.AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(0, 40, 10, 50)));
    element.AddPrimitive(CElectricObj::listTerminals, std::make_unique<CDrawPlug>(CRect(80, 40, 90, 50)));
    element.BuildPorts();
}
