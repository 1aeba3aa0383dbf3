// The trip point, power and voltage of every protective device and motor, as the teacher types them
// into its dialog (5.79 A, 441 V, 2,201 W: a trip point to the hundredth and values no palette
// element carries), survive every path they take in the running program, in both editors: the
// dialog opened again and confirmed unchanged, undo and redo of the edit, copy and paste, and the
// file saved and opened again. Where the dialog greys a field for the element, the palette's value
// is the one that travels.
#include "tests/app/EveryElementSchematicFixture.h"
#include "tests/app/EveryElementWiringFixture.h"

#include "app/project/CAppRealFrameHost.h"
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitObjectTree.h"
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

using TravelStoredValues = std::array<std::int32_t, CCircuitObj::kStoredValueCount>;

TravelStoredValues TravelStoredOf(const CCircuitObj& e)
{
    TravelStoredValues v{};
    for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
        v[static_cast<std::size_t>(i)] = e.GetStoredValue(i);
    return v;
}

class SchematicValuesTravelWhole : public EveryElementSchematic {
protected:
    // The drawing's saved copy opened again in its own window; the view is that window's.
    bool SaveAndReopen(const std::string& path)
    {
        if (!view->GetCircuitDocument()->OnSaveDocument(path))
            return false;
        for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
            prompt->QueueAnswer(PromptAnswer::no);
        frame->GetMdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        prompt->Clear();
        frame->OpenByExtension(path);
        CFrameBase* child = frame->GetActiveChild();
        view = child ? dynamic_cast<CCircuitView*>(child->GetActiveView()) : nullptr;
        return view != nullptr;
    }
    std::vector<CElectricObj*> OfCategory(std::int32_t category) const
    {
        std::vector<CElectricObj*> found;
        for (CElectricObj* e : view->GetCircuitDocument()->GetObjectTree().GetRoots())
            if (e->GetCategory() == category)
                found.push_back(e);
        return found;
    }
    QTemporaryDir files;
};

class WiringValuesTravelWhole : public EveryElementWiring {
protected:
    void Select(CPartKind* part)
    {
        view->GetCommand().GetSelection().clear();
        if (part)
            view->GetCommand().GetSelection().push_back(part);
    }
    std::vector<CPartKind*> Named(const std::string& name) const
    {
        std::vector<CPartKind*> found;
        for (CObj* o : document->GetTree().Roots())
            if (auto* p = dynamic_cast<CPartKind*>(o); p && p->Info().GetName() == name)
                found.push_back(p);
        return found;
    }
    CPartKind* OnlyPart() const
    {
        CPartKind* only = nullptr;
        for (CObj* o : document->GetTree().Roots())
            if (auto* p = dynamic_cast<CPartKind*>(o)) {
                if (only)
                    return nullptr;
                only = p;
            }
        return only;
    }
    // The record and the stored values of every internal device.
    struct Carried {
        CObjInfo info;
        std::vector<TravelStoredValues> devices;
    };
    static Carried CarriedBy(CPartKind& part)
    {
        Carried c{part.Info(), {}};
        for (ICirDevice* d : part.Devices())
            c.devices.push_back(TravelStoredOf(d->GetCircuitObj()));
        return c;
    }
    static ::testing::AssertionResult Same(const Carried& a, const Carried& b)
    {
        if (!(a.info == b.info))
            return ::testing::AssertionFailure()
                   << "record: max current " << a.info.GetMaxCurrent() << " / " << b.info.GetMaxCurrent()
                   << ", max voltage " << a.info.GetMaxVoltage() << " / " << b.info.GetMaxVoltage() << ", power "
                   << a.info.GetPower() << " / " << b.info.GetPower();
        if (a.devices != b.devices)
            return ::testing::AssertionFailure() << "a device's stored values differ";
        return ::testing::AssertionSuccess();
    }
    QTemporaryDir files;
};

} // namespace

TEST_F(SchematicValuesTravelWhole, TripPointPowerAndVoltageOfEveryGuardAndMotorSurviveEveryPath)
{
    using namespace circuit;
    struct Case {
        int library;
        const char* element;
    };
    const Case cases[] = {
        {kFuseLampLib, "F"},      {kFuseLampLib, "F-10A"}, {kFuseLampLib, "F3"}, {kOutputCoilLib, "THR"},
        {kOutputCoilLib, "EOCR"}, {kContactLib, "EOCR-a"}, {kSwitchLib, "MCCB"}, {kSwitchLib, "ELCB"},
        {kMotorLib, "DCM"},       {kMotorLib, "IM-1P"},    {kMotorLib, "IM-3P"}, {kMotorLib, "IM-3P-R"},
        {kMotorLib, "IM-YD"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(NewDrawing());
        CElectricObj* e = Place(c.library, c.element, 0, 0, "G1");
        ASSERT_NE(e, nullptr);
        const TravelStoredValues palette = TravelStoredOf(*e);
        const std::int64_t paletteTrip = e->GetMaxCurrentHundredths();
        const std::int32_t cat = e->GetCategory();
        const bool rated = cat == kCatFuse || cat == kCatCoil || cat == kCatLamp || cat == kCatMotor ||
                           cat == kCatThermalRelay || cat == kCatSpecialRelay || cat == kCatEocr;
        const bool powered = rated && cat != kCatFuse;

        // Typed by the teacher.
        Answer(
            e,
            {{elementdlg::kIdMaxCurrent, "5.79"}, {elementdlg::kIdMaxVoltage, "441"}, {elementdlg::kIdPower, "2201"}});
        const TravelStoredValues set = TravelStoredOf(*e);
        EXPECT_EQ(e->GetMaxCurrentHundredths(), rated ? 579 : paletteTrip);
        EXPECT_EQ(e->GetMaxVoltage(), rated ? 441 : palette[CCircuitObj::kMaxVoltage]);
        EXPECT_EQ(e->GetPower(), powered ? 2201 : palette[CCircuitObj::kPower]);
        if (!rated) {
            EXPECT_EQ(set, palette) << "a greyed field changed";
        }

        // The dialog opened again and confirmed as it shows them.
        Answer(e, {});
        EXPECT_EQ(TravelStoredOf(*e), set) << "dialog";

        // Undo and redo of the typing.
        if (rated) {
            ASSERT_TRUE(view->OnCmdMsg(ZarvoCmd::EditUndo));
            EXPECT_EQ(TravelStoredOf(*e), palette) << "undo";
            ASSERT_TRUE(view->OnCmdMsg(ZarvoCmd::EditRedo));
            EXPECT_EQ(TravelStoredOf(*e), set) << "redo";
        }

        // Copy and paste: the copy is the drawing's last root.
        view->Select(e, false);
        ASSERT_TRUE(view->OnCmdMsg(ZarvoCmd::EditCopy));
        ASSERT_TRUE(view->OnCmdMsg(ZarvoCmd::EditPaste));
        CElectricObj* pasted = view->GetCircuitDocument()->GetObjectTree().GetLastRoot();
        ASSERT_TRUE(pasted && pasted != e);
        EXPECT_EQ(TravelStoredOf(*pasted), set) << "pasted";

        // The file, saved and opened again: the element and its pasted copy.
        const std::string path = files.filePath(QString("g%1.CPG").arg(n++)).toStdString();
        ASSERT_TRUE(SaveAndReopen(path));
        // The element and its copy (a paste leaves the copy unnamed).
        const std::vector<CElectricObj*> reopened = OfCategory(cat);
        ASSERT_EQ(reopened.size(), 2u);
        for (CElectricObj* r : reopened)
            EXPECT_EQ(TravelStoredOf(*r), set) << "saved and opened again";
    }
}

TEST_F(WiringValuesTravelWhole, TripPointPowerAndVoltageOfEveryGuardAndMotorSurviveEveryPath)
{
    using namespace circuit;
    // Every palette part with a fuse, a motor, a thermal relay, an EOCR or a breaker inside.
    std::vector<std::string> parts;
    {
        auto* aids = frame->findChild<CLearningAids*>();
        cRealElementTree* tree = aids ? aids->GetPartTree() : nullptr;
        ASSERT_NE(tree, nullptr);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (cRealElementTree::KindOf(*it) != 0)
                parts.push_back((*it)->text(0).toStdString());
    }
    int n = 0, guards = 0;
    for (const std::string& name : parts) {
        ASSERT_TRUE(NewDrawing());
        CPartKind* part = Drop(name.c_str(), CPoint(500, 400), "G1");
        ASSERT_NE(part, nullptr) << name;
        bool guard = false;
        for (ICirDevice* device : part->Devices()) {
            const CCircuitObj* d = &device->GetCircuitObj();
            const std::int32_t cat = d->GetCategory();
            guard = guard || cat == kCatFuse || cat == kCatMotor || cat == kCatThermalRelay || cat == kCatEocr ||
                    d->GetType() == kTypeMccb || d->GetType() == kTypeElcb;
        }
        if (!guard)
            continue;
        SCOPED_TRACE(name);
        ++guards;
        const Carried palette = CarriedBy(*part);

        // Typed by the teacher.
        ASSERT_TRUE(Sheet(part, [](CObjPropertySheetDlg& sheet) {
            sheet.Page1().Edit(CObjPropertyPage1::IDC_MAX_CURRENT)->setText("5.79");
            sheet.Page1().Edit(CObjPropertyPage1::IDC_MAX_VOLTAGE)->setText("441");
            sheet.Page1().Edit(CObjPropertyPage1::IDC_POWER)->setText("2201");
        }));
        const Carried set = CarriedBy(*part);
        EXPECT_EQ(set.info.GetMaxCurrent(), double(5.79f));
        EXPECT_EQ(set.info.GetMaxVoltage(), 441.0);
        EXPECT_EQ(set.info.GetPower(), 2201.0);
        // Every device of the part, which the run checks against them, holds them too: the trip
        // point to the hundredth.
        for (ICirDevice* device : part->Devices()) {
            const CCircuitObj& d = device->GetCircuitObj();
            EXPECT_EQ(d.GetMaxCurrentHundredths(), 579) << "category " << d.GetCategory();
            EXPECT_EQ(d.GetMaxVoltage(), 441) << "category " << d.GetCategory();
            EXPECT_EQ(d.GetPower(), 2201) << "category " << d.GetCategory();
        }

        // The sheet opened again and confirmed as it shows them.
        ASSERT_TRUE(Sheet(part, [](CObjPropertySheetDlg&) {}));
        EXPECT_TRUE(Same(CarriedBy(*part), set)) << "sheet";

        // Undo and redo of the typing (a snapshot comes back: the part is found again by name).
        // The palette's name came back as well: the fixture named the part outside the history.
        ASSERT_TRUE(window->OnCmdMsg(CRealFrame::kCmdUndo));
        ASSERT_NE(OnlyPart(), nullptr);
        Carried undone = CarriedBy(*OnlyPart());
        undone.info.SetName("G1");
        EXPECT_TRUE(Same(undone, palette)) << "undo";
        ASSERT_TRUE(window->OnCmdMsg(CRealFrame::kCmdRedo));
        part = OnlyPart();
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(Same(CarriedBy(*part), set)) << "redo";

        // Copy and paste.
        Select(part);
        ASSERT_TRUE(window->OnCmdMsg(CRealFrame::kCmdCopy));
        ASSERT_TRUE(window->OnCmdMsg(CRealFrame::kCmdPaste));
        const std::vector<CPartKind*> both = Named("G1");
        ASSERT_EQ(both.size(), 2u);
        for (CPartKind* p : both)
            EXPECT_TRUE(Same(CarriedBy(*p), set)) << "pasted";

        // The file, saved and opened again.
        const std::string path = files.filePath(QString("g%1.RPG").arg(n++)).toStdString();
        ASSERT_TRUE(document->OnSaveDocument(path));
        for (std::size_t k = frame->GetMdiArea()->subWindowList().size(); k > 0; --k)
            prompt->QueueAnswer(PromptAnswer::no);
        frame->GetMdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        prompt->Clear();
        frame->OpenByExtension(path);
        window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        ASSERT_NE(window, nullptr);
        view = window->GetView();
        document = window->GetDocument();
        const std::vector<CPartKind*> reopened = Named("G1");
        ASSERT_EQ(reopened.size(), 2u);
        for (CPartKind* p : reopened)
            EXPECT_TRUE(Same(CarriedBy(*p), set)) << "saved and opened again";
    }
    EXPECT_GT(guards, 15);
}
