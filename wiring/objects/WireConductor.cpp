/*
 * Supplies a default two-ended wire conductor and one process-wide factory pointer that decides
 * which conductor class wires get. The built-in factory stands in whenever the pointer is null, so
 * a caller of the getter gets a usable factory even before one is installed.
 */
#include "wiring/objects/WireConductor.h"

#include "model/CPort.h"
#include "model/CircuitCodes.h"
#include "platform/archive/CArchive.h"

namespace {
class CBuiltInConductors : public IWireConductorFactory {
public:
    std::unique_ptr<CCircuitObj> CreateConductor() override { return std::make_unique<CWireConductor>(); }
    COLORREF GetConductorColor(const CCircuitObj& conductor) const override
    {
        // A conductor of another class has no line colour here, so its general object colour is
        // read instead.
        const auto* c = dynamic_cast<const CWireConductor*>(&conductor);
        return c ? c->GetLineColor() : COLORREF(conductor.GetColor());
    }
    void SetConductorColor(CCircuitObj& conductor, COLORREF colour) override
    {
        if (auto* c = dynamic_cast<CWireConductor*>(&conductor))
            c->SetLineColor(colour);
        else
            conductor.SetColor(std::int32_t(colour));
    }
};

CBuiltInConductors s_builtIn;
IWireConductorFactory* s_pFactory = nullptr;
} // namespace

CWireConductor::CWireConductor()
{
    for (int i = 0; i < 2; ++i)
        AddTerminal(std::make_unique<CPort>(0, 0, 0, 0, this, static_cast<std::uint16_t>(i)));
    SetCategory(circuit::kCatWireConductor);
    SetState(1);
}

void CWireConductor::Serialize(CArchive& ar)
{
    CCircuitObj::Serialize(ar);
    // No count is written, so changing the 20 or the order would make stored records misread.
    for (std::int32_t& v : m_nReserved) {
        if (ar.IsStoring())
            ar << v;
        else
            ar >> v;
    }
}

int CWireConductor::GetLinkedTerminal(CPort* terminal, std::int32_t)
{
    // The partner of terminal 0 is 1 and the reverse; a foreign port gives -1.
    if (terminal == GetTerminal(0))
        return 1;
    if (terminal == GetTerminal(1))
        return 0;
    return -1;
}

IWireConductorFactory& GetWireConductorFactory()
{
    return s_pFactory ? *s_pFactory : s_builtIn;
}
void SetWireConductorFactory(IWireConductorFactory* factory)
{
    // Only the pointer is kept: reset it with null before destroying the factory.
    s_pFactory = factory;
}
