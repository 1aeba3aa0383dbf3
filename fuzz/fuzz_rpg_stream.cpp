// The object stream of a ".RPG" drawing on arbitrary bytes: every input either loads or is refused
// with an archive error that leaves the tree empty, and what loads is stored, read and stored again
// to the same bytes. Part kinds stand in as element-base objects without devices, since the stream
// itself is what is tested. Seeds: the stream seeds of zarvo_fuzz_seeds.
#include "platform/archive/CArchive.h"
#include "wiring/objects/CTerminalObj.h"
#include "wiring/objects/CTreeManager.h"
#include "wiring/objects/CWiringContext.h"
#include "wiring/objects/WiringServices.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {
class FuzzPart : public CTerminalObj {
public:
    explicit FuzzPart(int kind) { SetKind(kind); }
};

class FuzzParts : public IPartKindFactory {
public:
    std::unique_ptr<CObj> CreatePart(int kind, int, int) override { return std::make_unique<FuzzPart>(kind); }
};

std::vector<std::uint8_t> Store(CTreeManager& tree)
{
    CArchive ar;
    tree.Serialize(ar);
    return ar.TakeBuffer();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CWiringContext context;
    FuzzParts parts;
    CBasicObjectFactory factory(&parts);
    CTreeManager tree;
    tree.SetFactory(&factory);
    try {
        CArchive ar(data, size);
        tree.Serialize(ar);
    } catch (const CArchiveException&) {
        if (tree.GetCount() != 0)
            __builtin_trap(); // a refused stream leaves nothing behind
        return 0;
    }
    const std::vector<std::uint8_t> first = Store(tree);
    CTreeManager again;
    again.SetFactory(&factory);
    CArchive in(first);
    again.Serialize(in); // what this program wrote must read back
    if (Store(again) != first)
        __builtin_trap();
    return 0;
}
