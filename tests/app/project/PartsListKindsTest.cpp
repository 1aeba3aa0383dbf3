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
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/PartDisplayNames.h"
#include "wiring/parts/PartKindTable.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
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

class PartsListKinds : public PartsListBench {};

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
// reads the same circuits): its power over the supply's voltage, 750 W on the DC supply set to 200 V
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
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(iec ? "IEC " : "KS ") + c.motor);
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
            ASSERT_TRUE(BuildPartsList("전동기" + tag, {{srcName, supply}, {swName, sw}, {motorName, motor}}));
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
    // For looking at it in the program: ZARVO_KEEP_DRAWING saves the main window's picture while
    // the motor runs, and ZARVO_HOLD_SECONDS keeps the window up that long for a screenshot.
    if (const char* keep = std::getenv("ZARVO_KEEP_DRAWING")) {
        window->showMaximized();
        if (QWidget* chart = frame->GetChart().GetWindow())
            chart->hide(); // the timing chart's window, over the drawing
        // The pane's replaced drop-downs go as the program's event loop lets them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        frame->grab().save(QString::fromLocal8Bit(keep));
        QElapsedTimer held;
        held.start();
        const char* hold = std::getenv("ZARVO_HOLD_SECONDS");
        while (hold && held.elapsed() < 1000 * std::atoi(hold))
            QApplication::processEvents(QEventLoop::AllEvents, 100);
    }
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
