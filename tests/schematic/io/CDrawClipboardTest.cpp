/*
 * Checks the clipboard wrapping of a drawing: bytes put into MIME data come back unchanged, zero
 * bytes included, and data that lacks the format, or a null pointer, yields no value.
 */
#include "schematic/io/CDrawClipboard.h"

#include <gtest/gtest.h>

#include <QMimeData>

TEST(DrawClipboard, PayloadTravelsAsThePrivateMimeType)
{
    const std::vector<std::uint8_t> payload{1, 0, 0, 0, 0xFF, 0x00, 0x7F};
    std::unique_ptr<QMimeData> data = CDrawClipboard::MakeMimeData(payload);
    EXPECT_TRUE(data->hasFormat("application/x-zarvo-draw"));
    EXPECT_EQ(CDrawClipboard::ReadMimeData(data.get()), payload);
}

TEST(DrawClipboard, DataWithoutThePayloadOffersNothing)
{
    QMimeData text;
    text.setText("RY1");
    EXPECT_FALSE(CDrawClipboard::ReadMimeData(&text).has_value());
    EXPECT_FALSE(CDrawClipboard::ReadMimeData(nullptr).has_value());
}
