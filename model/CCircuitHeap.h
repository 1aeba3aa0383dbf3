#pragma once
// Where circuit objects, their terminals and their terminal lists live. A step walks from junction
// to terminal to object to terminal many thousand times; in a big drawing what it touches no longer
// fits in the cache, and every byte between two things it reads costs. The general allocator puts
// its bookkeeping in front of every block and lays an object's texts and cold values between one
// object and the next. Here the blocks come out of large chunks one after the other, with nothing
// in between, so an object, its terminals and its terminal list lie side by side in the order they
// were made; what a step never reads goes to a heap of its own (Cold()).
//
// Freed blocks are kept per size and handed out again for the same size; chunks are never given
// back. Blocks larger than kLargest, and every block in a build with AddressSanitizer (which then
// still sees every use after free and every leak), come from the general allocator.
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

class CCircuitHeap {
public:
    static constexpr std::size_t kLargest = 2048;
    static constexpr std::size_t kChunkSize = 256 * 1024;

    // Objects, terminals and terminal lists.
    static CCircuitHeap& Hot();
    // What a step never reads: texts, rarely used values.
    static CCircuitHeap& Cold();

    CCircuitHeap() = default;
    CCircuitHeap(const CCircuitHeap&) = delete;
    CCircuitHeap& operator=(const CCircuitHeap&) = delete;

    // Aligned for any type of that size (to 16 when the size is a multiple of 16, else to 8).
    void* Allocate(std::size_t size);
    // size: as allocated.
    void Free(void* p, std::size_t size) noexcept;

    // Tests: whether blocks come from the chunks, and the blocks of one size waiting for reuse.
    static bool IsPooled();
    std::size_t GetFreeCount(std::size_t size) const;

private:
    static constexpr std::size_t kGrain = 8;
    static std::size_t Rounded(std::size_t size) { return size == 0 ? kGrain : (size + kGrain - 1) / kGrain * kGrain; }
    struct FreeBlock {
        FreeBlock* m_pNext;
    };

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<unsigned char[]>> m_chunks;
    unsigned char* m_pNext = nullptr;
    std::size_t m_nLeft = 0;
    std::array<FreeBlock*, kLargest / kGrain + 1> m_free{};
};

// For the containers of circuit objects (the terminal list).
template <class T> class CCircuitHeapAllocator {
public:
    using value_type = T;
    CCircuitHeapAllocator() = default;
    template <class U> CCircuitHeapAllocator(const CCircuitHeapAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(CCircuitHeap::Hot().Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { CCircuitHeap::Hot().Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const CCircuitHeapAllocator<U>&) const noexcept { return true; }
};
