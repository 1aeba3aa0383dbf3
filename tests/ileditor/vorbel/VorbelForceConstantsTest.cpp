// The force dialog reads what is typed into it as a line reads a constant, and forces that value:
// never another number. Expected values are the typed constants' own.
#include "ileditor/files/ILRecords.h"
#include "ileditor/plugin/ILPlugin.h"
#include "ileditor/vorbel/CVorbelApp.h"
#include "ileditor/vorbel/CVorbelForceDialog.h"
#include "ileditor/vorbel/CVorbelHost.h"
#include "ileditor/vorbel/CVorbelMainFrame.h"
#include "tests/ileditor/vorbel/VorbelTestSupport.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the monitor shows for an operand (display option 0).
std::string VorbelForcedShown(CVorbelApp& vorbel, ILWindowId window, const std::string& operand)
{
    // The entries are fetched anew at each call, so calls before and after a scan each show the
    // state of their own moment.
    const std::vector<ILMonitorEntry> entries =
        vorbel.GetHost().MonitorEntriesOf(window, operand, vorbel.GetMainFrame()->GetPlc());
    std::string text;
    // No entry, or one the plug-in cannot put into text, gives "(none)", which equals no expected
    // value and reads clearly in a failure.
    if (entries.empty() || !vorbel.GetPlugin()->StrTypeDef(entries.data(), entries.size(), text))
        return "(none)";
    return text;
}

// The text typed into a box of the force dialog, as a user types it over what the box shows.
template <typename Box> void VorbelTypeIntoForceBox(Box* box, const char* text)
{
    QLineEdit* edit = box->template findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // With the whole text selected the first key replaces it; otherwise the keys would be inserted
    // into the value already shown.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(text));
    // A spin box may put off reading its text until Enter or loss of focus; this makes it read
    // now, so that value() answers for what was typed.
    box->interpretText();
}

TEST(VorbelForce, TheBoxForcesTheConstantTypedInAnyFormOrKeepsItsValue)
{
    EnsureQtApplication();
    struct Case {
        std::uint32_t type;
        const char* typed;
        double forced; // the value the box holds afterwards: the typed one, or the 2 it held
    };
    // 16#FF is 15*16+15 = 255 and 2#1010 is 8+2 = 10. The rows expecting 2 are refusals: 99999 is
    // above 32767, 2#102 has a digit that is not binary, 1.5 is no integer, and type 10 takes no
    // -1.
    const Case cases[] = {
        {13, "1.5E2", 150.0}, {13, "1.5E-3", 0.0015f}, {13, "REAL#2.5", 2.5}, {13, "1_000.5", 1000.5},
        {6, "16#FF", 255},    {6, "2#1010", 10},       {6, "INT#-7", -7},     {6, "1_000", 1000},
        {6, "99999", 2},      {6, "2#102", 2},         {6, "1.5", 2},         {10, "-1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Counter 4 is a REAL's 2.0 and an INT's 4: each box starts at a value of 2.
        CVorbelForceDialog dialog(QStringLiteral("X"), c.type, c.type == 13 ? 4 : 2, false);
        if (c.type == 13) {
            ASSERT_NE(dialog.GetRealBox(), nullptr);
            VorbelTypeIntoForceBox(dialog.GetRealBox(), c.typed);
            // The box holds a double and the force a float. Narrowing both sides keeps 0.0015,
            // which neither holds exactly, from differing by rounding alone.
            EXPECT_EQ(static_cast<float>(dialog.GetRealBox()->value()), static_cast<float>(c.forced));
            float f = 0;
            const auto bits = static_cast<std::uint32_t>(dialog.GetValueField());
            // The value field carries the float's bit pattern, not its number: 150.0 travels as
            // 0x43160000. Copying the bytes recovers it, where a cast would convert that pattern
            // as an integer.
            std::memcpy(&f, &bits, sizeof f);
            EXPECT_EQ(f, static_cast<float>(c.forced));
        } else {
            ASSERT_NE(dialog.GetIntegerBox(), nullptr);
            VorbelTypeIntoForceBox(dialog.GetIntegerBox(), c.typed);
            EXPECT_EQ(dialog.GetIntegerBox()->value(), static_cast<int>(c.forced));
            EXPECT_EQ(dialog.GetCounter(), static_cast<int>(c.forced));
        }
    }
}

TEST(VorbelForce, ARealForcedAsTypedIsMonitoredAsThatValue)
{
    CVorbelWithSample sample;
    ILWindowId window = 0;
    ASSERT_TRUE(sample.StartOnSample(window));
    CVorbelApp& vorbel = sample.vorbel;
    CVorbelMainFrame& frame = *vorbel.GetMainFrame();
    // The type code 13 is the same in the declaration, the dialog and the force, so the bits are
    // read as a REAL throughout.
    vorbel.GetHost().DeclareVariable(window, "RVAL", 0, 13);
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorStart), 1);
    CVorbelForceDialog dialog(QStringLiteral("RVAL"), 13, 0, false);
    VorbelTypeIntoForceBox(dialog.GetRealBox(), "1.5E-3");
    // The dialog is never shown here: its value field goes straight to the PLC, as raw bits.
    frame.GetPlc().ForceValue("RVAL", 13, dialog.GetValueField());
    EXPECT_EQ(VorbelForcedShown(vorbel, window, "RVAL"), "0.0015");
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorScan), 1);
    EXPECT_EQ(VorbelForcedShown(vorbel, window, "RVAL"), "0.0015") << "a force holds through the scans";
    frame.GetPlc().Release("RVAL");
    EXPECT_EQ(frame.RunCommand(CVorbelMainFrame::kCmdMonitorEnd), 1);
}

TEST(VorbelForce, ATextThatIsNoValueOfTheTypeIsSaidAndNothingIsForced)
{
    EnsureQtApplication();
    const struct {
        std::uint32_t type;
        const char* typed;
        const char* said; // a part of the reason shown; "" when the text is a value
    } cases[] = {
        {6, "99999", "INT 의 범위 -32768..32767 를 벗어납니다"},
        {6, "2#102", "2진수에는 0과 1만"},
        {6, "1.5", "REAL 상수를 받지 않습니다"},
        {13, "1.5E", "지수(E) 뒤에 숫자가 없습니다"},
        {13, "START", "값이 아닙니다"},
        {6, "16#FF", ""},
        {13, "1.5E2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CVorbelForceDialog dialog(QStringLiteral("X"), c.type, 2, false);
        QLineEdit* edit = c.type == 13 ? dialog.GetRealBox()->findChild<QLineEdit*>()
                                       : dialog.GetIntegerBox()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        // No interpretText follows, so the reason checked below has to come from the typing
        // itself.
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        // An empty expected part is found in every string, so for accepted texts this line proves
        // nothing; the next one checks that no reason is shown.
        EXPECT_NE(dialog.GetReason().toStdString().find(c.said), std::string::npos) << dialog.GetReason().toStdString();
        EXPECT_EQ(dialog.GetReason().isEmpty(), std::string(c.said).empty()) << dialog.GetReason().toStdString();
        QPushButton* force = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8("강제 설정"))
                force = button;
        ASSERT_NE(force, nullptr);
        // The click is made for refused texts too: the choice must then still be cancel, and force
        // only where no reason is given.
        force->click();
        EXPECT_EQ(dialog.GetChoice(),
                  std::string(c.said).empty() ? CVorbelForceDialog::Choice::force : CVorbelForceDialog::Choice::cancel);
    }
}

} // namespace
