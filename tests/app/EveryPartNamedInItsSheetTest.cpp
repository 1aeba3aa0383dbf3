// Every part of the wiring palette, dragged from the palette of the running program, named in its
// property sheet ("객체속성" on the wiring window, the sheet "요소 속성창") and confirmed with nothing
// else typed: every other value of its record, and every stored value of its internal devices, is
// what it was. Then its standard circuit runs for 25 steps after the switch is closed, and nothing
// in it trips: a lamp, the buzzer or the bell (10 W, 0.045 A on 220 V) as the load behind a toggle
// switch on the single-phase 220 V supply; any other part beside that circuit with a white lamp as
// its load, which lights as it would without it.
#include "tests/app/EveryElementWiringFixture.h"

#include "app/project/CAppRealFrameHost.h"
#include "model/CircuitCodes.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/objects/ui/CObjPropertyPage1.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include <QLineEdit>
#include <QTreeWidgetItemIterator>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using PartDeviceValues = std::vector<std::array<std::int32_t, CCircuitObj::kStoredValueCount>>;

PartDeviceValues DeviceValuesOf(CPartKind& part)
{
    PartDeviceValues values;
    for (ICirDevice* device : part.Devices()) {
        const CCircuitObj* d = &device->GetCircuitObj();
        std::array<std::int32_t, CCircuitObj::kStoredValueCount> v{};
        for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
            v[static_cast<std::size_t>(i)] = d->GetStoredValue(i);
        values.push_back(v);
    }
    return values;
}

class EveryPartNamedInItsSheet : public EveryElementWiring {
protected:
    // The display names of every part the palette offers, in its order.
    std::vector<std::string> PalettePartNames()
    {
        std::vector<std::string> names;
        auto* aids = frame->findChild<CLearningAids*>();
        cRealElementTree* tree = aids ? aids->GetPartTree() : nullptr;
        if (!tree)
            return names;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (cRealElementTree::KindOf(*it) != 0)
                names.push_back((*it)->text(0).toStdString());
        return names;
    }
    // The part named in its sheet, and then nothing selected.
    bool NameInSheet(CPartKind* part, const std::string& name)
    {
        const bool opened = Sheet(part, [&name](CObjPropertySheetDlg& sheet) {
            sheet.Page1().Edit(CObjPropertyPage1::IDC_NAME)->setText(QString::fromStdString(name));
        });
        view->GetCommand().GetSelection().clear();
        return opened;
    }
    bool AnyDeviceTripped()
    {
        for (CObj* o : document->GetTree().Roots())
            if (auto* p = dynamic_cast<CPartKind*>(o))
                for (ICirDevice* d : p->Devices())
                    if (d->GetCircuitObj().IsTripped())
                        return true;
        return false;
    }
    static bool HasDeviceOf(CPartKind& part, std::int32_t category)
    {
        for (ICirDevice* d : part.Devices())
            if (d->GetCircuitObj().GetCategory() == category)
                return true;
        return false;
    }
};

} // namespace

TEST_F(EveryPartNamedInItsSheet, EveryPalettePartKeepsItsValuesAndRunsTwentyFiveStepsWithoutTripping)
{
    const std::vector<std::string> parts = PalettePartNames();
    EXPECT_GT(parts.size(), 60u);
    for (const std::string& name : parts) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(NewDrawing());
        CPartKind* src = Drop(kSingleSupply, CPoint(120, 150), "SRC", kSupply220);
        CPartKind* sw = Drop(kToggle, CPoint(450, 150), "S1");
        ASSERT_TRUE(src && sw);
        const bool signal = name.rfind("표시등", 0) == 0 || name == "부저" || name == "벨";
        CPartKind* part = Drop(name.c_str(), signal ? CPoint(900, 150) : CPoint(700, 600), "P0");
        ASSERT_NE(part, nullptr);

        CObjInfo expected = part->Info();
        expected.SetName("N1");
        const PartDeviceValues devices = DeviceValuesOf(*part);
        ASSERT_TRUE(NameInSheet(part, "N1"));
        EXPECT_TRUE(part->Info() == expected)
            << "max current " << part->Info().GetMaxCurrent() << " (was " << expected.GetMaxCurrent() << "), power "
            << part->Info().GetPower() << " (was " << expected.GetPower() << ")";
        EXPECT_EQ(DeviceValuesOf(*part), devices) << "a device's stored value changed in the sheet";

        // A drawing with the PLC unit runs only with the PLC simulator set up: named only.
        if (HasDeviceOf(*part, circuit::kCatPlc))
            continue;
        CPartKind* load = signal ? part : Drop(kLamp, CPoint(900, 150), "L1");
        ASSERT_NE(load, nullptr);
        ConnectTool();
        Wire(src, 0, 0, sw, 0, 1);
        Wire(sw, 0, 0, load, 0, 0);
        Wire(load, 0, 1, src, 0, 1);
        StartRunWithChart();
        Tick(2);
        Operate(sw, 1, CPartKind::kMousePress);
        Operate(sw, 1, CPartKind::kMouseRelease);
        for (int step = 1; step <= 25; ++step) {
            Tick(1);
            ASSERT_FALSE(AnyDeviceTripped()) << "step " << step << " after the switch";
            ASSERT_EQ(load->GetState(), 2) << "step " << step << ": on, not damaged (0)";
        }
        EXPECT_EQ(Label(load, false), "0.05A");
        StopRun();
        EXPECT_EQ(Said(), "");
    }
}
