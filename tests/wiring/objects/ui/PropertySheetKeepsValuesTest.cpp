// What a part's property sheet writes back: only the edits its kind opens, and of those only what
// the user changed. A value reaches the edit as six digits ("%g"); a float keeps up to nine, so a
// value taken back from an untouched edit would change the part under an OK that changed nothing.
#include "platform/doc/CScriptedPrompt.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/ui/CObjPropertyPage1.h"
#include "wiring/objects/ui/CObjPropertySheetDlg.h"

#include "tests/support/QtTestApp.h"

#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A record whose every value needs all of a float's digits: what a run or a parts list leaves.
CObjInfo RecordWithWholeFloats()
{
    CObjInfo info;
    info.SetName("P_0");
    info.SetMaxCurrent(5.0f / 3.0f);
    info.SetMaxVoltage(2200.0f / 7.0f);
    info.SetPresentCurrent(10.0f / 220.0f);
    info.SetPresentVoltage(380.0f / 1.7320508f);
    info.SetPower(1000.0f / 3.0f);
    info.SetSetValue(2.0f / 3.0f);
    return info;
}

int RunSheetModally(CObjPropertySheetDlg& sheet, CObjInfo& info, const std::function<void()>& action)
{
    QTimer::singleShot(0, &sheet, action);
    return info.EditProperties(sheet);
}

} // namespace

// A power source, a timer, a lamp, the buzzer, the bell and a breaker (each of the sheet's three
// sets of open edits): renamed and confirmed, every other value of the record is as it was, bit for bit.
TEST(PropertySheetKeepsValues, NamingAPartChangesNoOtherValue)
{
    EnsureQtApplication();
    for (std::int32_t kind : {3, 53, 66, 71, 72, 33}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        CObjInfo info = RecordWithWholeFloats();
        CObjInfo expected = info;
        expected.SetName("P_1");
        CScriptedPrompt prompt;
        CObjPropertySheetDlg sheet(kind, "요소 속성창", nullptr, 0, &prompt);
        const int result = RunSheetModally(sheet, info, [&] {
            sheet.Page1().Edit(CObjPropertyPage1::IDC_NAME)->setText("P_1");
            sheet.OnOK();
            if (sheet.isVisible())
                sheet.reject();
        });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(info == expected) << "max current " << info.GetMaxCurrent() << ", present current "
                                      << info.GetPresentCurrent() << ", set value " << info.GetSetValue();
    }
}

// A greyed edit is not read: whatever it holds, the OK goes through and the value stays.
TEST(PropertySheetKeepsValues, AGreyedEditIsNeitherReadNorWritten)
{
    EnsureQtApplication();
    CObjInfo info = RecordWithWholeFloats();
    const CObjInfo before = info;
    CScriptedPrompt prompt;
    // A lamp: its present values and set value are greyed.
    CObjPropertySheetDlg sheet(66, "요소 속성창", nullptr, 0, &prompt);
    const int result = RunSheetModally(sheet, info, [&] {
        sheet.Page1().Edit(CObjPropertyPage1::IDC_PRESENT_CURRENT)->setText("x");
        sheet.Page1().Edit(CObjPropertyPage1::IDC_SET_VALUE)->setText("9");
        sheet.Page1().Edit(CObjPropertyPage1::IDC_POWER)->setText("40");
        sheet.OnOK();
        if (sheet.isVisible())
            sheet.reject();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(info.GetPower(), 40.0f);
    EXPECT_EQ(info.GetPresentCurrent(), before.GetPresentCurrent());
    EXPECT_EQ(info.GetSetValue(), before.GetSetValue());
    EXPECT_EQ(info.GetMaxCurrent(), before.GetMaxCurrent());
}
