// The drawing file's layout, pinned by images written field by field from the record tables.
#include "platform/archive/CArchive.h"
#include "tests/wiring/editor/RealDocFileTestSupport.h"
#include "tests/wiring/editor/RealEditFakes.h"
#include "wiring/objects/CWiringContext.h"

#include <gtest/gtest.h>

#include <string>

using namespace realdocfiletest;

namespace {
// Takes a non-const record because Serialize works both ways: an archive built empty, as here, is
// written to, while one built from bytes fills the record.
template <class T> Bytes StoreRealDocRecord(T& record)
{
    CArchive ar;
    record.Serialize(ar);
    return ar.TakeBuffer();
}
} // namespace

TEST(RealDocFile, EmptyNewDrawingIsWrittenFieldByField)
{
    // Comparing with the hand-built image, not with a reread, catches a layout mistake that
    // writing and reading share.
    CWiringContext context;
    CRealDoc doc;
    EXPECT_EQ(doc.StoreToBytes(), EmptyDrawingImage());
}

TEST(RealDocFile, EmptyDrawingImageReadsAsANewDrawing)
{
    CWiringContext context;
    CRealDoc doc;
    // Objects, sizes, zoom, texts and a reserved integer are changed first, so a field the load
    // fails to set back keeps a visible leftover.
    FillSmallRealDocDrawing(doc);
    doc.SetPageSize(2262, 1697);
    doc.SetZoom(1.5f);
    doc.GetPageSetting().SetPageName("x");
    doc.GetTitleBlock().SetDate("2024");
    doc.SetReserved(3, 9);
    std::string error;
    ASSERT_TRUE(doc.LoadFromBytes(EmptyDrawingImage(), &error)) << error;
    EXPECT_EQ(doc.GetTree().GetCount(), 0);
    EXPECT_EQ(doc.GetPageSize(), CSize(1600, 1200));
    EXPECT_FLOAT_EQ(doc.GetZoom(), 0.75f);
    EXPECT_EQ(doc.GetPageSetting(), CRealPageSetting());
    EXPECT_EQ(doc.GetTitleBlock(), CTitleBlock());
    EXPECT_EQ(doc.GetReserved(3), 0);
    // Storing again also covers fields not checked one by one above, such as the paper size and
    // the other reserved integers.
    EXPECT_EQ(doc.StoreToBytes(), EmptyDrawingImage());
}

TEST(RealDocFile, PageSettingsAreWrittenInFileOrderNotMemberOrder)
{
    CRealPageSetting page;
    // The seven options get the distinct values 11 to 17, though they serve as on/off settings.
    // With plain ones and zeros, two swapped fields could go unnoticed.
    page.SetPaperCentre(11);
    page.SetBorder(12);
    page.SetFitToPaper(13);
    page.SetIgnoreBackground(14);
    page.SetIgnoreForeground(15);
    page.SetKeepAspect(16);
    page.SetPrintGivenSize(17);
    page.SetBackgroundColor(0x00102030);
    page.SetShowTitleBlock(0);
    page.SetPaperKind(-1);
    page.SetDescription("desc");
    page.SetPageName("\xC6\xE4\xC0\xCC\xC1\xF6"); // "페이지" in CP949
    for (int i = 0; i < CRealPageSetting::kReservedCount; ++i)
        page.SetReserved(i, 100 + i);
    // Built only from literals in file order: seven options, colour, title block flag, paper kind,
    // description, page name, reserved integers. Both directions are checked against it.
    Rec image;
    image.i32(11)
        .i32(12)
        .i32(13)
        .i32(14)
        .i32(15)
        .i32(16)
        .i32(17)
        .u32(0x00102030)
        .i32(0)
        .i32(-1)
        .str("desc")
        .str("\xC6\xE4\xC0\xCC\xC1\xF6");
    for (int i = 0; i < CRealPageSetting::kReservedCount; ++i)
        image.i32(100 + i);
    EXPECT_EQ(StoreRealDocRecord(page), image.bytes());

    CRealPageSetting read;
    // Reading starts from the hand-built image, so a wrong writer cannot hide a wrong reader.
    CArchive ar(image.bytes());
    read.Serialize(ar);
    // Being at the end proves the reader takes as many bytes as the record has; in a drawing, a
    // shortfall would shift whatever follows.
    EXPECT_TRUE(ar.IsAtEnd());
    EXPECT_EQ(read, page);
}

TEST(RealDocFile, TitleBlockIsWrittenInFileOrder)
{
    CTitleBlock title;
    title.SetDrawingName("drawing");
    title.SetName("name");
    title.SetDrawingNumber("no");
    title.SetAffiliation("team");
    title.SetDate("date");
    // The default is 1, so 0 shows that the flag is really stored and read.
    title.SetShowFlag(0);
    // Negative values differ per slot and check that the sign survives.
    for (int i = 0; i < CTitleBlock::kReservedCount; ++i)
        title.SetReserved(i, -i);
    Rec image;
    image.str("drawing").str("name").str("no").str("team").str("date").i32(0);
    for (int i = 0; i < CTitleBlock::kReservedCount; ++i)
        image.i32(-i);
    EXPECT_EQ(StoreRealDocRecord(title), image.bytes());

    CTitleBlock read;
    CArchive ar(image.bytes());
    read.Serialize(ar);
    EXPECT_TRUE(ar.IsAtEnd());
    EXPECT_EQ(read, title);
}

TEST(RealDocFile, LongPageNameUsesTheSixteenBitLengthForm)
{
    CWiringContext context;
    CRealDoc doc;
    // One length byte covers texts up to 254 bytes. At 300 the length becomes 0xFF followed by a
    // 16-bit value, low byte first: 300 is 0x012C, hence 2C 01.
    const std::string name(300, 'p');
    doc.GetPageSetting().SetPageName(name);
    // The image is spelled out here because the name lies in its middle: the title block, object
    // count, grid step and 19 reserved integers all move back behind it.
    const Bytes expected = Rec()
                               .i32(1600)
                               .i32(1200)
                               .i32(1)
                               .f32(0.75f)
                               .i32(2970)
                               .i32(2100)
                               .f32(0.75f)
                               .i32(1)
                               .i32(0)
                               .rec(DefaultInfoRecord())
                               .zeros(7)
                               .u32(0xFFFFFF)
                               .i32(1)
                               .i32(1)
                               .str("")
                               .hex({0xFF, 0x2C, 0x01}) // 300
                               .chars(name)
                               .zeros(20)
                               .rec(DefaultTitleBlockRecord())
                               .i32(0)
                               .i32(5)
                               .zeros(19)
                               .bytes();
    EXPECT_EQ(doc.StoreToBytes(), expected);

    CRealDoc read;
    // Reading must recognise the 0xFF mark too; taken as a plain length of 255, it would put the
    // reader out of step with the rest of the file.
    ASSERT_TRUE(read.LoadFromBytes(expected));
    EXPECT_EQ(read.GetPageSetting().GetPageName(), name);
}
