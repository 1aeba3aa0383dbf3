// The print preview: its pages and buttons, the rows of a page at the preview's places, and its end.
#include "tests/ileditor/print/IlPrintFixture.h"

#include "ileditor/print/CILPreviewDialog.h"
#include "ileditor/print/ILPrint.h"

#include <QApplication>
#include <QPushButton>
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
