// Load, check and store of the element setting dialogs, without their windows.
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/DialogDataExchange.h"
#include "model/ui/dialogs/ElementDialogData.h"
#include "model/ui/dialogs/IElementNameLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace circuit;
using namespace elementdlg;

namespace {

// The schematic's object tree as the name test sees it: a name is taken when another element of
// category 0 to 20, other than a contact (3) or a terminal block (15), bears it.
class FakeNameLookup : public IElementNameLookup {
public:
    // Compares by pointer to leave out the element being edited, so its own current name does not
    // count as taken. The search stops at the first other element that bears the name.
    bool IsObjectNameUnique(const CElectricObj* element, const std::string& name) override
    {
        // Counted before the search, so a call is recorded whatever the answer.
        ++questions;
        for (const CElectricObj* other : elements) {
            const std::int32_t c = other->GetCategory();
            if (other != element && c >= 0 && c <= 20 && c != kCatContact && c != kCatTerminalBlock &&
                other->GetName() == name)
                return false;
        }
        return true;
    }
    // Plain pointers the lookup does not own: an element must stay alive for as long as it is
    // listed here.
    std::vector<const CElectricObj*> elements;
    int questions = 0;
};

// An element of a category, as a library record would have made it.
struct TestElement : CElectricObj {
    // Sets just the category and the name; a test that depends on a rating, the state or a
    // rectangle sets it itself.
    explicit TestElement(std::int32_t category, const std::string& name = {})
    {
        SetCategory(category);
        SetName(name);
    }
};

// The three ratings are valid numbers, so a refusal of these texts can come only from the name or
// the set value, unless the test replaces a rating.
CDialogTexts SettingTexts(const std::string& name, const std::string& setValue)
{
    return {{kIdName, name}, {kIdMaxCurrent, "5"}, {kIdMaxVoltage, "220"}, {kIdPower, "60"}, {kIdSetValue, setValue}};
}

// Every number field holds a valid 0, so the name is the sole cause of a refusal until a test
// replaces another text. It also stands for a dialog whose greyed fields show 0.
CDialogTexts PropertyTexts(const std::string& name)
{
    return {{kIdName, name},      {kIdPresentCurrent, "0"}, {kIdPresentVoltage, "0"},
            {kIdMaxCurrent, "0"}, {kIdMaxVoltage, "0"},     {kIdPower, "0"}};
}

} // namespace

// ---- Integers as typed ----

TEST(DialogDataExchange, ParsesIntegersAsTyped)
{
    // No value means the text is refused. Blanks around the number are skipped but not blanks
    // inside it, and the limits are those of 32 bits: 2147483647 passes and 2147483648 does not.
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus sign applies.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"10", 10},
        {"  42\t", 42},
        {"-7", -7},
        {"+3", 3},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDialogInt(c.text), c.value) << '"' << c.text << '"';
}

// The trip point in "최대허용전류(A)" is typed in amperes to the hundredth.
TEST(DialogDataExchange, ParsesAmperesToTheHundredthAsTyped)
{
    // Further decimals round to the nearest hundredth: 3.756 gives 376, 3.754 gives 375, and 0.999
    // carries over to 100. Digits may be missing on one side of the point but not on both. The
    // whole part must fit 32 bits, while the result needs 64: 2147483647.99 becomes 214748364799.
    const struct {
        const char* text;
        std::optional<std::int64_t> hundredths;
    } cases[] = {
        {"5.9", 590},
        {"3.75", 375},
        {"5", 500},
        {" 10 ", 1000},
        {".5", 50},
        {"0.05", 5},
        {"2.", 200},
        {"+1.25", 125},
        {"-0.5", -50},
        {"3.756", 376},
        {"3.754", 375},
        {"0.999", 100},
        {"2147483647.99", 214748364799},
        {"", std::nullopt},
        {".", std::nullopt},
        {"5,9", std::nullopt},
        {"5.9A", std::nullopt},
        {"1.2.3", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDialogHundredths(c.text), c.hundredths) << '"' << c.text << '"';
    // The way back drops trailing zeros and a bare point, so 590 shows as 5.9 and 500 as 5, but
    // keeps the zero after the point in 0.05.
    const struct {
        std::int64_t hundredths;
        const char* text;
    } shown[] = {{590, "5.9"}, {375, "3.75"}, {500, "5"}, {5, "0.05"}, {-50, "-0.5"}, {0, "0"}};
    for (const auto& c : shown)
        EXPECT_EQ(FormatDialogHundredths(c.hundredths), c.text) << c.hundredths;
}

TEST(DialogDataExchange, NamesAreLimitedToFiftyCp949Bytes)
{
    // A Hangul syllable takes two bytes in CP949, so 25 of them fill the 50 bytes exactly. In
    // UTF-8 the same text takes 75 bytes, so a limit counted on UTF-8 bytes would refuse it.
    const std::string fiftyAscii(50, 'K');
    std::string fiftyBytesHangul;
    for (int i = 0; i < 25; ++i)
        fiftyBytesHangul += "전";
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"", true},
        {fiftyAscii, true},
        {fiftyAscii + "K", false},
        {fiftyBytesHangul, true},
        {fiftyBytesHangul + "K", false},
    };
    for (const auto& c : cases) {
        // A marker that differs from every tested name: after a refusal it must still be there,
        // since a failed exchange leaves its target untouched.
        std::string value = "before";
        const auto error = ExchangeText({{kIdName, c.name}}, kIdName, value, nMaxNameBytes);
        if (c.accepted) {
            EXPECT_FALSE(error) << c.name;
            EXPECT_EQ(value, c.name);
        } else {
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(*error, (CDataExchangeError{kIdName, MakeMaxBytesMessage(50)}));
            EXPECT_EQ(value, "before");
        }
    }
}

// ---- Timer, counter and general settings ----

TEST(ElementSettingData, SetValueMustLieBetweenZeroAndTenThousand)
{
    // Both ends of the range are accepted. A number outside it gets the range message, while text
    // that is no integer, the empty text included, gets the integer message, so the parse comes
    // before the range check.
    const struct {
        const char* text;
        std::optional<std::int32_t> stored;
        std::string message;
    } cases[] = {
        {"10000", 10000, ""},
        {"0", 0, ""},
        {"30", 30, ""},
        {"10001", std::nullopt, MakeIntRangeMessage(0, 10000)},
        {"-1", std::nullopt, MakeIntRangeMessage(0, 10000)},
        {"abc", std::nullopt, kMsgEnterInteger},
        {"", std::nullopt, kMsgEnterInteger},
    };
    for (const auto& c : cases) {
        TestElement timer(kCatTimer, "T1");
        // Differs from every accepted value in the table, so a store that did nothing would show.
        timer.SetSetValue(7);
        CElementSettingData data;
        data.LoadSettings(timer, nullptr);
        const auto error = data.Validate(SettingTexts("T1", c.text));
        if (c.stored) {
            ASSERT_FALSE(error) << c.text;
            data.StoreSettings(timer);
            EXPECT_EQ(timer.GetSetValue(), *c.stored);
        } else {
            ASSERT_TRUE(error) << c.text;
            EXPECT_EQ(*error, (CDataExchangeError{kIdSetValue, c.message})) << c.text;
        }
    }
}

TEST(ElementSettingData, RatingFieldsRefuseNonIntegersInControlOrder)
{
    TestElement counter(kCatCounter, "C1");
    CElementSettingData data;
    data.LoadSettings(counter, nullptr);
    // The set value is out of range as well, which gives the dialog two wrong fields to choose
    // from.
    CDialogTexts texts = SettingTexts("C1", "99999");
    texts[kIdMaxVoltage] = "220V";
    // The voltage comes before the set value, so it is the one reported.
    EXPECT_EQ(data.Validate(texts), (CDataExchangeError{kIdMaxVoltage, kMsgEnterInteger}));
}

TEST(ElementSettingData, LoadsAndStoresNameRatingsAndSetValue)
{
    TestElement timer(kCatTimer, "T1");
    timer.SetMaxCurrent(3);
    timer.SetMaxVoltage(220);
    timer.SetPower(5);
    timer.SetSetValue(10);
    // The setting dialog has no field for the present voltage; the value is here to show at the
    // end that storing leaves it alone.
    timer.SetPresentVoltage(110);
    CElementSettingData data;
    data.LoadSettings(timer, nullptr);
    // Compares the whole map, so a missing field or an additional one fails as well as a wrong
    // text.
    EXPECT_EQ(
        data.GetTexts(),
        (CDialogTexts{
            {kIdName, "T1"}, {kIdMaxCurrent, "3"}, {kIdMaxVoltage, "220"}, {kIdPower, "5"}, {kIdSetValue, "10"}}));

    // Validate takes the typed texts into the data object and StoreSettings then writes them to
    // the element, so the store has to follow a check that passed.
    ASSERT_FALSE(data.Validate(
        {{kIdName, "타이머2"}, {kIdMaxCurrent, "4"}, {kIdMaxVoltage, "24"}, {kIdPower, "2"}, {kIdSetValue, "15"}}));
    data.StoreSettings(timer);
    EXPECT_EQ(timer.GetName(), "타이머2");
    EXPECT_EQ(timer.GetMaxCurrent(), 4);
    EXPECT_EQ(timer.GetMaxVoltage(), 24);
    EXPECT_EQ(timer.GetPower(), 2);
    EXPECT_EQ(timer.GetSetValue(), 15);
    EXPECT_EQ(timer.GetPresentVoltage(), 110);
}

// A thermal relay set to 5.9 A in "최대허용전류(A)" keeps 5.9 A and shows it again; the dialog
// refused anything but whole amperes.
TEST(ElementDialogs, ATripPointTypedToTheHundredthIsKeptAndShownAgain)
{
    const struct {
        const char* typed;
        std::int64_t hundredths;
        std::int32_t wholeAmperes; // what an older reader takes
    } cases[] = {{"5.9", 590, 6}, {"3.75", 375, 4}, {"5", 500, 5}};
    // Each typed value goes through both dialogs, the property dialog with a thermal relay and the
    // setting dialog with a timer. Typing, storing and loading again must give back the same text,
    // so 5.9 may not return as 5.90 or 6.
    for (const auto& [typed, hundredths, wholeAmperes] : cases) {
        TestElement relay(kCatThermalRelay, "THR");
        CElementPropertyData property;
        property.LoadFrom(relay, nullptr);
        CDialogTexts texts = PropertyTexts("THR");
        texts[kIdMaxCurrent] = typed;
        ASSERT_FALSE(property.Validate(texts)) << typed;
        property.StoreTo(relay);
        // One trip point is read in two ways: 5.9 A is 590 hundredths exactly and 6 in whole
        // amperes, 3.75 A is 375 and 4. The whole value is rounded, not cut off.
        EXPECT_EQ(relay.GetMaxCurrentHundredths(), hundredths);
        EXPECT_EQ(relay.GetMaxCurrent(), wholeAmperes);
        // A new data object can know the value only from the element, so this checks what was
        // stored and not what the first object still holds.
        CElementPropertyData again;
        again.LoadFrom(relay, nullptr);
        EXPECT_EQ(again.GetTexts().at(kIdMaxCurrent), typed);

        TestElement timer(kCatTimer, "T");
        CElementSettingData setting;
        setting.LoadSettings(timer, nullptr);
        CDialogTexts settingTexts = SettingTexts("T", "3");
        settingTexts[kIdMaxCurrent] = typed;
        ASSERT_FALSE(setting.Validate(settingTexts)) << typed;
        setting.StoreSettings(timer);
        CElementSettingData settingAgain;
        settingAgain.LoadSettings(timer, nullptr);
        EXPECT_EQ(settingAgain.GetTexts().at(kIdMaxCurrent), typed);
    }
}

// The setting dialog looks the name up for every category tried here, contacts and switches too,
// whereas the property dialog leaves those two out.
TEST(ElementSettingData, RefusesANameAnotherObjectBearsWhateverTheCategory)
{
    TestElement coil(kCatCoil, "K1");
    FakeNameLookup names;
    names.elements = {&coil};
    for (std::int32_t category : {kCatTimer, kCatCounter, kCatSpecialRelay, kCatContact, kCatSwitch}) {
        TestElement element(category, "X");
        // The element lives for one pass of the loop, so its pointer is taken off the list again
        // before the pass ends.
        names.elements.push_back(&element);
        CElementSettingData data;
        data.LoadSettings(element, &names);
        EXPECT_EQ(data.Validate(SettingTexts("K1", "1")),
                  (CDataExchangeError{kIdName, "같은 이름의 객체가 존재합니다."}))
            << category;
        // The same data object is checked again after a refusal: an error does not stick, and a
        // free name then passes.
        EXPECT_FALSE(data.Validate(SettingTexts("K2", "1"))) << category;
        names.elements.pop_back();
    }
}

// The timer is itself on the list under T1, so its unchanged name passes only because the lookup
// leaves out the element it is asked about.
TEST(ElementSettingData, KeepingItsOwnNameOrClearingItIsAccepted)
{
    TestElement timer(kCatTimer, "T1");
    FakeNameLookup names;
    names.elements = {&timer};
    CElementSettingData data;
    data.LoadSettings(timer, &names);
    EXPECT_FALSE(data.Validate(SettingTexts("T1", "5")));
    // The count after the first check is the baseline; checking an empty name must not raise it.
    const int asked = names.questions;
    EXPECT_FALSE(data.Validate(SettingTexts("", "5")));
    EXPECT_EQ(names.questions, asked) << "an empty name is not looked up";
}

// ---- Label placement ----

TEST(ElementLabel, FollowsTheNameLengthInBytes)
{
    // The width is 8 for each byte of the name in CP949. Ten letters give 80, so the right edge is
    // 100 + 80 = 180; three Hangul syllables are six bytes, so 100 + 48 = 148; an empty name
    // leaves a width of 0. The third group of numbers is the outcome after StoreNameAndLabel, with
    // a label 7 wide already counting as too narrow.
    const struct {
        CRect label;
        std::string name;
        CRect expected;
    } cases[] = {
        // A label at least 8 wide keeps its place; only its width follows the name.
        {{100, 200, 190, 208}, "ABCDEFGHIJ", {100, 200, 180, 208}},
        {{100, 200, 108, 208}, "전동기", {100, 200, 148, 208}},
        {{100, 200, 190, 208}, "", {100, 200, 100, 208}},
        // A narrower one moves below the middle of the symbol (300, 400, 390, 490), 8 high.
        {{100, 200, 107, 208}, "K1", {300, 445, 316, 453}},
        {{0, 0, 0, 0}, "MC", {300, 445, 316, 453}},
    };
    for (const auto& c : cases) {
        TestElement e(kCatCoil);
        // For a narrow label the new place is the symbol's left edge, 300, and its middle height,
        // 400 + 90 / 2 = 445. With 8 for the height the bottom is 453, and two letters end at 300
        // + 16 = 316.
        e.SetSymbolRect({300, 400, 390, 490});
        e.SetLabelRect(c.label);
        StoreNameAndLabel(e, c.name);
        EXPECT_EQ(e.GetName(), c.name);
        EXPECT_EQ(e.GetLabelRect(), c.expected) << c.name;
    }
}

TEST(ElementLabel, TenCharacterNameGivesALabelEightyWide)
{
    TestElement timer(kCatTimer, "T");
    // The label is 18 wide, at least 8, so it keeps its corner (40, 60) and the ten bytes of the
    // new name move the right edge to 40 + 80 = 120.
    timer.SetLabelRect({40, 60, 58, 68});
    CElementSettingData data;
    data.LoadSettings(timer, nullptr);
    ASSERT_FALSE(data.Validate(SettingTexts("TIMER-0001", "3")));
    data.StoreSettings(timer);
    EXPECT_EQ(timer.GetLabelRect(), CRect(40, 60, 120, 68));
}

// ---- Property dialog ----

TEST(ElementPropertyData, LoadsTheValuesTheCategoryEdits)
{
    // Present current 11, present voltage 22, maximum current 33, maximum voltage 44, power 55.
    struct Loaded {
        // The five values as the data object holds them after loading; the defaulted comparison
        // checks them together, in this order.
        std::int32_t presentCurrent, presentVoltage, maxCurrent, maxVoltage, power;
        bool operator==(const Loaded&) const = default;
    };
    // A 0 marks a value that the category does not edit, which is loaded as 0 although the element
    // has one. The five inputs all differ, so a value loaded into the wrong field shows.
    const struct {
        std::int32_t category;
        Loaded loaded;
    } cases[] = {
        {kCatSource, {0, 22, 0, 0, 0}},         {kCatFuse, {0, 0, 33, 44, 0}},   {kCatCoil, {0, 0, 33, 44, 55}},
        {kCatLamp, {0, 0, 33, 44, 55}},         {kCatMotor, {0, 0, 33, 44, 55}}, {kCatThermalRelay, {0, 0, 33, 44, 55}},
        {kCatSpecialRelay, {0, 0, 33, 44, 55}}, {kCatEocr, {0, 0, 33, 44, 55}},  {kCatSwitch, {0, 0, 0, 0, 0}},
        {kCatContact, {0, 0, 0, 0, 0}},         {kCatBell, {0, 0, 0, 0, 0}},     {kCatAmmeter, {0, 0, 0, 0, 0}},
        {kCatUnclassified, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TestElement e(c.category, "N");
        e.SetPresentCurrent(11);
        e.SetPresentVoltage(22);
        e.SetMaxCurrent(33);
        e.SetMaxVoltage(44);
        e.SetPower(55);
        CElementPropertyData data;
        // The maximum current arrives in hundredths, 3300 for 33 A, and is divided by 100 below to
        // compare with the whole amperes of the table.
        data.LoadFrom(e, nullptr);
        EXPECT_EQ(data.m_strName, "N");
        EXPECT_EQ(data.m_nCategory, c.category);
        EXPECT_EQ(
            (Loaded{data.m_nPresentCurrent, data.m_nPresentVoltage,
                    static_cast<std::int32_t>(data.m_nMaxCurrentHundredths / 100), data.m_nMaxVoltage, data.m_nPower}),
            c.loaded)
            << "category " << c.category;
    }
}

TEST(ElementPropertyData, EnablesTheControlsOfTheCategory)
{
    // Columns: present current, present voltage, maximum current, maximum voltage, power.
    const struct {
        std::int32_t category;
        bool enabled[5];
    } cases[] = {
        {kCatSource, {false, true, false, false, false}},
        {kCatFuse, {false, false, true, true, false}},
        {kCatCoil, {false, false, true, true, true}},
        {kCatLamp, {false, false, true, true, true}},
        {kCatMotor, {false, false, true, true, true}},
        {kCatThermalRelay, {false, false, true, true, true}},
        {kCatSpecialRelay, {false, false, true, true, true}},
        {kCatEocr, {false, false, true, true, true}},
        {kCatSwitch, {false, false, false, false, false}},
        {kCatContact, {false, false, false, false, false}},
        {kCatBuzzer, {false, false, false, false, false}},
        {kCatVoltmeter, {false, false, false, false, false}},
        {kCatUnclassified, {false, false, false, false, false}},
    };
    // Must keep the order of the columns above, because the index pairs each control with its
    // expected state.
    const int ids[5] = {kIdPresentCurrent, kIdPresentVoltage, kIdMaxCurrent, kIdMaxVoltage, kIdPower};
    for (const auto& c : cases) {
        TestElement e(c.category);
        CElementPropertyData data;
        data.LoadFrom(e, nullptr);
        // The name can be edited in every category, even where all five numbers are greyed.
        EXPECT_TRUE(data.IsControlEnabled(kIdName));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(data.IsControlEnabled(ids[i]), c.enabled[i]) << "category " << c.category << " id " << ids[i];
    }
}

TEST(ElementPropertyData, TestsNamesOnlyOfObjectsThatOwnTheirName)
{
    // The one listed element, and so the only name that can clash. The edited elements are not
    // listed, which makes the outcome depend on their category alone.
    TestElement lamp(kCatLamp, "L1");
    FakeNameLookup names;
    names.elements = {&lamp};
    // Where the flag is false the element may bear a name that is already in use, as a contact
    // does with its coil's. The lookup is present in those cases too, so it is the category that
    // skips the test.
    const struct {
        std::int32_t category;
        bool tested;
    } cases[] = {
        {kCatSource, true},
        {kCatSwitch, false},
        {kCatSchematicSwitch, false},
        {kCatContact, false},
        {kCatTimer, true},
        {kCatCounter, true},
        {kCatFuse, true},
        {kCatCoil, true},
        {kCatLamp, true},
        {kCatMotor, true},
        {kCatBell, true},
        {kCatBuzzer, true},
        {kCatPlc, true},
        {kCatPassOnly13, true},
        {kCatPassOnly14, true},
        {kCatTerminalBlock, false},
        {kCatThermalRelay, false},
        {kCatAmmeter, true},
        {kCatVoltmeter, true},
        {kCatSpecialRelay, true},
        {kCatEocr, false},
        {kCatNew, false},
        {kCatUnclassified, false},
    };
    for (const auto& c : cases) {
        TestElement e(c.category, "X");
        CElementPropertyData data;
        data.LoadFrom(e, &names);
        // NeedsNameTest and Validate have to agree: the name is refused exactly where the test is
        // said to be needed.
        EXPECT_EQ(data.NeedsNameTest(), c.tested) << c.category;
        const auto error = data.Validate(PropertyTexts("L1"));
        if (c.tested)
            EXPECT_EQ(error, (CDataExchangeError{kIdName, kMsgDuplicateName})) << c.category;
        else
            EXPECT_FALSE(error) << c.category;
    }
}

// Both directions of the rule with all three elements listed: the coil's name is tested and
// clashes with the lamp, while the contact's name is not tested, so it may equal the coil's and is
// stored.
TEST(ElementPropertyData, CoilCannotTakeALampsNameButAContactMayTakeACoils)
{
    TestElement lamp(kCatLamp, "RL");
    TestElement coil(kCatCoil, "K1");
    TestElement contact(kCatContact, "a");
    FakeNameLookup names;
    names.elements = {&lamp, &coil, &contact};

    CElementPropertyData coilData;
    coilData.LoadFrom(coil, &names);
    EXPECT_EQ(coilData.Validate(PropertyTexts("RL")), (CDataExchangeError{kIdName, "같은 이름의 객체가 존재합니다."}));

    CElementPropertyData contactData;
    contactData.LoadFrom(contact, &names);
    EXPECT_FALSE(contactData.Validate(PropertyTexts("K1")));
    contactData.StoreTo(contact);
    EXPECT_EQ(contact.GetName(), "K1");
}

// A source edits its voltage; its greyed present current, maximum current, maximum voltage and
// power are not written over with the 0 their fields show.
TEST(ElementPropertyData, StoresNameLabelAndTheValuesTheCategoryEdits)
{
    TestElement source(kCatSource, "E");
    source.SetSymbolRect({0, 0, 90, 90});
    source.SetLabelRect({0, 0, 0, 0});
    source.SetMaxCurrent(9);
    source.SetPresentCurrent(7);
    source.SetMaxVoltage(250);
    source.SetPower(33);
    CElementPropertyData data;
    data.LoadFrom(source, nullptr);
    // The greyed fields carry the 0 they show. They pass the check, but StoreTo writes back just
    // the name, the label and the present voltage for a source.
    ASSERT_FALSE(data.Validate({{kIdName, "DC24"},
                                {kIdPresentCurrent, "0"},
                                {kIdPresentVoltage, "24"},
                                {kIdMaxCurrent, "0"},
                                {kIdMaxVoltage, "0"},
                                {kIdPower, "0"}}));
    data.StoreTo(source);
    EXPECT_EQ(source.GetName(), "DC24");
    EXPECT_EQ(source.GetPresentVoltage(), 24);
    EXPECT_EQ(source.GetPresentCurrent(), 7);
    EXPECT_EQ(source.GetMaxCurrent(), 9);
    EXPECT_EQ(source.GetMaxVoltage(), 250);
    EXPECT_EQ(source.GetPower(), 33);
    // The empty label is narrower than 8, so it moves to the symbol's left edge and middle height,
    // 0 + 90 / 2 = 45. DC24 has four bytes, which gives a width of 32, and the height is 8.
    EXPECT_EQ(source.GetLabelRect(), CRect(0, 45, 32, 53));
}

// The fault: a bell named in its property dialog lost its power rating (its disabled power field
// shows 0, which was stored) and read 0.00 A while it sounded.
TEST(ElementPropertyData, ABellNamedInTheDialogKeepsItsPower)
{
    TestElement bell(kCatBell, "B");
    bell.SetPower(10);
    CElementPropertyData data;
    data.LoadFrom(bell, nullptr);
    // These texts hold 0 for the power, which is greyed for a bell, so the 10 set above survives
    // only if the store passes over that field.
    ASSERT_FALSE(data.Validate(PropertyTexts("BL1")));
    data.StoreTo(bell);
    EXPECT_EQ(bell.GetName(), "BL1");
    EXPECT_EQ(bell.GetPower(), 10);
}

// Two open fields are wrong and the maximum current comes before the power, so it is the one
// reported. Its message asks for a number, not an integer, because amperes may have decimals.
TEST(ElementPropertyData, ReportsTheFirstFieldThatIsNoInteger)
{
    TestElement lamp(kCatLamp, "L");
    CElementPropertyData data;
    data.LoadFrom(lamp, nullptr);
    CDialogTexts texts = PropertyTexts("L");
    texts[kIdPower] = "";
    texts[kIdMaxCurrent] = "x";
    EXPECT_EQ(data.Validate(texts), (CDataExchangeError{kIdMaxCurrent, kMsgEnterNumber}));
}

// ---- Input dialogs ----

TEST(FloatlessSwitchData, ShowsTheRadioOfTheSetValue)
{
    // Set values 0 to 2 are the radio indexes themselves. Any other value, negative or too large,
    // checks no radio and gives -1.
    const struct {
        std::int32_t setValue;
        int checked;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {-1, -1}, {36, -1}};
    for (const auto& c : cases) {
        TestElement level(kCatSwitch);
        level.SetSetValue(c.setValue);
        CFloatlessSwitchData data;
        data.LoadFrom(level);
        EXPECT_EQ(data.GetCheckedIndex(), c.checked) << c.setValue;
    }
}

TEST(FloatlessSwitchData, ChoosingE3StoresTwoAndNoChoiceKeepsTheLevel)
{
    TestElement level(kCatSwitch);
    level.SetType(kTypeLevelSensor);
    level.SetSetValue(0);
    CFloatlessSwitchData data;
    data.LoadFrom(level);
    data.SetCheckedIndex(2);
    data.StoreTo(level);
    EXPECT_EQ(level.GetSetValue(), 2);

    // 7 matches no radio, so the dialog opens with none checked; confirmed like that, the index -1
    // must not be stored as a level.
    level.SetSetValue(7);
    CFloatlessSwitchData untouched;
    untouched.LoadFrom(level);
    untouched.SetCheckedIndex(-1);
    untouched.StoreTo(level);
    EXPECT_EQ(level.GetSetValue(), 7);
}

// The radio index is the state itself, 0 or 1. A state outside these, such as 5, checks no radio,
// and confirming without a choice leaves it as it was.
TEST(SensorInputData, TheChosenPositionBecomesTheState)
{
    TestElement sensor(kCatCoil, "PS1");
    sensor.SetType(kTypePhotoSwitch);
    sensor.SetState(0);
    CSensorInputData data;
    data.LoadFrom(sensor);
    EXPECT_EQ(data.m_strName, "PS1");
    EXPECT_EQ(data.GetCheckedIndex(), 0);
    data.SetCheckedIndex(1);
    data.StoreTo(sensor);
    EXPECT_EQ(sensor.GetState(), 1);

    sensor.SetState(5);
    CSensorInputData odd;
    odd.LoadFrom(sensor);
    EXPECT_EQ(odd.GetCheckedIndex(), -1);
    odd.SetCheckedIndex(-1);
    odd.StoreTo(sensor);
    EXPECT_EQ(sensor.GetState(), 5);
}

// A slider step is worth 20 degrees and the scale starts at -100: position 3 gives a slider value
// of 60 and so -40 degrees, position 20 gives 400 and so 300.
TEST(TemperatureSetData, SliderPositionsGiveTemperaturesTwentyDegreesApart)
{
    const struct {
        int position;
        std::int32_t temperature;
    } cases[] = {{0, -100}, {3, -40}, {5, 0}, {10, 100}, {20, 300}};
    for (const auto& c : cases) {
        TestElement sensor(kCatSwitch);
        sensor.SetType(kTypeTemperatureSensor);
        CTemperatureSetData data;
        data.LoadFrom(sensor);
        // The scroll updates the slider value and the shown text at once; the element's
        // accumulator is written later, by StoreTo.
        data.OnScroll(c.position);
        EXPECT_EQ(data.m_nSliderValue, c.position * 20);
        EXPECT_EQ(data.GetTemperatureText(), std::to_string(c.temperature));
        data.StoreTo(sensor);
        EXPECT_EQ(sensor.GetAccumulator(), c.temperature) << c.position;
    }
}

TEST(TemperatureSetData, StartsFromTheAccumulatorAndKeepsItWithoutAScroll)
{
    // Loading goes the other way: the slider value is the accumulator plus 100 and the position is
    // that value divided by 20 without the remainder. For 25 degrees this gives 125 and position
    // 6, which alone would stand for 20 degrees, yet the text and the stored value stay 25.
    const struct {
        std::int32_t accumulator;
        std::int32_t sliderValue;
        int position;
    } cases[] = {{0, 100, 5}, {-100, 0, 0}, {300, 400, 20}, {25, 125, 6}, {-40, 60, 3}};
    for (const auto& c : cases) {
        TestElement sensor(kCatSwitch);
        sensor.SetAccumulator(c.accumulator);
        CTemperatureSetData data;
        data.LoadFrom(sensor);
        EXPECT_EQ(data.m_nSliderValue, c.sliderValue);
        EXPECT_EQ(data.GetSliderPosition(), c.position);
        EXPECT_EQ(data.GetTemperatureText(), std::to_string(c.accumulator));
        // Changes the element after loading, so the final check proves that StoreTo writes the
        // loaded temperature back and does not merely leave the element alone.
        sensor.SetAccumulator(12345);
        data.StoreTo(sensor);
        EXPECT_EQ(sensor.GetAccumulator(), c.accumulator);
    }
}
