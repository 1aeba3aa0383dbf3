#pragma once
// The schematic clipboard format "Zarvo Draw": an archive of an object tree in the layout of the
// ".CPG" tree, carried as a private MIME type so other programs leave it alone.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;

class CDrawClipboard {
public:
    static constexpr const char* FormatName = "Zarvo Draw";
    static constexpr const char* MimeType = "application/x-zarvo-draw";
    // Payloads above this are refused on reading: no drawing comes near it.
    static constexpr std::size_t MaxPayload = std::size_t(256) << 20;

    static std::unique_ptr<QMimeData> MakeMimeData(const std::vector<std::uint8_t>& payload);
    // The payload, or nullopt when the data holds none (or an oversized one).
    static std::optional<std::vector<std::uint8_t>> ReadMimeData(const QMimeData* data);

    // The system clipboard; both do nothing (nullopt, false) without a running GUI application.
    static bool SetClipboard(const std::vector<std::uint8_t>& payload);
    static std::optional<std::vector<std::uint8_t>> GetClipboard();
};
