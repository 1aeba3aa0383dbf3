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
    for (std::size_t i = 0; i < points.size(); ++i)
        AddTerminal(std::make_unique<CPort>(points[i].x, points[i].y, 0, 0, this, static_cast<std::uint16_t>(i)));
}

int TestObj::GetLinkedTerminal(CPort* terminal, std::int32_t phase)
{
    if (!terminal) return kNoLink;
    const int n = terminal->GetNumber();
    if (!m_selectorLinks.empty() && (phase == 0 || phase == 1)) {
        auto it = m_selectorLinks.find({n, phase});
        return it == m_selectorLinks.end() ? kNoLink : it->second;
    }
    if (m_bFollowState && GetState() != 1) return kNoLink;
    auto it = m_links.find(n);
    return it == m_links.end() ? kNoLink : it->second;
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
    for (std::size_t i = 0; i < points.size(); ++i) m->LinkOneWay(static_cast<int>(i), kEndsInObject);
    m->SetPower(power);
    m->SetMaxCurrent(maxCurrent);
    m->SetMaxVoltage(maxVoltage);
    return m;
}

CircuitRig::CircuitRig()
{
    m_services.m_pFaultSink = &m_faults;
    m_services.m_pPlcImage = &m_plc;
}

void CircuitRig::Start()
{
    m_map.RemoveAll();
    m_sources.clear();
    for (auto& obj : m_objects) {
        obj->SetServices(&m_services);
        obj->RegisterTerminals(m_map);
    }
    for (auto& obj : m_objects) {
        if (obj->GetCategory() == kCatSource) m_sources.push_back(obj.get());
        obj->ResetForSimulation();
    }
}

void CircuitRig::Step()
{
    for (auto& obj : m_objects) {
        obj->ResetMeasureTerminals();
        obj->SetPowered(0);
        obj->SetStepState(obj->GetState());
        obj->SetSourceIndex(-1);
        obj->ClearMarks(0, 3);
        if (obj->GetCategory() == kCatMotor) obj->SetPhaseTable(-1, -1, -1, -1);
    }
    m_map.ResetMarks();
    PropagateSources();
    TracePaths();
    ComputeCurrents();
    UpdateRatings();
    m_branches.clear();
}

void CircuitRig::PropagateSources()
{
    m_map.ClearMarks();
    m_branches.clear();
    for (int k = 0; k < static_cast<int>(m_sources.size()); ++k) {
        CCircuitObj* s = m_sources[static_cast<std::size_t>(k)];
        for (int j = 0; j < s->GetTerminalCount(); ++j) {
            m_map.ResetMarks();
            const std::int32_t phase = s->GetPhaseEntry(j);
            CPort* port = s->GetTerminal(j);
            if (phase != 3 && phase != -1 && port->GetNode()) {
                port->GetNode()->SetEntryPort(port);
                port->GetNode()->Propagate(s->GetPresentVoltage(), k, phase);
            }
            AddPathBranch(phase, j, k);
        }
    }
}

void CircuitRig::AddPathBranch(std::int32_t phase, int chain, int source)
{
    if (phase < 0 || phase > 3) return;
    m_map.ForEachNode([&](CNode* node) {
        if (node->GetValue() == phase && !node->IsClaimed()) {
            node->SetClaimed(1);
            m_branches.push_back({node, node->GetEntryPort(), chain, source});
        }
    });
}

void CircuitRig::TracePaths()
{
    for (const Branch& b : m_branches)
        b.node->SetValue(m_sources[static_cast<std::size_t>(b.source)]->GetPhaseEntry(b.chain));
    for (const Branch& b : m_branches) {
        m_map.ResetMarks();
        if (b.node->GetValue() == 3) continue;
        b.node->SetEntryPort(b.entry);
        b.node->SetStartFlag(1);
        b.node->ForwardState(b.node->GetValue(), kAnyPhase, b.source);
    }
    m_map.ResetMarks();
    for (auto& obj : m_objects) {
        if (obj->GetCategory() != kCatMotor) continue;
        for (int n = 0; n < 3 && n < obj->GetTerminalCount(); ++n) {
            CPort* port = obj->GetTerminal(n);
            if (!port->GetNode()) continue;
            port->GetNode()->SetEntryPort(port);
            port->GetNode()->ForwardLoadState(obj->GetType(), kAnyPhase, n, obj->GetSourceIndex());
        }
    }
}

void CircuitRig::ComputeCurrents()
{
    for (auto& obj : m_objects) {
        const std::int32_t c = obj->GetCategory();
        if (c == kCatAmmeter) obj->SetPresentCurrent(0);
        if ((c != kCatFuse && c != kCatAmmeter && c != kCatThermalRelay) || obj->GetSourceIndex() == -1) continue;
        const std::size_t k = static_cast<std::size_t>(obj->GetSourceIndex());
        const float voltage = k < m_sources.size() ? static_cast<float>(m_sources[k]->GetPresentVoltage()) : 0.0f;
        float sum = 0.0f;
        for (int n : {0, c == kCatThermalRelay ? 3 : 1}) {
            m_map.ResetMarks();
            CPort* port = obj->GetTerminal(n);
            if (!port || !port->GetNode()) continue;
            port->GetNode()->SetEntryPort(port);
            if (obj->GetMeasurePhase1() == -1) continue;
            const float r = port->GetNode()->ParallelResistance(obj->GetMeasurePhase1(), obj->GetMeasurePhase2(), 0);
            if (r < kShortCircuit && r > 0.0f) sum += voltage / r * 100.0f;
        }
        obj->SetPresentCurrent(static_cast<std::int32_t>(sum));
        if (c != kCatThermalRelay) obj->SetPowered(1);
    }
}

void CircuitRig::UpdateRatings()
{
    for (auto& obj : m_objects) {
        const std::int32_t c = obj->GetCategory();
        if (c == kCatFuse || c == kCatCoil || c == kCatLamp || c == kCatThermalRelay || c == kCatEocr)
            obj->CheckOverload(0, 0);
        if (c == kCatMotor) {
            if (obj->GetAccumulator() == 0) obj->SetLatch(0);
            obj->CheckOverload(0, 0);
            obj->CheckMotorPhases();
        }
        if (c != kCatContact) obj->SyncPoweredHistory();
        if (obj->GetAcDcFault() == 1) m_faults.PostFault(kFaultAcDcMixed);
    }
}

} // namespace kit
