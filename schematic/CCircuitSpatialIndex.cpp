/*
 * Keeps a hash map from cell number to the roots whose box touches that cell, and answers a
 * rectangle query from it. Insert and OnElementAreaChanged compute a root's box and file it,
 * Remove takes it out, and Collect gathers candidates, tests their boxes and sorts them into chain
 * order. The cell lists and m_everywhere hold raw pointers to the entries in m_entries, so an
 * entry must be unfiled before its cell range changes or it is erased.
 */
#include "schematic/CCircuitSpatialIndex.h"

#include "model/CElectricObj.h"
#include "model/CPort.h"
#include "model/CircuitCodes.h"

#include <algorithm>
#include <climits>

CRect CCircuitSpatialIndex::SymbolArea(CElectricObj* element)
{
    if (element->GetCategory() == circuit::kCatShape) {
        CRect box = element->GetBoundingRect().Normalized();
        const CRect symbol = element->GetSymbolRect().Normalized();
        // The bounding box is taken relative to the symbol's corner: one running from 0 to 40 with
        // the symbol's left at 100 becomes 100 to 140, then 50 to 190.
        box.OffsetRect(symbol.left, symbol.top);
        box.InflateRect(50, 50);
        return box;
    }
    return element->GetSymbolRect();
}

CRect CCircuitSpatialIndex::NameArea(const CElectricObj* element)
{
    CRect r = element->GetLabelRect().Normalized();
    // A five-character name at left 100 reaches at least 160, and spans 92 to 168 once widened; a
    // wider label rectangle wins.
    r.right = std::max(r.right, r.left + 12 * static_cast<int>(element->GetName().size()));
    r.bottom = std::max(r.bottom, r.top + 16);
    r.InflateRect(8, 8);
    return r;
}

CCircuitSpatialIndex::CBox CCircuitSpatialIndex::FilingBox(CElectricObj* element)
{
    // Taken in 64 bits, so that no part of it wraps, and as the union of all its parts whatever
    // the view makes of an empty one: the box may be larger than what is painted, never smaller.
    const CRect symbol = SymbolArea(element).Normalized();
    CBox box{std::int64_t(symbol.left) - 6, std::int64_t(symbol.top) - 6, std::int64_t(symbol.right) + 6,
             std::int64_t(symbol.bottom) + 6};
    auto add = [&box](std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        box.m_nLeft = std::min(box.m_nLeft, l);
        box.m_nTop = std::min(box.m_nTop, t);
        box.m_nRight = std::max(box.m_nRight, r);
        box.m_nBottom = std::max(box.m_nBottom, b);
    };
    if (!element->GetName().empty()) {
        const CRect name = NameArea(element);
        add(name.left, name.top, name.right, name.bottom);
    }
    for (int i = 0; i < element->GetTerminalCount(); ++i)
        if (const CPort* port = element->GetTerminal(i))
            add(std::int64_t(port->GetX()) - kTerminalReach, std::int64_t(port->GetY()) - kTerminalReach,
                std::int64_t(port->GetX()) + kTerminalReach, std::int64_t(port->GetY()) + kTerminalReach);
    return box;
}

std::int64_t CCircuitSpatialIndex::CellOf(std::int64_t v)
{
    // Rounds down, where plain division would fold -255 to 255 into one cell: -1 and -256 give -1,
    // -257 gives -2.
    return v >= 0 ? v / kCellSize : -((-v + kCellSize - 1) / kCellSize);
}

std::uint64_t CCircuitSpatialIndex::CellKey(std::int64_t cx, std::int64_t cy)
{
    // Each number keeps its low 32 bits, so -1 becomes 0xFFFFFFFF; without the cast, the sign bits
    // of cy would overwrite the half that holds cx. Cells of the integer page lie between -2^23
    // and 2^23 - 1, so their keys are distinct.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

void CCircuitSpatialIndex::File(CEntry& entry)
{
    const CBox& b = entry.m_box;
    // Beyond the integer page the view's own arithmetic wraps: such a root is always handed out.
    const bool outside = b.m_nLeft < INT_MIN || b.m_nTop < INT_MIN || b.m_nRight > INT_MAX || b.m_nBottom > INT_MAX;
    entry.m_nCellLeft = CellOf(b.m_nLeft);
    entry.m_nCellTop = CellOf(b.m_nTop);
    entry.m_nCellRight = CellOf(b.m_nRight);
    entry.m_nCellBottom = CellOf(b.m_nBottom);
    const std::int64_t cells =
        (entry.m_nCellRight - entry.m_nCellLeft + 1) * (entry.m_nCellBottom - entry.m_nCellTop + 1);
    // A box from 0 to 16383 both ways covers 64 by 64 cells, exactly 4096, and is still filed cell
    // by cell; one unit more makes it 65 by 65.
    entry.m_bEverywhere = outside || cells > kMaxCellsPerEntry;
    if (entry.m_bEverywhere) {
        m_everywhere.push_back(&entry);
        return;
    }
    for (std::int64_t cy = entry.m_nCellTop; cy <= entry.m_nCellBottom; ++cy)
        for (std::int64_t cx = entry.m_nCellLeft; cx <= entry.m_nCellRight; ++cx)
            m_cells[CellKey(cx, cy)].push_back(&entry);
}

void CCircuitSpatialIndex::Unfile(CEntry& entry)
{
    // Fills the gap with the last pointer, as the order inside a list carries no meaning; Collect
    // sorts its hits.
    auto drop = [&entry](std::vector<CEntry*>& list) {
        auto it = std::find(list.begin(), list.end(), &entry);
        if (it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    if (entry.m_bEverywhere) {
        drop(m_everywhere);
        return;
    }
    for (std::int64_t cy = entry.m_nCellTop; cy <= entry.m_nCellBottom; ++cy)
        for (std::int64_t cx = entry.m_nCellLeft; cx <= entry.m_nCellRight; ++cx) {
            auto it = m_cells.find(CellKey(cx, cy));
            if (it == m_cells.end())
                continue;
            // An emptied cell is erased so that m_cells.size() stays the number of filled cells,
            // which Collect weighs against the size of a query.
            drop(it->second);
            if (it->second.empty())
                m_cells.erase(it);
        }
}

void CCircuitSpatialIndex::Insert(CElectricObj* root, bool atEnd)
{
    auto [it, added] = m_entries.try_emplace(root);
    CEntry& entry = it->second;
    if (!added)
        Unfile(entry);
    entry.m_pElement = root;
    entry.m_box = FilingBox(root);
    // While the order is stale even an append gets no number: Renumber numbers the whole chain
    // before the next query sorts its hits.
    if (atEnd && !m_bOrderStale)
        entry.m_nOrder = ++m_nNextOrder;
    else
        m_bOrderStale = true;
    File(entry);
}

void CCircuitSpatialIndex::Remove(CElectricObj* root)
{
    auto it = m_entries.find(root);
    if (it == m_entries.end())
        return;
    Unfile(it->second);
    m_entries.erase(it);
}

void CCircuitSpatialIndex::Clear()
{
    m_cells.clear();
    m_everywhere.clear();
    m_entries.clear();
    m_nNextOrder = 0;
    m_bOrderStale = false;
}

const CCircuitSpatialIndex::CBox* CCircuitSpatialIndex::FindBox(const CElectricObj* element) const
{
    auto it = m_entries.find(element);
    return it != m_entries.end() ? &it->second.m_box : nullptr;
}

void CCircuitSpatialIndex::OnElementAreaChanged(CElectricObj* element)
{
    auto it = m_entries.find(element);
    if (it == m_entries.end())
        return;
    CEntry& entry = it->second;
    const CBox box = FilingBox(element);
    // An unchanged box leaves the cells alone. A changed one keeps the entry's order number, since
    // a new area does not move the root in the chain.
    if (box == entry.m_box)
        return;
    Unfile(entry);
    entry.m_box = box;
    File(entry);
}

void CCircuitSpatialIndex::Renumber(CElectricObj* firstRoot)
{
    m_nNextOrder = 0;
    for (CElectricObj* node = firstRoot; node; node = node->GetNextSibling()) {
        auto it = m_entries.find(node);
        if (it != m_entries.end())
            it->second.m_nOrder = ++m_nNextOrder;
    }
    m_bOrderStale = false;
}

void CCircuitSpatialIndex::Collect(const CRect& area, CElectricObj* firstRoot, CElectricObjList& found)
{
    found.clear();
    if (m_bOrderStale)
        Renumber(firstRoot);
    const CRect a = area.Normalized();
    const CBox query{a.left, a.top, a.right, a.bottom};
    // An entry filed in several cells is met several times; the stamp lets it in once. Stamps
    // start at 1, so a new entry's m_nSeen of 0 does not match.
    const std::uint64_t stamp = ++m_nQuery;
    std::vector<CEntry*> hits;
    auto take = [&](CEntry* entry) {
        if (entry->m_nSeen != stamp && entry->m_box.Meets(query)) {
            entry->m_nSeen = stamp;
            hits.push_back(entry);
        }
    };
    for (CEntry* entry : m_everywhere)
        take(entry);
    const std::int64_t cx0 = CellOf(query.m_nLeft), cy0 = CellOf(query.m_nTop);
    const std::int64_t cx1 = CellOf(query.m_nRight), cy1 = CellOf(query.m_nBottom);
    // A query from 0 to 1023 by 0 to 511 covers 4 by 2 cells; with five cells filled, those five
    // lists are walked instead, and the box test in take drops the far entries.
    const std::int64_t cells = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    if (cells > static_cast<std::int64_t>(m_cells.size())) {
        // More cells asked for than are filled: the filled ones are fewer to look at.
        for (auto& [key, list] : m_cells)
            for (CEntry* entry : list)
                take(entry);
    } else {
        for (std::int64_t cy = cy0; cy <= cy1; ++cy)
            for (std::int64_t cx = cx0; cx <= cx1; ++cx) {
                auto it = m_cells.find(CellKey(cx, cy));
                if (it != m_cells.end())
                    for (CEntry* entry : it->second)
                        take(entry);
            }
    }
    std::sort(hits.begin(), hits.end(), [](const CEntry* x, const CEntry* y) { return x->m_nOrder < y->m_nOrder; });
    found.reserve(hits.size());
    for (const CEntry* entry : hits)
        found.push_back(entry->m_pElement);
}
