#include "app/partlist/cPartListView.h"
#include "platform/doc/CScriptedPrompt.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

#include <cstdlib>

namespace {
class PartListPane : public ::testing::Test {
protected:
    PartListPane()
    {
        const char* install = std::getenv("ZARVO_INSTALL_DIR");
        pane.SetCataloguePath(std::string(install ? install : ZARVO_BUILD_INSTALL_DIR) + "/PartListDB.PLT");
        pane.SetPrompt(&prompt);
        pane.SetParts(&parts);
        pane.SetSimulatingTest([this] { return simulating; });
        Add("PB1", "누름스위치", "");
        Add("BZ", "부저", "부저");
        Add("X", "없는 타입", "NULL");
        pane.Refresh();
    }
    void Add(const std::string& name, const std::string& type, const std::string& kind)
    {
        auto r = std::make_unique<CPartRecord>();
        r->m_strTexts = {name, type, kind};
        parts.emplace(name, std::move(r));
    }
    QComboBox* Combo(int row) const { return qobject_cast<QComboBox*>(pane.GetList()->cellWidget(row, 3)); }

    bool qtReady = (EnsureQtApplication(), true);
    CScriptedPrompt prompt;
    CPartMap parts;
    cPartListView pane;
    bool simulating = false;
};
} // namespace

// A row whose record names no kind shows the kind its drop-down offers first, and its record takes
// it; one whose type the catalogue does not list shows "NULL".
TEST_F(PartListPane, RowsFollowTheMapNumberedFromZeroAnUnchosenKindShowsTheFirstOffered)
{
    // Key order: BZ, PB1, X.
    const char* expected[3][4] = {
        {"0", "BZ", "부저", "부저"}, {"1", "PB1", "누름스위치", "누름스위치"}, {"2", "X", "없는 타입", "NULL"}};
    ASSERT_EQ(pane.GetList()->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(pane.GetCellText(r, c), expected[r][c]) << r << c;
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(parts.at(expected[r][1])->m_strTexts[2], expected[r][3]) << r;
        EXPECT_FALSE(parts.at(expected[r][1])->m_bKindChosen) << r << ": offered, not chosen";
    }
    EXPECT_EQ(pane.GetList()->item(0, 0)->background().color(), QColor(220, 220, 250));
    pane.Clear();
    EXPECT_EQ(pane.GetList()->rowCount(), 0);
}

TEST_F(PartListPane, OnlyTheKindColumnOpensAChoice)
{
    for (int c = 0; c < 3; ++c) {
        pane.BeginEdit(1, c);
        EXPECT_EQ(pane.GetList()->cellWidget(1, c), nullptr) << c;
    }
    pane.BeginEdit(1, 3);
    ASSERT_NE(Combo(1), nullptr);
}

// Regression: the drop-down opened on its second choice while the cell and the record kept "NULL",
// so a list left with Esc showed a kind the workbook did not get. It opens on the kind the cell
// shows, and a type without kinds opens none.
TEST_F(PartListPane, TheDropDownOpensOnTheKindTheCellShows)
{
    struct Case {
        int row;
        int count;
        const char* selected;
    };
    const Case cases[] = {{0, 1, "부저"}, {1, 4, "누름스위치"}};
    for (const Case& c : cases) {
        pane.BeginEdit(c.row, 3);
        ASSERT_NE(Combo(c.row), nullptr);
        EXPECT_EQ(Combo(c.row)->count(), c.count) << c.row;
        EXPECT_EQ(Combo(c.row)->currentText().toStdString(), c.selected) << c.row;
        EXPECT_EQ(Combo(c.row)->maxVisibleItems(), 10);
    }
    pane.BeginEdit(2, 3);
    EXPECT_EQ(Combo(2), nullptr);
    EXPECT_EQ(pane.GetCellText(2, 3), "NULL");

    // Chosen, left with Esc and opened again: the cell, the record and the list agree.
    pane.BeginEdit(1, 3);
    Combo(1)->showPopup();
    Combo(1)->view()->setCurrentIndex(Combo(1)->view()->model()->index(2, 0));
    QTest::keyClick(Combo(1)->view(), Qt::Key_Return);
    pane.BeginEdit(1, 3);
    Combo(1)->showPopup();
    QTest::keyClick(Combo(1)->view(), Qt::Key_Escape);
    EXPECT_EQ(pane.GetCellText(1, 3), "비상스위치");
    EXPECT_EQ(parts.at("PB1")->m_strTexts[2], "비상스위치");
    pane.BeginEdit(1, 3);
    EXPECT_EQ(Combo(1)->currentText().toStdString(), "비상스위치");
}

TEST_F(PartListPane, ChosenKindIsStoredInTheRecord)
{
    pane.BeginEdit(1, 3);
    Combo(1)->setCurrentIndex(2);
    EXPECT_EQ(pane.OnKindChosen(1, 3), 0);
    EXPECT_EQ(parts.at("PB1")->m_strTexts[2], "비상스위치");
    EXPECT_TRUE(parts.at("PB1")->m_bKindChosen);
    // Opened again and left: still chosen.
    pane.BeginEdit(1, 3);
    EXPECT_TRUE(parts.at("PB1")->m_bKindChosen);
}

TEST_F(PartListPane, KindCannotChangeWhileSimulating)
{
    pane.BeginEdit(1, 3);
    simulating = true;
    Combo(1)->setCurrentIndex(2);
    EXPECT_EQ(pane.OnKindChosen(1, 3), -1);
    EXPECT_EQ(parts.at("PB1")->m_strTexts[2], "누름스위치");
    EXPECT_EQ(pane.GetCellText(1, 3), "누름스위치");
    pane.BeginEdit(0, 3);
    EXPECT_EQ(Combo(0), nullptr);
}
