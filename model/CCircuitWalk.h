#pragma once
// The walks of a step through the junctions: spreading a phase, searching for a closed path (plain
// and for the motor load pass) and summing the load behind a junction. They go junction → terminal
// → object → linked terminal → next junction, and derived objects take part through the circuit
// object's virtual operations. A walk keeps the junctions in progress on a stack of its own, so a
// series chain of any length costs heap memory, not the thread's stack.
//
// An object operation that goes on into a junction hands the junction to the walk with SpreadOn,
// TraceOn or LoadOn, together with what it still has to do with the answer (its continuation), and
// returns at once. The walk walks the junction and then calls the continuation, exactly where a
// recursive call would have returned, so the visits and their order are those of the recursion.
// Outside a walk (an object asked directly, as tests do) the same calls walk the junction on the
// spot and call the continuation with the answer, so an operation need not know who asks.
//
// Rules for operations: hand on at most one junction per call and return right after it (what the
// operation returns then is ignored for searches and loads; for a spread it is the operation's
// answer, which never depends on the junction handed on since a spread answers nothing). The
// continuation may hand on the next junction. A continuation is small and trivially copyable
// (pointers and numbers captured by value), so the walk keeps it on its stack without allocating.
// A junction operation called directly from inside an operation still works, as a walk of its own.
#include "model/CNode.h"
#include "model/CTraceResult.h"
#include "model/CircuitCodes.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

class CCircuitObj;

class CCircuitWalk {
public:
    // ---- For object operations ----
    // Spreads the phase through the junction (CNode::Propagate), then calls then().
    template <class F>
    static void SpreadOn(CNode* node, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase, F then)
    {
        if (CCircuitWalk* walk = Accepting()) {
            walk->Request(Kind::Spread, node, value, sourceIndex, phase, 0).Set<Kind::Spread>(then);
            return;
        }
        Spread(node, value, sourceIndex, phase);
        then();
    }
    static void SpreadOn(CNode* node, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase)
    {
        SpreadOn(node, value, sourceIndex, phase, [] {});
    }
    // Searches on from the junction (CNode::ForwardState, or ForwardLoadState in the load pass) and
    // answers then(found).
    template <class F>
    static CTraceResult TraceOn(CNode* node, bool loadPass, std::int32_t motorType, std::int32_t phase,
                                std::int32_t otherPhase, std::int32_t sourceIndex, F then)
    {
        if (CCircuitWalk* walk = Accepting()) {
            // A junction that ends the search before it is entered answers on the spot, as the
            // call would have.
            if (!node->GetStartFlag() && node->HoldsPhase()) {
                if (node->GetValue() == phase)
                    return then(CTraceResult::None());
                if (!loadPass)
                    return then(CTraceResult::AtNode(node));
            }
            const Kind kind = loadPass ? Kind::LoadTrace : Kind::Trace;
            walk->Request(kind, node, motorType, sourceIndex, phase, otherPhase).Set<Kind::Trace>(then);
            return CTraceResult::None();
        }
        return then(Trace(node, loadPass, motorType, phase, otherPhase, sourceIndex));
    }
    // The load behind the junction (CNode::ParallelResistance), answered as then(load).
    template <class F>
    static float LoadOn(CNode* node, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex, F then)
    {
        if (CCircuitWalk* walk = Accepting()) {
            if (node->HoldsPhase() && node->GetValue() != phase)
                return then(circuit::kFarPoleReached);
            if (node->GetPortCount() < 2)
                return then(circuit::kOpenCircuit);
            walk->Request(Kind::Load, node, 0, sourceIndex, phase, otherPhase).Set<Kind::Load>(then);
            return 0.0f;
        }
        return then(Load(node, phase, otherPhase, sourceIndex));
    }

    // ---- Whole walks from one junction (the junction's own operations call these) ----
    static void Spread(CNode* node, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase);
    static CTraceResult Trace(CNode* node, bool loadPass, std::int32_t motorType, std::int32_t phase,
                              std::int32_t otherPhase, std::int32_t sourceIndex);
    static float Load(CNode* node, std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);

    CCircuitWalk() = default;
    CCircuitWalk(const CCircuitWalk&) = delete;
    CCircuitWalk& operator=(const CCircuitWalk&) = delete;

private:
    enum class Kind : std::uint8_t { Spread, Trace, LoadTrace, Load };

    // What a walk hands back from a junction or an operation.
    struct Answer {
        CTraceResult trace;
        float load = 0.0f;
    };

    class Continuation {
    public:
        static constexpr std::size_t kSize = 80;
        // Provided, so that a new one on the walk's stack is not first cleared byte by byte.
        Continuation() {}
        template <Kind kind, class F> void Set(const F& f)
        {
            static_assert(sizeof(F) <= kSize, "a walk continuation captures too much");
            static_assert(alignof(F) <= alignof(std::max_align_t), "a walk continuation is over-aligned");
            static_assert(std::is_trivially_copyable_v<F>, "a walk continuation captures by value only");
            ::new (static_cast<void*>(m_buffer)) F(f);
            m_invoke = &Invoke<kind, F>;
        }
        void operator()(Answer& answer) { m_invoke(m_buffer, answer); }

    private:
        template <Kind kind, class F> static void Invoke(void* p, Answer& answer)
        {
            F& f = *static_cast<F*>(p);
            if constexpr (kind == Kind::Spread)
                f();
            else if constexpr (kind == Kind::Trace)
                answer.trace = f(answer.trace);
            else
                answer.load = f(answer.load);
        }

        alignas(std::max_align_t) unsigned char m_buffer[kSize];
        void (*m_invoke)(void*, Answer&) = nullptr;
    };

    // A junction in progress. While one of its terminals' operations waits for the junction it
    // handed on (the frame above), that operation's continuation is on top of m_continuations.
    struct Frame {
        Kind kind = Kind::Spread;
        bool started = false;
        bool waiting = false;      // an operation of the terminal before `next` waits for a junction
        std::int32_t absorbed = 0; // spread: that operation's answer
        CNode* node = nullptr;
        std::int32_t value = 0; // spread: the value; load trace: the motor type
        std::int32_t sourceIndex = 0;
        std::int32_t phase = 0;
        std::int32_t otherPhase = 0;
        std::uint32_t next = 0;  // the next terminal of the junction
        std::uint32_t first = 0; // load: where its collected loads begin
        // The walk itself carried out the base rules of the object it waits for (see
        // CCircuitObj::UsesBaseRules), so no continuation waits: a spread only takes its answer, a
        // search settles the object with SettleTraceStep.
        bool direct = false;
        CCircuitObj* settle = nullptr;
        std::int32_t settlePassed = 0; // the other phase the object was asked with
        std::int32_t settleTerminal = 0;
    };

    // The innermost walk while it runs an operation that has not yet handed on a junction.
    static CCircuitWalk* Accepting()
    {
        CCircuitWalk* walk = t_pActive;
        return walk && walk->m_bInOperation ? walk : nullptr;
    }
    Continuation& Request(Kind kind, CNode* node, std::int32_t value, std::int32_t sourceIndex, std::int32_t phase,
                          std::int32_t otherPhase);

    // The frame of a walk from `node`, on top of the stack.
    Frame& Push(Kind kind, CNode* node);
    static CCircuitWalk& ForThisLevel();
    Answer Run();
    void Loop();
    // Each steps the frame on top until it hands on a junction (a frame pushed) or ends (popped,
    // its answer in m_answer).
    void StepSpread();
    void StepTrace(bool loadPass);
    void StepLoad();
    // Calls the continuation of the waiting operation; true when it handed on another junction.
    bool Resume();
    void Finish();
    // Takes one answer of a load walk into the loads collected for the frame on top; true when the
    // frame is finished (short circuit).
    bool CollectLoad(Frame& f, float r);

    inline static thread_local CCircuitWalk* t_pActive = nullptr;

    std::vector<Frame> m_frames;
    std::vector<Continuation> m_continuations; // one per waiting frame, in the same order
    std::vector<float> m_loads;
    Answer m_answer;
    bool m_bInOperation = false;
};
