#pragma once
// The path trees of one power source or SR relay: up to four chains, one per source terminal with a
// phase (power source, by terminal number) or per output (SR relay, by terminal − 4). The engine
// hangs the junctions each chain's phase reached below its head in every step and drops them at the
// step's end.
//
// Ownership: the circuit owns its chain heads and every path node below them. Path nodes are kept in
// a pool and reused from step to step, so a step allocates nothing once the pool has grown.
#include "model/CPathNode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CSourceCircuit {
public:
    static constexpr int kMaxChains = 4;

    explicit CSourceCircuit(std::int32_t voltage) : m_nVoltage(voltage) {}
    virtual ~CSourceCircuit() = default;
    CSourceCircuit(const CSourceCircuit&) = delete;
    CSourceCircuit& operator=(const CSourceCircuit&) = delete;

    // Makes the head of chain `slot` on the junction (slots outside 0 to 3 are ignored).
    void AddChain(int slot, CNode* node, CPort* terminal);
    // The head of a chain, or null when that chain does not exist.
    CPathNode* GetChain(int slot) const;
    bool HasChain(int slot) const { return GetChain(slot) != nullptr; }
    std::int32_t GetChainCount() const { return m_nChainCount; }
    std::int32_t GetVoltage() const { return m_nVoltage; }

    // Appends a path node below the head of an existing chain; null (nothing done) when the chain
    // does not exist.
    CPathNode* AddPathNode(int slot, CNode* node, CPort* entry, std::int32_t value);
    // Drops every path node below the heads; the heads stay.
    void DropPathNodes();
    // Drops the path nodes and the heads.
    void DropAll();

private:
    std::int32_t m_nChainCount = 0;
    std::int32_t m_nVoltage = 0;
    std::array<std::unique_ptr<CPathNode>, kMaxChains> m_pChains;
    std::vector<std::unique_ptr<CPathNode>> m_pool;
    std::size_t m_nPoolUsed = 0;
};
