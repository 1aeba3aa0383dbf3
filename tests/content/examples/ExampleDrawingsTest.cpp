// The practice examples of the install folder: each drawing, in both standards, opens, starts and
// reacts to its operation as its text source describes it (the source's check block: press and
// release a switch by its alias, step the engine, expect an element's powered, state or tripped
// value, or whether a motor turns). The aliases name the elements placed at the source's positions.
#include "model/CCircuitObj.h"
#include "model/CElectricObj.h"
#include "model/CWireObj.h"
#include "model/CSimEngine.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitObjectTree.h"
#include "schematic/commands/CUndoManager.h"

#include "ExampleTestSupport.h"
#include "SchematicExampleRun.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace examplestest;

fs::path SourceFolder()
{
    return SchematicExampleFolder();
}

std::vector<std::string> SchematicExampleNames()
{
    return ExampleSourceNames(SourceFolder(), ".ex");
}

} // namespace

class ExampleDrawing : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {
protected:
    // Reads the example's source, which has a check block (call with ASSERT_NO_FATAL_FAILURE).
    void ReadSource(CExampleSource& source)
    {
        EnsureQtApplication();
        const std::string& name = std::get<0>(GetParam());
        std::vector<std::string> errors;
        ASSERT_TRUE(ReadExampleSource((SourceFolder() / (name + ".ex")).string(), source, errors)) << errors.front();
        ASSERT_FALSE(source.checks.empty()) << name;
    }
};

TEST(ExampleDrawings, AtLeastTwelveExamplesAreShipped)
{
    EXPECT_GE(SchematicExampleNames().size(), 12u);
}

namespace {

bool StartIsRefused(const CExampleSource& source)
{
    return ExampleStartIsRefused(source);
}

} // namespace

TEST_P(ExampleDrawing, OpensRunsAndReactsAsDescribed)
{
    const auto& [name, standard] = GetParam();
    CExampleSource source;
    ASSERT_NO_FATAL_FAILURE(ReadSource(source));

    CSchematicExampleDrawing drawing;
    ASSERT_NO_FATAL_FAILURE(drawing.Open(name, standard, source));
    CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
    // "start refused": the engine does not start this drawing here (a PLC needs its simulator).
    const bool refused = StartIsRefused(source);
    ASSERT_EQ(drawing.Start(), !refused) << name;
    if (refused)
        return;
    for (const std::string& failure : RunExampleChecks(source.checks, run))
        ADD_FAILURE() << name << " " << standard << ": " << failure;
    // No "[경고] 합선입니다." or any other warning stops the lesson.
    EXPECT_EQ(drawing.faults.posted, std::vector<std::int32_t>{}) << name << " " << standard;
    drawing.doc.GetSimEngine().Stop();
}

// A check block that passes whatever the supply gives says nothing of the currents the engine works
// out: with the supply at 2 V a 750 W motor draws 375 A. Every example's block pins currents by
// number, and fails when its supply's voltage, the power of an element whose current it pins, or
// that element's rating is changed (below the current it trips, far above it a relay the example
// trips no longer does; a tripped element shows a red cross). The PLC example cannot
// start here without the PLC simulator, so it has no block to fail.
TEST_P(ExampleDrawing, CheckBlockFailsWhenASupplyAPowerOrARatingIsChanged)
{
    const auto& [name, standard] = GetParam();
    CExampleSource source;
    ASSERT_NO_FATAL_FAILURE(ReadSource(source));
    if (StartIsRefused(source))
        return;
    const std::map<std::string, double> pinned = PinnedCurrents(source.checks);
    EXPECT_FALSE(pinned.empty()) << name << " pins no current";

    using Change = std::function<void(CSchematicExampleDrawing&)>;
    std::vector<std::pair<std::string, Change>> changes;
    changes.emplace_back("the supply at half its voltage", [](CSchematicExampleDrawing& d) {
        for (CElectricObj* o = d.doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
            if (o->GetCategory() == circuit::kCatSource)
                o->SetPresentVoltage(o->GetPresentVoltage() / 2);
    });
    changes.emplace_back("the supply at 2 V", [](CSchematicExampleDrawing& d) {
        for (CElectricObj* o = d.doc.GetObjectTree().GetFirstRoot(); o; o = CCircuitObjectTree::GetNextRoot(o))
            if (o->GetCategory() == circuit::kCatSource)
                o->SetPresentVoltage(2);
    });
    CSchematicExampleDrawing probe;
    ASSERT_NO_FATAL_FAILURE(probe.Open(name, standard, source));
    for (const auto& [alias, amperes] : pinned) {
        const std::string a = alias;
        ASSERT_TRUE(probe.objects.count(a)) << name << " @" << a;
        // A metered element (a thermal relay) reads the loads behind it, not its own power.
        if (!probe.objects.at(a)->IsMetered())
            changes.emplace_back("the power of @" + a + " doubled", [a](CSchematicExampleDrawing& d) {
                d.objects.at(a)->SetPower(d.objects.at(a)->GetPower() * 2);
            });
        const std::int32_t rating = ChangedRating(source.checks, a, amperes);
        changes.emplace_back("the rating of @" + a + " at " + std::to_string(rating) + " A",
                             [a, rating](CSchematicExampleDrawing& d) { d.objects.at(a)->SetMaxCurrent(rating); });
    }
    for (const auto& [what, change] : changes) {
        CSchematicExampleDrawing drawing;
        ASSERT_NO_FATAL_FAILURE(drawing.Open(name, standard, source));
        CSchematicExampleRun run(drawing.doc.GetSimEngine(), drawing.objects);
        change(drawing);
        ASSERT_TRUE(drawing.Start()) << name;
        EXPECT_FALSE(RunExampleChecks(source.checks, run).empty()) << name << " passes with " << what;
        drawing.doc.GetSimEngine().Stop();
    }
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
