// The environment's printouts: a program on pages of its own in a project printout, and an SFC
// action's rows in an SFC printout, from the top of a page or below the SFC chart.
#include "tests/ileditor/print/IlPrintFixture.h"

#include "ileditor/print/ILPrint.h"

#include <algorithm>

class IlPrintProject : public IlPrintFixture {};

TEST_F(IlPrintProject, OnePageProgramPrintsOnePageNumberedWithTheRunningPageCount)
{
    // A page holds its height over the row height, less five header rows: 1000 / 100 - 5 = 5, so
    // three lines fit on one page.
    SetProgram(3);
    *m_host.gRnPrintTotalPage() = 7;
    // The printer's row is its font's height and external leading: 90 + 10.
    IlRecordingPrintTarget target(4800, 1000, {kCw, 90, 10});
    EXPECT_EQ(ILPrintFromProject(m_host, m_window, target), 1);
    EXPECT_EQ(target.Brackets(), (std::vector<std::string>{"page", "end"}));
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(m_host.m_headers[0].name, "MOTOR.SRC");
    EXPECT_EQ(*m_host.gRnPrintTotalPage(), 7) << "the project printout only reads the running page number";
    const auto texts = target.TextsOnPage(1);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "0");
    // The first line stands below the five header rows, at 5 * 100; without the external leading
    // in the row height it would be at 450.
    EXPECT_EQ(texts[0].y, 500);
}

TEST_F(IlPrintProject, ProgramPagesAfterTheVariableListAreNumberedAfterIt)
{
    // Seven lines at five to a page make two pages, and their numbers follow the list's: 4 + 2 =
    // 6, then 7.
    SetProgram(7);
    m_host.m_variablePages = 2; // the list's pages 4 and 5
    *m_host.gRnPrintTotalPage() = 4;
    m_host.SetPrintSettings(true, false, 0, 0);
    EXPECT_EQ(ILPrintFromProject(m_host, m_window, m_target), 1);
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"6", "7"}));
}

// Twelve lines need three pages (5, 5 and 2 rows), so a full run has four bracket pairs: the
// list's page and the program's three. The range 3 to 4 alone would need one program page, so the
// count also shows that the range is ignored. After a failure or an abort no further page starts,
// yet the page already started has its end.
TEST_F(IlPrintProject, ProjectPrintoutStopsOnAFailedListPageOrAbort)
{
    // failEndPage and abortAtEndPage count EndPage calls from 1, so 0 turns either of them off.
    struct Case {
        const char* why;
        bool variables;
        int variablesResult;
        int failEndPage;
        int abortAtEndPage;
        int result;
        std::vector<std::string> brackets;
    };
    const Case cases[] = {
        {"all pages", true, 1, 0, 0, 1, {"page", "end", "page", "end", "page", "end", "page", "end"}},
        {"variable list failed", true, 0, 0, 0, 0, {"page", "end"}},
        {"page failed", false, 1, 2, 0, 0, {"page", "end", "page", "end"}},
        {"user abort", false, 1, 0, 1, 0, {"page", "end"}},
    };
    SetProgram(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new target for each case restarts the page and EndPage counts that the scripted
        // failures depend on; the host is shared, so its settings are written again each time.
        IlRecordingPrintTarget target(4800, 1000, {kCw, kRowHeight, 0});
        m_host.SetPrintSettings(c.variables, true, 3, 4);
        m_host.m_variablesResult = c.variablesResult;
        target.m_failEndPage = c.failEndPage;
        // Raises the abort flag while the page is ending, before the printout can start another.
        // The loop itself never lowers the flag, which matters to a case added after the abort.
        target.m_onEndPage = [&](int endPage) {
            if (endPage == c.abortAtEndPage) {
                *m_host.gRbUserAbort() = 1;
            }
        };
        EXPECT_EQ(ILPrintFromProject(m_host, m_window, target), c.result);
        EXPECT_EQ(target.Brackets(), c.brackets);
        // The range of the settings is not used, but kept for the preview.
        EXPECT_EQ(ILPrintJob().firstLine, 3);
        EXPECT_EQ(ILPrintJob().lastLine, 4);
    }
}

// Turns the fixture's program window into an SFC action. The window's slots lead to the action
// block, that block holds the owner's window id, and the owner's slot leads to the block with the
// SFC path. The tests then choose the start through gRSFCPrintPosition: -1 for pages of the
// action's own, otherwise the height on the open page below which it prints.
class IlPrintSfc : public IlPrintFixture {
protected:
    static constexpr const char* kSfcPath = "/prg/LINE.SFC";

    void SetUp() override
    {
        IlPrintFixture::SetUp();
        m_sfcWindow = m_host.AddWindow();
        m_sfcProgram = m_host.BlockAlloc(512);
        ILBlockView view = m_host.BlockLock(m_sfcProgram);
        std::memcpy(view.data, kSfcPath, std::strlen(kSfcPath));
        m_host.BlockUnlock(m_sfcProgram);
        m_host.MySetWindowLong(m_sfcWindow, kILSlotProgramInfo, m_sfcProgram);
        m_action = m_host.BlockAlloc(kILActionBlockSize);
        view = m_host.BlockLock(m_action);
        ILPutU32(view.data + kILActionOwnerOffset, m_sfcWindow);
        std::memcpy(view.data + kILActionNameOffset, "FILL", 4);
        m_host.BlockUnlock(m_action);
        m_host.MySetWindowLong(m_window, kILSlotActionKind, 1);
        m_host.MySetWindowLong(m_window, kILSlotActionInfo, m_action);
        // The environment has opened the document and the page its SFC printout is on: page 3.
        m_page.StartDoc("SFC");
        m_page.StartPage();
        *m_host.gRnPrintTotalPage() = 3;
        m_host.m_recording = &m_page;
    }
    // Drops the "doc" and "page" that SetUp recorded, leaving the brackets the action's printout
    // made. Those two calls must stay the first on m_page.
    std::vector<std::string> SfcBrackets() const
    {
        std::vector<std::string> b = m_page.Brackets();
        b.erase(b.begin(), b.begin() + 2);
        return b;
    }

    ILWindowId m_sfcWindow = 0;
    ILBlockId m_sfcProgram = 0;
    ILBlockId m_action = 0;
    // A page of 2000 units: 2000 / 100 - 5 = 15 rows on a page of its own.
    IlRecordingPrintTarget m_page{4800, 2000, {kCw, kRowHeight, 0}};
};

// Twenty rows at 15 to a page split into 0-14 and 15-19. The first part uses page 3, already open,
// so the brackets begin with "end"; the last page stays open for whatever the caller prints next,
// and the running number moves on to 4.
TEST_F(IlPrintSfc, ActionOnPagesOfItsOwnEndsItsFirstPageAndLeavesItsLastOpen)
{
    SetProgram(20);
    *m_host.gRSFCPrintPosition() = -1;
    EXPECT_EQ(SFCILPrint(m_host, m_window, m_page), 1);
    EXPECT_EQ(SfcBrackets(), (std::vector<std::string>{"end", "page"}));
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(m_host.m_headers[0].name, "LINE.SFC");
    EXPECT_EQ(*m_host.gRnPrintTotalPage(), 4);
    EXPECT_EQ(LineNumbersOnPage(1, &m_page), Numbers(0, 14));
    EXPECT_EQ(LineNumbersOnPage(2, &m_page), Numbers(15, 19));
}

// Unlike the project printout, which prints only the comment of such a row, at column 8, this one
// shows the stored "^^" at the instruction column and the comment at the line comment column,
// upright.
TEST_F(IlPrintSfc, WholeLineCommentRowsOfAnActionPrintAsPlainRowsInTheDcsFont)
{
    SetRecords({ILMakeLine(1, "^^", "", "note")});
    *m_host.gRSFCPrintPosition() = -1;
    SFCILPrint(m_host, m_window, m_page);
    bool instruction = false, comment = false;
    for (const auto& op : m_page.Texts()) {
        instruction = instruction || (op.x == 7 * kCw + 150 && op.text == "^^");
        comment = comment || (op.x == 66 * kCw + 150 && op.text == " note " && !op.italic);
    }
    EXPECT_TRUE(instruction);
    EXPECT_TRUE(comment);
}

// From 300 there is room for (2000 - 300 - 40) / 100 - 5 = 11 rows, so two rows stay on the open
// page and no header is printed.
TEST_F(IlPrintSfc, ActionThatFitsBelowThePositionPrintsThereWithoutPages)
{
    SetProgram(2);
    *m_host.gRSFCPrintPosition() = 300;
    EXPECT_EQ(SFCILPrint(m_host, m_window, m_page), 1);
    EXPECT_TRUE(SfcBrackets().empty());
    EXPECT_TRUE(m_host.m_headers.empty());
    const auto texts = m_page.Texts();
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "FILL");
    EXPECT_EQ(texts[0].x, kCw + 150);
    EXPECT_EQ(texts[0].y, 300 + 2 * kRowHeight);
    std::vector<int> numberYs;
    for (const auto& op : texts) {
        // The action's name and the line numbers share one column, so the name has to be left out
        // by its text.
        if (op.x == kCw + 150 && op.text != "FILL") {
            numberYs.push_back(op.y);
        }
    }
    EXPECT_EQ(numberYs, (std::vector<int>{800, 900})) << "from the slot 300 / 100 + 5";
    // The position moves past the two rows and the five row heights above them, to 1000, where the
    // next output can follow.
    EXPECT_EQ(*m_host.gRSFCPrintPosition(), 300 + (2 + 5) * kRowHeight);
    EXPECT_EQ(*m_host.gRnPrintTotalPage(), 3) << "no page added";
}

// 460 / 100 - 5 gives -1 rows, so the open page is ended with nothing of the action on it. Only
// the new page gets a header, numbered 4.
TEST_F(IlPrintSfc, PositionTooLowForOneRowContinuesAtTheTopOfTheNextPage)
{
    SetProgram(2);
    *m_host.gRSFCPrintPosition() = 1500; // (2000 - 1500 - 40) / 100 - 5 < 1
    EXPECT_EQ(SFCILPrint(m_host, m_window, m_page), 1);
    EXPECT_EQ(SfcBrackets(), (std::vector<std::string>{"end", "page"}));
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"4"}));
    EXPECT_EQ(m_host.m_headers[0].page, 2);
    EXPECT_EQ(LineNumbersOnPage(2, &m_page), Numbers(0, 1));
    const auto texts = m_page.TextsOnPage(2);
    EXPECT_EQ(texts[0].text, "FILL");
    EXPECT_EQ(texts[0].y, 40 + 2 * kRowHeight);
    // Rows sit on whole row slots, 40 / 100 + 5 = 5, so the first is at 500 and not 540, while the
    // name and the final position keep the 40.
    EXPECT_EQ(texts[1].y, 5 * kRowHeight);
    EXPECT_EQ(*m_host.gRSFCPrintPosition(), 40 + (2 + 5) * kRowHeight);
    EXPECT_EQ(*m_host.gRnPrintTotalPage(), 4);
}

// Thirty rows split into 11, 14 and 5. The page begun by the chart gets no header here; the two
// further pages do.
TEST_F(IlPrintSfc, ActionLongerThanTheRestOfThePageContinuesOnFurtherPagesWithHeaders)
{
    SetProgram(30);
    *m_host.gRSFCPrintPosition() = 300;
    EXPECT_EQ(SFCILPrint(m_host, m_window, m_page), 1);
    // Below 300: (2000 - 300 - 40) / 100 - 5 = 11 rows; a further page from 40: 14 rows.
    EXPECT_EQ(SfcBrackets(), (std::vector<std::string>{"end", "page", "end", "page"}));
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(LineNumbersOnPage(1, &m_page), Numbers(0, 10));
    EXPECT_EQ(LineNumbersOnPage(2, &m_page), Numbers(11, 24));
    EXPECT_EQ(LineNumbersOnPage(3, &m_page), Numbers(25, 29));
    int lowest = 0;
    for (const auto& op : m_page.Texts()) {
        lowest = std::max(lowest, op.y + kRowHeight);
    }
    EXPECT_LE(lowest, 2000 - 40) << "no row reaches below the page's bottom margin";
    EXPECT_EQ(*m_host.gRnPrintTotalPage(), 5);
    // Only the five rows on the last page count towards the position: 40 + 10 * 100 = 1040.
    EXPECT_EQ(*m_host.gRSFCPrintPosition(), 40 + (5 + 5) * kRowHeight);
}

// An empty action still succeeds, but neither ends the open page nor uses up a page number.
TEST_F(IlPrintSfc, ActionWithoutRowsLeavesTheRunningPageNumber)
{
    SetRecords({});
    *m_host.gRSFCPrintPosition() = -1;
    EXPECT_EQ(SFCILPrint(m_host, m_window, m_page), 1);
    EXPECT_TRUE(SfcBrackets().empty());
    EXPECT_EQ(*m_host.gRnPrintTotalPage(), 3);
}
