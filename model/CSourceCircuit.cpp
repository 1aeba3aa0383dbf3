/*
 * Builds path trees from pooled nodes: AddPathNode takes the next one and DropPathNodes rewinds
 * the pool, so a node pointer kept from an earlier step may later describe another junction.
 */
#include "model/CSourceCircuit.h"

void CSourceCircuit::AddChain(int slot, CNode* node, CPort* terminal)
{
    if (slot < 0 || slot >= kMaxChains)
        return;
    // Refilling an occupied slot replaces its head without counting it twice.
    if (!m_pChains[slot])
        ++m_nChainCount;
    m_pChains[slot] = std::make_unique<CPathNode>(node, terminal, 255);
}

CPathNode* CSourceCircuit::GetChain(int slot) const
{
    if (slot < 0 || slot >= kMaxChains)
        return nullptr;
    return m_pChains[slot].get();
}

CPathNode* CSourceCircuit::AddPathNode(int slot, CNode* node, CPort* entry, std::int32_t value)
{
    CPathNode* head = GetChain(slot);
    if (!head)
        return nullptr;
    if (m_nPoolUsed == m_pool.size())
        m_pool.push_back(std::make_unique<CPathNode>());
    CPathNode* p = m_pool[m_nPoolUsed++].get();
    p->Reset(node, entry, value);
    head->AppendChild(p);
    return p;
}

void CSourceCircuit::DropPathNodes()
{
    for (auto& head : m_pChains)
        if (head)
            head->DropChildren();
    m_nPoolUsed = 0;
}

void CSourceCircuit::DropAll()
{
    // The heads let go of their children before the pool frees those nodes.
    DropPathNodes();
    m_pool.clear();
    for (auto& head : m_pChains)
        head.reset();
    m_nChainCount = 0;
}
