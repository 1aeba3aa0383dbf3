// The property sheet of a part: what each kind may edit, the unit of its set value, and that the
// record changes only on OK.
#include "platform/doc/CScriptedPrompt.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/ui/CObjPropertyDisPlayPage2.h"
#include "wiring/objects/ui/CObjPropertyPage1.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include "tests/support/QtTestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {
using Page1 = CObjPropertyPage1;
using Page2 = CObjPropertyDisPlayPage2;

// Takes the place of the dialog: given catches what the record hands over, edited is what the user
// supposedly typed, and result is how the sheet closed, 1 for OK and 2 for cancel.
class FakeSheet : public IObjPropertySheet {
public:
    void SetValues(const CObjPropertyValues& v) override { given = v; }
    CObjPropertyValues GetValues() const override { return edited; }
    int DoModal() override { return result; }
    CObjPropertyValues given;
    CObjPropertyValues edited;
    int result = 1;
};

// Sets neither display flag. The tests rely on a new record hiding its internal circuit and
// showing its name.
CObjInfo HiddenLamp()
{
    CObjInfo info;
    info.SetName("PL_0");
    info.SetMaxCurrent(2.0);
    info.SetPower(5.0);
    return info;
}

// Runs the sheet modally; the action runs inside the modal loop.
int RunModal(CObjPropertySheetDlg& sheet, CObjInfo& info, std::function<void()> action)
{
    // The action is queued before the call below blocks, and runs once the modal loop handles
    // events. It has to close the sheet, or EditProperties would not return. Locals it captures by
    // reference remain alive, because RunModal returns only after the loop ends.
    QTimer::singleShot(0, &sheet, action);
    return info.EditProperties(sheet);
}
} // namespace

// Runs the same edited values twice, first with cancel and then with OK, so the difference in the
// record comes from the result code alone.
TEST(PropertyRecord, SheetSeesShowInternalAsTheOppositeOfHideAndOnlyOkWritesBack)
{
    CObjInfo info = HiddenLamp();
    FakeSheet sheet;
    sheet.edited.name = "PL_9";
    sheet.edited.showInternalCircuit = 1;
    sheet.edited.showCurrent = 1;
    sheet.result = 2;
    const CObjInfo before = info;
    EXPECT_EQ(info.EditProperties(sheet), 2);
    EXPECT_EQ(sheet.given.name, "PL_0");
    EXPECT_EQ(sheet.given.maxCurrent, 2.0f);
    EXPECT_EQ(sheet.given.showName, 1);
    EXPECT_EQ(sheet.given.showInternalCircuit, 0);
    EXPECT_TRUE(info == before);

    sheet.result = 1;
    EXPECT_EQ(info.EditProperties(sheet), 1);
    EXPECT_EQ(info.GetName(), "PL_9");
    EXPECT_EQ(info.IsInternalCircuitHidden(), 0);
    EXPECT_EQ(info.GetShowCurrent(), 1);
    // The edited values never set showName, so OK overwrites the record's 1 with 0: the values are
    // written back as a whole, not just those that were changed.
    EXPECT_EQ(info.GetShowName(), 0);
}

TEST(PropertyPage, EachKindOpensItsOwnEditsAndUnit)
{
    EnsureQtApplication();
    struct Case {
        std::int32_t kind;
        std::set<int> open;
        const char* unit;
    };
    // Three sets of open edits cover the table: ratings, ratings plus the set value, and sources,
    // which trade the maximum values and power for the present current and voltage.
    const std::set<int> ratings{Page1::IDC_NAME, Page1::IDC_MAX_CURRENT, Page1::IDC_MAX_VOLTAGE, Page1::IDC_POWER};
    std::set<int> withSet = ratings;
    withSet.insert(Page1::IDC_SET_VALUE);
    const std::set<int> source{Page1::IDC_NAME, Page1::IDC_PRESENT_CURRENT, Page1::IDC_PRESENT_VOLTAGE};
    const Case cases[] = {
        {1, source, "기타"},   {3, source, "기타"},   {12, source, "기타"},   {41, withSet, "기타"},
        {42, withSet, "기타"}, {53, withSet, "시간"}, {54, withSet, "시간"},  {55, withSet, "시간"},
        {56, withSet, "숫자"}, {59, withSet, "온도"}, {71, withSet, "소리"},  {13, ratings, "기타"},
        {66, ratings, "기타"}, {0, ratings, "기타"},  {504, ratings, "기타"},
    };
    // Each sheet is checked against all seven edits, so one that is wrongly open fails as well.
    // Kind 53, for example, must open five and keep both present values closed.
    const int all[] = {Page1::IDC_NAME,
                       Page1::IDC_MAX_CURRENT,
                       Page1::IDC_MAX_VOLTAGE,
                       Page1::IDC_PRESENT_CURRENT,
                       Page1::IDC_PRESENT_VOLTAGE,
                       Page1::IDC_POWER,
                       Page1::IDC_SET_VALUE};
    for (const Case& c : cases) {
        CObjPropertySheetDlg sheet(c.kind, "요소 속성창");
        for (int id : all)
            EXPECT_EQ(sheet.Page1().Edit(id)->isEnabled(), c.open.count(id) == 1) << c.kind << " edit " << id;
        EXPECT_EQ(sheet.Page1().UnitLabel()->text(), QString::fromUtf8(c.unit)) << c.kind;
    }
}

// The hidden circuit shows as an unchecked box, so a single click checks it and OK stores the
// opposite, a hide flag of 0.
TEST(PropertySheet, CheckingInternalCircuitAndOkClearsTheHideFlag)
{
    EnsureQtApplication();
    CObjInfo info = HiddenLamp();
    CObjPropertySheetDlg sheet(66, "요소 속성창");
    const int result = RunModal(sheet, info, [&] {
        QCheckBox* box = sheet.Page2().Box(Page2::IDC_SHOW_INTERNAL);
        EXPECT_FALSE(box->isChecked());
        box->click();
        sheet.Page1().Edit(Page1::IDC_MAX_CURRENT)->setText("3.5");
        sheet.OnOK();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(info.IsInternalCircuitHidden(), 0);
    // An exact comparison works because 3.5 has an exact binary form and survives the way through
    // a float.
    EXPECT_EQ(info.GetMaxCurrent(), 3.5);
    EXPECT_EQ(info.GetShowName(), 1);
}

// Edits both pages before cancelling, so neither may write to the record early. The expected
// result is 2, not Qt's own rejected code, which is 0.
TEST(PropertySheet, CancelAfterEditingLeavesTheRecord)
{
    EnsureQtApplication();
    CObjInfo info = HiddenLamp();
    const CObjInfo before = info;
    CObjPropertySheetDlg sheet(53, "요소 속성창");
    const int result = RunModal(sheet, info, [&] {
        sheet.Page1().Edit(Page1::IDC_NAME)->setText("T1");
        sheet.Page1().Edit(Page1::IDC_SET_VALUE)->setText("9");
        sheet.Page2().Box(Page2::IDC_SHOW_VOLTAGE)->click();
        sheet.reject();
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(info == before);
}

// Opens on page 1 while the bad text is on page 0, so the refused OK must also bring the page with
// the edit to the front.
TEST(PropertySheet, AnEditWithoutANumberKeepsTheSheetOpen)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CObjInfo info = HiddenLamp();
    CObjPropertySheetDlg sheet(53, "요소 속성창", nullptr, 1, &prompt);
    bool stayedOpen = false;
    const int result = RunModal(sheet, info, [&] {
        EXPECT_EQ(sheet.Tabs().currentIndex(), 1);
        sheet.Page1().Edit(Page1::IDC_SET_VALUE)->setText("3초");
        sheet.OnOK();
        // Noted inside the modal loop, since the sheet is closed by the time RunModal returns. A
        // dialog's result stays 0 until it is finished.
        stayedOpen = sheet.isVisible() && sheet.result() == 0;
        EXPECT_EQ(sheet.Tabs().currentIndex(), 0);
        sheet.Page1().Edit(Page1::IDC_SET_VALUE)->setText(" 3 ");
        sheet.OnOK();
    });
    EXPECT_TRUE(stayedOpen);
    // Exactly one message is expected: the second OK accepts " 3 " in spite of its spaces and adds
    // none.
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"숫자를 입력하십시오."});
    EXPECT_EQ(result, 1);
    EXPECT_EQ(info.GetSetValue(), 3.0);
}

// Surrounding spaces are allowed, but the rest must be one finite number, so "1.5A" gives no value
// instead of 1.5. 1e40 is refused because a float ends near 3.4e38.
TEST(PropertySheet, FloatsAreTakenOnlyWhenWhole)
{
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {{"1.5", 1.5f},         {" -2 ", -2.0f},       {"1e3", 1000.0f},
                          {"", std::nullopt},    {"abc", std::nullopt}, {"1.5A", std::nullopt},
                          {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e40", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseDialogFloat(c.text), c.value) << c.text;
}
