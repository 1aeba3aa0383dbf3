/*
 * Carries an archived object tree as plain bytes to and from the system clipboard under one
 * private format. The MIME functions pack and check the bytes; the clipboard functions add the
 * test for a GUI application.
 */
#include "schematic/io/CDrawClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::unique_ptr<QMimeData> CDrawClipboard::MakeMimeData(const std::vector<std::uint8_t>& payload)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(MimeType,
                  QByteArray(reinterpret_cast<const char*>(payload.data()), static_cast<qsizetype>(payload.size())));
    return data;
}

std::optional<std::vector<std::uint8_t>> CDrawClipboard::ReadMimeData(const QMimeData* data)
{
    if (!data || !data->hasFormat(MimeType))
        return std::nullopt;
    const QByteArray bytes = data->data(MimeType);
    // Exactly 256 MiB (268435456 bytes) still passes; the test comes before the copy into the
    // vector.
    if (static_cast<std::size_t>(bytes.size()) > MaxPayload)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool CDrawClipboard::SetClipboard(const std::vector<std::uint8_t>& payload)
{
    // The cast also fails for a plain QCoreApplication, under which the clipboard cannot be used.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(MakeMimeData(payload).release());
    return true;
}

std::optional<std::vector<std::uint8_t>> CDrawClipboard::GetClipboard()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return std::nullopt;
    return ReadMimeData(QGuiApplication::clipboard()->mimeData());
}
