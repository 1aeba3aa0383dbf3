/*
 * Drives the in-place text editor through key events sent straight to it, then reads back its
 * text, cancel flag, scroll bar policy and geometry. The fixture builds a shown 300 by 200 parent
 * first, because the editor takes its font from it and stops growing 2 units short of its edges.
 * Each test opens one editor at (10, 10), 100 by 20, in the multi-line or the single-line style.
 * Delivery is synchronous, so the geometry can be read right after typing.
 */
#include "model/ui/CTextInPlaceEdit.h"

#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
class CTextInPlaceEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size limits expected below derive from these numbers: 200 - 2 = 198 for the bottom,
        // 300 - 2 = 298 for the right edge.
        m_parent.resize(300, 200);
        m_parent.show();
    }
    CTextInPlaceEdit* Open(const std::string& initial, bool multiLine = true)
    {
        auto* edit = new CTextInPlaceEdit;
        // Set ahead of Create, so that the text is in place when the editor opens and selects it.
        edit->m_strInitText = initial;
        edit->Create(&m_parent, QRect(10, 10, 100, 20), multiLine);
        return edit;
    }
    static void Type(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            // The key code is 0, so the character reaches the editor through the event's text
            // alone; sendEvent handles it before returning, which lets the event live on the
            // stack.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &press);
        }
    }
    static void Press(QWidget* w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    // Declared first: the application must exist before the parent widget is built.
    QApplication& m_app = EnsureQtApplication();
    QWidget m_parent;
};
} // namespace

TEST_F(CTextInPlaceEditTest, StartsWithTheInitialTextSelected)
{
    CTextInPlaceEdit* edit = Open("전원");
    EXPECT_EQ(edit->GetText(), "전원");
    EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("전원"));
    EXPECT_EQ(edit->font(), m_parent.font());
    EXPECT_EQ(edit->geometry().topLeft(), QPoint(10, 10));
}

TEST_F(CTextInPlaceEditTest, EnterNeverBreaksTheLineAndEscapeCancels)
{
    CTextInPlaceEdit* edit = Open("");
    Type(edit, QStringLiteral("AB"));
    Press(edit, Qt::Key_Return);
    // Qt reports the main Return key and the keypad Enter key as different codes, so both are
    // pressed.
    Press(edit, Qt::Key_Enter);
    EXPECT_EQ(edit->GetText(), "AB");
    EXPECT_FALSE(edit->IsCancelled());
    Press(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit->IsCancelled());
    EXPECT_EQ(edit->GetText(), "AB");
}

TEST_F(CTextInPlaceEditTest, LongWordAddsHeightButNoWidthInTheMultiLineStyle)
{
    CTextInPlaceEdit* edit = Open("");
    const QRect before = edit->geometry();
    Type(edit, QString(40, QChar('W')));
    const QRect after = edit->geometry();
    EXPECT_EQ(after.width(), before.width());
    EXPECT_GT(after.height(), before.height());
    EXPECT_EQ(after.topLeft(), before.topLeft());
}

TEST_F(CTextInPlaceEditTest, StopsTwoUnitsAboveTheParentsBottomAndShowsTheScrollBar)
{
    CTextInPlaceEdit* edit = Open("");
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    Type(edit, QString(600, QChar('W')));
    // Top plus height is used because QRect::bottom() is one less than that sum.
    EXPECT_EQ(edit->geometry().top() + edit->geometry().height(), 200 - 2);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(CTextInPlaceEditTest, NeverShrinks)
{
    CTextInPlaceEdit* edit = Open("");
    Type(edit, QString(60, QChar('W')));
    const QRect grown = edit->geometry();
    edit->SetText("");
    // Runs the size calculation on the now empty text, which needs less room than the 60 letters
    // did.
    edit->AdjustSize();
    EXPECT_EQ(edit->geometry(), grown);
}

TEST_F(CTextInPlaceEditTest, SingleLineStyleWidensUpToTwoUnitsBeforeTheRightEdge)
{
    CTextInPlaceEdit* edit = Open("", false);
    Type(edit, QStringLiteral("WWWWWWWWWW"));
    const int widened = edit->geometry().width();
    // Ten letters may or may not fit into 100 units, depending on the font, so the width is only
    // bounded from below.
    EXPECT_GE(widened, 100);
    Type(edit, QString(200, QChar('W')));
    EXPECT_EQ(edit->geometry().left() + edit->geometry().width(), 300 - 2);
}
