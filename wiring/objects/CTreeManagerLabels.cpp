// The labels' layout of the object tree: the one place where parts make their name, current and
// voltage labels, where the labels take their texts, are shown or parked, follow their parts, and
// where a label the layout made finds its place beside its part.
//
// Where a label made by the layout stands: on one of the spots around its part's picture, a few
// units off it, tried in this order: the row above the picture from its left edge rightwards, the
// column right of it from the top down, the row below, the column left of it. The first spot whose
// text stays on the page and clear of every other part's picture, of every other label, of the
// wires and of the corner where the frame writes its markers is taken; failing that the first
// clear of pictures and labels, then the first clear of pictures, then the first on the page. When
// several labels are placed in one layout, names go first, then currents, then voltages, each in
// drawing order; a label takes its room whether it is shown or not, so turning a view on or off
// moves no other label. A reading is given room for "88.88A", the widest a lesson shows, so it does
// not hop about as the run's values change.
//
// When a label is placed: when it is made, when its own part moved, turned or was resized, when its
// room changed (a new name), when a picture or a wire segment that was not there at the last layout
// now lies on it, and when the page is given a size that no longer holds it. Otherwise it stays
// where it stands: a neighbour deleted or a wire drawn clear of it moves it no more than a run step
// does. A label read from a stream (a file, an undo step) stands where it was stored. Each object
// remembers, in memory only, where the last layout saw it; so a layout costs one walk over the
// drawing plus, per label placed, a look at what lies near it in a grid of cells.
#include "wiring/objects/CTreeManager.h"

#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManagerInternal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using treemanager::AsFont;

namespace {

// Page units between a label and its part's picture, and kept free around every other text.
constexpr int kLabelGap = 4;
constexpr int kLabelClearance = 4;
// Spots along a side of the picture lie this far apart.
constexpr int kLabelSpotStep = 4;
// Characters of room a reading gets however short its text.
constexpr int kReadingRoomChars = 6;
// Where the frame writes "On DrawingLine" and "On Simulation".
const CRect kMarkerCorner = CTreeManager::MarkerCorner();

std::array<CObjFont*, 3> LabelsOwnedBy(const CObj* o)
{
    return {o->GetNameLabel(), o->GetCurrentLabel(), o->GetVoltageLabel()};
}

bool RectsMeet(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CRect Grown(CRect r, int by)
{
    r.InflateRect(by, by);
    return r;
}

// The room a label takes with its top-left at (0, 0): its text, a reading at least
// kReadingRoomChars wide; empty when it has no text.
CSize LabelRoom(const CObjFont& label)
{
    if (label.GetText().empty())
        return {0, 0};
    const CRect text = label.TextRect(0, 0);
    int width = text.Width();
    if (label.GetLabelType() == CObjFont::kCurrentLabel || label.GetLabelType() == CObjFont::kVoltageLabel)
        width = std::max(width, kReadingRoomChars * std::abs(label.GetLogFont().lfWidth));
    return {width, std::abs(text.Height())};
}

// The offsets from the picture's top-left of the spots around a picture of the size for a label
// of the size, in the order they are tried.
std::vector<CPoint> SpotsAround(CSize picture, CSize label)
{
    std::vector<CPoint> spots;
    const auto along = [&](int length, int room, auto at) {
        const int last = std::max(0, length - room);
        for (int d = 0; d <= last; d += kLabelSpotStep)
            spots.push_back(at(d));
    };
    along(picture.cx, label.cx, [&](int x) { return CPoint(x, -(label.cy + kLabelGap)); });
    along(picture.cy, label.cy, [&](int y) { return CPoint(picture.cx + kLabelGap, y); });
    along(picture.cx, label.cx, [&](int x) { return CPoint(x, picture.cy + kLabelGap); });
    along(picture.cy, label.cy, [&](int y) { return CPoint(-(label.cx + kLabelGap), y); });
    return spots;
}

// Rectangles sorted into square cells, so that a label asks only what lies near it. A rectangle
// wider than kMaxCells cells (only a crafted drawing has one) is kept aside and asked always.
class CLabelCellGrid {
public:
    void Add(const CRect& r, const CObj* tag)
    {
        const int index = static_cast<int>(m_entries.size());
        m_entries.push_back({r, tag});
        m_bounds = index == 0 ? r
                              : CRect(std::min(m_bounds.left, r.left), std::min(m_bounds.top, r.top),
                                      std::max(m_bounds.right, r.right), std::max(m_bounds.bottom, r.bottom));
        const CRect cells = CellsOf(r);
        if (std::int64_t(cells.Width() + 1) * (cells.Height() + 1) > kMaxCells) {
            m_wide.push_back(index);
            return;
        }
        for (int cy = cells.top; cy <= cells.bottom; ++cy)
            for (int cx = cells.left; cx <= cells.right; ++cx)
                m_cells[Key(cx, cy)].push_back(index);
    }
    bool Empty() const { return m_entries.empty(); }
    // Whether any rectangle meets the area.
    bool AnyMeeting(const CRect& area) const
    {
        if (m_entries.empty() || !RectsMeet(m_bounds, area))
            return false;
        bool any = false;
        ForEachMeeting(area, [&any](const CRect&, const CObj*) { any = true; });
        return any;
    }
    // Calls found(rect, tag) for each rectangle that meets the area, possibly more than once.
    template <class Found> void ForEachMeeting(const CRect& area, Found found) const
    {
        if (m_entries.empty() || !RectsMeet(m_bounds, area))
            return;
        const auto visit = [&](int index) {
            const SEntry& e = m_entries[static_cast<std::size_t>(index)];
            if (RectsMeet(e.rect, area))
                found(e.rect, e.tag);
        };
        for (int index : m_wide)
            visit(index);
        const CRect cells = CellsOf(area);
        if (std::int64_t(cells.Width() + 1) * (cells.Height() + 1) > kMaxCells) {
            for (std::size_t index = 0; index < m_entries.size(); ++index)
                visit(static_cast<int>(index));
            return;
        }
        for (int cy = cells.top; cy <= cells.bottom; ++cy)
            for (int cx = cells.left; cx <= cells.right; ++cx)
                if (const auto it = m_cells.find(Key(cx, cy)); it != m_cells.end())
                    for (int index : it->second)
                        visit(index);
    }

private:
    static constexpr int kCellSize = 64;
    static constexpr std::int64_t kMaxCells = 4096;
    struct SEntry {
        CRect rect;
        const CObj* tag;
    };
    static int CellOf(int v) { return static_cast<int>(std::floor(double(v) / kCellSize)); }
    static CRect CellsOf(const CRect& r)
    {
        return CRect(CellOf(r.left), CellOf(r.top), CellOf(r.right), CellOf(r.bottom));
    }
    static std::uint64_t Key(int cx, int cy) { return (std::uint64_t(std::uint32_t(cx)) << 32) | std::uint32_t(cy); }
    std::vector<SEntry> m_entries;
    CRect m_bounds;
    std::vector<int> m_wide;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

// What a label placed beside its part must keep clear of: every part's picture (tagged with its
// part), every other label and every wire segment.
struct SLabelObstacles {
    CLabelCellGrid pictures;
    CLabelCellGrid wires;
    CLabelCellGrid labels;
};

bool OnLabelPage(const CRect& box, CSize page)
{
    return box.left >= 0 && box.top >= 0 && (page.cx <= 0 || box.right <= page.cx) &&
           (page.cy <= 0 || box.bottom <= page.cy);
}

// Only what lies this near the picture can meet a label of the room beside it.
CRect NearLabelArea(const CRect& picture, CSize room)
{
    return CRect(
        picture.left - room.cx - kLabelGap - kLabelClearance, picture.top - room.cy - kLabelGap - kLabelClearance,
        picture.right + room.cx + kLabelGap + kLabelClearance, picture.bottom + room.cy + kLabelGap + kLabelClearance);
}

// The spot of the label among those around its owner, by the order of preference; the first spot
// when the picture has none.
CPoint ChooseLabelSpot(const CObj& owner, CSize room, const SLabelObstacles& obstacles, CSize page)
{
    const CRect picture = owner.GetObjRect().Normalized();
    const std::vector<CPoint> spots = SpotsAround(picture.Size(), room);
    const CRect near = NearLabelArea(picture, room);
    std::vector<CRect> pictures, labels, wires;
    obstacles.pictures.ForEachMeeting(near, [&](const CRect& r, const CObj* tag) {
        if (tag != &owner)
            pictures.push_back(r);
    });
    obstacles.labels.ForEachMeeting(near, [&](const CRect& r, const CObj*) { labels.push_back(r); });
    obstacles.wires.ForEachMeeting(near, [&](const CRect& r, const CObj*) { wires.push_back(r); });
    if (RectsMeet(kMarkerCorner, near))
        wires.push_back(kMarkerCorner);
    const auto meetsAny = [](const CRect& box, const std::vector<CRect>& list) {
        return std::any_of(list.begin(), list.end(), [&box](const CRect& r) { return RectsMeet(box, r); });
    };
    const auto boxAt = [&](CPoint spot) {
        return CRect(picture.left + spot.x, picture.top + spot.y, picture.left + spot.x + room.cx,
                     picture.top + spot.y + room.cy);
    };
    // 0: clear of everything; 1: of pictures and labels; 2: of pictures; 3: on the page.
    for (int level = 0; level <= 3; ++level)
        for (CPoint spot : spots) {
            const CRect box = boxAt(spot);
            const CRect clearance = Grown(box, kLabelClearance);
            if (!OnLabelPage(box, page) || (level <= 2 && meetsAny(box, pictures)) ||
                (level <= 1 && meetsAny(clearance, labels)) || (level == 0 && meetsAny(clearance, wires)))
                continue;
            return spot;
        }
    return spots.empty() ? CPoint() : spots.front();
}

// The band a wire segment takes: its extent grown by half the wire's width.
template <class Visit> void ForEachWireSegment(const std::vector<CListManager*>& wires, Visit visit)
{
    for (CListManager* wire : wires) {
        const int half = std::clamp(int(wire->GetWidth()), 0, 100) / 2 + 1;
        for (CRealLine* s = wire->GetHead(); s; s = s->GetNext()) {
            const CPoint a = s->GetStartPoint(), b = s->GetEndPoint();
            visit(*s,
                  Grown(CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)), half));
        }
    }
}

using ELabelState = CObjFont::ELayoutState;

// One label with text as one layout sees it, gathered in a single pass over the parts so that the
// steps after it read these records rather than the objects.
struct SLabelRecord {
    CObj* owner;
    CObjFont* label;
    CRect picture; // the owner's
    CRect box;     // the room it takes at its offset
    CSize room;
    std::int32_t type;
    bool placed; // the layout places it (see IsPlacedNow)
    bool toPlace;
    bool adopted; // read from a stream: it stands where it was stored
};

// A label the layout places: one with a text, whose part passes the class test and is not being
// simulated.
bool IsPlacedNow(const CObj& owner, const CObjFont* label)
{
    return label && label->IsPlacedByLayout() && !owner.IsSimulating() && owner.IsKindOf(RUNTIME_CLASS(CObj)) &&
           !label->GetText().empty();
}

// The records of the owners' labels with text; the pictures that moved or came since the last
// layout go into the grid of newcomers.
std::vector<SLabelRecord> GatherLabels(const std::vector<CObj*>& owners, CLabelCellGrid& newcomers)
{
    std::vector<SLabelRecord> records;
    records.reserve(owners.size() * 3);
    for (CObj* o : owners) {
        const CRect picture = o->GetObjRect().Normalized();
        const bool changed = !o->IsSeenByLayoutAs(picture, o->GetAngle());
        if (changed)
            newcomers.Add(picture, o);
        const std::array<CObjFont*, 3> labels = LabelsOwnedBy(o);
        for (std::int32_t type = 0; type < 3; ++type) {
            CObjFont* label = labels[static_cast<std::size_t>(type)];
            if (!label || label->GetText().empty())
                continue;
            const CSize room = LabelRoom(*label);
            const CPoint at = picture.TopLeft() + label->GetOffset();
            const bool placed = IsPlacedNow(*o, label);
            bool toPlace = false;
            bool adopted = false;
            if (placed) {
                switch (label->GetLayoutState()) {
                case ELabelState::kToPlace: toPlace = true; break;
                case ELabelState::kUnseen:
                    label->SetLayoutState(ELabelState::kPlaced, room);
                    adopted = true;
                    break;
                case ELabelState::kPlaced: toPlace = changed || label->GetLayoutRoom() != room; break;
                }
            }
            records.push_back({o, label, picture, CRect(at.x, at.y, at.x + room.cx, at.y + room.cy), room, type, placed,
                               toPlace, adopted});
        }
    }
    return records;
}

// Marks to be placed every label the layout places that stands where it must not stay: a new page
// size no longer holds it, or a picture or wire segment the last layout did not see lies on it
// now (its part moved or its room changed: marked when gathered). A label never seen (read from a
// stream) is taken as placed where it stands.
void MarkCoveredLabels(std::vector<SLabelRecord>& records, const CLabelCellGrid& newcomers, CSize page, bool newPage)
{
    if (newcomers.Empty() && !newPage)
        return;
    for (SLabelRecord& r : records) {
        if (!r.placed || r.toPlace || r.adopted)
            continue;
        bool covered = newPage && !OnLabelPage(r.box, page);
        if (!covered)
            newcomers.ForEachMeeting(r.box, [&covered, &r](const CRect&, const CObj* tag) {
                if (tag != r.owner)
                    covered = true;
            });
        r.toPlace = covered;
    }
}

void PlaceLabelsBesideTheirParts(std::vector<SLabelRecord>& records, const std::vector<CRect>& bands, CSize page)
{
    std::size_t placing = 0;
    CLabelCellGrid nearby;
    for (const SLabelRecord& r : records)
        if (r.toPlace) {
            nearby.Add(NearLabelArea(r.picture, r.room), nullptr);
            ++placing;
        }
    if (placing == 0)
        return;
    // When few labels are placed (an edit), only the obstacles near them are sorted into the grids.
    const bool everywhere = placing * 4 > records.size();
    const auto wanted = [&](const CRect& r) { return everywhere || nearby.AnyMeeting(r); };
    SLabelObstacles obstacles;
    const CObj* last = nullptr;
    for (const SLabelRecord& r : records) {
        if (r.owner != last && wanted(r.picture))
            obstacles.pictures.Add(r.picture, r.owner);
        last = r.owner;
        if (!r.toPlace && wanted(r.box))
            obstacles.labels.Add(r.box, r.owner);
    }
    for (const CRect& band : bands)
        if (wanted(band))
            obstacles.wires.Add(band, nullptr);
    for (std::int32_t type : {CObjFont::kNameLabel, CObjFont::kCurrentLabel, CObjFont::kVoltageLabel})
        for (SLabelRecord& r : records) {
            if (!r.toPlace || r.type != type)
                continue;
            CObjFont* label = r.label;
            label->SetOffset(ChooseLabelSpot(*r.owner, r.room, obstacles, page));
            const CPoint at = r.picture.TopLeft() + label->GetOffset();
            if (label->IsVisible())
                label->MoveTo(CRect(at.x, at.y, at.x, at.y), 0);
            label->SetLayoutState(ELabelState::kPlaced, r.room);
            r.box = CRect(at.x, at.y, at.x + r.room.cx, at.y + r.room.cy);
            obstacles.labels.Add(r.box, r.owner);
        }
}

} // namespace

bool CTreeManager::MakesLabels(CObj* object)
{
    // The objects that draw through CObj::Draw.
    return object && object->IsGroup() != 1 && !object->IsKindOf(RUNTIME_CLASS(CListManager)) &&
           !object->IsKindOf(RUNTIME_CLASS(CRealLine)) && !dynamic_cast<CRectObj*>(object);
}

void CTreeManager::MakeLabelsOf(CObj& object, const std::function<void(std::unique_ptr<CObj>)>& add)
{
    for (std::unique_ptr<CObj>& made : object.MakeLabels()) {
        auto* label = static_cast<CObjFont*>(made.get());
        label->SetPlacedByLayout(1);
        label->SetLayoutState(CObjFont::ELayoutState::kToPlace);
        add(std::move(made));
    }
    object.UpdateLabels();
}

void CTreeManager::LayOutLabels(CSize page)
{
    std::vector<CObj*> owners;
    std::vector<CListManager*> wires;
    std::vector<CObjFont*> freeTexts;
    bool simulating = false;
    std::vector<CObj*> below;
    for (CObj* root : m_roots) {
        if (!root)
            continue;
        below.clear();
        // Most roots hold nothing below them: no walk of their own.
        if (root->GetFirstChild() || root->GetNextSibling())
            below = Walk(root);
        else
            below.push_back(root);
        for (CObj* o : below) {
            if (CObjFont* text = AsFont(o)) {
                if (text->GetOwnerSerial() == 0.0)
                    freeTexts.push_back(text);
            } else if (o->IsKindOf(RUNTIME_CLASS(CListManager))) {
                wires.push_back(static_cast<CListManager*>(o));
            } else if (MakesLabels(o)) {
                owners.push_back(o);
                simulating = simulating || o->IsSimulating();
            }
        }
    }
    for (CObj* o : owners)
        MakeLabelsOf(*o, [this](std::unique_ptr<CObj> made) { Add(std::move(made)); });

    CLabelCellGrid newcomers;
    std::vector<SLabelRecord> records = GatherLabels(owners, newcomers);
    std::vector<CRect> bands;
    ForEachWireSegment(wires, [&](CRealLine& segment, const CRect& band) {
        bands.push_back(band);
        if (!segment.IsSeenByLayoutAs(band, 0))
            newcomers.Add(band, nullptr);
        // While a part is simulated its labels wait: what came or moved meanwhile stays new to the
        // layout after the run.
        if (!simulating)
            segment.SetSeenByLayout(band, 0);
    });
    MarkCoveredLabels(records, newcomers, page, page != m_labelPage);
    m_labelPage = page;
    PlaceLabelsBesideTheirParts(records, bands, page);
    if (!simulating)
        for (CObj* o : owners)
            o->SetSeenByLayout(o->GetObjRect().Normalized(), o->GetAngle());

    // Free texts: the extent follows the text and the font.
    for (CObjFont* text : freeTexts)
        text->MoveTo(text->GetObjRect(), 0);
}

void CTreeManager::UpdateLabelReadings()
{
    for (CObj* root : m_roots)
        for (CObj* o : Walk(root)) {
            if (!MakesLabels(o) || !o->IsKindOf(RUNTIME_CLASS(CObj)))
                continue;
            const std::pair<CObjFont*, std::int32_t> readings[] = {{o->GetCurrentLabel(), CObjFont::kCurrentLabel},
                                                                   {o->GetVoltageLabel(), CObjFont::kVoltageLabel}};
            for (const auto& [label, type] : readings) {
                if (!label)
                    continue;
                std::string text = o->LabelText(type);
                if (text == label->GetText())
                    continue;
                label->SetText(std::move(text));
                // The extent follows the text, where the label stands or is parked.
                label->MoveTo(label->GetObjRect(), 0);
            }
        }
}
