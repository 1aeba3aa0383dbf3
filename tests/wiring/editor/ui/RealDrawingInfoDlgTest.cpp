/*
 * Opens the drawing information dialog on a document's title block, works its fields through the
 * widgets and checks what accept and reject leave in the block and in the document's modified
 * flag. The block stores CP949 bytes while the line edits hold Unicode, so the tests convert
 * between the two. Length limits are checked for text set in an edit, for text already stored when
 * a dialog opens and for insertions at the cursor. The last test calls the cutting function
 * directly, without a dialog.
 */
#include "platform/text/CodePage.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealDrawingInfoDlg.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class RealDrawingInfoDlg : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so block and modified flag start afresh.
    // Dialogs opened one after another within a test share this document.
    CRealDoc m_doc;
};

TEST_F(RealDrawingInfoDlg, HasItsTitleAndKeepsTheShowFlagButtonsHidden)
{
    CRealDrawingInfoDlg dialog(&m_doc);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("도면정보"));
    // The dialog is never shown, so isVisible() would be false for any child. isVisibleTo() asks
    // whether the button would appear if the dialog did.
    EXPECT_FALSE(dialog.GetHideRadio()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetShowRadio()->isVisibleTo(&dialog));
    // Each edit must be reachable by its object name as well as by its field, and both ways must
    // lead to the same widget.
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1083")), dialog.GetEdit(CRealDrawingInfoDlg::drawingName));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1080")), dialog.GetEdit(CRealDrawingInfoDlg::date));
}

TEST_F(RealDrawingInfoDlg, FieldsRoundTripThroughTheDialog)
{
    CTitleBlock& block = m_doc.GetTitleBlock();
    block.SetDrawingName(Utf8ToCp949("전동기 정역 운전"));
    block.SetName(Utf8ToCp949("홍길동"));
    block.SetDrawingNumber("E-001");
    block.SetAffiliation(Utf8ToCp949("전기과"));
    block.SetDate("2026.12.15");
    block.SetShowFlag(0);
    // A copy, because block refers to the document's own title block and would follow any change
    // the dialog makes.
    const CTitleBlock stored = block;
    {
        CRealDrawingInfoDlg dialog(&m_doc);
        EXPECT_EQ(dialog.GetEdit(CRealDrawingInfoDlg::drawingName)->text(), QString::fromUtf8("전동기 정역 운전"));
        EXPECT_EQ(dialog.GetEdit(CRealDrawingInfoDlg::name)->text(), QString::fromUtf8("홍길동"));
        EXPECT_EQ(dialog.GetEdit(CRealDrawingInfoDlg::drawingNumber)->text(), QStringLiteral("E-001"));
        EXPECT_EQ(dialog.GetEdit(CRealDrawingInfoDlg::affiliation)->text(), QString::fromUtf8("전기과"));
        EXPECT_EQ(dialog.GetEdit(CRealDrawingInfoDlg::date)->text(), QStringLiteral("2026.12.15"));
        EXPECT_TRUE(dialog.GetHideRadio()->isChecked());
        dialog.accept();
    }
    // Accepting without an edit must write back equal bytes and leave the document unmodified;
    // only the changed affiliation further down sets the flag.
    EXPECT_EQ(block, stored);
    EXPECT_FALSE(m_doc.IsModified());
    {
        CRealDrawingInfoDlg dialog(&m_doc);
        dialog.GetEdit(CRealDrawingInfoDlg::affiliation)->setText(QString::fromUtf8("자동화과"));
        dialog.accept();
    }
    EXPECT_EQ(block.GetAffiliation(), Utf8ToCp949("자동화과"));
    // The flag survives an accept although its radio buttons are hidden from the user.
    EXPECT_EQ(block.GetShowFlag(), 0);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(RealDrawingInfoDlg, CancelChangesNothing)
{
    m_doc.GetTitleBlock().SetDate("2026.01.02");
    const CTitleBlock before = m_doc.GetTitleBlock();
    CRealDrawingInfoDlg dialog(&m_doc);
    dialog.GetEdit(CRealDrawingInfoDlg::date)->setText(QStringLiteral("x"));
    dialog.GetEdit(CRealDrawingInfoDlg::name)->setText(QStringLiteral("y"));
    dialog.reject();
    EXPECT_EQ(m_doc.GetTitleBlock(), before);
    EXPECT_FALSE(m_doc.IsModified());
}

// The limits count CP949 bytes, as the file does: a Hangul syllable takes two, and a syllable
// that would only half fit is left out.
TEST_F(RealDrawingInfoDlg, EntriesAreCutToTheirLimitInCp949Bytes)
{
    struct Case {
        CRealDrawingInfoDlg::Field field;
        const char* entered;
        const char* kept;
    };
    // For the drawing name, 15 syllables fill the 30 bytes exactly. With a leading "A", 14
    // syllables make 29 bytes and a fifteenth would make 31, so it is dropped and one byte stays
    // unused. The date mixes widths: "2026년12월" is 4 + 2 + 2 + 2 = 10 bytes and just fits.
    const Case cases[] = {
        {CRealDrawingInfoDlg::drawingName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
        {CRealDrawingInfoDlg::drawingName, "가나다라마바사아자차카타파하거너더러", "가나다라마바사아자차카타파하거"},
        {CRealDrawingInfoDlg::drawingName, "A가나다라마바사아자차카타파하거너", "A가나다라마바사아자차카타파하"},
        {CRealDrawingInfoDlg::date, "2026.12.15 morning", "2026.12.15"},
        {CRealDrawingInfoDlg::date, "이천이십육년십이월", "이천이십육"},
        {CRealDrawingInfoDlg::date, "2026년12월", "2026년12월"},
        {CRealDrawingInfoDlg::date, "2026년12월1일", "2026년12월"},
        {CRealDrawingInfoDlg::name, "홍길동홍길동홍", "홍길동홍길동"},
        {CRealDrawingInfoDlg::drawingNumber, "E-0123456789", "E-01234567"},
        {CRealDrawingInfoDlg::affiliation, "x전기자동화과", "x전기자동화"},
    };
    for (const Case& c : cases) {
        CRealDrawingInfoDlg dialog(&m_doc);
        QLineEdit* edit = dialog.GetEdit(c.field);
        edit->setText(QString::fromUtf8(c.entered));
        dialog.accept();
        const CTitleBlock& block = m_doc.GetTitleBlock();
        // Indexed by the Field value, so the order here must match that enum. The entries point at
        // the block's own strings, not at copies.
        const std::string* stored[] = {&block.GetDrawingName(), &block.GetName(), &block.GetDrawingNumber(),
                                       &block.GetAffiliation(), &block.GetDate()};
        EXPECT_EQ(*stored[c.field], Utf8ToCp949(c.kept)) << c.entered;
        // The file's text too is shown as it will be written.
        std::string& text = const_cast<std::string&>(*stored[c.field]);
        // Written straight into the block's string, past its setter, so the overlong text is
        // really there when the second dialog opens.
        text = Utf8ToCp949(c.entered);
        CRealDrawingInfoDlg again(&m_doc);
        EXPECT_EQ(again.GetEdit(c.field)->text(), QString::fromUtf8(c.kept)) << c.entered;
    }
}

TEST_F(RealDrawingInfoDlg, TypingPastTheLimitIsRefused)
{
    CRealDrawingInfoDlg dialog(&m_doc);
    QLineEdit* edit = dialog.GetEdit(CRealDrawingInfoDlg::date); // 10 bytes
    edit->setText(QString::fromUtf8("12가나34"));                // 8 bytes
    edit->setCursorPosition(2);
    // Two syllables would bring 8 bytes to 12. The insertion is refused as a whole: not even the
    // first syllable, which alone would fit, gets in.
    edit->insert(QString::fromUtf8("다라"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("12가나34"));
    // One syllable makes exactly 10 bytes and is accepted at the cursor, still at position 2 after
    // the refusal. After that even a single byte is too much.
    edit->insert(QString::fromUtf8("다"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("12다가나34"));
    edit->insert(QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("12다가나34"));
}

TEST(RealDrawingInfoDlgLimit, FitNeverSplitsACharacter)
{
    struct Case {
        const char* text;
        int limit;
        const char* fitted;
    };
    // "가나" with limit 3 keeps only "가", since the second syllable would need bytes 3 and 4. The
    // last text begins with a character that QString holds as a surrogate pair: it stays whole and
    // uses up the limit of 1, so the "z" is dropped.
    const Case cases[] = {
        {"", 5, ""},     {"abc", 0, ""},    {"abc", 3, "abc"},   {"가", 1, ""},
        {"a가", 2, "a"}, {"가나", 3, "가"}, {"가나", 4, "가나"}, {"\xF0\x9F\x98\x80z", 1, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRealDrawingInfoDlg::FitToLimit(QString::fromUtf8(c.text), c.limit), QString::fromUtf8(c.fitted))
            << c.text << " " << c.limit;
}

} // namespace
