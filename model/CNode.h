#pragma once
// A junction: the terminals that lie on one drawing point. Phases spread through junctions, path
// searches walk from junction to junction, and the loads behind a junction combine here.
//
// Ownership: the node map owns its junctions; a junction uses its terminals and does not own them.
//
// The walks below go on through the objects (junction → terminal → object → linked terminal →
// next junction); the visited marks keep each search from entering a junction twice. CCircuitWalk
// runs them with a stack of its own, so a long chain does not deepen the thread's stack.
#include "model/CTraceResult.h"
#include "model/CircuitCodes.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPort;

// What the junctions of one node map share. The reset count: a junction's visited mark and start
// flag count only while their stamp equals it (see CNode::SetMarks). The phase log: while it is
// kept, the number of every junction given a phase 0 to 3, so that the engine can find the
// junctions that hold an unclaimed phase without looking at any other.
struct CNodeMarks {
    static constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;
    std::uint64_t m_nResetEpoch = 0;
    bool m_bLogPhases = false;
    bool m_bLogMissed = false; // a phase went to a junction without a number
    std::vector<std::uint32_t> m_phaseLog;
};

class CNode {
public:
    // A junction starts with its first terminal, no phase, last phase -1 and every flag clear.
    explicit CNode(CPort* first);
    virtual ~CNode() = default;
    CNode(const CNode&) = delete;
    CNode& operator=(const CNode&) = delete;

    CPoint GetPosition() const { return {m_nX, m_nY}; }
    int GetPortCount() const { return static_cast<int>(m_nPortCount); }
    CPort* GetPort(int i) const { return i >= 0 && i < GetPortCount() ? Ports()[i] : nullptr; }
    // The terminal's place in the list, or -1.
    int FindPort(const CPort* port) const;
    // Appends the terminal unless it is already here. The node map keeps ports and junctions
    // consistent; other callers leave the list alone.
    void AddPort(CPort* port);
    void RemovePort(const CPort* port);
    // Takes the point and the terminals of a junction, which keeps none.
    void TakePortsOf(CNode& other);

    std::int32_t IsVisited() const { return IsResetStale() ? 0 : m_nVisited; }
    void SetVisited(std::int32_t v)
    {
        Refresh();
        m_nVisited = v;
    }
    // The phase the junction holds, circuit::kNoPhase when none.
    std::int32_t GetValue() const { return m_nValue; }
    void SetValue(std::int32_t v)
    {
        m_nValue = v;
        if (v >= 0 && v <= 3 && m_pMarks && m_pMarks->m_bLogPhases)
            LogPhase();
    }
    bool HoldsPhase() const { return m_nValue != circuit::kNoPhase; }
    // Every operation skips the terminal it entered through.
    CPort* GetEntryPort() const { return m_pEntryPort; }
    void SetEntryPort(CPort* port) { m_pEntryPort = port; }
    std::int32_t GetStartFlag() const { return IsResetStale() ? 0 : m_nStartFlag; }
    void SetStartFlag(std::int32_t v)
    {
        Refresh();
        m_nStartFlag = v;
    }
    std::int32_t GetLastPhase() const { return m_nLastPhase; }
    void SetLastPhase(std::int32_t v) { m_nLastPhase = v; }
    std::int32_t IsClaimed() const { return m_nClaimed; }
    void SetClaimed(std::int32_t v) { m_nClaimed = v; }

    // Offers a phase to every terminal; the junction takes the phase when one of them absorbs it.
    // Always 0.
    int Propagate(std::int32_t value, std::int32_t sourceIndex, std::int32_t phase);
    // Continues a path search through the junction: found when it closes on another phase.
    CTraceResult ForwardState(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);
    // The same walk for the motor load pass.
    CTraceResult ForwardLoadState(std::int32_t motorType, std::int32_t phase, std::int32_t otherPhase,
                                  std::int32_t sourceIndex);
    // Resistance seen through the junction, or one of the sentinels of circuit::kFarPoleReached,
    // kOpenCircuit and kShortCircuit.
    float ParallelResistance(std::int32_t phase, std::int32_t otherPhase, std::int32_t sourceIndex);

    // Anything a clear resets: a mark, the start flag, a phase, a last phase or the claim.
    bool IsMarked() const { return IsVisited() || GetStartFlag() || HoldsPhase() || m_nLastPhase != -1 || m_nClaimed; }
    // Resets as the node map's ResetMarks and ClearMarks do.
    void ResetMarks();
    void ClearMarks();
    // What the node map's junctions share. The visited mark and the start flag count only while
    // their stamp equals the reset count, so the map resets every junction by counting up once (a
    // search may reset the map once per start, which would otherwise cost the whole map every time).
    // Null: plain fields and no log.
    void SetMarks(CNodeMarks* marks)
    {
        Refresh();
        m_pMarks = marks;
        m_nResetStamp = marks ? marks->m_nResetEpoch : 0;
    }
    // The junction's number in the phase log; CNodeMarks::kNoIndex until the owner of the map
    // numbers it.
    std::uint32_t GetIndex() const { return m_nIndex; }
    void SetIndex(std::uint32_t index) { m_nIndex = index; }

    // The walk visits the terminals one after the other, each through its owner; asking for all of
    // them at once lets the memory fetch them side by side instead of one miss after another.
    void PrefetchPorts() const
    {
        CPort* const* ports = Ports();
        for (std::uint32_t i = 0; i < m_nPortCount; ++i)
            __builtin_prefetch(ports[i]);
    }
    // The same for the terminals' objects, once the terminals are at hand.
    void PrefetchOwners() const;

private:
    friend class CCircuitWalk;
    bool IsResetStale() const { return m_pMarks && m_nResetStamp != m_pMarks->m_nResetEpoch; }
    void LogPhase()
    {
        if (m_nIndex == CNodeMarks::kNoIndex)
            m_pMarks->m_bLogMissed = true;
        else
            m_pMarks->m_phaseLog.push_back(m_nIndex);
    }
    // A stale visited mark and start flag become the 0 they read as.
    void Refresh()
    {
        if (IsResetStale()) {
            m_nVisited = 0;
            m_nStartFlag = 0;
            m_nResetStamp = m_pMarks->m_nResetEpoch;
        }
    }
    // The phase handed on to the next object: the junction's own when it holds a different one.
    std::int32_t PassedPhase(std::int32_t phase, std::int32_t otherPhase) const
    {
        return m_nValue != circuit::kNoPhase && m_nValue != phase ? m_nValue : otherPhase;
    }
    CPort* const* Ports() const { return m_nPortCapacity > kInlinePorts ? m_pMorePorts.get() : m_inlinePorts; }
    CPort** Ports() { return m_nPortCapacity > kInlinePorts ? m_pMorePorts.get() : m_inlinePorts; }

    // What a walk reads at every visit comes first, and most junctions join at most four terminals,
    // which live in the junction itself: a visit then costs one or two cache lines and no jump to a
    // separate list.
    std::int32_t m_nValue;
    std::int32_t m_nVisited = 0;
    std::int32_t m_nStartFlag = 0;
    std::int32_t m_nLastPhase = -1;
    CNodeMarks* m_pMarks = nullptr;
    std::uint64_t m_nResetStamp = 0;
    CPort* m_pEntryPort = nullptr;
    std::uint32_t m_nPortCount = 0;
    std::uint32_t m_nPortCapacity = kInlinePorts;
    static constexpr std::uint32_t kInlinePorts = 4;
    CPort* m_inlinePorts[kInlinePorts] = {};
    std::unique_ptr<CPort*[]> m_pMorePorts; // once more than kInlinePorts terminals meet here
    std::int32_t m_nClaimed = 0;
    std::uint32_t m_nIndex = CNodeMarks::kNoIndex;
    std::int32_t m_nX = 0;
    std::int32_t m_nY = 0;
};
