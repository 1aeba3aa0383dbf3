/*
 * Feeds pointer, key and button events straight into the arrow-head picker and compares the
 * messages it sends, which the fixture gathers in m_messages as pairs of code and value. Items 0
 * to 5 run row by row through three columns and two rows. A hover sends 0x7F3, a choice 0x7F6, and
 * a cancel 0x7F7 with the value the popup was opened with. The key stepping and the head pictures
 * are tested without opening a popup.
 */
#include "model/ui/CArrowStylePopup.h"
#include "model/CDrawDecoRect.h"

#include "tests/model/ui/PickerPopupFixture.h"
#include "tests/support/CRecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <climits>
#include <utility>
#include <vector>

namespace {
class ArrowPopupTest : public PickerPopupFixture {
protected:
    CArrowStylePopup* Open(int initial, int kind = CArrowStylePopup::nKindEnd)
    {
        auto* popup = new CArrowStylePopup(100, 100, initial, nullptr, kind);
        return Watch(popup);
    }
    // The middle of item i's square.
    static QPoint ItemPoint(int i) { return QPoint(6 + 30 * (i % 3) + 15, 6 + 30 * (i / 3) + 15); }
};
} // namespace

TEST(ArrowItemForKey, MovesRoundTheGrid)
{
    struct Case {
        int from;
        int key;
        int to;
    };
    // Left and Right step by 1, Up and Down by 3. A result past 5 becomes 0 and one below 0
    // becomes 5, so the column is not kept: Down from 4 gives 7, hence 0, and Up from 1 gives -2,
    // hence 5. With nothing hovered the step counts from -1, so Down lands on 2.
    const Case cases[] = {
        {5, Qt::Key_Right, 0},  {0, Qt::Key_Left, 5},  {4, Qt::Key_Down, 0}, {1, Qt::Key_Up, 5},
        {2, Qt::Key_Right, 3},  {3, Qt::Key_Left, 2},  {1, Qt::Key_Down, 4}, {4, Qt::Key_Up, 1},
        {-1, Qt::Key_Right, 0}, {-1, Qt::Key_Left, 5}, {-1, Qt::Key_Up, 5},  {-1, Qt::Key_Down, 2},
        {0, Qt::Key_Right, 1},  {5, Qt::Key_Down, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrowItemForKey(c.key, c.from), c.to) << c.from << " key " << c.key;
    // INT_MIN marks a key that moves nothing; it cannot be mistaken for an item or for -1, which
    // means no item.
    EXPECT_EQ(ArrowItemForKey(Qt::Key_A, 2), INT_MIN);
}

TEST_F(ArrowPopupTest, MarksTheInitialValueOfTheShapesHead)
{
    CDrawDecoRect circleStart(CRect(0, 0, 10, 10)); // start head code 18
    auto* popup = Open(circleStart.GetArrowStyle(0), CArrowStylePopup::nKindStart);
    EXPECT_EQ(popup->GetMarkedItem(), 2);
    popup->EndSelection(false);
    CDrawDecoRect notched(CRect(0, 0, 10, 10));
    notched.m_nEndCap = capNotchedArrow; // index 6: no such item
    popup = Open(notched.GetArrowStyle(1));
    EXPECT_EQ(popup->GetInitialValue(), 6);
    // The unknown index is kept as the initial value, but its empty rectangle means no square of
    // the grid shows as marked.
    EXPECT_TRUE(popup->GetItemRect(popup->GetMarkedItem()).isEmpty());
    popup->EndSelection(false);
    popup = Open(0);
    EXPECT_EQ(popup->GetMarkedItem(), -1);
}

TEST_F(ArrowPopupTest, IsAThreeByTwoGridOfThirtyUnitSquares)
{
    auto* popup = Open(0);
    EXPECT_EQ(popup->size(), QSize(2 * 6 + 90, 2 * 6 + 60));
    // Item 4 is column 1 of row 1, so both coordinates are 6 + 30 = 36.
    EXPECT_EQ(popup->GetItemRect(4), QRect(36, 36, 30, 30));
    EXPECT_TRUE(popup->GetItemRect(6).isEmpty());
    const char* tips[] = {"No Arrow", "Arrow", "Open Arrow", "Stealth Arrow", "Diamond Arrow", "Oval Arrow"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(popup->GetItemTip(i), QString::fromUtf8(tips[i]));
}

TEST_F(ArrowPopupTest, PointerHoverSendsTheItemAndAReleaseOverNoItemRemovesTheHead)
{
    auto* popup = Open(4);
    popup->OnPointerMove(ItemPoint(5));
    EXPECT_EQ(popup->GetChosenValue(), 5);
    popup->OnPointerMove(QPoint(6 + 90 + 3, 20)); // the right border: no item
    EXPECT_EQ(popup->GetHoveredItem(), -1);
    // Leaving the items resets the choice to -1 instead of keeping 5. CapCodeOfArrowIndex turns -1
    // into capNone, so a release here is a choice of no head and not a cancel.
    EXPECT_EQ(popup->GetChosenValue(), -1);
    EXPECT_EQ(CDrawDecoRect::CapCodeOfArrowIndex(popup->GetChosenValue()), capNone);
    // OnButtonUp takes screen coordinates, whereas OnPointerMove takes the popup's own.
    popup->OnButtonUp(popup->mapToGlobal(QPoint(6 + 90 + 3, 20)));
    const std::vector<Message> expected = {{0x7F3, 5}, {0x7F3, -1}, {0x7F6, -1}};
    EXPECT_EQ(m_messages, expected);
}

TEST_F(ArrowPopupTest, EscapeSendsTheInitialValueAfterHovering)
{
    auto* popup = Open(1);
    popup->OnKey(Qt::Key_Right);
    popup->OnKey(Qt::Key_Down);
    popup->OnKey(Qt::Key_Escape);
    // Keys start from no hover, not from the initial item 1: Right goes from -1 to 0, then Down to
    // 3.
    const std::vector<Message> expected = {{0x7F3, 0}, {0x7F3, 3}, {0x7F7, 1}};
    EXPECT_EQ(m_messages, expected);
}

TEST_F(ArrowPopupTest, EnterChoosesTheHoveredHead)
{
    auto* popup = Open(1);
    popup->OnPointerMove(ItemPoint(3));
    popup->OnKey(Qt::Key_Enter);
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages[1], (Message{0x7F6, 3}));
}

TEST_F(ArrowPopupTest, StartAndEndKindsShowPicturesAndOtherKindsNone)
{
    struct Case {
        int kind;
        std::size_t pictures;
    };
    const Case cases[] = {{CArrowStylePopup::nKindStart, 6}, {CArrowStylePopup::nKindEnd, 6}, {1, 0}};
    for (const Case& c : cases) {
        auto* popup = Open(0, c.kind);
        CRecordingPaintDevice device(200, 200);
        popup->render(&device);
        // Both kinds are counted, so the test holds whether a picture is recorded as a pixmap or
        // as an image.
        const std::size_t drawn =
            device.Count(CRecordedPrimitive::Kind::pixmap) + device.Count(CRecordedPrimitive::Kind::image);
        EXPECT_EQ(drawn, c.pictures) << c.kind;
        popup->EndSelection(false);
    }
}

TEST(ArrowHeadPicture, EndHeadsPointRightAndStartHeadsLeft)
{
    // No fixture sets up Qt here, and a pixmap needs the application object.
    EnsureQtApplication();
    // The filled arrow (index 4): its tip column has ink only on the side it points to.
    const QImage end = CArrowStylePopup::MakeHeadPicture(4, false).toImage();
    const QImage start = CArrowStylePopup::MakeHeadPicture(4, true).toImage();
    ASSERT_EQ(end.size(), QSize(22, 18));
    // Counts the pixels of column x that are more than half opaque, which leaves out faint edge
    // smoothing.
    auto inkAt = [](const QImage& img, int x) {
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            ink += qAlpha(img.pixel(x, y)) > 128;
        return ink;
    };
    // Near the head the arrow is taller than the one-pixel line.
    EXPECT_GT(inkAt(end, 15), 1);
    EXPECT_LE(inkAt(end, 5), 2);
    // In a picture 22 wide, column 15 mirrors to 21 - 15 = 6 and column 5 to 16, so both
    // directions are probed at matching places.
    EXPECT_GT(inkAt(start, 6), 1);
    EXPECT_LE(inkAt(start, 16), 2);
}
