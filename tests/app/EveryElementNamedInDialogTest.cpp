// Every element of the schematic palette (KS and IEC), dropped from the palette of the running
// program, named in its property dialog ("객체속성", or its timer, counter or general setting dialog)
// and confirmed with nothing else typed: every other stored value is the library's still. Then its
// standard circuit runs for 25 steps after the switch is closed, and nothing in it trips.
//
// The circuits: a load (a lamp, bell, buzzer, relay coil, sensor head, timer coil or the EOCR unit)
// behind TS-a on AC220V; a motor behind its switch on its supply (the DC motor on DC24V set to
// 200 V, the three-phase ones behind KS on 3P380V, the star-delta motor joined in star); a fuse,
// thermal relay or EOCR current path in the line of the motor it protects; anything else beside
// the 60 W lamp behind TS-a, which lights as it would without it. None of them loads anything past
// its rating: a 10 W bell draws 0.045 A of its 5 A, the 2,200 W motor 5.79 A of the fuse's 10 A.
#include "tests/app/EveryElementSchematicFixture.h"

#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitObjectTree.h"

#include <array>
#include <string>
#include <vector>

namespace {

using NamedStoredValues = std::array<std::int32_t, CCircuitObj::kStoredValueCount>;

NamedStoredValues NamedStoredOf(const CElectricObj& e)
{
    NamedStoredValues v{};
    for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
        v[static_cast<std::size_t>(i)] = e.GetStoredValue(i);
    return v;
}

class EveryElementNamedInDialog : public EveryElementSchematicControl {
protected:
    // The element names of the palette's library, in its order.
    std::vector<std::string> PaletteElementNames(int library)
    {
        std::vector<std::string> names;
        CCircuitTab* tab = aids->GetElementTab()->GetCircuitTab();
        tab->setCurrentIndex(standard);
        QTreeWidgetItem* item = tab->GetTree(standard)->GetLibraryItem(library);
        for (int i = 0; item && i < item->childCount(); ++i)
            names.push_back(item->child(i)->text(0).toStdString());
        return names;
    }
    int PaletteLibraryCount() { return aids->GetElementTab()->GetCircuitTab()->GetTree(standard)->GetLibraryCount(); }
    // The library's own element of that name, as the palette shows it.
    const CElectricObj* PaletteElement(int library, const std::string& name)
    {
        CCircuitTab* tab = aids->GetElementTab()->GetCircuitTab();
        tab->setCurrentIndex(standard);
        CCircuitTree* tree = tab->GetTree(standard);
        QTreeWidgetItem* item = tree->GetLibraryItem(library);
        for (int i = 0; item && i < item->childCount(); ++i)
            if (item->child(i)->text(0).toStdString() == name) {
                tree->ClickItem(item->child(i));
                return tree->GetCurrentLibrary()->GetAt(tree->GetCurrentLibrary()->GetSelectedIndex());
            }
        return nullptr;
    }
    // Dropped from the palette, then named in its dialog as the teacher names it; what the dialog
    // changed besides the name fails the test.
    CElectricObj* DropAndName(int library, const char* element, int x, int y, const std::string& name)
    {
        CElectricObj* dropped = Drop(library, element, x, y);
        if (!dropped)
            return nullptr;
        const NamedStoredValues before = NamedStoredOf(*dropped);
        if (dropped->GetCategory() == circuit::kCatShape)
            return dropped; // a drawn shape has no name and no dialog
        Answer(dropped, {{elementdlg::kIdName, name}});
        EXPECT_EQ(dropped->GetName(), name) << element;
        EXPECT_EQ(NamedStoredOf(*dropped), before) << element << ": a stored value changed in its dialog";
        return dropped;
    }
    bool AnyTripped() const
    {
        for (CElectricObj* e : view->GetCircuitDocument()->GetObjectTree().GetAllObjects())
            if (e->IsTripped())
                return true;
        return false;
    }
    // The run: the switch closed after two steps, then 25 steps in each of which the watched load
    // draws and nothing is tripped.
    void RunTwentyFiveSteps(CElectricObj* sw, CElectricObj* watched)
    {
        StartRunWithChart();
        Tick(2);
        Click(sw);
        for (int step = 1; step <= 25; ++step) {
            Tick(1);
            ASSERT_FALSE(AnyTripped()) << "step " << step << " after the switch";
            ASSERT_TRUE(watched->IsDrawing()) << watched->GetName() << ", step " << step << " after the switch";
        }
        StopRun();
    }
};

// The fault: a buzzer named "BZ1" in 객체속성 showed the overload cross from the second step after
// its switch while it drew 0.045 A: the dialog had stored its greyed rating fields' 0 A and 0 V.
// The bell too, both standards: sounding 25 steps, no cross, 10 / 220 A on its label.
class NamedBuzzer : public EveryElementNamedInDialog {};

} // namespace

TEST_F(NamedBuzzer, SoundsTwentyFiveStepsWithoutTheOverloadCross)
{
    for (int s : {0, 1})
        for (const char* element : {"BZ", "BL"}) {
            SCOPED_TRACE(std::string(element) + (s ? " (IEC)" : " (KS)"));
            standard = s;
            CElectricObj* sw = NewDrawingWithSwitch();
            CElectricObj* buzzer = Place(kBellLib, element, 200, 90, "BZ1");
            ASSERT_TRUE(sw && buzzer);
            Ladder({{2}});
            StartRunWithChart();
            Tick(2);
            Click(sw);
            for (int step = 1; step <= 25; ++step) {
                Tick(1);
                ASSERT_EQ(buzzer->IsTripped(), 0) << "step " << step << " after the switch";
                ASSERT_EQ(buzzer->GetPowered(), 1) << "step " << step << " after the switch";
                ASSERT_TRUE(ReadsAbout(buzzer->ReadingCurrent(), kBell220, "the buzzer's current")) << "step " << step;
            }
            StopRun();
            EXPECT_EQ(Said(), "");
        }
}

TEST_F(EveryElementNamedInDialog, EveryPaletteElementKeepsItsValuesAndRunsTwentyFiveStepsWithoutTripping)
{
    using namespace circuit;
    int cases = 0;
    for (int s : {0, 1}) {
        standard = s;
        for (int library = 0; library < PaletteLibraryCount(); ++library)
            for (const std::string& name : PaletteElementNames(library)) {
                SCOPED_TRACE(name + (s ? " (IEC)" : " (KS)"));
                ++cases;
                const CElectricObj* original = PaletteElement(library, name);
                ASSERT_NE(original, nullptr);
                const std::int32_t category = original->GetCategory();
                const std::int32_t type = original->GetType();
                const int terminals = original->GetTerminalCount();
                const char* element = name.c_str();
                CElectricObj* sw = nullptr;
                CElectricObj* watched = nullptr;
                // A sensor head draws only while it detects: it stands beside the lamp's circuit.
                const bool sensor = category == kCatCoil && (type == kTypeProximitySwitch || type == kTypePhotoSwitch);
                const bool load = (category == kCatCoil && !sensor) || category == kCatLamp || category == kCatBell ||
                                  category == kCatBuzzer || category == kCatEocr ||
                                  (category == kCatTimer && terminals == 2);
                const bool guard = category == kCatFuse || category == kCatThermalRelay;
                if (category == kCatPlc) {
                    // Its run needs the PLC simulator (refused with a message without it): named only.
                    ASSERT_TRUE(NewDrawing());
                    ASSERT_NE(DropAndName(library, element, 0, 0, "N1"), nullptr);
                    continue;
                }
                if (load) {
                    sw = NewDrawingWithSwitch();
                    watched = DropAndName(library, element, 200, 90, "N1");
                    Ladder({{2}});
                } else if (category == kCatMotor) {
                    ASSERT_TRUE(NewDrawing());
                    if (type == kTypeDcMotor || type == kTypeAcMotor26) {
                        CElectricObj* source = Place(kPowerLib, type == kTypeDcMotor ? "DC24V" : "AC220V", 0, 0, "SRC");
                        ASSERT_NE(source, nullptr);
                        if (type == kTypeDcMotor)
                            Answer(source, {{elementdlg::kIdPresentVoltage, "200"}});
                        sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
                        watched = DropAndName(library, element, 200, 90, "N1");
                        Ladder({{2}});
                    } else {
                        ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
                        sw = Place(kSwitchLib, "KS", 0, 90, "S1");
                        watched = DropAndName(library, element, 0, 180, "N1");
                        if (type == kTypeStarDeltaMotor) {
                            Wire(25, 270, 45, 270);
                            Wire(45, 270, 65, 270);
                        }
                    }
                } else if (guard && terminals == 2) {
                    ASSERT_TRUE(NewDrawing());
                    ASSERT_NE(Place(kPowerLib, "AC220V", 0, 0, "SRC"), nullptr);
                    sw = Place(kSwitchLib, "TS-a", 200, 0, "S1");
                    const std::string guardName = type == kTypeEocr ? "EOCR1" : "G1";
                    ASSERT_NE(DropAndName(library, element, 200, 90, guardName), nullptr);
                    watched = Place(kMotorLib, "IM-1P", 200, 180, "M1");
                    if (type == kTypeEocr) {
                        // Its unit of the same name, supplied beside the motor's branch, closes it.
                        ASSERT_NE(Place(kOutputCoilLib, "EOCR", 400, 0, guardName), nullptr);
                        Ladder({{3}, {1}});
                    } else {
                        Ladder({{3}});
                    }
                } else if (guard) {
                    ASSERT_TRUE(NewDrawing());
                    ASSERT_NE(Place(kPowerLib, "3P380V", 0, 0, "SRC"), nullptr);
                    sw = Place(kSwitchLib, "KS", 0, 90, "S1");
                    ASSERT_NE(DropAndName(library, element, 0, 180, "N1"), nullptr);
                    watched = Place(kMotorLib, "IM-3P", 0, 270, "M1");
                } else {
                    sw = NewDrawingWithSwitch();
                    ASSERT_NE(DropAndName(library, element, 500, 90, "N1"), nullptr);
                    watched = Place(kFuseLampLib, "RL", 200, 90, "L1");
                    Ladder({{2}});
                }
                ASSERT_TRUE(sw && watched);
                RunTwentyFiveSteps(sw, watched);
                EXPECT_EQ(Said(), "");
            }
    }
    // Both palettes hold some 80 elements each.
    EXPECT_GT(cases, 140);
}
