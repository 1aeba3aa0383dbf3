// The payload of a part dragged from the palette: every offered kind goes through, and a drag that
// is not a part of this program, or a damaged one, gives no kind.
#include "wiring/editor/CRealPartCatalogue.h"
#include "wiring/editor/CRealPartDragData.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

TEST(RealPartDragData, EveryOfferedKindRoundTripsThroughTheMimeRecord)
{
    for (const SRealCatalogueGroup& group : CRealPartCatalogue::Groups())
        for (const SRealCatalogueItem& item : group.items) {
            std::unique_ptr<QMimeData> data(CRealPartDragData::CreateMimeData(item.kind));
            EXPECT_TRUE(data->hasFormat(QString::fromLatin1(CRealPartDragData::kMimeType)));
            EXPECT_EQ(CRealPartDragData::ReadMimeData(data.get()), item.kind) << item.text;
        }
}

TEST(RealPartDragData, MalformedOrUnofferedPayloadsGiveNoKind)
{
    const char* const cases[] = {"",  "-43", "+43", " 43", "43 ", "4a",         "43\n",
                                 "0", "46",  "47",  "80",  "500", "1234567890", "99999999999999999999"};
    for (const char* payload : cases)
        EXPECT_EQ(CRealPartDragData::Decode(QByteArray(payload)), std::nullopt) << '"' << payload << '"';
    EXPECT_EQ(CRealPartDragData::Decode(QByteArray("43\0", 3)), std::nullopt);
}

TEST(RealPartDragData, ARecordWithoutThePartFormatGivesNoKind)
{
    EXPECT_EQ(CRealPartDragData::ReadMimeData(nullptr), std::nullopt);
    QMimeData text;
    text.setText(QStringLiteral("43"));
    EXPECT_EQ(CRealPartDragData::ReadMimeData(&text), std::nullopt);
    QMimeData other;
    other.setData(QStringLiteral("application/x-other-part"), "43");
    EXPECT_EQ(CRealPartDragData::ReadMimeData(&other), std::nullopt);
}
