/*
 * Turns a part's kind into a drag payload and back. CreateMimeData wraps Encode for the source of
 * a drag and ReadMimeData wraps Decode for its target, so both ends share one format and one
 * check.
 */
#include "wiring/editor/CRealPartDragData.h"

#include "wiring/editor/CRealPartCatalogue.h"

#include <QMimeData>

QByteArray CRealPartDragData::Encode(int kind)
{
    return QByteArray::number(kind);
}

std::optional<int> CRealPartDragData::Decode(const QByteArray& payload)
{
    // Nine digits cannot overflow an int; the catalogue's kinds need two.
    if (payload.isEmpty() || payload.size() > 9)
        return std::nullopt;
    int kind = 0;
    for (const char c : payload) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "45" gives 4, then 4 * 10 + 5 = 45. Leading zeros pass, so "045" is 45 too.
        kind = kind * 10 + (c - '0');
    }
    if (!CRealPartCatalogue::Offers(kind))
        return std::nullopt;
    return kind;
}

QMimeData* CRealPartDragData::CreateMimeData(int kind)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), Encode(kind));
    return data;
}

std::optional<int> CRealPartDragData::ReadMimeData(const QMimeData* data)
{
    const QString type = QString::fromLatin1(kMimeType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    return Decode(data->data(type));
}
