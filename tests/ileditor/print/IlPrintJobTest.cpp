// The view's print command: the print dialog, the cover and the variable list's pages, the program pages with
// their headers and line numbers, and the ways a job ends.
#include "tests/ileditor/print/IlPrintFixture.h"

#include "ileditor/print/CILPrintAbortDialog.h"
#include "ileditor/print/ILPrint.h"
#include "tests/ileditor/linewindow/IlLineWindowFixture.h"

#include <QPushButton>

using Op = IlRecordingPrintTarget::Op;

class IlPrintJob : public IlPrintFixture {};

TEST_F(IlPrintJob, WholeProgramPrintsCoverVariablePageAndNumberedProgramPages)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, false, 0, 0);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);

    EXPECT_EQ(m_target.m_docName, kPath);
    const std::vector<std::string> brackets = {"doc",  "page", "end",  "page", "end",
                                               "page", "end",  "page", "end",  "enddoc"};
    EXPECT_EQ(m_target.Brackets(), brackets);
    EXPECT_EQ(m_host.m_covers, 1);
    EXPECT_EQ(m_host.m_variableLists, 0) << "the variable list is switched off";
    // Program pages numbered as the sheets come out: the cover is sheet 1 and, without the variable
    // list, no empty sheet follows it, so the program begins on sheet 2. Five rows a page, the last
    // page the rest.
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(m_host.m_headers[0].name, "MOTOR.SRC");
    EXPECT_EQ(LineNumbersOnPage(2), Numbers(0, 4));
    EXPECT_EQ(LineNumbersOnPage(3), Numbers(5, 9));
    EXPECT_EQ(LineNumbersOnPage(4), Numbers(10, 11));
    // The rows take the row slots below the header's five.
    const auto texts = m_target.TextsOnPage(4);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].y, 5 * kRowHeight);
}

TEST_F(IlPrintJob, ProgramOfExactlyTwoPagesPrintsTwoFullPages)
{
    SetProgram(10);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_EQ(m_host.PageTexts().size(), 2u);
    EXPECT_EQ(LineNumbersOnPage(3), Numbers(5, 9));
}

TEST_F(IlPrintJob, RangeFiveToNinePrintsFiveRowsUnderTheirOwnNumbers)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, true, 5, 9);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"2"}));
    EXPECT_EQ(LineNumbersOnPage(2), Numbers(5, 9));
    EXPECT_EQ(ILPrintJob().firstLine, 5);
    EXPECT_EQ(ILPrintJob().lastLine, 9);
}

TEST_F(IlPrintJob, PrintRangeBeyondTheProgramPrintsItsRowsUpToTheLastLine)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, true, 5, 100);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(LineNumbersOnPage(2), Numbers(5, 9));
    EXPECT_EQ(LineNumbersOnPage(3), Numbers(10, 11));
}

TEST_F(IlPrintJob, ReversedRangePrintsCoverAndVariablePageOnly)
{
    SetProgram(12);
    m_host.SetPrintSettings(true, true, 9, 5);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_EQ(m_target.Brackets(), (std::vector<std::string>{"doc", "page", "end", "page", "end", "enddoc"}));
    EXPECT_EQ(m_host.m_variableLists, 1);
    EXPECT_TRUE(m_host.m_headers.empty());
}

TEST_F(IlPrintJob, WithTheVariableListTheProgramPagesFollowItsPageCount)
{
    SetProgram(7);
    m_host.m_variablePages = 2; // the list takes sheets 2 and 3, after the cover
    m_host.SetPrintSettings(true, false, 0, 0);
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_EQ(m_host.m_variableLists, 1);
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"4", "5"}));

    // The no-variables flag keeps the list out, and its page with it: the program follows the cover.
    m_host.m_headers.clear();
    EXPECT_EQ(PrintILProgram(m_host, m_window, 1), 1);
    EXPECT_EQ(m_host.m_variableLists, 1);
    EXPECT_EQ(m_host.PageTexts(), (std::vector<std::string>{"2", "3"}));
}

TEST_F(IlPrintJob, EndsOfAJobWithoutProgramPages)
{
    struct Case {
        const char* why;
        bool printer;
        int dialogAnswer;
        int programRows;
        int startDoc;
        int variablesResult;
        int result;
        std::vector<std::string> brackets;
    };
    const Case cases[] = {
        {"no printer", false, 1, 5, 1, 1, 1, {}},
        {"print dialog cancelled", true, 0, 5, 1, 1, 0, {}},
        {"nothing to print", true, 1, 0, 1, 1, 1, {}},
        {"document refused", true, 1, 5, 0, 1, 0, {"doc"}},
        {"variable list failed", true, 1, 5, 1, 0, 0, {"doc", "page", "end", "page", "end", "enddoc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        IlRecordingPrintTarget target(4800, 1000, {kCw, kRowHeight, 0});
        if (c.printer) {
            m_host.SetPrinter([&target] { return std::make_unique<IlBorrowedPrintTarget>(target); });
        } else {
            m_host.SetPrinter(nullptr);
        }
        m_host.SetPrintDialog([&c](ILWindowId) { return c.dialogAnswer; });
        SetProgram(c.programRows);
        target.m_startDocResult = c.startDoc;
        m_host.m_variablesResult = c.variablesResult;
        m_host.SetPrintSettings(true, false, 0, 0);
        EXPECT_EQ(PrintILProgram(m_host, m_window, 0), c.result);
        EXPECT_EQ(target.Brackets(), c.brackets);
        EXPECT_EQ(ILPrintAbortDialogSlot(m_host), nullptr);
    }
}

TEST_F(IlPrintJob, FailedPageStopsTheJobWithoutEndingTheDocument)
{
    SetProgram(12);
    m_target.m_failEndPage = 3; // the first program page
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 0);
    EXPECT_EQ(m_target.Brackets(), (std::vector<std::string>{"doc", "page", "end", "page", "end", "page", "end"}));
}

TEST_F(IlPrintJob, AbortButtonStopsTheJobAfterThePageInProgress)
{
    SetProgram(12);
    bool dialogShown = false;
    m_target.m_onEndPage = [&](int endPage) {
        if (endPage == 3) {
            auto* dialog = dynamic_cast<CILPrintAbortDialog*>(ILPrintAbortDialogSlot(m_host));
            ASSERT_NE(dialog, nullptr);
            dialogShown = dialog->isVisible();
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("abortButton"));
            ASSERT_NE(button, nullptr);
            button->click();
        }
    };
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 0);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(m_target.Brackets(),
              (std::vector<std::string>{"doc", "page", "end", "page", "end", "page", "end", "enddoc"}));
    EXPECT_EQ(*m_host.gRbUserAbort(), 1);
    EXPECT_EQ(ILPrintAbortDialogSlot(m_host), nullptr);
}

TEST(IlPrintJobWindow, ProgramWindowIsDisabledWhileItPrintsAndItsAbortDialogStaysUsable)
{
    CIlShellTestHost host;
    ASSERT_TRUE(host.LoadFixtureEnvironment());
    CIlShellWindow window(host);
    ASSERT_NE(window.Open(), nullptr);
    IlLoadLines(host, window, IlLineRecords({1, 1, 1, 1, 1, 1, 1}));
    IlRecordingPrintTarget target(4800, 1000, {50, 100, 0});
    host.SetPrinter([&target] { return std::make_unique<IlBorrowedPrintTarget>(target); });
    bool disabled = false, dialogEnabled = false;
    target.m_onEndPage = [&](int) {
        disabled = !window.frame->isEnabled();
        QWidget* dialog = ILPrintAbortDialogSlot(host);
        dialogEnabled = dialog && dialog->isEnabled();
    };
    EXPECT_EQ(PrintILProgram(host, window.id, 0), 1);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(window.frame->isEnabled());
    // Seven lines and the trailing record: the cover and two program pages.
    EXPECT_EQ(target.CountOf(IlRecordingPrintTarget::Op::StartPage), 3);
}

TEST_F(IlPrintJob, AbortDialogRefusesToCloseWithoutStoppingTheJob)
{
    SetProgram(12);
    bool stillShown = false;
    m_target.m_onEndPage = [&](int endPage) {
        if (endPage == 3) {
            QWidget* dialog = ILPrintAbortDialogSlot(m_host);
            ASSERT_NE(dialog, nullptr);
            dialog->close();
            stillShown = dialog->isVisible();
        }
    };
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_TRUE(stillShown);
}

TEST_F(IlPrintJob, PrintCommandDuringAJobIsRefused)
{
    SetProgram(12);
    int nested = -1;
    m_target.m_onEndPage = [&](int endPage) {
        if (endPage == 3) {
            nested = PrintILProgram(m_host, m_window, 0);
        }
    };
    EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(m_target.CountOf(IlRecordingPrintTarget::Op::StartDoc), 1);
    EXPECT_EQ(m_target.CountOf(IlRecordingPrintTarget::Op::StartPage), 4); // the cover and three program pages
}

// Regression: a line range that began or ended inside a block call printed the call's parameter rows
// without the call (or the call without the rest of its rows). The range takes whole statements: a
// range from a parameter row of one call to a parameter row of another prints both calls whole.
TEST_F(IlPrintJob, ARangeThatCutsABlockCallPrintsTheWholeCall)
{
    // 0 LD A; 1-3 CAL T1 with IN and PT; 4 ST B; 5-7 CAL T2 with IN and PT; 8 LD C.
    SetRecords({ILMakeLine(1, "LD", "A"), ILMakeLine(3, "CAL", "T1"), ILMakeLine(3, "@", "A"),
                ILMakeLine(3, "@", "T#1S"), ILMakeLine(1, "ST", "B"), ILMakeLine(3, "CAL", "T2"),
                ILMakeLine(3, "@", "B"), ILMakeLine(3, "@", "T#2S"), ILMakeLine(1, "LD", "C")});
    const struct {
        std::int32_t first, last;
        int printedFirst, printedLast;
    } cases[] = {{2, 6, 1, 7}, {3, 4, 1, 4}, {4, 5, 4, 7}, {0, 0, 0, 0}, {1, 1, 1, 3}, {7, 8, 5, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        m_target = IlRecordingPrintTarget{4800, 10000, {kCw, kRowHeight, 0}};
        m_host.SetPrintSettings(false, true, c.first, c.last);
        EXPECT_EQ(PrintILProgram(m_host, m_window, 0), 1);
        EXPECT_EQ(LineNumbersOnPage(2), Numbers(c.printedFirst, c.printedLast));
    }
}

// Regression: every sheet named the program by its full path, which showed the user's folders and
// ran past the page header; the file name serves. The cover, each sheet of the variable list and
// each program page name the file, and no text shows the folder.
TEST_F(IlPrintJob, EverySheetNamesTheProgramsFileNotItsFolder)
{
    SetProgram(12);
    std::vector<std::pair<std::string, std::string>> variables;
    for (int i = 0; i < 7; ++i) {
        variables.emplace_back("V" + std::to_string(i), "");
    }
    SetVariables(variables);
    m_host.m_standInSheets = true;
    m_host.SetPrintSettings(true, false, 0, 0);
    ASSERT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    // The cover, two sheets of the list (five rows a sheet) and three program pages.
    ASSERT_EQ(m_target.CountOf(Op::StartPage), 6);
    for (int sheet = 1; sheet <= 6; ++sheet) {
        SCOPED_TRACE("sheet " + std::to_string(sheet));
        int named = 0;
        for (const auto& op : m_target.TextsOnPage(sheet)) {
            EXPECT_EQ(op.text.find("/prg"), std::string::npos) << op.text;
            named += op.text == "MOTOR.SRC" ? 1 : 0;
        }
        EXPECT_EQ(named, 1);
    }
    for (const auto& header : m_host.m_headers) {
        EXPECT_EQ(header.name, "MOTOR.SRC");
    }
}

// The file name is what follows the last folder, whichever separator the path uses; a path without
// folders is the name itself.
TEST_F(IlPrintJob, TheHeaderNamesTheFileWhicheverSeparatorThePathUses)
{
    SetProgram(3);
    m_host.SetPrintSettings(false, false, 0, 0);
    const struct {
        std::string path;
        std::string name;
    } cases[] = {{"/home/교사/수업/MOTOR.SRC", "MOTOR.SRC"},
                 {"C:\\수업\\전동기 제어.SRC", "전동기 제어.SRC"},
                 {"MOTOR.SRC", "MOTOR.SRC"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ILBlockView view = m_host.BlockLock(m_programBlock);
        std::memset(view.data, 0, kILProgramPathWidth);
        const std::string bytes = Utf8ToCp949(c.path);
        std::memcpy(view.data, bytes.data(), bytes.size());
        m_host.BlockUnlock(m_programBlock);
        m_host.m_headers.clear();
        ASSERT_EQ(PrintILProgram(m_host, m_window, 0), 1);
        ASSERT_EQ(m_host.m_headers.size(), 1u);
        EXPECT_EQ(m_host.m_headers[0].name, c.name);
    }
}
