#include "RealExampleBuilder.h"

#include "model/CCircuitObj.h"
#include "model/CPort.h"
#include "wiring/devices/CCirDevice.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/CRealPartCatalogue.h"
#include "wiring/editor/CTitleBlock.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int kRealExampleMinPoint = 10;

// Where terminal t of device d of the part lies; false when the part has no such terminal.
bool RealExampleTerminalAt(CTerminalObj& part, int device, int terminal, CPoint& at)
{
    if (device < 0 || static_cast<std::size_t>(device) >= part.Devices().size())
        return false;
    CCircuitObj& c = part.Devices()[static_cast<std::size_t>(device)]->GetCircuitObj();
    if (terminal < 0 || terminal >= c.GetTerminalCount())
        return false;
    at = c.GetTerminal(terminal)->GetPosition();
    return true;
}

// The route through the points with a corner between two points on no common line, and without
// repeated points. The screws of the parts face up or down, so a wire leaves its first terminal
// and enters its last one vertically: the corner makes the vertical leg first, except before the
// last terminal, where it comes last.
std::vector<CPoint> RealExampleRoute(const std::vector<CPoint>& points)
{
    std::vector<CPoint> route;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CPoint& p = points[i];
        if (!route.empty() && route.back().x != p.x && route.back().y != p.y)
            route.push_back(i + 1 == points.size() ? CPoint(p.x, route.back().y) : CPoint(route.back().x, p.y));
        if (route.empty() || route.back() != p)
            route.push_back(p);
    }
    return route;
}

// The CP949 bytes a drawing keeps of a source text; false when a character has none, as the file
// would hold '?' in its place.
bool RealExampleCp949(const std::string& utf8, std::string& cp949)
{
    cp949 = Utf8ToCp949(utf8);
    return Cp949ToUtf8(cp949) == utf8;
}

} // namespace

int CRealExampleBuilder::KindOf(const CRealExamplePlace& place)
{
    if (place.kind != 0)
        return CRealPartCatalogue::Offers(place.kind) ? place.kind : 0;
    for (const SRealCatalogueGroup& group : CRealPartCatalogue::Groups())
        for (const SRealCatalogueItem& item : group.items)
            if (place.kindText == item.text)
                return item.kind;
    return 0;
}

bool CRealExampleBuilder::Build(const CRealExampleSource& source, const std::string& path, CRealDoc& doc,
                                std::vector<std::string>& errors)
{
    const std::size_t before = errors.size();
    auto fail = [&](int line, const std::string& what) { errors.push_back(ExampleError(path, line, what)); };
    // The title block keeps its texts as the file's CP949 bytes, and the drawing information dialog
    // takes no more of them than its limit.
    std::string title;
    if (!RealExampleCp949(source.title, title))
        fail(source.titleLine, "the title has a character CP949 cannot hold");
    else if (title.size() > std::size_t(CTitleBlock::kDrawingNameLimit))
        fail(source.titleLine, "the title takes " + std::to_string(title.size()) + " bytes in CP949, more than the " +
                                   std::to_string(CTitleBlock::kDrawingNameLimit) +
                                   " of the drawing information dialog");
    doc.GetTitleBlock().SetDrawingName(title);
    const CSize page = doc.GetPageSize();
    auto* factory = dynamic_cast<CPartFactory*>(&doc.GetFactory());
    std::map<std::string, CTerminalObj*> parts;
    std::vector<std::pair<const CRealExamplePlace*, CTerminalObj*>> placed;
    std::vector<std::pair<CRect, int>> taken; // part rectangles and their lines
    for (const CRealExamplePlace& p : source.places) {
        const int kind = KindOf(p);
        if (kind == 0 || !factory) {
            fail(p.line,
                 "the part palette offers no part " + (p.kindText.empty() ? std::to_string(p.kind) : p.kindText));
            continue;
        }
        CObjInfo info;
        doc.GetDefaultInfo(info);
        std::unique_ptr<CObj> made = factory->CreateObjectByType(kind, 1, 1, &info);
        auto* part = dynamic_cast<CTerminalObj*>(made.get());
        if (!part) {
            fail(p.line, "part kind " + std::to_string(kind) + " cannot be made");
            continue;
        }
        const CRect r = part->GetObjRect().Normalized();
        const CRect at(p.x, p.y, p.x + r.Width(), p.y + r.Height());
        if (at.right > page.cx || at.bottom > page.cy)
            fail(p.line, "the part leaves the page");
        for (const auto& [other, line] : taken) {
            CRect overlap;
            if (overlap.IntersectRect(at, other))
                fail(p.line, "the part lies on the part of line " + std::to_string(line));
        }
        taken.push_back({at, p.line});
        part->MoveTo(at, 0);
        std::string nameBytes;
        if (!RealExampleCp949(p.name, nameBytes))
            fail(p.line, "the name has a character CP949 cannot hold");
        if (!p.name.empty())
            part->SetDisplayName(p.name);
        if (p.rating >= 0 || p.set >= 0 || p.power >= 0 || p.voltage >= 0 || p.ratedVoltage >= 0) {
            CObjInfo values;
            part->GetInfo(values);
            if (p.rating >= 0)
                values.SetMaxCurrent(p.rating);
            if (p.set >= 0)
                values.SetSetValue(p.set);
            if (p.power >= 0)
                values.SetPower(p.power);
            if (p.voltage >= 0)
                values.SetPresentVoltage(p.voltage);
            if (p.ratedVoltage >= 0)
                values.SetMaxVoltage(p.ratedVoltage);
            part->SetInfo(values);
        }
        doc.AddRootObject(std::move(made));
        placed.push_back({&p, part});
        if (!p.alias.empty())
            parts[p.alias] = part;
    }
    if (errors.size() != before)
        return false;

    CCommand_m command;
    for (const CRealExampleWire& w : source.wires) {
        CPoint from, to;
        const auto fromPart = parts.find(w.from.alias), toPart = parts.find(w.to.alias);
        // The reader refuses a wire to an alias no place has; a source made otherwise is refused here.
        if (fromPart == parts.end() || toPart == parts.end()) {
            fail(w.line, "a wire end names no place");
            continue;
        }
        if (!RealExampleTerminalAt(*fromPart->second, w.from.device, w.from.terminal, from) ||
            !RealExampleTerminalAt(*toPart->second, w.to.device, w.to.terminal, to)) {
            fail(w.line, "a wire end names a terminal its part does not have");
            continue;
        }
        std::vector<CPoint> points{from};
        for (std::size_t i = 0; i + 1 < w.xy.size(); i += 2)
            points.push_back(CPoint(w.xy[i], w.xy[i + 1]));
        points.push_back(to);
        // A segment's points are held to (10, 10) and more: a route outside the page would not be
        // the route the source gives.
        if (std::any_of(points.begin(), points.end(), [&](const CPoint& p) {
                return p.x < kRealExampleMinPoint || p.y < kRealExampleMinPoint || p.x > page.cx || p.y > page.cy;
            })) {
            fail(w.line, "the wire leaves the page");
            continue;
        }
        const std::vector<CPoint> route = RealExampleRoute(points);
        if (route.size() < 2) {
            fail(w.line, "the wire has no length");
            continue;
        }
        std::vector<CRealLine*> segments;
        std::shared_ptr<CPoint> start = std::make_shared<CPoint>(route.front());
        for (std::size_t i = 1; i < route.size(); ++i) {
            auto* segment = new CRealLine(start);
            start = std::make_shared<CPoint>(route[i]);
            segment->SetEndPoint(start);
            segment->SetDirection(route[i].x == route[i - 1].x ? CRealLine::kVertical : CRealLine::kHorizontal);
            segments.push_back(segment);
        }
        auto wire = std::make_unique<CListManager>();
        wire->BuildChain(segments, command);
        wire->SetColor(w.colour);
        wire->SetWidth(3);
        CObj* added = doc.AddRootObject(std::move(wire));
        command.ConnectWireAt(added, from, &doc, nullptr);
        // Pinning moves an end onto the terminal under it only: an end that was not on the terminal
        // the source names stays where it was, and the wire would connect nothing there.
        auto* built = static_cast<CListManager*>(added);
        CCircuitObj* conductor = built->GetConductor();
        if (!conductor || conductor->GetTerminal(0)->GetPosition() != from ||
            conductor->GetTerminal(1)->GetPosition() != to)
            fail(w.line, "the wire's ends are not on the terminals it names");
    }
    if (errors.size() != before)
        return false;

    // The parts make their name, current and voltage labels as the editor lays them out, and a
    // drawing the editor saved has them.
    doc.LayOutLabels();
    // An exercise's labels stand where its source puts them, as a dragged label does, or at their
    // types' places beside the part; a hidden one takes its place when it is shown.
    for (const auto& [p, part] : placed) {
        const std::pair<const CRealExampleLabelAt*, CObjFont*> labels[] = {
            {&p->nameLabel, part->GetNameLabel()},
            {&p->currentLabel, part->GetCurrentLabel()},
            {&p->voltageLabel, part->GetVoltageLabel()},
        };
        for (const auto& [at, label] : labels)
            if (label) {
                label->SetPlacedByLayout(0);
                label->SetOffset(at->given ? CPoint(at->dx, at->dy) : CObjFont::DefaultOffset(label->GetLabelType()));
            }
        part->MoveTo(part->GetObjRect(), 1);
    }
    doc.SetModifiedFlag(false);
    return true;
}

void CRealExampleBuilder::DescribeKinds(const std::vector<int>& kinds, std::ostream& out)
{
    CPartFactory factory;
    for (int kind : kinds) {
        std::unique_ptr<CObj> made = factory.CreateObjectByType(kind, 1, 1);
        auto* part = dynamic_cast<CPartKind*>(made.get());
        if (!part) {
            out << kind << ": no part kind\n";
            continue;
        }
        const CRect r = part->GetObjRect().Normalized();
        part->MoveTo(CRect(0, 0, r.Width(), r.Height()), 0);
        out << kind << " " << part->GetDisplayName() << " " << r.Width() << "x" << r.Height() << " state "
            << part->GetState() << "\n";
        for (std::size_t d = 0; d < part->Devices().size(); ++d) {
            CCircuitObj& c = part->Devices()[d]->GetCircuitObj();
            out << "  device " << d << " category " << c.GetCategory() << " type " << c.GetType() << ":";
            for (int t = 0; t < c.GetTerminalCount(); ++t)
                out << " " << t << "=(" << c.GetTerminal(t)->GetPosition().x << "," << c.GetTerminal(t)->GetPosition().y
                    << ")";
            out << "\n";
        }
        for (const CHotspot& h : part->Hotspots())
            out << "  hotspot " << h.m_nId << " type " << h.m_nType << " (" << h.m_rect.left << "," << h.m_rect.top
                << ")-(" << h.m_rect.right << "," << h.m_rect.bottom << ")\n";
    }
}
