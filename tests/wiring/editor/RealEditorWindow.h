#pragma once
// The wiring window the random-sequence session drives, and what it compares of a drawing: each
// part's look (state and conduction), the drawing object by object, the wires' circuit ends.
#include "tests/wiring/editor/MouseToolTestSupport.h"
#include "tests/wiring/editor/ui/RealFrameTestSupport.h"
#include "tests/wiring/parts/PartKindTestSupport.h"

#include "platform/doc/CCmdUI.h"
#include "wiring/editor/CCommand_m.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/editor/ui/CRealView.h"
#include "wiring/objects/CHotspot.h"
#include "wiring/objects/CListManager.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CRealLine.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "model/IFaultSink.h"
#include "model/SimEngineServices.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace realeditorsession {

using Bytes = std::vector<std::uint8_t>;

// What a part shows and conducts, and the present current and voltage its labels read.
struct SPartLook {
    int kind = 0;
    std::int32_t state = 0;
    std::set<std::string> paths;
    std::string current;
    std::string voltage;
    auto operator<=>(const SPartLook&) const = default;
};

inline std::string DescribeLook(const SPartLook& look)
{
    std::ostringstream out;
    out << "kind " << look.kind << " state " << look.state << " reads " << look.current << " A " << look.voltage
        << " V conducts {";
    for (const std::string& p : look.paths)
        out << " " << p;
    out << " }";
    return out.str();
}

// A reading as precise as the labels show it: a current to the hundredth of an ampere below 100 A
// and to the ampere above, a voltage to the volt. Every part's reading is taken, shown or not: the
// learner may turn its label on at any moment.
inline std::string ReadingAsLabelled(double value, bool current)
{
    char text[64];
    std::snprintf(text, sizeof text, current && std::abs(value) < 100.0 ? "%.2f" : "%.0f", value);
    return text;
}

inline SPartLook LookOfPart(CTerminalObj& part)
{
    return {part.GetKind(), part.GetState(), partstest::PartConductingPaths(part),
            ReadingAsLabelled(part.Info().GetPresentCurrent(), true),
            ReadingAsLabelled(part.Info().GetPresentVoltage(), false)};
}

// The parts of a drawing in drawing order.
inline std::vector<CTerminalObj*> PartsOf(CRealDoc& doc)
{
    std::vector<CTerminalObj*> parts;
    for (CObj* root : doc.GetTree().Roots())
        if (auto* part = dynamic_cast<CTerminalObj*>(root); part && !part->Devices().empty())
            parts.push_back(part);
    return parts;
}

inline std::vector<SPartLook> LooksOf(CRealDoc& doc)
{
    std::vector<SPartLook> looks;
    for (CTerminalObj* part : PartsOf(doc))
        looks.push_back(LookOfPart(*part));
    return looks;
}

// The first difference of two lists of looks, or the empty text.
inline std::string CompareLooks(const std::vector<SPartLook>& expected, const std::vector<SPartLook>& actual)
{
    if (expected.size() != actual.size())
        return std::to_string(expected.size()) + " parts expected, " + std::to_string(actual.size()) + " found";
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i])
            return "part " + std::to_string(i) + ": expected " + DescribeLook(expected[i]) + ", found " +
                   DescribeLook(actual[i]);
    return {};
}

// The drawing object by object, as the learner sees and uses it: every part with its place, turn,
// lock, placing mark, state, conduction and record, every label with its place, text and part, and
// every other object as the file holds it. A part's label is made afresh whenever the part is drawn
// without one (after an undo or redo to a drawing stored before the part was first drawn), and the
// new label takes a new serial of its own; that serial is the one thing left out. Without label
// places, every label of a part is described without its rectangle.
inline std::vector<std::string> DescribeDrawing(CRealDoc& doc, bool withLabelPlaces = true)
{
    std::vector<std::string> lines;
    for (CObj* root : doc.GetTree().Roots()) {
        if (!root)
            continue;
        const CRect r = root->GetObjRect();
        std::ostringstream line;
        line << root->GetKind();
        if (auto* label = dynamic_cast<CObjFont*>(root); withLabelPlaces || !label || label->GetOwnerSerial() == 0.0)
            line << " at " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
        line << " angle " << root->GetAngle() << " locked " << root->IsLocked() << " placing " << root->IsPlacing();
        if (auto* label = dynamic_cast<CObjFont*>(root); label && label->GetOwnerSerial() != 0.0)
            line << " label of " << label->GetOwnerSerial() << " \"" << label->GetText() << "\"";
        else if (auto* part = dynamic_cast<CTerminalObj*>(root); part && !part->Devices().empty()) {
            line << " part " << part->GetSerial() << " " << DescribeLook(LookOfPart(*part)) << " record";
            // The part's record holds copies of its labels, described above as labels.
            Bytes bytes = partstest::StoreObject(*part);
            for (CObjFont* label : {part->GetNameLabel(), part->GetCurrentLabel(), part->GetVoltageLabel()}) {
                if (!label)
                    continue;
                const Bytes copy = partstest::StoreObject(*label);
                if (auto at = std::search(bytes.begin(), bytes.end(), copy.begin(), copy.end()); at != bytes.end())
                    bytes.erase(at, at + static_cast<std::ptrdiff_t>(copy.size()));
            }
            for (std::uint8_t b : bytes)
                line << " " << int(b);
        } else {
            const Bytes bytes = partstest::StoreObject(*root);
            line << " record";
            for (std::uint8_t b : bytes)
                line << " " << int(b);
        }
        lines.push_back(line.str());
    }
    return lines;
}

inline std::vector<std::string> DescribeDrawingApartFromLabelPlaces(CRealDoc& doc)
{
    return DescribeDrawing(doc, false);
}

// The first object two descriptions of a drawing differ in, or the empty text.
inline std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    if (actual == expected)
        return {};
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i]) {
            std::size_t c = 0;
            while (c < expected[i].size() && c < actual[i].size() && expected[i][c] == actual[i][c])
                ++c;
            const std::size_t from = c > 200 ? c - 200 : 0;
            return "object " + std::to_string(i) + " expected " + expected[i].substr(0, 200) + " ..." +
                   expected[i].substr(from, 400) + ", found ..." + actual[i].substr(from, 400);
        }
    return std::to_string(expected.size()) + " objects expected, " + std::to_string(actual.size()) + " found";
}

// Among all terminals of the parts (by their index in drawing order): the first two of the first
// supply, and the first two of the part's device (by index, modulo what it has).
inline void SupplyAndDeviceTerminals(const std::vector<CTerminalObj*>& parts, CTerminalObj* across, int device,
                                     std::vector<int>& supplyTerminals, std::vector<int>& deviceTerminals)
{
    CTerminalObj* supply = nullptr;
    const std::size_t devices = across ? across->Devices().size() : 0;
    int index = 0;
    for (CTerminalObj* p : parts)
        for (std::size_t d = 0; d < p->Devices().size(); ++d) {
            const CCircuitObj& c = p->Devices()[d]->GetCircuitObj();
            for (int t = 0; t < c.GetTerminalCount(); ++t, ++index) {
                if (c.GetCategory() == circuit::kCatSource && (!supply || supply == p) && supplyTerminals.size() < 2) {
                    supply = p;
                    supplyTerminals.push_back(index);
                }
                if (p == across && d == static_cast<std::size_t>(device) % devices && t < 2)
                    deviceTerminals.push_back(index);
            }
        }
}

// Where each wire of the drawing carries current from and to: its conductor's two ends, in drawing
// order. A reopened drawing places them at the ends of the wire's picture.
inline std::vector<std::pair<CPoint, CPoint>> WireEndsOf(CRealDoc& doc)
{
    std::vector<std::pair<CPoint, CPoint>> ends;
    for (CObj* root : doc.GetTree().Roots())
        if (auto* wire = dynamic_cast<CListManager*>(root))
            if (CCircuitObj* c = wire->GetConductor(); c && c->GetTerminalCount() >= 2)
                ends.emplace_back(c->GetTerminal(0)->GetPosition(), c->GetTerminal(1)->GetPosition());
    return ends;
}

inline std::string CompareWireEnds(const std::vector<std::pair<CPoint, CPoint>>& actual,
                                   const std::vector<std::pair<CPoint, CPoint>>& expected)
{
    if (actual.size() != expected.size())
        return std::to_string(expected.size()) + " wires expected, " + std::to_string(actual.size()) + " found";
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i]) {
            const auto text = [](const std::pair<CPoint, CPoint>& e) {
                return std::to_string(e.first.x) + "," + std::to_string(e.first.y) + " to " +
                       std::to_string(e.second.x) + "," + std::to_string(e.second.y);
            };
            return "wire " + std::to_string(i) + " ends " + text(actual[i]) + ", reopened " + text(expected[i]);
        }
    return {};
}

// The main window's side of a run's faults: a short circuit (or AC and DC mixed) reported during a
// step stops the run as soon as the step is over, with the fault's message, whatever the learner's
// mouse is doing.
class CRunFaults : public IFaultSink {
public:
    void PostFault(std::int32_t code) override { m_codes.push_back(code); }
    void SendFault(std::int32_t code) override { m_codes.push_back(code); }
    // The message of the first fault reported since the last call that stops the run, or null.
    const char* TakeStoppingFault()
    {
        const char* text = nullptr;
        for (std::int32_t code : m_codes)
            if (!text)
                text = code == 1124   ? "[경고] 합선입니다."
                       : code == 1128 ? "AC와 DC는 혼용할 수 없습니다!"
                       : code == 1134 ? "PLC Time Out!"
                       : code == 1135 ? "PLC simulator Error!"
                                      : nullptr;
        m_codes.clear();
        return text;
    }

private:
    std::vector<std::int32_t> m_codes;
};

// One wiring window: a drawing (read from bytes, or new) and its frame with the view.
class CEditorWindow {
public:
    static constexpr const char* kPath = "/drawings/sequence.rpg";

    CEditorWindow(realframetest::CFakeRealFrameHost& host, const Bytes* bytes, const std::string& path = kPath)
    {
        m_doc.SetZoom(1.0f);
        if (bytes) {
            std::string error;
            m_bRead = m_doc.LoadFromBytes(*bytes, &error);
        }
        m_doc.SetZoom(1.0f);
        m_doc.SetPathName(path);
        m_doc.SetTitle(path);
        m_doc.SetModifiedFlag(false);
        host.m_registry.insert(path);
        m_frame = new CRealFrame(host, &m_doc);
        m_frame->resize(900, 700);
        View().OnActivateView(true);
    }
    ~CEditorWindow()
    {
        delete m_frame.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;

    CRealDoc& Doc() { return m_doc; }
    CRealFrame& Frame() { return *m_frame; }
    CRealView& View() { return *m_frame->GetView(); }
    CCommand_m& Command() { return View().GetCommand(); }
    bool WasRead() const { return m_bRead; }
    bool Run(std::uint32_t command) { return m_frame->OnCmdMsg(command); }

    // The view's paint, which lays the labels out before it draws.
    void Paint()
    {
        QImage image(320, 240, QImage::Format_RGB32);
        QPainter painter(&image);
        View().DrawContents(painter, false);
    }

    void Down(CPoint at, unsigned flags)
    {
        Command().OnLButtonDown(flags | CCommand_m::kFlagLButton, at, &m_doc, &View());
    }
    void Move(CPoint at, unsigned flags) { Command().OnMouseMove(flags, at, &m_doc, &View()); }
    void Up(CPoint at, unsigned flags)
    {
        Command().OnLButtonUp(flags & ~CCommand_m::kFlagLButton, at, &m_doc, &View());
    }
    void DoubleClick(CPoint at) { Command().OnLButtonDblClk(CCommand_m::kFlagLButton, at, &m_doc, &View()); }

    // Client points (zoom 1, not scrolled: the page point itself).
    static CPoint Centre(const CRect& r)
    {
        const CRect n = r.Normalized();
        return {(n.left + n.right) / 2, (n.top + n.bottom) / 2};
    }
    // A point of the part's picture that is none of its operating spots (its top-left corner when
    // spots cover all of it).
    static CPoint BodyPoint(CTerminalObj& part)
    {
        const std::vector<CPoint> points = BodyPoints(part);
        const CRect r = part.GetObjRect().Normalized();
        return points.empty() ? CPoint(r.left + 1, r.top + 1) : points.front();
    }
    // Every such point, row by row from the top-left: where a wire crosses the picture a click on
    // the first takes the wire, and the next may be the part's own.
    static std::vector<CPoint> BodyPoints(CTerminalObj& part)
    {
        std::vector<CPoint> points;
        const CRect r = part.GetObjRect().Normalized();
        for (int y = r.top + 3; y < r.bottom - 2; y += 5)
            for (int x = r.left + 3; x < r.right - 2; x += 5) {
                bool inSpot = false;
                for (const CHotspot& spot : part.Hotspots()) {
                    const CRect s = spot.m_rect.Normalized();
                    // Snapped to the grid the point may move by up to 2 units.
                    inSpot = inSpot || (x >= s.left - 3 && x <= s.right + 3 && y >= s.top - 3 && y <= s.bottom + 3);
                }
                if (!inSpot)
                    points.emplace_back(x, y);
            }
        return points;
    }

private:
    CRealDoc m_doc;
    QPointer<CRealFrame> m_frame;
    bool m_bRead = true;
};

} // namespace realeditorsession
