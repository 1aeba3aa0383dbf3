// The labels' layout of the object tree: the one place where parts make their name, current and
// voltage labels, where the labels take their texts, are shown or parked, follow their parts, and
// where a label the layout made finds its place beside its part.
//
// Where a label made by the layout stands: on one of the spots around its part's picture, a few
// units off it, tried in this order: the row above the picture from its left edge rightwards, the
// column right of it from the top down, the row below, the column left of it. The first spot whose
// text stays on the page and clear of every other part's picture, of every label placed before, of
// the wires and of the corner where the frame writes its markers is taken; failing that the first
// clear of pictures and labels, then the first clear of pictures, then the first on the page. Names
// are placed first for the whole drawing, then currents, then voltages, each in drawing order; a
// label takes its room whether it is shown or not, so turning a view on or off moves no other
// label. A reading is given room for "88.88A", the widest a lesson shows, so it does not hop about
// as the run's values change.
#include "wiring/objects/CTreeManager.h"

#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManagerInternal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

using treemanager::AsFont;
using treemanager::AsWire;

namespace {

// Page units between a label and its part's picture, and kept free around every other text.
constexpr int kLabelGap = 4;
constexpr int kLabelClearance = 4;
// Spots along a side of the picture lie this far apart.
constexpr int kLabelSpotStep = 4;
// Characters of room a reading gets however short its text.
constexpr int kReadingRoomChars = 6;
// Where the frame writes "On DrawingLine" and "On Simulation": at (15, 15), twice the default text
// size, the longer of the two 14 characters.
const CRect kMarkerCorner(15, 15, 15 + 14 * 16, 15 + 32);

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

CPoint TopLeftOf(const CObj& o)
{
    return o.GetObjRect().Normalized().TopLeft();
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

// What a label placed beside its part must keep clear of, gathered once per layout.
struct SLabelObstacles {
    std::vector<std::pair<const CObj*, CRect>> pictures;
    std::vector<CRect> wires;
    std::vector<CRect> labels;
};

// The spot of the label among those around its owner, by the order of preference; the first spot
// when the picture has none.
CPoint ChooseLabelSpot(const CObj& owner, CSize room, const SLabelObstacles& obstacles, CSize page)
{
    const CRect picture = owner.GetObjRect().Normalized();
    const std::vector<CPoint> spots = SpotsAround(picture.Size(), room);
    // Only what lies near the picture can meet a label beside it.
    const CRect near(
        picture.left - room.cx - kLabelGap - kLabelClearance, picture.top - room.cy - kLabelGap - kLabelClearance,
        picture.right + room.cx + kLabelGap + kLabelClearance, picture.bottom + room.cy + kLabelGap + kLabelClearance);
    std::vector<CRect> pictures, labels, wires;
    for (const auto& [o, r] : obstacles.pictures)
        if (o != &owner && RectsMeet(r, near))
            pictures.push_back(r);
    for (const CRect& r : obstacles.labels)
        if (RectsMeet(r, near))
            labels.push_back(r);
    for (const CRect& r : obstacles.wires)
        if (RectsMeet(r, near))
            wires.push_back(r);
    if (RectsMeet(kMarkerCorner, near))
        wires.push_back(kMarkerCorner);
    const auto meetsAny = [](const CRect& box, const std::vector<CRect>& list) {
        return std::any_of(list.begin(), list.end(), [&box](const CRect& r) { return RectsMeet(box, r); });
    };
    const auto boxAt = [&](CPoint spot) {
        return CRect(picture.left + spot.x, picture.top + spot.y, picture.left + spot.x + room.cx,
                     picture.top + spot.y + room.cy);
    };
    const auto onPage = [&](const CRect& box) {
        return box.left >= 0 && box.top >= 0 && (page.cx <= 0 || box.right <= page.cx) &&
               (page.cy <= 0 || box.bottom <= page.cy);
    };
    // 0: clear of everything; 1: of pictures and labels; 2: of pictures; 3: on the page.
    for (int level = 0; level <= 3; ++level)
        for (CPoint spot : spots) {
            const CRect box = boxAt(spot);
            const CRect clearance = Grown(box, kLabelClearance);
            if (!onPage(box) || (level <= 2 && meetsAny(box, pictures)) ||
                (level <= 1 && meetsAny(clearance, labels)) || (level == 0 && meetsAny(clearance, wires)))
                continue;
            return spot;
        }
    return spots.empty() ? CPoint() : spots.front();
}

// A label the layout places: one with a text, whose part passes the class test and is not being
// simulated.
bool IsPlacedNow(const CObj& owner, const CObjFont* label)
{
    return label && label->IsPlacedByLayout() && !owner.IsSimulating() && owner.IsKindOf(RUNTIME_CLASS(CObj)) &&
           !label->GetText().empty();
}

// The room a label takes, shown or not, at its offset from its owner.
CRect RoomAtOffset(const CObj& owner, const CObjFont& label)
{
    const CSize room = LabelRoom(label);
    const CPoint at = TopLeftOf(owner) + label.GetOffset();
    return CRect(at.x, at.y, at.x + room.cx, at.y + room.cy);
}

void PlaceLabelsBesideTheirParts(const std::vector<CObj*>& owners, const std::vector<CObj*>& all, CSize page)
{
    const bool anyToPlace = std::any_of(owners.begin(), owners.end(), [](CObj* o) {
        const std::array<CObjFont*, 3> labels = LabelsOwnedBy(o);
        return std::any_of(labels.begin(), labels.end(), [o](CObjFont* l) { return IsPlacedNow(*o, l); });
    });
    if (!anyToPlace)
        return;
    SLabelObstacles obstacles;
    for (CObj* o : owners) {
        obstacles.pictures.emplace_back(o, o->GetObjRect().Normalized());
        for (CObjFont* label : LabelsOwnedBy(o))
            if (label && !IsPlacedNow(*o, label) && !label->GetText().empty())
                obstacles.labels.push_back(RoomAtOffset(*o, *label));
    }
    for (CObj* o : all)
        if (CListManager* wire = AsWire(o)) {
            const int half = std::clamp(int(wire->GetWidth()), 0, 100) / 2 + 1;
            for (CRealLine* s = wire->GetHead(); s; s = s->GetNext()) {
                const CPoint a = s->GetStartPoint(), b = s->GetEndPoint();
                obstacles.wires.push_back(
                    Grown(CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)), half));
            }
        }
    for (std::int32_t type : {CObjFont::kNameLabel, CObjFont::kCurrentLabel, CObjFont::kVoltageLabel})
        for (CObj* o : owners) {
            CObjFont* label = LabelsOwnedBy(o)[static_cast<std::size_t>(type)];
            if (!IsPlacedNow(*o, label))
                continue;
            label->SetOffset(ChooseLabelSpot(*o, LabelRoom(*label), obstacles, page));
            if (label->IsVisible()) {
                const CPoint at = TopLeftOf(*o) + label->GetOffset();
                label->MoveTo(CRect(at.x, at.y, at.x, at.y), 0);
            }
            obstacles.labels.push_back(RoomAtOffset(*o, *label));
        }
}

} // namespace

bool CTreeManager::MakesLabels(CObj* object)
{
    // The objects that draw through CObj::Draw.
    return object && object->IsGroup() != 1 && !AsWire(object) && !dynamic_cast<CRealLine*>(object) &&
           !dynamic_cast<CRectObj*>(object);
}

void CTreeManager::LayOutLabels(CSize page)
{
    std::vector<CObj*> owners;
    for (CObj* o : AllObjects())
        if (MakesLabels(o))
            owners.push_back(o);
    for (CObj* o : owners)
        for (std::unique_ptr<CObj>& made : o->MakeLabels()) {
            static_cast<CObjFont*>(made.get())->SetPlacedByLayout(1);
            Add(std::move(made));
        }
    // A label the layout placed that no longer stands at its place was dragged by the user: it keeps
    // the place the user gave it from now on.
    for (CObj* o : owners)
        for (CObjFont* label : LabelsOwnedBy(o)) {
            if (!label || !label->IsPlacedByLayout() || !label->IsVisible() || CObj::IsParkedRect(label->GetObjRect()))
                continue;
            const CPoint at = label->GetObjRect().TopLeft();
            const CPoint from = TopLeftOf(*o);
            if (CPoint(at.x - from.x, at.y - from.y) != label->GetOffset())
                label->SetPlacedByLayout(0);
        }
    for (CObj* o : owners)
        o->UpdateLabels();

    PlaceLabelsBesideTheirParts(owners, AllObjects(), page);

    // Free texts: the extent follows the text and the font.
    for (CObj* o : AllObjects())
        if (CObjFont* text = AsFont(o); text && text->GetOwnerSerial() == 0.0)
            text->MoveTo(text->GetObjRect(), 0);
}
