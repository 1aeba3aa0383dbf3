// The ".RPG" wiring drawing reader on arbitrary bytes, through the document as the program opens a
// drawing: every input either loads or is refused with a reason and leaves the drawing that was
// open exactly as it was; the sanitizers catch anything else. What loads stores, and what it stores
// loads again to the same bytes. Seeds: fuzz/corpus/fuzz_rpg.
#include "wiring/editor/CRealDoc.h"
#include "wiring/objects/CWiringContext.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Parts and texts may reach fonts and pictures; the offscreen platform needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CWiringContext context;
    CRealDoc doc;
    const std::vector<std::uint8_t> empty = doc.StoreToBytes();
    std::string error;
    if (!doc.LoadFromBytes(std::vector<std::uint8_t>(data, data + size), &error)) {
        if (error.empty() || doc.StoreToBytes() != empty)
            __builtin_trap(); // a refusal says why and leaves the open drawing alone
        return 0;
    }
    const std::vector<std::uint8_t> stored = doc.StoreToBytes();
    CRealDoc again;
    if (!again.LoadFromBytes(stored, &error) || again.StoreToBytes() != stored)
        __builtin_trap(); // what this program wrote must read back to the same bytes
    return 0;
}
