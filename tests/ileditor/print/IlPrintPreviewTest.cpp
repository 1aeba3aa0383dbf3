// The print preview: its pages and buttons, the rows of a page at the preview's places, and its end.
#include "tests/ileditor/print/IlPrintFixture.h"

#include "ileditor/print/CILPreviewDialog.h"
#include "ileditor/print/CILPainterPrintTarget.h"
#include "platform/text/CodePage.h"

#include <QImage>
#include <QPainter>
#include "ileditor/print/ILPrint.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class IlPrintPreview : public IlPrintFixture {
protected:
    // Runs the preview; while it is open, check(dialog) and then its close button.
    int RunPreview(const std::function<void(CILPreviewDialog&)>& check)
    {
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CILPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no preview dialog";
                return;
            }
            check(*dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("805"))->click();
        });
        return ILPreview(m_host, m_window);
    }
    static bool Enabled(CILPreviewDialog& dialog, int id)
    {
        return dialog.findChild<QPushButton*>(QString::number(id))->isEnabled();
    }
};

TEST_F(IlPrintPreview, PageButtonsFollowThePageAndCloseEndsWithOne)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, false, 0, 0);
    const int result = RunPreview([](CILPreviewDialog& dialog) {
        EXPECT_TRUE(dialog.HasPage());
        // The cover and three program pages.
        EXPECT_EQ(dialog.PageCount(), 4);
        EXPECT_FALSE(Enabled(dialog, 803));
        EXPECT_TRUE(Enabled(dialog, 804));
        dialog.OnCommand(804);
        EXPECT_EQ(dialog.PageIndex(), 1);
        EXPECT_TRUE(Enabled(dialog, 803));
        EXPECT_TRUE(Enabled(dialog, 804));
        dialog.OnCommand(804);
        dialog.OnCommand(804);
        EXPECT_EQ(dialog.PageIndex(), 3);
        EXPECT_TRUE(Enabled(dialog, 803));
        EXPECT_FALSE(Enabled(dialog, 804));
        dialog.OnCommand(804);
        EXPECT_EQ(dialog.PageIndex(), 3) << "no page after the last";
        dialog.OnCommand(803);
        EXPECT_EQ(dialog.PageIndex(), 2);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_target.Ops().empty()) << "the preview prints nothing";
}

TEST_F(IlPrintPreview, OnePageDisablesBothPageButtonsAndNoPrinterShowsNoPage)
{
    SetProgram(3);
    // A reversed range without the variable list: the cover is the printout's only sheet.
    m_host.SetPrintSettings(false, true, 2, 0);
    RunPreview([](CILPreviewDialog& dialog) {
        EXPECT_EQ(dialog.PageCount(), 1);
        EXPECT_FALSE(Enabled(dialog, 803));
        EXPECT_FALSE(Enabled(dialog, 804));
    });
    m_host.SetPrinter(nullptr);
    RunPreview([](CILPreviewDialog& dialog) {
        EXPECT_FALSE(dialog.HasPage());
        EXPECT_FALSE(Enabled(dialog, 803));
        EXPECT_FALSE(Enabled(dialog, 804));
    });
}

TEST_F(IlPrintPreview, RangeFiveToNineShowsTheSameRowsUnderTheSameNumbersAsThePrintout)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, true, 5, 9);
    RunPreview([](CILPreviewDialog& dialog) {
        // The cover, then the range's page.
        EXPECT_EQ(dialog.PageCount(), 2);
        dialog.OnCommand(CILPreviewDialog::kNextPage);
        IlRecordingPrintTarget page(dialog.PageRect().width(), dialog.PageRect().height(), {8, 16, 0});
        dialog.DrawPageRows(page);
        const QRect rect = dialog.PageRect();
        std::vector<std::string> numbers;
        for (const auto& op : page.Texts()) {
            if (op.x == rect.left() + 1) {
                // Below the page header's rows, as on the printed page.
                EXPECT_EQ(op.y, rect.top() + static_cast<int>(numbers.size() + 5) * dialog.PreviewRowHeight());
                numbers.push_back(op.text);
            }
        }
        EXPECT_EQ(numbers, Numbers(5, 9));
    });
}

TEST_F(IlPrintPreview, PreviewRowsOfAFullPageStayInsideThePageFrame)
{
    SetProgram(12);
    RunPreview([](CILPreviewDialog& dialog) {
        dialog.OnCommand(CILPreviewDialog::kNextPage); // past the cover
        IlRecordingPrintTarget page(dialog.PageRect().width(), dialog.PageRect().height(), {8, 16, 0});
        dialog.DrawPageRows(page);
        const QRect rect = dialog.PageRect();
        int rows = 0;
        for (const auto& op : page.Texts()) {
            if (op.x == rect.left() + 1) {
                ++rows;
                EXPECT_LE(op.y + dialog.PreviewRowHeight(), rect.bottom() + 1) << op.text;
            }
        }
        EXPECT_EQ(rows, 5);
    });
}

// Regression: the preview numbered the program's first page "1" where the printout's sheet says "3"
// (the cover and the variable page come first).
TEST_F(IlPrintPreview, PagesAreNumberedAsThePrintedSheets)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, false, 0, 0);
    ASSERT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    const std::vector<std::string> printed = m_host.PageTexts();
    ASSERT_EQ(printed.size(), 3u);
    RunPreview([&printed](CILPreviewDialog& dialog) {
        dialog.OnCommand(CILPreviewDialog::kNextPage); // past the cover, sheet 1
        for (std::size_t page = 0; page < printed.size(); ++page) {
            EXPECT_EQ(dialog.PageNumberText(), printed[page]) << page;
            dialog.OnCommand(CILPreviewDialog::kNextPage);
        }
    });
}

// Regression: Korean comments of the preview's rows ran into the rows above and below them.
TEST_F(IlPrintPreview, KoreanCommentRowsStandApart)
{
    std::vector<ILLine> records;
    for (int i = 0; i < 4; ++i)
        records.push_back(ILMakeLine(1, "LD", "X", Utf8ToCp949("자기 유지 회로")));
    SetRecords(records);
    // vorbel's printer: A4 at 600 dots per inch, so that the preview's rows are as small as there.
    m_host.SetPrinter([] { return std::make_unique<IlRecordingPrintTarget>(4960, 7016, ILTextMetrics{50, 83, 0}); });
    RunPreview([](CILPreviewDialog& dialog) {
        dialog.OnCommand(CILPreviewDialog::kNextPage); // past the cover
        const QRect page = dialog.PageRect();
        QImage image(dialog.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            CILPainterPrintTarget target(painter, page.width(), page.height());
            target.SetFont(dialog.PreviewFont());
            dialog.DrawPageRows(target);
        }
        // The comment column's ink, scanline by scanline: one band per row, with blank lines between.
        const int from = page.left() + 60 * dialog.PreviewCharWidth();
        int bands = 0;
        bool inInk = false;
        for (int y = page.top(); y <= page.bottom(); ++y) {
            bool ink = false;
            for (int x = from; x < page.right() && !ink; ++x)
                ink = image.pixel(x, y) != qRgb(255, 255, 255);
            bands += ink && !inInk ? 1 : 0;
            inInk = ink;
        }
        EXPECT_EQ(bands, 4);
    });
}

// Regression: in the preview Enter did nothing (닫기 was not the default button), and with several
// pages Space turned the page instead of closing it. 닫기 is the default and has the keyboard: Enter
// and Space close the preview, on its first page and on a later one.
TEST_F(IlPrintPreview, EnterAndSpaceCloseThePreview)
{
    SetProgram(12);
    m_host.SetPrintSettings(false, false, 0, 0);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        for (const int page : {0, 1}) {
            SCOPED_TRACE(std::to_string(key) + " on page " + std::to_string(page));
            bool closed = false;
            QTimer::singleShot(0, [&] {
                auto* dialog = dynamic_cast<CILPreviewDialog*>(QApplication::activeModalWidget());
                if (!dialog) {
                    ADD_FAILURE() << "no preview dialog";
                    return;
                }
                ASSERT_EQ(dialog->PageCount(), 4);
                for (int i = 0; i < page; ++i)
                    dialog->findChild<QPushButton*>(QStringLiteral("804"))->click();
                EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("805"))->isDefault());
                QWidget* target = QApplication::focusWidget();
                if (!target || target->window() != dialog)
                    target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                QTest::keyClick(target, key);
                closed = !dialog->isVisible();
                EXPECT_EQ(dialog->PageIndex(), page) << "the page stays";
                if (!closed)
                    dialog->findChild<QPushButton*>(QStringLiteral("805"))->click();
            });
            EXPECT_EQ(ILPreview(m_host, m_window), 1);
            EXPECT_TRUE(closed);
        }
    }
}

namespace {

struct IlPreviewSheetsCase {
    const char* name;
    bool variables;   // 변수 목록 인쇄
    int variableRows; // five rows a sheet
    bool range;
    int firstLine;
    int lastLine;
    int sheets; // what the printout prints: the cover, the list's sheets, the program's pages
};

std::vector<std::string> IlSheetTexts(const std::vector<IlRecordingPrintTarget::Op>& ops)
{
    std::vector<std::string> texts;
    for (const auto& op : ops) {
        texts.push_back(op.text);
    }
    return texts;
}

} // namespace

class IlPrintPreviewSheets : public IlPrintPreview, public ::testing::WithParamInterface<IlPreviewSheetsCase> {};

// Regression: the preview began with the program's first page; the cover and the variable list's
// sheets that the printout puts before it were missing. The preview turns the printout's sheets, one
// for one, each showing the texts the printout prints on it, in the same order.
TEST_P(IlPrintPreviewSheets, ThePreviewShowsEverySheetThePrintoutPrintsWithItsTexts)
{
    const IlPreviewSheetsCase& c = GetParam();
    SetProgram(12);
    std::vector<std::pair<std::string, std::string>> variables;
    for (int i = 0; i < c.variableRows; ++i) {
        variables.emplace_back("V" + std::to_string(i), "");
    }
    SetVariables(variables);
    m_host.m_standInSheets = true;
    m_host.SetPrintSettings(c.variables, c.range, c.firstLine, c.lastLine);
    ASSERT_EQ(PrintILProgram(m_host, m_window, 0), 1);
    const int sheets = m_target.CountOf(IlRecordingPrintTarget::Op::StartPage);
    ASSERT_EQ(sheets, c.sheets);
    std::vector<std::vector<std::string>> printed;
    std::vector<std::string> numbers;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        printed.push_back(IlSheetTexts(m_target.TextsOnPage(sheet)));
        numbers.push_back(std::to_string(sheet));
    }

    std::vector<std::vector<std::string>> previewed;
    std::vector<std::string> previewNumbers;
    RunPreview([&](CILPreviewDialog& dialog) {
        EXPECT_TRUE(dialog.HasPage());
        for (int page = 0; page < dialog.PageCount(); ++page) {
            EXPECT_EQ(dialog.PageIndex(), page);
            IlRecordingPrintTarget sheet(dialog.PageRect().width(), dialog.PageRect().height(), {8, 16, 0});
            dialog.DrawPage(sheet);
            previewed.push_back(IlSheetTexts(sheet.Texts()));
            previewNumbers.push_back(dialog.PageNumberText());
            dialog.OnCommand(CILPreviewDialog::kNextPage);
        }
    });
    EXPECT_EQ(previewed, printed);
    EXPECT_EQ(previewNumbers, numbers);
}

INSTANTIATE_TEST_SUITE_P(
    PrintOptions, IlPrintPreviewSheets,
    ::testing::Values(IlPreviewSheetsCase{"WithoutTheVariableList", false, 3, false, 0, 0, 4},
                      IlPreviewSheetsCase{"WithAOneSheetVariableList", true, 3, false, 0, 0, 5},
                      IlPreviewSheetsCase{"WithATwoSheetVariableList", true, 7, false, 0, 0, 6},
                      IlPreviewSheetsCase{"WithAReversedRangeOnlyTheCoverAndTheList", true, 3, true, 9, 5, 2}),
    [](const ::testing::TestParamInfo<IlPreviewSheetsCase>& info) { return std::string(info.param.name); });
