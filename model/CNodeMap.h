#pragma once
// Finds or creates the junction of a drawing point. The engine rebuilds one from all terminals at
// the start of a simulation; the schematic painter builds one to draw junction dots.
//
// Ownership: the map owns its junctions and uses the ports. RemoveAll sets every port's junction back
// to none, so the ports must still exist when it is called; the destructor leaves the ports alone.
#include "model/CNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class CPort;

class CNodeMap {
public:
    // Ascending x, then y.
    using Key = std::pair<std::int32_t, std::int32_t>;
    using Map = std::map<Key, std::unique_ptr<CNode>>;

    CNodeMap() = default;
    virtual ~CNodeMap();
    CNodeMap(const CNodeMap&) = delete;
    CNodeMap& operator=(const CNodeMap&) = delete;

    // Puts the terminal into the junction of its point (made when there is none) and tells the
    // terminal its junction. A terminal already there is not added twice.
    CNode* AddObjectAt(CPort* port);
    void RemoveAll();
    // visited and start flag cleared on every junction.
    void ResetMarks();
    // Every junction back to no phase, last phase -1 and all flags clear.
    void ClearMarks();

    // The junction at a point, or null.
    CNode* FindNode(std::int32_t x, std::int32_t y) const;
    int GetCount() const { return static_cast<int>(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }

    // Iteration in map order.
    const Map& GetNodes() const { return m_map; }
    template <class F> void ForEachNode(F&& f) const
    {
        for (const auto& [key, node] : m_map) f(node.get());
    }

private:
    Map m_map;
};
