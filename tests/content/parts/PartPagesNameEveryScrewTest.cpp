// A teacher wires a socket part (a timer, the flicker relay, the counter, the set-reset relay) from
// its description page and the numbers its picture writes beside its screws: every screw the part
// draws carries a number on the picture, no two the same, and the page says what each numbered pin
// is for. The set-reset relay's page named no pin and its picture numbered none, so it could not be
// wired from its page; its internal circuit numbered twelve pins round a circle that matched no
// screw, with texts drawn over one another: it numbers them as the picture does, where the screws
// lie, and no text of it touches another or a line. (The runs of circuits wired by the pages alone
// are the exercises' tests.)
#include "content/parts/gen/CPartPictureScript.h"
#include "content/parts/gen/PartPictureRow.h"
#include "model/CSymbolStandard.h"
#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"
#include "wiring/parts/CPartKind.h"
#include "wiring/parts/PartHelpTopics.h"
#include "wiring/parts/PartKindTable.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string PartPageText(int kind)
{
    const fs::path page = fs::path(ZARVO_BUILD_INSTALL_DIR) / "Library/chm/zv-zarvo" /
                          (std::string(parthelp::KeyForKind(kind, 1)) + ".html");
    std::ifstream in(page);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the page names the pin: "6번" (and not as the end of "16번") for a number, else the name.
bool PartPageNamesPin(const std::string& page, const std::string& name)
{
    const bool number = !name.empty() && std::isdigit(static_cast<unsigned char>(name[0]));
    const std::string word = number ? name + "번" : name;
    for (std::size_t at = page.find(word); at != std::string::npos; at = page.find(word, at + 1))
        if (!number || at == 0 || !std::isdigit(static_cast<unsigned char>(page[at - 1])))
            return true;
    return false;
}

// The names the picture writes next to the kind's screws, by screw (device, terminal), from its
// idle picture: the block text nearest each screw within a plate and a text.
std::map<std::pair<int, int>, std::string> PartScrewNames(const SPartKindRow& row)
{
    const std::string kinds = std::string(ZARVO_SOURCE_DIR) + "/content/parts/kinds/";
    const std::string lib = std::string(ZARVO_SOURCE_DIR) + "/content/parts/lib";
    CPartPictureScript script;
    std::string error;
    std::map<std::pair<int, int>, std::string> names;
    if (!script.Load(kinds + row.stem + ".lua", lib, error) || script.Draw(ToPictureRow(row), 1, error).isNull()) {
        ADD_FAILURE() << row.stem << ": " << error;
        return names;
    }
    for (std::size_t d = 0; d < row.devices.size(); ++d)
        for (std::size_t t = 0; t < row.devices[d].terminals.size(); ++t) {
            const SPartPoint screw = row.devices[d].terminals[t];
            int best = 20 * 20 + 1;
            for (const SPartPictureText& text : script.GetBlockTexts()) {
                const int dx = text.x + text.w / 2 - screw.x, dy = text.y + text.h / 2 - screw.y;
                if (dx * dx + dy * dy < best) {
                    best = dx * dx + dy * dy;
                    names[{int(d), int(t)}] = text.text;
                }
            }
        }
    return names;
}

// The box a recorded text covers on the device: its font's bounds from its baseline start.
QRectF PartCircuitTextBox(const CRecordedPrimitive& p)
{
    const QFontMetricsF metrics(p.font);
    return metrics.tightBoundingRect(p.text).translated(p.points.value(0));
}

bool PartCircuitLineCrosses(const QLineF& line, const QRectF& box)
{
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge) == QLineF::BoundedIntersection)
            return true;
    return false;
}

} // namespace

TEST(SetResetRelayCircuit, ItsTextsTouchNothingAndNumberThePinsAsThePictureNumbersTheScrews)
{
    EnsureQtApplication();
    const SPartKindRow* row = FindPartKindRow(74);
    ASSERT_NE(row, nullptr);
    const std::map<std::pair<int, int>, std::string> names = PartScrewNames(*row);
    ASSERT_EQ(names.size(), 12u);
    CWiringContext context;
    CPartFactory factory;
    std::unique_ptr<CObj> made = factory.CreateObjectByType(74, 1, 1);
    auto* relay = dynamic_cast<CPartKind*>(made.get());
    ASSERT_NE(relay, nullptr);
    relay->MoveTo(CRect(100, 100, 100 + row->width, 100 + row->height), 0);
    const std::int32_t standard = ProgramSymbolStandard().GetSymbolStandard();
    for (const std::int32_t drawn : {1, 0}) {
        SetSymbolStandard(drawn);
        SCOPED_TRACE(drawn == 1 ? "KS" : "IEC");
        CRecordingPaintDevice device(1000, 1000);
        {
            QPainter painter(&device);
            relay->DrawSimulation(1, painter, nullptr);
        }
        const std::vector<CRecordedPrimitive> texts = device.OfKind(CRecordedPrimitive::Kind::text);
        // No text touches another.
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(PartCircuitTextBox(texts[i]).intersects(PartCircuitTextBox(texts[j])))
                    << "\"" << texts[i].text.toStdString() << "\" and \"" << texts[j].text.toStdString() << "\"";
        // No line, nor a rectangle's edge, runs through a text.
        std::vector<QLineF> lines;
        for (const CRecordedPrimitive& line : device.OfKind(CRecordedPrimitive::Kind::line))
            lines.emplace_back(line.points.value(0), line.points.value(1));
        for (const CRecordedPrimitive& rect : device.OfKind(CRecordedPrimitive::Kind::rect))
            for (int k = 0; k < rect.points.size(); ++k)
                lines.emplace_back(rect.points[k], rect.points[(k + 1) % rect.points.size()]);
        for (const QLineF& line : lines)
            for (const CRecordedPrimitive& text : texts)
                EXPECT_FALSE(PartCircuitLineCrosses(line, PartCircuitTextBox(text)))
                    << "a line through \"" << text.text.toStdString() << "\"";
        // Each screw's number once, on the screw's side of the circuit (top row or bottom row) and in
        // the screws' order from left to right.
        std::map<std::string, QPointF> drawnAt;
        for (const CRecordedPrimitive& text : texts)
            if (!text.text.isEmpty() &&
                std::all_of(text.text.begin(), text.text.end(), [](QChar c) { return c.isDigit(); })) {
                EXPECT_EQ(drawnAt.count(text.text.toStdString()), 0u) << text.text.toStdString() << " twice";
                drawnAt[text.text.toStdString()] = PartCircuitTextBox(text).center();
            }
        EXPECT_EQ(drawnAt.size(), 12u);
        for (const auto& [a, nameA] : names)
            for (const auto& [b, nameB] : names) {
                const SPartPoint sa = row->devices[std::size_t(a.first)].terminals[std::size_t(a.second)];
                const SPartPoint sb = row->devices[std::size_t(b.first)].terminals[std::size_t(b.second)];
                if (!drawnAt.count(nameA) || !drawnAt.count(nameB) || nameA == nameB)
                    continue;
                const QPointF pa = drawnAt[nameA], pb = drawnAt[nameB];
                if (sa.y == sb.y && sa.x < sb.x) {
                    EXPECT_LT(pa.x(), pb.x()) << "pin " << nameA << " lies right of pin " << nameB;
                    EXPECT_NEAR(pa.y(), pb.y(), 2.0) << "pins " << nameA << " and " << nameB << " in one row";
                }
                if (sa.y < sb.y)
                    EXPECT_LT(pa.y(), pb.y()) << "pin " << nameA << " lies below pin " << nameB;
            }
    }
    SetSymbolStandard(standard);
}

TEST(PartPages, EverySocketPartsPageNamesEachScrewThePartDraws)
{
    EnsureQtApplication();
    // The kinds whose pages name their pins: the 8-pin timers, the flicker relay, the counter and
    // the set-reset relay.
    const std::set<int> pinned = {53, 54, 55, 56, 74};
    const std::string kinds = std::string(ZARVO_SOURCE_DIR) + "/content/parts/kinds/";
    const std::string lib = std::string(ZARVO_SOURCE_DIR) + "/content/parts/lib";
    for (const SPartKindRow& row : AllPartKindRows()) {
        const std::string page = PartPageText(row.kind);
        ASSERT_NE(page.find("<h1>"), std::string::npos) << "kind " << row.kind << " has no page";
        // A page that speaks of pins is one of the table's, so a new one is checked as well.
        if (!pinned.count(row.kind)) {
            EXPECT_EQ(page.find("핀 번호와 배선"), std::string::npos) << "kind " << row.kind;
            continue;
        }
        CPartPictureScript script;
        std::string error;
        ASSERT_TRUE(script.Load(kinds + row.stem + ".lua", lib, error)) << error;
        ASSERT_FALSE(script.Draw(ToPictureRow(row), 1, error).isNull()) << row.stem << ": " << error;
        std::map<std::string, int> screwsNamed;
        for (const SPartDeviceRow& device : row.devices)
            for (const SPartPoint& screw : device.terminals) {
                // The name the picture writes nearest the screw, within a screw's plate and a text.
                const SPartPictureText* nearest = nullptr;
                int best = 20 * 20 + 1;
                for (const SPartPictureText& text : script.GetBlockTexts()) {
                    const int dx = text.x + text.w / 2 - screw.x, dy = text.y + text.h / 2 - screw.y;
                    if (dx * dx + dy * dy < best) {
                        best = dx * dx + dy * dy;
                        nearest = &text;
                    }
                }
                const std::string where =
                    std::string(row.stem) + " screw (" + std::to_string(screw.x) + ", " + std::to_string(screw.y) + ")";
                if (!nearest) {
                    ADD_FAILURE() << where << " has no name on the picture";
                    continue;
                }
                ++screwsNamed[nearest->text];
                EXPECT_TRUE(PartPageNamesPin(page, nearest->text))
                    << where << " is pin " << nearest->text << ", which its page does not name";
            }
        for (const auto& [name, screws] : screwsNamed)
            EXPECT_EQ(screws, 1) << row.stem << ": " << screws << " screws are named " << name;
        EXPECT_NE(page.find("핀 번호와 배선"), std::string::npos) << row.stem;
    }
}
