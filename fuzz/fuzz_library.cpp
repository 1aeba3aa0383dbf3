// The symbol library reader on arbitrary bytes: every input either loads or is refused with a
// message. What loads is stored and must read back to the same bytes; each element is drawn in the
// palette and copied into a drawing, as choosing it from the palette does, and that drawing must
// store and load again. Seeds: fuzz/corpus/fuzz_library.
#include "model/CElementLibrary.h"
#include "schematic/CCircuitDoc.h"
#include "schematic/commands/CUndoManager.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Enough elements to reach every kind a file may hold, few enough to keep each input quick.
constexpr int kMaxCopied = 16;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Drawing texts needs a GUI application; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CElementLibrary library;
    std::string error;
    if (!library.LoadFromBytes(std::vector<std::uint8_t>(data, data + size), &error)) {
        if (error.empty())
            __builtin_trap(); // a refusal always says why
        return 0;
    }
    const std::vector<std::uint8_t> stored = library.StoreToBytes();
    CElementLibrary again;
    if (!again.LoadFromBytes(stored) || again.GetCount() != library.GetCount() || again.StoreToBytes() != stored)
        __builtin_trap();

    QImage image(200, 400, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        library.SetSelectedIndex(0);
        library.Draw(painter, nullptr);
    }
    library.HitTest(45, 45);
    library.FindByName("A");

    CUndoManager undo;
    CCircuitDoc doc(&undo);
    for (int i = 0; i < library.GetCount() && i < kMaxCopied; ++i)
        doc.AddObject(library.GetAt(i)->Clone(&doc));
    const std::vector<std::uint8_t> drawing = doc.StoreToBytes();
    CCircuitDoc reread(&undo);
    if (!reread.LoadFromBytes(drawing, &error))
        __builtin_trap();
    return 0;
}
