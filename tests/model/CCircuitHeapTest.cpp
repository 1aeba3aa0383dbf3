/*
 * Exercises the pooled block allocator behind circuit objects from three sides. One group of tests
 * asks a heap of its own for raw blocks and checks alignment, overlap and reuse by size; another
 * has four threads share one heap with no lock around it. The last goes through ordinary object
 * creation and looks at where the addresses fall. Blocks go back with the size they were asked
 * for, because Free takes the size from its caller. Tests that rest on reuse or placement skip
 * when the build does not pool.
 */
#include "model/CCircuitHeap.h"

#include "model/CCircuitObj.h"
#include "model/CPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// Integers allow the remainder and distance checks below, which pointers into separate blocks do
// not.
std::uintptr_t Address(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(CCircuitHeap, BlocksAreAlignedForTheirSizeAndDoNotOverlap)
{
    CCircuitHeap heap;
    struct Case {
        std::size_t size;
        std::size_t alignment;
    };
    // Sizes that are multiples of 16 may hold types aligned to 16; the largest pooled size and one
    // beyond it (from the general allocator) as well.
    const Case cases[] = {{0, 8},
                          {1, 8},
                          {8, 8},
                          {12, 8},
                          {16, 16},
                          {24, 8},
                          {56, 8},
                          {64, 16},
                          {200, 8},
                          {192, 16},
                          {CCircuitHeap::kLargest, 16},
                          {CCircuitHeap::kLargest + 1, 16}};
    std::vector<std::pair<unsigned char*, std::size_t>> blocks;
    // Three rounds give each size several live blocks, so neighbours of the same size are compared
    // as well.
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            auto* p = static_cast<unsigned char*>(heap.Allocate(c.size));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Address(p) % c.alignment, 0u) << "size " << c.size;
            // Filling the whole block makes one that is shorter than asked spill into its
            // neighbour.
            std::memset(p, 0xA5, c.size);
            // An empty request counts as one byte, so two of them must still get different
            // addresses.
            blocks.emplace_back(p, std::max<std::size_t>(c.size, 1));
        }
    }
    std::sort(blocks.begin(), blocks.end());
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_LE(Address(blocks[i - 1].first) + blocks[i - 1].second, Address(blocks[i].first));
    // Requests of 0 and 1 were both recorded as 1 and both go back as 0, which counts on the heap
    // treating the two sizes alike.
    for (const auto& [p, size] : blocks)
        heap.Free(p, size == 1 ? 0 : size);
}

TEST(CCircuitHeap, AFreedBlockIsHandedOutAgainForItsSizeOnly)
{
    if (!CCircuitHeap::IsPooled())
        GTEST_SKIP() << "every block comes from the general allocator in this build";
    CCircuitHeap heap;
    void* a = heap.Allocate(56);
    heap.Free(a, 56);
    EXPECT_EQ(heap.GetFreeCount(56), 1u);
    EXPECT_EQ(heap.GetFreeCount(52), 1u) << "52 and 56 share a size";
    void* other = heap.Allocate(64);
    EXPECT_NE(other, a);
    // A request for 50 falls in the same size as 56, so it takes the freed block that the request
    // for 64 had to leave alone.
    EXPECT_EQ(heap.Allocate(50), a);
    EXPECT_EQ(heap.GetFreeCount(56), 0u);
    heap.Free(a, 56);
    heap.Free(other, 64);
}

TEST(CCircuitHeap, ThreadsGetBlocksOfTheirOwn)
{
    CCircuitHeap heap;
    constexpr int kThreads = 4;
    constexpr int kBlocks = 20000;
    // Sized before the threads start; each thread then appends only to its own inner list, so the
    // lists need no lock.
    std::vector<std::vector<std::uint32_t*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&heap, &kept, t] {
            for (int i = 0; i < kBlocks; ++i) {
                auto* p = static_cast<std::uint32_t*>(heap.Allocate(sizeof(std::uint32_t) * 6));
                p[0] = static_cast<std::uint32_t>(t);
                p[5] = static_cast<std::uint32_t>(i);
                // Giving back every third block at once mixes reuse with fresh allocation while
                // the other threads run.
                if (i % 3 == 0)
                    heap.Free(p, sizeof(std::uint32_t) * 6);
                else
                    kept[static_cast<std::size_t>(t)].push_back(p);
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    std::set<std::uint32_t*> distinct;
    for (int t = 0; t < kThreads; ++t) {
        for (std::uint32_t* p : kept[static_cast<std::size_t>(t)]) {
            EXPECT_EQ(p[0], static_cast<std::uint32_t>(t));
            distinct.insert(p);
        }
    }
    // Of 20000 rounds, 6667 have i divisible by 3, so each thread keeps 13333 blocks and the set
    // must hold 53332. A block handed out twice would make it smaller.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads) * (kBlocks - (kBlocks + 2) / 3));
    for (std::uint32_t* p : distinct)
        heap.Free(p, sizeof(std::uint32_t) * 6);
}

// The step's speed in a big drawing rests on this: an object made with its terminals lies next to
// them, with its texts elsewhere.
TEST(CCircuitHeap, AnObjectLiesBesideItsTerminals)
{
    if (!CCircuitHeap::IsPooled())
        GTEST_SKIP() << "every block comes from the general allocator in this build";
    std::vector<std::unique_ptr<CCircuitObj>> objects;
    for (int i = 0; i < 100; ++i) {
        auto obj = std::make_unique<CCircuitObj>();
        // At 49 characters the text needs a block of its own, requested between the object and its
        // terminals, where it could separate them.
        obj->SetName("a name too long to be kept inside the text itself");
        obj->AddTerminal(std::make_unique<CPort>(0, 0, 0, 0, obj.get(), 0));
        obj->AddTerminal(std::make_unique<CPort>(10, 0, 0, 0, obj.get(), 1));
        objects.push_back(std::move(obj));
    }
    const CCircuitObj& last = *objects.back();
    const std::uintptr_t start = Address(&last);
    // The window covers the object, its two terminals and 64 bytes to spare.
    const std::uintptr_t end = start + sizeof(CCircuitObj) + 2 * sizeof(CPort) + 64;
    for (int n = 0; n < 2; ++n) {
        EXPECT_GT(Address(last.GetTerminal(n)), start);
        EXPECT_LT(Address(last.GetTerminal(n)), end);
    }
    EXPECT_FALSE(Address(last.GetName().data()) > start && Address(last.GetName().data()) < end);
}

} // namespace
