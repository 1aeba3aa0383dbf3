// Damaged and crafted drawing files: each is refused with a reason and leaves the open drawing as
// it was, or has its out-of-range view values held to what the views can show.
#include "platform/doc/CScriptedPrompt.h"
#include "tests/wiring/editor/RealDocFileTestSupport.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/objects/CWiringContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace realdocfiletest;
using realedittest::CFakeRealEditView;

namespace {

// Where the object stream starts in a drawing whose three records have their defaults.
std::size_t RealDocObjectCountAt()
{
    // Nine 4-byte fields make the 36. With empty texts taking one length byte each, the records
    // add 121, 122 and 89, so the count sits at offset 368. A name or description set in any
    // record moves it, which is why the drawings patched through this offset leave the records
    // alone.
    return 36 + DefaultInfoRecord().bytes().size() + DefaultPageSettingRecord().bytes().size() +
           DefaultTitleBlockRecord().bytes().size();
}

// An open drawing that a failed load must leave exactly as it is.
struct SRealDocOpenDrawing {
    // Member order matters: the view takes the document's address, so it is built after the
    // document and destroyed before it.
    CWiringContext context;
    CRealDoc doc;
    CFakeRealEditView view{&doc};
    Bytes before;
    SRealDocOpenDrawing()
    {
        FillSmallRealDocDrawing(doc);
        // The page name, grid step and zoom differ from the defaults, so a refused load that had
        // already reset or overwritten them would show in the stored bytes.
        doc.GetPageSetting().SetPageName("open");
        doc.SetGridStep(20);
        doc.SetZoom(1.25f);
        // Taken last, once the drawing is complete; later checks compare against this snapshot.
        before = doc.StoreToBytes();
    }
    // Loads the bytes, expecting a refusal with a reason and nothing changed.
    void ExpectRefused(const Bytes& bytes, const std::string& why)
    {
        std::string error;
        EXPECT_FALSE(doc.LoadFromBytes(bytes, &error)) << why;
        EXPECT_FALSE(error.empty()) << why;
        // Storing again compares the whole drawing at once, objects and settings alike. It also
        // lets one open drawing serve many refusals in a row, since a change left by an earlier
        // load would still be seen.
        EXPECT_EQ(doc.StoreToBytes(), before) << why;
        // A successful load updates the view once, so a count of 0 shows the refusal came before
        // the view was told anything.
        EXPECT_EQ(view.m_nInitialUpdates, 0) << why;
    }
};

Bytes SmallRealDocDrawingImage()
{
    CWiringContext context;
    CRealDoc doc;
    FillSmallRealDocDrawing(doc);
    return doc.StoreToBytes();
}

// An empty drawing holding one plain object whose kind id in the stream is the one given.
Bytes RealDocPlainObjectImage(std::int32_t kind)
{
    CWiringContext context;
    CRealDoc doc;
    doc.AddRootObject(doc.GetFactory().CreateObjectByType(504, 0, 1));
    Bytes bytes = doc.StoreToBytes();
    // Count, mark, kind of the root; code, kind of its node.
    const std::size_t at = RealDocObjectCountAt();
    // Five 4-byte integers start here: count at +0, mark at +4, root kind at +8, node code at +12,
    // node kind at +16. Both kinds get the same id, so a refusal cannot come from the two
    // disagreeing.
    Patch(bytes, at + 8, kind);
    Patch(bytes, at + 16, kind);
    return bytes;
}

} // namespace

TEST(RealDocFileDamage, TruncationAtEveryOffsetIsRefusedAndKeepsTheOpenDrawing)
{
    // The loop runs from an empty file up to one lacking only its last byte, so cuts fall inside
    // numbers, texts, objects and the closing reserved integers.
    const Bytes whole = SmallRealDocDrawingImage();
    SRealDocOpenDrawing open;
    for (std::size_t n = 0; n < whole.size(); ++n)
        open.ExpectRefused(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n)), std::to_string(n));
}

TEST(RealDocFileDamage, GarbledCountsAndLengthsAreRefused)
{
    // The object count is damaged in the small drawing, which has four root objects, so a count of
    // 5 sends the reader past the last one into the grid step and reserved integers.
    const std::size_t count = RealDocObjectCountAt();
    // Two 4-byte ratings precede the name's length byte. Of the 407 bytes after that byte, a
    // length of 250 takes all but 157, too few for the fields that must follow.
    const std::size_t infoName = 36 + 8;
    // Ten 4-byte fields precede the description in the page settings. Exactly 254 bytes follow its
    // length byte in the empty image, so 0xFE is a text that just fits and leaves nothing for the
    // page name. The longer forms start with 0xFF: 0xFFFF then announces a 32-bit length, and
    // 0xFFFE marks wide characters.
    const std::size_t description = 36 + DefaultInfoRecord().bytes().size() + 4 * 10;
    const struct {
        const char* why;
        std::size_t at;
        Bytes replacement; // the bytes from at on, replacing as many
    } cases[] = {
        {"object count far beyond the data", count, Rec().i32(0x7FFFFFFF).bytes()},
        {"negative object count", count, Rec().i32(-1).bytes()},
        {"one object more than there is", count, Rec().i32(5).bytes()},
        {"name longer than the file", infoName, Rec().u8(250).bytes()},
        {"description taking the rest of the file", description, Rec().u8(0xFE).bytes()},
        {"32-bit description length", description, Rec().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0).bytes()},
        {"wide-character description", description, Rec().u8(0xFF).u16(0xFFFE).bytes()},
    };
    for (const auto& c : cases) {
        // Only the count cases need objects in the file. The text cases use the empty image, whose
        // offsets are computed above.
        Bytes bytes = c.at == count ? SmallRealDocDrawingImage() : EmptyDrawingImage();
        // Overwrites in place, so the file keeps its length and only the damaged field differs.
        std::copy(c.replacement.begin(), c.replacement.end(), bytes.begin() + std::ptrdiff_t(c.at));
        SRealDocOpenDrawing open;
        open.ExpectRefused(bytes, c.why);
    }
}

TEST(RealDocFileDamage, UnknownKindIdIsRefusedWhilePlainObjectsAndGroupsRead)
{
    // The refused ids lie beside the accepted ranges: 80 follows the last part kind, 79, while 499
    // and 505 enclose 500 to 504. Kind 0 loads too, but as a plain object of kind 504.
    const struct {
        std::int32_t kind;
        bool loads;
    } cases[] = {{504, true}, {0, true}, {999, false}, {-5, false}, {80, false}, {499, false}, {505, false}};
    for (const auto& c : cases) {
        SRealDocOpenDrawing open;
        std::string error;
        EXPECT_EQ(open.doc.LoadFromBytes(RealDocPlainObjectImage(c.kind), &error), c.loads) << c.kind;
        if (c.loads) {
            ASSERT_EQ(open.doc.GetTree().GetCount(), 1) << c.kind;
            EXPECT_EQ(open.doc.GetTree().GetObjectAt(1)->GetKind(), 504) << c.kind;
        } else {
            // The text looked for means "unknown element kind", so a refusal for another reason,
            // such as a misplaced patch, does not pass.
            EXPECT_NE(error.find("모르는 요소 종류"), std::string::npos) << error;
            EXPECT_EQ(open.doc.StoreToBytes(), open.before) << c.kind;
        }
    }
}

TEST(RealDocFileDamage, DataAfterTheEndIsRefused)
{
    Bytes bytes = EmptyDrawingImage();
    // A zero byte is harmless as data, so only a check that the reader has reached the end can
    // refuse it.
    bytes.push_back(0);
    SRealDocOpenDrawing open;
    open.ExpectRefused(bytes, "trailing byte");
}

TEST(RealDocFileDamage, StoredZoomOutsideWhatTheViewsShowReadsAsDefault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zooms from 0.25 to 3.75 are kept, ends included. Anything outside becomes the default
    // instead of the nearest limit: 3.8 reads as 0.75, not 3.75. The load itself still succeeds.
    const struct {
        float stored, read;
    } cases[] = {{0.0f, 0.75f},  {-1.0f, 0.75f},  {nan, 0.75f},   {inf, 0.75f},   {1e30f, 0.75f},
                 {10.5f, 0.75f}, {1e-30f, 0.75f}, {0.26f, 0.26f}, {2.25f, 2.25f}, {10.0f, 0.75f},
                 {0.01f, 0.75f}, {0.24f, 0.75f},  {0.25f, 0.25f}, {3.75f, 3.75f}, {3.8f, 0.75f}};
    for (const auto& c : cases) {
        CWiringContext context;
        Bytes bytes = EmptyDrawingImage();
        Patch(bytes, kZoomAt, c.stored);
        Patch(bytes, kPreviousZoomAt, c.stored);
        CRealDoc doc;
        ASSERT_TRUE(doc.LoadFromBytes(bytes)) << c.stored;
        // Exact comparison is right here, because an accepted float comes back bit for bit and a
        // refused one is the default 0.75.
        EXPECT_EQ(doc.GetZoom(), c.read) << c.stored;
        EXPECT_EQ(doc.GetPreviousZoom(), c.read) << c.stored;
    }
}

TEST(RealDocFileDamage, StoredPageAndPaperSizesAndGridStepAreHeldToTheirRange)
{
    // Unlike the zoom, sizes are clamped to the nearest limit: -5 becomes 0 and 100001 becomes
    // 100000.
    const struct {
        std::int32_t stored, read;
    } cases[] = {{-5, 0}, {0, 0}, {2262, 2262}, {100000, 100000}, {100001, 100000}, {0x7FFFFFFF, 100000}};
    for (const auto& c : cases) {
        CWiringContext context;
        Bytes bytes = EmptyDrawingImage();
        for (std::size_t at : {kPageWidthAt, kPageHeightAt, kPaperWidthAt, kPaperHeightAt})
            Patch(bytes, at, c.stored);
        PatchGridStep(bytes, c.stored);
        CRealDoc doc;
        ASSERT_TRUE(doc.LoadFromBytes(bytes)) << c.stored;
        EXPECT_EQ(doc.GetPageSize(), CSize(c.read, c.read)) << c.stored;
        EXPECT_EQ(doc.GetPaperSize(), CSize(c.read, c.read)) << c.stored;
        // The grid step shares the upper limit but has 5 as its lower one, so a stored -5 gives
        // sizes of 0 and a step of 5.
        EXPECT_EQ(doc.GetGridStep(), std::max(c.read, 5)) << c.stored;
    }
}

TEST(RealDocFileDamage, OpeningADamagedFileSaysWhyAndKeepsTheDrawing)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "realdocfile_damaged.rpg";
    const Bytes whole = SmallRealDocDrawingImage();
    {
        // The inner block closes the stream, which flushes the half file to disk before the
        // document opens it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(whole.data()), std::streamsize(whole.size() / 2));
    }
    SRealDocOpenDrawing open;
    CScriptedPrompt prompt;
    open.doc.SetPrompt(&prompt);
    // A failed open must not take over the new path, or the next save would go to the damaged
    // file.
    open.doc.SetPathName("kept.rpg");
    EXPECT_FALSE(open.doc.OnOpenDocument(path.string()));
    ASSERT_EQ(prompt.GetMessageTexts().size(), 1u);
    const std::string message = prompt.GetMessageTexts().front();
    // The message carries two parts: that the drawing file cannot be read, and that the file is
    // cut off midway.
    EXPECT_NE(message.find("배선도 파일을 읽을 수 없습니다."), std::string::npos) << message;
    EXPECT_NE(message.find("파일이 도중에 끊겨 있습니다."), std::string::npos) << message;
    EXPECT_EQ(open.doc.GetPathName(), "kept.rpg");
    EXPECT_EQ(open.doc.StoreToBytes(), open.before);
    std::filesystem::remove(path);
}

// The fault: a damaged drawing was refused with the reader's own English reason in the Korean
// message, such as "(object count beyond the data)".
TEST(RealDocFileDamage, ADamagedFileIsRefusedWithoutAnEnglishReason)
{
    const Bytes whole = SmallRealDocDrawingImage();
    Bytes countBeyond = whole;
    const Bytes huge = Rec().i32(0x7FFFFFFF).bytes();
    std::copy(huge.begin(), huge.end(), countBeyond.begin() + std::ptrdiff_t(RealDocObjectCountAt()));
    Bytes trailing = whole;
    trailing.push_back(0);
    // Each case is a different kind of refusal: an impossible count, a cut, surplus data and an
    // unknown kind. The labels appear only in test output.
    const struct {
        const char* why;
        Bytes bytes;
    } cases[] = {
        {"object count beyond the data", countBeyond},
        {"cut in half", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2))},
        {"a byte after the end", trailing},
        {"an unknown kind", RealDocPlainObjectImage(9999)},
    };
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "realdocfile_reason.rpg";
    for (const auto& c : cases) {
        {
            // The same path is reused, and truncation keeps a longer earlier image from leaving
            // its tail behind a shorter one.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        SRealDocOpenDrawing open;
        CScriptedPrompt prompt;
        open.doc.SetPrompt(&prompt);
        EXPECT_FALSE(open.doc.OnOpenDocument(path.string())) << c.why;
        ASSERT_EQ(prompt.GetMessageTexts().size(), 1u) << c.why;
        const std::string message = prompt.GetMessageTexts().front();
        // The path itself contains Latin letters, so the search starts after the last quote. With
        // no quote in the message, npos + 1 wraps to 0 and the whole message is searched.
        const std::string words = message.substr(message.rfind('\'') + 1); // after the quoted path
        // Korean text in UTF-8 consists of bytes from 0x80 up, which isalpha rejects in the
        // default "C" locale, so only ASCII letters count. The cast is needed because a negative
        // char is not a valid argument.
        EXPECT_FALSE(std::any_of(words.begin(), words.end(),
                                 [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
            << c.why << ": " << message;
    }
    std::filesystem::remove(path);
}
