// The practice examples of the install folder: each drawing, in both standards, opens, starts and
// reacts to its operation as its text source describes it (the source's check block: press and
// release a switch by its alias, step the engine, expect an element's powered, state or tripped
// value, or whether a motor turns). The aliases name the elements placed at the source's positions.
#include "content/examples/gen/ExampleSource.h"

#include "model/CCircuitObj.h"
#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "model/CNameMaps.h"
#include "model/CSimEngine.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/commands/CUndoManager.h"

#include "ExampleTestSupport.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using namespace examplestest;

// The sources of the examples, beside the program sources (not next to this file: compilers and
// caches may name it relative to the build folder).
fs::path SourceFolder()
{
    return fs::path(ZARVO_SOURCE_DIR) / "content/examples/src";
}

std::vector<std::string> SchematicExampleNames()
{
    return ExampleSourceNames(SourceFolder(), ".ex");
}

CElectricObj* ElementAt(CCircuitDoc& doc, CPoint topLeft)
{
    for (CElectricObj* o = doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
        if (!dynamic_cast<CWireObj*>(o) && o->GetSymbolRect().Normalized().TopLeft() == topLeft)
            return o;
    return nullptr;
}

// A schematic drawing running in its engine, as the check block operates and reads it.
class CSchematicExampleRun : public IExampleCheckTarget {
public:
    CSchematicExampleRun(CSimEngine& engine, std::map<std::string, CElectricObj*> objects)
        : m_engine(engine), m_objects(std::move(objects))
    {
        for (const auto& [alias, object] : m_objects)
            m_rest[alias] = object->GetState();
    }

    void Step() override { m_engine.Step(); }
    bool Operate(const std::string& alias, bool press, int spot, std::string& error) override
    {
        if (spot != 1) {
            error = "a schematic switch has one operating spot";
            return false;
        }
        // As the push tool operates a switch: the position away from (or back to) its rest.
        CElectricObj& sw = *m_objects.at(alias);
        const std::int32_t r = m_rest.at(alias);
        sw.SetState(press ? 1 - r : r);
        sw.SetOperated(1);
        return true;
    }
    bool Read(const std::string& alias, const std::string& quantity, int& value, std::string& error) override
    {
        const CElectricObj& o = *m_objects.at(alias);
        if (quantity == "powered")
            value = o.GetPowered() != 0;
        else if (quantity == "state")
            value = o.GetState();
        // A motor's picture turns while its supply reaches it (script variable 3).
        else if (quantity == "turning")
            value = o.GetScriptVariable(3) != -1;
        else if (quantity == "tripped")
            value = o.IsTripped() != 0;
        else {
            error = "unknown quantity";
            return false;
        }
        return true;
    }

private:
    CSimEngine& m_engine;
    std::map<std::string, CElectricObj*> m_objects;
    std::map<std::string, std::int32_t> m_rest;
};

} // namespace

class ExampleDrawing : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST(ExampleDrawings, AtLeastTwelveExamplesAreShipped)
{
    EXPECT_GE(SchematicExampleNames().size(), 12u);
}

TEST_P(ExampleDrawing, OpensRunsAndReactsAsDescribed)
{
    EnsureQtApplication();
    const auto& [name, standard] = GetParam();
    CExampleSource source;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadExampleSource((SourceFolder() / (name + ".ex")).string(), source, errors)) << errors.front();
    ASSERT_FALSE(source.checks.empty()) << name;

    CUndoManager undo;
    CCircuitDoc doc(&undo);
    const std::string path = std::string(ZARVO_BUILD_INSTALL_DIR) + "/Example/" + name + "_" + standard + ".CPG";
    std::string error;
    ASSERT_TRUE(doc.LoadFromFile(path, &error)) << path << ": " << error;
    EXPECT_EQ(doc.GetSymbolStandard(), standard == "KS" ? 0 : 1);

    std::map<std::string, CElectricObj*> objects;
    for (const CExamplePlace& p : source.places) {
        if (p.alias.empty())
            continue;
        objects[p.alias] = ElementAt(doc, CPoint(p.x, p.y));
        ASSERT_NE(objects[p.alias], nullptr) << name << ": nothing at @" << p.alias;
    }
    CSchematicExampleRun run(doc.GetSimEngine(), objects);
    doc.RebuildEngineList();
    // Contacts follow their coils through the named states the program hands every engine of a run.
    CNameMaps names;
    CSimEngine& engine = doc.GetSimEngine();
    engine.SetServices(CSimEngineServices{&names, nullptr, nullptr, nullptr});
    engine.InitSourcePhases();
    // "start refused": the engine does not start this drawing here (a PLC needs its simulator).
    const bool refused = source.checks.front().words == std::vector<std::string>{"start", "refused"};
    ASSERT_EQ(engine.Start(nullptr), refused ? 0 : 1) << name;
    if (refused)
        return;
    for (const std::string& failure : RunExampleChecks(source.checks, run))
        ADD_FAILURE() << name << " " << standard << ": " << failure;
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
                         ::testing::Combine(::testing::ValuesIn(SchematicExampleNames()),
                                            ::testing::Values("KS", "IEC")),
                         [](const auto& info) {
                             return ExampleTestName(std::get<0>(info.param) + "_" + std::get<1>(info.param));
                         });
