// Speed of the archive on drawings of many small records: 100,000 objects stored and loaded back,
// with a shared reference every tenth record as schematics have between elements and wires.
#include "platform/archive/CArchive.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class ArchiveBenchRecord : public CObject {
    DECLARE_SERIAL(ArchiveBenchRecord)
public:
    CRect m_rect;
    std::int32_t m_nKind = 0;
    float m_fValue = 0;
    std::string m_strName;
    ArchiveBenchRecord* m_pLink = nullptr; // uses, does not own
    void Serialize(CArchive& ar) override
    {
        // Both branches must name the fields in the same order, with the link last, or a load
        // would read one field's bytes as another's.
        if (ar.IsStoring()) {
            ar << m_rect << m_nKind << m_fValue << m_strName;
            ar.WriteObject(m_pLink);
        } else {
            ar >> m_rect >> m_nKind >> m_fValue >> m_strName;
            m_pLink = static_cast<ArchiveBenchRecord*>(ar.ReadObject(RUNTIME_CLASS(ArchiveBenchRecord)));
        }
    }
};
IMPLEMENT_SERIAL(ArchiveBenchRecord, CObject, 0)

constexpr std::size_t kRecords = 100000;

std::vector<ArchiveBenchRecord> MakeRecords()
{
    // Sized in full at the start, because the links are addresses of elements and would dangle if
    // the vector grew. Returning it hands over the same storage, so they stay valid.
    std::vector<ArchiveBenchRecord> records(kRecords);
    for (std::size_t i = 0; i < kRecords; ++i) {
        auto& r = records[i];
        int n = static_cast<int>(i);
        // Record 5 gets the rectangle (5, 6, 45, 26), 40 wide and 20 high; kinds run from 1 to 79
        // and start over.
        r.m_rect = CRect(n, n + 1, n + 40, n + 21);
        r.m_nKind = n % 79 + 1;
        r.m_fValue = 220.0f;
        r.m_strName = (i % 3 == 0) ? "릴레이 R" + std::to_string(i) : "PB" + std::to_string(i);
        // Links point backwards: record 19 refers to record 10, which has been stored by then.
        if (i % 10 == 9)
            r.m_pLink = &records[i - 9];
    }
    return records;
}

std::vector<std::uint8_t> Store(const std::vector<ArchiveBenchRecord>& records)
{
    CArchive ar;
    // The count goes first, since the loader takes from it how many objects to read.
    ar.WriteCount(static_cast<std::uint32_t>(records.size()));
    for (const auto& r : records)
        ar.WriteObject(&r);
    return ar.TakeBuffer();
}

void BM_ArchiveStore100k(benchmark::State& state)
{
    // Built once outside the loop, so only storing is timed.
    auto records = MakeRecords();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto buffer = Store(records);
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ArchiveStore100k)->Unit(benchmark::kMillisecond);

void BM_ArchiveLoad100k(benchmark::State& state)
{
    const auto buffer = Store(MakeRecords());
    for (auto _ : state) {
        CArchive ar(buffer);
        std::uint32_t n = ar.ReadCount(2);
        // Each record is read once at this level and so gets one owner, while m_pLink deletes
        // nothing. The vector dies with each pass, so the measured time includes freeing the
        // objects.
        std::vector<std::unique_ptr<CObject>> owned;
        owned.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            // Linked records were stored before; reading them again only returns them.
            owned.emplace_back(ar.ReadObject(RUNTIME_CLASS(ArchiveBenchRecord)));
        }
        benchmark::DoNotOptimize(owned.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buffer.size()));
}
BENCHMARK(BM_ArchiveLoad100k)->Unit(benchmark::kMillisecond);

} // namespace
