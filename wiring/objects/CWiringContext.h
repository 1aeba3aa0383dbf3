#pragma once
// The state that all wiring objects of a run share: the serial counter, the counts behind unique
// names, the counter of the rubber band of shapes, the hotspot cursors, and the host (application
// and main window) the objects call. The application owns one; the most recently constructed
// context that still exists is the current one, so a test makes its own and starts from a fresh
// counter. Without any, objects use a built-in context with no main window.
//
// Ownership: the host is used, not owned.
#include "wiring/objects/CHotspotCursors.h"

#include <cstdint>
#include <map>
#include <string>

class IWiringHost;

// Serial numbers of wiring objects: incremented before use, so the first object of a run has 1.
// Loading raises the counter past every serial read, so a new object never takes a loaded serial
// (a label re-attached by serial would otherwise find two owners after a reload).
class CSerialCounter {
public:
    double Next();
    void RaisePast(double loaded);
    double GetLast() const { return m_dLast; }
    void Reset() { m_dLast = 0.0; }

private:
    double m_dLast = 0.0;
};

// The count behind each base name: the first object of a base gets 0, the next 1, ... for the whole
// run, across drawings.
class CUniqueNameMap {
public:
    // The count for the next object of this base.
    int Take(const std::string& base);
    void Reset() { m_counts.clear(); }

private:
    std::map<std::string, int> m_counts;
};

class CWiringContext {
public:
    CWiringContext();
    ~CWiringContext();
    CWiringContext(const CWiringContext&) = delete;
    CWiringContext& operator=(const CWiringContext&) = delete;

    static CWiringContext& Current();

    CSerialCounter& Serials() { return m_serials; }
    CUniqueNameMap& UniqueNames() { return m_names; }
    CHotspotCursors& Cursors() { return m_cursors; }
    // The rubber band of shapes: 0 after a reset, counted up by each drawing.
    std::int32_t& TrackingCounter() { return m_nTracking; }

    // The host in use; a built-in one without main window when none was set.
    IWiringHost& Host();
    void SetHost(IWiringHost* host) { m_pHost = host; }

private:
    CSerialCounter m_serials;
    CUniqueNameMap m_names;
    CHotspotCursors m_cursors;
    std::int32_t m_nTracking = 0;
    IWiringHost* m_pHost = nullptr;
    CWiringContext* m_pPrevious;
};

// Loads the hotspot cursors of the current context once (the wiring view does it when it is made);
// always 1.
int LoadHotspotCursors();
