#include "model/CNodeMap.h"

#include "model/CPort.h"

CNode* CNodeMap::AddObjectAt(CPort* port)
{
    if (!port) return nullptr;
    const Key key{port->GetX(), port->GetY()};
    auto it = m_map.find(key);
    CNode* node;
    if (it == m_map.end()) {
        auto made = std::make_unique<CNode>(port);
        node = made.get();
        m_map.emplace(key, std::move(made));
    } else {
        node = it->second.get();
        node->AddPort(port);
    }
    port->SetNode(node);
    return node;
}

// The destructor does not touch the ports: they may already be gone with their owners.
CNodeMap::~CNodeMap() = default;

void CNodeMap::RemoveAll()
{
    // Ports outlive the map (their owners keep them); a port left pointing at a deleted junction
    // would be read by the next search or painter, so it is told first.
    for (auto& [key, node] : m_map)
        for (int i = 0; i < node->GetPortCount(); ++i)
            if (CPort* port = node->GetPort(i); port->GetNode() == node.get()) port->SetNode(nullptr);
    m_map.clear();
}

void CNodeMap::ResetMarks()
{
    for (auto& [key, node] : m_map) node->ResetMarks();
}

void CNodeMap::ClearMarks()
{
    for (auto& [key, node] : m_map) node->ClearMarks();
}

CNode* CNodeMap::FindNode(std::int32_t x, std::int32_t y) const
{
    auto it = m_map.find(Key{x, y});
    return it == m_map.end() ? nullptr : it->second.get();
}
