#pragma once
// The payload of a part dragged from the part palette into a wiring view: the kind id in decimal
// under a MIME type of this program's own, so that no other program's drag (text, files) is taken
// for a part. A wiring view accepts a drag when ReadMimeData gives a kind and makes the part itself.
//
// Reading checks the bytes: only one to nine ASCII digits of a kind the palette offers give a kind;
// anything else (a sign, blanks, an unknown or withdrawn kind, a payload from a damaged or foreign
// drag) gives none.
#include <QByteArray>

#include <optional>

class QMimeData;

class CRealPartDragData {
public:
    static constexpr const char* kMimeType = "application/x-zarvo-wiring-part";

    static QByteArray Encode(int kind);
    static std::optional<int> Decode(const QByteArray& payload);

    // A new MIME record carrying the kind; the caller owns it (a QDrag takes it over).
    static QMimeData* CreateMimeData(int kind);
    // The kind a drag carries, none for a null record or one without a valid payload.
    static std::optional<int> ReadMimeData(const QMimeData* data);
};
