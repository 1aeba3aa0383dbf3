/*
 * Checks that part lists survive the trip from a map of records to a workbook and back, and that
 * the installed catalogue can be read for part kinds. Most tests export or write a workbook into a
 * temporary folder, read it again through the list or straight through the table reader, and
 * compare cells or records. Tables built by hand stand for workbooks the present export does not
 * produce, such as ones with fewer columns or repeated names. A scripted prompt collects the
 * messages, so a test can also tell a silent refusal from a reported one. The catalogue tests need
 * the installed catalogue file to exist.
 */
#include "app/partlist/CFileList.h"
#include "app/partlist/CPartListDB.h"
#include "platform/doc/CScriptedPrompt.h"
#include "wiring/objects/PartDisplayNames.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <map>
#include <set>

namespace {
std::unique_ptr<CPartRecord> Record(const std::string& name, const std::string& type, const std::string& kind,
                                    std::int32_t first)
{
    auto r = std::make_unique<CPartRecord>();
    r->m_strTexts = {name, type, kind};
    // The values count down from the first so that each position holds a different number and a
    // swapped column shows. From -5 the eleventh value is -15, and counting down from 2147483647
    // cannot overflow.
    for (std::size_t i = 0; i < r->m_nValues.size(); ++i)
        r->m_nValues[i] = first - std::int32_t(i);
    return r;
}

// The environment variable, when set, takes the place of the folder fixed at build time, so the
// same tests can run against another installation.
std::string InstalledCatalogue()
{
    const char* dir = std::getenv("ZARVO_INSTALL_DIR");
    return std::string(dir ? dir : ZARVO_BUILD_INSTALL_DIR) + "/" + CPartListDB::kCatalogueFile;
}

// Each test gets a fresh folder, prompt and list. The prompt is declared before the list, which is
// built with its address, so it also outlives the list.
class PartListWorkbook : public ::testing::Test {
protected:
    QTemporaryDir dir;
    CScriptedPrompt prompt;
    CFileList list{&prompt};
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};
} // namespace

TEST_F(PartListWorkbook, ExportOfEmptyMapLeavesHeaderOnlyTable)
{
    ASSERT_TRUE(list.ExportPartList(Path("p.xls"), {}));
    auto table = CPartListDB::Read(Path("p.xls"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, CPartListDB::PartColumns());
    EXPECT_TRUE(table->rows.empty());
}

TEST_F(PartListWorkbook, ExportThenImportKeepsTextsNumbersAndKeyOrder)
{
    CPartMap parts;
    parts.emplace("PB1", Record("PB1", "누름스위치", "누름스위치(조광형)", -5));
    // An empty kind and the largest 32-bit value, to show that neither is altered on the way.
    parts.emplace("MC1", Record("MC1", "전자접촉기", "", 2147483647));
    // The text "NULL" must come back as that text and not turn into an empty one, which MC1
    // covers.
    parts.emplace("L1", Record("L1", "표시등", "NULL", 0));
    ASSERT_TRUE(list.ExportPartList(Path("p.xls"), parts));

    // Rows numbered from 0 in the key order of the map: L1, MC1, PB1.
    auto table = CPartListDB::Read(Path("p.xls"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 3u);
    EXPECT_EQ(table->Cell(0, 1).ToText(), "L1");
    EXPECT_EQ(table->Cell(2, 0).ToInt(), 2);
    EXPECT_EQ(table->Cell(2, 1).ToText(), "PB1");

    CPartMap back;
    ASSERT_TRUE(list.ImportPartList(Path("p.xls"), back));
    ASSERT_EQ(back.size(), 3u);
    // PB1 was exported last, in row 2, but the import finds it by name; its last value is -5 - 10
    // = -15.
    const CPartRecord& pb = *back.at("PB1");
    EXPECT_EQ(pb.m_strTexts[1], "누름스위치");
    EXPECT_EQ(pb.m_strTexts[2], "누름스위치(조광형)");
    EXPECT_EQ(pb.m_nValues[0], -5);
    EXPECT_EQ(pb.m_nValues[10], -15);
    EXPECT_EQ(back.at("MC1")->m_strTexts[2], "");
    EXPECT_EQ(back.at("MC1")->m_nValues[0], 2147483647);
    EXPECT_EQ(back.at("L1")->m_strTexts[2], "NULL");
    EXPECT_EQ(prompt.GetCount(), 0u);
}

// Whether a row's kind was chosen in the list or offered by it goes into the workbook and back. A
// workbook of an earlier build, which does not say, keeps a kind it holds as chosen rather than lose
// the learner's choice (a build keeps it only while the part stays of that type), and "NULL" as none.
TEST_F(PartListWorkbook, WhetherAKindWasChosenTravelsAndAnEarlierBuildsKindsCountAsChosen)
{
    CPartMap parts;
    parts.emplace("F1", Record("F1", "퓨즈", "휴즈(유리형2개)", 0));
    parts.emplace("L1", Record("L1", "표시등", "표시등(녹색)", 0));
    parts.emplace("X1", Record("X1", "계전기", "NULL", 0));
    // Only F1 is marked as chosen. L1 has a kind but no mark, which is the case where the two
    // workbooks must differ.
    parts.at("F1")->m_bKindChosen = true;
    ASSERT_TRUE(list.ExportPartList(Path("now.xls"), parts));
    CWorkbookTable earlier;
    // Fifteen columns are the row number, three texts and eleven values; the mark for a chosen
    // kind lies beyond them. The rows are cut to the same length below.
    earlier.columns.assign(CPartListDB::PartColumns().begin(), CPartListDB::PartColumns().begin() + 15);
    std::int32_t number = 0;
    for (const auto& [name, record] : parts) {
        std::vector<CWorkbookCell> row = CPartListDB::RowFromRecord(number++, *record);
        row.resize(15);
        earlier.rows.push_back(row);
    }
    ASSERT_TRUE(CPartListDB::Write(Path("earlier.xls"), earlier));
    // L1 reads as not chosen from the new workbook but as chosen from the shortened one, where its
    // kind is all there is to go by. X1 holds "NULL", so it is not chosen in either.
    const std::pair<const char*, std::map<std::string, bool>> cases[] = {
        {"now.xls", {{"F1", true}, {"L1", false}, {"X1", false}}},
        {"earlier.xls", {{"F1", true}, {"L1", true}, {"X1", false}}},
    };
    for (const auto& [file, chosen] : cases) {
        CPartMap back;
        ASSERT_TRUE(list.ImportPartList(Path(file), back)) << file;
        ASSERT_EQ(back.size(), 3u) << file;
        for (const auto& [name, isChosen] : chosen) {
            EXPECT_EQ(back.at(name)->m_bKindChosen, isChosen) << file << " " << name;
            EXPECT_EQ(back.at(name)->m_strTexts, parts.at(name)->m_strTexts) << file << " " << name;
        }
    }
    EXPECT_EQ(prompt.GetCount(), 0u);
}

// A workbook written by an earlier build holds whole amperes in 최대허용전류, as an integer number
// or, from a spreadsheet, as a text: they read as those amperes, and the other numbers as before.
// One written now holds the hundredths as a decimal number.
TEST_F(PartListWorkbook, AWorkbookOfWholeAmperesReadsAsItDidAndADecimalOneKeepsItsHundredths)
{
    // Hundredths are kept exactly while the whole amperes are rounded: 5.9 gives 590 and 6, 0.75
    // gives 75 and 1. A number too large is held at the 32-bit limit of 2147483647 amperes, whose
    // hundredths, 214748364700, need 64 bits.
    const struct {
        CWorkbookCell current;
        std::int64_t hundredths;
        std::int32_t wholeAmperes;
    } cases[] = {
        {CWorkbookCell::Number(5), 500, 5},
        {CWorkbookCell::Text("7"), 700, 7},
        {CWorkbookCell::Number(0), 0, 0},
        {CWorkbookCell::Number(5.9), 590, 6},
        {CWorkbookCell::Number(0.75), 75, 1},
        {CWorkbookCell::Number(-3), -300, -3},
        {CWorkbookCell::Number(1e300), 214748364700, 2147483647},
    };
    for (const auto& c : cases) {
        CWorkbookTable t;
        t.columns = CPartListDB::PartColumns();
        std::vector<CWorkbookCell> row = {CWorkbookCell::Number(0), CWorkbookCell::Text("THR"),
                                          CWorkbookCell::Text("열동과전류계전기"), CWorkbookCell::Text("NULL")};
        // The other ten values are 10 + v, each different, so a current that spilled into a
        // neighbouring column would be noticed.
        for (int v = 0; v < 11; ++v)
            row.push_back(v == CPartRecord::valueMaxCurrent ? c.current : CWorkbookCell::Number(10 + v));
        t.rows.push_back(row);
        ASSERT_TRUE(CPartListDB::Write(Path("old.xls"), t));
        CPartMap parts;
        ASSERT_TRUE(list.ImportPartList(Path("old.xls"), parts));
        const CPartRecord& relay = *parts.at("THR");
        EXPECT_EQ(relay.GetMaxCurrentHundredths(), c.hundredths) << c.current.ToText();
        EXPECT_EQ(relay.m_nValues[CPartRecord::valueMaxCurrent], c.wholeAmperes) << c.current.ToText();
        for (int v = 0; v < 11; ++v) {
            if (v != CPartRecord::valueMaxCurrent) {
                EXPECT_EQ(relay.m_nValues[v], 10 + v) << "value " << v;
            }
        }
    }
    EXPECT_EQ(prompt.GetCount(), 0u);
}

// The record keeps the trip point to the hundredth beside its whole amperes; whole amperes set
// alone are the rating.
TEST(PartRecord, KeepsTheTripPointToTheHundredthAndWholeAmperesSetAloneAreTheRating)
{
    CPartRecord record;
    record.SetMaxCurrentHundredths(590);
    EXPECT_EQ(record.GetMaxCurrentHundredths(), 590);
    EXPECT_EQ(record.m_nValues[CPartRecord::valueMaxCurrent], 6);
    // Written straight into the array, past the setter, so the 590 set before must give way: 8
    // amperes read as 800 hundredths.
    record.m_nValues[CPartRecord::valueMaxCurrent] = 8;
    EXPECT_EQ(record.GetMaxCurrentHundredths(), 800);
    const CPartRecord fresh;
    EXPECT_EQ(fresh.GetMaxCurrentHundredths(), 0);
}

TEST_F(PartListWorkbook, ImportKeepsFirstRowOfRepeatedName)
{
    CWorkbookTable t;
    // Columns are matched by heading and not by position: the second cell lands in text 2 and the
    // third in value 10. The type has no column here.
    t.columns = {"이름", "종류", "기타"};
    t.rows.push_back({CWorkbookCell::Text("X"), CWorkbookCell::Text("first"), CWorkbookCell::Number(1)});
    t.rows.push_back({CWorkbookCell::Text("X"), CWorkbookCell::Text("second"), CWorkbookCell::Number(2)});
    ASSERT_TRUE(CPartListDB::Write(Path("d.xls"), t));
    CPartMap parts;
    ASSERT_TRUE(list.ImportPartList(Path("d.xls"), parts));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts.at("X")->m_strTexts[2], "first");
    EXPECT_EQ(parts.at("X")->m_strTexts[1], "NULL"); // a missing column keeps the initial value
    EXPECT_EQ(parts.at("X")->m_nValues[10], 1);
}

// A failed import returns false, leaves the map empty and gives exactly one message.
TEST_F(PartListWorkbook, UnreadableWorkbookIsToldAndImportsNothing)
{
    CPartMap parts;
    EXPECT_FALSE(list.ImportPartList(Path("none.xls"), parts));
    EXPECT_TRUE(parts.empty());
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"엑셀 파일을 생성할 수 없습니다."});
}

TEST_F(PartListWorkbook, NothingMovesWhileSimulating)
{
    CPartMap parts;
    parts.emplace("A", Record("A", "t", "k", 1));
    // The list asks this callback whether a simulation is running. While it says yes, export makes
    // no file and the catalogue offers no kinds even for a type it lists, both without a message.
    list.SetSimulatingTest([] { return true; });
    EXPECT_FALSE(list.ExportPartList(Path("s.xls"), parts));
    EXPECT_FALSE(std::filesystem::exists(Path("s.xls")));
    EXPECT_TRUE(list.ReadPartListColumns(InstalledCatalogue(), "누름스위치").empty());
    EXPECT_EQ(prompt.GetCount(), 0u);
}

// A newly made part list has the same form as an export of an empty map.
TEST_F(PartListWorkbook, NewPartListIsHeaderOnly)
{
    ASSERT_TRUE(list.CreatePartListFile(Path("n.xls")));
    auto table = CPartListDB::Read(Path("n.xls"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, CPartListDB::PartColumns());
    EXPECT_TRUE(table->rows.empty());
}

// The catalogue made at build time: every wiring part kind, each once under each type code it
// stands for (only the three-phase motor stands for two: IM-3P's 27 and IM-3P-R's 28), and kinds
// chosen by exact type.
TEST_F(PartListWorkbook, CatalogueListsEveryPartKindUnderItsTypes)
{
    auto table = CPartListDB::Read(InstalledCatalogue());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns, CPartListDB::CatalogueColumns());
    // One row more than there are kinds, because the three-phase motor appears under two codes.
    ASSERT_EQ(table->rows.size(), std::size_t(kPartKindCount) + 1);
    std::set<int> kinds;
    std::set<std::pair<int, int>> kindsUnderCodes;
    std::map<int, int> rowsOfKind;
    for (std::size_t r = 0; r < table->rows.size(); ++r) {
        // Catalogue rows are numbered from 1, unlike those of a part list, which start at 0.
        EXPECT_EQ(table->Cell(r, 0).ToInt(), int(r) + 1);
        const int kind = PartKindByDisplayName(table->Cell(r, 4).ToText());
        EXPECT_NE(kind, 0) << table->Cell(r, 4).ToText();
        kinds.insert(kind);
        // The pair of kind and type code must be new each time; the kind alone may repeat, as it
        // does for the motor.
        EXPECT_TRUE(kindsUnderCodes.insert({kind, table->Cell(r, 2).ToInt()}).second) << "twice under one code";
        ++rowsOfKind[kind];
    }
    EXPECT_EQ(kinds.size(), std::size_t(kPartKindCount));
    EXPECT_EQ(rowsOfKind[PartKindByDisplayName("AC 3상 전동기")], 2);

    list.SetCataloguePath(InstalledCatalogue());
    // The made-up entry 99 shows that loading replaces the map instead of adding to it.
    CPartCatalogue catalogue{{99, "stale"}};
    ASSERT_TRUE(list.LoadPartCatalogue(catalogue));
    EXPECT_EQ(catalogue.count(99), 0u);
    EXPECT_EQ(catalogue.at(6), "누름스위치");
    EXPECT_EQ(catalogue.at(16), "전자접촉기");
    EXPECT_EQ(catalogue.at(37), "온도센서");
}

TEST_F(PartListWorkbook, CatalogueChoicesMatchTypeExactly)
{
    struct Case {
        const char* type;
        std::vector<std::string> kinds;
    };
    // An added space inside or after the type, or lower case, gives no kinds at all; the kinds of
    // a match come in the order listed here.
    const Case cases[] = {
        {"누름스위치", {"누름스위치", "누름스위치(조광형)", "비상스위치", "발판스위치"}},
        {"벨", {"벨"}},
        {"누름 스위치", {}},
        {"누름스위치 ", {}},
        {"eocr", {}},
        {"EOCR", {"EOCR(12핀)", "EOCR(14핀)"}},
        {"AC 단상 전동기", {"AC 단상 전동기", "AC 단상 전동기(콘덴서)"}},
        // Filed under IM-3P's and IM-3P-R's codes, offered once.
        {"AC 3상 전동기", {"AC 3상 전동기"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.ReadPartListColumns(InstalledCatalogue(), c.type), c.kinds) << c.type;
    EXPECT_EQ(prompt.GetCount(), 0u);
}

TEST_F(PartListWorkbook, MissingCatalogueGivesNoChoicesAndEmptyMap)
{
    list.SetCataloguePath(Path("PartListDB.PLT"));
    // The old entry must go even though loading fails, so the caller is not left with a catalogue
    // from elsewhere.
    CPartCatalogue catalogue{{1, "x"}};
    EXPECT_FALSE(list.LoadPartCatalogue(catalogue));
    EXPECT_TRUE(catalogue.empty());
    EXPECT_TRUE(list.ReadPartListColumns(Path("PartListDB.PLT"), "벨").empty());
    // One message from each of the two failed reads.
    EXPECT_EQ(prompt.GetCount(), 2u);
}
