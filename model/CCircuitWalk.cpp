#include "model/CCircuitWalk.h"

#include "model/CCircuitObj.h"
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

CCircuitWalk& CCircuitWalk::ForThisLevel()
{
    if (t_nDepth >= t_walks.size())
        t_walks.push_back(std::make_unique<CCircuitWalk>());
    return *t_walks[t_nDepth];
}

CCircuitWalk::Frame& CCircuitWalk::Push(Kind kind, CNode* node)
{
    // Built in place: a frame written field by field and then copied as a whole would make the
    // copy wait for the single writes.
    Frame& f = m_frames.emplace_back();
    f.kind = kind;
    f.node = node;
    return f;
}

void CCircuitWalk::Spread(CNode* node, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
{
    if (!node)
        return;
    CCircuitWalk& walk = ForThisLevel();
    Frame& f = walk.Push(Kind::Spread, node);
    f.value = value;
    f.sourceIndex = sourceIndex;
    f.phase = phase;
    walk.Run();
}

CTraceResult CCircuitWalk::Trace(CNode* node, bool loadPass, std::int32_t motorType, std::int32_t phase,
                                 std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!node)
        return CTraceResult::None();
    CCircuitWalk& walk = ForThisLevel();
    Frame& f = walk.Push(loadPass ? Kind::LoadTrace : Kind::Trace, node);
    f.value = motorType;
    f.sourceIndex = sourceIndex;
    f.phase = phase;
    f.otherPhase = otherPhase;
    return walk.Run().trace;
}

float CCircuitWalk::Load(CNode* node, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex)
{
    if (!node)
        return kOpenCircuit;
    CCircuitWalk& walk = ForThisLevel();
    Frame& f = walk.Push(Kind::Load, node);
    f.sourceIndex = sourceIndex;
    f.phase = phase;
    f.otherPhase = otherPhase;
    return walk.Run().load;
}

CCircuitWalk::Continuation& CCircuitWalk::Request(Kind kind, CNode* node, std::int32_t value, std::int32_t sourceIndex,
                                                  std::int32_t phase, std::int32_t otherPhase)
{
    // One junction per operation: a second request of the same operation is walked on the spot.
    m_bInOperation = false;
    Frame& f = Push(kind, node);
    f.value = value;
    f.sourceIndex = sourceIndex;
    f.phase = phase;
    f.otherPhase = otherPhase;
    return m_continuations.emplace_back();
}

CCircuitWalk::Answer CCircuitWalk::Run()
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
            if (!walk->m_frames.empty()) {
                walk->m_frames.clear();
                walk->m_continuations.clear();
                walk->m_loads.clear();
            }
            walk->m_bInOperation = false;
            t_pActive = outer;
            --t_nDepth;
        }
    } restore{this, outer};
    m_answer = Answer{};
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
        }
    }
}

void CCircuitWalk::Finish()
{
    m_frames.pop_back();
}

bool CCircuitWalk::Resume()
{
    // The junction the operation handed on is done and its answer is in m_answer. The continuation
    // is taken off first: it may hand on the next junction, which puts a new one in its place.
    const std::size_t top = m_frames.size();
    Continuation then = m_continuations.back();
    m_continuations.pop_back();
    m_bInOperation = true;
    then(m_answer);
    m_bInOperation = false;
    return m_frames.size() != top;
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
    const std::size_t top = m_frames.size();
    if (f->waiting) {
        if (f->direct)
            f->direct = false;
        else if (Resume())
            return; // still waiting, for the next junction
        f = &m_frames[top - 1];
        f->waiting = false;
        if (f->absorbed == 1)
            node->SetValue(f->phase);
    }
    while (f->next < node->m_nPortCount) {
        CPort* port = node->Ports()[f->next++];
        if (port == node->m_pEntryPort)
            continue;
        CCircuitObj* owner = port->GetOwner();
        if (owner && owner->UsesBaseRules() && owner->PassesSignalOn()) {
            // OnTerminalSignal and PassSignal of the base, with the spread behind handed on here.
            owner->SetPresentVoltage(f->value);
            owner->SetPresentCurrent(f->sourceIndex);
            const std::int32_t absorbed = owner->PassesSignalAbsorbs();
            if (CNode* next = owner->PassSignalStep(port, f->value, f->phase)) {
                const std::int32_t phase = f->phase;
                Frame& g = Push(Kind::Spread, next);
                g.value = owner->GetPresentVoltage();
                g.sourceIndex = owner->GetPresentCurrent();
                g.phase = phase;
                f = &m_frames[top - 1];
                f->absorbed = absorbed;
                f->waiting = true;
                f->direct = true;
                return;
            }
            if (absorbed == 1)
                node->SetValue(f->phase);
            continue;
        }
        m_bInOperation = true;
        const int absorbed = port->OfferSignal(f->value, f->sourceIndex, f->phase);
        m_bInOperation = false;
        if (m_frames.size() != top) {
            // The operation handed on a junction: its answer counts once that is done.
            f = &m_frames[top - 1];
            f->absorbed = absorbed;
            f->waiting = true;
            return;
        }
        if (absorbed == 1)
            node->SetValue(f->phase);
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
        if (!loadPass)
            node->PrefetchPorts();
    }
    const std::size_t top = m_frames.size();
    if (f->waiting) {
        if (CCircuitObj* owner = f->settle) {
            f->settle = nullptr;
            m_answer.trace = owner->SettleTraceStep({CCircuitObj::Step::Continued, m_answer.trace}, f->settleTerminal,
                                                    f->phase, f->settlePassed, f->sourceIndex);
        } else if (Resume()) {
            return;
        }
        f = &m_frames[top - 1];
        f->waiting = false;
        if (m_answer.trace) {
            Finish();
            return;
        }
    }
    while (f->next < node->m_nPortCount) {
        CPort* port = node->Ports()[f->next++];
        if (port == node->m_pEntryPort)
            continue;
        const std::int32_t passed = node->PassedPhase(f->phase, f->otherPhase);
        CCircuitObj* owner = port->GetOwner();
        if (!loadPass && owner && owner->UsesBaseRules() && owner->TracesInOneStep()) {
            // TraceFromTerminal of the base: one pass step (TracePassStep with TraceOn's answers
            // before a junction is entered), then SettleTraceStep.
            const std::int32_t phase = f->phase;
            CPort* linked = owner->GetLinkedPort(port, phase);
            CNode* next = linked ? linked->GetNode() : nullptr;
            CCircuitObj::PassResult pass;
            if (!next) {
                pass.step = CCircuitObj::Step::NoLink;
            } else if (next->GetValue() == phase || next->IsVisited()) {
                pass.step = CCircuitObj::Step::Stopped;
            } else {
                next->SetEntryPort(linked);
                if (!next->GetStartFlag() && next->HoldsPhase()) {
                    pass = {CCircuitObj::Step::Continued, CTraceResult::AtNode(next)};
                } else {
                    const std::int32_t sourceIndex = f->sourceIndex;
                    Frame& g = Push(Kind::Trace, next);
                    g.sourceIndex = sourceIndex;
                    g.phase = phase;
                    g.otherPhase = passed;
                    f = &m_frames[top - 1];
                    f->waiting = true;
                    f->settle = owner;
                    f->settlePassed = passed;
                    f->settleTerminal = port->GetNumber();
                    return;
                }
            }
            const CTraceResult r = owner->SettleTraceStep(pass, port->GetNumber(), phase, passed, f->sourceIndex);
            if (r) {
                m_answer.trace = r;
                Finish();
                return;
            }
            continue;
        }
        m_bInOperation = true;
        const CTraceResult r = loadPass ? port->ForwardLoadTrace(f->value, f->phase, passed, f->sourceIndex)
                                        : port->ForwardTrace(f->phase, passed, f->sourceIndex);
        m_bInOperation = false;
        if (m_frames.size() != top) {
            m_frames[top - 1].waiting = true;
            return;
        }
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
    if (r < kOpenCircuit)
        m_loads.push_back(r); // larger values are open branches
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
        if (node->m_nPortCount < 2) {
            m_answer.load = kOpenCircuit;
            Finish();
            return;
        }
        node->SetVisited(1);
        f->first = static_cast<std::uint32_t>(m_loads.size());
    }
    const std::size_t top = m_frames.size();
    if (f->waiting) {
        if (Resume())
            return;
        f = &m_frames[top - 1];
        f->waiting = false;
        if (CollectLoad(*f, m_answer.load)) {
            Finish();
            return;
        }
    }
    while (f->next < node->m_nPortCount) {
        CPort* port = node->Ports()[f->next++];
        if (port == node->m_pEntryPort)
            continue;
        const std::int32_t passed = node->PassedPhase(f->phase, f->otherPhase);
        m_bInOperation = true;
        const float r = port->GetPathLoad(f->phase, passed, f->sourceIndex);
        m_bInOperation = false;
        if (m_frames.size() != top) {
            m_frames[top - 1].waiting = true;
            return;
        }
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
    } else if (node->m_nPortCount == 2 && count == 1) {
        // A junction of two terminals is a series point: whatever lies behind it is the value. (Only
        // when the entry terminal is not one of them can two values come back; they are then in
        // parallel.)
        result = m_loads[first];
    } else {
        // Conductance in double: many branches of large resistances would lose the small ones in float.
        double conductance = 0.0;
        for (std::size_t i = first; i < m_loads.size(); ++i)
            if (m_loads[i] > 0.0f)
                conductance += 1.0 / static_cast<double>(m_loads[i]);
        result = conductance <= 0.0 ? kOpenCircuit : static_cast<float>(1.0 / conductance);
    }
    m_loads.resize(first);
    m_answer.load = result;
    Finish();
}
