#pragma once
// Where the roots of a schematic's object tree paint, sorted into square cells of the page, so that
// a repaint of part of a large drawing visits the roots near that part instead of every root. The
// view still tests each root it gets exactly as it tested every root before; the index only has to
// hand it every root that could paint there, and it hands them in the order of the root chain, the
// order in which they are painted.
//
// Each root is filed under a box that holds everything the view may paint for it: the symbol
// (widened as the view widens it for its pen and selection marks), the name, and a small square
// around every terminal (the junction dots). A root whose box is too large to file cell by cell, or
// lies outside the integer page, is handed out with every query.
//
// Kept current by its tree: the tree files every root it links and takes out every root it unlinks,
// and each root, which the tree makes watch-able through IElementAreaWatcher, tells the index
// whenever anything that decides its box changes (its rectangles, turn, name, primitives or
// terminals). Ownership: the index owns no element; the entries point at the tree's roots.
#include "model/ElementServices.h"
#include "platform/geometry/CGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CElectricObj;

using CElectricObjList = std::vector<CElectricObj*>;

class CCircuitSpatialIndex : public IElementAreaWatcher {
public:
    // Cell side in page units: a cell holds a handful of symbols of the usual 90-unit cell.
    static constexpr int kCellSize = 256;
    // Boxes covering more cells than this are handed out with every query instead.
    static constexpr std::int64_t kMaxCellsPerEntry = 4096;
    // How far around a terminal its junction dot may reach (the dot has a radius of 2).
    static constexpr int kTerminalReach = 4;

    // What the view paints of an element, in page units: the symbol rectangle; for a free shape the
    // box of its turned primitive, placed at the symbol's corner and widened by 50 for its handles.
    static CRect SymbolArea(CElectricObj* element);
    // Where the name may reach: from the label's corner in an 8 point font, no character being
    // wider than 12 units, widened by 8.
    static CRect NameArea(const CElectricObj* element);

    // A box in 64-bit page units, inclusive on every side.
    struct CBox {
        std::int64_t m_nLeft, m_nTop, m_nRight, m_nBottom;
        bool operator==(const CBox&) const = default;
        bool Meets(const CBox& other) const
        {
            return m_nLeft <= other.m_nRight && other.m_nLeft <= m_nRight && m_nTop <= other.m_nBottom &&
                   other.m_nTop <= m_nBottom;
        }
    };
    // The box the element is filed under.
    static CBox FilingBox(CElectricObj* element);

    CCircuitSpatialIndex() = default;
    CCircuitSpatialIndex(const CCircuitSpatialIndex&) = delete;
    CCircuitSpatialIndex& operator=(const CCircuitSpatialIndex&) = delete;

    // Files a root that was just linked; atEnd when it became the last root, which keeps the order
    // known without a walk of the chain.
    void Insert(CElectricObj* root, bool atEnd);
    void Remove(CElectricObj* root);
    // Forgets every entry (the elements are not told).
    void Clear();
    bool Contains(const CElectricObj* element) const { return m_entries.count(element) != 0; }
    std::size_t GetCount() const { return m_entries.size(); }
    // The box a root is filed under; null for an element not filed.
    const CBox* FindBox(const CElectricObj* element) const;

    // IElementAreaWatcher: files the element again under its present box.
    void OnElementAreaChanged(CElectricObj* element) override;

    // Every filed root whose box meets the rectangle (page units, normalised, inclusive), in the
    // order of the root chain that starts at firstRoot.
    void Collect(const CRect& area, CElectricObj* firstRoot, CElectricObjList& found);

private:
    struct CEntry {
        CElectricObj* m_pElement = nullptr;
        CBox m_box{};
        // The cells it is filed in, inclusive; unused when m_bEverywhere.
        std::int64_t m_nCellLeft = 0, m_nCellTop = 0, m_nCellRight = 0, m_nCellBottom = 0;
        bool m_bEverywhere = false;
        // Rises along the root chain.
        std::uint64_t m_nOrder = 0;
        // The query that last handed it out.
        std::uint64_t m_nSeen = 0;
    };
    static std::int64_t CellOf(std::int64_t v);
    static std::uint64_t CellKey(std::int64_t cx, std::int64_t cy);
    void File(CEntry& entry);
    void Unfile(CEntry& entry);
    void Renumber(CElectricObj* firstRoot);

    std::unordered_map<const CElectricObj*, CEntry> m_entries;
    std::unordered_map<std::uint64_t, std::vector<CEntry*>> m_cells;
    std::vector<CEntry*> m_everywhere;
    std::uint64_t m_nNextOrder = 0;
    std::uint64_t m_nQuery = 0;
    // A root was linked before the last one: the order is taken from the chain at the next query.
    bool m_bOrderStale = false;
};
