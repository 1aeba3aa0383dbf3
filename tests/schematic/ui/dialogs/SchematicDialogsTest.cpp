/*
 * Drives the page, drawing information, grid and find dialogs from code, without a user, and
 * checks what they leave behind. The page and drawing information tests change widgets through the
 * dialog's getters, end with accept() or reject(), then read the document the dialog was given.
 * The grid and find tests need no document and read the dialog itself.
 */
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"
#include "schematic/ui/dialogs/CDrawingInfoDlg.h"
#include "schematic/ui/dialogs/CFindObjectDlg.h"
#include "platform/ui/CGridSettingDlg.h"
#include "schematic/ui/dialogs/CPageOptionDlg.h"
#include "tests/support/QtTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SchematicDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets cannot be constructed before the application object exists, so this has to
        // come before any test body creates a dialog.
        EnsureQtApplication();
        m_doc = std::make_unique<CCircuitDoc>(&m_undo);
    }
    // Declared before m_doc because members are destroyed in reverse order: the document goes
    // first, while the undo manager it was given a pointer to is still alive.
    CUndoManager m_undo;
    std::unique_ptr<CCircuitDoc> m_doc;
};

TEST_F(SchematicDialogs, PageDialogWithoutPresetSelectsNothingAndKeepsThePageSize)
{
    // -1 means no preset. The combo box must show that as no selection, and accepting it must not
    // turn into preset 0.
    ASSERT_EQ(m_doc->GetPaperPreset(), -1);
    CPageOptionDlg dialog(m_doc.get());
    EXPECT_EQ(dialog.GetPaperCombo()->currentIndex(), -1);
    EXPECT_EQ(dialog.GetPaperCombo()->count(), 4);
    dialog.accept();
    EXPECT_EQ(m_doc->GetPageSize(), CSize(1600, 1200));
    EXPECT_EQ(m_doc->GetPaperPreset(), -1);
}

TEST_F(SchematicDialogs, PageDialogPresetsSetThePaperSize)
{
    struct Case {
        int preset;
        CSize size;
        const char* text;
    };
    // The sizes are landscape, the millimetres divided by 0.3 with the fraction dropped: for B4,
    // 364 / 0.3 = 1213.3 gives 1213 and 257 / 0.3 = 856.7 gives 856.
    const Case cases[] = {
        {0, CSize(1400, 990), "A3 [297X420mm]"},
        {1, CSize(990, 700), "A4 [210X297mm]"},
        {2, CSize(1213, 856), "B4 [257X364mm]"},
        {3, CSize(856, 606), "B5 [182X257mm]"},
    };
    // One document runs through all the cases, so from the second pass on the dialog has to
    // replace the preset stored by the pass before.
    for (const Case& c : cases) {
        CPageOptionDlg dialog(m_doc.get());
        EXPECT_EQ(dialog.GetPaperCombo()->itemText(c.preset).toStdString(), c.text);
        dialog.GetPaperCombo()->setCurrentIndex(c.preset);
        dialog.accept();
        EXPECT_EQ(m_doc->GetPageSize(), c.size) << c.preset;
        EXPECT_EQ(m_doc->GetPaperPreset(), c.preset);
        // Opened again, the preset is shown.
        CPageOptionDlg again(m_doc.get());
        EXPECT_EQ(again.GetPaperCombo()->currentIndex(), c.preset);
    }
}

TEST_F(SchematicDialogs, PageDialogWritesTextsAndOptionsButNeverPrintAtGivenSize)
{
    m_doc->SetPrintOption(CCircuitDoc::printGivenSize, 1);
    m_doc->SetPrintOption(CCircuitDoc::printBorder, 1);
    // Cleared after the setup calls, so that IsModified() at the end reports only what the dialog
    // did.
    m_doc->SetModifiedFlag(false);
    CPageOptionDlg dialog(m_doc.get());
    // The document holds 1 here, yet the box starts unchecked; printBorder, also 1, is loaded into
    // its box.
    EXPECT_FALSE(dialog.GetOption(CCircuitDoc::printGivenSize)->isChecked());
    EXPECT_TRUE(dialog.GetOption(CCircuitDoc::printBorder)->isChecked());
    EXPECT_TRUE(dialog.GetDrawingInfoButton()->isEnabled());
    dialog.GetPageNameEdit()->setText(QString::fromUtf8("제어 회로"));
    dialog.GetDescriptionEdit()->setText(QStringLiteral("self-holding"));
    dialog.GetOption(CCircuitDoc::printCentre)->setChecked(true);
    dialog.GetOption(CCircuitDoc::printGivenSize)->setChecked(true);
    dialog.SetBackgroundColour(0x00FF00);
    dialog.accept();
    EXPECT_EQ(m_doc->GetPageName(), "제어 회로");
    EXPECT_EQ(m_doc->GetDescription(), "self-holding");
    EXPECT_EQ(m_doc->GetBackgroundColor(), 0x00FF00u);
    EXPECT_EQ(m_doc->GetPrintOption(CCircuitDoc::printCentre), 1);
    EXPECT_EQ(m_doc->GetPrintOption(CCircuitDoc::printBorder), 1);
    EXPECT_EQ(m_doc->GetPrintOption(CCircuitDoc::printGivenSize), 1); // untouched by the dialog
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(SchematicDialogs, DrawingInformationFromThePageDialogSurvivesItsCancel)
{
    CPageOptionDlg page(m_doc.get());
    // The runner stands in for opening the second dialog modally: it fills and accepts it at once,
    // so the test does not wait for input.
    page.SetDrawingInfoRunner([](CCircuitDoc* document) {
        CDrawingInfoDlg info(document);
        info.GetEdit(CDrawingInfoDlg::drawingName)->setText(QString::fromUtf8("전동기 정역 운전"));
        info.GetEdit(CDrawingInfoDlg::personName)->setText(QString::fromUtf8("홍길동"));
        info.GetEdit(CDrawingInfoDlg::drawingNumber)->setText(QStringLiteral("E-001"));
        info.GetEdit(CDrawingInfoDlg::affiliation)->setText(QString::fromUtf8("전기과"));
        info.GetEdit(CDrawingInfoDlg::date)->setText(QStringLiteral("2026-12-14"));
        info.SetRadio(1);
        info.accept();
    });
    page.GetDrawingInfoButton()->click();
    // The inner dialog has already written to the document by now, so rejecting the page dialog
    // must not take those texts back.
    page.reject();
    // Listed in the order of the document's title text indexes, 0 to 4.
    const char* const expected[] = {"전동기 정역 운전", "홍길동", "E-001", "전기과", "2026-12-14"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_doc->GetTitleText(i), expected[i]) << i;
    EXPECT_EQ(m_doc->GetTitleFlag(), 1);
}

TEST_F(SchematicDialogs, DrawingInformationCancelChangesNothingAndShowsNeitherRadioForANewDrawing)
{
    m_doc->SetModifiedFlag(false);
    CDrawingInfoDlg info(m_doc.get());
    EXPECT_EQ(info.GetRadio(), -1);
    info.GetEdit(CDrawingInfoDlg::date)->setText(QStringLiteral("x"));
    info.reject();
    EXPECT_EQ(m_doc->GetTitleText(CDrawingInfoDlg::date), "");
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(SchematicDialogs, GridSpinStaysBetween5And100InStepsOf5)
{
    struct Case {
        int start;
        int direction;
        int expected;
    };
    // At the limits a step changes nothing: 5 down stays 5 and 100 up stays 100.
    const Case cases[] = {{5, 1, 10}, {5, -1, 5}, {10, -1, 5}, {95, 1, 100}, {100, 1, 100}, {100, -1, 95}};
    for (const Case& c : cases) {
        CGridSettingDlg dialog;
        // Equal steps make the box show a single number, which is why toInt() can read it below.
        dialog.SetGrid(c.start, c.start);
        dialog.OnSpin(c.direction);
        EXPECT_EQ(dialog.m_nGridX, c.expected) << c.start << " " << c.direction;
        EXPECT_EQ(dialog.m_nGridY, c.expected);
        EXPECT_EQ(dialog.GetSizeEdit()->text().toInt(), c.expected);
    }
    CGridSettingDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gride Setting"));
    EXPECT_TRUE(dialog.GetSizeEdit()->isReadOnly());
}

// Regression: with different steps across and down the box showed the step across only, and after
// an arrow the learner could not tell that OK would set the step down to another number.
TEST_F(SchematicDialogs, GridBoxShowsBothStepsWhenTheyDifferAndKeepsBothInRange)
{
    struct Case {
        int x, y, direction;
        int expectedX, expectedY;
        const char* shown;
    };
    // Both steps move together or not at all, which keeps their difference: 5 and 20 stepped down
    // stay 5 and 20, not 5 and 15, because the first has no room left. 95 and 90 stepped up both
    // fit and give 100 and 95.
    const Case cases[] = {
        {10, 20, 1, 15, 25, "15 x 25"},    {10, 20, -1, 5, 15, "5 x 15"},    {5, 20, -1, 5, 20, "5 x 20"},
        {50, 100, 1, 50, 100, "50 x 100"}, {95, 90, 1, 100, 95, "100 x 95"},
    };
    for (const Case& c : cases) {
        CGridSettingDlg dialog;
        dialog.SetGrid(c.x, c.y);
        dialog.OnSpin(c.direction);
        EXPECT_EQ(dialog.m_nGridX, c.expectedX) << c.x << " " << c.y << " " << c.direction;
        EXPECT_EQ(dialog.m_nGridY, c.expectedY) << c.x << " " << c.y << " " << c.direction;
        EXPECT_EQ(dialog.GetSizeEdit()->text(), QString::fromLatin1(c.shown));
    }
}

TEST_F(SchematicDialogs, FindDialogsHaveTheirCaptions)
{
    CFindObjectDlg object;
    CFindTextDlg text;
    EXPECT_EQ(object.windowTitle(), QStringLiteral("Find Objet"));
    EXPECT_EQ(text.windowTitle(), QStringLiteral("Find Text"));
    text.GetEdit()->setText(QString::fromUtf8("전원"));
    // Read without accept(), so the search text has to follow the edit box directly.
    EXPECT_EQ(text.GetSearchText(), "전원");
}

} // namespace
