/*
 * Checks the archive's byte format and its behaviour on bad input. Most tests store values into an
 * archive, compare the buffer with bytes written out by hand, then load that buffer again in the
 * same order, since plain values carry no type mark. Objects are numbered on one counter together
 * with their classes, and later uses refer to these numbers. Loaded test objects hand themselves
 * to a pool set as the archive's document, which then owns them. The last tests feed cut, altered
 * and deeply nested input and expect CArchiveException.
 */
#include "platform/archive/CArchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Loaded objects register with the pool at the end of their own Serialize, so an object the archive
// deletes after a failed read is never owned twice.
struct ArPool {
    // Owns the loaded objects and deletes them when the pool goes out of scope. Links between
    // nodes own nothing, so a cycle does no harm here.
    std::vector<std::unique_ptr<CObject>> objects;
};

// Must be the last step of a loading Serialize, after everything that can throw. m_pDocument has
// to point to an ArPool, because the cast does not check it. While storing, or without a document,
// nothing happens.
void Adopt(CArchive& ar, CObject* obj)
{
    if (ar.IsLoading() && ar.m_pDocument)
        static_cast<ArPool*>(ar.m_pDocument)->objects.emplace_back(obj);
}

// A node with a value and a link it uses (not owns), so graphs can share and cycle.
class ArNode : public CObject {
    // Gives the class the runtime record through which the archive finds it by name and creates an
    // instance when loading.
    DECLARE_SERIAL(ArNode)
public:
    std::int32_t m_nValue = 0;
    ArNode* m_pNext = nullptr;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_nValue;
            // The linked node is written inside this one's record, so storing a node stores the
            // whole chain behind it. Null ends the chain, and a node already written becomes a
            // reference, which ends a cycle.
            ar.WriteObject(m_pNext);
        } else {
            ar >> m_nValue;
            // Reads must follow the order of the writes above. Passing the required class makes
            // the archive throw on any other kind of object, which is what makes the static_cast
            // valid.
            m_pNext = static_cast<ArNode*>(ar.ReadObject(RUNTIME_CLASS(ArNode)));
            // The linked node has been read completely by now, so the inner nodes of a chain join
            // the pool before the outer ones.
            Adopt(ar, this);
        }
    }
};
// The last argument is the schema number. It is 0 here, the default that NewClassRecord uses.
IMPLEMENT_SERIAL(ArNode, CObject, 0)

class ArLeaf : public CObject {
    DECLARE_SERIAL(ArLeaf)
public:
    std::string m_strText;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_strText;
        } else {
            ar >> m_strText;
            Adopt(ar, this);
        }
    }
};
IMPLEMENT_SERIAL(ArLeaf, CObject, 0)

// Registered with schema 2, to tell a schema mismatch from an unknown class.
class ArVersioned : public CObject {
    DECLARE_SERIAL(ArVersioned)
public:
    // Has no content of its own, so its record is just the class part.
    void Serialize(CArchive& ar) override { Adopt(ar, this); }
};
IMPLEMENT_SERIAL(ArVersioned, CObject, 2)

Bytes Stored(CArchive& ar)
{
    // Returns a copy, so a test can compare the bytes and still move the buffer out with
    // TakeBuffer afterwards.
    return ar.GetBuffer();
}

// from + n must not exceed b.size(), since nothing here checks it. Callers assert the size first
// or know what has been written.
Bytes Slice(const Bytes& b, std::size_t from, std::size_t n)
{
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
}

// The record of a class on first use: new-class tag, schema, name length, name.
Bytes NewClassRecord(const char* name, std::uint16_t schema = 0)
{
    // The schema goes low byte first, so 2 becomes 02 00.
    Bytes b{0xFF, 0xFF, std::uint8_t(schema), std::uint8_t(schema >> 8)};
    // The length leaves out the terminating zero, which is not stored. "ArNode" gives 06 00 and
    // six letters, 12 bytes in all with the tag and the schema.
    std::uint16_t n = static_cast<std::uint16_t>(std::strlen(name));
    b.push_back(std::uint8_t(n));
    b.push_back(std::uint8_t(n >> 8));
    b.insert(b.end(), name, name + n);
    return b;
}

// The source must be a different vector, because insert may not take a range from the vector it
// grows.
void Append(Bytes& to, const Bytes& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Splits the value by shifts, so the expected bytes do not depend on the byte order of the
// machine. 0x01020304 becomes 04 03 02 01.
Bytes Le32(std::uint32_t v)
{
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

} // namespace

// ---- scalars -------------------------------------------------------------------------------------

TEST(CArchiveScalars, RoundTripEveryWidthAtItsLimits)
{
    CArchive out;
    // Extreme values reveal a wrong width or a lost sign. -1.0e300 does not fit a float, so it
    // would also expose a double that was narrowed on the way.
    out << std::uint8_t(0xFF) << std::int8_t(-128) << char('Z') << std::uint16_t(0xFFFF) << std::int16_t(-32768)
        << std::uint32_t(0xFFFFFFFFu) << std::numeric_limits<std::int32_t>::min()
        << std::uint64_t(0xFFFFFFFFFFFFFFFFull) << std::numeric_limits<std::int64_t>::min() << 3.5f << -1.0e300;
    // The terms are the widths of the values in writing order, 43 bytes together. Nothing is
    // stored between them, neither padding nor type marks.
    EXPECT_EQ(out.GetBuffer().size(), 1u + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8);

    CArchive in(out.TakeBuffer());
    std::uint8_t u8;
    std::int8_t i8;
    char c;
    std::uint16_t u16;
    std::int16_t i16;
    std::uint32_t u32;
    std::int32_t i32;
    std::uint64_t u64;
    std::int64_t i64;
    float f;
    double d;
    in >> u8 >> i8 >> c >> u16 >> i16 >> u32 >> i32 >> u64 >> i64 >> f >> d;
    EXPECT_EQ(u8, 0xFF);
    EXPECT_EQ(i8, -128);
    EXPECT_EQ(c, 'Z');
    EXPECT_EQ(u16, 0xFFFF);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u64, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(f, 3.5f);
    EXPECT_EQ(d, -1.0e300);
    // Being exactly at the end shows that the reads together consumed what the writes produced.
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(CArchiveScalars, AreLittleEndianIeee)
{
    CArchive out;
    out << std::int32_t(0x01020304) << std::int16_t(-2) << 1.0f << 1.0;
    // -2 is 0xFFFE and is stored as FE FF. 1.0f is 0x3F800000, giving 00 00 80 3F, and 1.0 is
    // 0x3FF0000000000000, giving six zeros and then F0 3F.
    EXPECT_EQ(Stored(out),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(CArchiveScalars, RectangleIsLeftTopRightBottom)
{
    CArchive out;
    out << CRect(1, 2, 3, 4) << CPoint(-1, 5) << CSize(7, 8);
    Bytes expected;
    // Each coordinate takes four bytes: four for the rectangle, two each for the point and the
    // size, 32 bytes in total. The -1 appears as 0xFFFFFFFF in two's complement.
    for (std::uint32_t v : {1u, 2u, 3u, 4u, 0xFFFFFFFFu, 5u, 7u, 8u})
        Append(expected, Le32(v));
    EXPECT_EQ(Stored(out), expected);

    CArchive in(out.TakeBuffer());
    CRect r;
    CPoint p;
    CSize s;
    in >> r >> p >> s;
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    EXPECT_EQ(p, CPoint(-1, 5));
    EXPECT_EQ(s, CSize(7, 8));
}

TEST(CArchiveScalars, ReadingPastTheEndThrows)
{
    // Three bytes are one short of the four a 32-bit value needs.
    CArchive in(Bytes{1, 2, 3});
    std::int32_t v = 0;
    EXPECT_THROW(in >> v, CArchiveException);
}

TEST(CArchiveScalars, WrongDirectionThrows)
{
    // An archive made without bytes stores and one made from bytes loads. Using the operator of
    // the other direction throws instead of being ignored.
    CArchive out;
    std::int32_t v = 0;
    EXPECT_THROW(out >> v, CArchiveException);
    CArchive in(Bytes{1, 2, 3, 4});
    EXPECT_THROW(in << v, CArchiveException);
}

// ---- counted strings -----------------------------------------------------------------------------

struct StringLengthCase {
    // Length of the text in bytes, with the count bytes expected in front of it.
    std::size_t length;
    Bytes prefix;
};

class CArchiveStringLength : public ::testing::TestWithParam<StringLengthCase> {};

// Runs once for each length in the list below, checking the prefix and then reading the text back.
TEST_P(CArchiveStringLength, WritesThePrefixOfItsLengthClass)
{
    const auto& c = GetParam();
    // A Latin letter is stored as one byte, so the number of characters equals the stored count.
    std::string text(c.length, 'x');
    CArchive out;
    out << text;
    const Bytes& b = out.GetBuffer();
    // Has to hold before the slice below, which would otherwise read past the buffer.
    ASSERT_EQ(b.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Slice(b, 0, c.prefix.size()), c.prefix);

    CArchive in(out.TakeBuffer());
    std::string back;
    in >> back;
    EXPECT_EQ(back, text);
    EXPECT_TRUE(in.IsAtEnd());
}

// The lengths lie on both sides of each change of form. Up to 254 one byte is enough. From 255 to
// 0xFFFD, FF and a 16-bit count follow, so 256 is FF 00 01. From 0xFFFE on it is FF, FF FF and a
// 32-bit count. 0xFFFE cannot be a 16-bit count because that value marks wide-character text.
INSTANTIATE_TEST_SUITE_P(Boundaries, CArchiveStringLength,
                         ::testing::Values(StringLengthCase{0, {0x00}}, StringLengthCase{1, {0x01}},
                                           StringLengthCase{254, {0xFE}}, StringLengthCase{255, {0xFF, 0xFF, 0x00}},
                                           StringLengthCase{256, {0xFF, 0x00, 0x01}},
                                           StringLengthCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                           StringLengthCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                           StringLengthCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                                           StringLengthCase{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}));

TEST(CArchiveString, KoreanTextIsCountedInCp949Bytes)
{
    CArchive out;
    out << std::string("가회");
    // The count is 4 because it counts stored bytes, not characters: two syllables of two bytes
    // each.
    EXPECT_EQ(Stored(out), (Bytes{0x04, 0xB0, 0xA1, 0xC8, 0xB8}));

    CArchive in(out.TakeBuffer());
    std::string back;
    in >> back;
    EXPECT_EQ(back, "가회");
}

TEST(CArchiveString, ExtendedSyllablesRoundTrip)
{
    // Contains syllables outside the basic KS X 1001 set, which CP949 covers in its extension,
    // mixed with spaces and Latin letters.
    const std::string text = "똠방각하 뷁 회로도 파일(*.CPG)";
    CArchive out;
    out << text;
    CArchive in(out.TakeBuffer());
    std::string back;
    in >> back;
    EXPECT_EQ(back, text);
}

TEST(CArchiveString, RawBytesAreKeptAsTheyAre)
{
    CArchive out;
    // The byte functions skip the text conversion in both directions but still write and read the
    // usual count.
    out.WriteStringBytes(std::string("\x8C\x63", 2));
    EXPECT_EQ(Stored(out), (Bytes{0x02, 0x8C, 0x63}));
    CArchive in(out.TakeBuffer());
    EXPECT_EQ(in.ReadStringBytes(), std::string("\x8C\x63", 2));
}

TEST(CArchiveString, CorruptPrefixesThrow)
{
    const Bytes cases[] = {
        {0x05, 'a', 'b'},                           // shorter than its count
        {0xFF, 0x00, 0x01},                         // 256 announced, nothing there
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // 32-bit count far beyond the input
        {0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00},        // wide-character marker
        {0xFF, 0xFF},                               // cut inside the 16-bit count
    };
    for (const auto& bytes : cases) {
        CArchive in(bytes);
        std::string s;
        // The type of the exception matters. An announced length of 0x7FFFFFFF must be reported as
        // an archive error, not end in a failed allocation.
        EXPECT_THROW(in >> s, CArchiveException) << "input of " << bytes.size() << " bytes";
    }
}

// ---- element counts ------------------------------------------------------------------------------

TEST(CArchiveCount, SixteenBitsOrEscapeAndThirtyTwo)
{
    // Unlike string lengths, counts have no one-byte form, and 0xFFFE is an ordinary value. 0xFFFF
    // is the escape, so the count 0xFFFF itself needs the long form of six bytes.
    const struct {
        std::uint32_t count;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {1, {0x01, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
        {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        CArchive out;
        out.WriteCount(c.count);
        EXPECT_EQ(Stored(out), c.bytes) << c.count;
        CArchive in(out.TakeBuffer());
        EXPECT_EQ(in.ReadCount(), c.count);
        EXPECT_TRUE(in.IsAtEnd());
    }
}

TEST(CArchiveCount, CountBeyondTheRemainingBytesThrows)
{
    // The argument is the least number of bytes an element can take. Two elements of 4 bytes need
    // 8, which is exactly what remains after the count.
    CArchive ok(Bytes{0x02, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(ok.ReadCount(4), 2u);

    // Three elements would need 12 bytes and 8 remain, so the count is refused before any element
    // is read.
    CArchive bad(Bytes{0x03, 0x00, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_THROW(bad.ReadCount(4), CArchiveException);

    // Nothing follows the count, so even one byte per element is too much.
    CArchive huge(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_THROW(huge.ReadCount(1), CArchiveException);
}

// ---- object records ------------------------------------------------------------------------------

TEST(CArchiveObject, NewClassTagOnFirstUseThenClassReference)
{
    ArNode a, b;
    a.m_nValue = 7;
    b.m_nValue = 8;
    CArchive out;
    out.WriteObject(&a);
    out.WriteObject(&b);
    out.WriteObject(&a);

    // Indices: class ArNode 1, a 2, b 3.
    Bytes expected = NewClassRecord("ArNode");
    // The value 7 in four bytes, then the null tag for the empty link.
    Append(expected, {0x07, 0, 0, 0, 0x00, 0x00});
    // 01 80 is 0x8001: the high bit marks a class reference and the rest is class index 1. The
    // value 8 and a null link follow.
    Append(expected, {0x01, 0x80, 0x08, 0, 0, 0, 0x00, 0x00});
    // The second write of a is just its index, 2, without the high bit.
    Append(expected, {0x02, 0x00});
    EXPECT_EQ(Stored(out), expected);
    // Index 0 stands for null and counts too, which makes four with the class, a and b. The
    // repeated write adds no entry.
    EXPECT_EQ(out.GetMapCount(), 4u);
}

TEST(CArchiveObject, ClassesAndObjectsShareOneCounter)
{
    ArNode a, c;
    ArLeaf b;
    b.m_strText = "L";
    CArchive out;
    out.WriteObject(&a); // class ArNode 1, a 2
    out.WriteObject(&b); // class ArLeaf 3, b 4
    out.WriteObject(&c); // c 5
    out.WriteObject(&b);
    out.WriteObject(&c);

    Bytes expected = NewClassRecord("ArNode");
    Append(expected, {0, 0, 0, 0, 0x00, 0x00});
    Append(expected, NewClassRecord("ArLeaf"));
    Append(expected, {0x01, 'L'});
    // The third object refers back to class 1, although another class was introduced in between.
    Append(expected, {0x01, 0x80, 0, 0, 0, 0, 0x00, 0x00});
    Append(expected, {0x04, 0x00});
    Append(expected, {0x05, 0x00});
    EXPECT_EQ(Stored(out), expected);
}

TEST(CArchiveObject, NullIsTagZero)
{
    CArchive out;
    out.WriteObject(nullptr);
    EXPECT_EQ(Stored(out), (Bytes{0x00, 0x00}));
    CArchive in(out.TakeBuffer());
    EXPECT_EQ(in.ReadObject(), nullptr);
}

// Writing a already writes b through the link, and b's link back to a becomes a reference. The two
// later writes therefore add two bytes each.
TEST(CArchiveObject, SharedReferencesLoadAsOneObject)
{
    ArNode a, b;
    a.m_nValue = 1;
    b.m_nValue = 2;
    a.m_pNext = &b;
    b.m_pNext = &a; // a cycle as well
    CArchive out;
    out.WriteObject(&a);
    out.WriteObject(&b);
    out.WriteObject(&a);

    ArPool pool;
    CArchive in(out.TakeBuffer());
    // Set before the first read, or the loaded objects would belong to nobody.
    in.m_pDocument = &pool;
    auto* a1 = static_cast<ArNode*>(in.ReadObject(RUNTIME_CLASS(ArNode)));
    auto* b1 = static_cast<ArNode*>(in.ReadObject(RUNTIME_CLASS(ArNode)));
    auto* a2 = static_cast<ArNode*>(in.ReadObject(RUNTIME_CLASS(ArNode)));
    ASSERT_NE(a1, nullptr);
    // Three reads at the top level yield two objects, because the last two only look up what the
    // first created.
    EXPECT_EQ(pool.objects.size(), 2u);
    EXPECT_EQ(a1, a2);
    // The cycle closes only because a gets its index before its content is read, so that b's link
    // can already find it.
    EXPECT_EQ(a1->m_pNext, b1);
    EXPECT_EQ(b1->m_pNext, a1);
    EXPECT_EQ(a1->m_nValue, 1);
    EXPECT_EQ(b1->m_nValue, 2);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(CArchiveObject, LargeIndicesUseTheEscape)
{
    // Class ArNode takes index 1, so node k has index k + 2; node 0x7FFD is the first past 0x7FFE.
    constexpr std::size_t kNodes = 0x8000;
    // Sized once and never grown, because the archive recognises an object by its address.
    std::vector<ArNode> nodes(kNodes);
    for (std::size_t k = 0; k < kNodes; ++k)
        nodes[k].m_nValue = static_cast<std::int32_t>(k);
    ArLeaf leaf1, leaf2;
    leaf1.m_strText = "a";
    leaf2.m_strText = "b";

    CArchive out;
    for (auto& n : nodes)
        out.WriteObject(&n);
    // The class has index 1 and the nodes take 2 to 0x8001, so the leaf class gets 0x8002.
    const std::uint32_t leafClass = kNodes + 2;
    std::size_t at = out.GetBuffer().size();
    out.WriteObject(&leaf1);
    EXPECT_EQ(Slice(out.GetBuffer(), at, 2), (Bytes{0xFF, 0xFF})) << "a new class is always the plain tag";
    at = out.GetBuffer().size();
    out.WriteObject(&leaf2);
    Bytes bigClass{0xFF, 0x7F};
    // In the long form the class mark moves to the top bit of the 32-bit index: 0x80008002, stored
    // as 02 80 00 80 after the escape.
    Append(bigClass, Le32(0x80000000u | leafClass));
    EXPECT_EQ(Slice(out.GetBuffer(), at, 6), bigClass);
    at = out.GetBuffer().size();
    out.WriteObject(&nodes[0x7FFC]); // index 0x7FFE: still 16 bits
    out.WriteObject(&nodes[0x7FFD]); // index 0x7FFF: escape
    // The first reference takes two bytes and the second six. 0x7FFF cannot be a short index
    // because FF 7F is the escape itself.
    Bytes refs{0xFE, 0x7F, 0xFF, 0x7F};
    Append(refs, Le32(0x7FFF));
    EXPECT_EQ(Slice(out.GetBuffer(), at, 8), refs);
    EXPECT_EQ(out.GetBuffer().size(), at + 8);

    ArPool pool;
    CArchive in(out.TakeBuffer());
    in.m_pDocument = &pool;
    std::vector<CObject*> read;
    // Reads the nodes and both leaves and keeps their addresses, so the two references that follow
    // can be compared by identity.
    for (std::size_t k = 0; k < kNodes + 2; ++k)
        read.push_back(in.ReadObject());
    auto* leaf2Back = dynamic_cast<ArLeaf*>(read.back());
    ASSERT_NE(leaf2Back, nullptr);
    EXPECT_EQ(leaf2Back->m_strText, "b");
    EXPECT_EQ(in.ReadObject(), read[0x7FFC]);
    EXPECT_EQ(in.ReadObject(), read[0x7FFD]);
    EXPECT_EQ(static_cast<ArNode*>(read[0x7FFD])->m_nValue, 0x7FFD);
    EXPECT_TRUE(in.IsAtEnd());
}

// ---- corrupt and truncated input -----------------------------------------------------------------

namespace {

// A small archive that uses every kind of record.
Bytes MixedArchive()
{
    ArNode a, b;
    ArLeaf leaf;
    a.m_nValue = -5;
    // The two nodes point at each other, so the archive also contains a reference from inside a
    // record.
    a.m_pNext = &b;
    b.m_pNext = &a;
    leaf.m_strText = "똠 뷁";
    CArchive out;
    out << std::int32_t(42) << std::string("회로도") << CRect(1, 2, 3, 4);
    out.WriteCount(3);
    out.WriteObject(&a);
    out.WriteObject(&leaf);
    out.WriteObject(nullptr);
    // b was written through a's link, so this adds a reference and no second record.
    out.WriteObject(&b);
    out << 2.5f;
    return out.TakeBuffer();
}

// Mirrors the order of MixedArchive exactly. The two must be changed together.
void ReadMixed(CArchive& in)
{
    std::int32_t n;
    std::string s;
    CRect r;
    float f;
    in >> n >> s >> r;
    in.ReadCount();
    in.ReadObject(RUNTIME_CLASS(ArNode));
    in.ReadObject(RUNTIME_CLASS(ArLeaf));
    in.ReadObject();
    in.ReadObject(RUNTIME_CLASS(ArNode));
    in >> f;
}

} // namespace

TEST(CArchiveCorrupt, EveryPrefixOfAValidArchiveThrows)
{
    const Bytes full = MixedArchive();
    {
        // The complete archive has to load first. That way the failures below can be put down to
        // the cut alone.
        ArPool pool;
        CArchive in(full);
        in.m_pDocument = &pool;
        ASSERT_NO_THROW(ReadMixed(in));
        EXPECT_TRUE(in.IsAtEnd());
    }
    // Runs from the empty input to one byte short. The final value is a four-byte float, so even
    // the longest prefix ends inside it.
    for (std::size_t n = 0; n < full.size(); ++n) {
        // Each attempt has its own pool, which frees the objects finished before the cut. Those
        // interrupted by it never got that far and are left to the archive.
        ArPool pool;
        CArchive in(Slice(full, 0, n));
        in.m_pDocument = &pool;
        EXPECT_THROW(ReadMixed(in), CArchiveException) << "prefix of " << n << " bytes";
    }
}

TEST(CArchiveCorrupt, BadTagsThrow)
{
    // One valid record in front uses index 1 for the class and 2 for the object, so 3 is the first
    // index that names nothing.
    Bytes node = NewClassRecord("ArNode");
    Append(node, {1, 0, 0, 0, 0x00, 0x00}); // class 1, object 2
    // Tags are low byte first: 05 80 is class reference 5, 02 80 asks for a class where the object
    // is, and 01 00 asks for an object where the class is.
    const struct {
        const char* what;
        Bytes tail;
    } cases[] = {
        {"class index that names no class", {0x05, 0x80}},
        {"class index that names an object", {0x02, 0x80}},
        {"class index zero", {0x00, 0x80}},
        {"object index that names a class", {0x01, 0x00}},
        {"object index past the end", {0x03, 0x00}},
        {"big class index past the end", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}},
        {"big object index past the end", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x00}},
        {"big index with every bit set", {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        Bytes bytes = node;
        Append(bytes, c.tail);
        ArPool pool;
        CArchive in(bytes);
        in.m_pDocument = &pool;
        // The valid record must load, which proves that the exception below comes from the tail.
        ASSERT_NE(in.ReadObject(), nullptr);
        EXPECT_THROW(in.ReadObject(), CArchiveException) << c.what;
    }
}

TEST(CArchiveCorrupt, BadClassRecordsThrow)
{
    // The 64 announced name bytes are really there, so this case cannot fail by running out of
    // input.
    Bytes longName{0xFF, 0xFF, 0x00, 0x00, 64, 0x00};
    longName.resize(longName.size() + 64, 'A');
    const struct {
        const char* what;
        Bytes bytes;
        // Causes are told apart: a name with no usable class is badClass, a known class with
        // another schema number is badSchema, and a name cut short is endOfFile.
        CArchiveException::Cause cause;
    } cases[] = {
        {"unknown class name", NewClassRecord("CNoSuchThing"), CArchiveException::badClass},
        {"empty class name", {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}, CArchiveException::badClass},
        {"name of 64 bytes", longName, CArchiveException::badClass},
        {"schema differs", NewClassRecord("ArVersioned", 0), CArchiveException::badSchema},
        {"name longer than the input", {0xFF, 0xFF, 0x00, 0x00, 0x06, 0x00, 'A', 'r'}, CArchiveException::endOfFile},
        {"class that cannot be created", NewClassRecord("CObject", 0xFFFF), CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        ArPool pool;
        CArchive in(c.bytes);
        in.m_pDocument = &pool;
        // Caught by hand rather than with EXPECT_THROW, because the cause inside the exception is
        // checked as well.
        try {
            in.ReadObject();
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
    }
}

TEST(CArchiveCorrupt, ObjectOfAnotherClassThanRequiredThrows)
{
    ArLeaf leaf;
    ArNode node;
    CArchive out;
    out.WriteObject(&leaf);
    out.WriteObject(&node);
    out.WriteObject(&leaf);
    ArPool pool;
    CArchive in(out.TakeBuffer());
    in.m_pDocument = &pool;
    // The first record names ArLeaf where an ArNode is required, so reading stops there and the
    // other two are not reached.
    EXPECT_THROW(in.ReadObject(RUNTIME_CLASS(ArNode)), CArchiveException);

    // And a reference to an object of the wrong class.
    ArPool pool2;
    CArchive out2;
    out2.WriteObject(&leaf);
    out2.WriteObject(&leaf);
    CArchive in2(out2.TakeBuffer());
    in2.m_pDocument = &pool2;
    // The first read succeeds and leaves the leaf as object 2. The second is a mere reference, so
    // the check must look at the class of the loaded object, not at a class record.
    ASSERT_NE(in2.ReadObject(RUNTIME_CLASS(ArLeaf)), nullptr);
    EXPECT_THROW(in2.ReadObject(RUNTIME_CLASS(ArNode)), CArchiveException);
}

TEST(CArchiveCorrupt, DeeplyNestedRecordsThrowInsteadOfExhaustingTheStack)
{
    // A million nodes each holding the next: six bytes per level suffice to nest without end.
    constexpr std::size_t kDepth = 1000000;
    // The bytes are put together by hand, since storing such a chain would itself recurse a
    // million times.
    Bytes bytes = NewClassRecord("ArNode");
    Append(bytes, {0, 0, 0, 0});
    bytes.reserve(bytes.size() + kDepth * 6 + 2);
    // Each level is the class reference 01 80 and a four-byte value. The next level stands where
    // the link is expected, so it is read inside the one before.
    for (std::size_t i = 0; i < kDepth; ++i)
        Append(bytes, {0x01, 0x80, 0, 0, 0, 0});
    Append(bytes, {0x00, 0x00});
    ArPool pool;
    CArchive in(bytes);
    in.m_pDocument = &pool;
    // The archive must give up at some depth and throw. No node has reached Adopt by then, so the
    // pool is empty and the unfinished nodes are the archive's to delete.
    EXPECT_THROW(in.ReadObject(), CArchiveException);
}

// The counterpart to the test above: the depth limit must leave room for a chain of 1000 nodes.
TEST(CArchiveCorrupt, ModeratelyNestedRecordsStillLoad)
{
    constexpr std::size_t kDepth = 1000;
    std::vector<ArNode> nodes(kDepth);
    // Stops one short, so the last node keeps its null link and ends the chain.
    for (std::size_t i = 0; i + 1 < kDepth; ++i)
        nodes[i].m_pNext = &nodes[i + 1];
    CArchive out;
    // Writing the first node writes the whole chain through the links.
    out.WriteObject(&nodes[0]);
    ArPool pool;
    CArchive in(out.TakeBuffer());
    in.m_pDocument = &pool;
    ASSERT_NO_THROW(in.ReadObject());
    EXPECT_EQ(pool.objects.size(), kDepth);
}
