// The record of one part on arbitrary bytes: the first byte picks the kind (1 to 79; kinds this
// program does not make are skipped), the rest is read as that kind's record through the archive,
// as the object stream reads a part after making it by its kind. Every input either reads or is
// refused with an archive error; what reads is stored, read into a fresh part of the kind and stored
// again to the same bytes.
#include "platform/archive/CArchive.h"
#include "wiring/objects/CObj.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/parts/CPartFactory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

std::vector<std::uint8_t> StorePartRecord(CObj& part)
{
    CArchive ar;
    part.Serialize(ar);
    return ar.TakeBuffer();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int kind = data[0] % 79 + 1;
    if (!CPartFactory::IsKnownObjectKind(kind))
        return 0;
    CWiringContext context;
    CPartFactory factory;
    std::unique_ptr<CObj> part = factory.CreateObjectByType(kind, 0, 0);
    try {
        CArchive ar(data + 1, size - 1);
        part->Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    }
    const std::vector<std::uint8_t> first = StorePartRecord(*part);
    std::unique_ptr<CObj> again = factory.CreateObjectByType(kind, 0, 0);
    CArchive in(first);
    again->Serialize(in); // what this program wrote must read back
    if (StorePartRecord(*again) != first)
        __builtin_trap();
    return 0;
}
