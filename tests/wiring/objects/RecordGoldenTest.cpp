// Byte images of every record kind, written field by field from the record tables, against what the
// objects store and read. Each image uses distinct values so that two fields in swapped order
// cannot pass; the label records (name, current, voltage) and the label-created flags (name,
// voltage, current) have different orders in the file and are checked separately.
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CObjInfo.h"
#include "wiring/objects/CRectObj.h"
#include "wiring/objects/CTreeManager.h"

#include "tests/support/QtTestApp.h"
#include "WiringTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace wiringtest;

namespace {

// The defaults are those of a new CObjInfo: a test compares the record of an untouched object with
// InfoRecord({}), so a change here must follow a change there.
struct InfoFields {
    float maxCurrent = 100.0f, maxVoltage = 250.0f;
    std::string name;
    std::int32_t showCurrent = 0, showVoltage = 0, showName = 1, hide = 1;
    float presentCurrent = 0.0f, presentVoltage = 0.0f, power = 10.0f, setValue = 0.0f;
    // The first and last of 20 reserved values; the 18 between them are written as zeros.
    std::int32_t reserved0 = 0, reserved19 = 0;
};

// The order of the calls is the order in the file, so moving one changes the expected format and
// not just the style.
Rec InfoRecord(const InfoFields& f)
{
    Rec r;
    r.f32(f.maxCurrent)
        .f32(f.maxVoltage)
        .str(f.name)
        .i32(f.showCurrent)
        .i32(f.showVoltage)
        .i32(f.showName)
        .i32(f.hide)
        .f32(f.presentCurrent)
        .f32(f.presentVoltage)
        .f32(f.power)
        .f32(f.setValue)
        .i32(f.reserved0)
        .zeros(18)
        .i32(f.reserved19);
    return r;
}

// The picture and information parts are finished records, while the labels are borrowed pointers:
// what they point to must live until ObjRecord has run. A null label is written as an absent one.
struct ObjFields {
    std::int32_t group = 0, simulating = 0;
    std::string uniqueName;
    double serial = 0.0;
    Rec picture = PictureRecord("", {}, 0, {}, 0);
    Rec info = InfoRecord({});
    const Rec* nameLabel = nullptr;
    const Rec* currentLabel = nullptr;
    const Rec* voltageLabel = nullptr;
    std::int32_t effect = 0, nameCreated = 0, voltageCreated = 0, currentCreated = 0;
    std::int32_t placing = 0, lock = 0, bend = 0, reserved0 = 0, reserved16 = 0;
};

// Each label is a flag, followed by its record only when the flag is 1, so a present label shifts
// all that comes after it. The reserved values at the end are 17: the first, 15 zeros and the
// last.
Rec ObjRecord(const ObjFields& f)
{
    Rec r;
    r.i32(f.group).i32(f.simulating).str(f.uniqueName).f64(f.serial).rec(f.picture).rec(f.info);
    for (const Rec* label : {f.nameLabel, f.currentLabel, f.voltageLabel}) {
        r.i32(label ? 1 : 0);
        if (label)
            r.rec(*label);
    }
    r.i32(f.effect)
        .i32(f.nameCreated)
        .i32(f.voltageCreated)
        .i32(f.currentCreated)
        .i32(f.placing)
        .i32(f.lock)
        .i32(f.bend)
        .i32(f.reserved0)
        .zeros(15)
        .i32(f.reserved16);
    return r;
}

// A shape's record is the complete object record followed by six integers. FontRecord wraps this
// one in the same way, so a change in ObjRecord reaches the shape and text images too.
Rec RectRecord(const Rec& obj, COLORREF brush, std::int32_t brushStyle, COLORREF pen, std::int32_t penStyle,
               std::int32_t penWidth, std::int32_t shape)
{
    return Rec()
        .rec(obj)
        .i32(std::int32_t(brush))
        .i32(brushStyle)
        .i32(std::int32_t(pen))
        .i32(penStyle)
        .i32(penWidth)
        .i32(shape);
}

// text and face are views and own nothing, so the characters must outlive the call of FontRecord.
// Both hold the code page bytes as they stand in the file, not UTF-8.
struct FontFields {
    COLORREF textColour = 0;
    std::int32_t attribute = 8;
    std::string_view text;
    std::int32_t visible = 1, offsetX = 0, offsetY = 0;
    double ownerSerial = 0.0;
    std::int32_t labelType = 32889, height = 16, width = 8, escapement = 0, orientation = 0, weight = 400;
    // In order: italic, underline, strike-out, character set, output precision, clip precision,
    // quality, pitch and family.
    std::uint8_t bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0x31};
    std::string_view face = "\xB1\xBC\xB8\xB2\xC3\xBC"; // 굴림체
};

// The eight font bytes are written singly, with no length before them, and the face name closes
// the record.
Rec FontRecord(const Rec& rect, const FontFields& f)
{
    Rec r;
    r.rec(rect)
        .i32(std::int32_t(f.textColour))
        .i32(f.attribute)
        .str(f.text)
        .i32(f.visible)
        .i32(f.offsetX)
        .i32(f.offsetY)
        .f64(f.ownerSerial)
        .i32(f.labelType)
        .i32(f.height)
        .i32(f.width)
        .i32(f.escapement)
        .i32(f.orientation)
        .i32(f.weight);
    for (std::uint8_t b : f.bytes)
        r.u8(b);
    return r.str(f.face);
}

// The record of a label made by its owner: a default shape part with the label's own serial.
// A label's record; placedByLayout is the first reserved value (1: the layout places it).
Rec MadeLabelRecord(double serial, CRect placement, const FontFields& font, std::int32_t placedByLayout = 0)
{
    // Two serials are involved: this one is the label's own, and the one of the object it belongs
    // to is font.ownerSerial.
    ObjFields o;
    o.serial = serial;
    o.reserved0 = placedByLayout;
    o.picture = PictureRecord("", {}, 0, placement, 0);
    // The brush, pen and shape values are what an untouched label stores; the test of made labels
    // compares them with real ones.
    return FontRecord(RectRecord(ObjRecord(o), 0xFFFFFF, 0, 0, 0, 1, 33016), font);
}

// ---- The images ----

InfoFields DistinctInfo()
{
    // The fractions are exact in binary, so they survive the way from double to the 32-bit float
    // of the file and back and can be compared for equality. A value such as 0.1 would not. The
    // show values 3, 5 and 7 are no plain flags, so an exchange between them is seen.
    InfoFields f;
    f.maxCurrent = 1.5f;
    f.maxVoltage = 2.5f;
    f.name = "L1";
    f.showCurrent = 3;
    f.showVoltage = 5;
    f.showName = 7;
    f.hide = 0;
    f.presentCurrent = 0.25f;
    f.presentVoltage = 220.0f;
    f.power = 60.0f;
    f.setValue = 3.0f;
    f.reserved0 = 11;
    f.reserved19 = 19;
    return f;
}

// The effect is a parameter because it is the one field that does not survive a load and store: a
// test reads 77 and expects the otherwise identical image with 0.
ObjFields DistinctObj(std::int32_t effect)
{
    ObjFields f;
    f.group = 1;
    f.simulating = 2;
    f.uniqueName = "Lamp_4";
    f.serial = 42.0;
    // In order: file name, previous rectangle, extra value, object rectangle, angle.
    f.picture = PictureRecord("lamp.kgb", {1, 2, 3, 4}, 9, {10, 20, 110, 220}, 90);
    InfoFields info;
    info.name = "Lamp_4";
    f.info = InfoRecord(info);
    f.effect = effect;
    // Written as 1, 0, 1 in the file's order name, voltage, current. Read in the order of the
    // label records, voltage and current would change places and the checks would fail.
    f.nameCreated = 1;
    f.voltageCreated = 0;
    f.currentCreated = 1;
    f.placing = 1;
    f.lock = 1;
    f.bend = 1;
    f.reserved0 = 5;
    f.reserved16 = 6;
    return f;
}

// Each of the six shape values differs from the others, and the colours differ in each byte, so a
// swapped byte order shows as well.
Rec DistinctRect()
{
    ObjFields o;
    o.serial = 7.0;
    o.picture = PictureRecord("", {}, 0, {5, 5, 105, 55}, 0);
    return RectRecord(ObjRecord(o), 0x112233, 2, 0x445566, 3, 4, 33024);
}

// No character occurs twice, so the place of a cut can be read from the result: 31 bytes end in
// "01234".
constexpr std::string_view kLongFace = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"; // 40 bytes

// The face is a parameter so that the same record can be built with the long name for reading and
// with the cut name as the expected output.
Rec DistinctFont(std::string_view face)
{
    ObjFields o;
    o.serial = 8.0;
    o.picture = PictureRecord("", {}, 0, {300, 400, 356, 420}, 0);
    FontFields f;
    f.textColour = 0xAABBCC;
    f.attribute = 9;
    f.text = "\xC0\xFC\xBF\xF8 L1"; // 전원 L1
    f.visible = 0;
    f.offsetX = -60;
    f.offsetY = 30;
    // Differs from the label's own serial 8, so that a mix-up of the two is noticed.
    f.ownerSerial = 12.0;
    f.labelType = 1;
    f.height = 20;
    f.width = 10;
    f.escapement = 1;
    f.orientation = 2;
    f.weight = 700;
    const std::uint8_t bytes[8] = {1, 0, 1, 129, 3, 2, 1, 0x31};
    std::copy(std::begin(bytes), std::end(bytes), f.bytes);
    f.face = face;
    return FontRecord(RectRecord(ObjRecord(o), 0xFFFFFF, 0, 0, 0, 1, 33016), f);
}

} // namespace

// Checks both directions against the same image: the setters and the store first, then a load into
// a fresh object. A store and load that shared the same wrong order would agree with each other
// but not with the image.
TEST(InfoRecord, StoresAndReadsEveryFieldInRecordOrder)
{
    ContextScope scope;
    CObjInfo info;
    info.SetMaxCurrent(1.5);
    info.SetMaxVoltage(2.5);
    info.SetName("L1");
    info.SetShowCurrent(3);
    info.SetShowVoltage(5);
    info.SetShowName(7);
    info.SetHideInternalCircuit(0);
    info.SetPresentCurrent(0.25);
    info.SetPresentVoltage(220.0);
    info.SetPower(60.0);
    info.SetSetValue(3.0);
    info.SetReserved(0, 11);
    info.SetReserved(19, 19);
    const Bytes golden = InfoRecord(DistinctInfo()).bytes();
    EXPECT_EQ(Store(info), golden);

    CObjInfo back;
    Load(back, golden);
    EXPECT_EQ(back.GetShowCurrent(), 3);
    EXPECT_EQ(back.GetShowVoltage(), 5);
    EXPECT_EQ(back.GetShowName(), 7);
    EXPECT_EQ(back.GetMaxVoltage(), 2.5);
    EXPECT_EQ(back.GetSetValue(), 3.0);
    // Covers the fields that have no check of their own above, as far as the comparison operator
    // looks at them.
    EXPECT_TRUE(back == info);
}

TEST(InfoRecord, NewRecordHasTheDefaultRatingsAndShowsOnlyTheName)
{
    CObjInfo info;
    EXPECT_EQ(Store(info), InfoRecord({}).bytes());
    EXPECT_EQ(info.GetShowName(), 1);
    EXPECT_EQ(info.GetShowCurrent(), 0);
    EXPECT_EQ(info.GetShowVoltage(), 0);
    EXPECT_EQ(info.IsInternalCircuitHidden(), 1);
    EXPECT_EQ(info.GetMaxCurrent(), 100.0);
    EXPECT_EQ(info.GetMaxVoltage(), 250.0);
    EXPECT_EQ(info.GetPower(), 10.0);
}

// Loads an image with handle 77 and checks the fields through the getters, then stores the object
// again. The final comparison also proves that the remaining fields pass through unchanged.
TEST(ObjRecord, ReadsCreatedFlagsInTheirOwnOrderAndDropsTheStoredSoundHandle)
{
    ContextScope scope;
    CObj obj;
    Load(obj, ObjRecord(DistinctObj(77)).bytes());
    EXPECT_EQ(obj.IsGroup(), 1);
    EXPECT_EQ(obj.IsSimulating(), 2);
    EXPECT_EQ(obj.GetName(), "Lamp_4");
    EXPECT_EQ(obj.GetSerial(), 42.0);
    EXPECT_EQ(obj.GetImage().GetFileName(), "lamp.kgb");
    EXPECT_EQ(obj.GetPrevRect(), CRect(1, 2, 3, 4));
    EXPECT_EQ(obj.GetImage().GetExtra(), 9);
    EXPECT_EQ(obj.GetObjRect(), CRect(10, 20, 110, 220));
    EXPECT_EQ(obj.GetAngle(), 90);
    EXPECT_EQ(obj.Info().GetName(), "Lamp_4");
    EXPECT_EQ(obj.IsNameLabelCreated(), 1);
    EXPECT_EQ(obj.IsVoltageLabelCreated(), 0);
    EXPECT_EQ(obj.IsCurrentLabelCreated(), 1);
    EXPECT_EQ(obj.IsPlacing(), 1);
    EXPECT_EQ(obj.IsLocked(), 1);
    EXPECT_EQ(obj.GetBend(), 1);
    EXPECT_EQ(obj.GetReserved(0), 5);
    EXPECT_EQ(obj.GetReserved(16), 6);
    // A handle of another run names no sound of this one.
    EXPECT_EQ(obj.GetEffectHandle(), 0);
    EXPECT_EQ(Store(obj), ObjRecord(DistinctObj(0)).bytes());
}

TEST(ObjRecord, WritesNoSoundHandleSoASavedDrawingHoldsNothingOfTheSoundsItsRunMade)
{
    ContextScope scope;
    CObj obj;
    Load(obj, ObjRecord(DistinctObj(0)).bytes());
    // Must stop the test on failure: without a handle other than 0 the comparison below would pass
    // without proving anything.
    ASSERT_EQ(obj.PlayEffect(3), 101);
    EXPECT_EQ(Store(obj), ObjRecord(DistinctObj(0)).bytes());
    // The handle still names the sound for this run.
    EXPECT_EQ(obj.GetEffectHandle(), 101);
}

// Builds the expected image by hand from three label records and the owner's record, compares it
// with what a real object with labels stores, then loads it into a fresh object.
TEST(ObjRecord, WritesMadeLabelsNameCurrentVoltageAndReadsThemAway)
{
    EnsureQtApplication();
    ContextScope scope;
    FakeDocument doc;
    CObj obj; // serial 1; its labels take 2, 3 and 4
    // The label positions below follow from this rectangle: left 100 and top 200, to which each
    // label's offset is added.
    obj.MoveTo(CRect(100, 200, 160, 240), 0);
    obj.SetUniqueName("Lamp");
    // As the drawing's label layout makes them, at their types' offsets.
    CTreeManager::MakeLabelsOf(obj, [&doc](std::unique_ptr<CObj> label) { doc.AddRootObject(std::move(label)); });
    // The document now owns the labels, while obj still reaches them when it is stored, so doc has
    // to outlive that call.
    ASSERT_EQ(doc.m_roots.size(), 3u);

    FontFields name;
    // The unique name "Lamp" becomes "Lamp_0", and the same text is expected in the label, the
    // object and its information record.
    name.text = "Lamp_0";
    name.visible = 1;
    name.offsetX = 0;
    name.offsetY = -30;
    name.ownerSerial = 1.0;
    name.labelType = 0;
    FontFields current;
    current.text = "0A";
    current.visible = 0;
    current.offsetX = -60;
    current.offsetY = 30;
    current.ownerSerial = 1.0;
    current.labelType = 1;
    // Starts as a copy, so the two hidden labels differ just in text, vertical offset and type.
    FontFields voltage = current;
    voltage.text = "0V";
    voltage.offsetY = 60;
    voltage.labelType = 2;
    // The name label stands 30 above the owner, 6 bytes x 8 wide and 16 high; the hidden labels are
    // parked, which the page bounds hold at (-9990, -9990). Each is marked for the layout to place.
    const Rec nameRec = MadeLabelRecord(2.0, {100, 170, 148, 186}, name, 1);
    // The text "0A" has 2 bytes, so the parked label is 2 x 8 = 16 wide and 16 high: -9990 + 16 =
    // -9974.
    const Rec currentRec = MadeLabelRecord(3.0, {-9990, -9990, -9974, -9974}, current, 1);
    const Rec voltageRec = MadeLabelRecord(4.0, {-9990, -9990, -9974, -9974}, voltage, 1);
    ObjFields f;
    f.uniqueName = "Lamp_0";
    f.serial = 1.0;
    f.picture = PictureRecord("", {}, 0, {100, 200, 160, 240}, 0);
    InfoFields info;
    info.name = "Lamp_0";
    f.info = InfoRecord(info);
    // The records are named locals because ObjFields keeps only their addresses until ObjRecord
    // runs.
    f.nameLabel = &nameRec;
    f.currentLabel = &currentRec;
    f.voltageLabel = &voltageRec;
    f.nameCreated = f.voltageCreated = f.currentCreated = 1;
    const Bytes golden = ObjRecord(f).bytes();
    EXPECT_EQ(Store(obj), golden);

    // The label records are read, which moves past them to the fields behind, but no label is
    // kept. The created flags do stay, so an object can say 1 here and still have no label.
    CObj back;
    Load(back, golden);
    EXPECT_EQ(back.GetNameLabel(), nullptr);
    EXPECT_EQ(back.GetCurrentLabel(), nullptr);
    EXPECT_EQ(back.GetVoltageLabel(), nullptr);
    EXPECT_EQ(back.IsNameLabelCreated(), 1);
}

TEST(ObjRecord, LabelFlagOtherThanZeroOrOneIsAFormatError)
{
    ContextScope scope;
    ObjFields f;
    Bytes bytes = ObjRecord(f).bytes();
    // The name label's flag follows the picture and information records.
    const std::size_t at =
        4 + 4 + 1 + 8 + PictureRecord("", {}, 0, {}, 0).bytes().size() + InfoRecord({}).bytes().size();
    // The offset is 4 for the group, 4 for simulating, 1 for the length of the empty name and 8
    // for the serial, plus the two nested records. It must follow any change in ObjRecord before
    // the labels. The flag was 0, and a 2 in its first byte makes it neither 0 nor 1.
    bytes[at] = 2;
    CObj obj;
    CArchive ar(bytes);
    EXPECT_THROW(obj.Serialize(ar), CArchiveException);
}

TEST(ObjRecord, GroupFlagOtherThanZeroOrOneIsAFormatErrorWithoutAMessage)
{
    // Such an object was drawn as nothing yet could be clicked, and each copy told the user about
    // the value again.
    for (std::int32_t group : {2, -1, INT_MIN, INT_MAX}) {
        // A new scope for each value, so that a message caused by an earlier value cannot be
        // counted against this one.
        ContextScope scope;
        ObjFields f;
        f.group = group;
        CObj obj;
        CArchive ar(ObjRecord(f).bytes());
        EXPECT_THROW(obj.Serialize(ar), CArchiveException) << group;
        EXPECT_TRUE(scope.host.m_messages.empty()) << group;
    }
    // The counterpart: both valid values must still load, so a check that refuses everything would
    // fail here.
    for (std::int32_t group : {0, 1}) {
        ContextScope scope;
        ObjFields f;
        f.group = group;
        CObj obj;
        Load(obj, ObjRecord(f).bytes());
        EXPECT_EQ(obj.IsGroup(), group);
    }
}

TEST(ObjRecord, LabelInsideALabelsRecordIsAFormatError)
{
    ContextScope scope;
    // A label's record claiming a label of its own: files never hold this, and nesting it deeply
    // would exhaust the stack.
    ObjFields inner;
    const Rec innermost = MadeLabelRecord(5.0, {}, FontFields{});
    inner.nameLabel = &innermost;
    // Put together by hand because MadeLabelRecord offers no way to give the label a label. The
    // chain is outer, nested, innermost; the error must come at the second step.
    const Rec nested = FontRecord(RectRecord(ObjRecord(inner), 0xFFFFFF, 0, 0, 0, 1, 33016), FontFields{});
    ObjFields outer;
    outer.nameLabel = &nested;
    CObj obj;
    CArchive ar(ObjRecord(outer).bytes());
    EXPECT_THROW(obj.Serialize(ar), CArchiveException);
}

// Reads the image first and stores the same object again, so the store is checked with values that
// the getters have already confirmed.
TEST(RectRecord, StoresAndReadsShapePenAndBrush)
{
    ContextScope scope;
    const Bytes golden = DistinctRect().bytes();
    CRectObj shape;
    Load(shape, golden);
    EXPECT_EQ(shape.GetBrushColor(), 0x112233u);
    EXPECT_EQ(shape.GetBrushStyle(), 2);
    EXPECT_EQ(shape.GetPenColor(), 0x445566u);
    EXPECT_EQ(shape.GetPenStyle(), 3);
    EXPECT_EQ(shape.GetPenWidth(), 4);
    EXPECT_EQ(shape.GetShape(), 33024);
    EXPECT_EQ(shape.GetObjRect(), CRect(5, 5, 105, 55));
    EXPECT_EQ(Store(shape), golden);
}

// The image holds a 40-byte face name and code page text. The getters give the text as UTF-8 and
// the name cut to 31 bytes.
TEST(FontRecord, ReadsCodePageTextAndCutsALongFaceNameTo31Bytes)
{
    ContextScope scope;
    CObjFont text;
    Load(text, DistinctFont(kLongFace).bytes());
    EXPECT_EQ(text.GetText(), "전원 L1");
    EXPECT_EQ(text.GetTextColor(), 0xAABBCCu);
    EXPECT_EQ(text.GetAttribute(), 9);
    EXPECT_EQ(text.IsVisible(), 0);
    EXPECT_EQ(text.GetOffset(), CPoint(-60, 30));
    // For a label this is the serial of its owner, 12, and not its own 8. The 8 is still kept, as
    // the stored bytes at the end show.
    EXPECT_EQ(text.GetSerial(), 12.0);
    EXPECT_EQ(text.GetLabelType(), 1);
    const CLogFont lf = text.GetLogFont();
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWidth, 10);
    EXPECT_EQ(lf.lfEscapement, 1);
    EXPECT_EQ(lf.lfOrientation, 2);
    EXPECT_EQ(lf.lfWeight, 700);
    // From here on the checks follow the eight single bytes in their file order.
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfStrikeOut, 1);
    EXPECT_EQ(lf.lfCharSet, 129);
    EXPECT_EQ(lf.lfOutPrecision, 3);
    EXPECT_EQ(lf.lfClipPrecision, 2);
    EXPECT_EQ(lf.lfQuality, 1);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x31);
    EXPECT_EQ(lf.lfFaceName, kLongFace.substr(0, 31));
    // The output is not the input: the name was cut on reading, so the stored record is shorter by
    // the 9 bytes dropped.
    EXPECT_EQ(Store(text), DistinctFont(kLongFace.substr(0, 31)).bytes());
}

TEST(FontRecord, OffsetBeyondAnyDistanceOnThePageIsAFormatError)
{
    // Such an offset carried the label out of the integer range when its owner moved.
    ContextScope scope;
    // The third value ties the limit to the page bounds: an offset can be refused long before it
    // reaches the limits of the integer type.
    for (std::int32_t offset : {INT_MAX, INT_MIN, 2 * CImageProcessing::kReadMaxX}) {
        // One axis is out of range while the other stays 0, so a check that covers a single axis
        // is not enough.
        for (bool alongX : {true, false}) {
            FontFields f;
            (alongX ? f.offsetX : f.offsetY) = offset;
            CObjFont text;
            CArchive ar(MadeLabelRecord(2.0, {}, f).bytes());
            EXPECT_THROW(text.Serialize(ar), CArchiveException) << offset << (alongX ? " x" : " y");
        }
    }
}

TEST(FontRecord, FaceNameIsCutBetweenCharacters)
{
    struct Case {
        std::string face;
        std::string kept;
    };
    // The limit counts code page bytes, although the strings here are UTF-8. A Hangul syllable
    // takes 2 bytes in the code page and 3 in UTF-8, so 15 of them (30 bytes) fit, and with a
    // leading "a" they fill the 31 exactly.
    const Case cases[] = {
        {"굴림체", "굴림체"},
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(32, 'a'), std::string(31, 'a')},
        // 16 Hangul syllables are 32 bytes: the 16th would straddle the limit.
        {"가나다라마바사아자차카타파하가나", "가나다라마바사아자차카타파하가"},
        {"a가나다라마바사아자차카타파하가나", "a가나다라마바사아자차카타파하가"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundFaceName(c.face), c.kept) << c.face;
}

// Cuts each image at every length below its full size, 0 included, and expects an archive error
// each time. Even the loss of the last byte must be noticed, so the trailing reserved values have
// to be read too.
TEST(RecordTruncation, EveryCutOfEveryRecordIsAnArchiveError)
{
    ContextScope scope;
    struct Image {
        const char* name;
        Bytes bytes;
        std::function<std::unique_ptr<CObject>()> make;
    };
    const Rec label = MadeLabelRecord(2.0, {1, 2, 3, 4}, FontFields{});
    // With a label inside, the cuts also fall within a nested record.
    ObjFields withLabel = DistinctObj(0);
    withLabel.currentLabel = &label;
    const Image images[] = {
        {"information", InfoRecord(DistinctInfo()).bytes(), [] { return std::make_unique<CObjInfo>(); }},
        {"object", ObjRecord(withLabel).bytes(), [] { return std::make_unique<CObj>(); }},
        {"shape", DistinctRect().bytes(), [] { return std::make_unique<CRectObj>(); }},
        {"text", DistinctFont(kLongFace).bytes(), [] { return std::make_unique<CObjFont>(); }},
    };
    for (const Image& image : images) {
        for (std::size_t cut = 0; cut < image.bytes.size(); ++cut) {
            // A fresh object for each cut, so that nothing left by a partly finished load affects
            // the next one.
            std::unique_ptr<CObject> obj = image.make();
            CArchive ar(Bytes(image.bytes.begin(), image.bytes.begin() + cut));
            EXPECT_THROW(obj->Serialize(ar), CArchiveException) << image.name << " cut at " << cut;
        }
        // The uncut image must load; otherwise the errors above could come from a bad image and
        // not from the missing bytes.
        std::unique_ptr<CObject> whole = image.make();
        EXPECT_NO_THROW(Load(*whole, image.bytes)) << image.name;
    }
}
