/*
 * Checks that a table of number and text cells survives being written to an .xls workbook and read
 * back by sheet name. The Python libraries xlrd and xlwt stand on the other side in two tests, so
 * that a mistake shared by the writer and the reader cannot hide. The last tests cover refusals:
 * input that is no workbook, an absent file and a table with too many columns.
 */
#include "platform/workbook/CWorkbookTable.h"
#include "tests/support/RunPython.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {
// Row 0 has a negative number, row 1 an empty text and the largest signed 32-bit integer. The xlrd
// test spells out these cells in its expected output, so both must change together.
CWorkbookTable PartsTable()
{
    CWorkbookTable t;
    t.columns = {"번호", "이름", "값"};
    t.rows.push_back({CWorkbookCell::Number(0), CWorkbookCell::Text("MC1 전자접촉기"), CWorkbookCell::Number(-220)});
    t.rows.push_back({CWorkbookCell::Number(1), CWorkbookCell::Text(""), CWorkbookCell::Number(2147483647)});
    return t;
}

class WorkbookFile : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so no test sees another's files; the
    // directory is removed with the fixture.
    QTemporaryDir dir;
    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
};
} // namespace

TEST_F(WorkbookFile, RoundTripsKoreanTextsAndNegativeNumbers)
{
    const std::string path = Path("a.xls");
    ASSERT_TRUE(WriteWorkbook(path, "Zarvo_Table", PartsTable()));
    std::string error;
    auto read = ReadWorkbook(path, "Zarvo_Table", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->columns, (std::vector<std::string>{"번호", "이름", "값"}));
    ASSERT_EQ(read->rows.size(), 2u);
    EXPECT_EQ(read->Cell(0, 1).ToText(), "MC1 전자접촉기");
    EXPECT_EQ(read->Cell(0, 2).ToInt(), -220);
    EXPECT_EQ(read->Cell(1, 0).ToInt(), 1);
    EXPECT_EQ(read->Cell(1, 2).ToInt(), 2147483647);
    EXPECT_EQ(read->Cell(1, 1).ToText(), "");
}

TEST_F(WorkbookFile, HeaderOnlyTableKeepsItsColumns)
{
    CWorkbookTable t;
    t.columns = {"Count", "대분류"};
    const std::string path = Path("h.xls");
    ASSERT_TRUE(WriteWorkbook(path, "Zarvo_Table", t));
    auto read = ReadWorkbook(path, "Zarvo_Table");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->columns, t.columns);
    EXPECT_TRUE(read->rows.empty());
}

TEST_F(WorkbookFile, SpreadsheetLibraryReadsSheetNameDefinedNameAndCells)
{
    const std::string path = Path("x.xls");
    ASSERT_TRUE(WriteWorkbook(path, "Zarvo_Table", PartsTable()));
    // repr keeps the quotes around texts, which tells them from numbers; xlrd returns numbers as
    // floats, hence 0.0 for 0. The keys of name_map are in lower case.
    const std::string script = "import sys, xlrd\n"
                               "b = xlrd.open_workbook(sys.argv[1])\n"
                               "s = b.sheet_by_index(0)\n"
                               "print(b.nsheets, s.name, s.nrows, s.ncols)\n"
                               "for r in range(s.nrows): print(\"|\".join(repr(v) for v in s.row_values(r)))\n"
                               "n = b.name_map[\"zarvo_table\"][0]\n"
                               "sh, rlo, rhi, clo, chi = n.area2d()\n"
                               "print(n.name, sh.name, rlo, rhi, clo, chi)\n";
    const std::string out = RunPython(script, path);
    // The defined name covers the header and both rows in all three columns (ends exclusive).
    EXPECT_EQ(out, "1 Zarvo_Table 3 3\n"
                   "'번호'|'이름'|'값'\n"
                   "0.0|'MC1 전자접촉기'|-220.0\n"
                   "1.0|''|2147483647.0\n"
                   "Zarvo_Table Zarvo_Table 0 3 0 3\n")
        << out;
}

TEST_F(WorkbookFile, ReadsWorkbookWrittenBySpreadsheetLibrary)
{
    const std::string path = Path("w.xls");
    // The wanted sheet comes second, so it must be found by name. Cell (2, 1) is never written.
    const std::string script =
        "import sys, xlwt\n"
        "b = xlwt.Workbook(encoding=\"utf-8\")\n"
        "b.add_sheet(\"Other\").write(0, 0, \"x\")\n"
        "s = b.add_sheet(\"Zarvo_Table\")\n"
        "for c, v in enumerate([\"Count\", \"중분류\", \"소분류\"]): s.write(0, c, v)\n"
        "s.write(1, 0, 7); s.write(1, 1, \"누름스위치\"); s.write(1, 2, \"누름스위치(조광형)\")\n"
        "s.write(2, 0, -3.5); s.write(2, 2, \"벨\")\n"
        "b.save(sys.argv[1])\n";
    ASSERT_EQ(RunPython(script, path), "");
    std::string error;
    auto read = ReadWorkbook(path, "Zarvo_Table", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->columns, (std::vector<std::string>{"Count", "중분류", "소분류"}));
    ASSERT_EQ(read->rows.size(), 2u);
    EXPECT_EQ(read->Cell(0, 0).ToInt(), 7);
    EXPECT_EQ(read->Cell(0, read->FindColumn("소분류")).ToText(), "누름스위치(조광형)");
    // Compared through the field itself because -3.5 has a fraction an integer would lose.
    EXPECT_EQ(read->Cell(1, 0).number, -3.5);
    // The gap in sheet row 2 is data row 1 here, as the header is not counted.
    EXPECT_EQ(read->Cell(1, 1).kind, CWorkbookCell::Kind::empty);
}

TEST_F(WorkbookFile, RefusesWhatIsNoWorkbook)
{
    const std::string path = Path("bad.xls");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream(path) << "이름,타입\n";
    std::string error;
    EXPECT_FALSE(ReadWorkbook(path, "Zarvo_Table", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadWorkbook(Path("missing.xls"), "Zarvo_Table"));
}

TEST_F(WorkbookFile, TooWideTableIsRefusedAndOldFileKept)
{
    const std::string path = Path("keep.xls");
    ASSERT_TRUE(WriteWorkbook(path, "Zarvo_Table", PartsTable()));
    CWorkbookTable wide;
    wide.columns.assign(kWorkbookMaxColumns + 1, "c");
    EXPECT_FALSE(WriteWorkbook(path, "Zarvo_Table", wide));
    auto read = ReadWorkbook(path, "Zarvo_Table");
    ASSERT_TRUE(read);
    // The refused table has no rows, so two rows show that the first file is still there.
    EXPECT_EQ(read->rows.size(), 2u);
}
