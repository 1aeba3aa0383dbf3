// The operation page shared by the schematic and the wiring description windows: the steps read
// from a help book's operation page and the picture of each step asked of the window that shows it.
#include "platform/ui/help/COperationView.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <vector>

TEST(OperationView, StepsAndTitleComeFromTheListItemsOfThePage)
{
    EnsureQtApplication();
    const QString html = "<h1>누름 &amp; 스위치 - 동작</h1><ol>\n<li class=\"p0\"><img src=\"a.png\"> 평소: 열림</li>\n"
                         "<li class=\"p1\">누르는\n동안: <b>닫힘</b></li>\n<li>번호 없는 항목</li></ol>";
    QString title;
    const std::vector<COperationView::CStep> steps = COperationView::ParseSteps(html, &title);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].picture, 0);
    EXPECT_EQ(steps[0].caption, "평소: 열림");
    EXPECT_EQ(steps[1].picture, 1);
    EXPECT_EQ(steps[1].caption, "누르는 동안: 닫힘"); // as HTML reads a line break
    EXPECT_EQ(title, "누름 & 스위치 - 동작");
    EXPECT_TRUE(COperationView::ParseSteps("<p>no list</p>").empty());
}

TEST(OperationView, EachStepAsksForItsPictureAndStepsRoundOnce)
{
    EnsureQtApplication();
    COperationView view;
    view.resize(400, 400);
    std::vector<int> asked;
    view.SetContent(
        [&asked](int picture) {
            asked.push_back(picture);
            QImage image(20, 20, QImage::Format_ARGB32);
            image.fill(picture ? Qt::red : Qt::green);
            return image;
        },
        "title", {{0, "rest"}, {1, "other"}});
    EXPECT_TRUE(view.IsRunning());
    view.grab();
    view.NextStep();
    view.grab();
    view.NextStep();
    EXPECT_EQ(view.GetCurrentStep(), 0);
    EXPECT_EQ(asked, (std::vector<int>{0, 1}));
    view.Stop();
    EXPECT_FALSE(view.IsRunning());
    // A single step does not run, and no picture source shows the caption alone.
    view.SetContent({}, "title", {{0, "only"}});
    EXPECT_FALSE(view.IsRunning());
    EXPECT_FALSE(view.grab().isNull());
}

// The fault: a part's photograph taller than the room above the caption was drawn at its own size
// and ran over the caption. A picture is made smaller to fit between the title and the caption.
TEST(OperationView, ATallPictureIsShrunkToEndAboveTheCaption)
{
    EnsureQtApplication();
    COperationView view;
    view.resize(400, 400);
    view.SetContent(
        [](int) {
            QImage image(60, 380, QImage::Format_ARGB32);
            image.fill(Qt::red);
            return image;
        },
        "title", {{0, ""}});
    const QImage shot = view.grab().toImage();
    int lowestRed = -1;
    for (int y = 0; y < shot.height(); ++y)
        if (QColor(shot.pixel(200, y)) == QColor(Qt::red))
            lowestRed = y;
    ASSERT_GE(lowestRed, 0);         // drawn at all
    EXPECT_LT(lowestRed, 400 - 110); // the caption's box begins 110 pixels above the bottom
}
