// The kind of every element on its way through the parts list: the schematic's elements of both
// symbol standards go into a project's parts list, whose pane shows each row's type (타입) and offers
// the wiring parts of that type (종류) from the part catalogue; the kind chosen goes through the
// project's workbook to the wiring window's "파트리스트 열기", which makes the wiring part.
//
// One table below names every family of elements: the type codes the libraries give them, the type
// text the parts list shows for those codes, the library elements that carry them, and the wiring
// part kinds of that family. The test walks the three real tables against it and so against each
// other: the libraries' elements (each element in exactly one family, under its family's code), the
// catalogue (each code's text and exactly the family's kinds offered, no code without a family), and
// the part kinds table (each kind in one family, holding a device of the family's sort, and for the
// sources and motors, whose phases are what they are, the element's lines and whether it takes
// direct or alternating current).
#include "tests/app/project/PartsListBench.h"

#include "app/CDocumentGroups.h"
#include "app/partlist/cPartListView.h"
#include "model/CElectricObj.h"
#include "model/CElementLibrary.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "schematic/CPartRecord.h"
#include "schematic/commands/CUndoManager.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/PartDisplayNames.h"
#include "wiring/parts/PartKindTable.h"

#include <QComboBox>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QScreen>
#include <QTableWidget>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One family of elements and wiring parts. `lines` is the number of supply lines the element takes
// (its terminals), checked for the sources and motors only (0 elsewhere): a supply and a motor are
// their phases.
struct SKindFamily {
    const char* typeText;
    std::vector<std::int32_t> codes;
    std::vector<const char*> elements; // the same names in both standards
    std::vector<int> kinds;
    std::int32_t deviceCategory; // every kind holds a device of this category
    int lines;
};

// Worked out from the libraries' drawings and the wiring parts' pictures: a three-phase motor (IM-3P,
// and IM-3P-R, the same motor drawn wired for reverse) is the four-terminal U V W E motor; the
// single-phase motor may be the plain one or the capacitor motor, both fed by two lines; the
// three-pole breakers, knife switch and fuses are also drawn for single-phase lines, so their
// two-pole forms are offered beside the three-pole ones.
const std::vector<SKindFamily> kFamilies = {
    {"DC 전원", {0}, {"DC24V", "DC12V"}, {1}, circuit::kCatSource, 2},
    {"AC 전원(단상 2선식)", {1}, {"AC220V", "AC110V"}, {2, 3, 4}, circuit::kCatSource, 2},
    {"AC 전원(단상 3선식)", {2}, {"1P3W220V"}, {5, 6, 7, 8, 9}, circuit::kCatSource, 3},
    {"AC 전원(3상 3선식)", {3}, {"3P380V"}, {10}, circuit::kCatSource, 3},
    {"AC 전원(3상 4선식)", {4}, {"3P4W380V"}, {11, 12}, circuit::kCatSource, 4},
    {"유지형스위치", {5}, {"TS-a", "TS-b", "TS-c"}, {13, 14, 15, 16, 17, 18, 19, 21}, circuit::kCatSwitch, 0},
    {"누름스위치", {6}, {"PB-a", "PB-b"}, {20, 22, 23, 24}, circuit::kCatSwitch, 0},
    {"리밋스위치", {7}, {"LS-a", "LS-b"}, {25, 26, 27}, circuit::kCatSwitch, 0},
    {"조작잔류스위치", {8}, {"RS-a", "RS-b", "RS-c"}, {28}, circuit::kCatSwitch, 0},
    {"나이프스위치", {9}, {"KS"}, {29, 30}, circuit::kCatSwitch, 0},
    {"근접스위치", {10}, {"PRS"}, {31}, circuit::kCatCoil, 0},
    {"광전자스위치", {11}, {"PHS"}, {32}, circuit::kCatCoil, 0},
    {"배선용차단기", {12}, {"MCCB"}, {33, 34}, circuit::kCatSwitch, 0},
    {"누전차단기", {13}, {"ELCB"}, {35, 36}, circuit::kCatSwitch, 0},
    {"퓨즈", {14}, {"F", "F-10A", "F3"}, {37, 38, 39, 40}, circuit::kCatFuse, 0},
    {"EOCR", {15}, {"EOCR", "EOCR-a"}, {41, 42}, circuit::kCatEocr, 0},
    {"전자접촉기", {16}, {"MC", "MC-3P"}, {43, 44, 46, 47}, circuit::kCatCoil, 0},
    {"열동과전류계전기", {17}, {"THR", "THR-a", "THR-b"}, {45}, circuit::kCatThermalRelay, 0},
    {"계전기", {18}, {"R", "X", "a", "b", "c", "PRS-a", "PRS-b"}, {48, 49, 50, 51, 52}, circuit::kCatCoil, 0},
    {"온딜레이타이머", {19}, {"T-ON", "T-a", "T-b"}, {53}, circuit::kCatTimer, 0},
    {"오프딜레이타이머", {20}, {"T-OFF", "TOFF-a", "TOFF-b"}, {54}, circuit::kCatTimer, 0},
    {"플리커타이머", {21}, {"FLK", "FLK-a"}, {55}, circuit::kCatTimer, 0},
    {"카운터", {22}, {"CNT", "CNT-a", "CNT-b"}, {56}, circuit::kCatCounter, 0},
    {"플로트리스계전기", {23}, {"FLS"}, {57}, circuit::kCatSpecialRelay, 0},
    {"온도계전기", {24}, {"TR"}, {59}, circuit::kCatSpecialRelay, 0},
    {"DC 전동기", {25}, {"DCM"}, {61}, circuit::kCatMotor, 2},
    {"AC 단상 전동기", {26}, {"IM-1P"}, {62, 63}, circuit::kCatMotor, 2},
    {"AC 3상 전동기", {27, 28}, {"IM-3P", "IM-3P-R"}, {64}, circuit::kCatMotor, 3},
    {"AC 3상 전동기(스타델타)", {29}, {"IM-YD"}, {65}, circuit::kCatMotor, 6},
    {"표시등", {30}, {"RL", "GL", "YL", "WL", "OL"}, {66, 67, 68, 69, 70}, circuit::kCatLamp, 0},
    {"부저", {31}, {"BZ"}, {71}, circuit::kCatBuzzer, 0},
    {"벨", {32}, {"BL"}, {72}, circuit::kCatBell, 0},
    {"PLC", {33}, {"PLC"}, {73}, circuit::kCatPlc, 0},
    {"SR계전기", {34}, {"SR"}, {74}, circuit::kCatSpecialRelay, 0},
    {"단자대", {35}, {"TB1", "TB2", "TB3", "TB-H"}, {75, 76, 77, 78, 79}, circuit::kCatTerminalBlock, 0},
    {"플로트리스 센서", {36}, {"LEVEL"}, {58}, circuit::kCatSwitch, 0},
    {"온도센서", {37}, {"TEMP"}, {60}, circuit::kCatSwitch, 0},
};

// Elements with no wiring part at all (meters, coils and transformers of the drawing): they stay
// out of the parts list, as the drawn shapes do.
const std::set<std::string> kNoWiringPart = {"L", "TR-1P", "CT", "A", "V"};

const SKindFamily* FamilyOfElement(const std::string& element)
{
    for (const SKindFamily& f : kFamilies)
        for (const char* e : f.elements)
            if (element == e)
                return &f;
    return nullptr;
}

// The supply lines a wiring part's source or motor takes: a source's terminals; a motor's but its
// earth E, the last terminal of every motor, and for the capacitor motor (U1 U2 Z1 Z2 E) the two
// lines of its main winding, which feed the auxiliary one.
int KindLinesOf(const SPartDeviceRow& device)
{
    const int terminals = static_cast<int>(device.terminals.size());
    if (device.category != circuit::kCatMotor)
        return terminals;
    return terminals == 5 ? 2 : terminals - 1;
}

class PartsListKinds : public PartsListBench {
protected:
    // For looking at it in the program: ZARVO_KEEP_DRAWING saves the main window's picture while
    // the run goes on, and ZARVO_HOLD_SECONDS keeps the window up that long for a screenshot.
    void KeepRunningDrawing(const char* suffix = "")
    {
        const char* keep = std::getenv("ZARVO_KEEP_DRAWING");
        if (!keep)
            return;
        window->showMaximized();
        if (QWidget* chart = frame->GetChart().GetWindow())
            chart->hide(); // the timing chart's window, over the drawing
        // The pane's replaced drop-downs go as the program's event loop lets them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        frame->grab().save(QString::fromLocal8Bit(keep).replace(".png", QString(suffix) + ".png"));
        QElapsedTimer held;
        held.start();
        const char* hold = std::getenv("ZARVO_HOLD_SECONDS");
        while (hold && held.elapsed() < 1000 * std::atoi(hold))
            QApplication::processEvents(QEventLoop::AllEvents, 100);
    }

    // For looking at it in the program: with ZARVO_KEEP_DRAWING, the list as 파트리스트 생성 leaves it
    // is saved beside the drawing's picture ("-list" and the suffix), its pane widened to show every
    // column and THR1's ratings in its row's tip.
    void KeepListShown(const char* suffix = "")
    {
        const char* keep = std::getenv("ZARVO_KEEP_DRAWING");
        if (!keep)
            return;
        frame->showMaximized();
        QDockWidget* dock = nullptr;
        for (QWidget* w = &pane(); w && !dock; w = w->parentWidget())
            dock = qobject_cast<QDockWidget*>(w);
        const int width = dock ? dock->width() : 0;
        if (dock)
            frame->resizeDocks({dock}, {460}, Qt::Horizontal);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        // THR1's ratings, as its row's tip shows them to the pointer.
        QTableWidget* list = pane().GetList();
        if (const QTableWidgetItem* item = list->item(RowOf("THR1"), 1)) {
            const QRect cell = list->visualItemRect(item);
            QToolTip::showText(list->viewport()->mapToGlobal(cell.center()), item->toolTip(), list->viewport());
            // Up long enough to be seen, and ZARVO_HOLD_SECONDS for a screenshot.
            const char* hold = std::getenv("ZARVO_HOLD_SECONDS");
            const int wait = std::max(500, hold ? 1000 * std::atoi(hold) : 0);
            QElapsedTimer shown;
            shown.start();
            while (shown.elapsed() < wait)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (QScreen* screen = frame->screen())
            screen->grabWindow(0).save(
                QString::fromLocal8Bit(keep).replace(".png", QString("-list%1.png").arg(suffix)));
        QToolTip::hideText();
        if (dock)
            frame->resizeDocks({dock}, {width}, Qt::Horizontal);
    }
    // The forward/reverse starter's parts of a wiring window, by their names in the lesson.
    struct SForwardReverse {
        CPartKind *ctl, *src, *mccb, *mcf, *mcr, *thr, *m1, *pb0, *pbf, *pbr, *rl, *gl;
    };
    // The parts laid out and wired as the lesson's schematic draws them: the breaker, MCF's and
    // MCR's main contacts (MCR's with R and T swapped), THR1's heaters to the motor; on the 220 V
    // control supply THR1's 95-96, the stop button, each start button held by its contactor's 43-44
    // and interlocked by the other's 31-32, each coil with its pilot lamp (RL forward, GL reverse)
    // across it. Current and voltage labels on.
    SForwardReverse WireForwardReverse(const std::map<std::string, CPartKind*>& made)
    {
        const SForwardReverse p{made.at("CTL"), made.at("SRC"),  made.at("MCCB1"), made.at("MCF"),
                                made.at("MCR"), made.at("THR1"), made.at("M1"),    made.at("PB0"),
                                made.at("PBF"), made.at("PBR"),  made.at("RL"),    made.at("GL")};
        // The main circuit down the left, the control circuit on the right.
        const std::pair<CPartKind*, CPoint> places[] = {
            {p.src, CPoint(200, 60)},  {p.mccb, CPoint(200, 235)}, {p.mcf, CPoint(120, 460)}, {p.mcr, CPoint(340, 460)},
            {p.thr, CPoint(230, 650)}, {p.m1, CPoint(330, 900)},   {p.ctl, CPoint(760, 60)},  {p.pb0, CPoint(760, 230)},
            {p.pbf, CPoint(660, 420)}, {p.pbr, CPoint(880, 420)},  {p.rl, CPoint(560, 200)},  {p.gl, CPoint(650, 200)}};
        for (const auto& [part, centre] : places)
            Arrange(part, centre);
        ConnectTool();
        document->GetTree().ShowCurrentLabels(1);
        document->GetTree().ShowVoltageLabels(1);
        // Devices of the parts: the contactor's main poles 0, 43-44 1, 31-32 2, coil 3; the thermal
        // relay's heaters 0 and 95-96 1; the push button's b contact 0 and a contact 1.
        for (int pole = 0; pole < 3; ++pole) {
            Wire(p.src, 0, pole, p.mccb, pole, 0);
            Wire(p.mccb, pole, 1, p.mcf, 0, pole);
            Wire(p.mccb, pole, 1, p.mcr, 0, 2 - pole); // R and T swapped for reverse
            Wire(p.mcf, 0, pole + 3, p.thr, 0, pole);
            Wire(p.mcr, 0, pole + 3, p.thr, 0, pole);
            Wire(p.thr, 0, pole + 3, p.m1, 0, pole);
        }
        Wire(p.ctl, 0, 0, p.thr, 1, 0);
        Wire(p.thr, 1, 1, p.pb0, 0, 0);
        Wire(p.pb0, 0, 1, p.pbf, 1, 0);
        Wire(p.pb0, 0, 1, p.pbr, 1, 0);
        // Forward: PBF held by MCF's 43-44, through MCR's 31-32 to MCF's coil; reverse the other way.
        for (auto [start, own, other] : {std::tuple{p.pbf, p.mcf, p.mcr}, std::tuple{p.pbr, p.mcr, p.mcf}}) {
            Wire(start, 1, 0, own, 1, 0);
            Wire(start, 1, 1, own, 1, 1);
            Wire(start, 1, 1, other, 2, 0);
            Wire(other, 2, 1, own, 3, 0);
            Wire(own, 3, 1, p.ctl, 0, 1);
        }
        // Each pilot lamp across its contactor's coil.
        for (auto [lamp, contactor] : {std::pair{p.rl, p.mcf}, std::pair{p.gl, p.mcr}}) {
            Wire(lamp, 0, 0, contactor, 3, 0);
            Wire(lamp, 0, 1, contactor, 3, 1);
        }
        return p;
    }
    // A button pressed and released, as the learner clicks it, the run going on.
    void Press(CPartKind* button)
    {
        Operate(button, 1, CPartKind::kMousePress);
        Tick(2);
        Operate(button, 1, CPartKind::kMouseRelease);
        Tick(3);
    }
    // A run started and MCCB1 switched on by its lever.
    void StartWithBreakerOn(const SForwardReverse& p)
    {
        StartRunWithChart();
        Operate(p.mccb, 2, CPartKind::kMousePress);
        Operate(p.mccb, 2, CPartKind::kMouseRelease);
        Tick(2);
    }
    // The ratings the row shows over it.
    std::string RatingsShown(const std::string& name)
    {
        const int row = RowOf(name);
        const QTableWidgetItem* item = row >= 0 ? pane().GetList()->item(row, 1) : nullptr;
        return item ? item->toolTip().toStdString() : "<no row>";
    }
    // The text of the row's 종류 cell.
    std::string KindShown(const std::string& name)
    {
        const int row = RowOf(name);
        const QTableWidgetItem* item = row >= 0 ? pane().GetList()->item(row, cPartListView::kKindColumn) : nullptr;
        return item ? item->text().toStdString() : "<no row>";
    }

    // The element of that exact name in the standard's palette.
    static CElectricObj* PaletteElement(bool iec, const std::string& name)
    {
        for (const std::string& file : iec ? kKindsIecLibraries : kKindsKsLibraries) {
            CElementLibrary& library = libtest::Library(file);
            for (int i = 0; i < library.GetCount(); ++i)
                if (library.GetAt(i)->GetName() == name)
                    return library.GetAt(i);
        }
        return nullptr;
    }
    // The record's kind text and ratings, all the list takes from an element (its place aside).
    static std::string RecordText(const CPartRecord& r)
    {
        return r.m_strTexts[CPartRecord::textKind] + " " + std::to_string(r.GetMaxCurrentHundredths()) + "/100A " +
               std::to_string(r.m_nValues[CPartRecord::valueMaxVoltage]) + "V " +
               std::to_string(r.m_nValues[CPartRecord::valuePower]) + "W set " +
               std::to_string(r.m_nValues[CPartRecord::valueSetValue]) + " supply " +
               std::to_string(r.m_nValues[CPartRecord::valuePresentVoltage]) + "V";
    }
    static std::string ElementText(const std::string& typeText, const CElectricObj& e)
    {
        return typeText + " " + std::to_string(e.GetMaxCurrentHundredths()) + "/100A " +
               std::to_string(e.GetMaxVoltage()) + "V " + std::to_string(e.GetPower()) + "W set " +
               std::to_string(e.GetSetValue()) + " supply " + std::to_string(e.GetPresentVoltage()) + "V";
    }
};

std::vector<std::string> KindsSorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

// Every element of both palettes through the parts list: its row shows its family's type, its kind
// cell offers exactly its family's wiring parts, and the part the wiring window makes from the row
// is of that family, with the element's ratings.
TEST_F(PartsListKinds, EveryElementOfBothStandardsGoesIntoThePartsListAsItsOwnFamily)
{
    // The tables against each other first: every wiring part kind is of exactly one family.
    for (const SPartKindRow& row : AllPartKindRows()) {
        int families = 0;
        for (const SKindFamily& f : kFamilies)
            families += static_cast<int>(std::count(f.kinds.begin(), f.kinds.end(), row.kind));
        EXPECT_EQ(families, 1) << "kind " << row.kind << " " << row.displayName;
    }
    EXPECT_EQ(AllPartKindRows().size(), static_cast<std::size_t>(kPartKindCount));

    const std::vector<SListedElement> elements = EveryLibraryElement();
    ASSERT_GT(elements.size(), 100u);
    ASSERT_TRUE(BuildPartsList("가족", elements));

    // Every type code of the catalogue is a family's, under the family's text.
    std::map<std::int32_t, std::string> expectedCatalogue;
    for (const SKindFamily& f : kFamilies)
        for (std::int32_t code : f.codes)
            expectedCatalogue[code] = f.typeText;
    const CPartCatalogue& catalogue = frame->GetDocumentGroups().m_circuits.GetCatalogue();
    const std::map<std::int32_t, std::string> shown(catalogue.begin(), catalogue.end());
    EXPECT_EQ(shown, expectedCatalogue);

    std::map<std::string, const SKindFamily*> familyOfPart;
    int listed = 0;
    for (const SListedElement& e : elements) {
        const std::string name = e.element->GetName();
        SCOPED_TRACE(e.partName);
        const SKindFamily* family = FamilyOfElement(name);
        if (kNoWiringPart.count(name)) {
            EXPECT_EQ(family, nullptr);
            EXPECT_EQ(parts().count(e.partName), 0u) << "an element without a wiring part is listed";
            continue;
        }
        if (!family) {
            ADD_FAILURE() << "an element of no family";
            continue;
        }
        ++listed;
        familyOfPart[e.partName] = family;
        EXPECT_NE(std::find(family->codes.begin(), family->codes.end(), e.element->GetType()), family->codes.end())
            << "type code " << e.element->GetType();
        if (parts().count(e.partName) != 1) {
            ADD_FAILURE() << "not in the parts list";
            continue;
        }

        // The record, and the pane's row: the family's type text.
        const CPartRecord& record = *parts().at(e.partName);
        EXPECT_EQ(record.m_strTexts[CPartRecord::textKind], family->typeText);
        EXPECT_EQ(TypeShown(e.partName), family->typeText);
        EXPECT_EQ(record.GetMaxCurrentHundredths(), e.element->GetMaxCurrentHundredths());
        EXPECT_EQ(record.m_nValues[CPartRecord::valueMaxVoltage], e.element->GetMaxVoltage());
        EXPECT_EQ(record.m_nValues[CPartRecord::valuePower], e.element->GetPower());

        // The kinds offered: the family's, each once.
        const std::vector<std::string> offered = KindsOffered(e.partName);
        std::vector<std::string> expected;
        for (int kind : family->kinds)
            expected.push_back(std::string(PartDisplayName(kind)));
        EXPECT_EQ(KindsSorted(offered), KindsSorted(expected));

        // Each offered kind is a part of the family: a device of its sort, and a source's or a
        // motor's lines and current.
        for (const std::string& text : offered) {
            const SPartKindRow* row = FindPartKindRow(PartKindByDisplayName(text));
            if (!row) {
                ADD_FAILURE() << text << " is no wiring part";
                continue;
            }
            const SPartDeviceRow* device = nullptr;
            for (const SPartDeviceRow& d : row->devices)
                if (d.category == family->deviceCategory && !device)
                    device = &d;
            if (!device) {
                ADD_FAILURE() << text << " holds no device of category " << family->deviceCategory;
                continue;
            }
            if (family->lines == 0)
                continue;
            EXPECT_EQ(e.element->GetTerminalCount(), family->lines) << "the element's lines";
            EXPECT_EQ(KindLinesOf(*device), family->lines) << text << ": its lines";
            const bool dcElement =
                e.element->GetType() == circuit::kTypeDcSource || e.element->GetType() == circuit::kTypeDcMotor;
            const bool dcPart = device->type == circuit::kTypeDcSource || device->type == circuit::kTypeDcMotor;
            EXPECT_EQ(dcPart, dcElement) << text << ": direct or alternating current";
            if (family->deviceCategory == circuit::kCatSource) {
                EXPECT_EQ(device->type, e.element->GetType()) << text << ": the source's phases";
            }
        }
    }
    EXPECT_EQ(parts().size(), static_cast<std::size_t>(listed)) << "rows of no element";

    // Every row given a kind of its family, the first offered in the KS drawing and the last in the
    // IEC one, so both ends of each family's list travel; then the workbook into the wiring window.
    for (const auto& [partName, family] : familyOfPart) {
        const std::vector<std::string> offered = KindsOffered(partName);
        ASSERT_FALSE(offered.empty()) << partName;
        ASSERT_TRUE(Choose(partName, partName.rfind("KS_", 0) == 0 ? offered.front() : offered.back())) << partName;
    }
    const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
    ASSERT_EQ(made.size(), familyOfPart.size());
    for (const SListedElement& e : elements) {
        auto family = familyOfPart.find(e.partName);
        if (family == familyOfPart.end())
            continue;
        SCOPED_TRACE(e.partName);
        ASSERT_EQ(made.count(e.partName), 1u);
        CPartKind* part = made.at(e.partName);
        const std::vector<int>& kinds = family->second->kinds;
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), part->GetKind()), kinds.end()) << "kind " << part->GetKind();
        EXPECT_EQ(std::llround(part->Info().GetMaxCurrent() * 100.0), e.element->GetMaxCurrentHundredths());
        EXPECT_EQ(part->Info().GetMaxVoltage(), double(e.element->GetMaxVoltage()));
        EXPECT_EQ(part->Info().GetPower(), double(e.element->GetPower()));
    }
}

// Every motor of both palettes, with its supply and its switch, through the parts list into the
// wiring window, wired there as its standard circuit is and run: each runs once its switch is
// closed and reads what the element read in the schematic (the schematic's every-element table
// reads the same circuits), drawn alone and after an a contact that follows it by name: its power
// over the supply's voltage, 750 W on the DC supply set to 200 V
// 3.75 A, 750 W on 220 V 3.41 A, 2,200 W on 380 V 5.79 A, the star-delta motor's 5,500 W in star
// a third of 5500 / 380: 4.82 A.
TEST_F(PartsListKinds, EveryMotorOfBothStandardsRunsFromThePartsListAsItRanInTheSchematic)
{
    struct Case {
        const char* motor;
        const char* supply; // the element
        std::int32_t volts; // the supply's
        const char* switchElement;
        double amperes;
    };
    const Case cases[] = {
        {"DCM", "DC24V", 200, "TS-a", 750.0 / 200.0},           {"IM-1P", "AC220V", 220, "TS-a", 750.0 / 220.0},
        {"IM-3P", "3P380V", 380, "MCCB", 2200.0 / 380.0},       {"IM-3P-R", "3P380V", 380, "MCCB", 2200.0 / 380.0},
        {"IM-YD", "3P380V", 380, "MCCB", 5500.0 / 380.0 / 3.0},
    };
    int n = 0;
    for (const bool iec : {false, true})
        for (const bool contactFirst : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(iec ? "IEC " : "KS ") + c.motor + (contactFirst ? " after its contact" : ""));
                const std::string motorLib = iec ? "MOTORIEC.LIB" : "MOTORKS.LIB";
                const std::string powerLib = iec ? "POWERIEC.LIB" : "POWERKS.LIB";
                const std::string switchLib = iec ? "SWITCHIEC.LIB" : "SWITCHKS.LIB";
                CElectricObj* motor = Element(motorLib, c.motor);
                CElectricObj* supply = Element(powerLib, c.supply);
                CElectricObj* sw = Element(switchLib, c.switchElement);
                ASSERT_TRUE(motor && supply && sw);
                // Each case's parts named apart: the records of the last case's list, read back by the
                // wiring window, are not this project's.
                const std::string tag = std::to_string(n++);
                const std::string srcName = "SRC" + tag, swName = "S" + tag, motorName = "M" + tag;
                // A contact that follows the motor by name, drawn before it: the motor is listed all the same.
                std::vector<SListedElement> drawn = {{srcName, supply}, {swName, sw}, {motorName, motor}};
                if (contactFirst)
                    drawn.insert(drawn.begin() + 2, {motorName, PaletteElement(iec, "a")});
                ASSERT_TRUE(BuildPartsList("전동기" + tag, drawn));
                // The teacher's supply voltage, as its dialog sets it in the schematic.
                parts().at(srcName)->m_nValues[CPartRecord::valuePresentVoltage] = c.volts;
                const bool three = motor->GetTerminalCount() > 2;
                for (const std::string& name : {srcName, swName, motorName}) {
                    const std::vector<std::string> offered = KindsOffered(name);
                    ASSERT_FALSE(offered.empty()) << name;
                    // The three-phase breaker for a three-phase motor; otherwise the first part offered.
                    const std::string kind = name == swName && three ? "배선용차단기(3상 3선식)" : offered.front();
                    ASSERT_TRUE(Choose(name, kind)) << name << " " << kind;
                }
                const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
                ASSERT_EQ(made.size(), 3u);
                CPartKind* src = made.at(srcName);
                CPartKind* s1 = made.at(swName);
                CPartKind* m1 = made.at(motorName);
                // The element's lines: a capacitor motor also turns with three phases on U1 U2 Z1, so
                // the run alone would not tell it from the three-phase motor.
                const SPartKindRow* row = FindPartKindRow(m1->GetKind());
                ASSERT_TRUE(row && row->devices.size() == 1u) << "kind " << m1->GetKind();
                EXPECT_EQ(KindLinesOf(row->devices.front()), motor->GetTerminalCount()) << row->displayName;
                EXPECT_EQ(m1->Info().GetPower(), double(motor->GetPower()));
                EXPECT_EQ(std::llround(m1->Info().GetMaxCurrent() * 100.0), motor->GetMaxCurrentHundredths());
                ConnectTool();
                if (three) {
                    Arrange(src, CPoint(120, 100));
                    Arrange(s1, CPoint(150, 250));
                    Arrange(m1, CPoint(300, 600));
                    for (int pole = 0; pole < 3; ++pole) {
                        Wire(src, 0, pole, s1, pole, 0);
                        Wire(s1, pole, 1, m1, 0, pole);
                    }
                    if (m1->Devices()[0]->GetCircuitObj().GetTerminalCount() == 7) {
                        Wire(m1, 0, 3, m1, 0, 4); // the winding ends joined in star
                        Wire(m1, 0, 4, m1, 0, 5);
                    }
                } else {
                    Arrange(src, CPoint(120, 150));
                    Arrange(s1, CPoint(450, 150));
                    Arrange(m1, CPoint(300, 500));
                    Wire(src, 0, 0, s1, 0, 1);
                    Wire(s1, 0, 0, m1, 0, 0);
                    Wire(m1, 0, 1, src, 0, 1);
                }
                StartRunWithChart();
                Tick(2);
                EXPECT_FALSE(Runs(m1)) << "before the switch";
                Operate(s1, three ? 2 : 1, CPartKind::kMousePress);
                Operate(s1, three ? 2 : 1, CPartKind::kMouseRelease);
                Tick(3);
                EXPECT_EQ(m1->GetState(), 3) << "runs forward once the switch is closed";
                EXPECT_EQ(Label(m1, false), AmpereText(c.amperes));
                EXPECT_EQ(Label(m1, true), std::to_string(c.volts) + "V");
                StopRun();
                EXPECT_EQ(Said(), "");
            }
}

// Regression: the three-phase motor IM-3P (type code 27) went into the parts list as the
// single-phase capacitor motor: its row's type read "AC 단상 전동기(콘덴서)", its kind cell offered
// only that, and the wiring window made a five-terminal "1φ C-MOTOR" from it that could not be wired
// to the three-phase supply through the thermal relay of the same list.
TEST_F(PartsListKinds, AThreePhaseMotorGoesIntoThePartsListAsAThreePhaseMotor)
{
    CElectricObj* source = Element("POWERKS.LIB", "3P380V");
    CElectricObj* breaker = Element("SWITCHKS.LIB", "MCCB");
    CElectricObj* relay = Element("OUTPUTCOILKS.LIB", "THR");
    CElectricObj* motor = Element("MOTORKS.LIB", "IM-3P");
    ASSERT_TRUE(source && breaker && relay && motor);
    ASSERT_EQ(motor->GetPower(), 2200);
    ASSERT_TRUE(BuildPartsList("삼상", {{"SRC", source}, {"CB1", breaker}, {"THR1", relay}, {"M1", motor}}));

    EXPECT_EQ(TypeShown("M1"), "AC 3상 전동기");
    EXPECT_EQ(KindsOffered("M1"), std::vector<std::string>{"AC 3상 전동기"});
    ASSERT_TRUE(Choose("SRC", "AC 전원RST(3상 3선식)"));
    ASSERT_TRUE(Choose("CB1", "배선용차단기(3상 3선식)"));
    ASSERT_TRUE(Choose("THR1", "열동과전류계전기"));
    ASSERT_TRUE(Choose("M1", "AC 3상 전동기"));
    if (const char* keep = std::getenv("ZARVO_KEEP_DRAWING")) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        frame->grab().save(QString::fromLocal8Bit(keep).replace(".png", "-list.png"));
    }

    const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
    ASSERT_EQ(made.size(), 4u);
    CPartKind* src = made.at("SRC");
    CPartKind* cb = made.at("CB1");
    CPartKind* thr = made.at("THR1");
    CPartKind* m1 = made.at("M1");
    EXPECT_EQ(m1->GetKind(), 64);
    ASSERT_EQ(m1->Devices().size(), 1u);
    EXPECT_EQ(m1->Devices()[0]->GetCircuitObj().GetTerminalCount(), 4) << "U V W and E";
    EXPECT_EQ(m1->Info().GetPower(), 2200.0);

    // The lesson: the supply through the breaker and the relay's heater to the motor.
    Arrange(src, CPoint(120, 100));
    Arrange(cb, CPoint(150, 250));
    Arrange(thr, CPoint(150, 560));
    Arrange(m1, CPoint(600, 700));
    // The readings shown on the parts, as 보기 > 객체전류 and 객체전압 show them.
    document->GetTree().ShowCurrentLabels(1);
    document->GetTree().ShowVoltageLabels(1);
    ConnectTool();
    for (int pole = 0; pole < 3; ++pole) {
        Wire(src, 0, pole, cb, pole, 0);
        Wire(cb, pole, 1, thr, 0, pole);
        Wire(thr, 0, pole + 3, m1, 0, pole);
    }
    StartRunWithChart();
    Tick(2);
    EXPECT_FALSE(Runs(m1));
    Operate(cb, 2, CPartKind::kMousePress);
    Operate(cb, 2, CPartKind::kMouseRelease);
    Tick(3);
    EXPECT_EQ(m1->GetState(), 3) << "runs forward";
    EXPECT_EQ(Label(m1, false), AmpereText(2200.0 / 380.0)); // 5.79A
    EXPECT_EQ(Label(m1, true), "380V");
    EXPECT_TRUE(std::fabs(Amperes(thr) - 2200.0 / 380.0) < 0.01) << "the relay meters the motor's current";
    EXPECT_NE(thr->GetState(), 2) << "the 10 A relay does not trip";
    KeepRunningDrawing();
    StopRun();
    EXPECT_EQ(Said(), "");
}

// Regression: a new project's parts list kept the rows of the project before it under the same
// names: after a project whose motor M1 was the single-phase IM-1P, a new project's three-phase
// IM-3P named M1 went into its list as "AC 단상 전동기" with the kind chosen for the old one.
TEST_F(PartsListKinds, ANewProjectListsItsOwnMotorNotTheLastProjectsOfTheSameName)
{
    CElectricObj* single = Element("MOTORKS.LIB", "IM-1P");
    CElectricObj* three = Element("MOTORKS.LIB", "IM-3P");
    ASSERT_TRUE(single && three);
    ASSERT_TRUE(BuildPartsList("단상", {{"M1", single}}));
    ASSERT_TRUE(Choose("M1", "AC 단상 전동기"));
    ASSERT_TRUE(BuildPartsList("삼상", {{"M1", three}}));
    EXPECT_EQ(TypeShown("M1"), "AC 3상 전동기");
    EXPECT_EQ(pane().GetCellText(RowOf("M1"), cPartListView::kKindColumn), "AC 3상 전동기");
    EXPECT_EQ(KindsOffered("M1"), std::vector<std::string>{"AC 3상 전동기"});
}

namespace {

// A device and the contacts that carry its name, or contacts alone (no device): the name's row
// shows `typeText` and takes its ratings from `source`, the device or the contact that tells its
// family (a plain a or b contact is any coil's).
struct SNamesakes {
    const char* device;
    std::vector<const char*> contacts;
    const char* typeText;
    const char* source;
};

// Every device whose name the palettes let several elements carry: the contactor, the relays, the
// thermal relay, the timers, the counter, the flicker relay, the set-reset relay, the EOCR, the
// level and temperature units, the proximity and photoelectric switches, and motors with a contact
// that follows them by name (the engine publishes a motor's running under its name).
const std::vector<SNamesakes> kNamesakes = {
    {"MC", {"a", "b", "MC-3P"}, "전자접촉기", "MC"},
    {"R", {"a", "b", "c"}, "계전기", "R"},
    {"X", {"b"}, "계전기", "X"},
    {"THR", {"THR-b", "THR-a"}, "열동과전류계전기", "THR"},
    {"T-ON", {"a", "T-a", "T-b"}, "온딜레이타이머", "T-ON"},
    {"T-OFF", {"TOFF-a", "TOFF-b"}, "오프딜레이타이머", "T-OFF"},
    {"FLK", {"FLK-a", "a"}, "플리커타이머", "FLK"},
    {"CNT", {"CNT-a", "CNT-b"}, "카운터", "CNT"},
    {"SR", {"a", "b"}, "SR계전기", "SR"},
    {"EOCR", {"EOCR-a"}, "EOCR", "EOCR"},
    {"FLS", {"b", "a"}, "플로트리스계전기", "FLS"},
    {"TR", {"a"}, "온도계전기", "TR"},
    {"PRS", {"PRS-a", "PRS-b"}, "근접스위치", "PRS"},
    {"PHS", {"PRS-a"}, "광전자스위치", "PHS"},
    {"IM-3P", {"a"}, "AC 3상 전동기", "IM-3P"},
    {"DCM", {"b"}, "DC 전동기", "DCM"},
    {nullptr, {"a", "b"}, "계전기", "a"},
    {nullptr, {"a", "T-a"}, "온딜레이타이머", "T-a"},
    {nullptr, {"b", "THR-b"}, "열동과전류계전기", "THR-b"},
    {nullptr, {"a", "MC-3P"}, "전자접촉기", "MC-3P"},
};

} // namespace

// Regression: a device whose contact was drawn before it went into the parts list as that
// contact: a contactor as "계전기", a thermal relay with 0 A. Every device with its namesakes, drawn
// contacts first and device first, in both standards: the same row either way, of the device's
// family with the device's ratings; and the part the wiring window makes from the workbook is of
// that family with those ratings.
TEST_F(PartsListKinds, EveryDeviceIsListedAsItselfWhicheverOfItsNamesakesWasDrawnFirst)
{
    int project = 0;
    for (const bool iec : {false, true}) {
        std::map<std::string, std::string> firstOrder;
        for (const bool deviceFirst : {false, true}) {
            SCOPED_TRACE(std::string(iec ? "IEC" : "KS") + (deviceFirst ? " device first" : " contacts first"));
            std::vector<SListedElement> elements;
            std::vector<std::pair<std::string, const SNamesakes*>> cases;
            for (std::size_t i = 0; i < kNamesakes.size(); ++i) {
                const SNamesakes& c = kNamesakes[i];
                const std::string name = "K" + std::to_string(i + 1);
                cases.emplace_back(name, &c);
                std::vector<const char*> drawn = c.contacts;
                if (c.device)
                    drawn.push_back(c.device);
                if (deviceFirst)
                    std::reverse(drawn.begin(), drawn.end());
                for (const char* e : drawn) {
                    CElectricObj* element = PaletteElement(iec, e);
                    ASSERT_TRUE(element) << e;
                    elements.push_back({name, element});
                }
            }
            ASSERT_TRUE(BuildPartsList("이름" + std::to_string(project++), elements));
            EXPECT_EQ(parts().size(), kNamesakes.size());
            for (const auto& [name, c] : cases) {
                SCOPED_TRACE(name + " " + (c->device ? c->device : c->source));
                ASSERT_EQ(parts().count(name), 1u);
                const CElectricObj* source = PaletteElement(iec, c->source);
                ASSERT_TRUE(source);
                const std::string shown = RecordText(*parts().at(name));
                EXPECT_EQ(shown, ElementText(c->typeText, *source));
                EXPECT_EQ(TypeShown(name), c->typeText);
                const SKindFamily* family = FamilyOfElement(c->source);
                ASSERT_TRUE(family);
                std::vector<std::string> expected;
                for (int kind : family->kinds)
                    expected.push_back(std::string(PartDisplayName(kind)));
                EXPECT_EQ(KindsSorted(KindsOffered(name)), KindsSorted(expected));
                if (!deviceFirst)
                    firstOrder[name] = shown;
                else
                    EXPECT_EQ(shown, firstOrder[name]) << "the same row drawn either way";
            }
            if (deviceFirst)
                continue;
            // Drawn contacts first, through the workbook into the wiring window: each part of the
            // device's family with the device's ratings.
            for (const auto& [name, c] : cases) {
                const std::vector<std::string> offered = KindsOffered(name);
                ASSERT_FALSE(offered.empty()) << name;
                ASSERT_TRUE(Choose(name, offered.front())) << name;
            }
            const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
            for (const auto& [name, c] : cases) {
                SCOPED_TRACE(name);
                ASSERT_EQ(made.count(name), 1u);
                const CPartKind* part = made.at(name);
                const CElectricObj* source = PaletteElement(iec, c->source);
                const std::vector<int>& kinds = FamilyOfElement(c->source)->kinds;
                EXPECT_NE(std::find(kinds.begin(), kinds.end(), part->GetKind()), kinds.end())
                    << "kind " << part->GetKind();
                EXPECT_EQ(std::llround(part->Info().GetMaxCurrent() * 100.0), source->GetMaxCurrentHundredths());
                EXPECT_EQ(part->Info().GetMaxVoltage(), double(source->GetMaxVoltage()));
                EXPECT_EQ(part->Info().GetPower(), double(source->GetPower()));
            }
        }
    }
}

// Regression: a list built again kept each row as the first build made it: the contactor whose coil
// was drawn after its contacts stayed "계전기" at 0 A, the thermal relay whose heater came after its
// contact stayed at 0 A, a rating changed after a build (THR1 from 4.5 A to 3.5 A) never reached the
// list, and a workbook written from the contacts alone kept its rows through every build. Every device
// that shares its name with contacts, in both standards, in three builds with an edit between: its
// contacts alone, the list saved into the workbook and read back as opening the project reads it;
// then the device drawn with ratings of the teacher's own; then those ratings changed. Each build
// lists every name as it is drawn then (a name of contacts alone as its contact), and the last goes
// through the workbook into the wiring window as the device.
TEST_F(PartsListKinds, EveryDeviceDrawnOrChangedAfterABuildIsListedAsItIsNowWhenBuiltAgain)
{
    int project = 0;
    for (const bool iec : {false, true}) {
        SCOPED_TRACE(iec ? "IEC" : "KS");
        std::vector<SListedElement> contacts, devices;
        std::vector<std::pair<std::string, const SNamesakes*>> cases;
        for (std::size_t i = 0; i < kNamesakes.size(); ++i) {
            const SNamesakes& c = kNamesakes[i];
            const std::string name = "K" + std::to_string(i + 1);
            cases.emplace_back(name, &c);
            for (const char* e : c.contacts)
                contacts.push_back({name, PaletteElement(iec, e)});
            if (c.device)
                devices.push_back({name, PaletteElement(iec, c.device), 450, 1500});
        }
        for (const std::vector<SListedElement>* drawn : {&contacts, &devices})
            for (const SListedElement& e : *drawn)
                ASSERT_TRUE(e.element) << e.partName;
        ASSERT_TRUE(BuildPartsList("다시" + std::to_string(project++), contacts));
        ASSERT_TRUE(SaveAndReadBackPartsList());
        ASSERT_EQ(parts().size(), kNamesakes.size());

        // The element each name is listed from, by hand: the device once drawn, else the contact that
        // tells its family.
        std::map<std::string, const CElectricObj*> source;
        for (const auto& [name, c] : cases)
            source[name] = PaletteElement(iec, c->source);
        const auto expectListed = [&](const char* build) {
            SCOPED_TRACE(build);
            EXPECT_EQ(parts().size(), kNamesakes.size());
            for (const auto& [name, c] : cases) {
                SCOPED_TRACE(name + " " + c->source);
                ASSERT_EQ(parts().count(name), 1u);
                EXPECT_EQ(RecordText(*parts().at(name)), ElementText(c->typeText, *source.at(name)));
                EXPECT_EQ(TypeShown(name), c->typeText);
                const std::vector<std::string> offered = KindsOffered(name);
                ASSERT_FALSE(offered.empty());
                EXPECT_EQ(KindShown(name), offered.front()) << "no kind was chosen";
            }
        };
        const std::vector<CElectricObj*> drawn = DrawCopies(*Drawing(), devices);
        for (const CElectricObj* device : drawn)
            source[device->GetName()] = device;
        ASSERT_TRUE(BuildAgain());
        expectListed("the devices drawn after the first build");

        for (CElectricObj* device : drawn) {
            device->SetMaxCurrentHundredths(350);
            device->SetPower(2200);
        }
        ASSERT_TRUE(BuildAgain());
        expectListed("their ratings changed after the second build");

        const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
        EXPECT_EQ(made.size(), kNamesakes.size());
        for (const auto& [name, c] : cases) {
            SCOPED_TRACE(name + " " + c->source);
            ASSERT_EQ(made.count(name), 1u);
            const CPartKind* part = made.at(name);
            const std::vector<int>& kinds = FamilyOfElement(c->source)->kinds;
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), part->GetKind()), kinds.end())
                << "kind " << part->GetKind();
            EXPECT_EQ(std::llround(part->Info().GetMaxCurrent() * 100.0), source.at(name)->GetMaxCurrentHundredths());
            EXPECT_EQ(part->Info().GetMaxVoltage(), double(source.at(name)->GetMaxVoltage()));
            EXPECT_EQ(part->Info().GetPower(), double(source.at(name)->GetPower()));
        }
    }
}

// Regression: the shipped forward/reverse and star-delta lessons copied into a project listed the
// contactor whose interlock contact comes before its coil (04's MCR, 05's MCD) as "계전기". Each
// lesson of both standards, in its own order of drawing and in the reverse order: every contactor
// is listed as one with its coil's 10 W, 5 A and 250 V, the timer and the motor as themselves.
TEST_F(PartsListKinds, TheShippedInterlockLessonsListEveryContactorAsAContactorInAnyOrder)
{
    struct Row {
        const char* name;
        const char* typeText;
        std::int64_t hundredths; // -1: not checked
        std::int32_t volts, watts;
    };
    struct Lesson {
        const char* file;
        std::vector<Row> rows;
    };
    const Lesson lessons[] = {
        {"04_forward_reverse",
         {{"MCF", "전자접촉기", 500, 250, 10},
          {"MCR", "전자접촉기", 500, 250, 10},
          {"M", "AC 단상 전동기", -1, 0, 750},
          {"RL", "표시등", -1, 0, 60},
          {"GL", "표시등", -1, 0, 60},
          {"PB0", "누름스위치", -1, 0, 0},
          {"PBF", "누름스위치", -1, 0, 0},
          {"PBR", "누름스위치", -1, 0, 0}}},
        {"05_star_delta",
         {{"MCM", "전자접촉기", 500, 250, 10},
          {"MCS", "전자접촉기", 500, 250, 10},
          {"MCD", "전자접촉기", 500, 250, 10},
          {"T", "온딜레이타이머", 500, 250, 5},
          {"M", "AC 3상 전동기(스타델타)", -1, 0, 2200},
          {"YL", "표시등", -1, 0, 60}}},
    };
    int project = 0;
    for (const Lesson& lesson : lessons)
        for (const char* standard : {"_KS", "_IEC"}) {
            const std::string file = std::string(lesson.file) + standard + ".CPG";
            CUndoManager undo;
            CCircuitDoc drawing(&undo);
            std::string error;
            ASSERT_TRUE(drawing.LoadFromFile(std::string(ZARVO_BUILD_INSTALL_DIR) + "/Example/" + file, &error))
                << file << ": " << error;
            std::vector<SListedElement> elements;
            for (CElectricObj* e : drawing.GetObjectTree().GetRoots())
                if (e->GetCategory() != circuit::kCatWireConductor)
                    elements.push_back({e->GetName(), e});
            for (const bool reversed : {false, true}) {
                SCOPED_TRACE(file + (reversed ? " drawn in reverse" : " as shipped"));
                std::vector<SListedElement> drawn = elements;
                if (reversed)
                    std::reverse(drawn.begin(), drawn.end());
                ASSERT_TRUE(BuildPartsList("수업" + std::to_string(project++), drawn));
                for (const Row& row : lesson.rows) {
                    SCOPED_TRACE(row.name);
                    ASSERT_EQ(parts().count(row.name), 1u);
                    const CPartRecord& record = *parts().at(row.name);
                    EXPECT_EQ(record.m_strTexts[CPartRecord::textKind], row.typeText);
                    EXPECT_EQ(TypeShown(row.name), row.typeText);
                    EXPECT_EQ(record.m_nValues[CPartRecord::valuePower], row.watts);
                    if (row.hundredths < 0)
                        continue;
                    EXPECT_EQ(record.GetMaxCurrentHundredths(), row.hundredths);
                    EXPECT_EQ(record.m_nValues[CPartRecord::valueMaxVoltage], row.volts);
                }
            }
        }
}

// Regression: the forward/reverse starter drawn control circuit first (THR1's b contact, the a and
// b contacts of MCF and MCR), then the main circuit (the main contacts, the coils, the heater THR1
// set to 4.5 A, the 1,500 W motor) listed MCF and MCR as "계전기", offering no contactor, and THR1
// with 0 A, so the wiring THR1 tripped at the first press and the motor never started. Listed from
// the coils and the heater, MCF goes into the wiring window as a contactor and THR1 as a 4.5 A
// thermal relay: with MCF pulled in the motor runs forward at 1500 / 380 = 3.95 A and THR1 holds.
TEST_F(PartsListKinds, AForwardReverseStarterDrawnControlFirstRunsForwardFromItsPartsList)
{
    const auto element = [](const char* name) { return PaletteElement(false, name); };
    const std::vector<SListedElement> drawn = {
        {"THR1", element("THR-b")}, {"PB0", element("PB-b")},      {"PBF", element("PB-a")},
        {"MCF", element("a")},      {"MCR", element("b")},         {"PBR", element("PB-a")},
        {"MCR", element("a")},      {"MCF", element("b")},         {"SRC", element("3P380V")},
        {"MCF", element("MC-3P")},  {"MCR", element("MC-3P")},     {"MCF", element("MC")},
        {"MCR", element("MC")},     {"THR1", element("THR"), 450}, {"M1", element("IM-3P"), -1, 1500},
    };
    for (const SListedElement& e : drawn)
        ASSERT_TRUE(e.element) << e.partName;
    ASSERT_TRUE(BuildPartsList("정역", drawn));

    KeepListShown();
    EXPECT_EQ(TypeShown("MCF"), "전자접촉기");
    EXPECT_EQ(TypeShown("MCR"), "전자접촉기");
    EXPECT_EQ(TypeShown("THR1"), "열동과전류계전기");
    EXPECT_EQ(parts().at("THR1")->GetMaxCurrentHundredths(), 450);
    EXPECT_EQ(parts().at("MCF")->m_nValues[CPartRecord::valueMaxVoltage], 250);
    ASSERT_TRUE(Choose("SRC", "AC 전원RST(3상 3선식)"));
    ASSERT_TRUE(Choose("MCF", "전자접촉기(4a1b형)"));
    ASSERT_TRUE(Choose("MCR", "전자접촉기(4a1b형)"));
    ASSERT_TRUE(Choose("THR1", "열동과전류계전기"));
    ASSERT_TRUE(Choose("M1", "AC 3상 전동기"));
    for (const char* button : {"PB0", "PBF", "PBR"})
        ASSERT_TRUE(Choose(button, "누름스위치")) << button;

    const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
    ASSERT_EQ(made.count("MCF"), 1u);
    ASSERT_EQ(made.count("THR1"), 1u);
    CPartKind* src = made.at("SRC");
    CPartKind* mcf = made.at("MCF");
    CPartKind* thr = made.at("THR1");
    CPartKind* m1 = made.at("M1");
    EXPECT_EQ(mcf->GetKind(), PartKindByDisplayName("전자접촉기(4a1b형)"));
    EXPECT_EQ(std::llround(thr->Info().GetMaxCurrent() * 100.0), 450);

    // The main circuit through MCF's main poles and THR1's heaters; MCF's coil on a 220 V control
    // supply behind a toggle switch.
    Arrange(src, CPoint(120, 100));
    Arrange(mcf, CPoint(150, 300));
    Arrange(thr, CPoint(150, 600));
    Arrange(m1, CPoint(600, 900));
    // The parts of the reverse run and the buttons, out of the way.
    int aside = 0;
    for (const char* name : {"MCR", "PB0", "PBF", "PBR"}) {
        ASSERT_EQ(made.count(name), 1u) << name;
        Arrange(made.at(name), CPoint(1100 + 150 * aside++, 1100));
    }
    CPartKind* control = Drop(kSingleSupply, CPoint(900, 100), "CTL", kSupply220);
    CPartKind* sw = Drop(kToggle, CPoint(900, 350), "S1");
    ASSERT_TRUE(control && sw);
    ConnectTool();
    document->GetTree().ShowCurrentLabels(1);
    document->GetTree().ShowVoltageLabels(1);
    for (int pole = 0; pole < 3; ++pole) {
        Wire(src, 0, pole, mcf, 0, pole);
        Wire(mcf, 0, pole + 3, thr, 0, pole);
        // Each line to the motor along a lane of its own, the first lowest, so that none crosses.
        const CPoint out = TerminalOf(thr, 0, pole + 3), in = TerminalOf(m1, 0, pole);
        const int lane = out.y + (in.y - out.y) * (3 - pole) / 4;
        WireThrough(thr, 0, pole + 3, m1, 0, pole, {CPoint(out.x, lane), CPoint(in.x, lane)});
    }
    Wire(control, 0, 0, sw, 0, 1);
    Wire(sw, 0, 0, mcf, 3, 0);
    Wire(mcf, 3, 1, control, 0, 1);
    StartRunWithChart();
    Tick(2);
    EXPECT_FALSE(Runs(m1));
    Operate(sw, 1, CPartKind::kMousePress);
    Operate(sw, 1, CPartKind::kMouseRelease);
    Tick(3);
    EXPECT_EQ(mcf->GetState(), 2) << "MCF pulled in";
    EXPECT_EQ(m1->GetState(), 3) << "runs forward";
    EXPECT_EQ(Label(m1, false), "3.95A");
    EXPECT_NE(thr->GetState(), 2) << "the 4.5 A relay holds";
    KeepRunningDrawing();
    StopRun();
    EXPECT_EQ(Said(), "");
}

// Regression: the forward/reverse starter's control circuit drawn and listed first kept MCF and MCR
// as "계전기" and THR1 at 0 A when the main circuit was drawn and the list built again, and THR1 set
// from 4.5 A to 3.5 A for the trip stayed at 4.5 A in the list, the workbook and the wiring part.
// Built again after each edit, the list shows the contactors as contactors, offered the lesson's
// 4a1b contactor first, and THR1 at what it is set to, and the wiring window makes them so.
TEST_F(PartsListKinds, AForwardReverseStarterListedBeforeItsCoilsAndHeaterIsListedAgainAsDrawnNow)
{
    const auto element = [](const char* name) { return PaletteElement(false, name); };
    const std::vector<SListedElement> control = {
        {"THR1", element("THR-b")}, {"PB0", element("PB-b")}, {"PBF", element("PB-a")},
        {"MCF", element("a")},      {"MCR", element("b")},    {"PBR", element("PB-a")},
        {"MCR", element("a")},      {"MCF", element("b")},    {"CTL", element("AC220V")}};
    const std::vector<SListedElement> main = {{"SRC", element("3P380V")},    {"MCCB1", element("MCCB")},
                                              {"MCF", element("MC-3P")},     {"MCR", element("MC-3P")},
                                              {"MCF", element("MC")},        {"MCR", element("MC")},
                                              {"THR1", element("THR"), 450}, {"M1", element("IM-3P"), -1, 1500},
                                              {"RL", element("RL")},         {"GL", element("GL")}};
    for (const std::vector<SListedElement>* drawn : {&control, &main})
        for (const SListedElement& e : *drawn)
            ASSERT_TRUE(e.element) << e.partName;
    ASSERT_TRUE(BuildPartsList("정역다시", control));
    EXPECT_EQ(TypeShown("MCF"), "계전기") << "its contacts alone";
    KeepListShown("-1-contacts");

    const std::vector<CElectricObj*> drawn = DrawCopies(*Drawing(), main);
    ASSERT_TRUE(BuildAgain());
    KeepListShown("-2-coils-and-heater");
    for (const char* contactor : {"MCF", "MCR"}) {
        EXPECT_EQ(TypeShown(contactor), "전자접촉기") << contactor;
        EXPECT_EQ(KindShown(contactor), "전자접촉기(4a1b형)") << contactor;
        EXPECT_EQ(RatingsShown(contactor), "최대허용전류 5 A, 최대허용전압 250 V, 소비전력 10 W") << contactor;
    }
    EXPECT_EQ(TypeShown("THR1"), "열동과전류계전기");
    EXPECT_EQ(RatingsShown("THR1").rfind("최대허용전류 4.5 A, 최대허용전압 600 V,", 0), 0u) << RatingsShown("THR1");

    for (CElectricObj* e : drawn)
        if (e->GetName() == "THR1")
            e->SetMaxCurrentHundredths(350);
    ASSERT_TRUE(BuildAgain());
    KeepListShown("-3-thr1-at-3.5A");
    EXPECT_EQ(RatingsShown("THR1").rfind("최대허용전류 3.5 A, 최대허용전압 600 V,", 0), 0u) << RatingsShown("THR1");

    const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
    ASSERT_EQ(made.count("MCF"), 1u);
    ASSERT_EQ(made.count("MCR"), 1u);
    ASSERT_EQ(made.count("THR1"), 1u);
    EXPECT_EQ(made.at("MCF")->GetKind(), PartKindByDisplayName("전자접촉기(4a1b형)"));
    EXPECT_EQ(made.at("MCR")->GetKind(), PartKindByDisplayName("전자접촉기(4a1b형)"));
    EXPECT_EQ(std::llround(made.at("THR1")->Info().GetMaxCurrent() * 100.0), 350);

    // Wired as the lesson draws it and run forward: the motor's 1500 / 380 = 3.95 A is above THR1's
    // 3.5 A, so THR1 trips, MCF drops and the motor stops.
    const SForwardReverse fr = WireForwardReverse(made);
    StartWithBreakerOn(fr);
    Press(fr.pbf);
    Tick(20);
    EXPECT_EQ(fr.thr->GetState(), 2) << "THR1 tripped";
    EXPECT_EQ(fr.mcf->GetState(), 1) << "MCF dropped";
    EXPECT_FALSE(Runs(fr.m1));
    KeepRunningDrawing("-rebuilt-tripped");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// The forward/reverse starter of the lesson, drawn control circuit first, taken into a wiring window
// through the parts list with every row left as the list made it (no kind chosen by hand) and wired
// as the schematic draws it: the breaker, MCF's and MCR's main contacts (MCR's with R and T swapped),
// THR1's heaters to the motor; on the 220 V control supply THR1's 95-96, the stop button, each start
// button held by its contactor's 43-44 and interlocked by the other's 31-32, each coil with its
// pilot lamp (RL forward, GL reverse) across it. The motor draws 1500 W over the supply's 380 V,
// 1500 / 380 = 3.947 A, shown "3.95A" either way round; with THR1 set to 3.5 A, below it, THR1
// trips, both contactors drop, both lamps go dark and the motor stops.
TEST_F(PartsListKinds, AForwardReverseStarterDrawnControlFirstRunsBothWaysAndTripsBelowItsCurrentUntouched)
{
    const auto element = [](const char* name) { return PaletteElement(false, name); };
    const std::vector<SListedElement> drawn = {
        {"THR1", element("THR-b")},
        {"PB0", element("PB-b")},
        {"PBF", element("PB-a")},
        {"MCF", element("a")},
        {"MCR", element("b")},
        {"PBR", element("PB-a")},
        {"MCR", element("a")},
        {"MCF", element("b")},
        {"CTL", element("AC220V")},
        {"SRC", element("3P380V")},
        {"MCCB1", element("MCCB")},
        {"MCF", element("MC-3P")},
        {"MCR", element("MC-3P")},
        {"MCF", element("MC")},
        {"MCR", element("MC")},
        {"THR1", element("THR"), 450},
        {"M1", element("IM-3P"), -1, 1500},
        {"RL", element("RL")},
        {"GL", element("GL")},
    };
    for (const SListedElement& e : drawn)
        ASSERT_TRUE(e.element) << e.partName;
    ASSERT_TRUE(BuildPartsList("정역무수정", drawn));
    KeepListShown();
    // Every row as the list made it: the kind each cell shows is the element's.
    const std::pair<const char*, const char*> shown[] = {{"CTL", "AC 전원RS(단상 2선식)"},
                                                         {"SRC", "AC 전원RST(3상 3선식)"},
                                                         {"MCCB1", "배선용차단기(3상 3선식)"},
                                                         {"MCF", "전자접촉기(4a1b형)"},
                                                         {"MCR", "전자접촉기(4a1b형)"},
                                                         {"THR1", "열동과전류계전기"},
                                                         {"M1", "AC 3상 전동기"},
                                                         {"PB0", "누름스위치"},
                                                         {"PBF", "누름스위치"},
                                                         {"PBR", "누름스위치"},
                                                         {"RL", "표시등(적색)"},
                                                         {"GL", "표시등(녹색)"}};
    for (const auto& [name, kind] : shown)
        EXPECT_EQ(KindShown(name), kind) << name;

    const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
    for (const auto& [name, kind] : shown) {
        ASSERT_EQ(made.count(name), 1u) << name;
        EXPECT_EQ(made.at(name)->GetKind(), PartKindByDisplayName(kind)) << name;
    }
    EXPECT_EQ(made.size(), std::size(shown));
    const SForwardReverse parts = WireForwardReverse(made);
    CPartKind* mccb = parts.mccb;
    CPartKind* mcf = parts.mcf;
    CPartKind* mcr = parts.mcr;
    CPartKind* thr = parts.thr;
    CPartKind* m1 = parts.m1;
    CPartKind* pb0 = parts.pb0;
    CPartKind* pbf = parts.pbf;
    CPartKind* pbr = parts.pbr;
    CPartKind* rl = parts.rl;
    CPartKind* gl = parts.gl;
    EXPECT_EQ(std::llround(thr->Info().GetMaxCurrent() * 100.0), 450);
    EXPECT_EQ(m1->Info().GetPower(), 1500.0);
    const auto press = [&](CPartKind* button) { Press(button); };
    const auto startWithBreakerOn = [&]() { StartWithBreakerOn(parts); };
    startWithBreakerOn();
    EXPECT_EQ(mccb->GetState(), 2) << "MCCB1 on";
    EXPECT_FALSE(Runs(m1));
    // Each way round: the start button pulls its contactor in, which holds and lights its lamp; the
    // other start button is held off by the interlock; the stop button drops it.
    struct SDirection {
        CPartKind *start, *otherStart, *contactor, *other, *lamp, *otherLamp;
        std::int32_t motorState; // 3 forward, 2 reverse
        const char* shot;
    };
    for (const SDirection& d : {SDirection{pbf, pbr, mcf, mcr, rl, gl, 3, "-forward"},
                                SDirection{pbr, pbf, mcr, mcf, gl, rl, 2, "-reverse"}}) {
        SCOPED_TRACE(d.shot);
        press(d.start);
        EXPECT_EQ(d.contactor->GetState(), 2) << "pulled in and holding";
        EXPECT_EQ(d.other->GetState(), 1);
        EXPECT_EQ(m1->GetState(), d.motorState);
        EXPECT_EQ(Label(m1, false), "3.95A");
        EXPECT_EQ(d.lamp->GetState(), 2) << "lit";
        EXPECT_EQ(d.otherLamp->GetState(), 1);
        press(d.otherStart);
        EXPECT_EQ(d.other->GetState(), 1) << "held out by the interlock";
        EXPECT_EQ(m1->GetState(), d.motorState);
        EXPECT_NE(thr->GetState(), 2) << "the 4.5 A relay holds";
        KeepRunningDrawing(d.shot);
        press(pb0);
        EXPECT_EQ(d.contactor->GetState(), 1) << "dropped by the stop button";
        EXPECT_EQ(d.lamp->GetState(), 1);
        EXPECT_FALSE(Runs(m1));
    }
    StopRun();
    EXPECT_EQ(Said(), "");

    // THR1 set below the motor's current: it trips, both contactors drop, the motor stops.
    CObjInfo info = thr->Info();
    info.SetMaxCurrent(3.5);
    thr->SetInfo(info);
    startWithBreakerOn();
    press(pbf);
    Tick(20);
    EXPECT_EQ(thr->GetState(), 2) << "THR1 tripped";
    EXPECT_EQ(mcf->GetState(), 1) << "MCF dropped";
    EXPECT_FALSE(Runs(m1));
    press(pbr);
    Tick(20);
    EXPECT_EQ(mcr->GetState(), 1) << "MCR stays out, THR1's 95-96 open";
    EXPECT_FALSE(Runs(m1));
    EXPECT_EQ(rl->GetState(), 1) << "both lamps dark";
    EXPECT_EQ(gl->GetState(), 1);
    KeepRunningDrawing("-tripped");
    StopRun();
    EXPECT_EQ(Said(), "");
}
