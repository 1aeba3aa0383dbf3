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
        EXPECT_EQ(dialog.PageCount(), 3);
        EXPECT_FALSE(Enabled(dialog, 803));
        EXPECT_TRUE(Enabled(dialog, 804));
        dialog.OnCommand(804);
        EXPECT_EQ(dialog.PageIndex(), 1);
        EXPECT_TRUE(Enabled(dialog, 803));
        EXPECT_TRUE(Enabled(dialog, 804));
        dialog.OnCommand(804);
        EXPECT_EQ(dialog.PageIndex(), 2);
        EXPECT_TRUE(Enabled(dialog, 803));
        EXPECT_FALSE(Enabled(dialog, 804));
        dialog.OnCommand(804);
        EXPECT_EQ(dialog.PageIndex(), 2) << "no page after the last";
        dialog.OnCommand(803);
        EXPECT_EQ(dialog.PageIndex(), 1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_target.Ops().empty()) << "the preview prints nothing";
}

TEST_F(IlPrintPreview, OnePageDisablesBothPageButtonsAndNoPrinterShowsNoPage)
{
    SetProgram(3);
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
        EXPECT_EQ(dialog.PageCount(), 1);
        IlRecordingPrintTarget page(dialog.PageRect().width(), dialog.PageRect().height(), {8, 16, 0});
        dialog.DrawPageRows(page);
        const QRect rect = dialog.PageRect();
        std::vector<std::string> numbers;
        for (const auto& op : page.Texts()) {
            if (op.x == rect.left() + 1) {
                EXPECT_EQ(op.y, rect.top() + static_cast<int>(numbers.size() + 1) * dialog.PreviewRowHeight());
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
                ASSERT_EQ(dialog->PageCount(), 3);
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
