/*
 * Drives the page option dialog over a real document and a fake edit view whose counter shows how
 * often an initial update ran. A test sets up the document's page setting, constructs a dialog,
 * works its controls and ends with accept or reject called directly, without a modal loop. What
 * counts is then read from the document and the view. Colour choice and drawing information
 * normally open further dialogs, so the tests put callbacks in their place. Text goes into the
 * setting as CP949 bytes and comes out of the edits as Unicode, hence the conversions in the
 * comparisons.
 */
#include "platform/text/CodePage.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/editor/CRealDoc.h"
#include "wiring/editor/ui/CRealDrawingInfoDlg.h"
#include "wiring/editor/ui/CRealPageOptionDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Compares through the getters with EXPECT, so one run reports every field that differs, and a
// reserved slot is named by its index. A field added to the setting goes unnoticed by the
// round-trip and cancel tests until it is compared here as well.
void ExpectSameRealPageSettings(const CRealPageSetting& a, const CRealPageSetting& b)
{
    EXPECT_EQ(a.GetPageName(), b.GetPageName());
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.GetBackgroundColor(), b.GetBackgroundColor());
    EXPECT_EQ(a.GetShowTitleBlock(), b.GetShowTitleBlock());
    EXPECT_EQ(a.GetPaperKind(), b.GetPaperKind());
    EXPECT_EQ(a.GetFitToPaper(), b.GetFitToPaper());
    EXPECT_EQ(a.GetPaperCentre(), b.GetPaperCentre());
    EXPECT_EQ(a.GetKeepAspect(), b.GetKeepAspect());
    EXPECT_EQ(a.GetPrintGivenSize(), b.GetPrintGivenSize());
    EXPECT_EQ(a.GetIgnoreBackground(), b.GetIgnoreBackground());
    EXPECT_EQ(a.GetIgnoreForeground(), b.GetIgnoreForeground());
    EXPECT_EQ(a.GetBorder(), b.GetBorder());
    for (int i = 0; i < CRealPageSetting::kReservedCount; ++i)
        EXPECT_EQ(a.GetReserved(i), b.GetReserved(i)) << i;
}

class RealPageOptionDlg : public ::testing::Test {
protected:
    CRealDoc m_doc;
    // Holds the address of m_doc, so it has to be declared after it: members are built in order
    // and destroyed in reverse, and the view goes first.
    realedittest::CFakeRealEditView m_view{&m_doc};
};

TEST_F(RealPageOptionDlg, HasItsTitleAndTheFourPaperKindsAndKeepsThePrintOptionsOutOfSight)
{
    CRealPageOptionDlg dialog(&m_doc, &m_view);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("페이지 속성 및 인쇄옵션"));
    const char* const kinds[] = {"A3 [420X297mm]", "A4 [297X210mm]", "B4 [364X257mm]", "B5 [257X182mm]"};
    ASSERT_EQ(dialog.GetPaperCombo()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.GetPaperCombo()->itemText(i), QString::fromUtf8(kinds[i])) << i;
    EXPECT_EQ(dialog.GetColourButton()->text(), QString::fromUtf8("색상 대화상자"));
    EXPECT_EQ(dialog.GetDrawingInfoButton()->text(), QString::fromUtf8("도면정보 입력"));
    // isVisibleTo asks whether the group would show if the dialog did. The dialog is never shown
    // here, so plain isVisible would be false for every control and prove nothing.
    EXPECT_FALSE(dialog.GetPrintOptionsGroup()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.GetPrintOptionsGroup()->isEnabled());
    // The combo is also reachable by its object name, which is the control number written as text.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("1075")), dialog.GetPaperCombo());
}

TEST_F(RealPageOptionDlg, ConfirmingTheA3KindSetsItsPageSizeAndRunsOneInitialUpdate)
{
    CRealPageOptionDlg dialog(&m_doc, &m_view);
    EXPECT_EQ(dialog.GetPaperCombo()->currentIndex(), 1); // a new drawing is A4
    dialog.GetPaperCombo()->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(m_doc.GetPageSize(), CSize(2262, 1697));
    EXPECT_EQ(m_doc.GetPageSetting().GetPaperKind(), 0);
    EXPECT_EQ(m_view.m_nInitialUpdates, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting detaches the dialog from the document, so later checks have to go through m_doc.
    EXPECT_EQ(dialog.GetDocument(), nullptr);
}

TEST_F(RealPageOptionDlg, EveryPaperKindSetsItsPageSize)
{
    const CSize sizes[] = {{2262, 1697}, {1600, 1200}, {1960, 1468}, {1384, 1040}};
    for (int kind = 0; kind < 4; ++kind) {
        // Starting each round from a size that belongs to no paper kind proves that the dialog set
        // it. Without this, kind 1 would pass untouched, because a new drawing already measures
        // 1600 by 1200.
        m_doc.SetPageSize(100, 100);
        CRealPageOptionDlg dialog(&m_doc, &m_view);
        dialog.GetPaperCombo()->setCurrentIndex(kind);
        dialog.accept();
        EXPECT_EQ(m_doc.GetPageSize(), sizes[kind]) << kind;
    }
    // The counter runs on across the rounds: four confirmed sizes, one initial update for each.
    EXPECT_EQ(m_view.m_nInitialUpdates, 4);
}

// The list holds items 0 to 3, so a stored kind of 7 selects nothing and the combo reports -1.
// Accepting writes that -1 over the 7, but with no paper to take a size from, the page stays 1234
// by 567 and the view is not updated.
TEST_F(RealPageOptionDlg, NoPaperSelectedStoresMinusOneAndKeepsThePageSize)
{
    m_doc.SetPageSize(1234, 567);
    m_doc.GetPageSetting().SetPaperKind(7); // from a file: no item of the list
    CRealPageOptionDlg dialog(&m_doc, &m_view);
    EXPECT_EQ(dialog.GetPaperCombo()->currentIndex(), -1);
    dialog.accept();
    EXPECT_EQ(m_doc.GetPageSetting().GetPaperKind(), -1);
    EXPECT_EQ(m_doc.GetPageSize(), CSize(1234, 567));
    EXPECT_EQ(m_view.m_nInitialUpdates, 0);
}

TEST_F(RealPageOptionDlg, ChoosingAColourThenCancellingLeavesTheSettings)
{
    const CRealPageSetting before = m_doc.GetPageSetting();
    CRealPageOptionDlg dialog(&m_doc, &m_view);
    // Receives the colour the dialog holds at that moment, white for a new drawing, and returns
    // the chosen one. The choice lives in the dialog alone until accept, which is why the reject
    // below can drop it together with the changed paper kind.
    dialog.SetColourChooser([](COLORREF current) -> std::optional<COLORREF> {
        EXPECT_EQ(current, 0xFFFFFFu);
        return 0x00336699;
    });
    dialog.GetColourButton()->click();
    EXPECT_EQ(dialog.GetBackgroundColour(), 0x00336699u);
    dialog.GetPaperCombo()->setCurrentIndex(0);
    dialog.reject();
    ExpectSameRealPageSettings(m_doc.GetPageSetting(), before);
    EXPECT_EQ(m_doc.GetPageSize(), CSize(1600, 1200));
    EXPECT_EQ(m_view.m_nInitialUpdates, 0);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(RealPageOptionDlg, AColourChooserCancelledKeepsTheColour)
{
    m_doc.GetPageSetting().SetBackgroundColor(0x00E0F0FF);
    CRealPageOptionDlg dialog(&m_doc, &m_view);
    // An empty optional is the chooser's way of saying cancelled; the dialog then keeps the colour
    // it had, and accept writes that one back.
    dialog.SetColourChooser([](COLORREF) { return std::optional<COLORREF>(); });
    dialog.GetColourButton()->click();
    dialog.accept();
    EXPECT_EQ(m_doc.GetPageSetting().GetBackgroundColor(), 0x00E0F0FFu);
}

TEST_F(RealPageOptionDlg, FieldsRoundTripThroughTheDialog)
{
    // A reference into the document, so the checks after each accept see what the dialog wrote
    // without fetching the setting again.
    CRealPageSetting& setting = m_doc.GetPageSetting();
    setting.SetPageName(Utf8ToCp949("제어 회로"));
    setting.SetDescription(Utf8ToCp949("자기유지 회로 연습"));
    setting.SetBackgroundColor(0x00C0FFEE);
    setting.SetShowTitleBlock(0);
    setting.SetPaperKind(2);
    // The size has to agree with kind 2. Left at 1600 by 1200, confirming would change the page to
    // 1960 by 1468, and the unmodified check further down would fail.
    m_doc.SetPageSize(1960, 1468); // B4's
    setting.SetBorder(1);
    setting.SetKeepAspect(1);
    setting.SetPrintGivenSize(1);
    // A copy, not a reference, to keep the values as they were before the first dialog.
    const CRealPageSetting stored = setting;
    {
        CRealPageOptionDlg dialog(&m_doc, &m_view);
        EXPECT_EQ(dialog.GetPageNameEdit()->text(), QString::fromUtf8("제어 회로"));
        EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QString::fromUtf8("자기유지 회로 연습"));
        EXPECT_EQ(dialog.GetBackgroundColour(), 0x00C0FFEEu);
        EXPECT_TRUE(dialog.GetHideRadio()->isChecked());
        EXPECT_FALSE(dialog.GetShowRadio()->isChecked());
        EXPECT_EQ(dialog.GetPaperCombo()->currentIndex(), 2);
        EXPECT_TRUE(dialog.GetOption(CRealPageOptionDlg::kBorderId)->isChecked());
        EXPECT_FALSE(dialog.GetOption(CRealPageOptionDlg::kFitToPaperId)->isChecked());
        dialog.accept();
    }
    // Unchanged controls write the very values back.
    ExpectSameRealPageSettings(setting, stored);
    // Confirming without a change must not mark the drawing as modified. The direct setter calls
    // above do not raise the flag either, so the second dialog's edits are what turns it on.
    EXPECT_FALSE(m_doc.IsModified());
    {
        CRealPageOptionDlg dialog(&m_doc, &m_view);
        dialog.GetPageNameEdit()->setText(QString::fromUtf8("정역 운전"));
        dialog.GetDescriptionEdit()->setText(QStringLiteral("forward/reverse"));
        dialog.GetShowRadio()->setChecked(true);
        dialog.accept();
    }
    EXPECT_EQ(setting.GetPageName(), Utf8ToCp949("정역 운전"));
    EXPECT_EQ(setting.GetDescription(), "forward/reverse");
    EXPECT_EQ(setting.GetShowTitleBlock(), 1);
    // Options that the second dialog showed but nobody touched must come through its accept as
    // they were.
    EXPECT_EQ(setting.GetBorder(), 1);
    EXPECT_EQ(setting.GetPrintGivenSize(), 1);
    EXPECT_TRUE(m_doc.IsModified());
}

// A flag other than 0 or 1 (from a file) checks neither button; confirming must not turn it into
// a value the learner never chose.
TEST_F(RealPageOptionDlg, AShowFlagNeitherButtonShowsIsKept)
{
    m_doc.GetPageSetting().SetShowTitleBlock(5);
    CRealPageOptionDlg dialog(&m_doc, &m_view);
    EXPECT_FALSE(dialog.GetHideRadio()->isChecked());
    EXPECT_FALSE(dialog.GetShowRadio()->isChecked());
    dialog.accept();
    EXPECT_EQ(m_doc.GetPageSetting().GetShowTitleBlock(), 5);
}

TEST_F(RealPageOptionDlg, WithoutADocumentTheControlsStayEmptyAndOkDoesNothing)
{
    CRealPageOptionDlg dialog(nullptr, &m_view);
    EXPECT_TRUE(dialog.GetPageNameEdit()->text().isEmpty());
    EXPECT_EQ(dialog.GetPaperCombo()->currentIndex(), -1);
    EXPECT_FALSE(dialog.GetHideRadio()->isChecked());
    EXPECT_FALSE(dialog.GetShowRadio()->isChecked());
    EXPECT_FALSE(dialog.GetDrawingInfoButton()->isEnabled());
    EXPECT_FALSE(dialog.GetColourButton()->isEnabled());
    bool ranInfo = false;
    dialog.SetDrawingInfoRunner([&ranInfo](CRealDoc*) { ranInfo = true; });
    // Called directly because click() does nothing on a disabled button; the handler itself must
    // also refuse to run without a document.
    dialog.OnDrawingInfo();
    EXPECT_FALSE(ranInfo);
    dialog.GetPaperCombo()->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected); // still open, never accepted
    EXPECT_EQ(m_view.m_nInitialUpdates, 0);
    // The static entry point reports false when there is no document to edit.
    EXPECT_FALSE(CRealPageOptionDlg::Run(nullptr, nullptr, &m_view));
}

TEST_F(RealPageOptionDlg, DrawingInformationEnteredFromItSurvivesItsCancel)
{
    CRealPageOptionDlg page(&m_doc, &m_view);
    // Stands in for opening the drawing information dialog modally. The inner dialog is given the
    // same document and writes the name to it on its own accept, so rejecting the page dialog
    // afterwards has nothing to roll back.
    page.SetDrawingInfoRunner([this](CRealDoc* document) {
        EXPECT_EQ(document, &m_doc);
        CRealDrawingInfoDlg info(document);
        info.GetEdit(CRealDrawingInfoDlg::name)->setText(QString::fromUtf8("홍길동"));
        info.accept();
    });
    page.GetDrawingInfoButton()->click();
    page.reject();
    EXPECT_EQ(m_doc.GetTitleBlock().GetName(), Utf8ToCp949("홍길동"));
}

} // namespace
