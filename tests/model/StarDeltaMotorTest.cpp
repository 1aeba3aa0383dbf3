// The star-delta motor of the schematic's motor library (IM-YD) on a three-phase supply, wired as a
// learner wires it: the three lines through a fuse each to U1, V1, W1, and the other ends U2, V2, W2
// either joined to a star point or each to the next winding's line (delta). What a learner reads of
// it: no short-circuit warning, its picture (powered flag and turning), the timing chart's record,
// the current its rating check works out and the current a fuse in its line measures.
#include "EngineTestSupport.h"

#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CNameTable.h"
#include "model/CircuitCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace circuit;
using namespace enginetest;

namespace {

enum class Ends { Star, Delta, Open, StarWithLineOpen };

struct StarDeltaRig {
    CNameMaps names;
    HostRecorder host;
    kit::FaultRecorder faults;
    std::unique_ptr<Doc> doc;
    std::unique_ptr<CElectricObj> motor;
    kit::TestObj* fuses[3] = {};

    // 2,200 W on 380 V: 5.79 A per line in delta; in star each winding has 380 / √3 V across it and
    // the motor draws a third of that, 1.93 A.
    StarDeltaRig(const char* standard, Ends ends, std::int32_t maxCurrent = 30)
    {
        doc = std::make_unique<Doc>(names, host, faults);
        CElementLibrary library;
        std::string error;
        const std::string path = std::string(ZARVO_BUILD_INSTALL_DIR) + "/Library/MOTOR" + standard + ".LIB";
        EXPECT_TRUE(library.LoadFromFile(path, &error)) << path << ": " << error;
        CElectricObj* model = library.GetAt(library.FindByName("IM-YD"));
        EXPECT_NE(model, nullptr);
        if (!model)
            return;
        motor = model->Clone(nullptr);
        motor->SetName("M");
        motor->SetPower(2200);
        motor->SetMaxCurrent(maxCurrent);
        CPoint end[6];
        for (int i = 0; i < 6; ++i)
            end[i] = motor->GetTerminal(i)->GetPosition();
        const CPoint line[3] = {At(-400, -400), At(-400, -300), At(-400, -200)};
        doc->Add(kit::MakeSource(kTypeThreePhaseSource, 380, {line[0], line[1], line[2]}));
        for (int w = 0; w < 3; ++w) {
            if (ends == Ends::StarWithLineOpen && w == 2)
                continue;
            fuses[w] = &doc->Add(kit::MakeFuse(line[w], end[w], 100));
        }
        doc->engine.GetObjectList().push_back(motor.get());
        if (ends == Ends::Star || ends == Ends::StarWithLineOpen) {
            doc->Add(kit::MakeConductor(end[3], end[4]));
            doc->Add(kit::MakeConductor(end[4], end[5]));
        } else if (ends == Ends::Delta) {
            // U2 to V1, V2 to W1, W2 to U1: each winding across two lines.
            doc->Add(kit::MakeConductor(end[3], end[1]));
            doc->Add(kit::MakeConductor(end[4], end[2]));
            doc->Add(kit::MakeConductor(end[5], end[0]));
        }
    }
    // The engine forgets its objects before the motor goes.
    ~StarDeltaRig()
    {
        if (doc)
            doc->engine.Stop();
    }

    std::int32_t Chart()
    {
        const CNameTable* record = CNameMaps::Find(names.GetCoilMap(), "M");
        return record ? record->m_nValue : -1;
    }
};

} // namespace

TEST(StarDeltaMotor, AStarDeltaMotorRunsInStarAndInDeltaWithoutAShortCircuitWarning)
{
    struct Case {
        const char* what;
        Ends ends;
        bool runs;
        double amperes; // the rating check's figure, and what a fuse in each line measures
    };
    const Case cases[] = {
        {"star", Ends::Star, true, 2200.0 / 380.0 / 3.0},
        {"delta", Ends::Delta, true, 2200.0 / 380.0},
        {"far ends open", Ends::Open, false, 0.0},
        {"star with one line open", Ends::StarWithLineOpen, false, 0.0},
    };
    for (const char* standard : {"KS", "IEC"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(standard) + ", " + c.what);
            StarDeltaRig rig(standard, c.ends);
            ASSERT_NE(rig.motor, nullptr);
            ASSERT_EQ(rig.doc->Start(), 1);
            for (int step = 1; step <= 3; ++step) {
                rig.doc->engine.Step();
                EXPECT_EQ(rig.motor->GetPowered(), c.runs ? 1 : 0) << "step " << step;
                EXPECT_EQ(rig.motor->GetScriptVariable(3) != -1, c.runs) << "turning, step " << step;
                EXPECT_EQ(rig.Chart(), c.runs ? 1 : 0) << "step " << step;
                EXPECT_NEAR(rig.motor->ReadingCurrent(), c.amperes, 0.005) << "step " << step;
                if (c.runs) {
                    EXPECT_EQ(rig.motor->ReadingVoltage(), 380.0) << "step " << step;
                    for (int w = 0; w < 3; ++w)
                        EXPECT_NEAR(rig.fuses[w]->GetPresentCurrent(), c.amperes * 100.0, 1.0)
                            << "line " << w << ", step " << step;
                }
            }
            EXPECT_EQ(rig.faults.CountPosted(kFaultShortCircuit), 0);
            EXPECT_EQ(rig.faults.CountPosted(kFaultAcDcMixed), 0);
        }
    }
}

// The rating check reads the motor's own powered flag, which only the step sets: 5.79 A in delta
// against a 5 A rating trips it from the second step (the first overload is forgiven), 1.93 A in
// star against 1 A likewise; 5.79 A against 6 A never does.
TEST(StarDeltaMotor, AStarDeltaMotorsRatingCheckTripsWithoutAPaint)
{
    struct Case {
        Ends ends;
        std::int32_t maxCurrent;
        bool trips;
    };
    const Case cases[] = {{Ends::Delta, 5, true}, {Ends::Star, 1, true}, {Ends::Delta, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ends == Ends::Star ? "star" : "delta") + ", " + std::to_string(c.maxCurrent) + " A");
        StarDeltaRig rig("KS", c.ends, c.maxCurrent);
        ASSERT_NE(rig.motor, nullptr);
        ASSERT_EQ(rig.doc->Start(), 1);
        for (int step = 1; step <= 3; ++step)
            rig.doc->engine.Step();
        EXPECT_EQ(rig.motor->IsTripped(), c.trips ? 1 : 0);
    }
}
