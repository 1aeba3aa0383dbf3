// The object base: serial numbers and unique names, flags, sound effects, copying, and where its
// three labels stand, are hidden and follow their owner.
#include "wiring/objects/CObj.h"
#include "wiring/objects/CObjFont.h"
#include "wiring/objects/CTreeManager.h"

#include "tests/support/CRecordingPaintDevice.h"
#include "tests/support/QtTestApp.h"
#include "WiringTestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <climits>

using namespace wiringtest;

// Checks the object base through its public calls, with each test building its own context so that
// serials, name counts and the fake host start afresh. Plain objects come first: numbering, flags,
// sounds, copying, angles and hit tests. The label tests then share a fixture in which labels are
// made for an owner, handed to a document and painted into a recorder, so that places, texts and
// paint output can be compared. Labels must be made before the draw that shows them, and they keep
// an offset to their owner between draws. The last tests cover text objects alone, their size,
// starting font and copying.
TEST(Serials, CountFromOneAndLoadingRaisesThePastTheLargestRead)
{
    ContextScope scope;
    CObj first, second;
    EXPECT_EQ(first.GetSerial(), 1.0);
    EXPECT_EQ(second.GetSerial(), 2.0);
    second.CopyFrom(first);
    EXPECT_EQ(second.GetSerial(), 2.0);

    // A drawing read later holds serial 40; a new object must not take it, or a label would find
    // two owners when the drawing is read again.
    CObj stored;
    // The name becomes "X_0", three characters, which fixes where the serial lies in the bytes
    // patched below.
    stored.SetUniqueName("X");
    CArchive out;
    stored.Serialize(out);
    Bytes bytes = out.TakeBuffer();
    const double forty = 40.0;
    // Two 4-byte integers, one length byte and three name characters put the serial at byte 12. A
    // longer name would shift it, and the patch would then hit other data.
    std::memcpy(&bytes[4 + 4 + 1 + 3], &forty, 8); // after group, simulating and the name "X_0"
    CObj loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetSerial(), 40.0);
    // Loading 40 moves the shared counter on, so this object gets 41 although only a few were made
    // before it.
    CObj later;
    EXPECT_EQ(later.GetSerial(), 41.0);

    CSerialCounter counter;
    // A fraction never leads to a serial already passed: after 2.5 the next one is 4, a whole
    // number.
    counter.RaisePast(2.5);
    EXPECT_EQ(counter.Next(), 4.0);
    // Neither a value that is no number, nor one too large to count on from, nor one already
    // passed may move the counter, so it goes from 4 to 5.
    counter.RaisePast(std::nan(""));
    counter.RaisePast(1e300);
    counter.RaisePast(1.0);
    EXPECT_EQ(counter.Next(), 5.0);
}

// The count belongs to the context and to the base name, not to a drawing: a fourth object with
// the first base gets 3, while another base starts at 0.
TEST(UniqueNames, CountPerBaseForTheWholeRun)
{
    ContextScope scope;
    CObj a, b, c, other, d;
    a.SetUniqueName("벨");
    b.SetUniqueName("벨");
    c.SetUniqueName("벨");
    other.SetUniqueName("부저");
    d.SetUniqueName("벨"); // another drawing of the same run
    EXPECT_EQ(a.GetName(), "벨_0");
    EXPECT_EQ(b.GetName(), "벨_1");
    EXPECT_EQ(c.GetName(), "벨_2");
    EXPECT_EQ(other.GetName(), "부저_0");
    EXPECT_EQ(d.GetName(), "벨_3");
    // The information record carries the same name as the object, so both must change together.
    EXPECT_EQ(d.Info().GetName(), "벨_3");
    ContextScope fresh; // a test's own context starts again
    CObj e;
    e.SetUniqueName("벨");
    EXPECT_EQ(e.GetName(), "벨_0");
}

// A value other than 0 or 1 leaves the flag as it was instead of being read as true. Only the
// group flag also tells the user, hence exactly one message after the refused 2.
TEST(ObjFlags, OnlyZeroAndOneAreKept)
{
    ContextScope scope;
    CObj obj;
    obj.SetLocked(2);
    EXPECT_EQ(obj.IsLocked(), 0);
    obj.SetLocked(1);
    EXPECT_EQ(obj.IsLocked(), 1);
    obj.SetBend(-1);
    EXPECT_EQ(obj.GetBend(), 0);
    obj.SetGroupFlag(1);
    obj.SetGroupFlag(2);
    EXPECT_EQ(obj.IsGroup(), 1);
    EXPECT_EQ(scope.host.m_messages, std::vector<std::string>{"그룹에 입력할 값이 잘못 되었습니다."});
}

// The fake host hands out handles from 101 upwards. The object remembers the last one, and
// starting sound 4 therefore stops handle 101 first.
TEST(ObjEffects, StopTheLastSoundBeforeStartingTheNext)
{
    ContextScope scope;
    CObj obj;
    EXPECT_EQ(obj.PlayEffect(3), 101);
    EXPECT_EQ(obj.PlayEffect(4), 102);
    EXPECT_EQ(scope.host.m_played, (std::vector<int>{3, 4}));
    EXPECT_EQ(scope.host.m_stopped, std::vector<std::int32_t>{101});
    // Stopping by hand also clears the remembered handle; otherwise the next effect would stop 102
    // a second time.
    obj.StopEffect(102);
    EXPECT_EQ(obj.GetEffectHandle(), 0);

    // A loaded object holds no handle, so its first effect stops nothing.
    obj.SetEffectHandle(0);
    EXPECT_EQ(obj.PlayEffect(6), 103);
    EXPECT_EQ(scope.host.m_stopped, std::vector<std::int32_t>({101, 102}));

    // Without a main window no sound starts: the result is 0 and the list of played sounds stays
    // at three.
    scope.host.m_bMainWindow = false;
    EXPECT_EQ(obj.PlayEffect(5), 0);
    EXPECT_EQ(scope.host.m_played.size(), 3u);
}

// Links point at objects belonging to the source's place in its tree, so a copy must start without
// them. Kind, group flag, placement and reserved values are carried over.
TEST(ObjCopy, LeavesTreeLinksLabelsNameAndSerialToTheCopy)
{
    ContextScope scope;
    CObj child, sibling, source;
    source.SetFirstChild(&child);
    source.SetNextSibling(&sibling);
    source.SetLinkWord(0, 7);
    source.SetKind(504);
    source.SetGroupFlag(1);
    source.SetUniqueName("G");
    source.SetReserved(3, 9);
    source.MoveTo(CRect(10, 10, 50, 50), 0);
    CObj copy;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetFirstChild(), nullptr);
    EXPECT_EQ(copy.GetNextSibling(), nullptr);
    EXPECT_EQ(copy.GetLinkWord(0), 0);
    EXPECT_EQ(copy.GetKind(), 504);
    EXPECT_EQ(copy.IsGroup(), 1);
    EXPECT_EQ(copy.GetReserved(3), 9);
    EXPECT_EQ(copy.GetObjRect(), CRect(10, 10, 50, 50));
    // The information record is copied whole, with the source's name in it, while the object's own
    // name stays empty until the copy is given one.
    EXPECT_EQ(copy.Info().GetName(), "G_0");
    EXPECT_EQ(copy.GetName(), "");
    EXPECT_EQ(copy.IsNameLabelCreated(), 0);
}

TEST(ObjAngle, KeepsAnglesWithinOneTurn)
{
    ContextScope scope;
    struct Case {
        int in;
        int out;
    };
    // A negative remainder is lifted by one turn: -361 leaves -1, which becomes 359. The integer
    // limits leave 127 and -128, the latter becoming 232, so the turn must be added after the
    // remainder is taken.
    const Case cases[] = {{0, 0},      {90, 90}, {450, 90},      {-90, 270},    {-360, 0},
                          {-361, 359}, {720, 0}, {INT_MAX, 127}, {INT_MIN, 232}};
    CObj obj;
    for (const Case& c : cases) {
        obj.SetAngle(c.in);
        EXPECT_EQ(obj.GetAngle(), c.out) << c.in;
    }
}

TEST(ObjHitTest, HitsInsideTheNormalisedPlacement)
{
    ContextScope scope;
    CObj obj;
    // The corners are given in reverse, so the tested area is 50 to 100 on both axes. The left
    // edge counts as inside and the right edge does not, which is why x = 100 misses.
    obj.MoveTo(CRect(100, 100, 50, 50), 0);
    EXPECT_EQ(obj.HitTest(60, 60, nullptr, nullptr, 0), 1);
    EXPECT_EQ(obj.HitTest(100, 60, nullptr, nullptr, 0), 0);
    EXPECT_EQ(obj.HitTest(40, 60, nullptr, nullptr, 0), 0);
}

namespace {
// The context is declared before the owner, so it exists when the owner takes its serial and is
// still there when the owner goes. The document outlives the owner too, and with it the labels it
// holds.
struct LabelFixture : ::testing::Test {
    LabelFixture()
    {
        EnsureQtApplication();
        view.m_pDoc = &doc;
        owner.MoveTo(CRect(100, 200, 160, 240), 0);
        owner.SetUniqueName("Lamp"); // "Lamp_0": 6 bytes
    }
    // The first half of the drawing's label layout for one object (its labels made once and added
    // to the document, their texts and places at their offsets), then the object drawn.
    void Draw() { LayOutAndDraw(owner, doc); }
    void LayOutAndDraw(CObj& object, FakeDocument& into)
    {
        // The document takes ownership of each label; the object keeps only plain pointers to
        // them.
        CTreeManager::MakeLabelsOf(object,
                                   [&into](std::unique_ptr<CObj> label) { into.AddRootObject(std::move(label)); });
        QPainter dc(&device);
        object.Draw(dc, &view);
    }
    CRect RectOf(CObjFont* label) const { return label->GetObjRect(); }
    ContextScope scope;
    FakeDocument doc;
    FakeView view;
    CRecordingPaintDevice device;
    CObj owner;
};
} // namespace

TEST_F(LabelFixture, ShownLabelsStandAtTheirTypesOffsets)
{
    owner.Info().SetShowCurrent(1);
    owner.Info().SetShowVoltage(1);
    owner.Info().SetPresentCurrent(2.4);
    owner.Info().SetPresentVoltage(219.6);
    Draw();
    ASSERT_EQ(doc.m_roots.size(), 3u);
    EXPECT_EQ(doc.m_roots[0].get(), owner.GetNameLabel());
    EXPECT_EQ(doc.m_roots[1].get(), owner.GetCurrentLabel());
    EXPECT_EQ(doc.m_roots[2].get(), owner.GetVoltageLabel());
    struct Case {
        CObjFont* label;
        CRect rect;
        const char* text;
    };
    const Case cases[] = {
        {owner.GetNameLabel(), {100, 170, 148, 186}, "Lamp_0"},
        {owner.GetCurrentLabel(), {40, 230, 56, 246}, "2A"},
        {owner.GetVoltageLabel(), {40, 260, 72, 276}, "220V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectOf(c.label), c.rect) << c.text;
        EXPECT_EQ(c.label->GetText(), c.text);
        // A label carries its owner's serial, the link by which the two are matched again after
        // loading.
        EXPECT_EQ(c.label->GetSerial(), owner.GetSerial());
    }
    EXPECT_EQ(device.AllText(), QString("Lamp_02A220V"));
    // Drawing again makes no second set of labels.
    Draw();
    EXPECT_EQ(doc.m_roots.size(), 3u);
}

TEST_F(LabelFixture, HiddenLabelIsParkedAndComesBackAtItsLastOffset)
{
    owner.Info().SetShowCurrent(1);
    Draw();
    CObjFont* current = owner.GetCurrentLabel();
    EXPECT_EQ(RectOf(current).TopLeft(), CPoint(40, 230));
    // Hiding moves the label far off the drawing instead of deleting it, so the pointer taken
    // above stays good.
    owner.Info().SetShowCurrent(0);
    Draw();
    EXPECT_EQ(current->IsVisible(), 0);
    EXPECT_LT(RectOf(current).left, -1000);
    EXPECT_LT(RectOf(current).top, -1000);
    owner.MoveTo(CRect(300, 300, 360, 340), 0);
    owner.Info().SetShowCurrent(1);
    Draw();
    // The offset (-60, 30) outlives the parking and is applied to the owner's new corner (300,
    // 300).
    EXPECT_EQ(RectOf(current).TopLeft(), CPoint(240, 330));
}

TEST_F(LabelFixture, DraggedLabelKeepsItsPlaceAndFollowsItsOwner)
{
    Draw();
    CObjFont* name = owner.GetNameLabel();
    name->MoveTo(CRect(180, 250, 0, 0), 0); // the user drags it below and right of the owner
    // Another layout pass must accept the dragged place as the new offset, (180 - 100, 250 - 200),
    // and not pull the label back to its default.
    Draw();
    EXPECT_EQ(RectOf(name).TopLeft(), CPoint(180, 250));
    EXPECT_EQ(name->GetOffset(), CPoint(80, 50));
    owner.MoveTo(CRect(0, 0, 60, 40), 0);
    EXPECT_EQ(RectOf(name).TopLeft(), CPoint(80, 50));
    // Keeping offsets moves by the stored offset even when the label stood elsewhere.
    name->MoveTo(CRect(5, 5, 0, 0), 0);
    // With the flag set, the stored (80, 50) is added to the new corner (10, 10). Carrying the
    // label along from (5, 5) would end at (15, 15) instead.
    owner.MoveTo(CRect(10, 10, 70, 50), 1);
    EXPECT_EQ(RectOf(name).TopLeft(), CPoint(90, 60));
}

namespace {
// An object with class information of its own, as the wire has: it fails the class test for CObj.
class NotAnObjKind : public CObj {
    DECLARE_DYNAMIC(NotAnObjKind)
};
// Naming CObject as the base leaves CObj out of the runtime class chain, although the C++ class
// derives from it. IsKindOf for CObj therefore fails here.
IMPLEMENT_DYNAMIC(NotAnObjKind, CObject)
} // namespace

TEST_F(LabelFixture, ObjectFailingTheClassTestMakesItsLabelsButNeverShowsThem)
{
    NotAnObjKind other;
    other.MoveTo(CRect(100, 200, 160, 240), 0);
    other.Info().SetName("W");
    LayOutAndDraw(other, doc);
    ASSERT_EQ(doc.m_roots.size(), 3u);
    EXPECT_TRUE(device.AllText().isEmpty());
    EXPECT_EQ(other.GetNameLabel()->GetText(), "W");
}

TEST_F(LabelFixture, NoViewOrGroupDrawsNothingAndMakesNoLabels)
{
    // Draw is called directly, without the step that makes labels, so the empty document also
    // proves that painting adds none by itself.
    QPainter dc(&device);
    owner.Draw(dc, nullptr);
    owner.SetGroupFlag(1);
    owner.Draw(dc, &view);
    EXPECT_TRUE(doc.m_roots.empty());
    EXPECT_TRUE(device.Items().empty());
}

TEST_F(LabelFixture, LoadedObjectWhoseLabelsWereNotFoundShowsNone)
{
    // This marks the owner's labels as made, and the mark goes into the record without the labels
    // themselves. The loaded object then has the mark but no pointers, so it neither makes new
    // labels nor shows any.
    Draw();
    CArchive out;
    owner.Serialize(out);
    CObj loaded;
    Load(loaded, out.TakeBuffer());
    FakeDocument other;
    view.m_pDoc = &other;
    device.Clear();
    LayOutAndDraw(loaded, other);
    EXPECT_TRUE(other.m_roots.empty());
    EXPECT_TRUE(device.AllText().isEmpty());
}

TEST(TextObject, FreeTextHasSerialZeroAndSizeFollowsItsText)
{
    ContextScope scope;
    CObjFont text;
    EXPECT_EQ(text.GetSerial(), 0.0);
    EXPECT_EQ(text.GetKind(), 500);
    EXPECT_EQ(text.GetLabelType(), 32889);
    text.SetText("ABCDE");
    // Only the corner given counts; the extent comes from the text. Five letters of 8 give 40, and
    // two Hangul syllables of 16 give 32.
    text.MoveTo(CRect(10, 20, 0, 0), 0);
    EXPECT_EQ(text.GetObjRect(), CRect(10, 20, 50, 36));
    text.SetText("전원");
    text.MoveTo(CRect(10, 20, 0, 0), 0);
    EXPECT_EQ(text.GetObjRect(), CRect(10, 20, 42, 36));
    // Reading by class name makes a free text and asks nobody.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CObjFont)->CreateObject());
    EXPECT_TRUE(scope.host.m_asked.empty());
    // By runtime class a text is not a CObj, so code that filters on that class passes it over.
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(CObj)));
}

TEST(TextObject, TakesTheActiveViewsFontAndAsksForItsTextWhenTold)
{
    ContextScope scope;
    FakeView view;
    // The view must be active before the text is built, because the constructor reads its font and
    // colours then.
    scope.host.m_pActiveView = &view;
    scope.host.m_answer = "입력";
    // The second argument asks for the text, offering the third as a proposal; the answer replaces
    // it.
    CObjFont text(CObjFont::kFreeText, 1, "처음");
    EXPECT_EQ(scope.host.m_asked, std::vector<std::string>{"처음"});
    EXPECT_EQ(text.GetText(), "입력");
    const CLogFont lf = text.GetLogFont();
    EXPECT_EQ(lf.lfWidth, 10);
    EXPECT_EQ(lf.lfHeight, 20);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(text.GetTextColor(), 0xFF0000u);
    CRectObj shape;
    EXPECT_EQ(shape.GetPenStyle(), 2);
    EXPECT_EQ(shape.GetPenColor(), 0x0000FFu);
    EXPECT_EQ(shape.GetPenWidth(), 3);
    EXPECT_EQ(shape.GetBrushColor(), 0x00FF00u);
    EXPECT_EQ(shape.GetBrushStyle(), 0);
    EXPECT_EQ(shape.GetShape(), 33016);
    EXPECT_TRUE(shape.IsKindOf(RUNTIME_CLASS(CObj)));
}

TEST(TextObject, CopyTakesTheSourcesSerialAsOwnerButNotItsAttribute)
{
    ContextScope scope;
    CObj owner;
    CObjFont label(CObjFont::kVoltageLabel, 0, "12V");
    label.SetOwnerSerial(owner.GetSerial());
    CArchive out;
    label.Serialize(out);
    CObjFont copy;
    copy.CopyFrom(label);
    // Unlike a plain object, which keeps its own serial when copied into, a text takes the
    // source's, since for a label that number names the owner.
    EXPECT_EQ(copy.GetSerial(), owner.GetSerial());
    EXPECT_EQ(copy.GetText(), "12V");
    EXPECT_EQ(copy.GetOffset(), CPoint(-60, 60));
    EXPECT_EQ(copy.GetLabelType(), 2);
}
