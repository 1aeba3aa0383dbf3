/*
 * Drives the line width and line type pickers through their event handlers and checks item state,
 * geometry, painted lines and the messages the fixture gathers. In the width picker the row index
 * is also the value sent: row 0 stands for no line and rows 1 to 8 for widths in points. A hover
 * sends 0x7F8, a choice 0x7FB, and a cancel 0x7FC with the initial value. Tests that open several
 * popups end each one before opening the next.
 */
#include "model/ui/CLineTypePopup.h"
#include "model/ui/CLineWidthPopup.h"

#include "tests/model/ui/PickerPopupFixture.h"
#include "tests/support/CRecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <utility>
#include <vector>

namespace {
class LinePopupTest : public PickerPopupFixture {
protected:
    template <class Popup> Popup* Open(int initial, QPoint at = QPoint(100, 100))
    {
        auto* popup = new Popup(at.x(), at.y(), initial, nullptr);
        return Watch(popup);
    }
    // A client point in the middle of row i of a list picker, rows counted from the top border.
    static QPoint RowPoint(int i) { return QPoint(20, 6 + i * 20 + 10); }
};
} // namespace

TEST_F(LinePopupTest, WidthPopupMarksTheInitialValueOnlyInOneToItemCount)
{
    struct Case {
        int initial;
        int marked;
    };
    // Value 0 has a row of its own yet gets no mark, and 10 and -1 have no row. The chosen value
    // still starts as the initial one in each case, until something is hovered.
    const Case cases[] = {{0, -1}, {3, 3}, {8, 8}, {10, -1}, {-1, -1}};
    for (const Case& c : cases) {
        auto* popup = Open<CLineWidthPopup>(c.initial);
        EXPECT_EQ(popup->GetMarkedItem(), c.marked) << c.initial;
        EXPECT_EQ(popup->GetHoveredItem(), -1);
        EXPECT_EQ(popup->GetChosenValue(), c.initial);
        popup->EndSelection(false);
    }
}

TEST_F(LinePopupTest, WidthPopupIsSizedForNineRowsInsideItsBorder)
{
    auto* popup = Open<CLineWidthPopup>(2);
    EXPECT_EQ(popup->GetBorder(), 6);
    EXPECT_EQ(popup->size(), QSize(2 * 6 + 120, 9 * 20 + 2 * 6));
    // Row 2 starts at 6 + 2 * 20 = 46.
    EXPECT_EQ(popup->GetItemRect(2), QRect(6, 46, 120, 20));
    EXPECT_TRUE(popup->GetItemRect(9).isEmpty());
    EXPECT_TRUE(popup->GetItemRect(-1).isEmpty());
    const char* tips[] = {"선 없음", "1pt", "2pt", "3pt", "4pt", "5pt", "6pt", "7pt", "8pt"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(popup->GetItemTip(i), QString::fromUtf8(tips[i]));
}

TEST_F(LinePopupTest, UpFromTheFirstItemHoversTheLast)
{
    auto* popup = Open<CLineWidthPopup>(0);
    // The hover starts at none even though the initial value is 0, so the first Down lands on row
    // 0 and not on row 1.
    EXPECT_TRUE(popup->OnKey(Qt::Key_Down)); // from none to the first
    EXPECT_TRUE(popup->OnKey(Qt::Key_Up));
    EXPECT_EQ(popup->GetHoveredItem(), 8);
    const std::vector<Message> expected = {{0x7F8, 0}, {0x7F8, 8}};
    EXPECT_EQ(m_messages, expected);
}

TEST_F(LinePopupTest, KeysMoveTheHoverRoundTheList)
{
    struct Case {
        int from;
        int key;
        int to;
    };
    // Row 12 does not exist, but a pointer below the window still hovers it: y is 6 + 12 * 20 + 10
    // = 256 in a popup 192 high. From there a key re-enters the list, Down at the first row and Up
    // at the last.
    const Case cases[] = {
        {-1, Qt::Key_Up, 8},  {5, Qt::Key_Up, 4},    {-1, Qt::Key_Down, 0}, {8, Qt::Key_Down, 0},
        {3, Qt::Key_Down, 4}, {12, Qt::Key_Down, 0}, {12, Qt::Key_Up, 8},
    };
    for (const Case& c : cases) {
        auto* popup = Open<CLineWidthPopup>(0);
        // A new popup already hovers nothing, so -1 needs no pointer move.
        if (c.from != -1)
            popup->OnPointerMove(RowPoint(c.from));
        ASSERT_EQ(popup->GetHoveredItem(), c.from);
        popup->OnKey(c.key);
        EXPECT_EQ(popup->GetHoveredItem(), c.to) << c.from << " key " << c.key;
        EXPECT_EQ(popup->GetChosenValue(), c.to);
        popup->EndSelection(false);
    }
}

TEST_F(LinePopupTest, EscapeCancelsWithTheInitialValueAfterHovering)
{
    auto* popup = Open<CLineWidthPopup>(3);
    popup->OnPointerMove(RowPoint(5));
    popup->OnPointerMove(RowPoint(6));
    EXPECT_TRUE(popup->OnKey(Qt::Key_Escape));
    const std::vector<Message> expected = {{0x7F8, 5}, {0x7F8, 6}, {0x7FC, 3}};
    EXPECT_EQ(m_messages, expected);
    // The popup can still be asked after it has ended, because its deletion is deferred until Qt
    // handles the posted event.
    EXPECT_TRUE(popup->IsEnded());
}

TEST_F(LinePopupTest, EnterAndSpaceChooseTheHoveredItem)
{
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Space)}) {
        // The messages of the previous key would otherwise stay in front of the expected pair.
        m_messages.clear();
        auto* popup = Open<CLineWidthPopup>(1);
        popup->OnPointerMove(RowPoint(4));
        popup->OnKey(key);
        const std::vector<Message> expected = {{0x7F8, 4}, {0x7FB, 4}};
        EXPECT_EQ(m_messages, expected) << key;
    }
}

TEST_F(LinePopupTest, ReleaseInTheBottomBorderChoosesNine)
{
    auto* popup = Open<CLineWidthPopup>(1);
    // This is y = 188, below the last row but inside the height of 192. (188 - 6) / 20 = 9, an
    // index without a row, and the release sends it as the value.
    const int bottomBorderY = 6 + 9 * 20 + 2;
    popup->OnPointerMove(QPoint(20, bottomBorderY));
    EXPECT_EQ(popup->GetHoveredItem(), 9);
    popup->OnButtonUp(popup->mapToGlobal(QPoint(20, bottomBorderY)));
    const std::vector<Message> expected = {{0x7F8, 9}, {0x7FB, 9}};
    EXPECT_EQ(m_messages, expected);
}

TEST_F(LinePopupTest, ReleaseOutsideTheWindowCancels)
{
    auto* popup = Open<CLineWidthPopup>(2);
    popup->OnPointerMove(RowPoint(7));
    // A release outside the window drops the hovered 7 and cancels with the initial 2, unlike a
    // release in the border.
    popup->OnButtonUp(popup->mapToGlobal(QPoint(-5, -5)));
    ASSERT_EQ(m_messages.size(), 2u);
    EXPECT_EQ(m_messages.back(), (Message{0x7FC, 2}));
}

TEST_F(LinePopupTest, DeactivatingTheApplicationCancels)
{
    auto* popup = Open<CLineWidthPopup>(4);
    popup->OnPointerMove(RowPoint(1));
    popup->OnApplicationDeactivated();
    ASSERT_FALSE(m_messages.empty());
    // Only the last message is compared, since the hover has already sent one.
    EXPECT_EQ(m_messages.back(), (Message{0x7FC, 4}));
}

TEST_F(LinePopupTest, PopupDeletesItselfWhenItEnds)
{
    // QPointer turns null when the object is destroyed, so it can be checked where a plain pointer
    // would dangle.
    QPointer<CPickerPopup> popup = Open<CLineWidthPopup>(4);
    popup->OnKey(Qt::Key_Return);
    // No event loop runs in the test, so the pending deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(m_messages.size(), 1u); // the close sends no second message
}

TEST_F(LinePopupTest, PopupIsKeptOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto* right = Open<CLineWidthPopup>(0, QPoint(screen.right() - 10, 10));
    // The popup is 132 wide and was asked to start 10 before the right edge, so it is moved left
    // until the edges meet.
    EXPECT_EQ(right->geometry().right(), screen.right());
    right->EndSelection(false);
    auto* left = Open<CLineWidthPopup>(0, QPoint(screen.left() - 50, 10));
    EXPECT_EQ(left->geometry().left(), screen.left());
    left->EndSelection(false);
    auto* low = Open<CLineWidthPopup>(0, QPoint(100, screen.bottom() - 10));
    // At the bottom the popup is not merely pushed up to the edge: it opens above the requested
    // point, its top one full height higher.
    EXPECT_EQ(low->geometry().top(), screen.bottom() - 10 - low->height());
}

TEST_F(LinePopupTest, WidthItemsShowTheirTextAndALineOfThatWidth)
{
    auto* popup = Open<CLineWidthPopup>(0);
    CRecordingPaintDevice device(200, 300);
    popup->render(&device);
    EXPECT_TRUE(device.AllText().contains(QStringLiteral("선 없음")));
    EXPECT_TRUE(device.AllText().contains(QStringLiteral("8pt")));
    int samples = 0;
    for (const auto& line : device.OfKind(CRecordedPrimitive::Kind::line)) {
        const int width = int(line.pen.widthF());
        // Keeps only black horizontal lines at least 1 wide, since the popup may draw other lines.
        if (line.pen.color() != QColor(Qt::black) || line.points[0].y() != line.points[1].y() || width < 1)
            continue;
        // The row comes from the line's height: y = 76 gives (76 - 6) / 20 = 3, so that sample's
        // pen must be 3 wide.
        const int row = (int(line.points[0].y()) - 6) / 20;
        // Samples start at x = 32, right of the text; row 0 is left out because it shows no line.
        if (row < 1 || row > 8 || line.points[0].x() != 6 + 4 + 22)
            continue;
        EXPECT_EQ(width, row);
        EXPECT_EQ(line.points[1].x(), 6 + 120 - 4);
        ++samples;
    }
    // Without this count the loop could skip every line and the test would still pass.
    EXPECT_EQ(samples, 8) << device.Dump();
}

TEST_F(LinePopupTest, TypePopupHasFiveSamplesDrawnWithTheDashWalker)
{
    auto* popup = Open<CLineTypePopup>(2);
    EXPECT_EQ(popup->size(), QSize(2 * 6 + 85, 5 * 20 + 2 * 6));
    EXPECT_EQ(popup->GetMarkedItem(), 2);
    const char* tips[] = {"실선", "사각점선", "둥근점선", "파선-점선", "파선-점선-점선"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(popup->GetItemTip(i), QString::fromUtf8(tips[i]));
    CRecordingPaintDevice device(200, 300);
    popup->render(&device);
    std::vector<QLineF> dashDot;
    int solid = 0;
    for (const auto& line : device.OfKind(CRecordedPrimitive::Kind::line)) {
        // A pen width of 3 picks out the samples among the recorded lines.
        if (line.pen.widthF() != 3.0)
            continue;
        const int row = (int(line.points[0].y()) - 6) / 20;
        if (row == 0)
            ++solid;
        if (row == 3)
            dashDot.emplace_back(line.points[0], line.points[1]);
    }
    // The solid sample is one unbroken line, whereas a dashed one is recorded as a separate line
    // for each dash.
    EXPECT_EQ(solid, 1);
    // Thin pattern of width 3 for dash-dot: 6 on, 6 off, 1 on, 6 off, from the inner left edge.
    ASSERT_GE(dashDot.size(), 2u) << device.Dump();
    // The inner left edge is 6 + 4 = 10. The dash ends at 16, the gap at 22, and the dot at 23.
    EXPECT_EQ(dashDot[0].x1(), 10);
    EXPECT_EQ(dashDot[0].x2(), 16);
    EXPECT_EQ(dashDot[1].x1(), 22);
    EXPECT_EQ(dashDot[1].x2(), 23);
}
