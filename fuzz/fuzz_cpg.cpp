// The ".CPG" reader on arbitrary bytes: every input either loads or is refused with an error; the
// sanitizers catch anything else. Seed it with files the program wrote.
#include "schematic/CCircuitDoc.h"
#include "schematic/CUndoManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CUndoManager undo;
    CCircuitDoc doc(&undo);
    std::string error;
    if (doc.LoadFromBytes(std::vector<std::uint8_t>(data, data + size), &error)) {
        // What loads must store again without trouble.
        std::vector<std::uint8_t> again = doc.StoreToBytes();
        (void)again;
    }
    return 0;
}
