// Pictures on the metafile device: each becomes a StretchDIBits record of its own pixels where the
// painter put it, in drawing order among the other records, and the file's header counts them.
#include "platform/emf/CEmfPaintDevice.h"
#include "tests/support/QtTestApp.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::uint32_t EmfTestU32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    if (at + 4 <= bytes.size())
        std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

struct SEmfTestRecord {
    std::uint32_t type;
    std::size_t at;
};

// The records of the file in order; empty when one leaves the file.
std::vector<SEmfTestRecord> EmfTestRecords(const std::vector<std::uint8_t>& bytes)
{
    std::vector<SEmfTestRecord> records;
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        const std::uint32_t size = EmfTestU32(bytes, at + 4);
        if (size < 8 || size > bytes.size() - at)
            return {};
        records.push_back({EmfTestU32(bytes, at), at});
        at += size;
    }
    return records;
}

class EmfPaintDevicePictures : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(EmfPaintDevicePictures, APictureIsWrittenWithItsPixelsWhereThePainterPutIt)
{
    // 4 x 2 pixels: red on the top row, white with the left half transparent on the bottom row.
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0));
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 1, x < 2 ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 255));
    const std::string path = m_dir.filePath("p.emf").toStdString();
    CEmfPaintDevice device(path, QSize(200, 100), "pictures");
    ASSERT_TRUE(device.IsOpen());
    {
        QPainter painter(&device);
        painter.drawLine(0, 0, 10, 10);
        painter.scale(2.0, 2.0);
        painter.drawImage(QRect(10, 20, 8, 4), picture); // twice its size, then the painter's scale
        painter.drawLine(0, 10, 10, 0);
    }
    ASSERT_TRUE(device.Finish());

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    const std::vector<SEmfTestRecord> records = EmfTestRecords(bytes);
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(EmfTestU32(bytes, 48), bytes.size());   // the header's byte count
    EXPECT_EQ(EmfTestU32(bytes, 52), records.size()); // and record count
    std::vector<std::size_t> pictures;
    std::size_t lines = 0, linesBefore = 0;
    for (const SEmfTestRecord& r : records) {
        EXPECT_NE(r.type, 15u) << "a pixel record was left in the file";
        if (r.type == 81)
            pictures.push_back(r.at), linesBefore = lines;
        if (r.type == 4 || r.type == 87) // a polyline, of 32- or 16-bit points
            ++lines;
    }
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(linesBefore, 1u); // between the two lines, as drawn
    EXPECT_EQ(lines, 2u);
    const std::size_t at = pictures.front();
    // Destination (20, 40), 16 x 8 device units; source the whole 4 x 2 picture.
    EXPECT_EQ(EmfTestU32(bytes, at + 24), 20u);
    EXPECT_EQ(EmfTestU32(bytes, at + 28), 40u);
    EXPECT_EQ(EmfTestU32(bytes, at + 40), 4u);
    EXPECT_EQ(EmfTestU32(bytes, at + 44), 2u);
    EXPECT_EQ(EmfTestU32(bytes, at + 72), 16u);
    EXPECT_EQ(EmfTestU32(bytes, at + 76), 8u);
    // A 32-bit bottom-up DIB: the first row in the file is the picture's bottom row.
    const std::size_t info = at + EmfTestU32(bytes, at + 48);
    EXPECT_EQ(EmfTestU32(bytes, info + 4), 4u);
    EXPECT_EQ(EmfTestU32(bytes, info + 8), 2u);
    EXPECT_EQ(EmfTestU32(bytes, info + 12) >> 16, 32u);
    const std::size_t bits = at + EmfTestU32(bytes, at + 56);
    ASSERT_EQ(EmfTestU32(bytes, at + 60), 4u * 2u * 4u);
    const auto pixel = [&](int x, int row) { return EmfTestU32(bytes, bits + std::size_t(row * 4 + x) * 4); };
    EXPECT_EQ(pixel(0, 0), 0x00FFFFFFu); // transparent: white under it, alpha 0
    EXPECT_EQ(pixel(3, 0), 0xFF0000FFu); // blue, BGRA
    EXPECT_EQ(pixel(0, 1), 0xFFFF0000u); // red
    // The header's bounds take the picture in.
    EXPECT_LE(std::int32_t(EmfTestU32(bytes, 8)), 20);
    EXPECT_GE(std::int32_t(EmfTestU32(bytes, 16)), 35);
    EXPECT_GE(std::int32_t(EmfTestU32(bytes, 20)), 47);
}

TEST_F(EmfPaintDevicePictures, ATurnedPictureIsWrittenTurnedInItsBoundingRectangle)
{
    QImage picture(6, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string path = m_dir.filePath("t.emf").toStdString();
    CEmfPaintDevice device(path, QSize(200, 100), "pictures");
    {
        QPainter painter(&device);
        painter.translate(50, 50);
        painter.rotate(90);
        painter.drawImage(QPoint(0, 0), picture);
    }
    ASSERT_TRUE(device.Finish());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::size_t found = 0;
    for (const SEmfTestRecord& r : EmfTestRecords(bytes))
        if (r.type == 81)
            found = r.at;
    ASSERT_NE(found, 0u);
    // Turned a quarter: 2 wide and 6 high, its corner at (48, 50).
    EXPECT_EQ(EmfTestU32(bytes, found + 40), 2u);
    EXPECT_EQ(EmfTestU32(bytes, found + 44), 6u);
    EXPECT_EQ(EmfTestU32(bytes, found + 24), 48u);
    EXPECT_EQ(EmfTestU32(bytes, found + 28), 50u);
}
