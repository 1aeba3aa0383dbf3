// The ratings of a project's parts on their way through the parts list: from the schematic's
// elements into the list the schematic window builds, through the pane where the kind is chosen,
// into the project's workbook and back, and into the wiring parts the wiring window makes from it.
// Every protective device and every motor keeps its trip point to the hundredth, its voltage and
// its power.
#include "app/CDocumentGroups.h"
#include "app/CMainFrame.h"
#include "app/CSimulatorApp.h"
#include "app/partlist/cPartListView.h"
#include "app/project/CProjectHost.h"
#include "app/project/CProjectWorkspace.h"
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/CCircuitItem.h"
#include "tests/app/ProgramTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RunPython.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/objects/WiringServices.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealFrame.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMdiArea>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One part of the project: the schematic element's category and type code (the catalogue's Num),
// its ratings, and the wiring kind chosen for it in the pane.
struct RatedPart {
    const char* name;
    std::int32_t category;
    std::int32_t typeCode;
    std::int64_t maxCurrentHundredths;
    std::int32_t maxVoltage;
    std::int32_t power;
    const char* wiringKind;
    const char* amperesText; // the trip point as the pane and the workbook write it, by hand
};

// Every protective device and motor of the catalogue, each with a trip point that has hundredths.
const RatedPart kRatedParts[] = {
    {"MCCB", circuit::kCatFuse, 12, 1550, 380, 0, "배선용차단기(3상 3선식)", "15.5"},
    {"ELB", circuit::kCatFuse, 13, 2025, 220, 0, "누전차단기(단상 2선식)", "20.25"},
    {"FUSE", circuit::kCatFuse, 14, 75, 250, 0, "휴즈(통형)", "0.75"},
    {"EOCR", circuit::kCatEocr, 15, 235, 220, 3, "EOCR(12핀)", "2.35"},
    {"THR", circuit::kCatThermalRelay, 17, 590, 380, 0, "열동과전류계전기", "5.9"},
    {"M_DC", circuit::kCatMotor, 25, 341, 24, 60, "DC 전동기", "3.41"},
    {"M_1", circuit::kCatMotor, 26, 412, 220, 750, "AC 단상 전동기", "4.12"},
    {"M_1C", circuit::kCatMotor, 26, 405, 220, 740, "AC 단상 전동기(콘덴서)", "4.05"},
    {"M_3", circuit::kCatMotor, 27, 579, 380, 2200, "AC 3상 전동기", "5.79"},
    {"M_YD", circuit::kCatMotor, 29, 1737, 380, 6600, "AC 3상 전동기(스타델타)", "17.37"},
};

class PartsListRatings : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(StartProgramWithOwnSettings(app, dir.filePath("Zarvo.ini"), prompt));
        frame = app.GetMainFrame();
        frame->resize(1200, 800);
    }
    void TearDown() override
    {
        if (frame)
            frame->GetMdiArea()->closeAllSubWindows();
    }

    CProjectHost& host() { return frame->GetProjectHost(); }
    CPartMap& parts() { return frame->GetDocumentGroups().m_circuits.GetParts(); }

    // A new project "정격" whose schematic holds the parts; the parts list built from it, each row's
    // kind chosen in the pane. The schematic window stays active.
    void BuildPartsList(const std::vector<RatedPart>& rated)
    {
        host().GetWorkspace().SetNewProjectDialog([&]() {
            return std::optional(CProjectWorkspace::NewProjectFields{"정격", dir.path().toStdString() + "/", ""});
        });
        ASSERT_TRUE(frame->ExecuteCommand(ZarvoCmd::NewProject));
        auto& circuits = frame->GetDocumentGroups().m_circuits.GetItems();
        ASSERT_EQ(circuits.count("정격_1.CPG"), 1u);
        CCircuitDoc* doc = circuits.at("정격_1.CPG")->m_pDocument;
        ASSERT_NE(doc, nullptr);
        int column = 0;
        for (const RatedPart& p : rated) {
            auto element = std::make_unique<CElectricObj>();
            element->SetDocument(doc);
            element->SetCategory(p.category);
            element->SetType(p.typeCode);
            element->SetName(p.name);
            element->SetMaxCurrentHundredths(p.maxCurrentHundredths);
            element->SetMaxVoltage(p.maxVoltage);
            element->SetPower(p.power);
            element->SetSymbolRect(CRect(100 + 100 * column, 300, 190 + 100 * column, 390));
            ++column;
            doc->AddObject(std::move(element));
        }
        ASSERT_TRUE(frame->ExecuteCommand(32835)); // 파트리스트 생성
        ASSERT_EQ(parts().size(), rated.size());

        cPartListView& pane = host().GetPartList();
        QTableWidget* list = pane.GetList();
        ASSERT_EQ(list->rowCount(), int(rated.size()));
        for (const RatedPart& p : rated) {
            const int row = RowOf(p.name);
            ASSERT_GE(row, 0) << p.name;
            pane.BeginEdit(row, cPartListView::kKindColumn);
            auto* combo = qobject_cast<QComboBox*>(list->cellWidget(row, cPartListView::kKindColumn));
            ASSERT_NE(combo, nullptr) << p.name;
            const int at = combo->findText(QString::fromUtf8(p.wiringKind));
            ASSERT_GE(at, 0) << p.wiringKind;
            combo->setCurrentIndex(at);
            ASSERT_EQ(pane.OnKindChosen(row, cPartListView::kKindColumn), 0);
        }
        // For looking at the project in the program: ZARVO_KEEP_PROJECT keeps its folder, saved.
        if (std::getenv("ZARVO_KEEP_PROJECT")) {
            dir.setAutoRemove(false);
            frame->ExecuteCommand(32781); // 프로젝트 모두 저장
            std::printf("project kept in %s/정격\n", dir.path().toStdString().c_str());
        }
    }

    int RowOf(const std::string& name) const
    {
        QTableWidget* list = frame->GetProjectHost().GetPartList().GetList();
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 1) && list->item(r, 1)->text().toStdString() == name)
                return r;
        return -1;
    }

    std::string WorkbookPath() const { return dir.path().toStdString() + "/정격/정격.xls"; }

    // The list saved into the project's workbook (파트리스트 저장), forgotten, and the workbook
    // opened in a new wiring window (파트리스트 열기): the parts made there by name.
    std::map<std::string, CObj*> WiringPartsFromTheWorkbook()
    {
        std::map<std::string, CObj*> made;
        prompt->Clear();
        EXPECT_TRUE(frame->ExecuteCommand(33011)); // 파트리스트 저장
        EXPECT_EQ(TakeMessages(*prompt), "파트리스트 저장을 완료 했습니다.\n");
        parts().clear();
        host().GetPartList().Clear();

        host().GetWorkspace().SetNewFileDialog([] { return std::optional<int>(3); });
        EXPECT_TRUE(frame->ExecuteCommand(ZarvoCmd::FileNew));
        auto* window = dynamic_cast<CRealFrame*>(frame->GetActiveChild());
        EXPECT_NE(window, nullptr);
        if (!window)
            return made;
        prompt->QueuePath(WorkbookPath());
        EXPECT_TRUE(frame->ExecuteCommand(33055)); // 파트리스트 열기
        for (CObj* o : realedittest::WithoutPartLabels(window->GetDocument()->GetTree().Roots()))
            made[o->Info().GetName()] = o;
        return made;
    }

    CSimulatorApp app;
    CScriptedPrompt* prompt = nullptr;
    CMainFrame* frame = nullptr;
    QTemporaryDir dir;
};

// The devices of a wiring part, which the engine checks against the trip point.
std::vector<CCircuitObj*> DevicesOf(CObj* part)
{
    std::vector<CCircuitObj*> devices;
    if (auto* terminals = dynamic_cast<CTerminalObj*>(part))
        for (ICirDevice* d : terminals->Devices())
            devices.push_back(&d->GetCircuitObj());
    return devices;
}

} // namespace

TEST_F(PartsListRatings, EveryProtectiveDeviceAndMotorKeepsItsRatingsFromSchematicToWiringPart)
{
    const std::vector<RatedPart> rated(std::begin(kRatedParts), std::end(kRatedParts));
    BuildPartsList(rated);

    // The pane shows each row's ratings over it.
    for (const RatedPart& p : rated) {
        const int row = RowOf(p.name);
        ASSERT_GE(row, 0);
        const std::string expected = "최대허용전류 " + std::string(p.amperesText) + " A, 최대허용전압 " +
                                     std::to_string(p.maxVoltage) + " V, 소비전력 " + std::to_string(p.power) + " W";
        QTableWidget* list = host().GetPartList().GetList();
        EXPECT_EQ(list->item(row, 1)->toolTip().toStdString(), expected) << p.name;
    }

    std::map<std::string, CObj*> made = WiringPartsFromTheWorkbook();

    // The workbook holds the trip point as a decimal number cell (a spreadsheet reads 5.9, not 5),
    // and the voltage and power as they were.
    const std::string script =
        "import sys, xlrd\n"
        "s = xlrd.open_workbook(sys.argv[1]).sheet_by_name(\"Zarvo_Table\")\n"
        "h = s.row_values(0)\n"
        "c, v, p = h.index(\"최대허용전류\"), h.index(\"최대허용전압\"), h.index(\"소비전력\")\n"
        "for r in range(1, s.nrows):\n"
        "    print(s.cell_value(r, 1), s.cell_type(r, c) == xlrd.XL_CELL_NUMBER,\n"
        "          repr(s.cell_value(r, c)), repr(s.cell_value(r, v)), repr(s.cell_value(r, p)))\n";
    const std::string rows = RunPython(script, WorkbookPath());
    for (const RatedPart& p : rated) {
        // Python's repr of the decimal is the text the pane shows: 5.9, 0.75, 15.5, 20.25.
        const std::string line = std::string(p.name) + " True " + p.amperesText + " " + std::to_string(p.maxVoltage) +
                                 ".0 " + std::to_string(p.power) + ".0\n";
        EXPECT_NE(rows.find(line), std::string::npos) << line << "in\n" << rows;
    }

    // The wiring part made from each row has the kind chosen and the ratings of the schematic.
    ASSERT_EQ(made.size(), rated.size());
    for (const RatedPart& p : rated) {
        ASSERT_EQ(made.count(p.name), 1u) << p.name;
        CObj* part = made.at(p.name);
        EXPECT_EQ(std::llround(part->Info().GetMaxCurrent() * 100.0), p.maxCurrentHundredths) << p.name;
        EXPECT_EQ(part->Info().GetMaxVoltage(), double(p.maxVoltage)) << p.name;
        EXPECT_EQ(part->Info().GetPower(), double(p.power)) << p.name;
        const std::vector<CCircuitObj*> devices = DevicesOf(part);
        EXPECT_FALSE(devices.empty()) << p.name;
        for (CCircuitObj* d : devices) {
            EXPECT_EQ(d->GetMaxCurrentHundredths(), p.maxCurrentHundredths) << p.name;
            EXPECT_EQ(d->GetMaxVoltage(), p.maxVoltage) << p.name;
            EXPECT_EQ(d->GetPower(), p.power) << p.name;
        }
    }
}

// Regression: the parts list kept the trip point in whole amperes, so a thermal relay set to
// 5.9 A in the schematic became a 5 A relay in the workbook and in the wiring part made from it,
// which tripped on the 5.79 A motor it guards.
TEST_F(PartsListRatings, AThermalRelaySetTo5point9AInTheSchematicDoesNotTripOnThe5point79AMotorInTheWiring)
{
    const RatedPart relay{"THR", circuit::kCatThermalRelay, 17, 590, 380, 0, "열동과전류계전기", "5.9"};
    BuildPartsList({relay});
    std::map<std::string, CObj*> made = WiringPartsFromTheWorkbook();
    ASSERT_EQ(made.count("THR"), 1u);
    int heaters = 0;
    for (CCircuitObj* d : DevicesOf(made.at("THR"))) {
        if (d->GetCategory() != circuit::kCatThermalRelay)
            continue;
        ++heaters;
        d->SetPowered(1);
        d->SetPresentCurrent(579); // hundredths of an ampere: the motor's 5.79 A
        d->CheckOverload();
        EXPECT_EQ(d->IsTripped(), 0) << "5.79 A through a 5.9 A relay";
        d->SetPresentCurrent(591);
        d->CheckOverload();
        EXPECT_EQ(d->IsTripped(), 1) << "5.91 A through a 5.9 A relay";
    }
    EXPECT_GT(heaters, 0);
}
