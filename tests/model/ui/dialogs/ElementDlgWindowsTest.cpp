// The element setting dialogs as windows, headless: their controls and texts, and modal runs
// driven from inside their event loop.
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/CCounterSetDlg.h"
#include "model/ui/dialogs/CElementPropertyDlg.h"
#include "model/ui/dialogs/CFloatlessSwitchDlg.h"
#include "model/ui/dialogs/CGeneralSettingDlg.h"
#include "model/ui/dialogs/CSensorInputDlg.h"
#include "model/ui/dialogs/CTemperatureSetDlg.h"
#include "model/ui/dialogs/CTimerSetDlg.h"
#include "model/ui/dialogs/ElementDialogRunner.h"
#include "model/ui/dialogs/IElementNameLookup.h"
#include "platform/doc/CScriptedPrompt.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <functional>
#include <initializer_list>

using namespace circuit;
using namespace elementdlg;

namespace {

// Refuses one single name and accepts the rest. The element argument is ignored, so the name
// counts as taken for whichever element asks.
class TakenNames : public IElementNameLookup {
public:
    bool IsObjectNameUnique(const CElectricObj*, const std::string& name) override { return name != taken; }
    std::string taken;
};

// findChildren searches nested children too and returns them in child order. Comparing the result
// with a list therefore pins the number and order of the labels as well as their wording.
QStringList LabelTexts(const QWidget& dlg)
{
    QStringList texts;
    for (const QLabel* label : dlg.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// A null control or one of another kind gives an empty string, because qobject_cast passes null
// through. A missing control then shows up as a failed text comparison instead of a crash. The
// QAbstractButton branch covers push buttons and radio buttons alike.
QString TextOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

// Null means that the id has no control or that the control is not a line edit. Tests use this
// both to check that a field exists and to skip fields a dialog does not have.
QLineEdit* Edit(const CElementDlgBase& dlg, int id)
{
    return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id));
}

// The id must name a button, because the cast result is used unchecked. click() runs the connected
// slots before it returns, and Qt ignores it on a disabled button.
void Click(const CElementDlgBase& dlg, int id)
{
    qobject_cast<QAbstractButton*>(dlg.GetDlgItem(id))->click();
}

// Runs the dialog modally; `steps` run one after another inside its event loop, so a step can press
// OK and the next one see whether the dialog is still open.
int RunModal(CElementDlgBase& dlg, std::vector<std::function<void()>> steps)
{
    // QTimer copies the function it is given, so the queue and the position are shared. Every copy
    // of the step function then advances the same index.
    auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto index = std::make_shared<std::size_t>(0);
    // The step chain refers to itself weakly and lives until the dialog returns; a strong
    // self-reference would keep it (and the steps' captures) alive forever.
    auto next = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> self = next;
    *next = [queue, index, self, &dlg] {
        // The lock keeps the function alive while it runs. Once RunModal has returned it fails, so
        // a step timer still pending at that point touches neither the queue nor the dialog.
        const auto me = self.lock();
        if (!me)
            return;
        // When the steps are used up, a dialog that is still open is rejected so that DoModal can
        // return. A run whose OK was refused therefore ends with IDCANCEL rather than hanging.
        if (*index >= queue->size()) {
            if (dlg.isVisible())
                dlg.reject();
            return;
        }
        (*queue)[(*index)++]();
        // The next step is posted, not called, so events raised by this one are handled in
        // between. With the dialog as context object, Qt drops the timer if the dialog is
        // destroyed first.
        QTimer::singleShot(0, &dlg, *me);
    };
    // This must come before DoModal, which blocks until the dialog closes. The timer can fire only
    // once the event loop inside it is running.
    QTimer::singleShot(0, &dlg, *next);
    return dlg.DoModal();
}

// An element of a category, as a library record would have made it.
struct WindowTestElement : CElectricObj {
    // The type is left as the base class sets it. Tests whose dialog depends on the type call
    // SetType themselves.
    explicit WindowTestElement(std::int32_t category, const std::string& name = {})
    {
        SetCategory(category);
        SetName(name);
    }
};

} // namespace

// ---- Controls and texts ----

TEST(ElementPropertyDlg, HasTheControlsAndTextsOfItsTemplate)
{
    // Qt needs a QApplication before the first widget is constructed, so this call comes first in
    // each dialog test.
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CElementPropertyDlg dlg(prompt);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("객체속성"));
    EXPECT_EQ(LabelTexts(dlg), (QStringList{"객체 이름", "현재전류(A)", "현재전압(V)", "최대허용전류(A)",
                                            "최대허용전압(V)", "소비전력(W)"}));
    for (int id : {kIdName, kIdPresentCurrent, kIdPresentVoltage, kIdMaxCurrent, kIdMaxVoltage, kIdPower}) {
        // ASSERT leaves the test here on a missing field, since the next line dereferences it.
        ASSERT_NE(Edit(dlg, id), nullptr) << id;
        // Object names are built from the control id, so the id constants and the names must
        // change together.
        EXPECT_EQ(Edit(dlg, id)->objectName(), QStringLiteral("edit%1").arg(id));
    }
    EXPECT_EQ(TextOf(dlg.GetDlgItem(CElementDlgBase::IDOK)), QStringLiteral("확인"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(CElementDlgBase::IDCANCEL)), QStringLiteral("취소"));
}

TEST(ElementSettingDlg, ThreeDialogsDifferOnlyInCaptionAndSetValueLabel)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CTimerSetDlg timer(prompt);
    CCounterSetDlg counter(prompt);
    CGeneralSettingDlg general(prompt);
    // The label lists share their first four entries and differ in the last. Captions are compared
    // exactly, letter case included.
    const struct {
        CElementSettingDlg* dlg;
        QString caption;
        QString setValueLabel;
    } cases[] = {
        {&timer, "TIMMER SETTING", "동작 시간(sec)"},
        {&counter, "COUNTER SETTING", "동작 설정값"},
        {&general, "General SEtting", "동작설정값"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.dlg->windowTitle(), c.caption);
        EXPECT_EQ(LabelTexts(*c.dlg),
                  (QStringList{"객체 이름", "최대허용전류(A)", "최대허용전압(V)", "소비전력(W)", c.setValueLabel}));
        for (int id : {kIdName, kIdMaxCurrent, kIdMaxVoltage, kIdPower, kIdSetValue})
            EXPECT_NE(Edit(*c.dlg, id), nullptr) << id;
        // The button is cast to QPushButton because isDefault() belongs to that class and not to
        // QAbstractButton.
        auto* ok = qobject_cast<QPushButton*>(c.dlg->GetDlgItem(CElementDlgBase::IDOK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        // The default button is the one that Enter presses in a dialog.
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(TextOf(c.dlg->GetDlgItem(CElementDlgBase::IDCANCEL)), QStringLiteral("Cancel"));
    }
}

// The fault: the counter's dialog opened so narrow that the window manager cut its title to
// "COUNTE…ETTING". Each setting dialog opens wide enough for its whole title in a bold title font
// beside the title bar's icon and its three buttons (some 32 pixels each, with their spacing).
TEST(ElementSettingDlg, EachOpensWideEnoughForItsWholeTitle)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CTimerSetDlg timer(prompt);
    CCounterSetDlg counter(prompt);
    CGeneralSettingDlg general(prompt);
    CElementPropertyDlg property(prompt);
    CFloatlessSwitchDlg floatless(prompt);
    // The list type is spelled out because the addresses have five different pointer types, from
    // which a plain braced list could not deduce a common one.
    for (CElementDlgBase* dlg :
         std::initializer_list<CElementDlgBase*>{&timer, &counter, &general, &property, &floatless}) {
        SCOPED_TRACE(dlg->windowTitle().toStdString());
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        // The allowance for the icon and three buttons is 4 * 32 = 128 pixels. A title 150 pixels
        // wide in the bold font thus needs a dialog of at least 278.
        const int needed = QFontMetrics(titleFont).horizontalAdvance(dlg->windowTitle()) + 4 * 32;
        // A widget that was never shown may still report a provisional size, so the width is read
        // after show() has applied the layout.
        dlg->show();
        EXPECT_GE(dlg->width(), needed);
        dlg->hide();
    }
}

TEST(FloatlessSwitchDlg, HasThreeElectrodeRadiosAndOnlyAnOkButton)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CFloatlessSwitchDlg dlg(prompt);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Floatless SW"));
    // Tests for membership only, so further labels in this dialog would not fail it.
    EXPECT_TRUE(LabelTexts(dlg).contains(QStringLiteral("수위를 선택합니다.")));
    // The electrode radios have the consecutive ids 1049, 1050 and 1051 for E1, E2 and E3. The
    // modal tests below click them by these numbers.
    EXPECT_EQ(TextOf(dlg.GetDlgItem(1049)), QStringLiteral("E1"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(1050)), QStringLiteral("E2"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(1051)), QStringLiteral("E3"));
    const auto buttons = dlg.findChildren<QPushButton*>();
    // QRadioButton does not derive from QPushButton, so the three radios are not counted and a
    // size of one proves there is no Cancel button. The check also guards the index below.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
    EXPECT_TRUE(buttons[0]->isDefault());
}

TEST(SensorInputDlg, ReadsAsOneSentenceAroundTheName)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CSensorInputDlg dlg(prompt);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sensor Input"));
    ASSERT_NE(Edit(dlg, kIdSensorName), nullptr);
    EXPECT_TRUE(Edit(dlg, kIdSensorName)->isReadOnly());
    // The name field sits between the two labels, and the first label's trailing space is part of
    // the expected text.
    EXPECT_EQ(LabelTexts(dlg), (QStringList{"센서를 ", "합니다."}));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(kIdSensorOff)), QStringLiteral("OFF"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(kIdSensorOn)), QStringLiteral("ON"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(CElementDlgBase::IDOK)), QStringLiteral("OK"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(CElementDlgBase::IDCANCEL)), QStringLiteral("Cancel"));
}

TEST(TemperatureSetDlg, HasTheScaleSliderAndValue)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    CTemperatureSetDlg dlg(prompt);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Temperature Setting"));
    const auto groups = dlg.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]->title(), QStringLiteral("온도 센서의 온도를 설정합니다."));
    EXPECT_EQ(LabelTexts(dlg), (QStringList{"-100 'C", "300 'C"}));
    auto* slider = qobject_cast<QSlider*>(dlg.GetDlgItem(kIdSlider));
    ASSERT_NE(slider, nullptr);
    // Positions 0 to 20 span the labelled -100 to 300 degrees, so one position is 400 / 20 = 20
    // degrees. Position 3, for example, is -100 + 3 * 20 = -40, as the modal test below confirms.
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 20);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    ASSERT_NE(Edit(dlg, kIdTemperature), nullptr);
    EXPECT_TRUE(Edit(dlg, kIdTemperature)->isReadOnly()) << "the temperature is chosen with the slider only";
    EXPECT_EQ(TextOf(dlg.GetDlgItem(CElementDlgBase::IDOK)), QStringLiteral("OK"));
    EXPECT_EQ(TextOf(dlg.GetDlgItem(CElementDlgBase::IDCANCEL)), QStringLiteral("Cancel"));
}

// ---- Modal runs ----

TEST(ElementPropertyDlg, StartEnablesOnlyWhatTheCategoryEdits)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    // For a fuse the name and the two maximum ratings can be edited. The present values and the
    // power stay visible but disabled.
    WindowTestElement fuse(kCatFuse, "F1");
    fuse.SetMaxCurrent(15);
    fuse.SetMaxVoltage(250);
    CElementPropertyDlg dlg(prompt);
    dlg.LoadFrom(fuse, nullptr);
    // The step copies the state into these maps while the dialog is open, and the checks follow
    // after the run.
    std::map<int, bool> enabled;
    std::map<int, QString> shown;
    // The single step does not close the dialog, so RunModal rejects it afterwards. The result is
    // of no interest here.
    RunModal(
        dlg, {[&] {
            for (int id : {kIdName, kIdPresentCurrent, kIdPresentVoltage, kIdMaxCurrent, kIdMaxVoltage, kIdPower}) {
                enabled[id] = dlg.GetDlgItem(id)->isEnabled();
                shown[id] = Edit(dlg, id)->text();
            }
        }});
    // Comparing the whole map also catches a field that is enabled by mistake, not just one that
    // is missing.
    EXPECT_EQ(enabled, (std::map<int, bool>{{kIdName, true},
                                            {kIdPresentCurrent, false},
                                            {kIdPresentVoltage, false},
                                            {kIdMaxCurrent, true},
                                            {kIdMaxVoltage, true},
                                            {kIdPower, false}}));
    EXPECT_EQ(shown[kIdName], QStringLiteral("F1"));
    EXPECT_EQ(shown[kIdMaxCurrent], QStringLiteral("15"));
    EXPECT_EQ(shown[kIdMaxVoltage], QStringLiteral("250"));
    // The power was never set on this element. Its field is disabled yet still filled, with 0.
    EXPECT_EQ(shown[kIdPower], QStringLiteral("0"));
}

// Tries both sides of the upper limit in one run. 10001 is refused with a message and the dialog
// stays open; then 10000, the limit itself, is accepted and closes it.
TEST(TimerSetDlg, SetValue10001StaysOpenWith10000Confirmed)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    WindowTestElement timer(kCatTimer, "T1");
    CTimerSetDlg dlg(prompt);
    dlg.LoadSettings(timer, nullptr);
    // Starts false, so the check below also fails if the second step never runs.
    bool openAfterRefusal = false;
    const int result = RunModal(dlg, {[&] {
                                          Edit(dlg, kIdSetValue)->setText(QStringLiteral("10001"));
                                          Click(dlg, CElementDlgBase::IDOK);
                                      },
                                      [&] {
                                          openAfterRefusal = dlg.isVisible();
                                          Edit(dlg, kIdSetValue)->setText(QStringLiteral("10000"));
                                          Click(dlg, CElementDlgBase::IDOK);
                                      }});
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(result, CElementDlgBase::IDOK);
    // Exactly one message is expected, from the first OK. An extra entry would mean that the valid
    // 10000 had been questioned too.
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{MakeIntRangeMessage(0, 10000)});
    // The element receives the value here, in a separate call after the dialog was confirmed.
    dlg.StoreSettings(timer);
    EXPECT_EQ(timer.GetSetValue(), 10000);
}

TEST(CounterSetDlg, DuplicateNameShowsTheMessageAndStaysOpen)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    TakenNames names;
    names.taken = "K1";
    WindowTestElement counter(kCatCounter, "C1");
    CCounterSetDlg dlg(prompt);
    // The lookup is handed over together with the element, and OK consults it for the new name. It
    // must outlive the modal run.
    dlg.LoadSettings(counter, &names);
    bool open = false;
    const int result = RunModal(dlg, {[&] {
                                          Edit(dlg, kIdName)->setText(QStringLiteral("K1"));
                                          Click(dlg, CElementDlgBase::IDOK);
                                      },
                                      [&] { open = dlg.isVisible(); }});
    EXPECT_TRUE(open);
    // The cancel result comes from RunModal, which rejects the open dialog after the last step.
    EXPECT_EQ(result, CElementDlgBase::IDCANCEL);
    EXPECT_EQ(prompt.GetMessageTexts(), std::vector<std::string>{"같은 이름의 객체가 존재합니다."});
}

// The limit counts bytes, two for a Hangul syllable and one for a Latin letter. It stops growth
// past 50 bytes but lets a name that is already longer be displayed and shortened.
TEST(ElementNameEdit, RefusesTypingBeyondFiftyBytesButLetsALongNameShrink)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    // Sixty one-byte letters are ten over the limit, and loading still shows them in full.
    WindowTestElement lamp(kCatLamp, std::string(60, 'L'));
    CElementPropertyDlg dlg(prompt);
    dlg.LoadFrom(lamp, nullptr);
    QString shown, afterBackspace, afterTyping;
    QString fullFromEmpty;
    RunModal(dlg, {[&] {
                 QLineEdit* edit = Edit(dlg, kIdName);
                 shown = edit->text();
                 // Moves the cursor to the end without selecting, so that backspace removes just
                 // the last letter.
                 edit->end(false);
                 edit->backspace();
                 afterBackspace = edit->text();
                 // At 59 bytes the name is still over the limit, so this letter is refused
                 // although the deletion before it was allowed.
                 edit->insert(QStringLiteral("M"));
                 afterTyping = edit->text();
                 edit->clear();
                 // Syllables go in one at a time, as typing would. Twenty-five fill 25 * 2 = 50
                 // bytes, and the 26th would make 52 and is dropped.
                 for (int i = 0; i < 26; ++i)
                     edit->insert(QStringLiteral("전"));
                 fullFromEmpty = edit->text();
             }});
    EXPECT_EQ(shown.size(), 60);
    EXPECT_EQ(afterBackspace.size(), 59);
    EXPECT_EQ(afterTyping.size(), 59) << "an over-long name cannot grow";
    EXPECT_EQ(fullFromEmpty.size(), 25) << "25 Hangul syllables are 50 bytes";
}

// The set value picks the radio by a number one lower than the electrode's: 1 shows E2, and
// choosing E3 stores 2.
TEST(FloatlessSwitchDlg, ShowsTheRadioOfTheSetValueAndChoosingE3StoresTwo)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    WindowTestElement level(kCatSwitch);
    // The category alone is not enough to tell the sensor, since the temperature sensor in the
    // next test is a switch too.
    level.SetType(kTypeLevelSensor);
    level.SetSetValue(1);
    CFloatlessSwitchDlg dlg(prompt);
    dlg.LoadFrom(level);
    bool e2Checked = false;
    const int result = RunModal(dlg, {[&] {
                                    // Read before the click, because checking E3 clears the other
                                    // radios.
                                    e2Checked = qobject_cast<QRadioButton*>(dlg.GetDlgItem(1050))->isChecked();
                                    Click(dlg, 1051);
                                    Click(dlg, CElementDlgBase::IDOK);
                                }});
    EXPECT_TRUE(e2Checked);
    // The value is stored only after a confirmed run, so the test stops here on any other result.
    ASSERT_EQ(result, CElementDlgBase::IDOK);
    dlg.StoreTo(level);
    EXPECT_EQ(level.GetSetValue(), 2);
}

// Positions count from 0, so the fourth one is value 3, which stands for -100 + 3 * 20 = -40
// degrees.
TEST(TemperatureSetDlg, FourthSliderPositionStoresMinusForty)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    WindowTestElement sensor(kCatSwitch);
    sensor.SetType(kTypeTemperatureSensor);
    // 25 lies between two slider positions: (25 + 100) / 20 = 6.25 puts the slider at 6, which
    // alone would mean 20. The field still shows 25, so opening the dialog does not round the
    // value.
    sensor.SetAccumulator(25);
    CTemperatureSetDlg dlg(prompt);
    dlg.LoadFrom(sensor);
    QString start, moved;
    // -1 is outside the slider's range, so a step that never ran cannot pass the check.
    int startPosition = -1;
    const int result = RunModal(dlg, {[&] {
                                    start = Edit(dlg, kIdTemperature)->text();
                                    startPosition = dlg.GetSlider()->value();
                                    // Moving the slider updates the text field at once, which lets
                                    // the next line read the new temperature.
                                    dlg.GetSlider()->setValue(3);
                                    moved = Edit(dlg, kIdTemperature)->text();
                                    Click(dlg, CElementDlgBase::IDOK);
                                }});
    EXPECT_EQ(start, QStringLiteral("25"));
    EXPECT_EQ(startPosition, 6);
    EXPECT_EQ(moved, QStringLiteral("-40"));
    ASSERT_EQ(result, CElementDlgBase::IDOK);
    dlg.StoreTo(sensor);
    EXPECT_EQ(sensor.GetAccumulator(), -40);
}

// A new element starts in state 0, shown as OFF. Choosing ON and confirming turns it into state 1.
TEST(SensorInputDlg, StartShowsTheNameAndTheStateAndOnStoresOne)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    WindowTestElement sensor(kCatCoil, "근접센서");
    sensor.SetType(kTypeProximitySwitch);
    CSensorInputDlg dlg(prompt);
    dlg.LoadFrom(sensor);
    QString name;
    bool offChecked = false;
    const int result = RunModal(dlg, {[&] {
                                    name = Edit(dlg, kIdSensorName)->text();
                                    // Recorded before the click on ON, which unchecks OFF.
                                    offChecked = qobject_cast<QRadioButton*>(dlg.GetDlgItem(kIdSensorOff))->isChecked();
                                    Click(dlg, kIdSensorOn);
                                    Click(dlg, CElementDlgBase::IDOK);
                                }});
    EXPECT_EQ(name, QStringLiteral("근접센서"));
    EXPECT_TRUE(offChecked);
    ASSERT_EQ(result, CElementDlgBase::IDOK);
    dlg.StoreTo(sensor);
    EXPECT_EQ(sensor.GetState(), 1);
}

// ---- The view's entry ----

TEST(RunElementDialog, OkStoresAndCancelLeavesTheElementUnchanged)
{
    EnsureQtApplication();
    CScriptedPrompt prompt;
    // One row per dialog, with the category and type of an element it fits and the caption that
    // proves the right window opened.
    const struct {
        ElementDialog dialog;
        std::int32_t category;
        std::int32_t type;
        QString caption;
    } cases[] = {
        {ElementDialog::timer, kCatTimer, kTypeOnDelayTimer, "TIMMER SETTING"},
        {ElementDialog::counter, kCatCounter, kTypeCounter, "COUNTER SETTING"},
        {ElementDialog::general, kCatSpecialRelay, kTypeTemperatureRelay, "General SEtting"},
        {ElementDialog::property, kCatLamp, kTypeLamp, "객체속성"},
        {ElementDialog::floatlessLevel, kCatSwitch, kTypeLevelSensor, "Floatless SW"},
        {ElementDialog::temperature, kCatSwitch, kTypeTemperatureSensor, "Temperature Setting"},
        {ElementDialog::sensorInput, kCatCoil, kTypeProximitySwitch, "Sensor Input"},
    };
    for (const auto& c : cases) {
        for (bool confirm : {false, true}) {
            // A fresh element for each run keeps the value stored by one from hiding a failure in
            // the next.
            WindowTestElement e(c.category, "OLD");
            e.SetType(c.type);
            QString caption;
            // RunElementDialog creates the dialog itself and blocks, so the test has no object to
            // work on beforehand. The timer fires inside the modal loop and finds the window
            // there. The captured locals stay valid because the call has not returned yet.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                caption = modal->windowTitle();
                // The cast relies on the modal widget being one of the element dialogs, which
                // share this base class.
                auto* dlg = static_cast<CElementDlgBase*>(modal);
                // One function serves all seven dialogs: a control that the open dialog lacks is
                // looked up as null and its change skipped.
                if (auto* name = Edit(*dlg, kIdName))
                    name->setText(QStringLiteral("NEW"));
                // Position 0 is the left end of the scale, -100 degrees.
                if (auto* slider = qobject_cast<QSlider*>(dlg->GetDlgItem(kIdSlider)))
                    slider->setValue(0);
                if (dlg->GetDlgItem(1051))
                    Click(*dlg, 1051);
                if (dlg->GetDlgItem(kIdSensorOn))
                    Click(*dlg, kIdSensorOn);
                if (confirm)
                    Click(*dlg, CElementDlgBase::IDOK);
                else
                    dlg->reject();
            });
            // The return value tells whether the element was changed: true after OK, false after
            // cancel.
            const bool stored = RunElementDialog(c.dialog, e, nullptr, prompt);
            EXPECT_EQ(caption, c.caption);
            EXPECT_EQ(stored, confirm) << c.caption.toStdString();
            // These four dialogs edit the name. The level, temperature and sensor dialogs must
            // leave it as OLD even after OK.
            const bool named = c.dialog == ElementDialog::timer || c.dialog == ElementDialog::counter ||
                               c.dialog == ElementDialog::general || c.dialog == ElementDialog::property;
            // && binds tighter than ?:, so NEW is expected only when the run was confirmed and the
            // dialog edits names.
            EXPECT_EQ(e.GetName(), confirm && named ? "NEW" : "OLD") << c.caption.toStdString();
            if (c.dialog == ElementDialog::floatlessLevel) {
                // Choosing E3 stores 2, while cancel leaves the initial 0.
                EXPECT_EQ(e.GetSetValue(), confirm ? 2 : 0);
            }
            if (c.dialog == ElementDialog::temperature) {
                EXPECT_EQ(e.GetAccumulator(), confirm ? -100 : 0);
            }
            if (c.dialog == ElementDialog::sensorInput) {
                EXPECT_EQ(e.GetState(), confirm ? 1 : 0);
            }
        }
    }
    // None of the fourteen runs, two for each dialog, may bring up a message.
    EXPECT_EQ(prompt.GetCount(), 0u);
}
