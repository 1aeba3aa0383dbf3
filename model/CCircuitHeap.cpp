#include "model/CCircuitHeap.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZARVO_HEAP_UNPOOLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVO_HEAP_UNPOOLED 1
#endif
#endif

CCircuitHeap& CCircuitHeap::Hot()
{
    // Never destroyed: objects may still be freed while the program ends.
    static CCircuitHeap* heap = new CCircuitHeap;
    return *heap;
}

CCircuitHeap& CCircuitHeap::Cold()
{
    static CCircuitHeap* heap = new CCircuitHeap;
    return *heap;
}

bool CCircuitHeap::IsPooled()
{
#ifdef ZARVO_HEAP_UNPOOLED
    return false;
#else
    return true;
#endif
}

void* CCircuitHeap::Allocate(std::size_t size)
{
    if (!IsPooled() || size > kLargest)
        return ::operator new(size);
    const std::size_t rounded = Rounded(size);
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeBlock*& head = m_free[rounded / kGrain];
    if (head) {
        FreeBlock* block = head;
        head = block->m_pNext;
        return block;
    }
    // A size that is a multiple of 16 may belong to a type aligned to 16.
    auto padding = [&] { return rounded % 16 == 0 ? (16 - reinterpret_cast<std::uintptr_t>(m_pNext) % 16) % 16 : 0; };
    std::size_t pad = padding();
    if (m_nLeft < pad + rounded) {
        // The rest of the old chunk stays unused; a chunk from the general allocator is aligned to 16.
        m_chunks.push_back(std::make_unique<unsigned char[]>(kChunkSize));
        m_pNext = m_chunks.back().get();
        m_nLeft = kChunkSize;
        pad = padding();
    }
    unsigned char* p = m_pNext + pad;
    m_pNext = p + rounded;
    m_nLeft -= pad + rounded;
    return p;
}

void CCircuitHeap::Free(void* p, std::size_t size) noexcept
{
    if (!p)
        return;
    if (!IsPooled() || size > kLargest) {
        ::operator delete(p);
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeBlock*& head = m_free[Rounded(size) / kGrain];
    head = ::new (p) FreeBlock{head};
}

std::size_t CCircuitHeap::GetFreeCount(std::size_t size) const
{
    if (size > kLargest)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::size_t n = 0;
    for (const FreeBlock* b = m_free[Rounded(size) / kGrain]; b; b = b->m_pNext)
        ++n;
    return n;
}
