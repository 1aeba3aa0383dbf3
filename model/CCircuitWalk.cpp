#include "model/CCircuitWalk.h"

#include "model/CNode.h"
#include "model/CPort.h"
#include "model/CircuitCodes.h"

#include <memory>

using namespace circuit;

namespace {

// A walk started from inside an operation of another walk (a junction operation called directly)
// gets a walk of its own; walks are kept per nesting level, so their stacks keep their room from
// step to step.
thread_local std::vector<std::unique_ptr<CCircuitWalk>> t_walks;
thread_local std::size_t t_nDepth = 0;

} // namespace

void CCircuitWalk::Spread(CNode* node, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    if (!node) return;
    Frame root;
    root.kind = Kind::Spread;
    root.node = node;
    root.value = value;
    root.sourceIndex = sourceIndex;
    root.phase = phase;
    if (t_nDepth >= t_walks.size()) t_walks.push_back(std::make_unique<CCircuitWalk>());
    t_walks[t_nDepth]->Run(root);
}

CTraceResult CCircuitWalk::Trace(CNode* node, bool loadPass, std::int32_t motorType, std::int32_t phase,
                                 std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!node) return CTraceResult::None();
    Frame root;
    root.kind = loadPass ? Kind::LoadTrace : Kind::Trace;
    root.node = node;
    root.value = motorType;
    root.sourceIndex = sourceIndex;
    root.phase = phase;
    root.otherPhase = otherPhase;
    if (t_nDepth >= t_walks.size()) t_walks.push_back(std::make_unique<CCircuitWalk>());
    return t_walks[t_nDepth]->Run(root).trace;
}

float CCircuitWalk::Load(CNode* node, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!node) return kOpenCircuit;
    Frame root;
    root.kind = Kind::Load;
    root.node = node;
    root.sourceIndex = sourceIndex;
    root.phase = phase;
    root.otherPhase = otherPhase;
    if (t_nDepth >= t_walks.size()) t_walks.push_back(std::make_unique<CCircuitWalk>());
    return t_walks[t_nDepth]->Run(root).load;
}

CCircuitWalk::Continuation& CCircuitWalk::Request(Kind kind, CNode* node, std::int32_t value,
                                                  std::int32_t sourceIndex, std::int32_t phase,
                                                  std::int32_t otherPhase)
{
    m_pending.set = true;
    m_pending.frame = Frame{};
    m_pending.frame.kind = kind;
    m_pending.frame.node = node;
    m_pending.frame.value = value;
    m_pending.frame.sourceIndex = sourceIndex;
    m_pending.frame.phase = phase;
    m_pending.frame.otherPhase = otherPhase;
    return m_pending.then;
}

CCircuitWalk::Answer CCircuitWalk::Run(const Frame& root)
{
    CCircuitWalk* outer = t_pActive;
    t_pActive = this;
    ++t_nDepth;
    // An exception out of an operation (a script fault) leaves no half walk behind for the next one.
    struct Restore {
        CCircuitWalk* walk;
        CCircuitWalk* outer;
        ~Restore()
        {
            walk->m_frames.clear();
            walk->m_continuations.clear();
            walk->m_loads.clear();
            walk->m_pending.set = false;
            walk->m_bInOperation = false;
            t_pActive = outer;
            --t_nDepth;
        }
    } restore{this, outer};
    m_answer = Answer{};
    m_frames.push_back(root);
    Loop();
    return m_answer;
}

void CCircuitWalk::Loop()
{
    while (!m_frames.empty()) {
        switch (m_frames.back().kind) {
        case Kind::Spread: StepSpread(); break;
        case Kind::Trace: StepTrace(false); break;
        case Kind::LoadTrace: StepTrace(true); break;
        case Kind::Load: StepLoad(); break;
        case Kind::Resume: Resume(); break;
        }
    }
}

void CCircuitWalk::BeginOperation()
{
    m_pending.set = false;
    m_bInOperation = true;
}

bool CCircuitWalk::EndOperation()
{
    m_bInOperation = false;
    if (!m_pending.set) return false;
    m_pending.set = false;
    Frame resume;
    resume.kind = Kind::Resume;
    m_frames.push_back(resume);
    m_continuations.push_back(m_pending.then);
    m_frames.push_back(m_pending.frame);
    return true;
}

void CCircuitWalk::Finish()
{
    m_frames.pop_back();
}

void CCircuitWalk::Resume()
{
    // The junction the operation handed on is done and its answer is in m_answer.
    Continuation then = m_continuations.back();
    m_continuations.pop_back();
    m_frames.pop_back();
    BeginOperation();
    then(m_answer);
    EndOperation(); // the continuation may hand on the next junction
}

// The loops read the entry terminal and the junction's value anew for every terminal: an object
// that hands the signal back into a junction changes its entry terminal, and the loop then skips
// the new one. They index rather than iterate because nothing may be assumed about what the objects
// do while the loop runs.

void CCircuitWalk::StepSpread()
{
    Frame* f = &m_frames.back();
    CNode* node = f->node;
    if (!f->started) {
        f->started = true;
        node->SetVisited(1);
        node->PrefetchPorts();
    }
    if (f->waiting) {
        f->waiting = false;
        if (f->absorbed == 1) node->m_nValue = f->phase;
    }
    while (f->next < node->m_ports.size()) {
        CPort* port = node->m_ports[f->next++];
        if (port == node->m_pEntryPort) continue;
        BeginOperation();
        const int absorbed = port->OfferSignal(f->value, f->sourceIndex, f->phase);
        const std::int32_t phase = f->phase;
        f->absorbed = absorbed;
        f->waiting = true;
        if (EndOperation()) return; // f is stale now
        f->waiting = false;
        if (absorbed == 1) node->m_nValue = phase;
    }
    node->m_nLastPhase = f->phase;
    Finish();
}

void CCircuitWalk::StepTrace(bool loadPass)
{
    Frame* f = &m_frames.back();
    CNode* node = f->node;
    if (!f->started) {
        f->started = true;
        if (loadPass) {
            // The load pass looks for the source itself, so a junction of another phase does not end it.
            if (!node->GetStartFlag() && node->HoldsPhase() && node->m_nValue == f->phase) {
                m_answer.trace = CTraceResult::None();
                Finish();
                return;
            }
        } else if (!node->GetStartFlag() && node->HoldsPhase()) {
            // Back at its own pole the search has failed; at another phase the path is closed.
            m_answer.trace = node->m_nValue == f->phase ? CTraceResult::None() : CTraceResult::AtNode(node);
            Finish();
            return;
        }
        node->SetVisited(1);
        node->m_nLastPhase = f->phase;
        if (!loadPass) node->PrefetchPorts();
    }
    if (f->waiting) {
        f->waiting = false;
        if (m_answer.trace) {
            Finish();
            return;
        }
    }
    while (f->next < node->m_ports.size()) {
        CPort* port = node->m_ports[f->next++];
        if (port == node->m_pEntryPort) continue;
        const std::int32_t passed = node->PassedPhase(f->phase, f->otherPhase);
        BeginOperation();
        const CTraceResult r = loadPass ? port->ForwardLoadTrace(f->value, f->phase, passed, f->sourceIndex)
                                        : port->ForwardTrace(f->phase, passed, f->sourceIndex);
        f->waiting = true;
        if (EndOperation()) return;
        f->waiting = false;
        if (r) {
            m_answer.trace = r;
            Finish();
            return;
        }
    }
    m_answer.trace = CTraceResult::None();
    Finish();
}

bool CCircuitWalk::CollectLoad(Frame& f, float r)
{
    if (r == kShortCircuit) {
        m_loads.resize(f.first);
        m_answer.load = kShortCircuit;
        return true;
    }
    if (r < kOpenCircuit) m_loads.push_back(r); // larger values are open branches
    return false;
}

void CCircuitWalk::StepLoad()
{
    Frame* f = &m_frames.back();
    CNode* node = f->node;
    if (!f->started) {
        f->started = true;
        if (node->HoldsPhase() && node->m_nValue != f->phase) {
            m_answer.load = kFarPoleReached;
            Finish();
            return;
        }
        if (node->m_ports.size() < 2) {
            m_answer.load = kOpenCircuit;
            Finish();
            return;
        }
        node->SetVisited(1);
        f->first = static_cast<std::uint32_t>(m_loads.size());
    }
    if (f->waiting) {
        f->waiting = false;
        if (CollectLoad(*f, m_answer.load)) {
            Finish();
            return;
        }
    }
    while (f->next < node->m_ports.size()) {
        CPort* port = node->m_ports[f->next++];
        if (port == node->m_pEntryPort) continue;
        const std::int32_t passed = node->PassedPhase(f->phase, f->otherPhase);
        BeginOperation();
        const float r = port->GetPathLoad(f->phase, passed, f->sourceIndex);
        f->waiting = true;
        if (EndOperation()) return;
        f->waiting = false;
        if (CollectLoad(*f, r)) {
            Finish();
            return;
        }
    }
    const std::size_t first = f->first;
    const std::size_t count = m_loads.size() - first;
    float result;
    if (count == 0) {
        result = kOpenCircuit;
    } else if (node->m_ports.size() == 2 && count == 1) {
        // A junction of two terminals is a series point: whatever lies behind it is the value. (Only
        // when the entry terminal is not one of them can two values come back; they are then in
        // parallel.)
        result = m_loads[first];
    } else {
        // Conductance in double: many branches of large resistances would lose the small ones in float.
        double conductance = 0.0;
        for (std::size_t i = first; i < m_loads.size(); ++i)
            if (m_loads[i] > 0.0f) conductance += 1.0 / static_cast<double>(m_loads[i]);
        result = conductance <= 0.0 ? kOpenCircuit : static_cast<float>(1.0 / conductance);
    }
    m_loads.resize(first);
    m_answer.load = result;
    Finish();
}
