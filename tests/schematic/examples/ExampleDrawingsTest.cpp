// The practice examples of the install folder: each drawing, in both standards, opens, starts and
// reacts to its operation as its text source describes it (the source's check block: press and
// release a switch by its alias, step the engine, expect an element's powered, state or tripped
// value, or whether a motor turns). The aliases name the elements placed at the source's positions.
#include "model/CCircuitObj.h"
#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/commands/CUndoManager.h"

#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The sources of the examples, beside the program sources (not next to this file: compilers and
// caches may name it relative to the build folder).
fs::path SourceFolder()
{
    return fs::path(ZARVO_SOURCE_DIR) / "content/examples/src";
}

struct CScript {
    std::string title;
    std::map<std::string, CPoint> aliases; // alias -> cell top-left
    std::vector<std::vector<std::string>> checks;
};

// Reads what the test needs of an example source: the positions of the aliased places and the
// check block.
CScript ReadScript(const fs::path& path)
{
    CScript script;
    std::ifstream in(path);
    std::string line;
    int ox = 0, oy = 0;
    bool inCheck = false;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        if (inCheck) {
            if (w[0] == "end")
                inCheck = false;
            else
                script.checks.push_back(w);
        } else if (w[0] == "origin") {
            ox = std::stoi(w[1]);
            oy = std::stoi(w[2]);
        } else if (w[0] == "place") {
            for (const std::string& s : w)
                if (s[0] == '@')
                    script.aliases[s.substr(1)] = CPoint(std::stoi(w[3]) + ox, std::stoi(w[4]) + oy);
        } else if (w[0] == "check") {
            inCheck = true;
        }
    }
    return script;
}

std::vector<std::string> ExampleNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SourceFolder()))
        if (entry.path().extension() == ".ex")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

CElectricObj* ElementAt(CCircuitDoc& doc, CPoint topLeft)
{
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
        if (!dynamic_cast<CWireObj*>(o) && o->GetSymbolRect().Normalized().TopLeft() == topLeft)
            return o;
    return nullptr;
}

} // namespace

class ExampleDrawing : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST(ExampleDrawings, AtLeastTwelveExamplesAreShipped)
{
    EXPECT_GE(ExampleNames().size(), 12u);
}

TEST_P(ExampleDrawing, OpensRunsAndReactsAsDescribed)
{
    EnsureQtApplication();
    const auto& [name, standard] = GetParam();
    const CScript script = ReadScript(SourceFolder() / (name + ".ex"));
    ASSERT_FALSE(script.checks.empty()) << name;

    CUndoManager undo;
    CCircuitDoc doc(&undo);
    const std::string path = std::string(ZARVO_BUILD_INSTALL_DIR) + "/Example/" + name + "_" + standard + ".CPG";
    std::string error;
    ASSERT_TRUE(doc.LoadFromFile(path, &error)) << path << ": " << error;
    EXPECT_EQ(doc.GetSymbolStandard(), standard == "KS" ? 0 : 1);

    std::map<std::string, CElectricObj*> objects;
    std::map<std::string, std::int32_t> rest;
    for (const auto& [alias, at] : script.aliases) {
        objects[alias] = ElementAt(doc, at);
        ASSERT_NE(objects[alias], nullptr) << name << ": nothing at @" << alias;
        rest[alias] = objects[alias]->GetState();
    }
    doc.RebuildEngineList();
    // Contacts follow their coils through the named states the program hands every engine of a run.
    CNameMaps names;
    CSimEngine& engine = doc.GetSimEngine();
    engine.SetServices(CSimEngineServices{&names, nullptr, nullptr, nullptr});
    engine.InitSourcePhases();
    // "start refused": the engine does not start this drawing here (a PLC needs its simulator).
    const bool refused = script.checks.front() == std::vector<std::string>{"start", "refused"};
    ASSERT_EQ(engine.Start(nullptr), refused ? 0 : 1) << name;
    if (refused)
        return;

    int lineNo = 0;
    for (const std::vector<std::string>& w : script.checks) {
        ++lineNo;
        const std::string where = name + " " + standard + " check line " + std::to_string(lineNo) + ": " + w[0];
        auto object = [&](const std::string& word) -> CElectricObj& {
            EXPECT_TRUE(objects.count(word.substr(1))) << where;
            return *objects[word.substr(1)];
        };
        if (w[0] == "step") {
            for (int i = std::stoi(w[1]); i > 0; --i)
                engine.Step();
        } else if (w[0] == "press" || w[0] == "release") {
            // As the push tool operates a switch: the position away from (or back to) its rest.
            CElectricObj& sw = object(w[1]);
            const std::int32_t r = rest[w[1].substr(1)];
            sw.SetState(w[0] == "press" ? 1 - r : r);
            sw.SetOperated(1);
        } else if (w[0] == "expect") {
            CElectricObj& o = object(w[1]);
            const int expected = std::stoi(w[3]);
            if (w[2] == "powered")
                EXPECT_EQ(o.GetPowered() != 0, expected != 0) << where << " " << w[1];
            else if (w[2] == "state")
                EXPECT_EQ(o.GetState(), expected) << where << " " << w[1];
            // A motor's picture turns while its supply reaches it (script variable 3).
            else if (w[2] == "turning")
                EXPECT_EQ(o.GetScriptVariable(3) != -1, expected != 0) << where << " " << w[1];
            else if (w[2] == "tripped")
                EXPECT_EQ(o.IsTripped() != 0, expected != 0) << where << " " << w[1];
            else
                ADD_FAILURE() << where << ": unknown value " << w[2];
        } else if (w[0] == "blinks") {
            CElectricObj& o = object(w[1]);
            int changes = 0;
            std::int32_t last = o.GetPowered();
            for (int i = std::stoi(w[2]); i > 0; --i) {
                engine.Step();
                if (o.GetPowered() != last)
                    ++changes;
                last = o.GetPowered();
            }
            EXPECT_GE(changes, std::stoi(w[3])) << where;
        } else {
            ADD_FAILURE() << where << ": unknown check";
        }
    }
    engine.Stop();
}

// A learner reads every name: painted as the view paints it, no name touches a stroke of any symbol
// in either picture (rest or operated: a contact's blade moves), nor a wire.
TEST_P(ExampleDrawing, NamesStayClearOfEveryStroke)
{
    EnsureQtApplication();
    const auto& [name, standard] = GetParam();
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    const std::string path = std::string(ZARVO_BUILD_INSTALL_DIR) + "/Example/" + name + "_" + standard + ".CPG";
    std::string error;
    ASSERT_TRUE(doc.LoadFromFile(path, &error)) << path << ": " << error;

    std::vector<CElectricObj*> objects;
    CRect extent(0, 0, 0, 0);
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o)) {
        objects.push_back(o);
        extent.UnionRect(extent, o->GetSymbolRect().Normalized());
        extent.UnionRect(extent, o->GetLabelRect().Normalized());
    }
    const QSize size(extent.right + 100, extent.bottom + 100);
    QImage strokes(size, QImage::Format_ARGB32_Premultiplied);
    strokes.fill(Qt::transparent);
    {
        QPainter painter(&strokes);
        for (CElectricObj* o : objects) {
            if (dynamic_cast<CWireObj*>(o)) {
                o->Draw(painter, nullptr);
                continue;
            }
            for (int list : {CElectricObj::listState0, CElectricObj::listState1, CElectricObj::listTerminals})
                o->DrawPrimitiveList(list, painter, o->GetSymbolRect(), nullptr);
        }
    }
    int named = 0;
    for (CElectricObj* o : objects) {
        if (o->GetName().empty())
            continue;
        QImage text(size, QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        {
            QPainter painter(&text);
            o->DrawName(painter);
        }
        int inked = 0, crossed = 0;
        for (int y = 0; y < size.height(); ++y) {
            const QRgb* t = reinterpret_cast<const QRgb*>(text.constScanLine(y));
            const QRgb* s = reinterpret_cast<const QRgb*>(strokes.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (qAlpha(t[x]) == 0)
                    continue;
                ++inked;
                if (qAlpha(s[x]) != 0)
                    ++crossed;
            }
        }
        ++named;
        EXPECT_GT(inked, 0) << name << " " << standard << ": " << o->GetName() << " paints nothing";
        const CRect label = o->GetLabelRect();
        EXPECT_EQ(crossed, 0) << name << " " << standard << ": " << o->GetName() << " at (" << label.left << ", "
                              << label.top << ") crosses strokes in " << crossed << " pixels";
    }
    EXPECT_GT(named, 0) << name;
}

INSTANTIATE_TEST_SUITE_P(BothStandards, ExampleDrawing,
                         ::testing::Combine(::testing::ValuesIn(ExampleNames()), ::testing::Values("KS", "IEC")),
                         [](const auto& info) {
                             std::string n = std::get<0>(info.param) + "_" + std::get<1>(info.param);
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n;
                         });
