#include "model/CNodeMap.h"

#include "model/CPort.h"

CNode* CNodeMap::AddObjectAt(CPort* port)
{
    if (!port)
        return nullptr;
    const Key key{port->GetX(), port->GetY()};
    if (BindsPorts()) {
        // Out of any junction it still names (another map's, or a junction of this map at the point it
        // had before it moved), so no junction is left listing a port that names another one.
        CNode* previous = port->GetNode();
        auto it = m_map.find(key);
        if (previous && (it == m_map.end() || previous != it->second)) {
            previous->RemovePort(port);
            port->SetNode(nullptr);
        }
    }
    auto it = m_map.find(key);
    CNode* node;
    if (it == m_map.end()) {
        node = &m_junctions.emplace_back(port);
        node->SetMarks(&m_marks);
        m_map.emplace(key, node);
        m_bOrderedStale = true;
    } else {
        node = it->second;
        node->AddPort(port);
    }
    if (BindsPorts())
        port->SetNode(node);
    return node;
}

CNodeMap::~CNodeMap()
{
    RemoveAll();
}

void CNodeMap::RemoveAll()
{
    // In a binding map every listed port is alive (a dying port leaves its junction) and names this
    // junction; it must not keep naming a deleted one.
    if (BindsPorts())
        for (auto& [key, node] : m_map)
            for (int i = 0; i < node->GetPortCount(); ++i)
                if (CPort* port = node->GetPort(i); port->GetNode() == node)
                    port->SetNode(nullptr);
    m_map.clear();
    m_ordered.clear();
    m_bOrderedStale = false;
    m_junctions.clear();
    m_marks.m_phaseLog.clear();
    m_marks.m_bLogMissed = false;
}

const std::vector<CNode*>& CNodeMap::Ordered() const
{
    if (m_bOrderedStale) {
        m_ordered.clear();
        m_ordered.reserve(m_map.size());
        for (const auto& [key, node] : m_map)
            m_ordered.push_back(node);
        m_bOrderedStale = false;
    }
    return m_ordered;
}

void CNodeMap::ArrangeInMapOrder()
{
    // The walks of a step take their junctions largely in map order (the path searches start from
    // them in that order), and the memory fetches what lies next to what was asked: junctions made
    // in the order of the objects' terminals would be scattered.
    std::deque<CNode> arranged;
    for (auto& [key, node] : m_map) {
        CNode& moved = arranged.emplace_back(nullptr);
        moved.TakePortsOf(*node);
        moved.SetMarks(&m_marks);
        if (BindsPorts())
            for (int i = 0; i < moved.GetPortCount(); ++i)
                moved.GetPort(i)->SetNode(&moved);
        node = &moved;
    }
    m_junctions.swap(arranged);
    m_bOrderedStale = true;
}

void CNodeMap::ResetMarks()
{
    ++m_marks.m_nResetEpoch;
}

void CNodeMap::ClearMarks()
{
    // Every junction alike, so in the order they lie in memory.
    for (CNode& node : m_junctions)
        node.ClearMarks();
    m_marks.m_phaseLog.clear();
    m_marks.m_bLogMissed = false;
}

CNode* CNodeMap::FindNode(std::int32_t x, std::int32_t y) const
{
    auto it = m_map.find(Key{x, y});
    return it == m_map.end() ? nullptr : it->second;
}
