// The parts list between the pane, its workbook and the wiring window: what a row's 종류 cell shows
// is what the workbook holds and what "파트리스트 열기" places, whether the learner chose a kind, left
// the drop-down with Esc or a click elsewhere, or never opened it; a row the learner never touched
// is the kind of its element (its poles, its colour); and a wiring window makes exactly the rows of
// the workbook it opens, whatever project is in memory.
#include "tests/app/project/PartsListBench.h"

#include "app/partlist/CPartListDB.h"
#include "wiring/objects/PartDisplayNames.h"

#include <QDockWidget>
#include <QFile>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class PartsListWorkbook : public PartsListBench {
protected:
    QComboBox* DropDown(int row)
    {
        return qobject_cast<QComboBox*>(pane().GetList()->cellWidget(row, cPartListView::kKindColumn));
    }
    // The 종류 cell double-clicked and its list shown, as the learner opens it.
    QComboBox* OpenDropDown(int row)
    {
        QTableWidget* list = pane().GetList();
        list->scrollToItem(list->item(row, cPartListView::kKindColumn));
        const QRect cell = list->visualRect(list->model()->index(row, cPartListView::kKindColumn));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QComboBox* combo = DropDown(row);
        if (combo)
            combo->showPopup();
        return combo;
    }
    // Every part's name and the kind its workbook row holds (종류).
    static std::map<std::string, std::string> WorkbookKinds(const std::string& path)
    {
        std::map<std::string, std::string> kinds;
        const std::optional<CWorkbookTable> table = CPartListDB::Read(path);
        EXPECT_TRUE(table.has_value()) << path;
        if (!table)
            return kinds;
        const int name = table->FindColumn("이름"), kind = table->FindColumn("종류");
        for (std::size_t r = 0; r < table->rows.size(); ++r)
            kinds[table->Cell(r, name).ToText()] = table->Cell(r, kind).ToText();
        return kinds;
    }
    // For looking at it in the program: with ZARVO_HOLD_SECONDS the main window is shown maximized
    // and kept up that long, after saying what it shows, for a screenshot.
    void HoldForLook(const char* what)
    {
        const char* hold = std::getenv("ZARVO_HOLD_SECONDS");
        if (!hold)
            return;
        frame->showMaximized();
        // The part list pane wide enough for its kind texts.
        if (QDockWidget* pane = frame->GetPane(CMainFrame::PartListPane))
            frame->resizeDocks({pane}, {560}, Qt::Horizontal);
        pane().GetList()->setColumnWidth(1, 170); // as the learner drags the headers wider
        pane().GetList()->setColumnWidth(cPartListView::kKindColumn, 220);
        if (QWidget* chart = frame->GetChart().GetWindow())
            chart->hide(); // the timing chart's window, over the drawing
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        std::fprintf(stderr, "look: %s\n", what);
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < 1000 * std::atoi(hold))
            QApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    static int TerminalsOf(CPartKind* part)
    {
        int terminals = 0;
        for (ICirDevice* device : part->Devices())
            terminals += device->GetCircuitObj().GetTerminalCount();
        return terminals;
    }
};

// Regression: "파트리스트 열기" read the workbook into the project's parts map without emptying it and
// kept a record already there, so opening project first's workbook with project second in memory
// made second's three-phase motor M1, and second's lamp X9, which first's workbook does not list.
TEST_F(PartsListWorkbook, AnotherProjectsWorkbookMakesExactlyItsOwnRowsWhateverProjectIsInMemory)
{
    struct SMade {
        int kind;
        double power;
    };
    struct SProject {
        const char* name;
        std::vector<std::pair<const char*, CElectricObj*>> elements;
        std::vector<std::pair<const char*, const char*>> chosen;
        std::map<std::string, SMade> made; // by hand: the kind chosen, the element's power
    };
    CElectricObj* single = Element("MOTORKS.LIB", "IM-1P");
    CElectricObj* three = Element("MOTORKS.LIB", "IM-3P");
    CElectricObj* red = Element("FUSE&LAMPKS.LIB", "RL");
    CElectricObj* green = Element("FUSE&LAMPKS.LIB", "GL");
    ASSERT_TRUE(single && three && red && green);
    ASSERT_EQ(single->GetPower(), 750);
    ASSERT_EQ(three->GetPower(), 2200);
    ASSERT_EQ(red->GetPower(), 60);
    const SProject first = {"first",
                            {{"M1", single}, {"L1", red}},
                            {{"M1", "AC 단상 전동기"}, {"L1", "표시등(적색)"}},
                            {{"M1", {62, 750}}, {"L1", {67, 60}}}};
    const SProject second = {"second",
                             {{"M1", three}, {"X9", green}},
                             {{"M1", "AC 3상 전동기"}, {"X9", "표시등(녹색)"}},
                             {{"M1", {64, 2200}}, {"X9", {68, 60}}}};
    // Each project's workbook opened while the other is in memory.
    const std::pair<const SProject*, const SProject*> orders[] = {{&first, &second}, {&second, &first}};
    int n = 0;
    for (const auto& [opened, inMemory] : orders) {
        const std::string tag = std::to_string(n++);
        SCOPED_TRACE(std::string(opened->name) + " opened with " + inMemory->name + " in memory");
        for (const SProject* p : {opened, inMemory}) {
            std::vector<SListedElement> elements;
            for (const auto& [name, element] : p->elements)
                elements.push_back({name, element});
            ASSERT_TRUE(BuildPartsList(p->name + tag, elements));
            for (const auto& [name, kind] : p->chosen)
                ASSERT_TRUE(Choose(name, kind)) << name;
            SavePartsList();
        }
        const std::map<std::string, CPartKind*> made = OpenWorkbookInNewDrawing(WorkbookOf(opened->name + tag));
        std::set<std::string> names;
        for (const auto& [name, part] : made)
            names.insert(name);
        std::set<std::string> expected;
        for (const auto& [name, m] : opened->made)
            expected.insert(name);
        EXPECT_EQ(names, expected);
        for (const auto& [name, m] : opened->made) {
            if (!made.count(name))
                continue;
            EXPECT_EQ(made.at(name)->GetKind(), m.kind) << name;
            EXPECT_EQ(made.at(name)->Info().GetPower(), m.power) << name;
        }
        EXPECT_EQ(Said(), "");
        // The project in memory keeps its own list.
        std::set<std::string> listed;
        for (const auto& [name, record] : parts())
            listed.insert(name);
        std::set<std::string> own;
        for (const auto& [name, m] : inMemory->made)
            own.insert(name);
        EXPECT_EQ(listed, own);
        EXPECT_EQ(pane().GetList()->rowCount(), static_cast<int>(own.size()));
        for (const auto& [name, kind] : inMemory->chosen)
            EXPECT_EQ(parts().at(name)->m_strTexts[CPartRecord::textDisplayName], kind) << name;
    }
}

// Regression: a 종류 cell showed a kind its record did not hold (the drop-down opened on its second
// choice, and a list left with Esc or a click elsewhere, or never opened, kept "NULL"), the workbook
// held "NULL", and "파트리스트 열기" placed an empty object of that name: no picture, no terminals, no
// properties. Every row of every element of both standards, in four rounds: left untouched, its
// drop-down opened and left with Esc, opened and left by a click elsewhere, or a kind chosen in it.
TEST_F(PartsListWorkbook, EveryRowTouchedOrNotGoesIntoTheWiringWhole)
{
    enum class Touch { none, escape, clickElsewhere, chosen };
    const std::pair<Touch, const char*> rounds[] = {{Touch::none, "untouched"},
                                                    {Touch::escape, "left with Esc"},
                                                    {Touch::clickElsewhere, "left by a click elsewhere"},
                                                    {Touch::chosen, "the last kind chosen"}};
    int n = 0;
    for (const auto& [touch, what] : rounds) {
        SCOPED_TRACE(what);
        const std::string project = "행" + std::to_string(n++);
        ASSERT_TRUE(BuildPartsList(project, EveryLibraryElement()));
        QTableWidget* list = pane().GetList();
        ASSERT_GT(list->rowCount(), 100);
        for (int row = 0; row < list->rowCount() && touch != Touch::none; ++row) {
            QComboBox* combo = OpenDropDown(row);
            ASSERT_NE(combo, nullptr) << row;
            ASSERT_TRUE(combo->view()->isVisible()) << row;
            if (touch == Touch::escape) {
                QTest::keyClick(combo->view(), Qt::Key_Escape);
            } else if (touch == Touch::clickElsewhere) {
                // On the row's name, through the window, as a press outside a list closes it.
                const QRect other = list->visualRect(list->model()->index(row, 1));
                const QPoint at = list->viewport()->mapTo(frame, other.center());
                QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, at);
            } else {
                const QModelIndex last = combo->view()->model()->index(combo->count() - 1, 0);
                combo->view()->setCurrentIndex(last);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            }
            QApplication::processEvents();
            ASSERT_FALSE(combo->view()->isVisible()) << row;
        }
        std::map<std::string, std::string> shown;
        for (int row = 0; row < list->rowCount(); ++row)
            shown[pane().GetCellText(row, 1)] = pane().GetCellText(row, cPartListView::kKindColumn);
        std::map<std::string, CPartRecord> records;
        for (const auto& [name, record] : parts())
            records[name] = *record;
        SavePartsList();

        // The workbook holds what each cell shows, and that is a wiring part.
        EXPECT_EQ(WorkbookKinds(WorkbookOf(project)), shown);
        for (const auto& [name, kind] : shown)
            EXPECT_NE(PartKindByDisplayName(kind), 0) << name << " shows " << kind;
        // A row never touched shows the kind its drop-down offers first, and one chosen the last.
        if (touch == Touch::none || touch == Touch::chosen)
            for (const auto& [name, kind] : shown) {
                const std::vector<std::string> offered = KindsOffered(name);
                ASSERT_FALSE(offered.empty()) << name;
                EXPECT_EQ(kind, touch == Touch::none ? offered.front() : offered.back()) << name;
            }

        // Every row placed whole: its kind's picture, terminals and the row's ratings.
        const std::map<std::string, CPartKind*> made = OpenWorkbookInNewDrawing(WorkbookOf(project));
        EXPECT_EQ(made.size(), shown.size());
        for (const auto& [name, part] : made) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(shown.count(name));
            EXPECT_EQ(part->GetKind(), PartKindByDisplayName(shown.at(name)));
            EXPECT_FALSE(part->GetImage().IsEmpty()) << "a picture";
            EXPECT_FALSE(part->GetObjRect().IsRectEmpty()) << "a size";
            EXPECT_GT(TerminalsOf(part), 0) << "terminals";
            const CPartRecord& record = records.at(name);
            EXPECT_EQ(std::llround(part->Info().GetMaxCurrent() * 100.0), record.GetMaxCurrentHundredths());
            EXPECT_EQ(part->Info().GetMaxVoltage(), double(record.m_nValues[CPartRecord::valueMaxVoltage]));
            EXPECT_EQ(part->Info().GetPower(), double(record.m_nValues[CPartRecord::valuePower]));
        }
        int others = 0;
        for (CObj* o : document->GetTree().Roots())
            others += dynamic_cast<CPartKind*>(o) || dynamic_cast<CObjFont*>(o) ? 0 : 1;
        EXPECT_EQ(others, 0) << "objects that are no part";
        EXPECT_EQ(Said(), "");

        // Deleted, they leave nothing behind.
        ASSERT_TRUE(PickMenuEntry(CRealFrame::kCmdSelect));
        window->OnCmdMsg(CRealFrame::kCmdSelectAll);
        window->OnCmdMsg(CRealFrame::kCmdDelete);
        EXPECT_EQ(document->GetTree().GetCount(), 0);
    }
}

// Regression: the kind a row opened on was often not its element's: the three-pole breakers were
// offered their single-phase forms first with nothing chosen, the three-pole fuse F3 opened on the
// single glass fuse's two terminals, and the five lamps, which share one type code, all on the red
// lamp. A row left untouched is placed as the element it was made from.
TEST_F(PartsListWorkbook, AnUntouchedRowIsPlacedAsItsElementThreePoleBreakerGreenLampThreeFuseHolder)
{
    struct Case {
        const char* library;
        const char* element;
        const char* kind; // by hand: the element's poles or colour
        int terminals;
    };
    const Case cases[] = {
        {"SWITCHKS.LIB", "MCCB", "배선용차단기(3상 3선식)", 6},
        {"SWITCHIEC.LIB", "MCCB", "배선용차단기(3상 3선식)", 6},
        {"SWITCHKS.LIB", "ELCB", "누전차단기(3상 3선식)", 6},
        {"SWITCHIEC.LIB", "ELCB", "누전차단기(3상 3선식)", 6},
        {"SWITCHKS.LIB", "KS", "커버나이프 스위치(3상 3선식)", 0},
        {"FUSE&LAMPKS.LIB", "F3", "휴즈(유리형3개)", 6},
        {"FUSE&LAMPIEC.LIB", "F3", "휴즈(유리형3개)", 6},
        {"FUSE&LAMPKS.LIB", "F", "휴즈(통형)", 2},
        {"FUSE&LAMPKS.LIB", "RL", "표시등(적색)", 2},
        {"FUSE&LAMPKS.LIB", "GL", "표시등(녹색)", 2},
        {"FUSE&LAMPKS.LIB", "YL", "표시등(황색)", 2},
        {"FUSE&LAMPKS.LIB", "WL", "표시등(백색)", 2},
        {"FUSE&LAMPKS.LIB", "OL", "표시등(등색)", 2},
        {"FUSE&LAMPIEC.LIB", "GL", "표시등(녹색)", 2},
        {"FUSE&LAMPIEC.LIB", "YL", "표시등(황색)", 2},
    };
    std::vector<SListedElement> elements;
    for (const Case& c : cases) {
        CElectricObj* e = Element(c.library, c.element);
        ASSERT_NE(e, nullptr) << c.library << " " << c.element;
        elements.push_back({std::string(c.library) + "_" + c.element, e});
    }
    ASSERT_TRUE(BuildPartsList("극수", elements));
    {
        // The breaker's drop-down opened and left with Esc: its cell keeps the three-pole breaker.
        const int row = RowOf(elements.front().partName);
        pane().GetList()->selectRow(row);
        QComboBox* combo = OpenDropDown(row);
        ASSERT_NE(combo, nullptr);
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        EXPECT_EQ(pane().GetCellText(row, cPartListView::kKindColumn), "배선용차단기(3상 3선식)");
        HoldForLook("the kind cell after Esc");
    }
    for (const SListedElement& e : elements)
        EXPECT_EQ(pane().GetCellText(RowOf(e.partName), cPartListView::kKindColumn), cases[&e - &elements[0]].kind)
            << e.partName;
    SavePartsList();
    const std::map<std::string, CPartKind*> made = OpenWorkbookInNewDrawing(WorkbookOf("극수"));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(elements[i].partName);
        ASSERT_EQ(made.count(elements[i].partName), 1u);
        CPartKind* part = made.at(elements[i].partName);
        EXPECT_EQ(part->GetKind(), PartKindByDisplayName(cases[i].kind));
        if (cases[i].terminals > 0)
            EXPECT_EQ(TerminalsOf(part), cases[i].terminals);
    }
    EXPECT_EQ(Said(), "");
    // Laid out apart, as the learner spreads them before wiring.
    int cell = 0;
    for (const auto& [name, part] : made) {
        Arrange(part, CPoint(150 + 260 * (cell % 5), 170 + 320 * (cell / 5)));
        ++cell;
    }
    HoldForLook("untouched rows placed whole");
}

// Regression: a three-pole breaker left on the kind its row opened on went into the wiring as the
// two-pole breaker, which cannot switch a three-phase motor. Supply, breaker and motor, no kind
// chosen for any, run the motor at 2,200 W on 380 V: 5.79 A.
TEST_F(PartsListWorkbook, AnUntouchedThreePoleBreakerSwitchesAThreePhaseMotor)
{
    CElectricObj* source = Element("POWERKS.LIB", "3P380V");
    CElectricObj* breaker = Element("SWITCHKS.LIB", "MCCB");
    CElectricObj* motor = Element("MOTORKS.LIB", "IM-3P");
    ASSERT_TRUE(source && breaker && motor);
    ASSERT_TRUE(BuildPartsList("삼상차단", {{"SRC", source}, {"CB1", breaker}, {"M1", motor}}));
    parts().at("SRC")->m_nValues[CPartRecord::valuePresentVoltage] = 380;
    SavePartsList();
    const std::map<std::string, CPartKind*> made = OpenWorkbookInNewDrawing(WorkbookOf("삼상차단"));
    ASSERT_EQ(made.size(), 3u);
    CPartKind* src = made.at("SRC");
    CPartKind* cb = made.at("CB1");
    CPartKind* m1 = made.at("M1");
    ASSERT_EQ(cb->GetKind(), PartKindByDisplayName("배선용차단기(3상 3선식)"));
    ASSERT_EQ(cb->Devices().size(), 3u) << "three poles";
    document->GetTree().ShowCurrentLabels(1);
    document->GetTree().ShowVoltageLabels(1);
    Arrange(src, CPoint(120, 100));
    Arrange(cb, CPoint(150, 250));
    Arrange(m1, CPoint(300, 600));
    ConnectTool();
    for (int pole = 0; pole < 3; ++pole) {
        Wire(src, 0, pole, cb, pole, 0);
        Wire(cb, pole, 1, m1, 0, pole);
    }
    StartRunWithChart();
    Tick(2);
    EXPECT_FALSE(Runs(m1)) << "before the breaker is on";
    Operate(cb, 2, CPartKind::kMousePress);
    Operate(cb, 2, CPartKind::kMouseRelease);
    Tick(3);
    EXPECT_EQ(m1->GetState(), 3) << "runs forward";
    EXPECT_EQ(Label(m1, false), AmpereText(2200.0 / 380.0));
    HoldForLook("a three-pole breaker placed three-phase, running");
    StopRun();
    EXPECT_EQ(Said(), "");
}

// Regression: a row that a workbook of an earlier build holds as "NULL" was shown, saved and placed
// as the kind its catalogue lists first once its project was opened: a three-pole breaker as the
// two-pole one, since the schematics, which tell the breaker's poles, are not read with the
// project. Such a row stays "NULL" (the wiring window then names it instead of guessing) until the
// list is built from the drawings, which gives it its element's kind.
TEST_F(PartsListWorkbook, AnOldWorkbooksRowWithoutAKindIsNotGuessedWhenItsProjectIsOpened)
{
    CElectricObj* breaker = Element("SWITCHKS.LIB", "MCCB");
    ASSERT_TRUE(breaker);
    ASSERT_TRUE(BuildPartsList("옛목록", {{"CB1", breaker}}));
    EXPECT_EQ(pane().GetCellText(RowOf("CB1"), cPartListView::kKindColumn), "배선용차단기(3상 3선식)");
    ASSERT_TRUE(frame->ExecuteCommand(32781)); // 프로젝트 모두 저장: the schematic and the list
    // The workbook as an earlier build wrote it: no kind.
    const std::string workbook = WorkbookOf("옛목록");
    std::optional<CWorkbookTable> table = CPartListDB::Read(workbook);
    ASSERT_TRUE(table && table->rows.size() == 1u);
    table->rows[0].Set(table->FindColumn("종류"), CWorkbookCell::Text("NULL"));
    ASSERT_TRUE(CPartListDB::Write(workbook, *table));

    // Another project in between; then the old one opened again.
    ASSERT_TRUE(BuildPartsList("사이", {{"CB9", breaker}}));
    for (std::size_t n = frame->GetMdiArea()->subWindowList().size(); n > 0; --n)
        prompt->QueueAnswer(PromptAnswer::no);
    frame->GetMdiArea()->closeAllSubWindows();
    prompt->Clear();
    prompt->QueueAnswer(PromptAnswer::yes); // the project in between is closed
    frame->OpenByExtension(files.path().toStdString() + "/옛목록/옛목록.EPJ");
    QApplication::processEvents();
    ASSERT_EQ(parts().size(), 1u) << TakeMessages(*prompt);
    ASSERT_EQ(parts().count("CB1"), 1u);
    EXPECT_EQ(pane().GetCellText(RowOf("CB1"), cPartListView::kKindColumn), "NULL");
    EXPECT_EQ(parts().at("CB1")->m_strTexts[CPartRecord::textDisplayName], "NULL");

    host().GetWorkspace().OpenFromTree("옛목록_1.CPG", 1); // its schematic's window, whose menu builds the list
    ASSERT_TRUE(frame->ExecuteCommand(32835));             // 파트리스트 생성
    EXPECT_EQ(pane().GetCellText(RowOf("CB1"), cPartListView::kKindColumn), "배선용차단기(3상 3선식)");
}

// Regression: the list wrote the kind it offered first into every row's record as if the learner
// had chosen it, so every row looked chosen, and a build after an edit kept it. A kind the learner
// chose in the 종류 column stays through the workbook and a build after the edit while the part is of
// that family; a kind the list offered follows the drawing; a kind chosen for a relay gives way
// once its name is a contactor's. The element of each name changed after the first build: a fuse
// holder of one fuse redrawn as one of three, a green lamp as a red one, a relay's contacts joined
// by a contactor's coil and main contacts.
TEST_F(PartsListWorkbook, AKindChosenSurvivesABuildAgainAndAKindOfferedFollowsTheDrawing)
{
    struct SChange {
        const char* name;
        std::vector<std::pair<const char*, const char*>> first; // library, element
        const char* chosen;                                     // null: left as offered
        bool redrawn;                                           // first deleted before then is drawn
        std::vector<std::pair<const char*, const char*>> then;
        const char* kind; // by hand: the kind after the second build
    };
    const SChange changes[] = {
        {"FU1", {{"FUSE&LAMPKS.LIB", "F"}}, "휴즈(유리형2개)", true, {{"FUSE&LAMPKS.LIB", "F3"}}, "휴즈(유리형2개)"},
        {"FU2", {{"FUSE&LAMPKS.LIB", "F"}}, nullptr, true, {{"FUSE&LAMPKS.LIB", "F3"}}, "휴즈(유리형3개)"},
        {"L1", {{"FUSE&LAMPKS.LIB", "GL"}}, "표시등(황색)", true, {{"FUSE&LAMPKS.LIB", "RL"}}, "표시등(황색)"},
        {"L2", {{"FUSE&LAMPKS.LIB", "GL"}}, nullptr, true, {{"FUSE&LAMPKS.LIB", "RL"}}, "표시등(적색)"},
        {"MCF",
         {{"SWITCHCOILKS.LIB", "a"}, {"SWITCHCOILKS.LIB", "b"}},
         "계전기(14핀)",
         false,
         {{"SWITCHCOILKS.LIB", "MC-3P"}, {"OUTPUTCOILKS.LIB", "MC"}},
         "전자접촉기(4a1b형)"},
    };
    std::vector<SListedElement> first;
    for (const SChange& c : changes)
        for (const auto& [library, element] : c.first) {
            first.push_back({c.name, Element(library, element)});
            ASSERT_TRUE(first.back().element) << element;
        }
    ASSERT_TRUE(BuildPartsList("선택", first));
    for (const SChange& c : changes)
        if (c.chosen)
            ASSERT_TRUE(Choose(c.name, c.chosen)) << c.name;
    ASSERT_TRUE(SaveAndReadBackPartsList());

    std::vector<CElectricObj*> redrawn;
    std::vector<SListedElement> then;
    for (const SChange& c : changes) {
        for (CElectricObj* e : Drawing()->GetObjectTree().GetRoots())
            if (c.redrawn && e->GetName() == c.name)
                redrawn.push_back(e);
        for (const auto& [library, element] : c.then) {
            then.push_back({c.name, Element(library, element)});
            ASSERT_TRUE(then.back().element) << element;
        }
    }
    std::vector<std::unique_ptr<CElectricObj>> deleted; // unlinked from the drawing, they are ours
    for (CElectricObj* e : redrawn) {
        Drawing()->RemoveObject(e);
        deleted.emplace_back(e);
    }
    DrawCopies(*Drawing(), then);
    ASSERT_TRUE(BuildAgain());
    for (const SChange& c : changes)
        EXPECT_EQ(pane().GetCellText(RowOf(c.name), cPartListView::kKindColumn), c.kind) << c.name;
    HoldForLook("chosen kinds kept, offered ones following the drawing");

    // A build with nothing changed keeps them, and the wiring window places them.
    ASSERT_TRUE(BuildAgain());
    const std::map<std::string, CPartKind*> made = WiringPartsFromTheWorkbook();
    for (const SChange& c : changes) {
        ASSERT_EQ(made.count(c.name), 1u) << c.name;
        EXPECT_EQ(made.at(c.name)->GetKind(), PartKindByDisplayName(c.kind)) << c.name;
    }
    EXPECT_EQ(Said(), "");
}

// Regression: a file that is no workbook, opened with "파트리스트 열기", was answered with two
// messages, the first of them "엑셀 파일을 생성할 수 없습니다." though nothing was being made. One
// message names the file, and nothing is placed.
TEST_F(PartsListWorkbook, AFileThatIsNoWorkbookIsNamedInOneMessageAndPlacesNothing)
{
    const std::string path = files.path().toStdString() + "/목록아님.xls";
    {
        QFile bad(QString::fromStdString(path));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a workbook");
    }
    EXPECT_TRUE(OpenWorkbookInNewDrawing(path).empty());
    EXPECT_EQ(TakeMessages(*prompt), "'" + path + "' 파트리스트를 읽을 수 없습니다.\n");
}

} // namespace
