#include "model/CDeepStack.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <exception>

// AddressSanitizer must be told about the switch to and from the other stack, or it takes the
// frames on it for overflows of the thread's own stack.
#if defined(__SANITIZE_ADDRESS__)
#define ZARVO_DEEP_STACK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVO_DEEP_STACK_ASAN 1
#endif
#endif
#ifdef ZARVO_DEEP_STACK_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace {
struct RunState {
    const std::function<void()>* function;
    std::exception_ptr error;
    ucontext_t caller;
    const void* callerStackBottom = nullptr;
    std::size_t callerStackSize = 0;
};

// makecontext passes int arguments only: the pointer travels in two halves.
void Trampoline(unsigned int low, unsigned int high)
{
    auto* state = reinterpret_cast<RunState*>((static_cast<std::uintptr_t>(high) << 32) | low);
#ifdef ZARVO_DEEP_STACK_ASAN
    __sanitizer_finish_switch_fiber(nullptr, &state->callerStackBottom, &state->callerStackSize);
#endif
    try {
        (*state->function)();
    } catch (...) {
        state->error = std::current_exception();
    }
#ifdef ZARVO_DEEP_STACK_ASAN
    // This stack ends here for good.
    __sanitizer_start_switch_fiber(nullptr, state->callerStackBottom, state->callerStackSize);
#endif
    // Returning ends the context and resumes uc_link, the caller.
}
} // namespace

CDeepStack::~CDeepStack() { Release(); }

void CDeepStack::Release()
{
    if (m_pBase)
        munmap(m_pBase, m_nSize);
    m_pBase = nullptr;
    m_nSize = 0;
}

bool CDeepStack::Reserve(std::size_t bytes)
{
    if (m_bRunning)
        return bytes <= m_nSize;
    if (bytes <= m_nSize)
        return true;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    bytes = (bytes + page - 1) / page * page;
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                      -1, 0);
    if (base == MAP_FAILED)
        return false;
    Release();
    // The lowest page stays inaccessible, so running off the end faults instead of corrupting.
    mprotect(base, page, PROT_NONE);
    m_pBase = base;
    m_nSize = bytes;
    return true;
}

void CDeepStack::Run(const std::function<void()>& function)
{
    if (!m_pBase || m_bRunning) {
        function();
        return;
    }
    RunState state{&function, nullptr, {}};
    ucontext_t context;
    getcontext(&context);
    context.uc_stack.ss_sp = m_pBase;
    context.uc_stack.ss_size = m_nSize;
    context.uc_link = &state.caller;
    const auto address = reinterpret_cast<std::uintptr_t>(&state);
    makecontext(&context, reinterpret_cast<void (*)()>(&Trampoline), 2, static_cast<unsigned int>(address & 0xFFFFFFFFu),
                static_cast<unsigned int>(address >> 32));
    m_bRunning = true;
#ifdef ZARVO_DEEP_STACK_ASAN
    void* fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, m_pBase, m_nSize);
#endif
    swapcontext(&state.caller, &context);
#ifdef ZARVO_DEEP_STACK_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
    m_bRunning = false;
    if (state.error)
        std::rethrow_exception(state.error);
}
