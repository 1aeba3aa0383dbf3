#pragma once
// Finds or creates the junction of a drawing point. The engine rebuilds one from all terminals at
// the start of a simulation; the schematic painter builds one to draw junction dots.
//
// Ownership: the map owns its junctions and uses the ports.
//
// A binding map (the engine's) tells every port its junction. It keeps both sides consistent: a port
// is listed in a junction exactly while it names that junction, a port that dies leaves its junction
// (CPort's destructor), and a junction that goes (RemoveAll, the map's destructor) sets its ports back
// to none. So the engine's map and the objects may be destroyed in either order. A port belongs to at
// most one binding map: adding it to a second one takes it out of the first.
//
// A counting map (the junction-dot painter's) only collects the ports and never changes them, so
// painting during a simulation cannot take the terminals away from the engine's junctions. Its ports
// must outlive it, as they do within one paint.
#include "model/CNode.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CPort;

class CNodeMap {
public:
    // Ascending x, then y.
    using Key = std::pair<std::int32_t, std::int32_t>;
    using Map = std::map<Key, CNode*>;

    enum class Binding { BindPorts, LeavePorts };

    explicit CNodeMap(Binding binding = Binding::BindPorts) : m_binding(binding) {}
    virtual ~CNodeMap();
    CNodeMap(const CNodeMap&) = delete;
    CNodeMap& operator=(const CNodeMap&) = delete;

    // Puts the terminal into the junction of its point (made when there is none) and, in a binding
    // map, tells the terminal its junction. A terminal already there is not added twice.
    CNode* AddObjectAt(CPort* port);
    void RemoveAll();
    // Lays the junctions out in memory in map order (a binding map tells its ports their new
    // junctions); only while no one else holds a junction.
    void ArrangeInMapOrder();
    // visited and start flag cleared on every junction, at no cost per junction (see
    // CNode::SetMarks).
    void ResetMarks();
    // Every junction back to no phase, last phase -1 and all flags clear.
    void ClearMarks();
    // The phase log of the junctions (see CNodeMarks), off until switched on.
    CNodeMarks& GetMarks() { return m_marks; }

    // The junction at a point, or null.
    CNode* FindNode(std::int32_t x, std::int32_t y) const;
    int GetCount() const { return static_cast<int>(m_map.size()); }
    bool IsEmpty() const { return m_map.empty(); }
    bool BindsPorts() const { return m_binding == Binding::BindPorts; }

    // Iteration in map order.
    const Map& GetNodes() const { return m_map; }
    template <class F> void ForEachNode(F&& f) const
    {
        for (CNode* node : Ordered())
            f(node);
    }

private:
    // The junctions in map order, side by side: a walk through the tree itself jumps from one
    // scattered entry to the next, which costs a cache miss per junction in a big drawing. Made
    // again after the map has changed.
    const std::vector<CNode*>& Ordered() const;

    Binding m_binding;
    // The junctions themselves lie side by side in the order they were made (the order of the
    // objects' terminals), or in map order once arranged, so a walk finds its next junction close by.
    std::deque<CNode> m_junctions;
    Map m_map;
    mutable std::vector<CNode*> m_ordered;
    mutable bool m_bOrderedStale = false;
    CNodeMarks m_marks;
};
