// Feeds arbitrary bytes to a loading archive that reads a document-like stream: a header, a counted
// list of object records whose records hold texts, rectangles, further records and links. Any
// input must end in a normal return or a CArchiveException; crashes, hangs and leaks are faults.
#include "platform/archive/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace {

// Every node alive, so that the nodes of a stream that failed half-way are freed after each input.
// A node uses its links and children, it owns none of them: a crafted stream may link anything to
// anything, cycles included.
std::unordered_set<CObject*>& Live()
{
    static std::unordered_set<CObject*> live;
    return live;
}

// The base of the records this stream may hold. Requiring it keeps the program's own classes (which
// every target links) out: the harness could not tell which of their objects it owns.
class FuzzBase : public CObject {
    DECLARE_DYNAMIC(FuzzBase)
public:
    FuzzBase() { Live().insert(this); }
    ~FuzzBase() override { Live().erase(this); }
};
IMPLEMENT_DYNAMIC(FuzzBase, CObject)

class FuzzNode : public FuzzBase {
    DECLARE_SERIAL(FuzzNode)
public:

    std::int32_t m_nValue = 0;
    std::string m_strName;
    CRect m_rect;
    std::vector<CObject*> m_children;
    FuzzNode* m_pLink = nullptr;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            return;
        ar >> m_nValue >> m_strName >> m_rect;
        std::uint32_t n = ar.ReadCount(2);
        for (std::uint32_t i = 0; i < n; ++i)
            m_children.push_back(ar.ReadObject(RUNTIME_CLASS(FuzzBase)));
        m_pLink = static_cast<FuzzNode*>(ar.ReadObject(RUNTIME_CLASS(FuzzNode)));
    }
};
IMPLEMENT_SERIAL(FuzzNode, FuzzBase, 0)

class FuzzLeaf : public FuzzBase {
    DECLARE_SERIAL(FuzzLeaf)
public:
    double m_dValue = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading())
            ar >> m_dValue;
    }
};
IMPLEMENT_SERIAL(FuzzLeaf, FuzzBase, 1)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        CArchive ar(data, size);
        std::int32_t version = 0;
        std::string title;
        ar >> version >> title;
        std::uint32_t n = ar.ReadCount(2);
        for (std::uint32_t i = 0; i < n; ++i)
            ar.ReadObject(RUNTIME_CLASS(FuzzBase));
        if (!ar.IsAtEnd())
            ar.ReadClass();
    } catch (const CArchiveException&) {
    }
    // Free what the stream made, whether it loaded or not; deleting one node never deletes another.
    while (!Live().empty())
        delete *Live().begin();
    return 0;
}
