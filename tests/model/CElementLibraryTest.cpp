/*
 * Exercises a library of electric elements from two sides: its byte format and its row list. The
 * file tests store a library, load the bytes into a fresh one and compare, then feed in cut or
 * altered bytes and expect false plus a message. The row tests add elements in order and look them
 * up by point, name or index. HitTest and FindByName share one selected index, which a miss
 * resets, so the order of calls within a test matters. Elements are handed over by unique_ptr, and
 * the library owns them from then on.
 */
#include "model/CElementLibrary.h"

#include "model/CDrawPlug.h"
#include "model/CDrawRect.h"
#include "platform/archive/CArchive.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// The i-th terminal is a 4 by 4 rectangle centred on (45, 90 * i), so the default two sit at (45,
// 0) and (45, 90). Tests on terminal positions and counts rely on this layout.
std::unique_ptr<CElectricObj> MakeElement(const std::string& name, int plugs = 2)
{
    auto e = std::make_unique<CElectricObj>();
    e->SetName(name);
    e->SetCategory(7);
    e->SetType(16);
    e->SetScript("return terminal ~ 1");
    e->AddPrimitive(CElectricObj::listState0, std::make_unique<CDrawRect>(CRect(30, 30, 60, 60)));
    e->AddPrimitive(CElectricObj::listState1, std::make_unique<CDrawRect>(CRect(30, 30, 60, 60)));
    for (int i = 0; i < plugs; ++i) {
        auto plug = std::make_unique<CDrawPlug>(CRect(43, 90 * i - 2, 47, 90 * i + 2));
        plug->SetShape(shapePlug);
        e->AddPrimitive(CElectricObj::listTerminals, std::move(plug));
    }
    return e;
}

// The two elements differ in name and in terminal count (2 and 3), so a loader that mixed them up
// would be noticed. The Hangul name takes the text through more than plain ASCII.
std::vector<std::uint8_t> TwoElementImage()
{
    CElementLibrary library;
    library.SetId(6);
    library.SetName("출력 코일");
    library.AddElement(MakeElement("MC"));
    library.AddElement(MakeElement("R", 3));
    return library.StoreToBytes();
}

} // namespace

TEST(ElementLibraryFile, EmptyLibraryIsIdNameAndZeroCount)
{
    CElementLibrary library;
    library.SetId(7);
    library.SetName("AB");
    // Four bytes of id with the low byte first, one length byte, the two letters, then a two-byte
    // element count of zero: nine bytes in all.
    const std::vector<std::uint8_t> expected = {7, 0, 0, 0, 2, 'A', 'B', 0, 0};
    EXPECT_EQ(library.StoreToBytes(), expected);

    CElementLibrary loaded;
    ASSERT_TRUE(loaded.LoadFromBytes(expected));
    EXPECT_EQ(loaded.GetId(), 7);
    EXPECT_EQ(loaded.GetName(), "AB");
    EXPECT_EQ(loaded.GetCount(), 0);
    EXPECT_EQ(loaded.HitTest(100, 45), CElementLibrary::nNoSelection);
}

TEST(ElementLibraryFile, ReadsBackWhatItStoredWithPortsBuilt)
{
    const auto bytes = TwoElementImage();
    CElementLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadFromBytes(bytes, &error)) << error;
    EXPECT_EQ(library.GetId(), 6);
    EXPECT_EQ(library.GetName(), "출력 코일");
    ASSERT_EQ(library.GetCount(), 2);
    EXPECT_EQ(library.GetAt(0)->GetName(), "MC");
    EXPECT_EQ(library.GetAt(0)->GetTerminalCount(), 2);
    EXPECT_EQ(library.GetAt(1)->GetTerminalCount(), 3);
    // The second plug's rectangle is (43, 88, 47, 92), and its centre (45, 90) is the expected
    // position.
    EXPECT_EQ(library.GetAt(0)->GetTerminal(1)->GetPosition(), CPoint(45, 90));
    EXPECT_EQ(library.StoreToBytes(), bytes);
}

TEST(ElementLibraryFile, ZeroByteFileIsAnEmptyLibraryWithoutAMessage)
{
    CElementLibrary library;
    // Loading must replace what the library held, so it starts with an element that has to be gone
    // afterwards, from the list and from hit testing alike.
    library.AddElement(MakeElement("old"));
    std::string error;
    EXPECT_TRUE(library.LoadFromBytes({}, &error));
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(library.GetCount(), 0);
    EXPECT_EQ(library.HitTest(60 + 45, 45), CElementLibrary::nNoSelection);
}

TEST(ElementLibraryFile, MissingFileGivesAMessage)
{
    CElementLibrary library;
    std::string error;
    EXPECT_FALSE(library.LoadFromFile("/nonexistent/zarvo/NOPE.LIB", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(library.GetCount(), 0);
}

// Cut after every byte: never a crash, always one message, and the elements completed before the
// cut stay.
TEST(ElementLibraryFile, TruncatedFileKeepsTheElementsReadSoFar)
{
    const auto bytes = TwoElementImage();
    CElementLibrary whole;
    ASSERT_TRUE(whole.LoadFromBytes(bytes));
    // Where the second element's record starts: the first element stored alone ends there.
    CElementLibrary first;
    first.SetId(6);
    first.SetName("출력 코일");
    first.AddElement(MakeElement("MC"));
    // Works as an offset into the two-element image because the count has a fixed width: storing
    // one element instead of two changes its value but not the length of what precedes the second
    // record.
    const std::size_t secondStarts = first.StoreToBytes().size();

    // Starts at 1 because zero bytes are a valid empty library, and stops short of the full size,
    // which loads. A cut exactly at secondStarts already holds the whole first element, so 1 is
    // expected from there on; the second always lacks at least its last byte.
    for (std::size_t n = 1; n < bytes.size(); ++n) {
        CElementLibrary library;
        std::string error;
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(library.LoadFromBytes(cut, &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
        EXPECT_EQ(library.GetCount(), n >= secondStarts ? 1 : 0) << n;
    }
}

TEST(ElementLibraryFile, DamagedFilesAreRefusedWithAMessage)
{
    const auto good = TwoElementImage();
    const std::size_t countAt = 4 + 1 + std::string("출력 코일").size() + 3; // after id and CP949 name
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int elementsKept;
    };
    std::vector<Case> cases;
    {
        auto b = good;
        b[countAt - 3] = 0x30; // the count claims more elements than follow
        cases.push_back({"count too large", b, 2});
    }
    {
        auto b = good;
        b[countAt - 3 + 2 + 4] = 'X'; // a letter of the class name "CElectricObj"
        cases.push_back({"unknown class", b, 0});
    }
    {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(countAt - 3));
        for (std::uint8_t v : {2, 0, 0x01, 0x80, 0x01, 0x80}) // two entries that are class references
            b.push_back(v);
        cases.push_back({"elements without records", b, 0});
    }
    cases.push_back({"noise", std::vector<std::uint8_t>(64, 0xFF), 0});
    for (const Case& c : cases) {
        CElementLibrary library;
        std::string error;
        EXPECT_FALSE(library.LoadFromBytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // An upper bound rather than an exact count: a refused file may keep fewer elements than
        // the limit, but not more.
        EXPECT_LE(library.GetCount(), c.elementsKept) << c.what;
    }
}

TEST(ElementLibraryRows, HitTestSelectsTheRowUnderThePoint)
{
    CElementLibrary library;
    library.AddElement(MakeElement("a"));
    library.AddElement(MakeElement("b"));
    // Row n is the symbol rectangle moved by (60, n × 90).
    EXPECT_EQ(library.HitTest(60 + 45, 90 + 45), 1);
    EXPECT_EQ(library.GetSelectedIndex(), 1);
    // The point is (10, 10) within row 0, outside the drawn 30 to 60 square, so the symbol
    // rectangle decides the hit and not the primitives.
    EXPECT_EQ(library.ElementFromPoint(60 + 10, 10), library.GetAt(0));
    EXPECT_EQ(library.GetSelectedIndex(), 1); // unchanged by ElementFromPoint

    // x = 10 lies left of the 60 unit shift of the rows. The miss also clears the selection left
    // by the earlier hit.
    EXPECT_EQ(library.HitTest(10, 45), CElementLibrary::nNoSelection);
    EXPECT_EQ(library.GetSelectedIndex(), CElementLibrary::nNoSelection);
    EXPECT_EQ(library.ElementFromPoint(10, 45), nullptr);
    // y = 400 would fall in row 4 (360 to 449), but only rows 0 and 1 exist.
    EXPECT_EQ(library.HitTest(100, 400), CElementLibrary::nNoSelection);
}

TEST(ElementLibraryRows, FlatShapesOfZeroHeightOrWidthCanBePicked)
{
    // A free line lies along its rectangle, which has no height: its row is picked near the line.
    CElementLibrary library;
    // The third rectangle runs from right to left, so picking must also cope with left greater
    // than right.
    for (const CRect& rect : {CRect(10, 45, 80, 45), CRect(45, 10, 45, 80), CRect(80, 45, 10, 45)}) {
        auto element = MakeElement("line");
        element->SetSymbolRect(rect);
        library.AddElement(std::move(element));
    }
    EXPECT_EQ(library.HitTest(60 + 45, 45), 0);
    EXPECT_EQ(library.HitTest(60 + 45, 45 + 3), 0);
    EXPECT_EQ(library.HitTest(60 + 45, 90 + 45), 1);
    // Row 1 holds the vertical line, at x = 105 from y = 100 to 170; the point (102, 110) is 3
    // units beside it.
    EXPECT_EQ(library.HitTest(60 + 45 - 3, 90 + 20), 1);
    EXPECT_EQ(library.HitTest(60 + 45, 180 + 45), 2);
    // 20 units below row 0's line is too far for the tolerance, and row 1's line only begins at y
    // = 100.
    EXPECT_EQ(library.HitTest(60 + 45, 45 + 20), CElementLibrary::nNoSelection);
}

TEST(ElementLibraryRows, FindByNameIgnoresCaseAndTakesTheFirst)
{
    CElementLibrary library;
    library.AddElement(MakeElement("PB-a"));
    library.AddElement(MakeElement("Ka"));
    library.AddElement(MakeElement("KA"));
    // Both "Ka" and "KA" match; the lower index wins.
    EXPECT_EQ(library.FindByName("ka"), 1);
    EXPECT_EQ(library.GetSelectedIndex(), 1);
    EXPECT_EQ(library.FindByName("pb-A"), 0);
    // A prefix is not a match, and the failed search drops the selection made by the one before.
    EXPECT_EQ(library.FindByName("K"), CElementLibrary::nNoSelection);
    EXPECT_EQ(library.GetSelectedIndex(), CElementLibrary::nNoSelection);
}

TEST(ElementLibraryRows, GetAtOutsideTheListIsNull)
{
    CElementLibrary library;
    library.AddElement(MakeElement("a"));
    EXPECT_NE(library.GetAt(0), nullptr);
    EXPECT_EQ(library.GetAt(1), nullptr);
    EXPECT_EQ(library.GetAt(-1), nullptr);
    EXPECT_EQ(library.GetAt(INT_MAX), nullptr);
}

// Clearing a library used to leave its elements alive without their primitives; they are deleted.
TEST(ElementLibraryRows, RemoveAllDeletesItsElements)
{
    // Counts destructions through a reference, so the counter has to outlive the library; it is
    // therefore declared outside the inner block.
    struct Counted : CElectricObj {
        explicit Counted(int& deleted) : m_deleted(deleted) {}
        ~Counted() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    {
        CElementLibrary library;
        library.AddElement(std::make_unique<Counted>(deleted));
        library.AddElement(std::make_unique<Counted>(deleted));
        library.RemoveAll();
        EXPECT_EQ(deleted, 2);
        library.AddElement(std::make_unique<Counted>(deleted));
    }
    EXPECT_EQ(deleted, 3); // and the destructor deletes what is left
}

TEST(ElementLibraryRows, RemoveAllEmptiesTheListAndTheSelection)
{
    CElementLibrary library;
    library.AddElement(MakeElement("a"));
    library.AddElement(MakeElement("b"));
    // Selects row 1 first, so that RemoveAll has a selection to reset.
    library.FindByName("b");
    library.RemoveAll();
    EXPECT_EQ(library.GetCount(), 0);
    EXPECT_EQ(library.GetSelectedIndex(), CElementLibrary::nNoSelection);
    EXPECT_EQ(library.GetAt(0), nullptr);
}
