// The walks of a step through the junctions: the spreading of the motor windings and the sources,
// the path branches the spread phases give, and the path searches; and the junction marks they
// leave, numbered at start and cleared after every spread by walking back from where it began.
#include "model/CSimEngine.h"

#include "model/CCircuitObj.h"
#include "model/CNode.h"
#include "model/CPort.h"
#include "model/CSimEngineInternal.h"
#include "model/CircuitCodes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace circuit;
using simengine::kSrFirstOutput;

// ---- The walks of a step ----

void CSimEngine::PropagateMotorWindings()
{
    // The markers carry no voltage: every object they pass takes the value they spread with as its
    // voltage, and a heater between a stopped star-delta motor and its open contactor read the
    // number of the winding end the last marker left from (2 V).
    for (CCircuitObj* obj : m_starDeltaMotors) {
        for (int n = 3; n < obj->GetTerminalCount(); ++n) {
            CPort* t = obj->GetTerminal(n);
            CNode* node = t->GetNode();
            ClearMarks();
            if (!node)
                continue;
            NoteClearStart(node);
            node->SetEntryPort(t);
            node->Propagate(0, 0, kStarDeltaEndMarker);
        }
        for (int n = 0; n < 3; ++n) {
            CPort* t = obj->GetTerminal(n);
            CNode* node = t->GetNode();
            ClearMarks();
            if (!node)
                continue;
            NoteClearStart(node);
            node->SetEntryPort(t);
            node->Propagate(0, 0, kStarDeltaStartMarker);
        }
    }
}

void CSimEngine::PropagateSources()
{
    ClearMarks();
    int k = 0;
    for (CCircuitObj* s : m_sources) {
        if (s->GetCategory() == kCatSource) {
            for (int j = 0; j < s->GetTerminalCount(); ++j) {
                ResetMarks();
                // The phase table has four entries; further terminals carry no phase.
                const std::int32_t phase = s->GetPhaseEntry(j);
                if (phase != 3 && phase != -1) {
                    CPort* t = s->GetTerminal(j);
                    if (CNode* node = t->GetNode()) {
                        NoteClearStart(node);
                        node->SetEntryPort(t);
                        node->Propagate(s->GetPresentVoltage(), k, phase);
                    }
                }
                AddPathBranch(phase, j, k, kAnyPhase);
            }
        } else {
            // SR relay: its outputs are sources of 12 V or 24 V by its supply setting.
            for (int j = 0; kSrFirstOutput + j < s->GetTerminalCount() && j < CSourceCircuit::kMaxChains; ++j) {
                ResetMarks();
                CPort* t = s->GetTerminal(kSrFirstOutput + j);
                CNode* node = t->GetNode();
                const std::int32_t supply = s->GetSetValue();
                if (node && (supply == 0 || supply == 1)) {
                    NoteClearStart(node);
                    node->SetEntryPort(t);
                    node->Propagate(supply == 0 ? 12 : 24, k, j);
                }
                AddPathBranch(j, j, k, kAnyPhase);
            }
        }
        ++k;
    }

    // A sensor feeds its junction as a source terminal does, so the junction is entered by the
    // sensor's own terminal. No walk enters a fed junction otherwise, and its search would start
    // from whatever terminal the last walk through it (a measuring walk of the step before, say)
    // had left, skipping that one: the same drawing in the same state could then power other
    // objects depending on what had been walked before.
    for (CCircuitObj* s : m_sensors) {
        if (s->GetType() == kTypeLevelSensor) {
            // The set value names the output terminal; a value naming no terminal feeds nothing.
            CPort* t = s->GetTerminal(s->GetSetValue());
            if (CNode* node = t ? t->GetNode() : nullptr) {
                node->SetValue(0);
                node->SetEntryPort(t);
                NoteClearStart(node);
            }
            if (k > 0)
                AddPathBranch(0, 0, k - 1, kAnyPhase);
        } else {
            for (int j = 0; j < s->GetTerminalCount(); ++j) {
                CPort* t = s->GetTerminal(j);
                if (CNode* node = t->GetNode()) {
                    node->SetValue(j);
                    node->SetEntryPort(t);
                    NoteClearStart(node);
                }
                if (k > 0)
                    AddPathBranch(0, 0, k - 1, s->GetAccumulator());
            }
        }
    }
}

void CSimEngine::AddPathBranch(std::int32_t phase, int chain, int source, std::int32_t value)
{
    if (m_bWholeMap) {
        CSourceCircuit* circuit = GetCircuit(source);
        if (phase < 0 || phase > 3 || !circuit || !circuit->HasChain(chain))
            return;
        m_nodeMap.ForEachNode([&](CNode* node) {
            if (node->GetValue() != phase || node->IsClaimed())
                return;
            node->SetClaimed(1);
            circuit->AddPathNode(chain, node, node->GetEntryPort(), value);
        });
        return;
    }
    // The junctions that can hold an unclaimed phase are those given a phase since the last call
    // (the map logs them) and those left over from earlier calls. Their numbers give the map order.
    CNodeMarks& marks = m_nodeMap.GetMarks();
    if (m_bLostTrack || marks.m_bLogMissed) {
        m_bLostTrack = false;
        marks.m_bLogMissed = false;
        m_pending.clear();
        for (std::uint32_t j = 0; j < m_nodes.size(); ++j)
            m_pending.push_back(j);
    }
    std::vector<std::uint32_t>& candidates = m_scratch;
    candidates.clear();
    auto take = [&](std::uint32_t j) {
        const CNode* n = j < m_nodes.size() ? m_nodes[j] : nullptr;
        if (n && !n->IsClaimed() && n->GetValue() >= 0 && n->GetValue() <= 3)
            candidates.push_back(j);
    };
    for (std::uint32_t j : marks.m_phaseLog)
        take(j);
    marks.m_phaseLog.clear();
    for (std::uint32_t j : m_pending)
        take(j);
    m_pending.clear();
    SortUnique(candidates);

    CSourceCircuit* circuit = GetCircuit(source);
    const bool chainExists = circuit && circuit->HasChain(chain);
    for (std::uint32_t j : candidates) {
        CNode* node = m_nodes[j];
        if (node->GetValue() == phase && chainExists) {
            node->SetClaimed(1);
            circuit->AddPathNode(chain, node, node->GetEntryPort(), value);
        } else {
            m_pending.push_back(j);
        }
    }
}

void CSimEngine::TracePaths()
{
    for (std::size_t k = 0; k < m_circuits.size(); ++k) {
        const CCircuitObj* s = m_sources[k];
        for (int chain = 0; chain < CSourceCircuit::kMaxChains; ++chain) {
            const CPathNode* head = m_circuits[k]->GetChain(chain);
            if (!head)
                continue;
            for (CPathNode* p = head->GetFirstChild(); p; p = p->GetNextSibling())
                p->GetNode()->SetValue(s->GetPhaseEntry(chain));
        }
    }

    // The path searches are many and short, and where they begin is known beforehand: the
    // terminals, and then their objects, of the searches a few ahead are fetched while one runs,
    // instead of one miss after another when it begins.
    m_traceQueue.clear();
    for (std::size_t k = 0; k < m_circuits.size(); ++k)
        for (int chain = 0; chain < CSourceCircuit::kMaxChains; ++chain) {
            const CPathNode* head = m_circuits[k]->GetChain(chain);
            if (!head)
                continue;
            for (CPathNode* p = head->GetFirstChild(); p; p = p->GetNextSibling())
                m_traceQueue.push_back({p, static_cast<int>(k)});
        }
    const std::size_t count = m_traceQueue.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 < count)
            m_traceQueue[i + 4].first->GetNode()->PrefetchPorts();
        if (i + 2 < count)
            m_traceQueue[i + 2].first->GetNode()->PrefetchOwners();
        TraceFromPathNode(m_traceQueue[i].first, m_traceQueue[i].second);
    }

    ResetMarks();
    for (CCircuitObj* obj : m_motors) {
        for (int n = 0; n < 3 && n < obj->GetTerminalCount(); ++n) {
            CPort* t = obj->GetTerminal(n);
            CNode* node = t->GetNode();
            if (!node)
                continue;
            NoteClearStart(node);
            node->SetEntryPort(t);
            node->ForwardLoadState(obj->GetType(), kAnyPhase, n, obj->GetSourceIndex());
        }
    }
}

void CSimEngine::TraceFromPathNode(CPathNode* p, int source)
{
    ResetMarks();
    CNode* node = p->GetNode();
    if (node->GetValue() == 3)
        return;
    NoteClearStart(node);
    node->SetEntryPort(p->GetEntryTerminal());
    node->SetStartFlag(1);
    // The objects on a closed path have powered themselves on; the result itself is not needed.
    node->ForwardState(node->GetValue(), p->GetValue(), source);
}

// ---- Junction marks ----

void CSimEngine::BuildJunctionIndex()
{
    m_nodes.clear();
    m_nodeMap.ForEachNode([&](CNode* n) {
        n->SetIndex(static_cast<std::uint32_t>(m_nodes.size()));
        m_nodes.push_back(n);
    });
    // The plain way looks at the whole map instead.
    CNodeMarks& marks = m_nodeMap.GetMarks();
    marks.m_bLogPhases = !m_bWholeMap;
    marks.m_phaseLog.clear();
    marks.m_bLogMissed = false;
    // A search leaves a junction only through a terminal of an object met there, into the
    // junction of another terminal of the same object: those are a junction's neighbours.
    m_adjStart.assign(1, 0);
    m_adj.clear();
    for (std::uint32_t j = 0; j < m_nodes.size(); ++j) {
        const CNode* node = m_nodes[j];
        const std::size_t first = m_adj.size();
        for (int i = 0; i < node->GetPortCount(); ++i) {
            const CCircuitObj* owner = node->GetPort(i)->GetOwner();
            if (!owner)
                continue;
            for (int n = 0; n < owner->GetTerminalCount(); ++n) {
                const std::uint32_t k = IndexOf(owner->GetTerminal(n)->GetNode());
                if (k != kNoIndex && k != j)
                    m_adj.push_back(k);
            }
        }
        std::sort(m_adj.begin() + static_cast<std::ptrdiff_t>(first), m_adj.end());
        m_adj.erase(std::unique(m_adj.begin() + static_cast<std::ptrdiff_t>(first), m_adj.end()), m_adj.end());
        m_adjStart.push_back(static_cast<std::uint32_t>(m_adj.size()));
    }
    m_clearStarts.clear();
    m_pending.clear();
    m_bLostTrack = false;
}

std::uint32_t CSimEngine::IndexOf(const CNode* node) const
{
    // A junction of another map may carry a number of its own.
    const std::uint32_t j = node ? node->GetIndex() : kNoIndex;
    return j < m_nodes.size() && m_nodes[j] == node ? j : kNoIndex;
}

void CSimEngine::NoteClearStart(CNode* node)
{
    const std::uint32_t j = IndexOf(node);
    if (j == kNoIndex)
        m_bLostTrack = true;
    else
        m_clearStarts.push_back(j);
}

void CSimEngine::SortUnique(std::vector<std::uint32_t>& numbers)
{
    // Many numbers out of a small range go into a bit set and come out in order: cheaper than
    // sorting them. A few numbers out of a large range are sorted.
    const std::size_t words = (m_nodes.size() + 63) / 64;
    if (numbers.size() * 8 < words || numbers.size() < 64) {
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        return;
    }
    m_bits.assign(words, 0);
    for (std::uint32_t j : numbers)
        m_bits[j / 64] |= std::uint64_t(1) << (j % 64);
    numbers.clear();
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t bits = m_bits[w]; bits; bits &= bits - 1)
            numbers.push_back(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
}

void CSimEngine::ClearFromStarts()
{
    std::vector<std::uint32_t>& stack = m_stack;
    stack.clear();
    for (std::uint32_t start : m_clearStarts) {
        if (!m_nodes[start]->IsMarked())
            continue;
        m_nodes[start]->ClearMarks();
        stack.push_back(start);
        while (!stack.empty()) {
            const std::uint32_t j = stack.back();
            stack.pop_back();
            for (std::uint32_t a = m_adjStart[j]; a < m_adjStart[j + 1]; ++a) {
                const std::uint32_t k = m_adj[a];
                CNode* next = m_nodes[k];
                if (!next->IsMarked())
                    continue;
                next->ClearMarks();
                stack.push_back(k);
            }
        }
    }
}

void CSimEngine::ResetMarks()
{
    // The map resets every junction's visited mark and start flag by counting up once, so there
    // is nothing to gain from resetting only what the last searches reached.
    m_nodeMap.ResetMarks();
}

void CSimEngine::ClearMarks()
{
    CNodeMarks& marks = m_nodeMap.GetMarks();
    if (m_bWholeMap || m_bLostTrack || marks.m_bLogMissed) {
        m_nodeMap.ClearMarks(); // empties the log as well
        m_bLostTrack = false;
    } else {
        ClearFromStarts();
        marks.m_phaseLog.clear();
        if (m_bVerifyMarks)
            VerifyMarks();
    }
    m_clearStarts.clear();
    m_pending.clear();
}

void CSimEngine::ClearAllMarks()
{
    if (m_bWholeMap) {
        m_nodeMap.ResetMarks(); // the plain way resets the marks here
        return;
    }
    m_nodeMap.ClearMarks();
    m_clearStarts.clear();
    m_pending.clear();
    m_bLostTrack = false;
}

void CSimEngine::VerifyMarks()
{
    m_nodeMap.ForEachNode([&](const CNode* n) {
        if (n->IsMarked())
            ++m_nMarkViolations;
    });
}
