#pragma once
// The normally open relay contact that the element tests start from, with the rectangle and plug
// primitives it is drawn with.
#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "model/CElectricObj.h"

#include <cstdint>
#include <memory>

namespace elemtest {

inline const char* const kContactScript = "if phase == NO_PHASE then return 1 - terminal end\n"
                                          "if state == 1 then return 1 - terminal end\nreturn NONE";

inline std::unique_ptr<CDrawRect> MakeRect(int kind, CRect position)
{
    auto r = std::make_unique<CDrawRect>(position);
    r->SetShape(kind);
    r->m_bPen = 1;
    r->m_logpen = LOGPEN{PS_SOLID, CPoint(1, 1), 0};
    r->m_bBrush = 0;
    r->m_logbrush = LOGBRUSH{BS_NULL, 0xC0C0C0, 0};
    r->m_roundness = CPoint(16, 16);
    return r;
}

inline std::unique_ptr<CDrawPlug> MakePlug(CRect position)
{
    auto p = std::make_unique<CDrawPlug>(position);
    p->SetShape(shapePlug);
    p->m_bPen = 1;
    p->m_logpen = LOGPEN{PS_INSIDEFRAME, CPoint(1, 1), 0x0000FF};
    p->m_bBrush = 0;
    p->m_logbrush = LOGBRUSH{BS_SOLID, 0xC0C0C0, 0};
    p->m_roundness = CPoint(16, 16);
    return p;
}

// A normally open relay contact: a line at rest, a slanted line when closed, two terminal plugs.
inline std::unique_ptr<CElectricObj> MakeContact()
{
    auto e = std::make_unique<CElectricObj>();
    e->SetName("K1");
    const std::int32_t values[20] = {3, 11, 1, 0, 5, 250, 60, 0, 0, 99, 18, 7, 0, -1, -2, -3, -4, -5, -6, -7};
    for (int i = 0; i < 20; ++i)
        e->SetStoredValue(i, values[i]);
    e->SetSymbolRect(CRect(100, 200, 190, 290));
    e->SetPushArea(CRect(10, 20, 30, 40));
    e->SetAngle(90);
    e->SetScript(kContactScript);
    e->SetLabelRect(CRect(100, 180, 140, 195));
    e->SetSecondText("코일");
    e->AddPrimitive(CElectricObj::listState0, MakeRect(shapeLine, CRect(10, 45, 80, 45)));
    e->AddPrimitive(CElectricObj::listState1, MakeRect(shapeLine, CRect(10, 45, 80, 20)));
    e->AddPrimitive(CElectricObj::listTerminals, MakePlug(CRect(0, 40, 10, 50)));
    e->AddPrimitive(CElectricObj::listTerminals, MakePlug(CRect(80, 40, 90, 50)));
    e->BuildPorts();
    return e;
}

} // namespace elemtest
