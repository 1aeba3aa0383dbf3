#include "app/CProgressBar.h"

#include "tests/support/QtTestApp.h"

#include <QMainWindow>
#include <QStatusBar>
#include <gtest/gtest.h>

TEST(ProgressBar, PlacementFollowsTheLabelAndTheSize)
{
    const struct {
        int paneRight, label, blank, size;
        CProgressBar::Placement expected;
    } cases[] = {
        // Label 40 and four blanks of 4: the bar starts at 56.
        {400, 40, 4, 100, {56, 2, 399, 18}},   // the whole rest less one pixel
        {400, 40, 4, 50, {56, 2, 227, 18}},    // 56 + 344 * 50 / 100 - 1
        {400, 500, 4, 100, {516, 2, 516, 18}}, // a label wider than the pane: no width at its end
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProgressBar::Place(0, 0, c.paneRight, 20, c.label, c.blank, c.size), c.expected) << c.size;
}

TEST(ProgressBar, ShowsInTheStatusBarAndRestoresReady)
{
    EnsureQtApplication();
    {
        CProgressBar orphan(QStringLiteral("로딩중"), 100, 10, nullptr); // no main frame: no window
        EXPECT_EQ(orphan.GetControl(), nullptr);
        orphan.StepIt();
    }
    QMainWindow frame;
    frame.statusBar()->showMessage(QStringLiteral("Ready"));
    frame.resize(600, 400);
    frame.show();
    {
        CProgressBar bar(QStringLiteral("로딩중"), 100, 3, &frame);
        ASSERT_NE(bar.GetControl(), nullptr);
        EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("로딩중"));
        EXPECT_EQ(bar.GetControl()->maximum(), 3);
        bar.StepIt();
        bar.StepIt();
        EXPECT_EQ(bar.GetControl()->value(), 2);
        const QRect placed = bar.GetLastRect();
        EXPECT_GT(placed.left(), 0);
        EXPECT_LE(placed.right(), frame.statusBar()->width());
        bar.Reposition();
        EXPECT_EQ(bar.GetLastRect(), placed);
    }
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("Ready"));
    EXPECT_TRUE(frame.statusBar()->findChildren<QProgressBar*>().isEmpty());
}
