// What an element's dialog writes back: only the fields it lets the user edit, and of those only
// what the user changed. Every category of the property dialog and the three setting dialogs, each
// element carrying its own distinct value in each of its 20 stored values; named and confirmed,
// every stored value but the name is as it was.
#include "model/CElectricObj.h"
#include "model/CircuitCodes.h"
#include "model/ui/dialogs/DialogDataExchange.h"
#include "model/ui/dialogs/ElementDialogData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

using namespace circuit;
using namespace elementdlg;

namespace {

using StoredValues = std::array<std::int32_t, CCircuitObj::kStoredValueCount>;

// An element of the category as a drawing of some earlier build holds it: every stored value its
// own (an odd power, ratings nobody would type), the trip point in whole amperes only.
struct KeptValuesElement : CElectricObj {
    explicit KeptValuesElement(std::int32_t category)
    {
        for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
            SetStoredValue(i, 100 + 7 * i);
        SetStoredValue(CCircuitObj::kCategory, category);
        SetStoredValue(CCircuitObj::kMaxCurrent, 5);
        SetStoredValue(CCircuitObj::kMaxCurrentHundredths, 0);
        SetName("OLD");
        SetSymbolRect({0, 0, 90, 90});
    }
    StoredValues Values() const
    {
        StoredValues v{};
        for (int i = 0; i < CCircuitObj::kStoredValueCount; ++i)
            v[static_cast<std::size_t>(i)] = GetStoredValue(i);
        return v;
    }
};

// The texts the dialog shows, the name changed, and every greyed field holding what no parse takes:
// a dialog that read a greyed field would refuse the OK.
CDialogTexts NamedWithGreyedJunk(const CElementPropertyData& data, const std::string& name)
{
    CDialogTexts texts = data.GetTexts();
    texts[kIdName] = name;
    for (int id : {kIdPresentCurrent, kIdPresentVoltage, kIdMaxCurrent, kIdMaxVoltage, kIdPower})
        if (!data.IsControlEnabled(id))
            texts[id] = "x";
    return texts;
}

} // namespace

// The fault: a bell or buzzer named in "객체속성" tripped while it sounded. Its greyed 최대허용전류 and
// 최대허용전압 show 0 and were stored, so its rating became 0 A / 0 V.
TEST(NamedBuzzer, KeepsItsRatingAfterItsDialog)
{
    for (std::int32_t category : {kCatBuzzer, kCatBell}) {
        KeptValuesElement buzzer(category);
        buzzer.SetPower(10);
        buzzer.SetMaxCurrent(5);
        buzzer.SetMaxVoltage(250);
        CElementPropertyData data;
        data.LoadFrom(buzzer, nullptr);
        CDialogTexts texts = data.GetTexts();
        texts[kIdName] = "BZ1";
        ASSERT_FALSE(data.Validate(texts));
        data.StoreTo(buzzer);
        EXPECT_EQ(buzzer.GetName(), "BZ1");
        EXPECT_EQ(buzzer.GetMaxCurrentHundredths(), 500) << "category " << category;
        EXPECT_EQ(buzzer.GetMaxVoltage(), 250) << "category " << category;
        EXPECT_EQ(buzzer.GetPower(), 10) << "category " << category;
    }
}

// Every category "객체속성" opens for: named and confirmed without another change, every stored
// value is as it was; a greyed field is not even read.
TEST(ElementPropertyData, NamingAnElementChangesNoOtherStoredValue)
{
    for (std::int32_t category = kCatSource; category <= kCatEocr; ++category) {
        if (category == kCatTimer || category == kCatCounter || category == kCatSpecialRelay)
            continue; // their setting dialogs are below
        SCOPED_TRACE("category " + std::to_string(category));
        KeptValuesElement e(category);
        const StoredValues before = e.Values();
        CElementPropertyData data;
        data.LoadFrom(e, nullptr);
        ASSERT_FALSE(data.Validate(NamedWithGreyedJunk(data, "NEW1")));
        data.StoreTo(e);
        EXPECT_EQ(e.GetName(), "NEW1");
        EXPECT_EQ(e.Values(), before);
    }
}

// The open fields store what the user typed, each into its own value, and only those. Every field
// gets a number of its own, so a field stored into another's value shows.
TEST(ElementPropertyData, StoresWhatWasTypedIntoTheOpenFieldsOnly)
{
    struct Case {
        std::int32_t category;
        std::int32_t presentVoltage, maxCurrent, maxVoltage, power; // typed where open; -1: greyed
    };
    const Case cases[] = {
        {kCatSource, 48, -1, -1, -1},
        {kCatFuse, -1, 3, 380, -1},
        {kCatLamp, -1, 3, 380, 40},
        {kCatBuzzer, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        KeptValuesElement e(c.category);
        StoredValues expected = e.Values();
        CElementPropertyData data;
        data.LoadFrom(e, nullptr);
        CDialogTexts texts = data.GetTexts();
        // Typed into every field, open or greyed: a greyed one gets a number of its own as well.
        texts[kIdPresentCurrent] = "11";
        texts[kIdPresentVoltage] = std::to_string(c.presentVoltage >= 0 ? c.presentVoltage : 12);
        texts[kIdMaxCurrent] = std::to_string(c.maxCurrent >= 0 ? c.maxCurrent : 13);
        texts[kIdMaxVoltage] = std::to_string(c.maxVoltage >= 0 ? c.maxVoltage : 14);
        texts[kIdPower] = std::to_string(c.power >= 0 ? c.power : 15);
        for (int id : {kIdPresentCurrent, kIdPresentVoltage, kIdMaxCurrent, kIdMaxVoltage, kIdPower})
            EXPECT_EQ(data.IsControlEnabled(id), id == kIdPresentVoltage ? c.presentVoltage >= 0
                                                 : id == kIdMaxCurrent   ? c.maxCurrent >= 0
                                                 : id == kIdMaxVoltage   ? c.maxVoltage >= 0
                                                 : id == kIdPower        ? c.power >= 0
                                                                         : false)
                << "field " << id;
        ASSERT_FALSE(data.Validate(texts));
        data.StoreTo(e);
        if (c.presentVoltage >= 0)
            expected[CCircuitObj::kPresentVoltage] = c.presentVoltage;
        if (c.maxCurrent >= 0) {
            expected[CCircuitObj::kMaxCurrent] = c.maxCurrent;
            expected[CCircuitObj::kMaxCurrentHundredths] = 100 * c.maxCurrent;
        }
        if (c.maxVoltage >= 0)
            expected[CCircuitObj::kMaxVoltage] = c.maxVoltage;
        if (c.power >= 0)
            expected[CCircuitObj::kPower] = c.power;
        EXPECT_EQ(e.Values(), expected);
    }
}

// The timer, counter and general setting dialogs open every field: confirmed as shown, every stored
// value is as it was, the trip point of an earlier build's record too.
TEST(ElementSettingData, NamingAnElementChangesNoOtherStoredValue)
{
    for (std::int32_t category : {kCatTimer, kCatCounter, kCatSpecialRelay}) {
        SCOPED_TRACE("category " + std::to_string(category));
        KeptValuesElement e(category);
        e.SetSetValue(30); // within the dialog's 0 to 10000
        const StoredValues before = e.Values();
        CElementSettingData data;
        data.LoadSettings(e, nullptr);
        CDialogTexts texts = data.GetTexts();
        texts[kIdName] = "T1";
        ASSERT_FALSE(data.Validate(texts));
        data.StoreSettings(e);
        EXPECT_EQ(e.GetName(), "T1");
        EXPECT_EQ(e.Values(), before);
    }
}
