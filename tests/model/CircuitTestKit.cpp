#include "CircuitTestKit.h"

#include "model/CNode.h"

#include <algorithm>

using namespace circuit;

namespace kit {

int FaultRecorder::CountPosted(std::int32_t code) const
{
    return static_cast<int>(std::count(posted.begin(), posted.end(), code));
}

int FaultRecorder::CountSent(std::int32_t code) const
{
    return static_cast<int>(std::count(sent.begin(), sent.end(), code));
}

TestObj::TestObj(std::int32_t category, std::int32_t type, const std::vector<CPoint>& points)
{
    SetCategory(category);
    SetType(type);
    // A terminal's number is its index in points, and the link tables are keyed by that number.
    for (std::size_t i = 0; i < points.size(); ++i)
        AddTerminal(std::make_unique<CPort>(points[i].x, points[i].y, 0, 0, this, static_cast<std::uint16_t>(i)));
}

int TestObj::GetLinkedTerminal(CPort* terminal, std::int32_t phase)
{
    if (!terminal)
        return kNoLink;
    const int n = terminal->GetNumber();
    // Once one selector link exists, phases 0 and 1 are answered from that table alone, whatever
    // the state. After LinkSelector(0, 1, 2), terminal 0 gives 2 for phase 1 but kNoLink for phase
    // 0; other phases fall through to the plain links.
    if (!m_selectorLinks.empty() && (phase == 0 || phase == 1)) {
        auto it = m_selectorLinks.find({n, phase});
        return it == m_selectorLinks.end() ? kNoLink : it->second;
    }
    if (m_bFollowState && GetState() != 1)
        return kNoLink;
    auto it = m_links.find(n);
    return it == m_links.end() ? kNoLink : it->second;
}

int TestObj::PassSignal(CPort* terminal, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    // Read before the base call, which may replace the source.
    const std::int32_t kept = GetSourceIndex();
    const int r = CCircuitObj::PassSignal(terminal, value, sourceIndex, phase);
    // The spread behind waits in the walk, so nothing has read the source in between.
    if (m_bForgetSpreadSource)
        SetSourceIndex(kept);
    return r;
}

std::unique_ptr<TestObj> MakeSource(std::int32_t type, std::int32_t voltage, const std::vector<CPoint>& points)
{
    auto s = std::make_unique<TestObj>(kCatSource, type, points);
    s->SetPresentVoltage(voltage);
    switch (type) { // as the schematic engine sets up its sources
    case kTypeDcSource: s->SetPhaseTable(0, 1, -1, -1); break;
    case kTypeAcSource: s->SetPhaseTable(0, 2, -1, -1); break;
    case kTypeSourceZeroNoneTwo: s->SetPhaseTable(0, -1, 2, -1); break;
    case kTypeThreePhaseSource: s->SetPhaseTable(0, 1, 2, -1); break;
    default: s->SetPhaseTable(0, 1, 2, -1); break;
    }
    return s;
}

std::unique_ptr<TestObj> MakeLoad(std::int32_t category, CPoint a, CPoint b, std::int32_t power,
                                  std::int32_t maxCurrent, std::int32_t maxVoltage)
{
    // Only a lamp gets its type here; for other categories it stays 0 until the caller sets it.
    auto l = std::make_unique<TestObj>(category, category == kCatLamp ? kTypeLamp : 0, std::vector<CPoint>{a, b});
    l->Link(0, 1);
    l->SetPower(power);
    l->SetMaxCurrent(maxCurrent);
    l->SetMaxVoltage(maxVoltage);
    l->SetState(1);
    return l;
}

std::unique_ptr<TestObj> MakeLamp(CPoint a, CPoint b, std::int32_t power, std::int32_t maxCurrent,
                                  std::int32_t maxVoltage)
{
    return MakeLoad(kCatLamp, a, b, power, maxCurrent, maxVoltage);
}

std::unique_ptr<TestObj> MakeConductor(CPoint a, CPoint b)
{
    auto c = std::make_unique<TestObj>(kCatSwitch, kTypeToggleSwitch, std::vector<CPoint>{a, b});
    c->Link(0, 1);
    // Setting the state to anything but 1 now opens both directions of the link.
    c->m_bFollowState = true;
    c->SetState(1);
    return c;
}

std::unique_ptr<TestObj> MakeFuse(CPoint a, CPoint b, std::int32_t maxCurrent, std::int32_t maxVoltage)
{
    auto f = std::make_unique<TestObj>(kCatFuse, kTypeFuse, std::vector<CPoint>{a, b});
    f->Link(0, 1);
    f->m_bFollowState = true;
    f->SetState(1);
    f->SetMaxCurrent(maxCurrent);
    f->SetMaxVoltage(maxVoltage);
    return f;
}

std::unique_ptr<TestObj> MakeMotor(std::int32_t type, const std::vector<CPoint>& points, std::int32_t power,
                                   std::int32_t maxCurrent, std::int32_t maxVoltage)
{
    auto m = std::make_unique<TestObj>(kCatMotor, type, points);
    // One-way, because Link would also store an entry under kEndsInObject, which each terminal
    // would overwrite.
    for (std::size_t i = 0; i < points.size(); ++i)
        m->LinkOneWay(static_cast<int>(i), kEndsInObject);
    m->SetPower(power);
    m->SetMaxCurrent(maxCurrent);
    m->SetMaxVoltage(maxVoltage);
    return m;
}

// m_faults and m_names are declared before m_engine, so they exist before it and outlive it.
CircuitRig::CircuitRig() : m_engine(CSimEngineServices{&m_names, nullptr, &m_faults, nullptr})
{
    m_engine.SetVerifyMarks(true);
}

void CircuitRig::Start()
{
    // Cleared first so that a second Start does not list an object twice; the list holds plain
    // pointers, and m_objects keeps ownership.
    m_engine.GetObjectList().clear();
    for (auto& obj : m_objects)
        m_engine.GetObjectList().push_back(obj.get());
    m_engine.Start(nullptr);
}

} // namespace kit
