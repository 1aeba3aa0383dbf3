/*
 * Builds the circuit objects that the engine tests place between the rails. Each function sets up
 * one object completely and then hands it to Add, which enters it in the engine's list and keeps
 * ownership. The reference returned stays valid as long as the Doc lives, so a test can go on
 * changing and reading the object between steps.
 */
#include "EngineTestSupport.h"

using namespace circuit;

namespace enginetest {

kit::TestObj& Doc::Switch(CPoint a, CPoint b, std::int32_t state, const std::string& name)
{
    auto s = std::make_unique<kit::TestObj>(kCatSchematicSwitch, kTypeToggleSwitch, std::vector<CPoint>{a, b});
    s->Link(0, 1);
    s->m_bFollowState = true;
    s->SetState(state);
    s->SetName(name);
    return Add(std::move(s));
}

kit::TestObj& Doc::Contact(const std::string& name, std::int32_t type, bool normallyClosed, CPoint a, CPoint b)
{
    auto c = std::make_unique<kit::TestObj>(kCatContact, type, std::vector<CPoint>{a, b});
    c->Link(0, 1);
    c->m_bFollowState = true;
    // The state at rest: a normally closed contact starts at 1 and a normally open one at 0.
    c->SetState(normallyClosed ? 1 : 0);
    c->SetName(name);
    return Add(std::move(c));
}

kit::TestObj& Doc::Coil(const std::string& name, CPoint a, CPoint b)
{
    auto c = kit::MakeLoad(kCatCoil, a, b, 5, 10, 500);
    c->SetType(kTypeRelay);
    c->SetState(0);
    c->SetName(name);
    return Add(std::move(c));
}

kit::TestObj& Doc::Lamp(CPoint a, CPoint b, const std::string& name)
{
    auto l = kit::MakeLamp(a, b, 12, 10, 500);
    l->SetState(0);
    l->SetName(name);
    return Add(std::move(l));
}

kit::TestObj& Doc::Timer(const std::string& name, std::int32_t type, std::int32_t seconds, CPoint a, CPoint b)
{
    auto t = std::make_unique<kit::TestObj>(kCatTimer, type, std::vector<CPoint>{a, b});
    t->Link(0, 1);
    t->SetSetValue(seconds);
    t->SetName(name);
    return Add(std::move(t));
}

kit::TestObj& Doc::Counter(const std::string& name, std::int32_t preset, CPoint a, CPoint b, CPoint count, CPoint reset)
{
    auto c = std::make_unique<kit::TestObj>(kCatCounter, kTypeCounter, std::vector<CPoint>{a, b, count, reset});
    c->Link(0, 1);
    // The two inputs lead to terminal 1 in one direction only, unlike the coil pair linked above.
    c->LinkOneWay(2, 1);
    c->LinkOneWay(3, 1);
    c->SetSetValue(preset);
    c->SetName(name);
    return Add(std::move(c));
}

} // namespace enginetest
